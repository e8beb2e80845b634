/*
 * Turns quads into clipped, batched triangle geometry and draws it. AddQuad cuts a quad to its
 * clip rect, and AddPolygon stages the result in the batch that BatchFor picks. Staged vertices
 * lie in the order of adding, so Finish copies them into one contiguous range per batch. Submit
 * and DescribeTo read those ranges, so a frame runs Clear, AddQuad calls, Finish, and only then
 * either of them.
 */
#include "engine/ui/UiMesh.h"

#include "engine/platform/ReferenceScreen.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

struct ClipVertex {
  Vec2 p;
  SDL_FPoint uv;
};

// Position and texture coordinates move by the same t, so a cut edge shows the same point of the
// picture as before the cut.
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
  // Walks the edges a to b, the last one closing back to the first vertex, and emits a when it is
  // inside, then the crossing point when the edge changes sides. With limit 10, keepAbove, a.x 4
  // and b.x 14, a is dropped and the crossing lies at t = (10 - 4) / (14 - 4) = 0.6. The divisor
  // can not be zero, because ends on different sides have different coordinates.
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

// Overlapping areas; rects that only touch do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A rectangle, upright, that covers the whole reference screen (half a pixel of slack).
bool CoversScreen(const Vec2* positions, std::size_t count, Vec2 lo, Vec2 hi) {
  constexpr float kSlack = 0.5f;
  if (count != 4 || lo.x > kSlack || lo.y > kSlack || hi.x < kReferenceSize.x - kSlack || hi.y < kReferenceSize.y - kSlack)
    return false;
  const auto near = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
  // Bounds alone are not enough: a rotated quad can have bounds over the whole screen and still
  // leave its corners bare. So each corner must lie at a corner of the bounds.
  for (std::size_t i = 0; i < count; ++i)
    if (!(near(positions[i].x, lo.x) || near(positions[i].x, hi.x)) || !(near(positions[i].y, lo.y) || near(positions[i].y, hi.y)))
      return false;
  return true;
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                          {std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)});
}

}  // namespace

void UiMesh::Clear() {
  _staged.clear();
  _quads.clear();
  _batches.clear();
  _vertices.clear();
  _indices.clear();
  _sealed = 0;
  _backdropEnd = 0;
}

void UiMesh::AddQuad(SDL_Texture* texture, bool opaque, const std::array<Vec2, 4>& corners,
                     const std::array<SDL_FPoint, 4>& uvs, SDL_Color colour, const Rect* clip) {
  if (clip == nullptr) {
    AddPolygon(texture, opaque, corners.data(), uvs.data(), 4, colour);
    return;
  }
  // The bounds settle the two cheap cases first; only a quad that crosses a clip edge goes through
  // the four cuts. A quad that merely touches the clip rect from outside counts as outside.
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const Vec2 clipMin = clip->Min(), clipMax = clip->Max();
  if (hi.x <= clipMin.x || lo.x >= clipMax.x || hi.y <= clipMin.y || lo.y >= clipMax.y) return;  // wholly outside
  if (lo.x >= clipMin.x && hi.x <= clipMax.x && lo.y >= clipMin.y && hi.y <= clipMax.y) {
    AddPolygon(texture, opaque, corners.data(), uvs.data(), 4, colour);  // wholly inside
    return;
  }
  // Four edges can add at most one vertex each.
  ClipVertex a[8], b[8];
  // The cuts alternate between the two buffers. Their number is even, so the final polygon ends up
  // in `a`; adding or removing a cut changes which buffer must be read below.
  for (std::size_t i = 0; i < 4; ++i) a[i] = {corners[i], uvs[i]};
  std::size_t n = 4;
  n = ClipEdge(a, n, b, 0, clipMin.x, true);
  n = ClipEdge(b, n, a, 0, clipMax.x, false);
  n = ClipEdge(a, n, b, 1, clipMin.y, true);
  n = ClipEdge(b, n, a, 1, clipMax.y, false);
  // Fewer than three vertices enclose no area, and the unsigned count - 2 in AddPolygon needs at
  // least two to avoid wrapping.
  if (n < 3) return;
  Vec2 positions[8];
  SDL_FPoint clippedUvs[8];
  for (std::size_t i = 0; i < n; ++i) {
    positions[i] = a[i].p;
    clippedUvs[i] = a[i].uv;
  }
  AddPolygon(texture, opaque, positions, clippedUvs, n, colour);
}

