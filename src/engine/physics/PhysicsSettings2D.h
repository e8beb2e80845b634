#pragma once
// Physics settings of the scene it is in, as its scene data gives them. When it starts (its
// scene's first update pass, before that frame's fixed steps) it applies them to the scene's
// PhysicsWorld; with two in one scene, the one that starts last wins. The settings stay with the
// world after the component is gone.
//
// Scene data ("type": "PhysicsSettings2D"), every key optional:
//   "continuousCollision": true   Box2D's time-of-impact pass: a dynamic body touching or near a
//                                 static collider is swept along its step so that it cannot pass
//                                 through it. It costs one time-of-impact query per such contact
//                                 and step, even for slow bodies. Switch it off only in a scene
//                                 where no body moves farther in one fixed step (0.02 s) than
//                                 the thinnest static collider it can hit is thick.
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct LoadContext;

class PhysicsSettings2D : public Cloneable<PhysicsSettings2D, Behaviour> {
 public:
  explicit PhysicsSettings2D(Node& node) : Cloneable(node) { SetFrameHooks(false, false); }

  bool ContinuousCollision() const { return _continuousCollision; }
  // Takes effect at Start, or at once when the component has already started.
  void SetContinuousCollision(bool on);

  void Start() override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  void Apply();

  bool _continuousCollision = true;
};

}  // namespace engine
