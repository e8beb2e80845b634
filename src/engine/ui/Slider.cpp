/*
 * Turns a value in a range into the look of a fill node, and pointer positions back into values.
 * Code and pointer both go through SetValue, which leaves clamping, storing and showing to
 * SetValueWithoutNotify and then tells the listeners. SetRange and ReadFields use the silent path,
 * so neither calls a listener.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// NaN and both infinities give _min, so even +infinity lands at the bottom of the range.
float Slider::Clamped(float value) const { return std::isfinite(value) ? std::clamp(value, _min, _max) : _min; }

void Slider::SetRange(float min, float max) {
  // Written as !(min < max) to keep the span above zero, since NormalizedValue divides by it.
  if (!std::isfinite(min) || !std::isfinite(max) || !(min < max)) return;
  _min = min;
  _max = max;
  SetValueWithoutNotify(_value);
}

void Slider::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  // Compares clamped values: with a maximum of 10 already reached, SetValue(12) calls nobody.
  if (_value != before) _onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamped(value);
  ShowValue();
}

float Slider::NormalizedValue() const { return (_value - _min) / (_max - _min); }

void Slider::SetFillNode(Node* node) {
  _fill = node;
  ShowValue();
}

void Slider::ShowValue() {
  if (_fill == nullptr) return;
  const float t = NormalizedValue();
  if (auto* image = _fill->GetComponent<Image>(); image != nullptr && image->ImageType() == Image::Type::Filled) {
    image->SetFillAmount(t);
    return;
  }
  if (auto* rect = _fill->GetComponent<RectTransform>()) rect->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
}

void Slider::SetFromPointer(Vec2 position) {
  const auto* rect = GetNode().GetComponent<RectTransform>();
  const auto inverse = GetNode().WorldMatrix().Inverse();
  if (rect == nullptr || !inverse) return;
  const Rect local = rect->LocalRect();
  if (!(local.width > 0.0f)) return;
  // With local.x -50, width 200 and a pointer at local x 0, t is 50 / 200 = 0.25; a range of 0 to
  // 10 then gives 2.5. The clamp holds a drag past either edge at that end.
  const float t = std::clamp((inverse->Apply(position).x - local.x) / local.width, 0.0f, 1.0f);
  SetValue(_min + (_max - _min) * t);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

void Slider::OnCloned(const CloneMap& map) { _fill = map.Map(_fill); }

bool Slider::ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"minValue", "maxValue", "value", "interactable", "fill"}, error)) return false;
  float min = _min, max = _max, value = _value;
  if (!ReadFloatIn(fields, "minValue", -1e9f, 1e9f, min, error) || !ReadFloatIn(fields, "maxValue", -1e9f, 1e9f, max, error) ||
      !ReadFloatIn(fields, "value", -1e9f, 1e9f, value, error) || !ReadHandlerFields(fields, error) ||
      !engine::fields::ReadNodePath(fields, "fill", context, GetNode(), [this](Node& node) {
        // Shows the value held at this moment; the SetValueWithoutNotify at the end shows the
        // loaded one.
        SetFillNode(&node);
        return std::string();
      }, error))
    return false;
  if (!(min < max)) {
    error = "keys 'minValue', 'maxValue': minValue must be below maxValue";
    return false;
  }
  if (value < min || value > max) {
    error = "key 'value': expected a value within [minValue, maxValue]";
    return false;
  }
  _min = min;
  _max = max;
  SetValueWithoutNotify(value);
  return true;
}

}  // namespace engine::ui
