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

// The instance is fetched on each call and never kept in a variable, so a test that calls
// RankData::Release() reaches the following instance simply by calling RD() again.
RankData& RD() { return RankData::Instance(); }


// An exact match against the pool in RankData::names. The localized player name is expected to
// fail it, which is how the tests tell the player's rows from the made-up ones.
bool IsInventedName(const std::string& name) {
  return std::find(RankData::names.begin(), RankData::names.end(), name) != RankData::names.end();
}

// The ranks of the rows that stand for a place (Shown), in list order.
std::vector<int32_t> ShownRanks(const std::vector<RankDefinition>& rows) {
  // Rows with Shown false are skipped, so the result can be shorter than the list: at rank 1 the
  // seven rows of the view give only {4, 3, 2, 1}.
  std::vector<int32_t> out;
  for (const RankDefinition& r : rows)
    if (r.Shown) out.push_back(r.Rank());
  return out;
}

// Index 0 is the lowest row: the worst place. Strictly falling ranks: distinct and in order.
bool StrictlyFalling(const std::vector<int32_t>& ranks) {
  // adjacent_find looks for the first neighbours that are equal or rising, and reaching the end
  // means there are none. {5, 4, 4} fails on its last pair, while an empty or one-element list
  // passes.
  return std::adjacent_find(ranks.begin(), ranks.end(), [](int32_t a, int32_t b) { return a <= b; }) == ranks.end();
}

}  // namespace

// Nothing calls UpdateRankData here, so this pins the state before the first rebuild: both lists
// already have their full size, but no row belongs to the player and every rank and score is still
// 0.
TEST_F(DataTest, AFreshInstallStartsAtRank30000WithInventedRows) {
  EXPECT_EQ(RD().Rank(), 30000);
  EXPECT_EQ(RD().OldRank(), 30000);
  EXPECT_EQ(RD().RankChange, 0);
  EXPECT_FALSE(RD().WaitRankAnimation());
  ASSERT_EQ(RD().GetRankDataNew().size(), 7u);
  ASSERT_EQ(RD().GetRankDataOld().size(), 28u);
  for (const auto* list : {&RD().GetRankDataNew(), &RD().GetRankDataOld()})
    for (const RankDefinition& row : *list) {
      EXPECT_FALSE(row.IsMe);
      EXPECT_EQ(row.Rank(), 0);
      EXPECT_EQ(row.Score, 0);
      EXPECT_TRUE(IsInventedName(row.Name)) << row.Name;
      EXPECT_GE(row.ContryFlag, 0);
      EXPECT_LT(row.ContryFlag, 19);
    }
  EXPECT_EQ(store->Count(), 0) << "reading the rank writes nothing";
}

