// The 48 level pictures as drawing routines in design units.
#pragma once

#include "Pen.h"

#include <functional>
#include <vector>

namespace artgen {

struct LevelDesign {
  const char* name;
  float halfWidth, halfHeight;        // extent of the drawing in design units, around (0, 0)
  std::function<void(Pen&)> draw;     // draws the picture; the silhouette outline comes after
  std::uint32_t backdrop = 0x8FD3F4;  // card colour for the dense levels
};

// In level order: level N uses entry N - 1.
const std::vector<LevelDesign>& LevelDesigns();

}  // namespace artgen
