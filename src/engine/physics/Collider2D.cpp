#include "engine/physics/Collider2D.h"

#include "engine/Affine2.h"
#include "engine/ComponentRegistry.h"
#include "engine/Diagnostics.h"
#include "engine/JsonFields.h"
#include "engine/Node.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using physics::ToB2;

namespace {

bool ReadBits(const nlohmann::json& f, std::string_view key, int lo, int hi, int& out, std::string& error) {
  int v = out;
  if (!fields::Read(f, key, v, error)) return false;
  if (v < lo || v > hi) {
    error = "key '" + std::string(key) + "': expected an integer in " + std::to_string(lo) + ".." +
            std::to_string(hi) + ", got " + std::to_string(v);
    return false;
  }
  out = v;
  return true;
}

bool ReadNonNegative(const nlohmann::json& f, std::string_view key, float& out, std::string& error) {
  float v = out;
  if (!fields::Read(f, key, v, error)) return false;
  if (!std::isfinite(v) || v < 0.0f) {
    error = "key '" + std::string(key) + "': expected a number >= 0, got " + f.at(std::string(key)).dump();
    return false;
  }
  out = v;
  return true;
}

}  // namespace

Collider2D::Collider2D(Node& node) : Component(node) { PhysicsWorld::Wait(*this); }

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      _trigger(other._trigger),
      _friction(other._friction),
      _restitution(other._restitution),
      _density(other._density),
      _enabled(other._enabled),
      _filter(other._filter),
      _offset(other._offset) {
  PhysicsWorld::Wait(*this);
}

Collider2D::~Collider2D() {
  Unrealize(true, false);
  PhysicsWorld::Unwait(*this);
}

bool Collider2D::ReadCommonFields(const nlohmann::json& f, std::string& error) {
  if (!fields::Read(f, "isTrigger", _trigger, error)) return false;
  if (!ReadNonNegative(f, "friction", _friction, error) || !ReadNonNegative(f, "restitution", _restitution, error) ||
      !ReadNonNegative(f, "density", _density, error))
    return false;
  if (!fields::Read(f, "enabled", _enabled, error)) return false;
  Vec2 offset = _offset;
  if (!fields::Read(f, "offset", offset, error)) return false;
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    error = "key 'offset': expected finite numbers";
    return false;
  }
  _offset = offset;
  int category = _filter.category, mask = _filter.mask, group = _filter.group;
  if (!ReadBits(f, "category", 0, 0xFFFF, category, error) || !ReadBits(f, "mask", 0, 0xFFFF, mask, error) ||
      !ReadBits(f, "group", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), group,
                error))
    return false;
  _filter.category = static_cast<std::uint16_t>(category);
  _filter.mask = static_cast<std::uint16_t>(mask);
  _filter.group = static_cast<std::int16_t>(group);
  return true;
}

// --- settings ---

void Collider2D::SetTrigger(bool trigger) {
  if (_trigger == trigger) return;
  _trigger = trigger;
  RebuildFixture();
}

void Collider2D::SetFriction(float friction) {
  if (!std::isfinite(friction) || friction < 0.0f) return;
  _friction = friction;
  if (_fixture) _fixture->SetFriction(friction);
}

void Collider2D::SetRestitution(float restitution) {
  if (!std::isfinite(restitution) || restitution < 0.0f) return;
  _restitution = restitution;
  if (_fixture) _fixture->SetRestitution(restitution);
}

void Collider2D::SetDensity(float density) {
  if (!std::isfinite(density) || density < 0.0f) return;
  _density = density;
  if (_fixture) {
    _fixture->SetDensity(density);
    if (_attached) _attached->RefreshMass();
  }
}

void Collider2D::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_realized) return;
  if (enabled)
    CreateFixture();
  else
    DestroyFixture();
  if (_attached) _attached->RefreshMass();
}

