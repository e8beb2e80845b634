/*
 * Paints the gameplay pictures in code and writes them as PNG files. MakeGameplaySprites drives
 * everything: it calls one function per picture, takes the finished Canvas back by value and saves
 * it under a fixed name. Inside a picture the fills run from back to front, so the order of the
 * calls is the order of the layers. Random details come from an Rng created inside each function
 * with a fixed seed, so pictures share no state, can be drawn in any order and come out the same
 * on a repeated run.
 */
#include "SpriteArt.h"

#include "Chariot.h"
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {
namespace {

const Color kInk = Hex(0x1C1A24);

// The outline runs along the contour itself, so half of `ink` lies outside the shape and needs
// room on the canvas. It goes on after the fill to cover the fill's soft edge.
void FillOutlined(Canvas& c, const Contour& shape, const Paint& paint, float ink) {
  c.Fill(Path(shape), paint);
  c.Fill(Stroke(shape, ink, true), kInk);
}

Canvas Brick() {
  Canvas c(64, 64);
  // The 2 pixel inset leaves room for the outline: 2.5 pixels wide along the edge, it reaches out
  // to 0.75 and 63.25 on the 64 pixel canvas.
  const Contour body = RoundRect(2, 2, 62, 62, 11);
  c.Fill(Path(body), Linear({0, 2}, Hex(0xFFFFFF), {0, 62}, Hex(0xD2D4D8)));
  // Bevel: a light rim on the upper left, a shadow on the lower right, a flat face inside.
  c.Fill(Path(RoundRect(9, 9, 55, 55, 7)), Linear({9, 9}, Hex(0xF4F5F7), {55, 55}, Hex(0xE2E4E8)));
  // Both bevel lines are open and lie in the band between the body's edge and the flat face. At x
  // = 6 a 3 pixel line covers 4.5 to 7.5, between the edge at 2 and the face at 9.
  c.Fill(Stroke(Contour{{6, 50}, {6, 10}, {10, 6}, {50, 6}}, 3.0f, false), Color{1, 1, 1, 0.9f});
  c.Fill(Stroke(Contour{{14, 58}, {54, 58}, {58, 54}, {58, 14}}, 3.0f, false), WithAlpha(Hex(0x9EA3AB), 0.8f));
  c.Fill(Stroke(body, 2.5f, true), Hex(0x8A9099));
  return c;
}

// A spark: a hot white core fading through yellow to nothing; tinted and stretched in the game.
Canvas Spark() {
  Canvas c(32, 32);
  const Vec o{16, 16};
  // The gradient reaches alpha 0 exactly at the circle's radius, so the spark has no visible rim.
  // Change both 15.5 values together.
  c.Fill(Path(Circle(o, 15.5f)), Radial(o, 15.5f, Hex(0xFFFFFF), WithAlpha(Hex(0xFFC940), 0.0f)));
  c.Fill(Path(Circle(o, 5.0f)), Radial(o, 5.0f, Hex(0xFFFFFF), WithAlpha(Hex(0xFFF3C0), 0.6f)));
  return c;
}

}  // namespace

Canvas MakeCoin(int size) {
  Canvas c(size, size);
  // The 2 pixel margin takes the outer half of the outline. At size 64 the radius is 30 and the
  // outline 2.56 wide, so it ends 31.28 from the centre, inside the 32 available.
  const float s = static_cast<float>(size), r = s / 2 - 2;
  const Vec o{s / 2, s / 2};
  // The light spot sits about 0.46 r up and left of the centre, so the far rim is about 1.46 r
  // away from it. A gradient radius of 1.5 r therefore spans the whole disc.
  FillOutlined(c, Circle(o, r), Radial({o.x - r * 0.3f, o.y - r * 0.35f}, r * 1.5f, Hex(0xFFF176), Hex(0xE69500)), std::max(2.0f, s * 0.04f));
  c.Fill(Path(Arc(o, r * 0.72f, r * 0.8f, 0, 2 * kPi)), Hex(0xB8730A));
  // The darker, larger star goes first and slightly lower; what the lighter one leaves uncovered
  // reads as a raised edge.
  c.Fill(Path(Star({o.x, o.y + r * 0.04f}, 5, r * 0.5f, r * 0.22f)), Hex(0xFFA000));
  c.Fill(Path(Star({o.x - r * 0.03f, o.y}, 5, r * 0.46f, r * 0.2f)), Hex(0xFFE082));
  c.Fill(Path(Ellipse({o.x - r * 0.45f, o.y - r * 0.45f}, r * 0.18f, r * 0.1f, -0.8f)), Color{1, 1, 1, 0.7f});
  return c;
}

Canvas MakeGem(Color base, int size) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  // Maps gem coordinates of -1 to 1 onto the canvas, leaving 4 % free on each side for the
  // outline. At size 96 one unit is 44.16 pixels, so x = 0.95 lands at about 90.
  auto P = [s](float x, float y) { return Vec{s / 2 + x * s * 0.46f, s / 2 + y * s * 0.46f}; };
  const Vec tl = P(-0.5f, -0.6f), tr = P(0.5f, -0.6f), r = P(0.95f, -0.15f), l = P(-0.95f, -0.15f), b = P(0, 0.92f);
  const Vec t1 = P(-0.17f, -0.6f), t2 = P(0.17f, -0.6f), g1 = P(-0.32f, -0.15f), g2 = P(0.32f, -0.15f);
  // Crown facets.
  c.Fill(Path(Contour{tl, t1, g1, l}), Shade(base, 1.35f));
  // Shade factors above 1 lighten and those below 1 darken. Within each row the right facet is
  // darker than the left one, which puts the light at the upper left.
  c.Fill(Path(Contour{t1, t2, g2, g1}), Shade(base, 1.6f));
  c.Fill(Path(Contour{t2, tr, r, g2}), Shade(base, 1.15f));
  // Pavilion facets.
  c.Fill(Path(Contour{l, g1, b}), Shade(base, 1.0f));
  c.Fill(Path(Contour{g1, g2, b}), Shade(base, 0.8f));
  c.Fill(Path(Contour{g2, r, b}), Shade(base, 0.6f));
  const float ink = std::max(2.0f, s * 0.035f);
  Path facets;
  // These five lines cover every inner seam between facets; l to r is a single line because l, g1,
  // g2 and r share one height. The first entry names std::pair so that the type of the braced list
  // can be deduced.
  for (auto [a, z] : {std::pair{t1, g1}, {t2, g2}, {g1, b}, {g2, b}, {l, r}}) facets.Add(Stroke(Contour{a, z}, ink * 0.5f, false));
  c.Fill(facets, WithAlpha(Shade(base, 0.45f), 0.8f));
  c.Fill(Stroke(Contour{tl, tr, r, b, l}, ink, true), kInk);
  c.Fill(Path(Star(P(-0.35f, -0.35f), 4, s * 0.1f, s * 0.025f, 0)), Color{1, 1, 1, 0.9f});
  return c;
}

