/*
 * Turns play requests into sounds on backend channels, in two steps joined by a serial id.
 * PlaySound records the request as loading and asks the loader for the asset; the loader's answer
 * takes that record out, decodes the sound if its name is new, claims an agent and starts it.
 * Removing the record is therefore all it takes to cancel a load, since a late answer finds
 * nothing. Update then reports deferred failures, advances the backend and the fades, and frees
 * agents whose sound has ended. An agent is idle exactly when its serial id is 0.
 */
#include "framework/audio/SoundService.h"

#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace framework {

// _self is a shared cell pointing at this service. Loader callbacks hold it weakly, so an answer
// that arrives after the service is destroyed does nothing.
SoundService::SoundService(ResourceLoader& loader, std::unique_ptr<AudioBackend> backend)
    : _loader(loader), _backend(std::move(backend)), _self(std::make_shared<SoundService*>(this)) {
  assert(_backend && "SoundService needs an audio backend (MakeAudioBackend gives one)");
}

SoundService::~SoundService() {
  if (_backend)
    for (const auto& group : _groups)
      for (const auto& agent : group->Agents()) _backend->Stop(agent.channel);
}

bool SoundService::AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority,
                                 bool mute, float volume, int agentCount) {
  if (name.empty()) {
    Log::Error("Sound group name is invalid.");
    return false;
  }
  if (HasSoundGroup(name)) {
    Log::Error("Sound group '{0}' is already exist.", name);
    return false;
  }
  if (agentCount < 1 || agentCount > kMaxAgentsPerGroup) {
    Log::Error("Sound group '{0}' needs 1 to {1} agents, got '{2}'.", name, kMaxAgentsPerGroup, agentCount);
    return false;
  }
  // Each group gets the next unused run of channels, so no two groups share one: after a group of
  // 4 on channels 0 to 3, a group of 2 gets 4 and 5.
  const int first = _backend->ChannelCount();
  _backend->SetChannelCount(first + agentCount);
  std::vector<int> channels;
  for (int i = 0; i < agentCount; ++i) channels.push_back(first + i);
  // The constructor is private to SoundGroup and its friend, so std::make_unique could not call
  // it. Holding groups by pointer keeps addresses given out by GetSoundGroup valid as the list
  // grows.
  _groups.push_back(std::unique_ptr<SoundGroup>(
      new SoundGroup(name, avoidBeingReplacedBySamePriority, mute, volume, std::move(channels), *_backend)));
  return true;
}

