/*
 * Walks a node tree depth first and grows one rectangle from the sprites it meets; an inactive or
 * destroyed node ends its whole branch.
 */
#include "engine/render/SpriteBounds.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

void AddSprites(const Node& node, Bounds& bounds) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const auto* sprite = dynamic_cast<const SpriteRenderer*>(node.ComponentAt(i));
    if (sprite == nullptr || !sprite->Enabled() || sprite->Sprite().empty()) continue;
    if (!sprite->HasExplicitSize()) {
      bounds.Add(node.WorldPosition());
      continue;
    }
    Vec2 corners[4];
    sprite->WorldCorners(sprite->Size(), corners);
    for (const Vec2& c : corners) bounds.Add(c);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) AddSprites(*node.GetChild(i), bounds);
}

}  // namespace

Bounds SpriteBounds(const Node& root) {
  Bounds bounds;
  // AddSprites tests each node's own flag on the way down, so root's ancestors are covered once
  // here.
  if (root.ActiveInHierarchy()) AddSprites(root, bounds);
  return bounds;
}

}  // namespace engine
