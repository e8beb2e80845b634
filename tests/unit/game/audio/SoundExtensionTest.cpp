/*
 * Drives the game's sound calls through a booted set of services and checks three outcomes: what
 * is stored, which agent plays, and what is logged. A play call returns a serial id and starts a
 * load. Stepping the loader and then the sound service moves that sound onto an agent, which the
 * tests find by group and serial id. Sounds looked up by number need the config tables handed over
 * first, while music is named directly. The replay guard is shared static state, so the fixture
 * releases it around each test.
 */
#include "game/audio/SoundExtension.h"

#include "framework/audio/SoundGroup.h"
#include "framework/Log.h"
#include "game/assets/AssetUtility.h"
#include "game/config/Tables.h"
#include "game/data/SoundData.h"

#include "unit/game/entry/LaunchFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using framework::Language;
using framework::LogLevel;
using Trevo::SoundExtension;

// The config tables as the build generated them.
std::shared_ptr<const Trevo::Tables> BuiltTables() {
  // The lambda supplies the bytes for each table file the constructor asks for. A file that cannot
  // be opened gives an empty buffer here, not an error.
  return std::make_shared<const Trevo::Tables>([](const std::string& file) {
    std::ifstream in(launchtest::BuiltAssetRoot() / Trevo::AssetUtility::GetTableAsset(file), std::ios::binary);
    // The extra parentheses around the first argument keep this a variable; without them it would
    // declare a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Trevo::Config::TableBuffer(std::move(bytes));
  });
}

// A short 8 kHz mono PCM WAV of silence.
std::string SilentWav() {
  // At 16000 bytes per second, 800 bytes last 0.05 s: 400 samples of two bytes.
  constexpr std::uint32_t dataBytes = 800;
  std::string out;
  // WAV numbers are little-endian, so the low byte goes first: 8000 (0x1F40) is written as 40 1F
  // 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (unsigned i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8U * i)) & 0xFFU));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFFU));
    out.push_back(static_cast<char>(v >> 8U));
  };
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus 800 gives 836.
  u32(36U + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  // Bytes per second follow from the other fields: 8000 samples times 2 bytes times 1 channel.
  // Change them together.
  u32(16000);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  out.append(dataBytes, '\0');
  return out;
}

class SoundExtensionTest : public launchtest::ServicesTest {
 protected:
  void SetUp() override {
    // A replay guard left running by an earlier test could make the first PlaySound here return
    // nothing.
    Trevo::SoundData::Release();
    Boot(Language::English);
  }
  void TearDown() override {
    Trevo::SoundData::Release();
    ServicesTest::TearDown();
  }

  // The agent of `group` that plays `serialId`, or nullptr.
  const framework::SoundAgent* AgentOf(const char* group, int serialId) const {
    // The group must exist, because its pointer is used without a check.
    for (const auto& agent : sound->GetSoundGroup(group)->Agents())
      if (agent.serialId == serialId) return &agent;
    return nullptr;
  }
};

TEST_F(SoundExtensionTest, EmptyAndUnknownGroupsWarnAndChangeNothing) {
  struct Case {
    const char* group;
    const char* warning;
  };
  // "music" differs from the real "Music" only in case, so it pins down that group names are
  // case-sensitive.
  const std::vector<Case> cases = {
      {"", "Sound group is invalid."},
      {"Voice", "Sound group 'Voice' is invalid."},
      {"music", "Sound group 'music' is invalid."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    // A fresh capture per case keeps the count at the four calls below: two reads and two writes.
    framework::LogCapture log;
    EXPECT_TRUE(SoundExtension::IsMuted(c.group));
    EXPECT_EQ(SoundExtension::GetVolume(c.group), 0.0F);
    SoundExtension::Mute(c.group, true);
    SoundExtension::SetVolume(c.group, 0.5F);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 4) << "one warning per call";
    EXPECT_EQ(store->Count(), 0) << "nothing stored";
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  }
  for (const char* real : {"Music", "Sound", "UISound"}) {
    EXPECT_FALSE(sound->GetSoundGroup(real)->Mute()) << real;
    EXPECT_EQ(sound->GetSoundGroup(real)->Volume(), 1.0F) << real;
  }
}

