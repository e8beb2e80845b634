/*
 * Writes the preferred size of a node's content into its rect during layout. Creating the
 * component, setting a fit or reading data marks the layout dirty, and SetLayoutAlongAxis then
 * does the sizing for one axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

ContentSizeFitter::ContentSizeFitter(Node& node) : Cloneable(node) { RectTransform::Require(node).MarkLayoutDirty(); }

void ContentSizeFitter::SetFit(int axis, Fit fit) {
  // The mask keeps the index within the two entries: 0 and 1 stay, 2 becomes 0.
  _fit[axis & 1] = fit;
  if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

void ContentSizeFitter::SetLayoutAlongAxis(int axis) {
  // An unconstrained axis returns before its preferred size is even computed.
  if (_fit[axis & 1] != Fit::PreferredSize) return;
  if (auto* rect = GetNode().GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(axis, LayoutSizesOf(*rect, axis).preferred);
}

bool ContentSizeFitter::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"horizontalFit", "verticalFit"}, error) ||
      !ReadEnum<Fit>(fields, "horizontalFit", kFitNames, _fit[0], error) ||
      !ReadEnum<Fit>(fields, "verticalFit", kFitNames, _fit[1], error))
    return false;
  if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
  return true;
}

}  // namespace engine::ui
