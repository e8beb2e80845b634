/*
 * Implements the scene tree: ownership of children and components, activity, transforms, lookups
 * by path or name, and moves between parents and scenes. A node stores only local values, and
 * world values are worked out by walking up the parents on demand. Changes to the tree or to
 * activity are passed to the scene, whose behaviour lists, node count and pending-destroy list
 * must stay in step. Moves go through Reattach, which updates ownership and scene bookkeeping
 * before it calls hooks.
 */
#include "engine/core/Node.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

Node::Node(Key, Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
  ++_scene->_nodeCount;
}

Node::~Node() {
  // Holders of the token stop touching this node from here on.
  _liveness.reset();
  // Components first (they may still look at their node), then the children. What they find
  // while they go is looked up afresh.
  _lookupsOff = true;
  ForgetLookups();
  _components.clear();
  _children.clear();
  // The children have already taken themselves off the count, so this removes only the node
  // itself.
  --_scene->_nodeCount;
}

void Node::SetActive(bool active) {
  if (_active == active) return;
  // The node's own flag can change without changing its effective state: under an inactive parent,
  // before and after are both false and no hook is called.
  const bool before = ActiveInHierarchy();
  _active = active;
  const bool after = ActiveInHierarchy();
  // Under an inactive ancestor the lists change only when that one is activated, but what it
  // finds then differs from what the quiet marks remember.
  Scene::ForgetQuietSubtrees(*this);
  if (before != after) {
    _scene->MarkTreeChanged();  // the scene's behaviour lists follow activity
    NotifyActiveChanged(after);
  }
}

// The token is made on first request. The node holds the only strong reference it keeps for this
// purpose, so the weak one can expire when the destructor resets it.
std::weak_ptr<const void> Node::LivenessToken() const {
  if (!_liveness) _liveness = std::make_shared<bool>(true);
  return _liveness;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->_parent)
    if (!n->_active) return false;
  return true;
}

void Node::NotifyActiveChanged(bool active) {
  // Both loops use an index and read the size again on each turn, because a hook may add
  // components or children and reallocate the vector.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnActiveInHierarchyChanged(active);
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i]->_active) _children[i]->NotifyActiveChanged(active);
}

void Node::SetLocalPosition(Vec2 position) {
  _position = position;
  TouchTransform();
}

void Node::SetLocalRotation(float degrees) {
  _rotation = degrees;
  TouchTransform();
}

void Node::SetLocalScale(Vec2 scale) {
  _scale = scale;
  TouchTransform();
}

Affine2 Node::WorldMatrix() const {
  return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 Node::WorldPosition() const { return _parent ? _parent->TransformPoint(_position) : _position; }

void Node::SetWorldPosition(Vec2 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

float Node::WorldRotation() const {
  return _parent ? _parent->WorldRotation() + _rotation : _rotation;
}

void Node::SetWorldRotation(float degrees) {
  SetLocalRotation(_parent ? degrees - _parent->WorldRotation() : degrees);
}

// Multiplies scales per axis and ignores rotation: a parent of (2, 3) and a child of (0.5, 1) give
// (1, 3).
Vec2 Node::LossyScale() const {
  if (!_parent) return _scale;
  const Vec2 p = _parent->LossyScale();
  return {p.x * _scale.x, p.y * _scale.y};
}

Vec2 Node::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }

// Undoes the transforms from the root down, taking off position, then rotation, then scale. For a
// root at (10, 0), turned 90 degrees with scale 2, world (10, 4) becomes (0, 4), then (4, 0), then
// (2, 0). An axis with zero scale cannot be inverted and gives 0.
Vec2 Node::InverseTransformPoint(Vec2 world) const {
  const Vec2 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  const Vec2 d = inParent - _position;
  Vec2 unrotated = d;  // most parents (a pool, a folder node) are not turned: no trigonometry
  if (_rotation != 0.0f) {
    const float r = -_rotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    unrotated = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }
  return {_scale.x != 0.0f ? unrotated.x / _scale.x : 0.0f,
          _scale.y != 0.0f ? unrotated.y / _scale.y : 0.0f};
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = _parent; n != nullptr; n = n->_parent)
    if (n == &ancestor) return true;
  return false;
}

Node* Node::GetChild(std::size_t index) const {
  return index < _children.size() ? _children[index].get() : nullptr;
}

std::size_t Node::SiblingIndex() const {
  const auto& owner = _parent ? _parent->_children : _scene->_roots;
  for (std::size_t i = 0; i < owner.size(); ++i)
    if (owner[i].get() == this) return i;
  return 0;
}

namespace {
// Splits off the first '/'-separated segment of `path`.
std::string_view NextSegment(std::string_view& path) {
  const auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  return head;
}
}  // namespace

