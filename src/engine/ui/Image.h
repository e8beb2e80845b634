#pragma once
// A picture (or a plain coloured rectangle) filling its rect.
//
// The picture is a texture asset drawn through the TextureCache, named by its path under the
// asset root ("Assets/GM/UI/UISprites/icons/coin.png"), optionally only a part of it (a sprite
// rectangle in the picture's pixels, from its top-left corner). Without a sprite the image is a
// rectangle of its colour (a panel, a dimmer, an invisible hit area with alpha 0); a sprite the
// cache can not find draws nothing (the cache warns once). The texture is multiplied by Color().
//
// Types:
//   Simple  the picture stretched over the rect.
//   Sliced  nine-slice: the border (left, bottom, right, top, in picture pixels) is drawn at one
//           reference pixel per picture pixel, the edges stretch along, the centre both ways; a
//           rect too small for the borders shrinks them in proportion. For panels and buttons.
//   Filled  a bar filling from the left: only the left FillAmount() (0..1) of the rect is
//           drawn, with the same share of the picture (cut, not squashed).
//
// Layout sizes: preferred = the picture's size (Simple, Filled) or its borders (Sliced); none
// without a sprite. The picture sizes come from the default texture cache (SetDefaultTextureCache;
// the UiSystem sets its own) unless a sprite rectangle gives them.
//
// Data ("type": "Image"), every key optional:
//   "sprite": "Assets/...png"   "spriteRect": [x, y, width, height] (picture pixels, from the top-left)
//   "color": "#FFFFFFFF" or [r, g, b, a]   "imageType": "simple" | "sliced" | "filled"
//   "border": [left, bottom, right, top] (0..4096)   "fillAmount": 1 (0..1)
//   "raycastTarget": true   "enabled": true
// Main thread only.

#include "engine/render/TextureCache.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

#include <cstdint>
#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Image : public Cloneable<Image, Graphic>, public LayoutSource {
 public:
  enum class Type { Simple, Sliced, Filled };
  static constexpr EnumName<Type> kTypeNames[] = {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"filled", Type::Filled}};
  struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const SpriteRect&) const = default;
  };
  struct Border {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const Border&) const = default;
  };

  explicit Image(Node& node);

  // --- picture ---
  const std::string& Sprite() const { return _sprite; }
  bool HasSpriteRect() const { return _hasSpriteRect; }
  SpriteRect GetSpriteRect() const { return _spriteRect; }
  // The whole picture of `assetName` (empty: no picture).
  void SetSprite(std::string assetName);
  // A part of it; a rect with no area counts as the whole picture.
  void SetSprite(std::string assetName, SpriteRect rect);

  Type ImageType() const { return _type; }
  void SetImageType(Type type);
  Border GetBorder() const { return _border; }
  void SetBorder(Border border);
  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1 (not a number: 0).
  void SetFillAmount(float amount);

  // The picture's size in pixels (the sprite rectangle's, or the texture's from the default
  // cache); false when it is not known (no sprite, no cache, missing picture).
  bool NativeSize(Vec2& size) const;
  // Sizes the rect to NativeSize(), whatever its anchors; false (nothing changed) when unknown.
  bool SetNativeSize();

  // The cache whose pictures give NativeSize() and the layout sizes; nullptr: none.
  static void SetDefaultTextureCache(TextureCache* cache);
  static TextureCache* DefaultTextureCache();

  void AddQuads(UiMesh& mesh, const GraphicDrawState& state) override;
  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  // The texture of the sprite from `cache`, looked up again only when the cache changed.
  const TextureCache::Texture* Texture(TextureCache& cache);
  UvRect SpriteUv(const TextureCache::Texture& texture) const;
  void AddSliced(UiMesh& mesh, const GraphicDrawState& state, SDL_Texture* texture, const UvRect& uv, Vec2 pictureSize,
                 SDL_Color colour) const;
  // True when the part `uv` of the picture (with a texel around it) is wholly opaque.
  bool OpaqueUv(const UvRect& uv) const;

  std::string _sprite;
  SpriteRect _spriteRect;
  bool _hasSpriteRect = false;
  Type _type = Type::Simple;
  Border _border;
  float _fillAmount = 1.0f;

  const TextureCache* _textureFrom = nullptr;
  std::uint64_t _textureGeneration = 0;
  const TextureCache::Texture* _texture = nullptr;
};

}  // namespace engine::ui
