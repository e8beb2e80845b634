// common/: the pieces every screen uses: panels, buttons, round buttons, toggles, the ad badge,
// soft shadow, glow, light rays and plain white fills for tinting.
#include "FormArt.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace ui;

// The corners must fit the nine-slice border, or stretching would distort them. At the sides they
// take 3 + 24 = 27 pixels of the 32; at the bottom 96 - 88 + 24 = 32, exactly the border. A larger
// radius or a higher bottom edge needs a wider border. The space left below the slab holds the
// shadow.
Canvas SlicedButton(const Tone& tone) {
  Canvas c(96, 96);
  Slab s{tone};
  s.radius = 24, s.lip = 9, s.glossHeight = 12, s.glossInset = 9, s.shadowDy = 4, s.shadowBlur = 2;
  DrawSlab(c, 3, 2, 93, 88, s);
  return c;
}

// The radius is half the inner height, so the ends are half circles. Lip and gloss scale with that
// height: for h = 60 and margin 2 it is 56, giving radius 28, lip 6 and gloss 10 pixels high.
// Without `gloss` those two fields keep the slab's defaults.
Canvas Pill(int w, int h, const Tone& tone, bool gloss, float margin) {
  Canvas c(w, h);
  const float fh = static_cast<float>(h) - 2 * margin;
  Slab s{tone};
  s.radius = fh / 2, s.ink = 4, s.rim = 2, s.lip = std::round(fh * 0.1f);
  if (gloss) s.glossHeight = std::round(fh * 0.18f), s.glossInset = fh * 0.32f;
  DrawSlab(c, margin, margin, static_cast<float>(w) - margin, static_cast<float>(h) - margin, s);
  return c;
}

// The end caps take 2 + 28 = 30 pixels on each side, exactly kBarBorder, so only the straight
// middle stretches. Changing the margin or the height means changing that border.
Canvas BarTrough(Color rim) {
  Canvas c(96, kBarHeight);
  constexpr float m = 2, ink = 4, H = kBarHeight;
  const Contour outer = RoundRect(m, m, 96 - m, H - m, (H - 2 * m) / 2);
  const float ix0 = m + ink, iy0 = m + ink, ix1 = 96 - m - ink, iy1 = H - m - ink, ir = (iy1 - iy0) / 2;
  c.Fill(Path(outer), kInk);
  c.Fill(Path(RoundRect(ix0, iy0, ix1, iy1, ir)), WithAlpha(rim, 0.9f));  // lit lower edge
  // Two pixels shorter than the rim-coloured shape beneath it, which leaves that colour showing as
  // a thin line along the bottom.
  c.Fill(Path(RoundRect(ix0, iy0, ix1, iy1 - 2, ir)), Hex(0x1A2236));
  // The trough's top lies in shade: a darker band under the top edge.
  c.Fill(Path(RoundRect(ix0, iy0, ix1, iy0 + 9, 4.5f)), Solid(Color{0, 0, 0, 0.35f}), Path(RoundRect(ix0, iy0, ix1, iy1, ir)));
  return c;
}

// The fill is 60 - 24 = 36 pixels tall. Its length is not sliced, so the caller passes the shown
// trough length less both insets, such as 600 - 24 = 576.
Canvas BarFill(int w, const Tone& tone, bool stripes) {
  constexpr int H = kBarHeight - 2 * kBarInset;
  Canvas c(w, H);
  const float W = static_cast<float>(w), r = H / 2.0f, ink = 2.5f;
  const Contour shape = RoundRect(0.5f, 0.5f, W - 0.5f, H - 0.5f, r - 0.5f);
  const Path clip(shape);
  c.Fill(clip, kInk);
  const Contour inner = RoundRect(ink, ink, W - ink, H - ink, r - ink);
  c.Fill(Path(inner), tone.lip);
  // Stops 5 pixels above the lip-coloured shape, leaving the lip visible as a darker lower edge.
  c.Fill(Path(RoundRect(ink, ink, W - ink, H - ink - 5, r - ink)), tone.face);
  if (stripes) {
    Path band;
    // Bands 14 pixels wide repeat every 34 and lean by their full height, 45 degrees. Beginning at
    // -H lets the first band's top start at x = 0, so the left end is not bare; the clip to the
    // inner shape keeps them off the ink.
    for (float x = -H; x < W + H; x += 34) band.Add(Contour{{x, H}, {x + 14, H}, {x + 14 + H, 0}, {x + H, 0}});
    c.Fill(band, Solid(WithAlpha(tone.rim, 0.45f)), Path(inner));
  }
  c.Fill(Path(RoundRect(r * 0.6f, ink + 2, W - r * 0.6f, ink + 2 + H * 0.24f, H * 0.12f)), Color{1, 1, 1, 0.55f});
  return c;
}

