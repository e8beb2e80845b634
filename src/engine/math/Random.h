#pragma once
// The game's seedable random numbers: the same seed gives the same sequence on every machine and
// standard library (a 32-bit Mersenne Twister, whose output the C++ standard fixes, with our own
// mapping to ranges). Main thread only.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  Random() : _engine(kDefaultSeed) {}
  explicit Random(std::uint32_t seed) : _engine(seed), _seed(seed) {}

  void Seed(std::uint32_t seed) {
    _engine.seed(seed);
    _seed = seed;
  }
  // The seed the sequence started from (a run that is to be repeated keeps it).
  std::uint32_t StartSeed() const { return _seed; }

  // A float in [min, max], both ends included (min and max may come in either order).
  float Range(float min, float max);
  // An int in [min, max): max excluded; min when max <= min. Uniform (no modulo bias).
  int Range(int min, int max);
  // A float in [0, 1], both ends included.
  float Value();
  // The next raw 32-bit output.
  std::uint32_t NextU32() { return static_cast<std::uint32_t>(_engine()); }

 private:
  std::mt19937 _engine;
  std::uint32_t _seed = kDefaultSeed;
};

}  // namespace engine
