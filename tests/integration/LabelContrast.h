#pragma once
// How well a button's label reads on its picture: the contrast ratio (1 to 21, the usual
// relative-luminance formula for sRGB) between the label's colour and the face of the button's
// picture as the PNG holds it (its centre pixel, where the label sits). 4.5:1 is the line for
// text that reads.

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace trevo_test {

inline double Luminance(double r, double g, double b) {
  auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast of `label` (a Text) on the picture of `button` (an Image), read from the picture's
// file under TREVO_TEST_ASSET_ROOT; 0 when either is missing or the picture can not be read.
inline double LabelContrast(const engine::Node* button, const engine::Node* label) {
  const auto* image = button != nullptr ? button->GetComponent<engine::ui::Image>() : nullptr;
  const auto* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr;
  if (image == nullptr || text == nullptr) return 0.0;
  SDL_Surface* loaded = IMG_Load((std::string(TREVO_TEST_ASSET_ROOT) + "/" + image->Sprite()).c_str());
  if (loaded == nullptr) return 0.0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return 0.0;
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
  const double face = Luminance(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0);
  SDL_FreeSurface(rgba);
  const engine::Color c = text->Color();
  const double ink = Luminance(c.r, c.g, c.b);
  return (std::max(face, ink) + 0.05) / (std::min(face, ink) + 0.05);
}

}  // namespace trevo_test
