/*
 * Runs one procedure at a time and switches between them at a fixed point of the frame. Initialize
 * fills the list, Start enters the first procedure and Update drives it from then on. A change
 * request only stores its target in _pending while _updating marks the running OnUpdate; Update
 * does the switch after that call returns. Shutdown is final, because _shutDown is not reset.
 */
#include "framework/procedures/ProcedureOwner.h"

#include "framework/Log.h"
#include "framework/procedures/Procedure.h"

namespace framework {

ProcedureOwner::ProcedureOwner() = default;

ProcedureOwner::~ProcedureOwner() { Shutdown(); }

bool ProcedureOwner::Initialize(std::vector<std::unique_ptr<Procedure>> procedures) {
  if (_initialized || _shutDown) {
    Log::Error("Procedures are already initialized.");
    return false;
  }
  _initialized = true;
  for (auto& procedure : procedures) {
    if (!procedure) {
      Log::Error("Procedure is invalid.");
      continue;
    }
    if (procedure->Name().empty() || GetProcedure(procedure->Name()) != nullptr) {
      Log::Error("Procedure '{0}' is invalid or already exists.", procedure->Name());
      continue;
    }
    _procedures.push_back(std::move(procedure));
  }
  // OnInit waits for a second pass so that a procedure can already find all the others through
  // GetProcedure.
  for (auto& procedure : _procedures) procedure->OnInit(*this);
  return true;
}

bool ProcedureOwner::Start(std::string_view name) {
  if (_current != nullptr) {
    Log::Error("Can not start procedure '{0}', procedure '{1}' is already running.", name, _current->Name());
    return false;
  }
  Procedure* procedure = _shutDown ? nullptr : GetProcedure(name);
  if (procedure == nullptr) {
    Log::Error("Can not start procedure '{0}' which is not registered.", name);
    return false;
  }
  _current = procedure;
  _currentTime = 0.0f;
  _current->OnEnter(*this);
  return true;
}

void ProcedureOwner::Update(float elapseSeconds, float realElapseSeconds) {
  // A nested call from inside OnUpdate returns here, so the time is not counted twice.
  if (_current == nullptr || _updating != nullptr) return;
  _currentTime += elapseSeconds;
  _updating = _current;
  _pending = nullptr;
  _current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
  // Cleared before OnLeave and OnEnter run, which is what makes ChangeTo refuse requests from
  // them.
  _updating = nullptr;
  Procedure* next = _pending;
  _pending = nullptr;
  // Shutdown called inside OnUpdate leaves _current null, and then there is nothing to switch to.
  if (next == nullptr || _current == nullptr) return;
  _current->OnLeave(*this, false);
  // Naming the current procedure as target is a real change too: it is left, entered again and its
  // time restarts at 0.
  _current = next;
  _currentTime = 0.0f;
  _current->OnEnter(*this);
}

bool ProcedureOwner::ChangeState(const Procedure& requester, std::string_view name) {
  return ChangeTo(requester, GetProcedure(name), name);
}

bool ProcedureOwner::ChangeTo(const Procedure& requester, Procedure* target, std::string_view targetName) {
  if (_updating == nullptr || _updating != &requester) {
    Log::Error("Procedure '{0}' can only change state in its update.", requester.Name());
    return false;
  }
  if (target == nullptr) {
    Log::Error("Procedure '{0}' can not change to unknown procedure '{1}'.", requester.Name(), targetName);
    return false;
  }
  // A later request in the same update replaces an earlier one.
  _pending = target;
  return true;
}

void ProcedureOwner::Shutdown() {
  if (_shutDown) return;
  // Set before the callbacks, so a Shutdown call from OnLeave or OnDestroy returns at once.
  _shutDown = true;
  _pending = nullptr;
  if (_current != nullptr) {
    Procedure* leaving = _current;
    leaving->OnLeave(*this, true);
    _current = nullptr;
  }
  // Every OnDestroy runs before the list is cleared, so procedures can still look each other up in
  // it.
  for (auto& procedure : _procedures) procedure->OnDestroy(*this);
  _procedures.clear();
}

Procedure* ProcedureOwner::GetProcedure(std::string_view name) const {
  for (const auto& p : _procedures)
    if (p->Name() == name) return p.get();
  return nullptr;
}

void ProcedureOwner::SetInt(std::string_view name, int value) {
  auto it = _variables.find(name);
  if (it == _variables.end())
    _variables.emplace(std::string(name), value);
  else
    it->second = value;
}

int ProcedureOwner::GetInt(std::string_view name, int defaultValue) const {
  auto it = _variables.find(name);
  return it == _variables.end() ? defaultValue : it->second;
}

bool ProcedureOwner::HasVariable(std::string_view name) const { return _variables.find(name) != _variables.end(); }

bool ProcedureOwner::RemoveVariable(std::string_view name) {
  auto it = _variables.find(name);
  if (it == _variables.end()) return false;
  _variables.erase(it);
  return true;
}

}  // namespace framework
