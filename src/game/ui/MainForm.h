#pragma once
// The game's one permanent screen, form 102: the hall (garage) screen and the battle HUD. The
// hall procedure opens it the first time the hall is entered; it is never closed in play, so its
// event handlers and its per-frame countdowns run in both scenes.
//
// The form is made of three parts, each with its own header: the hall view (HallView.h: the
// upgrade items, the settings panel, the online countdown), the battle HUD (BattleHud.h: the
// level and oil bars with the low-oil warning, the drag hint, the debug panel) and the money bar
// (MoneyBar.h: the four balances, expanded in the hall, coins only in battle). The form itself
// holds the eight event handlers, the buttons, the per-frame countdowns, the changes between the
// two views and the end of a level.
//
// Views and InBattle (BattleData): the start button sets InBattle, opens the switch form and
// 0.5 s later fires OnIntoBattleEventArgs; that event switches to the battle view at once (the
// switch form's clouds cover the screen by then) and the view is settled after a wait of 0.6
// (fixed steps, one a frame). OnBackHomeEventArgs (fired once by the opening itself, then by the
// settlement and the back button) cross-fades back to the hall view; InBattle goes false once
// that view is settled. While InBattle the hall buttons and the settings button do nothing and
// the progress, oil and settle events are acted on; otherwise the reverse. One view change runs
// at a time: a change started while another is still settling takes over from it (its wait and
// fades are dropped).
//
// End of a level (OnSettleEventArgs while InBattle): InBattle false; RankChange = earned coins /
// 100; a loss goes through a paced hall interstitial to the settlement (106, user data false); a
// win resets the length and size attributes and opens the chariot offer (107 with
// UseFormOpenParams(id, GET)) when the level's row has SkinPush and a chariot is left to push,
// else the settlement (106, true), and records "LevelWin". After every scene load with
// WaitRankAnimation set, 1 s later the rank climbs by RankChange and the rank form (103) opens.
//
// Every frame (OnUpdate, real seconds r): the online countdown goes down by r (firing
// OnOnlineDrawTimeEventArgs while it is above 0), the two interstitial countdowns go down by r
// unless an ad shows, and the sound replay guard's timers go down by r.
//
// Layout (Assets/GM/UI/UIForms/MainForm.prefab), paths under the form's root: MainRoot and
// PropsRoot (the hall view's), BattleRoot (the HUD's, with BackBtn), MoneyRoot (the money
// bar's), Templates/PropItem; each part's header lists its own.
// Buttons name their handlers in the layout (OnSettingBtnClick, OnMallBtnClick, OnRankBtnClick,
// OnOnlineBtnClick, OnStartBtnClick, OnBackMainBtnClick; the Test panel's OnSucceedClick and
// OnFailedClick). Main thread only.

#include "framework/events/Subscription.h"
#include "game/ui/BattleHud.h"
#include "game/ui/HallView.h"
#include "game/ui/MoneyBar.h"
#include "game/ui/UIFormBase.h"

#include "engine/core/Routines.h"
#include "engine/math/Color.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class CanvasGroup;
}  // namespace engine::ui
namespace framework {
class GameEventArgs;
}

namespace Trevo {

class PropItem;
class Test;

class MainForm final : public engine::Cloneable<MainForm, UIFormBase> {
 public:
  // Money bar geometry (reference pixels): collapsed = coins + 30, expanded = collapsed + the
  // three gem groups + 30 (MoneyBar.h).
  static constexpr float m_MoneyBgHeight = MoneyBar::m_MoneyBgHeight;
  static constexpr float m_LeftPadding = MoneyBar::m_LeftPadding;
  static constexpr float m_RightPadding = MoneyBar::m_RightPadding;
  static constexpr float m_Spacing = MoneyBar::m_Spacing;
  // The oil share at or below which the warning blinks (BattleHud.h).
  static constexpr float OilLackEdge = BattleHud::OilLackEdge;
  // Seconds of the settings panel's animation (HallView.h), and of a view change until the view
  // is settled.
  static constexpr float SettingAniSeconds = HallView::SettingAniSeconds;
  static constexpr float ViewFadeSeconds = 0.3f;
  static constexpr float ViewSettleSeconds = 0.6f;
  // Seconds between the start (or back) press and the event that changes the scene.
  static constexpr float SwitchDelaySeconds = 0.5f;
  static constexpr const char* OilLackAnimationId = BattleHud::OilLackAnimationId;
  // The fades of a view change (panels and gem groups), killed when the next change starts.
  static constexpr const char* ViewFadeId = "MainForm.ViewFade";

  enum class View { Hall, Battle };
  using SettingPanel = HallView::SettingPanel;

