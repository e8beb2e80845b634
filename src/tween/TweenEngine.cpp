/*
 * Keeps tweens and sequences in reusable slots and moves them along once a frame. Update adds the
 * frame's seconds to each playing top-level animation and hands it to Run, which calls Goto; Goto
 * picks the loop and the place in it, and PlayLoopTo writes a value or walks a sequence's steps,
 * whose children go back into Goto. These methods return false once the root has been stopped,
 * which unwinds the chain up to Run. Killed and finished animations are only flagged;
 * RemoveFinished frees their slots at the end of Update.
 */
#include "tween/TweenEngine.h"

#include "tween/detail/Animation.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace tween {

using detail::Animation;
using detail::Item;
using detail::kNoSlot;

namespace {

// Seconds summed frame by frame drift; a point in time is reached within this much of it.
constexpr double kReachTolerance = 1e-6;

// A frame that covers more loops than this plays only the last ones whole.
constexpr long long kMaxWholeLoopsPerUpdate = 64;

// NaN fails the comparison too, so it comes out as 0.
float SecondsOrZero(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

// A duration from the caller: negative or NaN is a mistake worth a line in the log.
double CheckedDuration(float seconds, const char* what) {
  if (seconds >= 0.0f) return seconds;
  engine::ReportError(std::string("tween: ") + what + " was given a duration of " +
                      std::to_string(seconds) + " s, which is not a number of seconds >= 0; using 0.");
  return 0.0;
}

std::string Describe(const Animation& a) {
  return a.id.empty() ? std::string(a.isSequence ? "a sequence" : "a tween")
                      : std::string(a.isSequence ? "sequence '" : "tween '") + a.id + "'";
}

// The token is tested first: linkNode is a raw pointer and is only followed while the token has
// not expired.
bool LinkDead(const Animation& a) {
  return a.linked && (a.linkToken.expired() || a.linkNode->IsDestroyed());
}

}  // namespace

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
  if (s_Current == this) s_Current = nullptr;
}

TweenEngine& TweenEngine::Current() {
  assert(s_Current != nullptr && "tween::TweenEngine::Current() used before TweenEngine::Attach(engine)");
  return *s_Current;
}

// --- making ---

std::uint32_t TweenEngine::NewAnimation() {
  std::uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.push_back(std::make_unique<Animation>());
    // A slot is in _free at most once, so room for all slots is enough.
    _free.reserve(_slots.size());  // so that freeing inside Update never allocates
  }
  At(slot).inUse = true;
  _active.push_back(slot);
  return slot;
}

template <typename HandleType>
HandleType TweenEngine::HandleOf(std::uint32_t slot) {
  return HandleType(this, slot, At(slot).generation);
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float seconds) {
  const std::uint32_t slot = NewAnimation();
  Animation& a = At(slot);
  a.duration = CheckedDuration(seconds, "To");
  a.track = detail::MakeValueTrack(std::move(getter), std::move(setter), end);
  return HandleOf<Tween>(slot);
}

Tween TweenEngine::To(std::function<engine::Vec2()> getter, std::function<void(engine::Vec2)> setter,
                      engine::Vec2 end, float seconds) {
  const std::uint32_t slot = NewAnimation();
  Animation& a = At(slot);
  a.duration = CheckedDuration(seconds, "To");
  a.track = detail::MakeValueTrack(std::move(getter), std::move(setter), end);
  return HandleOf<Tween>(slot);
}

Tween TweenEngine::Path(std::function<engine::Vec2()> getter, std::function<void(engine::Vec2)> setter,
                        std::vector<engine::Vec2> points, float seconds) {
  const std::uint32_t slot = NewAnimation();
  Animation& a = At(slot);
  a.duration = CheckedDuration(seconds, "Path");
  a.track = detail::MakePathTrack(std::move(getter), std::move(setter), std::move(points));
  return HandleOf<Tween>(slot);
}

Sequence TweenEngine::CreateSequence() {
  const std::uint32_t slot = NewAnimation();
  Animation& a = At(slot);
  a.isSequence = true;
  // Free leaves a slot on kDefaultEase, so a sequence sets Linear itself; otherwise the times of
  // its steps would be bent.
  a.ease = Ease::Linear;
  return HandleOf<Sequence>(slot);
}

