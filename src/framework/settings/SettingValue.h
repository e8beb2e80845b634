#pragma once
// One typed value of the setting store, and the sorted name -> value map the store, its file
// format and its writer thread share.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace framework {

using SettingValue = std::variant<bool, int32_t, float, std::string>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;

// The type a setting holds; None for a name the store does not have.
enum class SettingType { None, Bool, Int, Float, String };

inline SettingType TypeOf(const SettingValue& value) {
  switch (value.index()) {
    case 0: return SettingType::Bool;
    case 1: return SettingType::Int;
    case 2: return SettingType::Float;
    default: return SettingType::String;
  }
}

}  // namespace framework
