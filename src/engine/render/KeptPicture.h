#pragma once
// One part of the frame kept as a picture, for the parts that stay still for many frames: the
// hall under an open popup's dimmer, or a hall or a popup that nothing moves on. Each frame the
// caller describes what the part would draw (a DrawKey) and hands over how to draw it:
//   - when the key is the one the picture was drawn with, the picture is copied to the target
//     in one opaque copy, which on SDL's software renderer costs a fraction of drawing again;
//   - when the key is the one of the frame before (the part held still for a frame), the part
//     is drawn into the picture, kept, and copied;
//   - otherwise (the part moves) it is drawn straight onto the target, as without a keeper, and
//     only its key is kept. So a part that changes every frame costs no more than before.
//
// The picture covers the whole reference screen (1080 x 1920 units) at the size of the
// renderer's viewport, drawn at the renderer's scale, so `draw` draws in reference units as it
// would onto the target and gives the same pixels. The current target may be the screen or
// another keeper's picture (keepers nest). The picture is drawn again when the renderer, the
// viewport's size, the scale or `background` (the clear under the part) changes. Where the
// renderer can not draw into a texture `draw` goes straight onto the target every frame.
//
// The picture belongs to the renderer it was drawn on: call Forget() before that renderer is
// destroyed (the destructor frees it too, so destroy the keeper first). Main thread only.

#include "engine/render/DrawKey.h"

#include <SDL.h>

#include <cstddef>
#include <functional>

namespace engine {

class KeptPicture {
 public:
  enum class Drawn { Direct, Redrawn, Reused };

  KeptPicture() = default;
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // Puts the part on the current target as described above and says how.
  Drawn Draw(SDL_Renderer* renderer, SDL_Color background, const DrawKey& key, const std::function<void()>& draw);
  // The pixel format of the target the picture stands in for (the screen's), so that drawing
  // into the picture blends and rounds exactly as drawing onto the screen; UNKNOWN (the
  // default): the renderer's own first format. A new format frees the picture.
  void SetPixelFormat(Uint32 format);
  // Frees the picture and forgets the keys; the part is drawn straight until it holds still
  // again.
  void Forget();

  // Frames the picture was drawn, and frames it was copied as it was.
  std::size_t Redraws() const { return _redraws; }
  std::size_t Reuses() const { return _reuses; }

 private:
  // Makes or keeps a target texture of `w` x `h` pixels on `renderer`; false when it can not.
  bool Prepare(SDL_Renderer* renderer, int w, int h);
  // Draws the part into the picture; false when the renderer refused the target.
  bool Redraw(SDL_Renderer* renderer, SDL_Color background, float sx, float sy, const std::function<void()>& draw);

  SDL_Renderer* _renderer = nullptr;
  SDL_Texture* _texture = nullptr;
  int _width = 0;  // pixels
  int _height = 0;
  Uint32 _format = SDL_PIXELFORMAT_UNKNOWN;  // asked for
  // How the picture was drawn: the renderer's scale and the clear.
  float _scaleX = 0.0f;
  float _scaleY = 0.0f;
  SDL_Color _background{};
  bool _valid = false;  // the texture holds the drawing of `_key`
  DrawKey _key;         // of the picture
  DrawKey _previous;    // of the frame before, when it was drawn straight
  bool _previousValid = false;
  std::size_t _redraws = 0;
  std::size_t _reuses = 0;
};

}  // namespace engine