// Searches from the newest batch back to the sealed ones. With batches A, B, a new quad of texture
// A joins the first when it is clear of B's bounds; otherwise it opens a third batch so that it
// still draws over B. The bounds are a union over the batch's quads, so a quad in a gap between
// them also counts as overlapping: that costs a batch but never the order.
std::uint32_t UiMesh::BatchFor(SDL_Texture* texture, const Rect& bounds) {
  for (std::size_t i = _batches.size(); i > _sealed; --i) {
    Batch& batch = _batches[i - 1];
    if (batch.texture == texture) {
      batch.bounds = Union(batch.bounds, bounds);
      return static_cast<std::uint32_t>(i - 1);
    }
    if (Overlap(batch.bounds, bounds)) break;  // must be drawn after that batch
  }
  // Opaque and alpha 255 are neutral starting values: AddPolygon then narrows them with && and min
  // for each quad, the first included.
  _batches.push_back(Batch{texture, true, 255, bounds, 0, 0, 0, 0, 0});
  return static_cast<std::uint32_t>(_batches.size() - 1);
}

void UiMesh::AddPolygon(SDL_Texture* texture, bool opaque, const Vec2* positions, const SDL_FPoint* uvs,
                        std::size_t count, SDL_Color colour) {
  Vec2 lo = positions[0], hi = positions[0];
  for (std::size_t i = 0; i < count; ++i) {
    lo = {std::min(lo.x, positions[i].x), std::min(lo.y, positions[i].y)};
    hi = {std::max(hi.x, positions[i].x), std::max(hi.y, positions[i].y)};
  }
  const std::uint32_t batch = BatchFor(texture, Rect::FromMinMax(lo, hi));
  // Recorded before the vertices are pushed, so the current size of `_staged` is this quad's first
  // vertex.
  _quads.push_back(Quad{static_cast<std::uint32_t>(_staged.size()), static_cast<std::uint32_t>(count), batch, opaque});
  for (std::size_t i = 0; i < count; ++i)
    _staged.push_back(SDL_Vertex{{positions[i].x, kReferenceSize.y - positions[i].y}, colour, uvs[i]});
  // The vertices were flipped to y down while staging; the batch bounds stay y up, the space in
  // which BatchFor compares them.
  Batch& b = _batches[batch];
  b.vertexCount += count;
  // A convex polygon of n corners makes n - 2 triangles: 6 indices for a plain quad, 18 for one
  // clipped to 8 corners.
  b.indexCount += (count - 2) * 3;
  ++b.quadCount;
  b.lowestAlpha = std::min(b.lowestAlpha, colour.a);
  b.opaque = b.opaque && opaque;
  // BatchFor does not look below `_sealed`, so whatever follows starts a new batch, even with the
  // same texture. A fully transparent cover seals nothing.
  if (texture == nullptr && colour.a > 0 && CoversScreen(positions, count, lo, hi)) _sealed = _backdropEnd = _batches.size();
}

// The first pass turns the batch counts into start offsets, the second copies each quad to its
// place. Batches of 8 and 4 vertices start at vertices 0 and 8 and at indices 0 and 12. Going
// through the quads in the order they were added keeps that order inside each batch.
void UiMesh::Finish() {
  std::size_t vertices = 0, indices = 0, quads = 0;
  _fill.resize(_batches.size());
  _firstSpan.resize(_batches.size());
  for (std::size_t b = 0; b < _batches.size(); ++b) {
    _batches[b].firstVertex = vertices;
    _batches[b].firstIndex = indices;
    _firstSpan[b] = quads;
    vertices += _batches[b].vertexCount;
    indices += _batches[b].indexCount;
    quads += _batches[b].quadCount;
    // resize keeps old entries, so the counters of the last frame must be reset.
    _fill[b] = {};
  }
  _vertices.resize(vertices);
  _indices.resize(indices);
  _spans.resize(quads);
  for (const Quad& q : _quads) {
    const Batch& batch = _batches[q.batch];
    Fill& fill = _fill[q.batch];
    std::copy_n(&_staged[q.firstVertex], q.vertexCount, &_vertices[batch.firstVertex + fill.vertices]);
    // A fan over the polygon, counted from the batch's first vertex.
    int* out = &_indices[batch.firstIndex + fill.indices];
    // For the second plain quad of a batch the base is 4, which gives 4 5 6 and 4 6 7.
    const int base = static_cast<int>(fill.vertices);
    for (std::uint32_t i = 1; i + 1 < q.vertexCount; ++i) {
      *out++ = base;
      *out++ = base + static_cast<int>(i);
      *out++ = base + static_cast<int>(i) + 1;
    }
    const std::uint32_t indexCount = (q.vertexCount - 2) * 3;
    _spans[_firstSpan[q.batch] + fill.quads] = Span{static_cast<std::uint32_t>(fill.vertices), q.vertexCount,
                                                   static_cast<std::uint32_t>(fill.indices), indexCount, q.opaque};
    fill.vertices += q.vertexCount;
    fill.indices += indexCount;
    ++fill.quads;
  }
}

