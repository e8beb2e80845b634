#pragma once
// An axis-aligned rectangle in world units (x right, y up): the camera's view, the bounds of a
// group of sprites. An empty rectangle (the default) holds nothing; adding a point or another
// rectangle to it makes it that point or rectangle.

#include "engine/Vec2.h"

#include <algorithm>

namespace engine {

struct Rect {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool empty = true;

  static constexpr Rect FromEdges(float left, float bottom, float right, float top) {
    return Rect{left, bottom, right, top, false};
  }
  static constexpr Rect Around(Vec2 centre, Vec2 halfSize) {
    return FromEdges(centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y);
  }

  float Width() const { return empty ? 0.0f : right - left; }
  float Height() const { return empty ? 0.0f : top - bottom; }

  // Grows the rectangle to hold `p`.
  void Add(Vec2 p) {
    if (empty) {
      *this = FromEdges(p.x, p.y, p.x, p.y);
      return;
    }
    left = std::min(left, p.x);
    bottom = std::min(bottom, p.y);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  void Add(const Rect& other) {
    if (other.empty) return;
    Add(Vec2{other.left, other.bottom});
    Add(Vec2{other.right, other.top});
  }

  // `inner` lies wholly inside this rectangle (edges included); an empty `inner` always does.
  bool Contains(const Rect& inner) const {
    if (inner.empty) return true;
    return !empty && inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
  }
};

}  // namespace engine