Node* Node::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Node* current = this;
  bool more = true;
  while (more) {
    // Must be read before NextSegment shortens the path. A trailing slash therefore asks for one
    // more segment: "a/" looks under "a" for a child with an empty name.
    more = path.find('/') != std::string_view::npos;
    const std::string_view segment = NextSegment(path);
    const Node* next = nullptr;
    for (const auto& child : current->_children)
      if (child->_name == segment) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

// Searches depth first, so a match inside an earlier child wins over a later direct child.
Node* Node::FindDeep(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name) return child.get();
    if (Node* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  if (!_parent) return _name;
  return _parent->Path() + "/" + _name;
}

void Node::Remember(const void* key, void* found) const {
  if (_lookupsOff) return;
  if (_lookupCount < kLookupSlots) {
    _lookups[_lookupCount++] = {key, found};
    return;
  }
  // With the slots full, new entries overwrite them in turn.
  _lookups[_nextLookupSlot] = {key, found};
  _nextLookupSlot = static_cast<std::uint8_t>((_nextLookupSlot + 1) % kLookupSlots);
}

void Node::Attach(std::unique_ptr<Component> component) {
  ForgetLookups();
  _components.push_back(std::move(component));
  _scene->MarkTreeChanged(*this);
}

void Node::TouchTransform() {
  // Only this node's version rises; a descendant's version does not show that an ancestor moved.
  ++_transformVersion;
  if (_transformWatched) _scene->CountTransformWrite();
}

void Node::SetSceneRecursive(Scene& scene) {
  // The scene it leaves sees a write too, so that its physics looks at its bodies again.
  if (_scene != &scene) _scene->CountTransformWrite();
  _scene = &scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

void Node::MarkDestroyedRecursive() {
  _destroyed = true;
  for (auto& child : _children) {
    // A destroyed child of a destroyed node goes with it; it no longer needs its own entry.
    if (child->_pendingDestroy) _scene->Unpend(*child);
    child->MarkDestroyedRecursive();
  }
}

std::size_t Node::CountSubtree() const {
  std::size_t n = 1;
  for (const auto& child : _children) n += child->CountSubtree();
  return n;
}

void Node::MovePendingTo(Scene& from, Scene& to) {
  if (_pendingDestroy) {
    from.Unpend(*this);
    // Set again after Unpend, so that the flag agrees with the entry in the new scene's list.
    _pendingDestroy = true;
    to._pendingDestroy.push_back(this);
  }
  for (auto& child : _children) child->MovePendingTo(from, to);
}

bool Node::SetParent(Node* parent, bool keepWorld) {
  // Moving a node below itself would make a cycle that the walks up the parents never leave.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    assert(!"Node::SetParent: the new parent is the node itself or one of its descendants");
    return false;
  }
  Reattach(parent ? *parent->_scene : *_scene, parent, keepWorld);
  return true;
}

void Node::Reattach(Scene& newScene, Node* parent, bool keepWorld) {
  Scene& oldScene = *_scene;
  // The scene is compared too, because a root moving to another scene has a null parent before and
  // after.
  if (parent == _parent && &newScene == &oldScene) return;
  Node* const oldParent = _parent;

  // World values and activity depend on the parent chain, so they are read before the parent
  // changes.
  const Vec2 worldPos = WorldPosition();
  const float worldRot = WorldRotation();
  const Vec2 worldScale = LossyScale();
  const bool wasActive = ActiveInHierarchy();

  // This pointer alone keeps the node alive until the new owner takes it.
  std::unique_ptr<Node> self = Scene::DetachFromOwner(*this);
  _parent = parent;
  if (parent)
    parent->_children.push_back(std::move(self));
  else
    newScene._roots.push_back(std::move(self));

  if (&newScene != &oldScene) {
    // The whole subtree changes scene, so the count moves by its full size.
    const std::size_t n = CountSubtree();
    oldScene._nodeCount -= n;
    newScene._nodeCount += n;
    SetSceneRecursive(newScene);
    MovePendingTo(oldScene, newScene);
    oldScene.MarkTreeChanged();
  }
  newScene.MarkTreeChanged(*this);

  // Keep "pending exactly when destroyed under a live parent".
  if (parent && parent->_destroyed) {
    if (_pendingDestroy) newScene.Unpend(*this);
    if (!_destroyed) MarkDestroyedRecursive();
  } else if (_destroyed && !_pendingDestroy) {
    _pendingDestroy = true;
    newScene._pendingDestroy.push_back(this);
  }

  if (keepWorld) {
    float localRot = worldRot;
    Vec2 localScale = worldScale;
    if (parent) {
      localRot -= parent->WorldRotation();
      const Vec2 ps = parent->LossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally. Under a zero parent scale
      // no local value can restore it, so the old one stays.
      localScale.x = ps.x != 0.0f ? worldScale.x / ps.x : _scale.x;
      localScale.y = ps.y != 0.0f ? worldScale.y / ps.y : _scale.y;
    }
    _rotation = localRot;
    _scale = localScale;
    _position = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  // Needed even without keepWorld, since the same local values under a new parent give another
  // world placement.
  TouchTransform();

  const bool nowActive = ActiveInHierarchy();
  // Hooks run last, so they see the finished tree, scene and transform.
  if (wasActive != nowActive) NotifyActiveChanged(nowActive);
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnParentChanged(oldParent);
}

}  // namespace engine
