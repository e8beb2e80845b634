#pragma once
// The UI form manager (TypeName "UI"): opens forms from layout assets into UI groups, keeps the
// stack of each group in order, gives the open forms their per-frame update and keeps closed
// instances for the next opening of the same layout.
//
// Forms live in one engine scene, "UI", that the manager adds to the runtime and that no scene
// change unloads: root "UI Form Instances", one child node per group (in the order the groups
// were added), the form instances under their group's node.
//
// Opening (OpenUIForm) gives a new serial id at once. If a closed instance of that layout is
// cached it is opened inside the call; otherwise the layout file is read through the resource
// loader (answered on a later frame), its template kept for later instances, and a new
// instance made. Either way, in this order: OnInit (a new instance only), the group takes the
// form on top (paused and covered), OnOpen, the group's Refresh (UIGroup.h: the new form gets
// OnDepthChanged, OnResume, OnReveal), then OpenUIFormSuccess is fired. A layout that can not
// be read, has no UIFormLogic on its root, or was closed while loading fires OpenUIFormFailure
// (with a logged warning) instead; a layout that can not be read or has no form logic is also
// reported through ReportFatal (broken game data: the game stops with a message naming it).
//
// Closing (CloseUIForm): a form still loading is dropped when its layout arrives. An open one is
// taken out of its group (OnCover and OnPause first, as needed), gets OnClose, the group is
// refreshed, CloseUIFormComplete is fired and the instance is cached, hidden, for reuse.
//
// UpdateForms (the frame's step after the procedure update) gives every group's forms their
// OnUpdate (UIGroup.h). Shutdown closes every form with isShutdown, then gives every instance
// OnRecycle and destroys the scene. Main thread only; hooks may open and close forms.

#include "framework/FrameworkComponent.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class Node;
class Runtime;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace framework {

class EventPool;
class ResourceLoader;
class UIForm;
class UIFormLogic;
class UIGroup;
class UIGroupHelper;

class UIManager final : public FrameworkComponent {
 public:
  using GroupHelperFactory = std::function<std::unique_ptr<UIGroupHelper>(engine::Node& groupRoot)>;

  // Everything given must outlive the manager.
  UIManager(ResourceLoader& resources, EventPool& events, engine::Runtime& runtime,
            const engine::ComponentRegistry& components);
  ~UIManager() override;

  std::string_view TypeName() const override { return "UI"; }
  void Shutdown() override;

  // What each new group's node gets to follow its depth (the game's drawing-layer helper). Set
  // before the first AddUIGroup; groups added before keep none.
  void SetUIGroupHelperFactory(GroupHelperFactory factory) { _helperFactory = std::move(factory); }
  // False (with a warning) for an empty or taken name.
  bool AddUIGroup(const std::string& name, int depth);
  bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(const std::string& name) const;
  std::vector<UIGroup*> GetAllUIGroups() const;

  // Opens `assetName` in `groupName`; returns the serial id (> 0), or 0 with an error log when
  // the group does not exist. See the header comment for the order of events.
  int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority, bool pauseCoveredUIForm,
                 std::any userData = {});
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(const std::string& assetName) const;
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
  // The open form, or nullptr (first found in group order for an asset name).
  UIForm* GetUIForm(int serialId) const;
  UIForm* GetUIForm(const std::string& assetName) const;
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  // Closing a serial id that is neither open nor loading logs a warning and does nothing.
  void CloseUIForm(int serialId, std::any userData = {});
  void CloseUIForm(UIForm& form, std::any userData = {});
  void CloseAllLoadedUIForms(std::any userData = {});
  // Brings an open form to the top of its group.
  void RefocusUIForm(UIForm& form, std::any userData = {});

  // The open forms' per-frame updates (see the header comment).
  void UpdateForms(float elapseSeconds, float realElapseSeconds);

  engine::Scene& UIScene() const { return *_scene; }
  engine::Node& InstanceRoot() const { return *_instanceRoot; }

 private:
  struct Loading {
    int serialId;
    std::string assetName;
    std::string groupName;
    bool pauseCovered;
    std::any userData;
    double startTime;
    bool cancelled = false;
  };
  struct Layout;
  struct Instance {
    engine::Node* root;
    UIFormLogic* logic;
    bool inUse;
  };

  void OnLayoutLoaded(const std::string& assetName, const std::string& text);
  void OnLayoutFailed(const std::string& assetName, const std::string& message);
  void FailLoading(Loading& loading, const std::string& message);
  // Takes the requests waiting for `assetName` out of the queue, in the order they were asked.
  std::vector<Loading> TakeLoadings(const std::string& assetName);
  // Opens `instance` as `loading` describes; `isNew` runs OnInit first.
  void InternalOpen(Loading& loading, Instance& instance, bool isNew, float duration);
  void InternalClose(UIForm& form, bool isShutdown, const std::any& userData);
  Instance* FreeInstance(const std::string& assetName);
  Instance* MakeInstance(const std::string& assetName, UIGroup& group, std::string& error);
  double Now() const;

  ResourceLoader& _resources;
  EventPool& _events;
  engine::Runtime& _runtime;
  const engine::ComponentRegistry& _components;
  engine::Scene* _scene = nullptr;  // owned by the runtime
  engine::Node* _instanceRoot = nullptr;
  GroupHelperFactory _helperFactory;
  struct Group {
    std::unique_ptr<UIGroupHelper> helper;
    std::unique_ptr<UIGroup> group;
  };
  std::vector<Group> _groups;
  std::vector<Loading> _loading;
  std::map<std::string, std::unique_ptr<Layout>, std::less<>> _layouts;
  std::map<std::string, std::vector<Instance>, std::less<>> _instances;
  std::vector<std::unique_ptr<UIForm>> _open;
  int _serial = 0;
  bool _shutDown = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace framework
