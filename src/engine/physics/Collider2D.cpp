/*
 * Turns a collider's settings and node pose into one Box2D fixture and keeps the two in step. A
 * collider starts on the world's waiting list; Realize then hangs it on the nearest Rigidbody2D at
 * or above its node, or on a static body of its own, and Unrealize or OnBodyGone undoes that.
 * CreateFixture is the one place that builds a shape, and it checks the geometry before Box2D sees
 * it. Setters store the value first, then patch the live fixture or rebuild it, and refresh the
 * body's mass where that can change.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/math/Affine2.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using physics::ToB2;

namespace {

// Reads an integer and leaves `out` alone unless it lies in lo..hi. The check must come before the
// caller's narrowing casts: a mask of 70000 cast to 16 bits would silently become 4464.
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

// Why Box2D can not take this body-local shape, or "" (see physics::kMinInertiaRatio). Computed
// in double precision; `points` is a convex hull.
std::string ShapeProblem(const std::vector<Vec2>& points, Vec2 circleCenter, float radius, bool circle) {
  double reach = 0.0, cx = 0.0, cy = 0.0, inertiaPerMass = 0.0;
  if (circle) {
    // The farthest point of a circle is its centre distance plus its radius: centre (3, 4) with
    // radius 1 reaches 6.
    reach = std::hypot(double{circleCenter.x}, double{circleCenter.y}) + radius;
    cx = circleCenter.x;
    cy = circleCenter.y;
    inertiaPerMass = 0.5 * double{radius} * radius;
  } else {
    // Triangles fanned from the first point: area, centroid, second moment about the first point.
    const double ox = points[0].x, oy = points[0].y;
    double area = 0.0, mx = 0.0, my = 0.0, second = 0.0;
    for (const Vec2 p : points) reach = std::max(reach, std::hypot(double{p.x}, double{p.y}));
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const double ax = points[i].x - ox, ay = points[i].y - oy;
      const double bx = points[i + 1].x - ox, by = points[i + 1].y - oy;
      const double a = 0.5 * (ax * by - ay * bx);
      area += a;
      mx += a * (ax + bx) / 3.0;
      my += a * (ay + by) / 3.0;
      // For the unit square (0,0), (1,0), (1,1), (0,1) each of the two triangles adds area 0.5 and
      // second moment 1/3. The centroid is (0.5, 0.5), so the inertia per mass about it is 2/3 -
      // 0.5 = 1/6.
      second += a * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 6.0;
    }
    if (!(area > 0.0)) return "the shape has no area";
    const double lx = mx / area, ly = my / area;  // centroid from the first point
    inertiaPerMass = second / area - (lx * lx + ly * ly);
    cx = ox + lx;
    cy = oy + ly;
  }
  if (!(reach <= physics::kMaxLength))
    return "it reaches " + std::to_string(reach) + " units from its body, more than " +
           std::to_string(physics::kMaxLength);
  // Box2D sums inertia about the body's origin in floats, then subtracts mass times the squared
  // centre distance. A circle of radius 0.1 at distance 100 has 0.005 per unit mass beside 10000,
  // where floats step by about 0.001, so little of it would survive.
  if (!(inertiaPerMass >= physics::kMinInertiaRatio * (cx * cx + cy * cy)))
    return "it is too small for its distance from its body's centre (" + std::to_string(std::hypot(cx, cy)) +
           " units) to have a rotational inertia";
  return {};
}

}  // namespace

Collider2D::Collider2D(Node& node) : Component(node) { PhysicsWorld::Wait(*this); }

// Copies settings only. The body, fixture, world and list indices keep their defaults, so the copy
// starts unrealized and gets a fixture of its own instead of sharing one.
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
  // Takes the fixture and any own body out of Box2D, since the fixture's user data points at this
  // object; it must not go back on the waiting list.
  Unrealize(true, false);
  PhysicsWorld::Unwait(*this);
}

bool Collider2D::ReadCommonFields(const nlohmann::json& f, std::string& error) {
  if (!fields::Read(f, "isTrigger", _trigger, error)) return false;
  if (!fields::ReadInRange(f, "friction", 0.0f, physics::kMaxFriction, _friction, error) ||
      !fields::ReadInRange(f, "restitution", 0.0f, physics::kMaxRestitution, _restitution, error) ||
      !fields::ReadInRange(f, "density", 0.0f, physics::kMaxDensity, _density, error))
    return false;
  if (!fields::Read(f, "enabled", _enabled, error)) return false;
  if (!fields::ReadInRange(f, "offset", physics::kMaxLength, _offset, error)) return false;
  // Read into ints so that out-of-range values are still visible to ReadBits; the filter changes
  // only once all three have passed.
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
  // Setting the same value must not rebuild, because a new fixture starts its contacts afresh.
  if (_trigger == trigger) return;
  _trigger = trigger;
  RebuildFixture();
}

void Collider2D::SetFriction(float friction) {
  if (!(friction >= 0.0f && friction <= physics::kMaxFriction)) {
    ReportError("Collider2D::SetFriction on '" + GetNode().Path() + "': expected 0 to " + std::to_string(physics::kMaxFriction) + "; ignored.");
    return;
  }
  _friction = friction;
  // Box2D applies this to contacts made from now on; those already touching keep the friction they
  // were mixed with.
  if (_fixture) _fixture->SetFriction(friction);
}

void Collider2D::SetRestitution(float restitution) {
  if (!(restitution >= 0.0f && restitution <= physics::kMaxRestitution)) {
    ReportError("Collider2D::SetRestitution on '" + GetNode().Path() + "': expected 0 to " + std::to_string(physics::kMaxRestitution) + "; ignored.");
    return;
  }
  _restitution = restitution;
  if (_fixture) _fixture->SetRestitution(restitution);
}

void Collider2D::SetDensity(float density) {
  if (!(density >= 0.0f && density <= physics::kMaxDensity)) {
    ReportError("Collider2D::SetDensity on '" + GetNode().Path() + "': expected 0 to " + std::to_string(physics::kMaxDensity) + "; ignored.");
    return;
  }
  _density = density;
  if (_fixture) {
    _fixture->SetDensity(density);
    // Box2D does not recompute a body's mass when a fixture's density changes.
    if (_attached) _attached->RefreshMass();
  }
}

void Collider2D::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before Realize the flag is enough, because WantsFixture reads it when the fixture is due.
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
  if (!(std::fabs(offset.x) <= physics::kMaxLength && std::fabs(offset.y) <= physics::kMaxLength)) {
    ReportError("Collider2D::SetOffset on '" + GetNode().Path() + "': expected finite numbers within " +
                std::to_string(physics::kMaxLength) + "; ignored.");
    return;
  }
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
  // A child's inactivity does not disable the ancestor's body, so the child's fixture has to go
  // instead.
  return GetNode().ActiveInHierarchy();
}

// Searches from the collider's own node upwards, so a Rigidbody2D there wins over any ancestor's.
// Returning false changes nothing and leaves the collider waiting, so the call can be repeated
// once the body exists. True means attached, not that there is a fixture: a disabled collider is
// realized without one.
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
  // Must be set before CreateFixture, which does nothing for an unrealized collider.
  _realized = true;
  PhysicsWorld::Unwait(*this);
  if (WantsFixture()) CreateFixture();
  if (_attached) _attached->RefreshMass();
  return true;
}

// With destroyB2 false the Box2D objects are only forgotten, not freed. The world pointer is
// cleared last because forgetting contacts and removing the own body both need it. `repend` puts
// the collider back on the waiting list for a later Realize.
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
    // The fixture stays on the disabled body, so reactivation needs no rebuild.
    _ownBody->SetEnabled(active && !GetNode().IsDestroyed());
    return;
  }
  if (!_attached || &_attached->GetNode() == &GetNode()) return;
  if (active && WantsFixture() && !_fixture)
    CreateFixture();
  else if (!active)
    DestroyFixture();
  // The fixture may have come or gone, and the body's mass depends on its fixtures.
  _attached->RefreshMass();
}

void Collider2D::PushOwnBodyPose() {
  Node& node = GetNode();
  _ownBody->SetTransform(ToB2(node.WorldPosition()), node.WorldRotation() * kDegToRad);
  // Records which node transform the body now matches.
  _syncedVersion = node.TransformVersion();
  // The shape follows the node's scale.
  if (_fixture) {
    DestroyFixture();
    CreateFixture();
  }
}

void Collider2D::DestroyFixture() {
  if (!_fixture) return;
  // Going through the fixture's own body serves attached colliders and own static bodies alike.
  _fixture->GetBody()->DestroyFixture(_fixture);
  _fixture = nullptr;
}

void Collider2D::CreateFixture() {
  // Makes the call harmless when a fixture exists or none is wanted, so callers need not check
  // first.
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
    // Box2D bodies have no scale, so the body's pose is taken with scale 1, which also keeps it
    // invertible. With the body's node at (10, 0) and a child at world (12, 0), both unrotated,
    // the child's origin lands at (2, 0).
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
    // A circle can't become an ellipse, so the larger axis decides: radius 0.5 under scale (2, -3)
    // gives 1.5. The centre still goes through the full matrix.
    const float r = local.radius * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    const Vec2 center = toBody.Apply(_offset);
    if (!(r > 0.5f * b2_linearSlop)) {
      problem = "the circle is too small (radius " + std::to_string(r) + " after scaling)";
    } else if (problem = ShapeProblem({}, center, r, true); problem.empty()) {
      circle.m_radius = r;
      circle.m_p = ToB2(center);
      shape = &circle;
    }
  } else {
    std::vector<Vec2> pts;
    pts.reserve(local.points.size());
    // The offset is added before the transform, so it scales and turns with the node.
    for (Vec2 p : local.points) pts.push_back(toBody.Apply(p + _offset));
    const std::vector<Vec2> hull = physics::ConvexHull(pts, problem);
    // ShapeProblem reads the first point, so the hull must be known to be non-empty first. An
    // empty hull has already set `problem`, and the hull's limit of 8 points keeps the array below
    // within bounds.
    if (!hull.empty() && (problem = ShapeProblem(hull, {}, 0.0f, false)).empty()) {
      b2Vec2 v[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
      polygon.Set(v, static_cast<int32>(hull.size()));
      shape = &polygon;
    }
  }
  if (!shape) {
    // Reported once per collider, since a shape that stays unusable would otherwise repeat the
    // error at each rebuild.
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
  // Lets code that gets a fixture from Box2D find its collider again.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // Box2D clones the shape, so the local circle and polygon may go out of scope.
  _fixture = body->CreateFixture(&def);
}

}  // namespace engine
