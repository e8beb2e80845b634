/*
 * Reduces a point set to a convex counter-clockwise polygon that Box2D can build. Points pass
 * through welding, sorting, a lower and an upper chain, and then checks on count and area. Any
 * failure returns an empty vector with the reason in problem, which success leaves untouched.
 */
#include "engine/physics/ConvexHull.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Positive when o, a, b turn left, zero when they are collinear.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, std::string& problem) {
  const float weld = 0.5f * b2_linearSlop;
  std::vector<Vec2> ps;
  ps.reserve(points.size());
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      problem = "a point is not a finite number";
      return {};
    }
    bool unique = true;
    for (Vec2 q : ps)
      if ((p - q).LengthSquared() < weld * weld) unique = false;
    if (unique) ps.push_back(p);
  }
  if (ps.size() < 3) {
    problem = "fewer than 3 distinct points";
    return {};
  }
  std::sort(ps.begin(), ps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain; points on an edge are dropped.
  std::vector<Vec2> hull(2 * ps.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], ps[i]) <= 0.0f) --k;
    hull[k++] = ps[i];
  }
  // Walks back from the second-last point; lower keeps the finished lower chain from being popped.
  // Sorted (0,0), (0,1), (1,0), (2,0) ends as (0,0), (2,0), (0,1).
  for (std::size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], ps[i]) <= 0.0f) --k;
    hull[k++] = ps[i];
  }
  // The upper chain ends on the starting point again, so the last entry is a duplicate.
  hull.resize(k > 0 ? k - 1 : 0);
  if (hull.size() < 3) {
    problem = "the points lie on a line";
    return {};
  }
  if (hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
    problem = "the hull has " + std::to_string(hull.size()) + " points, at most " +
              std::to_string(b2_maxPolygonVertices) + " are allowed";
    return {};
  }
  float area2 = 0.0f;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    area2 += a.x * b.y - a.y * b.x;
  }
  // Negated so that a NaN area is refused too.
  if (!(0.5f * area2 > 1e-6f)) {
    problem = "the shape has (almost) no area";
    return {};
  }
  return hull;
}

}  // namespace engine::physics
