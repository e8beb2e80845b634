// Player data: defaults, clamps and keys of every value, balance changes and their events,
// the mall offer, and durability across a relaunch.

#include "DataFixture.h"

#include "framework/Log.h"
#include "game/config/TableWriter.h"

#include <functional>
#include <limits>
#include <set>

using namespace Trevo;
using datatest::DataTest;

namespace {

// Fetched anew on each call, so after UserData::Release() the next UD() works on a fresh instance
// that has only the save to go by.
UserData& UD() { return UserData::Instance(); }

// The two ends of the int32_t range, used where a sum or a damaged value must not overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

}  // namespace

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
  struct Case {
    const char* name;
    // Each reader calls UD() when it is run, not when the table is built, so the table holds no
    // reference to an instance.
    std::function<int32_t()> read;
    int32_t expected;
  };
  const Case cases[] = {
      {"Level", [] { return UD().Level(); }, 1},
      {"AssetCoinCurrent", [] { return UD().AssetCoinCurrent(); }, 0},
      {"AssetCoinTotal", [] { return UD().AssetCoinTotal(); }, 0},
      {"AssetDiamondBlueCnt", [] { return UD().AssetDiamondBlueCnt(); }, 0},
      {"AssetDiamondGreenCnt", [] { return UD().AssetDiamondGreenCnt(); }, 0},
      {"AssetDiamondPurpleCnt", [] { return UD().AssetDiamondPurpleCnt(); }, 0},
      {"AttributeOilLevel", [] { return UD().AttributeOilLevel(); }, 1},
      {"AttributeLengthLevel", [] { return UD().AttributeLengthLevel(); }, 1},
      {"AttributeSizeLevel", [] { return UD().AttributeSizeLevel(); }, 1},
      {"AttributePowerLevel", [] { return UD().AttributePowerLevel(); }, 1},
      {"UsingChariotID", [] { return UD().UsingChariotID(); }, 1},
      {"LevelCoinEarn", [] { return UD().LevelCoinEarn(); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
  // Item ids start at 1 and include ChariotCnt. 0 is not an item: RandomPushMallID returns it for
  // no offer.
  for (int id = 1; id <= UserData::ChariotCnt; ++id)
    EXPECT_EQ(UD().GetMallItemState(id), EMallState::LOCKED) << "mall item " << id;
  // Reading writes nothing.
  EXPECT_EQ(store->Count(), 0);
}

// The ranges pinned here are 1 to 48 for the level, 1 to 50 for each attribute and 1 to 8 for the
// chariot. Inputs sit on the limits, just outside them and far outside them.
TEST_F(DataTest, WritesAreClampedAndStoredUnderTheirKeys) {
  struct Case {
    const char* key;
    std::function<void(int32_t)> write;
    std::function<int32_t()> read;
    int32_t input;
    int32_t expected;
  };
  const auto level = [](int32_t v) { UD().SetLevel(v); };
  const auto readLevel = [] { return UD().Level(); };
  // Builds a setter for one attribute. The type is captured by value because the parameter is gone
  // by the time the returned function runs.
  const auto attr = [](EAttributeType t) { return [t](int32_t v) { UD().SetAttributeLevel(t, v); }; };
  const auto readAttr = [](EAttributeType t) { return [t] { return UD().GetAttributeLevel(t); }; };
  const auto chariot = [](int32_t v) { UD().SetUsingChariotID(v); };
  const auto readChariot = [] { return UD().UsingChariotID(); };
  const Case cases[] = {
      {"Battle.Level", level, readLevel, 49, 48},
      {"Battle.Level", level, readLevel, 48, 48},
      {"Battle.Level", level, readLevel, 17, 17},
      {"Battle.Level", level, readLevel, 1, 1},
      {"Battle.Level", level, readLevel, 0, 1},
      {"Battle.Level", level, readLevel, -7, 1},
      {"Battle.Level", level, readLevel, std::numeric_limits<int32_t>::min(), 1},
      {"Battle.AttOilLevel", attr(EAttributeType::OIL), readAttr(EAttributeType::OIL), 51, 50},
      {"Battle.AttOilLevel", attr(EAttributeType::OIL), readAttr(EAttributeType::OIL), 0, 1},
      {"Battle.AttLengthLevel", attr(EAttributeType::LENGTH), readAttr(EAttributeType::LENGTH), 50, 50},
      {"Battle.AttLengthLevel", attr(EAttributeType::LENGTH), readAttr(EAttributeType::LENGTH), -1, 1},
      {"Battle.AttSizeLevel", attr(EAttributeType::SIZE), readAttr(EAttributeType::SIZE), 1000, 50},
      {"Battle.AttSizeLevel", attr(EAttributeType::SIZE), readAttr(EAttributeType::SIZE), 12, 12},
      {"Battle.AttPowerLevel", attr(EAttributeType::POWER), readAttr(EAttributeType::POWER), 7, 7},
      {"Battle.AttPowerLevel", attr(EAttributeType::POWER), readAttr(EAttributeType::POWER), 0, 1},
      {"Mall.UsingChariotID", chariot, readChariot, 9, 8},
      {"Mall.UsingChariotID", chariot, readChariot, 8, 8},
      {"Mall.UsingChariotID", chariot, readChariot, 3, 3},
      {"Mall.UsingChariotID", chariot, readChariot, 0, 1},
      {"Mall.UsingChariotID", chariot, readChariot, -4, 1},
  };
  for (const Case& c : cases) {
    c.write(c.input);
    EXPECT_EQ(c.read(), c.expected) << c.key << " <- " << c.input;
    // The raw store is checked as well because the getters clamp on their own: a setter that saved
    // 49 would still read back as 48. The fallback -999 lies outside every range, so a missing key
    // cannot pass.
    EXPECT_EQ(store->GetInt(c.key, -999), c.expected) << c.key << " <- " << c.input;
  }
}

// The counterpart of the write test: the bad value is already in the save, so the getter has to
// bring it into range. The mall states follow the same rule, with 5 read as 1 (unlocked) and -7 as
// 0 (locked).
TEST_F(DataTest, ADamagedSaveIsPlayedFromTheNearestPlayableValue) {
  // Values the setters never write, as a hand-edited or damaged save holds them.
  struct Case {
    const char* key;
    std::function<int32_t()> read;
    int32_t stored;
    int32_t expected;
  };
  const Case cases[] = {
      {"Battle.Level", [] { return UD().Level(); }, 77, 48},
      {"Battle.Level", [] { return UD().Level(); }, -3, 1},
      {"Battle.AttOilLevel", [] { return UD().AttributeOilLevel(); }, 0, 1},
      {"Battle.AttLengthLevel", [] { return UD().AttributeLengthLevel(); }, 999, 50},
      {"Battle.AttSizeLevel", [] { return UD().AttributeSizeLevel(); }, 51, 50},
      {"Battle.AttPowerLevel", [] { return UD().AttributePowerLevel(); }, -50, 1},
      {"Mall.UsingChariotID", [] { return UD().UsingChariotID(); }, 99, 8},
      {"Battle.AssCoinCurrent", [] { return UD().AssetCoinCurrent(); }, -100, 0},
      {"Battle.AssCoinTotal", [] { return UD().AssetCoinTotal(); }, -1, 0},
      {"Battle.AssDiaBlue", [] { return UD().AssetDiamondBlueCnt(); }, -5, 0},
      {"Battle.AssDiaGreen", [] { return UD().AssetDiamondGreenCnt(); }, kMin, 0},
      {"Battle.AssDiaPurple", [] { return UD().AssetDiamondPurpleCnt(); }, -2, 0},
      {"MallItemState_1", [] { return static_cast<int32_t>(UD().GetMallItemState(1)); }, -7, 0},
      {"MallItemState_2", [] { return static_cast<int32_t>(UD().GetMallItemState(2)); }, 5, 1},
  };
  for (const Case& c : cases) {
    // Written straight to the store, because the setters would clamp the value before it got
    // there.
    store->SetInt(c.key, c.stored);
    // A new capture for each case, so the counts below start at 0 even when two cases share a key,
    // as the two for Battle.Level do.
    framework::LogCapture capture;
    // Read as every frame of a battle reads it.
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    EXPECT_EQ(capture.Count(framework::LogLevel::Warning, c.key), 1) << c.key << ": one warning names the key";
    EXPECT_EQ(store->GetInt(c.key, -999), c.stored) << c.key << ": reading leaves the save as it is";
    // Another damaged value under the same key is worth a warning of its own.
    const int32_t further = c.stored > c.expected ? c.stored + 1 : (c.stored == kMin ? kMin + 1 : c.stored - 1);
    store->SetInt(c.key, further);
    (void)c.read();
    // The 101st read adds the second warning, so a warning is tied to the value found and not
    // given just once per key.
    EXPECT_EQ(capture.Count(framework::LogLevel::Warning, c.key), 2) << c.key;
  }
}

TEST_F(DataTest, ANegativeBalanceDoesNotSwallowTheNextGains) {
  store->SetInt("Battle.AssCoinCurrent", -100);
  store->SetInt("Battle.AssCoinTotal", -100);
  // The stored -100 has to count as 0 before the gain is added, giving 30. Adding to the raw value
  // would give -70, which clamps to 0, and the coins would be lost.
  UD().AssetCoinChange(30);
  EXPECT_EQ(UD().AssetCoinCurrent(), 30);
  EXPECT_EQ(UD().AssetCoinTotal(), 30);
  EXPECT_EQ(store->GetInt("Battle.AssCoinCurrent", -999), 30) << "the repaired value is what is saved";
}

TEST_F(DataTest, AValueOfTheWrongTypeIsDroppedWithAWarningNotReadAsTheDefault) {
  const char* level = "Battle.Level";
  // Even text that looks like a number is not converted: the level reads as the default 1, not as
  // 12.
  store->SetString(level, "12");
  store->SetBool("Battle.AssCoinCurrent", true);
  store->SetInt("Battle.AttOilLevel", 4);
  framework::LogCapture capture;
  EXPECT_EQ(UD().Level(), 1);
  EXPECT_EQ(UD().AssetCoinCurrent(), 0);
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "'Battle.Level' is a string"), 1);
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "'Battle.AssCoinCurrent' is a bool"), 1);
  EXPECT_FALSE(store->HasSetting(level)) << "dropped, so the cleaned save no longer holds it";
  EXPECT_EQ(UD().Level(), 1);
  // The first read removed the entry, so the second finds no key at all and takes the default
  // silently.
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Battle.Level"), 1) << "said once";
  // Numbers of either kind are read as they are.
  EXPECT_EQ(UD().AttributeOilLevel(), 4);
  // A whole float is accepted for an integer value, so 6.0 reads as 6 and the entry is not
  // dropped.
  store->SetFloat("Battle.AttPowerLevel", 6.0F);
  EXPECT_EQ(UD().AttributePowerLevel(), 6);
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, ""), 2);
}

