/*
 * Turns values into bytes appended to one vector. Integers, sizes and counts share one prefix
 * encoding whose leading bits tell the length; strings and lists put their size first. No field
 * kind is recorded, so values must be read back in the order they were written.
 */
#include "game/config/TableWriter.h"
#include "engine/compat/Bit.h"

#include <bit>

namespace Trevo::Config {

void TableWriter::WriteCompact(uint32_t v) {
  auto put = [this](uint32_t byte) { _bytes.push_back(static_cast<uint8_t>(byte & 0xFFu)); };
  if (v < (1u << 7)) {
    put(v);
  } else if (v < (1u << 14)) {
    // High byte first, below the length bits: 300 is 0x012C and becomes 0x81 0x2C.
    put(0x80u | (v >> 8));
    put(v);
  } else if (v < (1u << 21)) {
    put(0xC0u | (v >> 16));
    put(v >> 8);
    put(v);
  } else if (v < (1u << 28)) {
    put(0xE0u | (v >> 24));
    put(v >> 16);
    put(v >> 8);
    put(v);
  } else {
    put(0xF0u);
    put(v >> 24);
    put(v >> 16);
    put(v >> 8);
    put(v);
  }
}

void TableWriter::WriteBool(bool value) { _bytes.push_back(value ? 1 : 0); }

void TableWriter::WriteInt(int32_t value) { WriteCompact(static_cast<uint32_t>(value)); }

void TableWriter::WriteSize(uint32_t value) { WriteCompact(value); }

void TableWriter::WriteFloat(float value) {
  // Floats keep all four bytes, lowest first, unlike the compact integers.
  const auto bits = engine::compat::bit_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    _bytes.push_back(static_cast<uint8_t>((bits >> shift) & 0xFFu));
}

void TableWriter::WriteString(std::string_view text) {
  WriteSize(static_cast<uint32_t>(text.size()));
  _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void TableWriter::WriteIntList(std::span<const int32_t> values) {
  WriteSize(static_cast<uint32_t>(values.size()));
  for (int32_t v : values) WriteInt(v);
}

}  // namespace Trevo::Config
