/*
 * Runs a brick from its first hit to its return to the pool. Broke takes hit points and darkens
 * the tint until none are left, then frees the joint, counts the brick and hands it to the wall's
 * loose list through SetBroked. Touching the recycling zone, or the wall finding the brick too far
 * down, leads to Recycle, which takes it out of play and makes its coin.
 */
#include "game/battle/Block.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/math/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Log.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WallComponents.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"

#include <algorithm>

namespace Trevo {

void Block::Start() {
  if (const Config::Level* row = BattleData::Instance().GetLevelCfg()) {
    hp = row->BrickBlood();
  } else {
    framework::Log::Error("Brick '{0}' has no level row; it breaks at the first hit.", GetNode().Path());
    hp = 1;
  }
  _maxHp = hp;
}

void Block::Broke(int32_t atk) {
  // Subtracted before the isBroke test, so hits on a falling brick still lower hp, which can go
  // below 0.
  hp -= atk;
  LevelController* level = LevelController::Instance();
  if (level != nullptr) level->Hit();
  if (isBroke) return;
  ShowDamage();
  if (hp > 0) return;
  // Without this the joint would keep holding the broken brick in the wall.
  if (auto* joint = GetNode().GetComponent<engine::FixedJoint2D>()) joint->SetEnabled(false);
  if (level != nullptr)
    level->Broke();
  else
    framework::Log::Warning("Brick '{0}' broke with no level controller to count it.", GetNode().Path());
  // SetBroked neither counts the brick nor shows the coin pop; both happen only on this path.
  SetBroked();
  if (BattleEffects* effects = BattleEffects::Instance()) effects->CoinPaid(GetNode().WorldPosition());
}

void Block::ShowDamage() {
  auto* sprite = GetNode().GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr || _maxHp <= 0) return;
  // The tint is saved at the first hit because each shade is worked out from the unhurt colour;
  // shading the current colour would darken it again on top of earlier hits.
  if (!_damageShown) {
    _colorUnhurt = sprite->Color();  // the wall's tint, set when the brick was placed
    _damageShown = true;
  }
  // With 4 of 10 hit points left and damageShade 0.45, left is 0.4 and shade is 0.45 + 0.55 * 0.4
  // = 0.67. An overkill hit clamps to 0 and shows damageShade itself.
  const float left = static_cast<float>(std::clamp(hp, 0, _maxHp)) / static_cast<float>(_maxHp);
  const float shade = damageShade + (1.0f - damageShade) * left;
  sprite->SetColor(engine::Color(_colorUnhurt.r * shade, _colorUnhurt.g * shade, _colorUnhurt.b * shade, _colorUnhurt.a));
}

void Block::SetBroked() {
  if (isBroke) return;
  isBroke = true;
  if (BricksController* wall = BricksController::Instance()) wall->Loosen(GetNode());
}

void Block::OnTriggerEnter(const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->Name() != RecycleZoneName) return;
  Recycle();
}

void Block::Recycle() {
  engine::Node& self = GetNode();
  // The brick leaves the wall's lists first, so they hold no pointer to a node that is pooled or
  // destroyed.
  if (BricksController* wall = BricksController::Instance()) wall->Remove(&self);

  ObjectPool* pool = ObjectPool::Instance();
  if (pool == nullptr) {
    framework::Log::Warning("Brick '{0}' finds no object pool; it is destroyed.", self.Path());
    GetScene().Destroy(self);
  } else {
    pool->despawn(self);
  }

  if (gold == nullptr) {
    framework::Log::Warning("Brick '{0}' has no coin template; no coin is made.", self.Path());
    return;
  }
  engine::Node* coin = nullptr;
  if (pool != nullptr) {
    coin = &pool->spawn(*gold, CoinSpawnPoint);
  } else {
    // Without a pool the coin gets its template's name and its position here, as the wall does for
    // its bricks.
    coin = &GetScene().Instantiate(*gold);
    coin->SetName(gold->Name());
    coin->SetWorldPosition(CoinSpawnPoint);
  }
  // The upper bound is exclusive, so k runs from -4 to 3, and 0 gives no push.
  const int k = wall::Random(*this).Range(-4, 4);
  if (auto* body = coin->GetComponent<engine::Rigidbody2D>())
    body->AddForce(engine::Vec2{static_cast<float>(k), 0.0f});
  else
    framework::Log::Warning("Coin '{0}' has no Rigidbody2D to push.", coin->Path());
}

bool Block::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"gold", "damageShade"}, error) ||
      !engine::fields::ReadTemplate(fields, "gold", context, gold, error) ||
      !engine::fields::Read(fields, "damageShade", damageShade, error))
    return false;
  // Written as a negated range so that NaN fails too.
  if (!(damageShade >= 0.0f && damageShade <= 1.0f)) {
    error = "key 'damageShade': expected a brightness from 0 to 1";
    return false;
  }
  return true;
}

}  // namespace Trevo
