#include "framework/procedures/Procedure.h"

namespace framework {

Procedure::~Procedure() = default;

void Procedure::OnInit(ProcedureOwner& /*owner*/) {}
void Procedure::OnEnter(ProcedureOwner& /*owner*/) {}
void Procedure::OnUpdate(ProcedureOwner& /*owner*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
void Procedure::OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {}
void Procedure::OnDestroy(ProcedureOwner& /*owner*/) {}

}  // namespace framework
