#pragma once
// Maps procedure class names to factories, so that the launch configuration (data) can list
// which procedures exist and name the entrance. The game registers its procedure classes once
// at start-up; the app then builds the list the configuration names.

#include "framework/procedures/Procedure.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class ProcedureFactory {
 public:
  using Creator = std::function<std::unique_ptr<Procedure>()>;

  // Refused (error log, false) for an empty name, an empty creator or a name already taken.
  bool Register(std::string_view className, Creator creator);
  template <typename T>
  bool Register(std::string_view className) {
    return Register(className, [] { return std::unique_ptr<Procedure>(std::make_unique<T>()); });
  }

  bool Has(std::string_view className) const;
  // A new procedure of that class, or nullptr with an error log for an unknown name.
  std::unique_ptr<Procedure> Create(std::string_view className) const;
  // One procedure per name, in order; unknown names are logged and skipped.
  std::vector<std::unique_ptr<Procedure>> CreateAll(const std::vector<std::string>& classNames) const;
  // Registered class names, sorted.
  std::vector<std::string> ClassNames() const;

 private:
  std::map<std::string, Creator, std::less<>> _creators;
};

}  // namespace framework
