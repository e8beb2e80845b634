#include "app/bots/BattleBot.h"

#include "engine/Node.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/battle/Tnt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

bool IsHanging(const engine::Node* brick) {
  if (brick == nullptr || brick->IsDestroyed() || !brick->ActiveInHierarchy()) return false;
  const auto* joint = brick->GetComponent<engine::FixedJoint2D>();
  return joint != nullptr && joint->IsEnabled();
}


void BattleBot::Reset() {
  _target = nullptr;
  _targetFrames = 0;
  _backOff = 0;
  _skipped.clear();
}

engine::Vec2 BattleBot::Decide() {
  Trevo::RobotArm* arm = Trevo::RobotArm::Instance();
  Trevo::BricksController* wall = Trevo::BricksController::Instance();
  if (arm == nullptr || arm->GearRb == nullptr || wall == nullptr) return {};
  const engine::Vec2 saw = arm->GearRb->Position();

  const engine::Node* target = ChoosePickup(saw);
  bool pickup = target != nullptr;
  if (!pickup) target = ChooseBrick(saw, wall->GetBrickList());
  if (target == nullptr) return {};
  if (target != _target) {
    _target = target;
    _targetFrames = 0;
    _pushFrames = 0;
    _backOff = 0;
  }
  ++_targetFrames;
  if (_targetFrames > (pickup ? PickupGiveUpFrames : GiveUpFrames)) {
    _skipped[target] = true;
    _target = nullptr;
    return {};
  }
  engine::Vec2 d{target->WorldPosition().x - saw.x, target->WorldPosition().y - saw.y};
  const float length = std::hypot(d.x, d.y);
  if (length < 1e-4f) return {};
  d = {d.x / length, d.y / length};
  const bool touching = length < SawRadius(*arm->GearRb) + TouchMargin;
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

float BattleBot::SawRadius(const engine::Rigidbody2D& saw) {
  const auto* circle = saw.GetNode().GetComponent<engine::CircleCollider2D>();
  if (circle == nullptr) return 0.4f;
  const engine::Vec2 scale = saw.GetNode().LossyScale();
  return circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

const engine::Node* BattleBot::ChoosePickup(engine::Vec2 saw) {
  Trevo::LevelController* level = Trevo::LevelController::Instance();
  if (level == nullptr || level->propsRoot == nullptr) return nullptr;
  const engine::Node* best = nullptr;
  float bestDistance = PickupReach;
  for (std::size_t i = 0; i < level->propsRoot->ChildCount(); ++i) {
    const engine::Node* prop = level->propsRoot->GetChild(i);
    if (prop->IsDestroyed() || !prop->ActiveInHierarchy() || _skipped.count(prop) != 0) continue;
    // A bomb that has gone off stays in the scene while its effect plays: nothing to fetch.
    if (const auto* bomb = prop->GetComponent<Trevo::Tnt>(); bomb != nullptr && bomb->IsTriggered()) continue;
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
    return ChooseBrick(saw, bricks);
  }
  return best;
}

}  // namespace app
