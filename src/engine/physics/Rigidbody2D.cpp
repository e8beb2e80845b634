/*
 * Holds a body's settings and motion, and mirrors them into a Box2D body for as long as one
 * exists. Without a body, setters change only the members and forces add up in pending sums;
 * Realize builds the body from these, and Unrealize saves its velocity again before letting go.
 * PushNodePose carries a moved node into the body, and PullNodePose carries the stepped body back
 * to the node while recording the two poses DrawnPose blends. Both use this body's slot in the
 * world, whose stored transform version tells whether the node was moved since, so they need a
 * realized body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

using physics::FromB2;
using physics::ToB2;

namespace {

// Dynamic leaves the switch for the final return, so a value outside the enum also yields a
// dynamic body.
b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

int DepthOf(const Node& node) {
  int depth = 0;
  for (const Node* p = node.Parent(); p != nullptr; p = p->Parent()) ++depth;
  return depth;
}

// Looks at ancestors only: a body on the node itself does not count.
bool UnderBody(const Node& node) {
  for (const Node* p = node.Parent(); p != nullptr; p = p->Parent())
    if (p->GetComponent<Rigidbody2D>()) return true;
  return false;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::Rigidbody2D(Node& node) : Cloneable(node) { PhysicsWorld::Wait(*this); }

// Velocities go through the accessors, so copying a live body takes its present motion rather than
// the stored members. Pending forces, colliders, joints and step poses are not copied; the new
// component has no Box2D body and waits for one.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable(other),
      _type(other._type),
      _mass(other._mass),
      _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping),
      _gravityScale(other._gravityScale),
      _fixedRotation(other._fixedRotation),
      _bullet(other._bullet),
      _allowSleep(other._allowSleep),
      _startAwake(other._startAwake),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {
  PhysicsWorld::Wait(*this);
}

Rigidbody2D::~Rigidbody2D() {
  // Unrealize returns at once when there is no body, so Unwait is still needed to take a waiting
  // component off the list.
  Unrealize(true, false);
  PhysicsWorld::Unwait(*this);
  // Joints on this node or connected to this body forget it.
  const std::vector<Joint2D*> joints = std::move(_joints);
  // The list is moved to a local first, so a callback that reaches RemoveJoint cannot change the
  // vector being walked. The colliders below are handled the same way.
  _joints.clear();
  for (Joint2D* j : joints) j->OnBodyGone(*this);
  const std::vector<Collider2D*> colliders = std::move(_colliders);
  _colliders.clear();
  for (Collider2D* c : colliders) c->OnBodyGone();
}

bool Rigidbody2D::ReadFields(const nlohmann::json& f, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(f, {"bodyType", "mass", "linearDamping", "angularDamping", "gravityScale", "fixedRotation",
                            "bullet", "allowSleep", "awake", "velocity", "angularVelocity"},
                        error))
    return false;
  std::string type;
  if (!fields::Read(f, "bodyType", type, error)) return false;
  if (f.contains("bodyType")) {
    if (type == "dynamic") _type = BodyType::Dynamic;
    else if (type == "kinematic") _type = BodyType::Kinematic;
    else if (type == "static") _type = BodyType::Static;
    else {
      error = "key 'bodyType': expected \"dynamic\", \"kinematic\" or \"static\", got \"" + type + "\"";
      return false;
    }
  }
  if (!fields::ReadInRange(f, "mass", 0.0f, physics::kMaxMass, _mass, error) ||
      !fields::ReadInRange(f, "linearDamping", 0.0f, physics::kMaxDamping, _linearDamping, error) ||
      !fields::ReadInRange(f, "angularDamping", 0.0f, physics::kMaxDamping, _angularDamping, error) ||
      !fields::ReadInRange(f, "gravityScale", -physics::kMaxGravityScale, physics::kMaxGravityScale, _gravityScale,
                           error))
    return false;
  if (!fields::Read(f, "fixedRotation", _fixedRotation, error) || !fields::Read(f, "bullet", _bullet, error) ||
      !fields::Read(f, "allowSleep", _allowSleep, error) || !fields::Read(f, "awake", _startAwake, error))
    return false;
  // Locals hold both values until each has passed its range check, so a bad angular velocity does
  // not leave a new linear one applied.
  Vec2 v = _velocity;
  float w = _angularVelocity;
  if (!fields::ReadInRange(f, "velocity", physics::kMaxSpeed, v, error) ||
      !fields::ReadInRange(f, "angularVelocity", -physics::kMaxAngularSpeed, physics::kMaxAngularSpeed, w, error))
    return false;
  SetVelocity(v);
  SetAngularVelocity(w);
  ApplySettings();
  return true;
}

// --- settings ---

void Rigidbody2D::ApplySettings() {
  // Nothing is lost without a body: Realize reads the same members into the body definition.
  if (!_body) return;
  if (_body->GetType() != ToB2(_type)) _body->SetType(ToB2(_type));
  _body->SetLinearDamping(_linearDamping);
  _body->SetAngularDamping(_angularDamping);
  _body->SetGravityScale(_gravityScale);
  if (_body->IsFixedRotation() != _fixedRotation) _body->SetFixedRotation(_fixedRotation);
  _body->SetBullet(_bullet);
  _body->SetSleepingAllowed(_allowSleep);
  // Comes last because Box2D recomputes the mass from the fixtures when the type or fixed rotation
  // changes, which would discard an explicit mass.
  RefreshMass();
}

void Rigidbody2D::SetBodyType(BodyType type) {
  _type = type;
  ApplySettings();
}

void Rigidbody2D::SetMass(float kilograms) {
  // The negated range test also refuses NaN. Zero is accepted and returns the mass to the
  // colliders' densities.
  if (!(kilograms >= 0.0f && kilograms <= physics::kMaxMass)) {
    ReportError("Rigidbody2D::SetMass on '" + GetNode().Path() + "': mass must be 0 to " +
                std::to_string(physics::kMaxMass) + "; ignored.");
    return;
  }
  _mass = kilograms;
  RefreshMass();
}

float Rigidbody2D::EffectiveMass() const { return _body ? _body->GetMass() : 0.0f; }

void Rigidbody2D::SetLinearDamping(float damping) {
  // Negative damping becomes 0, and so does NaN, because std::max returns its first argument when
  // the comparison is false.
  _linearDamping = std::max(0.0f, damping);
  if (_body) _body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  _angularDamping = std::max(0.0f, damping);
  if (_body) _body->SetAngularDamping(_angularDamping);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  _gravityScale = scale;
  if (_body) {
    _body->SetGravityScale(scale);
    // A sleeping body is not integrated, so it would hang where it is and ignore the new scale
    // until something else woke it.
    _body->SetAwake(true);
  }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  _fixedRotation = fixed;
  if (_body && _body->IsFixedRotation() != fixed) {
    _body->SetFixedRotation(fixed);
    // Box2D's SetFixedRotation resets the mass data to the fixtures' own, so an explicit mass has
    // to be applied again.
    RefreshMass();
  }
}

void Rigidbody2D::SetBullet(bool bullet) {
  _bullet = bullet;
  if (_body) _body->SetBullet(bullet);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  _allowSleep = allowed;
  if (_body) _body->SetSleepingAllowed(allowed);
}

void Rigidbody2D::RefreshMass() {
  if (!_body) return;
  // Starting from the densities each time keeps repeated calls from scaling an already scaled
  // result. With no explicit mass, or for a body that is not dynamic, this result stands.
  _body->ResetMassData();
  if (_type != BodyType::Dynamic || _mass <= 0.0f) return;
  b2MassData md;
  _body->GetMassData(&md);
  const float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0.0f && _body->GetFixtureList() != nullptr) {
    // Keep the shape's mass distribution; scale it to the wanted mass.
    const float centroidInertia = md.I - md.mass * c2;
    const float scale = _mass / md.mass;
    md.I = centroidInertia * scale + _mass * c2;
    // Box2D takes the centroid's inertia back out and asserts it stays > 0: when the scaled
    // shape's own inertia is lost in the rounding, the body does not rotate rather than abort.
    if (!(md.I - _mass * c2 > 0.0f)) md.I = 0.0f;
  } else {
    // With no fixture, or only massless ones, there is no distribution to scale; the body gets its
    // mass but zero inertia, so torque does not turn it.
    md.I = 0.0f;
  }
  md.mass = _mass;
  _body->SetMassData(&md);
}

// --- motion ---

Vec2 Rigidbody2D::Velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }

// With a body the value goes only to Box2D; the member stays as it was until Unrealize reads the
// velocity back.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) return;
  if (_body) {
    _body->SetLinearVelocity(ToB2(v));
  } else {
    _velocity = v;
  }
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (_body)
    _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else
    _angularVelocity = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!Finite(force)) return;
  if (_body)
    _body->ApplyForceToCenter(ToB2(force), true);
  else
    _pendingForce += force;
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (!Finite(force) || !Finite(worldPoint)) return;
  if (_body) {
    _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  } else {
    _pendingForce += force;
    // Torque is the cross product of lever arm and force, with the arm measured from the node's
    // position because no body means no centre of mass yet. An arm of (2, 0) and a force of (0, 3)
    // give 2 * 3 - 0 * 0 = 6, counter-clockwise.
    const Vec2 r = worldPoint - Position();
    _pendingTorque += r.x * force.y - r.y * force.x;
  }
}

void Rigidbody2D::AddTorque(float torque) {
  if (!std::isfinite(torque)) return;
  if (_body)
    _body->ApplyTorque(torque, true);
  else
    _pendingTorque += torque;
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!Finite(impulse)) return;
  if (_body)
    _body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
  else
    _pendingImpulse += impulse;
}

Vec2 Rigidbody2D::Position() const { return _body ? FromB2(_body->GetPosition()) : GetNode().WorldPosition(); }

float Rigidbody2D::Rotation() const { return _body ? _body->GetAngle() * kRadToDeg : GetNode().WorldRotation(); }

Vec2 Rigidbody2D::WorldCenterOfMass() const { return _body ? FromB2(_body->GetWorldCenter()) : Position(); }

bool Rigidbody2D::IsAwake() const { return _body && _body->IsEnabled() && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (_body) _body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocity and the accumulated forces of a body it puts to sleep.
  if (_body) _body->SetAwake(false);
}

bool Rigidbody2D::IsSimulated() const {
  if (!_body || !_body->IsEnabled()) return false;
  const Node& n = GetNode();
  return !n.IsDestroyed() && n.ActiveInHierarchy();
}

// --- life in a world ---

void Rigidbody2D::Realize(PhysicsWorld& world) {
  Node& node = GetNode();
  b2BodyDef def;
  def.type = ToB2(_type);
  def.position = ToB2(node.WorldPosition());
  def.angle = node.WorldRotation() * kDegToRad;
  def.linearVelocity = ToB2(_velocity);
  def.angularVelocity = _angularVelocity * kDegToRad;
  def.linearDamping = _linearDamping;
  def.angularDamping = _angularDamping;
  def.gravityScale = _gravityScale;
  def.fixedRotation = _fixedRotation;
  def.bullet = _bullet;
  def.allowSleep = _allowSleep;
  def.awake = _startAwake;
  def.enabled = node.ActiveInHierarchy();
  // Lets code that holds only the b2Body find its way back to this component.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = world.B2().CreateBody(&def);
  _world = &world;
  // Step poses recorded in an earlier world must not be blended with poses from this one.
  _stepNumber = kNoStep;
  world.AddBody(*this);
  PhysicsWorld::Unwait(*this);
  // Remembered so that PushNodePose rebuilds fixtures only when the scale differs from this one.
  _syncedScale = node.LossyScale();

  if (_pendingForce != Vec2{}) _body->ApplyForceToCenter(ToB2(_pendingForce), true);
  if (_pendingTorque != 0.0f) _body->ApplyTorque(_pendingTorque, true);
  if (_pendingImpulse != Vec2{}) _body->ApplyLinearImpulseToCenter(ToB2(_pendingImpulse), true);
  // Cleared once handed over, so a body made again later does not receive the same push twice.
  _pendingForce = {};
  _pendingTorque = 0.0f;
  _pendingImpulse = {};

  // Colliders of this node made static bodies of their own before this body existed: they move
  // onto it in the collider pass that follows.
  for (Collider2D* c : node.GetComponents<Collider2D>())
    if (c->_ownBody) c->Unrealize(true, true);
  for (Joint2D* j : node.GetComponents<Joint2D>()) j->BindOwnBody(*this);
  QueueJoints();
}

void Rigidbody2D::Unrealize(bool destroyB2, bool repend) {
  if (!_body) return;
  // Must run while the b2Body is still alive, even when `destroyB2` is false. The saved values are
  // what Velocity reports from now on and what the next Realize starts with.
  _velocity = FromB2(_body->GetLinearVelocity());
  _angularVelocity = _body->GetAngularVelocity() * kRadToDeg;
  // Joints and fixtures go before the body, because DestroyBody frees whatever is still attached
  // and would leave their pointers dangling.
  for (Joint2D* j : _joints) j->DestroyB2(destroyB2);
  // A copy is walked because a collider may detach itself, and so edit _colliders, during the
  // loop.
  const std::vector<Collider2D*> colliders = _colliders;
  for (Collider2D* c : colliders) c->Unrealize(destroyB2, repend);
  _colliders.clear();
  if (destroyB2) _world->B2().DestroyBody(_body);
  _world->RemoveBody(*this);
  _body = nullptr;
  _world = nullptr;
  if (repend) PhysicsWorld::Wait(*this);
}

void Rigidbody2D::AttachCollider(Collider2D& collider) {
  // A collider may be attached again, for example after a rebuild; listing it twice would make
  // every loop over the list handle it twice.
  if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) _colliders.push_back(&collider);
}

void Rigidbody2D::DetachCollider(Collider2D& collider) { std::erase(_colliders, &collider); }

void Rigidbody2D::AddJoint(Joint2D& joint) {
  if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) _joints.push_back(&joint);
}

void Rigidbody2D::RemoveJoint(Joint2D& joint) { std::erase(_joints, &joint); }

void Rigidbody2D::DropJoints() {
  // The joints stay in _joints, which is how QueueJoints finds them again after reactivation.
  for (Joint2D* j : _joints) j->DestroyB2(true);
}

void Rigidbody2D::QueueJoints() {
  for (Joint2D* j : _joints)
    if (j->_enabled && !j->_joint) j->Queue();
}

void Rigidbody2D::OnActiveInHierarchyChanged(bool active) {
  if (!_body) return;
  // A destroyed node reported as active matches neither branch, so its body is not switched back
  // on.
  if (active && !GetNode().IsDestroyed()) {
    _body->SetEnabled(true);
    QueueJoints();
    if (_world) _world->_seenTransformWrites = PhysicsWorld::kUnseen;  // moved while it was off?
  } else if (!active) {
    DropJoints();
    _body->SetEnabled(false);
  }
  // Keeps the slot's copy of the flag in step with the body; an index of -1 means there is no
  // slot.
  if (_worldIndex >= 0) _world->_slots[static_cast<std::size_t>(_worldIndex)].enabled = _body->IsEnabled();
}

void Rigidbody2D::PushNodePose() {
  Node& node = GetNode();
  const Vec2 p = node.WorldPosition();
  const float angle = node.WorldRotation() * kDegToRad;
  const b2Vec2 old = _body->GetPosition();
  // The pose passes through degrees on its way to the node and back, so tiny rounding differences
  // are expected. Without the tolerance they would count as teleports, waking the body and
  // discarding its step history.
  const bool moved = std::fabs(old.x - p.x) > 1e-6f || std::fabs(old.y - p.y) > 1e-6f ||
                     std::fabs(_body->GetAngle() - angle) > 1e-6f;
  if (moved) {
    _body->SetTransform(ToB2(p), angle);
    _body->SetAwake(true);
    _stepNumber = kNoStep;  // a jump, not motion: the next step starts drawing from here
    // Auto-configured joints hold the body where gameplay put it.
    for (Joint2D* j : _joints)
      if (j->_autoConfigure && j->_joint) j->Remake();
  }
  const Vec2 scale = node.LossyScale();
  // Fixtures have the node's scale built in, so a new scale means building them again.
  if (scale != _syncedScale) {
    _syncedScale = scale;
    for (Collider2D* c : _colliders) c->RebuildFixture();
    _body->SetAwake(true);
  }
  PhysicsWorld::BodySlot& slot = _world->_slots[static_cast<std::size_t>(_worldIndex)];
  const int depth = DepthOf(node);
  // Reparenting changes the depth; clearing the flag marks the world's body order as stale.
  if (depth != slot.depth) {
    slot.depth = depth;
    _world->_bodiesSorted = false;
  }
  slot.underBody = UnderBody(node);
  slot.version = node.TransformVersion();
}

// Blending continues from _stepTo only when the body also moved in the step just before: with
// _stepNumber 7 and a step count of 8 it does, with 9 it starts from the node's pose. kNoStep plus
// one wraps to 0, so it matches no count above 0.
void Rigidbody2D::PullNodePose() {
  Node& node = GetNode();
  PhysicsWorld::BodySlot& slot = _world->_slots[static_cast<std::size_t>(_worldIndex)];
  // The pose this step starts from: the last step's when the body moved in it and nothing moved
  // its node since, otherwise where the node stood.
  if (_stepNumber + 1 == _world->_stepCount && node.TransformVersion() == slot.version)
    _stepFrom = _stepTo;
  else
    _stepFrom = {node.WorldPosition(), node.WorldRotation()};
  _stepTo = {FromB2(_body->GetPosition()), _body->GetAngle() * kRadToDeg};
  _stepNumber = _world->_stepCount;
  node.SetWorldPosition(_stepTo.position);
  node.SetWorldRotation(_stepTo.rotation);
  // Read after the two writes above, so they are not mistaken for gameplay moving the node.
  slot.version = node.TransformVersion();
}

bool Rigidbody2D::DrawnPose(float fraction, Pose& drawn) const {
  if (_world == nullptr || _worldIndex < 0 || _stepNumber != _world->_stepCount) return false;
  // A different version means the node was moved after the step, and the recorded poses no longer
  // describe it.
  if (GetNode().TransformVersion() != _world->_slots[static_cast<std::size_t>(_worldIndex)].version) return false;
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  // Reduces the turn to at most half a circle either way. From 350 to 10 degrees the difference is
  // -340, which becomes 20; at t = 0.25 the result is 10 - 20 * 0.75 = -5, the same direction as
  // 355.
  const float turn = std::remainder(_stepTo.rotation - _stepFrom.rotation, 360.0f);
  drawn.position = _stepFrom.position + (_stepTo.position - _stepFrom.position) * t;
  // Counting back from the newer pose makes t = 1 give exactly _stepTo.rotation, with no whole
  // turn added or lost.
  drawn.rotation = _stepTo.rotation - turn * (1.0f - t);
  return true;
}

Vec2 Rigidbody2D::DrawnPosition() const {
  const Runtime* runtime = GetRuntime();
  Pose drawn;
  // Without a runtime there is no clock to take a fraction from, so the node's own position is
  // used.
  if (runtime != nullptr && DrawnPose(runtime->GetTime().FixedStepFraction(), drawn)) return drawn.position;
  return GetNode().WorldPosition();
}

}  // namespace engine
