/*
 * Keeps a table of creators by class name and builds procedures from it. Register fills the table
 * first; CreateAll then puts each name through Create, which runs the matching creator and hands
 * the new object to the caller.
 */
#include "framework/procedures/ProcedureFactory.h"

#include "framework/Log.h"

namespace framework {

bool ProcedureFactory::Register(std::string_view className, Creator creator) {
  if (className.empty() || !creator) {
    Log::Error("Procedure class '{0}' or its factory is invalid.", className);
    return false;
  }
  if (Has(className)) {
    Log::Error("Procedure class '{0}' is already registered.", className);
    return false;
  }
  // A bare emplace would silently keep the old creator for a taken name, hence the Has check
  // above.
  _creators.emplace(std::string(className), std::move(creator));
  return true;
}

bool ProcedureFactory::Has(std::string_view className) const { return _creators.find(className) != _creators.end(); }

std::unique_ptr<Procedure> ProcedureFactory::Create(std::string_view className) const {
  auto it = _creators.find(className);
  if (it == _creators.end()) {
    Log::Error("Can not find procedure class '{0}'.", className);
    return nullptr;
  }
  auto procedure = it->second();
  if (!procedure) Log::Error("Procedure class '{0}' factory made nothing.", className);
  return procedure;
}

std::vector<std::unique_ptr<Procedure>> ProcedureFactory::CreateAll(const std::vector<std::string>& classNames) const {
  std::vector<std::unique_ptr<Procedure>> procedures;
  procedures.reserve(classNames.size());
  // A creator that returned null is skipped like an unknown name, so the result can be shorter
  // than classNames.
  for (const auto& name : classNames)
    if (auto procedure = Create(name)) procedures.push_back(std::move(procedure));
  return procedures;
}

std::vector<std::string> ProcedureFactory::ClassNames() const {
  std::vector<std::string> names;
  names.reserve(_creators.size());
  for (const auto& [name, creator] : _creators) names.push_back(name);
  return names;
}

}  // namespace framework
