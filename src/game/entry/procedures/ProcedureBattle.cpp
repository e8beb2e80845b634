/*
 * Runs the flow while a battle is on and waits for the request to go home. The event handler and
 * BackHall() only raise a flag, and OnUpdate turns it into the state change, because the change
 * needs the owner that OnUpdate receives.
 */
#include "game/entry/procedures/ProcedureBattle.h"

#include "framework/events/EventPool.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/events/GameEvents.h"

namespace Trevo {
namespace {
constexpr const char* kBackHall = "ProcedureBattle.BackHallEvent";
}

void ProcedureBattle::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  if (!_backHome.Active())
    _backHome = framework::Subscription(
        GameEntry::Event(), OnBackHomeEventArgs::EventId, this, kBackHall,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { m_BackHall = true; });
  // Drops a request left from an earlier battle, which would otherwise end this one on its first
  // update.
  m_BackHall = false;
}

void ProcedureBattle::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!m_BackHall) return;
  // Set before the change of state, because ProcedureChangeScene::OnEnter reads this variable to
  // choose the scene.
  owner.SetInt(Constant::NextSceneIdVariable, Constant::SceneID::HallScene);
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedureBattle::OnLeave(framework::ProcedureOwner& owner, bool isShutdown) {
  _backHome.Reset();
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Trevo
