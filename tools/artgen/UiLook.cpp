/*
 * Paints raised, ink-outlined interface parts in the cartoon look, stacking flat fills from back
 * to front so that later fills hide the unwanted parts of earlier ones. Shape builders such as the
 * tick, cross, triangle and cog only return paths, while the painters draw straight onto the
 * caller's canvas. Shadows and slab bodies take a detour through a scratch canvas of the same
 * size, because blurring or fading must not touch what the picture already holds. The shared state
 * is the constant ink colour and the tone table.
 */
#include "UiLook.h"

#include <algorithm>
#include <cmath>

namespace artgen::ui {

// A namespace-scope const is private to its file by default; the extern declaration in the
// included header is what lets other files link to it.
const Color kInk = Hex(0x1C1A24);

namespace tone {
// A deep green: the white labels of the ready and go buttons on its face read at 5:1.
const Tone kGreen{Hex(0x7CCB5C), Hex(0x2E7D32), Hex(0x1B5E20)};
// Values are matched by position to rim, face and lip, running from light to dark; swapping them
// would make the slab look lit from below.
const Tone kYellow{Hex(0xFFF3A6), Hex(0xFFC934), Hex(0xDE8A00)};
const Tone kBlue{Hex(0xA8E6FF), Hex(0x3DB3F4), Hex(0x1E74C4)};
const Tone kRed{Hex(0xFFB0A3), Hex(0xFF5B4D), Hex(0xC12D2A)};
const Tone kGrey{Hex(0xEEF1F4), Hex(0xBAC2CC), Hex(0x868F9B)};
const Tone kPurple{Hex(0xDCC2FF), Hex(0xA56CF0), Hex(0x6C3FBF)};
const Tone kOrange{Hex(0xFFD59A), Hex(0xFF9A2C), Hex(0xCF5C16)};
const Tone kPink{Hex(0xFFC2DA), Hex(0xFF6FA5), Hex(0xC93A72)};
const Tone kTeal{Hex(0xA9F2E6), Hex(0x2FCDB5), Hex(0x1A8E81)};
const Tone kCream{Hex(0xFFFFFF), Hex(0xFFF3D9), Hex(0xE6C48A)};
const Tone kSteel{Hex(0xFFFFFF), Hex(0xE2E9F1), Hex(0xA9B7C8)};
const Tone kGold{Hex(0xFFF7C2), Hex(0xFFD447), Hex(0xE09200)};
const Tone kNight{Hex(0x46557A, 0.8f), Hex(0x24304C, 0.8f), Hex(0x151C30, 0.8f)};
}  // namespace tone

void Outlined(Canvas& c, const Path& p, const Paint& paint, float ink) {
  // Each contour stroked at twice the width, then the fill on top: only the outer half of the
  // strokes shows, so overlapping parts have no seams inside.
  Path strokes;
  // An ink of 8 gives a stroke 16 wide, 8 on either side of the edge; the fill then hides the
  // inner 8. Hole contours are stroked too, so their ink shows inside the hole. A see-through
  // paint would let the inner half show.
  for (const Contour& k : p.contours) strokes.Add(Stroke(k, ink * 2, true));
  c.Fill(strokes, kInk);
  c.Fill(p, paint);
}

void Outlined(Canvas& c, const Path& p, Color fill, float ink) { Outlined(c, p, Solid(fill), ink); }

namespace {

void ScaleAlpha(Canvas& c, float k) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Color p = c.At(x, y);
      p.a *= k;
      c.Set(x, y, p);
    }
}

Path Moved(const Path& p, Vec by) {
  Path out;
  for (const Contour& k : p.contours) out.Add(Transformed(k, by, 1.0f));
  return out;
}

}  // namespace

void SoftShadow(Canvas& c, const Path& shape, float dy, int blur, float alpha) {
  // Blurring needs a layer of its own, or the picture already on the canvas would blur as well.
  Canvas layer(c.Width(), c.Height());
  layer.Fill(Moved(shape, {0, dy}), Color{0.05f, 0.04f, 0.1f, 1});
  layer.Blur(blur);
  ScaleAlpha(layer, alpha);
  c.Draw(layer, 0, 0, c.Width(), c.Height());
}

