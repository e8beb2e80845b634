/*
 * Works out where a button's picture really has its edges and corners, and draws a frame of two
 * nested rings around that outline. OutlineOf takes the button's rect and insets it by what
 * ShapeOf measured in the picture, scaled the way the picture is drawn; Draw then turns the
 * outline into renderer coordinates and calls FillRing once for the dark ring and once for the
 * gold one on top. The measured shapes are the only state kept between calls.
 */
#include "app/shell/FocusFrame.h"

#include "engine/core/Node.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace app {
namespace {

constexpr float kGap = 6.0f;         // the frame's outer edge, outside the button's edge
constexpr float kInkWidth = 14.0f;   // the dark ring, reaching over the button's own outline
constexpr float kGoldInset = 3.0f;   // the gold ring inside the dark one
constexpr float kGoldWidth = 8.0f;
constexpr int kArcSteps = 10;        // segments of each quarter circle
constexpr std::uint8_t kOpaque = 128;

// A ring `width` wide inside the rounded rectangle `outer` (y down): its four straight sides as
// rectangles and its four corners as quarter rings of triangles. Long thin triangles along the
// sides would leave hairline gaps on their shared diagonals in some renderers.
// Everything on whole pixels, so that the sides and the corners meet without a seam.
void FillRing(SDL_Renderer* renderer, SDL_FRect r, float radius, float width, SDL_Color color) {
  r = {std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
  // A ring this thick would leave no hole, so nothing is drawn for a rectangle too small for it.
  if (r.w <= 2 * width || r.h <= 2 * width) return;
  // Rounded down to a whole pixel and held to half the shorter side, so that the straight sides
  // never get a negative length.
  const float R = std::floor(std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f));
  const float inner = std::max(0.0f, R - width);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  const SDL_FRect sides[4] = {{r.x + R, r.y, r.w - 2 * R, width},
                              {r.x + R, r.y + r.h - width, r.w - 2 * R, width},
                              {r.x, r.y + R, width, r.h - 2 * R},
                              {r.x + r.w - width, r.y + R, width, r.h - 2 * R}};
  SDL_RenderFillRectsF(renderer, sides, 4);
  // With square corners the four sides already cover the whole ring, corners included.
  if (!(R > 0.0f)) return;
  const std::array<SDL_FPoint, 4> centres{{{r.x + R, r.y + R}, {r.x + r.w - R, r.y + R}, {r.x + r.w - R, r.y + r.h - R},
                                           {r.x + R, r.y + r.h - R}}};
  constexpr float kQuarter = 1.5707964f;
  std::array<SDL_Vertex, 2 * (kArcSteps + 1)> vertices{};
  std::array<int, 6 * kArcSteps> indices{};
  // Vertices come in pairs, the outer point at 2i and the inner one at 2i + 1, so each step joins
  // two neighbouring pairs by two triangles: step 0 uses 0, 1, 2 and 1, 3, 2. Ten steps need 11
  // pairs, hence 22 vertices and 60 indices. The four corners share these indices.
  for (int i = 0; i < kArcSteps; ++i) {
    const int triangles[6] = {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 3, 2 * i + 2};
    std::copy(std::begin(triangles), std::end(triangles), indices.begin() + 6 * i);
  }
  for (int corner = 0; corner < 4; ++corner) {
    // With y down, growing angles turn clockwise on the screen. Corner 0 runs from pi (left) to
    // 3/2 pi (up), corner 1 from there to the right, which matches the order of the centres.
    const float start = kQuarter * static_cast<float>(corner + 2);  // the top-left corner starts pointing left
    for (int i = 0; i <= kArcSteps; ++i) {
      const float a = start + kQuarter * static_cast<float>(i) / kArcSteps;
      const SDL_FPoint c = centres[corner];
      vertices[2 * i] = {{c.x + R * std::cos(a), c.y + R * std::sin(a)}, color, {0, 0}};
      vertices[2 * i + 1] = {{c.x + inner * std::cos(a), c.y + inner * std::sin(a)}, color, {0, 0}};
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
}

}  // namespace

const FocusFrame::Shape& FocusFrame::ShapeOf(const std::string& sprite) {
  auto found = _shapes.find(sprite);
  if (found != _shapes.end()) return found->second;
  // The entry is made before the picture is loaded, so a picture that fails is remembered as
  // unknown and not read from disk again. References into a std::map stay valid when later entries
  // are added.
  Shape& shape = _shapes[sprite];
  SDL_Surface* loaded = IMG_Load((_assetRoot + "/" + sprite).c_str());
  SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded != nullptr) SDL_FreeSurface(loaded);
  if (rgba == nullptr) return shape;
  const int w = rgba->w, h = rgba->h;
  auto opaque = [&](int x, int y) {
    // RGBA32 lays the bytes out as R, G, B, A on any machine, so alpha is byte 3. Rows are stepped
    // by pitch, which can be larger than 4 * w.
    return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] >= kOpaque;
  };
  // Each edge is found by walking inwards along the middle row or column. When nothing there is
  // opaque, left ends at w or top at h, and the shape stays unknown.
  int left = 0, right = w - 1, top = 0, bottom = h - 1;
  while (left < w && !opaque(left, h / 2)) ++left;
  while (right > left && !opaque(right, h / 2)) --right;
  while (top < h && !opaque(w / 2, top)) ++top;
  while (bottom > top && !opaque(w / 2, bottom)) --bottom;
  if (left < w && top < h) {
    int t = 0;
    while (left + t < w && top + t < h && !opaque(left + t, top + t)) ++t;
    shape.known = true;
    shape.width = w;
    shape.height = h;
    shape.left = static_cast<float>(left);
    shape.top = static_cast<float>(top);
    shape.right = static_cast<float>(w - 1 - right);
    shape.bottom = static_cast<float>(h - 1 - bottom);
    // A corner met t pixels in along the diagonal gives r = t / 0.293: t = 6 makes a radius of
    // about 20.5, and t = 0 a square corner.
    shape.radius = static_cast<float>(t) / (1.0f - std::sqrt(0.5f));
  }
  SDL_FreeSurface(rgba);
  return shape;
}