// Free raises the slot's generation, so an old handle to a reused slot gives nullptr here instead
// of reaching the new animation.
detail::Animation* TweenEngine::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= _slots.size()) return nullptr;
  Animation& a = At(slot);
  return a.inUse && a.generation == generation ? &a : nullptr;
}

// Checks run before anything is changed, so a refused step stays a top-level animation. Once
// parent is set, Update and the calls by id skip the step, and only its sequence moves it.
bool TweenEngine::AddStep(std::uint32_t sequence, const Handle& step, bool joined) {
  Animation& seq = At(sequence);
  const char* verb = joined ? "Join" : "Append";
  Animation* child = step._engine == this ? Resolve(step._slot, step._generation) : nullptr;
  std::string fault;
  if (seq.laidOut) {
    fault = "the sequence has already started";
  } else if (!child || !child->Live()) {
    fault = "the step is not an active tween of this engine";
  } else if (child->parent != kNoSlot) {
    fault = "the step is already in a sequence";
  } else if (child->started || child->elapsed > 0.0) {
    fault = "the step has already run";
  } else {
    // Climbs from this sequence through its parents; meeting the step on the way would close a
    // ring, and Span, Goto and Free would then recurse without end.
    for (std::uint32_t s = sequence; s != kNoSlot; s = At(s).parent)
      if (s == step._slot) fault = "the step would contain itself";
  }
  if (!fault.empty()) {
    engine::ReportError(std::string("tween: Sequence::") + verb + " on " + Describe(seq) + " refused: " +
                        fault + ".");
    return false;
  }
  child->parent = sequence;  // leaves the top-level list at the end of the next update
  Item item;
  item.kind = Item::Kind::Child;
  item.joined = joined;
  item.child = step._slot;
  seq.items.push_back(std::move(item));
  return true;
}

// --- control ---

bool TweenEngine::KillAnimation(Animation& a, bool complete) {
  if (!a.Live()) return false;
  if (a.parent != kNoSlot) {
    engine::ReportError("tween: Kill on " + Describe(a) + " inside a sequence ignored; kill the sequence.");
    return false;
  }
  if (complete && a.completing) return true;  // already on its way to the end
  if (complete) {
    // The animation is inside Run further up the stack. The request makes Stopped true, the step
    // in progress unwinds, and Run then plays the rest to the end.
    if (a.busy) {
      a.completeRequested = true;  // Run finishes it once the step in progress has stopped
      return true;
    }
    Run(a, true);
  }
  // Only a mark: the slot is freed by RemoveFinished, because callers up the stack may still hold
  // this reference.
  a.killed = true;
  return true;
}

void TweenEngine::SetPaused(Animation& a, bool paused) {
  if (!a.Live()) return;
  if (a.parent != kNoSlot) {
    engine::ReportError("tween: Pause/Play on " + Describe(a) + " inside a sequence ignored.");
    return;
  }
  a.paused = paused;
}

int TweenEngine::Kill(std::string_view id, bool complete) {
  int n = 0;
  const std::size_t count = _active.size();  // what completing callbacks make is not matched
  // Goes by index because a completing callback may make a tween and so reallocate _active.
  for (std::size_t i = 0; i < count; ++i) {
    Animation& a = At(_active[i]);
    if (a.Live() && a.parent == kNoSlot && a.id == id && KillAnimation(a, complete)) ++n;
  }
  return n;
}

int TweenEngine::Pause(std::string_view id) {
  int n = 0;
  for (const std::uint32_t slot : _active) {
    Animation& a = At(slot);
    if (a.Live() && a.parent == kNoSlot && a.id == id) {
      // Ones that were already paused are set and counted again.
      a.paused = true;
      ++n;
    }
  }
  return n;
}

int TweenEngine::Play(std::string_view id) {
  int n = 0;
  for (const std::uint32_t slot : _active) {
    Animation& a = At(slot);
    if (a.Live() && a.parent == kNoSlot && a.id == id) {
      a.paused = false;
      ++n;
    }
  }
  return n;
}

bool TweenEngine::IsTweening(std::string_view id) const {
  for (const std::uint32_t slot : _active) {
    const Animation& a = At(slot);
    if (a.Live() && a.parent == kNoSlot && a.id == id) return true;
  }
  return false;
}

