#pragma once
// The game's button behaviour: presses, releases and drags from the UI reach the listener lists.
// A press shrinks the button to 0.85 of its scale over 0.2 s; the release grows it back over
// 0.15 s and calls the click listeners at once, also after a drag. The scales are linear tweens
// in real time on the current tween engine, linked to the button's node; without an attached
// engine a press changes no scale.
//
// Handlers named in the layout are bound by the owning form (UIFormBase::BindButtons); code adds
// more with AddClickEvent. A template copy keeps the names and loses the bound listeners, so a
// copied row binds its own.
//
// Data ("type": "CommonButton"), every key optional:
//   "onClick": ["OnStartBtnClick", ...] (names of the owning form's handlers)
//   "touchScale": true (the press animation)   "interactable": true
// Main thread only.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "tween/Tween.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
}

namespace Trevo {

class CommonButton final : public engine::Cloneable<CommonButton, engine::ui::PointerHandler> {
 public:
  static constexpr float _downScale = 0.85f;
  static constexpr float _downDuration = 0.2f;
  static constexpr float _upDuration = 0.15f;

  explicit CommonButton(engine::Node& node);
  CommonButton(const CommonButton& other);

  void AddClickEvent(std::function<void()> action) { m_OnClick.AddListener(std::move(action)); }
  engine::ui::UiEvent<>& OnClick() { return m_OnClick; }
  engine::ui::UiEvent<>& OnBeginDragEvent() { return m_OnBeginDrag; }
  engine::ui::UiEvent<>& OnDragEvent() { return m_OnDrag; }
  engine::ui::UiEvent<>& OnEndDragEvent() { return m_OnEndDrag; }
  // The handler names the layout gives, for the owning form to bind.
  const std::vector<std::string>& HandlerNames() const { return _handlerNames; }
  bool TouchScale() const { return m_TouchScale; }

  // What a press or release does; also callable by automation and tests.
  void Press();
  void Release();

  void OnPointerDown(const engine::ui::PointerEventData& event) override;
  void OnPointerUp(const engine::ui::PointerEventData& event) override;
  // Back to rest without a click.
  void OnPointerCancel() override;
  void OnBeginDrag(const engine::ui::PointerEventData& event) override;
  void OnDrag(const engine::ui::PointerEventData& event) override;
  void OnEndDrag(const engine::ui::PointerEventData& event) override;

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void StartScale(float end, float duration);

  engine::ui::UiEvent<> m_OnClick;
  engine::ui::UiEvent<> m_OnBeginDrag;
  engine::ui::UiEvent<> m_OnDrag;
  engine::ui::UiEvent<> m_OnEndDrag;
  std::vector<std::string> _handlerNames;
  bool m_TouchScale = true;
  float _restScale = 1.0f;
  bool _pressed = false;
  tween::Tween _scaleTween;  // the press or release scale playing, if any
};

}  // namespace Trevo
