/*
 * Shared groundwork for drawable widgets: tints a colour by the inherited alpha, turns a local
 * rect into one transformed, clipped quad for the mesh, and reads the common JSON fields. A
 * derived widget calls VertexColour first and passes the result to AddRectQuad.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

Graphic::Graphic(Node& node) : Component(node) { RectTransform::Require(node); }

SDL_Color Graphic::VertexColour(float alpha) const {
  return {engine::Color::ToByte(_color.r), engine::Color::ToByte(_color.g), engine::Color::ToByte(_color.b),
          engine::Color::ToByte(_color.a * alpha)};
}

void Graphic::AddRectQuad(UiMesh& mesh, const GraphicDrawState& state, SDL_Texture* texture, bool opaque,
                          const Rect& local, const UvRect& uv, SDL_Color colour) {
  const Affine2& m = state.world;
  const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
  const std::array<Vec2, 4> corners{m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
  // Corners run from (x0, y0) round by (x1, y0). Local y points up but v runs downwards, so the y0
  // corners take vBottom; swapping them would flip the picture.
  const std::array<SDL_FPoint, 4> uvs{SDL_FPoint{uv.u0, uv.vBottom}, SDL_FPoint{uv.u1, uv.vBottom},
                                      SDL_FPoint{uv.u1, uv.vTop}, SDL_FPoint{uv.u0, uv.vTop}};
  mesh.AddQuad(texture, opaque, corners, uvs, colour, state.clip);
}

void Graphic::MarkLayoutDirty() {
  if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

bool Graphic::ReadGraphicFields(const nlohmann::json& fields, std::string& error) {
  // Reading stops at the first bad field, whose message stays in error.
  return engine::fields::Read(fields, "color", _color, error) &&
         engine::fields::Read(fields, "raycastTarget", _raycastTarget, error) &&
         engine::fields::Read(fields, "enabled", _enabled, error);
}

}  // namespace engine::ui
