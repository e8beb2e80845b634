#pragma once
// The game's procedures by class name, so that the launch configuration (data) can list which
// procedures exist and which one is the entrance.

#include "framework/procedures/ProcedureFactory.h"

namespace Trevo {

// The factory holding every procedure class of the game's flow. Tests may register procedures
// of their own before the game's first frame.
framework::ProcedureFactory& GameProcedureFactory();

}  // namespace Trevo
