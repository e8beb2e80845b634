#pragma once
// The tween engine of the game's screens: a tween moves a float or an engine::Vec2 from where it
// is to an end value over some seconds through a getter and a setter; a sequence chains tweens,
// waits and callbacks; string ids let a screen pause, resume or stop its looping animations.
// TweenEngine.h makes them and runs the clock, NodeTweens.h has the shortcuts for a node's
// transform, RuntimeHook.h puts the clock into the frame. This file is the handles.
//
// Life of a tween (or sequence):
//   made      TweenEngine::To / Path / CreateSequence, or a shortcut, returns a handle. Give the
//             settings below right away: they are meant before the tween's first update.
//   waiting   every TweenEngine::Update adds the frame's seconds to it: game time, or real time
//             after SetUpdate(true). Nothing is read or written while its delay runs.
//   started   at the first update past the delay the getter is read: that is the start value
//             (so a tween made now, with a delay, starts from wherever the value is then).
//   running   each update writes the eased value through the setter.
//   looping   SetLoops(n, LoopType::Restart) plays it n times, -1 without end; every loop
//             starts over from the start value read when it first started. A relative tween
//             (SetRelative, RotateBy) instead reads its start again at each loop's start and
//             adds the offset to that, so a light turned by -359 degrees a loop keeps turning
//             with no jump back at the loop's end.
//   complete  the end value is written exactly, OnComplete runs, and the tween is removed at
//             the end of that update; its handles go stale (IsActive() false, calls do nothing).
//   killed    Kill (by handle or id) stops it where it is: its setter, getter and callbacks
//             never run again. Kill(true) first plays it to its end: the rest of a sequence
//             (its callbacks included) and OnComplete run; an endless loop ends its current loop.
//   paused    Pause() holds it, no time passes for it, until Play().
//   linked    SetLink(node): once the node is destroyed (or freed, or its scene unloaded) the
//             tween is killed without completing and never touches the node again. The
//             shortcuts of NodeTweens.h and TweenEngine::To on a node or component link for you.
//             A linked step inside a sequence whose node goes just stops writing; the rest of
//             the sequence plays on. A sequence linked to a node stops as a whole.
//
// Sequences: Append puts a step after everything before it, Join runs a tween together with the
// step appended last, AppendInterval waits, AppendCallback calls at that point. A tween or
// sequence given to Append or Join belongs to the sequence from then on: its own delay and loops
// count inside the sequence (endless loops there play once), its ease shapes its own progress,
// and it is controlled through the sequence (its id, pause, play and kill are not its own any
// more). SetEase on a sequence remaps the sequence's time as a whole; without one a sequence's
// time runs straight (Linear). One long update runs the steps it covers in time order, as
// short ones would. Build a sequence before it starts (the first update past its delay);
// steps added later are refused with an error report.
//
// In callbacks and setters it is safe to make tweens (they first run at the next update), to
// kill or pause any tween, this one included, and to kill by id. A frame longer than a loop
// plays every loop it covers, in order, callbacks included (at most the last 64 whole loops;
// earlier ones are skipped). A setter or callback that throws has its tween killed and the
// fault reported through engine::ReportError.
//
// Main thread only. A handle must not outlive its TweenEngine.

#include "tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace tween {

class TweenEngine;
namespace detail {
struct Animation;
struct Item;
}

enum class LoopType : std::uint8_t {
  Restart,  // each loop plays from the start again
};

// What every handle has: which tween of which engine it names. A default handle names nothing.
class Handle {
 public:
  Handle() = default;

  // Not completed and not killed (a paused one is active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  void Pause();
  void Play();
  // See "killed" above. A step inside a sequence cannot be killed alone (reported, ignored).
  void Kill(bool complete = false);

 protected:
  Handle(TweenEngine* engine, std::uint32_t slot, std::uint32_t generation)
      : _engine(engine), _slot(slot), _generation(generation) {}
  // The animation named, or nullptr when the handle is stale or empty.
  detail::Animation* Target() const;

  friend class TweenEngine;
  TweenEngine* _engine = nullptr;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;  // 0 never names an animation
};

// The settings shared by tweens and sequences; each returns the handle for chaining.
template <typename Self>
class Settings : public Handle {
 public:
  // The name that Kill, Pause, Play and IsTweening of TweenEngine match (several may share it).
  Self& SetId(std::string id);
  // Default: kDefaultEase for a tween, Linear (time unchanged) for a sequence.
  Self& SetEase(Ease ease);
  // Seconds to wait before starting; negative or NaN counts as 0.
  Self& SetDelay(float seconds);
  // Plays `loops` times; -1 without end. 0 plays once; below -1 is reported and plays once.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on real (unscaled) time, so it moves while the game is paused.
  Self& SetUpdate(bool unscaledTime);
  // Stops the tween for good when `node` is destroyed; see "linked" above.
  Self& SetLink(const engine::Node& node);
  // Runs once, after the last loop's end value was written (not when killed without complete).
  Self& OnComplete(std::function<void()> callback);

 protected:
  using Handle::Handle;

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public Settings<Tween> {
 public:
  Tween() = default;
  // The end value given is an offset added to the start value (a path: every point is).
  Tween& SetRelative(bool relative = true);

 private:
  friend class TweenEngine;
  using Settings::Settings;
};

class Sequence : public Settings<Sequence> {
 public:
  Sequence() = default;
  // `step`: a tween or sequence made by the same engine that has not run yet and is in no
  // other sequence. A step that does not qualify is reported and left as it was.
  Sequence& Append(const Handle& step);
  // Starts `step` together with the tween or interval appended last (at 0 when there is none).
  Sequence& Join(const Handle& step);
  // Waits `seconds` (negative or NaN: 0).
  Sequence& AppendInterval(float seconds);
  // Calls `callback` once the steps before it have ended, every loop.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class TweenEngine;
  using Settings::Settings;
  Sequence& AddStep(const Handle& step, bool joined);
  Sequence& AddItem(detail::Item item, const char* what);
};

extern template class Settings<Tween>;
extern template class Settings<Sequence>;

}  // namespace tween
