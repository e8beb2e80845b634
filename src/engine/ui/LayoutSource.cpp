/*
 * Works out a rect's minimum, preferred and flexible size on one axis from the components found by
 * RectTransform::Parts(), running the same merge, Combine, once per value.
 */
#include "engine/ui/LayoutSource.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {
template <typename Get>
float Combine(const WidgetParts& parts, const LayoutElement* element, Get&& get, float (LayoutElement::*own)(int) const,
              int axis) {
  float value = -1.0f;
  for (std::size_t i = 0; i < parts.sourceCount; ++i) value = std::max(value, get(*parts.sources[i]));
  // Zero counts as set, so an element can also lower a value: sources reporting 80 and 120 give
  // 120, and an element value of 50 turns that into 50.
  if (element != nullptr && (element->*own)(axis) >= 0.0f) value = (element->*own)(axis);
  return std::max(value, 0.0f);
}
}  // namespace

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis) {
  const WidgetParts& parts = rect.Parts();
  const LayoutElement* element = parts.element;
  LayoutSizes sizes;
  sizes.min = Combine(parts, element, [axis](const LayoutSource& s) { return s.MinSize(axis); }, &LayoutElement::MinSize, axis);
  // Raised to the minimum after the element's override, so a minimum of 60 with a preferred size
  // of 50 gives 60 for both.
  sizes.preferred = std::max(sizes.min, Combine(parts, element, [axis](const LayoutSource& s) { return s.PreferredSize(axis); },
                                                &LayoutElement::PreferredSize, axis));
  sizes.flexible =
      Combine(parts, element, [axis](const LayoutSource& s) { return s.FlexibleSize(axis); }, &LayoutElement::FlexibleSize, axis);
  return sizes;
}

bool IgnoresLayout(const RectTransform& rect) {
  const LayoutElement* element = rect.Parts().element;
  return element != nullptr && element->IgnoreLayout();
}

}  // namespace engine::ui
