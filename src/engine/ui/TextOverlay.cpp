/*
 * Draws centred strings from a cache of white textures, opening the font on the first draw that
 * needs it. DrawCentred checks the font, drops textures of another renderer, then finds or renders
 * the string and tints it. Release returns everything to the unopened state.
 */
#include "engine/ui/TextOverlay.h"

namespace engine::ui {

TextOverlay::TextOverlay(std::string fontPath, Report onNoFont)
    : _fontPath(std::move(fontPath)), _onNoFont(std::move(onNoFont)) {}

TextOverlay::~TextOverlay() { Release(); }

void TextOverlay::Release() {
  ClearCache();
  _cacheRenderer = nullptr;
  _font.reset();
  _fontTried = false;
}

void TextOverlay::ClearCache() {
  for (auto& [key, texture] : _cache) SDL_DestroyTexture(texture);
  _cache.clear();
}

bool TextOverlay::EnsureFont() {
  // A failed attempt is remembered too, so a bad path is not tried again on every draw.
  if (_fontTried) return _font != nullptr;
  _fontTried = true;
  if (_fontPath.empty()) return false;
  std::string error;
  _font = Font::FromFile(_fontPath, &error);
  if (_font == nullptr && _onNoFont) _onNoFont(error);
  return _font != nullptr;
}

void TextOverlay::DrawCentred(SDL_Renderer* renderer, const std::string& text, int size, int centreX, int centreY,
                              SDL_Color colour) {
  if (renderer == nullptr || text.empty() || !EnsureFont()) return;
  // Textures belong to the renderer that made them. The size check comes before the lookup, so
  // once 64 strings are stored the next draw starts from an empty cache, even for a string it
  // held.
  if (renderer != _cacheRenderer || _cache.size() >= kMaxCached) {
    ClearCache();
    _cacheRenderer = renderer;
  }
  auto key = std::make_pair(text, size);
  SDL_Texture* texture = nullptr;
  if (auto it = _cache.find(key); it != _cache.end()) {
    texture = it->second;
  } else {
    TTF_Font* face = _font->Face(size);
    if (face == nullptr) return;
    // White, because colour modulation multiplies: one texture then serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return;
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return;
    _cache.emplace(std::move(key), texture);
  }
  int w = 0;
  int h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  const SDL_Rect at{centreX - w / 2, centreY - h / 2, w, h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
}

}  // namespace engine::ui
