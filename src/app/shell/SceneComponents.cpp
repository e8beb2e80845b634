/*
 * Registers the drawing, physics and battle components, using one known name of each set as the
 * sign that the set is already there.
 */
#include "app/shell/SceneComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/render/RenderComponents.h"
#include "framework/Log.h"
#include "game/GameApi.h"

namespace app {

void RegisterSceneComponents(engine::ComponentRegistry& registry, engine::Runtime& runtime) {
  if (!registry.Has("Sprite") && !engine::RegisterRenderComponents(registry))
    framework::Log::Warning("Some drawing component names were already registered; the first ones are kept.");
  // The physics step is installed under the same check as the names, so a second call with this
  // registry does not install it again.
  if (!registry.Has("Rigidbody2D")) {
    engine::RegisterPhysicsComponents(registry);
    engine::InstallPhysics(runtime);
  }
  if (!registry.Has("BricksController") && !Trevo::GameApi::RegisterBattleComponents(registry))
    framework::Log::Warning("Some battle component names were already registered; the first ones are kept.");
}

}  // namespace app
