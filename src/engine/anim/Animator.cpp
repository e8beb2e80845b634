/*
 * Plays keyframed states that move, scale and tint a node. ReadFields turns JSON into states
 * through AddState, Play selects one, and Update hands the frame's time to Advance, which moves
 * the clock and has Sample write the values. The playing state is a pointer into the state map, so
 * AddState stops playback whenever it changes the map.
 */
#include "engine/anim/Animator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFields.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The sort is stable so that keys sharing a time keep their given order, which decides the value
// on each side of a jump.
template <typename Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <typename Key>
float LastTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Needs at least one key, sorted by time. Times outside the keys hold the first or last value.
// Between two keys the value is linear: from 0 at 1 s to 10 at 3 s, time 1.5 gives t = 0.25 and
// the value 2.5. With two keys at the same time, that exact time gives the earlier one, and later
// times start from the other.
template <typename Key>
auto SampleKeys(const std::vector<Key>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
      return Lerp(keys[i - 1].value, keys[i].value, t);
    }
  }
  return keys.back().value;
}

// [[t, v0, v1, ...], ...] with `width` values after the time.
bool ReadKeyRows(const nlohmann::json& state, std::string_view key, std::size_t width,
                 std::vector<std::vector<float>>& rows, std::string& error) {
  // A missing track is no error: its rows stay empty, and Sample then leaves that property alone.
  if (!state.contains(key)) return true;
  const nlohmann::json& list = state.at(std::string(key));
  if (!list.is_array()) {
    error = "key '" + std::string(key) + "': expected an array of keyframes, got " + std::string(fields::TypeName(list));
    return false;
  }
  for (const auto& row : list) {
    // The time comes on top of the values, so a position row (width 2) has three numbers, as in
    // [0.5, 1, 2].
    if (!row.is_array() || row.size() != width + 1) {
      error = "key '" + std::string(key) + "': each keyframe is [time, " + std::to_string(width) + " numbers]";
      return false;
    }
    std::vector<float> values;
    for (const auto& v : row) {
      float value = 0.0f;
      if (!fields::FiniteFloat(v, value)) {
        error = "key '" + std::string(key) + "': keyframe values must be finite numbers";
        return false;
      }
      values.push_back(value);
    }
    if (values[0] < 0.0f) {
      error = "key '" + std::string(key) + "': keyframe times must be >= 0";
      return false;
    }
    rows.push_back(std::move(values));
  }
  return true;
}

void CollectSprites(Node& node, std::vector<SpriteRenderer*>& out) {
  for (SpriteRenderer* s : node.GetComponents<SpriteRenderer>()) out.push_back(s);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSprites(*node.GetChild(i), out);
}

}  // namespace

// The copy gets the states but not the playback: the playing state's pointer would lead into the
// other animator's map.
Animator::Animator(const Animator& other)
    : Cloneable(other), _states(other._states), _playOnStart(other._playOnStart) {}

void Animator::AddState(const std::string& name, State state) {
  SortKeys(state.position);
  SortKeys(state.scale);
  SortKeys(state.color);
  // Without a positive duration the state lasts until its latest key: tracks ending at 0.5 and 0.8
  // s give 0.8. LastTime reads the back element, so the sorting has to come first.
  if (state.duration <= 0.0f)
    state.duration = std::max({LastTime(state.position), LastTime(state.scale), LastTime(state.color)});
  _states[name] = std::move(state);
  // A replaced state may have been the playing one.
  _state = nullptr;
  _current.clear();
}

