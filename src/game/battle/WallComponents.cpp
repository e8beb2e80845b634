/*
 * Connects the wall's behaviours to the names scene files use for them, and gives those behaviours
 * a common source of random numbers. Registration runs through the whole list and reports one
 * combined result.
 */
#include "game/battle/WallComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/math/Random.h"
#include "framework/Log.h"
#include "game/battle/Block.h"
#include "game/battle/BricksController.h"
#include "game/battle/Gear.h"
#include "game/battle/Gold.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/Oil.h"
#include "game/battle/Tnt.h"
#include "game/entry/Engine.h"

namespace Trevo {

bool RegisterWallComponents(engine::ComponentRegistry& registry) {
  bool ok = true;
  // The call stands left of && so that it still runs after an earlier failure; with ok first,
  // short-circuiting would skip the remaining types.
  ok = registry.RegisterType<ObjectPool>("ObjectPool") && ok;
  ok = registry.RegisterType<BricksController>("BricksController") && ok;
  ok = registry.RegisterType<Block>("Block") && ok;
  ok = registry.RegisterType<LevelController>("LevelController") && ok;
  ok = registry.RegisterType<Gear>("Gear") && ok;
  ok = registry.RegisterType<Gold>("Gold") && ok;
  ok = registry.RegisterType<Oil>("Oil") && ok;
  ok = registry.RegisterType<Tnt>("Tnt") && ok;
  return ok;
}

namespace wall {

engine::Random& Random(const engine::Component& self) {
  if (Trevo::Engine::IsAttached()) return Trevo::Engine::Runtime().GetRandom();
  if (engine::Runtime* runtime = self.GetRuntime()) return runtime->GetRandom();
  static bool s_reported = false;
  // Static, so successive draws continue one sequence; a generator built on each call would start
  // over with the same number.
  static engine::Random s_fallback;
  if (!s_reported) {
    s_reported = true;
    framework::Log::Error("The wall has no engine runtime; its random numbers come from a fixed seed.");
  }
  return s_fallback;
}

}  // namespace wall

}  // namespace Trevo
