#pragma once
// The game's one permanent screen, form 102: the hall (garage) screen and the battle HUD. The
// hall procedure opens it the first time the hall is entered; it is never closed in play, so its
// event handlers and its per-frame countdowns run in both scenes.
//
// Hall view (MainForm.cpp): the money bar (coins and the three gem counts, abbreviated and
// counting to each new balance, AmountText.h; expanded in the hall,
// coins only in battle), the four upgrade items (PropItem), the settings panel with the audio
// toggle (on = every sound group muted) and the vibrate toggle (shown, changes nothing), the
// online reward countdown on the online button, and the mall, rank, online and start buttons.
// Battle view (MainFormBattle.cpp): the level bar with its label (the share of the wall cut, in
// whole percents rounded down) and the title, the oil bar with the low-oil warning (at 30 % or
// less the bar turns red and the can blinks, tween id "OilLackAnimation"), the back-to-hall button and,
// in a run started with the debug panel shown, the Test panel's win and lose buttons.
//
// Views and InBattle (BattleData): the start button sets InBattle, opens the switch form and
// 0.5 s later fires OnIntoBattleEventArgs; that event switches to the battle view at once (the
// switch form's clouds cover the screen by then) and the view is settled after a wait of 0.6 (fixed steps, one a frame). OnBackHomeEventArgs
// (fired once by the opening itself, then by the settlement and the back button) cross-fades
// back to the hall view; InBattle goes false once that view is settled. While InBattle the hall
// buttons and the settings button do nothing and the progress, oil and settle events are acted
// on; otherwise the reverse. One view change runs at a time: a change started while another is
// still settling takes over from it (its wait and fades are dropped).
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
// Layout (Assets/GM/UI/UIForms/MainForm.prefab), paths under the form's root:
//   MainRoot (group alpha): SettingRoot/SettingBtn, SettingRoot/SettingBG with
//     SettingBG/AudioToggle and SettingBG/VibrateToggle (toggles with group alpha),
//     SideButtons/MallBtn, SideButtons/RankBtn, SideButtons/OnlineBtn with
//     SideButtons/OnlineBtn/OnlineText, StartBtn
//   PropsRoot (group alpha): PropsRoot/PropRoot, the items' parent; an item goes into the
//     child "Slot<i>" of PropRoot when there is one (i = 0..3 in attribute order)
//   BattleRoot (group alpha): BackBtn, Hud/LevelText, Hud/LevelBar (filled image),
//     Hud/OilBar (filled image), Hud/OilLackIcon (group alpha), Test (the debug panel)
//   MoneyRoot: MoneyBg, MoneyContainer with CoinRoot, DiamondBlueRoot, DiamondGreenRoot,
//     DiamondPurpleRoot (each group alpha, a row fitted to its content), each holding "Text"
//   Templates/PropItem: the upgrade item template (inactive)
// Buttons name their handlers in the layout (OnSettingBtnClick, OnMallBtnClick, OnRankBtnClick,
// OnOnlineBtnClick, OnStartBtnClick, OnBackMainBtnClick; the Test panel's OnSucceedClick and
// OnFailedClick). Main thread only.

#include "framework/events/Subscription.h"
#include "game/ui/AmountText.h"
#include "game/ui/DragHint.h"
#include "game/ui/UIFormBase.h"

