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
//
// Per-frame cost: the scene keeps lists of the behaviours of active nodes, rebuilt when the tree
// or a node's activity changes, so behaviours under inactive nodes (a pool's waiting copies) cost
// nothing per frame. A behaviour with no Update or FixedUpdate work says so from its constructor
// with SetFrameHooks(false, false) (or only one of them), and is then left out of that pass; its
// Start, OnDestroy and contact hooks are still called as above. The setting is copied with the
// behaviour. By default both passes call it.

#include "engine/core/Collision.h"
#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  explicit Behaviour(Node& node) : Component(node) { MarkBehaviour(); }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Enabled and its node is active in the hierarchy (and not destroyed).
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }
  // Whether the Update / FixedUpdate passes call this behaviour (see the file comment).
  bool WantsUpdate() const { return _wantsUpdate; }
  bool WantsFixedUpdate() const { return _wantsFixedUpdate; }

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(const Collision& /*collision*/) {}

 protected:
  // A template copy keeps `enabled` and starts afresh.
  Behaviour(const Behaviour& other)
      : Component(other),
        _enabled(other._enabled),
        _wantsUpdate(other._wantsUpdate),
        _wantsFixedUpdate(other._wantsFixedUpdate) {}
  // Opts this behaviour in or out of the Update and FixedUpdate passes. Meant for the
  // constructor; a later call takes effect from the scene's next pass.
  void SetFrameHooks(bool update, bool fixedUpdate);

 private:
  friend class Scene;
  bool _enabled = true;
  bool _started = false;
  bool _wantsUpdate = true;
  bool _wantsFixedUpdate = true;
};

}  // namespace engine
