/*
 * Owns the node tree and runs the behaviours on it. Changes to the tree do no list work
 * themselves: they set _treeChanged, and the next RunUpdate or RunFixedUpdate rebuilds the flat
 * behaviour lists before walking them. Those lists hold raw pointers, so Destroy only marks and
 * queues a node, and FlushDestroyed, which does nothing while _passDepth is above zero, frees it
 * between passes. Start, Update, FixedUpdate, OnDestroy and the collision hooks go through
 * Guarded, so one that throws is reported and the rest still run.
 */
#include "engine/core/Scene.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

namespace engine {

namespace {
// The node's path is read after the hook has thrown, so b must still exist then; Destroy called
// from a hook only marks the node.
template <typename F>
void Guarded(const Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportError(std::string(hook) + " of a behaviour on '" + b.GetNode().Path() + "' threw: " + e.what());
  } catch (...) {
    ReportError(std::string(hook) + " of a behaviour on '" + b.GetNode().Path() + "' threw.");
  }
}
}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
  // The nodes go while the services and destroy listeners still exist, so an OnDestroy hook can
  // still call GetService.
  DestroyAllNow();
  _services.clear();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  assert((!parent || &parent->GetScene() == this) &&
         "Scene::CreateNode: the parent belongs to another scene");
  // With asserts compiled out, a parent from another scene decides: the node is created in that
  // scene, so its scene and its place in the tree agree.
  Scene& owner = parent ? parent->GetScene() : *this;
  auto node = std::make_unique<Node>(Node::Key{}, owner, std::move(name));
  Node& ref = *node;
  ref._parent = parent;
  if (parent) {
    parent->_children.push_back(std::move(node));
    // The new node needs no queue entry of its own, because the parent owns it and frees it.
    if (parent->_destroyed) ref._destroyed = true;
  } else {
    owner._roots.push_back(std::move(node));
  }
  // Has to follow the setting of _parent, since the quiet flags are cleared by climbing from the
  // new node to its root.
  owner.MarkTreeChanged(ref);
  return ref;
}

Node& Scene::Instantiate(const Node& templ, Node* parent) {
  // List the template's nodes before making anything, so that copying a node under its own
  // subtree cannot copy its copy.
  std::vector<const Node*> sources;
  // Lists each node before its children, so the copy of a parent is already in the map when its
  // children look it up.
  auto collect = [&sources](auto& self, const Node& n) -> void {
    sources.push_back(&n);
    for (const auto& child : n._children) self(self, *child);
  };
  collect(collect, templ);

  CloneMap map;
  std::vector<Node*> copies;
  copies.reserve(sources.size());
  for (const Node* src : sources) {
    Node* copyParent = src == &templ ? parent : map.Map(src->_parent);
    Node& copy = CreateNode(src->_name, copyParent);
    copy._active = src->_active;
    copy._position = src->_position;
    copy._rotation = src->_rotation;
    copy._scale = src->_scale;
    copy._z = src->_z;
    map.Add(src, &copy);
    copies.push_back(&copy);
  }
  // All components of all copies are made before the first OnCloned, so that hook can look up a
  // component on any copy.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    for (const auto& component : sources[i]->_components)
      copies[i]->_components.push_back(component->Clone(*copies[i]));
    copies[i]->ForgetLookups();  // a Clone may have looked while the list was filling
  }
  for (std::size_t i = 0; i < sources.size(); ++i)
    for (std::size_t c = 0; c < copies[i]->_components.size(); ++c)
      copies[i]->_components[c]->OnCloned(map);
  // The components were pushed straight into the nodes, so the change is marked here. The plain
  // form is enough: CreateNode has already cleared the quiet flags above each copy.
  copies.front()->GetScene().MarkTreeChanged();
  return *copies.front();
}

void Scene::AdoptRoot(Node& node) { node.Reattach(*this, nullptr, true); }

void Scene::Destroy(Node& node) {
  if (node._destroyed) return;
  // The entry goes to the scene that holds the node, even when Destroy is called on another one.
  Scene& owner = node.GetScene();
  node.MarkDestroyedRecursive();
  node._pendingDestroy = true;
  owner._pendingDestroy.push_back(&node);
}

// An entry left behind would dangle once the node is freed with an ancestor. Both lists are
// searched because a running flush has swapped its round into _flushing.
void Scene::Unpend(Node& node) {
  node._pendingDestroy = false;
  auto it = std::find(_pendingDestroy.begin(), _pendingDestroy.end(), &node);
  if (it != _pendingDestroy.end()) _pendingDestroy.erase(it);
  // Entries of the round being flushed are cleared, not erased: the flush walks that list.
  for (Node*& n : _flushing)
    if (n == &node) n = nullptr;
}

