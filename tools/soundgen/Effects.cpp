/*
 * Renders each effect offline into a mono buffer of fixed length, sample by sample. One group
 * fills the buffer in a single loop of oscillators, filtered noise and envelopes; the other starts
 * from silence and lets Bell, Pluck or a local loop add overlapping notes into it. Each effect
 * ends the same way: Edges fades the ends, then Normalize sets the peak, in that order because a
 * fade could lower a peak already set. Noise generators and filters are local and start from fixed
 * state, so a result does not depend on which effects ran before it. MakeEffects runs them and
 * pairs each buffer with its file stem.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

// Sample index to seconds, the inverse of Samples() up to rounding.
float T(int i) { return static_cast<float>(i) / kRate; }

// Short fades at both ends so no effect starts or stops with a click.
void Edges(Buffer& b, float in = 0.002f, float out = 0.01f) {
  // Both fades are capped at the buffer length, so a very short buffer is never indexed out of
  // range. At the defaults they are 88 and 441 samples. A zero-length fade skips its loop, and
  // with it the division by zero.
  const int n = static_cast<int>(b.size()), a = std::min(n, Samples(in)), z = std::min(n, Samples(out));
  for (int i = 0; i < a; ++i) b[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(a);
  // Runs backwards from the last sample, which is multiplied by 0, just as the first one is by the
  // fade-in.
  for (int i = 0; i < z; ++i) b[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(z);
}

// A sine blip that drops from 1500 to 1000 Hz in the first 30 ms, with a much shorter burst of
// noise as the tick at the front.
Buffer UiClick() {
  Buffer b(static_cast<std::size_t>(Samples(0.07f)));
  Noise noise(11);
  double ph = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i));
    const float f = 1500.0f - 500.0f * std::min(t / 0.03f, 1.0f);
    // The phase is summed in cycles, one step per sample, because the pitch moves: computing f * t
    // with a changing f would bend the pitch wrongly. It is a double so that rounding does not
    // build up.
    ph += f / kRate;
    b[i] = 0.8f * Osc(Wave::Sine, ph) * Perc(t, 0.001f, 0.012f) + 0.3f * noise.Next() * Perc(t, 0.0005f, 0.002f);
  }
  Edges(b, 0.0005f, 0.01f);
  Normalize(b, 0.7f);
  return b;
}

// A soft, short metallic scrape: band-passed noise plus a few inharmonic partials, quick decay.
// Kept gentle (rounded attack, lowish level) because it repeats every 0.08 s while sawing.
Buffer SawHit() {
  Buffer b(static_cast<std::size_t>(Samples(0.11f)));
  Noise noise(23);
  Svf bp;
  const float partials[] = {1180.0f, 1763.0f, 2410.0f, 3150.0f};
  const float amps[] = {0.5f, 0.35f, 0.25f, 0.15f};
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i));
    const float env = Perc(t, 0.004f, 0.028f);
    float tone = 0;
    // The bracket makes the partials sag slightly: the momentary frequency is the partial times (1
    // - 0.3 t), about 3% lower at the end of the 0.11 s.
    for (int k = 0; k < 4; ++k) tone += amps[k] * std::sin(kTau * partials[k] * t * (1.0f - 0.15f * t));
    const float grit = bp.Process(noise.Next(), 2600.0f, 0.55f).band;
    b[i] = env * (0.45f * tone + 0.9f * grit);
  }
  Edges(b, 0.001f, 0.02f);
  Normalize(b, 0.5f);
  return b;
}

Buffer BombExplode() {
  Buffer b(static_cast<std::size_t>(Samples(1.3f)));
  Noise noise(37);
  Svf lp, lp2;
  double ph = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i));
    // The noise darkens as it fades: cutoff 4000 Hz at the start, about 1600 Hz after 0.12 s, then
    // towards 200 Hz. Two low-passes in series cut the highs more steeply than one, and each needs
    // its own Svf because the filter keeps state between samples.
    const float cutoff = 200.0f + 3800.0f * std::exp(-t / 0.12f);
    const float rumble = lp2.Process(lp.Process(noise.Next(), cutoff, 0.2f).low, cutoff * 1.2f, 0.1f).low;
    ph += (38.0f + 70.0f * std::exp(-t / 0.08f)) / kRate;
    const float thump = Osc(Wave::Sine, ph) * Perc(t, 0.002f, 0.25f);
    // Draws a second value from the same generator in each sample, so adding, removing or
    // reordering draws changes the rumble as well.
    const float crack = noise.Next() * Perc(t, 0.0005f, 0.015f);
    b[i] = 1.2f * rumble * Perc(t, 0.003f, 0.35f) + 0.9f * thump + 0.35f * crack;
  }
  // Soft clipping: loud peaks are squeezed below 1 while quiet parts gain about 1.5 times, which
  // makes the blast denser. It depends on level, so it must come before the final scaling.
  for (float& v : b) v = std::tanh(v * 1.5f);
  Edges(b, 0.001f, 0.15f);
  Normalize(b, 0.89f);
  return b;
}

// Bell-like voice: a few partials with their own decays.
void Bell(Buffer& b, float start, float f, float amp, float decay) {
  // The upper two ratios are not whole multiples of the base, which gives the metallic colour.
  const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  const float gains[] = {1.0f, 0.45f, 0.3f, 0.12f};
  const int s0 = Samples(start);
  for (int i = s0; i < static_cast<int>(b.size()); ++i) {
    const float t = T(i - s0);
    float v = 0;
    // Higher partials die sooner: with decay 0.18 the four time constants are about 0.18, 0.10,
    // 0.07 and 0.05 s.
    for (int k = 0; k < 4; ++k) v += gains[k] * std::sin(kTau * f * ratios[k] * t) * Perc(t, 0.002f, decay / (1 + static_cast<float>(k) * 0.8f));
    b[static_cast<std::size_t>(i)] += amp * v;
  }
}

// Three rising bells 70 ms apart. Bell adds to the buffer and rings to its end, so the notes
// overlap.
Buffer GemPickup() {
  Buffer b(static_cast<std::size_t>(Samples(0.6f)));
  Bell(b, 0.0f, NoteHz(88), 0.6f, 0.18f);   // E6
  Bell(b, 0.07f, NoteHz(95), 0.7f, 0.25f);  // B6
  Bell(b, 0.14f, NoteHz(100), 0.4f, 0.2f);  // E7
  Edges(b, 0.001f, 0.05f);
  Normalize(b, 0.8f);
  return b;
}

// A bright pulse voice (square through a low-pass), for the arpeggio and fanfare.
void Pluck(Buffer& b, float start, float f, float length, float amp, Wave wave, float cutoff) {
  Svf lp;
  double ph = 0;
  // The extra 0.25 s leaves room for the 0.12 s release after `length`. The loop also stops at the
  // end of the buffer, so a late note is cut there instead of writing past it.
  const int s0 = Samples(start), n = Samples(length + 0.25f);
  for (int i = 0; i < n && s0 + i < static_cast<int>(b.size()); ++i) {
    const float t = T(i);
    // Vibrato: the pitch swings 0.4% either way, 5.5 times a second.
    ph += f * (1.0f + 0.004f * std::sin(kTau * 5.5f * t)) / kRate;
    const float env = Adsr(t, 0.005f, 0.08f, 0.6f, 0.12f, length);
    b[static_cast<std::size_t>(s0 + i)] += amp * env * lp.Process(Osc(wave, ph), cutoff, 0.2f).low;
  }
}

// A rising C major arpeggio, C5 E5 G5 C6, with the last note held longer and doubled by a bell at
// the same 0.27 s.
Buffer LevelUp() {
  Buffer b(static_cast<std::size_t>(Samples(0.75f)));
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Pluck(b, 0.09f * static_cast<float>(k), NoteHz(notes[k]), k == 3 ? 0.25f : 0.08f, 0.5f, Wave::Square, 3500);
  Bell(b, 0.27f, NoteHz(96), 0.25f, 0.2f);
  Edges(b, 0.001f, 0.08f);
  Normalize(b, 0.8f);
  return b;
}

Buffer LevelWin() {
  Buffer b(static_cast<std::size_t>(Samples(1.7f)));
  // Da-da-da-daaa, then a held major chord.
  const int notes[] = {67, 72, 76};
  for (int k = 0; k < 3; ++k) Pluck(b, 0.12f * static_cast<float>(k), NoteHz(notes[k]), 0.09f, 0.45f, Wave::Saw, 2800);
  // The chord, bass and bell share the start 0.38 s; move them together. Their levels can add up
  // past 1, which the final Normalize brings back.
  for (int n : {72, 76, 79, 84}) Pluck(b, 0.38f, NoteHz(n), 0.85f, 0.28f, Wave::Saw, 2400);
  Pluck(b, 0.38f, NoteHz(48), 0.85f, 0.35f, Wave::Triangle, 1200);
  Bell(b, 0.38f, NoteHz(96), 0.2f, 0.4f);
  Edges(b, 0.001f, 0.2f);
  Normalize(b, 0.85f);
  return b;
}

Buffer LevelLose() {
  Buffer b(static_cast<std::size_t>(Samples(1.4f)));
  const int notes[] = {67, 66, 65};
  for (int k = 0; k < 3; ++k) Pluck(b, 0.25f * static_cast<float>(k), NoteHz(notes[k]), 0.18f, 0.5f, Wave::Triangle, 1800);
  // A last, longer tone that slides down.
  double ph = 0;
  // Continues the 0.25 s beat of the three falling notes.
  const int s0 = Samples(0.75f);
  for (int i = s0; i < static_cast<int>(b.size()); ++i) {
    const float t = T(i - s0);
    // Slides 12% down, a little over two semitones, in 0.5 s and then holds.
    ph += NoteHz(64) * (1.0f - 0.12f * std::min(t / 0.5f, 1.0f)) / kRate;
    b[static_cast<std::size_t>(i)] += 0.5f * Osc(Wave::Triangle, ph) * Adsr(t, 0.01f, 0.1f, 0.7f, 0.25f, 0.35f) * (1 + 0.3f * std::sin(kTau * 6 * t));
  }
  Edges(b, 0.001f, 0.1f);
  Normalize(b, 0.8f);
  return b;
}

// Glugs: bubbles of rising pitch at uneven intervals, over a soft pouring noise.
Buffer OilRefill() {
  Buffer b(static_cast<std::size_t>(Samples(1.0f)));
  Noise noise(53);
  Svf pour;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i));
    // Fades the pouring in over 0.1 s and out from 0.70 to 0.95 s; the clamp keeps the gain from
    // going negative after that.
    const float env = std::min(t / 0.1f, 1.0f) * std::clamp((0.95f - t) / 0.25f, 0.0f, 1.0f);
    b[i] = 0.25f * env * pour.Process(noise.Next(), 900.0f, 0.3f).band;
  }
  float start = 0.03f;
  // Starts are 0.08 to 0.14 s apart, which gives 6 to 10 bubbles. Their values come from the
  // generator the pouring has already used, so a new buffer length changes the bubbles too.
  while (start < 0.8f) {
    const float f0 = noise.Uniform(160, 260), len = noise.Uniform(0.05f, 0.08f);
    double ph = 0;
    const int s0 = Samples(start);
    for (int i = 0; i < Samples(len) && s0 + i < static_cast<int>(b.size()); ++i) {
      const float t = T(i);
      // Each bubble climbs to 3.2 times its starting pitch, for example from 200 to 640 Hz.
      ph += f0 * (1 + 2.2f * t / len) / kRate;
      b[static_cast<std::size_t>(s0 + i)] += 0.7f * std::sin(kTau * static_cast<float>(ph)) * Perc(t, 0.004f, len * 0.35f);
    }
    start += noise.Uniform(0.08f, 0.14f);
  }
  Edges(b, 0.002f, 0.05f);
  Normalize(b, 0.8f);
  return b;
}

Buffer BigSaw() {
  Buffer b(static_cast<std::size_t>(Samples(0.9f)));
  Noise noise(71);
  Svf bp;
  double ph = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i)), u = t / 0.9f;
    // Peaks at 0.375 s and reaches zero at 0.75 s, leaving the end to the bell.
    const float swell = std::sin(3.14159265f * std::min(u * 1.2f, 1.0f));
    const float whoosh = bp.Process(noise.Next(), 400.0f + 4200.0f * u * u, 0.6f).band;
    ph += (220.0f + 900.0f * u) / kRate;
    const float rise = Osc(Wave::Saw, ph) * 0.5f + Osc(Wave::Sine, ph * 2) * 0.5f;
    b[i] = swell * (0.9f * whoosh + 0.25f * rise);
  }
  // Must follow the loop, which assigns samples rather than adding and would wipe the bell out.
  Bell(b, 0.62f, NoteHz(91), 0.3f, 0.12f);
  Edges(b, 0.005f, 0.06f);
  Normalize(b, 0.8f);
  return b;
}

// One coin bouncing: the gaps shrink from 85 to 55 ms and each clink is quieter than the last.
Buffer CoinDrop() {
  Buffer b(static_cast<std::size_t>(Samples(0.35f)));
  auto clink = [&](float start, float amp) {
    const float partials[] = {2793.0f, 4186.0f, 5920.0f};
    const int s0 = Samples(start);
    for (int i = s0; i < static_cast<int>(b.size()); ++i) {
      const float t = T(i - s0);
      float v = 0;
      for (int k = 0; k < 3; ++k) v += std::sin(kTau * partials[k] * t) * Perc(t, 0.0008f, 0.05f / (1 + static_cast<float>(k)));
      b[static_cast<std::size_t>(i)] += amp * v;
    }
  };
  clink(0.0f, 0.6f);
  clink(0.085f, 0.35f);
  clink(0.14f, 0.18f);
  Edges(b, 0.0005f, 0.03f);
  Normalize(b, 0.6f);
  return b;
}

// The arm straining at the end of its reach: a short, low creak that wobbles down in pitch,
// a little grit on top; quiet, since it comes again whenever the player pushes past the reach.
Buffer ArmStrain() {
  Buffer b(static_cast<std::size_t>(Samples(0.2f)));
  Noise noise(41);
  Svf bp;
  double ph = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = T(static_cast<int>(i));
    // Falls from 180 to 120 Hz over the effect, with a 14 Hz wobble either way, 31 times a second.
    const float f = 180.0f - 60.0f * std::min(t / 0.2f, 1.0f) + 14.0f * std::sin(kTau * 31.0f * t);
    ph += f / kRate;
    const float env = Perc(t, 0.012f, 0.07f);
    const float grit = bp.Process(noise.Next(), 900.0f, 0.6f).band;
    b[i] = env * (0.8f * Osc(Wave::Saw, ph) + 0.4f * grit);
  }
  Edges(b, 0.004f, 0.03f);
  Normalize(b, 0.45f);
  return b;
}

}  // namespace

// The names become the WAV file names, so renaming one renames its output file.
std::vector<Effect> MakeEffects() {
  return {{"ui_click", UiClick()},     {"saw_hit", SawHit()},       {"bomb_explode", BombExplode()},
          {"gem_pickup", GemPickup()}, {"level_up", LevelUp()},     {"level_win", LevelWin()},
          {"level_lose", LevelLose()}, {"oil_refill", OilRefill()}, {"big_saw", BigSaw()},
          {"coin_drop", CoinDrop()},   {"arm_strain", ArmStrain()}};
}

}  // namespace soundgen
