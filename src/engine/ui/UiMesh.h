#pragma once
// The geometry of one UI frame: quads in draw order, gathered into as few batches as the order
// allows.
//
// AddQuad takes a quad in reference pixels with y up (the UI's space), corners bottom-left,
// bottom-right, top-right, top-left, with their texture coordinates (0..1, v down as SDL has
// them), one colour and an optional clip rect; a clipped quad is cut to the clip rect on the CPU,
// texture coordinates interpolated. Quads with the same texture (nullptr: a plain coloured quad)
// share a batch, drawn in ONE SDL_RenderGeometry call: a quad joins the latest batch of its
// texture unless it overlaps something drawn in a later batch (then it starts a new batch at the
// end). So overlapping quads keep their order while, say, the flags, names and backgrounds of a
// list's rows each go out in one call. Finish() lays the batches out one after the other in
// renderer coordinates (y down), indices relative to their batch's first vertex. Submit draws
// them: one geometry call a batch, except on a software renderer, where a quad that is an exact
// rectangle goes out as a rectangle copy or fill in its place in the batch (DrawShortcuts.h);
// a batch of an opaque picture whose quads are all at full alpha is drawn without blending.
//
// A plain coloured quad over the whole screen (a popup's dimmer) closes the batches before it:
// nothing added after it joins them, so those batches, BackdropBatches() of them, draw all that
// lies under the dimmer and the dimmer itself, and may be drawn apart from the rest (a kept
// picture of them, KeptPicture.h, while they stay the same: DescribeTo).
// Buffers only grow, so a frame like the last one allocates nothing. Main thread only.

#include "engine/math/Vec2.h"
#include "engine/render/DrawKey.h"
#include "engine/ui/Rect.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::ui {

class UiMesh {
 public:
  struct Batch {
    SDL_Texture* texture = nullptr;
    bool opaque = true;      // every quad shows an opaque part of its picture
    Uint8 lowestAlpha = 255;  // of its quads' colours
    Rect bounds;  // of its quads (reference pixels, y up)
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    std::size_t quadCount = 0;
  };

  // Forgets the last frame's geometry (keeps the memory).
  void Clear();
  // Adds one quad; nothing when it lies wholly outside `clip`. `opaque`: the part of the picture
  // it shows has no transparent pixel (TextureCache::Texture::OpaqueIn), so at full alpha it
  // needs no blending.
  void AddQuad(SDL_Texture* texture, bool opaque, const std::array<Vec2, 4>& corners,
               const std::array<SDL_FPoint, 4>& uvs, SDL_Color colour, const Rect* clip);
  // Lays out the vertices and indices batch by batch; call after the last AddQuad.
  void Finish();
  // Draws the batches in order (after Finish): one SDL_RenderGeometry call per batch, or on a
  // software renderer its exact rectangles as copies and fills between the geometry calls of
  // the rest.
  void Submit(SDL_Renderer* renderer) const;
  // The same for batches [first, end) only (end clamped to the batch count).
  void Submit(SDL_Renderer* renderer, std::size_t first, std::size_t end) const;

  // After Finish: the batches up to and including the one that ends with the last plain quad
  // over the whole screen; 0 when there is no such quad.
  std::size_t BackdropBatches() const { return _backdropEnd; }
  // Writes into `key` what batches [0, end) draw: their textures, blending, vertices and indices.
  void DescribeTo(DrawKey& key, std::size_t end) const;

  // After Finish: batches in draw order, their vertices (renderer coordinates) and indices.
  std::span<const SDL_Vertex> Vertices() const { return _vertices; }
  std::span<const int> Indices() const { return _indices; }
  const std::vector<Batch>& Batches() const { return _batches; }
  // Quads added since Clear (a clipped quad counts once).
  std::size_t QuadCount() const { return _quads.size(); }

 private:
  struct Quad {
    std::uint32_t firstVertex;  // in _staged
    std::uint32_t vertexCount;  // 4, or up to 8 when clipped
    std::uint32_t batch;
    bool opaque;
  };
  // Where one quad's vertices and indices lie inside its batch (after Finish).
  struct Span {
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    bool opaque;
  };
  // Adds a convex polygon (UI space) to the staged quads and picks its batch.
  void AddPolygon(SDL_Texture* texture, bool opaque, const Vec2* positions, const SDL_FPoint* uvs, std::size_t count,
                  SDL_Color colour);
  std::uint32_t BatchFor(SDL_Texture* texture, const Rect& bounds);
  // One batch with its rectangles as copies and fills, the rest as geometry in between.
  void SubmitWithRectCopies(SDL_Renderer* renderer, const Batch& batch, std::size_t firstSpan) const;

  std::vector<SDL_Vertex> _staged;  // in the order quads were added, UI space
  std::vector<Quad> _quads;
  std::vector<Batch> _batches;
  struct Fill {
    std::size_t vertices = 0;
    std::size_t indices = 0;
    std::size_t quads = 0;
  };
  std::vector<Fill> _fill;  // per batch: written so far, while Finish lays them out
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Span> _spans;           // batch by batch, each batch's quads in order
  std::vector<std::size_t> _firstSpan;  // per batch
  std::size_t _sealed = 0;       // batches no later quad may join
  std::size_t _backdropEnd = 0;  // BackdropBatches
};

}  // namespace engine::ui
