#pragma once
// Checked reads of widget fields from layout and scene data, on top of engine/data/JsonFields.h: the
// same contract (an absent key keeps the default and succeeds; a bad value fails with a message
// naming the key), plus ranges and enumerations by name. Fields that
// name nodes or templates: engine/data/NodeFields.h.

#include "engine/core/ComponentRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/math/Vec2.h"
#include "engine/ui/EnumNames.h"

#include <nlohmann/json.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine::ui {

// Reference-pixel positions and sizes in data stay within +-kMaxLayoutPixels.
inline constexpr float kMaxLayoutPixels = 100000.0f;

// A finite number within [lo, hi].
bool ReadFloatIn(const nlohmann::json& fields, std::string_view key, float lo, float hi, float& out, std::string& error);
bool ReadIntIn(const nlohmann::json& fields, std::string_view key, int lo, int hi, int& out, std::string& error);
// [x, y] with both within [lo, hi].
bool ReadVec2In(const nlohmann::json& fields, std::string_view key, float lo, float hi, Vec2& out, std::string& error);
// Four numbers [a, b, c, d], each within [lo, hi].
bool ReadFloat4In(const nlohmann::json& fields, std::string_view key, float lo, float hi, std::array<float, 4>& out,
                  std::string& error);

// A string naming one value of `table`.
template <typename E>
bool ReadEnum(const nlohmann::json& fields, std::string_view key, std::span<const EnumName<E>> table, E& out,
              std::string& error) {
  if (!fields.contains(key)) return true;
  std::string name;
  if (!engine::fields::Read(fields, key, name, error)) return false;
  if (EnumFromName(table, name, out)) return true;
  error = "key '" + std::string(key) + "': expected one of " + EnumNameList(table) + ", got \"" + name + "\"";
  return false;
}

}  // namespace engine::ui
