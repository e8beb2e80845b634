/*
 * Holds the settings of one drawn picture and turns them into a size and four world corners. Scene
 * data enters through ReadFields, which checks size and scale before storing them. Drawing code
 * asks ResolvedSize for the size and passes it to WorldCorners, which applies pivot and node
 * transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"

#include <cmath>

namespace engine {

SpriteRenderer::SpriteRenderer(Node& node) : Cloneable(node) {}

SpriteRenderer::SpriteRenderer(Node& node, std::string spriteAsset) : Cloneable(node), _sprite(std::move(spriteAsset)) {}

void SpriteRenderer::SetSize(Vec2 size) {
  // NaN fails the comparisons and infinity fails isfinite, so both fall back to the automatic
  // size, stored as (0, 0).
  if (size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))
    _size = size;
  else
    _size = {};
}

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
  if (pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)) _pixelsPerUnit = pixelsPerUnit;
}

Vec2 SpriteRenderer::ResolvedSize(int textureWidth, int textureHeight) const {
  if (HasExplicitSize()) return _size;
  // At 100 pixels per unit a 250 x 50 texture gives 2.5 x 0.5 units.
  return {static_cast<float>(textureWidth) / _pixelsPerUnit, static_cast<float>(textureHeight) / _pixelsPerUnit};
}

void SpriteRenderer::WorldCorners(Vec2 size, Vec2 (&corners)[4]) const {
  // With pivot (0.5, 0.5) and size (2, 1) the local corners run from (-1, -0.5) to (1, 0.5).
  const float x0 = -_pivot.x * size.x;
  const float y0 = -_pivot.y * size.y;
  const Affine2 world = GetNode().WorldMatrix();
  corners[0] = world.Apply({x0, y0});
  corners[1] = world.Apply({x0 + size.x, y0});
  corners[2] = world.Apply({x0 + size.x, y0 + size.y});
  corners[3] = world.Apply({x0, y0 + size.y});
}

bool SpriteRenderer::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(fields, {"sprite", "size", "pixelsPerUnit", "pivot", "color", "enabled", "sortingOrder", "flipX", "flipY"},
                        error))
    return false;
  Vec2 size = _size;
  float ppu = _pixelsPerUnit;
  if (!fields::Read(fields, "sprite", _sprite, error) || !fields::Read(fields, "size", size, error) ||
      !fields::Read(fields, "pixelsPerUnit", ppu, error) || !fields::Read(fields, "pivot", _pivot, error) ||
      !fields::Read(fields, "color", _color, error) || !fields::Read(fields, "enabled", _enabled, error) ||
      !fields::Read(fields, "sortingOrder", _sortingOrder, error) || !fields::Read(fields, "flipX", _flipX, error) ||
      !fields::Read(fields, "flipY", _flipY, error))
    return false;
  // A single zero, as in [2, 0], passes here and SetSize then makes the size automatic.
  if (size.x < 0.0f || size.y < 0.0f) {
    error = "key 'size': expected two sizes >= 0";
    return false;
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(ppu > 0.0f)) {
    error = "key 'pixelsPerUnit': expected a number > 0";
    return false;
  }
  SetSize(size);
  _pixelsPerUnit = ppu;
  return true;
}

}  // namespace engine