// The new place sits at row 24 of the scrolling list, the fourth row of the copied view (21 + 3).
// The old place sits one row lower per place climbed, but never below row 3: 2 places give 24 - 2
// = 22, 21 places give 3, and 250 places also stop at 3.
TEST_F(DataTest, EveryListHoldsDistinctPlacesInOrderFromTheOldPlaceToTheNew) {
  struct Case {
    const char* name;
    int32_t from;  // the rank before the climb (OldRank)
    int32_t to;    // written through SetRank
    // Row j of the view stands for place new + 3 - j, and places below 1 are not shown. For rank 3
    // that gives 6, 5, 4, 3, 2, 1, while the seventh row would be place 0 and drops out.
    std::vector<int32_t> finalView;  // the places shown, bottom up
    int meOld;                       // the player's old place in the scrolling list
  };
  const Case cases[] = {
      {"no climb at 30000", 30000, 30000, {30003, 30002, 30001, 30000, 29999, 29998, 29997}, 24},
      {"2 places", 30000, 29998, {30001, 30000, 29999, 29998, 29997, 29996, 29995}, 22},
      {"21 places", 30000, 29979, {29982, 29981, 29980, 29979, 29978, 29977, 29976}, 3},
      {"250 places", 30000, 29750, {29753, 29752, 29751, 29750, 29749, 29748, 29747}, 3},
      {"to rank 3: no place above the first", 10, 3, {6, 5, 4, 3, 2, 1}, 17},
      {"to rank 1", 5, 1, {4, 3, 2, 1}, 20},
      {"past the top: the stored 0 is the first place", 4, 0, {4, 3, 2, 1}, 21},
      {"a negative rank stores 0", 30000, -40, {4, 3, 2, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RD().SetRank(c.from);
    // The cases share one store and one instance, so each sets its own start. Syncing makes c.from
    // the old rank; without it the climb would begin at the old rank of the case before.
    RD().SyncOldRank();
    RD().SetRank(c.to);
    RD().UpdateRankData();
    const auto& view = RD().GetRankDataNew();
    const auto& scroll = RD().GetRankDataOld();
    // These two stop the test on a wrong size, because the fixed indexes below (view[3],
    // scroll[24], scroll[21 + j]) are not range-checked.
    ASSERT_EQ(view.size(), 7u);
    ASSERT_EQ(scroll.size(), 28u);
    EXPECT_EQ(ShownRanks(view), c.finalView);
    EXPECT_EQ(RD().MeOldIndex(), c.meOld);
    EXPECT_TRUE(StrictlyFalling(ShownRanks(scroll)));
    // A stored rank of 0 counts as the first place, so both ends are raised to 1 before comparing.
    // The climb from 4 to 0 is therefore 3 places long, which puts the old place at row 24 - 3 =
    // 21.
    const int32_t oldPlace = std::max(c.from, 1);
    const int32_t newPlace = std::max(c.to, 1);
    EXPECT_EQ(scroll[static_cast<std::size_t>(c.meOld)].Rank(), oldPlace) << "the player's old place";
    EXPECT_EQ(scroll[24].Rank(), newPlace) << "the player's new place";
    EXPECT_EQ(view[3].Rank(), newPlace);
    // The end of the list is the final view.
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(scroll[21 + j].Shown, view[j].Shown) << j;
      // Shown must agree for every row, but the rank is compared only where the row stands for a
      // place.
      if (view[j].Shown) {
        EXPECT_EQ(scroll[21 + j].Rank(), view[j].Rank()) << j;
      }
    }
  }
  RD().SetRank(-40);
  // The floor is applied when writing, so the save itself holds 0 and not -40. The fallback -1
  // would reveal a missing key.
  EXPECT_EQ(store->GetInt("Rank.CurrentRank", -1), 0);
}

// Row 0 would need the maximum plus 3, which does not fit in int32_t. It must stop at the maximum
// instead of wrapping to a negative rank, so at this edge rows 0 and 3 hold the same number.
TEST_F(DataTest, AHugeRankSaturates) {
  RD().SetRank(std::numeric_limits<int32_t>::max());
  RD().SyncOldRank();
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew()[0].Rank(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RD().GetRankDataNew()[3].Rank(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("Rank.CurrentRank", -1), std::numeric_limits<int32_t>::max());
}

TEST_F(DataTest, ThePlayerRowsCarryTheLocalizedNameAndTheLifetimeCoins) {
  // The gain and the spend leave a balance of 234 but a lifetime total of 1234. The score checks
  // below can thus tell which of the two the player's rows show.
  UserData::Instance().AssetCoinChange(1234);
  UserData::Instance().AssetCoinChange(-1000);
  RD().SetRank(29995);  // 5 places: the old place is row 19
  RD().UpdateRankData();
  ASSERT_EQ(RD().MeOldIndex(), 19);
  const auto& view = RD().GetRankDataNew();
  const auto& scroll = RD().GetRankDataOld();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(view[i].IsMe, i == 3) << i;
    EXPECT_EQ(view[i].Name == "You", i == 3) << i;
    EXPECT_EQ(view[i].Score, i == 3 ? 1234 : 0) << i;
  }
  for (int i = 0; i < 28; ++i) {
    // The player appears twice in the scrolling list: at the old place, 24 - 5 = 19, and at the
    // new one, row 24. Both rows carry the same name and score.
    const bool me = i == 19 || i == 24;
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
  for (int32_t places : {10, 30}) {  // the old place at row 14, and at row 3
    SCOPED_TRACE(places);
    std::vector<int32_t> previousFlags;
    // The flags are copied out before UpdateRankData rebuilds the list they come from. The first
    // pass takes them from the initial rows, the second from the rebuild of the pass before.
    for (const RankDefinition& r : RD().GetRankDataNew()) previousFlags.push_back(r.ContryFlag);
    RD().SyncOldRank();
    RD().SetRank(RD().Rank() - places);
    RD().UpdateRankData();
    const auto& view = RD().GetRankDataNew();
    const auto& scroll = RD().GetRankDataOld();
    // The player was the fourth of the seven old rows, so the old view starts three rows before
    // the old place: row 11 for a climb of 10 and row 0 for a climb of 30. Both leave all seven
    // rows clear of the copy at row 21.
    const int first = RD().MeOldIndex() - 3;
    // Where the new view's copy overlaps them, the copy wins.
    for (int i = 0; i < 7 && first + i < 21; ++i) EXPECT_EQ(scroll[first + i].ContryFlag, previousFlags[i]) << i;
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(scroll[21 + j].Name, view[j].Name) << j;
      EXPECT_EQ(scroll[21 + j].ContryFlag, view[j].ContryFlag) << j;
      EXPECT_EQ(scroll[21 + j].IsMe, view[j].IsMe) << j;
    }
  }
}

TEST_F(DataTest, AClimbWaitsInTheSaveUntilItIsShown) {
  // Integer division, so 250 / 100 is 2 places.
  RD().RankChange = 250 / 100;
  RD().SetWaitRankAnimation(true);
  // A new run on the same save finds the climb waiting, from where it started.
  RankData::Release();
  EXPECT_TRUE(RD().WaitRankAnimation());
  EXPECT_EQ(RD().RankChange, 2);
  // Applying moves the rank from 30000 to 29998 and clears the change, but leaves OldRank at 30000
  // so that the climb can still be drawn later.
  RD().ApplyRankChange();
  EXPECT_EQ(RD().Rank(), 29998);
  EXPECT_EQ(RD().RankChange, 0);
  // The second restart falls between applying and showing. Had the cleared change not reached the
  // save, the next apply would move the player another 2 places, to 29996.
  RankData::Release();
  EXPECT_TRUE(RD().WaitRankAnimation()) << "applied, not shown yet";
  EXPECT_EQ(RD().RankChange, 0) << "never applied twice";
  EXPECT_EQ(RD().OldRank(), 30000);
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew()[3].Rank(), 29998);
  EXPECT_EQ(RD().GetRankDataOld()[static_cast<std::size_t>(RD().MeOldIndex())].Rank(), 30000);
  // Showing the climb ends with these two calls: the old rank catches up with the current one,
  // then the waiting flag is cleared. After both, the save keeps no trace of the climb.
  RD().SyncOldRank();
  RD().SetWaitRankAnimation(false);
  EXPECT_EQ(RD().OldRank(), 29998);
  // Shown: only the rank stays in the save.
  EXPECT_EQ(store->GetAllSettingNames(), std::vector<std::string>{"Rank.CurrentRank"});
  RankData::Release();
  EXPECT_FALSE(RD().WaitRankAnimation());
}

