// Level pictures: 600 x 700 RGBA, transparent background, sampled by the game every 20 pixels
// from the bottom-left into a 30 x 35 brick wall.
#pragma once

#include "Raster.h"

#include <string>
#include <vector>

namespace artgen {

constexpr int kLevelCount = 48;
constexpr int kLevelWidth = 600, kLevelHeight = 700;
constexpr int kGridColumns = 30, kGridRows = 35, kGridStep = 20;

// Samples the picture as the brick wall does: column c, row r (from the bottom) reads pixel
// (20c, 20r counted from the bottom row); a brick when the 8-bit alpha is at least 128 (0.5).
int CountOpaqueSamples(const Canvas& picture);

// How many opaque samples level `level` (1..48) aims for: rising steadily from sparse to dense.
int TargetSamples(int level);

struct LevelResult {
  int level = 0;
  std::string name;   // file stem, "level01"
  std::string motif;  // what the picture shows
  int samples = 0;
  bool ok = false;
};

// Draws all 48 pictures into `levelDir`, and the two contact sheets into `sheetDir` (skipped when
// empty). Returns one result per level, in level order.
std::vector<LevelResult> MakeLevelPictures(const std::string& levelDir, const std::string& sheetDir);

}  // namespace artgen
