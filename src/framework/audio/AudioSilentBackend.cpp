/*
 * Simulates playback by bookkeeping alone: Load turns bytes into a handle with a name and a
 * length, Play copies that length into a channel's countdown, and Update subtracts real time until
 * the channel falls idle. A channel counts as idle when its sound is kNoSound, the mark that Stop,
 * Unload and Update all set. SetChannelCount has to come before Play, which refuses a channel out
 * of range.
 */
#include "framework/audio/AudioSilentBackend.h"

#include <algorithm>
#include <fmt/format.h>

namespace framework {

bool SilentBackend::Open(std::string& /*error*/) { return true; }

void SilentBackend::SetChannelCount(int count) {
  _channels.resize(static_cast<std::size_t>(std::max(count, 0)));
}

AudioBackend::SoundHandle SilentBackend::Load(std::string_view assetName,
                                              std::span<const std::uint8_t> bytes,
                                              std::string& error) {
  if (bytes.empty()) {
    error = fmt::format("Sound '{0}' has no data.", assetName);
    return kNoSound;
  }
  const float length = WavDurationSeconds(bytes);
  const SoundHandle handle = _nextHandle++;
  // A negative duration means the length could not be read, so the fallback is stored; a length of
  // exactly 0 is kept.
  _sounds.emplace(handle, Sound{std::string(assetName), length >= 0.0F ? length : kUnknownLengthSeconds});
  ++_loadCount;
  return handle;
}

void SilentBackend::Unload(SoundHandle sound) {
  if (_sounds.erase(sound) == 0) return;
  // Channels that still hold the erased handle fall idle, so IsPlaying never reports a sound that
  // is gone.
  for (auto& channel : _channels)
    if (channel.sound == sound) channel.sound = kNoSound;
}

float SilentBackend::LengthSeconds(SoundHandle sound) const {
  auto it = _sounds.find(sound);
  return it == _sounds.end() ? -1.0F : it->second.length;
}

bool SilentBackend::Play(int channel, SoundHandle sound, bool loop, float startSeconds) {
  auto it = _sounds.find(sound);
  if (!ValidChannel(channel) || it == _sounds.end()) return false;
  Channel& c = _channels[static_cast<std::size_t>(channel)];
  c.sound = sound;
  c.loop = loop;
  // A 3 s sound started at 1 s has 2 s left. Started at 5 s it has -2 s, so unless it loops the
  // channel is idle at once, yet Play still returns true.
  c.remaining = it->second.length - std::max(startSeconds, 0.0F);
  if (c.remaining <= 0.0F && !loop) c.sound = kNoSound;
  return true;
}

void SilentBackend::SetVolume(int channel, float volume) {
  if (ValidChannel(channel)) _channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0F, 1.0F);
}

void SilentBackend::Stop(int channel) {
  if (ValidChannel(channel)) _channels[static_cast<std::size_t>(channel)].sound = kNoSound;
}

bool SilentBackend::IsPlaying(int channel) const {
  return ValidChannel(channel) && _channels[static_cast<std::size_t>(channel)].sound != kNoSound;
}

void SilentBackend::Update(float realElapseSeconds) {
  if (_paused) return;
  for (auto& c : _channels) {
    if (c.sound == kNoSound || c.loop) continue;
    c.remaining -= realElapseSeconds;
    if (c.remaining <= 0.0F) c.sound = kNoSound;
  }
}

float SilentBackend::Volume(int channel) const {
  return ValidChannel(channel) ? _channels[static_cast<std::size_t>(channel)].volume : 0.0F;
}

AudioBackend::SoundHandle SilentBackend::PlayingSound(int channel) const {
  return ValidChannel(channel) ? _channels[static_cast<std::size_t>(channel)].sound : kNoSound;
}

std::string SilentBackend::SoundName(SoundHandle sound) const {
  auto it = _sounds.find(sound);
  return it == _sounds.end() ? std::string() : it->second.name;
}

}  // namespace framework
