#include "framework/settings/SettingsFile.h"
#include "engine/compat/Charconv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace framework {
namespace {

using nlohmann::json;

constexpr int64_t kFileVersion = 1;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Every name and string within the limits, each written with the longest escapes (6 bytes a
// byte), plus the fixed text around them, fits in the file limit.
constexpr std::size_t kMaxEncodedSettingBytes = 6 * (kMaxSettingNameBytes + kMaxSettingStringBytes) + 64;
static_assert(kMaxSettingCount * kMaxEncodedSettingBytes + 64 <= kMaxSettingsFileBytes,
              "settings within the limits must always encode within the file limit");

// Length of the well-formed UTF-8 sequence that starts at text[i], or 0 when there is none
// (the table of well-formed sequences: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    low = 0xA0;
  } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
    length = 3;
  } else if (lead == 0xED) {
    length = 3;
    high = 0x9F;
  } else if (lead == 0xF0) {
    length = 4;
    low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

// A copy of `text` in which every byte inside a JSON string that the JSON reader would refuse
// (not UTF-8, or an unescaped control character) is replaced by U+FFFD, so that one damaged
// string does not make the whole document unreadable. `tainted[k]` tells whether the k-th string
// of the document (keys and values, in text order) had such a byte. Bytes outside strings are
// left as they are: damage there is damage to the document.
std::string RepairStrings(std::string_view text, std::vector<bool>& tainted) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    out.push_back(c);
    ++i;
    if (c != '"') continue;
    bool bad = false;
    while (i < text.size()) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (b == '"') break;
      if (b == '\\') {
        out.push_back(text[i++]);
        if (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20 &&
            static_cast<unsigned char>(text[i]) < 0x80)
          out.push_back(text[i++]);
        continue;
      }
      const std::size_t length = b < 0x20 ? 0 : Utf8SequenceLength(text, i);
      if (length == 0) {
        bad = true;
        out.append(kReplacementCharacter);
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
    }
    tainted.push_back(bad);
    if (i < text.size()) out.push_back(text[i++]);  // the closing quote
  }
  return out;
}

// The float a file number stands for, or nullopt when it is beyond the float range. Numbers
// just above the largest float (its shortest text reads back a little larger) round to it.
std::optional<float> ToFloat(double d) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  constexpr double kRoundsToMax = 0x1p128 - 0x1p103;  // the largest float plus half its spacing
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToMax) return std::nullopt;
  if (std::fabs(d) > kMax) return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}

