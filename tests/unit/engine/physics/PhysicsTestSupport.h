/*
 * Tests build nodes through the fixture, advance time with Steps and read the outcome from node
 * positions, the physics world or a contact log. The log is a vector owned by the test; several
 * probes can share it, so it holds their contacts in the order the callbacks ran. CountContacts
 * then picks out one kind of contact from it.
 */
#pragma once
// Shared helpers of the physics tests: a runtime with physics installed, body builders, and a
// behaviour that records the contacts it gets and can act on them.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

// One callback as seen from the probe's node. Names are stored as strings, so an entry stays
// readable after its nodes are destroyed.
struct Contact {
  std::string self;
  std::string other;
  bool trigger = false;
  engine::Vec2 point;
  engine::Vec2 relativeVelocity;
};

class ContactProbe : public engine::Cloneable<ContactProbe, engine::Behaviour> {
 public:
  // The log is borrowed and must outlive the probe's callbacks. It may be null; then only
  // onContact runs.
  ContactProbe(engine::Node& node, std::vector<Contact>* log) : Cloneable(node), _log(log) {}

  std::function<void(ContactProbe&, const engine::Collision&)> onContact;

  void OnCollisionEnter(const engine::Collision& c) override { Record(c, false); }
  void OnTriggerEnter(const engine::Collision& c) override { Record(c, true); }

 private:
  // The entry is written before onContact runs, so it is in the log whatever the handler does to
  // the nodes. A contact without an other node is logged as "?".
  void Record(const engine::Collision& c, bool trigger) {
    if (_log) _log->push_back({GetNode().Name(), c.other ? c.other->Name() : "?", trigger, c.point, c.relativeVelocity});
    if (onContact) onContact(*this, c);
  }
  std::vector<Contact>* _log;
};

// Direction matters: a contact logged by a probe on A against B counts for (A, B), not for (B, A).
inline long CountContacts(const std::vector<Contact>& log, const std::string& self, const std::string& other,
                          bool trigger) {
  long n = 0;
  for (const Contact& c : log)
    if (c.self == self && c.other == other && c.trigger == trigger) ++n;
  return n;
}

// A runtime with the physics hooks and one scene; Steps() runs whole frames of one fixed step.
class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : scene(runtime.CreateScene("Test")) { engine::InstallPhysics(runtime); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.BeginFrame(engine::Time::kFixedDeltaTime);
      runtime.RunSceneUpdates();
      runtime.RunFixedSteps();
      runtime.EndFrame();
    }
  }
  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(scene); }

  // The position is in world space even when a parent is given, since it is set after the node is
  // parented.
  engine::Node& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    engine::BodyType type = engine::BodyType::Dynamic, engine::Node* parent = nullptr) {
    engine::Node& n = scene.CreateNode(name, parent);
    n.SetWorldPosition(position);
    n.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    n.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return n;
  }
  // A collider with no body: a fixed wall or zone.
  engine::Node& StaticBox(const std::string& name, engine::Vec2 position, engine::Vec2 size, bool trigger = false) {
    engine::Node& n = scene.CreateNode(name);
    n.SetWorldPosition(position);
    auto& c = n.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    c.SetTrigger(trigger);
    return n;
  }

  // Must stay declared before scene: members are initialised in declaration order, and scene
  // refers to a scene that this runtime creates.
  engine::Runtime runtime;
  engine::Scene& scene;
};

// The node must have a Rigidbody2D, as one from Box does; one from StaticBox has none, and the
// pointer is dereferenced unchecked.
inline engine::Rigidbody2D& Body(engine::Node& n) { return *n.GetComponent<engine::Rigidbody2D>(); }

}  // namespace physicstest
