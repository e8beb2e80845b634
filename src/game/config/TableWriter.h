#pragma once
// Writer of the binary table encoding read by TableBuffer, used by the table generator. Always
// writes the shortest form: values below 2^7 in 1 byte, 2^14 in 2, 2^21 in 3, 2^28 in 4, the
// rest (every negative int) in 5 bytes with the first byte 0xF0.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Trevo::Config {

class TableWriter {
 public:
  void WriteBool(bool value);
  void WriteInt(int32_t value);
  void WriteSize(uint32_t value);
  void WriteFloat(float value);
  void WriteString(std::string_view text);
  // A size then the ints.
  void WriteIntList(std::span<const int32_t> values);

  const std::vector<uint8_t>& Bytes() const { return _bytes; }
  std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }

 private:
  void WriteCompact(uint32_t value);

  std::vector<uint8_t> _bytes;
};

}  // namespace Trevo::Config
