// The main form: its life cycle and per-frame countdowns, the eight event handlers, the buttons,
// the changes between the hall view and the battle view, the end of a level and the rank climb
// after a return to the hall. What each view shows is in HallView, BattleHud and MoneyBar.
#include "game/ui/MainForm.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/localization/LocalizationManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/ads/GAEventID.h"
#include "game/ads/GAEventUtility.h"
#include "game/audio/SoundExtension.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/SoundData.h"
#include "game/data/UseFormOpenParams.h"
#include "game/data/UserData.h"
#include "game/debug/Test.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

#include <cmath>

namespace Trevo {
namespace {

using Sender = framework::EventPool::Sender;
using Handler = void (MainForm::*)(const framework::GameEventArgs&);

// The eight subscriptions, in the order they are made (and undone).
struct HandlerName {
  int eventId;
  const char* name;
};
// Subscribe pairs this table with its handlers array by index, so both need the same order; a
// swapped pair would still compile and send events to the wrong handler. A new event needs an
// entry in both and a larger _events.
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

constexpr float kRankDelaySeconds = 1.0f;

// Switches only the node's active state and leaves the alpha as the last fade set it.
void ShowPanel(engine::ui::CanvasGroup* group, bool visible) {
  if (group != nullptr) group->GetNode().SetActive(visible);
}

}  // namespace

// --- life cycle ---

void MainForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  _hall.Bind(*this);
  _money.Bind(*this);
  // Asks the base form for every name in kButtons, so a button added to that table is required of
  // the layout without a change here.
  for (const auto& button : kButtons) NeedButtons({button.first});
  _hud.Bind(*this);
}

void MainForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  // Comes before the event fired below, which this form itself must receive to show the hall.
  Subscribe();
  InitSetting();
  // No repeating hall interstitial: the opening's fade-in stops every routine of the form, so a
  // routine started here would never run.
  InitPropsUI();
  // The opening takes the same path as a return from battle. BackMainEvent calls InitProps, so the
  // items have to exist by now.
  FireGameEvent(OnBackHomeEventArgs::Create());
  // A climb that a previous run saved and did not show (it ended right after a settlement).
  ShowPendingRankClimb();
}

void MainForm::OnClose(bool isShutdown, const std::any& userData) {
  Unsubscribe();
  // Also clears the listener ids, which lets the next OnOpen attach the toggles again.
  _hall.ReleaseSetting();
  _hud.StopOilLackAnimation();
  UIFormBase::OnClose(isShutdown, userData);
}

