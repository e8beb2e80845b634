#pragma once
// Base of the 2D collider shapes (BoxCollider2D, CircleCollider2D, PolygonCollider2D). A
// collider gives its body one Box2D fixture: the Rigidbody2D on its own node, else the nearest
// ancestor's (chosen when the fixture is made); a collider with no body above it gets a static
// body of its own at its node's pose (a fixed wall, a trigger zone). Shapes are in the node's
// local space: the node's lossy scale applies (its absolute value; a circle takes the larger
// axis) and a scale change of the body's node rebuilds the fixture at the next step.
//
// Common scene-data fields (every key optional):
//   "isTrigger": bool, default false  -- a sensor: reports OnTriggerEnter, never pushes
//   "friction": >= 0, default 0.4;  "restitution": >= 0, default 0;  "density": kg/m^2 >= 0, default 1
//   "enabled": bool, default true
//   "category": 0..65535 bit set this collider is in, default 1 (0x0001)
//   "mask": 0..65535 bit set it collides with, default 65535 (all)
//   "group": -32768..32767, default 0; colliders sharing a negative group never touch,
//            a positive one always touch (Box2D's group index)
// Two colliders touch when (a.category & b.mask) != 0 and (b.category & a.mask) != 0 (unless the
// group rule decides). Example: bricks {"category": 2, "mask": 65533} never touch each other.
//
// Setters may be called at any time (also from contact handlers); shape and trigger changes
// rebuild the fixture, which starts its contacts afresh.

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct LoadContext;

struct CollisionFilter {
  std::uint16_t category = 0x0001;
  std::uint16_t mask = 0xFFFF;
  std::int16_t group = 0;
  bool operator==(const CollisionFilter&) const = default;
};

class Collider2D : public Component {
 public:
  explicit Collider2D(Node& node);
  ~Collider2D() override;

  bool IsTrigger() const { return _trigger; }
  void SetTrigger(bool trigger);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Restitution() const { return _restitution; }
  void SetRestitution(float restitution);
  float Density() const { return _density; }
  void SetDensity(float density);
  // A switched-off collider has no fixture: no contacts, no mass.
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  const CollisionFilter& Filter() const { return _filter; }
  void SetFilter(const CollisionFilter& filter);
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  // The component body the fixture hangs on (nullptr for a collider with its own static body or
  // no fixture yet).
  Rigidbody2D* AttachedBody() const { return _attached; }
  // The Box2D fixture, or nullptr (switched off, inactive, degenerate shape, not made yet).
  b2Fixture* Fixture() const { return _fixture; }

  void OnActiveInHierarchyChanged(bool active) override;

 protected:
  Collider2D(const Collider2D& other);

  // Reads the common fields; shapes call it from their ReadFields and check their own keys.
  bool ReadCommonFields(const nlohmann::json& fields, std::string& error);
  // The shape in the node's local space, before the node's scale; Offset() not yet added.
  struct LocalShape {
    bool circle = false;
    float radius = 0.0f;          // circle
    std::vector<Vec2> points;     // convex polygon, 3..8 points, any order
  };
  virtual void DescribeShape(LocalShape& out) const = 0;
  // Shape fields changed: rebuild the fixture now if it exists.
  void RebuildFixture();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // Attaches to a body (or makes an own static body) and makes the fixture. False while the body
  // it belongs to does not exist yet.
  bool Realize(PhysicsWorld& world);
  void Unrealize(bool destroyB2, bool repend);
  void CreateFixture();
  void DestroyFixture();
  bool WantsFixture() const;
  void OnBodyGone();
  void PushOwnBodyPose();

  bool _trigger = false;
  float _friction = 0.4f;
  float _restitution = 0.0f;
  float _density = 1.0f;
  bool _enabled = true;
  CollisionFilter _filter;
  Vec2 _offset;

  Rigidbody2D* _attached = nullptr;
  b2Body* _ownBody = nullptr;     // the static body of a collider without a Rigidbody2D
  PhysicsWorld* _world = nullptr;
  b2Fixture* _fixture = nullptr;
  bool _realized = false;
  bool _reportedProblem = false;
  std::uint32_t _syncedVersion = 0;    // own static body: node TransformVersion at the last sync
  std::ptrdiff_t _pendingIndex = -1;   // index in the global waiting list, or -1
  std::ptrdiff_t _worldIndex = -1;     // own static body: index in the world's list, or -1
};

}  // namespace engine
