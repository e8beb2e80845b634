/*
 * Validates the radius of a circle collider and hands it over unscaled; the base class applies the
 * node's scale and the offset when it builds the fixture.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/PhysicsLimits.h"

#include <cmath>

namespace engine {

bool CircleCollider2D::ReadFields(const nlohmann::json& f, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(f, {"radius", "offset", "isTrigger", "friction", "restitution", "density", "enabled",
                            "category", "mask", "group"},
                        error))
    return false;
  float radius = _radius;
  if (!fields::ReadInRange(f, "radius", 0.0f, physics::kMaxLength, radius, error)) return false;
  // The range read lets 0 through, so it is refused here. The stored radius stays above 0, so only
  // a value that came from the JSON can fail, and f.at finds its key.
  if (!(radius > 0.0f)) {
    error = "key 'radius': expected a number > 0, got " + f.at("radius").dump();
    return false;
  }
  _radius = radius;
  return ReadCommonFields(f, error);
}

void CircleCollider2D::SetRadius(float radius) {
  if (!(radius > 0.0f && radius <= physics::kMaxLength)) {
    ReportError("CircleCollider2D::SetRadius on '" + GetNode().Path() + "': the radius must be > 0 and <= " +
                std::to_string(physics::kMaxLength) + "; ignored.");
    return;
  }
  _radius = radius;
  RebuildFixture();
}

void CircleCollider2D::DescribeShape(LocalShape& out) const {
  out.circle = true;
  out.radius = _radius;
}

}  // namespace engine
