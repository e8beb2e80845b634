#pragma once
// A named tree of root nodes and the behaviours on them.
//
// Per frame (the Runtime calls these, see Runtime.h): RunUpdate() runs every pending Start, then
// every Update; RunFixedUpdate() runs every FixedUpdate once; FlushDestroyed() removes what
// Destroy() marked, calling OnDestroy first. Behaviours run in tree order (roots in order, each
// node before its children, components in the order they were added). The lists of behaviours
// (waiting for Start, wanting Update, wanting FixedUpdate) hold only those of nodes active in the
// hierarchy; they are cached and rebuilt only when the tree or a node's activity changes, so a
// frame of a large idle scene allocates nothing and pays nothing for inactive subtrees. A rebuild
// also skips every subtree that listed nothing the last time and has not changed since (a wall
// of started bricks that opt out of both passes), so a coin spawned among a thousand bricks
// costs a walk of what can run, not of the whole scene. Hooks may create, destroy and re-parent nodes while these calls run: new behaviours
// join in the next pass and destroyed ones get no further hooks.
//
// A scene can also hold services (SceneService), such as the physics world of its bodies; they
// outlive every node of the scene. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Collision.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// Base of per-scene services; destroyed after the scene's nodes.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

class Scene {
 public:
  explicit Scene(std::string name = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Set while the scene is added to a Runtime.
  Runtime* GetRuntime() const { return _runtime; }

  // A new empty node, the last child of `parent` (which must belong to this scene) or the last
  // root. Under a node already destroyed, the new node is destroyed with it.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // A deep copy of `templ` (from any scene or template library): the copy and its children take
  // the template's names, active flags, local transforms and z values, and every component is
  // Clone()d, then OnCloned() with the original -> copy map. The copy is the last child of
  // `parent` (which must belong to this scene) or the last root.
  Node& Instantiate(const Node& templ, Node* parent = nullptr);
  // Makes `node` (from this or any other scene, root or not) the last root of this scene with
  // its subtree, keeping its world transform.
  void AdoptRoot(Node& node);
  // Marks `node` and its subtree destroyed: no more hooks; removed by FlushDestroyed. Calling it
  // again on a destroyed node does nothing.
  void Destroy(Node& node);
  // Removes the destroyed subtrees: OnDestroy of their started behaviours (parents first), then
  // the destroy listeners of every component, then the nodes are freed. What OnDestroy destroys
  // goes in the same flush. Must not be called from inside RunUpdate/RunFixedUpdate (ignored).
  void FlushDestroyed();
  bool HasPendingDestroys() const { return !_pendingDestroy.empty(); }

  // The node at `path` ("root/child/..."), or nullptr.
  Node* Find(std::string_view path) const;
  // The first node named `name` anywhere in the scene, depth first, or nullptr.
  Node* FindDeep(std::string_view name) const;
  const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
  std::size_t RootCount() const { return _roots.size(); }
  Node* GetRoot(std::size_t index) const;
  // Nodes in the scene, destroyed ones included until they are flushed.
  std::size_t NodeCount() const { return _nodeCount; }
  // How many times the local transform of a watched node (Node::WatchTransformWrites) was
  // set, plus how many times a node left the scene. Unchanged between two readings means no
  // watched node moved in between.
  std::uint64_t TransformWrites() const { return _transformWrites; }

  // --- per-frame passes ---
  void RunUpdate();
  void RunFixedUpdate();
  // For the physics layer, after a step: the hook on every runnable behaviour of `node`.
  void DispatchCollisionEnter(Node& node, const Collision& collision);
  void DispatchTriggerEnter(Node& node, const Collision& collision);

  // Called for every component of a node that is being freed (after OnDestroy), and for every
  // component when the scene itself is destroyed. The Runtime uses it to stop the timers and
  // routines a component owns. Returns a handle for RemoveComponentDestroyedListener.
  int AddComponentDestroyedListener(std::function<void(Component&)> listener);
  void RemoveComponentDestroyedListener(int handle);

  // --- services ---
  template <typename T, typename... Args>
  T& AddService(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    _services.push_back(std::move(service));
    return ref;
  }
  template <typename T>
  T* GetService() const {
    for (const auto& s : _services)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

 private:
  friend class Node;
  friend class Runtime;
  friend class Behaviour;

  void MarkTreeChanged() { _treeChanged = true; }
  // The same, for a change at `at` that may add to the lists (a component or child added, an
  // activation, a move under it, a behaviour's passes turned on).
  void MarkTreeChanged(Node& at) {
    _treeChanged = true;
    ForgetQuietSubtrees(at);
  }
  // `at` and its ancestors may list something now; the next rebuild walks them again.
  static void ForgetQuietSubtrees(Node& at);
  void CountTransformWrite() { ++_transformWrites; }
  void RebuildBehaviourList();
  void CollectBehaviours(Node& node);
  bool Runnable(const Behaviour& b) const;
  // Runnable, taking the short way while nothing changed since the lists were built.
  bool RunnableInPass(const Behaviour& b) const;
  static std::unique_ptr<Node> DetachFromOwner(Node& node);
  // Takes `node` off the pending lists (it goes with a destroyed ancestor, or moves scene).
  void Unpend(Node& node);
  void DestroySubtreeNow(Node& root);
  bool NotifyDestroyed(Node& node);
  void DestroyAllNow();
  template <typename Hook>
  void Dispatch(Node& node, Hook&& hook);

  // Declared first so they are destroyed last, after the nodes.
  std::vector<std::unique_ptr<SceneService>> _services;
  std::string _name;
  Runtime* _runtime = nullptr;
  std::vector<std::unique_ptr<Node>> _roots;
  std::size_t _nodeCount = 0;

  // Behaviours of nodes active in the hierarchy, in tree order, as of the last rebuild.
  std::vector<Behaviour*> _starts;        // not started yet
  std::vector<Behaviour*> _updates;       // WantsUpdate
  std::vector<Behaviour*> _fixedUpdates;  // WantsFixedUpdate
  // Set by anything that can change those lists (nodes or components added, freed, moved,
  // (de)activated); while it is clear, a listed behaviour is runnable when it is enabled and
  // its node is not destroyed.
  bool _treeChanged = true;
  std::uint64_t _transformWrites = 0;
  int _passDepth = 0;

  std::vector<Node*> _pendingDestroy;
  std::vector<Node*> _flushing;
  bool _flushingNow = false;

  struct Listener {
    int handle;
    std::function<void(Component&)> fn;
  };
  std::vector<Listener> _destroyListeners;
  int _nextListenerHandle = 1;
};

}  // namespace engine
