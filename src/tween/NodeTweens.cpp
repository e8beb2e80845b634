/*
 * Expresses moves, scales, turns and paths of a node as tweens by giving the engine access to its
 * local transform, so the start value is read from the node.
 */
#include "tween/NodeTweens.h"

#include "tween/TweenEngine.h"

#include "engine/core/Node.h"

#include <cmath>
#include <utility>

namespace tween {

using engine::Node;
using engine::Vec2;

Tween LocalMove(TweenEngine& tweens, Node& node, Vec2 to, float seconds) {
  return tweens.To(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}

Tween Scale(TweenEngine& tweens, Node& node, float to, float seconds) {
  // A node scaled (2, 1) starts from 2, so its y takes the value of x at the first write.
  return tweens.To(
      node, [](const Node& n) { return n.LocalScale().x; },
      [](Node& n, float s) { n.SetLocalScale({s, s}); }, to, seconds);
}

Tween Scale(TweenEngine& tweens, Node& node, Vec2 to, float seconds) {
  return tweens.To(node, &Node::LocalScale, &Node::SetLocalScale, to, seconds);
}

Tween Rotate(TweenEngine& tweens, Node& node, float degrees, float seconds) {
  return tweens.To(node, &Node::LocalRotation, &Node::SetLocalRotation, degrees, seconds);
}

Tween RotateBy(TweenEngine& tweens, Node& node, float degrees, float seconds) {
  // fmod keeps the sign: a turn that ended at -717 is read back as -357, and a further -359 aims
  // at -716, so the angle does not grow loop after loop.
  return tweens
      .To(
          node, [](const Node& n) { return std::fmod(n.LocalRotation(), 360.0f); },
          &Node::SetLocalRotation, degrees, seconds)
      .SetRelative();
}

Tween LocalPath(TweenEngine& tweens, Node& node, std::vector<Vec2> points, float seconds) {
  Node* target = &node;
  // Path gets bare functions holding the node's address, so the link is what stops them when the
  // node goes.
  return tweens
      .Path([target] { return target->LocalPosition(); }, [target](Vec2 p) { target->SetLocalPosition(p); },
            std::move(points), seconds)
      .SetLink(node);
}

}  // namespace tween
