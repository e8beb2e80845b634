/*
 * A stateless marker component: it requires a RectTransform on its node and passes an empty key
 * list, so data fields are rejected.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GraphicRaycaster::GraphicRaycaster(Node& node) : Cloneable(node) { RectTransform::Require(node); }

bool GraphicRaycaster::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace engine::ui
