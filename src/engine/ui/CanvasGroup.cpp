/*
 * Answers whether a widget is visible and usable by walking from its node up to the root and
 * combining the groups met on the way. Nothing is cached, so a changed setting counts at the next
 * query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine::ui {

CanvasGroup::CanvasGroup(Node& node) : Cloneable(node) { RectTransform::Require(node); }

// NaN fails the comparison and so becomes 0.
void CanvasGroup::SetAlpha(float alpha) { _alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f; }

// With 0.5 here and 0.5 on the parent the result is 0.25; without groups it is 1.
float CanvasGroup::AlphaAt(const Node& node) {
  float alpha = 1.0f;
  for (const Node* n = &node; n != nullptr; n = n->Parent())
    if (const auto* group = n->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
  return alpha;
}

// An alpha equal to `minAlpha` counts as hidden.
bool CanvasGroup::Shown(const Node& node, float minAlpha) {
  return node.ActiveInHierarchy() && !node.IsDestroyed() && AlphaAt(node) > minAlpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent())
    if (const auto* group = n->GetComponent<CanvasGroup>(); group && !group->Interactable()) return false;
  return true;
}

bool CanvasGroup::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"alpha", "interactable", "blocksRaycasts"}, error) &&
         ReadFloatIn(fields, "alpha", 0.0f, 1.0f, _alpha, error) &&
         engine::fields::Read(fields, "interactable", _interactable, error) &&
         engine::fields::Read(fields, "blocksRaycasts", _blocksRaycasts, error);
}

}  // namespace engine::ui
