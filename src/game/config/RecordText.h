#pragma once
// The text form of records (ToString): "{ Id:1,Name:value,...,}". Integers in decimal, strings
// as they are, booleans "True"/"False", floats in their shortest round-trip form, int lists as
// "[1,2,3]".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Trevo::Config {

std::string FormatValue(int32_t value);
std::string FormatValue(bool value);
std::string FormatValue(float value);
std::string FormatValue(std::string_view value);
inline std::string FormatValue(const char* value) { return std::string(value); }
std::string FormatValue(std::span<const int32_t> values);

// Builds one record's text field by field: RecordText(id).Add("Name", v)...Finish().
class RecordText {
 public:
  explicit RecordText(int32_t id);
  template <typename T>
  RecordText& Add(std::string_view name, const T& value) {
    AddRaw(name, FormatValue(value));
    return *this;
  }
  RecordText& AddRaw(std::string_view name, std::string_view formatted);
  std::string Finish();

 private:
  std::string _text;
};

}  // namespace Trevo::Config