  explicit MainForm(engine::Node& node) : Cloneable(node) {}
  MainForm(const MainForm& other) : Cloneable(other) {}
  UIFormId FormId() const override { return UIFormId::MainForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  // --- button handlers (bound by the layout) ---
  void OnSettingBtnClick();
  void OnMallBtnClick();
  void OnRankBtnClick();
  void OnOnlineBtnClick();
  void OnStartBtnClick();
  void OnBackMainBtnClick();
  // --- toggle handlers (attached in code) ---
  void OnAudioToggleChanged(bool isOn);
  void OnVibrateToggleChanged(bool isOn);

  // --- used by both views ---
  // Shows the four balances, abbreviated (AmountText.h): at once the first time, afterwards
  // counting from the numbers shown to the new balances over the next frames.
  void UpdateMoney();
  // Rebuilds the amount groups' layout and measures the two bar widths.
  void ForceUpdateSize();
  void ExpendMoneyWithAni(float duration);
  void CollapseMoneyWithAni(float duration);
  // Init() of every upgrade item, in attribute order.
  void InitProps();
  // The level title: "<Common.Level> <level>".
  void UpdateLevel();

  // --- state, for the automation dump and tests ---
  // The view last changed to, and whether that change is still settling.
  View CurrentView() const { return m_View; }
  bool IsViewChanging() const;
  // The first battle's hint shows (see DragHint.h).
  bool DragHintShowing() const { return _hud.Hint().Showing(); }
  // The share of the wall cut, as the level bar's label shows it ("37%").
  std::string LevelPercentShown() const { return _hud.LevelPercentShown(); }
  // The oil bar's tint: OilLackColor at OilLackEdge and below, its own colour above.
  engine::Color OilBarColor() const { return _hud.OilBarColor(); }
  static engine::Color OilLackColor() { return BattleHud::OilLackColor(); }
  SettingPanel SettingPanelState() const { return _hall.SettingPanelState(); }
  bool PlayingOilLackAnimation() const { return _hud.PlayingOilLackAnimation(); }
  float CollapsedMoneyWidth() const { return _money.CollapsedWidth(); }
  float ExpandedMoneyWidth() const { return _money.ExpandedWidth(); }
  // The money bar background's width now.
  float MoneyBgWidth() const { return _money.BgWidth(); }
  // The text shown by a text widget of the form ("" when the layout lacks it).
  std::string CoinTextShown() const { return _money.CoinTextShown(); }
  std::string DiamondBlueTextShown() const { return _money.DiamondBlueTextShown(); }
  std::string DiamondGreenTextShown() const { return _money.DiamondGreenTextShown(); }
  std::string DiamondPurpleTextShown() const { return _money.DiamondPurpleTextShown(); }
  std::string LevelTextShown() const { return _hud.LevelTextShown(); }
  std::string OnlineTextShown() const { return _hall.OnlineTextShown(); }
  // Fill amounts of the level and oil bars (0 when the layout lacks them).
  float LevelBarFill() const { return _hud.LevelBarFill(); }
  float OilBarFill() const { return _hud.OilBarFill(); }
  const std::vector<PropItem*>& PropItems() const { return _hall.PropItems(); }
  // The debug panel, or nullptr when this run does not show it.
  Test* DebugPanel() const { return _hud.DebugPanel(); }

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

  // The form's own buttons by handler name; its layout must bind every one.
  static constexpr std::pair<std::string_view, void (MainForm::*)()> kButtons[] = {
      {"OnSettingBtnClick", &MainForm::OnSettingBtnClick}, {"OnMallBtnClick", &MainForm::OnMallBtnClick},
      {"OnRankBtnClick", &MainForm::OnRankBtnClick},       {"OnOnlineBtnClick", &MainForm::OnOnlineBtnClick},
      {"OnStartBtnClick", &MainForm::OnStartBtnClick},     {"OnBackMainBtnClick", &MainForm::OnBackMainBtnClick},
  };

 private:
  void Subscribe();
  void Unsubscribe();
  void InitSetting();
  void InitPropsUI();
  // --- event handlers ---
  void OnLoadSceneSuccess(const framework::GameEventArgs& e);
  void IntoBattleEvent(const framework::GameEventArgs& e);
  void BackMainEvent(const framework::GameEventArgs& e);
  void OnUpdateLevelPercentEvent(const framework::GameEventArgs& e);
  void OnUpdateOilPercentEvent(const framework::GameEventArgs& e);
  void OnUpdateMoneyEvent(const framework::GameEventArgs& e);
  void OnSettleEvent(const framework::GameEventArgs& e);
  void OnOnlieDrawLeftEvent(const framework::GameEventArgs& e);
  // With a climb waiting: 1 s later the rank takes its places and the rank form opens to show it.
  static void ShowPendingRankClimb();
  // Starts a view change: drops a change still settling, sets the view, and starts its wait.
  void BeginViewChange(View view);
  // Shows `group` and fades it from `from` to `to` over `seconds` (0: at once).
  void FadeViewPanel(engine::ui::CanvasGroup* group, float from, float to, float seconds);
  static engine::Routine SettleViewCo(MainForm* form, View view);
  static void GoHome();

  HallView _hall;
  BattleHud _hud;
  MoneyBar _money;
  View m_View = View::Hall;
  engine::Routines::Id _viewChange = 0;
  // The eight event handlers, from OnOpen to OnClose.
  std::array<framework::Subscription, 8> _events;
};

}  // namespace Trevo
