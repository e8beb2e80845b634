/*
 * Loops a ring through a fade and slide until the joystick first moves. Bind supplies the nodes,
 * BattleStarted decides whether to show, and Update then either moves the ring or ends the hint.
 * _showing and the waiting flag in BattleData are changed together, so the battle does not stay
 * held after the hint is gone.
 */
#include "game/ui/DragHint.h"

#include "engine/core/Node.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <cmath>

namespace Trevo {

void DragHint::Bind(engine::Node* root) {
  _root = root;
  engine::Node* ring = root != nullptr ? root->Find("Ring") : nullptr;
  _ring = ring != nullptr ? ring->GetComponent<engine::ui::RectTransform>() : nullptr;
  _ringGroup = ring != nullptr ? ring->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  // Kept before Place moves the ring, since each position is an offset from this one.
  if (_ring != nullptr) _ringStart = _ring->AnchoredPosition();
  if (_root != nullptr) _root->SetActive(false);
}

void DragHint::BattleStarted() {
  _showing = !UserData::Instance().DragLearned();
  BattleData::Instance().SetDragHintWaiting(_showing);
  _time = 0.0f;
  if (_root != nullptr) _root->SetActive(_showing);
  // Puts the ring back at its start, transparent, before the first Update.
  if (_showing) Place(0.0f);
}

void DragHint::Hide() {
  _showing = false;
  BattleData::Instance().SetDragHintWaiting(false);
  if (_root != nullptr) _root->SetActive(false);
}

void DragHint::Update(float realSeconds) {
  if (!_showing) return;
  if (engine::FloatingJoystick::CurrentAxes() != engine::Vec2{}) {
    UserData::Instance().SetDragLearned();
    Hide();
    return;
  }
  // The remainder carries over: 1.55 s plus 0.1 s wraps to 0.05 s.
  _time = std::fmod(_time + std::max(realSeconds, 0.0f), CycleSeconds);
  Place(_time);
}

void DragHint::Place(float cycleTime) {
  // The slide waits for the fade-in: at 0.7 s it is half done, an offset of (120, 95).
  const float slide = std::clamp((cycleTime - FadeSeconds) / SlideSeconds, 0.0f, 1.0f);
  const float eased = slide * slide * (3.0f - 2.0f * slide);
  if (_ring != nullptr) _ring->SetAnchoredPosition(_ringStart + Travel * eased);
  if (_ringGroup != nullptr) {
    const float in = std::clamp(cycleTime / FadeSeconds, 0.0f, 1.0f);
    const float out = std::clamp((CycleSeconds - cycleTime) / FadeSeconds, 0.0f, 1.0f);
    _ringGroup->SetAlpha(std::min(in, out));
  }
}

}  // namespace Trevo
