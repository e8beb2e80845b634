/*
 * Carries each requested scene through a chain of asynchronous steps and hands the finished tree
 * to the engine runtime. LoadScene records an entry in _loading and queues the scene file;
 * OnSceneFile parses it and queues its dependencies; OnDependency counts the answers; Finish
 * builds the scene and moves it to _loaded. The steps share nothing but the scene's asset name, so
 * each one looks the entry up again and quietly stops if it is gone. Fail ends a load early by
 * erasing that entry, which is what makes later answers for it harmless.
 */
#include "framework/scenes/SceneLoader.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"

#include <SDL.h>

#include <algorithm>

namespace framework {

// A scene on its way in: the request, the parsed file and the dependencies still missing.
struct SceneLoader::Loading {
  void* userData = nullptr;
  int priority = 0;
  uint64_t startTicks = 0;
  engine::SceneData data;
  bool fileArrived = false;
  // Counts answers, not distinct names: a dependency listed twice is requested twice and counted
  // twice, which matches the size of the list it is compared with.
  int dependenciesLoaded = 0;
  std::map<std::string, std::shared_ptr<Asset>> assets;
};

namespace {

// Works for any event type that has SceneAssetName and UserData members; the caller fills in the
// rest before firing.
template <typename Args>
std::unique_ptr<Args> MakeArgs(const std::string& sceneAssetName, void* userData) {
  auto e = std::make_unique<Args>();
  e->SceneAssetName = sceneAssetName;
  e->UserData = userData;
  return e;
}

}  // namespace

SceneLoader::SceneLoader(ResourceLoader& resources, EventPool& events, engine::Runtime& runtime,
                         const engine::ComponentRegistry& components)
    : _resources(resources), _events(events), _runtime(runtime), _components(components) {}

// Only silences answers still on their way. Taking loaded scenes out of the runtime is left to
// Shutdown.
SceneLoader::~SceneLoader() { *_alive = false; }

// The flag drops first, so no answer can reach a load that is being discarded. Unfinished loads go
// without any event, and loaded scenes leave the runtime newest first.
void SceneLoader::Shutdown() {
  *_alive = false;
  _loading.clear();
  for (auto it = _loaded.rbegin(); it != _loaded.rend(); ++it)
    if (it->scene != nullptr) _runtime.RemoveScene(*it->scene);
  _loaded.clear();
}

void SceneLoader::LoadScene(const std::string& sceneAssetName, int priority, void* userData) {
  if (SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName)) {
    // The caller's mistake, not the data's: the scene it has stays.
    auto e = MakeArgs<LoadSceneFailureEventArgs>(sceneAssetName, userData);
    e->ErrorMessage = "Scene '" + sceneAssetName + "' is already " + (SceneIsLoaded(sceneAssetName) ? "loaded." : "being loaded.");
    // Logged before Fire, because the move gives the arguments away.
    Log::Warning("{0}", e->ErrorMessage);
    _events.Fire(this, std::move(e));
    return;
  }
  auto loading = std::make_unique<Loading>();
  loading->userData = userData;
  loading->priority = priority;
  loading->startTicks = SDL_GetTicks64();
  _loading[sceneAssetName] = std::move(loading);

  // The callbacks can outlive this object. The weak pointer fails to lock once the loader is
  // destroyed, and the flag reads false after Shutdown; either way `this` is not touched. The
  // scene name is captured by value because the caller's string may be gone by then.
  std::weak_ptr<bool> alive = _alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive, sceneAssetName](const std::string&, std::shared_ptr<Asset> asset, float, void*) {
    if (auto a = alive.lock(); a && *a) OnSceneFile(sceneAssetName, asset);
  };
  callbacks.failure = [this, alive, sceneAssetName](const std::string&, LoadResourceStatus, const std::string& message, void*) {
    if (auto a = alive.lock(); a && *a) Fail(sceneAssetName, message);
  };
  _resources.LoadAsset(sceneAssetName, priority, std::move(callbacks));
}

