#pragma once
// Shortcuts for tweens on a node's local transform. Each is linked to the node (SetLink), so
// destroying the node, or unloading its scene, stops the tween. Chain the settings of Tween.h
// onto the result:
//   tween::RotateBy(tweens, light, -359.0f, 5.0f).SetEase(tween::Ease::Linear).SetLoops(-1);
// Positions are in the parent's space (world units, or reference pixels under a UI root);
// rotations are degrees about z, counter-clockwise.

#include "tween/Tween.h"

#include "engine/math/Vec2.h"

#include <vector>

namespace engine {
class Node;
}

namespace tween {

class TweenEngine;

Tween LocalMove(TweenEngine& tweens, engine::Node& node, engine::Vec2 to, float seconds);
// The same scale on x and y (the start value is the scale on x).
Tween Scale(TweenEngine& tweens, engine::Node& node, float to, float seconds);
Tween Scale(TweenEngine& tweens, engine::Node& node, engine::Vec2 to, float seconds);
// To the local rotation `degrees`, the plain way from the start value (no shortest turn).
Tween Rotate(TweenEngine& tweens, engine::Node& node, float degrees, float seconds);
// Turns by `degrees` from the rotation at the start; looped, from the rotation at each loop's
// start, so the turn goes on smoothly. The start is first brought into (-360, 360), which
// leaves the node's look unchanged and keeps an endless turn precise.
Tween RotateBy(TweenEngine& tweens, engine::Node& node, float degrees, float seconds);
// Along straight segments from the local position at the start through `points` (local
// positions), at constant speed along the whole path with a Linear ease.
Tween LocalPath(TweenEngine& tweens, engine::Node& node, std::vector<engine::Vec2> points,
                float seconds);

}  // namespace tween
