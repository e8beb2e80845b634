/*
 * Decodes the primitive values of a table file from an owned byte array, moving one cursor
 * forward. Each read checks the bytes left through Require before it touches them, and ints,
 * sizes, string lengths and list counts share ReadCompact. Values carry no type tags, so callers
 * must read in exactly the order in which the file was written.
 */
#include "game/config/TableBuffer.h"
#include "engine/compat/Bit.h"

#include "game/config/TableExceptions.h"

#include <algorithm>
#include <bit>

namespace Trevo::Config {

TableBuffer::TableBuffer(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}

TableBuffer::TableBuffer(std::span<const uint8_t> bytes) : _bytes(bytes.begin(), bytes.end()) {}

void TableBuffer::Require(std::size_t count, const char* what) const {
  // Comparing with the bytes left, rather than adding count to the position, cannot overflow for a
  // huge count.
  if (count > Size()) {
    throw SerializationException("read of " + std::string(what) + " needs " +
                                 std::to_string(count) + " bytes at offset " +
                                 std::to_string(_readPos) + " but only " +
                                 std::to_string(Size()) + " remain");
  }
}

// The first byte alone decides the length, so it is checked by itself first. For example 0x81 0x2C
// is a two-byte value: (0x01 << 8) | 0x2C = 300. A negative int has its top bit set and so needs
// the five-byte form.
uint32_t TableBuffer::ReadCompact(const char* what) {
  Require(1, what);
  const uint32_t b0 = _bytes[_readPos];
  std::size_t length = 5;
  if (b0 < 0x80) length = 1;
  else if (b0 < 0xC0) length = 2;
  else if (b0 < 0xE0) length = 3;
  else if (b0 < 0xF0) length = 4;
  // The position moves only after this check, so a throw leaves the cursor at the start of the
  // value.
  Require(length, what);
  const uint8_t* p = _bytes.data() + _readPos;
  uint32_t value = 0;
  switch (length) {
    case 1: value = b0; break;
    case 2: value = ((b0 & 0x3Fu) << 8) | p[1]; break;
    case 3: value = ((b0 & 0x1Fu) << 16) | (uint32_t{p[1]} << 8) | p[2]; break;
    case 4:
      value = ((b0 & 0x0Fu) << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
      break;
    default:
      value = (uint32_t{p[1]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 8) | p[4];
      break;
  }
  _readPos += length;
  return value;
}

bool TableBuffer::ReadBool() {
  Require(1, "bool");
  return _bytes[_readPos++] != 0;
}

int32_t TableBuffer::ReadInt() { return static_cast<int32_t>(ReadCompact("int")); }

int32_t TableBuffer::ReadSize() { return static_cast<int32_t>(ReadCompact("size")); }

float TableBuffer::ReadFloat() {
  Require(4, "float");
  const uint8_t* p = _bytes.data() + _readPos;
  // Assembled by shifts, so the result does not depend on the byte order of the machine.
  const uint32_t bits = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                        (uint32_t{p[3]} << 24);
  _readPos += 4;
  return engine::compat::bit_cast<float>(bits);
}

std::string TableBuffer::ReadString() {
  const int32_t n = static_cast<int32_t>(ReadCompact("string length"));
  if (n < 1) return {};
  const auto count = static_cast<std::size_t>(n);
  Require(count, "string");
  std::string text(reinterpret_cast<const char*>(_bytes.data() + _readPos), count);
  _readPos += count;
  return text;
}

std::vector<int32_t> TableBuffer::ReadIntList() {
  const int32_t stated = ReadSize();
  // The cap keeps a corrupt count from reserving a huge vector: a stated 1000000 with 12 bytes
  // left reserves 12.
  const std::size_t count = stated <= 0 ? 0 : std::min(static_cast<std::size_t>(stated), Size());
  std::vector<int32_t> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(ReadInt());
  return values;
}

}  // namespace Trevo::Config
