#pragma once
// Typed reads of component fields from scene and template data, for component factories.
// Every Read leaves `out` unchanged and returns true when the key is absent (the field keeps its
// default); on a value of the wrong type or range it returns false and sets `error` to a message
// naming the key ("key 'hp': expected an integer, got a string"). Require* fail on absence too.
// Nothing here throws.

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::fields {

bool Read(const nlohmann::json& object, std::string_view key, bool& out, std::string& error);
// A 32-bit integer; floating-point values are refused.
bool Read(const nlohmann::json& object, std::string_view key, int& out, std::string& error);
bool Read(const nlohmann::json& object, std::string_view key, float& out, std::string& error);
bool Read(const nlohmann::json& object, std::string_view key, std::string& out, std::string& error);
// [x, y]
bool Read(const nlohmann::json& object, std::string_view key, Vec2& out, std::string& error);
// [r, g, b] or [r, g, b, a] with channels in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool Read(const nlohmann::json& object, std::string_view key, Color& out, std::string& error);
// An array of strings.
bool Read(const nlohmann::json& object, std::string_view key, std::vector<std::string>& out,
          std::string& error);

// A finite number in [lo, hi]; the message names the range.
bool ReadInRange(const nlohmann::json& object, std::string_view key, float lo, float hi, float& out,
                 std::string& error);
// [x, y] with |x| and |y| <= maxAbs.
bool ReadInRange(const nlohmann::json& object, std::string_view key, float maxAbs, Vec2& out, std::string& error);

template <typename T>
bool Require(const nlohmann::json& object, std::string_view key, T& out, std::string& error) {
  if (!object.is_object() || !object.contains(key)) {
    error = "key '" + std::string(key) + "' is missing";
    return false;
  }
  return Read(object, key, out, error);
}

// Fails on any key of `object` outside `allowed` ("type" is always allowed).
bool OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
              std::string& error);

// "a string", "an array", ... for messages.
std::string_view TypeName(const nlohmann::json& value);

// The whole number `value` holds as a T: false for anything else, a fraction, or a number
// beyond T's range (JSON keeps the larger ones as floating point; converting them would be
// undefined). `out` is unchanged on false.
template <typename T>
bool WholeNumber(const nlohmann::json& value, T& out) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (!std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  if (!std::in_range<T>(v)) return false;
  out = static_cast<T>(v);
  return true;
}

// The number `value` holds as a float: false for anything else, and for a number that is not
// finite or lies beyond a float's range (converting it would be undefined).
bool FiniteFloat(const nlohmann::json& value, float& out);

}  // namespace engine::fields
