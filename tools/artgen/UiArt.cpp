/*
 * Draws the icons and leaderboard flags defined here, gathers them with the art of the other
 * screens in one sprite set, and writes that set to disk. Each picture function returns a finished
 * Canvas and keeps no state, so pictures can be built in any order. MakeUiSprites is the entry
 * point: it adds the pictures under their file names, lets the Add...Art functions append theirs,
 * then checks, saves and lists the result. Everything has to be in the set before that last stage,
 * because the check, the table and the contact sheet all work from the set.
 */
#include "UiArt.h"

#include "Chariot.h"
#include "FormArt.h"
#include "Raster.h"
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

const Color kInk = Hex(0x1C1A24);

// The stroke goes on after the fill and straddles the edge, so half the ink covers the shape and
// half lies outside: a radius 58 circle with ink 4 reaches radius 60. Leave that much room at the
// canvas border.
void FillOutlined(Canvas& c, const Contour& shape, const Paint& paint, float ink) {
  c.Fill(Path(shape), paint);
  c.Fill(Stroke(shape, ink, true), kInk);
}

// Scales by the tighter of the two ratios, so the aspect ratio holds and the margin is a minimum.
// For the 96 x 112 oil can at size 128 and margin 6, height decides: k = 116 / 112, the width
// becomes 99 and the left offset 14.
Canvas Fit(const Canvas& src, int size, float margin) {
  Canvas c(size, size);
  const float s = static_cast<float>(size) - 2 * margin;
  const float k = std::min(s / static_cast<float>(src.Width()), s / static_cast<float>(src.Height()));
  const int w = static_cast<int>(static_cast<float>(src.Width()) * k), h = static_cast<int>(static_cast<float>(src.Height()) * k);
  c.Draw(src, (size - w) / 2, (size - h) / 2, w, h);
  return c;
}

// An arrow from a to b, with a head at a too when `both`.
Path Arrow(Vec a, Vec b, float width, bool both = true) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // The ends must differ, since a zero length would divide by zero here. u points along the arrow
  // and n across it.
  const Vec u{dx / len, dy / len}, n{-u.y, u.x};
  const float head = width * 2.2f;
  Path p;
  // The shaft stops 0.8 head short of the tip while the head's base lies 1.2 heads back, so the
  // two overlap and no gap shows. At width 7 the head is 15.4, the shaft ends 12.3 from the tip
  // and the base is at 18.5.
  p.Add(Stroke(Contour{both ? a + u * head * 0.8f : a, b - u * head * 0.8f}, width, false));
  p.Add(Contour{b, b - u * head * 1.2f + n * head, b - u * head * 1.2f - n * head});
  // The signs of n are swapped against the head at b, so both triangles run the same way round.
  if (both) p.Add(Contour{a, a + u * head * 1.2f - n * head, a + u * head * 1.2f + n * head});
  return p;
}

// Unlike FillOutlined, this inks first at double width and fills afterwards. The fill hides the
// inner half, leaving `ink` outside, and also covers the lines where overlapping contours cross,
// so an arrow's shaft and heads read as one shape.
void OutlinedPath(Canvas& c, const Path& p, Color fill, float ink) {
  Path strokes;
  for (const Contour& k : p.contours) strokes.Add(Stroke(k, ink * 2, true));
  c.Fill(strokes, kInk);
  c.Fill(p, fill);
}

Canvas LengthIcon() {
  Canvas c(128, 128);
  const ChariotLook& look = ChariotLooks()[0];
  Canvas pole(40, 160);
  DrawChariotPole(pole, look, {0, 0}, 40, 160);
  // The 160 long pole shrinks to about 99 and leans 0.5 radians, which puts its ends near (28,
  // 111) and (76, 24). The two joints below are placed on those points, so a change of angle,
  // scale or centre must move them too.
  c.DrawRotated(pole, {52, 68}, 0.5f, 0.62f);
  Canvas joint(60, 60);
  DrawChariotJoint(joint, look, {30, 30}, 29);
  c.DrawRotated(joint, {28, 110}, 0, 0.5f);
  c.DrawRotated(joint, {76, 24}, 0, 0.5f);
  OutlinedPath(c, Arrow({100, 20}, {100, 112}, 7), Hex(0x4CAF50), 3);
  return c;
}

