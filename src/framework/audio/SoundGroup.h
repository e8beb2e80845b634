#pragma once
// A sound group: a named set of agents (one channel each) that share a mute flag and a volume.
// The game has "Music" (one agent), "Sound" and "UISound" (several). Groups are made by the
// SoundService and live as long as it; main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace framework {

class AudioBackend;

// One agent of a group: the channel it plays on and what plays there now.
struct SoundAgent {
  int channel = -1;
  int serialId = 0;  // 0: idle
  std::string assetName;
  int priority = 0;
  float volumeInGroup = 1.0F;
  bool muteInGroup = false;
  std::uint64_t startOrder = 0;  // older sounds have smaller values
  // Fade factor 0..1, moving from fadeFrom to fadeTo over fadeSeconds of real time.
  float fade = 1.0F;
  float fadeFrom = 1.0F;
  float fadeTo = 1.0F;
  float fadeElapsed = 0.0F;
  float fadeSeconds = 0.0F;
  bool stopAfterFade = false;  // a fading stop: the agent frees itself when the fade ends

  bool Busy() const { return serialId != 0; }
  bool Fading() const { return fadeSeconds > 0.0F && fadeElapsed < fadeSeconds; }
};

class SoundGroup {
 public:
  SoundGroup(const SoundGroup&) = delete;
  SoundGroup& operator=(const SoundGroup&) = delete;

  const std::string& Name() const { return _name; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  float Volume() const { return _volume; }
  // Clamped to 0..1 (a NaN counts as 0); what plays now follows at once.
  void SetVolume(float volume);
  int AgentCount() const { return static_cast<int>(_agents.size()); }
  // When true, a new sound of the same priority never takes an agent from one that plays.
  bool AvoidBeingReplacedBySamePriority() const { return _avoidBeingReplacedBySamePriority; }
  // Agents that hold a sound now (fading-out ones included).
  int PlayingCount() const;

  // Group volume x volume in group x fade; 0 when the group or the sound is muted.
  float EffectiveVolume(const SoundAgent& agent) const;
  const std::vector<SoundAgent>& Agents() const { return _agents; }

 private:
  friend class SoundService;
  SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
             std::vector<int> channels, AudioBackend& backend);

  // The agent a new sound of `priority` should take: an idle one, else one fading out to a
  // stop, else the playing one of lowest priority below `priority` (or equal, unless this
  // group avoids that), oldest first; nullptr when none may be taken.
  SoundAgent* ChooseAgent(int priority);
  void ApplyVolume(SoundAgent& agent);
  void ApplyVolumes();

  std::string _name;
  bool _avoidBeingReplacedBySamePriority;
  bool _mute;
  float _volume;
  std::vector<SoundAgent> _agents;
  AudioBackend& _backend;
};

}  // namespace framework