void UiMesh::Submit(SDL_Renderer* renderer) const { Submit(renderer, 0, _batches.size()); }

void UiMesh::Submit(SDL_Renderer* renderer, std::size_t first, std::size_t end) const {
  if (renderer == nullptr) return;
  const bool copies = PrefersRectCopies(renderer);
  for (std::size_t b = first; b < std::min(end, _batches.size()); ++b) {
    const Batch& batch = _batches[b];
    if (copies) {
      SubmitWithRectCopies(renderer, batch, _firstSpan[b]);
      continue;
    }
    // The indices count from the batch's first vertex, so the vertex pointer must start there too.
    DrawGeometry(renderer, batch.texture, batch.opaque, batch.lowestAlpha, &_vertices[batch.firstVertex],
                 static_cast<int>(batch.vertexCount), &_indices[batch.firstIndex], static_cast<int>(batch.indexCount));
  }
}

// Needs the layout made by Finish. The opacity of each quad goes in beside the batch's, since the
// rectangle path draws by the former and two frames could differ in nothing else.
void UiMesh::DescribeTo(DrawKey& key, std::size_t end) const {
  end = std::min(end, _batches.size());
  for (std::size_t b = 0; b < end; ++b) {
    const Batch& batch = _batches[b];
    key.Add(batch.texture);
    key.Add(static_cast<std::uint8_t>(batch.opaque));
    key.Add(batch.lowestAlpha);
    key.Add(batch.vertexCount);
    key.Add(batch.indexCount);
    key.Add(std::span<const SDL_Vertex>(&_vertices[batch.firstVertex], batch.vertexCount));
    key.Add(std::span<const int>(&_indices[batch.firstIndex], batch.indexCount));
    for (std::size_t s = _firstSpan[b]; s < _firstSpan[b] + batch.quadCount; ++s) key.Add(static_cast<std::uint8_t>(_spans[s].opaque));
  }
}

void UiMesh::SubmitWithRectCopies(SDL_Renderer* renderer, const Batch& batch, std::size_t firstSpan) const {
  // Width 0 stands for a plain coloured batch and still allows rectangles; -1 turns them off for
  // the whole batch.
  int width = 0, height = 0;
  if (batch.texture != nullptr && (SDL_QueryTexture(batch.texture, nullptr, nullptr, &width, &height) != 0 || width <= 0))
    width = height = -1;  // unknown size: every quad as geometry
  // The quads that are not rectangles, gathered into runs of consecutive indices between copies.
  std::size_t runFirst = 0, runCount = 0;
  Uint8 runAlpha = 255;
  // Draws the gathered run and empties it. Only the index pointer moves to the run; the vertex
  // pointer stays at the batch's start because the indices are relative to it.
  const auto flush = [&] {
    if (runCount > 0)
      DrawGeometry(renderer, batch.texture, batch.opaque, runAlpha, &_vertices[batch.firstVertex],
                   static_cast<int>(batch.vertexCount), &_indices[batch.firstIndex + runFirst], static_cast<int>(runCount));
    runCount = 0;
    runAlpha = 255;
  };
  for (std::size_t s = firstSpan; s < firstSpan + batch.quadCount; ++s) {
    const Span& span = _spans[s];
    const SDL_Vertex* quad = &_vertices[batch.firstVertex + span.firstVertex];
    RectQuad rect;
    if (width >= 0 && span.vertexCount == 4 && AsRectQuad(quad, width, height, rect)) {
      // The waiting run was added before this rectangle, so it must be drawn first or overlapping
      // quads would swap order.
      flush();
      DrawRectQuad(renderer, batch.texture, span.opaque, rect);
      continue;
    }
    // A run stays consecutive because every rectangle in between flushes it, so its first index
    // and a count describe it.
    if (runCount == 0) runFirst = span.firstIndex;
    runCount += span.indexCount;
    // One vertex is enough: AddPolygon gives all vertices of a quad the same colour.
    runAlpha = std::min(runAlpha, quad[0].color.a);
  }
  // Draws the run left after the last rectangle.
  flush();
}

}  // namespace engine::ui
