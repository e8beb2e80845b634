#include "game/ui/SettleForm.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <string>

namespace Trevo {
namespace {

constexpr const char* kCoinRateTween = "CoinRateTween";

std::string Localized(const char* key) {
  framework::LocalizationManager* l10n = GameEntry::Localization();
  return l10n != nullptr ? l10n->GetString(key) : std::string(key);
}

}  // namespace

void SettleForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_TitleText = Widget<engine::ui::Text>("Panel/Title");
  m_TitleWin = Widget("Panel/TitleWin");
  m_TitleLose = Widget("Panel/TitleLose");
  m_RatePoint = Widget<engine::ui::RectTransform>("Panel/RateBar/Track/RatePoint");
  m_CoinText = Widget<engine::ui::Text>("Panel/Reward/Coin");
  NeedButtons({"OnCollectBtnClick", "OnCancelBtnClick"});
}

std::function<void()> SettleForm::FindButtonHandler(std::string_view name) {
  if (name == "OnCollectBtnClick") return [this] { OnCollectBtnClick(); };
  if (name == "OnCancelBtnClick") return [this] { OnCancelBtnClick(); };
  return {};
}

void SettleForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  // The pointer form of any_cast returns null instead of throwing when the data is empty or of
  // another type; even an int of 1 counts as missing.
  if (const bool* isWin = std::any_cast<bool>(&userData)) {
    m_isWin = *isWin;
  } else {
    framework::Log::Error("SettleForm was opened without the win flag (a bool) as user data; it settles a lost level.");
    m_isWin = false;
  }
  if (m_TitleText != nullptr) m_TitleText->SetText(Localized(m_isWin ? "Settle.Win" : "Settle.Lose"));
  if (m_TitleWin != nullptr) m_TitleWin->SetActive(m_isWin);
  if (m_TitleLose != nullptr) m_TitleLose->SetActive(!m_isWin);
  // The player's level is still the one just played: it advances in SettleDone.
  const Config::Level* level = BattleData::Instance().GetLevelCfg();
  // Without a level config the reward is 0, whatever the multiplier.
  m_baseCoin = level != nullptr ? level->LevelCoin() : 0;
  if (m_CoinText != nullptr) m_CoinText->SetText(std::to_string(m_baseCoin));
  m_CoinRate = 1;
  // The same instance can be opened again, and flags left from the last settlement would block
  // both buttons and the payout.
  _pressed = false;
  _settled = false;
  _awaitingReward = false;
}

void SettleForm::OnResume() {
  UIFormBase::OnResume();
  StartCoinRateAnimation();
}

void SettleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UIFormBase::OnUpdate(elapseSeconds, realElapseSeconds);
  // A rewarded ad closed without its reward answers neither callback: the buttons work again.
  if (_awaitingReward && !_settled && !AdUtility::Instance().IsRewardPending()) {
    _awaitingReward = false;
    _pressed = false;
  }
}

float SettleForm::PointerX() const { return m_RatePoint != nullptr ? m_RatePoint->AnchoredPosition().x : 0.0f; }

void SettleForm::StartCoinRateAnimation() {
  // Killed, not paused: a paused sweep would stay in the engine for as long as the form is
  // cached, one more at every opening.
  tween::TweenEngine& tweens = tween::TweenEngine::Current();
  tweens.Kill(kCoinRateTween);
  if (m_RatePoint == nullptr) return;
  m_RatePoint->SetAnchoredPosition({0.0f, 0.0f});
  // The path is centred on 0: a width of 600 sends the pointer to 300, then -300, then back to 0,
  // where the next loop starts without a jump.
  const float half = static_cast<float>(m_RateBgWidth) * 0.5f;
  // The tween's functions capture this pointer rather than the form. The link to the point's node
  // ends the endless loop along with the node.
  engine::ui::RectTransform* point = m_RatePoint;
  tweens
      .Path([point] { return point->AnchoredPosition(); }, [point](engine::Vec2 p) { point->SetAnchoredPosition(p); },
            {{half, 0.0f}, {-half, 0.0f}, {0.0f, 0.0f}}, SweepSeconds)
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart)
      .SetId(kCoinRateTween)
      .SetLink(point->GetNode());
}

void SettleForm::StopCoinRateAnimation() {
  const float x = PointerX();
  tween::TweenEngine::Current().Kill(kCoinRateTween);
  // Entries of m_LocalXArray act as ascending upper limits, and a value on a limit belongs to the
  // lower segment. With limits -100, 0 and 100, x = 40 passes two and gives index 2, while x = 0
  // gives index 1. The last limit is not compared, so anything further right also takes the last
  // rate.
  std::size_t i = 0;
  while (i + 1 < m_LocalXArray.size() && x > m_LocalXArray[i]) ++i;
  m_CoinRate = m_CoinRateArray[i];
}

// Both buttons share this flag, so collecting and cancelling exclude each other.
bool SettleForm::TakePress() {
  if (_pressed) return false;
  _pressed = true;
  return true;
}

void SettleForm::OnCollectBtnClick() {
  if (!TakePress()) return;
  StopCoinRateAnimation();
  // The ad can answer after the form is destroyed; both callbacks test this before they use
  // `this`.
  std::weak_ptr<int> alive = _alive;
  AdUtility::Instance().ReqAd(
      AdType::AdRewarded,
      [this, alive] {
        if (!alive.expired()) SettleDone();
      },
      [this, alive](const std::string&) {
        if (alive.expired()) return;
        // A failed ad still settles the level, but without the multiplier.
        m_CoinRate = 1;
        SettleDone();
      });
  // Neither answer came at once: the ad is on screen until it is watched or closed.
  _awaitingReward = !_settled;
}

void SettleForm::OnCancelBtnClick() {
  if (!TakePress()) return;
  StopCoinRateAnimation();
  m_CoinRate = 1;
  std::weak_ptr<int> alive = _alive;
  // Used for success and failure alike, so a missing interstitial does not keep the player on this
  // form.
  auto settle = [this, alive] {
    if (!alive.expired()) SettleDone();
  };
  AdUtility::Instance().ReqHallADInterstitial(settle, [settle](const std::string&) { settle(); });
}

void SettleForm::SettleDone() {
  if (_settled) return;
  _settled = true;
  _awaitingReward = false;
  // Everything the level earned in one frame, so in one save: a game ended before this frame
  // plays the level again from the hall as it was; ended after, it keeps all of it.
  UserData& user = UserData::Instance();
  if (m_isWin) {
    user.ResetAttributeLengthLevel();
    user.ResetAttributeSizeLevel();
    user.SetLevel(user.Level() + 1);
  }
  // The leaderboard shows the climb back in the hall only when the level earned places.
  RankData::Instance().SetWaitRankAnimation(RankData::Instance().RankChange > 0);
  user.AssetCoinChange(m_baseCoin * m_CoinRate);
  UIExtension::OpenUIForm(UIFormId::SwitchForm);
  UITweens::NewSequence()
      .AppendInterval(BackHomeDelay)
      .AppendCallback([this] {
        FireGameEvent(OnBackHomeEventArgs::Create());
        Close(false);
      })
      .SetLink(GetNode());
}

}  // namespace Trevo
