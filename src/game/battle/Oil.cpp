/*
 * Turns the saw's first contact into one ad request whose success and failure callbacks both lead
 * to Refill.
 */
#include "game/battle/Oil.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/battle/LevelController.h"

namespace Trevo {

void Oil::OnTriggerEnter(const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->Name() != "Gear" || isTrigger || LevelController::HasEnded()) return;
  isTrigger = true;
  // The answer can come after the can is gone; the lambda holds a bare this, and the expired token
  // keeps it from being used.
  std::weak_ptr<int> alive = _alive;
  auto refill = [this, alive] {
    if (!alive.expired()) Refill();
  };
  AdUtility::Instance().ReqBattleADInterstitial(refill, [refill](const std::string&) { refill(); });
}

void Oil::Refill() {
  // Stops a second answer from refilling again while the destroyed node still exists.
  if (GetNode().IsDestroyed()) return;
  GetScene().Destroy(GetNode());
  if (LevelController* level = LevelController::Instance())
    level->OilSuper();
  else
    framework::Log::Warning("Oil can '{0}' finds no level controller to refill.", GetNode().Path());
}

bool Oil::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace Trevo
