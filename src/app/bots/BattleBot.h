#pragma once
// The demo bot of a battle: each frame it picks the joystick axes that steer the saw toward the
// nearest hanging brick, or toward a pickup close to the saw. A brick it has pressed on for a
// while without breaking it gets a short back-off so the next push is a new contact; a target
// it can not get to is skipped for a while. Reads the battle through the game's read-only view
// (BotView: the saw, the wall's bricks, the pickups); Decide() returns zero when no battle is up.

#include "engine/math/Vec2.h"

#include <unordered_map>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace app {

class BattleBot {
 public:
  static constexpr float PickupReach = 1.2f;
  // While the saw touches its brick it backs off now and then, so the next push is a new hit.
  static constexpr int PushFrames = 8;
  static constexpr int BackOffFrames = 4;
  static constexpr float TouchMargin = 0.3f;
  static constexpr int GiveUpFrames = 420;
  static constexpr int PickupGiveUpFrames = 120;

  // Forgets the target and the skipped bricks (a new battle).
  void Reset();
  // The joystick axes for this frame.
  engine::Vec2 Decide();

 private:
  const engine::Node* ChoosePickup(engine::Vec2 saw);
  const engine::Node* ChooseBrick(engine::Vec2 saw, const std::vector<engine::Node*>& bricks);

  const engine::Node* _target = nullptr;
  int _targetFrames = 0;
  int _backOff = 0;
  int _pushFrames = 0;
  std::unordered_map<const engine::Node*, bool> _skipped;
};

}  // namespace app