Canvas SizeIcon() {
  Canvas c(128, 128);
  DrawSawBlade(c, {64, 64}, 36, Hex(0x9EA7B0), 0.1f);
  const Color arrow = Hex(0x29B6F6);
  // The arrows start 28 out on both axes, about 39.6 from the centre, which clears the blade's
  // radius of 36.
  OutlinedPath(c, Arrow({36, 36}, {8, 8}, 5, false), arrow, 2.5f);
  OutlinedPath(c, Arrow({92, 36}, {120, 8}, 5, false), arrow, 2.5f);
  OutlinedPath(c, Arrow({36, 92}, {8, 120}, 5, false), arrow, 2.5f);
  OutlinedPath(c, Arrow({92, 92}, {120, 120}, 5, false), arrow, 2.5f);
  return c;
}

Canvas PowerIcon() {
  Canvas c(128, 128);
  FillOutlined(c, Circle({64, 64}, 58), Radial({50, 45}, 80, Hex(0xFF8A65), Hex(0xD84315)), 4);
  const Contour bolt{{72, 12}, {34, 70}, {60, 70}, {50, 116}, {94, 52}, {67, 52}, {80, 12}};
  FillOutlined(c, bolt, Linear({60, 12}, Hex(0xFFF59D), {60, 116}, Hex(0xFFC107)), 4);
  return c;
}

Canvas AdIcon() {
  Canvas c(128, 128);
  FillOutlined(c, RoundRect(8, 22, 120, 106, 18), Linear({0, 22}, Hex(0xFF7043), {0, 106}, Hex(0xE53935)), 4);
  c.Fill(Path(RoundRect(16, 30, 112, 98, 12)), Color{1, 1, 1, 0.18f});
  // The play triangle goes over the translucent panel, and the star comes last so that it overlaps
  // the card's corner.
  FillOutlined(c, Contour{{50, 40}, {88, 64}, {50, 88}}, Solid(Hex(0xFFFFFF)), 4);
  // A little "reward" star in the corner.
  FillOutlined(c, Star({106, 26}, 5, 18, 8), Solid(Hex(0xFFD54F)), 3);
  return c;
}

// `kind` selects the layout in Flag, and the colours are 0xRRGGBB. Kinds 4, 7, 9, 12, 14 and 16 do
// not read `c`.
struct FlagDesign {
  int kind;
  std::uint32_t a, b, c;
};

// Nineteen simple invented designs (stripes, bands, crosses, emblems) in distinct colours.
const FlagDesign kFlags[19] = {
    {0, 0x7E57C2, 0xFFF3E0, 0xFFB300},  // horizontal bands with a disc
    {1, 0x6A1B9A, 0xFFCA28, 0x6A1B9A},  // vertical tricolour
    {2, 0x1A237E, 0x9CCC65, 0xFFFFFF},  // diagonal split with a star
    {3, 0xFF8A65, 0x00897B, 0xFFF3E0},  // two bands and a hoist triangle
    {1, 0x9CCC65, 0xFFFFFF, 0x7E57C2},  // vertical tricolour
    {4, 0xAD1457, 0x4DD0E1, 0xFFFFFF},  // offset cross
    {5, 0xFFCC80, 0xFFFFFF, 0x00897B},  // stripes with a triangle
    {6, 0xE53935, 0xFFC107, 0x1E88E5},  // quartered
    {7, 0x5E35B1, 0xFFEB3B, 0x5E35B1},  // diamond
    {0, 0x9CCC65, 0x283593, 0xFFFFFF},  // bands with a star
    {8, 0x00838F, 0xFFFFFF, 0xFFB300},  // big disc with a star
    {9, 0x00897B, 0xFFE0B2, 0x00897B},  // hoist band with dots
    {10, 0x4FC3F7, 0xF06292, 0xFFFFFF}, // diagonal band
    {11, 0x9E9E9E, 0xFFFFFF, 0xF06292}, // chevron over bands
    {12, 0xFB8C00, 0xFFFFFF, 0xFB8C00}, // saltire
    {13, 0x303F9F, 0xFF9800, 0xFFEB3B}, // sunburst
    {14, 0x80CBC4, 0x7E57C2, 0x80CBC4}, // four stripes
    {15, 0x81D4FA, 0x43A047, 0xFFFFFF}, // mountain
    {16, 0x283593, 0xFFD54F, 0x283593}, // chequers
};

