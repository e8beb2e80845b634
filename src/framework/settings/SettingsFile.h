#pragma once
// The text of `settings.json` (version 1): every value carries its type as the single key of a
// small object:
//   {"version":1,"values":{"Battle.Level":{"int":3},"Setting.MusicVolume":{"float":0.3},
//                          "Setting.MusicMuted":{"bool":false},"Setting.Language":{"string":"English"}}}
// "int" holds a 32-bit signed integer (a JSON integer), "float" a finite 32-bit float (written in
// its shortest form, read back bit-exact; an integer is read as a float too), "bool" and
// "string" their JSON kinds. Other top-level keys are ignored.
//
// Reading is lenient about values and strict about the document: a document that is not JSON,
// not an object, has no version 1 or no "values" object is unreadable as a whole; one bad
// setting (a wrong type, an int out of range, a bare number instead of a typed object, an empty
// or too long name, a string with a byte that is not UTF-8 or an unescaped control character,
// one setting beyond kMaxSettingCount) is left out and named in `dropped`, and the rest is
// kept. A name given twice keeps its last good value.
//
// Limits: what a file can hold and what the store accepts. Anything within them encodes to at
// most kMaxSettingsFileBytes, so what was read can always be written back and read again.
// Pure functions, callable from any thread.

#include "framework/settings/SettingValue.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxSettingCount = 256;
inline constexpr std::size_t kMaxSettingNameBytes = 128;
inline constexpr std::size_t kMaxSettingStringBytes = 512;

struct DecodedSettings {
  SettingMap values;
  // Empty when the document was read; otherwise why the whole file is unreadable (and `values`
  // is empty).
  std::string error;
  // One line per setting left out, in file order: "'Battle.Level': the int is not a whole
  // number in the int32 range".
  std::vector<std::string> dropped;
};

DecodedSettings DecodeSettings(std::string_view text);

// The file text of `values` (indented, one setting a few lines, ending with a newline). Every
// value must be one the store accepts (SettingProblem empty).
std::string EncodeSettings(const SettingMap& values);

// Why the store can not keep `name` = `value` (a name that is empty, too long or not UTF-8, a
// float that is not finite, a string too long or not UTF-8); empty when it can.
std::string SettingProblem(std::string_view name, const SettingValue& value);

bool IsValidUtf8(std::string_view text);

// Name -> plain JSON value (no type tags; floats in their shortest form), for dumps.
nlohmann::json PlainJson(const SettingMap& values);

}  // namespace framework
