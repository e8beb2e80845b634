#pragma once
// A named scene object: an active flag, a 2D transform, an ordered list of children and a list
// of components. Nodes are made only by a Scene (CreateNode, Instantiate, scene loading); a
// node is owned by its parent, a root node by its Scene, and every node knows its Scene.
//
// Transform: local position (world units), local rotation about z in degrees, counter-clockwise,
// and local scale, applied scale -> rotate -> translate. World values come through the parents:
// WorldMatrix() = parent's WorldMatrix() * LocalMatrix(). WorldRotation() is the sum of the local
// rotations and LossyScale() the product of the local scales; both are exact while no parent
// combines a non-uniform scale with a rotated child. The z value only orders drawing.
//
// Component lookups by type are remembered: GetComponent<T> scans the components (a
// dynamic_cast each) the first time a node is asked for T and answers from a small per-node
// memory afterwards, until a component is added. Hot paths (the bot's and the wall's checks of
// a thousand bricks every frame) cost a comparison of keys then.
//
// Names are compared as exact strings. A node pointer stays valid until the end of the frame
// in which the node is destroyed (Scene::Destroy, then Scene::FlushDestroyed). Whatever may hold
// a node longer than that (a tween on its transform) keeps its LivenessToken() beside the pointer.

#include "engine/core/Component.h"
#include "engine/math/Affine2.h"
#include "engine/math/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class Node {
 public:
  // Only a Scene can make the key, so only a Scene makes nodes.
  class Key {
    friend class Scene;
    Key() = default;
  };
  Node(Key, Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Scene& GetScene() const { return *_scene; }

  // --- activity ---
  void SetActive(bool active);
  bool ActiveSelf() const { return _active; }
  // This node and every ancestor are active.
  bool ActiveInHierarchy() const;
  // Scene::Destroy was called on this node or an ancestor; it goes at the end of the frame.
  bool IsDestroyed() const { return _destroyed; }
  // A token that expires when this node is freed (the flush after Destroy, or the unloading of
  // its scene). While it has not expired, a pointer to this node is valid; test IsDestroyed()
  // too to stop as soon as Destroy is called. Made on the first call, shared by later ones.
  std::weak_ptr<const void> LivenessToken() const;

  // --- transform ---
  Vec2 LocalPosition() const { return _position; }
  void SetLocalPosition(Vec2 position);
  float LocalRotation() const { return _rotation; }
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return _scale; }
  void SetLocalScale(Vec2 scale);

  Affine2 LocalMatrix() const { return Affine2::Trs(_position, _rotation, _scale); }
  Affine2 WorldMatrix() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);
  float WorldRotation() const;
  void SetWorldRotation(float degrees);
  Vec2 LossyScale() const;
  // A point in this node's local space -> world space, and back. Through a zero scale the
  // inverse maps the collapsed axis to 0.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  float Z() const { return _z; }
  void SetZ(float z) { _z = z; }

  // Bumped on every change of this node's local transform (not its parents'); lets layers that
  // mirror a pose (physics bodies) notice that gameplay moved a node.
  std::uint32_t TransformVersion() const { return _transformVersion; }
  // From now on, changes of this node's local transform also count in its scene's
  // TransformWrites(). The physics world asks it of every node that carries a body, so that a
  // step in which gameplay moved no such node skips looking at them. Never turned off.
  void WatchTransformWrites() { _transformWatched = true; }

  // --- hierarchy ---
  Node* Parent() const { return _parent; }
  // Moves this node under `parent` (nullptr: a root of the parent's scene, or of its own), as
  // the last child. keepWorld keeps the world position, rotation and scale; otherwise the local
  // values are kept. Moving under another scene's node moves the subtree into that scene.
  // Returns false, changing nothing, when `parent` is this node or one of its descendants.
  bool SetParent(Node* parent, bool keepWorld = true);
  std::size_t ChildCount() const { return _children.size(); }
  // Child `index` in order; nullptr when out of range.
  Node* GetChild(std::size_t index) const;
  // Position among the parent's children (or among the scene's roots).
  std::size_t SiblingIndex() const;
  // True when `ancestor` is a proper ancestor of this node.
  bool IsChildOf(const Node& ancestor) const;

  // The node at `path` ("a/b/c", names of children below this node), or nullptr. Each step
  // takes the first child with that exact name; inactive nodes are found too.
  Node* Find(std::string_view path) const;
  // The first descendant named `name`, depth first in child order, or nullptr.
  Node* FindDeep(std::string_view name) const;
  // "root/.../this", for messages.
  std::string Path() const;

  // --- components ---
  // Makes a T(node, args...) on this node. A Behaviour added here gets its Start in the next
  // update pass of the scene.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // The first component of type T (or derived from it), or nullptr.
  template <typename T>
  T* GetComponent() const {
    const void* key = LookupKey<std::remove_cv_t<T>>();
    for (std::uint8_t i = 0; i < _lookupCount; ++i)
      if (_lookups[i].key == key) return static_cast<T*>(_lookups[i].found);
    T* found = nullptr;
    for (const auto& c : _components)
      if ((found = dynamic_cast<T*>(c.get())) != nullptr) break;
    Remember(key, const_cast<std::remove_cv_t<T>*>(found));
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first T on this node or a descendant, depth first. Without includeInactive, nodes that
  // are not active in the hierarchy are skipped (with their subtrees).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindComponentDeep<T>(includeInactive);
  }
  std::size_t ComponentCount() const { return _components.size(); }
  Component* ComponentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
  }

 private:
  friend class Scene;

  // One key per component type, for the lookup memory.
  template <typename T>
  static const void* LookupKey() {
    static const char key = 0;
    return &key;
  }
  struct Lookup {
    const void* key;
    void* found;  // a T* (nullptr: the node has no T)
  };
  static constexpr std::uint8_t kLookupSlots = 4;
  void Remember(const void* key, void* found) const;
  // Forgets the remembered lookups (a component was added).
  void ForgetLookups() const { _lookupCount = 0; }

  template <typename T>
  T* FindComponentDeep(bool includeInactive) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (!includeInactive && !child->_active) continue;
      if (T* t = child->FindComponentDeep<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  void Attach(std::unique_ptr<Component> component);
  void Reattach(Scene& scene, Node* parent, bool keepWorld);
  // Bumps the transform version (and the scene's count of writes when watched).
  void TouchTransform();
  void NotifyActiveChanged(bool active);
  void SetSceneRecursive(Scene& scene);
  void MarkDestroyedRecursive();
  std::size_t CountSubtree() const;
  void MovePendingTo(Scene& from, Scene& to);

  Scene* _scene;
  Node* _parent = nullptr;
  std::string _name;
  bool _active = true;
  bool _destroyed = false;
  bool _pendingDestroy = false;  // in its scene's pending list (the root of a Destroy call)
  bool _listsQuiet = false;      // its subtree put nothing in the scene's behaviour lists at the
                                 // last rebuild and nothing that could has happened in it since
  Vec2 _position;
  float _rotation = 0.0f;
  Vec2 _scale{1.0f, 1.0f};
  float _z = 0.0f;
  std::uint32_t _transformVersion = 0;
  bool _transformWatched = false;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable Lookup _lookups[kLookupSlots] = {};
  mutable std::uint8_t _lookupCount = 0;
  mutable std::uint8_t _nextLookupSlot = 0;
  bool _lookupsOff = false;  // while the components are destroyed
  mutable std::shared_ptr<const void> _liveness;  // see LivenessToken(); released first in ~Node
};

}  // namespace engine
