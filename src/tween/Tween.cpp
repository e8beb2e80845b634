/*
 * Implements the handles through which callers steer animations that live in the tween engine. A
 * handle finds its animation by slot and generation, and each call resolves them again through
 * Target(). When that gives null the call changes nothing, and the chainable settings still return
 * the handle, so a chain runs to its end. Most settings write straight into the animation, while
 * pausing, killing and adding tween steps go through the engine.
 */
#include "tween/Tween.h"

#include "tween/detail/Animation.h"
#include "tween/TweenEngine.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"

#include <string>
#include <utility>

namespace tween {

using detail::Animation;
using detail::Item;

// --- Handle ---

Animation* Handle::Target() const { return _engine ? _engine->Resolve(_slot, _generation) : nullptr; }

bool Handle::IsActive() const {
  const Animation* a = Target();
  return a && a->Live();
}

// A paused animation is still active, but it does not count as playing.
bool Handle::IsPlaying() const {
  const Animation* a = Target();
  return a && a->Live() && !a->paused;
}

void Handle::Pause() {
  if (Animation* a = Target()) _engine->SetPaused(*a, true);
}

void Handle::Play() {
  if (Animation* a = Target()) _engine->SetPaused(*a, false);
}

void Handle::Kill(bool complete) {
  if (Animation* a = Target()) _engine->KillAnimation(*a, complete);
}

// --- Settings ---

template <typename Self>
Self& Settings<Self>::SetId(std::string id) {
  if (Animation* a = Target()) a->id = std::move(id);
  return Me();
}

template <typename Self>
Self& Settings<Self>::SetEase(Ease ease) {
  if (Animation* a = Target()) a->ease = ease;
  return Me();
}

template <typename Self>
Self& Settings<Self>::SetDelay(float seconds) {
  // A negative delay counts as none, and so does a NaN, for which the comparison is false.
  if (Animation* a = Target()) a->delay = seconds > 0.0f ? seconds : 0.0;
  return Me();
}

template <typename Self>
Self& Settings<Self>::SetLoops(int loops, LoopType /*type: Restart is the only kind*/) {
  Animation* a = Target();
  if (!a) return Me();
  if (loops < -1) {
    engine::ReportError("tween: SetLoops(" + std::to_string(loops) +
                        ") is neither a count nor -1 (without end); the tween plays once.");
    loops = 1;
  }
  // 0 quietly becomes one run, -3 has been reported and also plays once, and -1 and positive
  // counts pass unchanged.
  a->loops = loops == 0 ? 1 : loops;
  return Me();
}

template <typename Self>
Self& Settings<Self>::SetUpdate(bool unscaledTime) {
  if (Animation* a = Target()) a->unscaledTime = unscaledTime;
  return Me();
}

template <typename Self>
Self& Settings<Self>::SetLink(const engine::Node& node) {
  if (Animation* a = Target()) {
    a->linked = true;
    // The bare node pointer cannot show that its node has been destroyed, so the token is stored
    // beside it.
    a->linkToken = node.LivenessToken();
    a->linkNode = &node;
  }
  return Me();
}

template <typename Self>
Self& Settings<Self>::OnComplete(std::function<void()> callback) {
  if (Animation* a = Target()) a->onComplete = std::move(callback);
  return Me();
}

// The member templates are defined in this source file, so other files link against these two
// instantiations; a further handle type needs its own line here.
template class Settings<Tween>;
template class Settings<Sequence>;

// --- Tween ---

Tween& Tween::SetRelative(bool relative) {
  // Ignored for an animation that has no track, as there is no value to be relative to.
  if (Animation* a = Target(); a && a->track) a->track->relative = relative;
  return *this;
}

// --- Sequence ---

Sequence& Sequence::AddStep(const Handle& step, bool joined) {
  if (Target()) _engine->AddStep(_slot, step, joined);
  return *this;
}

Sequence& Sequence::Append(const Handle& step) { return AddStep(step, false); }

Sequence& Sequence::Join(const Handle& step) { return AddStep(step, true); }

// A handle whose animation is gone returns silently, whereas a sequence already laid out reports
// the refusal and drops the item; what is the public method's name for that message.
Sequence& Sequence::AddItem(Item item, const char* what) {
  Animation* a = Target();
  if (!a) return *this;
  if (a->laidOut) {
    engine::ReportError(std::string("tween: Sequence::") + what + " refused: the sequence has already started.");
    return *this;
  }
  a->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Item item;
  item.kind = Item::Kind::Interval;
  // A zero or negative interval is still added, as an item of 0 seconds.
  item.seconds = seconds > 0.0f ? seconds : 0.0;
  return AddItem(std::move(item), "AppendInterval");
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Item item;
  item.kind = Item::Kind::Callback;
  item.callback = std::move(callback);
  return AddItem(std::move(item), "AppendCallback");
}

}  // namespace tween
