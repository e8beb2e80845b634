// A small synthesiser for the sound generator: oscillators, seeded noise, envelopes, a
// state-variable filter, a stereo mix buffer that wraps around (for seamless loops) and a
// 16-bit PCM WAV writer. Times are seconds, frequencies Hz, samples float in [-1, 1].
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * static_cast<float>(kRate) + 0.5f); }
float NoteHz(int midi);  // 69 = A4 = 440 Hz

// Deterministic white noise (xorshift), the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x2545F491u) {}
  float Next();  // [-1, 1)
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }
 private:
  std::uint32_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square };
// One cycle of `wave` at phase in cycles (any real; only the fraction counts).
float Osc(Wave wave, double phase);

// Attack then exponential decay with time constant `decay`.
float Perc(float t, float attack, float decay);
// Attack, decay to sustain level, hold until `length`, then release.
float Adsr(float t, float attack, float decay, float sustain, float release, float length);

// State-variable filter (low, band and high outputs); call once per sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float in, float cutoffHz, float resonance);  // resonance 0..1 (1 = sharp)
 private:
  float ic1_ = 0, ic2_ = 0;
};

// Scales so the largest magnitude is `peak` (no-op on silence).
void Normalize(Buffer& b, float peak);
void Normalize(Buffer& l, Buffer& r, float peak);
float Peak(const Buffer& b);

// A stereo buffer of fixed length; Add() past the end wraps to the start (for loops).
class Mix {
 public:
  explicit Mix(int samples, bool wrap) : l_(static_cast<std::size_t>(samples)), r_(static_cast<std::size_t>(samples)), wrap_(wrap) {}
  void Add(int index, float value, float pan);  // pan -1 left .. +1 right (equal power)
  Buffer& Left() { return l_; }
  Buffer& Right() { return r_; }
  int Size() const { return static_cast<int>(l_.size()); }
 private:
  Buffer l_, r_;
  bool wrap_;
};

// Writes 16-bit PCM at 44.1 kHz: mono when `right` is null. False (with a message) on failure.
bool WriteWav(const std::string& file, const Buffer& left, const Buffer* right = nullptr);

}  // namespace soundgen