TEST_F(SoundExtensionTest, WritesGoThroughTheKeyPatternsAndAreSaved) {
  SoundExtension::Mute("UISound", true);
  SoundExtension::SetVolume("Sound", 0.4F);
  SoundExtension::SetVolume("Music", 1.5F);  // the group clamps; the clamped value is kept

  EXPECT_TRUE(SoundExtension::IsMuted("UISound"));
  EXPECT_FALSE(SoundExtension::IsMuted("Sound"));
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Sound"), 0.4F);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Music"), 1.0F);
  // The save finishes in the background, so the test waits before it checks the dirty flag and
  // reads the settings back.
  store->WaitForWriter();
  EXPECT_FALSE(store->IsDirty()) << "each write is handed to the writer at once";
  auto after = Reloaded();
  EXPECT_TRUE(after->GetBool("Setting.UISoundMuted", false));
  // The fallback of -1 lies outside the volume range, so a missing key cannot pass for a stored
  // value.
  EXPECT_FLOAT_EQ(after->GetFloat("Setting.SoundVolume", -1.0F), 0.4F);
  EXPECT_FLOAT_EQ(after->GetFloat("Setting.MusicVolume", -1.0F), 1.0F);
  EXPECT_EQ(after->Count(), 3);
}

TEST_F(SoundExtensionTest, SoundsPlayTheirTableRowInTheirGroup) {
  auto tables = BuiltTables();
  Trevo::GameEntry::ConfigTablesLoadSucceed(tables);
  struct Case {
    const char* label;
    int id;
    bool ui;
    const char* group;
  };
  const std::vector<Case> cases = {
      {"UI sound", 10005, true, "UISound"},
      {"gameplay sound", 10001, false, "Sound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Expected values come from the row itself, so retuning priority or volume in the design data
    // does not break the test; only the ids must stay.
    const auto* row = tables->UISoundItem().GetOrDefault(c.id);
    ASSERT_NE(row, nullptr) << "the design data has sound " << c.id;
    const std::string asset = Trevo::AssetUtility::GetUISoundAsset(row->AssetName());
    // The file has to be in place before the loader steps, or the sound would never reach an
    // agent.
    WriteAsset(asset, SilentWav());

    const std::optional<int> id = c.ui ? SoundExtension::PlayUISound(c.id) : SoundExtension::PlaySound(c.id);
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(sound->IsLoadingSound(*id));
    // Zero seconds is enough: the steps complete the load without moving any fade or timer. The
    // loader goes first so the sound service can pick up its result.
    loader->Update(0.0F, 0.0F);
    sound->Update(0.0F, 0.0F);

    const framework::SoundAgent* agent = AgentOf(c.group, *id);
    ASSERT_NE(agent, nullptr) << "plays in " << c.group;
    EXPECT_EQ(agent->assetName, asset);
    EXPECT_EQ(agent->priority, row->Priority());
    EXPECT_FLOAT_EQ(agent->volumeInGroup, row->Volume());
  }
}

TEST_F(SoundExtensionTest, GameplaySoundsKeepTheReplayGuardAndUISoundsDoNot) {
  Trevo::GameEntry::ConfigTablesLoadSucceed(BuiltTables());
  EXPECT_TRUE(SoundExtension::PlaySound(10001).has_value());
  EXPECT_FALSE(SoundExtension::PlaySound(10001).has_value()) << "the same asset within 0.08 s";
  // This passes while 10001 is still held back, which shows that the guard is kept per asset.
  EXPECT_TRUE(SoundExtension::PlaySound(10009).has_value()) << "another asset is not held back";
  EXPECT_TRUE(SoundExtension::PlayUISound(10005).has_value());
  EXPECT_TRUE(SoundExtension::PlayUISound(10005).has_value()) << "UI sounds are never held back";

  // Advancing the timer by the whole delay ends the guard without a real wait.
  Trevo::SoundData::Instance().UpdateTimer(Trevo::SoundData::m_DelayTime);
  EXPECT_TRUE(SoundExtension::PlaySound(10001).has_value()) << "free again once the guard has run out";
}

TEST_F(SoundExtensionTest, MissingSoundRowsWarnAndPlayNothing) {
  struct Case {
    const char* label;
    bool withTables;
    bool ui;
    int id;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"UI sound not in the table", true, true, 42, "Can not load UI sound '42' from data table."},
      {"sound not in the table", true, false, 43, "Can not load Sound '43' from data table."},
      {"tables not loaded yet", false, true, 10005, "Can not load UI sound '10005' from data table."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.withTables) Trevo::GameEntry::ConfigTablesLoadSucceed(BuiltTables());
    // Capturing starts after the tables are set, so only messages from the play call count.
    framework::LogCapture log;
    const std::optional<int> id = c.ui ? SoundExtension::PlayUISound(c.id) : SoundExtension::PlaySound(c.id);
    EXPECT_FALSE(id.has_value());
    EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
    EXPECT_TRUE(sound->GetAllLoadingSoundSerialIds().empty());
    // Takes the tables away again; the last case relies on this, as the case before it loaded
    // them.
    Trevo::GameEntry::ConfigTablesLoadSucceed(nullptr);
  }
}

