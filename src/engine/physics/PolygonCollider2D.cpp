/*
 * Stores the corner points of a polygon collider and checks them before they are used. SetPoints
 * and ReadFields both go through ValidPoints and replace the stored points only once it accepts
 * them, so a rejected list leaves the old shape in place. The points are kept as given, in their
 * original order. DescribeShape hands that list to the base class, while the hull computed here
 * only decides whether the list is usable.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/data/JsonFields.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/PhysicsLimits.h"

#include <cmath>

namespace engine {

PolygonCollider2D::PolygonCollider2D(Node& node)
    : Cloneable(node), _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

bool PolygonCollider2D::ValidPoints(const std::vector<Vec2>& points, std::string& error) {
  if (points.size() < 3 || points.size() > kMaxPoints) {
    error = "expected 3 to " + std::to_string(kMaxPoints) + " points, got " + std::to_string(points.size());
    return false;
  }
  // The test is written as a negated "within bounds" because a comparison with NaN is false: NaN
  // and infinities are refused along with values that are too large.
  for (Vec2 p : points) {
    if (!(std::fabs(p.x) <= physics::kMaxLength && std::fabs(p.y) <= physics::kMaxLength)) {
      error = "every point must be finite and within -" + std::to_string(physics::kMaxLength) + ".." +
              std::to_string(physics::kMaxLength);
      return false;
    }
  }
  // An empty hull means the points cannot form a polygon; ConvexHull receives `error` so it can
  // give the reason.
  return !physics::ConvexHull(points, error).empty();
}

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points, std::string* error) {
  std::string problem;
  if (!ValidPoints(points, problem)) {
    if (error) *error = problem;
    return false;
  }
  // The fixture is rebuilt after the assignment, because a rebuild has to see the new points.
  _points = std::move(points);
  RebuildFixture();
  return true;
}

bool PolygonCollider2D::ReadFields(const nlohmann::json& f, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(f, {"points", "offset", "isTrigger", "friction", "restitution", "density", "enabled",
                            "category", "mask", "group"},
                        error))
    return false;
  if (!f.contains("points")) {
    error = "key 'points' is missing";
    return false;
  }
  const nlohmann::json& list = f.at("points");
  if (!list.is_array()) {
    error = "key 'points': expected an array of [x, y], got " + std::string(fields::TypeName(list));
    return false;
  }
  std::vector<Vec2> points;
  for (const auto& p : list) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      error = "key 'points': expected an array of [x, y], got " + p.dump();
      return false;
    }
    // Read as doubles: a number beyond float range must not turn into an infinity unnoticed.
    const double x = p[0].get<double>(), y = p[1].get<double>();
    if (!(std::fabs(x) <= physics::kMaxLength && std::fabs(y) <= physics::kMaxLength)) {
      error = "key 'points': every point must be within -" + std::to_string(physics::kMaxLength) + ".." +
              std::to_string(physics::kMaxLength) + ", got " + p.dump();
      return false;
    }
    points.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  std::string problem;
  // The coordinates already passed the range test as doubles; this adds the count and hull checks.
  if (!ValidPoints(points, problem)) {
    error = "key 'points': " + problem;
    return false;
  }
  _points = std::move(points);
  return ReadCommonFields(f, error);
}

void PolygonCollider2D::DescribeShape(LocalShape& out) const {
  out.circle = false;
  out.points = _points;
}

}  // namespace engine
