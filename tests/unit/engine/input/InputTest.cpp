#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Input;
using engine::ScreenMapping;
using engine::Vec2;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

TEST(Input, LetterboxMapsWindowPixelsToReference) {
  // A 1080 x 1080 window shows the 1080 x 1920 canvas 607.5 px wide, centred.
  const ScreenMapping m = ScreenMapping::Letterbox(1080, 1080);
  struct Case {
    Vec2 pixel;
    Vec2 reference;
  };
  const Case cases[] = {
      {{540, 540}, {540, 960}},         // centre
      {{236.25f, 1080}, {0, 0}},        // bottom-left of the canvas
      {{843.75f, 0}, {1080, 1920}},     // top-right
  };
  for (const Case& c : cases) {
    const Vec2 r = m.ToReference(c.pixel);
    EXPECT_NEAR(r.x, c.reference.x, 0.01f);
    EXPECT_NEAR(r.y, c.reference.y, 0.01f);
  }
}

TEST(Input, MouseAndTouchAreOnePointer) {
  Input input;
  const ScreenMapping m = ScreenMapping::Letterbox(engine::kReferenceWidth, engine::kReferenceHeight);

  input.BeginFrame();
  input.ApplySdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, engine::kReferenceHeight), m);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vec2{100, 0}));
  input.ApplySdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), m);  // ignored
  input.BeginFrame();
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  input.ApplySdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, engine::kReferenceHeight), m);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());

  // A tap within one frame: down and up both this frame, not held afterwards. The mouse events
  // SDL synthesises from the touch are ignored.
  input.BeginFrame();
  input.ApplySdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), m);
  input.ApplySdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_TOUCH_MOUSEID), m);
  input.ApplySdlEvent(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), m);   // a second finger: ignored
  input.ApplySdlEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), m);
  EXPECT_TRUE(input.PointerHeld());
  input.ApplySdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), m);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vec2{540, 1440}));
}

TEST(Input, KeysAutomationAndFocusLoss) {
  Input input;
  const ScreenMapping m;
  input.BeginFrame();
  input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT), m);
  EXPECT_TRUE(input.KeyDown(SDLK_LEFT));
  EXPECT_TRUE(input.KeyHeld(SDLK_LEFT));
  input.BeginFrame();
  input.ApplySdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT, 1), m);  // auto-repeat is not a new press
  EXPECT_FALSE(input.KeyDown(SDLK_LEFT));
  EXPECT_TRUE(input.KeyHeld(SDLK_LEFT));

  input.SetPointer({10, 20}, true);
  input.InjectKey(SDLK_w, true);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.KeyDown(SDLK_w));

  input.BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.ApplySdlEvent(focus, m);
  EXPECT_FALSE(input.KeyHeld(SDLK_LEFT));
  EXPECT_TRUE(input.KeyUp(SDLK_w));
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
}


// The UI claims a press; the claim lasts until the release frame is over or a new press begins.
TEST(Input, ACapturedPressStaysCapturedUntilReleased) {
  Input input;
  const struct {
    const char* step;
    bool capture;   // the UI claims the pointer this frame
    bool captured;  // read afterwards
  } steps[] = {
      {"down", true, true},
      {"held", false, true},
      {"up", false, true},       // the release frame still belongs to the UI
      {"idle", false, false},
      {"down", false, false},    // a press the UI did not claim
      {"up", false, false},
      {"idle", true, false},     // nothing to claim while the pointer is up
      {"down", true, true},
      {"up+down", false, false}, // released and pressed again in one frame: a new, unclaimed press
  };
  for (const auto& s : steps) {
    input.BeginFrame();
    const std::string step = s.step;
    if (step == "down") input.SetPointer({10, 10}, true);
    if (step == "up") input.SetPointer({10, 10}, false);
    if (step == "up+down") {
      input.SetPointer({10, 10}, false);
      input.SetPointer({20, 20}, true);
    }
    if (s.capture) input.CapturePointer();
    EXPECT_EQ(input.PointerCaptured(), s.captured) << step;
  }
}

}  // namespace
