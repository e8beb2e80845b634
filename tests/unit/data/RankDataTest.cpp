// The simulated leaderboard: the persisted rank, the two lists after UpdateRankData, and the
// climb from the old rank to the new one.

#include "DataFixture.h"

#include "framework/Log.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace Trevo;
using datatest::DataTest;

namespace {

// Checks the two row lists that UpdateRankData builds around the player's rank: a final view of 7
// rows and a scrolling list of 28 whose last 7 rows repeat that view. The current rank is
// persisted, while the old rank lives in the instance and follows only when SyncOldRank is called.
// Setting a rank does not show in the lists by itself; a rebuild has to come after it. Names and
// flags are drawn from the runtime's random generator.
RankData& RD() { return RankData::Instance(); }

std::vector<int32_t> Ranks(const std::vector<RankDefinition>& rows) {
  std::vector<int32_t> out;
  for (const RankDefinition& r : rows) out.push_back(r.Rank());
  return out;
}

// Tells filler rows from the player's row: a filler name has to come from the shared name pool.
bool IsInventedName(const std::string& name) {
  return std::find(RankData::names.begin(), RankData::names.end(), name) != RankData::names.end();
}

}  // namespace

TEST_F(DataTest, AFreshInstallStartsAtRank30000WithInventedRows) {
  EXPECT_EQ(RD().Rank(), 30000);
  EXPECT_EQ(RD().OldRank(), 30000);
  EXPECT_EQ(RD().RankChange, 0);
  EXPECT_FALSE(RD().WaitRankAnimation());
  ASSERT_EQ(RD().GetRankDataNew().size(), 7u);
  ASSERT_EQ(RD().GetRankDataOld().size(), 28u);
  for (const auto* list : {&RD().GetRankDataNew(), &RD().GetRankDataOld()})
    for (const RankDefinition& row : *list) {
      // Before the first UpdateRankData the rows are placeholders: they have a name and a flag,
      // but no rank, no score and no player row.
      EXPECT_FALSE(row.IsMe);
      EXPECT_EQ(row.Rank(), 0);
      EXPECT_EQ(row.Score, 0);
      EXPECT_TRUE(IsInventedName(row.Name)) << row.Name;
      EXPECT_GE(row.ContryFlag, 0);
      EXPECT_LT(row.ContryFlag, 19);
    }
  EXPECT_EQ(store->Count(), 0) << "reading the rank writes nothing";
}

TEST_F(DataTest, TheListsShowTheRankAroundThePlayerClampedAtOne) {
  struct Case {
    const char* name;
    int32_t stored;  // written through SetRank
    // May be shorter than 7 rows; the test compares as many leading rows as are listed here.
    std::vector<int32_t> finalView;
    std::vector<int32_t> scrollHead;  // indices 0..2
    std::vector<int32_t> scrollTail;  // indices 21..27; index 24 shows the old rank
  };
  // Row i of the final view shows rank + 3 - i, and row i of the scrolling list shows rank + 24 -
  // i, neither below 1. For rank 2 the view runs 5, 4, 3, 2, 1 and then stays at 1, and the scroll
  // starts at 26. Row 24 would show the rank itself but holds the old rank, 30000.
  const Case cases[] = {
      {"rank 30000", 30000, {30003, 30002, 30001, 30000, 29999, 29998, 29997}, {30024, 30023, 30022},
       {30003, 30002, 30001, 30000, 29999, 29998, 29997}},
      {"rank 2", 2, {5, 4, 3, 2, 1, 1, 1}, {26, 25, 24}, {5, 4, 3, 30000, 1, 1, 1}},
      {"negative rank stores 0", -40, {3, 2, 1, 1, 1, 1, 1}, {24, 23, 22}, {3, 2, 1, 30000, 1, 1, 1}},
      {"a huge rank saturates", std::numeric_limits<int32_t>::max(),
       std::vector<int32_t>(3, std::numeric_limits<int32_t>::max()), {std::numeric_limits<int32_t>::max(),
       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}, {}},
  };
  for (const Case& c : cases) {
    RankData::Release();  // OldRank comes from the rank at creation: 30000 each time
    // The key has to go before RD() creates the next instance, or the rank saved by the previous
    // case would become its old rank.
    store->RemoveSetting("Rank.CurrentRank");
    ASSERT_EQ(RD().OldRank(), 30000);
    RD().SetRank(c.stored);
    RD().UpdateRankData();
    const auto finalView = Ranks(RD().GetRankDataNew());
    const auto scroll = Ranks(RD().GetRankDataOld());
    ASSERT_EQ(finalView.size(), 7u) << c.name;
    ASSERT_EQ(scroll.size(), 28u) << c.name;
    EXPECT_EQ(std::vector<int32_t>(finalView.begin(), finalView.begin() + static_cast<long>(c.finalView.size())),
              c.finalView)
        << c.name;
    EXPECT_EQ(std::vector<int32_t>(scroll.begin(), scroll.begin() + 3), c.scrollHead) << c.name;
    // The saturating case lists no tail, so its last seven rows are not compared.
    if (!c.scrollTail.empty()) {
      EXPECT_EQ(std::vector<int32_t>(scroll.begin() + 21, scroll.end()), c.scrollTail) << c.name;
    }
  }
  // The last case saved the largest rank unchanged; saturation concerns the rows that add to it. A
  // negative rank is saved as 0, although the lists show no rank below 1.
  EXPECT_EQ(store->GetInt("Rank.CurrentRank", -1), std::numeric_limits<int32_t>::max());
  RD().SetRank(-40);
  EXPECT_EQ(store->GetInt("Rank.CurrentRank", -1), 0);
}

