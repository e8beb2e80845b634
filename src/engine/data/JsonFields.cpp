/*
 * Reads typed values out of JSON objects under one contract. An absent key returns true and leaves
 * the output as it was, so the caller's preset value serves as the default; a value of the wrong
 * kind returns false with a message naming the key. Vectors, colours and lists are built in locals
 * and handed over only when complete. The range checks build on the plain Read overloads, and
 * OnlyKeys reports misspelt keys, which the readers would take for absent ones.
 */
#include "engine/data/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine::fields {

namespace {
using nlohmann::json;

// The value under `key`, or nullptr when absent.
const json* Find(const json& object, std::string_view key) {
  // A value that is not an object counts as having no keys, so the readers succeed without
  // reading; OnlyKeys is what reports that case.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // A key holding null is found, not absent, so the readers refuse it as a wrong type.
  return it == object.end() ? nullptr : &*it;
}

// The result is false in every case, so a reader can set the message and return in one statement.
bool Fail(std::string& error, std::string_view key, std::string_view expected, const json& got) {
  error = "key '" + std::string(key) + "': expected " + std::string(expected) + ", got " +
          std::string(TypeName(got));
  return false;
}


// 1000, 0.5, 1e+06: short and exact enough for a message.
std::string FormatNumber(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; 'c' gives 12.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FiniteFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Compared as a double because converting one beyond float's range is undefined. 1e39 is refused
  // here and out stays unchanged.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

std::string_view TypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

bool Read(const json& object, std::string_view key, bool& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  if (!v->is_boolean()) return Fail(error, key, "true or false", *v);
  out = v->get<bool>();
  return true;
}

bool Read(const json& object, std::string_view key, int& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  // The test is on the JSON kind, not the value: 3.0 is stored as a float and is refused although
  // it is whole.
  if (!v->is_number_integer()) return Fail(error, key, "an integer", *v);
  if (!WholeNumber(*v, out)) return Fail(error, key, "a 32-bit integer", *v);
  return true;
}

bool Read(const json& object, std::string_view key, float& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  if (!FiniteFloat(*v, out)) return Fail(error, key, "a finite number", *v);
  return true;
}

bool ReadInRange(const json& object, std::string_view key, float lo, float hi, float& out, std::string& error) {
  // Works on a copy, so a number outside the range does not reach out. Both limits are allowed:
  // from 0 to 1, 1 passes and 1.5 fails.
  float v = out;
  if (!Read(object, key, v, error)) return false;
  if (v < lo || v > hi) {
    error = "key '" + std::string(key) + "': expected a number from " + FormatNumber(lo) + " to " + FormatNumber(hi) +
            ", got " + object.at(std::string(key)).dump();
    return false;
  }
  out = v;
  return true;
}

bool ReadInRange(const json& object, std::string_view key, float maxAbs, Vec2& out, std::string& error) {
  Vec2 v = out;
  if (!Read(object, key, v, error)) return false;
  // Each component is limited on its own, so a maxAbs of 10 accepts [10, -10].
  if (std::fabs(v.x) > maxAbs || std::fabs(v.y) > maxAbs) {
    error = "key '" + std::string(key) + "': expected [x, y] within -" + FormatNumber(maxAbs) + ".." +
            FormatNumber(maxAbs) + ", got " + object.at(std::string(key)).dump();
    return false;
  }
  out = v;
  return true;
}

bool Read(const json& object, std::string_view key, std::string& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  if (!v->is_string()) return Fail(error, key, "a string", *v);
  out = v->get<std::string>();
  return true;
}

bool Read(const json& object, std::string_view key, Vec2& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  Vec2 r;
  // The size is tested before the elements are indexed. In [1, "x"] the first number is read and
  // the second fails, which is why both go into r first.
  if (!v->is_array() || v->size() != 2 || !FiniteFloat((*v)[0], r.x) || !FiniteFloat((*v)[1], r.y))
    return Fail(error, key, "[x, y] (two finite numbers)", *v);
  out = r;
  return true;
}

bool Read(const json& object, std::string_view key, Color& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255, so the six-digit form gives an opaque colour.
      std::uint8_t bytes[4] = {0, 0, 0, 255};
      bool ok = true;
      // Each round reads the two digits after position i into byte i / 2. In "#FF8000", i = 2
      // reads '8' and '0' and stores 8 * 16 + 0 = 128 as green.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) ok = false;
        else bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
      }
      if (ok) {
        out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
      }
    }
    error = "key '" + std::string(key) + "': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
    return false;
  }
  Color c;
  // Tested first below, so elements are indexed only once the length is known. The numbers need
  // only be finite; they are not limited to 0 to 1.
  const bool shape = v->is_array() && (v->size() == 3 || v->size() == 4);
  if (!shape || !FiniteFloat((*v)[0], c.r) || !FiniteFloat((*v)[1], c.g) || !FiniteFloat((*v)[2], c.b) ||
      (v->size() == 4 && !FiniteFloat((*v)[3], c.a)))
    return Fail(error, key, "a colour [r, g, b] or [r, g, b, a]", *v);
  out = c;
  return true;
}

bool Read(const json& object, std::string_view key, std::vector<std::string>& out, std::string& error) {
  const json* v = Find(object, key);
  if (!v) return true;
  if (!v->is_array()) return Fail(error, key, "an array of strings", *v);
  // One item that is not a string rejects the whole list and leaves out alone. An empty array is
  // valid and empties out, unlike an absent key.
  std::vector<std::string> r;
  r.reserve(v->size());
  for (const json& item : *v) {
    if (!item.is_string()) return Fail(error, key, "an array of strings", *v);
    r.push_back(item.get<std::string>());
  }
  out = std::move(r);
  return true;
}

bool OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed, std::string& error) {
  if (!object.is_object()) {
    error = "expected an object, got " + std::string(TypeName(object));
    return false;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Accepted in every object, so callers need not list it.
    if (it.key() == "type") continue;
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    // Stops at the first unknown key, so the message names one even when there are several.
    if (!known) {
      error = "unknown key '" + it.key() + "'";
      return false;
    }
  }
  return true;
}

}  // namespace engine::fields
