// rank/: the leaderboard rows (the player's highlighted, the others plain) and the top-3 medals.
#include "FormArt.h"

#include <string>

namespace artgen {

using namespace ui;

namespace {

Canvas Row(const Tone& tone, bool gloss) {
  Canvas c(96, 96);
  Slab s{tone};
  // Corners end 25 pixels from the left (3 + 22), within the 32-pixel border both rows are
  // registered with; a larger radius may need a wider border.
  s.radius = 22, s.lip = 8, s.shadowDy = 4, s.shadowBlur = 2;
  if (gloss) s.glossHeight = 10, s.glossInset = 12;
  DrawSlab(c, 3, 2, 93, 88, s);
  return c;
}

// A medal on a V of ribbon; `metal` is its light and dark colour.
Canvas Medal(Color light, Color dark) {
  Canvas c(96, 112);
  for (float side : {-1.0f, 1.0f}) {
    // Side -1 runs from x = 42 at the bottom to 14 at the top, side 1 from 54 to 82, mirrored
    // about x = 48.
    const Contour strap{{48 + side * 6, 62}, {48 + side * 34, 4}, {48 + side * 14, 4}, {48 - side * 10, 56}};
    // Mirroring flips the winding, so one strap is reversed to make both run the same way round.
    // The right strap comes second and lies over the left where they cross.
    Outlined(c, Path(side < 0 ? strap : Reversed(strap)), side < 0 ? Hex(0x3DB3F4) : Hex(0xFF5B4D), 3.5f);
  }
  // Drawn after the ribbon and before the disc, so the shadow falls on the straps.
  SoftShadow(c, Path(Circle({48, 72}, 34)), 3, 2, 0.3f);
  Outlined(c, Path(Circle({48, 72}, 34)), Radial({38, 60}, 48, light, dark), 4);
  c.Fill(Path(Arc({48, 72}, 24, 27, 0, 2 * kPi)), WithAlpha(Shade(dark, 0.75f), 0.8f));
  c.Fill(Path(Star({48, 73}, 5, 18, 8)), Shade(light, 1.3f));
  c.Fill(Path(Ellipse({36, 58}, 8, 4, -0.6f)), Color{1, 1, 1, 0.6f});
  return c;
}

}  // namespace

void AddRankArt(UiSpriteSet& set) {
  set.Add("rank/row_me.png", Row(tone::kGold, true), "the player's own row (highlighted)", Border::All(32));
  const Tone sky{Hex(0xFFFFFF), Hex(0xDDEEFF), Hex(0x9DC2E6)};
  set.Add("rank/row_other.png", Row(sky, false), "the other players' rows", Border::All(32));
  const Color medals[3][2] = {{Hex(0xFFF07A), Hex(0xE09200)}, {Hex(0xFFFFFF), Hex(0x98A4B3)}, {Hex(0xFFC999), Hex(0xB8652A)}};
  const char* places[3] = {"first", "second", "third"};
  // The index ties file number, colours and place together: 0 gives medal_1.png, the first colour
  // pair and "first".
  for (int i = 0; i < 3; ++i)
    set.Add("rank/medal_" + std::to_string(i + 1) + ".png", Medal(medals[i][0], medals[i][1]),
            std::string("medal of the ") + places[i] + " place");
}

}  // namespace artgen
