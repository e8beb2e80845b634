/*
 * Welds two bodies through a Box2D weld joint whose angular spring can be retuned while it lives.
 * The joint is created rigid, then ApplySpring turns frequency and damping ratio into stiffness
 * and damping; the setters take the same route, so no joint has to be remade.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/PhysicsLimits.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {


bool FixedJoint2D::ReadFields(const nlohmann::json& f, LoadContext& context, std::string& error) {
  if (!fields::OnlyKeys(f, {"connectedBody", "anchor", "connectedAnchor", "autoConfigureConnectedAnchor",
                            "enableCollision", "enabled", "frequency", "dampingRatio"},
                        error))
    return false;
  // Locals hold both values until both have passed, so a bad damping ratio does not leave a new
  // frequency behind.
  float frequency = _frequency, ratio = _dampingRatio;
  if (!fields::ReadInRange(f, "frequency", -physics::kMaxFrequency, physics::kMaxFrequency, frequency, error) ||
      !fields::ReadInRange(f, "dampingRatio", 0.0f, physics::kMaxDampingRatio, ratio, error))
    return false;
  _frequency = frequency;
  _dampingRatio = ratio;
  return ReadCommonFields(f, context, error);
}

void FixedJoint2D::SetFrequency(float hertz) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(hertz) <= physics::kMaxFrequency)) {
    ReportError("FixedJoint2D::SetFrequency on '" + GetNode().Path() + "': expected a number within " +
                std::to_string(physics::kMaxFrequency) + "; ignored.");
    return;
  }
  _frequency = hertz;
  ApplySpring();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  if (!(ratio >= 0.0f && ratio <= physics::kMaxDampingRatio)) {
    ReportError("FixedJoint2D::SetDampingRatio on '" + GetNode().Path() + "': must be 0 to " +
                std::to_string(physics::kMaxDampingRatio) + "; ignored.");
    return;
  }
  _dampingRatio = ratio;
  ApplySpring();
}

b2Joint* FixedJoint2D::CreateB2Joint(b2World& world, const Frame& frame) {
  b2WeldJointDef def;
  physics::FillJointDef(def, frame);
  def.stiffness = 0.0f;  // rigid until ApplySpring
  def.damping = 0.0f;
  return world.CreateJoint(&def);
}

// Runs once the base class holds the new joint, which ApplySpring needs.
void FixedJoint2D::OnB2JointCreated() { ApplySpring(); }

void FixedJoint2D::ApplySpring() {
  auto* weld = static_cast<b2WeldJoint*>(Joint());
  // With no live joint the stored values simply wait for the next creation.
  if (!weld) return;
  float stiffness = 0.0f, damping = 0.0f;
  // A frequency <= 0 is rigid (zero stiffness); a negative one would give negative damping.
  if (_frequency > 0.0f) b2AngularStiffness(stiffness, damping, _frequency, _dampingRatio, weld->GetBodyA(), weld->GetBodyB());
  // For a combined inertia of 2, 1 Hz and ratio 0.5, the angular speed is 6.28, giving stiffness 2
  // * 6.28^2, about 79, and damping 2 * 2 * 0.5 * 6.28, about 12.6.
  weld->SetStiffness(stiffness);
  weld->SetDamping(damping);
  // Sleeping bodies are not solved, so they would not react to the new spring until something else
  // woke them.
  weld->GetBodyA()->SetAwake(true);
  weld->GetBodyB()->SetAwake(true);
}

}  // namespace engine
