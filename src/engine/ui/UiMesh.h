#pragma once
// The geometry of one UI frame: quads in draw order, merged into batches.
//
// AddQuad takes a quad in reference pixels with y up (the UI's space), corners bottom-left,
// bottom-right, top-right, top-left, with their texture coordinates (0..1, v down as SDL has
// them), one colour and an optional clip rect. It writes renderer coordinates (y down) into the
// vertex list; a clipped quad is cut to the clip rect on the CPU, texture coordinates
// interpolated, so it stays in its batch. Consecutive quads with the same texture (nullptr: a
// plain coloured quad) form one batch, drawn by Submit in ONE SDL_RenderGeometry call. Indices
// are relative to their batch's first vertex. Buffers only grow, so a frame like the last one
// allocates nothing. Main thread only.

#include "engine/Vec2.h"
#include "engine/ui/Rect.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace engine::ui {

class UiMesh {
 public:
  struct Batch {
    SDL_Texture* texture = nullptr;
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
  // One SDL_RenderGeometry call per batch.
  void Submit(SDL_Renderer* renderer) const;

  std::span<const SDL_Vertex> Vertices() const { return _vertices; }
  std::span<const int> Indices() const { return _indices; }
  const std::vector<Batch>& Batches() const { return _batches; }
  // Quads added since Clear (a clipped quad counts once).
  std::size_t QuadCount() const { return _quads; }

 private:
  // Appends a convex polygon (UI space) as a triangle fan.
  void AddPolygon(SDL_Texture* texture, const Vec2* positions, const SDL_FPoint* uvs, std::size_t count, SDL_Color colour);

  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Batch> _batches;
  std::size_t _quads = 0;
};

}  // namespace engine::ui
