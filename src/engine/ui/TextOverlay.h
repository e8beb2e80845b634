#pragma once
// Lines of text drawn straight onto an SDL renderer, over everything else: the pause screen and
// the simulated ad service's banners and panels. Not widgets: no layout, no canvas, a string
// centred on a point in the renderer's coordinates.
//
// The font (a TrueType file or collection, face 0) is opened through Font on the first draw;
// when it can not be opened, `onNoFont` is called once with the reason and nothing is drawn
// (HasFont() false) until Release. Rendered strings are kept as white textures per
// (text, pixel size), the colour applied as a modulation; the cache is emptied when the
// renderer changes and when it grows past kMaxCached strings. Main thread only; Release (or
// destroy) before the renderer goes.

#include "engine/ui/Font.h"

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

class TextOverlay {
 public:
  static constexpr std::size_t kMaxCached = 64;
  using Report = std::function<void(const std::string& reason)>;

  // An empty `fontPath` draws no text and reports nothing.
  TextOverlay(std::string fontPath, Report onNoFont);
  TextOverlay(const TextOverlay&) = delete;
  TextOverlay& operator=(const TextOverlay&) = delete;
  ~TextOverlay();

  // Draws `text` at `size` pixels centred on (centreX, centreY). Empty text or no font draws
  // nothing.
  void DrawCentred(SDL_Renderer* renderer, const std::string& text, int size, int centreX, int centreY,
                   SDL_Color colour = SDL_Color{255, 255, 255, 255});
  // True once a draw has opened the font.
  bool HasFont() const { return _font != nullptr; }
  // Frees the textures and closes the font (opened again, and reported again, on the next draw).
  void Release();

 private:
  bool EnsureFont();
  void ClearCache();

  std::string _fontPath;
  Report _onNoFont;
  bool _fontTried = false;
  std::shared_ptr<Font> _font;
  SDL_Renderer* _cacheRenderer = nullptr;
  std::map<std::pair<std::string, int>, SDL_Texture*> _cache;
};

}  // namespace engine::ui
