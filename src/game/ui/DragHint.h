#pragma once
// The first battle's hint for a new player, on the main form's battle view: a finger ring that
// drags up and to the right from where a thumb would press, again and again, under one short line
// ("Battle.DragHint": drag to move the saw). It shows when a battle starts while the player has
// never dragged in one (UserData::DragLearned), and while it shows the oil does not burn
// (BattleData::DragHintWaiting). The first drag (the joystick reads anything but (0, 0)) hides it
// and is saved, so it never shows again; leaving the battle hides it too.
//
// The drag: every CycleSeconds of real time the ring fades in at its start, slides by Travel
// reference pixels over SlideSeconds (eased in and out), then fades out. Main thread only.

#include "engine/math/Vec2.h"

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Trevo {

class DragHint {
 public:
  static constexpr float CycleSeconds = 1.6f;
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float SlideSeconds = 1.0f;
  static constexpr engine::Vec2 Travel{240.0f, 190.0f};

  // `root` is the hint's node (its child "Ring" is the finger ring); nullptr shows nothing.
  void Bind(engine::Node* root);
  // A battle starts: shows the hint unless the player has dragged before.
  void BattleStarted();
  // The battle is over or left.
  void Hide();
  // Every frame, on real seconds: hides the hint at the first drag, else moves the ring.
  void Update(float realSeconds);
  bool Showing() const { return _showing; }

 private:
  void Place(float cycleTime);

  engine::Node* _root = nullptr;
  engine::ui::RectTransform* _ring = nullptr;
  engine::ui::CanvasGroup* _ringGroup = nullptr;
  engine::Vec2 _ringStart;
  bool _showing = false;
  float _time = 0.0f;
};

}  // namespace Trevo
