/*
 * Runs the click listeners when a pointer is released over the button, and accepts just the key
 * "interactable" from data.
 */
#include "engine/ui/Button.h"

#include "engine/data/JsonFields.h"

namespace engine::ui {

void Button::OnPointerUp(const PointerEventData& event) {
  if (Covers(event.hit)) _onClick.Invoke();
}

bool Button::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"interactable"}, error) && ReadHandlerFields(fields, error);
}

}  // namespace engine::ui
