#pragma once
// An on/off switch. A click (a press released over the toggle) flips it; the graphic node (a
// check mark, an "on" picture) is active exactly while the toggle is on. Every change of the
// state through a click or SetIsOn calls the value-changed listeners with the new state;
// SetIsOnWithoutNotify changes it silently (for showing a stored setting).
//
// Data ("type": "Toggle"), every key optional:
//   "isOn": false   "interactable": true
//   "graphic": "./Checkmark"   (a node path, engine/data/NodePath.h; "./" starts at the toggle's node)
// Main thread only.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Toggle : public Cloneable<Toggle, PointerHandler> {
 public:
  explicit Toggle(Node& node) : Cloneable(node) {}
  // A copy has no listeners (see UiEvent.h); its graphic is remapped into the copied tree.
  Toggle(const Toggle& other) : Cloneable(other), _isOn(other._isOn), _graphic(other._graphic) {}

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

  Node* GraphicNode() const { return _graphic; }
  // The node shown while on (nullptr: none); shown or hidden at once.
  void SetGraphicNode(Node* node);

  void OnPointerUp(const PointerEventData& event) override;
  void OnCloned(const CloneMap& map) override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  void ShowState();

  bool _isOn = false;
  Node* _graphic = nullptr;
  UiEvent<bool> _onValueChanged;
};

}  // namespace engine::ui
