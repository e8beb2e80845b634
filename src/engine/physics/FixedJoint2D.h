#pragma once
// A weld: holds its body at a fixed offset and angle from the connected body (or the world).
// With a spring frequency > 0 (Hz) the angle is springy (Box2D softens only the angular part);
// a frequency of 0 or less is rigid. Frequency and damping ratio may change at any time and act
// on the live joint at once (the stiffness is worked out from the bodies' current inertia).
// Scene data ("type": "FixedJoint2D"): the common keys of Joint2D.h plus "frequency" (Hz, any
// finite number, default 0) and "dampingRatio" (>= 0, default 0).

#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Cloneable<FixedJoint2D, Joint2D> {
 public:
  explicit FixedJoint2D(Node& node) : Cloneable(node) {}

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  float Frequency() const { return _frequency; }
  // Hz; <= 0 = rigid. Non-finite values are refused (error report, no change).
  void SetFrequency(float hertz);
  float DampingRatio() const { return _dampingRatio; }
  // >= 0; negative or non-finite values are refused.
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* CreateB2Joint(b2World& world, const Frame& frame) override;
  void OnB2JointCreated() override;

 private:
  void ApplySpring();

  float _frequency = 0.0f;
  float _dampingRatio = 0.0f;
};

}  // namespace engine
