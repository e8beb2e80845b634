#pragma once
// Conversions between engine and Box2D values; internal to the physics layer.

#include "engine/math/Vec2.h"

#include <box2d/box2d.h>

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine::physics
