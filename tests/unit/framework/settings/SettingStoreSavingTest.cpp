// How the setting store saves: the main thread hands changes over and never waits, the writer
// thread writes the newest state (coalescing what piles up behind a slow write), failures are
// reported and retried after the wait, a quit waits for the disk, and a second store on the
// same folder runs without saving.

#include "SettingStoreFixture.h"

#include "framework/Log.h"
#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingStore.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using framework::LogCapture;
using framework::LogLevel;
using framework::SettingStore;
using settingtest::FilesLike;
using settingtest::ReadFile;
using settingtest::SettingStoreTest;
using settingtest::WriteGate;

constexpr float kFrame = 1.0f / 60.0f;

// The int `name` holds in a file text (-1 when absent or unreadable).
int32_t IntIn(const std::string& text, const std::string& name) {
  const framework::DecodedSettings decoded = framework::DecodeSettings(text);
  auto it = decoded.values.find(name);
  if (it == decoded.values.end() || !std::holds_alternative<int32_t>(it->second)) return -1;
  return std::get<int32_t>(it->second);
}

TEST_F(SettingStoreTest, HandOversBehindASlowWriteBecomeOneWriteOfTheNewestState) {
  WriteGate gate;
  SettingStore store(file);
  store.SetBeforeWriteHook(gate.Hook());
  store.Load();

  store.SetInt("coins", 1);
  store.SaveChanges();
  ASSERT_TRUE(gate.WaitForWrites(1));
  // The disk is slow: three frames earn coins and hand them over while the first write lasts.
  for (int32_t coins = 2; coins <= 4; ++coins) {
    store.SetInt("coins", coins);
    store.SetInt("total", 10 * coins);
    store.SaveChanges();
  }
  EXPECT_TRUE(store.IsDirty());
  gate.Release();
  store.WaitForWriter();

  EXPECT_EQ(store.SavesCompleted(), 2u) << "the three hand-overs are written once";
  const auto texts = gate.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(IntIn(texts[1], "coins"), 4);
  EXPECT_EQ(IntIn(texts[1], "total"), 40);
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), 4);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(store.LastSavedJson(), nlohmann::json({{"coins", 4}, {"total", 40}}));
}

TEST_F(SettingStoreTest, AValueThatChangesWhileAWriteIsUnderWayIsWrittenNextAndTheWriteUnderWayStaysWhole) {
  WriteGate gate;
  SettingStore store(file);
  store.SetBeforeWriteHook(gate.Hook());
  store.Load();

  store.SetInt("coins", 100);
  store.SetInt("item", 0);
  store.SetInt("old", 1);
  store.SaveChanges();
  ASSERT_TRUE(gate.WaitForWrites(1));
  // A purchase while the write is under way: the game sees it at once, without waiting.
  store.SetInt("coins", 40);
  store.SetInt("item", 1);
  store.RemoveSetting("old");
  EXPECT_EQ(store.GetInt("coins"), 40);
  store.SaveChanges();
  gate.Release();
  store.WaitForWriter();

  const auto texts = gate.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // The write under way holds the frame it was handed: no half of the purchase.
  EXPECT_EQ(IntIn(texts[0], "coins"), 100);
  EXPECT_EQ(IntIn(texts[0], "item"), 0);
  EXPECT_EQ(IntIn(texts[0], "old"), 1);
  SettingStore relaunched(file);
  relaunched.Load();
  EXPECT_EQ(relaunched.GetInt("coins"), 40);
  EXPECT_EQ(relaunched.GetInt("item"), 0 + 1);
  EXPECT_FALSE(relaunched.HasSetting("old"));
}