int TweenEngine::KillAll(bool complete) {
  int n = 0;
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animation& a = At(_active[i]);
    if (a.Live() && a.parent == kNoSlot && KillAnimation(a, complete)) ++n;
  }
  return n;
}

std::size_t TweenEngine::ActiveCount() const {
  std::size_t n = 0;
  for (const std::uint32_t slot : _active) {
    const Animation& a = At(slot);
    n += a.Live() && a.parent == kNoSlot ? 1 : 0;
  }
  return n;
}

// --- the clock ---

void TweenEngine::Update(float gameDeltaSeconds, float unscaledDeltaSeconds) {
  // A nested call would reach RemoveFinished and compact _active under the loop that is walking
  // it.
  if (_updating) {
    engine::ReportError("tween: TweenEngine::Update called from inside a tween; ignored.");
    return;
  }
  _updating = true;
  const double game = SecondsOrZero(gameDeltaSeconds);
  const double unscaled = SecondsOrZero(unscaledDeltaSeconds);
  const std::size_t count = _active.size();  // tweens made from here on wait for the next update
  for (std::size_t i = 0; i < count; ++i) {
    Animation& a = At(_active[i]);
    if (!a.Live() || a.parent != kNoSlot || a.paused) continue;
    if (LinkDead(a)) {
      a.killed = true;
      continue;
    }
    // Counts from the first update, so elapsed includes the delay; Goto takes the delay off again.
    // A paused animation does not get here and resumes where it stood.
    a.elapsed += a.unscaledTime ? unscaled : game;
    Run(a, false);
  }
  RemoveFinished();
  _updating = false;
}

// The one place where exceptions from setters and callbacks are caught. One thrown by a step deep
// inside a sequence kills the whole top-level animation, and the flags below are reset on that
// path as well.
void TweenEngine::Run(Animation& root, bool toEnd) {
  const bool wasBusy = root.busy;
  root.busy = true;
  if (toEnd) root.completing = true;
  try {
    Goto(root, root, root.elapsed, toEnd);
    // A Kill(true) from inside the first Goto ended it early; this second pass goes on from the
    // loop, cursor and done marks it left.
    if (root.completeRequested && root.Live() && !root.completing) {
      root.completeRequested = false;
      root.completing = true;
      Goto(root, root, root.elapsed, true);
    }
  } catch (const std::exception& e) {
    engine::ReportError("tween: a setter or callback of " + Describe(root) + " threw: " + e.what() +
                        "; the tween is killed.");
    root.killed = true;
  } catch (...) {
    engine::ReportError("tween: a setter or callback of " + Describe(root) + " threw; the tween is killed.");
    root.killed = true;
  }
  root.completeRequested = false;
  root.completing = false;
  root.busy = wasBusy;
}

// While the root is being played to its end, a pause or a further request to complete does not
// hold it up; only a kill does.
bool TweenEngine::Stopped(const Animation& root) {
  if (root.killed) return true;
  if (root.completing) return false;
  return root.completeRequested || root.paused;
}

// Walks from the step up to the root, so a dead link on an enclosing sequence also stops the
// writes of the steps inside it.
bool TweenEngine::CanTouch(Animation& a, Animation& root) {
  for (Animation* p = &a;; p = &At(p->parent)) {
    if (LinkDead(*p)) {
      if (p == &root) root.killed = true;
      return false;
    }
    if (p == &root) return true;
  }
}

