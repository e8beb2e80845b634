#pragma once
// Where a group of sprites is drawn: the world rectangle that holds the pictures of a subtree.
//
// Counts every SpriteRenderer under `root` (root included) that is enabled, has a picture and
// sits on a node active in the hierarchy, by its quad's four world corners. The size comes from
// the scene data: a sprite sized by its texture (no explicit size) counts by its node's world
// position alone, since only the texture cache knows its pixels. Empty when nothing counts.
// Main thread only.

#include "engine/math/Bounds.h"

namespace engine {

class Node;

Bounds SpriteBounds(const Node& root);

}  // namespace engine
