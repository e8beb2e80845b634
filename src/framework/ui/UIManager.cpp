/*
 * Opens, caches and closes form instances and reports the results as events. OpenUIForm numbers
 * each request and takes the shortest path: a free cached instance, a new instance of a known
 * layout, or a load that ends in OnLayoutLoaded or OnLayoutFailed. Successful paths meet in
 * InternalOpen, which creates the record, puts it in its group and runs the opening hooks;
 * InternalClose undoes this but keeps the instance for reuse. `_open` owns the records while
 * groups only point to them, so a form leaves its group before its record is destroyed.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/events/EventPool.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

#include <algorithm>

namespace framework {

// A layout file read once: its template lives in its own library.
struct UIManager::Layout {
  engine::TemplateLibrary library;
  // Points into `library`, so it is valid only as long as this Layout lives; MakeInstance copies
  // the node tree from it.
  const engine::Node* root = nullptr;
};

UIManager::UIManager(ResourceLoader& resources, EventPool& events, engine::Runtime& runtime,
                     const engine::ComponentRegistry& components)
    : _resources(resources), _events(events), _runtime(runtime), _components(components) {
  _scene = &_runtime.CreateScene("UI");
  _instanceRoot = &_scene->CreateNode("UI Form Instances");
}

UIManager::~UIManager() { Shutdown(); }

// Unscaled time, so the load durations measured with it do not depend on the game's time scale.
double UIManager::Now() const { return _runtime.GetTime().UnscaledTime(); }

bool UIManager::AddUIGroup(const std::string& name, int depth) {
  if (name.empty() || HasUIGroup(name)) {
    Log::Warning("UI group '{0}' can not be added: the name is empty or taken.", name);
    return false;
  }
  engine::Node& root = _scene->CreateNode("UI Group - " + name, _instanceRoot);
  Group g;
  // Made before the group, which keeps a plain pointer to it (null without a factory). Group and
  // helper are both held by pointer, so their addresses survive growth of `_groups`.
  if (_helperFactory) g.helper = _helperFactory(root);
  g.group = std::make_unique<UIGroup>(name, depth, root, g.helper.get());
  _groups.push_back(std::move(g));
  return true;
}

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
  for (const Group& g : _groups)
    if (g.group->Name() == name) return g.group.get();
  return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
  std::vector<UIGroup*> out;
  for (const Group& g : _groups) out.push_back(g.group.get());
  return out;
}

// Returns 0 when no request was made. A serial id does not promise a form: a failure comes later
// as an event. With a cached instance or a known layout, the opening hooks run before the caller
// has the id.
int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, std::any userData) {
  if (_shutDown) return 0;
  UIGroup* group = GetUIGroup(groupName);
  if (group == nullptr) {
    Log::Error("UI group '{0}' does not exist; UI form '{1}' is not opened.", groupName, assetName);
    return 0;
  }
  const int serialId = ++_serial;
  Loading loading{serialId, assetName, groupName, pauseCoveredUIForm, std::move(userData), Now()};
  if (Instance* cached = FreeInstance(assetName)) {
    InternalOpen(loading, *cached, false, 0.0f);
    return serialId;
  }
  const bool layoutKnown = _layouts.contains(assetName);
  // Tested before the push below, or the request would find itself. A cancelled request counts
  // too, as its load is still under way: open a form (7), close 7, open it again (8), and the one
  // load skips 7 and opens 8.
  const bool alreadyAsked = std::any_of(_loading.begin(), _loading.end(),
                                        [&](const Loading& l) { return l.assetName == assetName; });
  _loading.push_back(std::move(loading));
  if (layoutKnown) {
    // Another instance of a layout read before: made at once, inside this call.
    Loading ready = std::move(_loading.back());
    _loading.pop_back();
    std::string error;
    Instance* made = MakeInstance(assetName, *group, error);
    if (made == nullptr)
      FailLoading(ready, error);
    else
      InternalOpen(ready, *made, true, 0.0f);
    return serialId;
  }
  if (alreadyAsked) return serialId;  // answered with the earlier request
  LoadAssetCallbacks callbacks;
  // Shutdown resets `_alive`, so a callback that arrives later sees it expired and returns without
  // touching `this`.
  std::weak_ptr<bool> alive = _alive;
  callbacks.success = [this, alive](const std::string& name, std::shared_ptr<Asset> asset, float, void*) {
    if (alive.expired()) return;
    // The cast gives null for a missing asset as well as for one of another kind, so both end as a
    // failure.
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    if (text == nullptr) {
      OnLayoutFailed(name, "the layout is not a text file");
      return;
    }
    OnLayoutLoaded(name, std::string(text->Text()));
  };
  callbacks.failure = [this, alive](const std::string& name, LoadResourceStatus, const std::string& message, void*) {
    if (!alive.expired()) OnLayoutFailed(name, message);
  };
  _resources.LoadAsset(assetName, priority, std::move(callbacks));
  return serialId;
}

void UIManager::OnLayoutLoaded(const std::string& assetName, const std::string& text) {
  auto layout = std::make_unique<Layout>();
  std::string error;
  std::string rootName;
  if (!engine::LoadTemplateJson(text, _components, layout->library, &error, &rootName)) {
    OnLayoutFailed(assetName, error);
    return;
  }
  layout->root = layout->library.Get(rootName);
  if (layout->root == nullptr || layout->root->GetComponent<UIFormLogic>() == nullptr) {
    OnLayoutFailed(assetName, "the layout's root has no form logic component");
    return;
  }
  // Stored before any instance is made, because MakeInstance looks the layout up here. A layout
  // that failed above is never stored, so a later request loads it anew.
  _layouts[assetName] = std::move(layout);
  // Every request waiting for this layout, in the order asked.
  for (Loading& loading : TakeLoadings(assetName)) {
    // Closed while loading: dropped without a hook or an event.
    if (loading.cancelled) continue;
    UIGroup* group = GetUIGroup(loading.groupName);
    Instance* made = group != nullptr ? MakeInstance(assetName, *group, error) : nullptr;
    if (made == nullptr) {
      FailLoading(loading, group == nullptr ? "its UI group is gone" : error);
      continue;
    }
    // Duration runs from the request: asked at 12.0 and opened at 12.5 gives 0.5.
    InternalOpen(loading, *made, true, static_cast<float>(Now() - loading.startTime));
  }
}

// Moves the matching requests out before any is answered, so a hook that opens another form can
// change `_loading` without disturbing the caller's loop. From A1, B2, A3, asking for A takes A1
// and A3 in that order and leaves B2.
std::vector<UIManager::Loading> UIManager::TakeLoadings(const std::string& assetName) {
  std::vector<Loading> taken;
  for (std::size_t i = 0; i < _loading.size();) {
    if (_loading[i].assetName != assetName) {
      ++i;
      continue;
    }
    taken.push_back(std::move(_loading[i]));
    // The next request slides into place `i`, so the index stays.
    _loading.erase(_loading.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return taken;
}

// Runs before or instead of storing the layout. The waiting requests get their failure events
// first; the fatal report follows even when all of them were cancelled.
void UIManager::OnLayoutFailed(const std::string& assetName, const std::string& message) {
  for (Loading& loading : TakeLoadings(assetName))
    if (!loading.cancelled) FailLoading(loading, message);
  // A layout that can not be read is game data that is broken: the form would never show and
  // the player would wait for ever.
  ReportFatal("The form layout '" + assetName + "' can not be opened: " + message);
}

void UIManager::FailLoading(Loading& loading, const std::string& message) {
  Log::Warning("Open UI form failure, asset name '{0}', UI group name '{1}', pause covered UI form '{2}', error message '{3}'.",
               loading.assetName, loading.groupName, loading.pauseCovered, message);
  auto e = std::make_unique<OpenUIFormFailureEventArgs>();
  e->SerialId = loading.serialId;
  e->UIFormAssetName = loading.assetName;
  e->UIGroupName = loading.groupName;
  e->ErrorMessage = message;
  e->UserData = std::move(loading.userData);
  _events.Fire(this, std::move(e));
}

UIManager::Instance* UIManager::FreeInstance(const std::string& assetName) {
  auto it = _instances.find(assetName);
  if (it == _instances.end()) return nullptr;
  for (Instance& i : it->second)
    if (!i.inUse && !i.root->IsDestroyed()) return &i;
  return nullptr;
}

UIManager::Instance* UIManager::MakeInstance(const std::string& assetName, UIGroup& group, std::string& error) {
  auto it = _layouts.find(assetName);
  if (it == _layouts.end()) {
    error = "the layout is not loaded";
    return nullptr;
  }
  engine::Node& root = _scene->Instantiate(*it->second->root, &group.Root());
  auto* logic = root.GetComponent<UIFormLogic>();
  if (logic == nullptr) {
    _scene->Destroy(root);
    error = "the layout's root has no form logic component";
    return nullptr;
  }
  root.SetActive(false);  // shown by its opening
  auto& list = _instances[assetName];
  list.push_back(Instance{&root, logic, false});
  return &list.back();
}

// `instance` is not used once the first hook has run, since a hook may open the same layout and
// add to the list that holds it.
void UIManager::InternalOpen(Loading& loading, Instance& instance, bool isNew, float duration) {
  UIGroup* group = GetUIGroup(loading.groupName);
  auto form = std::make_unique<UIForm>();
  form->_serialId = loading.serialId;
  form->_assetName = loading.assetName;
  form->_handle = instance.root;
  form->_group = group;
  form->_pauseCoveredUIForm = loading.pauseCovered;
  form->_logic = instance.logic;
  // Set before the hooks, so that one opening the same layout is not given this instance again.
  instance.inUse = true;
  UIForm& ref = *form;
  _open.push_back(std::move(form));
  UIFormLogic& logic = *instance.logic;
  // An instance moves to the group it is opened in (a cached one may come from another).
  if (instance.root->Parent() != &group->Root()) instance.root->SetParent(&group->Root(), false);
  logic._form = &ref;
  if (isNew) logic.OnInit(loading.userData);
  // Joins the group before OnOpen, but Refresh waits until after it, so the depth and resume hooks
  // follow the opening. `ref` is not used beyond this line, as OnOpen may close the form and end
  // its record.
  group->AddUIForm(ref);
  logic.OnOpen(loading.userData);
  group->Refresh();
  auto e = std::make_unique<OpenUIFormSuccessEventArgs>();
  e->SerialId = loading.serialId;
  e->Logic = &logic;
  e->Duration = duration;
  e->UserData = std::move(loading.userData);
  _events.Fire(this, std::move(e));
}

// A cancelled request stays in `_loading` until its layout is answered but no longer counts as
// loading.
bool UIManager::IsLoadingUIForm(int serialId) const {
  return std::any_of(_loading.begin(), _loading.end(),
                     [&](const Loading& l) { return l.serialId == serialId && !l.cancelled; });
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
  return std::any_of(_loading.begin(), _loading.end(),
                     [&](const Loading& l) { return l.assetName == assetName && !l.cancelled; });
}

UIForm* UIManager::GetUIForm(int serialId) const {
  for (const auto& f : _open)
    if (f->SerialId() == serialId) return f.get();
  return nullptr;
}

// Groups are asked in the order they were added, not by depth.
UIForm* UIManager::GetUIForm(const std::string& assetName) const {
  for (const Group& g : _groups)
    if (UIForm* f = g.group->GetUIForm(assetName)) return f;
  return nullptr;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
  std::vector<UIForm*> out;
  for (const Group& g : _groups)
    for (UIForm* f : g.group->GetAllUIForms()) out.push_back(f);
  return out;
}

void UIManager::CloseUIForm(int serialId, std::any userData) {
  for (Loading& l : _loading)
    if (l.serialId == serialId && !l.cancelled) {
      // Only marked, since the load goes on. No close event follows, and `userData` is dropped.
      l.cancelled = true;
      return;
    }
  UIForm* form = GetUIForm(serialId);
  if (form == nullptr) {
    Log::Warning("Can not find UI form '{0}'.", serialId);
    return;
  }
  InternalClose(*form, false, userData);
}

void UIManager::CloseUIForm(UIForm& form, std::any userData) { InternalClose(form, false, userData); }

// Requests still loading are not cancelled; they open when their layout arrives.
void UIManager::CloseAllLoadedUIForms(std::any userData) {
  for (UIForm* f : GetAllLoadedUIForms())
    if (GetUIForm(f->SerialId()) == f) InternalClose(*f, false, userData);
}

void UIManager::InternalClose(UIForm& form, bool isShutdown, const std::any& userData) {
  auto it = std::find_if(_open.begin(), _open.end(), [&](const auto& f) { return f.get() == &form; });
  if (it == _open.end()) return;  // closed already (a hook closed it first)
  // Out of `_open` before any hook runs, so a nested close of the same form returns above. `owned`
  // keeps the record alive for the group, the hooks and the event below.
  std::unique_ptr<UIForm> owned = std::move(*it);
  _open.erase(it);
  UIGroup& group = form.Group();
  UIFormLogic& logic = form.Logic();
  group.RemoveUIForm(form);
  logic.OnClose(isShutdown, userData);
  // The record ends with this call, so a cached logic has none until its next opening.
  logic._form = nullptr;
  // Skipped at shutdown, so forms below are not resumed just before being closed themselves.
  if (!isShutdown) group.Refresh();
  // Freed only after the hooks: one that reopens this layout during the close gets a different
  // instance.
  for (auto& [name, list] : _instances)
    for (Instance& i : list)
      if (i.logic == &logic) i.inUse = false;
  auto e = std::make_unique<CloseUIFormCompleteEventArgs>();
  e->SerialId = form.SerialId();
  e->UIFormAssetName = form.UIFormAssetName();
  e->UIGroupName = group.Name();
  e->UserData = userData;
  if (!isShutdown) _events.Fire(this, std::move(e));
}

// A form that is no longer open is ignored. OnRefocus comes last, when the form already has its
// new place in the group.
void UIManager::RefocusUIForm(UIForm& form, std::any userData) {
  if (GetUIForm(form.SerialId()) != &form) return;
  form.Group().RefocusUIForm(form);
  form.Group().Refresh();
  form.Logic().OnRefocus(userData);
}

void UIManager::UpdateForms(float elapseSeconds, float realElapseSeconds) {
  if (_shutDown) return;
  for (Group& g : _groups) g.group->Update(elapseSeconds, realElapseSeconds);
}

void UIManager::Shutdown() {
  if (_shutDown) return;
  // Set first, so a hook that tries to open a form while the loop below closes them gets 0 and the
  // loop can end. It also makes the destructor's call do nothing after an explicit Shutdown.
  _shutDown = true;
  _alive.reset();
  while (!_open.empty()) InternalClose(*_open.back(), true, {});
  // Recycled only after every form has been closed, while the nodes still exist.
  for (auto& [name, list] : _instances)
    for (Instance& i : list) i.logic->OnRecycle();
  _instances.clear();
  _loading.clear();
  _groups.clear();
  _layouts.clear();
  // Removed last, because the instances and groups cleared above point to nodes of this scene.
  if (_scene != nullptr) _runtime.RemoveScene(*_scene);
  _scene = nullptr;
  _instanceRoot = nullptr;
}

}  // namespace framework
