#pragma once
// Where the simulated ads sit on screen, in reference coordinates as the renderer draws them:
// the reference screen, origin top-left, y down. Shared by the drawing and the tap test.

#include "engine/platform/ReferenceScreen.h"

namespace adservice {

struct OverlayRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool Contains(float px, float py) const {
    return px >= static_cast<float>(x) && px < static_cast<float>(x + w) && py >= static_cast<float>(y) &&
           py < static_cast<float>(y + h);
  }
};

struct OverlayLayout {
  static constexpr int kWidth = engine::kReferenceWidth;
  static constexpr int kHeight = engine::kReferenceHeight;
  static constexpr int kBannerHeight = 150;
  // The close button of a full-screen ad, top right.
  static constexpr OverlayRect kCloseButton{kWidth - 40 - 150, 40, 150, 150};
  static constexpr OverlayRect kFullScreen{0, 0, kWidth, kHeight};

  // A banner strip; `slot` 0 is the one nearest the edge, 1 the next (two banners on one side).
  static constexpr OverlayRect Banner(bool top, int slot) {
    const int offset = slot * kBannerHeight;
    return top ? OverlayRect{0, offset, kWidth, kBannerHeight}
               : OverlayRect{0, kHeight - kBannerHeight - offset, kWidth, kBannerHeight};
  }
};

}  // namespace adservice
