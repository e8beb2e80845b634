#include "engine/ui/UiMesh.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

struct ClipVertex {
  Vec2 p;
  SDL_FPoint uv;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.p + (b.p - a.p) * t, {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// Keeps the part of the polygon on the inner side of one edge of the clip rect (Sutherland-
// Hodgman): `axis` 0 = x, 1 = y; `keepAbove` keeps coordinates >= limit, else <= limit.
std::size_t ClipEdge(const ClipVertex* in, std::size_t count, ClipVertex* out, int axis, float limit, bool keepAbove) {
  auto inside = [&](const ClipVertex& v) {
    const float c = axis == 0 ? v.p.x : v.p.y;
    return keepAbove ? c >= limit : c <= limit;
  };
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) out[n++] = a;
    if (aIn != bIn) {
      const float ca = axis == 0 ? a.p.x : a.p.y;
      const float cb = axis == 0 ? b.p.x : b.p.y;
      out[n++] = Lerp(a, b, (limit - ca) / (cb - ca));
    }
  }
  return n;
}

}  // namespace

void UiMesh::Clear() {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _quads = 0;
}

void UiMesh::AddQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                     SDL_Color colour, const Rect* clip) {
  if (clip == nullptr) {
    AddPolygon(texture, corners.data(), uvs.data(), 4, colour);
    ++_quads;
    return;
  }
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const Vec2 clipMin = clip->Min(), clipMax = clip->Max();
  if (hi.x <= clipMin.x || lo.x >= clipMax.x || hi.y <= clipMin.y || lo.y >= clipMax.y) return;  // wholly outside
  if (lo.x >= clipMin.x && hi.x <= clipMax.x && lo.y >= clipMin.y && hi.y <= clipMax.y) {
    AddPolygon(texture, corners.data(), uvs.data(), 4, colour);  // wholly inside
    ++_quads;
    return;
  }
  // Four edges can add at most one vertex each.
  ClipVertex a[8], b[8];
  for (std::size_t i = 0; i < 4; ++i) a[i] = {corners[i], uvs[i]};
  std::size_t n = 4;
  n = ClipEdge(a, n, b, 0, clipMin.x, true);
  n = ClipEdge(b, n, a, 0, clipMax.x, false);
  n = ClipEdge(a, n, b, 1, clipMin.y, true);
  n = ClipEdge(b, n, a, 1, clipMax.y, false);
  if (n < 3) return;
  Vec2 positions[8];
  SDL_FPoint clippedUvs[8];
  for (std::size_t i = 0; i < n; ++i) {
    positions[i] = a[i].p;
    clippedUvs[i] = a[i].uv;
  }
  AddPolygon(texture, positions, clippedUvs, n, colour);
  ++_quads;
}

void UiMesh::AddPolygon(SDL_Texture* texture, const Vec2* positions, const SDL_FPoint* uvs, std::size_t count,
                        SDL_Color colour) {
  if (_batches.empty() || _batches.back().texture != texture)
    _batches.push_back(Batch{texture, _vertices.size(), 0, _indices.size(), 0});
  Batch& batch = _batches.back();
  const int base = static_cast<int>(_vertices.size() - batch.firstVertex);
  for (std::size_t i = 0; i < count; ++i)
    _vertices.push_back(SDL_Vertex{{positions[i].x, RectTransform::kScreenHeight - positions[i].y}, colour, uvs[i]});
  for (std::size_t i = 1; i + 1 < count; ++i) {
    _indices.push_back(base);
    _indices.push_back(base + static_cast<int>(i));
    _indices.push_back(base + static_cast<int>(i) + 1);
  }
  batch.vertexCount += count;
  batch.indexCount += (count - 2) * 3;
}

void UiMesh::Submit(SDL_Renderer* renderer) const {
  if (renderer == nullptr) return;
  for (const Batch& batch : _batches)
    SDL_RenderGeometry(renderer, batch.texture, &_vertices[batch.firstVertex], static_cast<int>(batch.vertexCount),
                       &_indices[batch.firstIndex], static_cast<int>(batch.indexCount));
}

}  // namespace engine::ui
