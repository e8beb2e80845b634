#pragma once
// Read cursor over one binary table file. The buffer owns the file's bytes; reads only move the
// read position forward. Every read that needs more bytes than remain throws
// SerializationException naming the read and the byte offset.
//
// Encoding: bool = 1 byte (0 false, else true); int and size = compact integer of 1 to 5 bytes
// (the leading bits of the first byte give the length, value bits follow most significant
// first; a 0xF_ first byte means 4 value bytes follow and its low bits are ignored);
// float = 4 bytes IEEE binary32 little-endian; string = size n, then n UTF-8 bytes (n < 1 means
// the empty string and nothing more is read).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Trevo::Config {

class TableBuffer {
 public:
  TableBuffer() = default;
  explicit TableBuffer(std::vector<uint8_t> bytes);
  explicit TableBuffer(std::span<const uint8_t> bytes);

  // Bytes not yet read.
  std::size_t Size() const { return _bytes.size() - _readPos; }
  // Index of the next unread byte.
  std::size_t Position() const { return _readPos; }
  // Length of the whole file.
  std::size_t Length() const { return _bytes.size(); }

  bool ReadBool();
  int32_t ReadInt();
  // A count or byte length; the compact integer read as int32 (may be negative on bad data).
  int32_t ReadSize();
  float ReadFloat();
  std::string ReadString();
  // A count, capped at the bytes left (every int takes at least one), then that many ints.
  std::vector<int32_t> ReadIntList();

 private:
  uint32_t ReadCompact(const char* what);
  void Require(std::size_t count, const char* what) const;

  std::vector<uint8_t> _bytes;
  std::size_t _readPos = 0;
};

}  // namespace Trevo::Config
