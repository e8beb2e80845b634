#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Runtime.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

using physics::FromB2;
using physics::ToB2;

namespace {

// Components whose node is in a scene that has not stepped them into a world yet.
std::vector<Rigidbody2D*>& WaitingBodies() {
  static std::vector<Rigidbody2D*> list;
  return list;
}
std::vector<Collider2D*>& WaitingColliders() {
  static std::vector<Collider2D*> list;
  return list;
}

template <typename T>
void AddIndexed(std::vector<T*>& list, T& item, std::ptrdiff_t& index) {
  if (index >= 0) return;
  index = static_cast<std::ptrdiff_t>(list.size());
  list.push_back(&item);
}

// Swap-removes; `indexOf` gives access to an element's index field.
template <typename T, typename IndexOf>
bool RemoveIndexed(std::vector<T*>& list, std::ptrdiff_t& index, IndexOf indexOf) {
  if (index < 0) return false;
  const auto i = static_cast<std::size_t>(index);
  T* last = list.back();
  list[i] = last;
  indexOf(*last) = index;
  list.pop_back();
  index = -1;
  return true;
}

bool Live(const Collider2D& c) {
  const Node& n = c.GetNode();
  return c.IsEnabled() && !n.IsDestroyed() && n.ActiveInHierarchy();
}

}  // namespace

