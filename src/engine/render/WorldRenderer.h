#pragma once
// Draws the sprites of the loaded scenes through the main camera.
//
// Draw(): draws every SpriteRenderer that is enabled, on a node active in the hierarchy, with a
// picture the TextureCache can give, in the order SpriteRenderer.h describes. It does not clear:
// the frame's one clear is Display::BeginFrame's, in the main camera's BackgroundColor. Consecutive sprites with
// the same texture go out in ONE SDL_RenderGeometry call (4 vertices and 6 indices a quad,
// vertex colour = tint), so a wall of bricks costs one call per texture. A sprite is one quad
// unless it is more than kMaxQuadPixels reference pixels along a side on screen (a background):
// then it is cut into a grid of quads of at most that size (SDL's software triangle filler
// faults on very large triangles; the grid also lets off-screen parts be skipped). Sprites and
// cells wholly outside the camera's view are skipped. Without a main camera nothing is drawn.
// On a software renderer a sprite that stands upright and unflipped on screen is instead one
// quad drawn as a rectangle copy of its own (a batch with `copy` set), its tint as the
// texture's modulation (DrawShortcuts.h). A batch of an opaque picture whose sprites are all at
// full alpha is drawn without blending.
//
// A node with a Rigidbody2D is drawn at the body's pose between its last two physics steps
// (Rigidbody2D::DrawnPose, at the clock's FixedStepFraction), and its descendants go along with
// it (a descendant with a body of its own follows that body instead), so motion looks even at
// any display rate. Nothing is moved: the nodes keep the poses of the last step.
//
// The buffers (sprite list, vertices, indices) are kept between frames and only grow, so a frame
// in steady state allocates nothing. Main thread only; the renderer must be the TextureCache's.

#include "engine/math/Affine2.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawKey.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Camera2D;
class Node;
class Runtime;
class Scene;
class SpriteRenderer;

class WorldRenderer {
 public:
  static constexpr float kMaxQuadPixels = 256.0f;
  // Cells per side of one sprite at most; beyond that the cells grow past kMaxQuadPixels.
  static constexpr int kMaxCellsPerSide = 128;

  // One geometry call of the last frame: `quadCount` quads starting at quad `firstQuad`
  // (vertices 4 x firstQuad onward) with one texture.
  struct Batch {
    SDL_Texture* texture = nullptr;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    bool copy = false;        // one quad drawn as a rectangle copy
    bool opaque = false;      // the texture's picture has no transparent pixel
    Uint8 lowestAlpha = 255;  // of its sprites' tints
  };

  // The cache must outlive the renderer object.
  explicit WorldRenderer(TextureCache& textures) : _textures(&textures) {}

  // Draws the scenes of `runtime` through Camera2D::Main(runtime) onto the cache's renderer:
  // Build, then Submit.
  void Draw(const Runtime& runtime);
  // The frame's sprites laid out as quads and batches for the cache's renderer (the Last*
  // accessors below), without drawing them.
  void Build(const Runtime& runtime);
  // Draws what the last Build laid out, onto the cache's renderer.
  void Submit() const;
  // Writes into `key` what Submit would draw: textures, blending, vertices, rectangle copies.
  void DescribeTo(DrawKey& key) const;
  // Draws `scenes` (in this order) through `camera`, bodies `stepFraction` of the way from
  // their step before last to their last step (1: the nodes' poses); for tests and tools.
  void Draw(std::span<Scene* const> scenes, const Camera2D& camera, float stepFraction = 1.0f);

  // Geometry calls, sprites and batches of the last Draw.
  int LastFrameDrawCalls() const { return static_cast<int>(_batches.size()); }
  std::size_t LastFrameSpriteCount() const { return _drawn; }
  std::size_t LastFrameQuadCount() const { return _quads; }
  const std::vector<Batch>& LastFrameBatches() const { return _batches; }
  // The last frame's vertices: 4 per quad in draw order (reference pixels, y down): corners
  // bottom-left, bottom-right, top-right, top-left of the picture (of the cell, row by row from
  // the bottom-left, for a sprite cut into cells).
  std::span<const SDL_Vertex> LastFrameVertices() const { return {_vertices.data(), _quads * 4}; }

  TextureCache& Textures() const { return *_textures; }

 private:
  struct Item {
    const SpriteRenderer* sprite;
    const TextureCache::Texture* texture;
    int order;
    float z;
    std::uint32_t sequence;  // scene order, then tree order
    bool moved;              // drawn through `toDrawn` (the node is between two steps)
    Affine2 toDrawn;         // world pose of the node -> where it is drawn
  };
  void Collect(const Node& node, float parentZ, std::uint32_t& sequence, const Affine2* toDrawn);
  // Sorts the collected sprites and lays them out as quads and batches for `renderer`.
  void Layout(SDL_Renderer* renderer, const Camera2D& camera);
  // Room for `more` quads after the ones written; grows only.
  void Reserve(std::size_t more);

  TextureCache* _textures;
  float _stepFraction = 1.0f;
  std::vector<Item> _items;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Batch> _batches;
  std::vector<RectQuad> _copyRects;  // of the copy batches, in order
  std::size_t _drawn = 0;  // sprites
  std::size_t _quads = 0;
};

}  // namespace engine
