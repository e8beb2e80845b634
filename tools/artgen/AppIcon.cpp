#include "AppIcon.h"

#include "Chariot.h"
#include "Raster.h"

#include <algorithm>

namespace artgen {
namespace {

Canvas DrawIcon(int size) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  const Vec o{s / 2, s / 2};
  // The rounded tile fills the square but for a thin margin, as the theme's icons do.
  const float m = s * 0.04f;
  const Path tile(RoundRect(m, m, s - m, s - m, s * 0.2f));
  c.Fill(tile, Linear({0, m}, Hex(0x2E3A5C), {0, s - m}, Hex(0x171C2B)));
  // A warm glow behind the blade, kept inside the tile.
  c.Fill(Path(Circle(o, s * 0.46f)), Radial(o, s * 0.46f, WithAlpha(Hex(0xFFB300), 0.55f), WithAlpha(Hex(0xFF6F00), 0.0f)), tile);
  DrawSawBlade(c, o, s * 0.36f, Hex(0xFFB74D), 0.2f);
  // A few bricks under the blade: what the saw cuts.
  const float bw = s * 0.2f, bh = s * 0.09f, y = s - m - bh * 1.6f;
  for (int i = 0; i < 3; ++i) {
    const float x = s * 0.2f + static_cast<float>(i) * (bw + s * 0.02f);
    c.Fill(Path(RoundRect(x, y, x + bw, y + bh, std::max(1.0f, s * 0.015f))), Hex(i == 1 ? 0xE53935 : 0x43A047));
  }
  return c;
}

}  // namespace

bool MakeAppIcons(const std::string& dir) {
  bool ok = true;
  for (int size : {48, 128, 256}) ok = DrawIcon(size).SavePng(dir + "/trevo-" + std::to_string(size) + ".png") && ok;
  return ok;
}

}  // namespace artgen
