#pragma once
// Inside the tween engine: what one tween or sequence is made of. Not for use outside
// src/tween; the handles of Tween.h are the way in.

#include "tween/Ease.h"

#include "engine/math/Vec2.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace tween::detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

// The target side of one tween: reads where it starts from and writes values.
class Track {
 public:
  virtual ~Track() = default;
  // At the tween's start and at the start of every later loop. Reads the start value the
  // first time; a relative track reads it again at every call.
  virtual void Begin() = 0;
  // Writes the value at progress `t` in [0, 1] (1: exactly the end).
  virtual void Apply(Ease ease, float t) = 0;

  // The end value is an offset from the start value (a path: every point is).
  bool relative = false;
};

std::unique_ptr<Track> MakeValueTrack(std::function<float()> getter, std::function<void(float)> setter,
                                      float end);
std::unique_ptr<Track> MakeValueTrack(std::function<engine::Vec2()> getter,
                                      std::function<void(engine::Vec2)> setter, engine::Vec2 end);
// Straight segments from the start value through `points`, at constant speed along them.
std::unique_ptr<Track> MakePathTrack(std::function<engine::Vec2()> getter,
                                     std::function<void(engine::Vec2)> setter,
                                     std::vector<engine::Vec2> points);

// One step of a sequence.
struct Item {
  enum class Kind : std::uint8_t { Child, Interval, Callback };
  Kind kind = Kind::Callback;
  bool joined = false;       // a child placed with the previous appended step
  double seconds = 0.0;      // an interval's length
  std::uint32_t child = kNoSlot;
  std::function<void()> callback;
  // Placed when the sequence first starts, in seconds of the sequence's (eased) time.
  double start = 0.0;
  double end = 0.0;
  bool done = false;         // in the current loop
};

// A tween (track set) or a sequence (items set), top level or inside a sequence (parent set).
struct Animation {
  std::uint32_t generation = 1;  // bumped when the slot is freed, so old handles go stale
  bool inUse = false;
  std::uint32_t parent = kNoSlot;

  // Settings.
  std::string id;
  double delay = 0.0;
  double duration = 0.0;  // one loop; a sequence's is worked out when it starts
  int loops = 1;          // -1: endless
  Ease ease = kDefaultEase;
  bool unscaledTime = false;
  bool paused = false;
  std::function<void()> onComplete;
  bool linked = false;
  std::weak_ptr<const void> linkToken;
  const engine::Node* linkNode = nullptr;

  std::unique_ptr<Track> track;  // a tween
  bool isSequence = false;
  std::vector<Item> items;       // a sequence, in time order once laid out
  bool laidOut = false;

  // Playback.
  double elapsed = 0.0;  // seconds since the first update, delay included (top level only)
  bool started = false;  // the delay is over and the first loop began
  long long loop = 0;
  double cursor = 0.0;  // a sequence: how far its own time got in the current loop
  bool finished = false;
  bool killed = false;
  bool busy = false;               // inside its own update: a complete-kill waits for its end
  bool completeRequested = false;  // Kill(complete) from inside its own update
  bool completing = false;

  bool Live() const { return inUse && !finished && !killed; }
};

}  // namespace tween::detail
