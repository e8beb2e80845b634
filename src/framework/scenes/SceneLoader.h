#pragma once
// Loads and unloads scenes by asset name ("Assets/GM/Scenes/Battle.scene"). A load reads the
// scene file through the resource loader, builds its node tree, then loads the assets the file
// lists as dependencies (they live as long as the scene); when all have arrived the scene joins
// the engine runtime and LoadSceneSuccess is fired. Dependencies ending in ".prefab" are template
// files: they are loaded, in the listed order, into the scene's SceneTemplates before the
// scene's own nodes are built, so the scene's components can name them. Progress, each dependency and a failure are
// fired as events too, every one with the caller's user data (FrameworkEvents.h).
//
// A scene that can not be loaded (its file or a dependency missing, refused or unreadable; the
// file empty, truncated or malformed; a template or node that can not be built) is game data
// that can not be read: besides the failure event, the loader reports it through ReportFatal
// (FatalError.h) with the scene, the file and the reason, so the game stops with a message
// instead of waiting for ever. Main thread.

#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/FrameworkComponent.h"
#include "framework/resources/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine

namespace framework {

// The templates (".prefab" dependencies) of a loaded scene, kept on the scene as a service so
// gameplay finds them with scene.GetService<SceneTemplates>()->Library().Get("Block").
class SceneTemplates : public engine::SceneService {
 public:
  engine::TemplateLibrary& Library() { return _library; }
  const engine::TemplateLibrary& Library() const { return _library; }

 private:
  engine::TemplateLibrary _library;
};

class EventPool;
class ResourceLoader;

class SceneLoader final : public FrameworkComponent {
 public:
  // The loader, pool, runtime and registry must outlive this component.
  SceneLoader(ResourceLoader& resources, EventPool& events, engine::Runtime& runtime,
              const engine::ComponentRegistry& components);
  ~SceneLoader() override;

  std::string_view TypeName() const override { return "Scene"; }
  void Shutdown() override;

  // Starts loading; a scene that is loaded or loading already fails the request at once
  // (LoadSceneFailure on the next delivery).
  void LoadScene(const std::string& sceneAssetName, int priority, void* userData = nullptr);
  // Removes a loaded scene from the runtime (its behaviours get OnDestroy) and fires
  // UnloadSceneSuccess; a scene that is not loaded fires UnloadSceneFailure.
  void UnloadScene(const std::string& sceneAssetName, void* userData = nullptr);

  bool SceneIsLoaded(const std::string& sceneAssetName) const;
  bool SceneIsLoading(const std::string& sceneAssetName) const;
  // Loaded scenes in the order they finished loading.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  // The loaded scene's tree, or nullptr.
  engine::Scene* GetScene(const std::string& sceneAssetName) const;
  // A dependency asset of a loaded scene, or nullptr.
  std::shared_ptr<Asset> GetSceneAsset(const std::string& sceneAssetName, const std::string& assetName) const;

 private:
  struct Loading;
  void OnSceneFile(const std::string& sceneAssetName, const std::shared_ptr<Asset>& asset);
  void OnDependency(const std::string& sceneAssetName, const std::string& assetName, const std::shared_ptr<Asset>& asset);
  void Fail(const std::string& sceneAssetName, const std::string& message);
  void FireFailure(const std::string& sceneAssetName, void* userData, const std::string& message);
  void Finish(const std::string& sceneAssetName);

  ResourceLoader& _resources;
  EventPool& _events;
  engine::Runtime& _runtime;
  const engine::ComponentRegistry& _components;
  std::map<std::string, std::unique_ptr<Loading>> _loading;
  struct Loaded {
    std::string name;
    engine::Scene* scene = nullptr;  // owned by the runtime
    std::map<std::string, std::shared_ptr<Asset>> assets;
  };
  std::vector<Loaded> _loaded;
  // Bumped by Shutdown so that answers still on their way are ignored.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace framework
