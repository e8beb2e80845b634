/*
 * Maps a tween's progress to an eased value with tweeny's easing curves. Both public calls go
 * through one template, which deals with the two ends itself and then picks the curve, so floats
 * and vectors follow the same shape.
 */
#include "tween/Ease.h"

#include <tweeny/easing.h>

namespace tween {

namespace {

template <typename T>
T Run(Ease ease, float t, T from, T to) {
  // The ends hand back the caller's own values, so rounding inside a curve cannot leave a finished
  // tween just short of its target.
  if (!(t > 0.0f)) return from;  // NaN counts as the start
  if (t >= 1.0f) return to;
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear: return easing::linear.run(t, from, to);
    case Ease::InSine: return easing::sinusoidalIn.run(t, from, to);
    case Ease::OutSine: return easing::sinusoidalOut.run(t, from, to);
    case Ease::InOutSine: return easing::sinusoidalInOut.run(t, from, to);
    case Ease::InQuad: return easing::quadraticIn.run(t, from, to);
    case Ease::OutQuad: return easing::quadraticOut.run(t, from, to);
    case Ease::InOutQuad: return easing::quadraticInOut.run(t, from, to);
    case Ease::InCubic: return easing::cubicIn.run(t, from, to);
    case Ease::OutCubic: return easing::cubicOut.run(t, from, to);
    case Ease::InOutCubic: return easing::cubicInOut.run(t, from, to);
  }
  // Reached only by a value that is none of the enumerators; it runs straight.
  return easing::linear.run(t, from, to);
}

}  // namespace

float Evaluate(Ease ease, float t) { return Run(ease, t, 0.0f, 1.0f); }

float Interpolate(Ease ease, float t, float from, float to) { return Run(ease, t, from, to); }

engine::Vec2 Interpolate(Ease ease, float t, engine::Vec2 from, engine::Vec2 to) {
  return Run(ease, t, from, to);
}

}  // namespace tween
