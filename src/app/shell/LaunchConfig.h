#pragma once
// The launch configuration, Assets/GM/Launch/Launch.json: which framework components exist (in
// creation order), the sound groups, the procedures and the entrance procedure.
//
//   {"components": ["Base", "Setting", ...],                          required, names
//    "soundGroups": [{"name": "Music", "agents": 1, "volume": 1.0,    optional; "name" required,
//                     "mute": false,                                  "agents" 1..kMaxAgents
//                     "avoidBeingReplacedBySamePriority": false}],    (default 1), "volume" 0..1
//    "uiGroups": [{"name": "Main", "depth": 0}],                      optional; names unique,
//                                                                     depth -1000..1000
//    "procedures": ["ProcedureLaunch", ...],                          optional, names
//    "entrance": "ProcedureLaunch",                                   optional; one of them or ""
//    "comment": "..."}                                                optional, ignored
// Every value is checked for its type and range; other keys are reported (Warnings) and
// ignored. Reading never throws.

#include "framework/audio/SoundService.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SoundGroupConfig {
  std::string name;
  bool avoidBeingReplacedBySamePriority = false;
  bool mute = false;
  float volume = 1.0f;
  int agents = 1;
};

// A UI group of the form manager; groups of a higher depth draw over lower ones.
struct UIGroupConfig {
  std::string name;
  int depth = 0;
};

struct LaunchConfig {
  static constexpr int kMaxAgents = framework::SoundService::kMaxAgentsPerGroup;

  std::vector<std::string> components;
  std::vector<SoundGroupConfig> soundGroups;
  std::vector<UIGroupConfig> uiGroups;
  std::vector<std::string> procedures;
  std::string entrance;
  // One line per key that was ignored.
  std::vector<std::string> warnings;
};

// Reads the configuration from `text`. False with `error` naming the key and the problem
// ("soundGroups #0: key 'volume': expected a finite number, got a string").
bool ParseLaunchConfig(std::string_view text, LaunchConfig& out, std::string& error);

}  // namespace app
