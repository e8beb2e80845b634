#include "engine/math/Random.h"

namespace engine {

float Random::Value() {
  // 24 bits: every value is exact in a float, and 0 and 1 are both reachable.
  const std::uint32_t bits = NextU32() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
  const float t = Value();
  const float v = min + (max - min) * t;
  // Rounding must not step outside the closed range.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift with rejection of the biased low part (Lemire's method).
  std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold =
        static_cast<std::uint32_t>((std::uint64_t{1} << 32) % span);
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

}  // namespace engine
