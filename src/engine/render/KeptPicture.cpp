#include "engine/render/KeptPicture.h"

namespace engine {
namespace {

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

KeptPicture::~KeptPicture() { Forget(); }

void KeptPicture::Forget() {
  if (_texture != nullptr) SDL_DestroyTexture(_texture);
  _texture = nullptr;
  _renderer = nullptr;
  _width = _height = 0;
  _valid = false;
  _previousValid = false;
}

void KeptPicture::SetPixelFormat(Uint32 format) {
  if (format == _format) return;
  Forget();
  _format = format;
}

bool KeptPicture::Prepare(SDL_Renderer* renderer, int w, int h) {
  if (renderer == _renderer && _texture != nullptr && w == _width && h == _height) return true;
  if (_texture != nullptr) SDL_DestroyTexture(_texture);
  _texture = nullptr;
  _valid = false;
  if (!SDL_RenderTargetSupported(renderer)) return false;
  // The screen's own pixel format: the same blending and rounding, and a copy of plain rows.
  Uint32 format = _format;
  SDL_RendererInfo info{};
  if (format == SDL_PIXELFORMAT_UNKNOWN && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
    format = info.texture_formats[0];
  _texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (_texture == nullptr) return false;
  _renderer = renderer;
  _width = w;
  _height = h;
  return true;
}

bool KeptPicture::Redraw(SDL_Renderer* renderer, SDL_Color background, float sx, float sy,
                         const std::function<void()>& draw) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, _texture) != 0) return false;
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer);
  // A target starts at scale 1 over its own pixels; the part is drawn at the scale it has on
  // the target it stands for.
  SDL_RenderSetScale(renderer, sx, sy);
  if (draw) draw();
  SDL_SetRenderTarget(renderer, target);  // the screen's viewport and scale come back with it
  SDL_RenderSetScale(renderer, sx, sy);   // (a picture's target starts at scale 1 again)
  _scaleX = sx;
  _scaleY = sy;
  _background = background;
  return true;
}

KeptPicture::Drawn KeptPicture::Draw(SDL_Renderer* renderer, SDL_Color background, const DrawKey& key,
                                     const std::function<void()>& draw) {
  const auto direct = [&] {
    if (draw) draw();
    _previous = key;
    _previousValid = true;
    return Drawn::Direct;
  };
  if (renderer == nullptr) return Drawn::Direct;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  if (!(sx > 0.0f) || !(sy > 0.0f)) return direct();
  // At scale 1 the viewport reads in output pixels: where the reference screen lies.
  SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  SDL_Rect area{};
  SDL_RenderGetViewport(renderer, &area);
  SDL_RenderSetScale(renderer, sx, sy);
  const bool same = _valid && _renderer == renderer && area.w == _width && area.h == _height && sx == _scaleX &&
                    sy == _scaleY && SameColour(background, _background) && key == _key;
  Drawn drawn = Drawn::Reused;
  if (!same) {
    const bool stillSinceLastFrame = _previousValid && key == _previous;
    if (!stillSinceLastFrame || area.w <= 0 || area.h <= 0 || !Prepare(renderer, area.w, area.h)) {
      _valid = false;
      return direct();
    }
    if (!Redraw(renderer, background, sx, sy, draw)) {
      _valid = false;
      return direct();
    }
    _key = key;
    _valid = true;
    _previousValid = false;
    drawn = Drawn::Redrawn;
    ++_redraws;
  } else {
    ++_reuses;
  }
  // One opaque copy, pixel for pixel: at scale 1 the destination is in the viewport's pixels.
  SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
  const SDL_Rect whole{0, 0, _width, _height};
  SDL_RenderCopy(renderer, _texture, nullptr, &whole);
  SDL_RenderSetScale(renderer, sx, sy);
  return drawn;
}

}  // namespace engine
