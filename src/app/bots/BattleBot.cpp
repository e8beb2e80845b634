/*
 * Chooses the saw's direction one frame at a time. Decide prefers a pickup in reach to a brick,
 * counts the frames spent on the same target, and turns the offset to it into a unit vector,
 * reversed during a back-off. _target and _skipped last between calls, but their pointers are only
 * compared with nodes from the current lists, so a node that has left the battle is not
 * dereferenced.
 */
#include "app/bots/BattleBot.h"

#include "engine/core/Node.h"
#include "game/GameApi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using Trevo::BotView::IsHanging;

void BattleBot::Reset() {
  _target = nullptr;
  _targetFrames = 0;
  _backOff = 0;
  _skipped.clear();
}

engine::Vec2 BattleBot::Decide() {
  const std::optional<Trevo::BotView::Saw> current = Trevo::BotView::CurrentSaw();
  if (!current) return {};
  const engine::Vec2 saw = current->position;

  const engine::Node* target = ChoosePickup(saw);
  bool pickup = target != nullptr;
  if (!pickup) target = ChooseBrick(saw, Trevo::BotView::Bricks());
  if (target == nullptr) return {};
  if (target != _target) {
    _target = target;
    _targetFrames = 0;
    _pushFrames = 0;
    _backOff = 0;
  }
  ++_targetFrames;
  // A brick is given up on its 421st frame as the target, a pickup on its 121st. That frame
  // returns zero axes, and the next call chooses afresh.
  if (_targetFrames > (pickup ? PickupGiveUpFrames : GiveUpFrames)) {
    _skipped[target] = true;
    _target = nullptr;
    return {};
  }
  engine::Vec2 d{target->WorldPosition().x - saw.x, target->WorldPosition().y - saw.y};
  const float length = std::hypot(d.x, d.y);
  // So close to the target there is no useful direction, and the division below needs a length
  // that is not zero.
  if (length < 1e-4f) return {};
  d = {d.x / length, d.y / length};
  const bool touching = length < current->radius + TouchMargin;
  // The contact frames need not be consecutive. On the eighth, _backOff becomes 4 and the bot
  // steers away for four frames, this one included.
  if (!pickup && touching && ++_pushFrames >= PushFrames) {
    _pushFrames = 0;
    _backOff = BackOffFrames;
  }
  if (_backOff > 0) {
    --_backOff;
    return {-d.x, -d.y};
  }
  return d;
}

const engine::Node* BattleBot::ChoosePickup(engine::Vec2 saw) {
  const engine::Node* best = nullptr;
  // Starting from the reach rather than from infinity makes the search a filter too: a pickup at
  // 1.2 or farther is not chosen.
  float bestDistance = PickupReach;
  const std::size_t count = Trevo::BotView::PickupCount();
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Node* prop = Trevo::BotView::Pickup(i);
    if (prop == nullptr || _skipped.count(prop) != 0) continue;
    const float d = engine::Distance(prop->WorldPosition(), saw);
    if (d < bestDistance) {
      bestDistance = d;
      best = prop;
    }
  }
  return best;
}

const engine::Node* BattleBot::ChooseBrick(engine::Vec2 saw, const std::vector<engine::Node*>& bricks) {
  // Keep pushing the current brick while it hangs: switching every frame makes the saw dither.
  if (_target != nullptr && _skipped.count(_target) == 0) {
    for (const engine::Node* b : bricks)
      if (b == _target && IsHanging(b)) return b;
  }
  const engine::Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  bool anyHanging = false;
  for (const engine::Node* b : bricks) {
    if (!IsHanging(b)) continue;
    // Set before the skip test, so that "bricks hang but all are skipped" can be told from "none
    // hangs".
    anyHanging = true;
    if (_skipped.count(b) != 0) continue;
    const float d = engine::Distance(b->WorldPosition(), saw);
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  // Everything left was given up on once: try them all again.
  if (best == nullptr && anyHanging && !_skipped.empty()) {
    _skipped.clear();
    // Recurses once at most: the set is empty now, so the second pass cannot come back here.
    return ChooseBrick(saw, bricks);
  }
  return best;
}

}  // namespace app
