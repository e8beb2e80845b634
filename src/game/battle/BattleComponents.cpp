/*
 * Registers the wall, arm and effects groups in turn, keeping each result in its own variable so
 * that a failure in one does not skip the next.
 */
#include "game/battle/BattleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/battle/ArmComponents.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/WallComponents.h"

namespace Trevo {

bool RegisterBattleComponents(engine::ComponentRegistry& registry) {
  const bool wall = RegisterWallComponents(registry);
  const bool arm = RegisterArmComponents(registry);
  const bool effects = registry.RegisterType<BattleEffects>("BattleEffects");
  return wall && arm && effects;
}

}  // namespace Trevo