SoundGroup* SoundService::GetSoundGroup(const std::string& name) const {
  for (const auto& group : _groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

std::vector<SoundGroup*> SoundService::GetAllSoundGroups() const {
  std::vector<SoundGroup*> groups;
  for (const auto& group : _groups) groups.push_back(group.get());
  return groups;
}

int SoundService::PlaySound(const std::string& assetName, const std::string& groupName,
                            int assetPriority, const PlaySoundParams& params, void* userData,
                            PlaySoundCallbacks callbacks) {
  const int serialId = _nextSerialId++;
  Loading sound{assetName, groupName, params, userData,
                std::make_shared<PlaySoundCallbacks>(std::move(callbacks))};
  if (!HasSoundGroup(groupName)) {
    // The caller does not have the serial id yet, so the failure waits for the next Update instead
    // of calling back from here.
    _deferred.push_back(DeferredFailure{serialId, std::move(sound), PlaySoundErrorCode::SoundGroupNotExist,
                                        fmt::format("Sound group '{0}' is not exist.", groupName)});
    return serialId;
  }
  // Recorded before the load is requested, so that the answer finds its entry whenever it comes.
  _loading.emplace(serialId, std::move(sound));

  LoadAssetCallbacks load;
  load.success = [weak = std::weak_ptr<SoundService*>(_self), serialId](
                     const std::string&, std::shared_ptr<Asset> asset, float seconds, void*) {
    if (auto self = weak.lock()) (*self)->OnLoaded(serialId, asset, seconds);
  };
  load.failure = [weak = std::weak_ptr<SoundService*>(_self), serialId](
                     const std::string&, LoadResourceStatus, const std::string& message, void*) {
    if (auto self = weak.lock()) (*self)->OnLoadFailed(serialId, message);
  };
  _loader.LoadAsset(assetName, assetPriority, std::move(load), userData);
  return serialId;
}

void SoundService::Fail(int serialId, const Loading& sound, PlaySoundErrorCode code,
                        const std::string& message) {
  if (sound.callbacks && sound.callbacks->failure)
    sound.callbacks->failure(serialId, sound.assetName, sound.groupName, code, message, sound.userData);
  else
    Log::Warning("Play sound '{0}' failure, error message '{1}'.", sound.assetName, message);
}

void SoundService::OnLoadFailed(int serialId, const std::string& message) {
  auto it = _loading.find(serialId);
  if (it == _loading.end()) return;  // stopped while loading
  // Moved out and erased before the callback runs, so the callback sees the id as no longer
  // loading and may freely start or stop other sounds.
  Loading sound = std::move(it->second);
  _loading.erase(it);
  Fail(serialId, sound, PlaySoundErrorCode::LoadAssetFailure,
       fmt::format("Load sound failure, error message '{0}'.", message));
}

void SoundService::OnLoaded(int serialId, const std::shared_ptr<Asset>& asset, float durationSeconds) {
  auto it = _loading.find(serialId);
  if (it == _loading.end()) return;  // stopped while loading
  Loading sound = std::move(it->second);
  _loading.erase(it);

  SoundGroup* group = GetSoundGroup(sound.groupName);
  assert(group != nullptr && "sound groups are never removed");
  // A null asset also gives a null result here, and so ends in the same failure as an asset of
  // another type.
  const auto* audio = dynamic_cast<const AudioAsset*>(asset.get());
  if (audio == nullptr) {
    Fail(serialId, sound, PlaySoundErrorCode::SetSoundAssetFailure,
         fmt::format("Asset '{0}' is not a sound.", sound.assetName));
    return;
  }
  // Decoded sounds are shared by asset name across all groups. A failed decode is not stored, so
  // the next request for that name tries again.
  auto decoded = _decoded.find(sound.assetName);
  if (decoded == _decoded.end()) {
    std::string error;
    const auto handle = _backend->Load(sound.assetName, audio->Bytes(), error);
    if (handle == AudioBackend::kNoSound) {
      Fail(serialId, sound, PlaySoundErrorCode::SetSoundAssetFailure, error);
      return;
    }
    decoded = _decoded.emplace(sound.assetName, handle).first;
  }

  SoundAgent* agent = group->ChooseAgent(sound.params.priority);
  if (agent == nullptr) {
    Fail(serialId, sound, PlaySoundErrorCode::SoundGroupHasNoAgent,
         fmt::format("Sound group '{0}' has no agent for sound '{1}'.", group->Name(), sound.assetName));
    return;
  }
  // The chosen agent may still hold a sound of lower priority or one fading out. That sound is cut
  // off here, and its owner gets no callback.
  if (agent->Busy()) _backend->Stop(agent->channel);

  const PlaySoundParams& p = sound.params;
  // The reset below wipes the whole agent, including its channel, which must stay the same for the
  // agent's life.
  const int channel = agent->channel;
  *agent = SoundAgent{};
  agent->channel = channel;
  agent->serialId = serialId;
  agent->assetName = sound.assetName;
  agent->priority = p.priority;
  // NaN is tested apart because std::clamp would pass it through. Other values are limited, so 1.4
  // becomes 1.0.
  agent->volumeInGroup = std::isnan(p.volumeInSoundGroup) ? 0.0F : std::clamp(p.volumeInSoundGroup, 0.0F, 1.0F);
  agent->muteInGroup = p.muteInSoundGroup;
  agent->startOrder = ++_startOrder;
  // The factor starts at 0 so that the volume applied below is already silent when the sound
  // begins; Update raises it from there.
  if (p.fadeInSeconds > 0.0F) {
    agent->fade = 0.0F;
    agent->fadeFrom = 0.0F;
    agent->fadeTo = 1.0F;
    agent->fadeSeconds = p.fadeInSeconds;
  }
  group->ApplyVolume(*agent);
  if (!_backend->Play(agent->channel, decoded->second, p.loop, std::max(p.time, 0.0F))) {
    // Frees the agent again. Whatever it played before has already been stopped and does not come
    // back.
    agent->serialId = 0;
    Fail(serialId, sound, PlaySoundErrorCode::SetSoundAssetFailure,
         fmt::format("Can not play sound '{0}'.", sound.assetName));
    return;
  }
  // Called last, when the agent is fully set up, so the callback can already query or stop the
  // sound by its id.
  if (sound.callbacks && sound.callbacks->success)
    sound.callbacks->success(serialId, sound.assetName, durationSeconds, sound.userData);
}

void SoundService::Update(float /*elapseSeconds*/, float realElapseSeconds) {
  if (!_deferred.empty()) {
    // The list is emptied before the callbacks run. A callback may call PlaySound with another
    // unknown group, and that failure then waits for the next Update rather than growing the list
    // being walked.
    auto failures = std::exchange(_deferred, {});
    for (const auto& f : failures) Fail(f.serialId, f.sound, f.code, f.message);
  }
  _backend->Update(realElapseSeconds);
  for (auto& group : _groups) {
    for (auto& agent : group->_agents) {
      if (!agent.Busy()) continue;
      if (agent.Fading()) {
        agent.fadeElapsed += realElapseSeconds;
        // Linear in elapsed time: a 2 s fade-out from 0.6 has t = 0.25 after 0.5 s, giving 0.6 -
        // 0.6 * 0.25 = 0.45. The clamp makes a long frame land exactly on fadeTo.
        const float t = std::clamp(agent.fadeElapsed / agent.fadeSeconds, 0.0F, 1.0F);
        agent.fade = agent.fadeFrom + (agent.fadeTo - agent.fadeFrom) * t;
        if (t >= 1.0F && agent.stopAfterFade) {
          _backend->Stop(agent.channel);
          agent.serialId = 0;
          continue;
        }
        group->ApplyVolume(agent);
      }
      if (!_backend->IsPlaying(agent.channel)) agent.serialId = 0;  // played to its end
    }
  }
}

void SoundService::StopAgent(SoundGroup& group, SoundAgent& agent, float fadeOutSeconds) {
  if (fadeOutSeconds > 0.0F && !std::isnan(fadeOutSeconds)) {
    // Starts from the current factor, so stopping a sound halfway through its fade-in does not
    // make it jump to full volume first. The agent keeps its serial id until Update ends the fade.
    agent.fadeFrom = agent.fade;
    agent.fadeTo = 0.0F;
    agent.fadeElapsed = 0.0F;
    agent.fadeSeconds = fadeOutSeconds;
    agent.stopAfterFade = true;
    group.ApplyVolume(agent);
    return;
  }
  _backend->Stop(agent.channel);
  agent.serialId = 0;
}

std::pair<SoundGroup*, SoundAgent*> SoundService::FindAgent(int serialId) const {
  // Idle agents carry id 0, so without this test a search for 0 would return one of them as if it
  // were playing.
  if (serialId <= 0) return {nullptr, nullptr};
  for (const auto& group : _groups)
    for (auto& agent : group->_agents)
      if (agent.serialId == serialId) return {group.get(), &agent};
  return {nullptr, nullptr};
}

bool SoundService::StopSound(int serialId, float fadeOutSeconds) {
  // The loader is not told; its answer is dropped on arrival because the entry is gone.
  if (_loading.erase(serialId) > 0) return true;
  auto [group, agent] = FindAgent(serialId);
  if (agent == nullptr) return false;
  StopAgent(*group, *agent, fadeOutSeconds);
  return true;
}

void SoundService::StopAllLoadingSounds() { _loading.clear(); }

void SoundService::StopAllLoadedSounds(float fadeOutSeconds) {
  for (auto& group : _groups)
    for (auto& agent : group->_agents)
      if (agent.Busy()) StopAgent(*group, agent, fadeOutSeconds);
}

std::vector<int> SoundService::GetAllLoadingSoundSerialIds() const {
  std::vector<int> ids;
  // The map is ordered by serial id, so the ids come out oldest request first.
  for (const auto& [id, sound] : _loading) ids.push_back(id);
  return ids;
}

bool SoundService::IsPlayingSound(int serialId) const { return FindAgent(serialId).second != nullptr; }

std::optional<float> SoundService::GetSoundVolume(int serialId) const {
  auto [group, agent] = FindAgent(serialId);
  if (agent == nullptr) return std::nullopt;
  // A muted sound gives 0 here, which differs from the nullopt of a sound that holds no agent.
  return group->EffectiveVolume(*agent);
}

void SoundService::Shutdown() {
  _loading.clear();
  _deferred.clear();
  // Zero stops the sounds at once; a fade would need further Updates to finish. Groups and decoded
  // sounds are kept.
  StopAllLoadedSounds(0.0F);
}

}  // namespace framework
