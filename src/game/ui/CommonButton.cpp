#include "game/ui/CommonButton.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "tween/NodeTweens.h"
#include "tween/TweenEngine.h"

#include <algorithm>

namespace Trevo {

CommonButton::CommonButton(engine::Node& node) : Cloneable(node) {}

CommonButton::CommonButton(const CommonButton& other)
    : Cloneable(other), _handlerNames(other._handlerNames), m_TouchScale(other.m_TouchScale) {}

void CommonButton::StartScale(float end, float duration) {
  if (!m_TouchScale || !tween::TweenEngine::IsAttached()) return;
  _scaleTween.Kill();
  // Real time: a press that opens an ad (game time stopped) still springs back.
  _scaleTween = tween::Scale(tween::TweenEngine::Current(), GetNode(), end, duration)
                    .SetEase(tween::Ease::Linear)
                    .SetUpdate(true);
}

void CommonButton::Press() {
  // The rest scale is read only while no press animation plays: a press during the spring-back
  // of the last one would take the half-grown scale for the rest, and quick taps would shrink
  // the button for good.
  if (!_pressed && !_scaleTween.IsActive()) _restScale = GetNode().LocalScale().x;
  _pressed = true;
  StartScale(_restScale * _downScale, _downDuration);
}

void CommonButton::Release() {
  if (_pressed) StartScale(_restScale, _upDuration);
  _pressed = false;
  // Comes last, so a handler finds the button already marked as released.
  m_OnClick.Invoke();
}

void CommonButton::OnPointerCancel() {
  if (_pressed) StartScale(_restScale, _upDuration);
  _pressed = false;
}

void CommonButton::OnPointerDown(const engine::ui::PointerEventData&) { Press(); }
void CommonButton::OnPointerUp(const engine::ui::PointerEventData&) { Release(); }
void CommonButton::OnBeginDrag(const engine::ui::PointerEventData&) { m_OnBeginDrag.Invoke(); }
void CommonButton::OnDrag(const engine::ui::PointerEventData&) { m_OnDrag.Invoke(); }
void CommonButton::OnEndDrag(const engine::ui::PointerEventData&) { m_OnEndDrag.Invoke(); }

bool CommonButton::ReadFields(const nlohmann::json& fields, engine::LoadContext&, std::string& error) {
  for (const auto& [key, value] : fields.items()) {
    if (key == "type") continue;
    if (key == "onClick") {
      if (!value.is_array()) {
        error = "key 'onClick': expected a list of handler names";
        return false;
      }
      for (const auto& name : value) {
        if (!name.is_string() || name.get<std::string>().empty()) {
          error = "key 'onClick': every entry must be a handler name";
          return false;
        }
        _handlerNames.push_back(name.get<std::string>());
      }
    } else if (key == "touchScale") {
      if (!value.is_boolean()) {
        error = "key 'touchScale': expected true or false";
        return false;
      }
      m_TouchScale = value.get<bool>();
    } else if (key != "interactable") {
      // An interactable key is let through unread by this loop, while an unknown key fails the
      // load.
      error = "unknown key '" + key + "'";
      return false;
    }
  }
  return ReadHandlerFields(fields, error);
}

}  // namespace Trevo
