/*
 * Supplies the signal-processing steps that voices are built from, plus mixing and WAV output.
 * Oscillators and envelopes are pure functions of phase or time, while Noise and Svf carry state
 * from one sample to the next and so depend on call order. Mix sums panned samples without
 * limiting them; Normalize() sets the level before WriteWav() clamps and quantises.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace soundgen {

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float Noise::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, hence the
  // range [-1, 1). The state is never zero, as xorshift would stay there forever.
  return static_cast<float>(s_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Osc(Wave wave, double phase) {
  // floor rounds downwards, so negative phases work too: -0.25 becomes 0.75.
  const float p = static_cast<float>(phase - std::floor(phase));
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
  }
  return 0;
}

float Perc(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length) {
  if (t < 0) return 0;
  auto level = [&](float u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < length) return level(t);
  // Release starts from the level reached at length, so a note that ends early does not jump. With
  // a 0.01 s attack and a length of 0.005 s it fades from 0.5.
  const float r = t - length;
  return r >= release ? 0.0f : level(length) * (1 - r / release);
}

Svf::Out Svf::Process(float in, float cutoffHz, float resonance) {
  // Trapezoidal (zero-delay feedback) form: stable at every cutoff and resonance.
  const float g = std::tan(3.14159265f * std::clamp(cutoffHz, 10.0f, kRate * 0.45f) / kRate);
  // Damping runs from 2 down to 0.1 and never reaches zero, so even full resonance rings out.
  const float k = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
  const float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
  const float v3 = in - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Both states are updated only after v1 and v2 are computed from the old ones.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, in - k * v1 - v2};
}

float Peak(const Buffer& b) {
  float p = 0;
  for (float v : b) p = std::max(p, std::abs(v));
  return p;
}

void Normalize(Buffer& b, float peak) {
  const float p = Peak(b);
  if (p <= 0) return;
  for (float& v : b) v *= peak / p;
}

void Normalize(Buffer& l, Buffer& r, float peak) {
  // One common peak scales both channels, which preserves the stereo balance.
  const float p = std::max(Peak(l), Peak(r));
  if (p <= 0) return;
  for (float& v : l) v *= peak / p;
  for (float& v : r) v *= peak / p;
}

void Mix::Add(int index, float value, float pan) {
  const int n = Size();
  if (index < 0) return;
  if (index >= n) {
    if (!wrap_) return;
    index %= n;
  }
  // Maps pan to an angle from 0 to a quarter turn. The centre gives about 0.707 per side, and the
  // squared gains always sum to 1.
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  l_[static_cast<std::size_t>(index)] += value * std::cos(a);
  r_[static_cast<std::size_t>(index)] += value * std::sin(a);
}

namespace {

// WAV fields are little-endian; writing byte by byte makes the result independent of the host.
void Put16(std::ofstream& o, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  o.write(b, 2);
}

void Put32(std::ofstream& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((v >> (8 * i)) & 0xFF);
    o.write(&c, 1);
  }
}

std::int16_t ToPcm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

bool WriteWav(const std::string& file, const Buffer& left, const Buffer* right) {
  std::error_code ec;
  const std::filesystem::path p(file);
  // The error code is not examined, because a missing directory shows up as a failed open below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  if (!o) {
    std::fprintf(stderr, "soundgen: cannot write '%s'\n", file.c_str());
    return false;
  }
  const std::uint16_t channels = right ? 2 : 1;
  const std::size_t frames = right ? std::min(left.size(), right->size()) : left.size();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  o.write("RIFF", 4);
  // The RIFF size excludes its own 8 leading bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, channels);
  Put32(o, kRate);
  Put32(o, static_cast<std::uint32_t>(kRate) * channels * 2);
  Put16(o, static_cast<std::uint16_t>(channels * 2));
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, dataBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    Put16(o, static_cast<std::uint16_t>(ToPcm(left[i])));
    if (right) Put16(o, static_cast<std::uint16_t>(ToPcm((*right)[i])));
  }
  // Pushes buffered bytes out so that a late write error, such as a full disk, is seen by the
  // check below.
  o.flush();
  if (!o) {
    std::fprintf(stderr, "soundgen: failed while writing '%s'\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen
