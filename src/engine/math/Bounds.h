#pragma once
// An axis-aligned box in world units (x right, y up), kept as its four edges: the camera's view,
// the bounds of a group of sprites. Empty bounds (the default) hold nothing; adding a point or
// other bounds to them makes them that point or those bounds. (A rectangle of the UI, corner and
// size in reference pixels, is engine::ui::Rect.)

#include "engine/math/Vec2.h"

#include <algorithm>

namespace engine {

struct Bounds {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool empty = true;

  static constexpr Bounds FromEdges(float left, float bottom, float right, float top) {
    return Bounds{left, bottom, right, top, false};
  }
  static constexpr Bounds Around(Vec2 centre, Vec2 halfSize) {
    return FromEdges(centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y);
  }

  float Width() const { return empty ? 0.0f : right - left; }
  float Height() const { return empty ? 0.0f : top - bottom; }

  // Grows the bounds to hold `p`.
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
  void Add(const Bounds& other) {
    if (other.empty) return;
    Add(Vec2{other.left, other.bottom});
    Add(Vec2{other.right, other.top});
  }

  // `inner` lies wholly inside these bounds (edges included); an empty `inner` always does.
  bool Contains(const Bounds& inner) const {
    if (inner.empty) return true;
    return !empty && inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
  }
};

}  // namespace engine
