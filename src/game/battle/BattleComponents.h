#pragma once
// Every gameplay behaviour of the battle and hall scenes, for the component registry that scene
// data is built with: the wall's (RegisterWallComponents), the arm's, hall's and camera's
// (RegisterArmComponents) and "BattleEffects". Returns false when one of the names was already taken (the others are
// still registered). The engine's own types (sprites, camera, joystick, physics) are registered
// by their layers.

namespace engine {
class ComponentRegistry;
}

namespace Trevo {

bool RegisterBattleComponents(engine::ComponentRegistry& registry);

}  // namespace Trevo
