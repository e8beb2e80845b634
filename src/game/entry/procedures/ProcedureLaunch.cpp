/*
 * Applies the launch settings once on entry and leaves for the splash on the first update, with no
 * condition to wait for, so the settings calls have run before the splash starts.
 */
#include "game/entry/procedures/ProcedureLaunch.h"

#include "game/entry/LaunchSettings.h"
#include "game/entry/procedures/ProcedureSplash.h"

namespace Trevo {

void ProcedureLaunch::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  LaunchSettings::InitLanguageSettings();
  LaunchSettings::InitCurrentVariant();
  LaunchSettings::InitSoundSettings();
}

void ProcedureLaunch::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ChangeState<ProcedureSplash>(owner);
}

}  // namespace Trevo
