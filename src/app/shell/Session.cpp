#include "app/shell/Session.h"

#include "app/automation/Automation.h"
#include "app/automation/BuiltinCommands.h"
#include "app/automation/Features.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayFeature.h"
#include "app/shell/Frame.h"
#include "app/shell/Game.h"
#include "app/shell/Gamepads.h"
#include "app/shell/WindowMode.h"
#include "app/shell/WindowPause.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Display.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"

#include <SDL.h>

#include <cmath>
#include <iostream>

namespace app {
namespace {

// Feeds one SDL event to the game. Returns false when the player closed the window.
bool HandleEvent(const SDL_Event& event, Game& game, engine::Display& display, WindowPause& pause, WindowMode& mode,
                 Gamepads& gamepads, bool replaying) {
  if (mode.OnEvent(event)) return true;
  if (gamepads.OnEvent(event)) pause.ControllerLost();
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
  // A replay's input is the recorded one: the window's presses do not reach the game.
  if (replaying) return true;
  // The pointer in whole reference units (a phone's pixels): as fine as a finger, and a replay
  // keeps a drag's step in a byte.
  const engine::Input::PointMapper toReference = display.PointerMapper();
  game.Runtime().GetInput().ApplySdlEvent(event, [&toReference](float x, float y, bool normalized) {
    const engine::Vec2 p = toReference(x, y, normalized);
    return engine::Vec2{std::round(p.x), std::round(p.y)};
  });
  return true;
}

constexpr float kMaxFrameSeconds = 0.1f;
// A window's frame time is kept in whole tenths of a millisecond, so a replay writes it in a
// byte or two and plays it back exactly.
constexpr float kFrameTimeGrid = 10000.0f;
// While a replay in a window hurries to its next battle, one frame in this many is shown.
constexpr long kLeadInShown = 20;

}  // namespace

Session::Session(LaunchOptions options, FrameObserver observer)
    : _options(std::move(options)), _observer(std::move(observer)) {}

Session::~Session() { Finish(); }

bool Session::Start() {
  if (std::string error; !replay::PrepareLaunch(_options, &error)) {
    framework::Log::Error("{0}", error);
    std::cerr << "trevo: " << error << "\n";
    _error = error;
    _exitStatus = 1;
    return false;
  }
  if (_options.headless) {
    // No window and no sound device: the silent audio backend and a software surface.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "trevo: can not start SDL: " << SDL_GetError() << "\n";
    _exitStatus = 1;
    return false;
  }
  _sdlStarted = true;

  _display = std::make_unique<engine::Display>();
  std::string error;
  engine::Display::Options displayOptions;
  displayOptions.headless = _options.headless;
  if (!_display->Open(displayOptions, &error)) {
    framework::Log::Error("{0}", error);
    std::cerr << "trevo: " << error << "\nTo run without a window: trevo --headless --frames 600\n";
    _error = error;
    _exitStatus = 1;
    return false;
  }

  _game = std::make_unique<Game>(_options);
  if (!_game->Boot(&error)) {
    framework::Log::Error("{0}", error);
    std::cerr << "trevo: " << error << "\n";
    _display->ShowError("Trevo can not start", error);
    _error = error;
    _exitStatus = 1;
    return false;
  }

  _automation = std::make_unique<Automation>();
  AddBuiltinCommands(*_automation, *_game, *_display);
  _gamepads = std::make_unique<Gamepads>();
  // In a window the controllers are there from the start; headless, the first `gamepad` command
  // plugs the virtual one in.
  if (!_options.headless) _gamepads->Start();
  AddGamepadCommand(*_automation, *_gamepads);
  InstallFrame(*_game, *_display);
  InstallFeatures({*_game, *_automation, *_display});
  _scripted = !_options.scriptPath.empty();
  if (_options.scriptPath == "-") {
    _automation->UseStream(std::cin);
  } else if (_scripted && !_automation->OpenFile(_options.scriptPath, &error)) {
    framework::Log::Error("{0}", error);
    std::cerr << "trevo: " << error << "\n";
    _error = error;
    _exitStatus = 2;
    return false;
  }
  _pause = std::make_unique<WindowPause>(*_game, _options.headless);
  _windowMode = std::make_unique<WindowMode>(*_display, _game->Framework().Get<framework::SettingStore>());
  _windowMode->Apply(_options.fullscreen);
  _started = true;
  return true;
}

void Session::QueueCommand(const std::string& line) { _queued.push_back(line); }

void Session::SetHostAway(bool away) {
  if (!_started || away == _hostAway) return;
  _hostAway = away;
  if (away) _game->OnBackground();
  _pause->SetHostAway(away);
}

Session::Step Session::Frame() {
  if (_finished || !_started) return Step::Over;
  Game& game = *_game;
  game.Runtime().GetInput().BeginFrame();
  if (!_options.headless) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (!HandleEvent(event, game, *_display, *_pause, *_windowMode, *_gamepads, _options.playback != nullptr))
        return Step::Over;
  } else {
    for (const SDL_Event& event : _gamepads->PumpHeadless()) {
      _gamepads->OnEvent(event);
      game.Runtime().GetInput().ApplySdlEvent(event, _display->PointerMapper());
    }
  }
  if (game.Paused()) {
    // Put away: show the pause screen over the last frame; the time away is not given to the
    // game's next frame.
    game.Render(*_display);
    _display->EndFrame();
    _last = 0;
    return Step::Away;
  }

