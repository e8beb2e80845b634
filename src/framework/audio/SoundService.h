#pragma once
// The sound service: sound groups and the sounds that play in them. A sound is asked for by
// asset name and group; its asset is loaded through the resource loader, and when it arrives an
// agent of the group is chosen (see SoundGroup) and the sound starts. Fades run in Update on
// real (unscaled) time. Main thread only.

#include "framework/audio/AudioBackend.h"
#include "framework/audio/SoundGroup.h"
#include "framework/FrameworkComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {

class Asset;
class ResourceLoader;

struct PlaySoundParams {
  float time = 0.0F;  // start position, seconds
  bool muteInSoundGroup = false;
  bool loop = false;
  int priority = 0;  // agent priority: higher takes agents from lower
  float volumeInSoundGroup = 1.0F;  // 0..1
  float fadeInSeconds = 0.0F;
  float pitch = 1.0F;  // kept for callers; the backends play at the original pitch
};

enum class PlaySoundErrorCode {
  SoundGroupNotExist,
  SoundGroupHasNoAgent,  // every agent plays something this sound may not replace
  LoadAssetFailure,
  SetSoundAssetFailure,  // the asset loaded but is no sound the backend can play
};

// Answers of one PlaySound; either may be empty. Called from an Update on the main thread
// (the resource loader's or this service's), never from inside PlaySound. A sound stopped
// while it loads gets neither.
struct PlaySoundCallbacks {
  std::function<void(int serialId, const std::string& assetName, float durationSeconds,
                     void* userData)>
      success;
  std::function<void(int serialId, const std::string& assetName, const std::string& groupName,
                     PlaySoundErrorCode code, const std::string& errorMessage, void* userData)>
      failure;
};

class SoundService final : public FrameworkComponent {
 public:
  // `loader` must outlive the service; the service owns the backend, which must be open.
  SoundService(ResourceLoader& loader, std::unique_ptr<AudioBackend> backend);
  ~SoundService() override;

  std::string_view TypeName() const override { return "Sound"; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  // Stops everything and forgets the loading sounds.
  void Shutdown() override;

  AudioBackend& Backend() { return *_backend; }
  // Holds every sound and the music where they are (the game is put away), or lets them go on.
  void SetPaused(bool paused) { _backend->SetPaused(paused); }
  bool IsPaused() const { return _backend->IsPaused(); }

  // Most agents (sounds playing at once) one group may have.
  static constexpr int kMaxAgentsPerGroup = 64;

  // Adds a group with `agentCount` agents. Refused (false, error logged) for an empty or
  // existing name or a count outside 1..kMaxAgentsPerGroup.
  bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                     float volume, int agentCount);
  bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
  SoundGroup* GetSoundGroup(const std::string& name) const;
  std::vector<SoundGroup*> GetAllSoundGroups() const;

  // Starts loading `assetName` (at `assetPriority`) to play in `groupName`. Returns the
  // sound's serial id, counting up from 1; failures arrive through the callbacks (or are
  // logged as warnings when there is no failure callback).
  int PlaySound(const std::string& assetName, const std::string& groupName, int assetPriority,
                const PlaySoundParams& params, void* userData = nullptr,
                PlaySoundCallbacks callbacks = {});

  // Stops a loading or playing sound, a playing one fading out over `fadeOutSeconds` of real
  // time. False when the serial id is neither.
  bool StopSound(int serialId, float fadeOutSeconds = 0.0F);
  void StopAllLoadingSounds();
  void StopAllLoadedSounds(float fadeOutSeconds = 0.0F);

  bool IsLoadingSound(int serialId) const { return _loading.contains(serialId); }
  std::vector<int> GetAllLoadingSoundSerialIds() const;
  // True while the sound holds an agent (fading out included).
  bool IsPlayingSound(int serialId) const;
  // The volume the sound plays at now, or nullopt when it does not play.
  std::optional<float> GetSoundVolume(int serialId) const;

 private:
  struct Loading {
    std::string assetName;
    std::string groupName;
    PlaySoundParams params;
    void* userData = nullptr;
    std::shared_ptr<PlaySoundCallbacks> callbacks;
  };
  struct DeferredFailure {
    int serialId;
    Loading sound;
    PlaySoundErrorCode code;
    std::string message;
  };

  void OnLoaded(int serialId, const std::shared_ptr<Asset>& asset, float durationSeconds);
  void OnLoadFailed(int serialId, const std::string& message);
  void Fail(int serialId, const Loading& sound, PlaySoundErrorCode code, const std::string& message);
  void StopAgent(SoundGroup& group, SoundAgent& agent, float fadeOutSeconds);
  std::pair<SoundGroup*, SoundAgent*> FindAgent(int serialId) const;

  ResourceLoader& _loader;
  std::unique_ptr<AudioBackend> _backend;
  std::vector<std::unique_ptr<SoundGroup>> _groups;
  std::map<int, Loading> _loading;
  std::vector<DeferredFailure> _deferred;
  std::map<std::string, AudioBackend::SoundHandle, std::less<>> _decoded;
  int _nextSerialId = 1;
  std::uint64_t _startOrder = 0;
  std::shared_ptr<SoundService*> _self;
};

}  // namespace framework
