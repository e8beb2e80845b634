/*
 * Spins a coin with torque in each physics step and, on contact with the recycling collider,
 * returns it to the pool, or destroys it when no pool exists.
 */
#include "game/battle/Gold.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Log.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/ObjectPool.h"

namespace Trevo {

void Gold::Start() {
  // Cached for FixedUpdate; while it is null no torque is applied, but contacts still recycle the
  // coin.
  rb = GetNode().GetComponent<engine::Rigidbody2D>();
  if (rb == nullptr) framework::Log::Warning("Coin '{0}' has no Rigidbody2D; it does not roll.", GetNode().Path());
}

void Gold::FixedUpdate() {
  if (rb != nullptr) rb->AddTorque(SpinTorque);
}

void Gold::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->Name() != RecycleName) return;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->despawn(GetNode());
  else
    GetScene().Destroy(GetNode());
  SoundExtension::PlaySound(RecycleSoundId);
}

bool Gold::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace Trevo
