#include "game/entry/GameProcedures.h"

namespace Trevo {

const framework::ProcedureFactory& GameProcedureFactory() {
  static const framework::ProcedureFactory factory = [] {
    framework::ProcedureFactory f;
    // Each procedure of the flow registers here by its class name as it is written.
    return f;
  }();
  return factory;
}

}  // namespace Trevo
