#include "engine/render/WorldRenderer.h"

#include "engine/Display.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float kRefWidth = static_cast<float>(Display::ReferenceWidth);
constexpr float kRefHeight = static_cast<float>(Display::ReferenceHeight);

// Draw order: sorting order up, z down (farther first), then scene and tree order.
bool DrawsBefore(int orderA, float zA, std::uint32_t seqA, int orderB, float zB, std::uint32_t seqB) {
  if (orderA != orderB) return orderA < orderB;
  if (zA != zB) return zA > zB;
  return seqA < seqB;
}

}  // namespace

void WorldRenderer::Draw(const Runtime& runtime) {
  const Camera2D* camera = Camera2D::Main(runtime);
  _items.clear();
  _batches.clear();
  _drawn = 0;
  if (camera == nullptr) return;
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < runtime.SceneCount(); ++i)
    if (const Scene* scene = runtime.GetScene(i))
      for (const auto& root : scene->Roots()) Collect(*root, 0.0f, sequence);
  DrawCollected(_textures->Renderer(), *camera);
}

void WorldRenderer::Draw(std::span<Scene* const> scenes, const Camera2D& camera) {
  _items.clear();
  _batches.clear();
  _drawn = 0;
  std::uint32_t sequence = 0;
  for (const Scene* scene : scenes)
    if (scene != nullptr)
      for (const auto& root : scene->Roots()) Collect(*root, 0.0f, sequence);
  DrawCollected(_textures->Renderer(), camera);
}

void WorldRenderer::Collect(const Node& node, float parentZ, std::uint32_t& sequence) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  const float z = parentZ + node.Z();
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const auto* sprite = dynamic_cast<const SpriteRenderer*>(node.ComponentAt(i));
    if (sprite == nullptr || !sprite->Enabled() || sprite->Sprite().empty()) continue;
    // Runs of one picture (a wall of bricks) look the texture up once.
    const TextureCache::Texture* texture = nullptr;
    if (!_items.empty() && _items.back().sprite->Sprite() == sprite->Sprite())
      texture = _items.back().texture;
    else
      texture = _textures->Get(sprite->Sprite());
    if (texture == nullptr) continue;
    _items.push_back(Item{sprite, texture, sprite->SortingOrder(), z, sequence++});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.GetChild(i), z, sequence);
}

void WorldRenderer::DrawCollected(SDL_Renderer* renderer, const Camera2D& camera) {
  if (renderer == nullptr) return;
  const engine::Color bg = camera.BackgroundColor();
  SDL_SetRenderDrawColor(renderer, Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), Color::ToByte(bg.a));
  const SDL_Rect area{0, 0, Display::ReferenceWidth, Display::ReferenceHeight};
  SDL_RenderFillRect(renderer, &area);

  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    return DrawsBefore(a.order, a.z, a.sequence, b.order, b.z, b.sequence);
  });

  const std::size_t count = _items.size();
  if (_vertices.size() < count * 4) _vertices.resize(count * 4);
  if (_indices.size() < count * 6) {
    const std::size_t from = _indices.size() / 6;
    _indices.resize(count * 6);
    // Every batch starts at its own first vertex, so one pattern serves every batch.
    for (std::size_t k = from; k < count; ++k) {
      const int v = static_cast<int>(k * 4);
      int* out = &_indices[k * 6];
      out[0] = v;
      out[1] = v + 1;
      out[2] = v + 2;
      out[3] = v + 2;
      out[4] = v + 3;
      out[5] = v;
    }
  }

  const Vec2 eye = camera.GetNode().WorldPosition();
  const float ppu = camera.PixelsPerUnit();
  for (const Item& item : _items) {
    const SpriteRenderer& sprite = *item.sprite;
    const Vec2 size = sprite.ResolvedSize(item.texture->width, item.texture->height);
    const Vec2 pivot = sprite.Pivot();
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    const Vec2 local[4] = {{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
    const Affine2 world = sprite.GetNode().WorldMatrix();

    SDL_FPoint screen[4];
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (int c = 0; c < 4; ++c) {
      const Vec2 w = world.Apply(local[c]);
      screen[c] = {kRefWidth * 0.5f + (w.x - eye.x) * ppu, kRefHeight * 0.5f - (w.y - eye.y) * ppu};
      minX = std::min(minX, screen[c].x);
      maxX = std::max(maxX, screen[c].x);
      minY = std::min(minY, screen[c].y);
      maxY = std::max(maxY, screen[c].y);
    }
    if (maxX < 0.0f || minX > kRefWidth || maxY < 0.0f || minY > kRefHeight) continue;

    const engine::Color tint = sprite.Color();
    const SDL_Color colour{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
    const float u0 = sprite.FlipX() ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const float vBottom = sprite.FlipY() ? 0.0f : 1.0f;
    const float vTop = 1.0f - vBottom;
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};

    SDL_Vertex* out = &_vertices[_drawn * 4];
    for (int c = 0; c < 4; ++c) out[c] = SDL_Vertex{screen[c], colour, uv[c]};

    if (_batches.empty() || _batches.back().texture != item.texture->texture)
      _batches.push_back(Batch{item.texture->texture, _drawn, 0});
    ++_batches.back().spriteCount;
    ++_drawn;
  }

  for (const Batch& batch : _batches)
    SDL_RenderGeometry(renderer, batch.texture, &_vertices[batch.firstSprite * 4], static_cast<int>(batch.spriteCount * 4),
                       _indices.data(), static_cast<int>(batch.spriteCount * 6));
}

}  // namespace engine