// The double whose shortest text is the float's shortest text ("0.3" for 0.3f), so the file
// reads naturally; it converts back to exactly `value`. For the rare float where that double
// rounds back to a neighbour, the float's exact double is written instead.
double FloatToJsonNumber(float value) {
  char text[32];
  auto result = engine::compat::ToChars(text, text + sizeof text, value);
  double shortest = 0.0;
  engine::compat::FromChars(text, result.ptr, shortest);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

json PlainValue(const SettingValue& value) {
  switch (TypeOf(value)) {
    case SettingType::Bool: return std::get<bool>(value);
    case SettingType::Int: return std::get<int32_t>(value);
    case SettingType::Float: return FloatToJsonNumber(std::get<float>(value));
    default: return std::get<std::string>(value);
  }
}

// One scalar of the document, as the reader met it.
struct Scalar {
  enum class Kind { Null, Bool, Integer, Unsigned, Float, String } kind = Kind::Null;
  bool boolean = false;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  double number = 0.0;
  std::string text;
  bool tainted = false;
};

// Why a typed value can not be read, or empty; on success `out` holds it.
std::string ReadTyped(std::string_view type, const Scalar& v, SettingValue& out) {
  using Kind = Scalar::Kind;
  if (type == "bool") {
    if (v.kind != Kind::Bool) return "the bool is not true or false";
    out = v.boolean;
  } else if (type == "int") {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const bool fits = (v.kind == Kind::Integer && v.integer >= kMin && v.integer <= kMax) ||
                      (v.kind == Kind::Unsigned && v.unsignedInteger <= static_cast<uint64_t>(kMax));
    if (!fits) return "the int is not a whole number in the int32 range";
    out = static_cast<int32_t>(v.kind == Kind::Integer ? v.integer : static_cast<int64_t>(v.unsignedInteger));
  } else if (type == "float") {
    double d = 0.0;
    if (v.kind == Kind::Float) d = v.number;
    else if (v.kind == Kind::Integer) d = static_cast<double>(v.integer);
    else if (v.kind == Kind::Unsigned) d = static_cast<double>(v.unsignedInteger);
    else return "the float is not a number";
    const std::optional<float> f = ToFloat(d);
    if (!f) return "the float is beyond the float range";
    out = *f;
  } else if (type == "string") {
    if (v.kind != Kind::String) return "the string is not text";
    if (v.tainted) return "the string has a byte that is not UTF-8 or a control character";
    out = v.text;
  } else {
    return "the type is not bool, int, float or string";
  }
  return {};
}

// Reads the document's events (the repaired text's strings are matched to `tainted` by their
// order) into `result`.
class SettingsReader final : public nlohmann::json_sax<json> {
 public:
  SettingsReader(const std::vector<bool>& tainted, DecodedSettings& result) : _tainted(tainted), _result(result) {}

  // The verdict on the whole document, once the events are read.
  std::string DocumentError() const {
    if (!_parseError.empty()) return _parseError;
    if (!_rootIsObject) return "the document is not an object";
    if (!_versionOk) return "missing or unknown version";
    if (!_valuesSeen) return "missing values";
    return {};
  }

  bool null() override { return OnScalar(Scalar{}); }
  bool boolean(bool value) override {
    Scalar s;
    s.kind = Scalar::Kind::Bool;
    s.boolean = value;
    return OnScalar(std::move(s));
  }
  bool number_integer(json::number_integer_t value) override {
    Scalar s;
    s.kind = Scalar::Kind::Integer;
    s.integer = value;
    return OnScalar(std::move(s));
  }
  bool number_unsigned(json::number_unsigned_t value) override {
    Scalar s;
    s.kind = Scalar::Kind::Unsigned;
    s.unsignedInteger = value;
    return OnScalar(std::move(s));
  }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) override {
    Scalar s;
    s.kind = Scalar::Kind::Float;
    s.number = value;
    return OnScalar(std::move(s));
  }
  bool string(json::string_t& value) override {
    Scalar s;
    s.kind = Scalar::Kind::String;
    s.tainted = NextStringTainted();
    s.text = std::move(value);
    return OnScalar(std::move(s));
  }
  bool binary(json::binary_t& /*value*/) override { return OnScalar(Scalar{}); }

  bool key(json::string_t& name) override {
    const bool tainted = NextStringTainted();
    switch (Top()) {
      case Level::Document: _documentKey = std::move(name); break;
      case Level::Values:
        _name = std::move(name);
        _nameTainted = tainted;
        break;
      case Level::Typed:
        if (++_typeCount == 1) {
          _type = std::move(name);
          _typeTainted = tainted;
        }
        break;
      case Level::Skipped: break;
    }
    return true;
  }

  bool start_object(std::size_t /*elements*/) override { return Open(true); }
  bool start_array(std::size_t /*elements*/) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& error) override {
    _parseError = error.what();
    return false;
  }

 private:
  // Where the reader is: the top-level object, the "values" object, one typed value's object,
  // or anything else (skipped).
  enum class Level { Document, Values, Typed, Skipped };

  Level Top() const { return _levels.empty() ? Level::Skipped : _levels.back(); }

  bool NextStringTainted() {
    const std::size_t k = _strings++;
    return k < _tainted.size() && _tainted[k];
  }

  bool Open(bool isObject) {
    if (!_rootSeen) {
      _rootSeen = true;
      _rootIsObject = isObject;
      _levels.push_back(isObject ? Level::Document : Level::Skipped);
      return true;
    }
    Level next = Level::Skipped;
    switch (Top()) {
      case Level::Document:
        if (_documentKey == "values" && isObject) {
          next = Level::Values;
          _valuesSeen = true;
        } else if (_documentKey == "version") {
          _versionOk = false;
        }
        break;
      case Level::Values:
        if (isObject) {
          next = Level::Typed;
          _typeCount = 0;
          _typeTainted = false;
          _typed.reset();
          _typedIsNested = false;
        } else {
          Drop(_name, "not a typed value");
        }
        break;
      case Level::Typed: _typedIsNested = true; break;
      case Level::Skipped: break;
    }
    _levels.push_back(next);
    return true;
  }

  bool Close() {
    const Level closed = Top();
    if (!_levels.empty()) _levels.pop_back();
    if (closed == Level::Typed) FinishTyped();
    return true;
  }

  bool OnScalar(Scalar value) {
    if (!_rootSeen) {
      _rootSeen = true;
      return true;
    }
    switch (Top()) {
      case Level::Document:
        if (_documentKey == "version")
          _versionOk = (value.kind == Scalar::Kind::Integer && value.integer == kFileVersion) ||
                       (value.kind == Scalar::Kind::Unsigned && value.unsignedInteger == uint64_t{kFileVersion});
        break;
      case Level::Values: Drop(_name, "not a typed value"); break;
      case Level::Typed:
        if (_typeCount == 1) _typed = std::move(value);
        break;
      case Level::Skipped: break;
    }
    return true;
  }

  void FinishTyped() {
    if (_typeCount != 1 || _typedIsNested || !_typed) {
      Drop(_name, "not a typed value (one type and its value)");
      return;
    }
    if (_nameTainted) {
      Drop(_name, "the name has a byte that is not UTF-8 or a control character");
      return;
    }
    if (_typeTainted) {
      Drop(_name, "the type is not bool, int, float or string");
      return;
    }
    SettingValue value;
    if (std::string why = ReadTyped(_type, *_typed, value); !why.empty()) {
      Drop(_name, why);
      return;
    }
    if (std::string why = SettingProblem(_name, value); !why.empty()) {
      Drop(_name, why);
      return;
    }
    auto it = _result.values.find(_name);
    if (it != _result.values.end()) {
      it->second = std::move(value);
    } else if (_result.values.size() >= kMaxSettingCount) {
      Drop(_name, "more than " + std::to_string(kMaxSettingCount) + " settings");
    } else {
      _result.values.emplace(std::move(_name), std::move(value));
    }
  }

  void Drop(const std::string& name, const std::string& why) { _result.dropped.push_back("'" + name + "': " + why); }

  const std::vector<bool>& _tainted;
  DecodedSettings& _result;
  std::vector<Level> _levels;
  std::size_t _strings = 0;
  bool _rootSeen = false;
  bool _rootIsObject = false;
  bool _versionOk = false;
  bool _valuesSeen = false;
  std::string _parseError;
  std::string _documentKey;
  // The typed value being read: its name, its first key (the type) and that key's scalar.
  std::string _name;
  bool _nameTainted = false;
  std::string _type;
  bool _typeTainted = false;
  int _typeCount = 0;
  bool _typedIsNested = false;
  std::optional<Scalar> _typed;
};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string SettingProblem(std::string_view name, const SettingValue& value) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxSettingNameBytes) return "the name is longer than " + std::to_string(kMaxSettingNameBytes) + " bytes";
  if (!IsValidUtf8(name)) return "the name is not UTF-8";
  if (const float* f = std::get_if<float>(&value); f != nullptr && !std::isfinite(*f)) return "the float is not finite";
  if (const std::string* s = std::get_if<std::string>(&value)) {
    if (s->size() > kMaxSettingStringBytes)
      return "the string is longer than " + std::to_string(kMaxSettingStringBytes) + " bytes";
    if (!IsValidUtf8(*s)) return "the string is not UTF-8";
  }
  return {};
}

