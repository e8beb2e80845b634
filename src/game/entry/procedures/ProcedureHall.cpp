/*
 * Runs the flow while the player is in the hall. Entering subscribes to two events and opens the
 * main form unless it is already open or on its way. The form's serial id and pointer are kept
 * when the hall is left, so a later visit can recognise the form. A battle request only raises a
 * flag, which OnUpdate turns into a scene change.
 */
#include "game/entry/procedures/ProcedureHall.h"

#include "framework/events/EventPool.h"
#include "framework/Log.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/events/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

namespace Trevo {
namespace {
using Sender = framework::EventPool::Sender;
constexpr const char* kOpened = "ProcedureHall.OnOpenUIFormSuccess";
constexpr const char* kIntoBattle = "ProcedureHall.IntoBattleEvent";
}  // namespace

bool ProcedureHall::MainFormIsLive() const {
  framework::UIManager* ui = GameEntry::UI();
  // Zero stands for a form that was not opened, so there is no id to ask about.
  if (ui == nullptr || m_mainFormID <= 0) return false;
  // A form still loading counts as live, otherwise entering again at that moment would open a
  // second one.
  return ui->HasUIForm(m_mainFormID) || ui->IsLoadingUIForm(m_mainFormID);
}

void ProcedureHall::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  if (!_formOpened.Active())
    _formOpened = framework::Subscription(
        GameEntry::Event(), framework::OpenUIFormSuccessEventArgs::EventId, this, kOpened,
        [this](const Sender&, const framework::GameEventArgs& e) { OnOpenUIFormSuccess(e); });
  if (!_intoBattle.Active())
    _intoBattle = framework::Subscription(
        GameEntry::Event(), OnIntoBattleEventArgs::EventId, this, kIntoBattle,
        [this](const Sender&, const framework::GameEventArgs&) { m_StartGame = true; });
  m_StartGame = false;
  if (!MainFormIsLive()) {
    // Cleared before the request, so the old form's pointer is gone and the success handler's new
    // value is not overwritten.
    m_MainForm = nullptr;
    // The pointer is stored as Procedure*, since any_cast in the handler matches the exact type
    // and would not find a ProcedureHall*. An open that gives no id is kept as 0, so the next
    // entry tries again.
    m_mainFormID = UIExtension::OpenUIForm(UIFormId::MainForm, std::any(static_cast<framework::Procedure*>(this)))
                       .value_or(0);
  }
}

void ProcedureHall::OnOpenUIFormSuccess(const framework::GameEventArgs& e) {
  const auto& opened = static_cast<const framework::OpenUIFormSuccessEventArgs&>(e);
  // The pointer form of any_cast gives null for user data of another type instead of throwing, so
  // forms opened by others are simply ignored.
  const auto* sender = std::any_cast<framework::Procedure*>(&opened.UserData);
  if (sender == nullptr || *sender != this) return;
  auto* form = dynamic_cast<UIFormBase*>(opened.Logic);
  if (form == nullptr || form->FormId() != UIFormId::MainForm) {
    framework::Log::Error("The hall opened a form that is not the main form (serial id {0}).", opened.SerialId);
    return;
  }
  m_MainForm = form;
}

void ProcedureHall::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_StartGame) return;
  // Must be set before the change of state, as ProcedureChangeScene reads it on entry.
  owner.SetInt(Constant::NextSceneIdVariable, Constant::SceneID::BattleScene);
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureHall::OnLeave(framework::ProcedureOwner& owner, bool isShutdown) {
  _formOpened.Reset();
  _intoBattle.Reset();
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Trevo
