/*
 * Shows the start form and holds the flow until that form reports back. The form receives this
 * procedure as user data and calls LoadedDone(), whose flag OnUpdate reads to move on to the hall
 * through a scene change.
 */
#include "game/entry/procedures/ProcedureLoading.h"

#include "framework/events/EventPool.h"
#include "framework/ui/UIEvents.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/ui/UIExtension.h"

namespace Trevo {
namespace {
constexpr const char* kOpenHandler = "ProcedureLoading.OnOpenUIFormSuccess";
}

void ProcedureLoading::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  _formOpened = framework::Subscription(GameEntry::Event(), framework::OpenUIFormSuccessEventArgs::EventId, this,
                                        kOpenHandler,
                                        [](const framework::EventPool::Sender&, const framework::GameEventArgs&) {});
  // Reset before the form is requested, so that a LoadedDone() call from the form can not be wiped
  // out afterwards.
  m_LoadedDone = false;
  UIExtension::OpenUIForm(UIFormId::StartForm, std::any(static_cast<framework::Procedure*>(this)));
}

void ProcedureLoading::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_LoadedDone) return;
  // Tells ProcedureChangeScene which scene to load, so it has to be in place before the state
  // changes.
  owner.SetInt(Constant::NextSceneIdVariable, Constant::SceneID::HallScene);
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureLoading::OnLeave(framework::ProcedureOwner& owner, bool isShutdown) {
  _formOpened.Reset();
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Trevo
