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
// renderer coordinates (y down), indices relative to their batch's first vertex. Buffers only
// grow, so a frame like the last one allocates nothing. Main thread only.

#include "engine/Vec2.h"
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
    Rect bounds;  // of its quads (reference pixels, y up)
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
  };

  // Forgets the last frame's geometry (keeps the memory).
  void Clear();
  // Adds one quad; nothing when it lies wholly outside `clip`.
  void AddQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
               SDL_Color colour, const Rect* clip);
  // Lays out the vertices and indices batch by batch; call after the last AddQuad.
  void Finish();
  // One SDL_RenderGeometry call per batch (after Finish).
  void Submit(SDL_Renderer* renderer) const;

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
  };
  // Adds a convex polygon (UI space) to the staged quads and picks its batch.
  void AddPolygon(SDL_Texture* texture, const Vec2* positions, const SDL_FPoint* uvs, std::size_t count, SDL_Color colour);
  std::uint32_t BatchFor(SDL_Texture* texture, const Rect& bounds);

  std::vector<SDL_Vertex> _staged;  // in the order quads were added, UI space
  std::vector<Quad> _quads;
  std::vector<Batch> _batches;
  struct Fill {
    std::size_t vertices = 0;
    std::size_t indices = 0;
  };
  std::vector<Fill> _fill;  // per batch: written so far, while Finish lays them out
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace engine::ui
