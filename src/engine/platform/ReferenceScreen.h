#pragma once
// The screen the game is laid out for: a phone held upright, 1080 x 1920 reference pixels.
// Every form, the world camera's canvas, the pointer, the ads' overlay and the headless frame
// are in these units; a window of another size shows them scaled to fit, letterboxed. Which
// way y points is up to each user (the UI and the pointer: up from the bottom; the renderer:
// down from the top).

#include "engine/math/Vec2.h"

namespace engine {

inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
inline constexpr Vec2 kReferenceSize{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};

}  // namespace engine
