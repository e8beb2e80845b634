#include "game/battle/GearCamera.h"

#include "engine/ComponentRegistry.h"
#include "engine/JsonFields.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Trevo {

GearCamera::GearCamera(engine::Node& node) : Cloneable(node) {
  SetFrameHooks(false, false);
  instance = this;
}

GearCamera::GearCamera(const GearCamera& other) : Cloneable(other), offsetX(other.offsetX), restPoint(other.restPoint) {
  instance = this;
}

GearCamera::~GearCamera() {
  Unhook();
  if (instance == this) instance = nullptr;
}

void GearCamera::Start() {
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr || _hook != 0) return;
  _hookedRuntime = runtime;
  _hook = runtime->AddHook(engine::FramePhase::EndOfFrame, [this] {
    if (IsActiveAndEnabled()) Follow(_hookedRuntime->GetTime().DeltaTime());
  });
}

void GearCamera::OnDestroy() { Unhook(); }

void GearCamera::Unhook() {
  if (_hookedRuntime != nullptr && _hook != 0) _hookedRuntime->RemoveHook(_hook);
  _hookedRuntime = nullptr;
  _hook = 0;
}

void GearCamera::Follow(float deltaSeconds) {
  if (target == nullptr || target->IsDestroyed()) return;
  engine::Node& self = GetNode();
  const auto* body = target->GetComponent<engine::Rigidbody2D>();
  const engine::Vec2 followed = body != nullptr ? body->DrawnPosition() : target->WorldPosition();
  const engine::Vec2 goal{(followed.x - offsetX) * 0.5f + restPoint.x, restPoint.y};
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
