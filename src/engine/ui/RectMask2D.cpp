/*
 * Ensures that the mask's node has a RectTransform, whose rect is the clip region, and reads the
 * enabled switch, rejecting other keys.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectMask2D::RectMask2D(Node& node) : Cloneable(node) { RectTransform::Require(node); }

bool RectMask2D::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"enabled"}, error) && engine::fields::Read(fields, "enabled", _enabled, error);
}

}  // namespace engine::ui
