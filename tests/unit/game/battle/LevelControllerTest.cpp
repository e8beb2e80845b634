#include "WallFixture.h"

#include "game/battle/Block.h"
#include "game/data/Enums.h"
#include "game/events/GameEventFiring.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace walltest {
namespace {

using Trevo::LevelController;
using Trevo::OnSettleEventArgs;
using Trevo::OnUpdateLevelPercentEventArgs;
using Trevo::OnUpdateOilPercentEventArgs;

class LevelTest : public WallTest {
 protected:
  // A wall of `bricks` bricks (filled column by column) at `level`, with oil attribute level `oil`,
  // in the scene `text`.
  void Start(int bricks, int level = 2, int oil = 1, const char* text = kBattleScene) {
    Picture picture;
    for (int n = 0; n < bricks; ++n) picture.Set(20 * (n / 35), 20 * (n % 35), 255, 255, 255, 255);
    SavePicture(picture);
    Trevo::UserData::Instance().SetLevel(level);
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::OIL, oil);
    StartBattle(text);
  }
  void Idle() {
    for (int i = 0; i < LevelController::BusyFrames; ++i) Level().Update();
  }
};

struct OilCase {
  const char* name;
  int oilLevel;
  int tank;
  bool busy;
  int ticks;         // after the first tick, which InitLevel's timer gives at once (busy)
  int left;          // oil after them
  bool lost;
};

class OilBurn : public LevelTest, public ::testing::WithParamInterface<OilCase> {};

TEST_P(OilBurn, TicksBurnAndTheEmptyTankLoses) {
  const OilCase& c = GetParam();
  Start(5, 2, c.oilLevel);
  ASSERT_EQ(Level().OilAll(), c.tank);
  ASSERT_EQ(Level().OilNum(), c.tank - 1);
  Frame();
  events.clear();

  framework::LogCapture log;
  for (int i = 0; i < c.ticks; ++i) {
    if (c.busy)
      Level().Hit();
    else
      Idle();
    Level().Oiluse();
  }
  EXPECT_EQ(Level().OilNum(), c.left);
  Frame();
  const auto oil = Events(OnUpdateOilPercentEventArgs::EventId);
  ASSERT_GE(oil.size(), static_cast<std::size_t>(c.ticks));
  EXPECT_FLOAT_EQ(oil[static_cast<std::size_t>(c.ticks) - 1].value, static_cast<float>(c.left) / static_cast<float>(c.tank));
  EXPECT_EQ(Count(OnSettleEventArgs::EventId), c.lost ? 1 : 0);
  if (c.lost) {
    EXPECT_EQ(Events(OnSettleEventArgs::EventId).front().value, 0.0f);
  }
  EXPECT_EQ(Level().OilUsing(), !c.lost);
  EXPECT_EQ(SoundRequests(log, "level_lose"), c.lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OilBurn,
    ::testing::Values(OilCase{"Tank60Busy", 1, 60, true, 3, 56, false},
                      OilCase{"Tank60IdleNine", 1, 60, false, 9, 5, false},
                      OilCase{"Tank60IdleTen", 1, 60, false, 10, 0, true},
                      OilCase{"Tank95IdleToFour", 2, 95, false, 10, 4, false},
                      OilCase{"Tank95FourLeftIdle", 2, 95, false, 11, 0, true}),
    [](const ::testing::TestParamInfo<OilCase>& p) { return std::string(p.param.name); });

// The burn timer: a tick at once, then one a second of game time; an idle tank runs dry and
// the level is lost once; later ticks do nothing.
TEST_F(LevelTest, BurnTimerTicksEverySecondAndLosesOnce) {
  framework::LogCapture log;
  Start(5);
  EXPECT_EQ(Level().OilNum(), 59);
  for (int second = 1; second <= 3; ++second) {
    for (int f = 0; f < 60; ++f) {
      Level().Hit();
      Frame();
    }
    EXPECT_EQ(Level().OilNum(), 59 - second);
  }
  Frames(60 * 30);
  EXPECT_EQ(Level().OilNum(), 0);
  EXPECT_EQ(Count(OnSettleEventArgs::EventId), 1);
  EXPECT_EQ(SoundRequests(log, "level_lose"), 1);
  EXPECT_TRUE(runtime.GetTimers().IsRunning(LevelController::OilTimerName));
}

// A hit keeps the burn at 1 a tick for the next 300 frames (5 s at 60 frames a second); the first
// tick after that burns a tenth of the tank. Counted in real frames, never through the constant:
// the hit lands 5 or 55 frames after a tick, so the ticks fall 5 frames either side of frame 300.
class BusyWindow : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(BusyWindow, LastsThreeHundredFramesAfterAHit) {
  Start(5, 2, 2);  // a tank of 95: a tenth is 9
  const int framesAfterTick = GetParam();
  for (int32_t before = Level().OilNum(); Level().OilNum() == before;) Frame();
  Frames(framesAfterTick);
  Level().Hit();
  std::vector<std::pair<int, int32_t>> burns;  // (frames since the hit, oil burnt)
  for (int frame = 1; frame <= 370; ++frame) {
    const int32_t before = Level().OilNum();
    Frame();
    if (Level().OilNum() != before) burns.emplace_back(frame, before - Level().OilNum());
  }
  ASSERT_GE(burns.size(), 6u);
  for (const auto& [frame, burnt] : burns) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(burnt, frame <= 300 ? 1 : 9);
  }
  EXPECT_TRUE(std::any_of(burns.begin(), burns.end(), [](const auto& b) { return b.first > 300; }));
}

