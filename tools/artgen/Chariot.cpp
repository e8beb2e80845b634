/*
 * Paints toy-like vehicles from flat vector shapes, using a fixed table of colour looks for the
 * body, arm and joints and a plain tint for the saw blade. The part painters keep no state between
 * calls and size their shapes as fractions of the box or radius they are given, so the same code
 * serves large and small pictures. Within a part, order is depth: a later fill covers an earlier
 * one. The full picture paints each part on its own canvas, then scales, turns and stacks them, so
 * its arm position has to agree with the socket in the body painter.
 */
#include "Chariot.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

const Color kInk = Hex(0x1C1A24);

Path Outline(const Contour& c, float w) { return Stroke(c, w, true); }

// The ink goes on after the paint, so it hides the fill's edge. The stroke is centred on the
// contour: callers that must stay inside a box shrink the shape by half the ink first.
void FillOutlined(Canvas& c, const Contour& shape, const Paint& paint, float ink) {
  c.Fill(Path(shape), paint);
  c.Fill(Outline(shape, ink), kInk);
}

// Tyre, hub and axle share one centre and shrink to 55 % and 18 % of `r`. The tyre's gradient
// starts up and to the left, which puts the light on that side.
void Wheel(Canvas& c, Vec centre, float r, const ChariotLook& look, float ink) {
  FillOutlined(c, Circle(centre, r), Radial({centre.x - r * 0.3f, centre.y - r * 0.3f}, r * 1.3f, Hex(0x4A4E57), Hex(0x17181C)), ink);
  FillOutlined(c, Circle(centre, r * 0.55f), Radial(centre, r * 0.55f, Shade(look.trim, 1.3f), look.trim), ink * 0.7f);
  c.Fill(Path(Circle(centre, r * 0.18f)), kInk);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Rows are filled by position: four body colours, the running gear, then four arm
// colours. Two swapped colours still compile.
const std::array<ChariotLook, 8>& ChariotLooks() {
  static const std::array<ChariotLook, 8> looks{{
      {"default", Hex(0xFFC107), Hex(0x90A4AE), Hex(0x455A64), Hex(0xFFE082), Running::Tracks,
       Hex(0xB0BEC5), Hex(0xFFC107), Hex(0x78909C), Hex(0xFFD54F)},
      {"red runner", Hex(0xE53935), Hex(0xFFFFFF), Hex(0x8E1B1B), Hex(0xFFCDD2), Running::TwoWheels,
       Hex(0xEF5350), Hex(0xFFFFFF), Hex(0xB71C1C), Hex(0xFFEBEE)},
      {"scout", Hex(0x8D9B4A), Hex(0xD7CCA1), Hex(0x4E5A26), Hex(0xF0E6B2), Running::ThreeWheels,
       Hex(0xA5B063), Hex(0x5D6B2C), Hex(0x6B7A35), Hex(0xE6DCA4)},
      {"blue crawler", Hex(0x1E88E5), Hex(0x90CAF9), Hex(0x0D3C75), Hex(0xBBDEFB), Running::Tracks,
       Hex(0x42A5F5), Hex(0x0D47A1), Hex(0x1565C0), Hex(0xE3F2FD)},
      {"green tractor", Hex(0x43A047), Hex(0xFFEB3B), Hex(0x1B5E20), Hex(0xFFF59D), Running::Tractor,
       Hex(0x66BB6A), Hex(0xFFEB3B), Hex(0x2E7D32), Hex(0xFFF176)},
      {"purple tank", Hex(0x8E24AA), Hex(0xCE93D8), Hex(0x4A148C), Hex(0xE1BEE7), Running::Tracks,
       Hex(0xAB47BC), Hex(0x4A148C), Hex(0x6A1B9A), Hex(0xF3E5F5)},
      {"gold digger", Hex(0xFFB300), Hex(0xFFF8E1), Hex(0x8D5A00), Hex(0xFFE57F), Running::Tracks,
       Hex(0xFFCA28), Hex(0x8D5A00), Hex(0xFF8F00), Hex(0xFFF8E1)},
      {"night rider", Hex(0x263238), Hex(0x00E5FF), Hex(0x0B0F12), Hex(0x00E5FF), Running::TwoWheels,
       Hex(0x37474F), Hex(0x00E5FF), Hex(0x212121), Hex(0x00E5FF)},
  }};
  return looks;
}

void DrawChariotBody(Canvas& c, const ChariotLook& look, Vec at, float width, float height) {
  // Maps fractions of the box to pixels, with v growing downwards.
  auto P = [&](float u, float v) { return Vec{at.x + u * width, at.y + v * height}; };
  const float ink = std::max(2.0f, height * 0.025f);
  // Mount on top where the arm's base joint sits.
  {
    // The mount reaches down to v = 0.32 but the chassis starts at 0.24 or 0.26 and is painted
    // later, so its lower end is hidden and no gap shows.
    const Vec a = P(0.36f, 0.04f), b = P(0.64f, 0.32f);
    FillOutlined(c, RoundRect(a.x, a.y, b.x, b.y, width * 0.04f), Linear(a, Shade(look.accent, 1.2f), b, look.accent), ink);
  }
  // Running gear.
  const float wheelY = at.y + height * 0.78f;
  switch (look.running) {
    case Running::Tracks: {
      const Vec a = P(0.03f, 0.6f), b = P(0.97f, 0.97f);
      FillOutlined(c, RoundRect(a.x, a.y, b.x, b.y, (b.y - a.y) / 2), Solid(look.dark), ink);
      // Track treads.
      Path treads;
      // The half step centres each tread in its fourteenth of the track, leaving equal margins at
      // both ends.
      for (int i = 0; i < 14; ++i) {
        const float x = a.x + (b.x - a.x) * (static_cast<float>(i) + 0.5f) / 14.0f;
        treads.Add(Rect(x - width * 0.012f, b.y - height * 0.06f, x + width * 0.012f, b.y - height * 0.015f));
      }
      c.Fill(treads, Shade(look.dark, 0.6f));
      const float r = height * 0.12f;
      // Wheel centres fall at 0.14, 0.32, 0.50, 0.68 and 0.86 of the width, symmetric about the
      // middle. The thinner ink suits their small radius.
      for (int i = 0; i < 5; ++i) Wheel(c, {at.x + width * (0.14f + 0.18f * static_cast<float>(i)), wheelY}, r, look, ink * 0.8f);
      break;
    }
    // The wheeled variants share a ground line at 0.98 of the height: 0.78 + 0.2 here, 0.80 + 0.18
    // for three wheels, 0.7 + 0.28 and 0.82 + 0.16 for the tractor. Change a radius and its centre
    // together.
    case Running::TwoWheels:
      Wheel(c, {at.x + width * 0.22f, wheelY}, height * 0.2f, look, ink);
      Wheel(c, {at.x + width * 0.78f, wheelY}, height * 0.2f, look, ink);
      break;
    case Running::ThreeWheels:
      for (int i = 0; i < 3; ++i) Wheel(c, {at.x + width * (0.2f + 0.3f * static_cast<float>(i)), wheelY + height * 0.02f}, height * 0.18f, look, ink);
      break;
    case Running::Tractor:
      Wheel(c, {at.x + width * 0.28f, at.y + height * 0.7f}, height * 0.28f, look, ink);
      Wheel(c, {at.x + width * 0.8f, at.y + height * 0.82f}, height * 0.16f, look, ink);
      break;
  }
  // Chassis.
  {
    const float top = look.running == Running::Tractor ? 0.26f : 0.24f;
    const Vec a = P(0.06f, top), b = P(0.94f, 0.66f);
    Contour hull = RoundRect(a.x, a.y, b.x, b.y, height * 0.1f);
    FillOutlined(c, hull, Linear(a, Shade(look.main, 1.25f), {a.x, b.y}, Shade(look.main, 0.85f)), ink);
    // The trim band stops one ink width short of the hull's sides so that it does not paint over
    // the outline.
    const float sy = a.y + (b.y - a.y) * 0.55f;
    c.Fill(Path(Rect(a.x + ink, sy, b.x - ink, sy + height * 0.05f)), look.trim);
    // Headlight and a vent.
    const Vec hl = P(0.88f, top + 0.1f);
    FillOutlined(c, Circle(hl, height * 0.045f), Solid(Hex(0xFFF9C4)), ink * 0.7f);
    for (int i = 0; i < 3; ++i) {
      const Vec v = P(0.14f + 0.05f * static_cast<float>(i), top + 0.08f);
      c.Fill(Path(RoundRect(v.x, v.y, v.x + width * 0.025f, v.y + height * 0.1f, width * 0.01f)), look.dark);
    }
    c.Fill(Path(RoundRect(a.x + width * 0.02f, a.y + height * 0.025f, b.x - width * 0.02f, a.y + height * 0.06f, height * 0.02f)), Color{1, 1, 1, 0.35f});
  }
  // Socket on the mount.
  const Vec s = P(0.5f, 0.14f);
  FillOutlined(c, Circle(s, height * 0.07f), Solid(look.dark), ink * 0.7f);
}

// The segment is painted upright and symmetric end to end in its bolts and stripes; callers turn
// the finished picture.
void DrawChariotPole(Canvas& c, const ChariotLook& look, Vec at, float width, float height) {
  const float ink = std::max(2.0f, width * 0.07f);
  // Pulling the edges in by half the ink keeps the outer side of the outline within the box.
  const float x0 = at.x + ink / 2, x1 = at.x + width - ink / 2, y0 = at.y + ink / 2, y1 = at.y + height - ink / 2;
  const Contour body = RoundRect(x0, y0, x1, y1, width * 0.4f);
  const Color edge = Shade(look.pole, 0.7f), mid = Shade(look.pole, 1.3f);
  c.Fill(Path(body), [=](float x, float) {
    // Shades across the width only, like a tube: dark at the left edge, brightest at 35 %, then
    // back to the plain pole colour at the right.
    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
    return t < 0.35f ? Mix(edge, mid, t / 0.35f) : Mix(mid, look.pole, (t - 0.35f) / 0.65f);
  });
  // Hazard stripes in the middle third.
  Path stripes;
  // Stripe and gap are both `step` tall. A 40 x 160 pole has a window from 54.4 to 105.6 and a
  // step of 22, so stripes start at 14.4, 58.4 and 102.4. Starting one width above the window lets
  // the slanted first stripe reach its top right corner; the clip cuts off the rest.
  const float sy0 = at.y + height * 0.34f, sy1 = at.y + height * 0.66f, step = width * 0.55f;
  for (float y = sy0 - width; y < sy1; y += step * 2) stripes.Add(Contour{{x0, y}, {x1, y + width * 0.5f}, {x1, y + width * 0.5f + step}, {x0, y + step}});
  c.Fill(stripes, Solid(look.poleStripe), Path(Rect(x0, sy0, x1, sy1)));
  c.Fill(Outline(Rect(x0, sy0, x1, sy1), ink * 0.5f), WithAlpha(kInk, 0.6f));
  // Bolts at both ends.
  for (float v : {0.1f, 0.9f}) {
    const Vec b{at.x + width / 2, at.y + height * v};
    c.Fill(Path(Circle(b, width * 0.16f)), Shade(look.pole, 0.5f));
    c.Fill(Path(Circle({b.x - width * 0.04f, b.y - width * 0.04f}, width * 0.06f)), Color{1, 1, 1, 0.6f});
  }
  // Drawn last, because the body fill and the stripes run right up to the contour.
  c.Fill(Outline(body, ink), kInk);
}

void DrawChariotJoint(Canvas& c, const ChariotLook& look, Vec centre, float radius) {
  const float ink = std::max(2.0f, radius * 0.1f);
  const float r = radius - ink / 2;
  FillOutlined(c, Circle(centre, r), Radial({centre.x - r * 0.35f, centre.y - r * 0.35f}, r * 1.6f, Shade(look.joint, 1.45f), Shade(look.joint, 0.7f)), ink);
  c.Fill(Path(Arc(centre, r * 0.58f, r * 0.68f, 0, 2 * kPi)), WithAlpha(kInk, 0.5f));
  FillOutlined(c, RegularPolygon(centre, 6, r * 0.38f, 0), Radial(centre, r * 0.4f, Shade(look.jointCore, 1.2f), look.jointCore), ink * 0.6f);
  c.Fill(Path(Circle(centre, r * 0.12f)), kInk);
}

// Teeth, holes and the hub's nut follow `rotation`, while the metal's sheen stays put, as light on
// a turning blade would.
void DrawSawBlade(Canvas& c, Vec centre, float radius, Color tint, float rotation) {
  const float ink = std::max(2.0f, radius * 0.03f);
  const float ro = radius - ink, ri = ro * 0.84f;
  constexpr int teeth = 28;
  Contour blade;
  for (int i = 0; i < teeth; ++i) {
    // Each tooth is three points: the root, the tip at 70 % of the step, and a point near the root
    // at 90 %. The slow rise and steep fall make the teeth lean one way.
    const float a = rotation + 2 * kPi * static_cast<float>(i) / teeth, step = 2 * kPi / teeth;
    blade.push_back({centre.x + ri * std::cos(a), centre.y + ri * std::sin(a)});
    blade.push_back({centre.x + ro * std::cos(a + step * 0.7f), centre.y + ro * std::sin(a + step * 0.7f)});
    blade.push_back({centre.x + (ri + (ro - ri) * 0.2f) * std::cos(a + step * 0.9f), centre.y + (ri + (ro - ri) * 0.2f) * std::sin(a + step * 0.9f)});
  }
  const Color light = Mix(Hex(0xF2F5F8), tint, 0.15f), darkMetal = Mix(Hex(0x7D8790), tint, 0.25f);
  c.Fill(Path(blade), [=](float x, float y) {
    // Brushed metal: a radial gradient with a soft angular sheen.
    const float dx = x - centre.x, dy = y - centre.y;
    const float t = std::clamp(std::hypot(dx, dy) / ro, 0.0f, 1.0f);
    // The doubled angle gives two bright lobes on opposite sides. Their strength fades to nothing
    // at the rim through the factor 1 - t.
    const float sheen = 0.5f + 0.5f * std::cos(2.0f * std::atan2(dy, dx) + 0.8f);
    return Mix(Mix(light, darkMetal, t * 0.8f), Hex(0xFFFFFF), sheen * 0.25f * (1 - t));
  });
  c.Fill(Stroke(blade, ink, true), kInk);
  c.Fill(Path(Arc(centre, ri * 0.8f, ri * 0.86f, 0, 2 * kPi)), WithAlpha(kInk, 0.35f));
  // Expansion slots and holes.
  Path holes;
  for (int i = 0; i < 4; ++i) {
    const float a = rotation + kPi / 2 * static_cast<float>(i) + 0.4f;
    holes.Add(Circle({centre.x + ro * 0.5f * std::cos(a), centre.y + ro * 0.5f * std::sin(a)}, ro * 0.08f));
  }
  c.Fill(holes, Hex(0x3A3F46));
  FillOutlined(c, Circle(centre, ro * 0.28f), Radial(centre, ro * 0.3f, Mix(Hex(0xFFD54F), tint, 0.3f), Mix(Hex(0xC77800), tint, 0.3f)), ink);
  FillOutlined(c, RegularPolygon(centre, 6, ro * 0.12f, rotation), Solid(Hex(0x5D6770)), ink * 0.7f);
}

Canvas MakeChariotPicture(const ChariotLook& look) {
  Canvas c(256, 256);
  Canvas body(256, 160), pole(40, 160), joint(60, 60), saw(128, 128);
  DrawChariotBody(body, look, {4, 4}, 248, 152);
  DrawChariotPole(pole, look, {0, 0}, 40, 160);
  DrawChariotJoint(joint, look, {30, 30}, 29);
  DrawSawBlade(saw, {64, 64}, 63, Mix(Hex(0x9EA7B0), look.main, 0.25f), 0.0f);
  c.Fill(Path(Ellipse({128, 244}, 110, 10)), Color{0, 0, 0, 0.25f});
  const Vec bodyAt{18, 108};
  c.Draw(body, static_cast<int>(bodyAt.x), static_cast<int>(bodyAt.y), 220, 138);
  // Base joint on the mount, a first segment leaning left, a second folded back to the right.
  const Vec base{128, bodyAt.y + 138 * 0.14f}, elbow{76, 40}, tip{178, 44};
  auto segment = [&](Vec a, Vec b) {
    // The pole is painted upright, so a segment pointing straight down (pi / 2) needs no turn. Its
    // bolts lie 128 pixels apart, and dividing by 130 puts them almost on the segment's ends: the
    // first segment is about 101.6 long and is drawn at scale 0.78.
    const float ang = std::atan2(b.y - a.y, b.x - a.x) - kPi / 2, len = std::hypot(b.x - a.x, b.y - a.y);
    c.DrawRotated(pole, {(a.x + b.x) / 2, (a.y + b.y) / 2}, ang, len / 130.0f);
  };
  segment(base, elbow);
  segment(elbow, tip);
  c.DrawRotated(saw, tip, 0, 0.5f);
  // Joints come after both segments to cover their overlapping ends; the blade hides the end at
  // the tip.
  c.DrawRotated(joint, base, 0, 0.55f);
  c.DrawRotated(joint, elbow, 0, 0.55f);
  return c;
}

}  // namespace artgen
