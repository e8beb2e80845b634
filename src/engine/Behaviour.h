#pragma once
// A component with per-frame hooks, run by its Scene.
//
// Order of hooks for one behaviour:
//   creation (AddComponent, Instantiate or scene load)
//   -> Start()            once, in the first update pass in which the node is ActiveInHierarchy
//                         and the behaviour is enabled; always before its first Update
//   -> Update()           every frame (Scene::RunUpdate: all pending Starts first, then Updates)
//   -> FixedUpdate()      every fixed step of 0.02 s of game time (Scene::RunFixedUpdate)
//   -> OnCollisionEnter / OnTriggerEnter   after the physics step that began the contact; these
//                         also reach a behaviour whose Start is still due (its node was made
//                         after this frame's update pass), so that no contact is lost
//   -> OnDestroy()        at the end of the frame the node was destroyed in (only for behaviours
//                         that had their Start)
// A behaviour whose node is inactive in the hierarchy, or that is disabled, or whose node has
// been destroyed, gets no hooks. Behaviours added while a pass runs get their Start in the next
// update pass, never in the current one. Hooks may create, destroy, activate and re-parent nodes.
// An exception escaping a hook is reported through engine::ReportError and the frame goes on.

#include "engine/Collision.h"
#include "engine/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  explicit Behaviour(Node& node) : Component(node) {}

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Enabled and its node is active in the hierarchy (and not destroyed).
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(const Collision& /*collision*/) {}

 protected:
  // A template copy keeps `enabled` and starts afresh.
  Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

 private:
  friend class Scene;
  bool _enabled = true;
  bool _started = false;
};

}  // namespace engine
