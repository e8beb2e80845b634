// The whole level in view: at the first frame of every level (the frame its wall is built) the
// camera shows every brick and the whole robot, with the arm at its longest and the saw at its
// largest, and the level's background covers the whole view, from the scene's first frame on,
// wherever the saw takes the camera and while a bomb shakes it. Read through the level dump ("view", "wall", "robot").
#include "GameFixture.h"

#include "app/Automation.h"
#include "app/BattleFeature.h"
#include "engine/Display.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteBounds.h"
#include "framework/scenes/SceneLoader.h"
#include "game/battle/BattleEffects.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

engine::Bounds Edges(const nlohmann::json& r) {
  return engine::Bounds::FromEdges(r["left"].get<float>(), r["bottom"].get<float>(), r["right"].get<float>(), r["top"].get<float>());
}

std::string Text(const engine::Bounds& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.bottom) + " .. " + std::to_string(r.right) + ", " +
         std::to_string(r.top) + "]";
}

class LevelViewTest : public trevo_test::GameFixture {
 protected:
  static constexpr int kLongestArm = 50;  // attribute level with the most arm pieces and the largest saw

  void TearDown() override {
    engine::FloatingJoystick::ClearOverride();
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    GameFixture::TearDown();
  }

  void WriteSave(int lengthAndSize) {
    std::filesystem::create_directories(saves);
    nlohmann::json values = nlohmann::json::object();
    values["Battle.AttLengthLevel"] = {{"int", lengthAndSize}};
    values["Battle.AttSizeLevel"] = {{"int", lengthAndSize}};
    std::ofstream(saves / "settings.json", std::ios::trunc) << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  app::Game& StartLevel(int level) {
    WriteSave(kLongestArm);
    app::LaunchOptions options = Options();
    options.battleLevel = level;
    app::Game& g = Boot(options);
    app::InstallBattleFeature(g, automation, display);
    return g;
  }

  // The pictures of the battle's backgrounds (the active one), world units.
  static engine::Bounds BackgroundBounds() {
    framework::SceneLoader* scenes = Trevo::GameEntry::Scene();
    engine::Scene* battle = scenes != nullptr ? scenes->GetScene("Assets/GM/Scenes/Battle.scene") : nullptr;
    engine::Node* backgrounds = battle != nullptr ? battle->Find("Main Camera/Backgrounds") : nullptr;
    return backgrounds != nullptr ? engine::SpriteBounds(*backgrounds) : engine::Bounds{};
  }

  app::Automation automation;
  engine::Display display;
};

TEST_F(LevelViewTest, EveryLevelStartsWithTheWallAndTheLongestArmInView) {
  for (int level = 1; level <= Trevo::UserData::MaxLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    app::Game& g = StartLevel(level);
    // --battle goes through the hall and its start button, then the battle scene loads.
    nlohmann::json dump;
    for (int frame = 0; frame < 600; ++frame) {
      g.RunFrame(1.0f / 60.0f);
      dump = g.Dump()["level"];
      if (dump.is_object() && dump["brickCount"].get<int>() > 0) break;
    }
    ASSERT_TRUE(dump.is_object() && dump["brickCount"].get<int>() > 0) << "the wall is built within ten seconds";
    ASSERT_EQ(dump["hanging"], dump["brickCount"]);
    const engine::Bounds view = Edges(dump["view"]);
    const engine::Bounds wall = Edges(dump["wall"]);
    const engine::Bounds robot = Edges(dump["robot"]);
    EXPECT_TRUE(view.Contains(wall)) << "wall " << Text(wall) << " view " << Text(view);
    EXPECT_TRUE(view.Contains(robot)) << "robot " << Text(robot) << " view " << Text(view);
    EXPECT_GT(robot.top, 12.0f) << "the longest arm stands upright";
    EXPECT_TRUE(BackgroundBounds().Contains(view)) << "background " << Text(BackgroundBounds()) << " view " << Text(view);
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
  }
}

TEST_F(LevelViewTest, TheBackgroundCoversTheViewInEveryFrame) {
  app::Game& g = StartLevel(30);
  // Through the hall to the battle scene's first frame.
  for (int frame = 0; frame < 600 && !g.Dump()["level"].is_object(); ++frame) g.RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(g.Dump()["level"].is_object());
  int checked = 0;
  int shaken = 0;
  // From the scene's first frame, then with the saw swung to both sides and up (the camera
  // follows it sideways), and the view shaken by a bomb at the start of every swing.
  const engine::Vec2 swings[] = {{0, 0}, {1, 0.2f}, {-1, 0.5f}, {0.3f, 1}, {1, -1}};
  for (const engine::Vec2 swing : swings) {
    engine::FloatingJoystick::SetOverride(swing.x, swing.y);
    for (int frame = 0; frame < 90; ++frame) {
      if (Trevo::BattleEffects* effects = Trevo::BattleEffects::Instance(); effects != nullptr && frame == 0)
        effects->Bomb({0, 0});
      g.RunFrame(1.0f / 60.0f);
      const nlohmann::json dump = g.Dump()["level"];
      if (!dump.is_object()) continue;
      const engine::Bounds view = Edges(dump["view"]);
      ASSERT_TRUE(BackgroundBounds().Contains(view)) << "frame " << g.FrameCount() << ": background "
                                                     << Text(BackgroundBounds()) << " view " << Text(view);
      ++checked;
      if (Trevo::BattleEffects::Instance()->ShakeLeft() > 0.0f) ++shaken;
    }
  }
  EXPECT_GT(checked, 400);
  EXPECT_GT(shaken, 60);
}

}  // namespace