std::unique_ptr<Node> Scene::DetachFromOwner(Node& node) {
  auto& owner = node._parent ? node._parent->_children : node._scene->_roots;
  auto it = std::find_if(owner.begin(), owner.end(), [&node](const auto& p) { return p.get() == &node; });
  assert(it != owner.end() && "Scene: a node is missing from its owner's list");
  // Ownership is taken before the erase, so the erase drops only an empty pointer and the caller
  // decides when the node is freed.
  std::unique_ptr<Node> out = std::move(*it);
  owner.erase(it);
  return out;
}

// Returns whether some component was told for the first time, which lets the caller repeat the
// walk until it finds nothing. The loops use indices because a hook may grow the vectors.
bool Scene::NotifyDestroyed(Node& node) {
  bool any = false;
  for (std::size_t i = 0; i < node._components.size(); ++i) {
    Component* c = node._components[i].get();
    if (c->_destroyNotified) continue;
    // Set before the hook runs, so a repeated walk cannot notify the same component twice.
    c->_destroyNotified = true;
    any = true;
    if (auto* b = c->_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; b && b->_started)
      Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    for (std::size_t l = 0; l < _destroyListeners.size(); ++l) _destroyListeners[l].fn(*c);
  }
  // The call stands to the left of || so that it still runs when any is already true.
  for (std::size_t i = 0; i < node._children.size(); ++i)
    any = NotifyDestroyed(*node._children[i]) || any;
  return any;
}

void Scene::DestroySubtreeNow(Node& root) {
  // OnDestroy may move nodes into this subtree; notify until nothing new is found.
  while (NotifyDestroyed(root)) {
  }
  std::unique_ptr<Node> owned = DetachFromOwner(root);
  owned.reset();
  // The cached lists may still point into the freed subtree, and this makes the next pass rebuild
  // them first. Removal adds no behaviours, so the quiet flags can stay.
  MarkTreeChanged();
}

void Scene::FlushDestroyed() {
  if (_passDepth > 0 || _flushingNow) return;
  _flushingNow = true;
  // Nodes destroyed by an OnDestroy hook land in the emptied _pendingDestroy and are taken in the
  // next round of this loop.
  while (!_pendingDestroy.empty()) {
    _flushing.swap(_pendingDestroy);
    for (std::size_t i = 0; i < _flushing.size(); ++i) {
      Node* node = _flushing[i];
      if (!node) continue;
      _flushing[i] = nullptr;
      node->_pendingDestroy = false;
      DestroySubtreeNow(*node);
    }
    _flushing.clear();
  }
  _flushingNow = false;
}

void Scene::DestroyAllNow() {
  // Either guard, if still set, would make FlushDestroyed return at once and the roots would be
  // freed without OnDestroy.
  _passDepth = 0;
  _flushingNow = false;
  for (std::size_t i = 0; i < _roots.size(); ++i) Destroy(*_roots[i]);
  FlushDestroyed();
  // Roots made by OnDestroy hooks during the teardown go without hooks.
  _roots.clear();
}

