#pragma once
// One run of the game: the engine runtime, the framework components made from the launch
// configuration, GameEntry's registry and the frame loop. The same object runs in a window
// and headless; the caller feeds input and the frame time.
//
// Frame order (RunFrame), the same in a window, headless and in a browser:
//   1. input: the events and the script's commands (fed by the caller before RunFrame), then
//      the frame's input step (FrameSteps::input: the bot's press, the input hooks
//      (AddInputHook: a replay's), the keys' focus, the ads, the forms' hit test, see Frame.h),
//      then the plug-ins' frame hooks (AddFrameHook);
//   2. the framework components' per-frame steps (the table loader builds its tables here),
//      then the event pool delivers what was fired since the last frame;
//   3. the current procedure's update, then the open forms' updates (UIManager::UpdateForms);
//   4. scene behaviours' updates, named timers, stepped routines and per-frame hooks;
//   5. the fixed steps of 0.02 s that the accumulated game time allows;
//   6. destroyed objects are removed; what the frame wrote to the setting store is handed to
//      its writer thread (SaveChanges: no disk work on this thread; after a failed save the
//      store waits 5 s of real time before it tries again).
// On the first frame GameEntry fills its registry before step 2 and the entrance procedure is
// entered at the end of the frame.

#include "app/shell/LaunchConfig.h"
#include "app/shell/LaunchOptions.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Display;
class Input;
class ComponentRegistry;
}  // namespace engine
namespace framework {
class Framework;
}
namespace tween {
class TweenEngine;
}

namespace app {

class Game {
 public:
  explicit Game(LaunchOptions options);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // Reads the launch configuration (LaunchConfig.h) from the asset tree and boots from it.
  // Returns false with a reason naming the file when the game cannot start (a missing or
  // broken launch configuration, an unknown component or procedure, a component listed before
  // one it needs, no "Scene" or "TableComponent" component).
  bool Boot(std::string* error);
  // Boots from a configuration already read: creates its components in order. False with a
  // reason as above. Called once.
  bool Boot(const LaunchConfig& config, std::string* error);

  // Runs one frame of `unscaledDelta` seconds (see the order above); nothing while paused.
  void RunFrame(float unscaledDelta);

  // Puts the game away (true) or brings it back (false). While paused RunFrame runs nothing:
  // game time, physics, the oil, timers, routines and the countdowns on real time stand still,
  // and every sound and the music hold where they are. The frame count does not move either.
  // The application pauses a window that is minimised, hidden or not focused (WindowPause);
  // headless runs never pause.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }
  // Draws the current state onto the display (does not present): the clear in the main
  // camera's background, then the frame's drawing step (FrameSteps::draw).
  void Render(engine::Display& display);

  // The frame's own steps around the game's update (Frame.h sets them once, before the first
  // frame): `input` runs every frame right after the input was fed, on the frame's real time,
  // before the plug-ins' hooks; `draw` draws everything after the clear (`background`: the
  // clear's colour). Without them a frame reads the input as it was fed and draws only the
  // clear.
  struct FrameSteps {
    std::function<void(float realDeltaSeconds)> input;
    std::function<void(SDL_Renderer* renderer, SDL_Color background)> draw;
  };
  void SetFrameSteps(FrameSteps steps);

  // Called when the game goes to the background or loses focus, and when it quits: flushes the
  // setting store, waiting until the file holds everything (a retry wait after a failure does
  // not apply).
  void OnBackground();
  // Saves, shuts every component down and empties GameEntry. Safe to call twice.
  void Shutdown();

  // Asks the loop to stop after this frame with `exitCode`; a non-empty message is a fatal
  // error shown to the player (logged, printed, and in a window a message box).
  void RequestQuit(int exitCode, std::string fatalMessage = {});
  bool QuitRequested() const { return _quitRequested; }
  int ExitCode() const { return _exitCode; }
  const std::string& FatalMessage() const { return _fatalMessage; }

  // One JSON object of the game's state; layers add sections with AddDumpSection.
  nlohmann::json Dump() const;
  void AddDumpSection(const std::string& key, std::function<nlohmann::json()> section);

  // A plug-in's work that runs every frame after the frame's input step, before the framework
  // steps (on real time), in the order added: the automation's features, a test's probe.
  void AddFrameHook(std::function<void(float realDeltaSeconds)> hook);
  // Work on the frame's input itself, in the input step right after the loop bot's press and
  // before the keys' focus and the forms' hit test read it (a recording reads the input here, a
  // replay puts its recorded one here). In the order added; the input step calls
  // RunInputHooks.
  void AddInputHook(std::function<void(engine::Input& input)> hook);
  void RunInputHooks(engine::Input& input);
  // Work that runs when the game shuts down, before the components are released.
  void AddShutdownHook(std::function<void()> hook);

  long FrameCount() const { return _frame; }
  const LaunchOptions& Options() const { return _options; }
  engine::Runtime& Runtime() { return *_runtime; }
  framework::Framework& Framework() { return *_framework; }
  engine::ComponentRegistry& Components() { return *_components; }
  tween::TweenEngine& Tweens() { return *_tweens; }

 private:
  bool CreateComponent(const std::string& typeName, std::string* error);
  void FirstFrame();

  LaunchOptions _options;
  std::unique_ptr<engine::Runtime> _runtime;
  std::unique_ptr<engine::ComponentRegistry> _components;
  std::unique_ptr<framework::Framework> _framework;
  // The screens' tweens, attached as the current tween engine for the run and advanced in the
  // frame's step 4.
  std::unique_ptr<tween::TweenEngine> _tweens;
  LaunchConfig _launch;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> _dumpSections;
  std::vector<std::function<void(float)>> _frameHooks;
  std::vector<std::function<void(engine::Input&)>> _inputHooks;
  FrameSteps _steps;
  std::vector<std::function<void()>> _shutdownHooks;
  long _frame = 0;
  bool _booted = false;
  bool _shutDown = false;
  bool _quitRequested = false;
  bool _paused = false;
  int _exitCode = 0;
  std::string _fatalMessage;
};

}  // namespace app
