// The battle's dump section (GameApi::Dump::Level).

#include "game/GameApi.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteBounds.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/data/BattleData.h"

#include <limits>

namespace Trevo::GameApi::Dump {
namespace {

nlohmann::json Point(engine::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

nlohmann::json Edges(const engine::Bounds& r) {
  // A null tells the reader that there is nothing to measure, which four zeros could not.
  if (r.empty) return nullptr;
  return {{"left", r.left}, {"bottom", r.bottom}, {"right", r.right}, {"top", r.top}};
}

}  // namespace

nlohmann::json Level(const engine::Runtime& runtime) {
  LevelController* level = LevelController::Instance();
  BricksController* wall = BricksController::Instance();
  // Both controllers are needed for the figures below; without either the whole section is null.
  // The arm and the camera are optional and only turn their own entries into null.
  if (level == nullptr || wall == nullptr) return nullptr;
  RobotArm* arm = RobotArm::Instance();
  const engine::Rigidbody2D* saw = arm != nullptr ? arm->GearRb : nullptr;
  int hanging = 0;
  engine::Bounds wallBounds;
  const engine::Node* nearest = nullptr;
  // Starting from the largest float lets the first measured brick win the comparison.
  float nearestDistance = std::numeric_limits<float>::max();
  for (const engine::Node* b : wall->GetBrickList()) {
    // Bricks that do not hang are left out of the count, the wall's edges and the nearest search,
    // so "hanging" may be lower than "brickCount".
    if (!BotView::IsHanging(b)) continue;
    ++hanging;
    wallBounds.Add(engine::SpriteBounds(*b));
    // Comes after the count and the bounds on purpose: those need no saw, only the distance does.
    if (saw == nullptr) continue;
    // The strict comparison keeps the earlier brick on a tie: distances 4, 2.5, 2.5 pick the
    // second brick.
    if (const float d = engine::Distance(b->WorldPosition(), saw->Position()); d < nearestDistance) {
      nearestDistance = d;
      nearest = b;
    }
  }
  engine::Bounds robotBounds;
  if (arm != nullptr) {
    // The arm's own bounds replace the initial value; RobotRoot, when set, then widens them.
    robotBounds = engine::SpriteBounds(arm->GetNode());
    if (arm->RobotRoot != nullptr) robotBounds.Add(engine::SpriteBounds(*arm->RobotRoot));
  }
  const engine::Camera2D* camera = engine::Camera2D::Main(runtime);
  // The optional entries spell out nlohmann::json() because both arms of a conditional need a
  // common type; a default-made json is null, so the key stays present.
  return {{"number", BattleData::Instance().CurrentLevel()},
          {"brickCount", wall->GetBrickCount()},
          {"brokeNum", level->BrokeNum()},
          {"oilNum", level->OilNum()},
          {"oilAll", level->OilAll()},
          {"oilUsing", level->OilUsing()},
          {"hanging", hanging},
          {"ended", level->IsEnded()},
          {"saw", saw != nullptr ? Point(saw->Position()) : nlohmann::json()},
          {"sawShown", saw != nullptr ? Point(saw->DrawnPosition()) : nlohmann::json()},
          {"nearestBrick", nearest != nullptr ? Point(nearest->WorldPosition()) : nlohmann::json()},
          {"view", camera != nullptr ? Edges(camera->ViewRect()) : nlohmann::json()},
          {"wall", Edges(wallBounds)},
          {"robot", Edges(robotBounds)}};
}

}  // namespace Trevo::GameApi::Dump
