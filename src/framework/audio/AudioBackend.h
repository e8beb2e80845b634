#pragma once
// The audio device as the sound service sees it: decoded sounds by handle and a fixed set of
// numbered channels, each playing at most one sound. Main thread only; Open may run on another
// thread while nothing else uses the backend (DeferredAudioBackend does that).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace framework {

class AudioBackend {
 public:
  using SoundHandle = int;  // 0 is no sound
  static constexpr SoundHandle kNoSound = 0;

  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // Opens the device; on failure returns false and sets `error`. Call once, before the rest.
  virtual bool Open(std::string& error) = 0;
  // Makes channels 0..count-1 available. Growing keeps what plays on the existing channels.
  virtual void SetChannelCount(int count) = 0;
  virtual int ChannelCount() const = 0;

  // Decodes an encoded sound file (WAV, MP3, OGG). Returns kNoSound and sets `error` on failure.
  virtual SoundHandle Load(std::string_view assetName, std::span<const std::uint8_t> bytes,
                           std::string& error) = 0;
  // Releases a sound, stopping the channels that play it.
  virtual void Unload(SoundHandle sound) = 0;
  // Length in seconds, or a negative value when unknown.
  virtual float LengthSeconds(SoundHandle sound) const = 0;

  // Starts `sound` on `channel` from `startSeconds`, replacing what played there. A looping
  // sound plays until stopped. Returns false for a bad channel or sound.
  virtual bool Play(int channel, SoundHandle sound, bool loop, float startSeconds) = 0;
  // Volume 0..1 of a channel; stays set for later sounds on it.
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;

  // Holds every channel where it is (true: the game is put away) or lets them play on (false).
  // A held sound still counts as playing; one started while paused waits too; a backend that
  // keeps its own clock stops it.
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() const = 0;

  // Advances the backend's own clock by unscaled seconds (used by backends that keep time).
  virtual void Update(float /*realElapseSeconds*/) {}
};

// Seconds of sound in a RIFF/WAVE file, from its header (byte rate and data size); negative
// when the bytes are not a WAV file this can read.
float WavDurationSeconds(std::span<const std::uint8_t> bytes);

// The backend the game should use: the silent one when `headless`; else the SDL2_mixer one
// behind a DeferredAudioBackend, which opens the device on a thread and plays silently until it
// is open, or for good when it can not be opened (a warning is logged then). The backend
// returned is open, or opening.
std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless);

}  // namespace framework