DecodedSettings DecodeSettings(std::string_view text) {
  DecodedSettings result;
  std::vector<bool> tainted;
  const std::string repaired = RepairStrings(text, tainted);
  SettingsReader reader(tainted, result);
  json::sax_parse(repaired.begin(), repaired.end(), &reader);
  result.error = reader.DocumentError();
  if (!result.error.empty()) {
    result.values.clear();
    result.dropped.clear();
  }
  return result;
}

std::string EncodeSettings(const SettingMap& values) {
  json typedValues = json::object();
  for (const auto& entry : values) {
    const char* tag = "string";
    switch (TypeOf(entry.second)) {
      case SettingType::Bool: tag = "bool"; break;
      case SettingType::Int: tag = "int"; break;
      case SettingType::Float: tag = "float"; break;
      default: break;
    }
    typedValues[entry.first] = json::object({{tag, PlainValue(entry.second)}});
  }
  const json doc = {{"version", kFileVersion}, {"values", std::move(typedValues)}};
  // The store refuses text that is not UTF-8; should any slip through it is written with
  // replacement characters rather than failing.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

json PlainJson(const SettingMap& values) {
  json out = json::object();
  for (const auto& entry : values) out[entry.first] = PlainValue(entry.second);
  return out;
}

}  // namespace framework
