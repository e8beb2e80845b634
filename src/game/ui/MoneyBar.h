#pragma once
// The main form's money bar, on top in both views: coins and the three gem counts, abbreviated
// (AmountText.h) and counting to each new balance. Expanded (coins and gems) in the hall; coins
// only in battle.
//
// Widths (reference pixels), measured after a layout rebuild of the four groups (ForceUpdateSize):
// collapsed = the coin group + m_LeftPadding + m_RightPadding; expanded = collapsed + the three
// gem groups + 3 * m_Spacing; the background is always m_MoneyBgHeight high. While the numbers
// count, the background follows them unless a size tween (an expand or collapse) is running.
//
// Layout, under the form's root: MoneyRoot with MoneyBg and MoneyContainer, the container holding
// CoinRoot, DiamondBlueRoot, DiamondGreenRoot and DiamondPurpleRoot (each group alpha, a row
// fitted to its content), each with a "Text". A missing gem group is skipped. Main thread only.

#include "game/ui/AmountText.h"

#include "engine/core/Routines.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Trevo {

class UIFormBase;

class MoneyBar {
 public:
  static constexpr float m_MoneyBgHeight = 100.0f;
  static constexpr float m_LeftPadding = 20.0f;
  static constexpr float m_RightPadding = 10.0f;
  static constexpr float m_Spacing = 10.0f;
  // The tween of the background's width.
  static constexpr const char* SizeTweenId = "MainForm.MoneyBgSize";

  // Finds the bar's widgets in `form`, which owns the bar and runs its waits (its routines).
  void Bind(UIFormBase& form);

  // Shows the four balances: at once the first time, afterwards counting from the numbers shown
  // to the new balances over the next frames.
  void UpdateMoney();
  // A balance changed: the new numbers, and the width of the view (collapsed in battle) at once.
  void ShowBalances(bool inBattle);
  // Every frame, on real seconds: advances the counting numbers; the width follows them.
  void Step(float seconds, bool inBattle);
  // Rebuilds the groups' layout and measures the two widths.
  void ForceUpdateSize();
  // Fades the gems in (after half of `duration`) and widens the bar to the expanded width.
  // The fades carry the tween id `fadeId`.
  void Expand(float duration, const char* fadeId);
  // Fades the gems out and hides them after `duration` (waited in fixed steps), and narrows the
  // bar to the collapsed width; a duration of 0 does it all at once.
  void Collapse(float duration, const char* fadeId);

  float CollapsedWidth() const { return _collapsedWidth; }
  float ExpandedWidth() const { return _expandedWidth; }
  // The background's width now.
  float BgWidth() const;
  std::string CoinTextShown() const;
  std::string DiamondBlueTextShown() const;
  std::string DiamondGreenTextShown() const;
  std::string DiamondPurpleTextShown() const;

 private:
  // The three gem groups, skipping those the layout lacks.
  std::vector<engine::ui::CanvasGroup*> GemGroups() const;
  void SetBgWidth(float width);
  void TweenBgWidth(float width, float duration);
  // Writes the counting numbers into the four texts; the groups whose text changed are stale.
  void ShowAmounts();
  // Lays out again the stale groups only (a coin's arrival leaves the gems' groups as they
  // were), then the row, and measures the widths; everything the first time.
  void UpdateStaleSizes();
  // The two widths, from the groups as laid out.
  void MeasureWidths();
  void StopGemHide();
  static engine::Routine HideGemsCo(MoneyBar* bar, float wait);

  UIFormBase* _form = nullptr;
  engine::Node* m_MoneyRoot = nullptr;
  engine::ui::RectTransform* m_MoneyBg = nullptr;
  engine::ui::RectTransform* m_MoneyContainer = nullptr;
  engine::ui::RectTransform* m_CoinRoot = nullptr;
  engine::ui::RectTransform* m_DiamondBlueRoot = nullptr;
  engine::ui::RectTransform* m_DiamondGreenRoot = nullptr;
  engine::ui::RectTransform* m_DiamondPurpleRoot = nullptr;
  engine::ui::Text* m_CoinText = nullptr;
  engine::ui::Text* m_DiamondBlueText = nullptr;
  engine::ui::Text* m_DiamondGreenText = nullptr;
  engine::ui::Text* m_DiamondPurpleText = nullptr;
  // The widths of the last layout.
  float _collapsedWidth = 0.0f;
  float _expandedWidth = 0.0f;
  bool _sized = false;  // laid out once
  // Coins, blue, green and purple gems: a text changed since its group was laid out.
  std::array<bool, 4> _staleGroups{};
  // Coins, blue, green and purple gems as shown while they count toward the balances.
  std::array<CountingAmount, 4> _amounts;
  bool _amountsShown = false;
  engine::Routines::Id _gemHide = 0;
};

}  // namespace Trevo
