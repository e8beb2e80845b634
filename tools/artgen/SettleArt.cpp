// settle/: the end-of-level form: the multiplier bar the pointer sweeps over, the pointer, the win
// and lose banners and a big stack of coins.
#include "FormArt.h"
#include "SpriteArt.h"

#include <cmath>

namespace artgen {

using namespace ui;

namespace {

// The multiplier zones in the pointer's units (x = 0 at the bar's middle, 587 wide): where the
// pointer stops decides the multiplier, so the zones follow the same bounds exactly.
struct Zone {
  // Left and right bounds as offsets from the bar's middle; MultiplierBar adds mid to get picture
  // coordinates.
  float x0, x1;
  int multiplier;
};
constexpr float kHalf = 587 / 2.0f;
// Listed from left to right with each zone starting where the previous one ends. The dividers
// depend on this, as they are placed from the x0 values alone.
constexpr Zone kZones[7] = {{-kHalf, -292, 2}, {-292, -194, 3}, {-194, -107, 4}, {-107, -32, 5},
                            {-32, 32, 4},      {32, 107, 3},    {107, kHalf, 2}};
// Must hold the 6 pixel ink rim with some space left for the shadow around it.
constexpr int kBarMargin = 14;  // picture pixels left and right of the zones

// The colour depends on the multiplier alone, so zones with equal values look alike on both sides
// of the x5 zone. The default case serves x2.
const Tone& ZoneTone(int multiplier) {
  switch (multiplier) {
    case 5: return tone::kPink;
    case 4: return tone::kOrange;
    case 3: return tone::kGreen;
    default: return tone::kBlue;
  }
}

Canvas MultiplierBar() {
  constexpr int W = 587 + 2 * kBarMargin, H = 84;
  // W is 615, so mid is 307.5 and the left end at -293.5 lands on x = 14, exactly kBarMargin.
  constexpr float mid = W / 2.0f, top = 12, bottom = 64;
  Canvas c(W, H);
  // 6 pixels larger than the inside shape on each side, with the corner radius raised from 12 to
  // 18 to match. What the zones leave uncovered shows as the ink rim.
  const Contour outer = RoundRect(kBarMargin - 6, top - 6, W - kBarMargin + 6, bottom + 6, 18);
  SoftShadow(c, Path(outer), 4, 2, 0.3f);
  c.Fill(Path(outer), kInk);
  // Used as the clip below, so the square zone rectangles follow the rounded bar ends.
  const Path inside(RoundRect(kBarMargin, top, W - kBarMargin, bottom, 12));
  for (const Zone& z : kZones) {
    const Tone& t = ZoneTone(z.multiplier);
    const Path zone(Rect(mid + z.x0, top, mid + z.x1, bottom));
    // The gradient spans the top 14 pixels; below that Linear keeps returning the face colour.
    c.Fill(zone, Linear({0, top}, t.rim, {0, top + 14}, t.face), inside);
    c.Fill(Path(Rect(mid + z.x0, bottom - 9, mid + z.x1, bottom)), Solid(t.lip), inside);
  }
  c.Fill(Path(RoundRect(kBarMargin + 8, top + 4, W - kBarMargin - 8, top + 13, 4.5f)), Color{1, 1, 1, 0.35f});
  Path dividers;
  // Starts at 1 because zone 0 begins at the bar's end, which needs no divider. The strips are 3
  // pixels wide, centred on the bounds, and share one path so that one clipped fill paints them.
  for (std::size_t i = 1; i < 7; ++i) dividers.Add(Rect(mid + kZones[i].x0 - 1.5f, top, mid + kZones[i].x0 + 1.5f, bottom));
  c.Fill(dividers, Solid(WithAlpha(kInk, 0.8f)), inside);
  return c;
}

// A pointer needle pointing down; its tip is at the bottom middle (28, 76).
Canvas Pointer() {
  Canvas c(56, 84);
  Path p(Circle({28, 22}, 17));
  // The triangle's corners turn the same way as the circle's points, so the overlap merges. The
  // opposite order would cancel there and leave a hole.
  p.Add(Contour{{13, 30}, {43, 30}, {28, 76}});
  SoftShadow(c, p, 3, 2, 0.3f);
  Outlined(c, p, Linear({0, 4}, Hex(0xFF8A75), {0, 76}, Hex(0xD32F2F)), 4);
  Outlined(c, Path(Circle({28, 22}, 7)), Hex(0xFFE082), 2.5f);
  c.Fill(Path(Ellipse({21, 14}, 5, 3, -0.5f)), Color{1, 1, 1, 0.6f});
  return c;
}

Canvas WinBanner() {
  Canvas c = Ribbon(560, 170, 150, tone::kGold, tone::kOrange);
  // The second star of a pair mirrors the first across the 560 wide ribbon: 66 and 494 here, 38
  // and 522 below.
  for (const Vec at : {Vec{66, 34}, Vec{560 - 66, 34}}) Outlined(c, Path(Star(at, 5, 24, 11)), Hex(0xFFF7C2), 4);
  for (const Vec at : {Vec{38, 70}, Vec{560 - 38, 70}}) Outlined(c, Path(Star(at, 4, 12, 4)), Hex(0xFFFFFF), 3);
  return c;
}

Canvas LoseBanner() {
  const Tone slate{Hex(0xD3DEEE), Hex(0x8397B4), Hex(0x59698A)}, dusk{Hex(0x9AA8C0), Hex(0x66779A), Hex(0x465473)};
  // The numbers match WinBanner, and both banners are registered with the same side borders of
  // 150, so change them together.
  return Ribbon(560, 170, 150, slate, dusk);
}

// A stack of `n` coins standing on (x, baseY), `rx` wide from the middle.
void CoinStack(Canvas& c, const Canvas& face, float x, float baseY, int n, float rx) {
  // For rx = 40 a coin is an ellipse 14.4 high from its middle, with an edge 9.6 thick.
  const float ry = rx * 0.36f, thick = rx * 0.24f;
  const Color edge0 = Hex(0xFFC43D), edge1 = Hex(0xC77800);
  // Works from the bottom up, so each coin covers the top of the one below.
  for (int k = 0; k < n; ++k) {
    const float y = baseY - static_cast<float>(k) * thick;
    Path coin(Ellipse({x, y}, rx, ry));
    // Lower ellipse, side rectangle and upper ellipse merge into one silhouette, so the outline
    // runs around the whole coin.
    coin.Add(Rect(x - rx, y - thick, x + rx, y)).Add(Ellipse({x, y - thick}, rx, ry));
    Outlined(c, coin, Linear({x - rx, 0}, edge0, {x + rx, 0}, edge1), 3);
  }
  // Six coins of rx 40 on 196 end at 196 - 57.6 = 138.4, where the round face is squashed to 80 x
  // 28.
  const float topY = baseY - static_cast<float>(n) * thick;
  const int w = static_cast<int>(rx * 2), h = static_cast<int>(ry * 2);
  c.Draw(face, static_cast<int>(x - rx), static_cast<int>(topY - ry), w, h);
}

Canvas CoinStackPicture() {
  Canvas c(280, 240);
  c.Fill(Path(Ellipse({140, 214}, 122, 18)), Color{0, 0, 0, 0.25f});
  const Canvas face = MakeCoin(128);
  CoinStack(c, face, 78, 196, 6, 40);
  CoinStack(c, face, 202, 200, 4, 40);
  // The middle stack stands lowest and is drawn after the other two, so it appears in front of
  // them.
  CoinStack(c, face, 140, 212, 9, 44);
  c.DrawRotated(MakeCoin(128), {52, 200}, -0.35f, 0.5f);
  c.DrawRotated(MakeCoin(128), {236, 206}, 0.3f, 0.42f);
  Outlined(c, Path(Star({184, 48}, 4, 16, 5)), Hex(0xFFFFFF), 3);
  Outlined(c, Path(Star({96, 96}, 4, 10, 3)), Hex(0xFFFFFF), 2.5f);
  return c;
}

}  // namespace

// The notes repeat numbers from the drawing code, so a changed size needs both edited. The
// pointer's pivot follows from its tip: 76 of 84 leaves 8 pixels below, about 0.1 of the height.
void AddSettleArt(UiSpriteSet& set) {
  set.Add("settle/multiplier_bar.png", MultiplierBar(),
          "multiplier bar, native size only: zones x2 x3 x4 x5 x4 x3 x2 from the left between the pointer bounds "
          "-292, -194, -107, -32, 32, 107 (587 wide, 14 px margin each side; labels are text, see below)");
  set.Add("settle/pointer.png", Pointer(), "the sweeping pointer; its tip is at (28, 76), pivot (0.5, 0.1)");
  set.Add("settle/win_banner.png", WinBanner(), "title ribbon of a won level; use at its own height",
          Border::Sideways(150, 150));
  set.Add("settle/lose_banner.png", LoseBanner(), "title ribbon of a lost level; use at its own height",
          Border::Sideways(150, 150));
  set.Add("settle/coin_stack.png", CoinStackPicture(), "the reward: a big stack of coins");
}

}  // namespace artgen
