/*
 * Covers a scene change with two clouds that meet, wait and part. OnResume starts the closing
 * slide, and both its end and the scene-loaded event lead to TryOpeningAnimation, which goes on
 * when both have happened. The opening slide ends by closing the form. The two sequences carry
 * ids, so that either can be killed before the clouds are placed anew.
 */
#include "game/ui/SwitchForm.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

namespace Trevo {
namespace {
constexpr const char* kSceneLoaded = "SwitchForm.OnLoadSceneSuccess";
constexpr const char* kClosingAnimation = "ClosingAnimation";
constexpr const char* kOpeningAnimation = "OpeningAnimation";
}  // namespace

void SwitchForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_Cloud_0 = Widget<engine::ui::RectTransform>("Cloud_0");
  m_Cloud_1 = Widget<engine::ui::RectTransform>("Cloud_1");
}

void SwitchForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  m_IsClosingAniDone = false;
  // This flag is cleared on opening and not in OnResume, so a scene that finishes loading between
  // the two still counts.
  m_IsChangingSceneDone = false;
  if (!_sceneLoaded.Active())
    _sceneLoaded = framework::Subscription(
        GameEntry::Event(), framework::LoadSceneSuccessEventArgs::EventId, this, kSceneLoaded,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) { OnLoadSceneSuccess(e); });
}

void SwitchForm::PlaceClouds(float x0, float x1) {
  if (m_Cloud_0 != nullptr) m_Cloud_0->SetAnchoredPosition({x0, 0.0f});
  if (m_Cloud_1 != nullptr) m_Cloud_1->SetAnchoredPosition({x1, 0.0f});
}

void SwitchForm::OnResume() {
  UIFormBase::OnResume();
  // The clouds are opaque from the start: the form does not fade in, only they slide.
  StopAllRoutines();
  // The base OnResume has just set the alpha to 0, and stopping its fade does not bring it back,
  // so it is set here.
  if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(1.0f);
  m_IsClosingAniDone = false;
  // A resume in the middle of a slide starts over; the old sequences must go first, or they would
  // move the same clouds as the new one.
  tween::TweenEngine::Current().Kill(kOpeningAnimation);
  tween::TweenEngine::Current().Kill(kClosingAnimation);
  PlaceClouds(m_CloudStart_0, m_CloudStart_1);
  tween::Sequence closing = UITweens::NewSequence();
  if (m_Cloud_0 != nullptr) closing.Append(UITweens::AnchorPosX(*m_Cloud_0, 0.0f, 0.6f).SetEase(tween::Ease::OutCubic));
  // Join runs this slide beside the first one, so the callback comes after 0.6 s and not after 1.2
  // s.
  if (m_Cloud_1 != nullptr) closing.Join(UITweens::AnchorPosX(*m_Cloud_1, 0.0f, 0.6f).SetEase(tween::Ease::OutCubic));
  closing.AppendCallback([this] {
    m_IsClosingAniDone = true;
    TryOpeningAnimation();
  });
  closing.SetId(kClosingAnimation).SetLink(GetNode());
}

void SwitchForm::OnLoadSceneSuccess(const framework::GameEventArgs&) {
  m_IsChangingSceneDone = true;
  TryOpeningAnimation();
}

void SwitchForm::TryOpeningAnimation() {
  // Whichever signal comes last passes this test. With a fast load the event returns here and the
  // callback of the closing slide goes on; with a slow load it is the other way round.
  if (!m_IsClosingAniDone || !m_IsChangingSceneDone) return;
  // Once is enough: the clouds part a single time per opening.
  m_IsClosingAniDone = false;
  tween::TweenEngine::Current().Kill(kClosingAnimation);
  // Both clouds start from the covering position, x = 0, and go back to -1500 and 1500.
  PlaceClouds(0.0f, 0.0f);
  tween::Sequence opening = UITweens::NewSequence();
  if (m_Cloud_0 != nullptr)
    opening.Append(UITweens::AnchorPosX(*m_Cloud_0, m_CloudStart_0, 1.2f).SetEase(tween::Ease::OutCubic));
  if (m_Cloud_1 != nullptr)
    opening.Join(UITweens::AnchorPosX(*m_Cloud_1, m_CloudStart_1, 1.2f).SetEase(tween::Ease::OutCubic));
  // Close(false) adds the base class's fade, with the clouds already at their outer positions.
  opening.AppendCallback([this] { Close(false); });
  opening.SetId(kOpeningAnimation).SetLink(GetNode());
}

void SwitchForm::OnClose(bool isShutdown, const std::any& userData) {
  _sceneLoaded.Reset();
  UIFormBase::OnClose(isShutdown, userData);
}

}  // namespace Trevo
