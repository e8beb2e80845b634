#pragma once
// One run of the game: the engine runtime, the framework components made from the launch
// configuration, GameEntry's registry and the frame loop. The same object runs in a window
// and headless; the caller feeds input and the frame time.
//
// Frame order (RunFrame), the same in a window and headless:
//   1. input (fed by the caller before RunFrame);
//   2. the framework components' per-frame steps (the table loader builds its tables here),
//      then the event pool delivers what was fired since the last frame;
//   3. the current procedure's update;
//   4. scene behaviours' updates, named timers, stepped routines and per-frame hooks;
//   5. the fixed steps of 0.02 s that the accumulated game time allows;
//   6. destroyed objects are removed; the setting store is saved if anything was written
//      (after a failed save, the next end-of-frame try waits 5 s of real time).
// On the first frame GameEntry fills its registry before step 2 and the entrance procedure is
// entered at the end of the frame.

#include "app/LaunchConfig.h"
#include "app/LaunchOptions.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {
class Runtime;
class Display;
class ComponentRegistry;
}  // namespace engine
namespace framework {
class Framework;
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

  // Runs one frame of `unscaledDelta` seconds (see the order above).
  void RunFrame(float unscaledDelta);
  // Draws the current state onto the display (does not present).
  void Render(engine::Display& display);

  // Called when the game goes to the background or loses focus, and when it quits: saves the
  // setting store at once if anything is unsaved (a retry wait after a failure does not apply).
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

  // Work that runs every frame right after input, before the framework steps (on real time),
  // e.g. platform services that stand in for the phone's.
  void AddFrameHook(std::function<void(float realDeltaSeconds)> hook);
  // Drawing done after the game's own, on top of everything (e.g. an ad over the game).
  void AddOverlay(std::function<void(SDL_Renderer* renderer)> overlay);
  // Work that runs when the game shuts down, before the components are released.
  void AddShutdownHook(std::function<void()> hook);

  long FrameCount() const { return _frame; }
  const LaunchOptions& Options() const { return _options; }
  engine::Runtime& Runtime() { return *_runtime; }
  framework::Framework& Framework() { return *_framework; }
  engine::ComponentRegistry& Components() { return *_components; }

 private:
  bool CreateComponent(const std::string& typeName, std::string* error);
  void FirstFrame();

  LaunchOptions _options;
  std::unique_ptr<engine::Runtime> _runtime;
  std::unique_ptr<engine::ComponentRegistry> _components;
  std::unique_ptr<framework::Framework> _framework;
  LaunchConfig _launch;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> _dumpSections;
  std::vector<std::function<void(float)>> _frameHooks;
  std::vector<std::function<void(SDL_Renderer*)>> _overlays;
  std::vector<std::function<void()>> _shutdownHooks;
  long _frame = 0;
  // Real seconds run so far, and when the end-of-frame save may next be tried after a failure.
  static constexpr double kSaveRetrySeconds = 5.0;
  double _realSeconds = 0.0;
  double _nextSaveTry = 0.0;
  bool _booted = false;
  bool _shutDown = false;
  bool _quitRequested = false;
  int _exitCode = 0;
  std::string _fatalMessage;
};

}  // namespace app
