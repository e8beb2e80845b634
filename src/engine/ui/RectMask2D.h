#pragma once
// Clips what is drawn under its node to its rect (a clipped list: rows scrolled outside are cut
// at the edge, rows outside are not drawn) and keeps the pointer from hitting anything of those
// rows outside the rect. Clipping is done on the quads themselves (positions and texture
// coordinates cut at the edges), so clipped widgets still batch with their neighbours. The clip
// region is the axis-aligned bounds of the rect in reference pixels; nested masks intersect.
// The mask's own node is not clipped, only what lies under it.
//
// Data ("type": "RectMask2D"), every key optional: "enabled": true. Main thread only.

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class RectMask2D : public Cloneable<RectMask2D, Component> {
 public:
  explicit RectMask2D(Node& node);

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  bool _enabled = true;
};

}  // namespace engine::ui
