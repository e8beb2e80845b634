/*
 * Turns a sprite, or a plain colour when there is none, into quads, and reports the sizes that
 * automatic layout asks for. Each draw goes through AddQuads, which fetches the texture, works out
 * the sprite's uv part and then emits either one quad or up to nine for a sliced picture. The
 * looked-up texture is kept between frames and shared with OpaqueUv, so Texture() has to run
 * before it. Layout queries don't use that kept texture: they take sizes from the sprite rectangle
 * or the default cache. Setters that can change a layout size mark the layout dirty.
 */
#include "engine/ui/Image.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

TextureCache* g_defaultTextures = nullptr;

// Border lengths `a` + `b` squeezed into `length` when they do not fit.
void FitBorders(float length, float& a, float& b) {
  // Both borders shrink by one factor, so their ratio stays: 20 and 40 in a length of 30 become 10
  // and 20. A negative length gives 0 for both, and the sum > 0 test keeps the division from zero.
  const float sum = a + b;
  if (sum > length && sum > 0.0f) {
    const float scale = std::max(length, 0.0f) / sum;
    a *= scale;
    b *= scale;
  }
}

}  // namespace

Image::Image(Node& node) : Cloneable(node) { MarkLayoutDirty(); }

void Image::SetDefaultTextureCache(TextureCache* cache) { g_defaultTextures = cache; }

TextureCache* Image::DefaultTextureCache() { return g_defaultTextures; }

void Image::SetSprite(std::string assetName) {
  _sprite = std::move(assetName);
  _hasSpriteRect = false;
  _spriteRect = {};
  // Forgetting the cache forces a new lookup in Texture(); the generation alone would not show
  // that the name changed.
  _textureFrom = nullptr;
  MarkLayoutDirty();
}

void Image::SetSprite(std::string assetName, SpriteRect rect) {
  // The other overload clears the old rectangle first, so a rect without area leaves the whole
  // picture selected.
  SetSprite(std::move(assetName));
  if (rect.width > 0 && rect.height > 0) {
    _spriteRect = rect;
    _hasSpriteRect = true;
  }
}

void Image::SetImageType(Type type) {
  _type = type;
  MarkLayoutDirty();
}

void Image::SetBorder(Border border) {
  _border = border;
  MarkLayoutDirty();
}