TEST_F(SettingStoreTest, AFailedWriteIsReportedOnceAndRetriedAfterFiveSecondsOfFrames) {
  // The disk refuses the temporary file (as a full disk would).
  fs::create_directories(OwnTempFile() / "blocker");
  SettingStore store(file);
  store.Load();
  LogCapture log;
  const auto frame = [&](int32_t coins) {
    if (coins >= 0) store.SetInt("coins", coins);
    store.SaveChanges();
    store.WaitForWriter();  // let the writer finish whatever the frame handed it
    store.Update(kFrame, kFrame);
  };
  frame(1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not save settings to"), 1);
  EXPECT_TRUE(store.IsDirty());

  // The disk has room again, but the store waits: 4.8 s of frames that earn coins write nothing.
  fs::remove_all(OwnTempFile());
  for (int32_t coins = 2; coins < 2 + 290; ++coins) frame(coins);
  EXPECT_FALSE(fs::exists(file)) << "retried before the wait ended";
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not save settings to"), 1);
  EXPECT_TRUE(store.IsDirty());

  // Past five seconds the next end of frame tries again, though nothing new was written.
  for (int i = 0; i < 20; ++i) frame(-1);
  ASSERT_TRUE(fs::exists(file)) << "no retry came after the wait";
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), 291);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
}

TEST_F(SettingStoreTest, APacedStoreWritesTwiceASecondAtMostAndNeverFallsHalfASecondBehind) {
  SettingStore store(file);
  store.Load();
  store.SetSaveInterval(0.5);
  int32_t coins = 0;
  int framesBehind = 0;  // frames since the file last held the newest coins
  int mostBehind = 0;
  // A frame as the game runs it: the clock moves, a coin is paid, the frame ends with a save.
  const auto frame = [&] {
    store.Update(kFrame, kFrame);
    store.SetInt("coins", ++coins);
    store.SaveChanges();
    store.WaitForWriter();  // a fast disk: every hand-over is one write
    framesBehind = IntIn(ReadFile(file), "coins") == coins ? 0 : framesBehind + 1;
    mostBehind = std::max(mostBehind, framesBehind);
  };
  for (int i = 0; i < 180; ++i) frame();  // three seconds of coins
  EXPECT_GE(store.SavesCompleted(), 5u);
  EXPECT_LE(store.SavesCompleted(), 7u) << "at most two writes a second (and the first at once)";
  EXPECT_LE(mostBehind, 30) << "a paid coin waited more than half a second for the disk";
  EXPECT_TRUE(store.IsDirty()) << "the last coins wait for the next write";

  // The move to the background (or a quit) does not wait for the pace.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), coins);

  // Right after the flush a change waits; unpaced again (the battle is over), the next end of
  // frame writes it.
  store.SetInt("coins", ++coins);
  store.SaveChanges();
  store.WaitForWriter();
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), coins - 1);
  store.SetSaveInterval(0.0);
  store.SetInt("coins", ++coins);
  store.SaveChanges();
  store.WaitForWriter();
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), coins);
}

TEST_F(SettingStoreTest, QuitWaitsForTheWriterAndSavesWhatWasNotHandedOver) {
  WriteGate gate;
  SettingStore store(file);
  store.SetBeforeWriteHook(gate.Hook());
  store.Load();
  store.SetInt("coins", 5);
  store.SaveChanges();
  store.SetInt("gems", 2);  // written after the frame's hand-over

  std::atomic<bool> shutDown{false};
  std::thread slowDisk([&] {
    gate.WaitForWrites(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(shutDown) << "the quit did not wait for the write under way";
    gate.Release();
  });
  store.Shutdown();
  shutDown = true;
  slowDisk.join();

  const std::string text = ReadFile(file);
  EXPECT_EQ(IntIn(text, "coins"), 5);
  EXPECT_EQ(IntIn(text, "gems"), 2);
  EXPECT_TRUE(FilesLike(folder, "settings.json.", ".tmp").empty());
}

TEST_F(SettingStoreTest, ASecondStoreOnTheSameFolderReadsButNeverWrites) {
  SettingStore first(file);
  first.Load();
  first.SetInt("coins", 5);
  ASSERT_TRUE(first.Flush());
  ASSERT_TRUE(first.CanSave());

  LogCapture log;
  {
    SettingStore second(file);
    EXPECT_TRUE(second.Load());
    EXPECT_EQ(second.GetInt("coins"), 5) << "the second instance plays from the saved progress";
    EXPECT_FALSE(second.CanSave());
    EXPECT_EQ(log.Count(LogLevel::Warning, "in use by another instance of the game"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "without saving"), 1);
    second.SetInt("coins", 99);
    second.SaveChanges();
    EXPECT_FALSE(second.Flush());
    second.Shutdown();
  }
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), 5);
  first.SetInt("coins", 6);
  EXPECT_TRUE(first.Flush()) << "the first goes on saving";
  first.Shutdown();

  // Once the first has quit, the folder is free again.
  SettingStore third(file);
  third.Load();
  EXPECT_TRUE(third.CanSave());
  EXPECT_EQ(third.GetInt("coins"), 6);
  third.SetInt("coins", 7);
  EXPECT_TRUE(third.Flush());
  EXPECT_EQ(IntIn(ReadFile(file), "coins"), 7);
}

