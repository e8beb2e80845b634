// battle/: the battle HUD: the level progress bar, the oil bar and the low-oil warning. The debug
// win and lose buttons use common/button_green.png and common/button_red.png.
#include "FormArt.h"

#include <cmath>

namespace artgen {

using namespace ui;

namespace {

const Tone kAmber{Hex(0xFFE28A), Hex(0xFFB000), Hex(0xC97800)};

// A red oil drop with an exclamation mark.
Canvas LowOilIcon() {
  Canvas c(112, 112);
  const Vec tip{56, 6}, centre{56, 70};
  constexpr float r = 36;
  Contour drop{tip};
  AppendBezier(drop, tip, {66, 26}, {centre.x + r, centre.y - 28}, {centre.x + r, centre.y}, 14);
  for (int i = 1; i <= 24; ++i) {
    const float a = kPi * static_cast<float>(i) / 24;
    drop.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  AppendBezier(drop, {centre.x - r, centre.y}, {centre.x - r, centre.y - 28}, {46, 26}, tip, 14);
  SoftShadow(c, Path(drop), 3, 2, 0.3f);
  Outlined(c, Path(drop), Radial({46, 52}, 62, Hex(0xFF8A75), Hex(0xC62828)), 5);
  c.Fill(Path(Ellipse({40, 56}, 7, 14, 0.35f)), Color{1, 1, 1, 0.5f});
  Path mark(RoundRect(50, 40, 62, 80, 6));
  mark.Add(Circle({56, 93}, 7));
  Symbol(c, mark, 3.5f);
  return c;
}

}  // namespace

void AddBattleArt(UiSpriteSet& set) {
  set.Add("battle/level_bar_bg.png", BarTrough(tone::kBlue.rim), "level progress trough; show it 600 x 60",
          Border::Sideways(kBarBorder, kBarBorder));
  set.Add("battle/level_bar_fill.png", BarFill(576, tone::kTeal, false),
          "level progress fill, filled type (cut left to right), 12 px inside the trough");
  set.Add("battle/oil_bar_bg.png", BarTrough(kAmber.rim), "oil bar trough; show it 480 x 60",
          Border::Sideways(kBarBorder, kBarBorder));
  set.Add("battle/oil_bar_fill.png", BarFill(456, kAmber, false),
          "oil bar fill (amber), filled type (cut left to right), 12 px inside the trough");
  set.Add("battle/oil_low.png", LowOilIcon(), "low-oil warning (blinks while oil is at 30 % or less)");
}

}  // namespace artgen
