#pragma once
// The main form's battle HUD, shown by the battle view: the level bar with its label (the share
// of the wall cut, in whole percents rounded down) and the level title, the oil bar with the
// low-oil warning (at OilLackEdge or less the bar turns OilLackColor and the can blinks, tween id
// OilLackAnimationId), the first battle's drag hint (DragHint.h) and, in a run started with the
// debug panel shown, the Test panel. The form owns it and decides when it shows (MainForm.h).
//
// Layout, under the form's root: BattleRoot (group alpha) with Hud/LevelBar and Hud/OilBar
// (filled images), Hud/LevelPercent and Hud/LevelText, Hud/OilLackIcon (group alpha), DragHint
// and Test. Main thread only.

#include "game/ui/DragHint.h"

#include "engine/math/Color.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace Trevo {

class Test;
class UIFormBase;

class BattleHud {
 public:
  // The oil share at or below which the warning blinks.
  static constexpr float OilLackEdge = 0.3f;
  static constexpr const char* OilLackAnimationId = "OilLackAnimation";
  static engine::Color OilLackColor() { return {0.95f, 0.22f, 0.18f, 1.0f}; }

  // Finds the HUD's widgets in `form`; drops the debug panel in a run that does not show it.
  void Bind(UIFormBase& form);

  engine::ui::CanvasGroup* Root() const { return m_BattleRoot; }
  DragHint& Hint() { return _dragHint; }
  const DragHint& Hint() const { return _dragHint; }

  // The level title: "<Common.Level> <level>".
  void UpdateLevel();
  // The share of the wall cut, 0..1 (not a number counts as 0).
  void ShowLevelProgress(float share);
  // The oil left, 0..1: the bar, its tint and the warning.
  void ShowOil(float share);
  void StopOilLackAnimation();

  std::string LevelPercentShown() const;
  std::string LevelTextShown() const;
  engine::Color OilBarColor() const;
  bool PlayingOilLackAnimation() const { return m_PlayingOilLackAnimation; }
  float LevelBarFill() const;
  float OilBarFill() const;
  Test* DebugPanel() const { return m_Test; }

 private:
  void StartOilLackAnimation();

  engine::ui::CanvasGroup* m_BattleRoot = nullptr;
  engine::ui::Image* m_LevelBar = nullptr;
  engine::ui::Text* m_LevelText = nullptr;
  engine::ui::Image* m_OilBar = nullptr;
  engine::ui::CanvasGroup* m_OilLackIcon = nullptr;
  engine::ui::Text* m_LevelPercentText = nullptr;
  engine::Color _oilBarColor;
  DragHint _dragHint;
  bool m_PlayingOilLackAnimation = false;
  Test* m_Test = nullptr;
};

}  // namespace Trevo
