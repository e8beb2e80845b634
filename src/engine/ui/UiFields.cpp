/*
 * Reads numbers from JSON fields and rejects those outside a given range. Each reader parses into
 * a local value and writes `out` only after every check has passed, so a failed read leaves the
 * caller's value alone. For the scalar and Vec2 readers an absent key sends the caller's default
 * through the range check too; ReadFloat4In returns before it.
 */
#include "engine/ui/UiFields.h"

#include <cmath>

namespace engine::ui {
namespace {

std::string Number(float v) {
  // std::to_string writes six decimals. The point stops the stripping, so zeros of the whole part
  // survive: 0.5 goes "0.500000" to "0.5", 100 goes "100.000000" to "100." to "100".
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The result is false in every case, so a reader can set the message and fail in one return
// statement.
bool OutOfRange(std::string_view key, float lo, float hi, std::string& error) {
  error = "key '" + std::string(key) + "': expected values within [" + Number(lo) + ", " + Number(hi) + "]";
  return false;
}

}  // namespace

bool ReadFloatIn(const nlohmann::json& fields, std::string_view key, float lo, float hi, float& out, std::string& error) {
  float v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  // The negated form also rejects NaN, for which both comparisons are false.
  if (!(v >= lo && v <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

bool ReadIntIn(const nlohmann::json& fields, std::string_view key, int lo, int hi, int& out, std::string& error) {
  int v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  if (v < lo || v > hi) {
    error = "key '" + std::string(key) + "': expected a whole number within [" + std::to_string(lo) + ", " +
            std::to_string(hi) + "]";
    return false;
  }
  out = v;
  return true;
}

bool ReadVec2In(const nlohmann::json& fields, std::string_view key, float lo, float hi, Vec2& out, std::string& error) {
  Vec2 v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  if (!(v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

bool ReadFloat4In(const nlohmann::json& fields, std::string_view key, float lo, float hi, std::array<float, 4>& out,
                  std::string& error) {
  auto it = fields.find(key);
  if (it == fields.end()) return true;
  std::array<float, 4> v{};
  // The size is checked before indexing, and the loop ends at the first item that is not a finite
  // number.
  bool shape = it->is_array() && it->size() == 4;
  for (std::size_t i = 0; shape && i < 4; ++i) {
    const auto& item = (*it)[i];
    shape = engine::fields::FiniteFloat(item, v[i]);
  }
  if (!shape) {
    error = "key '" + std::string(key) + "': expected four finite numbers, got " +
            std::string(engine::fields::TypeName(*it));
    return false;
  }
  for (float f : v)
    if (!(f >= lo && f <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

}  // namespace engine::ui
