/*
 * Manages a joint component's link to its two bodies and the life of its Box2D joint. Queue hands
 * the component to its body's world, and TryCreate makes the joint once both ends are simulated,
 * leaving the concrete type to CreateB2Joint. Changes to anchors or bodies destroy the joint and
 * queue it again. Both bodies are told of the joint, so that neither pointer outlives its body.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

using physics::FromB2;
using physics::ToB2;

Joint2D::Joint2D(Node& node) : Component(node) {
  // Without a body on the node yet, binding is left to a later Queue or BindOwnBody.
  if (Rigidbody2D* rb = node.GetComponent<Rigidbody2D>()) {
    BindOwnBody(*rb);
    Queue();
  }
}

Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      _connected(other._connected),
      _anchor(other._anchor),
      _connectedAnchor(other._connectedAnchor),
      _autoConfigure(other._autoConfigure),
      _collideConnected(other._collideConnected),
      _enabled(other._enabled) {
  // The own body is bound when the copy's body is made; the connected body is remapped in
  // OnCloned and registered now so that it can never dangle.
  if (_connected) _connected->AddJoint(*this);
}

// Leaves nothing pointing here: first the Box2D joint, then the world's queue, then the bodies. A
// body that fills both roles is told once.
Joint2D::~Joint2D() {
  DestroyB2(true);
  if (_queuedIn) _queuedIn->UnqueueJoint(*this);
  if (_body) _body->RemoveJoint(*this);
  if (_connected && _connected != _body) _connected->RemoveJoint(*this);
}

// When the connected body was cloned along with this joint, the copy moves to the cloned body;
// otherwise it stays tied to the original one.
void Joint2D::OnCloned(const CloneMap& map) {
  Rigidbody2D* mapped = map.Map(_connected);
  if (mapped != _connected) SetConnectedBody(mapped);
}

bool Joint2D::ReadCommonFields(const nlohmann::json& f, LoadContext& context, std::string& error) {
  if (!fields::ReadInRange(f, "anchor", physics::kMaxLength, _anchor, error)) return false;
  const bool hasConnectedAnchor = f.contains("connectedAnchor");
  if (!fields::ReadInRange(f, "connectedAnchor", physics::kMaxLength, _connectedAnchor, error)) return false;
  // Giving "connectedAnchor" turns auto-configuration off, unless the next key explicitly turns it
  // on; then TryCreate overwrites the given anchor.
  _autoConfigure = !hasConnectedAnchor;
  if (!fields::Read(f, "autoConfigureConnectedAnchor", _autoConfigure, error)) return false;
  if (!fields::Read(f, "enableCollision", _collideConnected, error)) return false;
  // Read before the connected body, because SetConnectedBody queues the joint and Queue looks at
  // this flag.
  if (!fields::Read(f, "enabled", _enabled, error)) return false;
  return fields::ReadNodePath(
      f, "connectedBody", context, GetNode(),
      [this](Node& target) -> std::string {
        Rigidbody2D* body = target.GetComponent<Rigidbody2D>();
        if (!body) return "key 'connectedBody': node '" + target.Path() + "' has no Rigidbody2D";
        SetConnectedBody(body);
        return {};
      },
      error);
}

// --- settings ---

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  if (body == _connected) return;
  DestroyB2(true);
  // If the old connected body is also the own body, it must go on knowing about this joint.
  if (_connected && _connected != _body) _connected->RemoveJoint(*this);
  _connected = body;
  if (_connected) _connected->AddJoint(*this);
  _reportedProblem = false;
  Queue();
}

bool Joint2D::AcceptableAnchor(Vec2 anchor, const char* setter) const {
  if (std::fabs(anchor.x) <= physics::kMaxLength && std::fabs(anchor.y) <= physics::kMaxLength) return true;
  ReportError(std::string("Joint2D::") + setter + " on '" + GetNode().Path() + "': expected finite numbers within " +
              std::to_string(physics::kMaxLength) + "; ignored.");
  return false;
}

void Joint2D::SetAnchor(Vec2 anchor) {
  if (!AcceptableAnchor(anchor, "SetAnchor")) return;
  _anchor = anchor;
  Remake();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
  if (!AcceptableAnchor(anchor, "SetConnectedAnchor")) return;
  _connectedAnchor = anchor;
  // Otherwise TryCreate would replace the anchor just set.
  _autoConfigure = false;
  Remake();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigure = on;
  Remake();
}

void Joint2D::SetCollideConnected(bool collide) {
  _collideConnected = collide;
  Remake();
}

void Joint2D::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled)
    DestroyB2(true);
  else
    Queue();
}

Rigidbody2D* Joint2D::OwnBody() const { return _body ? _body : GetNode().GetComponent<Rigidbody2D>(); }

// --- Box2D joint ---

void Joint2D::Remake() {
  const bool had = _joint != nullptr;
  // Box2D fixes anchors and the collide flag when a joint is made, so a change needs a new joint.
  DestroyB2(true);
  if (had || _enabled) Queue();
}

void Joint2D::BindOwnBody(Rigidbody2D& body) {
  if (_body == &body) return;
  // A body that is also the connected one stays registered for that role.
  if (_body && _body != _connected) _body->RemoveJoint(*this);
  _body = &body;
  body.AddJoint(*this);
}

void Joint2D::Queue() {
  if (!_enabled || _joint) return;
  if (!_body) {
    if (Rigidbody2D* rb = GetNode().GetComponent<Rigidbody2D>()) BindOwnBody(*rb);
  }
  // A body not yet in a world has no queue to join; the binding made above remains.
  if (_body && _body->_world) _body->_world->QueueJoint(*this);
}

bool Joint2D::ShouldExist() const {
  // A null connected body means the world itself, which needs no check.
  return _enabled && _body && _body->IsSimulated() && (!_connected || _connected->IsSimulated());
}

// Returns true if a joint exists afterwards. On false nothing has been made and it may be called
// again; the two lasting misconfigurations are reported once, until the connected body changes.
bool Joint2D::TryCreate() {
  if (_joint) return true;
  if (!ShouldExist()) return false;
  PhysicsWorld& world = *_body->_world;
  if (_connected && _connected->_world != &world) {
    if (!_reportedProblem) {
      _reportedProblem = true;
      ReportError("Joint on '" + GetNode().Path() + "': the connected body '" + _connected->GetNode().Path() +
                  "' is in another scene; the joint stays off.");
    }
    return false;
  }
  b2Body* a = _body->_body;
  b2Body* b = _connected ? _connected->_body : &world.WorldAnchor();
  // Box2D asserts that a joint's two bodies differ.
  if (a == b) {
    if (!_reportedProblem) {
      _reportedProblem = true;
      ReportError("Joint on '" + GetNode().Path() + "' is connected to its own body; the joint stays off.");
    }
    return false;
  }
  const Vec2 worldA = GetNode().TransformPoint(_anchor);
  // Recomputed at each creation from the current poses, so that both anchors start at the same
  // world point.
  if (_autoConfigure)
    _connectedAnchor = _connected ? _connected->GetNode().InverseTransformPoint(worldA) : worldA;
  const Vec2 worldB = _connected ? _connected->GetNode().TransformPoint(_connectedAnchor) : _connectedAnchor;

  Frame frame;
  frame.bodyA = a;
  frame.bodyB = b;
  // Anchors go through world space because bodies carry no node scale: anchor (1, 0) on an
  // unrotated node at (5, 0) with scale 2 is world (7, 0), hence (2, 0) on its body.
  frame.localAnchorA = FromB2(a->GetLocalPoint(ToB2(worldA)));
  frame.localAnchorB = FromB2(b->GetLocalPoint(ToB2(worldB)));
  // Makes the present relative angle the joint's rest angle.
  frame.referenceAngle = b->GetAngle() - a->GetAngle();
  frame.collideConnected = _collideConnected;
  _joint = CreateB2Joint(world.B2(), frame);
  if (!_joint) return false;
  _joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  _jointWorld = &world;
  // Called last, since overrides read the stored joint.
  OnB2JointCreated();
  return true;
}

// Pass false when Box2D has already freed the joint, so that it is only forgotten.
void Joint2D::DestroyB2(bool callBox2D) {
  if (!_joint) return;
  if (callBox2D && _jointWorld) _jointWorld->B2().DestroyJoint(_joint);
  _joint = nullptr;
  _jointWorld = nullptr;
}

void Joint2D::OnBodyGone(Rigidbody2D& body) {
  // This calls into Box2D, so it must run while the body's joints still exist there.
  DestroyB2(true);
  if (_queuedIn) _queuedIn->UnqueueJoint(*this);
  if (_body == &body) _body = nullptr;
  if (_connected == &body) {
    // Never fall back to holding the world: the joint goes off until given a body again.
    _connected = nullptr;
    _enabled = false;
  }
}

}  // namespace engine
