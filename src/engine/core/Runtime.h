#pragma once
// The engine's per-process state and frame driver: the clock, timers, stepped routines, input,
// the shared random generator, the loaded scenes and the hook lists later layers register
// (tweens, physics, contact dispatch, rendering).
//
// One frame, in this order (the application calls these; its own framework steps go between
// BeginFrame and RunSceneUpdates):
//   Input::BeginFrame() and the SDL events (the application polls input first)
//   BeginFrame(dt)      time advances by dt real seconds (scaled by the time scale) and the
//                       frame's fixed-step count is decided
//   RunSceneUpdates()   for every scene in order: behaviours' Starts, then Updates;
//                       then named timers (game time), stepped routines, then the
//                       AfterSceneUpdates hooks (tweens)
//   RunFixedSteps()     as many 0.02 s steps as the accumulated game time allows (at most 8):
//                       each step: every scene's FixedUpdates, the PhysicsStep hooks, then the
//                       AfterPhysicsStep hooks (contact notifications)
//   EndFrame()          every scene's destroyed nodes are removed (OnDestroy first); scenes
//                       removed during the frame are freed; then the EndOfFrame hooks (render)
// A component's timers and routines started with the component as owner are stopped when its
// node is destroyed. Main thread only.

#include "engine/core/Routines.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FramePhase {
  AfterSceneUpdates,  // once per frame, after behaviours, timers and routines
  PhysicsStep,        // once per fixed step, after the FixedUpdates
  AfterPhysicsStep,   // once per fixed step, after the physics step
  EndOfFrame,         // once per frame, after destroyed nodes are removed
};

class Runtime {
 public:
  Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // Frees the scenes first (their components may stop timers and routines), then the rest.
  ~Runtime();

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  Timers& GetTimers() { return _timers; }
  Routines& GetRoutines() { return _routines; }
  Input& GetInput() { return _input; }
  Random& GetRandom() { return _random; }

  // --- scenes ---
  // Takes the scene over and runs it from the next frame phase on.
  Scene& AddScene(std::unique_ptr<Scene> scene);
  Scene& CreateScene(std::string name);
  // Unloads the scene: freed at once outside the frame calls, at EndFrame when called during
  // one (from a hook). Returns false when the scene is not in this runtime.
  bool RemoveScene(Scene& scene);
  bool RemoveScene(std::string_view name);
  // The first loaded scene of that name that is not being removed, or nullptr.
  Scene* FindScene(std::string_view name) const;
  std::size_t SceneCount() const;
  // Scene `index` in load order (scenes being removed included), or nullptr.
  Scene* GetScene(std::size_t index) const;

  // Unloads every scene at once (OnDestroy hooks run), stops every timer and routine and drops
  // every hook; for shutting down. Not from inside a frame call.
  void Clear();

  // --- hooks ---
  // Runs `hook` at `phase` every frame (or fixed step) from the next time that phase starts.
  // Returns a handle for RemoveHook; removal takes effect at once.
  int AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(int handle);

  // --- the frame ---
  void BeginFrame(float unscaledDelta);
  void RunSceneUpdates();
  // Returns the number of fixed steps run.
  int RunFixedSteps();
  void EndFrame();

  // Wall-clock seconds the last RunFixedSteps took (FixedUpdates, physics, contact hooks), and
  // how many steps it ran; 0 and 0 for a frame without fixed steps. For benchmarks and
  // diagnostics: two clock reads a frame.
  double LastFixedStepsSeconds() const { return _lastFixedStepsSeconds; }
  int LastFixedStepCount() const { return _lastFixedStepCount; }

 private:
  struct SceneEntry {
    std::unique_ptr<Scene> scene;
    int listener = 0;
    bool removing = false;
  };
  struct Hook {
    int handle;
    FramePhase phase;
    std::shared_ptr<std::function<void()>> fn;  // shared: a running hook may remove itself
  };
  void RunHooks(FramePhase phase);
  void FreeScene(std::size_t index);
  void FreeRemovedScenes();

  Time _time;
  Timers _timers;
  Routines _routines;
  Input _input;
  Random _random;
  std::vector<SceneEntry> _scenes;
  std::vector<Hook> _hooks;
  int _nextHookHandle = 1;
  int _inFrameCall = 0;
  double _lastFixedStepsSeconds = 0.0;
  int _lastFixedStepCount = 0;
};

}  // namespace engine
