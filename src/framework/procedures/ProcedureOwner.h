#pragma once
// The procedure state machine: owns the game's procedures, of which at most one is current, and
// a set of named integer variables the procedures pass to each other ("NextSceneID").
//
// A change of procedure may be asked for only by the current procedure from inside its
// OnUpdate; it takes effect right after that OnUpdate returns: OnLeave of the old procedure,
// then OnEnter of the new one. A request from anywhere else (OnEnter, OnLeave, an event
// handler, outside code) is refused with an error naming the procedure and changes nothing.
// Main thread only. Procedures normally reach this through Procedure::ChangeState and the
// ProcedureManager.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace framework {

class Procedure;

class ProcedureOwner {
 public:
  ProcedureOwner();
  ProcedureOwner(const ProcedureOwner&) = delete;
  ProcedureOwner& operator=(const ProcedureOwner&) = delete;
  ~ProcedureOwner();

  // Takes the procedures and runs OnInit on each, in order. Null entries and a second
  // procedure with a name already taken are logged and dropped. Only once per owner.
  bool Initialize(std::vector<std::unique_ptr<Procedure>> procedures);
  // Enters the named procedure. Refused (error log, false) for an unknown name or when a
  // procedure is already current.
  bool Start(std::string_view name);
  // Runs the current procedure's OnUpdate and then any change it asked for. `elapseSeconds`
  // also advances CurrentProcedureTime.
  void Update(float elapseSeconds, float realElapseSeconds);
  // OnLeave(isShutdown = true) of the current procedure, then OnDestroy of every procedure in
  // order, then releases them. Safe to call twice.
  void Shutdown();

  // Asks for a change; see the header comment. `requester` is the procedure asking.
  bool ChangeState(const Procedure& requester, std::string_view name);
  template <typename T>
  bool ChangeState(const Procedure& requester) {
    return ChangeTo(requester, GetProcedure<T>(), typeid(T).name());
  }

  // The current procedure, or nullptr before Start and after Shutdown.
  Procedure* CurrentProcedure() const { return _current; }
  // Seconds of game time since the current procedure was entered.
  float CurrentProcedureTime() const { return _currentTime; }

  Procedure* GetProcedure(std::string_view name) const;
  // The first procedure that is a T, or nullptr.
  template <typename T>
  T* GetProcedure() const {
    for (const auto& p : _procedures)
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    return nullptr;
  }
  int ProcedureCount() const { return static_cast<int>(_procedures.size()); }

  // Named integer variables; they outlive procedure changes.
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name, int defaultValue = 0) const;
  bool HasVariable(std::string_view name) const;
  // False when there was no such variable.
  bool RemoveVariable(std::string_view name);

 private:
  bool ChangeTo(const Procedure& requester, Procedure* target, std::string_view targetName);

  std::vector<std::unique_ptr<Procedure>> _procedures;
  std::map<std::string, int, std::less<>> _variables;
  Procedure* _current = nullptr;
  Procedure* _updating = nullptr;  // the procedure whose OnUpdate is running
  Procedure* _pending = nullptr;   // asked for during that OnUpdate
  float _currentTime = 0.0f;
  bool _initialized = false;
  bool _shutDown = false;
};

}  // namespace framework