void MainForm::Subscribe() {
  framework::EventPool* events = GameEntry::Event();
  // The first entry stands for all eight, since they are made and reset together. A repeated call
  // therefore adds no second set of handlers.
  if (events == nullptr || _events[0].Active()) return;
  constexpr Handler handlers[] = {&MainForm::OnLoadSceneSuccess,        &MainForm::IntoBattleEvent,
                                  &MainForm::BackMainEvent,             &MainForm::OnUpdateLevelPercentEvent,
                                  &MainForm::OnUpdateOilPercentEvent,   &MainForm::OnUpdateMoneyEvent,
                                  &MainForm::OnSettleEvent,             &MainForm::OnOnlieDrawLeftEvent};
  // Catches a handler or table row added on one side only; it can't see a difference in order.
  static_assert(std::size(handlers) == std::size(kSubscriptions));
  for (std::size_t i = 0; i < std::size(kSubscriptions); ++i) {
    const Handler handler = handlers[i];
    // The lambda keeps a raw pointer to the form, so the subscription must not outlive it; _events
    // holds it and OnClose resets it.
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
  // Tested before the subtraction, so the frame that crosses zero still fires the event. With 0.01
  // s left and a 0.016 s frame, -0.006 goes to the setter and the label gets one last refresh.
  if (online.OnlineDrawLastSeconds() > 0.0f) {
    online.SetOnlineDrawLastSeconds(online.OnlineDrawLastSeconds() - realElapseSeconds);
    FireGameEvent(OnOnlineDrawTimeEventArgs::Create());
  }
  AdData::Instance().Tick(realElapseSeconds);
  SoundData::Instance().UpdateTimer(realElapseSeconds);
  _hud.Hint().Update(realElapseSeconds);
  _money.Step(realElapseSeconds, BattleData::Instance().InBattle());
}

void MainForm::InitSetting() {
  _hall.InitSetting([this](bool on) { OnAudioToggleChanged(on); }, [this](bool on) { OnVibrateToggleChanged(on); });
}

void MainForm::InitPropsUI() { _hall.InitPropsUI(); }

// --- used by both views ---

void MainForm::UpdateMoney() { _money.UpdateMoney(); }
void MainForm::ForceUpdateSize() { _money.ForceUpdateSize(); }
// Both money animations run under ViewFadeId, so BeginViewChange kills them together with the
// panel fades.
void MainForm::ExpendMoneyWithAni(float duration) { _money.Expand(duration, ViewFadeId); }
void MainForm::CollapseMoneyWithAni(float duration) { _money.Collapse(duration, ViewFadeId); }
void MainForm::InitProps() { _hall.InitProps(); }
void MainForm::UpdateLevel() { _hud.UpdateLevel(); }

// --- hall buttons and toggles ---

void MainForm::OnSettingBtnClick() {
  // InBattle is set at the start press, 0.5 s before the views change. The hall is still there in
  // that time, and this test drops its presses; the mall, rank and online buttons do the same.
  if (BattleData::Instance().InBattle()) return;
  _hall.ToggleSetting();
}

void MainForm::OnAudioToggleChanged(bool isOn) {
  // On means muted, as in HallView::InitSetting. The toggle sets all three groups, though its
  // first state is read from the music group alone.
  for (const char* group : {SoundExtension::MusicGroup, SoundExtension::SoundGroup, SoundExtension::UISoundGroup}) SoundExtension::Mute(group, isOn);
}

void MainForm::OnVibrateToggleChanged(bool /*isOn*/) {}

void MainForm::OnMallBtnClick() {
  if (BattleData::Instance().InBattle()) return;
  // The cast matters: std::any stores the exact type it is given, so a receiver has to ask for
  // framework::UIFormLogic*, not MainForm*.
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
  // Set at once rather than with the event, so a second press during the 0.5 s wait returns above
  // and can't start another battle.
  battle.SetInBattle(true);
  UIExtension::OpenUIForm(UIFormId::SwitchForm);
  // Captures nothing and reads the level when it runs, after the event has been fired.
  UITweens::NewSequence().AppendInterval(SwitchDelaySeconds).AppendCallback([] {
    FireGameEvent(OnIntoBattleEventArgs::Create());
    GAEventUtility::Instance().RecordUserEvent(GAEventID::Start,
                                               fmt::format("Level{0}", BattleData::Instance().CurrentLevel()));
  });
}

std::function<void()> MainForm::FindButtonHandler(std::string_view name) {
  // Looks the name up in the form's own table first, so a form button wins over a debug panel
  // button of the same name. The init capture copies the member pointer, because a structured
  // binding can't be captured plainly before C++20.
  for (const auto& [handlerName, click] : kButtons)
    if (handlerName == name) return [this, click = click] { (this->*click)(); };
  // The debug panel's buttons belong to the form's layout too.
  if (auto* panel = GetNode().GetComponentInChildren<Test>()) return panel->FindButtonHandler(name);
  // An empty function tells the caller that the name is unknown.
  return {};
}

// --- events of the hall ---

void MainForm::OnUpdateMoneyEvent(const framework::GameEventArgs&) {
  _money.ShowBalances(BattleData::Instance().InBattle());
}

void MainForm::OnOnlieDrawLeftEvent(const framework::GameEventArgs&) {
  std::string left = OnlineData::Instance().GetOnlineSecondString();
  // An empty countdown string stands for a gift ready to collect. Without a localization manager
  // the label shows the key itself.
  if (left.empty()) {
    framework::LocalizationManager* localization = GameEntry::Localization();
    left = localization != nullptr ? localization->GetString("Common.OPEN") : std::string("Common.OPEN");
  }
  _hall.ShowOnlineLeft(std::move(left));
}

// --- views ---

bool MainForm::IsViewChanging() const {
  // The id stays set after the routine has ended, so it alone proves nothing; the routine list has
  // to be asked as well.
  return _viewChange != 0 && Engine::IsAttached() && Engine::Runtime().GetRoutines().IsRunning(_viewChange);
}

// Must run before the new fades start, since its Kill would take them too. The old wait has to
// stop as well: if a battle began 0.4 s into a return to the hall, that wait would end 0.2 s
// later, show the hall again and clear InBattle.
void MainForm::BeginViewChange(View view) {
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().Stop(_viewChange);
  tween::TweenEngine::Current().Kill(ViewFadeId);
  m_View = view;
  _viewChange = StartRoutine(SettleViewCo(this, view));
}

void MainForm::FadeViewPanel(engine::ui::CanvasGroup* group, float from, float to, float seconds) {
  if (group == nullptr) return;
  group->GetNode().SetActive(true);
  // Written as a negation so that NaN also takes the immediate path. A panel set to alpha 0 stays
  // active until SettleViewCo switches it off.
  if (!(seconds > 0.0f)) {
    group->SetAlpha(to);
    return;
  }
  group->SetAlpha(from);
  UITweens::Fade(*group, to, seconds).SetId(ViewFadeId);
}

engine::Routine MainForm::SettleViewCo(MainForm* form, View view) {
  // Twice as long as ViewFadeSeconds (0.6 against 0.3), so the panels are switched off after their
  // fades and not in the middle.
  co_await WaitFixedSteps(ViewSettleSeconds);
  const bool battle = view == View::Battle;
  ShowPanel(form->_hall.MainRoot(), !battle);
  ShowPanel(form->_hall.PropsRoot(), !battle);
  ShowPanel(form->_hud.Root(), battle);
  // Only the return to the hall clears the flag; for a battle it was set when the change began.
  if (!battle) BattleData::Instance().SetInBattle(false);
}

void MainForm::IntoBattleEvent(const framework::GameEventArgs&) {
  // Has to come first: the two bar events fired at the end are ignored by their handlers outside a
  // battle.
  BattleData::Instance().SetInBattle(true);
  UserData::Instance().SetLevelCoinEarn(0);
  UpdateMoney();
  // The clouds of the switch form cover the screen by now: the views change at once, so no part
  // of the hall is left over the battle when they part.
  BeginViewChange(View::Battle);
  // With 0 seconds only the target alpha counts; the starting values in these calls go unused.
  FadeViewPanel(_hud.Root(), 0.0f, 1.0f, 0.0f);
  FadeViewPanel(_hall.MainRoot(), 1.0f, 0.0f, 0.0f);
  CollapseMoneyWithAni(0.0f);
  FadeViewPanel(_hall.PropsRoot(), 1.0f, 0.0f, 0.0f);
  _hud.Hint().BattleStarted();
  UpdateLevel();
  // The bars start empty and full; a warning left from the last battle stops.
  FireGameEvent(OnUpdateLevelPercentEventArgs::Create(0.0f));
  FireGameEvent(OnUpdateOilPercentEventArgs::Create(1.0f));
}

void MainForm::BackMainEvent(const framework::GameEventArgs&) {
  _hud.Hint().Hide();
  UpdateMoney();
  // The battle HUD goes at once, without a fade, while the hall panels fade in.
  ShowPanel(_hud.Root(), false);
  BeginViewChange(View::Hall);
  FadeViewPanel(_hall.MainRoot(), 0.0f, 1.0f, ViewFadeSeconds);
  // After BeginViewChange, whose Kill on the shared id would otherwise end this animation.
  ExpendMoneyWithAni(ViewFadeSeconds);
  FadeViewPanel(_hall.PropsRoot(), 0.0f, 1.0f, ViewFadeSeconds);
  InitProps();
}

// --- events of the battle ---

void MainForm::OnUpdateLevelPercentEvent(const framework::GameEventArgs& e) {
  if (!BattleData::Instance().InBattle()) return;
  // The pointer form of dynamic_cast gives null for another event type, which is then ignored.
  if (const auto* progress = dynamic_cast<const OnUpdateLevelPercentEventArgs*>(&e))
    _hud.ShowLevelProgress(progress->Percent());
}

void MainForm::OnUpdateOilPercentEvent(const framework::GameEventArgs& e) {
  if (!BattleData::Instance().InBattle()) return;
  if (const auto* oil = dynamic_cast<const OnUpdateOilPercentEventArgs*>(&e)) _hud.ShowOil(oil->Percent());
}

// --- leaving a battle ---

void MainForm::GoHome() {
  UIExtension::OpenUIForm(UIFormId::SwitchForm);
  // The delay lets the switch form come up before the event changes the view behind it.
  UITweens::NewSequence().AppendInterval(SwitchDelaySeconds).AppendCallback([] {
    FireGameEvent(OnBackHomeEventArgs::Create());
  });
}

void MainForm::OnBackMainBtnClick() {
  BattleData& battle = BattleData::Instance();
  if (battle.IsChangingScene()) return;
  // What the level earned no longer counts for the rank.
  UserData::Instance().SetLevelCoinEarn(0);
  // Without this, the next scene load would find a climb waiting and open the rank form.
  RankData::Instance().SetWaitRankAnimation(false);
  // Cleared before the ad request, so a settle event that arrives meanwhile is dropped by
  // OnSettleEvent.
  battle.SetInBattle(false);
  // Both callbacks lead home, so a failed ad request doesn't keep the player in the level.
  AdUtility::Instance().ReqHallADInterstitial([] { GoHome(); }, [](const std::string&) { GoHome(); });
}

void MainForm::OnSettleEvent(const framework::GameEventArgs& e) {
  const auto* settle = dynamic_cast<const OnSettleEventArgs*>(&e);
  BattleData& battle = BattleData::Instance();
  if (settle == nullptr || !battle.InBattle()) return;
  // Ends the battle before anything else, so a second settle event for the same level returns
  // above and can't count the coins twice.
  battle.SetInBattle(false);
  _hud.Hint().Hide();
  UserData& user = UserData::Instance();
  // Whole hundreds only: 250 coins give 2 places, 99 give 0. Read before the next line resets the
  // coins.
  RankData::Instance().RankChange = static_cast<int32_t>(std::floor(static_cast<double>(user.LevelCoinEarn()) / 100.0));
  user.SetLevelCoinEarn(0);

  if (!settle->IsWin()) {
    auto openSettle = [] { UIExtension::OpenUIForm(UIFormId::SettleForm, std::any(false)); };
    // The settlement opens whether the ad request succeeds or fails.
    AdUtility::Instance().ReqHallADInterstitial(openSettle, [openSettle](const std::string&) { openSettle(); });
    return;
  }
  // Arm length and size go back to level 1 in the settlement's payment, with the level's advance.
  const Config::Level* row = battle.GetLevelCfg();
  // The conditional covers the whole && test, so a missing row or one without SkinPush gives 0 and
  // no id is drawn. Anything below 1 leads to the plain settlement.
  const int32_t pushId = row != nullptr && row->SkinPush() ? user.RandomPushMallID() : 0;
  if (pushId >= 1)
    UIExtension::OpenUIForm(UIFormId::UseForm, std::any(UseFormOpenParams(pushId, EUseFormType::GET)));
  else
    UIExtension::OpenUIForm(UIFormId::SettleForm, std::any(true));
  // Reached by wins alone, through either form; a loss has returned above.
  GAEventUtility::Instance().RecordUserEvent(GAEventID::LevelWin, fmt::format("Level{0}", battle.CurrentLevel()));
}

// --- after a scene load ---

void MainForm::OnLoadSceneSuccess(const framework::GameEventArgs&) { ShowPendingRankClimb(); }

void MainForm::ShowPendingRankClimb() {
  // Called at each opening and after each scene load, so the flag decides whether anything
  // happens.
  if (!RankData::Instance().WaitRankAnimation()) return;
  UITweens::NewSequence().AppendInterval(kRankDelaySeconds).AppendCallback([] {
    RankData& rank = RankData::Instance();
    // Applied before the form opens, so the form starts from the changed rank.
    rank.ApplyRankChange();
    UIExtension::OpenUIForm(UIFormId::RankForm);
  });
}

}  // namespace Trevo
