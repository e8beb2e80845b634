#pragma once
// A convex polygon in its node's local space. Box2D takes 3 to 8 points; the convex hull of the
// given points is used, so their order does not matter.
// Scene data ("type": "PolygonCollider2D"): "points": [[x, y], ...] (required, 3..8 points that
// span an area), "offset": [x, y] (added to every point, default [0, 0]), plus the common fields
// of Collider2D.h.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  static constexpr std::size_t kMaxPoints = 8;

  // Starts as the unit square around the origin.
  explicit PolygonCollider2D(Node& node);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  const std::vector<Vec2>& Points() const { return _points; }
  // Returns false, keeping the old points, unless `points` has 3..8 points spanning an area;
  // `error` (when given) says why.
  bool SetPoints(std::vector<Vec2> points, std::string* error = nullptr);

  // Checks a point list as SetPoints does.
  static bool ValidPoints(const std::vector<Vec2>& points, std::string& error);

 protected:
  void DescribeShape(LocalShape& out) const override;

 private:
  std::vector<Vec2> _points;
};

}  // namespace engine