  // The script's commands, then (once it has ended) the lines queued by the host.
  for (;;) {
    if (!_runningQueued && _automation->Finished() && !_queued.empty()) {
      _automation->UseText(_queued.front() + "\n");
      _queued.pop_front();
      _runningQueued = true;
    }
    if (!_scripted && !_runningQueued) break;
    const CommandResult r = _automation->Step();
    if (r.kind == CommandResult::Kind::Quit) return Step::Over;
    if (r.kind == CommandResult::Kind::Fail || r.kind == CommandResult::Kind::BadScript) {
      framework::Log::Error("{0}", r.message);
      if (!_runningQueued) {
        std::cerr << "trevo: " << r.message << "\n";
        _error = r.message;
        _exitStatus = r.kind == CommandResult::Kind::BadScript ? 2 : 1;
        return Step::Over;
      }
    }
    if (!_automation->Finished()) break;  // a command waits for frames
    if (!_runningQueued) break;           // the script has ended
    _runningQueued = false;               // a queued line is done: the next one may run now
    if (_queued.empty()) break;
  }

  float dt = _options.frameTime;
  if (!_options.headless) {
    const uint64_t now = SDL_GetPerformanceCounter();
    dt = _last == 0 ? _options.frameTime
                    : static_cast<float>(static_cast<double>(now - _last) /
                                         static_cast<double>(SDL_GetPerformanceFrequency()));
    _last = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    dt = std::round(dt * kFrameTimeGrid) / kFrameTimeGrid;
  }
  if (_options.playback)
    if (const replay::FrameInput* recorded = _options.playback->Frame(game.FrameCount())) dt = recorded->frameTime;
  game.RunFrame(dt);
  if (!_options.headless) {
    game.Render(*_display);
    // A replay hurries through what led up to its next battle: every frame is still drawn, one
    // in kLeadInShown is shown.
    const bool hurried = _options.playback != nullptr && replay::IsLeadIn(_options.playback->Data(), game.FrameCount());
    _display->EndFrame(!hurried || game.FrameCount() % kLeadInShown == 0);
    if (!_presented) {
      _presented = true;
      framework::Log::Debug("First frame presented.");  // the launch benchmark waits for it
    }
  }
  if (_observer) _observer(game);
  if (game.QuitRequested()) return Step::Over;
  if (_options.frames > 0 && game.FrameCount() >= _options.frames) return Step::Over;
  return Step::Running;
}

int Session::Finish() {
  if (_finished) return _exitStatus;
  _finished = true;
  if (_started) {
    if (_game->QuitRequested()) {
      _exitStatus = _game->ExitCode();
      if (!_game->FatalMessage().empty()) {
        std::cerr << "trevo: " << _game->FatalMessage() << "\n";
        _error = _game->FatalMessage();
        _display->ShowError("Trevo has to stop", _game->FatalMessage());
      }
    }
    _game->Shutdown();
  }
  _windowMode.reset();
  _pause.reset();
  _automation.reset();
  _gamepads.reset();
  _game.reset();
  if (_display) _display->Close();
  _display.reset();
  if (_sdlStarted) SDL_Quit();
  _sdlStarted = false;
  return _exitStatus;
}

}  // namespace app
