/*
 * Turns the active sprites of scenes into sorted, batched quads and hands them to SDL. Collect
 * walks the node trees and records one item per drawable sprite. Layout sorts the items, projects
 * them onto the reference screen and fills the vertices, batches and copy rectangles, which Submit
 * then replays in order. Items and batches hold plain pointers to sprites and cached textures, so
 * nodes and textures must outlive the steps that use them.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {


// Draw order: sorting order up, z down (farther first), then scene and tree order.
bool DrawsBefore(int orderA, float zA, std::uint32_t seqA, int orderB, float zB, std::uint32_t seqB) {
  if (orderA != orderB) return orderA < orderB;
  if (zA != zB) return zA > zB;
  // Sequence numbers differ within a frame, so ties are settled the same way each time although
  // std::sort is not stable.
  return seqA < seqB;
}

// Some part of the quad's bounding box overlaps the reference area.
bool Visible(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // A rotated quad's box may overlap the area when the quad itself does not, so the test errs
  // towards drawing. Touching an edge counts as visible.
  const float minX = std::min({a.x, b.x, c.x, d.x});
  const float maxX = std::max({a.x, b.x, c.x, d.x});
  const float minY = std::min({a.y, b.y, c.y, d.y});
  const float maxY = std::max({a.y, b.y, c.y, d.y});
  return maxX >= 0.0f && minX <= kReferenceSize.x && maxY >= 0.0f && minY <= kReferenceSize.y;
}

// Cells along a side of `pixels` on screen.
int Cells(float pixels) {
  // The negated comparison sends NaN to one cell as well.
  if (!(pixels > WorldRenderer::kMaxQuadPixels)) return 1;
  const float n = std::ceil(pixels / WorldRenderer::kMaxQuadPixels);
  // The cap is compared as a float, before the cast, because converting a huge or infinite float
  // to int is undefined. A side 2.5 times the limit gives 3 cells if the cap allows it.
  return n >= static_cast<float>(WorldRenderer::kMaxCellsPerSide) ? WorldRenderer::kMaxCellsPerSide : static_cast<int>(n);
}

}  // namespace

void WorldRenderer::Draw(const Runtime& runtime) {
  Build(runtime);
  Submit();
}

void WorldRenderer::Build(const Runtime& runtime) {
  const Camera2D* camera = Camera2D::Main(runtime);
  // Cleared before the camera test, so that without a camera Submit finds no batches from the
  // frame before.
  _items.clear();
  _batches.clear();
  _drawn = 0;
  _quads = 0;
  if (camera == nullptr) return;
  _stepFraction = runtime.GetTime().FixedStepFraction();
  // One counter runs through all scenes, which makes scene order and then tree order the last
  // tie-break.
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < runtime.SceneCount(); ++i)
    if (const Scene* scene = runtime.GetScene(i))
      for (const auto& root : scene->Roots()) Collect(*root, 0.0f, sequence, nullptr);
  Layout(_textures->Renderer(), *camera);
}

// Takes the same path with the caller's scenes, camera and step fraction instead of the runtime's;
// null scenes are skipped.
void WorldRenderer::Draw(std::span<Scene* const> scenes, const Camera2D& camera, float stepFraction) {
  _items.clear();
  _batches.clear();
  _drawn = 0;
  _quads = 0;
  _stepFraction = stepFraction;
  std::uint32_t sequence = 0;
  for (const Scene* scene : scenes)
    if (scene != nullptr)
      for (const auto& root : scene->Roots()) Collect(*root, 0.0f, sequence, nullptr);
  Layout(_textures->Renderer(), camera);
  Submit();
}

void WorldRenderer::Collect(const Node& node, float parentZ, std::uint32_t& sequence, const Affine2* toDrawn) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  const float z = parentZ + node.Z();
  // A body decides where its subtree is drawn: between its steps, or where its node is.
  Affine2 ownMove;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const auto* body = dynamic_cast<const Rigidbody2D*>(node.ComponentAt(i));
    if (body == nullptr) continue;
    // A body replaces the move handed down by an ancestor, so moves do not add up. If DrawnPose
    // gives no pose, the subtree is drawn where its nodes are.
    toDrawn = nullptr;
    Rigidbody2D::Pose drawn;
    if (body->DrawnPose(_stepFraction, drawn)) {
      // Carries a point from the last step's pose to the drawn one: to the origin, turned by the
      // difference, then out again. With no turn, last (2, 0) and drawn (1.5, 0), a point at (3,
      // 0) goes to (2.5, 0).
      const Rigidbody2D::Pose last = body->LastStepPose();
      ownMove = Affine2::Translation(drawn.position) * Affine2::Rotation(drawn.rotation - last.rotation) *
                Affine2::Translation(Vec2{} - last.position);
      toDrawn = &ownMove;
    }
    break;
  }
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
    // The matrix is copied because toDrawn points to a local of a running Collect call and would
    // dangle by the time Layout reads it.
    _items.push_back(Item{sprite, texture, sprite->SortingOrder(), z, sequence++, toDrawn != nullptr,
                          toDrawn != nullptr ? *toDrawn : Affine2::Identity()});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.GetChild(i), z, sequence, toDrawn);
}

void WorldRenderer::Layout(SDL_Renderer* renderer, const Camera2D& camera) {
  if (renderer == nullptr) {
    _items.clear();
    return;
  }
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    return DrawsBefore(a.order, a.z, a.sequence, b.order, b.z, b.sequence);
  });

  const Vec2 eye = camera.Eye();
  const float ppu = camera.PixelsPerUnit();
  const bool copies = PrefersRectCopies(renderer);
  _copyRects.clear();
  for (const Item& item : _items) {
    const SpriteRenderer& sprite = *item.sprite;
    Vec2 screen[4];
    sprite.WorldCorners(sprite.ResolvedSize(item.texture->width, item.texture->height), screen);
    if (item.moved)
      for (Vec2& w : screen) w = item.toDrawn.Apply(w);
    // The camera's eye lands in the middle of the reference area. World y points up and screen y
    // down, hence the minus: at 100 pixels per unit, a point 2 units above the eye lies 200 above
    // the middle.
    for (Vec2& w : screen) w = {kReferenceSize.x * 0.5f + (w.x - eye.x) * ppu, kReferenceSize.y * 0.5f - (w.y - eye.y) * ppu};
    if (!Visible(screen[0], screen[1], screen[2], screen[3])) continue;

    const engine::Color tint = sprite.Color();
    const SDL_Color colour{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
    const float u0 = sprite.FlipX() ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    // Texture rows start at the top, so the unflipped bottom edge takes v = 1. Flips swap only
    // texture coordinates and leave the corners alone.
    const float vBottom = sprite.FlipY() ? 0.0f : 1.0f;
    const float vTop = 1.0f - vBottom;

    const SDL_FPoint uvBl{u0, vBottom}, uvBr{u1, vBottom}, uvTr{u1, vTop}, uvTl{u0, vTop};

    // On a software renderer an upright, unflipped sprite is one rectangle copy, however large.
    if (copies) {
      Reserve(1);
      SDL_Vertex* out = &_vertices[_quads * 4];
      const SDL_FPoint uv[4] = {uvBl, uvBr, uvTr, uvTl};
      for (int c = 0; c < 4; ++c) out[c] = SDL_Vertex{SDL_FPoint{screen[c].x, screen[c].y}, colour, uv[c]};
      RectQuad rect;
      // When this fails, _quads has not moved, so the grid code below simply overwrites the trial
      // vertices.
      if (AsRectQuad(out, item.texture->width, item.texture->height, rect)) {
        // Submit pairs copy batches with _copyRects by order alone, so both lists must grow
        // together.
        _batches.push_back(Batch{item.texture->texture, _quads, 1, true, item.texture->opaque, colour.a});
        _copyRects.push_back(rect);
        ++_quads;
        ++_drawn;
        continue;
      }
    }

    // The quad is a parallelogram: P(s, t) = BL + s (BR - BL) + t (TL - BL).
    const Vec2 across = screen[1] - screen[0];
    const Vec2 up = screen[3] - screen[0];
    const int nx = Cells(across.Length());
    const int ny = Cells(up.Length());
    // Room for the whole grid is made before the loop, as a resize could move the vertices being
    // written.
    Reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    const std::size_t before = _quads;
    for (int j = 0; j < ny; ++j) {
      const float t0 = static_cast<float>(j) / static_cast<float>(ny);
      // Computed just as the next row's t0, so neighbouring cells share exact edges and leave no
      // gap.
      const float t1 = static_cast<float>(j + 1) / static_cast<float>(ny);
      for (int i = 0; i < nx; ++i) {
        const float s0 = static_cast<float>(i) / static_cast<float>(nx);
        const float s1 = static_cast<float>(i + 1) / static_cast<float>(nx);
        const Vec2 p[4] = {screen[0] + across * s0 + up * t0, screen[0] + across * s1 + up * t0,
                           screen[0] + across * s1 + up * t1, screen[0] + across * s0 + up * t1};
        // A single cell is the whole quad, which already passed this test.
        if ((nx > 1 || ny > 1) && !Visible(p[0], p[1], p[2], p[3])) continue;
        // With 4 cells across, cell 1 covers u 0.25 to 0.5, or 0.75 to 0.5 when flipped.
        const float ua = u0 + (u1 - u0) * s0, ub = u0 + (u1 - u0) * s1;
        const float va = vBottom + (vTop - vBottom) * t0, vb = vBottom + (vTop - vBottom) * t1;
        const SDL_FPoint uv[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
        SDL_Vertex* out = &_vertices[_quads * 4];
        for (int c = 0; c < 4; ++c) out[c] = SDL_Vertex{SDL_FPoint{p[c].x, p[c].y}, colour, uv[c]};
        ++_quads;
      }
    }
    if (_quads == before) continue;
    // Only neighbours in draw order are merged, which keeps the order intact. A copy also ends the
    // run, since its own quad sits between the vertices.
    if (_batches.empty() || _batches.back().copy || _batches.back().texture != item.texture->texture)
      _batches.push_back(Batch{item.texture->texture, before, 0, false, item.texture->opaque, 255});
    Batch& batch = _batches.back();
    batch.quadCount += _quads - before;
    // Starts at 255 and drops to the most transparent tint in the batch.
    batch.lowestAlpha = std::min(batch.lowestAlpha, colour.a);
    ++_drawn;
  }
}

void WorldRenderer::Submit() const {
  SDL_Renderer* renderer = _textures->Renderer();
  if (renderer == nullptr) return;
  std::size_t copy = 0;
  for (const Batch& batch : _batches) {
    if (batch.copy) {
      DrawRectQuad(renderer, batch.texture, batch.opaque, _copyRects[copy++]);
      continue;
    }
    // The vertex pointer starts at the batch's first quad while the indices start at zero. A batch
    // of 3 quads passes 12 vertices and 18 indices.
    DrawGeometry(renderer, batch.texture, batch.opaque, batch.lowestAlpha, &_vertices[batch.firstQuad * 4],
                 static_cast<int>(batch.quadCount * 4), _indices.data(), static_cast<int>(batch.quadCount * 6));
  }
}

// Reads what the last layout left and draws nothing, so it must follow the build it is to
// describe.
void WorldRenderer::DescribeTo(DrawKey& key) const {
  for (const Batch& batch : _batches) {
    key.Add(batch.texture);
    key.Add(batch.quadCount);
    key.Add(static_cast<std::uint8_t>(batch.copy));
    key.Add(static_cast<std::uint8_t>(batch.opaque));
    key.Add(batch.lowestAlpha);
  }
  key.Add(LastFrameVertices());
  for (const RectQuad& rect : _copyRects) {
    key.Add(rect.dst);
    key.Add(rect.src);
    key.Add(rect.colour);
  }
}

void WorldRenderer::Reserve(std::size_t more) {
  const std::size_t need = _quads + more;
  // Growing to at least one quad per item avoids repeated resizes when most sprites need a single
  // quad.
  if (_vertices.size() < need * 4) _vertices.resize(std::max(need, _items.size()) * 4);
  const std::size_t have = _indices.size() / 6;
  if (have >= need) return;
  const std::size_t target = std::max(need, _items.size());
  // Earlier indices never change, so only the new tail is filled.
  _indices.resize(target * 6);
  // Every batch starts at its own first vertex, so one pattern serves every batch.
  for (std::size_t k = have; k < target; ++k) {
    // Two triangles share the diagonal from the first to the third corner: quad 2 gets 8, 9, 10
    // and 10, 11, 8.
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

}  // namespace engine