// Paint order builds the depth: shadow, tails, folds, then the band over their inner ends. For 360
// x 120 with a tail of 100, the band spans x 50 to 310 and the left tail 3 to 82, so tails and
// folds stay inside the 100 pixel borders and only plain band is stretched.
Canvas Ribbon(int w, int h, int tail, const Tone& band, const Tone& tails) {
  Canvas c(w, h);
  const float W = static_cast<float>(w), H = static_cast<float>(h), T = static_cast<float>(tail), m = 3;
  // The tails hang `drop` lower than the band; the fold between them is a small dark triangle.
  const float drop = std::round(H * 0.16f), bx0 = T * 0.5f, bx1 = W - bx0, by0 = m, by1 = H - m - 6 - drop;
  const float tx1 = T * 0.82f, ty0 = by0 + drop, ty1 = by1 + drop, notch = T * 0.24f;
  auto tailShape = [&](bool right) {
    auto X = [&](float x) { return right ? W - x : x; };
    Contour k{{X(tx1), ty0}, {X(m), ty0}, {X(m + notch), (ty0 + ty1) / 2}, {X(m), ty1}, {X(tx1), ty1}};
    // Mirroring reverses the direction the points run in; turning the order round gives both tails
    // the same winding in the combined path.
    if (right) k = Reversed(k);
    return k;
  };
  auto foldShape = [&](bool right) {
    auto X = [&](float x) { return right ? W - x : x; };
    // From the band's lower corner to the tail's inner bottom corner. It begins 3 pixels above the
    // band's edge so that the band, painted later, covers the seam.
    Contour k{{X(bx0), by1 - 3}, {X(tx1), by1 - 3}, {X(tx1), ty1}};
    if (right) k = Reversed(k);
    return k;
  };
  Path all(RoundRect(bx0, by0, bx1, by1, H * 0.09f));
  all.Add(tailShape(false)).Add(tailShape(true));
  // One shadow for band and tails together, so it does not darken where they overlap. The folds
  // lie within the tails and need none.
  SoftShadow(c, all, 4, 2, 0.28f);
  for (bool right : {false, true}) {
    Outlined(c, Path(tailShape(right)), Linear({0, ty0}, tails.face, {0, ty1}, tails.lip), 4);
    Outlined(c, Path(foldShape(right)), Shade(tails.lip, 0.7f), 4);
  }
  Slab s{band};
  s.radius = H * 0.09f, s.ink = 5, s.rim = 3, s.lip = 7, s.glossHeight = std::round(H * 0.14f), s.glossInset = 10;
  DrawSlab(c, bx0, by0, bx1, by1, s);
  return c;
}