TEST_F(SettingStoreTest, TheMainThreadsPartOfASaveAllocatesNothingOnceWarm) {
  SettingStore store(file);
  store.Load();
  store.SetString("Setting.Language", "English");
  int32_t coins = 0;
  // A battle frame: coins earned, the total grows, the frame ends.
  const auto frame = [&] {
    ++coins;
    store.SetInt("Battle.AssCoinCurrent", coins);
    store.SetInt("Battle.AssCoinTotal", 2 * coins);
    store.SaveChanges();
    store.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 20; ++i) {
    frame();
    store.WaitForWriter();
  }
  {
    // The writer keeps serializing and writing meanwhile, on its own thread.
    trevo_test::AllocationCounter counter(trevo_test::AllocationCounter::Scope::ThisThread);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(counter.Count(), 0u);
  }
  store.WaitForWriter();
  EXPECT_GE(store.SavesCompleted(), 21u);
  EXPECT_EQ(IntIn(ReadFile(file), "Battle.AssCoinCurrent"), coins);
}

}  // namespace

namespace {

// Where there are no threads (a browser) the writer writes inside Submit: the file holds the
// hand-over when Submit returns, a failure is held until a retry, and nothing ever waits.
TEST_F(SettingStoreTest, AnInlineWriterWritesBeforeSubmitReturnsAndHoldsAFailureUntilARetry) {
  framework::SettingsWriter writer(file, framework::SettingsWriter::Mode::Inline);
  framework::SettingChanges changes;
  changes.Set("Coin", int32_t{120});
  writer.Submit(changes, false);
  EXPECT_TRUE(changes.Empty());
  EXPECT_EQ(IntIn(ReadFile(file), "Coin"), 120);
  EXPECT_EQ(writer.WritesCompleted(), 1u);
  EXPECT_TRUE(writer.UpToDate());

  // A folder that can not be written: the failure is reported, later changes are kept, and the
  // retry writes them all.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root (and some file systems) write anyway: then only the retry half is checked.
  const bool writable = std::ofstream(folder / "probe").is_open();
  std::error_code ignored;
  fs::remove(folder / "probe", ignored);
  changes.Set("Coin", int32_t{130});
  writer.Submit(changes, false);
  changes.Set("Level", int32_t{4});
  writer.Submit(changes, false);
  fs::permissions(folder, fs::perms::owner_all);
  if (!writable) {
    std::string failure;
    EXPECT_TRUE(writer.TakeFailure(failure));
    EXPECT_FALSE(writer.UpToDate());
    EXPECT_EQ(IntIn(ReadFile(file), "Coin"), 120) << "the held state is not written without a retry";
    writer.Submit(changes, true);
  }
  writer.WaitIdle();
  EXPECT_EQ(IntIn(ReadFile(file), "Coin"), 130);
  EXPECT_EQ(IntIn(ReadFile(file), "Level"), 4);
  EXPECT_TRUE(writer.UpToDate());
}

}  // namespace
