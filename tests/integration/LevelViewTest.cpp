// The whole level in view: at the first frame of every level (the frame its wall is built) the
// camera shows every brick and the whole robot, with the arm at its shortest and at its longest
// (and the saw at its smallest and largest); the saw's whole circle starts on screen and clear of
// what covers the top and bottom of the screen in a battle (the phone's banners, the HUD panel,
// the back button and the money bar); and the level's background covers the whole view, from the
// scene's first frame on, wherever the saw takes the camera and while a bomb shakes it. Read
// through the level dump ("view", "wall", "robot") and the laid-out forms, with every feature of
// the application installed, so the forms stand where the player sees them.
#include "GameFixture.h"

#include "adservice/OverlayLayout.h"
#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/FormWidgets.h"
#include "app/shell/Frame.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteBounds.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/scenes/SceneLoader.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/RobotArm.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

engine::Bounds Edges(const nlohmann::json& r) {
  return engine::Bounds::FromEdges(r["left"].get<float>(), r["bottom"].get<float>(), r["right"].get<float>(), r["top"].get<float>());
}

std::string Text(const engine::Bounds& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.bottom) + " .. " + std::to_string(r.right) + ", " +
         std::to_string(r.top) + "]";
}

std::string Text(const engine::ui::Rect& r) {
  return "[x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + "]";
}

// A circle on the reference screen (pixels, origin bottom-left, y up).
struct Circle {
  engine::Vec2 centre;
  float radius = 0.0f;
};

bool Overlaps(const Circle& c, const engine::ui::Rect& r) {
  const float nx = std::clamp(c.centre.x, r.x, r.x + r.width);
  const float ny = std::clamp(c.centre.y, r.y, r.y + r.height);
  return std::hypot(c.centre.x - nx, c.centre.y - ny) < c.radius;
}

// What covers the screen in a battle, reference pixels (y up): a strip of `name` and its rect.
struct Cover {
  std::string name;
  engine::ui::Rect rect;
};

class LevelViewTest : public trevo_test::GameFixture {
 protected:
  static constexpr int kShortestArm = 1;
  static constexpr int kLongestArm = 50;  // attribute level with the most arm pieces and the largest saw

  void TearDown() override {
    engine::FloatingJoystick::ClearOverride();
    EndLevel();
    GameFixture::TearDown();
  }

  void EndLevel() {
    EndGame();
    automation.reset();
    display.Close();
  }

  // A returning player's save (no first-battle hint over the screen) with arm length and saw
  // size at `lengthAndSize`.
  void WriteSave(int lengthAndSize) {
    std::filesystem::create_directories(saves);
    nlohmann::json values = nlohmann::json::object();
    values["Battle.AttLengthLevel"] = {{"int", lengthAndSize}};
    values["Battle.AttSizeLevel"] = {{"int", lengthAndSize}};
    values["Battle.DragLearned"] = {{"int", 1}};
    std::ofstream(saves / "settings.json", std::ios::trunc) << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  // Boots level `level` through the hall as `--battle` does, with every feature of the
  // application: the UI system lays the forms out each frame as in the game.
  app::Game& StartLevel(int level, int lengthAndSize = kLongestArm) {
    WriteSave(lengthAndSize);
    app::LaunchOptions options = Options();
    options.battleLevel = level;
    app::Game& g = Boot(options);
    engine::Display::Options displayOptions;
    displayOptions.headless = true;
    std::string error;
    EXPECT_TRUE(display.Open(displayOptions, &error)) << error;
    automation = std::make_unique<app::Automation>();
    app::InstallFrame(g, display);
    app::InstallFeatures({g, *automation, display});
    return g;
  }

  // Frames until the level's wall is built (its first frame); its level dump.
  nlohmann::json ToTheFirstBattleFrame(app::Game& g) {
    nlohmann::json dump;
    for (int frame = 0; frame < 600; ++frame) {
      g.Runtime().GetInput().BeginFrame();
      g.RunFrame(1.0f / 60.0f);
      dump = g.Dump()["level"];
      if (dump.is_object() && dump["brickCount"].get<int>() > 0) break;
    }
    return dump;
  }

  // The phone's banner strips at the top and the bottom, and every picture the main form (the
  // battle's HUD) shows: the panel with the level and oil bars, the back button, the money bar.
  static std::vector<Cover> Covers() {
    std::vector<Cover> out;
    for (const bool top : {true, false}) {
      const adservice::OverlayRect b = adservice::OverlayLayout::Banner(top, 0);
      const float h = static_cast<float>(adservice::OverlayLayout::kHeight);
      out.push_back({top ? "the top banner" : "the bottom banner",
                     {static_cast<float>(b.x), h - static_cast<float>(b.y + b.h), static_cast<float>(b.w), static_cast<float>(b.h)}});
    }
    const std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
      if (!engine::ui::CanvasGroup::Shown(node)) return;
      if (node.GetComponent<engine::ui::Image>() != nullptr)
        if (const auto* rect = node.GetComponent<engine::ui::RectTransform>())
          out.push_back({app::FormPath(node), rect->WorldRect()});
      for (std::size_t i = 0; i < node.ChildCount(); ++i) collect(*node.GetChild(i));
    };
    if (const engine::Node* hud = app::FindShownWidget("MainForm")) collect(*hud);
    return out;
  }

