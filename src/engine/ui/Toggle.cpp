/*
 * Keeps an on/off state and a graphic node's active flag in step. A release over the toggle goes
 * through SetIsOn, which stores and shows the state before telling the listeners, so they already
 * see the new one.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  _onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::SetGraphicNode(Node* node) {
  _graphic = node;
  ShowState();
}

void Toggle::ShowState() {
  if (_graphic != nullptr) _graphic->SetActive(_isOn);
}

void Toggle::OnPointerUp(const PointerEventData& event) {
  // A press dragged off and released elsewhere changes nothing.
  if (Covers(event.hit)) SetIsOn(!_isOn);
}

void Toggle::OnCloned(const CloneMap& map) { _graphic = map.Map(_graphic); }

bool Toggle::ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"isOn", "interactable", "graphic"}, error) ||
      !engine::fields::Read(fields, "isOn", _isOn, error) || !ReadHandlerFields(fields, error) ||
      !engine::fields::ReadNodePath(fields, "graphic", context, GetNode(), [this](Node& node) {
        SetGraphicNode(&node);
        return std::string();
      }, error))
    return false;
  // isOn was read straight into the member, so a graphic set earlier still shows the old state
  // until this call.
  ShowState();
  return true;
}

}  // namespace engine::ui
