/*
 * Runs the gift dialog around the state kept in OnlineData. Opening paints the buttons from
 * CanDrawOnlineReward and subscribes to the countdown tick, ticks rewrite the time text, and a
 * press asks OnlineData again before any coins reach UserData. Both paying paths lead to DrawDone,
 * which resets the countdown and closes the form. Closing drops the subscription, so a closed form
 * no longer follows the ticks. Widgets may be missing from the layout, so their pointers are
 * tested before use.
 */
#include "game/ui/OnlineForm.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventPool.h"
#include "game/ads/AdUtility.h"
#include "game/data/OnlineData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "tween/NodeTweens.h"
#include "tween/TweenEngine.h"

#include <memory>

namespace Trevo {
namespace {
constexpr const char* kDrawTime = "OnlineForm.OnOnlieDrawLeftEvent";
// A ready button's label is white on its colour; a button not ready yet is light grey, so its
// label turns dark to stay readable.
constexpr engine::Color kReadyLabel = engine::Color::White();
constexpr engine::Color kWaitingLabel = engine::Color::FromRgba8(0x3E, 0x46, 0x52);
}  // namespace

// The chain stops at the first check that fails, so the fields after it keep their old values.
bool OnlineForm::ReadFields(const nlohmann::json& fields, engine::LoadContext&, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"validSprite", "invalidSprite"}, error) &&
         engine::fields::Require(fields, "validSprite", m_ValidSprite, error) &&
         engine::fields::Require(fields, "invalidSprite", m_InvalidSprite, error);
}

void OnlineForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_Light = Widget("Panel/Gift/Light");
  m_CoinText = Widget<engine::ui::Text>("Panel/Gift/Coin/Amount");
  m_LeftTimeText = Widget<engine::ui::Text>("Panel/LeftTime");
  m_CoinImage = Widget<engine::ui::Image>("Panel/GetBtn");
  m_AdImage = Widget<engine::ui::Image>("Panel/GetADBtn");
  m_CoinLabel = Widget<engine::ui::Text>("Panel/GetBtn/Label");
  m_AdLabel = Widget<engine::ui::Text>("Panel/GetADBtn/Label");
  NeedButtons({"OnGetBtnClick", "OnGetADBtnClick", "OnCloseClick"});
}

// The names must match those given to NeedButtons in OnInit; an unknown name yields an empty
// function, which must not be called.
std::function<void()> OnlineForm::FindButtonHandler(std::string_view name) {
  if (name == "OnGetBtnClick") return [this] { OnGetBtnClick(); };
  if (name == "OnGetADBtnClick") return [this] { OnGetADBtnClick(); };
  if (name == "OnCloseClick") return [this] { OnCloseClick(); };
  return {};
}

void OnlineForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  InitData();
  StartLightAnimation();
  SetButtonsValid(OnlineData::Instance().CanDrawOnlineReward());
  // The test keeps a second opening without a close from subscribing twice. The handler holds a
  // plain this, so the subscription must not outlive the form.
  if (!_drawTime.Active())
    _drawTime = framework::Subscription(
        GameEntry::Event(), OnOnlineDrawTimeEventArgs::EventId, this, kDrawTime,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { OnOnlieDrawLeftEvent(); });
}

void OnlineForm::OnClose(bool isShutdown, const std::any& userData) {
  _drawTime.Reset();
  SetButtonsValid(false);
  UIFormBase::OnClose(isShutdown, userData);
}

void OnlineForm::InitData() {
  if (m_CoinText != nullptr) m_CoinText->SetText(std::to_string(m_BaseCoin));
  // Clears what the last opening left behind, so a reused form does not show an old time before
  // its first tick.
  if (m_LeftTimeText != nullptr) m_LeftTimeText->SetText(std::string());
}

void OnlineForm::UpdateImageState(engine::ui::Image* image, engine::ui::Text* label, bool valid) {
  if (image != nullptr) image->SetSprite(valid ? m_ValidSprite : m_InvalidSprite);
  if (label != nullptr) label->SetColor(valid ? kReadyLabel : kWaitingLabel);
}

void OnlineForm::SetButtonsValid(bool valid) {
  UpdateImageState(m_CoinImage, m_CoinLabel, valid);
  UpdateImageState(m_AdImage, m_AdLabel, valid);
}

void OnlineForm::OnOnlieDrawLeftEvent() {
  const std::string left = OnlineData::Instance().GetOnlineSecondString();
  if (m_LeftTimeText != nullptr) m_LeftTimeText->SetText(left);
  // Ticks only ever switch the buttons to ready; the way back runs through OnOpen or OnClose.
  if (left.empty()) SetButtonsValid(true);
}

void OnlineForm::OnGetBtnClick() {
  // The picture alone does not block a press, so the countdown itself is asked here.
  if (!OnlineData::Instance().CanDrawOnlineReward()) return;
  UserData::Instance().AssetCoinChange(m_BaseCoin);
  DrawDone();
}

void OnlineForm::OnGetADBtnClick() {
  if (!OnlineData::Instance().CanDrawOnlineReward()) return;
  // The ad answers frames later; the form may be gone by then (the coins are paid all the same).
  std::weak_ptr<const void> alive = GetNode().LivenessToken();
  // The coins go through the UserData singleton, and this is used only behind the token check.
  auto pay = [this, alive](int coins) {
    UserData::Instance().AssetCoinChange(coins);
    if (!alive.expired()) DrawDone();
  };
  // Success pays 100 * 3 = 300 coins, the error callback 100.
  ReqRewardAd([pay] { pay(m_BaseCoin * m_CoinRate); }, [pay](const std::string&) { pay(m_BaseCoin); });
}

void OnlineForm::OnCloseClick() {
  StopLightAnimation();
  Close();
}

void OnlineForm::DrawDone() {
  StopLightAnimation();
  OnlineData::Instance().ResetOnlineDrawLastSeconds();
  Close();
}

void OnlineForm::StartLightAnimation() {
  tween::TweenEngine& tweens = tween::TweenEngine::Current();
  // Comes before the null test, so older tweens of this id end even when the layout has no light.
  tweens.Kill(LightAnimationId);
  if (m_Light == nullptr) return;
  tween::RotateBy(tweens, *m_Light, LightTurnDegrees, LightTurnSeconds)
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart)
      .SetId(LightAnimationId);
}

// The paused tween stays in the engine until the next StartLightAnimation kills it.
void OnlineForm::StopLightAnimation() { tween::TweenEngine::Current().Pause(LightAnimationId); }

}  // namespace Trevo
