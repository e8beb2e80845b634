/*
 * Looks at the resource mode on update and changes to the procedure that fits it. Editor mode goes
 * to the preload, package mode to the resource set-up, and whatever remains, a missing loader
 * included, ends in a fatal report.
 */
#include "game/entry/procedures/ProcedureSplash.h"

#include "framework/BaseService.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureInitResources.h"
#include "game/entry/procedures/ProcedurePreload.h"

namespace Trevo {

void ProcedureSplash::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  framework::BaseService* base = GameEntry::Base();
  framework::ResourceLoader* resources = GameEntry::Resource();
  // Tested first, so editor mode wins whatever mode the loader reports, and needs no loader here.
  if (base != nullptr && base->EditorResourceMode()) {
    framework::Log::Info("Editor resource mode detected.");
    ChangeState<ProcedurePreload>(owner);
    return;
  }
  if (resources != nullptr && resources->Mode() == framework::ResourceMode::Package) {
    framework::Log::Info("Package resource mode detected.");
    ChangeState<ProcedureInitResources>(owner);
    return;
  }
  framework::Log::Info("Updatable resource mode detected.");
  // OnUpdate may run again while the state is unchanged; the flag keeps the report to one.
  if (!_reported) {
    _reported = true;
    framework::ReportFatal(resources == nullptr
                               ? std::string("The game has no resource component; check the launch configuration.")
                               : std::string("This build of the game has no updatable resources; start it with "
                                             "--resource-mode package (the default) or editor."));
  }
}

}  // namespace Trevo