bool Animator::HasState(std::string_view name) const { return _states.find(name) != _states.end(); }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer != 0)
    ReportError("Animator on '" + GetNode().Path() + "': only layer 0 exists; playing '" + std::string(stateName) +
                "' on layer 0.");
  auto it = _states.find(stateName);
  if (it == _states.end()) {
    ReportError("Animator on '" + GetNode().Path() + "' has no state '" + std::string(stateName) + "'.");
    // Whatever was playing before goes on.
    return;
  }
  _current = it->first;
  _state = &it->second;
  // The start is a fraction of the duration: 0.25 of a 2 s state begins at 0.5 s.
  _time = std::clamp(normalizedTime, 0.0f, 1.0f) * _state->duration;
  ++_playCount;
  _tinted.clear();
  // Gathered once per Play, from this node and everything below it; sprites added later are not
  // tinted until the next Play.
  if (!_state->color.empty()) CollectSprites(GetNode(), _tinted);
  // Shows the starting pose at once instead of at the next Advance.
  Sample();
}

void Animator::Start() {
  if (!_playOnStart.empty()) Play(_playOnStart);
}

void Animator::Update() {
  Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  Advance(runtime->GetTime().DeltaTime());
}

void Animator::Advance(float seconds) {
  // Written as a negated comparison so that a NaN step is refused too.
  if (_state == nullptr || !(seconds > 0.0f)) return;
  _time += seconds;
  bool finished = false;
  if (_time >= _state->duration) {
    // A loop keeps the overshoot: 1.9 s into a 0.8 s state becomes 0.3 s. A looping state of zero
    // length ends like any other, since fmod by zero gives NaN.
    if (_state->loop && _state->duration > 0.0f)
      _time = std::fmod(_time, _state->duration);
    else {
      _time = _state->duration;
      finished = true;
    }
  }
  // Must run before the state is cleared, because Sample does nothing without one; the node thus
  // rests on the final pose.
  Sample();
  if (finished) {
    _state = nullptr;
    _current.clear();
    _tinted.clear();
  }
}

void Animator::Sample() {
  if (_state == nullptr) return;
  Node& node = GetNode();
  if (!_state->position.empty()) node.SetLocalPosition(SampleKeys(_state->position, _time));
  if (!_state->scale.empty()) node.SetLocalScale(SampleKeys(_state->scale, _time));
  if (!_state->color.empty()) {
    const Color c = SampleKeys(_state->color, _time);
    for (SpriteRenderer* s : _tinted) s->SetColor(c);
  }
}

bool Animator::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(fields, {"states", "playOnStart"}, error)) return false;
  if (!fields::Read(fields, "playOnStart", _playOnStart, error)) return false;
  if (fields.contains("states")) {
    const nlohmann::json& states = fields.at("states");
    if (!states.is_object()) {
      error = "key 'states': expected an object of named states, got " + std::string(fields::TypeName(states));
      return false;
    }
    for (const auto& [name, data] : states.items()) {
      std::string inner;
      State state;
      std::vector<std::vector<float>> position, scale, color;
      bool ok = data.is_object() && fields::OnlyKeys(data, {"duration", "loop", "position", "scale", "color"}, inner) &&
                fields::Read(data, "duration", state.duration, inner) && fields::Read(data, "loop", state.loop, inner) &&
                ReadKeyRows(data, "position", 2, position, inner) && ReadKeyRows(data, "scale", 2, scale, inner) &&
                ReadKeyRows(data, "color", 4, color, inner);
      if (!ok) {
        // The inner message is empty when the data is not an object, as no reader has run to fill
        // it.
        error = "state '" + name + "': " + (inner.empty() ? std::string("expected an object") : inner);
        return false;
      }
      for (const auto& r : position) state.position.push_back({r[0], {r[1], r[2]}});
      for (const auto& r : scale) state.scale.push_back({r[0], {r[1], r[2]}});
      for (const auto& r : color) state.color.push_back({r[0], {r[1], r[2], r[3], r[4]}});
      AddState(name, std::move(state));
    }
  }
  // Checked once the states are in, and also when the "states" key is absent, so a start name with
  // nothing to play fails the load.
  if (!_playOnStart.empty() && !HasState(_playOnStart)) {
    error = "key 'playOnStart': no state named '" + _playOnStart + "'";
    return false;
  }
  return true;
}

bool RegisterAnimatorComponent(ComponentRegistry& registry) { return registry.RegisterType<Animator>("Animator"); }

}  // namespace engine
