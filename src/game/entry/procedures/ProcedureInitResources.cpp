/*
 * Asks the resource loader on entry to prepare the resources and polls a flag in OnUpdate, which
 * leaves for the preload on the first update after the callback has set it.
 */
#include "game/entry/procedures/ProcedureInitResources.h"

#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedurePreload.h"

namespace Trevo {

void ProcedureInitResources::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // Reset before the request, so a callback that runs inside InitResources is not overwritten.
  m_InitResourcesComplete = false;
  if (framework::ResourceLoader* resources = GameEntry::Resource())
    resources->InitResources([this] { OnInitResourcesComplete(); });
}

void ProcedureInitResources::OnInitResourcesComplete() {
  m_InitResourcesComplete = true;
  framework::Log::Info("Init resources complete.");
}

void ProcedureInitResources::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (m_InitResourcesComplete) ChangeState<ProcedurePreload>(owner);
}

}  // namespace Trevo