  // The saw's drawn circle on the reference screen.
  Circle SawOnScreen() const {
    const Trevo::RobotArm* arm = Trevo::RobotArm::Instance();
    const engine::Camera2D* camera = engine::Camera2D::Main(game->Runtime());
    if (arm == nullptr || arm->GearRb == nullptr || camera == nullptr) return {};
    const engine::Bounds drawn = engine::SpriteBounds(arm->GearRb->GetNode());
    const engine::Vec2 a = camera->WorldToReference({drawn.left, drawn.bottom});
    const engine::Vec2 b = camera->WorldToReference({drawn.right, drawn.top});
    const float h = engine::kReferenceSize.y;
    return {{(a.x + b.x) * 0.5f, h - (a.y + b.y) * 0.5f}, std::fabs(b.x - a.x) * 0.5f};
  }

  // The pictures of the battle's backgrounds (the active one), world units.
  static engine::Bounds BackgroundBounds() {
    framework::SceneLoader* scenes = Trevo::GameEntry::Scene();
    engine::Scene* battle = scenes != nullptr ? scenes->GetScene("Assets/GM/Scenes/Battle.scene") : nullptr;
    engine::Node* backgrounds = battle != nullptr ? battle->Find("Main Camera/Backgrounds") : nullptr;
    return backgrounds != nullptr ? engine::SpriteBounds(*backgrounds) : engine::Bounds{};
  }

  std::unique_ptr<app::Automation> automation;
  engine::Display display;
};

TEST_F(LevelViewTest, EveryLevelStartsWithTheWallTheRobotAndTheWholeSawInView) {
  for (const int lengthAndSize : {kShortestArm, kLongestArm})
    for (int level = 1; level <= Trevo::UserData::MaxLevel; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + ", arm length and saw size " + std::to_string(lengthAndSize));
      app::Game& g = StartLevel(level, lengthAndSize);
      // --battle goes through the hall and its start button, then the battle scene loads.
      const nlohmann::json dump = ToTheFirstBattleFrame(g);
      ASSERT_TRUE(dump.is_object() && dump["brickCount"].get<int>() > 0) << "the wall is built within ten seconds";
      ASSERT_EQ(dump["hanging"], dump["brickCount"]);
      const engine::Bounds view = Edges(dump["view"]);
      const engine::Bounds wall = Edges(dump["wall"]);
      const engine::Bounds robot = Edges(dump["robot"]);
      EXPECT_TRUE(view.Contains(wall)) << "wall " << Text(wall) << " view " << Text(view);
      EXPECT_TRUE(view.Contains(robot)) << "robot " << Text(robot) << " view " << Text(view);
      if (lengthAndSize == kLongestArm) {
        EXPECT_GT(robot.top, 12.0f) << "the longest arm stands upright";
      }
      EXPECT_TRUE(BackgroundBounds().Contains(view)) << "background " << Text(BackgroundBounds()) << " view " << Text(view);

      const Circle saw = SawOnScreen();
      ASSERT_GT(saw.radius, 10.0f) << "the saw is drawn";
      const engine::ui::Rect screen{0.0f, 0.0f, engine::kReferenceSize.x,
                                    engine::kReferenceSize.y};
      EXPECT_TRUE(saw.centre.x - saw.radius >= screen.x && saw.centre.x + saw.radius <= screen.width &&
                  saw.centre.y - saw.radius >= screen.y && saw.centre.y + saw.radius <= screen.height)
          << "saw at " << saw.centre.x << ", " << saw.centre.y << " radius " << saw.radius << " leaves the screen";
      const std::vector<Cover> covers = Covers();
      ASSERT_GE(covers.size(), 5u) << "the banners, the HUD panel, the back button and the money bar";
      for (const Cover& cover : covers)
        EXPECT_FALSE(Overlaps(saw, cover.rect)) << "saw at " << saw.centre.x << ", " << saw.centre.y << " radius "
                                                << saw.radius << " under " << cover.name << " " << Text(cover.rect);
      EndLevel();
    }
}

// The HUD stands where the player sees it: its panel hangs 300 pixels under the top edge of
// the screen, 262 high, with the back button above its left end.
TEST_F(LevelViewTest, TheBattleHudIsLaidOutAsOnTheScreen) {
  app::Game& g = StartLevel(1);
  ASSERT_TRUE(ToTheFirstBattleFrame(g).is_object());
  const engine::Node* panel = app::FindShownWidget("MainForm/BattleRoot/Hud");
  const engine::Node* back = app::FindShownWidget("MainForm/BattleRoot/BackBtn");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(back, nullptr);
  const engine::ui::Rect hud = panel->GetComponent<engine::ui::RectTransform>()->WorldRect();
  EXPECT_NEAR(hud.y + hud.height, 1920.0f - 300.0f, 0.5f) << Text(hud);
  EXPECT_NEAR(hud.y, 1920.0f - 562.0f, 0.5f) << Text(hud);
  const engine::ui::Rect button = back->GetComponent<engine::ui::RectTransform>()->WorldRect();
  EXPECT_GT(button.y, hud.y + hud.height) << Text(button);
}

TEST_F(LevelViewTest, TheBackgroundCoversTheViewInEveryFrame) {
  app::Game& g = StartLevel(30);
  // Through the hall to the battle scene's first frame.
  for (int frame = 0; frame < 600 && !g.Dump()["level"].is_object(); ++frame) {
    g.Runtime().GetInput().BeginFrame();
    g.RunFrame(1.0f / 60.0f);
  }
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
      g.Runtime().GetInput().BeginFrame();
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
