#pragma once
// Base of every procedure (state) of the procedure state machine. Procedures are created once
// at start, live for the whole run, and keep their fields between visits. The hooks are called
// by the ProcedureOwner on the main thread; each has an empty default.

#include "framework/procedures/ProcedureOwner.h"

#include <string_view>

namespace framework {

class Procedure {
 public:
  Procedure() = default;
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;
  virtual ~Procedure();

  // Unique among the procedures of one owner; used by ChangeState(owner, name) and by the
  // launch configuration's entrance.
  virtual std::string_view Name() const = 0;

  // Once, when the owner takes the procedure.
  virtual void OnInit(ProcedureOwner& owner);
  // Each time the procedure becomes current.
  virtual void OnEnter(ProcedureOwner& owner);
  // Each frame while current; the only place ChangeState is allowed.
  virtual void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds);
  // When another procedure takes over, or with `isShutdown` true when the game quits.
  virtual void OnLeave(ProcedureOwner& owner, bool isShutdown);
  // Once, when the game quits, after the last OnLeave.
  virtual void OnDestroy(ProcedureOwner& owner);

 protected:
  // Asks to change to the procedure of type T (or the one named `name`) once this OnUpdate
  // returns. Refused with an error log and false outside this procedure's OnUpdate or for an
  // unknown target.
  template <typename T>
  bool ChangeState(ProcedureOwner& owner) {
    return owner.ChangeState<T>(*this);
  }
  bool ChangeState(ProcedureOwner& owner, std::string_view name) { return owner.ChangeState(*this, name); }
};

}  // namespace framework