// Paints the design on a square-cornered field first and cuts it to the card at the end, so the
// layouts need not care about the rounded corners. The margin of 3 leaves a 90 x 58 area and room
// for the edge stroke.
Canvas Flag(const FlagDesign& f) {
  constexpr float W = 96, H = 64, m = 3;
  Canvas c(96, 64);
  const Color A = Hex(f.a), B = Hex(f.b), Cc = Hex(f.c);
  Canvas field(96, 64);
  const float x0 = m, y0 = m, x1 = W - m, y1 = H - m, w = x1 - x0, h = y1 - y0;
  // Takes fractions of the flag area, not pixels: (0, 0) is its top left and (1, 1) its bottom
  // right.
  auto rect = [&](float u0, float v0, float u1, float v1, Color col) {
    field.Fill(Path(Rect(x0 + u0 * w, y0 + v0 * h, x0 + u1 * w, y0 + v1 * h)), col);
  };
  const Vec mid{W / 2, H / 2};
  switch (f.kind) {
    case 0:
      rect(0, 0, 1, 1.0f / 3, A), rect(0, 1.0f / 3, 1, 2.0f / 3, B), rect(0, 2.0f / 3, 1, 1, A);
      // A white third colour doubles as the switch from disc to star, so a white disc cannot be
      // had with this kind.
      if (f.c == 0xFFFFFF) field.Fill(Path(Star(mid, 5, 9, 4)), Hex(0xFFFFFF));
      else field.Fill(Path(Circle(mid, 8)), Cc);
      break;
    case 1: rect(0, 0, 1.0f / 3, 1, A), rect(1.0f / 3, 0, 2.0f / 3, 1, B), rect(2.0f / 3, 0, 1, 1, Cc); break;
    case 2:
      rect(0, 0, 1, 1, B);
      field.Fill(Path(Contour{{x0, y0}, {x1, y0}, {x0, y1}}), A);
      field.Fill(Path(Star({x0 + w * 0.25f, y0 + h * 0.3f}, 5, 8, 3.5f)), Cc);
      break;
    case 3:
      rect(0, 0, 1, 0.5f, A), rect(0, 0.5f, 1, 1, B);
      field.Fill(Path(Contour{{x0, y0}, {x0 + w * 0.4f, mid.y}, {x0, y1}}), Cc);
      break;
    // The bars' fractions differ because the area is wider than tall: 0.12 of 90 is 10.8 px and
    // 0.16 of 58 is 9.3 px, so the arms look about equally thick.
    case 4: rect(0, 0, 1, 1, A), rect(0.3f, 0, 0.42f, 1, B), rect(0, 0.42f, 1, 0.58f, B); break;
    case 5:
      for (int i = 0; i < 5; ++i) rect(0, static_cast<float>(i) / 5, 1, static_cast<float>(i + 1) / 5, i % 2 ? B : A);
      field.Fill(Path(Contour{{x0, y0}, {x0 + w * 0.45f, mid.y}, {x0, y1}}), Cc);
      break;
    case 6: rect(0, 0, 0.5f, 0.5f, A), rect(0.5f, 0, 1, 0.5f, B), rect(0, 0.5f, 0.5f, 1, B), rect(0.5f, 0.5f, 1, 1, Cc); break;
    case 7:
      rect(0, 0, 1, 1, A);
      field.Fill(Path(Contour{{mid.x, y0 + 4}, {x1 - 6, mid.y}, {mid.x, y1 - 4}, {x0 + 6, mid.y}}), B);
      break;
    case 8:
      rect(0, 0, 1, 1, A);
      field.Fill(Path(Circle(mid, h * 0.36f)), B);
      field.Fill(Path(Star(mid, 5, h * 0.24f, h * 0.1f)), Cc);
      break;
    case 9:
      rect(0, 0, 1, 1, B), rect(0, 0, 0.32f, 1, A);
      for (int i = 0; i < 3; ++i) field.Fill(Path(Circle({x0 + w * 0.16f, y0 + h * (0.22f + 0.28f * static_cast<float>(i))}, 4)), B);
      break;
    case 10:
      rect(0, 0, 1, 1, A);
      // Six points rather than four, so the band fills both corners it runs into.
      field.Fill(Path(Contour{{x0, y1 - 10}, {x1 - 16, y0}, {x1, y0}, {x1, y0 + 10}, {x0 + 16, y1}, {x0, y1}}), B);
      field.Fill(Path(Circle({x1 - 14, y1 - 12}, 6)), Cc);
      break;
    case 11:
      rect(0, 0, 1, 1.0f / 3, A), rect(0, 1.0f / 3, 1, 2.0f / 3, B), rect(0, 2.0f / 3, 1, 1, A);
      field.Fill(Path(Contour{{x0, y0}, {x0 + w * 0.35f, mid.y}, {x0, y1}}), Cc);
      break;
    case 12:
      rect(0, 0, 1, 1, A);
      field.Fill(Stroke(Contour{{x0, y0}, {x1, y1}}, 10, false), Solid(B), Path(Rect(x0, y0, x1, y1)));
      field.Fill(Stroke(Contour{{x1, y0}, {x0, y1}}, 10, false), Solid(B), Path(Rect(x0, y0, x1, y1)));
      break;
    case 13: {
      rect(0, 0, 1, 1, A);
      Path rays;
      for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        // Each ray is 15 degrees wide and they start 30 degrees apart, so gaps and rays match.
        // Radius 70 reaches past the corners, which are about 54 from the middle, and the clip
        // trims the rest.
        rays.Add(Pie(mid, 70, a, a + kPi / 12));
      }
      field.Fill(rays, Solid(B), Path(Rect(x0, y0, x1, y1)));
      field.Fill(Path(Circle(mid, 9)), Cc);
      break;
    }
    case 14:
      for (int i = 0; i < 4; ++i) rect(0, static_cast<float>(i) / 4, 1, static_cast<float>(i + 1) / 4, i % 2 ? B : A);
      break;
    case 15:
      rect(0, 0, 1, 1, A);
      field.Fill(Path(Contour{{x0, y1}, {x0 + w * 0.45f, y0 + h * 0.25f}, {x1, y1}}), B);
      // The cap shares the mountain's peak. At its base the slopes span about 0.33 to 0.60 of the
      // width, so 0.34 to 0.56 stays inside them.
      field.Fill(Path(Contour{{x0 + w * 0.45f, y0 + h * 0.25f}, {x0 + w * 0.56f, y0 + h * 0.45f}, {x0 + w * 0.34f, y0 + h * 0.45f}}), Cc);
      break;
    // Kind 16 lands here, as would an unlisted kind: a 4 x 3 chequerboard that starts with A at
    // the top left.
    default:
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) rect(static_cast<float>(i) / 4, static_cast<float>(j) / 3, static_cast<float>(i + 1) / 4, static_cast<float>(j + 1) / 3, (i + j) % 2 ? B : A);
      break;
  }
  // Cut to a rounded card with a soft shade and a dark edge.
  const Contour card = RoundRect(x0, y0, x1, y1, 5);
  // The mask's alpha weights each field pixel in the blend below, so nothing is copied outside the
  // card. The loop bounds must match the size of all three canvases.
  Canvas mask(96, 64);
  mask.Fill(Path(card), Color{1, 1, 1, 1});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) c.Blend(x, y, field.At(x, y), mask.At(x, y).a);
  c.Fill(Path(card), Linear({0, y0}, Color{1, 1, 1, 0.18f}, {0, y1}, Color{0, 0, 0, 0.12f}));
  c.Fill(Stroke(card, 2.5f, true), WithAlpha(kInk, 0.85f));
  return c;
}

