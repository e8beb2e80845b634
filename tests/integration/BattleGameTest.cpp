// The whole game headless, in-process, through the game's flow and the "--battle N" entry: the
// battle played by the bot and by nobody, the end-of-battle line, the level dump,
// repeatability, the debug level override and the hall.
#include "GameFixture.h"
#include "support/AllocationCounter.h"

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderComponents.h"
#include "framework/events/EventPool.h"
#include "framework/Log.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/SettingStore.h"
#include "game/battle/BricksController.h"
#include "game/battle/Hall.h"
#include "game/battle/RobotArm.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

class BattleGameTest : public trevo_test::GameFixture {
 protected:
  app::Game& Start(const app::LaunchOptions& options) {
    app::Game& g = Boot(options);
    app::InstallBattleFeature({g, automation, display});
    return g;
  }

  // Options that start the battle of level 1 through the flow ("--battle 1").
  app::LaunchOptions BattleOptions() const {
    app::LaunchOptions o = Options();
    o.battleLevel = 1;
    return o;
  }

  // Runs frames until the battle scene is up (its level dump exists); false after `limit` frames.
  bool WaitForBattle(int limit = 600) {
    for (int i = 0; i < limit && !game->QuitRequested(); ++i) {
      if (game->Dump()["level"].is_object()) return true;
      game->RunFrame(1.0f / 60.0f);
    }
    return game->Dump()["level"].is_object();
  }

  // Runs frames until the battle's end line is logged (or `limit` frames); returns the line.
  std::string PlayUntilTheEnd(const framework::LogCapture& log, int limit) {
    for (int i = 0; i < limit && !game->QuitRequested(); ++i) {
      game->RunFrame(1.0f / 60.0f);
      if (const std::string line = EndLine(log); !line.empty()) return line;
    }
    return EndLine(log);
  }

  static std::string EndLine(const framework::LogCapture& log) {
    for (const auto& e : log.Entries())
      if (e.level == framework::LogLevel::Info && e.message.rfind("battle level=", 0) == 0) return e.message;
    return {};
  }

  app::Automation automation;
  engine::Display display;  // never opened: headless tests draw nothing
};

const std::regex kEndLine(R"(battle level=(\d+) result=(won|lost) coins=(\d+) frames=(\d+) seconds=(\d+\.\d\d))");

TEST_F(BattleGameTest, TheBotWinsLevelOneWithEveryAttributeAtLevelOne) {
  app::LaunchOptions options = BattleOptions();
  options.autoplay = true;
  framework::LogCapture log;
  Start(options);
  const std::string line = PlayUntilTheEnd(log, 60 * 120);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, kEndLine)) << "no end line: '" << line << "'";
  EXPECT_EQ(m[1], "1");
  EXPECT_EQ(m[2], "won");
  EXPECT_GT(std::stoi(m[3]), 0) << "every broken brick pays";
  Frames(2);
  EXPECT_TRUE(game->QuitRequested()) << "headless autoplay ends the run with the battle";
  EXPECT_EQ(game->ExitCode(), 0);

  // The scene keeps running: every broken brick falls into the sink under the wall and every
  // coin rolls to the recycler.
  for (int i = 0; i < 60 * 12; ++i) game->RunFrame(1.0f / 60.0f);
  EXPECT_EQ(log.Count(framework::LogLevel::Info, "battle level="), 1) << "one line per battle";
  EXPECT_TRUE(Trevo::BricksController::Instance()->GetBrickList().empty());
  engine::Scene* battle = Trevo::GameEntry::Scene()->GetScene("Assets/GM/Scenes/Battle.scene");
  ASSERT_NE(battle, nullptr);
  int rollingCoins = 0;
  std::function<void(const engine::Node&)> count = [&](const engine::Node& n) {
    if (n.Name() == "Gold" && n.ActiveInHierarchy()) {
      ++rollingCoins;
      ADD_FAILURE() << "a coin is still at " << n.WorldPosition().x << ", " << n.WorldPosition().y;
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) count(*n.GetChild(i));
  };
  for (const auto& root : battle->Roots()) count(*root);
  EXPECT_EQ(rollingCoins, 0);
}

TEST_F(BattleGameTest, AnIdleArmLosesLevelOne) {
  framework::LogCapture log;
  Start(BattleOptions());
  ReturningPlayer();
  ASSERT_TRUE(WaitForBattle());
  const nlohmann::json start = game->Dump()["level"];
  ASSERT_TRUE(start.is_object()) << start.dump();
  for (const char* key : {"brickCount", "brokeNum", "oilNum", "oilAll", "oilUsing", "hanging"})
    EXPECT_TRUE(start.contains(key)) << key;
  EXPECT_GT(start["brickCount"].get<int>(), 0);
  EXPECT_EQ(start["hanging"], start["brickCount"]) << "bricks hang still on their joints";
  EXPECT_EQ(start["oilUsing"], true);

  const std::string line = PlayUntilTheEnd(log, 60 * 60);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, kEndLine)) << "no end line: '" << line << "'";
  EXPECT_EQ(m[2], "lost");
  EXPECT_EQ(m[3], "0");
  const nlohmann::json end = game->Dump()["level"];
  EXPECT_EQ(end["oilNum"], 0);
  EXPECT_EQ(end["oilUsing"], false);
  EXPECT_EQ(end["brokeNum"], 0);
  EXPECT_EQ(end["hanging"], start["brickCount"]) << "nothing fell while the arm stood still";
  EXPECT_FALSE(game->QuitRequested()) << "only the bot's headless run quits by itself";
}

