/*
 * Turns load outcomes and resource modes into fixed names, returned as views of string literals
 * that stay valid for the whole run.
 */
#include "framework/resources/ResourceTypes.h"

namespace framework {

std::string_view LoadResourceStatusName(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::Success: return "Success";
    case LoadResourceStatus::NotExist: return "NotExist";
    case LoadResourceStatus::NotReady: return "NotReady";
    case LoadResourceStatus::DependencyError: return "DependencyError";
    case LoadResourceStatus::TypeError: return "TypeError";
    case LoadResourceStatus::AssetError: return "AssetError";
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new status has no case.
  return "Unknown";
}

std::string_view ResourceModeName(ResourceMode mode) {
  switch (mode) {
    case ResourceMode::Unspecified: return "Unspecified";
    case ResourceMode::Package: return "Package";
    case ResourceMode::Updatable: return "Updatable";
    case ResourceMode::UpdatableWhilePlaying: return "UpdatableWhilePlaying";
  }
  return "Unknown";
}

}  // namespace framework
