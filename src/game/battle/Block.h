#pragma once
// One brick of the wall. It hangs on its fixed joint (held to the world where it was placed)
// until the saw has taken its hit points; then the joint lets go, the level counts it, and it
// falls. When it reaches the trigger zone named "Airwall" below the wall it leaves the wall's
// list, goes back to the pool and a coin is spawned at (-2.54, -2.2) and pushed sideways by a
// continuous force (k, 0), k a whole number drawn from -4..3.
//
// Hit points are the level's BrickBlood, taken when the brick first runs (so a brick's hp is
// that of the level current then). Every hit marks the level busy for the oil burn, also a hit
// on a brick that is already falling; a broken brick is counted once. A hit on a hanging brick
// darkens it by the share of hit points lost: its tint times damageShade + (1 - damageShade) *
// hp / BrickBlood. The brick that breaks shows a coin pop (BattleEffects).
//
// Template make-up (Block.prefab): node "Block" with a Sprite, a dynamic Rigidbody2D, a
// BoxCollider2D (0.18 x 0.18, in a collision category that bricks do not collide with), an
// enabled FixedJoint2D with no connected body, and this behaviour.
//
// Scene data ("type": "Block"):
//   "gold": "Gold"        template name of the coin a recycled brick turns into
//   "damageShade": 0.45   brightness of a brick with no hit points left (0..1; 1 shows nothing)
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

class Block : public engine::Cloneable<Block, engine::Behaviour> {
 public:
  // Where every coin of a recycled brick appears, world units.
  static constexpr engine::Vec2 CoinSpawnPoint{-2.54f, -2.2f};
  // Name of the recycling zone below the wall.
  static constexpr const char* RecycleZoneName = "Airwall";

  // A brick has no per-frame work: it reacts to contacts only.
  explicit Block(engine::Node& node) : Cloneable(node) { SetFrameHooks(false, false); }

  // --- scene data ---
  const engine::Node* gold = nullptr;
  float damageShade = 0.45f;

  // hp = BrickBlood of the current level (1 when the row is missing, logged).
  void Start() override;
  // Marks the brick broken without touching hp (the bomb uses it).
  void SetBroked();
  // Takes `atk` hit points (the saw's); at 0 or below, on a brick not yet broken: releases the
  // joint, tells the level controller, marks it broken.
  void Broke(int32_t atk);
  // The recycling rule, for the "Airwall" zone only.
  void OnTriggerEnter(const engine::Collision& collision) override;
  // Leaves the wall's list, goes back to the pool and spawns the brick's coin: what reaching the
  // zone does. The wall also calls it for a loose brick that fell out of the battle.
  void Recycle();

  bool IsBroke() const { return isBroke; }
  int32_t Hp() const { return hp; }

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  // The tint by the hit points left.
  void ShowDamage();

  bool isBroke = false;
  int32_t hp = 0;
  int32_t _maxHp = 0;
  bool _damageShown = false;
  engine::Color _colorUnhurt;
};

}  // namespace Trevo
