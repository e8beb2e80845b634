#include "game/entry/GameProcedures.h"

namespace Trevo {

framework::ProcedureFactory& GameProcedureFactory() {
  static framework::ProcedureFactory factory = [] {
    framework::ProcedureFactory f;
    // Each procedure of the flow registers here by its class name as it is written.
    return f;
  }();
  return factory;
}

}  // namespace Trevo