namespace {

Canvas Panel() {
  Canvas c(128, 128);
  Slab s{tone::kCream};
  s.radius = 30, s.ink = 6, s.rim = 4, s.lip = 10, s.shadowDy = 6, s.shadowBlur = 3, s.shadowAlpha = 0.3f;
  DrawSlab(c, 4, 3, 124, 114, s);
  // A stitched seam just inside the edge, like a padded workshop mat.
  c.Fill(Stroke(RoundRect(18, 17, 110, 94, 16), 2.5f, true), WithAlpha(tone::kCream.lip, 0.7f));
  return c;
}

Canvas DarkPanel() {
  Canvas c(96, 96);
  Slab s{tone::kNight};
  s.radius = 22, s.ink = 4, s.rim = 2, s.lip = 4;
  DrawSlab(c, 2, 2, 94, 94, s);
  return c;
}

// The symbol is centred on the point DrawRoundButton returns rather than on the button's own
// centre, and is painted after the button so that it lies on top.
Canvas RoundButton(const Tone& tone, const std::function<void(Canvas&, Vec face, float size)>& symbol) {
  Canvas c(112, 112);
  const Vec face = DrawRoundButton(c, {56, 53}, 48, tone);
  symbol(c, face, 46);
  return c;
}

// `f` is the middle and `s` the nominal size. The shaft runs on into the head so no gap can open,
// and the closed stroke thickens the head's edges.
Path Arrow(Vec f, float s) {
  Path p = Stroke(Contour{{f.x + 0.34f * s, f.y}, {f.x - 0.1f * s, f.y}}, 0.28f * s, false);
  const Contour head{{f.x - 0.44f * s, f.y}, {f.x - 0.02f * s, f.y - 0.38f * s}, {f.x - 0.02f * s, f.y + 0.38f * s}};
  p.Add(head).Add(Stroke(head, 0.1f * s, true));
  return p;
}

// An open line of 17 points from `a0` to `a1` in radians; angle 0 points right, so a range such as
// -0.75 to 0.75 bulges to the right.
Contour ArcLine(Vec c, float r, float a0, float a1) {
  Contour k;
  for (int i = 0; i <= 16; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / 16;
    k.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return k;
}

// A speaker facing right, with sound waves when `waves`.
Path Speaker(Vec f, float s, bool waves) {
  // With waves the speaker moves left to make room for them; without, it moves right, because its
  // own shape reaches further to the left of `x`.
  const float x = f.x + (waves ? -0.14f : 0.12f) * s;
  Path p(RoundRect(x - 0.42f * s, f.y - 0.16f * s, x - 0.1f * s, f.y + 0.16f * s, 0.05f * s));
  p.Add(Contour{{x - 0.2f * s, f.y - 0.16f * s}, {x + 0.12f * s, f.y - 0.42f * s}, {x + 0.12f * s, f.y + 0.42f * s},
                {x - 0.2f * s, f.y + 0.16f * s}});
  if (waves) {
    // Both waves are centred on the mouth of the cone.
    const Vec o{x + 0.12f * s, f.y};
    p.Add(Stroke(ArcLine(o, 0.22f * s, -0.75f, 0.75f), 0.1f * s, false));
    p.Add(Stroke(ArcLine(o, 0.42f * s, -0.8f, 0.8f), 0.1f * s, false));
  }
  return p;
}

// A phone upright, with shaking marks on both sides when `shaking`.
Path Phone(Vec f, float s, bool shaking) {
  Path p(RoundRect(f.x - 0.2f * s, f.y - 0.4f * s, f.x + 0.2f * s, f.y + 0.4f * s, 0.08f * s));
  if (shaking)
    for (float side : {-1.0f, 1.0f}) {
      // The zigzag swings between 0.32 and 0.44 of `s` from the middle, clear of the phone's edge
      // at 0.2. `side` mirrors it.
      const float x0 = f.x + side * 0.32f * s, x1 = f.x + side * 0.44f * s;
      p.Add(Stroke(Contour{{x0, f.y - 0.26f * s}, {x1, f.y - 0.13f * s}, {x0, f.y}, {x1, f.y + 0.13f * s}, {x0, f.y + 0.26f * s}},
                   0.08f * s, false));
    }
  return p;
}

// Call it after the phone's Symbol with the same `f` and `s`: it paints the display and the round
// button onto that silhouette and would otherwise be covered.
void PhoneScreen(Canvas& c, Vec f, float s, Color screen) {
  c.Fill(Path(RoundRect(f.x - 0.12f * s, f.y - 0.3f * s, f.x + 0.12f * s, f.y + 0.2f * s, 0.03f * s)), screen);
  c.Fill(Path(Circle({f.x, f.y + 0.3f * s}, 0.045f * s)), screen);
}

// The red bar across a switched-off toggle.
void Slash(Canvas& c, Vec f, float s) {
  const Path bar = Stroke(Contour{{f.x - 0.42f * s, f.y - 0.42f * s}, {f.x + 0.42f * s, f.y + 0.42f * s}}, 0.13f * s, false);
  Outlined(c, bar, Hex(0xFF3B30), 3.5f);
}

Canvas AdBadge() {
  Canvas c(72, 56);
  DrawAdBadge(c, 2, 2, 68, 52);
  return c;
}

Canvas SoftShadowPicture() {
  Canvas c(128, 48);
  // The ellipse leaves 12 pixels free at the sides and 11 above and below, room for the blur to
  // fade out before the canvas cuts it.
  c.Fill(Path(Ellipse({64, 24}, 52, 13)), Color{0.05f, 0.04f, 0.1f, 0.55f});
  c.Blur(4);
  return c;
}

Canvas Glow() {
  Canvas c(128, 128);
  c.Fill(Path(Rect(0, 0, 128, 128)), [](float x, float y) {
    // Dividing by 63 rather than 64 brings the alpha to zero just inside the border, so the glow
    // shows no straight edge. Squaring makes it fall quickly at first: halfway out, a quarter is
    // left.
    const float t = std::clamp(std::hypot(x - 64, y - 64) / 63.0f, 0.0f, 1.0f);
    return Color{1, 1, 1, (1 - t) * (1 - t)};
  });
  return c;
}

Canvas LightRays() {
  constexpr int kSize = 512, kRays = 16;
  Canvas c(kSize, kSize);
  const float half = kSize / 2.0f;
  c.Fill(Path(Rect(0, 0, kSize, kSize)), [=](float x, float y) {
    const float dx = x - half, dy = y - half, r = std::hypot(dx, dy) / half;
    // Outside the circle 1 - r would be negative, and a fractional power of that is not a number.
    if (r >= 1) return Color{};
    // Rays: the bright half of a cosine around the circle, with soft sides; a warm core.
    const float wave = std::cos(static_cast<float>(kRays) * std::atan2(dy, dx));
    // The ray is clear up to a wave of 0.05 and full from 0.45, which leaves soft sides between.
    const float ray = std::clamp((wave - 0.05f) * 2.5f, 0.0f, 1.0f);
    const float fade = std::pow(1 - r, 1.4f);
    const float core = std::clamp(1 - r / 0.28f, 0.0f, 1.0f);
    // The core adds 0.7 at the centre even between rays; where a ray adds 0.85 as well, the sum is
    // clamped to 1.
    const float a = std::clamp(ray * fade * 0.85f + core * 0.7f, 0.0f, 1.0f);
    return Color{1.0f, 0.97f, 0.82f, a};
  });
  return c;
}

Canvas White(int w, int h, float radius) {
  Canvas c(w, h);
  c.Fill(Path(RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), radius)), Hex(0xFFFFFF));
  return c;
}

}  // namespace

