/*
 * Pins two bodies together with a Box2D revolute joint and reports how far they have turned; the
 * shared joint code does the anchors and lifetime.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/data/JsonFields.h"
#include "engine/math/Affine2.h"
#include "engine/physics/B2Convert.h"

#include <box2d/box2d.h>

namespace engine {


bool HingeJoint2D::ReadFields(const nlohmann::json& f, LoadContext& context, std::string& error) {
  if (!fields::OnlyKeys(f, {"connectedBody", "anchor", "connectedAnchor", "autoConfigureConnectedAnchor",
                            "enableCollision", "enabled"},
                        error))
    return false;
  return ReadCommonFields(f, context, error);
}

float HingeJoint2D::JointAngle() const {
  const auto* hinge = static_cast<const b2RevoluteJoint*>(Joint());
  // Bodies at 10 and 40 degrees on creation read 0; turning the second to 70 reads 30. Remaking
  // the joint starts again from 0.
  return hinge ? hinge->GetJointAngle() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::CreateB2Joint(b2World& world, const Frame& frame) {
  b2RevoluteJointDef def;
  physics::FillJointDef(def, frame);
  return world.CreateJoint(&def);
}

}  // namespace engine
