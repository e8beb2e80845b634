#pragma once
// A coin: the body a recycled brick turns into. It spins and rolls (a continuous torque of -5,
// clockwise, every physics step) until it hits the collider named "Recycle"; then it goes back
// to the pool and sound 10009 plays (gameplay group, replay-guarded). Its money was paid when
// the brick broke. A coin that never reaches "Recycle" keeps rolling for the rest of the battle.
//
// Template make-up (Gold.prefab): node "Gold" with a Sprite, a dynamic Rigidbody2D, a
// CircleCollider2D and this behaviour. The collider's mask leaves out the coins' own category:
// hundreds of coins roll at once after a big cut, in a stream rather than a pile of contacts
// (README, Performance).
// Scene data ("type": "Gold"): no fields.
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
class Rigidbody2D;
}  // namespace engine

namespace Trevo {

class Gold : public engine::Cloneable<Gold, engine::Behaviour> {
 public:
  static constexpr float SpinTorque = -5.0f;
  static constexpr int RecycleSoundId = 10009;
  static constexpr const char* RecycleName = "Recycle";

  explicit Gold(engine::Node& node) : Cloneable(node) { SetFrameHooks(false, true); }
  // A copy looks its own body up when it first runs.
  Gold(const Gold& other) : Cloneable(other) {}

  // rb = the node's own Rigidbody2D (a warning when there is none).
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  engine::Rigidbody2D* rb = nullptr;
};

}  // namespace Trevo
