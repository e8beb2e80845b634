#pragma once
// The saw at the end of the arm: the only thing that damages bricks and collects pickups.
//
// When it first runs it takes its damage (atk = SawPower of the power attribute's row) and its
// size (SawSclae of the size attribute's row) and scales its node to size * 0.5 / 100 on x and y
// (100 -> 0.5). The arm asks for that as soon as it has made the head (TakeAttributes), so the
// saw is never drawn at the template's scale. Attribute upgrades act from the next battle.
//
// On a solid contact start with a node named "Block": Broke(atk) of that brick, sparks from the
// contact point (BattleEffects), then sound 10001 (gameplay group, replay-guarded). Sliding
// along a brick is one contact: one hit. The saw's collider bounces off a brick (restitution in
// RobotHead.prefab), so a saw held against the wall keeps starting new contacts.
// On a trigger contact start, by the other node's name:
//   "Bigsaw"    a battle interstitial is requested; in either answer the pickup is destroyed, the
//               saw's scale grows by 0.5 on x and y, atk becomes 999999 and UI sound 10008 plays;
//   "GemGreen", "GemBlue", "GemPurple"   one diamond of that colour, the pickup is destroyed, UI
//               sound 10003.
// Game rules kept here: a big saw takes effect once per pickup: further contacts with it while
// its request is open are ignored; once the level has ended (LevelController::HasEnded) the saw
// takes no pickups at all (no gems paid, no ad requested).
//
// Make-up: node "Gear" (the oil can and the bomb recognise the saw by that name) with a dynamic
// Rigidbody2D, a solid collider and this behaviour.
// Scene data ("type": "Gear"): no fields.
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

class UserData;

class Gear : public engine::Cloneable<Gear, engine::Behaviour> {
 public:
  static constexpr int32_t BigSawAtk = 999999;
  static constexpr float BigSawScaleStep = 0.5f;
  static constexpr int HitSoundId = 10001;
  static constexpr int GemSoundId = 10003;
  static constexpr int BigSawSoundId = 10008;

  explicit Gear(engine::Node& node) : Cloneable(node) { SetFrameHooks(false, false); }
  Gear(const Gear& other);

  // atk, size and the scale from the attribute rows (missing rows: logged, atk 1, size 100),
  // once: later calls, and Start after a call, change nothing.
  void TakeAttributes();
  // TakeAttributes().
  void Start() override { TakeAttributes(); }
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(const engine::Collision& collision) override;

  int32_t Atk() const { return atk; }
  int32_t Size() const { return size; }

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  // The big saw's award, when its request answers.
  void TakeBigsaw(engine::Node* pickup);
  void TakeGem(engine::Node& pickup, void (UserData::*pay)(int32_t));

  int32_t atk = 0;
  int32_t size = 0;
  bool _attributesTaken = false;
  // Big saws whose request is open.
  std::vector<engine::Node*> _pendingBigsaws;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Trevo