void SceneLoader::OnSceneFile(const std::string& sceneAssetName, const std::shared_ptr<Asset>& asset) {
  auto it = _loading.find(sceneAssetName);
  if (it == _loading.end()) return;
  Loading& loading = *it->second;
  auto* text = dynamic_cast<TextAsset*>(asset.get());
  if (text == nullptr) {
    // Fail erases the entry that `loading` refers to, so nothing may use it afterwards; hence the
    // immediate return here and below.
    Fail(sceneAssetName, "Asset '" + sceneAssetName + "' is not a scene file.");
    return;
  }
  std::string error;
  if (!engine::ParseSceneData(text->Text(), loading.data, &error)) {
    Fail(sceneAssetName, "Scene '" + sceneAssetName + "' can not be read: " + error);
    return;
  }
  loading.fileArrived = true;
  auto progress = MakeArgs<LoadSceneUpdateEventArgs>(sceneAssetName, loading.userData);
  const int total = static_cast<int>(loading.data.dependencies.size());
  // The scene file counts as one step beside its dependencies. With 3 dependencies this reports
  // 1/4 = 0.25, and OnDependency then reports 0.5, 0.75 and 1.
  progress->Progress = total == 0 ? 1.0f : 1.0f / static_cast<float>(total + 1);
  _events.Fire(this, std::move(progress));
  if (total == 0) {
    Finish(sceneAssetName);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  // Looping over the entry's own list is sound because LoadAsset only queues: no callback can run,
  // and so erase the entry, before the loop ends.
  for (const std::string& dependency : loading.data.dependencies) {
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, alive, sceneAssetName](const std::string& name, std::shared_ptr<Asset> a, float, void*) {
      if (auto live = alive.lock(); live && *live) OnDependency(sceneAssetName, name, a);
    };
    callbacks.failure = [this, alive, sceneAssetName](const std::string& name, LoadResourceStatus, const std::string& message, void*) {
      if (auto live = alive.lock(); live && *live)
        Fail(sceneAssetName, "Dependency asset '" + name + "' of scene '" + sceneAssetName + "' failed: " + message);
    };
    _resources.LoadAsset(dependency, loading.priority, std::move(callbacks));
  }
}

void SceneLoader::OnDependency(const std::string& sceneAssetName, const std::string& assetName,
                               const std::shared_ptr<Asset>& asset) {
  auto it = _loading.find(sceneAssetName);
  if (it == _loading.end()) return;
  Loading& loading = *it->second;
  loading.assets[assetName] = asset;
  ++loading.dependenciesLoaded;
  const int total = static_cast<int>(loading.data.dependencies.size());

  auto dep = MakeArgs<LoadSceneDependencyAssetEventArgs>(sceneAssetName, loading.userData);
  dep->DependencyAssetName = assetName;
  dep->LoadedCount = loading.dependenciesLoaded;
  dep->TotalCount = total;
  _events.Fire(this, std::move(dep));

  auto progress = MakeArgs<LoadSceneUpdateEventArgs>(sceneAssetName, loading.userData);
  progress->Progress = static_cast<float>(loading.dependenciesLoaded + 1) / static_cast<float>(total + 1);
  _events.Fire(this, std::move(progress));
  // Must stay last, since Finish takes the entry out of _loading and `loading` dangles after it.
  if (loading.dependenciesLoaded >= total) Finish(sceneAssetName);
}

// Only the first failure of a load is reported. If two dependencies fail, the second finds no
// entry and returns.
void SceneLoader::Fail(const std::string& sceneAssetName, const std::string& message) {
  auto it = _loading.find(sceneAssetName);
  if (it == _loading.end()) return;
  // Copied out before the erase destroys the entry that holds it.
  void* userData = it->second->userData;
  _loading.erase(it);
  FireFailure(sceneAssetName, userData, message);
}

// Does not touch _loading, so Finish can call it after it has already removed the entry.
void SceneLoader::FireFailure(const std::string& sceneAssetName, void* userData, const std::string& message) {
  // A scene the game asked for and can not have is game data that can not be read.
  ReportFatal("Load scene '" + sceneAssetName + "' failure: " + message);
  auto e = MakeArgs<LoadSceneFailureEventArgs>(sceneAssetName, userData);
  e->ErrorMessage = message;
  _events.Fire(this, std::move(e));
}

