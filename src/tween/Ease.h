#pragma once
// Eases: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way its
// value has gone. Every ease here starts at 0, ends at 1 and never turns back, which is what a
// sequence relies on when its ease remaps the sequence's own time.

#include "engine/math/Vec2.h"

#include <cstdint>

namespace tween {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};

// The ease of a tween that was given none. A sequence without one runs its time unchanged
// (Linear), so its steps keep their own shapes.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for progress `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// The value between `from` (t = 0) and `to` (t = 1) at progress `t` (clamped to [0, 1]); exactly
// `to` at 1.
float Interpolate(Ease ease, float t, float from, float to);
engine::Vec2 Interpolate(Ease ease, float t, engine::Vec2 from, engine::Vec2 to);

}  // namespace tween
