#pragma once
// Names of enumeration values as data files write them ("sliced", "middleCenter"), with the
// lookups both ways. A table is a constexpr array of EnumName<E>.

#include <span>
#include <string>
#include <string_view>

namespace engine::ui {

template <typename E>
struct EnumName {
  std::string_view name;
  E value;
};

// The value named `name`; false when no entry has that name.
template <typename E>
bool EnumFromName(std::span<const EnumName<E>> table, std::string_view name, E& out) {
  for (const auto& entry : table)
    if (entry.name == name) {
      out = entry.value;
      return true;
    }
  return false;
}

// The name of `value`, or "?" when the table lacks it.
template <typename E>
std::string_view EnumToName(std::span<const EnumName<E>> table, E value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.name;
  return "?";
}

// "a, b, c": the names of a table, for messages.
template <typename E>
std::string EnumNameList(std::span<const EnumName<E>> table) {
  std::string list;
  for (const auto& entry : table) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

}  // namespace engine::ui
