#pragma once
// An RGBA colour with float channels, 0..1 when in gamut (tints may step slightly outside; the
// renderer clamps when it converts to bytes).

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // From 8-bit channels (255 -> 1.0).
  static constexpr Color FromRgba8(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                   std::uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }

  // One channel as a byte, clamped to 0..255 and rounded to nearest.
  static constexpr std::uint8_t ToByte(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
