#pragma once
// Wiring the physics layer into an engine Runtime and into scene data.

namespace engine {

class ComponentRegistry;
class Runtime;

// Hook handles, for Runtime::RemoveHook.
struct PhysicsHooks {
  int step = 0;      // FramePhase::PhysicsStep: steps the world of every scene of the runtime
  int dispatch = 0;  // FramePhase::AfterPhysicsStep: delivers those steps' contacts
};

// Installs the two hooks; call once per runtime. Each fixed step, every scene that has physics
// components gets its world (made on first need) stepped by the fixed delta time; then every
// world delivers its recorded contacts.
PhysicsHooks InstallPhysics(Runtime& runtime);

// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D, FixedJoint2D,
// HingeJoint2D and PhysicsSettings2D under those type names. False when any name was already registered.
bool RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
