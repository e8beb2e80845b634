// A tiny raster library for the art generator: straight-alpha float RGBA canvases, shapes as
// closed contours filled by an anti-aliased scanline rasteriser (nonzero winding), strokes,
// gradients, silhouette outlines and PNG output through SDL2_image.
// Coordinates are pixels, x to the right, y downward, pixel (i, j) covers [i, i+1) x [j, j+1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;  // each 0..1, alpha not premultiplied
};

// 0xRRGGBB with the given alpha.
Color Hex(std::uint32_t rgb, float a = 1.0f);
Color Mix(Color x, Color y, float t);
// f < 1 darkens toward black, f > 1 lightens toward white (f = 2 is white).
Color Shade(Color c, float f);
Color WithAlpha(Color c, float a);

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }

using Contour = std::vector<Vec>;  // closed polygon, last point joins the first

// A set of contours filled together with the nonzero rule (overlaps do not add up).
struct Path {
  std::vector<Contour> contours;
  Path() = default;
  Path(Contour c) { contours.push_back(std::move(c)); }  // NOLINT: a contour is a path
  Path& Add(Contour c);
  Path& Add(const Path& p);
};

constexpr float kPi = 3.14159265358979f;

// Shape builders; angles in radians, 0 along +x, growing clockwise on screen (y is down).
Contour Ellipse(Vec c, float rx, float ry, float rot = 0, int segments = 0);
Contour Circle(Vec c, float r, int segments = 0);
Contour Rect(float x0, float y0, float x1, float y1);
Contour RoundRect(float x0, float y0, float x1, float y1, float radius);
Contour Star(Vec c, int points, float outer, float inner, float rot = -kPi / 2);
Contour RegularPolygon(Vec c, int sides, float r, float rot = -kPi / 2);
// Pie slice from angle a0 to a1 (a1 > a0).
Contour Pie(Vec c, float r, float a0, float a1);
// Ring sector (annulus piece) from angle a0 to a1.
Contour Arc(Vec c, float r0, float r1, float a0, float a1);
// A cubic Bezier from p0 to p3, sampled into `steps` points (p0 excluded).
void AppendBezier(Contour& out, Vec p0, Vec p1, Vec p2, Vec p3, int steps = 16);
Contour Transformed(const Contour& c, Vec origin, float scale, float rot = 0);

// Thick line along `pts` with round joins and caps; `closed` also joins the last to the first.
Path Stroke(const Contour& pts, float width, bool closed);

// Colour as a function of the pixel centre.
using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint Linear(Vec p0, Color c0, Vec p1, Color c1);
Paint Radial(Vec centre, float radius, Color inner, Color outer);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return w_; }
  int Height() const { return h_; }

  void Clear(Color c);
  Color At(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
  void Set(int x, int y, Color c) { px_[static_cast<std::size_t>(y) * w_ + x] = c; }
  // Composites `c` over the pixel with extra opacity `cover` (0..1).
  void Blend(int x, int y, Color c, float cover);

  void Fill(const Path& path, const Paint& paint, float opacity = 1.0f);
  void Fill(const Path& path, Color c) { Fill(path, Solid(c)); }
  // Fills `path` only inside `clip` (anti-aliased on both edges).
  void Fill(const Path& path, const Paint& paint, const Path& clip);

  // Puts a ring of `ink`, `radius` pixels wide, around everything with alpha >= 0.5 (behind it).
  void OutlineSilhouette(float radius, Color ink);
  // Drop shadow: the silhouette offset by (dx, dy), drawn behind with colour `shadow`.
  void DropShadow(int dx, int dy, Color shadow);

  // Softens the whole canvas: three box blurs of `radius` pixels each way (close to a gaussian of
  // about radius pixels), on premultiplied colour so transparent pixels add no dark fringe.
  void Blur(int radius);

  // Draws `src` scaled to (dw x dh) at (dx, dy) with box filtering, composited over.
  void Draw(const Canvas& src, int dx, int dy, int dw, int dh);

  // Draws `src` rotated by `angle` (radians) and scaled by `scale` about its centre, which lands
  // on `centre`; bilinear sampling, composited over.
  void DrawRotated(const Canvas& src, Vec centre, float angle, float scale);

  // Writes an RGBA PNG. Returns false (and says why on stderr) when it cannot.
  bool SavePng(const std::string& file) const;

 private:
  int w_, h_;
  std::vector<Color> px_;
};

// Deterministic small random source (xorshift64*), the same on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  float Uniform(float lo, float hi);  // [lo, hi)
  int Int(int lo, int hi);            // [lo, hi]
 private:
  std::uint64_t s_;
};

}  // namespace artgen
