#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using engine::FloatingJoystick;
using engine::Input;
using engine::Vec2;

// Every test starts and ends without an override (it belongs to the process).
struct JoystickFixture : ::testing::Test {
  void SetUp() override { FloatingJoystick::ClearOverride(); }
  void TearDown() override { FloatingJoystick::ClearOverride(); }

  // One frame: the pointer (optional) and the held keys.
  void Frame(std::initializer_list<SDL_Keycode> keys, const char* pointer = nullptr, Vec2 at = {}) {
    input.BeginFrame();
    for (SDL_Keycode k : held)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) input.InjectKey(k, false);
    for (SDL_Keycode k : keys) input.InjectKey(k, true);
    held.assign(keys.begin(), keys.end());
    if (pointer != nullptr) {
      const std::string p = pointer;
      input.SetPointer(at, p == "down" || (p == "move" && input.PointerHeld()));
    }
    joystick.Feed(input);
  }

  engine::Scene scene;
  engine::Node& node = scene.CreateNode("Joystick");
  FloatingJoystick& joystick = node.AddComponent<FloatingJoystick>();
  Input input;
  std::vector<SDL_Keycode> held;
};

void ExpectAxes(const FloatingJoystick& j, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(j.Horizontal(), expected.x, 1e-4) << what;
  EXPECT_NEAR(j.Vertical(), expected.y, 1e-4) << what;
}

TEST_F(JoystickFixture, PointerDragGivesTheKnobOffsetOverTheRadius) {
  struct Step {
    const char* pointer;
    Vec2 at;
    Vec2 axes;
    bool held;
  };
  const Step steps[] = {
      {"down", {500, 500}, {0, 0}, true},          // the base appears under the pointer
      {"move", {575, 500}, {0.5f, 0}, true},       // 75 px of 150
      {"move", {500, 350}, {0, -1}, true},         // y up, exactly the radius
      {"move", {800, 900}, {0.6f, 0.8f}, true},    // 500 px away: clamped to length 1
      {"move", {425, 575}, {-0.5f, 0.5f}, true},
      {"up", {425, 575}, {0, 0}, false},           // released
      {"down", {100, 1800}, {0, 0}, true},         // a new base anywhere on the screen
      {"move", {100, 1770}, {0, -0.2f}, true},
  };
  for (const auto& s : steps) {
    Frame({}, s.pointer, s.at);
    const std::string what = std::string(s.pointer) + " at " + std::to_string(s.at.x) + "," + std::to_string(s.at.y);
    ExpectAxes(joystick, s.axes, what);
    EXPECT_EQ(joystick.IsHeld(), s.held) << what;
  }
  // The knob is drawn within the radius.
  Frame({}, "move", {100, 1000});
  EXPECT_NEAR(joystick.KnobPosition().y, 1800 - 150, 1e-3);
  EXPECT_EQ(joystick.BasePosition(), Vec2(100, 1800));
}

TEST_F(JoystickFixture, APressAndADragInOneFrameSteerInThatFrame) {
  // Window pixels of a reference-sized window: y down, so 100 px right and 60 px up is
  // (+100, -60) on screen and (+100, +60) in the game's coordinates.
  const engine::ScreenMapping mapping;
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  };
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x / engine::kReferenceSize.x;
    e.tfinger.y = y / engine::kReferenceSize.y;
    return e;
  };
  const struct {
    const char* what;
    SDL_Event down, drag, up;
  } cases[] = {
      {"mouse", mouse(SDL_MOUSEBUTTONDOWN, 400, 1000), mouse(SDL_MOUSEMOTION, 500, 940), mouse(SDL_MOUSEBUTTONUP, 500, 940)},
      {"touch", finger(SDL_FINGERDOWN, 400, 1000), finger(SDL_FINGERMOTION, 500, 940), finger(SDL_FINGERUP, 500, 940)},
  };
  for (const auto& c : cases) {
    input.BeginFrame();
    input.ApplySdlEvent(c.down, mapping);
    input.ApplySdlEvent(c.drag, mapping);
    joystick.Feed(input);
    EXPECT_NEAR(joystick.BasePosition().x, 400, 0.01f) << c.what << ": the centre is where the press happened";
    EXPECT_NEAR(joystick.BasePosition().y, 920, 0.01f) << c.what;
    ExpectAxes(joystick, Vec2{100, 60} / joystick.Radius(), c.what);
    input.BeginFrame();
    input.ApplySdlEvent(c.up, mapping);
    joystick.Feed(input);
  }
}

TEST_F(JoystickFixture, KeysSteerWhileThePointerIsNotHeld) {
  const float d = 0.70710678f;
  const struct {
    std::vector<SDL_Keycode> keys;
    Vec2 axes;
  } cases[] = {
      {{}, {0, 0}},
      {{SDLK_RIGHT}, {1, 0}},
      {{SDLK_a}, {-1, 0}},
      {{SDLK_UP}, {0, 1}},
      {{SDLK_s}, {0, -1}},
      {{SDLK_w, SDLK_d}, {d, d}},             // a diagonal is normalised
      {{SDLK_LEFT, SDLK_DOWN}, {-d, -d}},
      {{SDLK_LEFT, SDLK_RIGHT}, {0, 0}},      // opposite keys cancel
  };
  for (const auto& c : cases) {
    input.BeginFrame();
    input.ReleaseAll();
    for (SDL_Keycode k : c.keys) input.InjectKey(k, true);
    joystick.Feed(input);
    ExpectAxes(joystick, c.axes, "keys " + std::to_string(c.keys.size()));
  }
  // A held pointer wins over the keys.
  Frame({SDLK_RIGHT}, "down", {500, 500});
  ExpectAxes(joystick, {0, 0}, "pointer held, key right");
  // Keyboard switched off.
  Frame({SDLK_RIGHT}, "up", {500, 500});
  joystick.SetKeyboardEnabled(false);
  Frame({SDLK_RIGHT});
  ExpectAxes(joystick, {0, 0}, "keyboard off");
}

