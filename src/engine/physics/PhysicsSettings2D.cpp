/*
 * Carries a scene's continuous-collision flag from its scene data to that scene's PhysicsWorld,
 * which is made on the spot if there is none yet.
 */
#include "engine/physics/PhysicsSettings2D.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSettings2D::SetContinuousCollision(bool on) {
  _continuousCollision = on;
  // Before Start the value is only stored; Start then applies the latest one.
  if (HasStarted()) Apply();
}

void PhysicsSettings2D::Start() { Apply(); }

void PhysicsSettings2D::Apply() { PhysicsWorld::Of(GetScene()).SetContinuousCollision(_continuousCollision); }

bool PhysicsSettings2D::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  return fields::OnlyKeys(fields, {"continuousCollision"}, error) &&
         fields::Read(fields, "continuousCollision", _continuousCollision, error);
}

}  // namespace engine
