// The pictures of the screens between battles (and the battle HUD), one function per UISprites
// folder. Each adds its pictures, with their nine-slice borders and uses, to a UiSpriteSet.
#pragma once

#include "UiLook.h"
#include "UiSpriteSet.h"

namespace artgen {

void AddCommonArt(UiSpriteSet& set);   // common/: panels, buttons, round buttons, toggles, fills
void AddStartArt(UiSpriteSet& set);    // start/: logo, loading background and bar
void AddOverlayArt(UiSpriteSet& set);  // switch/ clouds and toast/ background
void AddHallArt(UiSpriteSet& set);     // hall/: money bar, big buttons, upgrade cards, settings
void AddBattleArt(UiSpriteSet& set);   // battle/: level and oil bars, low-oil warning
void AddSettleArt(UiSpriteSet& set);   // settle/: multiplier bar, pointer, banners, coin stack
void AddMallArt(UiSpriteSet& set);     // mall/: row card, price and state tags
void AddRankArt(UiSpriteSet& set);     // rank/: row backgrounds, medals
void AddOnlineArt(UiSpriteSet& set);   // online/: gift box, ready and not-ready buttons

// Pieces several folders share (CommonArt.cpp).

// A 96 x 96 glossy button, nine-sliced with a 32 pixel border.
Canvas SlicedButton(const ui::Tone& tone);
constexpr int kButtonBorder = 32;

// A pill `w` x `h` (the outline's outer edge inset by `margin`), stretched sideways only.
Canvas Pill(int w, int h, const ui::Tone& tone, bool gloss, float margin = 2);

// Bars: a dark rounded trough (sideways nine-slice, 96 x kBarHeight) whose fill picture sits
// kBarInset pixels inside it; the fill picture is cut by its fill amount, left to right.
constexpr int kBarHeight = 60, kBarInset = 12, kBarBorder = 30;
Canvas BarTrough(Color rim);
// A glossy fill `w` pixels long, kBarHeight - 2 * kBarInset tall; `stripes` adds diagonal candy
// stripes.
Canvas BarFill(int w, const ui::Tone& tone, bool stripes);

// A ribbon banner `w` x `h`: a band over two notched tails; stretched sideways only, its tails in
// the left and right `tail` pixels.
Canvas Ribbon(int w, int h, int tail, const ui::Tone& band, const ui::Tone& tails);

// A wrapped gift box with a bow, `s` pixels tall, centred at `centre` (HallArt.cpp).
void DrawGiftBox(Canvas& c, Vec centre, float s);

}  // namespace artgen