namespace {

Canvas Bomb(int size) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  const Vec o{s * 0.47f, s * 0.58f};
  const float r = s * 0.36f, ink = std::max(2.0f, s * 0.035f);
  // AppendBezier leaves out its first point, so the contour is seeded with it. The fuse starts
  // underneath the cap, which is painted later and hides that end.
  Contour fuse{{o.x + r * 0.45f, o.y - r * 0.95f}};
  AppendBezier(fuse, fuse[0], {o.x + r * 0.7f, o.y - r * 1.4f}, {o.x + r * 1.1f, o.y - r * 1.1f}, {o.x + r * 1.15f, o.y - r * 1.45f});
  c.Fill(Stroke(fuse, s * 0.05f, false), kInk);
  c.Fill(Stroke(fuse, s * 0.025f, false), Hex(0xC8A165));
  FillOutlined(c, Circle(o, r), Radial({o.x - r * 0.35f, o.y - r * 0.35f}, r * 1.5f, Hex(0x5B6475), Hex(0x14161C)), ink);
  const Contour cap = RoundRect(o.x + r * 0.15f, o.y - r * 1.05f, o.x + r * 0.75f, o.y - r * 0.7f, s * 0.03f);
  // Rotation turns about (0, 0), so the inner call moves the cap's middle there and the outer one
  // tilts it and puts it back. The two offsets must stay opposite.
  FillOutlined(c, Transformed(Transformed(cap, {-o.x - r * 0.45f, -o.y + r * 0.87f}, 1.0f), {o.x + r * 0.45f, o.y - r * 0.87f}, 1.0f, 0.5f), Solid(Hex(0x6D7480)), ink * 0.8f);
  c.Fill(Path(Ellipse({o.x - r * 0.4f, o.y - r * 0.4f}, r * 0.22f, r * 0.12f, -0.8f)), Color{1, 1, 1, 0.55f});
  const Vec spark = fuse.back();
  c.Fill(Path(Star(spark, 8, s * 0.12f, s * 0.05f, 0.2f)), Hex(0xFF9800));
  c.Fill(Path(Star(spark, 8, s * 0.07f, s * 0.03f, 0.0f)), Hex(0xFFF176));
  return c;
}

