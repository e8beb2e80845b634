/*
 * Plays sounds through SDL2_mixer, with each sound decoded whole into a Mix_Chunk when it is
 * loaded. Open must succeed first: it records the device's real format, which turns seconds into
 * byte offsets and back. Each channel slot remembers its sound and, for a start part-way in, a
 * view into that sound's samples. Because a view borrows memory from its chunk, the code halts the
 * channel, releases the view and only then frees the chunk.
 */
#include "framework/audio/AudioSdlMixerBackend.h"

#include "framework/audio/SystemAudioMessages.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace framework {

// A failed Open has already undone its own steps, so there is nothing to do unless _open is set.
// The audio subsystem is shut down only if this object started it, which leaves it running for
// another user.
SdlMixerBackend::~SdlMixerBackend() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  for (int channel = 0; channel < _channelCount; ++channel) ReleaseView(channel);
  for (auto& [handle, chunk] : _sounds) Mix_FreeChunk(chunk);
  _sounds.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(std::string& error) {
  if (_open) return true;
  // The system library's complaints go to the game's log, not the terminal.
  RouteSystemAudioMessages();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    _startedAudio = true;
  }
  // Decoders that are missing only make those files fail to load.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // On failure the earlier steps are undone and _startedAudio is cleared, so the destructor does
  // not quit the subsystem a second time.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _startedAudio = false;
    return false;
  }
  int channels = 0;
  Uint16 format = 0;
  // The device may settle on a format other than the one asked for, so the sizes come from the
  // query. For 16-bit stereo at 44100 Hz a frame is 16 / 8 * 2 = 4 bytes and a second is 176400
  // bytes.
  Mix_QuerySpec(&_frequency, &format, &channels);
  _bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  _bytesPerSecond = _bytesPerFrame * _frequency;
  // Every channel belongs to a sound-group agent, so start with none and let the groups add
  // theirs through SetChannelCount.
  _channelCount = Mix_AllocateChannels(0);
  _channels.clear();
  _open = true;
  return true;
}

void SdlMixerBackend::SetChannelCount(int count) {
  if (!_open) return;
  // Mix_AllocateChannels takes a negative count as a question and changes nothing, hence the clamp
  // to 0.
  count = std::max(count, 0);
  // Channels about to vanish give up their views while their slots still exist: going from 8 to 5
  // clears 5, 6 and 7. _channels is then resized to the count the mixer reports, so each valid
  // channel has a slot.
  for (int channel = count; channel < _channelCount; ++channel) {
    Mix_HaltChannel(channel);
    ReleaseView(channel);
  }
  _channelCount = Mix_AllocateChannels(count);
  _channels.resize(static_cast<std::size_t>(_channelCount));
}

AudioBackend::SoundHandle SdlMixerBackend::Load(std::string_view assetName,
                                                std::span<const std::uint8_t> bytes,
                                                std::string& error) {
  if (!_open) {
    error = "The audio device is not open.";
    return kNoSound;
  }
  // SDL takes the size as an int, so larger data is refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = fmt::format("Sound '{0}' has no data.", assetName);
    return kNoSound;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The stream is closed here, not by the mixer: SDL2_mixer 2.6 leaks it when no decoder
  // recognises the bytes.
  Mix_Chunk* chunk = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 0);
  if (rw != nullptr) SDL_RWclose(rw);
  if (chunk == nullptr) {
    error = fmt::format("Can not decode sound '{0}': {1}", assetName, Mix_GetError());
    return kNoSound;
  }
  const SoundHandle handle = _nextHandle++;
  _sounds.emplace(handle, chunk);
  return handle;
}

void SdlMixerBackend::Unload(SoundHandle sound) {
  auto it = _sounds.find(sound);
  if (it == _sounds.end()) return;
  // A view is a chunk of its own, so freeing the sound's chunk would not stop a channel playing
  // through one. Slots keep their sound after it ends, so finished channels are cleaned here as
  // well.
  for (int channel = 0; channel < _channelCount; ++channel) {
    if (_channels[static_cast<std::size_t>(channel)].sound != sound) continue;
    Mix_HaltChannel(channel);
    ReleaseView(channel);
    _channels[static_cast<std::size_t>(channel)].sound = kNoSound;
  }
  Mix_FreeChunk(it->second);
  _sounds.erase(it);
}

float SdlMixerBackend::LengthSeconds(SoundHandle sound) const {
  auto it = _sounds.find(sound);
  if (it == _sounds.end() || _bytesPerSecond <= 0) return -1.0F;
  // The chunk holds samples already converted to the device's format, so its byte length divides
  // directly: 352800 bytes at 176400 per second is 2 seconds.
  return static_cast<float>(static_cast<double>(it->second->alen) / _bytesPerSecond);
}

// Does not check the range: the channel must have a slot in _channels.
void SdlMixerBackend::ReleaseView(int channel) {
  auto& state = _channels[static_cast<std::size_t>(channel)];
  if (state.offsetView != nullptr) {
    Mix_FreeChunk(state.offsetView);  // a quick-loaded view does not own its samples
    state.offsetView = nullptr;
  }
}

bool SdlMixerBackend::Play(int channel, SoundHandle sound, bool loop, float startSeconds) {
  auto it = _sounds.find(sound);
  // Checked before the channel is touched, so a refused call leaves what plays there alone.
  if (!_open || !ValidChannel(channel) || it == _sounds.end()) return false;
  Mix_HaltChannel(channel);
  ReleaseView(channel);
  auto& state = _channels[static_cast<std::size_t>(channel)];
  state.sound = sound;
  Mix_Chunk* chunk = it->second;
  if (startSeconds > 0.0F && _bytesPerFrame > 0) {
    // Rounds to whole frames before converting to bytes, so playback never begins in the middle of
    // a sample or on the wrong stereo side. With 4-byte frames at 44100 Hz, 0.5 seconds is 22050
    // frames, or byte 88200.
    const auto frames = static_cast<Uint32>(std::lround(startSeconds * static_cast<float>(_frequency)));
    const Uint32 offset = frames * static_cast<Uint32>(_bytesPerFrame);
    if (offset >= chunk->alen) return true;  // starts past its end: already over
    state.offsetView = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (state.offsetView != nullptr) chunk = state.offsetView;
  }
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return false;
  if (_paused) Mix_Pause(channel);  // started while the game is away: it waits too
  return true;
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
  if (!_open || !ValidChannel(channel)) return;
  // The mixer's scale is 0 to 128, so 0.5 becomes 64 and 0.3 (38.4) becomes 38.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::Stop(int channel) {
  if (!_open || !ValidChannel(channel)) return;
  // The slot keeps its view and sound; the next Play, an Unload of that sound or the removal of
  // the channel releases the view.
  Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetPaused(bool paused) {
  // Stored even when the device is closed, because Play reads it to hold sounds started during the
  // pause.
  _paused = paused;
  if (!_open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool SdlMixerBackend::IsPlaying(int channel) const {
  // Mix_Playing also counts paused channels, so a held sound still reports as playing.
  return _open && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace framework
