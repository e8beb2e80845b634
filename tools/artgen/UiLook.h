// The look shared by every screen between battles: a bright workshop palette and the painters of
// its raised parts (rounded slabs with a thick dark outline, a darker lip below, a light rim on
// top, a gloss stripe and a soft shadow), round buttons and white symbols on them.
// All sizes are pixels of the picture being drawn.
#pragma once

#include "Raster.h"

namespace artgen::ui {

extern const Color kInk;  // the outline colour of every UI picture (the icons' ink)

// Colours of one raised surface: the lit rim along its top edge, its face, and the lip (the
// slab's thickness, seen below the face).
struct Tone {
  Color rim, face, lip;
};

namespace tone {
extern const Tone kGreen, kYellow, kBlue, kRed, kGrey, kPurple, kOrange, kPink, kTeal;
extern const Tone kCream;  // popup panels
extern const Tone kSteel;  // cards and rows
extern const Tone kGold;   // the player's own row, winning ribbons
extern const Tone kNight;  // translucent dark HUD backgrounds
}  // namespace tone

// Fills `p` and puts an ink outline `ink` pixels wide around the union of its contours.
void Outlined(Canvas& c, const Path& p, const Paint& paint, float ink);
void Outlined(Canvas& c, const Path& p, Color fill, float ink);

// A soft shadow of `shape` moved down by `dy`, `blur` pixels soft, composited onto `c` (draw it
// before the shape).
void SoftShadow(Canvas& c, const Path& shape, float dy, int blur, float alpha);

// A raised rounded slab. The box given to DrawSlab is the outer edge of the outline; the shadow
// falls below it, so leave shadowDy + 2 * shadowBlur pixels of room under the box.
struct Slab {
  Tone tone;
  float radius = 24;     // outer corner radius
  float ink = 5;         // outline width
  float rim = 3;         // height of the lit rim under the top outline
  float lip = 8;         // height of the darker lip above the bottom outline
  float glossHeight = 0; // 0: no gloss; else a white stripe this tall near the top of the face
  float glossInset = 8;  // gloss distance from the face's left and right edges
  float glossAlpha = 0.4f;
  float shadowDy = 0;    // 0: no shadow
  int shadowBlur = 3;
  float shadowAlpha = 0.3f;
};
void DrawSlab(Canvas& c, float x0, float y0, float x1, float y1, const Slab& s);

// A round slab button of outer radius `r` at `centre`; returns the centre of its face (above the
// lip), where the symbol goes.
Vec DrawRoundButton(Canvas& c, Vec centre, float r, const Tone& tone);

// A white symbol with an ink outline.
void Symbol(Canvas& c, const Path& shape, float ink);

// Shapes used by several screens.
Contour Reversed(Contour c);  // for holes: a reversed contour cuts out of a nonzero fill
Path Check(Vec centre, float size, float width);           // a tick mark
Path Cross(Vec centre, float size, float width);           // an X
Path PlayTriangle(Vec centre, float size);                 // pointing right, rounded a little
Path Gear(Vec centre, float r, int teeth, float holeR);    // a cog with a hole
// A small film frame with a play triangle: the "watch an ad" badge, `w` x `h` at (x0, y0).
void DrawAdBadge(Canvas& c, float x0, float y0, float w, float h);

}  // namespace artgen::ui
