#pragma once
// A bomb on the wall. When the saw (a node named "Gear") passes through it, a battle
// interstitial is requested; in either answer the bomb goes off (GetAward):
// - every brick of the wall's list within 1.0 world unit of the bomb (distance <= 1.0) whose
//   fixed joint is still enabled is released, pushed once by the continuous force 10 * d (d =
//   brick position - bomb position, so further bricks are thrown harder), marked broken and
//   counted by the level controller (coins, progress, maybe the win), with a coin pop
//   (BattleEffects). Hit points are not looked at and the oil burn's busy counter is not touched;
// - the bomb's sprite and box collider are switched off, child 0 (the explosion) is shown and
//   plays its frames once, child 1 (the idle effect) is hidden; the view shakes and sparks fly
//   (BattleEffects); UI sound 10002 plays.
// Game rules kept here: a bomb goes off once: contacts after the first (also while its request is
// open) are ignored; once the level has ended a bomb ignores the saw (no ad requested).
//
// Template make-up (Tnt.prefab): node "Tnt" with a Sprite, a trigger BoxCollider2D and this
// behaviour; child 0 the explosion (inactive, a Sprite), child 1 the idle effect.
// Scene data ("type": "Tnt"), every key optional:
//   "explodeFrames": ["Assets/.../bomb_explode_0.png", ...]   pictures child 0 shows in turn
//   "frameSeconds": 0.06                                      game seconds per picture (> 0)
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
}

namespace Trevo {

class Tnt : public engine::Cloneable<Tnt, engine::Behaviour> {
 public:
  static constexpr float BlastRadius = 1.0f;
  static constexpr float BlastForce = 10.0f;
  static constexpr int ExplodeSoundId = 10002;

  explicit Tnt(engine::Node& node) : Cloneable(node) {}
  // A copy is armed, with a token of its own.
  Tnt(const Tnt& other);

  void OnTriggerEnter(const engine::Collision& collision) override;
  // The blast (see above); runs once, later calls do nothing.
  void GetAward();
  // Plays the explosion's frames.
  void Update() override;

  // The saw has set the bomb off (its request may still be open).
  bool IsTriggered() const { return _triggered; }
  bool HasExploded() const { return _exploded; }

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  std::vector<std::string> _explodeFrames;
  float _frameSeconds = 0.06f;

  bool _triggered = false;
  bool _exploded = false;
  bool _playing = false;
  float _playTime = 0.0f;
  std::size_t _shownFrame = 0;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Trevo
