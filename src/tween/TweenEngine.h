#pragma once
// One tween engine: makes tweens and sequences, finds them by id, and advances them all once a
// frame. How a tween lives, loops, completes and dies is told in Tween.h.
//
// The game runs one engine for the whole run. Screens reach it through the process-wide current
// engine (Attach once at start-up, Current() anywhere after); the frame drives it through
// RuntimeHook.h. Main thread only.

#include "tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/math/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tween {

namespace detail {
// The value type a getter gives for `Object`.
template <typename Object, typename Getter>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&, Object&>>;
}  // namespace detail

class TweenEngine {
 public:
  TweenEngine();
  // Drops every tween without running anything; stops being the current engine if it was.
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // --- the current engine of the process ---
  // Makes `engine` the one Current() gives; nullptr detaches. The application attaches its
  // engine before the first frame, test fixtures their own.
  static void Attach(TweenEngine* engine) { s_Current = engine; }
  static bool IsAttached() { return s_Current != nullptr; }
  // The attached engine. Attach must have been called.
  static TweenEngine& Current();

  // --- making tweens ---
  // Moves the value behind `getter`/`setter` to `end` over `seconds` (negative or NaN: reported,
  // 0). A duration of 0 writes the end value at the first update.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
  Tween To(std::function<engine::Vec2()> getter, std::function<void(engine::Vec2)> setter,
           engine::Vec2 end, float seconds);
  // The same on a member of `target`: getter and setter are anything std::invoke takes with
  // the target, such as member function pointers:
  //   tweens.To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1.0f, 0.3f);
  // A target that is an engine::Node or a component links the tween to its node (SetLink).
  // `target` must outlive the tween or be linked.
  template <typename Object, typename Getter, typename Setter>
  Tween To(Object& target, Getter getter, Setter setter, detail::ValueOf<Object, Getter> end,
           float seconds);
  // Straight segments from the start value through `points` in order, at constant speed along
  // the whole path (with a Linear ease) over `seconds`.
  Tween Path(std::function<engine::Vec2()> getter, std::function<void(engine::Vec2)> setter,
             std::vector<engine::Vec2> points, float seconds);
  // An empty sequence; see Sequence in Tween.h.
  Sequence CreateSequence();

  // --- control by id ---
  // These match top-level tweens and sequences (not the steps inside a sequence) that are still
  // active, and return how many they acted on. Kill: see "killed" in Tween.h.
  int Kill(std::string_view id, bool complete = false);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  // An active tween carries the id; paused ones count.
  bool IsTweening(std::string_view id) const;
  int KillAll(bool complete = false);
  // Active top-level tweens and sequences.
  std::size_t ActiveCount() const;

  // --- the clock ---
  // Advances every playing tween by the frame's game seconds, or by its real seconds for those
  // on unscaled time (negative or NaN counts as 0), in the order they were made. Tweens made
  // during the call first move at the next one. Once a frame; not from inside a tween callback.
  // Allocates nothing once the running tweens have all started.
  void Update(float gameDeltaSeconds, float unscaledDeltaSeconds);

 private:
  friend class Handle;
  template <typename>
  friend class Settings;
  friend class Tween;
  friend class Sequence;

  std::uint32_t NewAnimation();
  detail::Animation* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  detail::Animation& At(std::uint32_t slot) const { return *_slots[slot]; }
  template <typename HandleType>
  HandleType HandleOf(std::uint32_t slot);

  bool KillAnimation(detail::Animation& a, bool complete);
  void SetPaused(detail::Animation& a, bool paused);
  bool AddStep(std::uint32_t sequence, const Handle& step, bool joined);

  // Runs a top-level animation to `elapsed` (or to its end), catching what its code throws.
  void Run(detail::Animation& root, bool toEnd);
  // Moves `a` (which is `root` or inside it) to `t` seconds since it was (re)started, delay
  // included. false: the root was stopped meanwhile (killed, paused, asked to complete), so
  // the caller stops at once.
  bool Goto(detail::Animation& a, detail::Animation& root, double t, bool toEnd);
  bool BeginLoop(detail::Animation& a, detail::Animation& root);
  bool PlayLoopTo(detail::Animation& a, detail::Animation& root, double at);
  // A sequence's steps to `time` of its own (eased) time, with no step boundary before it.
  bool RunStepsTo(detail::Animation& sequence, detail::Animation& root, double time);
  // May `a`'s target be touched? A dead link of the root kills it; one of a step skips it.
  bool CanTouch(detail::Animation& a, detail::Animation& root);
  static bool Stopped(const detail::Animation& root);
  // Places a sequence's steps in time (and its inner sequences'), once, at its start.
  void Layout(detail::Animation& sequence);
  double Span(detail::Animation& a);

  void Free(std::uint32_t slot);
  void RemoveFinished();

  std::vector<std::unique_ptr<detail::Animation>> _slots;
  std::vector<std::uint32_t> _free;    // slots to reuse; capacity kept at _slots.size()
  std::vector<std::uint32_t> _active;  // top-level animations in the order they were made
  bool _updating = false;

  static inline TweenEngine* s_Current = nullptr;
};

template <typename Object, typename Getter, typename Setter>
Tween TweenEngine::To(Object& target, Getter getter, Setter setter,
                      detail::ValueOf<Object, Getter> end, float seconds) {
  using Value = detail::ValueOf<Object, Getter>;
  static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, engine::Vec2>,
                "TweenEngine::To: the getter must give a float or an engine::Vec2");
  Object* object = &target;
  Tween tween = To(std::function<Value()>([object, getter] { return std::invoke(getter, *object); }),
                   std::function<void(Value)>([object, setter](Value v) { std::invoke(setter, *object, v); }),
                   end, seconds);
  if constexpr (std::is_base_of_v<engine::Node, Object>) {
    tween.SetLink(target);
  } else if constexpr (std::is_base_of_v<engine::Component, Object>) {
    tween.SetLink(target.GetNode());
  }
  return tween;
}

}  // namespace tween