// Frame `i` of 6: a flash, a fireball that swells, then smoke that thins out.
Canvas Explosion(int i, int size) {
  Canvas c(size, size);
  // Progress runs from 0 in frame 0 to 1 in frame 5; the divisor is the frame count minus one.
  const float s = static_cast<float>(size), t = static_cast<float>(i) / 5.0f;
  const Vec o{s / 2, s / 2};
  // Each frame has its own seed, so puffs and sparks are placed anew instead of being followed
  // from frame to frame.
  Rng rng(0xB0B0u + static_cast<std::uint64_t>(i) * 7919u);
  const float grow = 0.35f + 0.65f * std::sqrt(t);
  // Fading is measured from t = 0.4, which is frame 2, so it sets in without a jump: frames 3, 4
  // and 5 get about 0.73, 0.47 and 0.2.
  const float fade = i < 3 ? 1.0f : 1.0f - (t - 0.4f) / 0.75f;
  // Smoke puffs.
  if (i >= 2) {
    // One path for all nine puffs, since overlaps inside a path do not add up; filled one by one,
    // the translucent smoke would show darker lenses.
    Path smoke;
    for (int k = 0; k < 9; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / 9 + rng.Uniform(-0.2f, 0.2f);
      const float d = s * 0.28f * grow;
      smoke.Add(Circle({o.x + d * std::cos(a), o.y + d * std::sin(a)}, s * (0.1f + 0.08f * grow) * rng.Uniform(0.8f, 1.2f)));
    }
    c.Fill(smoke, WithAlpha(Hex(0x6B6F78), 0.85f * fade));
  }
  // Fireball: jagged burst in three layers.
  if (i <= 4) {
    // From frame 3 the ball is cut to 0.8 of its size while the smoke ring keeps spreading. At 160
    // pixels its radius is 56 in frame 2 and about 50 in frame 3.
    const float fr = s * 0.46f * grow * (i >= 3 ? 0.8f : 1.0f);
    const float heat = std::clamp(1.0f - t * 1.1f, 0.0f, 1.0f);
    c.Fill(Path(Star(o, 12, fr, fr * 0.7f, rng.Uniform(0, 1))), WithAlpha(Mix(Hex(0xD84315), Hex(0xFF6F00), heat), fade));
    c.Fill(Path(Star(o, 10, fr * 0.75f, fr * 0.55f, rng.Uniform(0, 1))), WithAlpha(Mix(Hex(0xFF8F00), Hex(0xFFB300), heat), fade));
    c.Fill(Path(Circle(o, fr * 0.42f)), WithAlpha(Mix(Hex(0xFFCA28), Hex(0xFFFDE7), heat), fade));
  }
  // Flying sparks.
  Path sparks;
  for (int k = 0; k < 10; ++k) {
    // Sparks move outward as t grows while their dots shrink: at 160 pixels the dot radius goes
    // from 4.32 in frame 0 to 1.44 in frame 5.
    const float a = rng.Uniform(0, 2 * kPi), d = s * (0.2f + 0.28f * t) * rng.Uniform(0.8f, 1.1f);
    sparks.Add(Circle({o.x + d * std::cos(a), o.y + d * std::sin(a)}, s * 0.018f * (1.5f - t)));
  }
  c.Fill(sparks, WithAlpha(Hex(0xFFE082), std::max(0.0f, 1.0f - t * 0.9f)));
  return c;
}

}  // namespace

