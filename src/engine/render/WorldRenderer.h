#pragma once
// Draws the sprites of the loaded scenes through the main camera.
//
// Draw(): clears the reference area (0..1080 x 0..1920) to the main camera's background, then
// draws every SpriteRenderer that is enabled, on a node active in the hierarchy, with a picture
// the TextureCache can give, in the order SpriteRenderer.h describes. Consecutive sprites with
// the same texture go out in ONE SDL_RenderGeometry call (4 vertices and 6 indices a sprite,
// vertex colour = tint), so a wall of bricks costs one call per texture. Sprites wholly outside
// the camera's view are skipped. Without a main camera nothing is drawn (not even the clear).
//
// The buffers (sprite list, vertices, indices) are kept between frames and only grow, so a frame
// in steady state allocates nothing. Main thread only; the renderer must be the TextureCache's.

#include "engine/render/TextureCache.h"
#include "engine/Vec2.h"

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
  // One geometry call of the last frame: `spriteCount` sprites starting at sprite `firstSprite`
  // (vertices 4 x firstSprite onward) with one texture.
  struct Batch {
    SDL_Texture* texture = nullptr;
    std::size_t firstSprite = 0;
    std::size_t spriteCount = 0;
  };

  // The cache must outlive the renderer object.
  explicit WorldRenderer(TextureCache& textures) : _textures(&textures) {}

  // Draws the scenes of `runtime` through Camera2D::Main(runtime) onto the cache's renderer.
  void Draw(const Runtime& runtime);
  // Draws `scenes` (in this order) through `camera`; for tests and tools.
  void Draw(std::span<Scene* const> scenes, const Camera2D& camera);

  // Geometry calls, sprites and batches of the last Draw.
  int LastFrameDrawCalls() const { return static_cast<int>(_batches.size()); }
  std::size_t LastFrameSpriteCount() const { return _drawn; }
  const std::vector<Batch>& LastFrameBatches() const { return _batches; }
  // The last frame's vertices: 4 per drawn sprite in draw order (reference pixels, y down):
  // corners bottom-left, bottom-right, top-right, top-left of the picture.
  std::span<const SDL_Vertex> LastFrameVertices() const { return {_vertices.data(), _drawn * 4}; }

  TextureCache& Textures() const { return *_textures; }

 private:
  struct Item {
    const SpriteRenderer* sprite;
    const TextureCache::Texture* texture;
    int order;
    float z;
    std::uint32_t sequence;  // scene order, then tree order
  };
  void Collect(const Node& node, float parentZ, std::uint32_t& sequence);
  void DrawCollected(SDL_Renderer* renderer, const Camera2D& camera);

  TextureCache* _textures;
  std::vector<Item> _items;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Batch> _batches;
  std::size_t _drawn = 0;
};

}  // namespace engine
