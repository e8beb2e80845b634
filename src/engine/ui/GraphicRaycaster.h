#pragma once
// Marks a UI subtree (usually a form's or a UI group's root) whose widgets can be hit by the
// pointer. A widget with raycastTarget on is a hit candidate only when a GraphicRaycaster sits on
// its node or above it. Data: {"type": "GraphicRaycaster"} (no fields). Main thread only.

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class GraphicRaycaster : public Cloneable<GraphicRaycaster, Component> {
 public:
  explicit GraphicRaycaster(Node& node);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);
};

}  // namespace engine::ui