// Every comparison with NaN is false, so NaN takes the 0 branch; 1.5 becomes 1.
void Image::SetFillAmount(float amount) { _fillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

bool Image::NativeSize(Vec2& size) const {
  if (_sprite.empty()) return false;
  // A sprite rectangle answers without a cache, so the size is known even before the texture can
  // be found.
  if (_hasSpriteRect) {
    size = {static_cast<float>(_spriteRect.width), static_cast<float>(_spriteRect.height)};
    return true;
  }
  int w = 0, h = 0;
  if (g_defaultTextures == nullptr || !g_defaultTextures->PixelSize(_sprite, w, h)) return false;
  size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

bool Image::SetNativeSize() {
  Vec2 size;
  if (!NativeSize(size)) return false;
  RectTransform& rect = RectTransform::Require(GetNode());
  rect.SetSizeWithCurrentAnchors(0, size.x);
  rect.SetSizeWithCurrentAnchors(1, size.y);
  return true;
}

float Image::MinSize(int axis) const {
  // -1 means that the image asks for no size on this axis.
  if (_type != Type::Sliced || _sprite.empty()) return -1.0f;
  return axis == 0 ? _border.left + _border.right : _border.bottom + _border.top;
}

float Image::PreferredSize(int axis) const {
  if (_type == Type::Sliced) return MinSize(axis);
  Vec2 size;
  if (!NativeSize(size)) return -1.0f;
  return axis == 0 ? size.x : size.y;
}

const TextureCache::Texture* Image::Texture(TextureCache& cache) {
  // The lookup is repeated for another cache or a new generation. A null result is kept too, so a
  // missing picture is not asked for again each frame.
  if (_textureFrom != &cache || _textureGeneration != cache.Generation()) {
    _texture = cache.Get(_sprite);
    _textureFrom = &cache;
    _textureGeneration = cache.Generation();
  }
  return _texture;
}

UvRect Image::SpriteUv(const TextureCache::Texture& texture) const {
  if (!_hasSpriteRect || texture.width <= 0 || texture.height <= 0) return {};
  const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
  // Pixels become shares of the texture, in the order u0, vTop, u1, vBottom. In a 256 x 128
  // texture, the rect x 64, y 32, 64 x 32 gives 0.25, 0.25, 0.5, 0.5.
  return {static_cast<float>(_spriteRect.x) / w, static_cast<float>(_spriteRect.y) / h,
          static_cast<float>(_spriteRect.x + _spriteRect.width) / w, static_cast<float>(_spriteRect.y + _spriteRect.height) / h};
}

void Image::AddQuads(UiMesh& mesh, const GraphicDrawState& state) {
  const SDL_Color colour = VertexColour(state.alpha);
  // An invisible image stops here, before any texture lookup.
  if (colour.a == 0) return;
  SDL_Texture* texture = nullptr;
  UvRect uv;
  Vec2 pictureSize;
  if (!_sprite.empty()) {
    if (state.textures == nullptr) return;
    const TextureCache::Texture* t = Texture(*state.textures);
    if (t == nullptr) return;
    texture = t->texture;
    uv = SpriteUv(*t);
    pictureSize = _hasSpriteRect ? Vec2{static_cast<float>(_spriteRect.width), static_cast<float>(_spriteRect.height)}
                                 : Vec2{static_cast<float>(t->width), static_cast<float>(t->height)};
  }
  Rect local = state.localRect;
  switch (_type) {
    case Type::Filled:
      if (_fillAmount <= 0.0f) return;
      local.width *= _fillAmount;
      // The uv range is cut by the same share as the width, so the picture is not squashed. With a
      // fill of 0.25, a width of 200 becomes 50 and a u range of 0.5 to 1 ends at 0.625.
      uv.u1 = uv.u0 + (uv.u1 - uv.u0) * _fillAmount;
      break;
    case Type::Sliced:
      // Without a texture there is nothing to slice, so the image falls through to a single plain
      // quad.
      if (texture != nullptr) {
        AddSliced(mesh, state, texture, uv, pictureSize, colour);
        return;
      }
      break;
    case Type::Simple:
      break;
  }
  AddRectQuad(mesh, state, texture, texture != nullptr && OpaqueUv(uv), local, uv, colour);
}

// Only while drawing, after Texture() has given the picture of this frame.
bool Image::OpaqueUv(const UvRect& uv) const {
  const TextureCache::Texture* t = _texture;
  if (t == nullptr || t->texture == nullptr) return false;
  if (t->opaque) return true;
  // The texels the part covers, and one more on every side that filtering may blend in.
  const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  // For a width of 64 and u from 0.25 to 0.5, x runs from 15 to 33. A part touching the picture's
  // edge gives -1 here, so the rectangle can reach past the picture. Min and max keep it valid
  // when the uv range is reversed.
  const int x0 = static_cast<int>(std::floor(std::min(uv.u0, uv.u1) * w)) - 1;
  const int x1 = static_cast<int>(std::ceil(std::max(uv.u0, uv.u1) * w)) + 1;
  const int y0 = static_cast<int>(std::floor(std::min(uv.vTop, uv.vBottom) * h)) - 1;
  const int y1 = static_cast<int>(std::ceil(std::max(uv.vTop, uv.vBottom) * h)) + 1;
  return t->OpaqueIn(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

void Image::AddSliced(UiMesh& mesh, const GraphicDrawState& state, SDL_Texture* texture, const UvRect& uv,
                      Vec2 pictureSize, SDL_Color colour) const {
  const Rect& r = state.localRect;
  float left = _border.left, right = _border.right, bottom = _border.bottom, top = _border.top;
  // These borders are fitted to the rect, the ones below to the picture, so a small rect squashes
  // the corners instead of cutting them. With borders of 20 and a 64 pixel picture, a rect 100
  // wide is split at 20 and 80, and u at 0.3125 and 0.6875. At a width of 30 the splits meet at
  // 15, while u stays the same.
  FitBorders(r.width, left, right);
  FitBorders(r.height, bottom, top);
  // The picture's own borders, as shares of it (cut to the picture when the data overshoots).
  float uLeft = _border.left, uRight = _border.right, vBottom = _border.bottom, vTop = _border.top;
  FitBorders(pictureSize.x, uLeft, uRight);
  FitBorders(pictureSize.y, vBottom, vTop);
  const float du = uv.u1 - uv.u0, dv = uv.vBottom - uv.vTop;
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const float us[4] = {uv.u0, uv.u0 + du * uLeft / pictureSize.x, uv.u1 - du * uRight / pictureSize.x, uv.u1};
  // Runs from vBottom to vTop to match ys, which climbs from the bottom edge.
  const float vs[4] = {uv.vBottom, uv.vBottom - dv * vBottom / pictureSize.y, uv.vTop + dv * vTop / pictureSize.y, uv.vTop};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips columns and rows without extent, such as the centre when the borders fill the rect.
      // The negated test also drops NaN.
      if (!(xs[i + 1] > xs[i]) || !(ys[j + 1] > ys[j])) continue;
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      const UvRect part{us[i], vs[j + 1], us[i + 1], vs[j]};
      // Opacity is tested for each cell, so a solid centre can count as opaque even when rounded
      // corners do not.
      AddRectQuad(mesh, state, texture, OpaqueUv(part), cell, part, colour);
    }
}

bool Image::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"sprite", "spriteRect", "color", "imageType", "border", "fillAmount", "raycastTarget",
                                         "enabled"},
                                error) ||
      !ReadGraphicFields(fields, error))
    return false;
  // Sprite and border are read into locals that start from the present values, so an absent key
  // keeps what was set. The rectangle starts at zero instead: data without "spriteRect" selects
  // the whole picture.
  std::string sprite = _sprite;
  std::array<float, 4> rect{0, 0, 0, 0};
  std::array<float, 4> border{_border.left, _border.bottom, _border.right, _border.top};
  if (!engine::fields::Read(fields, "sprite", sprite, error) ||
      !ReadFloat4In(fields, "spriteRect", 0.0f, 16384.0f, rect, error) ||
      !ReadEnum<Type>(fields, "imageType", kTypeNames, _type, error) ||
      !ReadFloat4In(fields, "border", 0.0f, 4096.0f, border, error) ||
      !ReadFloatIn(fields, "fillAmount", 0.0f, 1.0f, _fillAmount, error))
    return false;
  if (fields.contains("spriteRect")) {
    for (float v : rect)
      if (v != std::floor(v)) {
        error = "key 'spriteRect': expected whole pixel numbers";
        return false;
      }
    if (rect[2] < 1.0f || rect[3] < 1.0f) {
      error = "key 'spriteRect': width and height must be at least 1 pixel";
      return false;
    }
    if (sprite.empty()) {
      error = "key 'spriteRect': needs a 'sprite'";
      return false;
    }
  }
  _border = {border[0], border[1], border[2], border[3]};
  // Also marks the layout dirty, which covers the type and border stored above without their
  // setters.
  SetSprite(std::move(sprite), SpriteRect{static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                                          static_cast<int>(rect[3])});
  return true;
}

}  // namespace engine::ui
