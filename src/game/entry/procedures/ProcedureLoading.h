#pragma once
// Loading: opens the start form (form 101) with this procedure as its user data; the form calls
// LoadedDone() once its bar has started, and the flow then changes to the hall scene.

#include "framework/events/Subscription.h"
#include "game/entry/ProcedureBase.h"

namespace Trevo {

class ProcedureLoading final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureLoading"; }
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  // Called by the start form; takes effect on the next update.
  void LoadedDone() { m_LoadedDone = true; }
  bool IsLoadedDone() const { return m_LoadedDone; }

 private:
  bool m_LoadedDone = false;
  framework::Subscription _formOpened;  // while loading
};

}  // namespace Trevo
