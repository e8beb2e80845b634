#include "app/Application.h"

#include "app/Automation.h"
#include "app/BuiltinCommands.h"
#include "app/Features.h"
#include "app/Game.h"
#include "app/WindowPause.h"
#include "engine/Display.h"
#include "engine/Runtime.h"
#include "framework/Log.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <iostream>

namespace app {
namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// The loop reads it at the top of a pass, so the frame in progress is finished and the normal
// shutdown follows.
std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// Feeds one SDL event to the game. Returns false when the player closed the window.
bool HandleEvent(const SDL_Event& event, Game& game, engine::Display& display, WindowPause& pause) {
  // The pause logic sees the event first, before the switch can return on a quit.
  pause.OnEvent(event);
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      game.OnBackground();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        game.OnBackground();
      break;
    default:
      break;
  }
  // Events that sent the game to the background still go on to the input; only a quit is held back
  // from it.
  game.Runtime().GetInput().ApplySdlEvent(event, display.PointerMapper());
  return true;
}

}  // namespace

int RunApplication(const LaunchOptions& options, const FrameObserver& observer) {
  framework::Log::SetConsoleLevel(options.verbose ? framework::LogLevel::Debug : framework::LogLevel::Info);
  if (std::string error; !framework::Log::SetFile(options.logFile, &error)) {
    std::cerr << "trevo: " << error << "\n";
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#ifdef SIGPIPE
  // A reader of the output that goes away makes a write fail, not end the game.
  std::signal(SIGPIPE, SIG_IGN);
#endif

  if (options.headless) {
    // No window and no sound device: the silent audio backend and a software surface.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "trevo: can not start SDL: " << SDL_GetError() << "\n";
    return 1;
  }

  engine::Display display;
  std::string error;
  engine::Display::Options displayOptions;
  displayOptions.headless = options.headless;
  if (!display.Open(displayOptions, &error)) {
    framework::Log::Error("{0}", error);
    std::cerr << "trevo: " << error << "\nTo run without a window: trevo --headless --frames 600\n";
    SDL_Quit();
    return 1;
  }

  int exitCode = 0;
  {
    Game game(options);
    if (!game.Boot(&error)) {
      framework::Log::Error("{0}", error);
      std::cerr << "trevo: " << error << "\n";
      display.ShowError("Trevo can not start", error);
      SDL_Quit();
      return 1;
    }

    Automation automation;
    AddBuiltinCommands(automation, game, display);
    InstallFeatures(game, automation, display);
    const bool scripted = !options.scriptPath.empty();
    if (options.scriptPath == "-") {
      automation.UseStream(std::cin);
    } else if (scripted && !automation.OpenFile(options.scriptPath, &error)) {
      framework::Log::Error("{0}", error);
      std::cerr << "trevo: " << error << "\n";
      SDL_Quit();
      return 2;
    }

    WindowPause pause(game, options.headless);
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    bool presented = false;
    while (running && !g_interrupted) {
      game.Runtime().GetInput().BeginFrame();
      if (!options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
          if (!HandleEvent(event, game, display, pause)) running = false;
        if (!running) break;
      }
      if (game.Paused()) {
        // Put away: show the pause screen over the last frame and wait for the window to come
        // back; the time away is not given to the game's next frame.
        game.Render(display);
        display.EndFrame();
        SDL_WaitEventTimeout(nullptr, 100);
        last = SDL_GetPerformanceCounter();
        continue;
      }
      if (scripted) {
        CommandResult r = automation.Step();
        if (r.kind == CommandResult::Kind::Quit) break;
        if (r.kind == CommandResult::Kind::Fail || r.kind == CommandResult::Kind::BadScript) {
          framework::Log::Error("{0}", r.message);
          std::cerr << "trevo: " << r.message << "\n";
          exitCode = r.kind == CommandResult::Kind::BadScript ? 2 : 1;
          break;
        }
      }

      float dt = options.frameTime;
      if (!options.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // A hitch (a dragged window, a breakpoint) must not fling the arm across the screen.
        if (dt > 0.1f) dt = 0.1f;
      }
      game.RunFrame(dt);
      if (!options.headless) {
        game.Render(display);
        display.EndFrame();
        if (!presented) {
          presented = true;
          framework::Log::Debug("First frame presented.");  // the launch benchmark waits for it
        }
      }
      if (observer) observer(game);
      if (game.QuitRequested()) break;
      if (options.frames > 0 && game.FrameCount() >= options.frames) break;
    }

    if (game.QuitRequested()) {
      exitCode = game.ExitCode();
      if (!game.FatalMessage().empty()) {
        std::cerr << "trevo: " << game.FatalMessage() << "\n";
        display.ShowError("Trevo has to stop", game.FatalMessage());
      }
    }
    game.Shutdown();
  }
  display.Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace app
