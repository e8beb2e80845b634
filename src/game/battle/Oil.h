#pragma once
// An oil can on the wall. When the saw (a node named "Gear") first passes through it, a battle
// interstitial is requested; in either answer the can is destroyed and the level controller
// refills the tank and pauses the burn for 10 s (OilSuper). Later contacts are ignored, so a can
// gives one refill; so are contacts once the level has ended (no ad, no refill).
//
// Template make-up (Oil.prefab): node "Oil" with a Sprite, a trigger collider and this behaviour.
// Scene data ("type": "Oil"): no fields.
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {
struct LoadContext;
}

namespace Trevo {

class Oil : public engine::Cloneable<Oil, engine::Behaviour> {
 public:
  explicit Oil(engine::Node& node) : Cloneable(node) { SetFrameHooks(false, false); }
  // A copy is untouched, with a token of its own.
  Oil(const Oil& other) : Cloneable(other) {}

  void OnTriggerEnter(const engine::Collision& collision) override;

  // The saw has touched the can.
  bool IsTriggered() const { return isTrigger; }

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void Refill();

  bool isTrigger = false;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Trevo
