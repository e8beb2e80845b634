#pragma once
// A plain push button: OnClick runs when a press that began on the button is released over it
// (after a drag too, as long as the release lands on the button). For engine-level screens and
// tests; the game's buttons have their own handler.
//
// Data ("type": "Button"), every key optional: "interactable": true. Main thread only.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Button : public Cloneable<Button, PointerHandler> {
 public:
  explicit Button(Node& node) : Cloneable(node) {}
  // A copy has no listeners (see UiEvent.h).
  Button(const Button& other) : Cloneable(other) {}

  UiEvent<>& OnClick() { return _onClick; }

  void OnPointerUp(const PointerEventData& event) override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  UiEvent<> _onClick;
};

}  // namespace engine::ui
