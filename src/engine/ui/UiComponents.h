#pragma once
// Registers the UI component types that layout and scene data may name:
//   "RectTransform"  "Canvas"  "CanvasGroup"  "GraphicRaycaster"  "RectMask2D"
//   "Image"  "Text"
//   "HorizontalLayoutGroup"  "VerticalLayoutGroup"  "ContentSizeFitter"  "LayoutElement"
//   "Button"  "Toggle"  "Slider"
// Every UI component adds a RectTransform to its node when it has none, so a "RectTransform"
// entry (in any place of the node's component list) sets the fields of that same rect.
// Returns false when one of the names was already taken (the others are still registered).

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

bool RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
