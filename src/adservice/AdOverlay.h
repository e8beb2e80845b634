#pragma once
// Draws what the simulated ad service has on screen over the game: banner strips, a native ad's
// rectangle and the full-screen interstitial or rewarded panel (title, a simple animated
// picture, the countdown and the close button). Text comes from the main font through a
// TextOverlay; when the font can not be opened everything is drawn without text. Main thread
// only; Release (or destroy) before the renderer goes.

#include "adservice/SimulatedAdService.h"
#include "engine/ui/TextOverlay.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace adservice {

class AdOverlay {
 public:
  // `fontPath`: a TrueType file or collection (face 0 is used); may be empty.
  explicit AdOverlay(std::string fontPath);
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;
  ~AdOverlay();

  // What Draw draws: everything, the banner strips alone (a phone keeps them on screen, under
  // the game's own curtains), or everything but the banners.
  enum class Part { All, Banners, OverBanners };
  // Draws onto `renderer` in reference coordinates (1080 x 1920, y down). Null draws nothing.
  void Draw(SDL_Renderer* renderer, const SimulatedAdService& service, Part part = Part::All);
  // Where the overlay's words come from: called with a key ("Ad.Overlay.Title", ...) and the
  // English text, it gives the text to show (the game's dictionary). Without it, the English.
  // "{0}" in a text stands for a number the overlay fills in.
  using Texts = std::function<std::string(std::string_view key, std::string_view english)>;
  void SetTexts(Texts texts) { _texts = std::move(texts); }
  // Frees the textures and fonts (they are made again on the next Draw).
  void Release();

  // False when the font could not be opened (after the first Draw tried).
  bool HasFont() const { return _text.HasFont(); }

 private:
  // The text of `key` (see SetTexts), with "{0}" replaced by `number` when one is given.
  std::string Text(std::string_view key, std::string_view english, int number = -1) const;
  void DrawPanel(SDL_Renderer* renderer, const SimulatedAdService& service);
  void DrawBanners(SDL_Renderer* renderer, const SimulatedAdService& service);
  void DrawNative(SDL_Renderer* renderer, const SimulatedAdService& service);

  engine::ui::TextOverlay _text;
  Texts _texts;
};

}  // namespace adservice
