#pragma once
// The procedure service (TypeName "Procedure"): hosts the procedure state machine.
//
// Frame order: the procedures must run after every framework component's step (the event pool
// delivers first, so a flag set by a handler is seen in the same frame's procedure update). The
// Framework registry steps components in registration order, which cannot promise that, so this
// component's registry step does nothing and the application calls UpdateProcedures() itself,
// right after Framework::Update.

#include "framework/FrameworkComponent.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureOwner.h"

#include <memory>
#include <string_view>
#include <vector>

namespace framework {

class ProcedureManager final : public FrameworkComponent {
 public:
  ProcedureManager() = default;

  std::string_view TypeName() const override { return "Procedure"; }
  // Deliberately empty: see the header comment; the app calls UpdateProcedures.
  void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
  // Leaves the current procedure (isShutdown true) and destroys every procedure.
  void Shutdown() override { _owner.Shutdown(); }

  // Takes the procedures and runs OnInit on each. Once only.
  bool Initialize(std::vector<std::unique_ptr<Procedure>> procedures) {
    return _owner.Initialize(std::move(procedures));
  }
  // Enters the named procedure (the entrance). Unknown name: error log, false.
  bool StartProcedure(std::string_view name) { return _owner.Start(name); }
  // The current procedure's OnUpdate, then the change it asked for, if any.
  void UpdateProcedures(float elapseSeconds, float realElapseSeconds) {
    _owner.Update(elapseSeconds, realElapseSeconds);
  }

  Procedure* CurrentProcedure() const { return _owner.CurrentProcedure(); }
  float CurrentProcedureTime() const { return _owner.CurrentProcedureTime(); }
  Procedure* GetProcedure(std::string_view name) const { return _owner.GetProcedure(name); }
  template <typename T>
  T* GetProcedure() const {
    return _owner.GetProcedure<T>();
  }
  bool HasProcedure(std::string_view name) const { return GetProcedure(name) != nullptr; }

  // The state machine itself (variables, for tools and tests).
  ProcedureOwner& Owner() { return _owner; }
  const ProcedureOwner& Owner() const { return _owner; }

 private:
  ProcedureOwner _owner;
};

}  // namespace framework