// Box2D calls BeginContact inside its step: only record.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsWorld& world) : _world(world) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!ca || !cb) return;  // fixtures made outside the components
    ContactRecord r;
    r.a = ca;
    r.b = cb;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    r.positionA = FromB2(ba->GetPosition());
    r.positionB = FromB2(bb->GetPosition());
    b2Vec2 point = ba->GetWorldCenter();
    if (!r.trigger) {
      const int count = contact->GetManifold()->pointCount;
      if (count > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        point.SetZero();
        for (int i = 0; i < count; ++i) point += wm.points[i];
        point *= 1.0f / static_cast<float>(count);
      }
    } else {
      point = bb->GetPosition();
    }
    r.point = FromB2(point);
    r.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(point));
    r.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(point));
    _world.Record(r);
  }

 private:
  PhysicsWorld& _world;
};

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (PhysicsWorld* w = scene.GetService<PhysicsWorld>()) return *w;
  return scene.AddService<PhysicsWorld>(scene);
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) { return scene.GetService<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(&scene),
      _world(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      _recorder(std::make_unique<ContactRecorder>(*this)) {
  _world->SetContactListener(_recorder.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  _anchor = _world->CreateBody(&def);
  _contacts.reserve(256);
  _jointQueue.reserve(64);
  _jointScratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components still holding Box2D objects of this world forget them (the b2World frees the
  // memory) and wait for a world again.
  for (Joint2D* j : _jointQueue) j->_queuedIn = nullptr;
  _jointQueue.clear();
  while (!_slots.empty()) _slots.back().rb->Unrealize(false, true);
  while (!_staticColliders.empty()) _staticColliders.back()->Unrealize(false, true);
  _contacts.clear();
  _world->SetContactListener(nullptr);
  _world.reset();
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    ReportError("PhysicsWorld::SetGravity: gravity must be finite; ignored.");
    return;
  }
  _world->SetGravity(ToB2(gravity));
  for (BodySlot& slot : _slots) slot.body->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
  _velocityIterations = std::max(1, velocityIterations);
  _positionIterations = std::max(1, positionIterations);
}

bool PhysicsWorld::ContinuousCollision() const { return _world->GetContinuousPhysics(); }

void PhysicsWorld::SetContinuousCollision(bool on) { _world->SetContinuousPhysics(on); }

std::size_t PhysicsWorld::BodyCount() const { return _slots.size() + _staticColliders.size(); }

std::size_t PhysicsWorld::AwakeBodyCount() const {
  std::size_t n = 0;
  for (const BodySlot& slot : _slots)
    if (slot.body->IsAwake() && slot.body->IsEnabled()) ++n;
  return n;
}

std::size_t PhysicsWorld::JointCount() const { return static_cast<std::size_t>(_world->GetJointCount()); }

// --- waiting lists ---

void PhysicsWorld::Wait(Rigidbody2D& body) { AddIndexed(WaitingBodies(), body, body._pendingIndex); }
void PhysicsWorld::Unwait(Rigidbody2D& body) {
  RemoveIndexed(WaitingBodies(), body._pendingIndex, [](Rigidbody2D& b) -> std::ptrdiff_t& { return b._pendingIndex; });
}
void PhysicsWorld::Wait(Collider2D& collider) { AddIndexed(WaitingColliders(), collider, collider._pendingIndex); }
void PhysicsWorld::Unwait(Collider2D& collider) {
  RemoveIndexed(WaitingColliders(), collider._pendingIndex, [](Collider2D& c) -> std::ptrdiff_t& { return c._pendingIndex; });
}

void PhysicsWorld::EnsureWorlds(const Runtime& runtime) {
  auto ensure = [&runtime](const Component& c) {
    Scene& s = c.GetNode().GetScene();
    if (s.GetRuntime() == &runtime && !Find(s)) Of(s);
  };
  for (const Rigidbody2D* b : WaitingBodies()) ensure(*b);
  for (const Collider2D* c : WaitingColliders()) ensure(*c);
}

// --- registration ---

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  if (body._worldIndex >= 0) return;
  Node& node = body.GetNode();
  BodySlot slot;
  slot.node = &node;
  slot.body = body._body;
  slot.rb = &body;
  slot.version = node.TransformVersion();
  node.WatchTransformWrites();
  slot.wasAwake = body._body->IsAwake();
  slot.enabled = body._body->IsEnabled();
  for (const Node* p = node.Parent(); p != nullptr; p = p->Parent()) {
    ++slot.depth;
    if (p->GetComponent<Rigidbody2D>()) slot.underBody = true;
  }
  if (!_bodiesSorted) {
    body._worldIndex = static_cast<std::ptrdiff_t>(_slots.size());
    _slots.push_back(slot);
    return;
  }
  // Kept in depth order without a full sort: the slot goes after the last one of its depth
  // (bodies made during play, such as coins beyond the pool's, would otherwise sort every slot).
  const auto at = std::upper_bound(_slots.begin(), _slots.end(), slot.depth,
                                   [](int depth, const BodySlot& s) { return depth < s.depth; });
  const auto index = static_cast<std::size_t>(at - _slots.begin());
  _slots.insert(at, slot);
  for (std::size_t i = index; i < _slots.size(); ++i) _slots[i].rb->_worldIndex = static_cast<std::ptrdiff_t>(i);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  if (body._worldIndex < 0) return;
  const auto i = static_cast<std::size_t>(body._worldIndex);
  _slots[i] = _slots.back();
  _slots[i].rb->_worldIndex = static_cast<std::ptrdiff_t>(i);
  _slots.pop_back();
  body._worldIndex = -1;
  // Only slot i moved: the order holds when it fits between its neighbours.
  if (i < _slots.size() && ((i > 0 && _slots[i - 1].depth > _slots[i].depth) ||
                            (i + 1 < _slots.size() && _slots[i].depth > _slots[i + 1].depth)))
    _bodiesSorted = false;
}

void PhysicsWorld::AddStaticCollider(Collider2D& collider) {
  AddIndexed(_staticColliders, collider, collider._worldIndex);
}

void PhysicsWorld::RemoveStaticCollider(Collider2D& collider) {
  RemoveIndexed(_staticColliders, collider._worldIndex, [](Collider2D& c) -> std::ptrdiff_t& { return c._worldIndex; });
}

void PhysicsWorld::QueueJoint(Joint2D& joint) {
  if (joint._queuedIn) return;
  joint._queuedIn = this;
  _jointQueue.push_back(&joint);
}

void PhysicsWorld::UnqueueJoint(Joint2D& joint) {
  if (joint._queuedIn != this) return;
  joint._queuedIn = nullptr;
  std::erase(_jointQueue, &joint);
}

void PhysicsWorld::Record(const ContactRecord& record) { _contacts.push_back(record); }

void PhysicsWorld::ForgetContacts(const Collider2D& collider) {
  if (_contacts.empty()) return;
  if (_dispatching) {
    // The dispatch loop walks the list: blank the entries instead of erasing them.
    for (ContactRecord& r : _contacts)
      if (r.a == &collider || r.b == &collider) r.a = r.b = nullptr;
    return;
  }
  std::erase_if(_contacts, [&collider](const ContactRecord& r) { return r.a == &collider || r.b == &collider; });
}

// --- the step ---

void PhysicsWorld::Step(float dt) {
  if (_dispatching || _stepping) {
    ReportError("PhysicsWorld::Step was called from inside a physics step or contact dispatch; ignored.");
    return;
  }
  Prepare();
  if (!(dt > 0.0f)) return;
  _stepping = true;
  _world->Step(dt, _velocityIterations, _positionIterations);
  _stepping = false;
  ++_stepCount;
  SyncToNodes();
}

void PhysicsWorld::Prepare() {
  if (_dispatching || _stepping) {
    ReportError("PhysicsWorld::Prepare was called from inside a physics step or contact dispatch; ignored.");
    return;
  }
  RealizePending();
  SyncFromNodes();
  CreateQueuedJoints();
}

void PhysicsWorld::RealizePending() {
  // Backwards: realizing swap-removes the current entry, bringing in one already visited.
  auto& bodies = WaitingBodies();
  for (std::size_t i = bodies.size(); i-- > 0;) {
    if (i >= bodies.size()) continue;
    Rigidbody2D* b = bodies[i];
    const Node& n = b->GetNode();
    if (&n.GetScene() == _scene && !n.IsDestroyed()) b->Realize(*this);
  }
  auto& colliders = WaitingColliders();
  for (std::size_t i = colliders.size(); i-- > 0;) {
    if (i >= colliders.size()) continue;
    Collider2D* c = colliders[i];
    const Node& n = c->GetNode();
    if (&n.GetScene() == _scene && !n.IsDestroyed()) c->Realize(*this);
  }
}

void PhysicsWorld::SyncFromNodes() {
  // Only the node's transform version is read per body: a move to another scene re-parents the
  // node, which bumps it too. When no node of the scene was written since every body last
  // matched its node, there is nothing to read.
  const bool anyWrite = _scene->TransformWrites() != _seenTransformWrites;
  for (std::size_t i = anyWrite ? _slots.size() : 0; i-- > 0;) {
    if (i >= _slots.size()) continue;
    const BodySlot& slot = _slots[i];
    // A disabled body is caught up when it is enabled again: the version check below sees
    // whatever gameplay did to its node meanwhile, a move to another scene included.
    if (!slot.enabled || slot.node->TransformVersion() == slot.version) continue;
    Rigidbody2D* b = slot.rb;
    if (&slot.node->GetScene() != _scene) {
      b->Unrealize(true, true);  // moved to another scene: its world takes it over
      continue;
    }
    b->PushNodePose();
  }
  _seenTransformWrites = _scene->TransformWrites();
  for (std::size_t i = _staticColliders.size(); i-- > 0;) {
    if (i >= _staticColliders.size()) continue;
    Collider2D* c = _staticColliders[i];
    Node& n = c->GetNode();
    if (&n.GetScene() != _scene) {
      c->Unrealize(true, true);
      continue;
    }
    if (n.IsDestroyed()) {
      if (c->_ownBody->IsEnabled()) c->_ownBody->SetEnabled(false);
      continue;
    }
    if (n.TransformVersion() != c->_syncedVersion) c->PushOwnBodyPose();
  }
}

void PhysicsWorld::CreateQueuedJoints() {
  if (_jointQueue.empty()) return;
  _jointScratch.swap(_jointQueue);
  for (Joint2D* j : _jointScratch) j->_queuedIn = nullptr;
  for (Joint2D* j : _jointScratch)
    if (!j->_joint) j->TryCreate();
  _jointScratch.clear();
}

void PhysicsWorld::SortBodiesIfNeeded() {
  if (_bodiesSorted) return;
  std::stable_sort(_slots.begin(), _slots.end(), [](const BodySlot& x, const BodySlot& y) { return x.depth < y.depth; });
  for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i].rb->_worldIndex = static_cast<std::ptrdiff_t>(i);
  _bodiesSorted = true;
}

void PhysicsWorld::SyncToNodes() {
  SortBodiesIfNeeded();
  // The poses written here match their bodies; count them as seen unless something else was
  // written since SyncFromNodes looked.
  const bool inStep = _scene->TransformWrites() == _seenTransformWrites;
  // Most bodies sleep: the loop is bound by fetching each body's flags, so ask for them ahead.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = _slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(_slots[i + kAhead].body);
    BodySlot& slot = _slots[i];
    if (!slot.enabled) {
      slot.wasAwake = false;
      continue;
    }
    const b2Body* body = slot.body;
    const bool awake = body->IsAwake();
    if (awake || slot.wasAwake) {
      if (body->GetType() != b2_staticBody) slot.rb->PullNodePose();
    } else if (slot.underBody) {
      // Asleep under a body that moved: the node went along with its parent; put it back.
      const Node& n = *slot.node;
      const Vec2 p = n.WorldPosition();
      const b2Vec2 q = body->GetPosition();
      if (std::fabs(p.x - q.x) > 1e-6f || std::fabs(p.y - q.y) > 1e-6f ||
          std::fabs(n.WorldRotation() * kDegToRad - body->GetAngle()) > 1e-6f)
        slot.rb->PullNodePose();
    }
    slot.wasAwake = awake;
  }
  if (inStep) _seenTransformWrites = _scene->TransformWrites();
}