Canvas MakeOilCan(int w, int h) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), ink = std::max(2.0f, fw * 0.035f);
  // Spout and cap.
  FillOutlined(c, Transformed(RoundRect(-fw * 0.07f, -fh * 0.1f, fw * 0.07f, fh * 0.1f, fw * 0.03f), {fw * 0.72f, fh * 0.13f}, 1.0f, 0.6f), Solid(Hex(0xFFC107)), ink);
  const Contour body{{fw * 0.1f, fh * 0.25f}, {fw * 0.62f, fh * 0.2f}, {fw * 0.88f, fh * 0.36f}, {fw * 0.88f, fh * 0.95f}, {fw * 0.1f, fh * 0.95f}};
  FillOutlined(c, body, Linear({fw * 0.1f, 0}, Hex(0xEF5350), {fw * 0.88f, 0}, Hex(0xB71C1C)), ink);
  // Handle.
  const Contour handle = RoundRect(fw * 0.16f, fh * 0.05f, fw * 0.56f, fh * 0.2f, fh * 0.06f);
  FillOutlined(c, handle, Solid(Hex(0xC62828)), ink);
  // The handle's opening is painted dark, not cut out, so nothing behind the sprite shows through
  // it.
  c.Fill(Path(RoundRect(fw * 0.24f, fh * 0.1f, fw * 0.48f, fh * 0.16f, fh * 0.03f)), kInk);
  // Embossed X and a drop label.
  c.Fill(Stroke(Contour{{fw * 0.2f, fh * 0.4f}, {fw * 0.78f, fh * 0.88f}}, fw * 0.06f, false), WithAlpha(Hex(0x8E1B1B), 0.8f));
  c.Fill(Stroke(Contour{{fw * 0.78f, fh * 0.4f}, {fw * 0.2f, fh * 0.88f}}, fw * 0.06f, false), WithAlpha(Hex(0x8E1B1B), 0.8f));
  // Three curves run from the tip down the right side, under the bottom and back up to the tip,
  // each starting where the last ended. Their points mirror about 0.49 of the width, so move them
  // in pairs.
  Contour drop{{fw * 0.49f, fh * 0.42f}};
  AppendBezier(drop, drop[0], {fw * 0.58f, fh * 0.55f}, {fw * 0.66f, fh * 0.62f}, {fw * 0.63f, fh * 0.72f});
  AppendBezier(drop, drop.back(), {fw * 0.58f, fh * 0.82f}, {fw * 0.4f, fh * 0.82f}, {fw * 0.35f, fh * 0.72f});
  AppendBezier(drop, drop.back(), {fw * 0.32f, fh * 0.62f}, {fw * 0.4f, fh * 0.55f}, {fw * 0.49f, fh * 0.42f});
  FillOutlined(c, drop, Solid(Hex(0xFFD54F)), ink * 0.8f);
  c.Fill(Path(Ellipse({fw * 0.22f, fh * 0.45f}, fw * 0.04f, fh * 0.1f)), Color{1, 1, 1, 0.4f});
  return c;
}

namespace {

Canvas BigSawIcon(int size) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  const Vec o{s / 2, s / 2};
  // The glow fades to nothing at half the canvas size, so the square border never cuts it off.
  c.Fill(Path(Circle(o, s * 0.5f)), Radial(o, s * 0.5f, WithAlpha(Hex(0xFFEB3B), 0.9f), WithAlpha(Hex(0xFF6F00), 0.0f)));
  DrawSawBlade(c, o, s * 0.4f, Hex(0xFFB300), 0.2f);
  // A "grow" badge: an up arrow in a red disc.
  const Vec b{s * 0.78f, s * 0.22f};
  FillOutlined(c, Circle(b, s * 0.16f), Solid(Hex(0xE53935)), std::max(2.0f, s * 0.025f));
  c.Fill(Path(Contour{{b.x, b.y - s * 0.1f}, {b.x + s * 0.08f, b.y}, {b.x + s * 0.03f, b.y}, {b.x + s * 0.03f, b.y + s * 0.09f},
                      {b.x - s * 0.03f, b.y + s * 0.09f}, {b.x - s * 0.03f, b.y}, {b.x - s * 0.08f, b.y}}),
         Hex(0xFFFFFF));
  return c;
}

// Backgrounds: 540 x 960, calm, low contrast so the bricks stand out.
constexpr int kBgW = 540, kBgH = 960;

