#include "app/Application.h"

#include "app/Automation.h"
#include "app/Features.h"
#include "app/Game.h"
#include "engine/Display.h"
#include "engine/Runtime.h"
#include "framework/Log.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <iostream>

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// Commands every run understands; later layers add theirs.
void AddBuiltinCommands(Automation& automation, Game& game, engine::Display& display) {
  automation.AddCommand(
      "wait",
      [](const std::vector<std::string>& args) -> std::string {
        return args.size() == 1 && ParseCount(args[0]) ? "" : "expects one whole number of frames";
      },
      [](const std::vector<std::string>& args) { return CommandResult::Wait(*ParseCount(args[0])); });
  automation.AddCommand(
      "quit", [](const std::vector<std::string>& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
      [](const std::vector<std::string>&) { return CommandResult::QuitGame(); });
  automation.AddCommand(
      "dump", [](const std::vector<std::string>& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
      [&game](const std::vector<std::string>&) {
        std::cout << game.Dump().dump() << std::endl;
        return CommandResult::Continue();
      });
  automation.AddCommand(
      "screenshot",
      [](const std::vector<std::string>& args) -> std::string { return args.size() == 1 ? "" : "expects one file name"; },
      [&game, &display](const std::vector<std::string>& args) {
        game.Render(display);
        std::string error;
        if (!display.SaveScreenshot(args[0], &error)) return CommandResult::Failed("can not save '" + args[0] + "': " + error);
        framework::Log::Info("Screenshot saved to '{0}'.", args[0]);
        return CommandResult::Continue();
      });
}

// Feeds one SDL event to the game. Returns false when the player closed the window.
bool HandleEvent(const SDL_Event& event, Game& game, engine::Display& display) {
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
  game.Runtime().GetInput().ApplySdlEvent(event, [&display](float x, float y, bool normalized) {
    engine::Vec2 p;
    if (normalized)
      display.TouchToReference(x, y, &p.x, &p.y);
    else
      display.WindowToReference(x, y, &p.x, &p.y);
    return p;
  });
  return true;
}

}  // namespace

int RunApplication(const LaunchOptions& options, const FrameObserver& observer) {
  framework::Log::SetConsoleLevel(options.verbose ? framework::LogLevel::Debug : framework::LogLevel::Info);
  if (!options.logFile.empty()) framework::Log::SetFile(options.logFile);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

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
    bool scripted = !options.scriptPath.empty();
    if (scripted && !automation.LoadFile(options.scriptPath, &error)) {
      framework::Log::Error("{0}", error);
      std::cerr << "trevo: " << error << "\n";
      SDL_Quit();
      return 2;
    }

    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    bool presented = false;
    while (running && !g_interrupted) {
      game.Runtime().GetInput().BeginFrame();
      if (!options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
          if (!HandleEvent(event, game, display)) running = false;
        if (!running) break;
      }
      if (scripted) {
        CommandResult r = automation.Step();
        if (r.kind == CommandResult::Kind::Quit) break;
        if (r.kind == CommandResult::Kind::Fail) {
          framework::Log::Error("{0}", r.message);
          std::cerr << "trevo: " << r.message << "\n";
          exitCode = 1;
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