// For a step, t comes from the enclosing sequence's time, not from its own elapsed. Example: delay
// 0.5, duration 2, 3 loops, t = 5 gives local 4.5, so loop 2 (counted from 0) at 0.5 s; it
// completes at t = 6.5.
bool TweenEngine::Goto(Animation& a, Animation& root, double t, bool toEnd) {
  if (a.finished) return true;
  if (!a.started) {
    if (!toEnd && t + kReachTolerance < a.delay) return true;
    if (a.isSequence && !a.laidOut) Layout(a);
    // Without this the loop number would be a division by a length of 0.
    if (a.loops < 0 && !(a.duration > 0.0)) {
      engine::ReportError("tween: " + Describe(a) + " loops without end but lasts 0 s; it plays once.");
      a.loops = 1;
    }
    a.started = true;
    a.loop = 0;
    if (!BeginLoop(a, root)) return false;
  }
  const double length = a.duration;
  const bool endless = a.loops < 0;
  const double local = std::max(0.0, t - a.delay);
  long long targetLoop;
  double at;
  bool complete = false;
  if (toEnd || !(length > 0.0) || (!endless && local + kReachTolerance >= length * a.loops)) {
    targetLoop = endless ? a.loop : std::max(a.loop, static_cast<long long>(a.loops) - 1);
    at = length;
    complete = true;
  } else {
    targetLoop = std::max(a.loop, static_cast<long long>(std::floor((local + kReachTolerance) / length)));
    // The tolerance can pick a loop slightly early: local 1.9999995 with length 2 gives loop 1 and
    // a place just below 0, which the clamp lifts to 0.
    at = std::clamp(local - static_cast<double>(targetLoop) * length, 0.0, length);
  }
  while (a.loop < targetLoop) {
    if (!PlayLoopTo(a, root, length)) return false;  // the end of the loop it is in
    // From loop 0 with target 100, loop 0 is ended, the count jumps to 36, loops 36 to 99 play
    // whole, and the last call below enters loop 100.
    a.loop = std::max(a.loop + 1, targetLoop - kMaxWholeLoopsPerUpdate);
    if (!BeginLoop(a, root)) return false;
  }
  if (!PlayLoopTo(a, root, at)) return false;
  if (complete) {
    // Set before the callback: if OnComplete of a step pauses the sequence, the resumed sequence
    // comes back to this step, returns at the top of Goto and does not call it twice.
    a.finished = true;
    if (a.onComplete) {
      a.onComplete();
      if (Stopped(root)) return false;
    }
  }
  return true;
}

// For a sequence only the direct children are reset; an inner sequence resets its own when Goto
// starts it again.
bool TweenEngine::BeginLoop(Animation& a, Animation& root) {
  if (!a.isSequence) {
    if (a.track && CanTouch(a, root)) a.track->Begin();
    // CanTouch may just have killed the root over a dead link, so this is asked even when nothing
    // was read.
    return !Stopped(root);
  }
  a.cursor = 0.0;
  for (Item& item : a.items) {
    item.done = false;
    if (item.kind != Item::Kind::Child) continue;
    Animation& child = At(item.child);
    child.started = false;
    child.finished = false;
    child.loop = 0;
  }
  return true;
}

bool TweenEngine::PlayLoopTo(Animation& a, Animation& root, double at) {
  const double length = a.duration;
  if (!a.isSequence) {
    const float progress = length > 0.0 ? static_cast<float>(at / length) : 1.0f;
    if (a.track && CanTouch(a, root)) a.track->Apply(a.ease, progress);
    return !Stopped(root);
  }
  // The sequence's ease remaps its time; the steps then run on the remapped time. One update
  // that covers several steps stops at each start and end of a step on the way, so that they
  // begin, end and call back in time order.
  const double time = !(length > 0.0) || at >= length
                          ? length
                          : length * static_cast<double>(Evaluate(a.ease, static_cast<float>(at / length)));
  // Example: A runs 0 to 0.3, then a callback, then B to 0.8. Going from 0.2 to 0.5 stops at 0.3,
  // where A ends, the callback runs and B starts, then moves B on to 0.5. A boundary counts only
  // if it lies past the cursor by more than the tolerance, so the loop cannot stick on one.
  for (;;) {
    double next = time;
    for (const Item& item : a.items) {
      if (item.done) continue;
      if (item.start > a.cursor + kReachTolerance) next = std::min(next, item.start);
      if (item.end > a.cursor + kReachTolerance) next = std::min(next, item.end);
    }
    if (!RunStepsTo(a, root, next)) return false;
    a.cursor = next;
    if (next >= time) return true;
  }
}