#include "engine/Color.h"
#include "engine/Routines.h"
#include "engine/Vec2.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Toggle;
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
  // three gem groups + 30.
  static constexpr float m_MoneyBgHeight = 100.0f;
  static constexpr float m_LeftPadding = 20.0f;
  static constexpr float m_RightPadding = 10.0f;
  static constexpr float m_Spacing = 10.0f;
  // The oil share at or below which the warning blinks.
  static constexpr float OilLackEdge = 0.3f;
  // Seconds of the settings panel's animation, and of a view change until the view is settled.
  static constexpr float SettingAniSeconds = 0.375f;
  static constexpr float ViewFadeSeconds = 0.3f;
  static constexpr float ViewSettleSeconds = 0.6f;
  // Seconds between the start (or back) press and the event that changes the scene.
  static constexpr float SwitchDelaySeconds = 0.5f;
  static constexpr const char* OilLackAnimationId = "OilLackAnimation";
  // The fades of a view change (panels and gem groups), killed when the next change starts.
  static constexpr const char* ViewFadeId = "MainForm.ViewFade";

  enum class View { Hall, Battle };
  enum class SettingPanel { Closed, Opening, Open, Closing };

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
  bool DragHintShowing() const { return _dragHint.Showing(); }
  // The share of the wall cut, as the level bar's label shows it ("37%").
  std::string LevelPercentShown() const;
  // The oil bar's tint: OilLackColor at OilLackEdge and below, its own colour above.
  engine::Color OilBarColor() const;
  static engine::Color OilLackColor() { return {0.95f, 0.22f, 0.18f, 1.0f}; }
  SettingPanel SettingPanelState() const;
  bool PlayingOilLackAnimation() const { return m_PlayingOilLackAnimation; }
  float CollapsedMoneyWidth() const { return _collapsedWidth; }
  float ExpandedMoneyWidth() const { return _expandedWidth; }
  // The money bar background's width now.
  float MoneyBgWidth() const;
  // The text shown by a text widget of the form ("" when the layout lacks it).
  std::string CoinTextShown() const;
  std::string DiamondBlueTextShown() const;
  std::string DiamondGreenTextShown() const;
  std::string DiamondPurpleTextShown() const;
  std::string LevelTextShown() const;
  std::string OnlineTextShown() const;
  // Fill amounts of the level and oil bars (0 when the layout lacks them).
  float LevelBarFill() const;
  float OilBarFill() const;
  const std::vector<PropItem*>& PropItems() const { return m_PropItems; }
  // The debug panel, or nullptr when this run does not show it.
  Test* DebugPanel() const { return m_Test; }

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

  // The form's own buttons by handler name; its layout must bind every one.
  static constexpr std::pair<std::string_view, void (MainForm::*)()> kButtons[] = {
      {"OnSettingBtnClick", &MainForm::OnSettingBtnClick}, {"OnMallBtnClick", &MainForm::OnMallBtnClick},
      {"OnRankBtnClick", &MainForm::OnRankBtnClick},       {"OnOnlineBtnClick", &MainForm::OnOnlineBtnClick},
      {"OnStartBtnClick", &MainForm::OnStartBtnClick},     {"OnBackMainBtnClick", &MainForm::OnBackMainBtnClick},
  };

 private:
  // --- hall (MainForm.cpp) ---
  void FindWidgets();
  void Subscribe();
  void Unsubscribe();
  void InitSetting();
  void InitPropsUI();
  void OnUpdateMoneyEvent(const framework::GameEventArgs& e);
  void OnOnlieDrawLeftEvent(const framework::GameEventArgs& e);
  static engine::Routine SettingOpenedCo(MainForm* form, bool opened);
  static engine::Routine HideGemsCo(MainForm* form, float wait);
  // The three gem groups, skipping those the layout lacks.
  std::vector<engine::ui::CanvasGroup*> GemGroups() const;
  void SetMoneyBgWidth(float width);
  // Writes the counting numbers into the four texts.
  void ShowAmounts();
  // Advances the counts by a frame and keeps the bar's width fitted to them.
  void StepAmounts(float seconds);
  void TweenMoneyBgWidth(float width, float duration);

  // --- battle (MainFormBattle.cpp) ---
  void IntoBattleEvent(const framework::GameEventArgs& e);
  void BackMainEvent(const framework::GameEventArgs& e);
  void OnUpdateLevelPercentEvent(const framework::GameEventArgs& e);
  void OnUpdateOilPercentEvent(const framework::GameEventArgs& e);
  void OnSettleEvent(const framework::GameEventArgs& e);
  void OnLoadSceneSuccess(const framework::GameEventArgs& e);
  // With a climb waiting: 1 s later the rank takes its places and the rank form opens to show it.
  static void ShowPendingRankClimb();
  void StartOilLackAnimation();
  void StopOilLackAnimation();
  // Starts a view change: drops a change still settling, sets the view, and starts its wait.
  void BeginViewChange(View view);
  // Shows `group`'s node at `from` alpha and fades it to `to` over the view fade.
  // Shows `group` and fades it from `from` to `to` over `seconds` (0: at once).
  void FadeViewPanel(engine::ui::CanvasGroup* group, float from, float to, float seconds);
  static engine::Routine SettleViewCo(MainForm* form, View view);
  static void GoHome();

  // Hall widgets.
  engine::ui::CanvasGroup* m_MainRoot = nullptr;
  engine::ui::CanvasGroup* m_PropsRoot = nullptr;
  engine::ui::CanvasGroup* m_BattleRoot = nullptr;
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
  engine::ui::Text* m_OnlineText = nullptr;
  engine::Node* m_PropRoot = nullptr;
  const engine::Node* m_PropItemTemplate = nullptr;
  std::vector<PropItem*> m_PropItems;
  engine::ui::RectTransform* m_SettingBG = nullptr;
  engine::ui::Toggle* m_AudioToggle = nullptr;
  engine::ui::Toggle* m_VibrateToggle = nullptr;
  engine::ui::CanvasGroup* m_AudioToggleGroup = nullptr;
  engine::ui::CanvasGroup* m_VibrateToggleGroup = nullptr;
  float m_SettingBgWidth = 87.0f;
  float m_SettingBgHeightMin = 90.0f;
  float m_SettingBgHeightMax = 265.0f;
  bool m_settingOpened = false;
  bool m_isSettingAni = false;
  int _audioListener = 0;
  int _vibrateListener = 0;
  // The bar widths of the last ForceUpdateSize.
  float _collapsedWidth = 0.0f;
  float _expandedWidth = 0.0f;
  // Coins, blue, green and purple gems as shown while they count toward the balances.
  std::array<CountingAmount, 4> _amounts;
  bool _amountsShown = false;

  // Battle widgets.
  engine::ui::Image* m_LevelBar = nullptr;
  engine::ui::Text* m_LevelText = nullptr;
  engine::ui::Image* m_OilBar = nullptr;
  engine::ui::CanvasGroup* m_OilLackIcon = nullptr;
  engine::ui::Text* m_LevelPercentText = nullptr;
  engine::Color _oilBarColor;
  DragHint _dragHint;
  bool m_PlayingOilLackAnimation = false;
  Test* m_Test = nullptr;

  View m_View = View::Hall;
  engine::Routines::Id _viewChange = 0;
  engine::Routines::Id _gemHide = 0;
  // The eight event handlers, from OnOpen to OnClose.
  std::array<framework::Subscription, 8> _events;
};

}  // namespace Trevo
