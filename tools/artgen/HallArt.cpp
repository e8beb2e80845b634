// hall/: the garage screen: money bar, the big start button, the mall, rank and gift buttons, the
// upgrade item cards with their coin and ad buttons, and the settings drawer.
#include "FormArt.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace ui;

namespace {

Canvas StartButton() {
  constexpr int W = 420, H = 180;
  Canvas c(W, H);
  Slab s{tone::kGreen};
  s.radius = 44, s.ink = 7, s.rim = 4, s.lip = 16, s.glossHeight = 26, s.glossInset = 22;
  s.shadowDy = 7, s.shadowBlur = 3, s.shadowAlpha = 0.35f;
  DrawSlab(c, 4, 4, W - 4, H - 20, s);
  // A round yellow "go" disc with a play triangle on the left; the label goes to its right.
  const Vec disc{92, 78};
  Outlined(c, Path(Circle(disc, 52)), Radial({80, 60}, 70, Hex(0xFFF07A), Hex(0xFFB300)), 6);
  c.Fill(Path(Ellipse({disc.x - 6, disc.y - 24}, 30, 14)), Color{1, 1, 1, 0.45f});
  Symbol(c, PlayTriangle({disc.x + 6, disc.y + 1}, 62), 5);
  // Two sparkles near the right end.
  Outlined(c, Path(Star({W - 52.0f, 40}, 4, 17, 5)), Hex(0xFFFFFF), 3);
  Outlined(c, Path(Star({W - 80.0f, 60}, 4, 9, 3)), Hex(0xFFFFFF), 2.5f);
  return c;
}

// A square glossy tile with an icon drawn on it by `icon` (given the tile's face centre).
Canvas Tile(const Tone& tone, const std::function<void(Canvas&, Vec)>& icon) {
  Canvas c(140, 140);
  Slab s{tone};
  s.radius = 32, s.ink = 6, s.rim = 3, s.lip = 11, s.glossHeight = 16, s.glossInset = 16;
  s.shadowDy = 5, s.shadowBlur = 2;
  DrawSlab(c, 6, 4, 134, 128, s);
  icon(c, {70, 62});
  return c;
}

void Cart(Canvas& c, Vec f) {
  // Basket, handle, wheels.
  const Contour basket{{f.x - 34, f.y - 22}, {f.x + 38, f.y - 22}, {f.x + 28, f.y + 14}, {f.x - 26, f.y + 14}};
  Path frame = Stroke(Contour{{f.x - 52, f.y - 34}, {f.x - 38, f.y - 34}, {f.x - 26, f.y + 14}, {f.x - 30, f.y + 24}, {f.x + 30, f.y + 24}},
                      8, false);
  Outlined(c, frame, Hex(0xFFFFFF), 3.5f);
  Outlined(c, Path(basket), Hex(0xFFFFFF), 3.5f);
  Path slots;
  for (float x : {-16.0f, 2.0f, 20.0f}) slots.Add(Stroke(Contour{{f.x + x, f.y - 14}, {f.x + x - 1, f.y + 6}}, 5, false));
  c.Fill(slots, tone::kOrange.lip);
  for (float x : {-20.0f, 24.0f}) Outlined(c, Path(Circle({f.x + x, f.y + 38}, 9)), Hex(0x3B4763), 3.5f);
}

void Trophy(Canvas& c, Vec f) {
  const Color gold0 = Hex(0xFFF07A), gold1 = Hex(0xFFA000);
  Path handles = Stroke(Contour{{f.x - 30, f.y - 30}, {f.x - 44, f.y - 26}, {f.x - 42, f.y - 6}, {f.x - 22, f.y + 4}}, 8, false);
  handles.Add(Stroke(Contour{{f.x + 30, f.y - 30}, {f.x + 44, f.y - 26}, {f.x + 42, f.y - 6}, {f.x + 22, f.y + 4}}, 8, false));
  Outlined(c, handles, gold1, 3.5f);
  Contour cup{{f.x - 34, f.y - 40}, {f.x + 34, f.y - 40}};
  AppendBezier(cup, {f.x + 34, f.y - 40}, {f.x + 34, f.y + 4}, {f.x + 14, f.y + 12}, {f.x + 8, f.y + 14}, 12);
  cup.push_back({f.x - 8, f.y + 14});
  AppendBezier(cup, {f.x - 8, f.y + 14}, {f.x - 14, f.y + 12}, {f.x - 34, f.y + 4}, {f.x - 34, f.y - 40}, 12);
  Path stand(RoundRect(f.x - 8, f.y + 10, f.x + 8, f.y + 30, 3));
  stand.Add(RoundRect(f.x - 26, f.y + 28, f.x + 26, f.y + 42, 5));
  Outlined(c, stand, Linear({0, f.y + 10}, gold0, {0, f.y + 42}, gold1), 3.5f);
  Outlined(c, Path(cup), Linear({f.x - 34, 0}, gold0, {f.x + 34, 0}, gold1), 3.5f);
  c.Fill(Path(Star({f.x, f.y - 16}, 5, 14, 6)), Hex(0xFFFFFF, 0.9f));
  c.Fill(Path(Ellipse({f.x - 18, f.y - 24}, 6, 12, 0.2f)), Color{1, 1, 1, 0.45f});
}

}  // namespace

