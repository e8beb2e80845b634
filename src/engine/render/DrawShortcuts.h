#pragma once
// The cheap ways to put a quad on screen, for the world's sprites and the UI's quads alike.
//
// SDL's software renderer (a machine without a GPU, headless screenshots) fills textured
// triangles pixel by pixel with a costly set-up per triangle, several times slower than its
// rectangle copies and fills; a GPU renderer draws a batch of triangles in one call and is
// better left with it. So on a software renderer a quad that is an exact axis-aligned
// rectangle, upright and unflipped, of one colour, showing whole texels of its texture, goes out
// as SDL_RenderCopyF (its colour as the texture's colour and alpha modulation) or, without a
// texture, as SDL_RenderFillRectF; anything rotated, sheared, flipped or cut mid-texel keeps the
// triangles. On every renderer a picture without a single transparent pixel is drawn without
// blending whenever it is drawn at full alpha (tints of colour need no blending; only alpha
// does), which gives the same picture for less work. And a window drawn by the software
// renderer shows its pixels directly rather than through a GL texture (Display::Open).
//
// On a software renderer a part of the frame that holds still is also drawn once into a kept
// picture and copied from it afterwards (KeptPicture.h; the frame decides which parts).
//
// SetDrawShortcuts(false) draws every quad as triangles, blends every picture and shows a
// software window through GL (for a display opened after the call), as frames were drawn before
// these shortcuts; benchmarks and picture comparisons use it to put the two side by
// side. Main thread only.

#include <SDL.h>

namespace engine {

// Both shortcuts on (the default) or off, for every drawer from the next draw on.
void SetDrawShortcuts(bool on);
bool DrawShortcutsOn();

// True when exact rectangles should go to `renderer` as copies and fills: it is SDL's software
// renderer and the shortcuts are on. Null: false.
bool PrefersRectCopies(SDL_Renderer* renderer);

// Kept pictures on (the default) or off, for every frame from the next on: off draws every part
// of every frame, to compare the two (the other shortcuts stay as they are).
void SetKeptPictures(bool on);
// True when still parts of the frame should be kept as pictures on `renderer`: PrefersRectCopies
// and kept pictures on.
bool PrefersKeptPictures(SDL_Renderer* renderer);

// SDL_BLENDMODE_NONE for a picture without transparent pixels drawn at full `alpha` (0..255)
// while the shortcuts are on; SDL_BLENDMODE_BLEND otherwise.
SDL_BlendMode BlendModeFor(bool opaquePicture, Uint8 alpha);

// A quad seen as one rectangle copy: where it goes (renderer coordinates, y down), which texels
// it shows and in which colour.
struct RectQuad {
  SDL_FRect dst{};
  SDL_Rect src{};  // texels; empty for a plain coloured quad
  SDL_Color colour{};
};

// Reads `quad`, 4 vertices in the order bottom-left, bottom-right, top-right, top-left of the
// picture (renderer coordinates, y down, texture coordinates 0..1 with v down), as a rectangle
// copy of a texture of `textureWidth` x `textureHeight` texels (0 x 0: no texture, the texture
// coordinates are ignored). False when it is not one: rotated or sheared by more than a
// hundredth of a pixel, mirrored, of more than one colour, or showing a part of the texture
// that does not start and end on whole texels.
bool AsRectQuad(const SDL_Vertex* quad, int textureWidth, int textureHeight, RectQuad& out);

// Draws `quad` as a copy of `texture` (null: a filled rectangle in its colour), blended as
// BlendModeFor says. The texture's modulation and blend mode, and the renderer's draw blend mode,
// are back to white, opaque and blending afterwards, the resting state every drawer expects.
void DrawRectQuad(SDL_Renderer* renderer, SDL_Texture* texture, bool opaquePicture, const RectQuad& quad);

// SDL_RenderGeometry of `texture` (null: plain coloured triangles) with the blend mode of
// BlendModeFor(opaquePicture, lowestAlpha), `lowestAlpha` being the least vertex alpha of the
// call; the blend modes are put back to blending afterwards.
void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, bool opaquePicture, Uint8 lowestAlpha,
                  const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

}  // namespace engine
