/*
 * Turns shapes into anti-aliased pixels and saves them as PNG. The builders return contours,
 * Stroke turns a line of points into a Path of overlapping pieces, and Canvas::Fill measures how
 * much of each pixel a Path covers, asks the Paint for a colour at the pixel centre and passes
 * both to Blend. The outline, shadow and drawing methods finish in Blend too, so compositing is
 * worked out in one place. Pixels hold straight alpha, which is why code that averages colours
 * weights them by alpha first and divides it out afterwards.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace artgen {

// Bits above the low 24 are masked off. 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0.
Color Hex(std::uint32_t rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Alpha is interpolated like the colour channels, without premultiplying. A fade to nothing should
// therefore end in the wanted hue at alpha 0, not in transparent black, or it darkens on the way.
// t is not clamped here; the gradient paints clamp it first.
Color Mix(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Shade(Color c, float f) {
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1.0f, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Path& Path::Add(Contour c) {
  contours.push_back(std::move(c));
  return *this;
}

// p must be a different path, because a vector cannot insert a range taken from itself.
Path& Path::Add(const Path& p) {
  contours.insert(contours.end(), p.contours.begin(), p.contours.end());
  return *this;
}

Contour Ellipse(Vec c, float rx, float ry, float rot, int segments) {
  // With no count given, the larger radius decides: 100 gives 80 segments, while 10 would give 8
  // and is raised to 24.
  if (segments <= 0) segments = std::clamp(static_cast<int>(std::max(rx, ry) * 0.8f), 24, 256);
  Contour out;
  out.reserve(static_cast<std::size_t>(segments));
  const float cr = std::cos(rot), sr = std::sin(rot);
  for (int i = 0; i < segments; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = rx * std::cos(t), y = ry * std::sin(t);
    // The point is rotated around the ellipse's own centre before the centre is added. The start
    // point is not repeated at the end, since a contour closes itself.
    out.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
  }
  return out;
}

Contour Circle(Vec c, float r, int segments) { return Ellipse(c, r, r, 0, segments); }

Contour Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Contour RoundRect(float x0, float y0, float x1, float y1, float radius) {
  // The radius is held to half of the shorter side, so a too large one gives a pill shape. A
  // rectangle with no width or height ends at 0 and takes the plain Rect.
  radius = std::max(0.0f, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
  if (radius <= 0) return Rect(x0, y0, x1, y1);
  Contour out;
  const int steps = std::clamp(static_cast<int>(radius * 0.5f), 6, 48);
  // Corner centres run top right, bottom right, bottom left, top left, matching arcs that start at
  // -90 degrees and advance a quarter turn per corner. The straight sides come from joining the
  // end of one arc to the start of the next, so changing this order would cross the outline.
  const Vec centres[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius},
                          {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
  for (int k = 0; k < 4; ++k) {
    const float a0 = -kPi / 2 + static_cast<float>(k) * kPi / 2;
    for (int i = 0; i <= steps; ++i) {
      const float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps);
      out.push_back({centres[k].x + radius * std::cos(a), centres[k].y + radius * std::sin(a)});
    }
  }
  return out;
}

// Walks points * 2 vertices in steps of pi / points, 36 degrees for five points. Even vertices use
// the outer radius, so a tip lies exactly at rot.
Contour Star(Vec c, int points, float outer, float inner, float rot) {
  Contour out;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = rot + kPi * static_cast<float>(i) / static_cast<float>(points);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

Contour RegularPolygon(Vec c, int sides, float r, float rot) {
  Contour out;
  for (int i = 0; i < sides; ++i) {
    const float a = rot + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// The centre is the first vertex, so the closing edge and the edge to the arc form the two
// straight sides. The step count follows arc length: radius 34 over half a turn gives 32 steps.
Contour Pie(Vec c, float r, float a0, float a1) {
  Contour out{c};
  const int steps = std::clamp(static_cast<int>(r * (a1 - a0) * 0.3f), 8, 256);
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Runs along the outer edge forwards and the inner edge backwards, so one contour bounds the ring.
// Over a full turn the opposite directions cancel inside the inner circle, which leaves the hole
// empty under the nonzero rule.
Contour Arc(Vec c, float r0, float r1, float a0, float a1) {
  Contour out;
  const int steps = std::clamp(static_cast<int>(r1 * (a1 - a0) * 0.3f), 8, 256);
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({c.x + r1 * std::cos(a), c.y + r1 * std::sin(a)});
  }
  for (int i = steps; i >= 0; --i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({c.x + r0 * std::cos(a), c.y + r0 * std::sin(a)});
  }
  return out;
}

// The start point is not appended, so curves can be chained without doubled points; the caller
// puts the first one in. The points are taken by value because callers pass elements of out
// itself, and push_back may move its storage.
void AppendBezier(Contour& out, Vec p0, Vec p1, Vec p2, Vec p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
    // Bernstein weights, which add up to 1. At i == steps only b3 remains, so the curve ends
    // exactly on p3.
    const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out.push_back({p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3, p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3});
  }
}

// Rotation and scaling are about (0, 0) of the input, and origin is added last. To turn a shape
// about its own middle, first shift that middle to (0, 0).
Contour Transformed(const Contour& c, Vec origin, float scale, float rot) {
  Contour out;
  out.reserve(c.size());
  const float cr = std::cos(rot), sr = std::sin(rot);
  for (Vec p : c) out.push_back({origin.x + (p.x * cr - p.y * sr) * scale, origin.y + (p.x * sr + p.y * cr) * scale});
  return out;
}

// Builds one rectangle per segment and one circle per point and leaves it to the nonzero fill to
// merge them. A single point gives a round dot; no points or a width of zero or less gives an
// empty path.
Path Stroke(const Contour& pts, float width, bool closed) {
  Path out;
  const float h = width / 2;
  const std::size_t n = pts.size();
  if (n == 0 || width <= 0) return out;
  const std::size_t segs = closed ? n : n - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    const Vec a = pts[i], b = pts[(i + 1) % n];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The normal divides by len, so coinciding points are skipped here. Their circles still fill
    // the joint.
    if (len < 1e-4f) continue;
    const Vec nrm{-dy / len * h, dx / len * h};
    // Wound the same way as the circles below so the nonzero rule unites them.
    Contour q{a + nrm, b + nrm, b - nrm, a - nrm};
    // Cross product of two sides, whose sign tells the turning direction. From (0,0) to (10,0)
    // with width 4 it is 10 * -4 - 10 * 0 = -40, so the corners are reversed. Left as they were,
    // they would count -1 against a circle's +1 and cut holes at the joints.
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
    if (area < 0) std::reverse(q.begin(), q.end());
    out.Add(std::move(q));
  }
  // The count is kept low because a circle is added for every point; a 5 pixel line uses the
  // minimum of 10 segments.
  const int seg = std::clamp(static_cast<int>(h * 1.2f), 10, 48);
  for (std::size_t i = 0; i < n; ++i) out.Add(Circle(pts[i], h, seg));
  return out;
}

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

// Projects the pixel onto the line from p0 to p1 and clamps, so beyond either end the end colour
// continues. With p0.y = 12, p1.y = 26 and equal x, a pixel at y = 19 gets t = 0.5. The floor on
// l2 prevents a division by zero when both points coincide, and the result is then c0.
Paint Linear(Vec p0, Color c0, Vec p1, Color c1) {
  const float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    const float t = std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / l2, 0.0f, 1.0f);
    return Mix(c0, c1, t);
  };
}

// t is the distance from the centre in radii, so pixels past the radius keep the outer colour.
Paint Radial(Vec centre, float radius, Color inner, Color outer) {
  return [=](float x, float y) {
    const float t = std::clamp(std::hypot(x - centre.x, y - centre.y) / std::max(radius, 1e-3f), 0.0f, 1.0f);
    return Mix(inner, outer, t);
  };
}

// The pixels start as transparent black, the default Color. The size is multiplied as size_t, so
// the product does not overflow int.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height) {}

void Canvas::Clear(Color c) { std::fill(px_.begin(), px_.end(), c); }

// Source-over for straight alpha; coordinates off the canvas are ignored, so callers may pass
// them. White at alpha 0.5 over opaque black gives oa = 1, k = 0.5 and a grey of 0.5. Over an
// empty pixel k is 0 and the source colour is stored unchanged.
void Canvas::Blend(int x, int y, Color c, float cover) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Color& d = px_[static_cast<std::size_t>(y) * w_ + x];
  const float sa = std::clamp(c.a * cover, 0.0f, 1.0f);
  if (sa <= 0) return;
  const float oa = sa + d.a * (1 - sa);
  if (oa <= 1e-6f) return;
  const float k = d.a * (1 - sa);
  d.r = (c.r * sa + d.r * k) / oa;
  d.g = (c.g * sa + d.g * k) / oa;
  d.b = (c.b * sa + d.b * k) / oa;
  d.a = oa;
}

namespace {

struct Edge {
  float x0, y0, x1, y1;  // y0 < y1
  // +1 when the contour ran down the screen along this edge, -1 when it ran up. The ends are
  // swapped to keep y0 < y1, so the direction has to be stored separately.
  int dir;
};

}  // namespace

// Scans the clipped bounding box row by row. Five sample lines per row find the spans inside the
// path, addSpan collects their exact horizontal coverage in cov, and the row is then blended once
// per pixel. Because coverage is gathered before painting, overlapping contours of one path do not
// darken a translucent fill.
void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
  constexpr int kSub = 5;  // sub-rows per pixel row
  std::vector<Edge> edges;
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const Contour& c : path.contours) {
    const std::size_t n = c.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec a = c[i], b = c[(i + 1) % n];
      minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
      minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
      // A horizontal edge has no crossing with a horizontal sample line and would divide by zero
      // below. Its end has already counted towards the bounds.
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  if (edges.empty()) return;
  const int bx0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int bx1 = std::min(w_ - 1, static_cast<int>(std::floor(maxX)));
  const int by0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int by1 = std::min(h_ - 1, static_cast<int>(std::floor(maxY)));
  if (bx0 > bx1 || by0 > by1) return;
  // This order lets the row loop stop at the first edge that starts below the row.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  const int bw = bx1 - bx0 + 1;
  std::vector<float> cov(static_cast<std::size_t>(bw) + 2);
  std::vector<const Edge*> rowEdges;
  std::vector<std::pair<float, int>> xs;
  std::size_t firstLive = 0;
  const float wSub = 1.0f / kSub;
  // Adds one sub-row's share of the span from xa to xb. A span from 2.25 to 4.5 adds 0.75 / 5 to
  // pixel 2, 1 / 5 to pixel 3 and 0.5 / 5 to pixel 4.
  auto addSpan = [&](float xa, float xb) {
    xa = std::max(xa, static_cast<float>(bx0));
    xb = std::min(xb, static_cast<float>(bx1 + 1));
    if (xb <= xa) return;
    const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
    if (ia == ib) {
      cov[static_cast<std::size_t>(ia - bx0)] += (xb - xa) * wSub;
      return;
    }
    cov[static_cast<std::size_t>(ia - bx0)] += (static_cast<float>(ia + 1) - xa) * wSub;
    for (int i = ia + 1; i < ib; ++i) cov[static_cast<std::size_t>(i - bx0)] += wSub;
    // A span that reaches the right side of the box has ib == bx1 + 1 and covers nothing of that
    // column.
    if (ib <= bx1) cov[static_cast<std::size_t>(ib - bx0)] += (xb - static_cast<float>(ib)) * wSub;
  };

  for (int y = by0; y <= by1; ++y) {
    const float rowTop = static_cast<float>(y), rowBot = rowTop + 1;
    while (firstLive < edges.size() && edges[firstLive].y1 <= rowTop && edges[firstLive].y0 <= rowTop) {
      // Edges are sorted by y0 only; skipping a leading edge that ended is merely a shortcut.
      ++firstLive;
    }
    rowEdges.clear();
    for (std::size_t i = firstLive; i < edges.size() && edges[i].y0 < rowBot; ++i)
      if (edges[i].y1 > rowTop) rowEdges.push_back(&edges[i]);
    if (rowEdges.empty()) continue;
    std::fill(cov.begin(), cov.end(), 0.0f);
    for (int s = 0; s < kSub; ++s) {
      // Samples lie in the middle of the sub-rows: row 10 is cut at 10.1, 10.3, 10.5, 10.7 and
      // 10.9.
      const float sy = rowTop + (static_cast<float>(s) + 0.5f) * wSub;
      xs.clear();
      for (const Edge* e : rowEdges) {
        // The lower end is excluded, so a vertex shared by two edges running on downwards is
        // counted once. Counting it twice would upset the winding for the rest of the line.
        if (sy < e->y0 || sy >= e->y1) continue;
        xs.push_back({e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
      }
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      float start = 0;
      // A span opens when the winding leaves 0 and closes when it returns. Crossings at 2 (+1), 4
      // (+1), 6 (-1) and 9 (-1) give one span from 2 to 9.
      for (const auto& [x, dir] : xs) {
        const int before = wind;
        wind += dir;
        if (before == 0 && wind != 0) start = x;
        else if (before != 0 && wind == 0) addSpan(start, x);
      }
    }
    for (int i = 0; i < bw; ++i) {
      const float c = std::min(cov[static_cast<std::size_t>(i)], 1.0f);
      if (c <= 0.0005f) continue;
      const int x = bx0 + i;
      Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c * opacity);
    }
  }
}

void Canvas::Fill(const Path& path, const Paint& paint, const Path& clip) {
  // Path and clip are drawn on separate empty canvases of this canvas's size, so one index
  // addresses the same pixel in all three. At an edge of both shapes the two coverages multiply.
  // Each call allocates two full canvases, which makes it much dearer than a plain Fill.
  Canvas mask(w_, h_), layer(w_, h_);
  mask.Fill(clip, Color{1, 1, 1, 1});
  layer.Fill(path, paint);
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const Color& t = layer.px_[i];
    if (t.a > 0 && mask.px_[i].a > 0)
      Blend(static_cast<int>(i % static_cast<std::size_t>(w_)), static_cast<int>(i / static_cast<std::size_t>(w_)), t, mask.px_[i].a);
  }
}

namespace {

// Exact 1D squared distance transform (lower envelope of parabolas).
void Edt1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  // The result d[q] is the smallest (q - p)^2 + f[p] over all p. v[0..k] holds the parabola roots
  // that are lowest somewhere, and v[i] is lowest between z[i] and z[i + 1]. v needs room for n
  // entries and z for n + 1; longer buffers are fine.
  const int n = static_cast<int>(f.size());
  const float inf = std::numeric_limits<float>::infinity();
  auto F = [&](int i) { return f[static_cast<std::size_t>(i)]; };
  auto sep = [&](int p, int q) {
    // The x where the parabolas rooted at p and q meet. With equal f, p = 0 and q = 4 it is 16 / 8
    // = 2, halfway.
    return ((F(q) + static_cast<float>(q * q)) - (F(p) + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
  };
  std::size_t k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  for (int q = 1; q < n; ++q) {
    float s = sep(v[k], q);
    // If the new parabola takes over at or before the start of the last one, that one is lowest
    // nowhere and is dropped. z[0] = -inf ends the loop before k can go below 0.
    while (s <= z[k]) {
      --k;
      s = sep(v[k], q);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = inf;
  }
  // q only grows, so k moves forward and the whole pass stays linear.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const int p = v[k];
    d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + F(p);
  }
}

// Squared distance from every pixel to the nearest pixel with alpha >= 0.5.
std::vector<float> DistanceToOpaque(const Canvas& c) {
  const int w = c.Width(), h = c.Height(), n = std::max(w, h);
  // Large but finite on purpose: with real infinities, sep would subtract one from another and
  // give NaN.
  constexpr float kInf = 1e20f;
  std::vector<float> grid(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = c.At(x, y).a >= 0.5f ? 0.0f : kInf;
  // The scratch buffers fit the longer side and serve both passes. f and d are resized for each
  // line because Edt1D takes the line length from f.
  std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n) + 1);
  std::vector<int> v(static_cast<std::size_t>(n));
  // Columns first, then rows over their result, since squared distances add by axis. A pixel 3
  // across and 4 down from the nearest opaque one ends at 9 + 16 = 25.
  for (int x = 0; x < w; ++x) {
    f.resize(static_cast<std::size_t>(h)), d.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y) * w + x];
    Edt1D(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = d[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    f.resize(static_cast<std::size_t>(w)), d.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = grid[static_cast<std::size_t>(y) * w + x];
    Edt1D(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = d[static_cast<std::size_t>(x)];
  }
  return grid;
}

}  // namespace

void Canvas::OutlineSilhouette(float radius, Color ink) {
  // Measured before any pixel changes, so fresh ink cannot count as silhouette and make the ring
  // grow.
  const std::vector<float> dist = DistanceToOpaque(*this);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float d = std::sqrt(dist[static_cast<std::size_t>(y) * w_ + x]);
      // The half pixel gives a soft outer edge. With radius 3 and opaque ink, cover is 1 up to d =
      // 2.5, 0.5 at d = 3 and 0 from d = 3.5.
      const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f) * ink.a;
      if (cover <= 0) continue;
      // The ring goes behind the picture: composite the picture over the ink.
      Color& p = px_[static_cast<std::size_t>(y) * w_ + x];
      // The old pixel must be copied before the ink replaces it. Translucent pixels within the
      // silhouette also get ink behind them.
      const Color top = p;
      p = WithAlpha(ink, cover);
      Blend(x, y, top, 1.0f);
    }
}

void Canvas::DropShadow(int dx, int dy, Color shadow) {
  // The loop reads pixels at an offset that it may already have overwritten, so both shadow and
  // picture come from this copy. Shadow falling outside the canvas is cut off.
  const std::vector<Color> orig = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const int sx = x - dx, sy = y - dy;
      const float a = (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) ? orig[static_cast<std::size_t>(sy) * w_ + sx].a : 0.0f;
      Color& p = px_[static_cast<std::size_t>(y) * w_ + x];
      const Color top = orig[static_cast<std::size_t>(y) * w_ + x];
      p = WithAlpha(shadow, shadow.a * a);
      Blend(x, y, top, 1.0f);
    }
}

namespace {

// One box blur pass along a line of `n` premultiplied pixels spaced `stride` apart, in place.
void BoxLine(std::vector<Color>& px, std::size_t first, std::size_t stride, int n, int radius, std::vector<Color>& line) {
  // The window still needs the old values of pixels already written, so the line is copied first.
  line.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = px[first + static_cast<std::size_t>(i) * stride];
  const float k = 1.0f / static_cast<float>(2 * radius + 1);
  Color sum{};
  // Pixels past the ends count as transparent, so content touching the canvas border fades there.
  auto at = [&](int i) { return (i < 0 || i >= n) ? Color{} : line[static_cast<std::size_t>(i)]; };
  for (int i = -radius; i <= radius; ++i) {
    const Color c = at(i);
    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
  }
  for (int i = 0; i < n; ++i) {
    px[first + static_cast<std::size_t>(i) * stride] = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
    // Sliding the window adds one pixel and drops one, so the cost does not depend on the radius.
    // With radius 2, going from pixel 0 to 1 adds pixel 3 and drops pixel -2.
    const Color in = at(i + radius + 1), out = at(i - radius);
    sum.r += in.r - out.r, sum.g += in.g - out.g, sum.b += in.b - out.b, sum.a += in.a - out.a;
  }
}

}  // namespace

void Canvas::Blur(int radius) {
  if (radius <= 0) return;
  for (Color& c : px_) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  std::vector<Color> line;
  const auto w = static_cast<std::size_t>(w_);
  for (int pass = 0; pass < 3; ++pass) {
    // A row has stride 1; in the column pass below, neighbours lie w pixels apart.
    for (int y = 0; y < h_; ++y) BoxLine(px_, static_cast<std::size_t>(y) * w, 1, w_, radius, line);
    for (int x = 0; x < w_; ++x) BoxLine(px_, static_cast<std::size_t>(x), w, h_, radius, line);
  }
  for (Color& c : px_) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    // Back to straight alpha; nearly empty pixels are cleared instead of being divided by a tiny
    // number.
    c = a > 1e-6f ? Color{c.r / a, c.g / a, c.b / a, a} : Color{};
  }
}

void Canvas::Draw(const Canvas& src, int dx, int dy, int dw, int dh) {
  if (dw <= 0 || dh <= 0) return;
  const float sx = static_cast<float>(src.w_) / static_cast<float>(dw);
  const float sy = static_cast<float>(src.h_) / static_cast<float>(dh);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      // The block of source pixels behind one target pixel, at least one wide, so enlarging
      // repeats source pixels. Shrinking 128 to 80 gives sx = 1.6, and x = 1 averages source
      // columns 1 and 2.
      const int x0 = static_cast<int>(static_cast<float>(x) * sx), x1 = std::max(x0 + 1, static_cast<int>(static_cast<float>(x + 1) * sx));
      const int y0 = static_cast<int>(static_cast<float>(y) * sy), y1 = std::max(y0 + 1, static_cast<int>(static_cast<float>(y + 1) * sy));
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = y0; yy < std::min(y1, src.h_); ++yy)
        for (int xx = x0; xx < std::min(x1, src.w_); ++xx) {
          const Color c = src.At(xx, yy);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
          ++n;
        }
      if (n == 0 || a <= 0) continue;
      // Colour is divided by the summed alpha, but alpha by the pixel count, so transparent source
      // pixels thin the result without tinting it.
      Blend(dx + x, dy + y, {r / a, g / a, b / a, a / static_cast<float>(n)}, 1.0f);
    }
}

void Canvas::DrawRotated(const Canvas& src, Vec centre, float angle, float scale) {
  const float cr = std::cos(angle), sr = std::sin(angle);
  const float hw = static_cast<float>(src.w_) / 2, hh = static_cast<float>(src.h_) / 2;
  // Half the scaled diagonal covers the picture at any angle; the 2 extra pixels leave room for
  // the filtered edge.
  const float reach = std::hypot(hw, hh) * scale + 2;
  const int x0 = std::max(0, static_cast<int>(centre.x - reach)), x1 = std::min(w_ - 1, static_cast<int>(centre.x + reach));
  const int y0 = std::max(0, static_cast<int>(centre.y - reach)), y1 = std::min(h_ - 1, static_cast<int>(centre.y + reach));
  // Reads outside the source give transparent pixels, which makes the rotated border fade
  // smoothly.
  auto texel = [&](int x, int y) -> Color {
    if (x < 0 || y < 0 || x >= src.w_ || y >= src.h_) return {};
    return src.At(x, y);
  };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Inverse map the pixel centre into the source.
      const float dx = (static_cast<float>(x) + 0.5f - centre.x) / scale, dy = (static_cast<float>(y) + 0.5f - centre.y) / scale;
      // Rotates by the opposite angle and shifts to the source middle. The -0.5 turns a position
      // into texel indices, whose centres lie at half pixels, so position 10.5 reads texel 10
      // alone.
      const float sx = dx * cr + dy * sr + hw - 0.5f, sy = -dx * sr + dy * cr + hh - 0.5f;
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
      float r = 0, g = 0, b = 0, a = 0;
      const Color q[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
      const float wgt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      for (int k = 0; k < 4; ++k) {
        r += q[k].r * q[k].a * wgt[k], g += q[k].g * q[k].a * wgt[k], b += q[k].b * q[k].a * wgt[k];
        a += q[k].a * wgt[k];
      }
      if (a <= 1e-4f) continue;
      Blend(x, y, {r / a, g / a, b / a, a}, 1.0f);
    }
}

bool Canvas::SavePng(const std::string& file) const {
  std::error_code ec;
  const std::filesystem::path p(file);
  // A bare file name has no parent and skips this. A folder that already exists is not an error,
  // so ec stays clear.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot create folder for '%s': %s\n", file.c_str(), ec.message().c_str());
    return false;
  }
  // SDL defines this format as bytes in the order R, G, B, A on either endianness, which the
  // writes below depend on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "artgen: cannot make a surface for '%s': %s\n", file.c_str(), SDL_GetError());
    return false;
  }
  auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < h_; ++y) {
    // Rows are found through pitch, which is in bytes and may exceed w_ * 4.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < w_; ++x) {
      const Color c = At(x, y);
      const std::uint8_t a = to8(c.a);
      // Colour is dropped when alpha rounds to 0, so invisible pixels are written as zeros.
      row[x * 4 + 0] = a ? to8(c.r) : 0;
      row[x * 4 + 1] = a ? to8(c.g) : 0;
      row[x * 4 + 2] = a ? to8(c.b) : 0;
      row[x * 4 + 3] = a;
    }
  }
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "artgen: cannot write '%s': %s\n", file.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::uint64_t Rng::Next() {
  // The state must not be 0, or it would stay 0; the constructor replaces such a seed. These steps
  // are invertible, so a nonzero state cannot become 0 later.
  s_ ^= s_ >> 12;
  s_ ^= s_ << 25;
  s_ ^= s_ >> 27;
  return s_ * 0x2545F4914F6CDD1Dull;
}

// Takes the top 24 bits, as many as a float holds exactly, so t stays below 1.
float Rng::Uniform(float lo, float hi) {
  const float t = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
  return lo + (hi - lo) * t;
}

// lo must not exceed hi. Int(1, 6) takes the remainder by 6, 0 to 5, and adds 1.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

}  // namespace artgen
