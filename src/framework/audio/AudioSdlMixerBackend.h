#pragma once
// The real audio device through SDL2_mixer. Every sound, music included, is decoded whole into
// a chunk and played on a mixer channel, so all groups share one volume and stop model (music
// tracks cost their decoded size in memory: about 10 MB a minute). Pitch is not supported.

#include "framework/audio/AudioBackend.h"

#include <map>
#include <vector>

struct Mix_Chunk;

namespace framework {

class SdlMixerBackend final : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view Name() const override { return "sdl_mixer"; }
  // Starts SDL's audio subsystem and opens the mixer (44.1 kHz stereo).
  bool Open(std::string& error) override;
  void SetChannelCount(int count) override;
  int ChannelCount() const override { return _channelCount; }

  SoundHandle Load(std::string_view assetName, std::span<const std::uint8_t> bytes,
                   std::string& error) override;
  void Unload(SoundHandle sound) override;
  float LengthSeconds(SoundHandle sound) const override;

  bool Play(int channel, SoundHandle sound, bool loop, float startSeconds) override;
  void SetVolume(int channel, float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  // Mix_Pause / Mix_Resume of every channel.
  void SetPaused(bool paused) override;
  bool IsPaused() const override { return _paused; }

 private:
  struct ChannelState {
    SoundHandle sound = kNoSound;
    // A chunk that views the sound's samples from a start offset; owned, buffer borrowed.
    Mix_Chunk* offsetView = nullptr;
  };
  void ReleaseView(int channel);
  bool ValidChannel(int channel) const { return channel >= 0 && channel < _channelCount; }

  bool _open = false;
  bool _startedAudio = false;
  int _frequency = 0;
  int _bytesPerSecond = 0;
  int _bytesPerFrame = 0;
  int _channelCount = 0;
  std::map<SoundHandle, Mix_Chunk*> _sounds;
  std::vector<ChannelState> _channels;
  SoundHandle _nextHandle = 1;
  bool _paused = false;
};

}  // namespace framework
