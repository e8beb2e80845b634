/*
 * Eases the camera node toward a goal derived from the target, with Update passing the frame's
 * time to Follow.
 */
#include "game/battle/GearCamera.h"

#include "engine/ComponentRegistry.h"
#include "engine/JsonFields.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Trevo {

GearCamera::GearCamera(engine::Node& node) : Cloneable(node) { instance = this; }

GearCamera::GearCamera(const GearCamera& other) : Cloneable(other), offsetX(other.offsetX), restPoint(other.restPoint) {
  instance = this;
}

// An older camera destroyed after a newer one was created must leave the newer one registered.
GearCamera::~GearCamera() {
  if (instance == this) instance = nullptr;
}

void GearCamera::Update() {
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  Follow(runtime->GetTime().DeltaTime());
}

void GearCamera::Follow(float deltaSeconds) {
  if (target == nullptr || target->IsDestroyed()) return;
  engine::Node& self = GetNode();
  // With offsetX -1.6, restPoint.x 0 and the target at x 0.4, the goal is x 1.0.
  const engine::Vec2 goal{(target->WorldPosition().x - offsetX) * 0.5f + restPoint.x, restPoint.y};
  // A step above 1 would overshoot the goal; 0.02 seconds covers 2% of the remaining distance.
  const float t = std::clamp(deltaSeconds, 0.0f, 1.0f);
  const engine::Vec2 current = self.WorldPosition();
  self.SetWorldPosition({current.x + (goal.x - current.x) * t, current.y + (goal.y - current.y) * t});
  self.SetZ(self.Z() + (CameraZ - self.Z()) * t);
}

bool GearCamera::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"offsetX", "restPoint"}, error) &&
         engine::fields::Read(fields, "offsetX", offsetX, error) && engine::fields::Read(fields, "restPoint", restPoint, error);
}

}  // namespace Trevo