// Shared with the online form's big gift.
void DrawGiftBox(Canvas& c, Vec f, float s) {
  const Color red0 = Hex(0xFF6F61), red1 = Hex(0xD63A3A), band0 = Hex(0xFFF07A), band1 = Hex(0xFFB300);
  const float ink = std::max(3.0f, s * 0.05f);
  auto P = [&](float x, float y) { return Vec{f.x + x * s, f.y + y * s}; };
  // Bow loops behind the lid.
  for (float side : {-1.0f, 1.0f}) {
    Contour loop{P(0, -0.28f)};
    AppendBezier(loop, P(0, -0.28f), P(side * 0.1f, -0.62f), P(side * 0.46f, -0.6f), P(side * 0.36f, -0.3f), 14);
    Outlined(c, Path(loop), Linear(P(0, -0.6f), band0, P(0, -0.28f), band1), ink);
  }
  auto R = [&](float x0, float y0, float x1, float y1, float r) {
    return RoundRect(f.x + x0 * s, f.y + y0 * s, f.x + x1 * s, f.y + y1 * s, r * s);
  };
  const Contour box = R(-0.4f, -0.08f, 0.4f, 0.46f, 0.05f), lid = R(-0.47f, -0.3f, 0.47f, -0.06f, 0.06f);
  Outlined(c, Path(box), Linear(P(0, -0.08f), red0, P(0, 0.46f), red1), ink);
  c.Fill(Path(R(-0.4f, -0.08f, 0.4f, 0.02f, 0)), Solid(Color{0, 0, 0, 0.18f}), Path(box));  // the lid's shade
  Outlined(c, Path(R(-0.08f, -0.08f, 0.08f, 0.46f, 0.01f)), Linear(P(-0.08f, 0), band0, P(0.08f, 0), band1), ink * 0.8f);
  Outlined(c, Path(lid), Linear(P(0, -0.3f), Hex(0xFF8A7D), P(0, -0.06f), red1), ink);
  Outlined(c, Path(R(-0.09f, -0.3f, 0.09f, -0.06f, 0.01f)), Linear(P(-0.09f, 0), band0, P(0.09f, 0), band1), ink * 0.8f);
  Outlined(c, Path(Circle(P(0, -0.3f), s * 0.08f)), Radial(P(-0.02f, -0.32f), s * 0.1f, band0, band1), ink);
  c.Fill(Path(Ellipse(P(-0.3f, -0.22f), s * 0.08f, s * 0.03f)), Color{1, 1, 1, 0.5f});
}