// With default sizes and a box from y 0 to 100, the outline ends at 5, the rim at 8, the face at
// 87 and the lip at 95, where the bottom outline begins.
void DrawSlab(Canvas& c, float x0, float y0, float x1, float y1, const Slab& s) {
  const Contour outer = RoundRect(x0, y0, x1, y1, s.radius);
  if (s.shadowDy > 0) SoftShadow(c, Path(outer), s.shadowDy, s.shadowBlur, s.shadowAlpha);
  // Keeps the inner corner radius positive when the ink is as thick as the outer radius.
  const float r = std::max(s.radius - s.ink, 1.0f);
  const float ix0 = x0 + s.ink, iy0 = y0 + s.ink, ix1 = x1 - s.ink, iy1 = y1 - s.ink;
  // The layers go onto an opaque scratch canvas, reaching under the outline so that no seam shows,
  // and then onto the picture with the face's own opacity (the night tone is see-through).
  const float e = s.ink * 0.5f;
  Canvas layers(c.Width(), c.Height());
  const Path inner(RoundRect(ix0 - e, iy0 - e, ix1 + e, iy1 + e, r + e));
  layers.Fill(inner, WithAlpha(s.tone.face, 1));
  // Straight bands, so the sides stay the same all the way down (the slab can be nine-sliced).
  layers.Fill(Path(Rect(x0, iy1 - s.lip, x1, y1)), Solid(WithAlpha(s.tone.lip, 1)), inner);
  layers.Fill(Path(Rect(x0, y0, x1, iy0 + s.rim)), Solid(WithAlpha(s.tone.rim, 1)), inner);
  if (s.glossHeight > 0) {
    // The gloss is not clipped to the slab as the bands are, so its height and inset must keep it
    // within the face.
    const float gy0 = iy0 + s.rim + 2, gy1 = gy0 + s.glossHeight;
    layers.Fill(Path(RoundRect(ix0 + s.glossInset, gy0, ix1 - s.glossInset, gy1, s.glossHeight / 2)),
                Linear({0, gy0}, Color{1, 1, 1, s.glossAlpha}, {0, gy1}, Color{1, 1, 1, s.glossAlpha * 0.3f}));
  }
  if (s.tone.face.a < 1) ScaleAlpha(layers, s.tone.face.a);
  c.Draw(layers, 0, 0, c.Width(), c.Height());
  // Drawn last as a ring, the inner contour reversed to cut the middle out; a full fill would
  // cover the face. It also hides the body's overlap under the outline.
  c.Fill(Path(outer).Add(Reversed(RoundRect(ix0, iy0, ix1, iy1, r))), kInk);
}

// Nested circles shrink while their centres shift, leaving crescents. For r = 50 the ink is 4.5,
// the lip 7 and the rim 3: the rim circle touches the lip circle at the top and leaves 7 below,
// and the face touches the rim circle at the bottom and leaves 3 above.
Vec DrawRoundButton(Canvas& c, Vec centre, float r, const Tone& tone) {
  const float ink = std::max(3.0f, r * 0.09f), lip = r * 0.14f, rim = r * 0.06f;
  SoftShadow(c, Path(Circle(centre, r)), r * 0.08f, 3, 0.3f);
  c.Fill(Path(Circle(centre, r)), kInk);
  const float ri = r - ink;
  c.Fill(Path(Circle(centre, ri)), tone.lip);
  const Vec top{centre.x, centre.y - lip / 2};
  c.Fill(Path(Circle(top, ri - lip / 2)), tone.rim);
  const Vec face{centre.x, top.y + rim / 2};
  const float fr = ri - lip / 2 - rim / 2;
  c.Fill(Path(Circle(face, fr)), tone.face);
  // The ellipse reaches from 0.8 to 0.2 of the face radius above its centre, the same span as the
  // gradient.
  c.Fill(Path(Ellipse({face.x, face.y - fr * 0.5f}, fr * 0.66f, fr * 0.3f)),
         Linear({0, face.y - fr * 0.8f}, Color{1, 1, 1, 0.45f}, {0, face.y - fr * 0.2f}, Color{1, 1, 1, 0.1f}));
  return face;
}

void Symbol(Canvas& c, const Path& shape, float ink) { Outlined(c, shape, Hex(0xFFFFFF), ink); }

Contour Reversed(Contour c) {
  std::reverse(c.begin(), c.end());
  return c;
}

