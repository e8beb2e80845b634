#pragma once
// Base of every procedure of the game's flow. UseNativeDialog is answered by each procedure
// with a constant; nothing in the game reads it.

#include "framework/procedures/Procedure.h"

namespace Trevo {

class ProcedureBase : public framework::Procedure {
 public:
  ProcedureBase() = default;
  virtual bool UseNativeDialog() const = 0;
};

}  // namespace Trevo