// Events fire in almost every frame now (the main form's online countdown ticks each frame), and
// their argument objects are recycled: once each event has fired, no battle frame allocates.
TEST_F(BattleGameTest, ABattleFrameAllocatesNothingOnceEachEventHasFired) {
  Start(BattleOptions());
  ReturningPlayer();  // the oil ticks from the start
  ASSERT_TRUE(WaitForBattle());
  Frames(150);  // the wall is built, the arm stands, the first oil ticks are done, the forms are still
  framework::EventPool* pool = Trevo::GameEntry::Event();
  ASSERT_NE(pool, nullptr);
  int eventFrames = 0;
  for (int i = 0; i < 180; ++i) {
    // Steering without touching a brick (sideways, away from the wall: a push the arm can follow,
    // so no strain sound plays either) is part of a quiet frame too.
    if (i == 60) engine::FloatingJoystick::SetOverride(-0.5f, 0.0f);
    if (i == 120) engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    std::size_t allocations = 0;
    {
      trevo_test::AllocationCounter counter;
      game->RunFrame(1.0f / 60.0f);
      allocations = counter.Count();
    }
    if (pool->QueuedCount() != 0) ++eventFrames;
    EXPECT_EQ(allocations, 0u) << "frame " << i;
  }
  engine::FloatingJoystick::ClearOverride();
  EXPECT_GT(eventFrames, 150) << "the events of those frames were made without allocating";
  std::size_t seen = 0;
  {
    trevo_test::AllocationCounter counter;
    auto block = std::make_unique<std::array<char, 64>>();
    seen = counter.Count();
  }
  EXPECT_EQ(seen, 1u) << "the counter sees allocations";
}

// A battle pays coins nearly every frame; the save keeps up at most twice a second, never leaves
// a paid coin off the disk for more than half a second, and the level's end saves at once.
TEST_F(BattleGameTest, ABattleSavesTwiceASecondAtMostAndItsEndAtOnce) {
  app::LaunchOptions options = BattleOptions();
  options.autoplay = true;
  framework::LogCapture log;
  Start(options);
  ASSERT_TRUE(WaitForBattle());
  framework::SettingStore* store = Trevo::GameEntry::Setting();
  ASSERT_NE(store, nullptr);
  store->WaitForWriter();
  const uint64_t savesBefore = store->SavesCompleted();
  const auto savedCoins = [&] {
    store->WaitForWriter();  // a fast disk: what was handed over is on it
    return store->LastSavedJson().value("Battle.AssCoinCurrent", 0);
  };
  int frames = 0, behind = 0, mostBehind = 0, coinFrames = 0;
  std::string line;
  for (; frames < 60 * 120 && line.empty(); ++frames) {
    const int32_t before = Trevo::UserData::Instance().AssetCoinCurrent();
    game->RunFrame(1.0f / 60.0f);
    const int32_t paid = Trevo::UserData::Instance().AssetCoinCurrent();
    if (paid != before) ++coinFrames;
    behind = savedCoins() == paid ? 0 : behind + 1;
    mostBehind = std::max(mostBehind, behind);
    line = EndLine(log);
  }
  ASSERT_FALSE(line.empty()) << "the battle did not end";
  const uint64_t saves = store->SavesCompleted() - savesBefore;
  const double seconds = frames / 60.0;
  EXPECT_GT(coinFrames, 2 * seconds) << "the bot earned too little for the check to mean anything";
  EXPECT_LE(static_cast<double>(saves), 2.0 * seconds + 2.0) << saves << " saves in " << seconds << " s";
  EXPECT_LE(mostBehind, 30) << "a paid coin stayed off the disk for longer than half a second";

  // The end of the level (delivered to the main form the frame after the last brick) is on
  // disk at the end of that frame (the run's quit, which would flush, is not taken here).
  for (int i = 0; i < 2; ++i) game->RunFrame(1.0f / 60.0f);
  EXPECT_EQ(savedCoins(), Trevo::UserData::Instance().AssetCoinCurrent());
  EXPECT_FALSE(store->IsDirty());
}

