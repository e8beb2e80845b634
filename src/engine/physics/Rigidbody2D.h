#pragma once
// A 2D rigid body on its node. The node's world position and rotation are the body's pose: the
// physics step writes them back after each step while the body is awake, and gameplay moving the
// node (its own transform) teleports the body at the next step (see PhysicsWorld.h). The body's
// shape and mass come from the Collider2D components on its node (and on descendants without a
// body of their own).
//
// Scene data ("type": "Rigidbody2D"), every key optional:
//   "bodyType": "dynamic" | "kinematic" | "static"     default "dynamic"
//   "mass": kg >= 0; 0 = from the colliders' densities  default 0
//   "linearDamping", "angularDamping": >= 0            default 0
//   "gravityScale": any finite number                  default 1
//   "fixedRotation", "bullet" (continuous collision against dynamic bodies): bool, default false
//   "allowSleep": bool, default true;  "awake": bool (awake when created), default true
//   "velocity": [x, y] m/s, "angularVelocity": degrees/s   initial values, default 0
//
// Everything here may be called at any time, including before the Box2D body exists (values
// are kept and applied when it is made) and from contact handlers. Angles are degrees, angular
// velocity degrees per second (counter-clockwise positive), torque N*m (positive is
// counter-clockwise).
//
// Drawing between steps: the physics steps at a fixed rate and the screen at its own, so a body
// is drawn between the poses of its world's last two steps (DrawnPose), by the fraction of a
// step the frame's time has run past the last one. Only drawing reads it: the node, the body
// and everything gameplay sees keep the pose of the last step. A body that did not move in the
// last step (asleep, disabled, not yet stepped), or whose node gameplay has moved since, is
// drawn where its node is. Deactivating the node disables the body and its joints (joint settings
// are kept); reactivating restores them. Destroying the node removes the body.

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;
struct LoadContext;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  explicit Rigidbody2D(Node& node);
  // Copies the settings and the current velocity, not the Box2D body.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // Reads the scene-data fields listed above; false with `error` set on a bad value.
  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  // --- settings ---
  BodyType GetBodyType() const { return _type; }
  void SetBodyType(BodyType type);
  // 0 = mass from the colliders' densities.
  float Mass() const { return _mass; }
  void SetMass(float kilograms);
  // The mass Box2D uses now (0 for static and kinematic bodies or before the body exists).
  float EffectiveMass() const;
  float LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  bool FixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixed);
  bool IsBullet() const { return _bullet; }
  void SetBullet(bool bullet);
  bool SleepingAllowed() const { return _allowSleep; }
  void SetSleepingAllowed(bool allowed);

  // --- motion ---
  Vec2 Velocity() const;
  void SetVelocity(Vec2 metresPerSecond);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // A continuous force (N) at the centre of mass, applied during the next step only; forces
  // added before one step add up. Wakes the body. Ignored by static and kinematic bodies.
  void AddForce(Vec2 force);
  // The same at a world point (also makes torque).
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  // A continuous torque (N*m) for the next step; wakes the body.
  void AddTorque(float torque);
  // An instant change of momentum (N*s) at the centre of mass; wakes the body.
  void AddImpulse(Vec2 impulse);
  // The body's world pose (the node's while no body exists yet).
  Vec2 Position() const;
  float Rotation() const;  // degrees
  Vec2 WorldCenterOfMass() const;

  // --- drawing between steps (see the file comment) ---
  struct Pose {
    Vec2 position;
    float rotation = 0.0f;  // degrees
  };
  // True, with `drawn` set, when the body moved in its world's last step and its node still has
  // that step's pose: `drawn` is `fraction` (0 to 1) of the way from the step before's pose to
  // the last step's (rotation the short way round). False when the node's pose is the one to
  // draw.
  bool DrawnPose(float fraction, Pose& drawn) const;
  // The pose of the last step (the node's world pose while DrawnPose is true).
  Pose LastStepPose() const { return _stepTo; }
  // Where the body is drawn this frame: DrawnPose at the fraction of its runtime's clock, or the
  // node's world position.
  Vec2 DrawnPosition() const;

  // --- sleep ---
  // False before the Box2D body exists and while the body is disabled.
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // --- Box2D ---
  // The Box2D body, or nullptr while none exists (see PhysicsWorld.h).
  b2Body* Body() const { return _body; }
  // The world the body lives in, or nullptr.
  PhysicsWorld* World() const { return _world; }
  // True while the body takes part in the simulation (exists, node active and not destroyed).
  bool IsSimulated() const;

  void OnActiveInHierarchyChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;

  // Makes the Box2D body in `world` at the node's pose; colliders and joints follow.
  void Realize(PhysicsWorld& world);
  // Destroys the Box2D body (when `destroyB2` and the world still exists) and forgets every
  // fixture and joint that hung on it; back to the pending list when `repend`.
  void Unrealize(bool destroyB2, bool repend);
  void ApplySettings();
  // Recomputes mass after fixtures changed (honours an explicit mass).
  void RefreshMass();
  void AttachCollider(Collider2D& collider);
  void DetachCollider(Collider2D& collider);
  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);
  // Box2D joints of this body go; their settings stay and they come back when possible.
  void DropJoints();
  void QueueJoints();
  // Pose from the node into the body (teleport).
  void PushNodePose();
  // Pose from the body into the node.
  void PullNodePose();

  BodyType _type = BodyType::Dynamic;
  float _mass = 0.0f;
  float _linearDamping = 0.0f;
  float _angularDamping = 0.0f;
  float _gravityScale = 1.0f;
  bool _fixedRotation = false;
  bool _bullet = false;
  bool _allowSleep = true;
  bool _startAwake = true;

  // Kept while no body exists; read back from the body otherwise.
  Vec2 _velocity;
  float _angularVelocity = 0.0f;  // degrees/s
  Vec2 _pendingForce;
  float _pendingTorque = 0.0f;
  Vec2 _pendingImpulse;

  // The poses of the last two steps that moved the body, and the world's step count of the
  // newer one (kNoStep: none in this world).
  static constexpr std::uint64_t kNoStep = ~std::uint64_t{0};
  Pose _stepFrom;
  Pose _stepTo;
  std::uint64_t _stepNumber = kNoStep;

  b2Body* _body = nullptr;
  PhysicsWorld* _world = nullptr;
  Vec2 _syncedScale{1.0f, 1.0f};     // node lossy scale the fixtures were built for
  std::ptrdiff_t _pendingIndex = -1; // index in the global waiting list, or -1
  std::ptrdiff_t _worldIndex = -1;   // index of this body's slot in its world, or -1
  std::vector<Collider2D*> _colliders;
  std::vector<Joint2D*> _joints;     // joints on this body or connected to it
};

}  // namespace engine
