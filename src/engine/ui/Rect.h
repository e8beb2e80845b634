#pragma once
// An axis-aligned rectangle in reference pixels (or a rect's local space): x, y is the corner
// with the smallest coordinates (bottom-left with y up), width and height are >= 0 when valid.
// (A box in world units, kept as its edges and possibly empty, is engine::Bounds.)

#include "engine/math/Vec2.h"

#include <algorithm>

namespace engine::ui {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;

  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // The overlap of two rects; zero-sized (at the nearest point) when they do not overlap.
  static Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::max(x0, std::min(a.x + a.width, b.x + b.width));
    const float y1 = std::max(y0, std::min(a.y + a.height, b.y + b.height));
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine::ui