// The physics steps at 50 Hz; the saw is drawn between its last two steps, so at a steady
// joystick it moves on every displayed frame by nearly the same amount, at 60 Hz and at 144 Hz,
// while the dump's physics position still moves only when a step ran.
TEST_F(BattleGameTest, AtASteadyJoystickTheDrawnSawMovesEvenlyOnEveryFrame) {
  for (const float hertz : {60.0f, 144.0f}) {
    SCOPED_TRACE(testing::Message() << hertz << " Hz");
    std::filesystem::remove_all(saves);
    Start(BattleOptions());
    ASSERT_TRUE(WaitForBattle());
    auto point = [](const nlohmann::json& p) { return engine::Vec2{p["x"].get<float>(), p["y"].get<float>()}; };
    auto frames = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * hertz); ++i) game->RunFrame(1.0f / hertz);
    };
    frames(0.5f);  // the arm stands
    // Out from the upright arm toward the wall, then back across the open side, away from the
    // bricks: a free path in the middle of the arm's reach.
    engine::FloatingJoystick::SetOverride(0.6f, -0.4f);
    frames(1.2f);
    engine::FloatingJoystick::SetOverride(-0.7f, 0.2f);
    frames(0.7f);
    std::vector<float> shownSteps;
    int stillPhysicsFrames = 0;
    nlohmann::json before = game->Dump()["level"];
    for (int i = 0; i < static_cast<int>(0.5f * hertz); ++i) {
      game->RunFrame(1.0f / hertz);
      const nlohmann::json now = game->Dump()["level"];
      ASSERT_TRUE(now["sawShown"].is_object()) << now.dump();
      shownSteps.push_back(engine::Distance(point(now["sawShown"]), point(before["sawShown"])));
      if (point(now["saw"]) == point(before["saw"])) ++stillPhysicsFrames;
      before = now;
    }
    engine::FloatingJoystick::ClearOverride();
    EXPECT_EQ(game->Dump()["level"]["brokeNum"], 0) << "the path stayed clear of the wall";
    const auto [least, most] = std::minmax_element(shownSteps.begin(), shownSteps.end());
    EXPECT_GT(*least, 0.0f) << "the drawn saw moves on every frame";
    EXPECT_LE(*most, *least * 1.1f) << "its steps differ by at most 10 %";
    const float joystickStep = 4.0f * std::hypot(0.7f, 0.2f) / hertz;  // 4 units a second at full tilt
    EXPECT_NEAR(*most, joystickStep, joystickStep * 0.2f) << "about the joystick's speed";
    EXPECT_GT(stillPhysicsFrames, 0) << "the physics itself still skips frames: the drawing is what evens them out";
    EndGame();
  }
}

TEST_F(BattleGameTest, TheSameSeedAndInputGiveTheSameBattle) {
  std::string lines[2];
  for (std::string& line : lines) {
    app::LaunchOptions options = BattleOptions();
    options.autoplay = true;
    options.seed = 77;
    // A fresh save each time: the first run's coins must not change the second.
    std::filesystem::remove_all(saves);
    framework::LogCapture log;
    Start(options);
    line = PlayUntilTheEnd(log, 60 * 120);
    EndGame();
  }
  ASSERT_FALSE(lines[0].empty());
  EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(BattleGameTest, TheBattleFlagPlaysTheGivenLevelAndKeepsTheSavedOne) {
  app::LaunchOptions options = Options();
  options.autoplay = true;
  options.battleLevel = 2;
  framework::LogCapture log;
  Start(options);
  ASSERT_TRUE(WaitForBattle());
  EXPECT_TRUE(Trevo::BattleData::Instance().InBattle());
  EXPECT_EQ(Trevo::BattleData::Instance().CurrentLevel(), 2);
  EXPECT_EQ(Trevo::UserData::Instance().Level(), 1);
  const std::string line = PlayUntilTheEnd(log, 60 * 120);
  EXPECT_EQ(line.rfind("battle level=2 result=", 0), 0u) << line;
  game->Shutdown();
  std::ifstream in(saves / "settings.json");
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved.find("Battle.Level"), std::string::npos) << "the debug level is never saved: " << saved;
}

TEST_F(BattleGameTest, TheHallFlagShowsTheRobotInTheHall) {
  app::LaunchOptions options = Options();
  options.hall = true;
  framework::LogCapture log;
  Start(options);
  Frames(1);
  for (int i = 0; i < 600 && Trevo::GameEntry::Scene()->GetScene("Assets/GM/Scenes/Hall.scene") == nullptr; ++i) Frames(1);
  EXPECT_FALSE(Trevo::BattleData::Instance().InBattle());
  engine::Scene* hall = Trevo::GameEntry::Scene()->GetScene("Assets/GM/Scenes/Hall.scene");
  ASSERT_NE(hall, nullptr);
  engine::Node* node = hall->FindDeep("Hall");
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->GetComponent<Trevo::Hall>(), nullptr);
  EXPECT_TRUE(game->Dump()["level"].is_null());
  EXPECT_EQ(Trevo::RobotArm::Instance(), nullptr);
  EXPECT_EQ(log.Count(framework::LogLevel::Error, ""), 0);
}

}  // namespace