void AddCommonArt(UiSpriteSet& set) {
  const Border button = Border::All(kButtonBorder);
  // The last border is larger because the seam's lower corners end 128 - 94 + 16 = 50 pixels above
  // the picture's bottom, against 34 at the sides.
  set.Add("common/panel.png", Panel(), "big popup background (cream, stitched seam, soft shadow)", {44, 44, 44, 52});
  set.Add("common/panel_dark.png", DarkPanel(), "see-through dark background of HUD bars and boxes", Border::All(30));
  set.Add("common/title_ribbon.png", Ribbon(360, 120, 100, tone::kRed, tone::kOrange),
          "ribbon behind a popup's title; use at its own height", Border::Sideways(100, 100));
  set.Add("common/button_green.png", SlicedButton(tone::kGreen), "main action, confirm", button);
  set.Add("common/button_yellow.png", SlicedButton(tone::kYellow), "buy, collect", button);
  set.Add("common/button_blue.png", SlicedButton(tone::kBlue), "secondary action", button);
  set.Add("common/button_red.png", SlicedButton(tone::kRed), "cancel, give up", button);
  set.Add("common/button_grey.png", SlicedButton(tone::kGrey), "disabled or not yet valid", button);

  set.Add("common/close.png", RoundButton(tone::kRed, [](Canvas& c, Vec f, float s) { Symbol(c, Cross(f, s * 0.56f, s * 0.22f), 4); }),
          "round close button (X)");
  set.Add("common/back.png", RoundButton(tone::kBlue, [](Canvas& c, Vec f, float s) { Symbol(c, Arrow(f, s), 4); }),
          "round back button (arrow left)");
  set.Add("common/settings.png",
          RoundButton(tone::kPurple, [](Canvas& c, Vec f, float s) { Symbol(c, Gear(f, s * 0.5f, 8, s * 0.16f), 4); }),
          "round settings button (gear)");
  set.Add("common/audio_on.png",
          RoundButton(tone::kBlue, [](Canvas& c, Vec f, float s) { Symbol(c, Speaker(f, s, true), 3.5f); }),
          "audio toggle, sound playing (the audio toggle's ON state means muted: show audio_off then)");
  set.Add("common/audio_off.png",
          RoundButton(tone::kGrey,
                      [](Canvas& c, Vec f, float s) {
                        Symbol(c, Speaker(f, s, false), 3.5f);
                        // The slash follows the symbol so that it crosses over it.
                        Slash(c, f, s);
                      }),
          "audio toggle, muted (speaker crossed)");
  set.Add("common/vibrate_on.png",
          RoundButton(tone::kBlue,
                      [](Canvas& c, Vec f, float s) {
                        Symbol(c, Phone(f, s, true), 3.5f);
                        PhoneScreen(c, f, s, tone::kBlue.lip);
                      }),
          "vibrate toggle, on (phone shaking)");
  set.Add("common/vibrate_off.png",
          RoundButton(tone::kGrey,
                      [](Canvas& c, Vec f, float s) {
                        Symbol(c, Phone(f, s, false), 3.5f);
                        PhoneScreen(c, f, s, tone::kGrey.lip);
                        Slash(c, f, s);
                      }),
          "vibrate toggle, off (phone crossed)");
  set.Add("common/ad_badge.png", AdBadge(), "\"watch an ad\" badge (play triangle in a film frame) on ad buttons");
  set.Add("common/soft_shadow.png", SoftShadowPicture(), "soft shadow under a prize, chariot or gift");
  set.Add("common/glow.png", Glow(), "white glow, fading out from the centre (tint it)");
  set.Add("common/light_rays.png", LightRays(), "light rays behind a prize; turn it slowly about its centre");
  set.Add("common/white.png", White(8, 8, 0), "white pixel block for tinted plain fills");
  // The border of 24 takes in the corner radius of 20.
  set.Add("common/rounded_white.png", White(64, 64, 20), "white rounded rectangle for tinted fills", Border::All(24));
}

}  // namespace artgen
