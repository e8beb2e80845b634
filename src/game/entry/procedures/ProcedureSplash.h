#pragma once
// Picks the road by resource mode: the editor mode goes straight to the preload, the package
// mode through the resource set-up. The game has no road for the updatable mode: it says so
// ("Updatable resource mode detected.") and stops the game with a message instead of waiting
// for ever on a blank screen.

#include "game/entry/ProcedureBase.h"

namespace Trevo {

class ProcedureSplash final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureSplash"; }
  bool UseNativeDialog() const override { return true; }
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  bool _reported = false;
};

}  // namespace Trevo