namespace {

// The upgrade item card: a light steel plate with a rivet in each corner.
Canvas UpgradeCard() {
  Canvas c(96, 96);
  Slab s{tone::kSteel};
  s.radius = 20, s.lip = 8, s.shadowDy = 4, s.shadowBlur = 2;
  DrawSlab(c, 3, 2, 93, 88, s);
  for (const Vec at : {Vec{17, 17}, Vec{79, 17}, Vec{17, 71}, Vec{79, 71}}) {
    c.Fill(Path(Circle(at, 5)), Hex(0x8C9AAD));
    c.Fill(Path(Circle({at.x - 1, at.y - 1}, 3.2f)), Hex(0xF4F7FA));
    c.Fill(Stroke(Circle(at, 5), 1.5f, true), WithAlpha(kInk, 0.6f));
  }
  return c;
}

// A wide button whose left end holds something that must keep its shape (the coin socket, the
// ad badge): stretched sideways only, between its left 80 and right 32 pixels.
Canvas ButtonWithLeftEnd(const Tone& tone, const std::function<void(Canvas&)>& leftEnd) {
  Canvas c(160, 88);
  Slab s{tone};
  s.radius = 24, s.lip = 8, s.glossHeight = 10, s.glossInset = 12, s.shadowDy = 4, s.shadowBlur = 2;
  DrawSlab(c, 3, 2, 157, 80, s);
  leftEnd(c);
  return c;
}

Canvas SettingsPanel() {
  Canvas c(84, 120);
  Slab s{tone::kCream};
  s.radius = 26, s.ink = 5, s.rim = 3, s.lip = 6, s.shadowDy = 4, s.shadowBlur = 2;
  DrawSlab(c, 2, 2, 82, 112, s);
  return c;
}

}  // namespace

void AddHallArt(UiSpriteSet& set) {
  set.Add("hall/money_bar_bg.png", Pill(120, 100, tone::kNight, false),
          "money bar behind the coin and diamond amounts; 100 high, width follows the amounts",
          Border::Sideways(50, 50));
  set.Add("hall/start_button.png", StartButton(), "the big start (play) button; label to the right of the disc",
          Border::Sideways(180, 100));
  set.Add("hall/mall_button.png", Tile(tone::kOrange, Cart), "mall (shop) button");
  set.Add("hall/rank_button.png", Tile(tone::kPurple, Trophy), "leaderboard button");
  set.Add("hall/online_button.png", Tile(tone::kTeal, [](Canvas& c, Vec f) { DrawGiftBox(c, {f.x, f.y + 8}, 92); }),
          "online gift button; the countdown text goes under it");
  set.Add("hall/upgrade_card.png", UpgradeCard(), "upgrade item card background", Border::All(32));
  set.Add("hall/coin_button.png",
          ButtonWithLeftEnd(tone::kGreen,
                            [](Canvas& c) {
                              // A shallow round socket: shaded along its top, lit at its bottom.
                              const Path socket(Circle({44, 40}, 26));
                              c.Fill(socket, tone::kGreen.lip);
                              c.Fill(Path(Circle({44, 44}, 25)), Solid(Mix(tone::kGreen.lip, tone::kGreen.face, 0.45f)), socket);
                              c.Fill(Stroke(Circle({44, 40}, 26), 2.5f, true), WithAlpha(kInk, 0.55f));
                            }),
          "upgrade price button; the coin icon sits in the round socket centred 44, 40", Border::Sideways(80, 32));
  set.Add("hall/ad_button.png", ButtonWithLeftEnd(tone::kPurple, [](Canvas& c) { DrawAdBadge(c, 12, 16, 64, 48); }),
          "free upgrade for watching an ad (ad badge at its left end)", Border::Sideways(80, 32));
  set.Add("hall/settings_panel.png", SettingsPanel(), "settings drawer behind the two toggles (87 x 90 closed, 87 x 265 open)",
          {38, 42, 38, 42});
}

}  // namespace artgen