// The four balances share one set of rules, so each goes through the same steps: gain, overspend,
// overflow and the largest possible spend.
TEST_F(DataTest, BalanceChangesClampAtZeroSaturateAndUseTheirKeys) {
  struct Case {
    const char* key;
    std::function<void(int32_t)> change;
    std::function<int32_t()> read;
  };
  const Case cases[] = {
      {"Battle.AssCoinCurrent", [](int32_t d) { UD().AssetCoinChange(d); }, [] { return UD().AssetCoinCurrent(); }},
      {"Battle.AssDiaBlue", [](int32_t d) { UD().AssetDiaBlueChange(d); }, [] { return UD().AssetDiamondBlueCnt(); }},
      {"Battle.AssDiaGreen", [](int32_t d) { UD().AssetDiaGreenChange(d); }, [] { return UD().AssetDiamondGreenCnt(); }},
      {"Battle.AssDiaPurple", [](int32_t d) { UD().AssetDiaPurpleChange(d); },
       [] { return UD().AssetDiamondPurpleCnt(); }},
  };
  for (const Case& c : cases) {
    c.change(30);
    EXPECT_EQ(c.read(), 30) << c.key;
    c.change(-50);
    EXPECT_EQ(c.read(), 0) << c.key << ": a spend above the balance leaves 0";
    EXPECT_EQ(store->GetInt(c.key, -999), 0) << c.key;
    // The balance is 0 at this point, so the first gain lands exactly on kMax and the following 10
    // is what would overflow.
    c.change(kMax);
    c.change(10);
    EXPECT_EQ(c.read(), kMax) << c.key << ": a sum past the int32 range saturates";
    // kMax + kMin is -1, so the largest spend still ends below zero and leaves 0.
    c.change(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(c.read(), 0) << c.key;
  }
}

TEST_F(DataTest, CoinGainAddsToTotalAndLevelEarnButASpendDoesNot) {
  UD().AssetCoinChange(30);
  // The spend takes only the 30 coins there are and leaves no debt, so the gain of 20 below brings
  // the balance to 20. Total and level earnings ignore spends and reach 30 + 20 = 50.
  UD().AssetCoinChange(-50);
  EXPECT_EQ(UD().AssetCoinCurrent(), 0);
  EXPECT_EQ(UD().AssetCoinTotal(), 30);
  EXPECT_EQ(UD().LevelCoinEarn(), 30);

  UD().AssetCoinChange(20);
  EXPECT_EQ(UD().AssetCoinCurrent(), 20);
  EXPECT_EQ(UD().AssetCoinTotal(), 50);
  EXPECT_EQ(UD().LevelCoinEarn(), 50);

  // Gems never count as coins earned.
  UD().AssetDiaGreenChange(5);
  EXPECT_EQ(UD().AssetCoinTotal(), 50);
  EXPECT_EQ(UD().LevelCoinEarn(), 50);
}

// One event per call, whether or not the balance moved: the change of 0 and the green spend from
// an empty balance count too. A listener must therefore not take the event as proof of a different
// value.
TEST_F(DataTest, EveryBalanceChangeFiresOneMoneyEventDeliveredOnTheNextUpdate) {
  CountMoneyEvents();
  UD().AssetCoinChange(30);
  UD().AssetCoinChange(-50);  // clamped to 0, still announced
  UD().AssetCoinChange(0);
  UD().AssetDiaBlueChange(1);
  UD().AssetDiaGreenChange(-1);
  UD().AssetDiaPurpleChange(2);
  // A handler never runs inside the change call. It sees the event only once the queue is
  // delivered, when all six changes are already stored.
  EXPECT_EQ(moneyEvents, 0) << "firing only queues";
  DeliverEvents();
  EXPECT_EQ(moneyEvents, 6);
  EXPECT_EQ(badSenders, 0) << "the sender must be the boxed event id";

  // Writes that are not balances announce nothing.
  UD().SetLevel(3);
  UD().SetAttributeLevel(EAttributeType::OIL, 4);
  UD().SetUsingChariotID(2);
  UD().SetMallItemState(2, EMallState::UNLOCKED);
  DeliverEvents();
  // Still six after a second delivery: the other setters fired nothing, and the first six events
  // were not delivered again.
  EXPECT_EQ(moneyEvents, 6);
}

TEST_F(DataTest, MissingServicesAreLoggedAndNeverCrash) {
  // A framework with a store but no event pool: the change is stored, the event dropped.
  auto onlyStore = std::make_unique<framework::Framework>();
  onlyStore->Register(std::make_unique<framework::SettingStore>(Dir() / "other.json"));
  Attach(std::move(onlyStore));
  framework::LogCapture capture;
  // The store is written although the event cannot be sent, so a missing event pool costs the
  // notification but not the coins.
  UD().AssetCoinChange(5);
  EXPECT_EQ(UD().AssetCoinCurrent(), 5);
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Event pool is missing"), 1);

  // No services at all: the write is lost with an error, reads give the defaults.
  Trevo::GameEntry::Reset();
  // Drops the messages of the first half, so the counts below belong to the run without services.
  capture.Clear();
  UD().AssetCoinChange(5);
  UD().SetLevel(9);
  // The message names the key and the value that was lost. It is 5 because the balance reads as 0
  // without a store, and 0 + 5 is what would have been written.
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Setting store is missing; 'Battle.AssCoinCurrent' = 5"), 1);
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Setting store is missing; 'Battle.Level' = 9"), 1);
  EXPECT_EQ(UD().AssetCoinCurrent(), 0);
  EXPECT_EQ(UD().Level(), 1);
}

TEST_F(DataTest, LevelCoinEarnIsNotPersistedAndStartsAtZeroInANewInstance) {
  UD().AssetCoinChange(75);
  ASSERT_EQ(UD().LevelCoinEarn(), 75);
  // The new instance can only know what the store holds: the total of 75 comes back, while the
  // level earnings were kept in memory and are gone.
  UserData::Release();
  EXPECT_EQ(UD().LevelCoinEarn(), 0);
  EXPECT_EQ(UD().AssetCoinTotal(), 75);
  // Sets the counter outright, and later gains add to it: 12 + 3 = 15.
  UD().SetLevelCoinEarn(12);
  UD().AssetCoinChange(3);
  EXPECT_EQ(UD().LevelCoinEarn(), 15);
}

TEST_F(DataTest, AttributeHelpersCoverEveryTypeAndIgnoreOthers) {
  // COUNT is left out because it marks the end of the list and is no attribute. The loop further
  // down treats it as an unknown type.
  const EAttributeType real[] = {EAttributeType::OIL, EAttributeType::LENGTH, EAttributeType::SIZE,
                                 EAttributeType::POWER};
  for (EAttributeType t : real) {
    // 49 is the last level with an upgrade left and 50 is the cap, so the answer has to change
    // exactly between the two.
    UD().SetAttributeLevel(t, 49);
    EXPECT_TRUE(UD().CanAttributeUpgrate(t)) << static_cast<int>(t);
    UD().SetAttributeLevel(t, 50);
    EXPECT_FALSE(UD().CanAttributeUpgrate(t)) << static_cast<int>(t);
  }
  const int before = store->Count();
  // One value just past the real types, one negative and one far out. Each must read as level 1,
  // refuse the upgrade and ignore the write.
  for (EAttributeType t : {EAttributeType::COUNT, static_cast<EAttributeType>(-1), static_cast<EAttributeType>(9)}) {
    EXPECT_EQ(UD().GetAttributeLevel(t), 1);
    EXPECT_FALSE(UD().CanAttributeUpgrate(t));
    UD().SetAttributeLevel(t, 20);
  }
  EXPECT_EQ(store->Count(), before) << "an unknown attribute type must write nothing";

  // After a won level only LENGTH and SIZE go back to 1.
  for (EAttributeType t : real) UD().SetAttributeLevel(t, 9);
  // All four stand at 9 first, so a reset that touched OIL or POWER would show.
  UD().ResetAttributeLengthLevel();
  UD().ResetAttributeSizeLevel();
  EXPECT_EQ(UD().AttributeOilLevel(), 9);
  EXPECT_EQ(UD().AttributeLengthLevel(), 1);
  EXPECT_EQ(UD().AttributeSizeLevel(), 1);
  EXPECT_EQ(UD().AttributePowerLevel(), 9);
}

TEST_F(DataTest, MallItemStatesUseOneKeyPerItem) {
  // The item id is the suffix of the key, and the state is stored as a number: 1 for unlocked, 0
  // for locked. Item 2, never written, stays locked.
  UD().SetMallItemState(3, EMallState::UNLOCKED);
  EXPECT_EQ(store->GetInt("MallItemState_3", -1), 1);
  EXPECT_EQ(UD().GetMallItemState(3), EMallState::UNLOCKED);
  EXPECT_EQ(UD().GetMallItemState(2), EMallState::LOCKED);
  // Locking again writes a 0 and keeps the key. A removed key would give the fallback -1.
  UD().SetMallItemState(3, EMallState::LOCKED);
  EXPECT_EQ(store->GetInt("MallItemState_3", -1), 0);
}

// --- the mall offer ---

TEST_F(DataTest, RandomPushMallIDPicksOnlyLockedPushItemsAndRepeatsWithASeed) {
  // The design shop table pushes 2, 3, 5 and 7.
  std::set<int> seen;
  // Enough draws to see every candidate: at even odds among four items, the chance of missing a
  // given one is 0.75^200, about 1e-25.
  for (int i = 0; i < 200; ++i) seen.insert(UD().RandomPushMallID());
  EXPECT_EQ(seen, (std::set<int>{2, 3, 5, 7}));

  // Unlocked items leave the draw, so of the pushed 2, 3, 5 and 7 only 2 and 5 remain.
  UD().SetMallItemState(3, EMallState::UNLOCKED);
  UD().SetMallItemState(7, EMallState::UNLOCKED);
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(UD().RandomPushMallID());
  EXPECT_EQ(seen, (std::set<int>{2, 5}));

  const auto draws = [&](uint32_t seed) {
    // The generator is reseeded for each run of 20 draws and the mall states stay the same between
    // the runs, so both must give the same sequence.
    runtime.GetRandom().Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(UD().RandomPushMallID());
    return out;
  };
  EXPECT_EQ(draws(77), draws(77));
}

TEST_F(DataTest, RandomPushMallIDIsZeroWhenNothingCanBeOffered) {
  // Every item unlocked.
  for (int id = 1; id <= UserData::ChariotCnt; ++id) UD().SetMallItemState(id, EMallState::UNLOCKED);
  // With no candidate the result is 0, which callers must treat as no offer, since item ids start
  // at 1.
  EXPECT_EQ(UD().RandomPushMallID(), 0);
  // Only items without Push still locked (1, 4, 6, 8 in the design data).
  for (int id : {1, 4, 6, 8}) UD().SetMallItemState(id, EMallState::LOCKED);
  EXPECT_EQ(UD().RandomPushMallID(), 0);
}

TEST_F(DataTest, RandomPushMallIDSkipsLockedItemsWithoutAShopRowAndNeedsTables) {
  // A shop table with rows 1 (no push) and 2 (push) only.
  Config::TableWriter w;
  // The row count comes first and has to match the number of rows the loop writes. The fields
  // follow in a fixed order: id, a string, two integers, then the push flag.
  w.WriteSize(2);
  for (auto [id, push] : {std::pair{1, false}, std::pair{2, true}}) {
    w.WriteInt(id);
    w.WriteString("chariot");
    w.WriteInt(1);
    w.WriteInt(100);
    w.WriteBool(push);
  }
  std::string error;
  auto small = datatest::MakeTables({{"cfg_shopitem", w.TakeBytes()}}, error);
  ASSERT_NE(small, nullptr) << error;
  // From here on the small table is the one in use. All eight items are still locked, as nothing
  // in this test has written a state yet.
  Trevo::GameEntry::ConfigTablesLoadSucceed(small);

  framework::LogCapture capture;
  EXPECT_EQ(UD().RandomPushMallID(), 2);
  // Items 1 and 2 have rows, so the other 8 - 2 = 6 locked ids log one error each. They are
  // skipped and the draw still finds item 2.
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Shop table has no row"), 6) << "ids 3..8";
  // An unlocked id is never looked up.
  for (int id = 3; id <= 8; ++id) UD().SetMallItemState(id, EMallState::UNLOCKED);
  capture.Clear();
  EXPECT_EQ(UD().RandomPushMallID(), 2);
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Shop table has no row"), 0);

  // Passing null takes the tables away. The draw then answers 0 with a single error instead of one
  // per item.
  Trevo::GameEntry::ConfigTablesLoadSucceed(nullptr);
  EXPECT_EQ(UD().RandomPushMallID(), 0);
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Config tables are not loaded"), 1);
}

// --- durability ---

TEST_F(DataTest, APurchaseSurvivesAKillAfterTheFrameSave) {
  UD().AssetCoinChange(5000);
  // Buy chariot 2 for 3000 coins and use it.
  UD().AssetCoinChange(-3000);
  UD().SetMallItemState(2, EMallState::UNLOCKED);
  UD().SetUsingChariotID(2);
  UD().SetAttributeLevel(EAttributeType::POWER, 6);
  // The frame loop hands what the frame wrote to the store's writer; the writer finishes it.
  ASSERT_TRUE(store->IsDirty());
  // SaveChanges only hands the data over, and the wait lasts until the file is written. Without it
  // the relaunch below could read the file too early.
  store->SaveChanges();
  store->WaitForWriter();
  ASSERT_FALSE(store->IsDirty());

  // Kill: nothing else runs. Relaunch: a new store over the same file, a fresh UserData.
  UserData::Release();
  // Same settings file, new store. The old UserData was released first, so the values below can
  // only come from the disk.
  Attach(MakeFramework(SettingsFile()));
  ASSERT_NE(store, nullptr);
  // 5000 - 3000 = 2000 is left to spend, while the lifetime total keeps the full 5000.
  EXPECT_EQ(UD().AssetCoinCurrent(), 2000);
  EXPECT_EQ(UD().AssetCoinTotal(), 5000);
  EXPECT_EQ(UD().GetMallItemState(2), EMallState::UNLOCKED);
  EXPECT_EQ(UD().UsingChariotID(), 2);
  EXPECT_EQ(UD().AttributePowerLevel(), 6);
  EXPECT_EQ(UD().LevelCoinEarn(), 0);
}

TEST_F(DataTest, NothingInThePlayerDataSavesByItself) {
  UD().AssetCoinChange(10);
  UD().SetLevel(4);
  EXPECT_TRUE(store->IsDirty());
  // Changes only mark the store as dirty. The file appears when the owner of the store calls
  // SaveChanges, so many writes in one frame cost one save.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}