TEST_F(SoundExtensionTest, MusicReplacesTheMusicBeforeIt) {
  // Nothing steps the loader in this test, so a sound stays in the loading state until it is
  // stopped, and IsLoadingSound can tell the two apart.
  const std::optional<int> first = SoundExtension::PlayMusic("hall_bgm");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(SoundExtension::MusicSerialId(), first);
  EXPECT_TRUE(sound->IsLoadingSound(*first));

  const std::optional<int> second = SoundExtension::PlayMusic("hall_bgm");
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, *first) << "the same music starts again";
  EXPECT_FALSE(sound->IsLoadingSound(*first)) << "the first one was stopped";
  EXPECT_EQ(SoundExtension::MusicSerialId(), second);

  EXPECT_FALSE(SoundExtension::PlayMusic("").has_value());
  EXPECT_FALSE(sound->IsLoadingSound(*second)) << "an empty name only stops";
  EXPECT_FALSE(SoundExtension::MusicSerialId().has_value());
  SoundExtension::StopMusic();  // nothing plays: nothing happens
  EXPECT_FALSE(SoundExtension::MusicSerialId().has_value());
}

TEST_F(SoundExtensionTest, MusicLoopsInTheMusicGroupWithAFadeIn) {
  // The asset path ends in .mp3 though the bytes are WAV; the test needs only a load that
  // succeeds.
  WriteAsset(Trevo::AssetUtility::GetMusicAsset("battle_bgm"), SilentWav());
  const std::optional<int> id = SoundExtension::PlayMusic("battle_bgm");
  ASSERT_TRUE(id.has_value());
  loader->Update(0.0F, 0.0F);
  sound->Update(0.0F, 0.0F);
  const framework::SoundAgent* agent = AgentOf("Music", *id);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->assetName, "Assets/GM/Audio/Music/battle_bgm.mp3");
  EXPECT_EQ(agent->priority, 64);
  EXPECT_FLOAT_EQ(agent->fadeSeconds, SoundExtension::FadeVolumeDuration);
  EXPECT_FLOAT_EQ(agent->fadeTo, 1.0F);

  // No update follows, so the agent still holds this sound and its fade-out settings can be read
  // through the same pointer.
  SoundExtension::StopMusic();
  EXPECT_TRUE(agent->stopAfterFade) << "stopping fades out";
  EXPECT_FLOAT_EQ(agent->fadeSeconds, SoundExtension::FadeVolumeDuration);
}

}  // namespace
