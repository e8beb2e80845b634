/*
 * Builds the table that turns a procedure's class name into a procedure object, so the launch
 * configuration can choose procedures as text. The table is filled on the first call and the same
 * object is returned by reference after that, so a registration added by one caller is seen by
 * later callers.
 */
#include "game/entry/GameProcedures.h"

#include "game/entry/procedures/ProcedureBattle.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/entry/procedures/ProcedureHall.h"
#include "game/entry/procedures/ProcedureInitResources.h"
#include "game/entry/procedures/ProcedureLaunch.h"
#include "game/entry/procedures/ProcedureLoading.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "game/entry/procedures/ProcedureSplash.h"

namespace Trevo {

// The function-local static is initialised once, by the lambda below. Each string is independent
// of the C++ identifier beside it: renaming a class leaves existing configurations working only
// while its string stays the same.
framework::ProcedureFactory& GameProcedureFactory() {
  static framework::ProcedureFactory factory = [] {
    framework::ProcedureFactory f;
    // Each procedure of the flow, by its class name as the launch configuration writes it.
    f.Register<ProcedureLaunch>("ProcedureLaunch");
    f.Register<ProcedureSplash>("ProcedureSplash");
    f.Register<ProcedureInitResources>("ProcedureInitResources");
    f.Register<ProcedurePreload>("ProcedurePreload");
    f.Register<ProcedureLoading>("ProcedureLoading");
    f.Register<ProcedureChangeScene>("ProcedureChangeScene");
    f.Register<ProcedureHall>("ProcedureHall");
    f.Register<ProcedureBattle>("ProcedureBattle");
    return f;
  }();
  return factory;
}

}  // namespace Trevo
