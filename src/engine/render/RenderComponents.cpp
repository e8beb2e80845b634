/*
 * Binds four scene-data names to component classes in the given registry and folds the outcomes
 * into one result.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool RegisterRenderComponents(ComponentRegistry& registry) {
  bool ok = registry.RegisterType<SpriteRenderer>("Sprite");
  // The call stands left of && so it still runs after an earlier failure.
  ok = registry.RegisterType<Camera2D>("Camera") && ok;
  ok = registry.RegisterType<FloatingJoystick>("FloatingJoystick") && ok;
  ok = registry.RegisterType<ParticleEmitter>("ParticleEmitter") && ok;
  return ok;
}

}  // namespace engine