TEST_F(DataTest, ThePlayerRowsCarryTheLocalizedNameAndTheLifetimeCoins) {
  // A gain and a spend tell the lifetime total from the balance: the balance is 234, but the
  // player's score has to be 1234.
  UserData::Instance().AssetCoinChange(1234);
  UserData::Instance().AssetCoinChange(-1000);
  RD().UpdateRankData();
  const auto& view = RD().GetRankDataNew();
  const auto& scroll = RD().GetRankDataOld();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(view[i].IsMe, i == 3) << i;
    EXPECT_EQ(view[i].Name == "You", i == 3) << i;
    EXPECT_EQ(view[i].Score, i == 3 ? 1234 : 0) << i;
  }
  for (int i = 0; i < 28; ++i) {
    // Row 24 is the player's row of the copied view, 21 + 3. Row 3 is the same place in the first
    // seven rows, where the scroll begins.
    const bool me = i == 3 || i == 24;
    EXPECT_EQ(scroll[i].IsMe, me) << i;
    EXPECT_EQ(scroll[i].Score, me ? 1234 : 0) << i;
    if (me) {
      EXPECT_EQ(scroll[i].Name, "You") << i;
    } else {
      EXPECT_TRUE(IsInventedName(scroll[i].Name)) << i << " " << scroll[i].Name;
    }
  }
}

TEST_F(DataTest, TheScrollingListCarriesOldFlagsAndACopyOfTheNewView) {
  std::vector<int32_t> previousFlags;
  // The flags must be taken before the rebuild, which replaces the view they are read from.
  for (const RankDefinition& r : RD().GetRankDataNew()) previousFlags.push_back(r.ContryFlag);
  RD().UpdateRankData();
  const auto& view = RD().GetRankDataNew();
  const auto& scroll = RD().GetRankDataOld();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(scroll[i].ContryFlag, previousFlags[i]) << i;
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(scroll[21 + j].Name, view[j].Name) << j;
    EXPECT_EQ(scroll[21 + j].ContryFlag, view[j].ContryFlag) << j;
    EXPECT_EQ(scroll[21 + j].IsMe, view[j].IsMe) << j;
  }
}

TEST_F(DataTest, AClimbShowsTheOldRankUntilItIsSynced) {
  // Integer division gives 2, so the rank goes from 30000 to 29998.
  RD().RankChange = 250 / 100;
  RD().SetWaitRankAnimation(true);
  RD().SetRank(RD().Rank() - RD().RankChange);
  RD().RankChange = 0;
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew()[3].Rank(), 29998);
  EXPECT_EQ(RD().GetRankDataOld()[24].Rank(), 30000) << "the player's scrolling row shows the old rank";
  // The rows around the player already follow the new rank: 29998 + 24 - 27 = 29995. Row 24 alone
  // stays behind.
  EXPECT_EQ(RD().GetRankDataOld()[27].Rank(), 29995);
  // Syncing copies the current rank to the old one; the list shows it after the next rebuild.
  RD().SyncOldRank();
  RD().SetWaitRankAnimation(false);
  EXPECT_EQ(RD().OldRank(), 29998);
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataOld()[24].Rank(), 29998);
  // Only the rank is persisted.
  EXPECT_EQ(store->GetAllSettingNames(), std::vector<std::string>{"Rank.CurrentRank"});
}

TEST_F(DataTest, EveryRebuildDrawsNewNamesAndASeedRepeatsIt) {
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto* list : {&RD().GetRankDataNew(), &RD().GetRankDataOld()})
      for (const RankDefinition& r : *list) out.push_back(r.Name + "/" + std::to_string(r.ContryFlag));
    return out;
  };
  RD().UpdateRankData();
  const auto first = names();
  RD().UpdateRankData();
  EXPECT_NE(names(), first);

  const auto seeded = [&](uint32_t seed) {
    // Seeding comes before the release because a new instance draws its placeholder rows too. Both
    // runs then use the same random sequence from its start.
    runtime.GetRandom().Seed(seed);
    RankData::Release();
    RD().UpdateRankData();
    return names();
  };
  EXPECT_EQ(seeded(2024), seeded(2024));
}

TEST_F(DataTest, ARebuildAfterDisposeRefillsTheLists) {
  RD().Dispose();
  EXPECT_TRUE(RD().GetRankDataNew().empty());
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew().size(), 7u);
  EXPECT_EQ(RD().GetRankDataOld().size(), 28u);
  // Dispose empties the lists but does not disturb the rank, so the player's row is back at 30000.
  EXPECT_EQ(RD().GetRankDataNew()[3].Rank(), 30000);
}

TEST_F(DataTest, WithoutLocalizationThePlayerIsNamedByTheKey) {
  Trevo::GameEntry::AttachFramework(nullptr);
  auto onlyStore = std::make_unique<framework::Framework>();
  // This framework holds a setting store and no localization, so looking up the player's name
  // falls back to the key.
  onlyStore->Register(std::make_unique<framework::SettingStore>(Dir() / "other.json"));
  Attach(std::move(onlyStore));
  framework::LogCapture capture;
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew()[3].Name, "Common.You");
  // One rebuild fills two player rows, yet the missing service is reported once.
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Localization is missing"), 1);
}
