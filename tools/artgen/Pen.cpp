/*
 * Each drawing call takes a picture in design units, maps it to pixels through one origin and
 * scale, and fills it on the canvas held by reference, so the canvas must outlive the pen. The
 * named solids end in the paint version of Shape, while ShapePath strokes its outline itself. Ink
 * colour and width are read at the moment of each call, so a change affects only later shapes.
 * Later fills cover earlier ones, which makes call order the stacking order.
 */
#include "Pen.h"

namespace artgen {

Pen::Pen(Canvas& canvas, Vec origin, float scale) : canvas_(canvas), origin_(origin), scale_(scale) {}

Path Pen::ToPixels(const Path& design) const {
  Path out;
  for (const Contour& c : design.contours) out.Add(ToPixels(c));
  return out;
}

void Pen::Shape(const Contour& design, Color fill, bool outline) { Shape(design, Solid(fill), outline); }

void Pen::Shape(const Contour& design, const Paint& paint, bool outline) {
  const Contour px = ToPixels(design);
  canvas_.Fill(Path(px), paint);
  // The stroke is centred on the edge and drawn last: at 8 pixels, 4 fall outside the shape and 4
  // cover its fill.
  if (outline && inkPx > 0) canvas_.Fill(Stroke(px, inkPx, true), ink);
}

void Pen::ShapePath(const Path& design, Color fill, bool outline) {
  const Path px = ToPixels(design);
  if (outline && inkPx > 0) {
    // Stroke every contour at twice the width, then fill the union on top: only the outer half of
    // the strokes stays visible, so overlapping parts show no seams inside.
    Path strokes;
    for (const Contour& c : px.contours) strokes.Add(Stroke(c, inkPx * 2, true));
    canvas_.Fill(strokes, ink);
  }
  // This fill must hide the inner half of the strokes, so a translucent colour would let ink show
  // through.
  canvas_.Fill(px, fill);
}

void Pen::Clipped(const Path& design, Color fill, const Path& clipDesign) {
  canvas_.Fill(ToPixels(design), Solid(fill), ToPixels(clipDesign));
}

void Pen::InkLineClipped(std::initializer_list<Vec> pts, float factor, const Path& clipDesign) {
  canvas_.Fill(Stroke(ToPixels(Contour(pts)), inkPx * factor, false), Solid(ink), ToPixels(clipDesign));
}

void Pen::Circle(float x, float y, float r, Color fill, bool outline) {
  // The qualifier is needed because the member of the same name hides the free function.
  Shape(artgen::Circle({x, y}, r, 96), fill, outline);
}

void Pen::Ellipse(float x, float y, float rx, float ry, Color fill, float rot, bool outline) {
  Shape(artgen::Ellipse({x, y}, rx, ry, rot, 96), fill, outline);
}

void Pen::Poly(std::initializer_list<Vec> pts, Color fill, bool outline) { Shape(Contour(pts), fill, outline); }

void Pen::RRect(float x0, float y0, float x1, float y1, float r, Color fill, bool outline) {
  Shape(RoundRect(x0, y0, x1, y1, r), fill, outline);
}

void Pen::Line(std::initializer_list<Vec> pts, float width, Color c) { Line(Contour(pts), width, c); }

void Pen::Line(const Contour& pts, float width, Color c, bool closed) {
  // Width follows the scale here, unlike ink lines: 10 units at scale 0.5 give 5 pixels.
  canvas_.Fill(Stroke(ToPixels(pts), width * scale_, closed), c);
}

void Pen::InkLine(std::initializer_list<Vec> pts, float factor) {
  canvas_.Fill(Stroke(ToPixels(Contour(pts)), inkPx * factor, false), ink);
}

void Pen::Shine(float x, float y, float rx, float ry, float rot, float alpha) {
  canvas_.Fill(Path(ToPixels(artgen::Ellipse({x, y}, rx, ry, rot, 64))), Color{1, 1, 1, alpha});
}

}  // namespace artgen
