#pragma once
// The battle: answers the way home (OnBackHomeEventArgs or BackHall()) with a scene change to
// the hall on its next update.

#include "framework/events/Subscription.h"
#include "game/entry/ProcedureBase.h"

namespace Trevo {

class ProcedureBattle final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureBattle"; }
  bool UseNativeDialog() const override { return false; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  // Same effect as OnBackHomeEventArgs: back to the hall on the next update.
  void BackHall() { m_BackHall = true; }

 private:
  bool m_BackHall = false;
  framework::Subscription _backHome;  // while the battle runs
};

}  // namespace Trevo
