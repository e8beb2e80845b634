/*
 * Drives each frame over the loaded scenes, timers, routines and hooks, and keeps the scene and
 * hook lists stable while code called from a phase changes them. _inFrameCall is above zero while
 * such code runs; RemoveScene then only marks the scene, and EndFrame frees it once the count is
 * back down. Scenes and hooks added meanwhile go to the end of their lists, and a removed hook
 * stays as an empty slot until EndFrame.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Diagnostics.h"

#include <chrono>
#include <exception>

namespace engine {

namespace {
// Counts down in the destructor, so an exception leaving a phase cannot leave the depth raised,
// which would block Clear and put off later scene removals.
struct FrameCallScope {
  int& depth;
  explicit FrameCallScope(int& d) : depth(d) { ++depth; }
  ~FrameCallScope() { --depth; }
  FrameCallScope(const FrameCallScope&) = delete;
  FrameCallScope& operator=(const FrameCallScope&) = delete;
};
}  // namespace

Runtime::~Runtime() { Clear(); }

Scene& Runtime::AddScene(std::unique_ptr<Scene> scene) {
  Scene& ref = *scene;
  ref._runtime = this;
  // Routine owners are compared by address, so a routine is found here only when it was started
  // with this same Component pointer.
  const int listener = ref.AddComponentDestroyedListener([this](Component& c) {
    _routines.StopAll(&c);
    _timers.StopAllOwnedBy(&c);
  });
  _scenes.push_back(SceneEntry{std::move(scene), listener, false});
  return ref;
}

Scene& Runtime::CreateScene(std::string name) {
  return AddScene(std::make_unique<Scene>(std::move(name)));
}

void Runtime::FreeScene(std::size_t index) {
  // Take it out of the list first: its OnDestroy hooks may look scenes up.
  std::unique_ptr<Scene> scene = std::move(_scenes[index].scene);
  _scenes.erase(_scenes.begin() + static_cast<std::ptrdiff_t>(index));
  scene.reset();
}

bool Runtime::RemoveScene(Scene& scene) {
  for (std::size_t i = 0; i < _scenes.size(); ++i) {
    if (_scenes[i].scene.get() != &scene) continue;
    if (_scenes[i].removing) return true;
    if (_inFrameCall > 0)
      _scenes[i].removing = true;
    else
      FreeScene(i);
    return true;
  }
  return false;
}

// A scene already marked for removal is not found by name, so a repeated call returns false unless
// another scene shares the name; the overload taking a Scene returns true.
bool Runtime::RemoveScene(std::string_view name) {
  Scene* scene = FindScene(name);
  return scene && RemoveScene(*scene);
}

Scene* Runtime::FindScene(std::string_view name) const {
  for (const SceneEntry& e : _scenes)
    if (!e.removing && e.scene->Name() == name) return e.scene.get();
  return nullptr;
}

std::size_t Runtime::SceneCount() const { return _scenes.size(); }

Scene* Runtime::GetScene(std::size_t index) const {
  return index < _scenes.size() ? _scenes[index].scene.get() : nullptr;
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
  const int handle = _nextHookHandle++;
  _hooks.push_back(Hook{handle, phase, std::make_shared<std::function<void()>>(std::move(hook))});
  return handle;
}

void Runtime::RemoveHook(int handle) {
  for (Hook& h : _hooks)
    if (h.handle == handle) h.fn.reset();  // compacted at EndFrame, safe while hooks run
}

void Runtime::RunHooks(FramePhase phase) {
  // The count is taken once, so a hook added by a running hook waits for the next run of its
  // phase. Slots are indexed afresh each time because AddHook may reallocate the list.
  const std::size_t n = _hooks.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
    // Holds the hook alive: it may remove itself or add hooks while it runs.
    const std::shared_ptr<std::function<void()>> fn = _hooks[i].fn;
    try {
      if (*fn) (*fn)();
    } catch (const std::exception& e) {
      ReportError(std::string("A frame hook threw: ") + e.what());
    } catch (...) {
      ReportError("A frame hook threw.");
    }
  }
}

void Runtime::BeginFrame(float unscaledDelta) { _time.BeginFrame(unscaledDelta); }

void Runtime::Clear() {
  if (_inFrameCall > 0) {
    ReportError("Runtime::Clear was called from inside a frame call; ignored.");
    return;
  }
  while (!_scenes.empty()) FreeScene(_scenes.size() - 1);
  // Comes after the scenes are freed, so that timers and routines started by their OnDestroy hooks
  // are stopped as well.
  _timers.StopAll();
  _routines.StopEverything();
  _hooks.clear();
}

void Runtime::RunSceneUpdates() {
  FrameCallScope scope(_inFrameCall);
  const std::size_t n = _scenes.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!_scenes[i].removing) _scenes[i].scene->RunUpdate();
  _timers.Tick(_time.DeltaTime());
  _routines.Tick(_time.DeltaTime(), _time.UnscaledDeltaTime());
  RunHooks(FramePhase::AfterSceneUpdates);
}

int Runtime::RunFixedSteps() {
  FrameCallScope scope(_inFrameCall);
  const int steps = _time.FixedStepsThisFrame();
  _lastFixedStepCount = steps;
  _lastFixedStepsSeconds = 0.0;
  if (steps <= 0) return 0;
  const auto started = std::chrono::steady_clock::now();
  for (int s = 0; s < steps; ++s) {
    _time.BeginFixedStep();
    // Read again for each step: a scene added during step 1 gets its FixedUpdate from step 2 on.
    const std::size_t n = _scenes.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!_scenes[i].removing) _scenes[i].scene->RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
    RunHooks(FramePhase::AfterPhysicsStep);
  }
  _lastFixedStepsSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return steps;
}

void Runtime::FreeRemovedScenes() {
  // Goes back to front, so that erasing a scene shifts only entries already looked at.
  for (std::size_t i = _scenes.size(); i-- > 0;)
    if (_scenes[i].removing) FreeScene(i);
}

void Runtime::EndFrame() {
  {
    FrameCallScope scope(_inFrameCall);
    for (std::size_t i = 0; i < _scenes.size(); ++i)
      if (!_scenes[i].removing) _scenes[i].scene->FlushDestroyed();
  }
  FreeRemovedScenes();
  {
    FrameCallScope scope(_inFrameCall);
    RunHooks(FramePhase::EndOfFrame);
  }
  // A second pass for scenes that the EndOfFrame hooks removed; without it they would stay loaded
  // until the next EndFrame.
  FreeRemovedScenes();
  std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

}  // namespace engine
