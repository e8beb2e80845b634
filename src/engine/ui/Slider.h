#pragma once
// A value between a minimum and a maximum, shown by a fill growing from the left and set by
// pressing or dragging along the slider's rect (left = minimum, right = maximum).
//
// The fill node shows NormalizedValue(): when it carries an Image of type Filled, that becomes
// the image's fill amount; otherwise its rect's anchors become (0, 0)-(value, 1), so a fill rect
// stretched over the slider covers the left share of it. Every change of the value through the
// pointer or SetValue calls the value-changed listeners with the new value;
// SetValueWithoutNotify changes it silently. Values are clamped to [min, max].
//
// Data ("type": "Slider"), every key optional:
//   "minValue": 0   "maxValue": 1   (min < max, each within +-1e9)   "value": 0 (within them)
//   "interactable": true   "fill": "./Fill"   (a node path, engine/data/NodePath.h)
// Main thread only.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Slider : public Cloneable<Slider, PointerHandler> {
 public:
  explicit Slider(Node& node) : Cloneable(node) {}
  // A copy has no listeners (see UiEvent.h); its fill is remapped into the copied tree.
  Slider(const Slider& other)
      : Cloneable(other), _min(other._min), _max(other._max), _value(other._value), _fill(other._fill) {}

  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  // Ignored unless min < max (both finite); the value is clamped into the new range.
  void SetRange(float min, float max);
  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // (value - min) / (max - min), 0..1.
  float NormalizedValue() const;
  UiEvent<float>& OnValueChanged() { return _onValueChanged; }

  Node* FillNode() const { return _fill; }
  void SetFillNode(Node* node);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnCloned(const CloneMap& map) override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  float Clamped(float value) const;
  void SetFromPointer(Vec2 position);
  void ShowValue();

  float _min = 0.0f;
  float _max = 1.0f;
  float _value = 0.0f;
  Node* _fill = nullptr;
  UiEvent<float> _onValueChanged;
};

}  // namespace engine::ui
