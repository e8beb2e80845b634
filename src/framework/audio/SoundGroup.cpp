/*
 * Computes how loud each agent of a group plays and picks the agent a new sound takes. Changing
 * the group's mute or volume pushes fresh values to the backend for busy agents. ChooseAgent only
 * selects: the caller must stop what the agent was playing and fill in the new sound.
 */
#include "framework/audio/SoundGroup.h"

#include "framework/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace framework {
namespace {

// NaN is tested first because its comparisons are all false, so std::clamp would hand it back
// unchanged.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F); }

}  // namespace

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute,
                       float volume, std::vector<int> channels, AudioBackend& backend)
    : _name(std::move(name)),
      _avoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority),
      _mute(mute),
      _volume(ClampVolume(volume)),
      _backend(backend) {
  _agents.resize(channels.size());
  for (std::size_t i = 0; i < channels.size(); ++i) _agents[i].channel = channels[i];
}

void SoundGroup::SetMute(bool mute) {
  _mute = mute;
  ApplyVolumes();
}

void SoundGroup::SetVolume(float volume) {
  _volume = ClampVolume(volume);
  ApplyVolumes();
}

int SoundGroup::PlayingCount() const {
  return static_cast<int>(std::count_if(_agents.begin(), _agents.end(),
                                        [](const SoundAgent& a) { return a.Busy(); }));
}

float SoundGroup::EffectiveVolume(const SoundAgent& agent) const {
  if (_mute || agent.muteInGroup) return 0.0F;
  // The factors multiply: group volume 0.5, sound volume 0.8 and a fade halfway at 0.5 give 0.2.
  return _volume * agent.volumeInGroup * agent.fade;
}

void SoundGroup::ApplyVolume(SoundAgent& agent) {
  _backend.SetVolume(agent.channel, EffectiveVolume(agent));
}

void SoundGroup::ApplyVolumes() {
  // Idle agents are skipped; their channel gets its volume through ApplyVolume when a sound starts
  // there.
  for (auto& agent : _agents)
    if (agent.Busy()) ApplyVolume(agent);
}

SoundAgent* SoundGroup::ChooseAgent(int priority) {
  for (auto& agent : _agents)
    if (!agent.Busy()) return &agent;
  SoundAgent* stopping = nullptr;
  for (auto& agent : _agents)
    if (agent.stopAfterFade && (stopping == nullptr || agent.startOrder < stopping->startOrder))
      stopping = &agent;
  if (stopping != nullptr) return stopping;

  SoundAgent* lowest = nullptr;
  for (auto& agent : _agents) {
    // With priorities 2, 1, 1 and start orders 1, 5, 3 the third agent is picked. A new sound of
    // priority 2 takes it, one of priority 1 only if the group allows equal replacement, and one
    // of priority 0 gets nullptr.
    if (lowest == nullptr || agent.priority < lowest->priority ||
        (agent.priority == lowest->priority && agent.startOrder < lowest->startOrder))
      lowest = &agent;
  }
  if (lowest == nullptr) return nullptr;
  if (lowest->priority < priority) return lowest;
  if (lowest->priority == priority && !_avoidBeingReplacedBySamePriority) return lowest;
  return nullptr;
}

}  // namespace framework