RoundedOutline FocusFrame::OutlineOf(const engine::Node& button) {
  const auto* rect = button.GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return {};
  const engine::ui::Rect world = rect->WorldRect();
  const auto* image = button.GetComponent<engine::ui::Image>();
  if (image == nullptr || image->Sprite().empty()) return {world, 0.0f};
  const Shape& shape = ShapeOf(image->Sprite());
  if (!shape.known) return {world, 0.0f};
  // Picture pixels to reference pixels, along x and y.
  float sx = 1.0f, sy = 1.0f;
  const engine::Vec2 local = rect->Size();
  if (image->ImageType() == engine::ui::Image::Type::Sliced) {
    const engine::ui::Image::Border b = image->GetBorder();
    // Borders wider than the rect shrink to fit: 40 + 40 on a rect 60 wide gives 0.75, applied to
    // both axes so that the corners stay round. The tests avoid dividing by a border sum of zero.
    const float shrink = std::min({1.0f, b.left + b.right > 0 ? local.x / (b.left + b.right) : 1.0f,
                                   b.top + b.bottom > 0 ? local.y / (b.top + b.bottom) : 1.0f});
    sx = sy = shrink;
  } else {
    sx = local.x / static_cast<float>(shape.width);
    sy = local.y / static_cast<float>(shape.height);
  }
  // The node's scale (the rect's world size against its own).
  if (local.x > 0.0f) sx *= world.width / local.x;
  if (local.y > 0.0f) sy *= world.height / local.y;
  // The world rect has y up, so its origin moves by the bottom inset, not the top one. With insets
  // of 4 left and right and sx = 2, a rect 200 wide becomes 184 wide and starts 8 further right.
  const engine::ui::Rect drawn{world.x + shape.left * sx, world.y + shape.bottom * sy,
                               world.width - (shape.left + shape.right) * sx, world.height - (shape.top + shape.bottom) * sy};
  if (drawn.width <= 0.0f || drawn.height <= 0.0f) return {world, 0.0f};
  // An uneven stretch would make the corners elliptic; the smaller scale is taken for a circular
  // one.
  return {drawn, std::min(shape.radius * std::min(sx, sy), std::min(drawn.width, drawn.height) * 0.5f)};
}

void FocusFrame::Draw(SDL_Renderer* renderer, const RoundedOutline& outline) {
  const engine::ui::Rect& r = outline.rect;
  const float h = engine::kReferenceSize.y;
  // Flips y: a button from y 100 to 150 on a screen H tall gets its frame's top at H - 156.
  const SDL_FRect outer{r.x - kGap, h - (r.y + r.height) - kGap, r.width + 2 * kGap, r.height + 2 * kGap};
  const float radius = outline.radius > 0.0f ? outline.radius + kGap : 0.0f;
  FillRing(renderer, outer, radius, kInkWidth, SDL_Color{43, 33, 28, 255});
  // The dark ring is 14 wide and the gold starts 3 in and is 8 wide, which leaves 3 of ink showing
  // on either side. The gold must be drawn second to lie on top.
  const SDL_FRect gold{outer.x + kGoldInset, outer.y + kGoldInset, outer.w - 2 * kGoldInset, outer.h - 2 * kGoldInset};
  FillRing(renderer, gold, std::max(0.0f, radius - kGoldInset), kGoldWidth, SDL_Color{255, 213, 79, 255});
}

}  // namespace app
