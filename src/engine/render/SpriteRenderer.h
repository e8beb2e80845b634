#pragma once
// A picture drawn at its node's world transform by the WorldRenderer.
//
// The picture is a texture asset named by its path under the asset root
// ("Assets/GM/Gameplay/Res/Sprites/brick.png"); an empty name draws nothing. The quad is
// Size() world units (by default the texture's pixel size / PixelsPerUnit()), placed so that the
// pivot (0..1 of the size, from the bottom-left; default the centre) sits on the node's origin,
// then rotated and scaled with the node's world matrix. The texture is multiplied by the tint
// Color(). Flips mirror the picture inside its quad (the pivot does not move).
//
// Draw order: lower SortingOrder() first; within one order, the node with the greater world z
// (the sum of the node's and its ancestors' Z()) first, i.e. farther from the camera, so greater
// z is behind; then scenes in load order; then tree order (parents before children, children
// in order). Sprites in one run of the same texture in that order are drawn as one batch.
//
// Scene data ("type": "Sprite"), every key optional:
//   "sprite": "Assets/...png"   "size": [w, h] (world units; omitted or [0, 0]: from the texture)
//   "pixelsPerUnit": 100        "pivot": [0.5, 0.5]        "color": [r, g, b, a] or "#RRGGBBAA"
//   "enabled": true             "sortingOrder": 0          "flipX": false   "flipY": false
// Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct LoadContext;

class SpriteRenderer : public Cloneable<SpriteRenderer, Component> {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  explicit SpriteRenderer(Node& node);
  SpriteRenderer(Node& node, std::string spriteAsset);

  // --- picture ---
  const std::string& Sprite() const { return _sprite; }
  // Shows another picture from now on (e.g. the chariot's pole, joint or saw). An automatic size
  // follows the new texture; an explicit size is kept.
  void SetSprite(std::string assetName) { _sprite = std::move(assetName); }

  // --- size ---
  // The explicit size in world units, or (0, 0) when the size comes from the texture.
  Vec2 Size() const { return _size; }
  // Sets an explicit size; a zero or negative component returns to the automatic size.
  void SetSize(Vec2 size);
  bool HasExplicitSize() const { return _size.x > 0.0f && _size.y > 0.0f; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // Texture pixels per world unit for the automatic size; values <= 0 are refused (kept).
  void SetPixelsPerUnit(float pixelsPerUnit);
  // The size drawn for a texture of `textureWidth` x `textureHeight` pixels.
  Vec2 ResolvedSize(int textureWidth, int textureHeight) const;
  // The world corners of the picture's quad drawn at `size`: bottom-left, bottom-right,
  // top-right, top-left of the picture, through the node's world matrix.
  void WorldCorners(Vec2 size, Vec2 (&corners)[4]) const;

  // --- placement and look ---
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot) { _pivot = pivot; }
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  // --- drawing ---
  // A disabled sprite, or one whose node is inactive in the hierarchy, is not drawn.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Reads the scene data fields above (for the component registry).
  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  std::string _sprite;
  Vec2 _size;
  float _pixelsPerUnit = kDefaultPixelsPerUnit;
  Vec2 _pivot{0.5f, 0.5f};
  engine::Color _color;
  bool _flipX = false;
  bool _flipY = false;
  bool _enabled = true;
  int _sortingOrder = 0;
};

}  // namespace engine
