#pragma once
// Conversions between engine and Box2D values; internal to the physics layer.

#include "engine/math/Vec2.h"

#include <box2d/box2d.h>

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// What every kind of Box2D joint definition takes from a joint's frame (Joint2D::Frame): the two
// bodies, the local anchors, the reference angle and whether the bodies collide.
template <typename Def, typename Frame>
void FillJointDef(Def& def, const Frame& frame) {
  def.bodyA = frame.bodyA;
  def.bodyB = frame.bodyB;
  def.localAnchorA = ToB2(frame.localAnchorA);
  def.localAnchorB = ToB2(frame.localAnchorB);
  def.referenceAngle = frame.referenceAngle;
  def.collideConnected = frame.collideConnected;
}

}  // namespace engine::physics
