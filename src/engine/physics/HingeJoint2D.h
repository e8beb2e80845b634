#pragma once
// A hinge (revolute joint): pins the anchor of its body to the connected anchor and lets the
// bodies turn freely about it. No limits or motor.
// Scene data ("type": "HingeJoint2D"): the common keys of Joint2D.h.

#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Cloneable<HingeJoint2D, Joint2D> {
 public:
  explicit HingeJoint2D(Node& node) : Cloneable(node) {}

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  // The angle of the connected body relative to this one, minus that at creation, in degrees
  // (0 while no Box2D joint exists).
  float JointAngle() const;

 protected:
  b2Joint* CreateB2Joint(b2World& world, const Frame& frame) override;
};

}  // namespace engine
