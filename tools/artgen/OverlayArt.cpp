// switch/ and toast/: the pictures of the two forms drawn over everything else: the cloud panels
// of the scene change and the toast's background.
#include "FormArt.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace ui;

namespace {

// One cloud panel at half resolution (shown at twice its size, 640 x 2000), its fluffy edge on the
// right. The solid part reaches 270 pixels (540 on screen, the middle), the puffs up to 318.
Canvas CloudPanel(std::uint64_t seed) {
  constexpr int W = 320, H = 1000;
  const Color base = Hex(0xEAF5FF), shade = Hex(0xC6DFF6);
  Rng rng(seed);
  Canvas c(W, H);
  // Puffs show a shaded rim on their lower side: the shape in the shade colour, then the same
  // shape moved up (and left) in the base colour on top.
  auto shaded = [&](const Path& shape, Vec lift) {
    c.Fill(shape, shade);
    Path lifted;
    for (const Contour& k : shape.contours) lifted.Add(Transformed(k, lift, 1.0f));
    c.Fill(lifted, Solid(base), shape);
  };
  // The body: everything left of 270 plus a chain of puffs along it reaching out to 318.
  Path body(Rect(-10, -10, 270, H + 10));
  for (float y = rng.Uniform(-40, 0); y < H + 60;) {
    const float r = rng.Uniform(30, 56);
    body.Add(Circle({318 - r - rng.Uniform(0, 14), y}, r, 48));
    y += r * rng.Uniform(1.1f, 1.45f);
  }
  shaded(body, {-5, -6});
  // Inside, a few small clouds: rows of three to five puffs, the middle ones biggest.
  for (int i = 0; i < 9; ++i) {
    const int n = rng.Int(3, 5);
    const float r0 = rng.Uniform(22, 34), y = 60 + static_cast<float>(i) * 105 + rng.Uniform(-20, 20);
    float x = rng.Uniform(10, 200 - static_cast<float>(n) * r0);
    Path cloud;
    for (int k = 0; k < n; ++k) {
      const float bulge = 1 + 0.5f * std::sin(kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(n));
      const float r = r0 * bulge;
      cloud.Add(Circle({x + r, y - r * 0.55f}, r, 48));
      x += r * 1.25f;
    }
    cloud.Add(RoundRect(cloud.contours.front()[0].x - r0 * 1.6f, y - r0 * 0.9f, x + r0 * 0.4f, y + r0 * 0.45f, r0 * 0.6f));
    shaded(cloud, {-2, -6});
  }
  return c;
}

Canvas Mirrored(const Canvas& src) {
  Canvas out(src.Width(), src.Height());
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) out.Set(src.Width() - 1 - x, y, src.At(x, y));
  return out;
}

Canvas ToastBackground() {
  Canvas c(96, 80);
  c.Fill(Path(RoundRect(2, 2, 94, 78, 26)), Hex(0x141A2A, 0.84f));
  c.Fill(Stroke(RoundRect(5, 5, 91, 75, 23), 2, true), Color{1, 1, 1, 0.14f});
  return c;
}

}  // namespace

void AddOverlayArt(UiSpriteSet& set) {
  set.Add("switch/cloud_left.png", CloudPanel(0xC10D5u),
          "scene change cloud from the left, half size: show it 640 x 2000 against the left edge");
  set.Add("switch/cloud_right.png", Mirrored(CloudPanel(0x5EC0DDu)),
          "scene change cloud from the right, half size: show it 640 x 2000 against the right edge");
  set.Add("toast/toast_bg.png", ToastBackground(), "toast message background (dark, see-through)", Border::All(32));
}

}  // namespace artgen