Canvas PlayerIcon() {
  Canvas c(96, 96);
  FillOutlined(c, Circle({48, 48}, 44), Radial({40, 36}, 60, Hex(0x64B5F6), Hex(0x1565C0)), 4);
  // The ring spans radii 36 to 40, just inside the disc's ink, which starts at 42.
  c.Fill(Path(Arc({48, 48}, 36, 40, 0, 2 * kPi)), Hex(0xFFC107));
  // A small robot face: the player's arm pilot.
  FillOutlined(c, RoundRect(26, 32, 70, 68, 9), Linear({0, 32}, Hex(0xECEFF1), {0, 68}, Hex(0xB0BEC5)), 3);
  c.Fill(Stroke(Contour{{48, 32}, {48, 22}}, 3, false), kInk);
  FillOutlined(c, Circle({48, 20}, 5), Solid(Hex(0xE53935)), 2.5f);
  c.Fill(Path(Circle({38, 47}, 5.5f)), Hex(0x00BCD4));
  c.Fill(Path(Circle({58, 47}, 5.5f)), Hex(0x00BCD4));
  c.Fill(Path(RoundRect(36, 57, 60, 62, 2)), kInk);
  FillOutlined(c, Star({76, 76}, 5, 15, 6.5f), Solid(Hex(0xFFD54F)), 3);
  return c;
}

}  // namespace

