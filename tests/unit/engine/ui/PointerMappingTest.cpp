// The pointer reaches the game in reference pixels exactly once mapped, for real SDL events
// through a real window and renderer (the dummy video driver), at several window shapes.

#include "engine/core/Scene.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;

class PointerMappingTest : public ::testing::TestWithParam<SDL_Point> {
 protected:
  void SetUp() override {
    engine::Display::Options options;
    options.windowWidth = GetParam().x;
    options.windowHeight = GetParam().y;
    std::string error;
    ASSERT_TRUE(display.Open(options, &error)) << error;
    window = SDL_RenderGetWindow(display.Renderer());
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(w, GetParam().x);
    ASSERT_EQ(h, GetParam().y);
    letterbox = engine::ScreenMapping::Letterbox(w, h);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::FloatingJoystick::ClearOverride();
  }

  // What the operating system would send: positions in window pixels (mouse) or 0..1 of the
  // window (touch). SDL_PushEvent runs SDL's own event watchers, as for real events.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window);
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // One frame: the queued events into the input, then the joystick reads it.
  void Frame() {
    input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.ApplySdlEvent(e, display.PointerMapper());
    joystick.Feed(input);
  }
  // A window pixel's place on the reference screen, and how many reference pixels one window
  // pixel spans (SDL hands mouse positions over as whole reference pixels).
  Vec2 Expected(float windowX, float windowY) const { return letterbox.ToReference({windowX, windowY}); }
  float Tolerance() const { return 1.5f * engine::kReferenceSize.x / letterbox.viewWidth + 1.0f; }

  engine::Display display;
  SDL_Window* window = nullptr;
  engine::ScreenMapping letterbox;
  engine::Input input;
  engine::Scene scene{"Battle"};
  engine::FloatingJoystick& joystick = scene.CreateNode("Joystick").AddComponent<engine::FloatingJoystick>();
};

TEST_P(PointerMappingTest, MouseLandsOnTheReferencePointAndADragGivesItsAxis) {
  const SDL_Point size = GetParam();
  const int x = size.x / 2 + 30, y = size.y / 2 - 40;
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  Frame();
  ASSERT_TRUE(input.PointerHeld());
  const Vec2 expected = Expected(static_cast<float>(x), static_cast<float>(y));
  EXPECT_NEAR(input.PointerPosition().x, expected.x, Tolerance());
  EXPECT_NEAR(input.PointerPosition().y, expected.y, Tolerance());

  // 20 window pixels to the right.
  PushMouse(SDL_MOUSEMOTION, x + 20, y);
  Frame();
  const float referenceDrag = 20.0f * engine::kReferenceSize.x / letterbox.viewWidth;
  EXPECT_NEAR(joystick.Horizontal(), referenceDrag / joystick.Radius(), 2.0f * Tolerance() / joystick.Radius());
  EXPECT_NEAR(joystick.Vertical(), 0.0f, 2.0f * Tolerance() / joystick.Radius());
  if (size.x == 540 && size.y == 960) {
    EXPECT_NEAR(joystick.Horizontal(), 0.27f, 0.02f) << "half the reference size";
  }

  PushMouse(SDL_MOUSEBUTTONUP, x + 20, y);
  Frame();
  EXPECT_FALSE(input.PointerHeld());
}

TEST_P(PointerMappingTest, TouchLandsOnTheReferencePointAndADragGivesItsAxis) {
  const SDL_Point size = GetParam();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  const float x = w * 0.5f - 25.0f, y = h * 0.5f + 35.0f;  // window pixels
  PushFinger(SDL_FINGERDOWN, x / w, y / h);
  Frame();
  ASSERT_TRUE(input.PointerHeld());
  const Vec2 expected = Expected(x, y);
  EXPECT_NEAR(input.PointerPosition().x, expected.x, 1.0f);
  EXPECT_NEAR(input.PointerPosition().y, expected.y, 1.0f);

  // 20 window pixels up.
  PushFinger(SDL_FINGERMOTION, x / w, (y - 20.0f) / h);
  Frame();
  const float referenceDrag = 20.0f * engine::kReferenceSize.x / letterbox.viewWidth;
  EXPECT_NEAR(joystick.Vertical(), referenceDrag / joystick.Radius(), 0.01f);
  EXPECT_NEAR(joystick.Horizontal(), 0.0f, 0.01f);

  PushFinger(SDL_FINGERUP, x / w, (y - 20.0f) / h);
  Frame();
  EXPECT_FALSE(input.PointerHeld());
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, PointerMappingTest,
                         ::testing::Values(SDL_Point{540, 960}, SDL_Point{1080, 1920}, SDL_Point{800, 800},
                                           SDL_Point{1920, 1080}),
                         [](const ::testing::TestParamInfo<SDL_Point>& shape) {
                           return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

}  // namespace
