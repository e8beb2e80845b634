#pragma once
// A small keyframe player: named states, each a set of tracks that drive its node's local
// position, local scale and the tint of the sprites on the node and its descendants. Play(name)
// starts a state; Update samples it on game time (a game speed of 0 holds it).
//
// Tracks are lists of keyframes sorted by time (seconds from the state's start); between two
// keys a value is interpolated linearly, before the first key it is the first key's, after the
// last the last key's. A state lasts `duration` seconds (default: its last key's time); a looping
// state starts over, a non-looping one stops there and holds its last values. A state without a
// track of some kind leaves that property alone.
//
// Only layer 0 exists; Play on another layer logs a warning and plays on layer 0.
//
// Scene data ("type": "Animator"):
//   "states": {"LevelUp": {"duration": 0.6, "loop": false,
//                          "position": [[t, x, y], ...],
//                          "scale":    [[t, x, y], ...],
//                          "color":    [[t, r, g, b, a], ...]}, ...}
//   "playOnStart": "StateName"   (optional; default none)
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class SpriteRenderer;
struct LoadContext;

class Animator : public Cloneable<Animator, Behaviour> {
 public:
  struct Vec2Key {
    float time = 0.0f;
    Vec2 value;
  };
  struct ColorKey {
    float time = 0.0f;
    Color value;
  };
  struct State {
    float duration = 0.0f;
    bool loop = false;
    std::vector<Vec2Key> position;
    std::vector<Vec2Key> scale;
    std::vector<ColorKey> color;
  };

  explicit Animator(Node& node) : Cloneable(node) {}
  // A template copy has the same states and plays nothing yet.
  Animator(const Animator& other);

  // Adds or replaces a state (keys are sorted by time here).
  void AddState(const std::string& name, State state);
  bool HasState(std::string_view name) const;

  // Starts `stateName` at `normalizedTime` (0..1 of its duration). An unknown state logs a
  // warning through engine::ReportError and changes nothing. Samples the first pose at once.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  // The playing state's name, or "" when none plays (a finished state is not playing).
  const std::string& CurrentState() const { return _current; }
  bool IsPlaying() const { return !_current.empty(); }
  // Seconds into the playing state.
  float StateTime() const { return _time; }
  // Times a state was started by Play (for tests and the dump).
  int PlayCount() const { return _playCount; }

  void Start() override;
  void Update() override;
  // Advances the playing state by `seconds` (Update does this with the frame's game time).
  void Advance(float seconds);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  void Sample();

  std::map<std::string, State, std::less<>> _states;
  std::string _playOnStart;
  std::string _current;
  const State* _state = nullptr;
  float _time = 0.0f;
  int _playCount = 0;
  std::vector<SpriteRenderer*> _tinted;  // sprites the colour track drives, found at Play
};

// Registers "Animator". False when the name was already taken.
bool RegisterAnimatorComponent(ComponentRegistry& registry);

}  // namespace engine