INSTANTIATE_TEST_SUITE_P(HitAfterATick, BusyWindow, ::testing::Values(5, 55));

TEST_F(LevelTest, EmptyOilRowLosesAtTheFirstTick) {
  Start(5, 2, 3);
  Frame();
  EXPECT_EQ(Level().OilAll(), 0);
  ASSERT_EQ(Count(OnSettleEventArgs::EventId), 1);
  EXPECT_EQ(Events(OnUpdateOilPercentEventArgs::EventId).front().value, 0.0f);
}

// 200 bricks: every Broke fires the progress, the 200th 1.0 and then the win; 1 to 4 coins for
// every brick, the last included.
TEST_F(LevelTest, BreakingEveryBrickWins) {
  Start(200);
  ASSERT_EQ(Level().BrickCount(), 200);
  framework::LogCapture log;
  auto& user = Trevo::UserData::Instance();
  std::set<int> paid;
  for (engine::Node* brick : std::vector<engine::Node*>(Wall().GetBrickList())) {
    const int before = user.AssetCoinCurrent();
    brick->GetComponent<Trevo::Block>()->Broke(1);
    const int delta = user.AssetCoinCurrent() - before;
    EXPECT_GE(delta, 1);
    EXPECT_LE(delta, 4);
    paid.insert(delta);
  }
  EXPECT_EQ(paid, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(Level().BrokeNum(), 200);
  EXPECT_FALSE(Level().OilUsing());
  EXPECT_TRUE(log.Has(framework::LogLevel::Debug, "通关啦！"));
  events.clear();
  Frame();

  const auto progress = Events(OnUpdateLevelPercentEventArgs::EventId);
  ASSERT_EQ(progress.size(), 200u);
  EXPECT_FLOAT_EQ(progress[0].value, 1.0f / 200.0f);
  EXPECT_FLOAT_EQ(progress[199].value, 1.0f);
  ASSERT_EQ(Count(OnSettleEventArgs::EventId), 1);
  EXPECT_EQ(Events(OnSettleEventArgs::EventId).front().value, 1.0f);
  EXPECT_EQ(events.back().id, OnSettleEventArgs::EventId) << "the win comes after the last progress";
  EXPECT_EQ(SoundRequests(log, "level_win"), 1);
}

TEST_F(LevelTest, OilSuperRefillsAndPausesTenSeconds) {
  Start(5);
  for (int i = 0; i < 3; ++i) {
    Idle();
    Level().Oiluse();
  }
  ASSERT_EQ(Level().OilNum(), 41);
  framework::LogCapture log;
  events.clear();
  Level().OilSuper();
  EXPECT_EQ(Level().OilNum(), 60);
  EXPECT_FALSE(Level().OilUsing());
  Frame();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().id, OnUpdateOilPercentEventArgs::EventId);
  EXPECT_EQ(events.back().value, 1.0f);
  EXPECT_EQ(SoundRequests(log, "oil_refill"), 1);

  // A second can 4 s later: the first timer still ends the pause 6 s into the second one.
  Frames(60 * 4);
  Level().OilSuper();
  Frames(60 * 6 - 10);
  EXPECT_FALSE(Level().OilUsing());
  EXPECT_EQ(Level().OilNum(), 60);
  Frames(20);
  EXPECT_TRUE(Level().OilUsing());
  EXPECT_TRUE(log.Has(framework::LogLevel::Debug, "supper end!"));
  Frames(70);
  EXPECT_LT(Level().OilNum(), 60) << "burning resumes from the full tank";
}

// The game's rule: the pause ending after the level is over leaves the level alone.
TEST_F(LevelTest, OilSuperEndAfterAWinDoesNothing) {
  Start(1);
  Level().OilSuper();
  Wall().GetBrickList().front()->GetComponent<Trevo::Block>()->Broke(1);
  ASSERT_TRUE(Level().IsEnded());
  framework::LogCapture log;
  Frames(60 * 80);
  EXPECT_FALSE(Level().OilUsing());
  EXPECT_FALSE(log.Has(framework::LogLevel::Debug, "supper end!"));
  EXPECT_EQ(Count(OnSettleEventArgs::EventId), 1);
  EXPECT_EQ(Events(OnSettleEventArgs::EventId).front().value, 1.0f);
}

