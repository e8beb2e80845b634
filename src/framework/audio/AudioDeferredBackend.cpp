#include "framework/audio/AudioDeferredBackend.h"

#include "engine/platform/HostPage.h"
#include "framework/audio/SystemAudioMessages.h"
#include "framework/Log.h"

#include <SDL.h>

#include <algorithm>

namespace framework {

DeferredAudioBackend::Mode DeferredAudioBackend::DefaultMode() {
  return engine::host::InBrowser() ? Mode::Inline : Mode::Thread;
}

DeferredAudioBackend::DeferredAudioBackend(std::unique_ptr<AudioBackend> device, Mode mode)
    : _mode(mode), _device(std::move(device)) {}

// The opener works through a captured `this`, so it must finish before any member goes; destroying
// a std::thread that is still joinable would also end the process.
DeferredAudioBackend::~DeferredAudioBackend() {
  if (_opener.joinable()) _opener.join();
}

std::string_view DeferredAudioBackend::Name() const { return _active ? _device->Name() : _standIn->Name(); }

// A device failure does not show in the return value or in `error`: the outcome is kept in
// _openSucceeded and _openError for Update to act on.
bool DeferredAudioBackend::Open(std::string& error) {
  if (_openStarted) return true;
  _openStarted = true;
  _standIn->Open(error);
  // With no device the opening counts as ended and not succeeded, so the next Update takes the
  // same path as for a device that failed to open.
  if (_device == nullptr) {
    _openError = "no audio device was given";
    _openEnded.store(true, std::memory_order_release);
    return true;
  }
  auto open = [this] {
    std::string message;
    _openSucceeded = _device->Open(message);
    _openError = std::move(message);
    // Must stay the last write: the release store pairs with the acquire load in Update, which
    // makes _openSucceeded and _openError readable there without a lock.
    _openEnded.store(true, std::memory_order_release);
  };
  if (_mode == Mode::Inline)
    open();
  else
    _opener = std::thread([open] {
      open();
      // SDL keeps its error text per thread; a thread it did not start must hand it back.
#if SDL_VERSION_ATLEAST(2, 0, 16)
      SDL_TLSCleanup();
#endif
    });
  return true;
}

void DeferredAudioBackend::SetChannelCount(int count) {
  if (_active) {
    _device->SetChannelCount(count);
    return;
  }
  _standIn->SetChannelCount(count);
  _looping.resize(static_cast<std::size_t>(_standIn->ChannelCount()), false);
}

int DeferredAudioBackend::ChannelCount() const { return _active ? _device->ChannelCount() : _standIn->ChannelCount(); }

const DeferredAudioBackend::Sound* DeferredAudioBackend::Find(SoundHandle sound) const {
  auto it = _sounds.find(sound);
  return it == _sounds.end() ? nullptr : &it->second;
}

// Only the backend in use loads the sound, and a failed load uses up no handle. Before the
// hand-over the encoded bytes are copied as well, because the device has to decode them later;
// after a failed opening no device will ask for them.
AudioBackend::SoundHandle DeferredAudioBackend::Load(std::string_view assetName, std::span<const std::uint8_t> bytes,
                                                     std::string& error) {
  Sound sound;
  sound.name = std::string(assetName);
  if (_active) {
    sound.device = _device->Load(assetName, bytes, error);
    if (sound.device == kNoSound) return kNoSound;
  } else {
    sound.standIn = _standIn->Load(assetName, bytes, error);
    if (sound.standIn == kNoSound) return kNoSound;
    if (!_failed) sound.bytes.assign(bytes.begin(), bytes.end());
  }
  const SoundHandle handle = _nextHandle++;
  _sounds.emplace(handle, std::move(sound));
  return handle;
}

void DeferredAudioBackend::Unload(SoundHandle sound) {
  auto it = _sounds.find(sound);
  if (it == _sounds.end()) return;
  if (_active)
    _device->Unload(it->second.device);
  else
    _standIn->Unload(it->second.standIn);
  _sounds.erase(it);
}

float DeferredAudioBackend::LengthSeconds(SoundHandle sound) const {
  const Sound* s = Find(sound);
  if (s == nullptr) return -1.0F;
  return _active ? _device->LengthSeconds(s->device) : _standIn->LengthSeconds(s->standIn);
}

bool DeferredAudioBackend::Play(int channel, SoundHandle sound, bool loop, float startSeconds) {
  const Sound* s = Find(sound);
  if (s == nullptr) return false;
  if (_active) return _device->Play(channel, s->device, loop, startSeconds);
  if (!_standIn->Play(channel, s->standIn, loop, startSeconds)) return false;
  _looping[static_cast<std::size_t>(channel)] = loop;
  return true;
}

void DeferredAudioBackend::SetVolume(int channel, float volume) {
  if (_active)
    _device->SetVolume(channel, volume);
  else
    _standIn->SetVolume(channel, volume);
}

void DeferredAudioBackend::Stop(int channel) {
  if (_active)
    _device->Stop(channel);
  else
    _standIn->Stop(channel);
}

bool DeferredAudioBackend::IsPlaying(int channel) const {
  return _active ? _device->IsPlaying(channel) : _standIn->IsPlaying(channel);
}

void DeferredAudioBackend::SetPaused(bool paused) {
  _paused = paused;
  if (_active)
    _device->SetPaused(paused);
  else
    _standIn->SetPaused(paused);
}

void DeferredAudioBackend::Update(float realElapseSeconds) {
  if (_active) {
    _device->Update(realElapseSeconds);
    return;
  }
  _standIn->Update(realElapseSeconds);
  // _failed keeps the warning below from being logged again each frame. Inline mode passes through
  // here too, with no thread to join.
  if (_failed || !_openStarted || !_openEnded.load(std::memory_order_acquire)) return;
  if (_opener.joinable()) _opener.join();
  // Done here and not in the opener because the log belongs to the main thread.
  LogSystemMessages();
  if (_openSucceeded) {
    HandOver();
    return;
  }
  _failed = true;
  for (auto& [handle, sound] : _sounds) sound.bytes = {};
  Log::Warning("Can not open the audio device, sounds are silent, error message '{0}'.", _openError);
}

void DeferredAudioBackend::LogSystemMessages() {
  const std::vector<std::string> messages = TakeSystemAudioMessages();
  if (messages.empty()) return;
  Log::Debug("The system's sound library said {0} thing(s) while the device opened, first: '{1}'.", messages.size(),
             messages.front());
}

void DeferredAudioBackend::HandOver() {
  const int channels = _standIn->ChannelCount();
  _device->SetChannelCount(channels);
  for (int c = 0; c < channels; ++c) _device->SetVolume(c, _standIn->Volume(c));
  std::map<SoundHandle, SoundHandle> byStandIn;
  for (auto& [handle, sound] : _sounds) {
    std::string error;
    sound.device = _device->Load(sound.name, sound.bytes, error);
    // The entry stays in _sounds with device kNoSound, so the caller's handle can still be
    // unloaded.
    if (sound.device == kNoSound) Log::Warning("The audio device can not play '{0}': {1}", sound.name, error);
    byStandIn[sound.standIn] = sound.device;
    sound.bytes = {};
  }
  for (int c = 0; c < channels; ++c) {
    const SoundHandle playing = _standIn->PlayingSound(c);
    // Stop leaves the _looping flag as it was, so the flag counts only together with a sound that
    // is still playing.
    if (playing == kNoSound || !_looping[static_cast<std::size_t>(c)]) continue;
    if (const auto it = byStandIn.find(playing); it != byStandIn.end() && it->second != kNoSound)
      _device->Play(c, it->second, true, 0.0F);
  }
  if (_paused) _device->SetPaused(true);
  _active = true;
  _standIn.reset();
  _looping.clear();
}

}  // namespace framework
