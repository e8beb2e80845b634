// The main form's life cycle, its per-frame countdowns and the hall view: money bar, upgrade
// items, settings panel, online countdown and the hall buttons. The battle HUD and the view
// changes are in MainFormBattle.cpp.
#include "game/ui/MainForm.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Log.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "game/ads/AdData.h"
#include "game/ads/GAEventID.h"
#include "game/ads/GAEventUtility.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/debug/Test.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/AmountText.h"
#include "game/ui/PropItem.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITweens.h"
#include "framework/localization/LocalizationManager.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

namespace Trevo {
namespace {

using Sender = framework::EventPool::Sender;
using Handler = void (MainForm::*)(const framework::GameEventArgs&);

// The eight subscriptions, in the order they are made (and undone).
struct HandlerName {
  int eventId;
  const char* name;
};
constexpr HandlerName kSubscriptions[] = {
    {framework::LoadSceneSuccessEventArgs::EventId, "MainForm.OnLoadSceneSuccess"},
    {OnIntoBattleEventArgs::EventId, "MainForm.IntoBattleEvent"},
    {OnBackHomeEventArgs::EventId, "MainForm.BackMainEvent"},
    {OnUpdateLevelPercentEventArgs::EventId, "MainForm.OnUpdateLevelPercentEvent"},
    {OnUpdateOilPercentEventArgs::EventId, "MainForm.OnUpdateOilPercentEvent"},
    {OnUpdateMoneyEventArgs::EventId, "MainForm.OnUpdateMoneyEvent"},
    {OnSettleEventArgs::EventId, "MainForm.OnSettleEvent"},
    {OnOnlineDrawTimeEventArgs::EventId, "MainForm.OnOnlieDrawLeftEvent"},
};

constexpr const char* kMoneyBgSizeTween = "MainForm.MoneyBgSize";
constexpr float kSettingSizeSeconds = 0.25f;
constexpr float kSettingFadeSeconds = 0.25f;
constexpr float kSettingDelaySeconds = 0.125f;

std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : std::string(); }

void SetText(engine::ui::Text* text, std::string value) {
  if (text != nullptr && text->GetText() != value) text->SetText(std::move(value));
}

float WidthOf(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->Size().x : 0.0f; }

}  // namespace

void MainForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  FindWidgets();
  for (const auto& button : kButtons) NeedButtons({button.first});
  m_Test = Test::RemoveUnlessShown(m_Test);
}

void MainForm::FindWidgets() {
  m_MainRoot = Widget<engine::ui::CanvasGroup>("MainRoot");
  m_PropsRoot = Widget<engine::ui::CanvasGroup>("PropsRoot");
  m_BattleRoot = Widget<engine::ui::CanvasGroup>("BattleRoot");
  m_MoneyRoot = Widget("MoneyRoot");
  m_MoneyBg = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyBg");
  m_MoneyContainer = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer");
  m_CoinRoot = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/CoinRoot");
  m_DiamondBlueRoot = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondBlueRoot");
  m_DiamondGreenRoot = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondGreenRoot");
  m_DiamondPurpleRoot = Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondPurpleRoot");
  m_CoinText = Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/CoinRoot/Text");
  m_DiamondBlueText = Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondBlueRoot/Text");
  m_DiamondGreenText = Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondGreenRoot/Text");
  m_DiamondPurpleText = Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondPurpleRoot/Text");
  m_OnlineText = Widget<engine::ui::Text>("MainRoot/SideButtons/OnlineBtn/OnlineText");
  m_PropRoot = Widget("PropsRoot/PropRoot");
  m_PropItemTemplate = Widget("Templates/PropItem");
  m_SettingBG = Widget<engine::ui::RectTransform>("MainRoot/SettingRoot/SettingBG");
  m_AudioToggle = Widget<engine::ui::Toggle>("MainRoot/SettingRoot/SettingBG/AudioToggle");
  m_VibrateToggle = Widget<engine::ui::Toggle>("MainRoot/SettingRoot/SettingBG/VibrateToggle");
  m_AudioToggleGroup = Widget<engine::ui::CanvasGroup>("MainRoot/SettingRoot/SettingBG/AudioToggle");
  m_VibrateToggleGroup = Widget<engine::ui::CanvasGroup>("MainRoot/SettingRoot/SettingBG/VibrateToggle");
  m_LevelBar = Widget<engine::ui::Image>("BattleRoot/Hud/LevelBar");
  m_LevelPercentText = Widget<engine::ui::Text>("BattleRoot/Hud/LevelPercent");
  m_LevelText = Widget<engine::ui::Text>("BattleRoot/Hud/LevelText");
  m_OilBar = Widget<engine::ui::Image>("BattleRoot/Hud/OilBar");
  if (m_OilBar != nullptr) _oilBarColor = m_OilBar->Color();
  m_OilLackIcon = Widget<engine::ui::CanvasGroup>("BattleRoot/Hud/OilLackIcon");
  _dragHint.Bind(Widget("BattleRoot/DragHint"));
  m_Test = Widget<Test>("BattleRoot/Test");
}

void MainForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  Subscribe();
  InitSetting();
  // No repeating hall interstitial: the opening's fade-in stops every routine of the form, so a
  // routine started here would never run.
  InitPropsUI();
  FireGameEvent(OnBackHomeEventArgs::Create());
  // A climb that a previous run saved and did not show (it ended right after a settlement).
  ShowPendingRankClimb();
}

void MainForm::OnClose(bool isShutdown, const std::any& userData) {
  Unsubscribe();
  if (m_AudioToggle != nullptr) m_AudioToggle->OnValueChanged().RemoveListener(_audioListener);
  if (m_VibrateToggle != nullptr) m_VibrateToggle->OnValueChanged().RemoveListener(_vibrateListener);
  _audioListener = _vibrateListener = 0;
  StopOilLackAnimation();
  UIFormBase::OnClose(isShutdown, userData);
}

void MainForm::Subscribe() {
  framework::EventPool* events = GameEntry::Event();
  if (events == nullptr || _events[0].Active()) return;
  constexpr Handler handlers[] = {&MainForm::OnLoadSceneSuccess,        &MainForm::IntoBattleEvent,
                                  &MainForm::BackMainEvent,             &MainForm::OnUpdateLevelPercentEvent,
                                  &MainForm::OnUpdateOilPercentEvent,   &MainForm::OnUpdateMoneyEvent,
                                  &MainForm::OnSettleEvent,             &MainForm::OnOnlieDrawLeftEvent};
  static_assert(std::size(handlers) == std::size(kSubscriptions));
  for (std::size_t i = 0; i < std::size(kSubscriptions); ++i) {
    const Handler handler = handlers[i];
    _events[i] = framework::Subscription(
        events, kSubscriptions[i].eventId, this, kSubscriptions[i].name,
        [this, handler](const Sender&, const framework::GameEventArgs& e) { (this->*handler)(e); });
  }
}

void MainForm::Unsubscribe() {
  for (framework::Subscription& subscription : _events) subscription.Reset();
}

void MainForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UIFormBase::OnUpdate(elapseSeconds, realElapseSeconds);
  OnlineData& online = OnlineData::Instance();
  if (online.OnlineDrawLastSeconds() > 0.0f) {
    online.SetOnlineDrawLastSeconds(online.OnlineDrawLastSeconds() - realElapseSeconds);
    FireGameEvent(OnOnlineDrawTimeEventArgs::Create());
  }
  AdData::Instance().Tick(realElapseSeconds);
  SoundData::Instance().UpdateTimer(realElapseSeconds);
  _dragHint.Update(realElapseSeconds);
  StepAmounts(realElapseSeconds);
}

void MainForm::OnOnlieDrawLeftEvent(const framework::GameEventArgs&) {
  std::string left = OnlineData::Instance().GetOnlineSecondString();
  if (left.empty()) {
    framework::LocalizationManager* localization = GameEntry::Localization();
    left = localization != nullptr ? localization->GetString("Common.OPEN") : std::string("Common.OPEN");
  }
  SetText(m_OnlineText, std::move(left));
}

// --- money bar ---

void MainForm::UpdateMoney() {
  const UserData& user = UserData::Instance();
  const int64_t balances[] = {user.AssetCoinCurrent(), user.AssetDiamondBlueCnt(), user.AssetDiamondGreenCnt(),
                              user.AssetDiamondPurpleCnt()};
  for (std::size_t i = 0; i < std::size(balances); ++i) {
    // The first balances of a run show at once; later changes count up or down to them.
    if (_amountsShown)
      _amounts[i].CountTo(balances[i]);
    else
      _amounts[i].Snap(balances[i]);
  }
  _amountsShown = true;
  ShowAmounts();
}