Path Check(Vec centre, float size, float width) {
  const Contour tick{{centre.x - 0.45f * size, centre.y + 0.02f * size},
                     {centre.x - 0.12f * size, centre.y + 0.34f * size},
                     {centre.x + 0.46f * size, centre.y - 0.32f * size}};
  return Stroke(tick, width, false);
}

Path Cross(Vec centre, float size, float width) {
  const float h = size / 2;
  Path p = Stroke(Contour{{centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}}, width, false);
  p.Add(Stroke(Contour{{centre.x + h, centre.y - h}, {centre.x - h, centre.y + h}}, width, false));
  return p;
}

// The outline stroke widens the triangle by 0.07 of the size beyond its straight edges, so size
// 100 puts the left edge 43 left of centre.
Path PlayTriangle(Vec centre, float size) {
  const Contour tri{{centre.x - 0.36f * size, centre.y - 0.44f * size},
                    {centre.x + 0.46f * size, centre.y},
                    {centre.x - 0.36f * size, centre.y + 0.44f * size}};
  Path p(tri);
  p.Add(Stroke(tri, size * 0.14f, true));  // round corners
  return p;
}

Path Gear(Vec centre, float r, int teeth, float holeR) {
  Contour cog;
  // The tooth count must be above zero, since it divides the full turn.
  const float base = r * 0.76f, step = 2 * kPi / static_cast<float>(teeth);
  auto at = [&](float radius, float a) { return Vec{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}; };
  for (int i = 0; i < teeth; ++i) {
    const float a = step * static_cast<float>(i) - kPi / 2;
    cog.push_back(at(base, a - 0.3f * step));
    cog.push_back(at(r, a - 0.18f * step));
    cog.push_back(at(r, a + 0.18f * step));
    cog.push_back(at(base, a + 0.3f * step));
    // A point midway between teeth keeps the gap close to the base circle instead of cutting
    // straight across. With 10 teeth the step is 36 degrees and this point lies 18 past the
    // tooth's middle.
    cog.push_back(at(base, a + 0.5f * step));
  }
  Path p(cog);
  if (holeR > 0) p.Add(Reversed(Circle(centre, holeR)));
  return p;
}

void DrawAdBadge(Canvas& c, float x0, float y0, float w, float h) {
  const float x1 = x0 + w, y1 = y0 + h, ink = std::max(2.5f, h * 0.07f);
  c.Fill(Path(RoundRect(x0, y0, x1, y1, h * 0.2f)), kInk);
  c.Fill(Path(RoundRect(x0 + ink, y0 + ink, x1 - ink, y1 - ink, h * 0.14f)), Hex(0x3B4763));
  // Sprocket holes along the top and bottom of the film.
  const float strip = h * 0.2f, hole = strip * 0.5f;
  // The hole count is rounded, then the pitch is refitted to fill the strip exactly. A 100 by 60
  // badge has ink 4.2 and holes 6 wide: 91.6 / 13.2 rounds to 7, at a pitch of about 13.1.
  const int holes = std::max(3, static_cast<int>(std::lround((w - 2 * ink) / (hole * 2.2f))));
  const float pitch = (w - 2 * ink) / static_cast<float>(holes);
  Path sprockets;
  for (int i = 0; i < holes; ++i) {
    const float cx = x0 + ink + pitch * (static_cast<float>(i) + 0.5f);
    for (float cy : {y0 + ink + strip / 2, y1 - ink - strip / 2})
      sprockets.Add(RoundRect(cx - hole / 2, cy - hole / 2, cx + hole / 2, cy + hole / 2, hole * 0.25f));
  }
  c.Fill(sprockets, Hex(0xE9EEF5));
  const float wx0 = x0 + ink + h * 0.06f, wx1 = x1 - ink - h * 0.06f, wy0 = y0 + ink + strip, wy1 = y1 - ink - strip;
  c.Fill(Path(RoundRect(wx0, wy0, wx1, wy1, h * 0.08f)), Linear({0, wy0}, Hex(0xFF8A7A), {0, wy1}, Hex(0xE5382F)));
  // The triangle is sized from the window's height alone, so a badge must be wide enough to hold
  // it.
  const float ts = (wy1 - wy0) * 0.8f;
  Outlined(c, PlayTriangle({(wx0 + wx1) / 2 + ts * 0.04f, (wy0 + wy1) / 2}, ts), Hex(0xFFFFFF), std::max(1.5f, ink * 0.6f));
}

}  // namespace artgen::ui
