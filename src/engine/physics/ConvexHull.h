#pragma once
// The convex hull of a point set in the form Box2D's polygons accept; internal to the physics
// layer. Box2D asserts (and aborts) on a polygon it cannot build, so every shape is checked here
// first.

#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace engine::physics {

// The hull counter-clockwise, with points closer than Box2D's weld distance merged and collinear
// points dropped. Empty, with `problem` set, when there are fewer than 3 hull points, more than
// Box2D's 8, or the area is too small for Box2D.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, std::string& problem);

}  // namespace engine::physics
