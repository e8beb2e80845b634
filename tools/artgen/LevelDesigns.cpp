/*
 * Holds the ordered list of motifs that become the level pictures, each a name, two half sizes, a
 * drawing function and a backdrop colour. Build makes the list once and LevelDesigns hands out the
 * same copy on every call; MakeOne picks entry level - 1, so the order of the add calls decides
 * which level shows which motif. Drawing functions work in units around a centre of (0, 0) with y
 * pointing down, and the half sizes tell MakeOne how far the motif can be enlarged. Parts are
 * painted in call order, later ones over earlier ones, so moving a call can uncover an edge that
 * was meant to be hidden. The functions capture nothing and change only the Pen they are given,
 * which lets several levels be drawn at once.
 */
#include "LevelDesigns.h"

#include <cmath>

namespace artgen {
namespace {

Color C(std::uint32_t rgb) { return Hex(rgb); }

// Palette: saturated colours that still differ once tinted onto a grey brick.
constexpr std::uint32_t kRed = 0xE53935, kDarkRed = 0xB71C1C, kOrange = 0xFB8C00, kYellow = 0xFDD835,
                        kGold = 0xFFB300, kGreen = 0x43A047, kLime = 0x8BC34A, kDarkGreen = 0x2E7D32,
                        kTeal = 0x00897B, kCyan = 0x26C6DA, kBlue = 0x1E88E5, kNavy = 0x283593,
                        kPurple = 0x8E24AA, kViolet = 0x5E35B1, kPink = 0xF06292, kLightPink = 0xF8BBD0,
                        kBrown = 0x8D5A3C, kDarkBrown = 0x5D4037, kWhite = 0xF7F7F7, kGrey = 0x9E9E9E,
                        kDarkGrey = 0x546E7A, kBlack = 0x2A2233, kSkin = 0xFFCC99, kCream = 0xFFF1C1,
                        kSky = 0x81D4FA, kTan = 0xE0A96D;

// Samples the well-known sine and cosine heart curve at 160 points. Dividing by 17 brings the
// lower tip to 1, and the shift of 0.15 centres the shape: the tip ends at 0.85 * s below cy, the
// notch at about 0.44 * s above it, and the sides reach 0.94 * s.
Contour HeartShape(float cx, float cy, float s) {
  Contour c;
  // Stops one step short of the full turn, so the first point is not repeated at the end.
  for (int i = 0; i < 160; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 160.0f;
    // sin(t) is negative for half the turn; pow accepts that because the exponent is a whole
    // number, and the sign is kept for the left half.
    const float x = 16 * std::pow(std::sin(t), 3.0f) / 17.0f;
    // Negated because the curve is defined with y pointing up.
    const float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 17.0f;
    c.push_back({cx + x * s, cy + (y - 0.15f) * s});
  }
  return c;
}

// Wheel with a hub.
void Wheel(Pen& p, float x, float y, float r) {
  p.Circle(x, y, r, C(kBlack));
  p.Circle(x, y, r * 0.45f, C(kGrey));
}

// pupil is a fraction of r. The pupil sits slightly right and down, by about 0.18 * r, so
// fractions up to about 0.8 stay inside the white. With r 0.22 and pupil 0.55 its radius is 0.121.
void Eye(Pen& p, float x, float y, float r, float pupil = 0.5f) {
  p.Circle(x, y, r, C(kWhite));
  p.Circle(x + r * 0.15f, y + r * 0.1f, r * pupil, C(kBlack), false);
}

std::vector<LevelDesign> Build() {
  std::vector<LevelDesign> d;
  // hw and hh are the half width and half height in drawing units. MakeOne divides the free space
  // by them, so figures smaller than the real drawing would push the motif into the margin. bg
  // matters only when Render places a card behind the motif.
  auto add = [&](const char* name, float hw, float hh, std::function<void(Pen&)> f, std::uint32_t bg = 0x8FD3F4) {
    d.push_back({name, hw, hh, std::move(f), bg});
  };

  // The half sizes closely wrap HeartShape, which reaches 0.94 to the sides and about 0.85 up and
  // down.
  add("heart", 0.95f, 0.88f, [](Pen& p) {
    p.Shape(HeartShape(0, 0, 1), C(kRed));
    p.Shine(-0.45f, -0.35f, 0.18f, 0.12f, -0.6f);
  }, 0xFFE082);

  add("apple", 0.95f, 1.0f, [](Pen& p) {
    // Stem and leaf come before the body, which covers the stem's lower end.
    p.Line({{0.0f, -0.55f}, {0.08f, -0.95f}}, 0.13f, C(kDarkBrown));
    p.Ellipse(0.38f, -0.78f, 0.3f, 0.14f, C(kGreen), -0.5f);
    // Two side circles and a lower ellipse are gathered in one Path, so the fruit is painted as a
    // single shape. The circles reach 0.36 + 0.58 = 0.94 to each side.
    Path body;
    body.Add(Circle({-0.36f, 0.1f}, 0.58f, 96)).Add(Circle({0.36f, 0.1f}, 0.58f, 96)).Add(Ellipse({0, 0.35f}, 0.6f, 0.5f));
    p.ShapePath(body, C(kRed));
    p.Shine(-0.45f, -0.1f, 0.12f, 0.22f, 0.3f);
  }, 0xC5E1A5);

  add("star", 1.0f, 0.95f, [](Pen& p) {
    // Moved down by 0.08 because a five-pointed star standing on two points reaches 1.0 above its
    // centre but only about 0.81 below it.
    p.Shape(Star({0, 0.08f}, 5, 1.0f, 0.45f), C(kYellow));
    p.Shape(Star({0, 0.08f}, 5, 0.5f, 0.23f), C(kOrange), false);
  }, 0x7E57C2);

  add("smiley", 1.0f, 1.0f, [](Pen& p) {
    p.Circle(0, 0, 1.0f, C(kYellow));
    p.Ellipse(-0.35f, -0.3f, 0.13f, 0.2f, C(kBlack), 0, false);
    p.Ellipse(0.35f, -0.3f, 0.13f, 0.2f, C(kBlack), 0, false);
    // With y pointing down, angles from 0 to pi lie below the centre, so this ring piece is a
    // smile; the 0.35 cut from both ends keeps the corners under the horizontal.
    p.Shape(Arc({0, 0.05f}, 0.48f, 0.62f, 0.35f, kPi - 0.35f), C(kBlack), false);
    p.Circle(-0.62f, 0.2f, 0.14f, C(kOrange), false);
    p.Circle(0.62f, 0.2f, 0.14f, C(kOrange), false);
  }, 0x4FC3F7);

  add("cherry", 1.0f, 1.0f, [](Pen& p) {
    // Both stems end at (0.15, -0.85) so that they meet, and begin inside the cherries, which are
    // painted afterwards and hide the lower ends.
    Contour s1{{-0.45f, 0.45f}};
    AppendBezier(s1, {-0.45f, 0.45f}, {-0.4f, 0.0f}, {-0.1f, -0.5f}, {0.15f, -0.85f});
    Contour s2{{0.5f, 0.35f}};
    AppendBezier(s2, {0.5f, 0.35f}, {0.45f, -0.1f}, {0.3f, -0.5f}, {0.15f, -0.85f});
    p.Line(s1, 0.1f, C(kDarkGreen));
    p.Line(s2, 0.1f, C(kDarkGreen));
    p.Ellipse(0.5f, -0.78f, 0.36f, 0.15f, C(kGreen), -0.3f);
    p.Circle(-0.45f, 0.6f, 0.4f, C(kRed));
    p.Circle(0.52f, 0.5f, 0.4f, C(kDarkRed));
    p.Shine(-0.58f, 0.48f, 0.1f, 0.07f, -0.5f);
    p.Shine(0.39f, 0.38f, 0.1f, 0.07f, -0.5f);
  }, 0xFFF59D);

  add("fish", 1.0f, 0.7f, [](Pen& p) {
    // The tail's root at x 0.45 lies inside the body, whose right end is at 0.55, so the body
    // painted later covers the joint.
    p.Poly({{0.45f, 0.0f}, {1.0f, -0.55f}, {0.9f, 0.0f}, {1.0f, 0.55f}}, C(kOrange));
    p.Poly({{-0.2f, -0.45f}, {0.15f, -0.7f}, {0.3f, -0.35f}}, C(kGold));
    p.Ellipse(-0.2f, 0, 0.75f, 0.48f, C(kOrange));
    // An inner radius of 0 turns the ring piece into a solid wedge opening towards the tail.
    p.Shape(Arc({-0.1f, 0}, 0.0f, 0.14f, -1.2f, 1.2f), C(kWhite), false);
    p.Line({{0.05f, -0.4f}, {0.1f, 0.0f}, {0.05f, 0.4f}}, 0.12f, C(kWhite));
    p.Line({{0.28f, -0.3f}, {0.32f, 0.0f}, {0.28f, 0.3f}}, 0.1f, C(kWhite));
    Eye(p, -0.6f, -0.1f, 0.13f);
    // Unlike the top fin, this one is painted after the body and so lies on its side.
    p.Poly({{-0.6f, 0.25f}, {-0.4f, 0.5f}, {-0.25f, 0.28f}}, C(kGold));
  }, 0x4DD0E1);

  add("mushroom", 1.0f, 0.95f, [](Pen& p) {
    // The stalk starts at -0.05, above the cap's flat edge at 0.05, so no gap can show between
    // them.
    p.RRect(-0.35f, -0.05f, 0.35f, 0.95f, 0.2f, C(kCream));
    // Angles from pi to twice pi give the upper half of the disc.
    p.Shape(Pie({0, 0.05f}, 1.0f, kPi, 2 * kPi), C(kRed));
    p.Circle(-0.5f, -0.25f, 0.17f, C(kWhite), false);
    p.Circle(0.0f, -0.62f, 0.2f, C(kWhite), false);
    p.Circle(0.52f, -0.28f, 0.15f, C(kWhite), false);
    p.Ellipse(-0.12f, 0.45f, 0.07f, 0.11f, C(kBlack), 0, false);
    p.Ellipse(0.12f, 0.45f, 0.07f, 0.11f, C(kBlack), 0, false);
  }, 0xA5D6A7);

  add("strawberry", 0.85f, 1.0f, [](Pen& p) {
    // Three curves joined end to end: up the left side from the tip, across the top, and down the
    // right side to the tip again. Each must start where the one before ended, or the outline gets
    // a straight jump.
    Contour b{{0, 1.0f}};
    AppendBezier(b, {0, 1.0f}, {-0.5f, 0.7f}, {-1.0f, 0.0f}, {-0.7f, -0.45f});
    AppendBezier(b, {-0.7f, -0.45f}, {-0.4f, -0.75f}, {0.4f, -0.75f}, {0.7f, -0.45f});
    AppendBezier(b, {0.7f, -0.45f}, {1.0f, 0.0f}, {0.5f, 0.7f}, {0, 1.0f});
    p.Shape(b, C(kRed));
    const Vec seeds[] = {{-0.4f, -0.2f}, {0.0f, -0.15f}, {0.4f, -0.2f}, {-0.22f, 0.2f}, {0.22f, 0.2f},
                         {-0.48f, 0.15f}, {0.48f, 0.15f}, {0.0f, 0.5f}, {-0.2f, 0.6f}, {0.2f, 0.6f}};
    for (Vec s : seeds) p.Ellipse(s.x, s.y, 0.05f, 0.08f, C(kYellow), 0, false);
    // The leaves go over the berry's top edge, and the stem goes over the leaves.
    p.Shape(Star({0, -0.6f}, 6, 0.5f, 0.2f, -kPi / 2), C(kGreen));
    p.Line({{0, -0.7f}, {0.05f, -0.98f}}, 0.1f, C(kDarkGreen));
  }, 0xFFF9C4);

  add("cat", 1.0f, 0.95f, [](Pen& p) {
    // Ears and their pink insides are painted before the head, which cuts off their lower corners.
    // Left and right parts are separate calls with x negated, so a change to one side needs the
    // same change on the other.
    p.Poly({{-0.9f, -0.1f}, {-0.75f, -0.95f}, {-0.2f, -0.62f}}, C(kOrange));
    p.Poly({{0.9f, -0.1f}, {0.75f, -0.95f}, {0.2f, -0.62f}}, C(kOrange));
    p.Poly({{-0.7f, -0.35f}, {-0.66f, -0.75f}, {-0.38f, -0.57f}}, C(kPink), false);
    p.Poly({{0.7f, -0.35f}, {0.66f, -0.75f}, {0.38f, -0.57f}}, C(kPink), false);
    p.Ellipse(0, 0.15f, 0.95f, 0.8f, C(kOrange));
    p.Ellipse(0, 0.48f, 0.45f, 0.32f, C(kCream), 0, false);
    p.Ellipse(-0.38f, -0.02f, 0.17f, 0.2f, C(kGreen));
    p.Ellipse(0.38f, -0.02f, 0.17f, 0.2f, C(kGreen));
    // The slit pupils share their centres with the green eyes and are smaller both ways, 0.05 by
    // 0.15 within 0.17 by 0.2, so a green rim stays all round.
    p.Ellipse(-0.38f, -0.02f, 0.05f, 0.15f, C(kBlack), 0, false);
    p.Ellipse(0.38f, -0.02f, 0.05f, 0.15f, C(kBlack), 0, false);
    p.Poly({{-0.12f, 0.28f}, {0.12f, 0.28f}, {0, 0.42f}}, C(kPink));
    p.InkLine({{-0.3f, 0.45f}, {-0.9f, 0.35f}});
    p.InkLine({{0.3f, 0.45f}, {0.9f, 0.35f}});
    p.InkLine({{-0.3f, 0.55f}, {-0.85f, 0.6f}});
    p.InkLine({{0.3f, 0.55f}, {0.85f, 0.6f}});
  }, 0x90CAF9);

  add("icecream", 0.75f, 1.0f, [](Pen& p) {
    p.Poly({{-0.5f, 0.05f}, {0.5f, 0.05f}, {0, 1.0f}}, C(kTan));
    // The waffle lines belong to the cone and must come before the scoops; the lower scoop reaches
    // down to 0.5 and hides the cone's straight top edge.
    p.InkLine({{-0.3f, 0.1f}, {0.15f, 0.7f}}, 0.6f);
    p.InkLine({{0.3f, 0.1f}, {-0.15f, 0.7f}}, 0.6f);
    p.Circle(0, -0.05f, 0.55f, C(kLightPink));
    p.Circle(0, -0.5f, 0.42f, C(kBrown));
    // The cherry's top is at -0.88 - 0.12 = -1.0, exactly the half height.
    p.Circle(0.05f, -0.88f, 0.12f, C(kRed));
    p.Shine(-0.2f, -0.6f, 0.1f, 0.06f, -0.5f);
  }, 0x80DEEA);

  add("pear", 0.8f, 1.0f, [](Pen& p) {
    p.Line({{0.0f, -0.6f}, {0.1f, -0.98f}}, 0.1f, C(kDarkBrown));
    p.Ellipse(0.34f, -0.82f, 0.24f, 0.1f, C(kGreen), -0.4f);
    // Two circles bridged by a four-sided piece. Its corners lie on the circles' widest points,
    // 0.35 at y -0.2 and 0.55 at y 0.45, so the sides join without a step; resizing a circle means
    // moving those corners too.
    Path body;
    body.Add(Circle({0, 0.45f}, 0.55f, 96)).Add(Circle({0, -0.2f}, 0.35f, 96))
        .Add(Contour{{-0.35f, -0.2f}, {0.35f, -0.2f}, {0.55f, 0.45f}, {-0.55f, 0.45f}});
    p.ShapePath(body, C(kLime));
    p.Shine(-0.25f, 0.3f, 0.1f, 0.2f, 0.2f);
  }, 0xF8BBD0);

  add("frog", 1.0f, 0.85f, [](Pen& p) {
    // These bumps carry the eyes. The head covers their lower part, and the eyes follow after the
    // head so that it does not cover them.
    p.Circle(-0.5f, -0.45f, 0.35f, C(kGreen));
    p.Circle(0.5f, -0.45f, 0.35f, C(kGreen));
    p.Ellipse(0, 0.15f, 1.0f, 0.65f, C(kGreen));
    Eye(p, -0.5f, -0.48f, 0.22f, 0.55f);
    Eye(p, 0.5f, -0.48f, 0.22f, 0.55f);
    p.Shape(Arc({0, 0.0f}, 0.5f, 0.62f, 0.4f, kPi - 0.4f), C(kDarkRed), false);
    p.Circle(-0.65f, 0.25f, 0.12f, C(kPink), false);
    p.Circle(0.65f, 0.25f, 0.12f, C(kPink), false);
  }, 0xFFE0B2);

  add("umbrella", 1.0f, 1.0f, [](Pen& p) {
    Contour handle{{0, -0.1f}, {0, 0.75f}};
    AppendBezier(handle, {0, 0.75f}, {0, 1.0f}, {-0.35f, 1.0f}, {-0.35f, 0.75f});
    p.Line(handle, 0.1f, C(kDarkBrown));
    // The outline runs left to right over the dome and back right to left along the hem, ending
    // where it began at (-1, 0.05).
    Contour canopy;
    for (int i = 0; i <= 64; ++i) {
      // Turning from pi to twice pi passes over the top: the dome goes from (-1, 0.05) through (0,
      // -0.8) to (1, 0.05).
      const float a = kPi + kPi * static_cast<float>(i) / 64.0f;
      canopy.push_back({std::cos(a), 0.05f + 0.85f * std::sin(a)});
    }
    // Counts down because the dome ended on the right: k = 3 covers x from 1.0 to 0.5 and k = 0
    // covers -0.5 to -1.0.
    for (int k = 3; k >= 0; --k) {  // scalloped hem
      const float x0 = -1.0f + 0.5f * static_cast<float>(k + 1), x1 = x0 - 0.5f;
      // Starts at 1 because the point for 0 is already the last one in the outline.
      for (int i = 1; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f, x = x0 + (x1 - x0) * t;
        // The sine lifts the middle of a scallop from 0.05 to -0.07 and returns to 0.05 at the
        // joints.
        canopy.push_back({x, 0.05f - 0.12f * std::sin(kPi * t)});
      }
    }
    p.Shape(canopy, C(kRed));
    // Of the four panels, the second and fourth become yellow: k = 0 gives x from -0.5 to 0 and k
    // = 2 gives 0.5 to 1.0. Their lower edge is at -0.07, the top of the scallops, so they do not
    // hang into the hem's hollows.
    for (int k = 0; k < 4; k += 2) {
      const float xa = -1.0f + 0.5f * static_cast<float>(k) + 0.5f;
      p.Shape(Contour{{0, -0.8f}, {xa, -0.07f}, {xa + 0.5f, -0.07f}}, C(kYellow), false);
    }
    // The ribs end at -0.5, 0 and 0.5, where the scallops meet.
    p.InkLine({{0, -0.8f}, {-0.5f, -0.05f}}, 0.6f);
    p.InkLine({{0, -0.8f}, {0.0f, -0.05f}}, 0.6f);
    p.InkLine({{0, -0.8f}, {0.5f, -0.05f}}, 0.6f);
    p.Circle(0, -0.88f, 0.07f, C(kDarkBrown));
  }, 0xB3E5FC);

  add("watermelon", 1.0f, 0.55f, [](Pen& p) {
    // Only the lower half of the disc is drawn, so its centre is raised to spread the slice from
    // -0.45 to 0.55.
    const float cy = -0.45f;
    p.Shape(Pie({0, cy}, 1.0f, 0, kPi), C(kDarkGreen));
    // The three half discs share one centre; the steps from 1.0 to 0.88 to 0.78 leave the two rind
    // bands visible.
    p.Shape(Pie({0, cy}, 0.88f, 0, kPi), C(kLime), false);
    p.Shape(Pie({0, cy}, 0.78f, 0, kPi), C(0xF44336), false);
    const Vec seeds[] = {{-0.4f, -0.2f}, {0.0f, -0.1f}, {0.4f, -0.2f}, {-0.2f, 0.1f}, {0.2f, 0.1f}};
    for (Vec s : seeds) p.Ellipse(s.x, s.y, 0.05f, 0.09f, C(kBlack), 0, false);
  }, 0xFFF59D);

  add("house", 1.0f, 1.0f, [](Pen& p) {
    // The chimney goes down to -0.3, below the roof's slope at that place, and the roof painted
    // later hides its foot.
    p.RRect(0.35f, -0.85f, 0.6f, -0.3f, 0.02f, C(kBrown));
    p.RRect(-0.78f, -0.1f, 0.78f, 1.0f, 0.03f, C(kCream));
    // The roof's base at 0 lies below the top of the walls at -0.1, so the two overlap.
    p.Poly({{-1.0f, 0.0f}, {0, -0.95f}, {1.0f, 0.0f}}, C(kRed));
    p.RRect(-0.2f, 0.4f, 0.2f, 1.0f, 0.05f, C(kBrown));
    p.RRect(-0.65f, 0.15f, -0.32f, 0.5f, 0.02f, C(kSky));
    p.RRect(0.32f, 0.15f, 0.65f, 0.5f, 0.02f, C(kSky));
    p.Circle(0, -0.35f, 0.16f, C(kYellow));
  }, 0x9CCC65);

  add("pig", 1.0f, 0.9f, [](Pen& p) {
    p.Poly({{-0.85f, -0.3f}, {-0.8f, -0.9f}, {-0.35f, -0.7f}}, C(kPink));
    p.Poly({{0.85f, -0.3f}, {0.8f, -0.9f}, {0.35f, -0.7f}}, C(kPink));
    // Covers the inner corners of the ears. Its lower edge is at 0.1 + 0.8 = 0.9, which matches
    // the half height.
    p.Ellipse(0, 0.1f, 0.95f, 0.8f, C(kLightPink));
    p.Ellipse(0, 0.3f, 0.38f, 0.26f, C(kPink));
    p.Ellipse(-0.13f, 0.3f, 0.07f, 0.11f, C(kDarkRed), 0, false);
    p.Ellipse(0.13f, 0.3f, 0.07f, 0.11f, C(kDarkRed), 0, false);
    p.Circle(-0.4f, -0.2f, 0.1f, C(kBlack), false);
    p.Circle(0.4f, -0.2f, 0.1f, C(kBlack), false);
  }, 0xAED581);

  add("cup", 1.0f, 0.9f, [](Pen& p) {
    // The handle is the right half of a ring. Its ends at x 0.55 lie inside the cup's wall, which
    // is painted next and hides them.
    p.Shape(Arc({0.55f, 0.2f}, 0.2f, 0.42f, -kPi / 2, kPi / 2), C(kBlue));
    p.Poly({{-0.8f, -0.55f}, {0.7f, -0.55f}, {0.55f, 0.9f}, {-0.65f, 0.9f}}, C(kBlue));
    // The drink's surface is centred on the cup's top edge at -0.55, so it must follow the cup's
    // body.
    p.Ellipse(-0.05f, -0.55f, 0.75f, 0.18f, C(kDarkBrown));
    p.Line({{-0.75f, 0.1f}, {0.63f, 0.1f}}, 0.16f, C(kWhite));
    p.Shape(HeartShape(-0.05f, 0.45f, 0.22f), C(kRed), false);
    p.Line({{-0.3f, -0.8f}, {-0.2f, -0.95f}}, 0.08f, C(kGrey));
    p.Line({{0.15f, -0.8f}, {0.25f, -0.95f}}, 0.08f, C(kGrey));
  }, 0xFFCCBC);

  add("bird", 1.0f, 0.85f, [](Pen& p) {
    // Tail and legs start within the body's circle, which then covers their inner ends.
    p.Poly({{0.55f, 0.0f}, {1.0f, -0.2f}, {1.0f, 0.3f}}, C(kNavy));
    p.Line({{-0.15f, 0.6f}, {-0.2f, 0.85f}}, 0.07f, C(kOrange));
    p.Line({{0.15f, 0.6f}, {0.1f, 0.85f}}, 0.07f, C(kOrange));
    p.Circle(0, 0.05f, 0.65f, C(kBlue));
    p.Ellipse(-0.1f, 0.3f, 0.4f, 0.3f, C(kSky), 0, false);
    // The wing is painted after the body and belly, so it stays whole on the bird's side.
    p.Ellipse(0.25f, 0.05f, 0.35f, 0.2f, C(kNavy), 0.5f);
    p.Poly({{-0.6f, -0.2f}, {-0.98f, -0.05f}, {-0.6f, 0.1f}}, C(kOrange));
    Eye(p, -0.3f, -0.2f, 0.13f);
    p.Poly({{-0.1f, -0.6f}, {0.05f, -0.85f}, {0.15f, -0.6f}}, C(kRed));
  }, 0xFFE082);

  add("key", 1.0f, 0.55f, [](Pen& p) {
    // The shaft begins at -0.2, within the ring's metal, which runs from -0.38 to -0.1 on that
    // side; starting further left than -0.38 would put it in the hole.
    p.Shape(Rect(-0.2f, -0.1f, 0.95f, 0.1f), C(kGold));
    p.Shape(Rect(0.55f, 0.05f, 0.68f, 0.45f), C(kGold));
    p.Shape(Rect(0.8f, 0.05f, 0.95f, 0.35f), C(kGold));
    // The inner circle is reversed to run against the outer one, so that their windings cancel and
    // the middle stays open instead of being filled.
    p.ShapePath(Path(Circle({-0.6f, 0}, 0.5f, 96)).Add([] {
      Contour c = Circle({-0.6f, 0}, 0.22f, 96);
      return Contour(c.rbegin(), c.rend());
    }()), C(kGold));
    p.Shine(-0.78f, -0.25f, 0.1f, 0.05f, -0.6f);
  }, 0x7986CB);

  add("rocket", 0.75f, 1.0f, [](Pen& p) {
    // The flames and fins come first; the body covers the fins' roots at x 0.3, since it is wider
    // than that there.
    p.Poly({{-0.2f, 0.55f}, {0.2f, 0.55f}, {0, 1.0f}}, C(kOrange), false);
    p.Poly({{-0.1f, 0.55f}, {0.1f, 0.55f}, {0, 0.8f}}, C(kYellow), false);
    p.Poly({{-0.3f, 0.1f}, {-0.72f, 0.6f}, {-0.3f, 0.5f}}, C(kRed));
    p.Poly({{0.3f, 0.1f}, {0.72f, 0.6f}, {0.3f, 0.5f}}, C(kRed));
    Contour body{{0, -1.0f}};
    AppendBezier(body, {0, -1.0f}, {0.45f, -0.6f}, {0.42f, 0.2f}, {0.3f, 0.55f});
    // This point draws the flat base between the two sides; the second curve then climbs back to
    // the nose.
    body.push_back({-0.3f, 0.55f});
    AppendBezier(body, {-0.3f, 0.55f}, {-0.42f, 0.2f}, {-0.45f, -0.6f}, {0, -1.0f});
    p.Shape(body, C(kWhite));
    // The red nose shares its tip with the body, so both must move together.
    p.Shape(Contour{{0, -1.0f}, {0.28f, -0.65f}, {-0.28f, -0.65f}}, C(kRed));
    p.Circle(0, -0.2f, 0.2f, C(kCyan));
    p.Line({{0, 0.15f}, {0, 0.5f}}, 0.1f, C(kRed));
  }, 0x3949AB);

  add("banana", 1.0f, 0.9f, [](Pen& p) {
    // A crescent around a curved spine, thickest in the middle.
    const Vec p0{-0.92f, -0.55f}, p1{-0.1f, 1.05f}, p2{0.92f, -0.62f};
    Contour top, bottom, spine;
    for (int i = 0; i <= 48; ++i) {
      const float t = static_cast<float>(i) / 48.0f, u = 1 - t;
      // The spine is a quadratic Bezier curve, and tan is its derivative at the same t.
      const Vec s{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
      const Vec tan{2 * u * (p1.x - p0.x) + 2 * t * (p2.x - p1.x), 2 * u * (p1.y - p0.y) + 2 * t * (p2.y - p1.y)};
      // Cannot be zero: p0, p1 and p2 go steadily right, so tan.x is positive for all t used here.
      const float len = std::hypot(tan.x, tan.y);
      // The tangent turned by a quarter turn and scaled to length 1. It points to the outer, lower
      // side of the bend.
      const Vec n{-tan.y / len, tan.x / len};
      // Half thickness from 0.05 at the tips to 0.35 in the middle. The outer side gets 0.8 of it,
      // so the fruit is 0.35 + 0.28 = 0.63 thick at the centre.
      const float th = 0.05f + 0.3f * std::sin(kPi * t);
      top.push_back(s - n * th);
      bottom.push_back(s + n * (th * 0.8f));
      spine.push_back(s + n * (th * 0.25f));
    }
    Contour b = top;
    // The lower edge is added backwards so the outline goes round once; in forward order it would
    // cross itself.
    b.insert(b.end(), bottom.rbegin(), bottom.rend());
    // Tilted so it reads as a banana rather than a bowl.
    const float tilt = -0.5f;
    // Stem, body, ridge and tip all use this offset, the scale 0.85 and the tilt, which keeps them
    // aligned.
    const Vec o{0.05f, 0.05f};
    p.Line(Transformed(Contour{{0.86f, -0.6f}, {1.02f, -0.74f}}, o, 0.85f, tilt), 0.1f, C(kDarkBrown));
    p.Shape(Transformed(b, o, 0.85f, tilt), C(kYellow));
    // Leaves off 8 of the 49 points at both ends so the ridge stops short of the tips. With fewer
    // than 16 points the range would be invalid.
    p.Line(Transformed(Contour(spine.begin() + 8, spine.end() - 8), o, 0.85f, tilt), 0.07f, C(kGold));
    // A contour of one point, used only to send the tip's position through the same transform.
    const Contour tip = Transformed(Contour{{-0.92f, -0.5f}}, o, 0.85f, tilt);
    p.Circle(tip[0].x, tip[0].y, 0.06f, C(kDarkBrown), false);
  }, 0xB39DDB);

  add("owl", 0.95f, 1.0f, [](Pen& p) {
    p.Poly({{-0.75f, -0.5f}, {-0.7f, -1.0f}, {-0.3f, -0.7f}}, C(kDarkBrown));
    p.Poly({{0.75f, -0.5f}, {0.7f, -1.0f}, {0.3f, -0.7f}}, C(kDarkBrown));
    p.Ellipse(0, 0.05f, 0.85f, 0.92f, C(kBrown));
    p.Ellipse(0, 0.45f, 0.5f, 0.45f, C(kTan), 0, false);
    // Two rows of three feather marks, at x -0.25, 0 and 0.25, with the lower row shifted right by
    // 0.12 so the marks are staggered.
    for (int i = 0; i < 3; ++i) {
      const float x = -0.25f + 0.25f * static_cast<float>(i);
      p.Shape(Arc({x, 0.35f}, 0.07f, 0.12f, 0, kPi), C(kDarkBrown), false);
      p.Shape(Arc({x + 0.12f, 0.6f}, 0.07f, 0.12f, 0, kPi), C(kDarkBrown), false);
    }
    p.Circle(-0.35f, -0.35f, 0.3f, C(kWhite));
    p.Circle(0.35f, -0.35f, 0.3f, C(kWhite));
    // White, orange and black discs share one centre, so they must go from the largest radius to
    // the smallest.
    p.Circle(-0.35f, -0.35f, 0.16f, C(kOrange), false);
    p.Circle(0.35f, -0.35f, 0.16f, C(kOrange), false);
    p.Circle(-0.35f, -0.35f, 0.08f, C(kBlack), false);
    p.Circle(0.35f, -0.35f, 0.08f, C(kBlack), false);
    p.Poly({{-0.12f, -0.15f}, {0.12f, -0.15f}, {0, 0.08f}}, C(kGold));
    p.Ellipse(-0.2f, 0.95f, 0.14f, 0.07f, C(kOrange));
    p.Ellipse(0.2f, 0.95f, 0.14f, 0.07f, C(kOrange));
  }, 0x9FA8DA);

  add("car", 1.0f, 0.6f, [](Pen& p) {
    p.Poly({{-0.55f, -0.1f}, {-0.35f, -0.55f}, {0.3f, -0.55f}, {0.55f, -0.1f}}, C(kRed));
    p.Poly({{-0.42f, -0.12f}, {-0.28f, -0.45f}, {-0.03f, -0.45f}, {-0.03f, -0.12f}}, C(kSky), false);
    p.Poly({{0.05f, -0.12f}, {0.05f, -0.45f}, {0.24f, -0.45f}, {0.42f, -0.12f}}, C(kSky), false);
    // Covers the cabin's lower edge: the cabin ends at -0.1, the body starts at -0.15.
    p.RRect(-1.0f, -0.15f, 1.0f, 0.35f, 0.15f, C(kRed));
    p.Ellipse(0.88f, 0.0f, 0.09f, 0.07f, C(kYellow), 0, false);
    p.Line({{-0.2f, 0.05f}, {0.0f, 0.05f}}, 0.05f, C(kDarkRed));
    // The wheels come last to lie over the body, and reach down to 0.35 + 0.25 = 0.6, the half
    // height.
    Wheel(p, -0.55f, 0.35f, 0.25f);
    Wheel(p, 0.55f, 0.35f, 0.25f);
  }, 0xFFF176);

  add("grapes", 0.9f, 1.0f, [](Pen& p) {
    p.Line({{0, -0.6f}, {0.1f, -0.95f}}, 0.1f, C(kDarkBrown));
    p.Ellipse(0.42f, -0.78f, 0.34f, 0.15f, C(kGreen), -0.25f);
    // Listed from the top row down, so the lower grapes overlap the ones above; the last row ends
    // at 0.75 + 0.25 = 1.0.
    const Vec g[] = {{-0.5f, -0.4f}, {0.0f, -0.42f}, {0.5f, -0.4f}, {-0.25f, 0.0f}, {0.25f, 0.0f},
                     {-0.65f, 0.0f}, {0.65f, 0.0f}, {-0.45f, 0.4f}, {0.0f, 0.4f}, {0.45f, 0.4f},
                     {-0.22f, 0.75f}, {0.22f, 0.75f}};
    int i = 0;
    for (Vec v : g) {
      // Every third grape, at indices 1, 4, 7 and 10, is violet, which separates neighbours by
      // colour.
      p.Circle(v.x, v.y, 0.25f, C((i++ % 3 == 1) ? kViolet : kPurple));
      p.Shine(v.x - 0.08f, v.y - 0.08f, 0.06f, 0.04f, -0.6f, 0.5f);
    }
  }, 0xDCEDC8);

  add("lamp", 0.8f, 1.0f, [](Pen& p) {
    p.RRect(-0.55f, 0.8f, 0.55f, 1.0f, 0.08f, C(kDarkBrown));
    // The pole reaches up to -0.1 and down to 0.85; the shade painted next hides its top.
    p.RRect(-0.08f, -0.1f, 0.08f, 0.85f, 0.04f, C(kBrown));
    p.Poly({{-0.35f, -0.95f}, {0.35f, -0.95f}, {0.75f, 0.0f}, {-0.75f, 0.0f}}, C(kOrange));
    p.Line({{-0.6f, -0.35f}, {0.6f, -0.35f}}, 0.1f, C(kGold));
    // Painted after the shade and centred just below its edge, so the bulb hangs over the rim.
    p.Circle(0, 0.08f, 0.14f, C(kYellow));
  }, 0x5C6BC0);

  add("turtle", 1.0f, 0.7f, [](Pen& p) {
    // Legs, head and tail are painted before the shell, which hides where they join it.
    p.Ellipse(-0.5f, 0.42f, 0.18f, 0.22f, C(kLime));
    p.Ellipse(0.45f, 0.42f, 0.18f, 0.22f, C(kLime));
    p.Circle(0.8f, 0.05f, 0.22f, C(kLime));
    p.Poly({{-0.7f, 0.2f}, {-1.0f, 0.3f}, {-0.7f, 0.35f}}, C(kLime));
    p.Shape(Pie({0, 0.32f}, 0.8f, kPi, 2 * kPi), C(kDarkGreen));
    p.Shape(RegularPolygon({0, -0.1f}, 6, 0.25f, 0), C(kGreen));
    p.Shape(RegularPolygon({-0.48f, 0.12f}, 6, 0.17f, 0), C(kGreen));
    p.Shape(RegularPolygon({0.48f, 0.12f}, 6, 0.17f, 0), C(kGreen));
    // The rim runs along the dome's flat edge at 0.32 and covers it.
    p.Line({{-0.8f, 0.32f}, {0.8f, 0.32f}}, 0.1f, C(kGold));
    p.Circle(0.88f, 0.0f, 0.05f, C(kBlack), false);
  }, 0x4FC3F7);

  add("boat", 1.0f, 1.0f, [](Pen& p) {
    p.Line({{0, -0.95f}, {0, 0.45f}}, 0.08f, C(kDarkBrown));
    p.Poly({{0.08f, -0.9f}, {0.75f, 0.3f}, {0.08f, 0.3f}}, C(kWhite));
    p.Poly({{-0.08f, -0.6f}, {-0.08f, 0.3f}, {-0.6f, 0.3f}}, C(kCream));
    p.Poly({{0.04f, -0.98f}, {0.35f, -0.88f}, {0.04f, -0.78f}}, C(kRed));
    // The hull starts at 0.4 and covers the foot of the mast, which ends at 0.45.
    p.Poly({{-0.95f, 0.4f}, {0.95f, 0.4f}, {0.65f, 0.78f}, {-0.65f, 0.78f}}, C(kRed));
    p.Line({{-0.85f, 0.5f}, {0.85f, 0.5f}}, 0.07f, C(kWhite));
    Contour wave{{-1.0f, 0.75f}};
    for (int i = 0; i <= 40; ++i) {
      // 41 points across the full width. The water line swings between 0.72 and 0.84, and since
      // the water is painted last it covers the hull's bottom edge at 0.78.
      const float x = -1.0f + 2.0f * static_cast<float>(i) / 40.0f;
      wave.push_back({x, 0.78f + 0.06f * std::sin(x * 9.0f)});
    }
    // The two lower corners close the wave into a filled area down to the half height.
    wave.push_back({1.0f, 1.0f});
    wave.push_back({-1.0f, 1.0f});
    p.Shape(wave, C(kBlue));
  }, 0xB3E5FC);

  add("panda", 1.0f, 0.9f, [](Pen& p) {
    p.Circle(-0.65f, -0.6f, 0.3f, C(kBlack));
    p.Circle(0.65f, -0.6f, 0.3f, C(kBlack));
    p.Ellipse(0, 0.05f, 0.95f, 0.85f, C(kWhite));
    // A mirrored tilted ellipse needs the opposite angle as well as the opposite x, as here with
    // 0.5 and -0.5.
    p.Ellipse(-0.38f, -0.05f, 0.22f, 0.28f, C(kBlack), 0.5f, false);
    p.Ellipse(0.38f, -0.05f, 0.22f, 0.28f, C(kBlack), -0.5f, false);
    p.Circle(-0.35f, -0.08f, 0.08f, C(kWhite), false);
    p.Circle(0.35f, -0.08f, 0.08f, C(kWhite), false);
    p.Ellipse(0, 0.3f, 0.15f, 0.1f, C(kBlack), 0, false);
    p.InkLine({{0, 0.35f}, {0, 0.5f}});
    p.InkLine({{-0.2f, 0.55f}, {0, 0.5f}, {0.2f, 0.55f}});
    p.Circle(-0.62f, 0.35f, 0.1f, C(kLightPink), false);
    p.Circle(0.62f, 0.35f, 0.1f, C(kLightPink), false);
  }, 0x81C784);

  add("guitar", 0.6f, 1.0f, [](Pen& p) {
    p.RRect(-0.1f, -0.98f, 0.1f, -0.72f, 0.04f, C(kDarkBrown));
    // The neck runs on to 0.2, under the body, which starts at -0.26 and is painted over it.
    p.RRect(-0.07f, -0.8f, 0.07f, 0.2f, 0.02f, C(kBrown));
    Path body;
    body.Add(Circle({0, 0.1f}, 0.36f, 96)).Add(Circle({0, 0.58f}, 0.5f, 96));
    p.ShapePath(body, C(kOrange));
    p.Circle(0, 0.2f, 0.15f, C(kDarkBrown));
    p.RRect(-0.2f, 0.7f, 0.2f, 0.8f, 0.03f, C(kDarkBrown));
    // The strings come last so they pass over the sound hole and end on the bridge, which spans
    // 0.7 to 0.8.
    p.Line({{-0.03f, -0.75f}, {-0.03f, 0.75f}}, 0.02f, C(kCream));
    p.Line({{0.03f, -0.75f}, {0.03f, 0.75f}}, 0.02f, C(kCream));
  }, 0xE57373);

  add("clown", 1.0f, 1.0f, [](Pen& p) {
    p.Circle(-0.78f, 0.05f, 0.3f, C(kOrange));
    p.Circle(0.78f, 0.05f, 0.3f, C(kOrange));
    p.Circle(-0.72f, -0.3f, 0.25f, C(kRed));
    p.Circle(0.72f, -0.3f, 0.25f, C(kRed));
    // The face is painted after the hair and cuts into it, leaving tufts at the sides.
    p.Circle(0, 0.25f, 0.72f, C(kWhite));
    p.Poly({{-0.4f, -0.35f}, {0.4f, -0.35f}, {0.05f, -1.0f}}, C(kBlue));
    p.Circle(0.05f, -0.98f, 0.1f, C(kYellow));
    p.Circle(-0.0f, -0.35f, 0.08f, C(kYellow), false);
    // Star and pupil share a centre; the star's points of 0.16 show round the pupil of 0.05.
    p.Shape(Star({-0.28f, 0.05f}, 4, 0.16f, 0.06f), C(kBlue), false);
    p.Shape(Star({0.28f, 0.05f}, 4, 0.16f, 0.06f), C(kBlue), false);
    p.Circle(-0.28f, 0.05f, 0.05f, C(kBlack), false);
    p.Circle(0.28f, 0.05f, 0.05f, C(kBlack), false);
    p.Shape(Arc({0, 0.35f}, 0.3f, 0.48f, 0.3f, kPi - 0.3f), C(kRed));
    p.Circle(0, 0.3f, 0.15f, C(kRed));
  }, 0xFFEB3B);

  add("plane", 1.0f, 0.65f, [](Pen& p) {
    // This wing's root at y 0 lies under the fuselage painted later, while the upper wing below
    // comes after it and shows its root.
    p.Poly({{-0.05f, 0.0f}, {0.35f, 0.0f}, {-0.15f, 0.6f}, {-0.4f, 0.6f}}, C(kBlue));
    p.Poly({{0.62f, -0.05f}, {0.95f, -0.6f}, {1.0f, -0.05f}}, C(kRed));
    p.Shape(RoundRect(-1.0f, -0.2f, 1.0f, 0.2f, 0.2f), C(kWhite));
    p.Shape(Contour{{-1.0f, -0.02f}, {-0.8f, -0.2f}, {-0.62f, -0.2f}, {-0.62f, 0.0f}}, C(kSky), false);
    // Five windows spaced 0.22 apart, from x -0.4 to 0.48.
    for (int i = 0; i < 5; ++i) p.Circle(-0.4f + 0.22f * static_cast<float>(i), -0.03f, 0.06f, C(kSky), false);
    p.Line({{-0.95f, 0.1f}, {0.95f, 0.1f}}, 0.06f, C(kRed));
    p.Poly({{0.05f, -0.05f}, {0.3f, -0.05f}, {0.0f, -0.45f}, {-0.1f, -0.45f}}, C(kBlue));
    p.Poly({{0.7f, 0.05f}, {0.95f, 0.05f}, {0.95f, 0.3f}}, C(kRed));
  }, 0xFFE0B2);

  add("robot", 1.0f, 1.0f, [](Pen& p) {
    p.Line({{0, -0.7f}, {0, -0.92f}}, 0.07f, C(kDarkGrey));
    p.Circle(0, -0.92f, 0.1f, C(kRed));
    // The side pieces reach in to 0.78 and the head out to 0.8, so the head covers the joints.
    p.RRect(-1.0f, -0.15f, -0.78f, 0.3f, 0.05f, C(kDarkGrey));
    p.RRect(0.78f, -0.15f, 1.0f, 0.3f, 0.05f, C(kDarkGrey));
    p.RRect(-0.8f, -0.72f, 0.8f, 0.85f, 0.18f, C(0xB0BEC5));
    p.Circle(-0.38f, -0.2f, 0.22f, C(kCyan));
    p.Circle(0.38f, -0.2f, 0.22f, C(kCyan));
    p.Circle(-0.38f, -0.2f, 0.09f, C(kNavy), false);
    p.Circle(0.38f, -0.2f, 0.09f, C(kNavy), false);
    p.RRect(-0.45f, 0.3f, 0.45f, 0.6f, 0.05f, C(kYellow));
    // Two lines at -0.15 and 0.15 divide the mouth, 0.9 wide, into three equal parts.
    p.InkLine({{-0.15f, 0.3f}, {-0.15f, 0.6f}});
    p.InkLine({{0.15f, 0.3f}, {0.15f, 0.6f}});
    p.Circle(-0.65f, 0.7f, 0.05f, C(kDarkGrey), false);
    p.Circle(0.65f, 0.7f, 0.05f, C(kDarkGrey), false);
  }, 0xF48FB1);

  add("bus", 1.0f, 0.75f, [](Pen& p) {
    p.RRect(-1.0f, -0.7f, 1.0f, 0.5f, 0.15f, C(kGold));
    for (int i = 0; i < 4; ++i) {
      // Windows are 0.33 wide with gaps of 0.09. The last ends at 0.69, which leaves room for the
      // pane starting at 0.78.
      const float x = -0.9f + 0.42f * static_cast<float>(i);
      p.RRect(x, -0.55f, x + 0.33f, -0.15f, 0.04f, C(kSky));
    }
    p.RRect(0.78f, -0.55f, 0.95f, 0.3f, 0.04f, C(kSky));
    p.Line({{-0.97f, 0.05f}, {0.97f, 0.05f}}, 0.08f, C(kRed));
    p.Ellipse(0.93f, 0.35f, 0.06f, 0.08f, C(kYellow), 0, false);
    Wheel(p, -0.6f, 0.5f, 0.22f);
    Wheel(p, 0.55f, 0.5f, 0.22f);
  }, 0xA5D6A7);

  add("flower", 1.0f, 1.0f, [](Pen& p) {
    p.Line({{0, 0.2f}, {0, 1.0f}}, 0.1f, C(kDarkGreen));
    p.Ellipse(0.28f, 0.72f, 0.25f, 0.1f, C(kGreen), -0.5f);
    for (int i = 0; i < 6; ++i) {
      const float a = kPi / 3 * static_cast<float>(i);
      // Six petals, 60 degrees apart around (0, -0.22). Each is turned by its own angle, so its
      // long axis points outwards, and odd ones are pink.
      p.Ellipse(0.38f * std::cos(a), -0.22f + 0.38f * std::sin(a), 0.3f, 0.2f, C(i % 2 ? kPink : kPurple), a);
    }
    // Petals start 0.38 - 0.3 = 0.08 from the centre, so this disc of 0.24 hides the overlapping
    // inner ends.
    p.Circle(0, -0.22f, 0.24f, C(kYellow));
  }, 0xFFF9C4);

  add("train", 1.0f, 0.75f, [](Pen& p) {
    p.RRect(-0.55f, -0.7f, -0.35f, -0.25f, 0.02f, C(kDarkGrey));
    p.Ellipse(-0.45f, -0.72f, 0.15f, 0.06f, C(kDarkGrey));
    // Covers the chimney's foot, which goes down to -0.25; the cab in turn covers the boiler's
    // right end.
    p.RRect(-0.95f, -0.3f, 0.2f, 0.4f, 0.1f, C(kGreen));
    p.RRect(0.15f, -0.75f, 0.95f, 0.4f, 0.06f, C(kRed));
    p.RRect(0.35f, -0.6f, 0.78f, -0.2f, 0.04f, C(kSky));
    p.Poly({{-1.0f, 0.4f}, {-0.95f, 0.15f}, {-0.8f, 0.4f}}, C(kDarkGrey));
    p.Line({{-0.9f, -0.05f}, {0.1f, -0.05f}}, 0.06f, C(kGold));
    Wheel(p, -0.6f, 0.5f, 0.2f);
    Wheel(p, -0.1f, 0.5f, 0.2f);
    // The larger wheel is centred slightly higher, so its lower edge is at 0.73, close to the
    // small wheels' 0.70.
    Wheel(p, 0.55f, 0.48f, 0.25f);
  }, 0xFFE082);

  add("penguin", 0.85f, 1.0f, [](Pen& p) {
    p.Ellipse(-0.22f, 0.95f, 0.2f, 0.07f, C(kOrange));
    p.Ellipse(0.22f, 0.95f, 0.2f, 0.07f, C(kOrange));
    // The flippers lean in opposite directions and go under the body, which hides their inner
    // sides.
    p.Ellipse(-0.62f, 0.2f, 0.16f, 0.4f, C(kBlack), 0.35f);
    p.Ellipse(0.62f, 0.2f, 0.16f, 0.4f, C(kBlack), -0.35f);
    p.Ellipse(0, 0.1f, 0.6f, 0.85f, C(kNavy));
    p.Ellipse(0, 0.3f, 0.42f, 0.6f, C(kWhite), 0, false);
    p.Ellipse(-0.2f, -0.4f, 0.18f, 0.2f, C(kWhite), 0, false);
    p.Ellipse(0.2f, -0.4f, 0.18f, 0.2f, C(kWhite), 0, false);
    p.Circle(-0.18f, -0.38f, 0.07f, C(kBlack), false);
    p.Circle(0.18f, -0.38f, 0.07f, C(kBlack), false);
    p.Poly({{-0.12f, -0.22f}, {0.12f, -0.22f}, {0, -0.05f}}, C(kOrange));
  }, 0x80DEEA);

  add("butterfly", 1.0f, 0.9f, [](Pen& p) {
    p.Ellipse(-0.5f, -0.35f, 0.5f, 0.42f, C(kOrange), -0.3f);
    p.Ellipse(0.5f, -0.35f, 0.5f, 0.42f, C(kOrange), 0.3f);
    p.Ellipse(-0.42f, 0.42f, 0.36f, 0.32f, C(kPurple), 0.4f);
    p.Ellipse(0.42f, 0.42f, 0.36f, 0.32f, C(kPurple), -0.4f);
    p.Circle(-0.55f, -0.4f, 0.16f, C(kYellow), false);
    p.Circle(0.55f, -0.4f, 0.16f, C(kYellow), false);
    p.Circle(-0.45f, 0.45f, 0.12f, C(kPink), false);
    p.Circle(0.45f, 0.45f, 0.12f, C(kPink), false);
    // The wings reach the middle line, so the body has to come after them to cover the join.
    p.Ellipse(0, 0.05f, 0.1f, 0.7f, C(kBlack));
    p.Line({{0, -0.6f}, {-0.25f, -0.9f}}, 0.05f, C(kBlack));
    p.Line({{0, -0.6f}, {0.25f, -0.9f}}, 0.05f, C(kBlack));
  }, 0xC5E1A5);

  add("snowman", 0.8f, 1.0f, [](Pen& p) {
    p.Circle(0, 0.5f, 0.5f, C(kWhite));
    p.Circle(0, -0.22f, 0.36f, C(kWhite));
    p.RRect(-0.42f, -0.6f, 0.42f, -0.5f, 0.02f, C(kBlack));
    p.RRect(-0.25f, -1.0f, 0.25f, -0.55f, 0.03f, C(kBlack));
    p.Line({{-0.25f, -0.62f}, {0.25f, -0.62f}}, 0.07f, C(kRed));
    p.Circle(-0.13f, -0.3f, 0.05f, C(kBlack), false);
    p.Circle(0.13f, -0.3f, 0.05f, C(kBlack), false);
    p.Poly({{-0.03f, -0.2f}, {0.03f, -0.24f}, {0.32f, -0.13f}}, C(kOrange), false);
    // The scarf lies over the overlap of the two balls: the lower one starts at 0 and the head
    // ends at 0.14.
    p.RRect(-0.38f, 0.02f, 0.38f, 0.15f, 0.05f, C(kRed));
    p.Circle(0, 0.35f, 0.06f, C(kBlack), false);
    p.Circle(0, 0.6f, 0.06f, C(kBlack), false);
    p.Line({{-0.45f, 0.3f}, {-0.8f, -0.05f}}, 0.06f, C(kDarkBrown));
    p.Line({{0.45f, 0.3f}, {0.8f, -0.05f}}, 0.06f, C(kDarkBrown));
  }, 0x5C6BC0);

  add("balloon", 0.85f, 1.0f, [](Pen& p) {
    p.RRect(-0.22f, 0.68f, 0.22f, 1.0f, 0.05f, C(kBrown));
    // The ropes' upper ends at y 0.4 are hidden by the skirt, which is painted last and reaches
    // 0.45.
    p.InkLine({{-0.2f, 0.68f}, {-0.35f, 0.4f}});
    p.InkLine({{0.2f, 0.68f}, {0.35f, 0.4f}});
    p.Ellipse(0, -0.28f, 0.82f, 0.72f, C(kRed));
    // The stripes are ellipses of equal height but smaller width, so they all meet at the top and
    // bottom like the seams of a round envelope.
    p.Ellipse(0, -0.28f, 0.5f, 0.72f, C(kYellow), 0, false);
    p.Ellipse(0, -0.28f, 0.2f, 0.72f, C(kRed), 0, false);
    p.Poly({{-0.6f, 0.2f}, {0.6f, 0.2f}, {0.35f, 0.45f}, {-0.35f, 0.45f}}, C(kRed));
  }, 0x81D4FA);

  add("crown", 1.0f, 0.8f, [](Pen& p) {
    p.Poly({{-0.95f, 0.6f}, {-1.0f, -0.5f}, {-0.5f, 0.0f}, {0, -0.75f}, {0.5f, 0.0f}, {1.0f, -0.5f}, {0.95f, 0.6f}}, C(kGold));
    // The band begins at 0.45 and covers the lower edge of the spikes at 0.6.
    p.RRect(-0.95f, 0.45f, 0.95f, 0.8f, 0.05f, C(kYellow));
    p.Circle(-1.0f, -0.55f, 0.12f, C(kRed));
    p.Circle(0, -0.78f, 0.12f, C(kRed));
    p.Circle(1.0f, -0.55f, 0.12f, C(kRed));
    p.Circle(-0.5f, 0.62f, 0.1f, C(kBlue));
    p.Circle(0, 0.62f, 0.12f, C(kGreen));
    p.Circle(0.5f, 0.62f, 0.1f, C(kBlue));
  }, 0x9575CD);

  add("gift", 1.0f, 1.0f, [](Pen& p) {
    p.Ellipse(-0.28f, -0.72f, 0.3f, 0.2f, C(kYellow), 0.4f);
    p.Ellipse(0.28f, -0.72f, 0.3f, 0.2f, C(kYellow), -0.4f);
    p.RRect(-0.85f, -0.1f, 0.85f, 1.0f, 0.04f, C(kBlue));
    p.RRect(-1.0f, -0.55f, 1.0f, -0.1f, 0.04f, C(kBlue));
    // The upright ribbon spans lid and box, from -0.55 to 1.0, so it must follow both; the
    // crosswise one is only as wide as the box.
    p.Shape(Rect(-0.15f, -0.55f, 0.15f, 1.0f), C(kYellow));
    p.Shape(Rect(-0.85f, 0.3f, 0.85f, 0.55f), C(kYellow), false);
    p.Circle(0, -0.6f, 0.13f, C(kGold));
  }, 0xF48FB1);

  add("tv", 1.0f, 1.0f, [](Pen& p) {
    p.Line({{-0.1f, -0.7f}, {-0.45f, -1.0f}}, 0.06f, C(kDarkGrey));
    p.Line({{0.1f, -0.7f}, {0.45f, -1.0f}}, 0.06f, C(kDarkGrey));
    p.RRect(-0.7f, 0.7f, -0.5f, 1.0f, 0.03f, C(kDarkBrown));
    p.RRect(0.5f, 0.7f, 0.7f, 1.0f, 0.03f, C(kDarkBrown));
    // The cabinet covers the inner ends of the aerials at -0.7 and the tops of the legs at 0.7.
    p.RRect(-1.0f, -0.72f, 1.0f, 0.8f, 0.12f, C(kBrown));
    // The screen stops at 0.45, leaving the strip on the right for the knobs and the speaker.
    p.RRect(-0.85f, -0.58f, 0.45f, 0.65f, 0.12f, C(kCyan));
    p.Shine(-0.5f, -0.3f, 0.2f, 0.1f, -0.4f);
    p.Circle(0.72f, -0.35f, 0.12f, C(kGold));
    p.Circle(0.72f, 0.0f, 0.12f, C(kGold));
    p.RRect(0.6f, 0.3f, 0.85f, 0.55f, 0.02f, C(kDarkGrey));
  }, 0xFFCC80);

  add("castle", 1.0f, 1.0f, [](Pen& p) {
    p.RRect(-1.0f, -0.5f, -0.55f, 1.0f, 0.02f, C(kGrey));
    p.RRect(0.55f, -0.5f, 1.0f, 1.0f, 0.02f, C(kGrey));
    p.Poly({{-1.05f, -0.5f}, {-0.78f, -1.0f}, {-0.5f, -0.5f}}, C(kRed));
    p.Poly({{0.5f, -0.5f}, {0.78f, -1.0f}, {1.05f, -0.5f}}, C(kRed));
    // One outline for the wall and its three battlements, with tops at -0.3 and gaps at -0.15. At
    // 0.6 to each side it overlaps the towers, whose inner edges are at 0.55.
    p.Shape(Contour{{-0.6f, -0.05f}, {-0.6f, -0.3f}, {-0.38f, -0.3f}, {-0.38f, -0.15f}, {-0.12f, -0.15f},
                    {-0.12f, -0.3f}, {0.12f, -0.3f}, {0.12f, -0.15f}, {0.38f, -0.15f}, {0.38f, -0.3f},
                    {0.6f, -0.3f}, {0.6f, 1.0f}, {-0.6f, 1.0f}}, C(0xBDBDBD));
    p.Shape(Contour{{-0.25f, 1.0f}, {-0.25f, 0.5f}, {0, 0.3f}, {0.25f, 0.5f}, {0.25f, 1.0f}}, C(kBrown));
    p.RRect(-0.85f, -0.2f, -0.7f, 0.1f, 0.05f, C(kNavy));
    p.RRect(0.7f, -0.2f, 0.85f, 0.1f, 0.05f, C(kNavy));
  }, 0x90CAF9);

  add("lighthouse", 0.9f, 1.0f, [](Pen& p) {
    p.Poly({{-0.9f, 1.0f}, {-0.6f, 0.72f}, {0.6f, 0.72f}, {0.9f, 1.0f}}, C(kDarkGrey));
    p.Poly({{-0.4f, 0.75f}, {-0.24f, -0.4f}, {0.24f, -0.4f}, {0.4f, 0.75f}}, C(kWhite));
    // The corners of both red bands follow the tower's slanting sides; at y 0.35 the tower is
    // about 0.34 to each side. Changing the tower's shape means working them out again.
    p.Poly({{-0.34f, 0.35f}, {-0.3f, 0.05f}, {0.3f, 0.05f}, {0.34f, 0.35f}}, C(kRed), false);
    p.Poly({{-0.27f, -0.2f}, {-0.25f, -0.4f}, {0.25f, -0.4f}, {0.27f, -0.2f}}, C(kRed), false);
    // An alpha of 0.95 is still far above the half that OpaqueByte asks for, so the beam becomes
    // bricks like the rest; below 0.5 its samples would count as empty.
    p.Poly({{0.2f, -0.7f}, {0.9f, -0.95f}, {0.9f, -0.4f}}, WithAlpha(C(kYellow), 0.95f), false);
    p.RRect(-0.3f, -0.48f, 0.3f, -0.38f, 0.02f, C(kDarkGrey));
    p.RRect(-0.2f, -0.78f, 0.2f, -0.48f, 0.03f, C(kYellow));
    p.Shape(Pie({0, -0.78f}, 0.24f, kPi, 2 * kPi), C(kRed));
    p.RRect(-0.08f, 0.45f, 0.08f, 0.72f, 0.04f, C(kBrown));
  }, 0x3F51B5);

  add("truck", 1.0f, 0.7f, [](Pen& p) {
    p.RRect(-1.0f, -0.7f, 0.3f, 0.35f, 0.05f, C(kBlue));
    p.Line({{-0.95f, -0.2f}, {0.25f, -0.2f}}, 0.05f, C(kNavy));
    p.Poly({{0.3f, 0.35f}, {0.3f, -0.45f}, {0.7f, -0.45f}, {1.0f, -0.05f}, {1.0f, 0.35f}}, C(kOrange));
    p.Poly({{0.4f, -0.05f}, {0.4f, -0.35f}, {0.65f, -0.35f}, {0.85f, -0.05f}}, C(kSky), false);
    p.Ellipse(0.95f, 0.15f, 0.05f, 0.08f, C(kYellow), 0, false);
    // Two wheels stand under the load and one under the cab.
    Wheel(p, -0.65f, 0.42f, 0.22f);
    Wheel(p, -0.15f, 0.42f, 0.22f);
    Wheel(p, 0.65f, 0.42f, 0.22f);
  }, 0xFFF176);

  add("pineapple", 0.75f, 1.0f, [](Pen& p) {
    for (int i = 0; i < 5; ++i) {
      // The leaves fan out around straight up in steps of 0.35 radians, from -0.7 to 0.7. The
      // fruit painted next covers their lower ends.
      const float a = -kPi / 2 + (static_cast<float>(i) - 2) * 0.35f;
      p.Ellipse(0.35f * std::cos(a), -0.38f + 0.35f * std::sin(a), 0.28f, 0.08f, C(i % 2 ? kDarkGreen : kGreen), a);
    }
    p.Ellipse(0, 0.32f, 0.62f, 0.68f, C(kGold));
    // Slightly smaller than the painted fruit, 0.6 by 0.66 against 0.62 by 0.68, so the grid stops
    // just inside its edge.
    const Path body(Ellipse({0, 0.32f}, 0.6f, 0.66f));
    // Seven pairs of crossing lines, 0.3 apart, form the diamonds. They run from -0.4 to 1.05,
    // past both ends of the fruit, so the clip decides where they stop.
    for (int i = -3; i <= 3; ++i) {
      const float o = 0.3f * static_cast<float>(i);
      p.InkLineClipped({{o - 0.5f, -0.4f}, {o + 0.5f, 1.05f}}, 0.6f, body);
      p.InkLineClipped({{o + 0.5f, -0.4f}, {o - 0.5f, 1.05f}}, 0.6f, body);
    }
  }, 0x4DB6AC);

  add("sun", 1.0f, 1.0f, [](Pen& p) {
    p.Shape(Star({0, 0}, 12, 1.0f, 0.68f, 0), C(kOrange));
    // The disc's radius of 0.66 is just under the star's inner 0.68, so the rays stay whole.
    p.Circle(0, 0, 0.66f, C(kYellow));
    p.Circle(-0.24f, -0.15f, 0.08f, C(kBlack), false);
    p.Circle(0.24f, -0.15f, 0.08f, C(kBlack), false);
    p.Shape(Arc({0, 0.02f}, 0.3f, 0.4f, 0.4f, kPi - 0.4f), C(kBlack), false);
    p.Circle(-0.42f, 0.12f, 0.09f, C(kPink), false);
    p.Circle(0.42f, 0.12f, 0.09f, C(kPink), false);
  }, 0x29B6F6);

  add("duck", 1.0f, 0.8f, [](Pen& p) {
    p.Ellipse(0.1f, 0.35f, 0.85f, 0.45f, C(kYellow));
    p.Poly({{0.75f, 0.15f}, {1.0f, -0.15f}, {0.95f, 0.35f}}, C(kYellow));
    p.Circle(-0.4f, -0.35f, 0.38f, C(kYellow));
    p.Poly({{-0.7f, -0.35f}, {-1.0f, -0.25f}, {-0.72f, -0.15f}}, C(kOrange));
    Eye(p, -0.45f, -0.45f, 0.09f, 0.6f);
    p.Ellipse(0.2f, 0.3f, 0.38f, 0.2f, C(kGold), 0.2f);
    // The water is painted last to cover the duck's lower body. Its surface swings between 0.60
    // and 0.70, and the corners at 0.8 close it at the half height.
    Contour water{{-1.0f, 0.65f}};
    for (int i = 0; i <= 40; ++i) {
      const float x = -1.0f + 2.0f * static_cast<float>(i) / 40.0f;
      water.push_back({x, 0.65f + 0.05f * std::sin(x * 10.0f)});
    }
    water.push_back({1.0f, 0.8f});
    water.push_back({-1.0f, 0.8f});
    p.Shape(water, C(kBlue));
  }, 0xF8BBD0);

  return d;
}

}  // namespace

const std::vector<LevelDesign>& LevelDesigns() {
  // A local static is initialised once even when several threads arrive together, which matters
  // because MakeOne runs on parallel tasks. The list is const and lives until the program ends, so
  // callers may keep references into it.
  static const std::vector<LevelDesign> designs = Build();
  return designs;
}

}  // namespace artgen
