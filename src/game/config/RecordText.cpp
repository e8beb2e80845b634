/*
 * Builds the one-line text of a record: the constructor opens it with the Id, each added field
 * appends a comma, name, colon and value, and Finish closes it, so Id 7 with no other fields gives
 * "{ Id:7,}".
 */
#include "game/config/RecordText.h"
#include "engine/compat/Charconv.h"

#include <charconv>

namespace Trevo::Config {

std::string FormatValue(int32_t value) { return std::to_string(value); }

std::string FormatValue(bool value) { return value ? "True" : "False"; }

std::string FormatValue(float value) {
  // The shortest round-trip form of a float, such as -1.1754944e-38, fits easily; the text has no
  // terminator, so result.ptr marks its end.
  char buf[32];
  const auto result = engine::compat::ToChars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::string FormatValue(std::string_view value) { return std::string(value); }

std::string FormatValue(std::span<const int32_t> values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  text += ']';
  return text;
}

RecordText::RecordText(int32_t id) : _text("{ Id:" + std::to_string(id)) {}

RecordText& RecordText::AddRaw(std::string_view name, std::string_view formatted) {
  _text += ',';
  _text += name;
  _text += ':';
  _text += formatted;
  return *this;
}

// Moves the text out, so call it once, last.
std::string RecordText::Finish() { return std::move(_text) + ",}"; }

}  // namespace Trevo::Config
