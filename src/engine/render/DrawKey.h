#pragma once
// What a drawing will put on screen, written down as bytes by the drawers that build it
// (WorldRenderer::DescribeTo, UiMesh::DescribeTo): their vertices, indices, textures and blend
// choices. Two keys with the same bytes, built while the texture cache and the glyph pages are
// the same (their generations are written into the key too), draw the same pixels at the same
// output size, so a kept picture of the first (KeptPicture.h) may stand in for the second.
// Unequal keys may still draw the same (a picture is then drawn once more than it needed).
// Buffers only grow: a key of the same size as the last one allocates nothing. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

class DrawKey {
 public:
  // Forgets the bytes (keeps the memory).
  void Clear() { _bytes.clear(); }

  // Appends the bytes of `values`. T must be a plain type without padding (SDL_Vertex, int,
  // pointers, whole numbers), so that equal values are equal bytes.
  template <class T>
  void Add(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>, "a draw key holds plain values only");
    AddBytes(values.data(), values.size_bytes());
  }
  template <class T>
  void Add(const T& value) {
    Add(std::span<const T>(&value, 1));
  }

  std::size_t Size() const { return _bytes.size(); }
  bool operator==(const DrawKey& other) const {
    return _bytes.size() == other._bytes.size() &&
           (_bytes.empty() || std::memcmp(_bytes.data(), other._bytes.data(), _bytes.size()) == 0);
  }

 private:
  void AddBytes(const void* data, std::size_t size) {
    if (size == 0) return;
    const std::size_t at = _bytes.size();
    _bytes.resize(at + size);
    std::memcpy(_bytes.data() + at, data, size);
  }

  std::vector<std::byte> _bytes;
};

}  // namespace engine