// Once a level has ended, by its own loss or by a settle event from elsewhere (the debug panel's
// buttons), the bricks broken afterwards pay nothing and report nothing, and an oil can refills
// nothing: so no second settle event can follow and the save earns nothing more.
class EndedLevel : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndedLevel, PaysAndReportsNothingMore) {
  const bool byItsOwnLoss = GetParam();
  Start(5);
  if (byItsOwnLoss) {
    for (int i = 0; i < 10; ++i) {
      Idle();
      Level().Oiluse();
    }
  } else {
    Trevo::FireGameEvent(OnSettleEventArgs::Create(true));
  }
  Frame();
  ASSERT_TRUE(Level().IsEnded());
  ASSERT_TRUE(LevelController::HasEnded());
  ASSERT_EQ(Count(OnSettleEventArgs::EventId), 1);
  auto& user = Trevo::UserData::Instance();
  const int coins = user.AssetCoinCurrent();
  const int earned = user.LevelCoinEarn();
  const int oil = Level().OilNum();
  events.clear();

  for (engine::Node* brick : std::vector<engine::Node*>(Wall().GetBrickList()))
    brick->GetComponent<Trevo::Block>()->Broke(99);
  Level().OilSuper();
  Frames(60 * 12);
  EXPECT_EQ(Level().BrokeNum(), 5) << "the bricks are still counted";
  EXPECT_EQ(user.AssetCoinCurrent(), coins);
  EXPECT_EQ(user.LevelCoinEarn(), earned);
  EXPECT_TRUE(events.empty()) << "no progress, no oil share, no second settle event";
  EXPECT_EQ(Level().OilNum(), oil) << "no refill";
  EXPECT_FALSE(Level().OilUsing());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedLevel, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "ByItsOwnLoss" : "ByASettleEventFromElsewhere");
                         });

// Level 3 asks for background 2; a scene with a single background shows that one instead of
// none (which left a flat grey screen).
TEST_F(LevelTest, ASceneIdBeyondTheBackgroundsShowsTheNearestOne) {
  std::string text = kBattleScene;
  const std::string three = R"([{"name": "Bg0", "active": false}, {"name": "Bg1", "active": false},
                                         {"name": "Bg2", "active": false}])";
  const std::size_t at = text.find(three);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, three.size(), R"([{"name": "Bg0", "active": false}])");
  framework::LogCapture log;
  Start(5, 3, 1, text.c_str());
  EXPECT_TRUE(scene->Find("Backgrounds/Bg0")->ActiveSelf());
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "SceneId 2 of level 3 is outside 0..0; showing background 0."), 1);
}

// Pickups go under the props root, on brick positions, never on the last brick of the list.
TEST_F(LevelTest, PickupsSitOnAllButTheLastBrick) {
  Start(3, 3);
  const engine::Node* props = scene->Find("Props");
  ASSERT_EQ(props->ChildCount(), 7u);
  const char* names[] = {"GemGreen", "GemGreen", "GemBlue", "GemPurple", "Oil", "Tnt", "Bigsaw"};
  const auto& bricks = Wall().GetBrickList();
  for (std::size_t i = 0; i < 7; ++i) {
    const engine::Node* pickup = props->GetChild(i);
    EXPECT_EQ(pickup->Name(), names[i]);
    const engine::Vec2 at = pickup->WorldPosition();
    const bool onFirstTwo = at == bricks[0]->WorldPosition() || at == bricks[1]->WorldPosition();
    EXPECT_TRUE(onFirstTwo) << names[i] << " at " << at.x << "," << at.y;
  }
}

TEST_F(LevelTest, ADamagedTableMakesNoMorePickupsThanBricks) {
  framework::LogCapture log;
  Start(3, 5);
  EXPECT_EQ(scene->Find("Props")->ChildCount(), 3u);
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "2000000000 pickups 'Tnt' for 3 bricks; 3 placed."), 1);
}

TEST_F(LevelTest, PickupsWithoutBricksAreSkipped) {
  framework::LogCapture log;
  Start(0, 3);
  EXPECT_TRUE(Level().IsStarted());
  EXPECT_EQ(scene->Find("Props")->ChildCount(), 0u);
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "No brick to place"), 6);
  EXPECT_TRUE(Level().OilUsing());
}

// A level whose design row is missing would neither burn nor end: the game stops, saying which.
struct MissingRow {
  const char* name;
  int level;
  int oil;
  const char* reason;
};

class MissingDesignRow : public LevelTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingDesignRow, StopsTheGame) {
  Start(5, GetParam().level, GetParam().oil);
  Frames(3);
  ASSERT_EQ(fatal.messages.size(), 1u);
  EXPECT_NE(fatal.messages[0].find(GetParam().reason), std::string::npos) << fatal.messages[0];
  EXPECT_FALSE(Level().IsStarted());
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingDesignRow,
                         ::testing::Values(MissingRow{"Level", 4, 1, "no level row"},
                                           MissingRow{"OilAttribute", 2, 4, "no oil attribute row"}),
                         [](const ::testing::TestParamInfo<MissingRow>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace walltest
