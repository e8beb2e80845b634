/*
 * Paints the ad service's current state with SDL rectangles, lines and text, reading it through
 * the service's const getters on each Draw and keeping no copy of it. Draw saves the renderer's
 * state, paints the banners, then the native ad, then the full-screen panel, so later layers cover
 * earlier ones, and puts the state back. Fixed positions come from OverlayLayout, which the
 * service also tests taps against, so the close button is drawn where it reacts. Words pass
 * through Text, which asks the dictionary if one is set and fills in a number, before the
 * TextOverlay draws them.
 */
#include "adservice/AdOverlay.h"

#include "adservice/OverlayLayout.h"

#include <cmath>
#include <numbers>

namespace adservice {
namespace {

constexpr int kSmallPoints = 48;
constexpr int kBigPoints = 84;

SDL_Rect ToSdl(const OverlayRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

void Fill(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &r);
}

void Frame(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c, int thickness) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  // Each pass outlines a rectangle one pixel further in, so the border grows inward and stays
  // inside `r`. The break ends the loop once a small rectangle has no inside left.
  for (int i = 0; i < thickness; ++i) {
    SDL_Rect inner{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    if (inner.w <= 0 || inner.h <= 0) break;
    SDL_RenderDrawRect(renderer, &inner);
  }
}

// A thick cross inside `r`, the close mark when there is no font.
void Cross(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const int m = r.w / 4;
  // Nine copies of each diagonal, shifted sideways by -4 to 4, make the stroke thick. For the
  // 150-wide close button the margin `m` is 37.
  for (int d = -4; d <= 4; ++d) {
    SDL_RenderDrawLine(renderer, r.x + m + d, r.y + m, r.x + r.w - m + d, r.y + r.h - m);
    SDL_RenderDrawLine(renderer, r.x + r.w - m + d, r.y + m, r.x + m + d, r.y + r.h - m);
  }
}

SDL_Color Hue(float t) {
  auto channel = [t](float phase) {
    return static_cast<Uint8>(127.5f + 127.5f * std::sin(t + phase));
  };
  return SDL_Color{channel(0.0f), channel(2.094f), channel(4.189f), 255};
}

}  // namespace

AdOverlay::AdOverlay(std::string fontPath)
    : _text(std::move(fontPath), [](const std::string& reason) {
        engine::JavaBridge::WriteLog(engine::JavaBridge::LogLevel::Warning, "Ad service: text is off: " + reason);
      }) {}

AdOverlay::~AdOverlay() { Release(); }

void AdOverlay::Release() { _text.Release(); }

std::string AdOverlay::Text(std::string_view key, std::string_view english, int number) const {
  std::string text = _texts ? _texts(key, english) : std::string(english);
  // Zero is filled in like any other number; a negative one, the default, means there is none.
  // Just the first "{0}" is replaced, and a text without it is left as it is. "Banner {0}" with 2
  // gives "Banner 2".
  if (number >= 0)
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

void AdOverlay::Draw(SDL_Renderer* renderer, const SimulatedAdService& service, Part part) {
  if (renderer == nullptr) return;
  // The fills below use partial alpha and need blend mode, so the caller's mode and colour are
  // read first and restored at the end. An early return added in between would leak the overlay's
  // state into the game's drawing.
  SDL_BlendMode oldMode = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawBlendMode(renderer, &oldMode);
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  // A call with Banners followed by one with OverBanners paints the same layers in the same order
  // as All, which lets the caller draw something in between.
  if (part != Part::OverBanners) DrawBanners(renderer, service);
  if (part != Part::Banners) {
    DrawNative(renderer, service);
    DrawPanel(renderer, service);
  }

  SDL_SetRenderDrawBlendMode(renderer, oldMode);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void AdOverlay::DrawBanners(SDL_Renderer* renderer, const SimulatedAdService& service) {
  int used[2] = {0, 0};  // strips already on the bottom (0) and the top (1)
  for (int index = 1; index <= 2; ++index) {
    const SimulatedAdService::Banner& banner = service.GetBanner(index);
    if (!banner.shown) continue;
    const int side = banner.top ? 1 : 0;
    // Hidden banners take no slot, so the strips stack without gaps. With both at the bottom of
    // the 1920-high screen, banner 1 is at y 1770 and banner 2 at 1620; hide banner 1 and banner 2
    // drops to 1770.
    const SDL_Rect strip = ToSdl(OverlayLayout::Banner(banner.top, used[side]++));
    Fill(renderer, strip, index == 1 ? SDL_Color{40, 110, 200, 235} : SDL_Color{200, 120, 40, 235});
    Frame(renderer, strip, SDL_Color{255, 255, 255, 200}, 4);
    _text.DrawCentred(renderer, Text("Ad.Overlay.Banner", "Banner {0}", index), kSmallPoints, strip.x + strip.w / 2,
             strip.y + strip.h / 2, SDL_Color{255, 255, 255, 255});
  }
}

void AdOverlay::DrawNative(SDL_Renderer* renderer, const SimulatedAdService& service) {
  // SDL wants the top edge, the request gives the bottom one: y 100 with height 300 is drawn from
  // 1920 - 100 - 300 = 1520.
  const auto& native = service.GetNative();
  if (!native) return;
  // The request is in screen units with y up from the bottom.
  const SDL_Rect rect{native->x, OverlayLayout::kHeight - native->y - native->height, native->width, native->height};
  Fill(renderer, rect, SDL_Color{60, 160, 90, 220});
  Frame(renderer, rect, SDL_Color{255, 255, 255, 220}, 3);
  _text.DrawCentred(renderer, native->type == 2 ? Text("Ad.Overlay.NativeFeed", "Native feed") : Text("Ad.Overlay.NativeAd", "Native ad"), kSmallPoints, rect.x + rect.w / 2,
           rect.y + rect.h / 2, SDL_Color{255, 255, 255, 255});
}

void AdOverlay::DrawPanel(SDL_Renderer* renderer, const SimulatedAdService& service) {
  const auto showing = service.CurrentAd();
  if (showing == SimulatedAdService::Showing::None) return;
  const bool rewarded = showing == SimulatedAdService::Showing::Rewarded;
  const float t = service.Clock();
  const SDL_Color white{255, 255, 255, 255};

  Fill(renderer, ToSdl(OverlayLayout::kFullScreen), SDL_Color{16, 18, 30, 240});
  _text.DrawCentred(renderer, Text("Ad.Overlay.Title", "Advertisement"), kBigPoints, OverlayLayout::kWidth / 2, 260, white);
  _text.DrawCentred(renderer, rewarded ? Text("Ad.Overlay.Rewarded", "Rewarded video") : Text("Ad.Overlay.Interstitial", "Interstitial"), kSmallPoints, OverlayLayout::kWidth / 2, 360,
           SDL_Color{180, 190, 210, 255});

  // The picture: a ring of coloured blocks turning about a pulsing core.
  const int cx = OverlayLayout::kWidth / 2;
  const int cy = 960;
  const int blocks = 12;
  for (int i = 0; i < blocks; ++i) {
    // The blocks stand 30 degrees apart on a circle of radius 260 and turn by 1.6 radians a
    // second. Adding `i` to the size's phase makes neighbours swell between 50 and 90 out of step.
    const float angle = t * 1.6f + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / blocks;
    const int x = cx + static_cast<int>(std::cos(angle) * 260.0f);
    const int y = cy + static_cast<int>(std::sin(angle) * 260.0f);
    const int size = 70 + static_cast<int>(20.0f * std::sin(t * 3.0f + static_cast<float>(i)));
    Fill(renderer, SDL_Rect{x - size / 2, y - size / 2, size, size}, Hue(t + static_cast<float>(i) * 0.5f));
  }
  const int core = 150 + static_cast<int>(40.0f * std::sin(t * 2.0f));
  Fill(renderer, SDL_Rect{cx - core / 2, cy - core / 2, core, core}, Hue(t * 0.7f + 3.0f));

  const int left = service.CountdownSecondsLeft();
  if (rewarded) {
    _text.DrawCentred(renderer, left > 0 ? Text("Ad.Overlay.RewardIn", "Reward in {0}", left) : Text("Ad.Overlay.RewardEarned", "Reward earned"), kBigPoints,
             OverlayLayout::kWidth / 2, 1500, white);
  }

  const SDL_Rect close = ToSdl(OverlayLayout::kCloseButton);
  const bool active = service.CloseButtonActive();
  Fill(renderer, close, active ? SDL_Color{200, 60, 60, 255} : SDL_Color{90, 90, 100, 255});
  Frame(renderer, close, white, 4);
  if (active) {
    // The title drawn above has already made the TextOverlay try its font, so HasFont has its
    // answer by now.
    if (HasFont()) _text.DrawCentred(renderer, "X", kBigPoints, close.x + close.w / 2, close.y + close.h / 2, white);
    else Cross(renderer, close, white);
  } else {
    // Only an interstitial still counting down gets here, since a rewarded ad's button is active
    // throughout, so `left` is at least 1.
    _text.DrawCentred(renderer, std::to_string(left), kBigPoints, close.x + close.w / 2, close.y + close.h / 2, white);
  }
}

}  // namespace adservice
