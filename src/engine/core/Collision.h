#pragma once
// What a behaviour learns about a contact. The physics layer fills it after the step that made
// the contact; `other` stays valid at least until the end of the frame.

#include "engine/math/Vec2.h"

namespace engine {

class Node;

struct Collision {
  Node* other = nullptr;      // the node on the other side of the contact
  Vec2 point;                 // a contact point in world units (the body position for triggers)
  Vec2 relativeVelocity;      // other's velocity minus ours, world units per second
};

}  // namespace engine
