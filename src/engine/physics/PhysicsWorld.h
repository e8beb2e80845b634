#pragma once
// The 2D physics world of one scene: a Box2D world plus the bookkeeping that ties its bodies,
// fixtures and joints to the scene's Rigidbody2D, Collider2D and Joint2D components.
//
// Units: metres (= world units), seconds, kilograms, radians inside Box2D; the components speak
// the node's units (degrees for angles).
//
// Who creates what, and when:
// - A world is made on first use (PhysicsWorld::Of) and lives as a SceneService of its scene, so
//   it outlives every node of that scene.
// - Box2D objects are made lazily, in Prepare() (which Step() runs first), and only for nodes of
//   the world's own scene. Components made in a scene that never steps (a template library, a
//   loading staging scene) own no Box2D object; once their node is in a stepping scene they get
//   one at that scene's next step. A node moved to another scene gets a new body in the new
//   scene's world (keeping its velocity).
// - Prepare(), in this order: creates waiting bodies, then fixtures; pushes node poses that gameplay changed (the node's own
//   TransformVersion moved since the last sync: SetLocalPosition, SetWorldPosition, rotation,
//   scale, re-parenting) into their bodies, waking them; rebuilds fixtures whose node scale
//   changed; then creates waiting joints at the bodies' poses of that moment.
//   Moving an ancestor of a body's node does not move the body: move the node itself.
// - Step(dt): Prepare(), one Box2D step, then writes the pose of every awake (or just fallen
//   asleep) non-static body back to its node (each body keeps the pose it had before the step
//   as well, for drawing between steps: Rigidbody2D::DrawnPose). Nodes are written parents first, so a body node
//   under another body node stays right. Bodies disabled because their node is inactive cost
//   one flag test per step: their node is not read until they are enabled again.
//
// A destroyed node's body stays in the world until the node is freed at the end of the frame;
// its contacts are dropped from the moment it is destroyed.
//
// Contacts: Box2D's begin-contact callback only records them (nothing may change the world
// inside it). DispatchContacts() then delivers each recorded contact to both sides, through
// Scene::DispatchCollisionEnter (two solid fixtures) or DispatchTriggerEnter (either fixture a
// trigger), to the collider's node and, when the collider belongs to a body on an ancestor, to the
// body's node as well. Handlers run outside the Box2D step, so they may destroy nodes, switch
// joints and colliders, add forces and (de)activate nodes. A contact is dropped when, at the
// moment it would be delivered, either node is destroyed or inactive or either collider has been
// switched off, so a node destroyed by one handler gets no further contact in that dispatch.
//
// Main thread only. Never call Step or Prepare from inside DispatchContacts (refused).

#include "engine/core/Collision.h"
#include "engine/core/Scene.h"
#include "engine/math/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Runtime;

class PhysicsWorld : public SceneService {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;

  // The world of `scene`, made on first call.
  static PhysicsWorld& Of(Scene& scene);
  // The world of `scene`, or nullptr when none was made.
  static PhysicsWorld* Find(const Scene& scene);

  // Use Of(); public for Scene::AddService.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& GetScene() const { return *_scene; }

  // For the runtime hooks: makes the world of every scene of `runtime` that has physics
  // components waiting for their Box2D objects.
  static void EnsureWorlds(const Runtime& runtime);

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  int VelocityIterations() const { return _velocityIterations; }
  int PositionIterations() const { return _positionIterations; }
  // Box2D solver iterations per step; values below 1 are taken as 1.
  void SetIterations(int velocityIterations, int positionIterations);
  // Box2D's time-of-impact pass for dynamic bodies against static and kinematic colliders (on
  // by default); see PhysicsSettings2D.h for when a scene may go without it.
  bool ContinuousCollision() const;
  void SetContinuousCollision(bool on);

  // See the file comment. dt in seconds; dt <= 0 (or NaN) only runs Prepare().
  void Step(float dt);
  void Prepare();
  // Delivers, then forgets, the contacts recorded by the steps since the last dispatch.
  void DispatchContacts();

  // Steps run so far (Step calls with dt > 0).
  std::uint64_t StepCount() const { return _stepCount; }
  // Recorded contacts not yet dispatched.
  std::size_t PendingContactCount() const { return _contacts.size(); }
  // Box2D bodies that exist now (component bodies and colliders' own static bodies; not the
  // world anchor).
  std::size_t BodyCount() const;
  std::size_t AwakeBodyCount() const;
  // Joints that currently exist in Box2D.
  std::size_t JointCount() const;

  // For code that needs Box2D directly (queries, debug drawing). Do not destroy what the
  // components own.
  b2World& B2() { return *_world; }
  // The static body at the origin that joints without a connected body hold to.
  b2Body& WorldAnchor() { return *_anchor; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  class ContactRecorder;

  // One recorded begin-contact; pointers stay valid until the end of the frame.
  struct ContactRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    Vec2 point;
    Vec2 velocityA;  // world velocity of a's body at the point
    Vec2 velocityB;
    Vec2 positionA;  // body positions (the point reported for triggers)
    Vec2 positionB;
  };

  // Components waiting for a Box2D object (made in a scene that does not step yet).
  static void Wait(Rigidbody2D& body);
  static void Unwait(Rigidbody2D& body);
  static void Wait(Collider2D& collider);
  static void Unwait(Collider2D& collider);

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddStaticCollider(Collider2D& collider);
  void RemoveStaticCollider(Collider2D& collider);
  void QueueJoint(Joint2D& joint);
  void UnqueueJoint(Joint2D& joint);
  void Record(const ContactRecord& record);
  // Drops recorded contacts of a collider that goes away.
  void ForgetContacts(const Collider2D& collider);
  void RealizePending();
  void SyncFromNodes();
  void CreateQueuedJoints();
  void SyncToNodes();
  void SortBodiesIfNeeded();
  void DeliverTo(Collider2D& self, Collider2D& other, bool trigger, Vec2 point, Vec2 relativeVelocity);

  Scene* _scene;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<ContactRecorder> _recorder;
  b2Body* _anchor = nullptr;
  int _velocityIterations = kDefaultVelocityIterations;
  int _positionIterations = kDefaultPositionIterations;

  // Per realized component body, the state the per-step loops read, kept together so that a
  // step of a large sleeping world touches little memory.
  struct BodySlot {
    Node* node = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;
    std::uint32_t version = 0;  // node TransformVersion after the last sync
    int depth = 0;              // node depth, for parent-first sync
    bool wasAwake = false;
    bool underBody = false;     // an ancestor node carries a Rigidbody2D
    bool enabled = true;        // mirrors body->IsEnabled(); disabled bodies (pooled objects)
                                // are skipped by the per-step loops
  };
  std::vector<BodySlot> _slots;                // parents first once sorted
  bool _bodiesSorted = true;
  // The scene's TransformWrites() when every enabled body last matched its node; while the
  // scene's count still equals it, SyncFromNodes has no body to look at. Reset to kUnseen when
  // a body is enabled again (its node may have moved while it was off).
  static constexpr std::uint64_t kUnseen = ~std::uint64_t{0};
  std::uint64_t _seenTransformWrites = kUnseen;
  std::vector<Collider2D*> _staticColliders;   // colliders that own their static body
  std::vector<Joint2D*> _jointQueue;           // joints waiting to be (re)created
  std::vector<Joint2D*> _jointScratch;
  std::vector<ContactRecord> _contacts;        // reused: cleared, never shrunk
  bool _dispatching = false;
  bool _stepping = false;
  std::uint64_t _stepCount = 0;
};

}  // namespace engine