void Collider2D::SetFilter(const CollisionFilter& filter) {
  _filter = filter;
  if (_fixture) {
    b2Filter f;
    f.categoryBits = filter.category;
    f.maskBits = filter.mask;
    f.groupIndex = filter.group;
    _fixture->SetFilterData(f);
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  _offset = offset;
  RebuildFixture();
}

void Collider2D::RebuildFixture() {
  if (!_realized) return;
  DestroyFixture();
  CreateFixture();
  if (_attached) _attached->RefreshMass();
}

// --- life in a world ---

bool Collider2D::WantsFixture() const {
  if (!_enabled) return false;
  // On the body's own node (or an own static body), an inactive node disables the body and the
  // fixture may stay; on a child node the fixture exists only while the child is active.
  if (_ownBody || (_attached && &_attached->GetNode() == &GetNode())) return true;
  return GetNode().ActiveInHierarchy();
}

bool Collider2D::Realize(PhysicsWorld& world) {
  Node& node = GetNode();
  Rigidbody2D* body = nullptr;
  for (Node* n = &node; n != nullptr && !body; n = n->Parent()) body = n->GetComponent<Rigidbody2D>();
  if (body) {
    if (!body->_body || body->_world != &world) return false;  // its body is not made yet
    _attached = body;
    body->AttachCollider(*this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(node.WorldPosition());
    def.angle = node.WorldRotation() * kDegToRad;
    def.enabled = node.ActiveInHierarchy();
    _ownBody = world.B2().CreateBody(&def);
    _syncedVersion = node.TransformVersion();
    world.AddStaticCollider(*this);
  }
  _world = &world;
  _realized = true;
  PhysicsWorld::Unwait(*this);
  if (WantsFixture()) CreateFixture();
  if (_attached) _attached->RefreshMass();
  return true;
}

void Collider2D::Unrealize(bool destroyB2, bool repend) {
  if (!_realized) return;
  if (destroyB2) DestroyFixture();
  _fixture = nullptr;
  if (_world) _world->ForgetContacts(*this);
  if (_attached) {
    _attached->DetachCollider(*this);
    _attached = nullptr;
  }
  if (_ownBody) {
    if (destroyB2) _world->B2().DestroyBody(_ownBody);
    _ownBody = nullptr;
    _world->RemoveStaticCollider(*this);
  }
  _world = nullptr;
  _realized = false;
  if (repend) PhysicsWorld::Wait(*this);
}

void Collider2D::OnBodyGone() {
  // The body was destroyed by Box2D with its fixtures: forget, and wait for a body again.
  _fixture = nullptr;
  if (_world) _world->ForgetContacts(*this);
  _attached = nullptr;
  _world = nullptr;
  _realized = false;
  PhysicsWorld::Wait(*this);
}

void Collider2D::OnActiveInHierarchyChanged(bool active) {
  if (!_realized) return;
  if (_ownBody) {
    _ownBody->SetEnabled(active && !GetNode().IsDestroyed());
    return;
  }
  if (!_attached || &_attached->GetNode() == &GetNode()) return;
  if (active && WantsFixture() && !_fixture)
    CreateFixture();
  else if (!active)
    DestroyFixture();
  _attached->RefreshMass();
}

void Collider2D::PushOwnBodyPose() {
  Node& node = GetNode();
  _ownBody->SetTransform(ToB2(node.WorldPosition()), node.WorldRotation() * kDegToRad);
  _syncedVersion = node.TransformVersion();
  // The shape follows the node's scale.
  if (_fixture) {
    DestroyFixture();
    CreateFixture();
  }
}

void Collider2D::DestroyFixture() {
  if (!_fixture) return;
  _fixture->GetBody()->DestroyFixture(_fixture);
  _fixture = nullptr;
}

void Collider2D::CreateFixture() {
  if (_fixture || !_realized || !WantsFixture()) return;
  b2Body* body = _ownBody ? _ownBody : (_attached ? _attached->_body : nullptr);
  if (!body) return;
  Node& node = GetNode();

  // Node-local -> body-local: on the body's own node only the node's scale; on a child node the
  // child's world matrix seen from the body's node pose.
  const Vec2 lossy = node.LossyScale();
  Affine2 toBody = Affine2::Scaling(lossy);
  if (!_ownBody && &_attached->GetNode() != &node) {
    const Node& bodyNode = _attached->GetNode();
    const Affine2 bodyPose = Affine2::Trs(bodyNode.WorldPosition(), bodyNode.WorldRotation(), {1.0f, 1.0f});
    toBody = *bodyPose.Inverse() * node.WorldMatrix();
  }

  LocalShape local;
  DescribeShape(local);
  std::string problem;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2Shape* shape = nullptr;
  if (local.circle) {
    const float r = local.radius * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    if (!(r > 0.5f * b2_linearSlop)) {
      problem = "the circle is too small (radius " + std::to_string(r) + " after scaling)";
    } else {
      circle.m_radius = r;
      circle.m_p = ToB2(toBody.Apply(_offset));
      shape = &circle;
    }
  } else {
    std::vector<Vec2> pts;
    pts.reserve(local.points.size());
    for (Vec2 p : local.points) pts.push_back(toBody.Apply(p + _offset));
    const std::vector<Vec2> hull = physics::ConvexHull(pts, problem);
    if (!hull.empty()) {
      b2Vec2 v[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
      polygon.Set(v, static_cast<int32>(hull.size()));
      shape = &polygon;
    }
  }
  if (!shape) {
    if (!_reportedProblem) {
      _reportedProblem = true;
      ReportError("Collider on '" + node.Path() + "' has no fixture: " + problem + ".");
    }
    return;
  }
  b2FixtureDef def;
  def.shape = shape;
  def.friction = _friction;
  def.restitution = _restitution;
  def.density = _density;
  def.isSensor = _trigger;
  def.filter.categoryBits = _filter.category;
  def.filter.maskBits = _filter.mask;
  def.filter.groupIndex = _filter.group;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _fixture = body->CreateFixture(&def);
}

}  // namespace engine