// Paints from `top` to the bottom of a full background canvas. The battle scenes call it last, so
// it covers whatever reaches below that line.
void Floor(Canvas& c, float top, Color base, Color edge) {
  c.Fill(Path(Rect(0, top, kBgW, kBgH)), Linear({0, top}, base, {0, kBgH}, Shade(base, 0.7f)));
  c.Fill(Path(Rect(0, top, kBgW, top + 10)), edge);
  Path lines;
  // The seams lean 40 pixels to the left on their way down. The one starting at the right border,
  // x = 540, ends at 500 and keeps the lower right corner from staying bare.
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(i) * 54.0f;
    lines.Add(Stroke(Contour{{x, top + 10}, {x - 40, kBgH}}, 2.0f, false));
  }
  c.Fill(lines, WithAlpha(Shade(base, 0.6f), 0.5f));
}

Canvas BattleWorkshop() {
  Canvas c(kBgW, kBgH);
  c.Fill(Path(Rect(0, 0, kBgW, kBgH)), Linear({0, 0}, Hex(0x8A7F73), {0, 860}, Hex(0x6B6259)));
  // Seams in both directions share one path, so their crossings are no darker than the rest.
  Path panels;
  for (int x = 0; x <= kBgW; x += 90) panels.Add(Rect(static_cast<float>(x) - 1.5f, 0, static_cast<float>(x) + 1.5f, 860));
  for (int y = 120; y < 860; y += 240) panels.Add(Rect(0, static_cast<float>(y) - 1.5f, kBgW, static_cast<float>(y) + 1.5f));
  c.Fill(panels, WithAlpha(Hex(0x4E463F), 0.35f));
  Rng rng(101);
  Path rivets;
  for (int x = 0; x <= kBgW; x += 90)
    for (int y = 140; y < 860; y += 40) rivets.Add(Circle({static_cast<float>(x) + 8, static_cast<float>(y)}, 2.2f));
  c.Fill(rivets, WithAlpha(Hex(0x4E463F), 0.4f));
  // Two hanging lamps, soft light pools.
  for (float x : {135.0f, 405.0f}) {
    c.Fill(Path(Rect(x - 1.5f, 0, x + 1.5f, 70)), WithAlpha(Hex(0x2E2A26), 0.6f));
    // With y pointing down, the angles from pi to 2 pi are the upper half: a dome with its flat
    // side at y = 95. It hides the end of the cord.
    c.Fill(Path(Pie({x, 95}, 34, kPi, 2 * kPi)), Hex(0x4A4540));
    // The two light cones are filled separately, so they add up where they meet, from x = 255 to
    // 285 at the floor line.
    c.Fill(Path(Contour{{x - 30, 95}, {x + 30, 95}, {x + 150, 860}, {x - 150, 860}}), Color{1.0f, 0.95f, 0.75f, 0.07f});
  }
  // A shelf with boxes, kept dim.
  c.Fill(Path(Rect(20, 640, 200, 652)), WithAlpha(Hex(0x3E3732), 0.6f));
  for (int i = 0; i < 3; ++i) {
    const float x = 30 + static_cast<float>(i) * 55, hgt = rng.Uniform(40, 70);
    c.Fill(Path(Rect(x, 640 - hgt, x + 45, 640)), WithAlpha(Hex(0x9C7A52), 0.45f));
  }
  Floor(c, 860, Hex(0x4A4F57), Hex(0xF2B33D));
  return c;
}

Canvas BattleSky() {
  Canvas c(kBgW, kBgH);
  c.Fill(Path(Rect(0, 0, kBgW, kBgH)), Linear({0, 0}, Hex(0x6FB7E8), {0, 860}, Hex(0xCBE9F7)));
  c.Fill(Path(Circle({430, 140}, 60)), WithAlpha(Hex(0xFFF6C8), 0.8f));
  Rng rng(202);
  for (int i = 0; i < 6; ++i) {
    const float x = rng.Uniform(0, kBgW), y = rng.Uniform(80, 560), w = rng.Uniform(50, 90);
    Path cloud;
    cloud.Add(Ellipse({x, y}, w, w * 0.35f)).Add(Circle({x - w * 0.3f, y - w * 0.15f}, w * 0.35f)).Add(Circle({x + w * 0.25f, y - w * 0.2f}, w * 0.42f));
    c.Fill(cloud, Color{1, 1, 1, 0.55f});
  }
  // The contour starts and ends on the floor line, so it closes along y = 860. The two waves keep
  // the crest between 700 and 820.
  Contour hills{{0, 860}};
  for (int i = 0; i <= 54; ++i) {
    const float x = static_cast<float>(i) * 10.0f;
    hills.push_back({x, 760 - 40 * std::sin(x * 0.012f) - 20 * std::sin(x * 0.031f + 1)});
  }
  hills.push_back({kBgW, 860});
  c.Fill(Path(hills), Hex(0x9CCC9C));
  Floor(c, 860, Hex(0x7B6A4F), Hex(0x7CB342));
  return c;
}

