// The main form as the battle HUD: level and oil bars, the low-oil warning, the back button, the
// changes between the hall view and the battle view, the end of a level and the rank climb after
// a return to the hall. The hall view and the form's life cycle are in MainForm.cpp.
#include "game/ui/MainForm.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/ads/AdUtility.h"
#include "game/ads/GAEventID.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/data/RankData.h"
#include "game/data/UseFormOpenParams.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Trevo {
namespace {

// Seconds that OnLoadSceneSuccess waits before it moves the rank and opens the rank form.
constexpr float kRankDelaySeconds = 1.0f;

// Clamped to [0, 1]; not a number counts as 0.
float Share(float percent) { return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f); }

// A null group is skipped, so a layout without one of the panels still changes views.
void ShowPanel(engine::ui::CanvasGroup* group, bool visible) {
  if (group != nullptr) group->GetNode().SetActive(visible);
}

}  // namespace

// --- views ---

void MainForm::BeginViewChange(View view) {
  // A settle routine still waiting from an earlier change would wake later and switch the panels
  // to the old view. On its way to the hall it would also clear the in-battle flag of a battle
  // begun meanwhile.
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().Stop(_viewChange);
  // Every panel fade carries this id, so callers must start their fades after BeginViewChange;
  // fades started before it would be killed here.
  tween::TweenEngine::Current().Kill(ViewFadeId);
  m_View = view;
  _viewChange = StartRoutine(SettleViewCo(this, view));
}

void MainForm::FadeViewPanel(engine::ui::CanvasGroup* group, float from, float to, float seconds) {
  if (group == nullptr) return;
  group->GetNode().SetActive(true);
  if (!(seconds > 0.0f)) {
    group->SetAlpha(to);
    return;
  }
  group->SetAlpha(from);
  UITweens::Fade(*group, to, seconds).SetId(ViewFadeId);
}

// Sets the final active state of all three roots after the wait, whatever the fades did. The form
// is passed as a pointer, and BeginViewChange keeps the routine handle so that the next change can
// stop it.
engine::Routine MainForm::SettleViewCo(MainForm* form, View view) {
  co_await WaitFixedSteps(ViewSettleSeconds);
  const bool battle = view == View::Battle;
  ShowPanel(form->m_MainRoot, !battle);
  ShowPanel(form->m_PropsRoot, !battle);
  ShowPanel(form->m_BattleRoot, battle);
  // Entering the hall ends the battle state here as well, for returns that did not pass through
  // the back button or a settle event.
  if (!battle) BattleData::Instance().SetInBattle(false);
}

void MainForm::IntoBattleEvent(const framework::GameEventArgs&) {
  BattleData::Instance().SetInBattle(true);
  UserData::Instance().SetLevelCoinEarn(0);
  UpdateMoney();
  // The clouds of the switch form cover the screen by now: the views change at once, so no part
  // of the hall is left over the battle when they part.
  BeginViewChange(View::Battle);
  FadeViewPanel(m_BattleRoot, 0.0f, 1.0f, 0.0f);
  FadeViewPanel(m_MainRoot, 1.0f, 0.0f, 0.0f);
  CollapseMoneyWithAni(0.0f);
  FadeViewPanel(m_PropsRoot, 1.0f, 0.0f, 0.0f);
  _dragHint.BattleStarted();
  UpdateLevel();
  // The bars start empty and full; a warning left from the last battle stops.
  FireGameEvent(OnUpdateLevelPercentEventArgs::Create(0.0f));
  FireGameEvent(OnUpdateOilPercentEventArgs::Create(1.0f));
}

void MainForm::BackMainEvent(const framework::GameEventArgs&) {
  _dragHint.Hide();
  UpdateMoney();
  ShowPanel(m_BattleRoot, false);
  BeginViewChange(View::Hall);
  FadeViewPanel(m_MainRoot, 0.0f, 1.0f, ViewFadeSeconds);
  ExpendMoneyWithAni(ViewFadeSeconds);
  FadeViewPanel(m_PropsRoot, 0.0f, 1.0f, ViewFadeSeconds);
  InitProps();
}

// Without a localization manager the key itself is shown, so level 3 reads "Common.Level 3".
void MainForm::UpdateLevel() {
  framework::LocalizationManager* localization = GameEntry::Localization();
  const std::string title = localization != nullptr ? localization->GetString("Common.Level") : "Common.Level";
  if (m_LevelText != nullptr) m_LevelText->SetText(fmt::format("{0} {1}", title, BattleData::Instance().CurrentLevel()));
}

// --- bars and the low-oil warning ---

void MainForm::OnUpdateLevelPercentEvent(const framework::GameEventArgs& e) {
  if (!BattleData::Instance().InBattle()) return;
  const auto* progress = dynamic_cast<const OnUpdateLevelPercentEventArgs*>(&e);
  if (progress == nullptr) return;
  const float share = Share(progress->Percent());
  if (m_LevelBar != nullptr) m_LevelBar->SetFillAmount(share);
  // Whole percents, rounded down: 100 % only once every brick is cut.
  if (m_LevelPercentText != nullptr) m_LevelPercentText->SetText(fmt::format("{0}%", static_cast<int>(std::floor(share * 100.0f))));
}

std::string MainForm::LevelPercentShown() const {
  return m_LevelPercentText != nullptr ? m_LevelPercentText->GetText() : std::string();
}

engine::Color MainForm::OilBarColor() const { return m_OilBar != nullptr ? m_OilBar->Color() : engine::Color{}; }

