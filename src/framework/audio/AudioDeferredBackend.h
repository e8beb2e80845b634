#pragma once
// An audio backend that opens its device on a thread of its own, so that the first frame never
// waits for it (opening a device takes a tenth of a second and more, longest on a machine with
// no sound card). Until the device is open it stands in as a SilentBackend: every call works at
// once and its state is kept. The first Update (main thread) after the device has opened hands
// that state over: the channel count and volumes, every sound loaded so far (decoded again by
// the device) and the looping sounds still playing (the music), which start there from their
// beginning; one-shot sounds still playing are let go. From then on every call goes to the
// device. When the device can not be opened, Update logs the warning MakeAudioBackend logs and
// the backend stays silent for good. What the system's sound library said while the device
// opened (SystemAudioMessages.h) goes into the log as one debug line at that Update: how many
// messages, and the first.
// Where there are no threads (a browser) the device is opened inline by Open instead, and the
// hand-over happens at the first Update all the same.
// Handles stay valid across the hand-over. Main thread only; the opening thread touches nothing
// but the device until it has opened, and is joined by the destructor (which waits for it).

#include "framework/audio/AudioBackend.h"
#include "framework/audio/AudioSilentBackend.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace framework {

class DeferredAudioBackend final : public AudioBackend {
 public:
  enum class Mode { Thread, Inline };
  // Thread where the platform has threads, Inline in a browser.
  static Mode DefaultMode();

  // `device` is opened by Open(), on the backend's thread (Thread) or inside Open (Inline).
  explicit DeferredAudioBackend(std::unique_ptr<AudioBackend> device, Mode mode = DefaultMode());
  ~DeferredAudioBackend() override;
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  // The device's name once it has taken over; "silent" until then, and for good after a failure.
  std::string_view Name() const override;
  // Starts opening the device on the thread and returns true at once. Only the first call does.
  bool Open(std::string& error) override;
  void SetChannelCount(int count) override;
  int ChannelCount() const override;

  SoundHandle Load(std::string_view assetName, std::span<const std::uint8_t> bytes, std::string& error) override;
  void Unload(SoundHandle sound) override;
  float LengthSeconds(SoundHandle sound) const override;

  bool Play(int channel, SoundHandle sound, bool loop, float startSeconds) override;
  void SetVolume(int channel, float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  // Held while the game is away; a device that takes over later starts held too.
  void SetPaused(bool paused) override;
  bool IsPaused() const override { return _paused; }
  // Advances the stand-in's clock, and hands over to the device once it has opened.
  void Update(float realElapseSeconds) override;

  // True once the device has taken over.
  bool DeviceActive() const { return _active; }
  // True once the opening has ended, well or not (Update then hands over or stays silent).
  bool OpeningEnded() const { return _openEnded.load(std::memory_order_acquire); }
  // True once Update has handed over to the device or given it up: nothing changes any more.
  bool Settled() const { return _active || _failed; }

 private:
  struct Sound {
    std::string name;
    SoundHandle standIn = kNoSound;
    SoundHandle device = kNoSound;
    std::vector<std::uint8_t> bytes;  // kept until the hand-over
  };
  void HandOver();
  void LogSystemMessages();
  const Sound* Find(SoundHandle sound) const;

  const Mode _mode;
  std::unique_ptr<AudioBackend> _device;
  std::unique_ptr<SilentBackend> _standIn = std::make_unique<SilentBackend>();
  std::thread _opener;
  std::atomic<bool> _openEnded{false};
  bool _openStarted = false;
  bool _openSucceeded = false;  // written by the thread before _openEnded
  std::string _openError;       // likewise
  bool _active = false;
  bool _failed = false;
  bool _paused = false;
  std::map<SoundHandle, Sound> _sounds;
  std::vector<bool> _looping;  // per channel: what the stand-in plays there loops
  SoundHandle _nextHandle = 1;
};

}  // namespace framework