Canvas BattleNight() {
  Canvas c(kBgW, kBgH);
  c.Fill(Path(Rect(0, 0, kBgW, kBgH)), Linear({0, 0}, Hex(0x141B33), {0, 860}, Hex(0x2B3A63)));
  Rng rng(303);
  Path stars;
  for (int i = 0; i < 70; ++i) stars.Add(Circle({rng.Uniform(0, kBgW), rng.Uniform(0, 520)}, rng.Uniform(0.8f, 2.0f)));
  c.Fill(stars, Color{1, 1, 1, 0.6f});
  c.Fill(Path(Circle({110, 130}, 42)), Hex(0xE8E6D0));
  // A disc in a flat sky colour bites the crescent out of the moon and covers stars just beside
  // it. Adjust it whenever the sky gradient changes.
  c.Fill(Path(Circle({128, 118}, 38)), Hex(0x1A2240));
  // Skyline, two depths.
  for (int layer = 0; layer < 2; ++layer) {
    const Color tone = layer == 0 ? Hex(0x2F3C66) : Hex(0x222B4A);
    // Starting left of the canvas lets the border cut through a building. Layer 0 is the far,
    // paler row; layer 1 is painted over it.
    float x = layer == 0 ? -20.0f : -50.0f;
    while (x < kBgW) {
      const float w = rng.Uniform(45, 85), top = layer == 0 ? rng.Uniform(520, 660) : rng.Uniform(600, 740);
      c.Fill(Path(Rect(x, top, x + w, 860)), tone);
      Path windows;
      // The limits keep windows inside the wall: the last row ends before the floor line at 860,
      // and at least 5 pixels stay free on the right.
      for (float wy = top + 14; wy < 850; wy += 24)
        for (float wx = x + 8; wx < x + w - 12; wx += 16)
          if (rng.Uniform(0, 1) < 0.3f) windows.Add(Rect(wx, wy, wx + 7, wy + 10));
      c.Fill(windows, WithAlpha(Hex(0xFFD56B), layer == 0 ? 0.35f : 0.5f));
      x += w + rng.Uniform(4, 14);
    }
  }
  Floor(c, 860, Hex(0x30343C), Hex(0x5C6BC0));
  return c;
}

// The garage: back wall, a closed roller door, a lamp, and a floor seen slightly from above.
Canvas Hall(Color wall, Color door, Color light, std::uint64_t seed) {
  Canvas c(kBgW, kBgH);
  c.Fill(Path(Rect(0, 0, kBgW, kBgH)), Linear({0, 0}, Shade(wall, 1.15f), {0, 700}, Shade(wall, 0.85f)));
  Rng rng(seed);
  Path bricks;
  for (int row = 0; row * 40 < 700; ++row)
    for (int col = -1; col * 90 < kBgW; ++col) {
      // Odd rows shift by half a brick, 45 pixels; column -1 fills the gap this leaves at the left
      // border. The last row reaches y = 720 and is covered by the floor at 700.
      const float x = static_cast<float>(col) * 90 + (row % 2) * 45.0f, y = static_cast<float>(row) * 40;
      bricks.Add(Stroke(Rect(x, y, x + 90, y + 40), 2.0f, true));
    }
  c.Fill(bricks, WithAlpha(Shade(wall, 0.7f), 0.25f));
  // Roller door.
  c.Fill(Path(Rect(70, 180, 470, 700)), Linear({0, 180}, Shade(door, 1.1f), {0, 700}, Shade(door, 0.85f)));
  Path slats;
  for (float y = 200; y < 700; y += 26) slats.Add(Rect(70, y, 470, y + 3));
  c.Fill(slats, WithAlpha(Shade(door, 0.6f), 0.5f));
  c.Fill(Stroke(Rect(70, 180, 470, 700), 10, true), Shade(wall, 0.6f));
  // Lamp and its glow, hung over the door below the money bar (which covers y 87..138), so the
  // bar never shows a part of the lamp beside its end.
  c.Fill(Path(Circle({270, 160}, 140)), Radial({270, 160}, 140, WithAlpha(light, 0.35f), WithAlpha(light, 0.0f)));
  c.Fill(Path(RoundRect(220, 146, 320, 164, 9)), Shade(wall, 0.5f));
  c.Fill(Path(RoundRect(232, 160, 308, 170, 5)), light);
  // Tools on a pegboard, dim.
  for (int i = 0; i < 4; ++i) {
    // The tools end at x = 62 at the latest, just clear of the door frame, whose outer edge is at
    // 65.
    const float x = 20 + rng.Uniform(0, 30), y = 260 + static_cast<float>(i) * 90;
    c.Fill(Path(RoundRect(x, y, x + 12, y + 60, 5)), WithAlpha(Shade(wall, 0.55f), 0.5f));
  }
  // Floor with a painted parking mark.
  c.Fill(Path(Rect(0, 700, kBgW, kBgH)), Linear({0, 700}, Hex(0x6C7078), {0, kBgH}, Hex(0x41454C)));
  c.Fill(Path(Rect(0, 700, kBgW, 712)), Shade(wall, 0.55f));
  c.Fill(Path(Contour{{150, 760}, {390, 760}, {440, 900}, {100, 900}}), WithAlpha(light, 0.12f));
  c.Fill(Stroke(Contour{{150, 760}, {390, 760}, {440, 900}, {100, 900}}, 6, true), WithAlpha(Hex(0xF2C94C), 0.55f));
  return c;
}

}  // namespace

