/*
 * Stores per-axis size overrides and the ignore flag, and marks the node's layout dirty whenever
 * one is set. Setters and ReadFields both end in Changed(), so new values reach the next layout.
 * Index 0 is width and 1 is height throughout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

LayoutElement::LayoutElement(Node& node) : Cloneable(node) { RectTransform::Require(node).MarkLayoutDirty(); }

void LayoutElement::Changed() {
  if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  _ignoreLayout = ignore;
  Changed();
}

void LayoutElement::SetMinSize(int axis, float size) {
  // The mask keeps the index inside the two-element array whatever axis is passed.
  _min[axis & 1] = size;
  Changed();
}

void LayoutElement::SetPreferredSize(int axis, float size) {
  _preferred[axis & 1] = size;
  Changed();
}

void LayoutElement::SetFlexibleSize(int axis, float size) {
  _flexible[axis & 1] = size;
  Changed();
}

bool LayoutElement::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
                                         "flexibleWidth", "flexibleHeight"},
                                error) ||
      !engine::fields::Read(fields, "ignoreLayout", _ignoreLayout, error))
    return false;
  // Pairs each key with its slot, so one loop applies the same range to all six. The lower bound
  // of -1 lets data state "not set" explicitly.
  const struct {
    const char* key;
    float* value;
  } sizes[] = {{"minWidth", &_min[0]},           {"minHeight", &_min[1]},          {"preferredWidth", &_preferred[0]},
               {"preferredHeight", &_preferred[1]}, {"flexibleWidth", &_flexible[0]}, {"flexibleHeight", &_flexible[1]}};
  for (const auto& s : sizes)
    if (!ReadFloatIn(fields, s.key, -1.0f, kMaxLayoutPixels, *s.value, error)) return false;
  // One call after all fields are read, since the loop writes the members directly.
  Changed();
  return true;
}

}  // namespace engine::ui
