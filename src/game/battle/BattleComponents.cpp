#include "game/battle/BattleComponents.h"

#include "game/battle/ArmComponents.h"
#include "game/battle/WallComponents.h"

namespace Trevo {

bool RegisterBattleComponents(engine::ComponentRegistry& registry) {
  const bool wall = RegisterWallComponents(registry);
  const bool arm = RegisterArmComponents(registry);
  return wall && arm;
}

}  // namespace Trevo
