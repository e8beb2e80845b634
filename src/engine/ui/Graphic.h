#pragma once
// Base of the widgets that draw (Image, Text): a colour, whether the pointer can hit it, and
// whether it is drawn at all.
//
// The UiSystem calls AddQuads once a frame for every enabled graphic on an active node under a
// Canvas, in layer order, with the graphic's world transform, the product of the CanvasGroup
// alphas above it and the clip region of the RectMask2Ds above it. Vertex colour = Color() with
// its alpha multiplied by that product. A graphic is a hit candidate when RaycastTarget() is on
// (see UiSystem for the rest of the rule); hits use its rect, not its picture's shape.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class TextureCache;
}

namespace engine::ui {

class GlyphAtlas;
class UiMesh;

// What a graphic needs to turn itself into quads for one frame.
struct GraphicDrawState {
  Affine2 world;                      // the rect's local space -> reference pixels (y up)
  Rect localRect;                     // the rect in its local space
  float alpha = 1.0f;                 // product of the CanvasGroup alphas above
  const Rect* clip = nullptr;         // region to cut the quads to (reference pixels), or none
  TextureCache* textures = nullptr;   // pictures of images
  GlyphAtlas* glyphs = nullptr;       // pictures of glyphs
};

// Part of a texture: u left to right, v top to bottom (0..1), as SDL samples it.
struct UvRect {
  float u0 = 0.0f;
  float vTop = 0.0f;
  float u1 = 1.0f;
  float vBottom = 1.0f;
};

class Graphic : public Component {
 public:
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  virtual void AddQuads(UiMesh& mesh, const GraphicDrawState& state) = 0;

 protected:
  explicit Graphic(Node& node);
  Graphic(const Graphic&) = default;

  // Color() with alpha x `alpha`, as vertex bytes.
  SDL_Color VertexColour(float alpha) const;
  // One quad covering `local` (the rect's local space) with the part `uv` of `texture`;
  // `opaque`: the texture's picture has no transparent pixel.
  static void AddRectQuad(UiMesh& mesh, const GraphicDrawState& state, SDL_Texture* texture, bool opaque,
                          const Rect& local, const UvRect& uv, SDL_Color colour);
  // Asks for a layout of the node (a change of the graphic's natural size).
  void MarkLayoutDirty();
  // The fields every graphic reads: "color" (default white), "raycastTarget" (true), "enabled".
  bool ReadGraphicFields(const nlohmann::json& fields, std::string& error);

 private:
  engine::Color _color;
  bool _raycastTarget = true;
  bool _enabled = true;
};

}  // namespace engine::ui