bool TweenEngine::RunStepsTo(Animation& a, Animation& root, double time) {
  for (Item& item : a.items) {
    if (item.done) continue;
    if (time + kReachTolerance < item.start) break;  // steps are in time order
    switch (item.kind) {
      case Item::Kind::Callback:
        // Marked before the call, so a callback that pauses its own sequence is not called again
        // on resume.
        item.done = true;
        if (item.callback) {
          item.callback();
          if (Stopped(root)) return false;
        }
        break;
      case Item::Kind::Interval:
        item.done = time + kReachTolerance >= item.end;
        break;
      case Item::Kind::Child: {
        Animation& child = At(item.child);
        if (!Goto(child, root, time - item.start, false)) return false;
        // A child still in its delay or between its ends is not finished and is visited again next
        // time.
        item.done = child.finished;
        break;
      }
    }
  }
  return true;
}

// The time a step takes up in its sequence: delay 0.5 and 3 loops of 2 s give 6.5. An inner
// sequence is laid out first because its duration is not known before that.
double TweenEngine::Span(Animation& a) {
  if (a.isSequence && !a.laidOut) Layout(a);
  if (a.loops < 0) {
    engine::ReportError("tween: " + Describe(a) + " loops without end inside a sequence; it plays once there.");
    a.loops = 1;
  }
  return a.delay + a.duration * std::max(a.loops, 1);
}

// Append A (1 s), Join B (2 s), Append C puts A and B at 0 and C at 2, since length follows the
// longest step. After an interval, a Join starts with the interval.
void TweenEngine::Layout(Animation& sequence) {
  double length = 0.0;
  double lastAppended = 0.0;  // where the step that a Join joins starts
  for (Item& item : sequence.items) {
    switch (item.kind) {
      case Item::Kind::Child:
        item.start = item.joined ? lastAppended : length;
        if (!item.joined) lastAppended = item.start;
        item.end = item.start + Span(At(item.child));
        break;
      case Item::Kind::Interval:
        item.start = length;
        lastAppended = item.start;
        item.end = item.start + item.seconds;
        break;
      case Item::Kind::Callback:
        // lastAppended stays as it is, so a Join after a callback still starts with the tween or
        // interval before it.
        item.start = item.end = length;
        break;
    }
    length = std::max(length, item.end);
  }
  // Into time order, keeping the order of steps that start together (no allocation).
  auto& items = sequence.items;
  // Such a Join can start earlier than the callback added before it, and RunStepsTo breaks off at
  // the first step that lies ahead. The strict comparison leaves equal starts in place.
  for (std::size_t i = 1; i < items.size(); ++i)
    for (std::size_t j = i; j > 0 && items[j - 1].start > items[j].start; --j) std::swap(items[j - 1], items[j]);
  sequence.duration = length;
  sequence.laidOut = true;
}

// --- storage ---

void TweenEngine::Free(std::uint32_t slot) {
  // Frees the steps first, while the item list still names them; inner sequences do the same for
  // theirs.
  Animation& a = At(slot);
  for (const Item& item : a.items)
    if (item.kind == Item::Kind::Child) Free(item.child);
  // Skips 0 when the count wraps, since 0 is the generation of an empty handle.
  const std::uint32_t generation = a.generation + 1 == 0 ? 1 : a.generation + 1;
  // Reset field by field so the id and the step list keep their storage for the next use.
  a.generation = generation;
  a.inUse = false;
  a.parent = kNoSlot;
  a.id.clear();
  a.delay = a.duration = a.elapsed = 0.0;
  a.loops = 1;
  a.ease = kDefaultEase;
  a.unscaledTime = a.paused = a.linked = a.isSequence = a.laidOut = false;
  a.started = a.finished = a.killed = a.busy = a.completeRequested = a.completing = false;
  a.loop = 0;
  a.cursor = 0.0;
  a.onComplete = nullptr;
  a.linkToken.reset();
  a.linkNode = nullptr;
  a.track.reset();
  a.items.clear();
  _free.push_back(slot);
}

// Compacts the list in place and keeps its order, which is the order Update runs in.
void TweenEngine::RemoveFinished() {
  std::size_t kept = 0;
  for (const std::uint32_t slot : _active) {
    Animation& a = At(slot);
    // A step of a sequence leaves the list (its sequence frees it); one freed with its
    // sequence earlier in this pass is gone already.
    if (a.parent != kNoSlot || !a.inUse) continue;
    if (!a.Live()) {
      Free(slot);
      continue;
    }
    _active[kept++] = slot;
  }
  _active.resize(kept);
}

}  // namespace tween
