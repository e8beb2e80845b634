// Drawing in a design's own units: a Pen maps design coordinates (x right, y down, origin at the
// picture's centre) to canvas pixels and draws filled shapes with a dark outline on top.
#pragma once

#include "Raster.h"

#include <initializer_list>

namespace artgen {

class Pen {
 public:
  // `scale` is pixels per design unit; `origin` is where design (0, 0) lands on the canvas.
  Pen(Canvas& canvas, Vec origin, float scale);

  Canvas& Target() { return canvas_; }
  Vec P(float x, float y) const { return {origin_.x + x * scale_, origin_.y + y * scale_}; }
  float Scale() const { return scale_; }
  Contour ToPixels(const Contour& design) const { return Transformed(design, origin_, scale_); }
  Path ToPixels(const Path& design) const;

  Color ink = Hex(0x221A2C);  // outline colour
  float inkPx = 8.0f;         // outline width in pixels

  // Fills a contour given in design units; outlines it when `outline` is set.
  void Shape(const Contour& design, Color fill, bool outline = true);
  void Shape(const Contour& design, const Paint& paint, bool outline = true);
  // Fills several contours as one shape (nonzero union) with one outline around the union.
  void ShapePath(const Path& design, Color fill, bool outline = true);
  // Fills `design` only where it lies inside `clip` (both in design units), no outline.
  void Clipped(const Path& design, Color fill, const Path& clip);
  void InkLineClipped(std::initializer_list<Vec> pts, float factor, const Path& clip);

  void Circle(float x, float y, float r, Color fill, bool outline = true);
  void Ellipse(float x, float y, float rx, float ry, Color fill, float rot = 0, bool outline = true);
  void Poly(std::initializer_list<Vec> pts, Color fill, bool outline = true);
  void RRect(float x0, float y0, float x1, float y1, float r, Color fill, bool outline = true);
  // A thick line in design units (round caps), no outline.
  void Line(std::initializer_list<Vec> pts, float width, Color c);
  void Line(const Contour& pts, float width, Color c, bool closed = false);
  // A line in the ink colour, `factor` times the outline width.
  void InkLine(std::initializer_list<Vec> pts, float factor = 1.0f);
  // A soft highlight: a translucent white ellipse, no outline.
  void Shine(float x, float y, float rx, float ry, float rot = 0, float alpha = 0.45f);

 private:
  Canvas& canvas_;
  Vec origin_;
  float scale_;
};

}  // namespace artgen
