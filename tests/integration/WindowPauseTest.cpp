// A window put away pauses the game: minimised, hidden or without focus, it runs no frames
// (game time, the oil, the real-time countdowns and the frame count stand still) and its sounds
// hold; it runs on when the window comes back. Headless runs never pause. Driven with the SDL
// window events the application feeds WindowPause.
#include "GameFixture.h"

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "app/shell/WindowPause.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderComponents.h"
#include "framework/audio/SoundService.h"
#include "framework/Log.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

class WindowPauseTest : public trevo_test::GameFixture {
 protected:
  void TearDown() override {
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    GameFixture::TearDown();
  }

  app::Game& StartBattle() {
    app::LaunchOptions options = Options();
    options.battleLevel = 1;  // the flow to the hall, then straight into level 1
    app::Game& g = Boot(options);
    ReturningPlayer();
    app::InstallBattleFeature({g, automation, display});
    // Stands for the countdowns that run on real time (the ads' pacing, the online gift).
    g.AddFrameHook([this](float realSeconds) { realTime += realSeconds; });
    for (int i = 0; i < 600 && !g.Dump()["level"].is_object(); ++i) Frames(1);
    Frames(120);  // the wall is up and the oil burns
    return g;
  }

  struct Snapshot {
    long frame;
    double time;
    int oil;
    double realTime;
  };
  Snapshot Take() const {
    const nlohmann::json d = game->Dump();
    return {game->FrameCount(), d["time"].get<double>(), d["level"]["oilNum"].get<int>(), realTime};
  }

  app::Automation automation;
  engine::Display display;
  double realTime = 0.0;
};

TEST_F(WindowPauseTest, AWindowPutAwayStandsStillAndRunsOnWhenItComesBack) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  struct Case {
    const char* what;
    std::vector<SDL_Event> away;
    std::vector<SDL_Event> back;
  };
  // As X11 sends them: a minimised or unmapped window loses its focus too, and may not get it
  // back from a window manager when it returns.
  const Case cases[] = {
      {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"hidden", {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       {WindowEvent(SDL_WINDOWEVENT_SHOWN)}},
      {"focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"focus lost, then a press on the window", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {click}},
  };
  app::Game& g = StartBattle();
  framework::SoundService* sound = Trevo::GameEntry::Sound();
  ASSERT_NE(sound, nullptr);
  app::WindowPause pause(g, /*headless=*/false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const SDL_Event& e : c.away) pause.OnEvent(e);
    EXPECT_TRUE(g.Paused());
    EXPECT_TRUE(sound->IsPaused()) << "music and sounds hold";
    const Snapshot before = Take();
    Frames(60 * 20);  // twenty seconds away: an idle tank would have lost 40 % of its oil
    const Snapshot away = Take();
    EXPECT_EQ(away.frame, before.frame);
    EXPECT_EQ(away.time, before.time);
    EXPECT_EQ(away.oil, before.oil);
    EXPECT_EQ(away.realTime, before.realTime) << "the real-time countdowns do not count the time away";

    for (const SDL_Event& e : c.back) pause.OnEvent(e);
    if (c.back.back().type != SDL_MOUSEBUTTONDOWN) {
      EXPECT_TRUE(g.Paused()) << "back on screen, the pause screen waits for a tap";
      Frames(60);
      EXPECT_EQ(Take().frame, before.frame);
      pause.OnEvent(click);
    }
    EXPECT_FALSE(g.Paused()) << "a tap on the window that is back continues";
    EXPECT_FALSE(sound->IsPaused());
    Frames(60 * 3);
    const Snapshot after = Take();
    EXPECT_EQ(after.frame, before.frame + 60 * 3);
    EXPECT_NEAR(after.time, before.time + 3.0, 0.05);
    EXPECT_NEAR(after.realTime, before.realTime + 3.0, 0.05);
    EXPECT_LT(after.oil, before.oil) << "the oil burns again";
  }

  // A window that comes back on screen but is still behind another one stays paused.
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(g.Paused());
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(g.Paused());
  pause.OnEvent(click);
  EXPECT_FALSE(g.Paused());
  // A press while the window is away does not count as the tap that continues.
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  pause.OnEvent(click);
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(g.Paused());
}

TEST_F(WindowPauseTest, AHeadlessRunIsNeverPaused) {
  app::Game& g = StartBattle();
  app::WindowPause pause(g, /*headless=*/true);
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST})
    pause.OnEvent(WindowEvent(id));
  EXPECT_FALSE(pause.Away());
  EXPECT_FALSE(g.Paused());
  const Snapshot before = Take();
  Frames(60);
  EXPECT_EQ(Take().frame, before.frame + 60);
}

}  // namespace

namespace {

// Opening a window hides, shows, unfocuses and focuses it before the first frame: no pause and
// no "put away" line come of that; once frames run, a window put away pauses as before.
TEST_F(WindowPauseTest, TheWindowsOwnOpeningDoesNotPause) {
  framework::LogCapture log;
  app::Game& g = Boot();
  app::WindowPause pause(g, /*headless=*/false);
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN,
                               SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST})
    pause.OnEvent(WindowEvent(id));
  EXPECT_FALSE(g.Paused());
  Frames(1);
  EXPECT_EQ(g.FrameCount(), 1) << "the first frame ran";
  EXPECT_EQ(log.Count(framework::LogLevel::Info, "put away"), 0);
  EXPECT_EQ(log.Count(framework::LogLevel::Info, "is back"), 0);
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(g.Paused()) << "after the first frame a window put away pauses";
  EXPECT_EQ(log.Count(framework::LogLevel::Info, "put away"), 1);
  pause.OnEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(g.Paused()) << "until a tap";
  SDL_Event tap{};
  tap.type = SDL_FINGERDOWN;
  pause.OnEvent(tap);
  EXPECT_FALSE(g.Paused());
}

}  // namespace