// --- contacts ---

void PhysicsWorld::DispatchContacts() {
  if (_dispatching || _stepping) return;
  _dispatching = true;
  for (std::size_t i = 0; i < _contacts.size(); ++i) {
    const ContactRecord r = _contacts[i];
    if (!r.a || !r.b || !Live(*r.a) || !Live(*r.b)) continue;
    DeliverTo(*r.a, *r.b, r.trigger, r.trigger ? r.positionB : r.point, r.velocityB - r.velocityA);
    // The first side's handlers may have destroyed, hidden or switched off either side.
    if (!_contacts[i].a || !Live(*r.a) || !Live(*r.b)) continue;
    DeliverTo(*r.b, *r.a, r.trigger, r.trigger ? r.positionA : r.point, r.velocityA - r.velocityB);
  }
  _contacts.clear();
  _dispatching = false;
}

void PhysicsWorld::DeliverTo(Collider2D& self, Collider2D& other, bool trigger, Vec2 point, Vec2 relativeVelocity) {
  Collision collision;
  collision.other = &other.GetNode();
  collision.point = point;
  collision.relativeVelocity = relativeVelocity;
  Node& node = self.GetNode();
  auto deliver = [&](Node& target) {
    if (trigger)
      target.GetScene().DispatchTriggerEnter(target, collision);
    else
      target.GetScene().DispatchCollisionEnter(target, collision);
  };
  deliver(node);
  // A collider on a child node also reports to the node of the body it belongs to.
  Rigidbody2D* body = self.AttachedBody();
  if (body && &body->GetNode() != &node) {
    Node& bodyNode = body->GetNode();
    if (!bodyNode.IsDestroyed() && bodyNode.ActiveInHierarchy() && !other.GetNode().IsDestroyed()) deliver(bodyNode);
  }
}

}  // namespace engine