TEST_F(JoystickFixture, OverrideWinsOverPointerAndKeysUntilCleared) {
  Frame({SDLK_LEFT}, "down", {500, 500});
  Frame({SDLK_LEFT}, "move", {575, 500});
  FloatingJoystick::SetOverride(0.25f, -0.75f);
  ExpectAxes(joystick, {0.25f, -0.75f}, "override");
  FloatingJoystick::SetOverride(3.0f, -2.0f);
  ExpectAxes(joystick, {1.0f, -1.0f}, "override clamped");
  joystick.SetSnapHorizontal(true);
  FloatingJoystick::SetOverride(0.3f, 0.0f);
  ExpectAxes(joystick, {0.3f, 0.0f}, "override is not snapped");
  joystick.SetSnapHorizontal(false);
  FloatingJoystick::ClearOverride();
  ExpectAxes(joystick, {0.5f, 0}, "back to the pointer");
  EXPECT_FALSE(FloatingJoystick::Override().has_value());
}

TEST_F(JoystickFixture, SnapGivesWholeStepsOnTheSnappedAxes) {
  const struct {
    bool snapH, snapV;
    Vec2 drag;  // px from the base
    Vec2 axes;
  } cases[] = {
      {true, false, {75, 15}, {1, 0.1f}},       // near the +x direction: h = 1, v as dragged
      {true, false, {45, 45}, {1, 0.3f}},       // a diagonal: h = 1
      {true, false, {15, 135}, {0, 0.9f}},      // near straight up: h = 0
      {false, true, {-60, -60}, {-0.4f, -1}},
      {true, true, {45, 45}, {1, 1}},            // eight-way: both whole
      {true, true, {-30, 3}, {-1, 0}},
      {true, true, {0, 0}, {0, 0}},              // no drag: nothing
  };
  for (const auto& c : cases) {
    joystick.SetSnapHorizontal(c.snapH);
    joystick.SetSnapVertical(c.snapV);
    Frame({}, "down", {500, 500});
    Frame({}, "move", Vec2{500, 500} + c.drag);
    ExpectAxes(joystick, c.axes, "drag " + std::to_string(c.drag.x) + "," + std::to_string(c.drag.y));
    Frame({}, "up", {500, 500});
  }
}

TEST_F(JoystickFixture, RadiusAndActivity) {
  joystick.SetRadius(-5.0f);
  EXPECT_EQ(joystick.Radius(), FloatingJoystick::kDefaultRadius);
  joystick.SetRadius(100.0f);
  Frame({}, "down", {500, 500});
  Frame({}, "move", {550, 500});
  ExpectAxes(joystick, {0.5f, 0}, "radius 100");
  node.SetActive(false);
  ExpectAxes(joystick, {0, 0}, "inactive");
  EXPECT_FALSE(joystick.IsHeld());
  node.SetActive(true);
  joystick.SetEnabled(false);
  ExpectAxes(joystick, {0, 0}, "disabled");
}

TEST(FloatingJoystickRuntimeTest, ReadsTheRuntimesInputOncePerFrameWithoutWaitingForUpdate) {
  FloatingJoystick::ClearOverride();
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("Battle");
  auto& joystick = scene.CreateNode("Joystick").AddComponent<FloatingJoystick>();
  Input& input = runtime.GetInput();
  EXPECT_EQ(FloatingJoystick::Active(), &joystick);

  auto frame = [&](const char* action, Vec2 at) {
    input.BeginFrame();
    const std::string a = action;
    if (a == "down") input.SetPointer(at, true);
    if (a == "move") input.SetPointer(at, input.PointerHeld());
    if (a == "up") input.SetPointer(at, false);
    if (a == "tap") {  // down and up within one frame
      input.SetPointer(at, true);
      input.SetPointer(at, false);
    }
    runtime.BeginFrame(1.0f / 60.0f);
  };
  frame("down", {200, 200});
  runtime.RunSceneUpdates();  // the joystick's Update sees the press
  frame("move", {200 + 75, 200});
  // Read before the scene's update pass (as a fixed-step reader would after it).
  EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4);
  runtime.RunSceneUpdates();
  runtime.RunFixedSteps();
  EXPECT_NEAR(FloatingJoystick::CurrentAxes().x, 0.5f, 1e-4);
  frame("tap", {900, 900});
  runtime.RunSceneUpdates();
  EXPECT_EQ(joystick.Horizontal(), 0.0f) << "a tap leaves nothing held";

  // Another joystick in a scene outside the runtime (a template) is not the game's.
  engine::Scene templates("Templates");
  templates.CreateNode("Copy").AddComponent<FloatingJoystick>();
  EXPECT_EQ(FloatingJoystick::Active(), &joystick);
  // A copied one in the runtime takes over; when it goes, the first is found again.
  engine::Node& copy = scene.Instantiate(joystick.GetNode());
  auto* copied = copy.GetComponent<FloatingJoystick>();
  EXPECT_EQ(FloatingJoystick::Active(), copied);
  copy.SetActive(false);
  EXPECT_EQ(FloatingJoystick::Active(), &joystick) << "an active one is preferred";
  scene.Destroy(copy);
  scene.FlushDestroyed();
  EXPECT_EQ(FloatingJoystick::Active(), &joystick);
  runtime.Clear();
  EXPECT_EQ(FloatingJoystick::Active(), nullptr);
  EXPECT_EQ(FloatingJoystick::CurrentAxes(), Vec2(0, 0));
}

}  // namespace
