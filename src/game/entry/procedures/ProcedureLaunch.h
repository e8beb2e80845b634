#pragma once
// The entrance of the flow: applies the launch settings (language, resource variant, sound
// settings, in that order) and goes on to the splash on its first update.

#include "game/entry/ProcedureBase.h"

namespace Trevo {

class ProcedureLaunch final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureLaunch"; }
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Trevo