void MainForm::OnUpdateOilPercentEvent(const framework::GameEventArgs& e) {
  if (!BattleData::Instance().InBattle()) return;
  const auto* oil = dynamic_cast<const OnUpdateOilPercentEventArgs*>(&e);
  if (oil == nullptr) return;
  const float p = Share(oil->Percent());
  if (m_OilBar != nullptr) {
    m_OilBar->SetFillAmount(p);
    m_OilBar->SetColor(p <= OilLackEdge ? OilLackColor() : _oilBarColor);
  }
  if (p <= OilLackEdge)
    StartOilLackAnimation();
  else
    StopOilLackAnimation();
}

// Called on every low-oil event; the flag lets only the first one build the sequence, so the blink
// is not restarted while oil keeps falling.
void MainForm::StartOilLackAnimation() {
  if (m_PlayingOilLackAnimation) return;
  // Clears any sequence left under the same id before a new one is made. The flag is raised only
  // after the icon is known to exist.
  StopOilLackAnimation();
  if (m_OilLackIcon == nullptr) return;
  m_OilLackIcon->GetNode().SetActive(true);
  m_PlayingOilLackAnimation = true;
  m_OilLackIcon->SetAlpha(0.0f);
  engine::ui::CanvasGroup& icon = *m_OilLackIcon;
  // One blink lasts 1.1 s: 0.2 s in, 0.6 s held, 0.2 s out and 0.1 s hidden. The two fades to the
  // value already reached serve as pauses.
  UITweens::NewSequence()
      .Append(UITweens::Fade(icon, 1.0f, 0.2f))
      .Append(UITweens::Fade(icon, 1.0f, 0.6f))
      .Append(UITweens::Fade(icon, 0.0f, 0.2f))
      .Append(UITweens::Fade(icon, 0.0f, 0.1f))
      .SetLoops(-1)
      .SetId(OilLackAnimationId)
      .SetLink(icon.GetNode());
}

void MainForm::StopOilLackAnimation() {
  m_PlayingOilLackAnimation = false;
  if (m_OilLackIcon != nullptr) {
    m_OilLackIcon->SetAlpha(0.0f);
    m_OilLackIcon->GetNode().SetActive(false);
  }
  // The flag and icon are reset even when no tween engine is attached; only the kill needs one.
  if (tween::TweenEngine::IsAttached()) tween::TweenEngine::Current().Kill(OilLackAnimationId);
}

// --- leaving a battle ---

void MainForm::GoHome() {
  // The callback captures nothing, so the back-home event does not depend on this form still
  // existing.
  UIExtension::OpenUIForm(UIFormId::SwitchForm);
  UITweens::NewSequence().AppendInterval(SwitchDelaySeconds).AppendCallback([] {
    FireGameEvent(OnBackHomeEventArgs::Create());
  });
}

void MainForm::OnBackMainBtnClick() {
  BattleData& battle = BattleData::Instance();
  if (battle.IsChangingScene()) return;
  // What the level earned no longer counts for the rank.
  UserData::Instance().SetLevelCoinEarn(0);
  RankData::Instance().SetWaitRankAnimation(false);
  // Cleared before the ad is requested, so settle and bar events that arrive while it is pending
  // are ignored.
  battle.SetInBattle(false);
  // Success and failure both lead home, so a missing ad can not keep the player in the level.
  AdUtility::Instance().ReqHallADInterstitial([] { GoHome(); }, [](const std::string&) { GoHome(); });
}

void MainForm::OnSettleEvent(const framework::GameEventArgs& e) {
  const auto* settle = dynamic_cast<const OnSettleEventArgs*>(&e);
  BattleData& battle = BattleData::Instance();
  if (settle == nullptr || !battle.InBattle()) return;
  battle.SetInBattle(false);
  _dragHint.Hide();
  UserData& user = UserData::Instance();
  RankData::Instance().RankChange = static_cast<int32_t>(std::floor(static_cast<double>(user.LevelCoinEarn()) / 100.0));
  user.SetLevelCoinEarn(0);

  if (!settle->IsWin()) {
    auto openSettle = [] { UIExtension::OpenUIForm(UIFormId::SettleForm, std::any(false)); };
    AdUtility::Instance().ReqHallADInterstitial(openSettle, [openSettle](const std::string&) { openSettle(); });
    return;
  }
  // Arm length and size go back to level 1 in the settlement's payment, with the level's advance.
  const Config::Level* row = battle.GetLevelCfg();
  const int32_t pushId = row != nullptr && row->SkinPush() ? user.RandomPushMallID() : 0;
  if (pushId >= 1)
    UIExtension::OpenUIForm(UIFormId::UseForm, std::any(UseFormOpenParams(pushId, EUseFormType::GET)));
  else
    UIExtension::OpenUIForm(UIFormId::SettleForm, std::any(true));
  GAEventUtility::Instance().RecordUserEvent(GAEventID::LevelWin, fmt::format("Level{0}", battle.CurrentLevel()));
}

// --- after a scene load ---

void MainForm::OnLoadSceneSuccess(const framework::GameEventArgs&) { ShowPendingRankClimb(); }

void MainForm::ShowPendingRankClimb() {
  if (!RankData::Instance().WaitRankAnimation()) return;
  UITweens::NewSequence().AppendInterval(kRankDelaySeconds).AppendCallback([] {
    RankData& rank = RankData::Instance();
    rank.ApplyRankChange();
    UIExtension::OpenUIForm(UIFormId::RankForm);
  });
}

}  // namespace Trevo