void MainForm::ShowAmounts() {
  engine::ui::Text* texts[] = {m_CoinText, m_DiamondBlueText, m_DiamondGreenText, m_DiamondPurpleText};
  for (std::size_t i = 0; i < std::size(texts); ++i) SetText(texts[i], AbbreviatedAmount(_amounts[i].Shown()));
}

void MainForm::StepAmounts(float seconds) {
  bool changed = false;
  for (CountingAmount& amount : _amounts) changed = amount.Step(seconds) || changed;
  if (!changed) return;
  ShowAmounts();
  ForceUpdateSize();
  // The bar follows the number as it counts, unless a view change is tweening its width.
  if (!tween::TweenEngine::Current().IsTweening(kMoneyBgSizeTween))
    SetMoneyBgWidth(BattleData::Instance().InBattle() ? _collapsedWidth : _expandedWidth);
}

void MainForm::ForceUpdateSize() {
  for (engine::ui::RectTransform* group : {m_DiamondBlueRoot, m_DiamondGreenRoot, m_DiamondPurpleRoot, m_CoinRoot})
    if (group != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
  if (m_MoneyContainer != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_MoneyContainer);
  _collapsedWidth = WidthOf(m_CoinRoot) + m_LeftPadding + m_RightPadding;
  _expandedWidth = _collapsedWidth + WidthOf(m_DiamondBlueRoot) + WidthOf(m_DiamondGreenRoot) +
                   WidthOf(m_DiamondPurpleRoot) + 3.0f * m_Spacing;
}

void MainForm::SetMoneyBgWidth(float width) {
  if (m_MoneyBg == nullptr) return;
  // A size tween still running would undo the new width at its end.
  tween::TweenEngine::Current().Kill(kMoneyBgSizeTween);
  m_MoneyBg->SetSizeDelta({width, m_MoneyBgHeight});
}

void MainForm::TweenMoneyBgWidth(float width, float duration) {
  if (m_MoneyBg == nullptr) return;
  UITweens::Size(*m_MoneyBg, {width, m_MoneyBgHeight}, duration)
      .SetEase(tween::Ease::InOutSine)
      .SetId(kMoneyBgSizeTween);
}

float MainForm::MoneyBgWidth() const { return m_MoneyBg != nullptr ? m_MoneyBg->SizeDelta().x : 0.0f; }

void MainForm::OnUpdateMoneyEvent(const framework::GameEventArgs&) {
  UpdateMoney();
  ForceUpdateSize();
  SetMoneyBgWidth(BattleData::Instance().InBattle() ? _collapsedWidth : _expandedWidth);
}

std::vector<engine::ui::CanvasGroup*> MainForm::GemGroups() const {
  std::vector<engine::ui::CanvasGroup*> out;
  for (engine::ui::RectTransform* root : {m_DiamondBlueRoot, m_DiamondGreenRoot, m_DiamondPurpleRoot})
    if (root != nullptr)
      if (auto* group = root->GetNode().GetComponent<engine::ui::CanvasGroup>()) out.push_back(group);
  return out;
}

void MainForm::ExpendMoneyWithAni(float duration) {
  // Gems hidden by a collapse that is still waiting would vanish from the expanded bar.
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().Stop(_gemHide);
  if (m_MoneyRoot != nullptr) m_MoneyRoot->SetActive(true);
  for (engine::ui::CanvasGroup* gem : GemGroups()) {
    gem->GetNode().SetActive(true);
    gem->SetAlpha(0.0f);
    UITweens::Fade(*gem, 1.0f, duration).SetDelay(duration * 0.5f).SetId(ViewFadeId);
  }
  ForceUpdateSize();
  SetMoneyBgWidth(_collapsedWidth);
  TweenMoneyBgWidth(_expandedWidth, duration);
}

void MainForm::CollapseMoneyWithAni(float duration) {
  if (m_MoneyRoot != nullptr) m_MoneyRoot->SetActive(true);
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().Stop(_gemHide);
  ForceUpdateSize();
  if (!(duration > 0.0f)) {
    // At once: the gems go and the bar is short from this frame on.
    for (engine::ui::CanvasGroup* gem : GemGroups()) gem->GetNode().SetActive(false);
    tween::TweenEngine::Current().Kill(kMoneyBgSizeTween);
    SetMoneyBgWidth(_collapsedWidth);
    return;
  }
  for (engine::ui::CanvasGroup* gem : GemGroups()) {
    gem->SetAlpha(1.0f);
    UITweens::Fade(*gem, 0.0f, duration).SetDelay(duration * 0.5f).SetId(ViewFadeId);
  }
  _gemHide = StartRoutine(HideGemsCo(this, duration));
  SetMoneyBgWidth(_expandedWidth);
  TweenMoneyBgWidth(_collapsedWidth, duration);
}

engine::Routine MainForm::HideGemsCo(MainForm* form, float wait) {
  co_await WaitFixedSteps(wait);
  for (engine::ui::CanvasGroup* gem : form->GemGroups()) gem->GetNode().SetActive(false);
}

// --- upgrade items ---

void MainForm::InitPropsUI() {
  // Items of an earlier opening go with their list.
  for (PropItem* item : m_PropItems) item->GetNode().GetScene().Destroy(item->GetNode());
  m_PropItems.clear();
  if (m_PropItemTemplate == nullptr || m_PropRoot == nullptr) return;
  for (int i = 0; i < static_cast<int>(EAttributeType::COUNT); ++i) {
    engine::Node* parent = m_PropRoot->Find(fmt::format("Slot{0}", i));
    if (parent == nullptr) parent = m_PropRoot;
    engine::Node& copy = GetNode().GetScene().Instantiate(*m_PropItemTemplate, parent);
    copy.SetName(fmt::format("PropItem{0}", i));
    copy.SetActive(true);
    auto* item = copy.GetComponent<PropItem>();
    if (item == nullptr) {
      framework::Log::Error("The upgrade item template of '{0}' has no PropItem.", GetNode().Name());
      GetNode().GetScene().Destroy(copy);
      return;
    }
    item->BindButtons(copy);
    item->InitType(static_cast<EAttributeType>(i));
    m_PropItems.push_back(item);
  }
}

void MainForm::InitProps() {
  for (PropItem* item : m_PropItems) item->Init();
}

// --- settings panel ---

void MainForm::InitSetting() {
  if (m_SettingBG != nullptr) {
    m_SettingBG->SetSizeDelta({m_SettingBgWidth, m_SettingBgHeightMin});
    m_SettingBG->GetNode().SetActive(false);
  }
  m_settingOpened = false;
  m_isSettingAni = false;
  if (m_AudioToggle != nullptr) m_AudioToggle->SetIsOnWithoutNotify(SoundExtension::IsMuted("Music"));
  if (m_VibrateToggle != nullptr) m_VibrateToggle->SetIsOnWithoutNotify(true);
  if (m_AudioToggle != nullptr && _audioListener == 0)
    _audioListener = m_AudioToggle->OnValueChanged().AddListener([this](bool on) { OnAudioToggleChanged(on); });
  if (m_VibrateToggle != nullptr && _vibrateListener == 0)
    _vibrateListener = m_VibrateToggle->OnValueChanged().AddListener([this](bool on) { OnVibrateToggleChanged(on); });
}

void MainForm::OnSettingBtnClick() {
  if (BattleData::Instance().InBattle() || m_isSettingAni || m_SettingBG == nullptr) return;
  m_isSettingAni = true;
  const engine::Vec2 closed{m_SettingBgWidth, m_SettingBgHeightMin};
  const engine::Vec2 open{m_SettingBgWidth, m_SettingBgHeightMax};
  const float alpha = m_settingOpened ? 1.0f : 0.0f;
  if (m_AudioToggleGroup != nullptr) m_AudioToggleGroup->SetAlpha(alpha);
  if (m_VibrateToggleGroup != nullptr) m_VibrateToggleGroup->SetAlpha(alpha);
  tween::Sequence fade = UITweens::NewSequence();
  if (!m_settingOpened) {
    m_SettingBG->GetNode().SetActive(true);
    m_SettingBG->SetSizeDelta(closed);
    UITweens::Size(*m_SettingBG, open, kSettingSizeSeconds).SetEase(tween::Ease::InOutSine);
    fade.AppendInterval(kSettingDelaySeconds);
  } else {
    m_SettingBG->SetSizeDelta(open);
    tween::Sequence shrink = UITweens::NewSequence();
    shrink.AppendInterval(kSettingDelaySeconds)
        .Append(UITweens::Size(*m_SettingBG, closed, kSettingSizeSeconds).SetEase(tween::Ease::InOutSine))
        .SetLink(GetNode());
  }
  const float target = m_settingOpened ? 0.0f : 1.0f;
  if (m_AudioToggleGroup != nullptr) fade.Append(UITweens::Fade(*m_AudioToggleGroup, target, kSettingFadeSeconds));
  if (m_VibrateToggleGroup != nullptr) fade.Join(UITweens::Fade(*m_VibrateToggleGroup, target, kSettingFadeSeconds));
  fade.SetLink(GetNode());
  StartRoutine(SettingOpenedCo(this, !m_settingOpened));
}

engine::Routine MainForm::SettingOpenedCo(MainForm* form, bool opened) {
  co_await WaitFixedSteps(SettingAniSeconds);
  if (!opened && form->m_SettingBG != nullptr) form->m_SettingBG->GetNode().SetActive(false);
  form->m_settingOpened = opened;
  form->m_isSettingAni = false;
}

MainForm::SettingPanel MainForm::SettingPanelState() const {
  if (m_isSettingAni) return m_settingOpened ? SettingPanel::Closing : SettingPanel::Opening;
  return m_settingOpened ? SettingPanel::Open : SettingPanel::Closed;
}

void MainForm::OnAudioToggleChanged(bool isOn) {
  for (const char* group : {"Music", "Sound", "UISound"}) SoundExtension::Mute(group, isOn);
}

void MainForm::OnVibrateToggleChanged(bool /*isOn*/) {}

// --- hall buttons ---

void MainForm::OnMallBtnClick() {
  if (BattleData::Instance().InBattle()) return;
  UIExtension::OpenUIForm(UIFormId::MallForm, std::any(static_cast<framework::UIFormLogic*>(this)));
}

void MainForm::OnRankBtnClick() {
  if (BattleData::Instance().InBattle()) return;
  UIExtension::OpenUIForm(UIFormId::RankForm, std::any(static_cast<framework::UIFormLogic*>(this)));
}

void MainForm::OnOnlineBtnClick() {
  if (BattleData::Instance().InBattle()) return;
  UIExtension::OpenUIForm(UIFormId::OnlineForm, std::any(static_cast<framework::UIFormLogic*>(this)));
}

void MainForm::OnStartBtnClick() {
  BattleData& battle = BattleData::Instance();
  if (battle.InBattle() || battle.IsChangingScene()) return;
  battle.SetInBattle(true);
  UIExtension::OpenUIForm(UIFormId::SwitchForm);
  UITweens::NewSequence().AppendInterval(SwitchDelaySeconds).AppendCallback([] {
    FireGameEvent(OnIntoBattleEventArgs::Create());
    GAEventUtility::Instance().RecordUserEvent(GAEventID::Start,
                                               fmt::format("Level{0}", BattleData::Instance().CurrentLevel()));
  });
}

std::function<void()> MainForm::FindButtonHandler(std::string_view name) {
  for (const auto& [handlerName, click] : kButtons)
    if (handlerName == name) return [this, click = click] { (this->*click)(); };
  // The debug panel's buttons belong to the form's layout too.
  if (auto* panel = GetNode().GetComponentInChildren<Test>()) return panel->FindButtonHandler(name);
  return {};
}

// --- state ---

bool MainForm::IsViewChanging() const {
  return _viewChange != 0 && Engine::IsAttached() && Engine::Runtime().GetRoutines().IsRunning(_viewChange);
}

std::string MainForm::CoinTextShown() const { return TextOf(m_CoinText); }
std::string MainForm::DiamondBlueTextShown() const { return TextOf(m_DiamondBlueText); }
std::string MainForm::DiamondGreenTextShown() const { return TextOf(m_DiamondGreenText); }
std::string MainForm::DiamondPurpleTextShown() const { return TextOf(m_DiamondPurpleText); }
std::string MainForm::LevelTextShown() const { return TextOf(m_LevelText); }
std::string MainForm::OnlineTextShown() const { return TextOf(m_OnlineText); }
float MainForm::LevelBarFill() const { return m_LevelBar != nullptr ? m_LevelBar->FillAmount() : 0.0f; }
float MainForm::OilBarFill() const { return m_OilBar != nullptr ? m_OilBar->FillAmount() : 0.0f; }

}  // namespace Trevo