bool MakeGameplaySprites(const std::string& dir) {
  bool ok = true;
  // SavePng stands before `&& ok` so that it still runs after an earlier failure: one bad file
  // does not stop the others, and the result stays false.
  auto save = [&](const Canvas& c, const std::string& name) { ok = c.SavePng(dir + "/" + name) && ok; };
  save(Brick(), "brick.png");
  save(MakeCoin(64), "coin.png");
  {
    Canvas saw(256, 256);
    DrawSawBlade(saw, {128, 128}, 127, Hex(0x9EA7B0));
    save(saw, "saw.png");
  }
  save(BigSawIcon(128), "saw_big.png");
  save(Spark(), "spark.png");
  save(MakeGem(Hex(0x2ECC40), 96), "gem_green.png");
  save(MakeGem(Hex(0x1E88E5), 96), "gem_blue.png");
  save(MakeGem(Hex(0x9C27B0), 96), "gem_purple.png");
  save(Bomb(96), "bomb.png");
  // The count must match Explosion, whose timing is laid out for frames 0 to 5.
  for (int i = 0; i < 6; ++i) save(Explosion(i, 160), "bomb_explode_" + std::to_string(i) + ".png");
  save(MakeOilCan(96, 112), "oil.png");

  const auto& looks = ChariotLooks();
  for (std::size_t k = 0; k < looks.size(); ++k) {
    // File numbers are chariot ids, which start at 1, while the table starts at 0.
    const std::string n = std::to_string(k + 1);
    Canvas body(256, 160), pole(40, 160), joint(60, 60);
    DrawChariotBody(body, looks[k], {4, 4}, 248, 152);
    DrawChariotPole(pole, looks[k], {0, 0}, 40, 160);
    DrawChariotJoint(joint, looks[k], {30, 30}, 29);
    save(body, "chariot_" + n + "_body.png");
    save(pole, "chariot_" + n + "_pole.png");
    save(joint, "chariot_" + n + "_joint.png");
  }

  save(BattleWorkshop(), "bg_battle_0.png");
  save(BattleSky(), "bg_battle_1.png");
  save(BattleNight(), "bg_battle_2.png");
  // The three halls share one layout; the seed only shifts the tools on the wall.
  save(Hall(Hex(0x7FA6A8), Hex(0xA9B8BF), Hex(0xFFF3C4), 11), "bg_hall_0.png");
  save(Hall(Hex(0xC08A62), Hex(0xD8C3A5), Hex(0xFFE0B2), 22), "bg_hall_1.png");
  save(Hall(Hex(0x6D5A8C), Hex(0x9A8FB5), Hex(0xB3E5FC), 33), "bg_hall_2.png");
  return ok;
}

}  // namespace artgen
