#pragma once
// Base of everything attached to a Node. A component is created on its node
// (Node::AddComponent) and owned by it; it dies with the node at the end of the frame the node is
// destroyed in. To be copied with a template, a type derives through Cloneable<Self, Base>,
// which copy-constructs it: each type's copy constructor copies its own fields.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;
class Scene;
class Runtime;
class Component;

// Original -> copy lookup while a template is copied (Scene::Instantiate). Components that point
// at nodes or components inside their own template use it in OnCloned to point at the copies;
// pointers to anything outside the copied tree are returned unchanged.
class CloneMap {
 public:
  Node* Map(Node* original) const;
  // The copy of component `original` when it lives in the copied tree, else `original`.
  template <typename T>
  T* Map(T* original) const {
    return static_cast<T*>(MapComponent(original));
  }

  void Add(const Node* original, Node* copy) { _pairs.emplace_back(original, copy); }
  void Clear() { _pairs.clear(); }

 private:
  Component* MapComponent(Component* original) const;
  std::vector<std::pair<const Node*, Node*>> _pairs;
};

class Component {
 public:
  explicit Component(Node& node) : _node(&node) {}
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *_node; }
  Scene& GetScene() const;
  // The runtime the node's scene runs in; nullptr for scenes not added to one (templates).
  Runtime* GetRuntime() const;

  // A copy of this component for the copied node `into` (see Cloneable). Instantiate adds it.
  virtual std::unique_ptr<Component> Clone(Node& into) const = 0;
  // After the whole template copy exists: remap pointers into the copied tree through `map`.
  virtual void OnCloned(const CloneMap& /*map*/) {}
  // The node's ActiveInHierarchy changed (SetActive on it or an ancestor, or a re-parent).
  virtual void OnActiveInHierarchyChanged(bool /*active*/) {}
  // The node was moved under another parent (Node::SetParent, Scene::AdoptRoot); called on the
  // moved node's own components only, after the move. `oldParent` (nullptr: it was a root) is
  // still alive.
  virtual void OnParentChanged(Node* /*oldParent*/) {}

 protected:
  // Copies for Clone; the copy is then moved onto its new node.
  Component(const Component&) = default;
  void RebindForClone(Node& into) { _node = &into; }
  // For Behaviour's constructor: lets the scene tell behaviours apart without a cast.
  void MarkBehaviour() { _isBehaviour = true; }

 private:
  friend class Scene;
  Node* _node;
  bool _destroyNotified = false;  // destroy listeners have seen this component
  bool _isBehaviour = false;      // derives from Behaviour (copied with the component)
};

// Derive `class Foo : public engine::Cloneable<Foo, engine::Behaviour>` to get Clone() from
// Foo's copy constructor. Constructors of Base are inherited.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;

  std::unique_ptr<Component> Clone(Node& into) const override {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    copy->RebindForClone(into);
    return copy;
  }
};

}  // namespace engine
