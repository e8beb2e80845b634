#pragma once
// An audio backend that plays nothing but keeps the state of a real one: a sound "plays" for
// its length (from the WAV header; 1 s when that is unknown, as for MP3 and OGG) on the clock
// advanced by Update, and a looping sound plays until stopped. Used headless, without a
// sound device, and by tests, which may read the channel state.

#include "framework/audio/AudioBackend.h"

#include <map>
#include <vector>

namespace framework {

class SilentBackend final : public AudioBackend {
 public:
  // Length of a sound whose file does not tell it.
  static constexpr float kUnknownLengthSeconds = 1.0F;

  std::string_view Name() const override { return "silent"; }
  bool Open(std::string& error) override;
  void SetChannelCount(int count) override;
  int ChannelCount() const override { return static_cast<int>(_channels.size()); }

  SoundHandle Load(std::string_view assetName, std::span<const std::uint8_t> bytes,
                   std::string& error) override;
  void Unload(SoundHandle sound) override;
  float LengthSeconds(SoundHandle sound) const override;

  bool Play(int channel, SoundHandle sound, bool loop, float startSeconds) override;
  void SetVolume(int channel, float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetPaused(bool paused) override { _paused = paused; }
  bool IsPaused() const override { return _paused; }
  // Counts the playing sounds down; nothing while paused.
  void Update(float realElapseSeconds) override;

  // What a channel holds, for tests and the debug dump. A bad channel reads as silent.
  float Volume(int channel) const;
  SoundHandle PlayingSound(int channel) const;
  // The asset name a sound was loaded from.
  std::string SoundName(SoundHandle sound) const;
  // How many sounds were decoded (a service should decode each asset once).
  int LoadCount() const { return _loadCount; }

 private:
  struct Sound {
    std::string name;
    float length = kUnknownLengthSeconds;
  };
  struct Channel {
    SoundHandle sound = kNoSound;
    bool loop = false;
    float remaining = 0.0F;
    float volume = 1.0F;
  };
  bool ValidChannel(int channel) const {
    return channel >= 0 && channel < static_cast<int>(_channels.size());
  }

  std::map<SoundHandle, Sound> _sounds;
  std::vector<Channel> _channels;
  SoundHandle _nextHandle = 1;
  int _loadCount = 0;
  bool _paused = false;
};

}  // namespace framework