Node* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // For "UI/Panel/Button" the head is "UI" and the root gets "Panel/Button". The first root with a
  // matching name settles the result; later ones of the same name are not tried.
  for (const auto& root : _roots) {
    if (root->_name != head) continue;
    return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Node* Scene::FindDeep(std::string_view name) const {
  for (const auto& root : _roots) {
    if (root->_name == name) return root.get();
    if (Node* found = root->FindDeep(name)) return found;
  }
  return nullptr;
}

Node* Scene::GetRoot(std::size_t index) const {
  return index < _roots.size() ? _roots[index].get() : nullptr;
}

void Scene::ForgetQuietSubtrees(Node& at) {
  // Climbs to the root because a rebuild stops at the first quiet node: clearing only the parent
  // would leave new behaviours hidden below a quiet grandparent.
  for (Node* n = &at; n != nullptr; n = n->_parent) n->_listsQuiet = false;
}

void Scene::CollectBehaviours(Node& node) {
  // An inactive node's subtree is inactive in the hierarchy: none of it runs.
  if (!node._active || node._listsQuiet) return;
  const std::size_t listedBefore = _starts.size() + _updates.size() + _fixedUpdates.size();
  for (const auto& c : node._components) {
    if (!c->_isBehaviour) continue;
    auto* b = static_cast<Behaviour*>(c.get());
    // Disabled behaviours are listed too. _enabled is tested just before each hook, so switching
    // it needs no rebuild.
    if (!b->_started) _starts.push_back(b);
    if (b->_wantsUpdate) _updates.push_back(b);
    if (b->_wantsFixedUpdate) _fixedUpdates.push_back(b);
  }
  for (const auto& child : node._children) CollectBehaviours(*child);
  // With 12 entries before and 12 after, the subtree listed nothing and is skipped next time; with
  // 13 it is walked again.
  node._listsQuiet = _starts.size() + _updates.size() + _fixedUpdates.size() == listedBefore;
}

void Scene::RebuildBehaviourList() {
  if (!_treeChanged) return;
  _treeChanged = false;
  _starts.clear();
  _updates.clear();
  _fixedUpdates.clear();
  for (const auto& root : _roots) CollectBehaviours(*root);
}

bool Scene::Runnable(const Behaviour& b) const {
  const Node& node = b.GetNode();
  // The scene test covers a node that a hook moved to another scene while its behaviour was still
  // listed here.
  return b._enabled && !node._destroyed && node._scene == this && node.ActiveInHierarchy();
}

bool Scene::RunnableInPass(const Behaviour& b) const {
  // Destroy and SetEnabled leave the lists alone; everything else that could make a listed
  // behaviour unrunnable sets _treeChanged.
  if (_treeChanged) return Runnable(b);
  return b._enabled && !b.GetNode()._destroyed;
}

void Scene::RunUpdate() {
  // A nested call from a hook would rebuild the lists that the outer pass is indexing.
  if (_passDepth > 0) return;
  RebuildBehaviourList();
  ++_passDepth;
  if (!_starts.empty()) {
    const std::size_t n = _starts.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = _starts[i];
      if (b->_started || !RunnableInPass(*b)) continue;
      // Set before the call, so a Start that throws is not tried again and the behaviour still
      // goes on to Update.
      b->_started = true;
      Guarded(*b, "Start", [b] { b->Start(); });
    }
    // Started ones leave the list (a rebuild, when something changed, refills it anyway).
    if (!_treeChanged) std::erase_if(_starts, [](const Behaviour* b) { return b->_started; });
  }
  const std::size_t n = _updates.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = _updates[i];
    // A behaviour that was disabled during the loop above has not started, so it gets no Update
    // before its Start.
    if (b->_started && RunnableInPass(*b)) Guarded(*b, "Update", [b] { b->Update(); });
  }
  --_passDepth;
}

void Scene::RunFixedUpdate() {
  if (_passDepth > 0) return;
  RebuildBehaviourList();
  ++_passDepth;
  const std::size_t n = _fixedUpdates.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = _fixedUpdates[i];
    // This pass runs no Start, so a new behaviour gets its first FixedUpdate only after a
    // RunUpdate has started it.
    if (b->_started && RunnableInPass(*b)) Guarded(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
  }
  --_passDepth;
}

template <typename Hook>
void Scene::Dispatch(Node& node, Hook&& hook) {
  // Keeps a hook from flushing destroyed nodes or starting a pass while this loop holds pointers
  // into the node.
  ++_passDepth;
  const std::size_t n = node._components.size();
  // n leaves out components added by a hook; the second test stops the loop if the list shrank.
  for (std::size_t i = 0; i < n && i < node._components.size(); ++i) {
    Component* c = node._components[i].get();
    if (!c->_isBehaviour) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (Runnable(*b)) hook(*b);
  }
  --_passDepth;
}

void Scene::DispatchCollisionEnter(Node& node, const Collision& collision) {
  Dispatch(node, [&collision](Behaviour& b) {
    Guarded(b, "OnCollisionEnter", [&] { b.OnCollisionEnter(collision); });
  });
}

void Scene::DispatchTriggerEnter(Node& node, const Collision& collision) {
  Dispatch(node, [&collision](Behaviour& b) {
    Guarded(b, "OnTriggerEnter", [&] { b.OnTriggerEnter(collision); });
  });
}

int Scene::AddComponentDestroyedListener(std::function<void(Component&)> listener) {
  // Handles count up and are not reused, so removing an old handle cannot hit a newer listener.
  const int handle = _nextListenerHandle++;
  _destroyListeners.push_back({handle, std::move(listener)});
  return handle;
}

void Scene::RemoveComponentDestroyedListener(int handle) {
  std::erase_if(_destroyListeners, [handle](const Listener& l) { return l.handle == handle; });
}

}  // namespace engine
