/*
 * Gives a node the drawing-layer settings that its data may override, and gathers such layers from
 * a whole subtree.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/CollectInChildren.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Canvas::Canvas(Node& node) : Cloneable(node) { RectTransform::Require(node); }

// The ui:: is needed: the unqualified name would find this member and call itself forever.
void Canvas::CollectInChildren(const Node& root, std::vector<Canvas*>& out) { ui::CollectInChildren(root, out); }

bool Canvas::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"overrideSorting", "sortingOrder"}, error) ||
      !engine::fields::Read(fields, "overrideSorting", _overrideSorting, error) ||
      !engine::fields::Read(fields, "sortingOrder", _sortingOrder, error))
    return false;
  // Both limits are allowed: 1000000 passes, 1000001 fails with the value and range in `error`.
  if (_sortingOrder < -kMaxSortingOrder || _sortingOrder > kMaxSortingOrder) {
    error = "key 'sortingOrder': " + std::to_string(_sortingOrder) + " is out of range (-" + std::to_string(kMaxSortingOrder) +
            " to " + std::to_string(kMaxSortingOrder) + ")";
    return false;
  }
  return true;
}

}  // namespace engine::ui
