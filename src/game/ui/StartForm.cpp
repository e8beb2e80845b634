/*
 * Runs the start screen as a wait for two independent signals: the end of the bar's tween and a
 * scene-loaded event. Each sets its own flag and calls TryFinish, so they may come in either
 * order. OnOpen takes the procedure and subscribes, OnResume resets the flags and starts the bar,
 * and OnClose drops both the procedure and the subscription.
 */
#include "game/ui/StartForm.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureLoading.h"
#include "game/ui/UITweens.h"

namespace Trevo {
namespace {
constexpr const char* kSceneLoaded = "StartForm.OnLoadSceneSuccess";
}

void StartForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_LoadingBarRoot = Widget("LoadingBarRoot");
  m_LoadingBar = Widget<engine::ui::Image>("LoadingBarRoot/Bar");
}

void StartForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  m_ProcedureLoading = nullptr;
  _finishing = false;
  // any_cast matches the stored type exactly, so the opener has to pass a framework::Procedure*; a
  // ProcedureLoading* put in directly would not be found.
  if (const auto* procedure = std::any_cast<framework::Procedure*>(&userData))
    m_ProcedureLoading = dynamic_cast<ProcedureLoading*>(*procedure);
  if (m_ProcedureLoading == nullptr) {
    framework::Log::Warning("ProcedureLoading is invalid when open MenuForm.");
    return;
  }
  if (!_sceneLoaded.Active())
    _sceneLoaded = framework::Subscription(
        GameEntry::Event(), framework::LoadSceneSuccessEventArgs::EventId, this, kSceneLoaded,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) { OnLoadSceneSuccess(e); });
}

void StartForm::OnResume() {
  UIFormBase::OnResume();
  // The flags are cleared before the bar starts and before LoadedDone is called, so a signal that
  // follows from either is not wiped out.
  m_AnimationDone = false;
  m_LoadSceneDone = false;
  _finishing = false;
  if (m_CanvasGroup != nullptr) {
    m_CanvasGroup->SetAlpha(1.0f);
    m_CanvasGroup->SetBlocksRaycasts(true);
  }
  if (m_LoadingBarRoot != nullptr) m_LoadingBarRoot->SetActive(true);
  if (m_LoadingBar != nullptr) {
    m_LoadingBar->SetFillAmount(0.0f);
    UITweens::NewSequence()
        .Append(UITweens::Fill(*m_LoadingBar, 1.0f, 1.5f))
        .AppendCallback([this] {
          m_AnimationDone = true;
          TryFinish();
        })
        .SetLink(GetNode());
  }
  if (m_ProcedureLoading != nullptr) m_ProcedureLoading->LoadedDone();
}

void StartForm::OnLoadSceneSuccess(const framework::GameEventArgs&) {
  m_LoadSceneDone = true;
  TryFinish();
}

void StartForm::TryFinish() {
  // The first signal returns here and the second goes on. `_finishing` stops another scene event
  // during the fade from starting a second fade and a second close.
  if (!m_AnimationDone || !m_LoadSceneDone || _finishing) return;
  _finishing = true;
  if (m_CanvasGroup == nullptr) return;
  m_CanvasGroup->SetAlpha(1.0f);
  // The hall shows through as the form fades: its buttons take presses from now on.
  m_CanvasGroup->SetBlocksRaycasts(false);
  UITweens::NewSequence()
      .Append(UITweens::Fade(*m_CanvasGroup, 0.0f, 0.3f).SetEase(tween::Ease::OutCubic))
      .AppendCallback([this] {
        AdUtility::Instance().ShowBanner1();
        AdUtility::Instance().ShowBanner2();
        // Close(false) still runs the closing fade of the base class, from an alpha that is
        // already 0, before the form is really closed.
        Close(false);
      })
      .SetLink(GetNode());
}

void StartForm::OnClose(bool isShutdown, const std::any& userData) {
  m_ProcedureLoading = nullptr;
  // After the reset, Active() is false and the next OnOpen subscribes again.
  _sceneLoaded.Reset();
  UIFormBase::OnClose(isShutdown, userData);
}

}  // namespace Trevo
