/*
 * Composes two looping tunes as lists of notes timed in beats and renders them to stereo buffers.
 * Hall() and Battle() fill one Part per instrument, bundle the parts into a Song and hand it to
 * Render(), which turns beats into sample positions and calls Play() for each note. Play()
 * synthesises the note from its voice's recipe and adds it to a wrapping Mix. One Noise generator
 * is shared by the whole render, so the order of parts and notes decides which random values a
 * drum hit receives.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {
namespace {

enum class Voice { Bass, SoftBass, Keys, Stab, Lead, Bell, Kick, Snare, Rim, Hat, OpenHat };

// Inside a Part, beat counts from the start of the song; in the local phrase and riff tables it
// counts from the start of one pass. The drum voices never read midi, and their sound has a fixed
// duration whatever length says.
struct Note {
  float beat, length;  // in beats
  int midi;
  float velocity;
};

// gain multiplies the velocity of every note in the part, so instruments are balanced here without
// touching the notes.
struct Part {
  Voice voice;
  float pan, gain;
  std::vector<Note> notes;
};

// A bar is four beats throughout: Render() derives the loop length from bars, and the composing
// functions place bar n at beat 4n.
struct Song {
  float bpm;
  int bars;
  float drive;  // saturation before the final level
  std::vector<Part> parts;
};

float T(int i) { return static_cast<float>(i) / kRate; }

// Renders one note of `voice` into the mix at sample `s0`.
void Play(Mix& mix, Voice voice, int s0, float len, int midi, float vel, float pan, Noise& noise) {
  const float f = NoteHz(midi);
  // Filter memory and phase start from zero for each note, so overlapping notes do not disturb
  // each other.
  Svf filter;
  double ph = 0;
  // Calls sample(t) once per output sample in time order. The voices rely on that, because their
  // lambdas advance ph and the filter by one step per call. total must cover the release as well
  // as the held length, or the tail is cut off; the bass adds 0.08 s for a 0.06 s release.
  auto each = [&](float total, auto&& sample) {
    const int n = Samples(total);
    for (int i = 0; i < n; ++i) mix.Add(s0 + i, vel * sample(T(i)), pan);
  };
  switch (voice) {
    case Voice::Bass:
      each(len + 0.08f, [&](float t) {
        // Phase is accumulated instead of computed as f * t, so voices whose frequency moves, such
        // as Lead and Kick, change pitch without jumps in the waveform.
        ph += f / kRate;
        // Half the phase makes the square sound one octave below the saw.
        const float raw = 0.6f * Osc(Wave::Saw, ph) + 0.4f * Osc(Wave::Square, ph * 0.5);
        // The cutoff falls from 1700 Hz at the onset towards 300 Hz, giving each note a bright
        // pluck that soon darkens.
        const float cut = 300.0f + 1400.0f * std::exp(-t / 0.08f);
        return filter.Process(raw, cut, 0.35f).low * Adsr(t, 0.004f, 0.1f, 0.7f, 0.06f, len);
      });
      break;
    case Voice::SoftBass:
      each(len + 0.15f, [&](float t) {
        ph += f / kRate;
        return (0.8f * Osc(Wave::Triangle, ph) + 0.3f * Osc(Wave::Sine, ph)) * Adsr(t, 0.01f, 0.2f, 0.6f, 0.12f, len);
      });
      break;
    case Voice::Keys:  // soft electric piano
      each(len + 0.6f, [&](float t) {
        ph += f / kRate;
        // The second and seventh harmonics fade with time constants of 0.15 s and 0.03 s, so the
        // strike is bright and the held note is almost a pure sine.
        const float body = Osc(Wave::Sine, ph) + 0.25f * Osc(Wave::Sine, ph * 2) * std::exp(-t / 0.15f) + 0.08f * Osc(Wave::Sine, ph * 7) * std::exp(-t / 0.03f);
        return body * Adsr(t, 0.004f, 0.5f, 0.35f, 0.45f, len) * (1 + 0.08f * std::sin(kTau * 4.5f * t));
      });
      break;
    case Voice::Stab:
      each(len + 0.1f, [&](float t) {
        ph += f / kRate;
        // The second saw runs 0.6% sharp, about ten cents, and the slow beating between the two
        // thickens the sound.
        const float raw = 0.5f * Osc(Wave::Saw, ph) + 0.5f * Osc(Wave::Saw, ph * 1.006);
        return filter.Process(raw, 900.0f + 2200.0f * std::exp(-t / 0.06f), 0.3f).low * Adsr(t, 0.003f, 0.08f, 0.5f, 0.08f, len);
      });
      break;
    case Voice::Lead:
      each(len + 0.15f, [&](float t) {
        // Vibrato waits 0.15 s, so short notes stay steady, then bends the pitch by up to 0.5%
        // five times a second.
        const float vib = t > 0.15f ? 0.005f * std::sin(kTau * 5.0f * t) : 0.0f;
        ph += f * (1 + vib) / kRate;
        const float raw = 0.6f * Osc(Wave::Square, ph) + 0.4f * Osc(Wave::Triangle, ph);
        return filter.Process(raw, 2600.0f, 0.25f).low * Adsr(t, 0.01f, 0.12f, 0.6f, 0.12f, len);
      });
      break;
    case Voice::Bell:
      each(len + 0.8f, [&](float t) {
        ph += f / kRate;
        // The 2.76 ratio is not a whole number, which gives the metallic colour. The decay is
        // fixed, so len only sets how long the ringing is rendered.
        return (Osc(Wave::Sine, ph) + 0.3f * Osc(Wave::Sine, ph * 2.76) * std::exp(-t / 0.2f)) * Perc(t, 0.003f, 0.5f);
      });
      break;
    case Voice::Kick:
      each(0.3f, [&](float t) {
        // Pitch drops from 135 Hz towards 45 Hz within a few hundredths of a second; the brief
        // noise burst below adds the click.
        ph += (45.0f + 90.0f * std::exp(-t / 0.04f)) / kRate;
        return Osc(Wave::Sine, ph) * Perc(t, 0.002f, 0.12f) + 0.2f * noise.Next() * Perc(t, 0.0005f, 0.003f);
      });
      break;
    case Voice::Snare:
      each(0.25f, [&](float t) {
        ph += 185.0f / kRate;
        const float n = filter.Process(noise.Next(), 3200.0f, 0.2f).band;
        return 0.9f * n * Perc(t, 0.001f, 0.07f) + 0.5f * Osc(Wave::Sine, ph) * Perc(t, 0.001f, 0.04f);
      });
      break;
    case Voice::Rim:
      each(0.08f, [&](float t) {
        ph += 820.0f / kRate;
        return 0.6f * Osc(Wave::Triangle, ph) * Perc(t, 0.0005f, 0.012f) + 0.3f * noise.Next() * Perc(t, 0.0005f, 0.006f);
      });
      break;
    case Voice::Hat:
    case Voice::OpenHat: {
      const float decay = voice == Voice::Hat ? 0.022f : 0.12f;
      // Six time constants bring the level down to about 0.25%, so stopping there is inaudible:
      // 0.132 s for the closed hat, 0.72 s for the open one.
      each(decay * 6, [&](float t) { return filter.Process(noise.Next(), 7000.0f, 0.1f).high * Perc(t, 0.0008f, decay); });
      break;
    }
  }
}

// Renders every note, then shapes the level of the whole loop. The buffer is exactly bars * 4
// beats long, for example 16 bars at 128 bpm make 30 s, and tails running past that are added to
// the start.
Track Render(const Song& song) {
  const float beatSec = 60.0f / song.bpm;
  const float seconds = beatSec * 4.0f * static_cast<float>(song.bars);
  Mix mix(Samples(seconds), true);
  // The fixed seed makes each render repeat exactly. Reordering parts or adding a noise-based note
  // changes the noise in the hits that follow.
  Noise noise(0xC0FFEEu);
  for (const Part& part : song.parts)
    for (const Note& n : part.notes)
      Play(mix, part.voice, Samples(n.beat * beatSec), n.length * beatSec, n.midi, n.velocity * part.gain, part.pan, noise);
  // The buffers are moved out, so mix must not be used after this.
  Track t{std::move(mix.Left()), std::move(mix.Right()), seconds};
  // Soft saturation tames the drum peaks so the mix can sit louder, then a fixed headroom below
  // full scale (the MP3 encoder may overshoot a little).
  Normalize(t.left, t.right, 1.0f);
  // Needs the peak at 1 beforehand, so that drive means the same for any mix. With drive 1.4 a
  // peak of 1 becomes 0.885 while 0.1 becomes 0.139, which lifts quiet passages relative to the
  // peaks.
  for (Buffer* b : {&t.left, &t.right})
    for (float& v : *b) v = std::tanh(v * song.drive);
  Normalize(t.left, t.right, 0.85f);
  return t;
}

// Chord tones (MIDI) of one bar.
using Chord = std::vector<int>;

Track Hall() {
  Song s{92.0f, 12, 1.4f, {}};
  // Cmaj7, Am7, Fmaj7 and G7, one bar each. The root must come first and the fifth third, since
  // the bass picks c[0] and c[2].
  const std::vector<Chord> prog = {{48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 53}};
  Part keys{Voice::Keys, -0.3f, 0.22f, {}}, bass{Voice::SoftBass, 0.0f, 0.5f, {}}, lead{Voice::Lead, 0.25f, 0.16f, {}};
  Part bell{Voice::Bell, 0.45f, 0.12f, {}}, kick{Voice::Kick, 0.0f, 0.55f, {}}, rim{Voice::Rim, 0.2f, 0.18f, {}};
  Part hat{Voice::Hat, -0.35f, 0.12f, {}};
  // A four-bar melody over the progression (beat in bar, length, note), played three times with
  // the last pass an octave-bell answer.
  const std::vector<Note> phrase = {
      {0.0f, 1.0f, 76, 1}, {1.0f, 0.5f, 74, 0.8f}, {1.5f, 1.5f, 72, 0.9f}, {3.0f, 1.0f, 67, 0.8f},
      {4.0f, 1.5f, 69, 1}, {5.5f, 0.5f, 72, 0.8f}, {6.0f, 2.0f, 76, 0.9f},
      {8.0f, 1.0f, 77, 1}, {9.0f, 1.0f, 76, 0.8f}, {10.0f, 1.0f, 72, 0.8f}, {11.0f, 1.0f, 69, 0.8f},
      {12.0f, 1.5f, 71, 1}, {13.5f, 0.5f, 72, 0.8f}, {14.0f, 2.0f, 74, 0.9f},
  };
  for (int bar = 0; bar < s.bars; ++bar) {
    const float b0 = 4.0f * static_cast<float>(bar);
    const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
    for (int n : c) {
      // Chords sound an octave above the table and the bass an octave below it, which keeps the
      // two out of each other's range.
      keys.notes.push_back({b0, 1.4f, n + 12, 0.8f});
      keys.notes.push_back({b0 + 2.5f, 1.2f, n + 12, 0.6f});
    }
    bass.notes.push_back({b0, 1.5f, c[0] - 12, 1});
    bass.notes.push_back({b0 + 2.0f, 1.0f, c[2] - 12, 0.8f});
    bass.notes.push_back({b0 + 3.5f, 0.5f, c[0] - 12, 0.7f});
    kick.notes.push_back({b0, 0.5f, 36, 1});
    kick.notes.push_back({b0 + 2.5f, 0.5f, 36, 0.7f});
    rim.notes.push_back({b0 + 1.0f, 0.2f, 60, 1});
    rim.notes.push_back({b0 + 3.0f, 0.2f, 60, 1});
    for (int k = 0; k < 4; ++k) hat.notes.push_back({b0 + static_cast<float>(k) + 0.5f, 0.1f, 90, 0.8f});
  }
  for (int pass = 0; pass < 3; ++pass) {
    // A pass spans 16 beats, so three passes fill exactly the 12 bars. If bars changes, the pass
    // count must follow: extra passes would wrap round and overlay the opening.
    const float o = 16.0f * static_cast<float>(pass);
    for (const Note& n : phrase) {
      if (pass == 2) bell.notes.push_back({o + n.beat, n.length, n.midi + 12, n.velocity});
      else lead.notes.push_back({o + n.beat, n.length, n.midi, n.velocity});
    }
  }
  // The parts are copied here, so notes have to be added before this line.
  s.parts = {keys, bass, lead, bell, kick, rim, hat};
  return Render(s);
}

Track Battle() {
  Song s{128.0f, 16, 1.6f, {}};
  const std::vector<Chord> prog = {{45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50}};  // Am F C G
  Part bass{Voice::Bass, 0.0f, 0.5f, {}}, stab{Voice::Stab, -0.35f, 0.16f, {}}, lead{Voice::Lead, 0.3f, 0.17f, {}};
  Part kick{Voice::Kick, 0.0f, 0.7f, {}}, snare{Voice::Snare, 0.1f, 0.4f, {}}, hat{Voice::Hat, -0.3f, 0.16f, {}};
  Part open{Voice::OpenHat, 0.3f, 0.1f, {}};
  for (int bar = 0; bar < s.bars; ++bar) {
    const float b0 = 4.0f * static_cast<float>(bar);
    const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
    for (int e = 0; e < 8; ++e) {  // driving eighth-note bass with an octave hop
      // Steps 3 and 7 jump up an octave: over the A minor bar the bass plays 33, 33, 33, 45, then
      // the same again.
      const int n = c[0] - 12 + ((e % 4 == 3) ? 12 : 0);
      bass.notes.push_back({b0 + 0.5f * static_cast<float>(e), 0.4f, n, e % 2 ? 0.75f : 1.0f});
    }
    for (int k = 0; k < 4; ++k) {
      // Chords land on the off-beats, between the kicks that fall on every beat.
      for (int n : c) stab.notes.push_back({b0 + static_cast<float>(k) + 0.5f, 0.25f, n + 12, 0.8f});
      kick.notes.push_back({b0 + static_cast<float>(k), 0.5f, 36, 1});
      if (k % 2 == 1) snare.notes.push_back({b0 + static_cast<float>(k), 0.3f, 38, 1});
      hat.notes.push_back({b0 + static_cast<float>(k), 0.1f, 90, 0.6f});
      hat.notes.push_back({b0 + static_cast<float>(k) + 0.5f, 0.1f, 90, 1.0f});
    }
    // Every second bar ends with an open hat on its last off-beat, layered over the closed one.
    if (bar % 2 == 1) open.notes.push_back({b0 + 3.5f, 0.3f, 90, 1});
    // A softer snare one sixteenth before the bar line leads into the next four-bar round.
    if (bar % 4 == 3) snare.notes.push_back({b0 + 3.75f, 0.2f, 38, 0.6f});
    if (bar >= 8) {
      // Second half: a sixteenth-note arpeggio over the chord.
      const int arp[] = {c[0] + 24, c[1] + 24, c[2] + 24, c[1] + 24};
      // Four notes per beat, the first accented; over A minor they are 69, 72, 76, 72.
      for (int k = 0; k < 16; ++k) lead.notes.push_back({b0 + 0.25f * static_cast<float>(k), 0.2f, arp[k % 4], k % 4 == 0 ? 1.0f : 0.7f});
    }
  }
  // First half: a short call-and-answer riff on A minor pentatonic.
  const std::vector<Note> riff = {{0.0f, 0.5f, 69, 1}, {0.5f, 0.5f, 72, 0.8f}, {1.0f, 1.0f, 74, 0.9f},
                                  {2.0f, 0.5f, 76, 1}, {2.5f, 0.5f, 74, 0.8f}, {3.0f, 1.0f, 72, 0.9f},
                                  {4.0f, 0.5f, 69, 1}, {4.5f, 0.5f, 72, 0.8f}, {5.0f, 1.0f, 74, 0.9f},
                                  {6.0f, 1.5f, 79, 1}, {7.5f, 0.5f, 76, 0.8f}};
  // The riff lasts 8 beats, so four passes fill bars 0 to 7 and end where the arpeggio takes over
  // the same lead part. The fourth pass is an octave higher.
  for (int pass = 0; pass < 4; ++pass)
    for (const Note& n : riff) lead.notes.push_back({8.0f * static_cast<float>(pass) + n.beat, n.length, n.midi + (pass == 3 ? 12 : 0), n.velocity});
  s.parts = {bass, stab, lead, kick, snare, hat, open};
  return Render(s);
}

}  // namespace

Track MakeHallMusic() { return Hall(); }
Track MakeBattleMusic() { return Battle(); }

}  // namespace soundgen