void SceneLoader::Finish(const std::string& sceneAssetName) {
  auto it = _loading.find(sceneAssetName);
  if (it == _loading.end()) return;
  // Ownership moves to this function, so each early return below frees the load together with the
  // half-built scene, which the runtime has not seen yet.
  std::unique_ptr<Loading> loading = std::move(it->second);
  _loading.erase(it);

  // A scene file without a name of its own gives the scene its asset name.
  auto scene = std::make_unique<engine::Scene>(loading->data.name.empty() ? sceneAssetName : loading->data.name);
  std::string error;
  // Template files among the dependencies become the scene's templates, in the listed order, so
  // a template may use the ones listed before it.
  auto& templates = scene->AddService<SceneTemplates>();
  for (const std::string& dependency : loading->data.dependencies) {
    if (!dependency.ends_with(".prefab")) continue;
    auto* text = dynamic_cast<TextAsset*>(loading->assets[dependency].get());
    // A null `text` skips the parse and leaves `error` unset, which is why the message below picks
    // its reason by the same test.
    if (text == nullptr || !engine::LoadTemplateJson(text->Text(), _components, templates.Library(), &error)) {
      FireFailure(sceneAssetName, loading->userData,
                  "Template '" + dependency + "' of scene '" + sceneAssetName + "' can not be read: " +
                      (text == nullptr ? std::string("not a template file") : error));
      return;
    }
  }
  // Runs after the template loop because the nodes are built against that library.
  if (!engine::BuildScene(loading->data, _components, *scene, &error, &templates.Library())) {
    FireFailure(sceneAssetName, loading->userData, "Scene '" + sceneAssetName + "' can not be built: " + error);
    return;
  }
  Loaded loaded;
  loaded.name = sceneAssetName;
  // Holding these pointers keeps the dependencies in memory until the scene is unloaded, even if
  // the resource cache drops them.
  loaded.assets = std::move(loading->assets);
  // The runtime becomes the owner; the entry keeps a plain pointer.
  loaded.scene = &_runtime.AddScene(std::move(scene));
  _loaded.push_back(std::move(loaded));

  auto e = MakeArgs<LoadSceneSuccessEventArgs>(sceneAssetName, loading->userData);
  // Milliseconds to seconds, measured from LoadScene and so including the waits between updates:
  // 1500 ticks give 1.5.
  e->Duration = static_cast<float>(SDL_GetTicks64() - loading->startTicks) / 1000.0f;
  _events.Fire(this, std::move(e));
}

// Searches loaded scenes only, so a scene still loading takes the failure path and its load
// carries on.
void SceneLoader::UnloadScene(const std::string& sceneAssetName, void* userData) {
  auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const Loaded& l) { return l.name == sceneAssetName; });
  if (it == _loaded.end()) {
    Log::Warning("Can not unload scene '{0}': it is not loaded.", sceneAssetName);
    _events.Fire(this, MakeArgs<UnloadSceneFailureEventArgs>(sceneAssetName, userData));
    return;
  }
  // The scene leaves the runtime before the entry is erased, so its assets are still held during
  // the call.
  if (it->scene != nullptr) _runtime.RemoveScene(*it->scene);
  _loaded.erase(it);
  _events.Fire(this, MakeArgs<UnloadSceneSuccessEventArgs>(sceneAssetName, userData));
}

bool SceneLoader::SceneIsLoaded(const std::string& sceneAssetName) const {
  return std::any_of(_loaded.begin(), _loaded.end(), [&](const Loaded& l) { return l.name == sceneAssetName; });
}

bool SceneLoader::SceneIsLoading(const std::string& sceneAssetName) const { return _loading.contains(sceneAssetName); }

std::vector<std::string> SceneLoader::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  names.reserve(_loaded.size());
  for (const auto& l : _loaded) names.push_back(l.name);
  return names;
}

// The pointer is borrowed and must not be kept past UnloadScene or Shutdown. A scene still loading
// gives nullptr.
engine::Scene* SceneLoader::GetScene(const std::string& sceneAssetName) const {
  for (const auto& l : _loaded)
    if (l.name == sceneAssetName) return l.scene;
  return nullptr;
}

// The returned pointer shares ownership, so a caller may keep the asset after the scene is
// unloaded.
std::shared_ptr<Asset> SceneLoader::GetSceneAsset(const std::string& sceneAssetName, const std::string& assetName) const {
  for (const auto& l : _loaded)
    if (l.name == sceneAssetName) {
      auto it = l.assets.find(assetName);
      return it == l.assets.end() ? nullptr : it->second;
    }
  return nullptr;
}

}  // namespace framework
