/*
 * Ties physics to a runtime's fixed-step phases and its component types to a registry. One hook
 * makes missing worlds and steps them, which records contacts; the other delivers those
 * afterwards.
 */
#include "engine/physics/PhysicsSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsHooks InstallPhysics(Runtime& runtime) {
  PhysicsHooks hooks;
  // Both hooks keep this address, so the runtime must not move while they are installed.
  Runtime* rt = &runtime;
  hooks.step = runtime.AddHook(FramePhase::PhysicsStep, [rt] {
    // Has to precede the loop: Find only looks a world up, so a scene whose first components still
    // wait would miss this step.
    PhysicsWorld::EnsureWorlds(*rt);
    const float dt = rt->GetTime().FixedDeltaTime();
    for (std::size_t i = 0; i < rt->SceneCount(); ++i)
      if (Scene* s = rt->GetScene(i))
        if (PhysicsWorld* w = PhysicsWorld::Find(*s)) w->Step(dt);
  });
  hooks.dispatch = runtime.AddHook(FramePhase::AfterPhysicsStep, [rt] {
    for (std::size_t i = 0; i < rt->SceneCount(); ++i)
      if (Scene* s = rt->GetScene(i))
        if (PhysicsWorld* w = PhysicsWorld::Find(*s)) w->DispatchContacts();
  });
  return hooks;
}

bool RegisterPhysicsComponents(ComponentRegistry& registry) {
  bool ok = true;
  // The call stands left of && so that one failed registration does not skip the later ones.
  ok = registry.RegisterType<Rigidbody2D>("Rigidbody2D") && ok;
  ok = registry.RegisterType<BoxCollider2D>("BoxCollider2D") && ok;
  ok = registry.RegisterType<CircleCollider2D>("CircleCollider2D") && ok;
  ok = registry.RegisterType<PolygonCollider2D>("PolygonCollider2D") && ok;
  ok = registry.RegisterType<FixedJoint2D>("FixedJoint2D") && ok;
  ok = registry.RegisterType<HingeJoint2D>("HingeJoint2D") && ok;
  ok = registry.RegisterType<PhysicsSettings2D>("PhysicsSettings2D") && ok;
  return ok;
}

}  // namespace engine
