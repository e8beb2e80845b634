// Whole windowed sessions (SDL's dummy video driver) fed SDL events: F11 and Alt+Enter toggle
// the window between borderless fullscreen and a window, the choice is kept in the save for the
// next launch and --fullscreen or --window overrides it; a game controller pulled out in a
// battle pauses the game until the player presses something.
#include "GameFixture.h"

#include "app/shell/Session.h"
#include "engine/platform/Display.h"

#include <SDL.h>

#include <optional>

namespace {

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  return e;
}

class WindowModeTest : public trevo_test::GameFixture {
 protected:
  // Starts a windowed session and runs a few frames (the save is read, the hall comes up).
  app::Session& Launch(std::optional<bool> fullscreen = std::nullopt, int battleLevel = 0) {
    app::LaunchOptions o = Options();
    o.headless = false;
    o.fullscreen = fullscreen;
    o.battleLevel = battleLevel;
    session = std::make_unique<app::Session>(o);
    EXPECT_TRUE(session->Start()) << session->ErrorMessage();
    Run(3);
    return *session;
  }
  app::Session::Step Run(int frames) {
    app::Session::Step step = app::Session::Step::Running;
    for (int i = 0; i < frames; ++i) {
      step = session->Frame();
      EXPECT_NE(step, app::Session::Step::Over);
    }
    return step;
  }
  void Press(const SDL_Event& key) {
    SDL_Event e = key;
    SDL_PushEvent(&e);
    Run(1);
  }
  bool Fullscreen() { return session->GetDisplay()->IsFullscreen(); }
  void Quit() {
    EXPECT_EQ(session->Finish(), 0);
    session.reset();
    EndGame();
  }

  std::unique_ptr<app::Session> session;
};

TEST_F(WindowModeTest, TheToggleKeysSwitchAndOtherKeysDoNot) {
  Launch();
  ASSERT_FALSE(Fullscreen()) << "a first launch opens a window";
  struct Case {
    const char* what;
    SDL_Event key;
    bool fullscreenAfter;
  };
  const Case cases[] = {
      {"F11", Key(SDLK_F11), true},
      {"F11 held down (a repeat)", Key(SDLK_F11, KMOD_NONE, 1), true},
      {"Enter alone", Key(SDLK_RETURN), true},
      {"Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), false},
      {"Alt+keypad Enter", Key(SDLK_KP_ENTER, KMOD_RALT), true},
      {"Alt alone", Key(SDLK_LALT, KMOD_LALT), true},
      {"F11 again", Key(SDLK_F11), false},
  };
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(Fullscreen(), c.fullscreenAfter) << c.what;
  }
  Quit();
}

TEST_F(WindowModeTest, TheChoiceIsKeptAndTheCommandLineOverridesIt) {
  Launch();
  Press(Key(SDLK_F11));
  ASSERT_TRUE(Fullscreen());
  Quit();

  Launch();
  EXPECT_TRUE(Fullscreen()) << "the next launch opens fullscreen, as the player left it";
  Quit();

  Launch(false);  // --window
  EXPECT_FALSE(Fullscreen());
  Quit();
  Launch();
  EXPECT_FALSE(Fullscreen()) << "--window is kept for the launches after it";
  Quit();

  Launch(true);  // --fullscreen
  EXPECT_TRUE(Fullscreen());
  Quit();
}

TEST_F(WindowModeTest, AControllerPulledOutInABattlePausesUntilThePlayerPressesSomething) {
  Launch(std::nullopt, 1);
  for (int i = 0; i < 600 && !session->GetGame()->Dump()["level"].is_object(); ++i) Run(1);
  ASSERT_TRUE(session->GetGame()->Dump()["level"].is_object()) << "the battle did not start";
  session->QueueCommand("gamepad leftx 0.5");  // plugs the virtual controller in
  Run(5);
  ASSERT_GT(SDL_NumJoysticks(), 0);
  ASSERT_EQ(Run(1), app::Session::Step::Running);

  for (int i = SDL_NumJoysticks(); i-- > 0;)
    if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
  EXPECT_EQ(Run(1), app::Session::Step::Away) << "pulled out: paused";
  const long frame = session->GetGame()->FrameCount();
  EXPECT_EQ(Run(30), app::Session::Step::Away);
  EXPECT_EQ(session->GetGame()->FrameCount(), frame) << "nothing runs while paused";

  Press(Key(SDLK_LSHIFT));
  EXPECT_EQ(Run(1), app::Session::Step::Running) << "a key goes on";
  EXPECT_GT(session->GetGame()->FrameCount(), frame);
  Quit();
}

}  // namespace
