/*
 * Ties the type names used in data to the UI component classes, so that a registry can create them
 * by name. RectTransform gets a hand-written loader, the rest go through RegisterType, and the
 * result is true only if every registration succeeded.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

bool RegisterUiComponents(ComponentRegistry& registry) {
  // Fills the rect that RectTransform::Require hands back for the node. A failed read returns
  // nullptr, which keeps the rect from being passed on as loaded.
  bool ok = registry.Register(
      "RectTransform", [](Node& node, const nlohmann::json& fields, LoadContext& context, std::string& error) -> Component* {
        RectTransform& rect = RectTransform::Require(node);
        return rect.ReadFields(fields, context, error) ? &rect : nullptr;
      });
  // The call stands left of && so that it runs even after an earlier failure; with ok first, one
  // failed name would skip all the names after it.
  ok = registry.RegisterType<Canvas>("Canvas") && ok;
  ok = registry.RegisterType<CanvasGroup>("CanvasGroup") && ok;
  ok = registry.RegisterType<GraphicRaycaster>("GraphicRaycaster") && ok;
  ok = registry.RegisterType<RectMask2D>("RectMask2D") && ok;
  ok = registry.RegisterType<Image>("Image") && ok;
  ok = registry.RegisterType<Text>("Text") && ok;
  ok = registry.RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup") && ok;
  ok = registry.RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup") && ok;
  ok = registry.RegisterType<ContentSizeFitter>("ContentSizeFitter") && ok;
  ok = registry.RegisterType<LayoutElement>("LayoutElement") && ok;
  ok = registry.RegisterType<Button>("Button") && ok;
  ok = registry.RegisterType<Toggle>("Toggle") && ok;
  ok = registry.RegisterType<Slider>("Slider") && ok;
  return ok;
}

}  // namespace engine::ui
