#pragma once
// Base of the 2D joints (FixedJoint2D, HingeJoint2D). A joint sits on a node with a Rigidbody2D
// and ties that body to a connected body, or to the world when it has none.
//
// Anchors: Anchor() is a point in this node's local space; ConnectedAnchor() a point in the
// connected body's node's local space, or a world point when there is no connected body. With
// auto-configure on (the default), the connected anchor is worked out each time the Box2D joint
// is made so that it lies on the anchor at that moment: the joint holds the bodies as they are
// then. SetConnectedAnchor switches auto-configure off.
//
// Lifetime of the Box2D joint: it exists while the joint is enabled, both bodies exist and take
// part in the simulation (active nodes, not destroyed) and they are in the same world. It is made
// at the next step after that becomes true, at the bodies' poses then (PhysicsWorld.h), and
// destroyed at once when it stops being true (SetEnabled(false), deactivation, destruction of
// either node). The settings stay, so it can be made again. Gameplay moving (teleporting) a body
// re-makes its auto-configured joints at the new pose. When the connected body's node is
// destroyed the joint forgets it and switches itself off (it does not fall back to the world).
//
// Scene data, common keys (all optional):
//   "connectedBody": node path of the body to connect; "a/b" from the file's roots, or relative
//                    to this node: "./child", "../sibling", ".." (resolved when the file has
//                    loaded; the node must carry a Rigidbody2D). Absent = held to the world.
//   "anchor": [x, y] default [0, 0];  "connectedAnchor": [x, y] (giving it switches
//   auto-configure off unless "autoConfigureConnectedAnchor" says otherwise)
//   "autoConfigureConnectedAnchor": bool, default true (false when "connectedAnchor" is given)
//   "enableCollision": bool, default false (may the two bodies collide)
//   "enabled": bool, default true
// Cloning a template maps a connected body inside the copied tree to its copy.

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct LoadContext;

class Joint2D : public Component {
 public:
  explicit Joint2D(Node& node);
  ~Joint2D() override;

  Rigidbody2D* ConnectedBody() const { return _connected; }
  // nullptr holds this body to the world. The Box2D joint is re-made at the next step.
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 Anchor() const { return _anchor; }
  void SetAnchor(Vec2 anchor);
  Vec2 ConnectedAnchor() const { return _connectedAnchor; }
  // Also switches auto-configure off.
  void SetConnectedAnchor(Vec2 anchor);
  bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool CollideConnected() const { return _collideConnected; }
  void SetCollideConnected(bool collide);

  // Disabling destroys the Box2D joint at once; enabling makes it again at the next step.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _enabled; }
  // The Box2D joint exists now.
  bool IsCreated() const { return _joint != nullptr; }
  b2Joint* Joint() const { return _joint; }

  // The body this joint sits on (its node's Rigidbody2D), or nullptr.
  Rigidbody2D* OwnBody() const;

  void OnCloned(const CloneMap& map) override;

 protected:
  Joint2D(const Joint2D& other);

  // Reads the common keys; the subclasses check their key set first.
  bool ReadCommonFields(const nlohmann::json& fields, LoadContext& context, std::string& error);
  // Finite and within physics::kMaxLength; otherwise an error naming `setter`, and false.
  bool AcceptableAnchor(Vec2 anchor, const char* setter) const;

  // What a subclass needs to make its Box2D joint. Anchors are in the bodies' local frames.
  struct Frame {
    b2Body* bodyA = nullptr;  // this joint's body
    b2Body* bodyB = nullptr;  // the connected body or the world anchor
    Vec2 localAnchorA;
    Vec2 localAnchorB;
    float referenceAngle = 0.0f;  // radians, angle of B minus angle of A
    bool collideConnected = false;
  };
  virtual b2Joint* CreateB2Joint(b2World& world, const Frame& frame) = 0;
  // Called right after CreateB2Joint succeeded (the weld sets its stiffness here).
  virtual void OnB2JointCreated() {}
  // Settings changed that need a new Box2D joint: drop it and make it again at the next step.
  void Remake();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void BindOwnBody(Rigidbody2D& body);
  // Makes the Box2D joint when everything is in place; true when it exists afterwards.
  bool TryCreate();
  // Forgets the Box2D joint; destroys it in Box2D too unless its world is going away.
  void DestroyB2(bool callBox2D = true);
  void Queue();
  void OnBodyGone(Rigidbody2D& body);
  bool ShouldExist() const;

  Rigidbody2D* _body = nullptr;       // bound own body
  Rigidbody2D* _connected = nullptr;
  Vec2 _anchor;
  Vec2 _connectedAnchor;
  bool _autoConfigure = true;
  bool _collideConnected = false;
  bool _enabled = true;
  bool _reportedProblem = false;

  b2Joint* _joint = nullptr;
  PhysicsWorld* _jointWorld = nullptr;  // world of _joint
  PhysicsWorld* _queuedIn = nullptr;    // world whose joint queue holds this joint
};

}  // namespace engine