TEST_F(DataTest, EveryRebuildDrawsNewNamesAndASeedRepeatsIt) {
  // Name and flag of every row in both lists, 7 + 28 entries, joined so that one vector comparison
  // covers them all.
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
    // The seed is set before the release, so whatever the new instance draws while filling its
    // first rows belongs to the repeated sequence too.
    runtime.GetRandom().Seed(seed);
    RankData::Release();
    RD().UpdateRankData();
    return names();
  };
  EXPECT_EQ(seeded(2024), seeded(2024));
}

// Dispose empties the lists but does not touch the rank, so the rebuild puts the player back at
// 30000 in the middle row.
TEST_F(DataTest, ARebuildAfterDisposeRefillsTheLists) {
  RD().Dispose();
  EXPECT_TRUE(RD().GetRankDataNew().empty());
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew().size(), 7u);
  EXPECT_EQ(RD().GetRankDataOld().size(), 28u);
  EXPECT_EQ(RD().GetRankDataNew()[3].Rank(), 30000);
}

TEST_F(DataTest, WithoutLocalizationThePlayerIsNamedByTheKey) {
  // The fixture's framework is detached and replaced by one that registers only a setting store.
  // The rank can still be read, but looking up the player's name finds no localization.
  Trevo::GameEntry::AttachFramework(nullptr);
  auto onlyStore = std::make_unique<framework::Framework>();
  onlyStore->Register(std::make_unique<framework::SettingStore>(Dir() / "other.json"));
  Attach(std::move(onlyStore));
  framework::LogCapture capture;
  RD().UpdateRankData();
  EXPECT_EQ(RD().GetRankDataNew()[3].Name, "Common.You");
  // Exactly one warning is expected for the rebuild, although the player's name is needed in both
  // lists.
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Localization is missing"), 1);
}