// Returns true only if the check and every write succeed. An empty `sheetDir` skips the contact
// sheet.
bool MakeUiSprites(const std::string& dir, const std::string& readme, const std::string& sheetDir) {
  UiSpriteSet set;
  // The attribute and price icons, under the names the game's code asks for and, for layouts made
  // before those names, under their first names.
  struct Icon {
    const char* name;
    const char* oldName;
    Canvas picture;
    const char* use;
  };
  const Icon icons[] = {
      {"icons/common_icon_1.png", "icons/oil.png", Fit(MakeOilCan(96, 112), 128, 6), "oil attribute"},
      {"icons/mian_icon_1.png", "icons/length.png", LengthIcon(), "arm length attribute"},
      {"icons/mian_icon_3.png", "icons/size.png", SizeIcon(), "saw size attribute"},
      {"icons/mian_icon_2.png", "icons/power.png", PowerIcon(), "saw power attribute"},
      {"icons/common_currency_coins_1.png", "icons/coin.png", MakeCoin(128), "coin (money bar, price tags)"},
      {"icons/common_icon_diamond_3.png", "icons/dia_blue.png", MakeGem(Hex(0x1E88E5), 128), "blue diamond"},
      {"icons/common_icon_diamond_2.png", "icons/dia_green.png", MakeGem(Hex(0x2ECC40), 128), "green diamond"},
      {"icons/common_icon_diamond_1.png", "icons/dia_purple.png", MakeGem(Hex(0x9C27B0), 128), "purple diamond"},
  };
  for (const Icon& i : icons) set.Add(i.name, i.picture, i.use);
  // The same canvas is added again under the old name, so both files show the same picture, and
  // the note points to the new name.
  for (const Icon& i : icons) set.Add(i.oldName, i.picture, std::string("the same as `") + i.name + "`");
  set.Add("icons/ad.png", AdIcon(), "rewarded ad");
  // File numbers start at 1 here, so looks[0] becomes role/role01_07.png, whereas the flags below
  // count from 0 to 18.
  const auto& looks = ChariotLooks();
  for (std::size_t k = 0; k < looks.size(); ++k)
    set.Add("role/role0" + std::to_string(k + 1) + "_07.png", MakeChariotPicture(looks[k]), "chariot picture (mall, use form)");
  // The bound must equal the length of kFlags, and a flag's place in that table is its file
  // number, so reordering rows changes which flag a name shows.
  for (int i = 0; i < 19; ++i)
    set.Add("rank/flags/top_flag_" + std::to_string(i) + ".png", Flag(kFlags[i]), "leaderboard flag (invented)");
  set.Add("rank/top_icon_1.png", PlayerIcon(), "the player's own flag in the leaderboard");

  AddCommonArt(set);
  AddStartArt(set);
  AddOverlayArt(set);
  AddHallArt(set);
  AddBattleArt(set);
  AddSettleArt(set);
  AddMallArt(set);
  AddRankArt(set);
  AddOnlineArt(set);

  bool ok = set.Check();
  // `ok` stands on the right of && so that the call runs even after an earlier failure; swapped,
  // one failed check would stop the sprites, table and sheet from being written.
  ok = set.SaveAll(dir) && ok;
  ok = WriteSpriteTable(readme, set.MarkdownTable()) && ok;
  if (!sheetDir.empty()) ok = set.ContactSheet().SavePng(sheetDir + "/ui_sprites.png") && ok;
  return ok;
}

}  // namespace artgen
