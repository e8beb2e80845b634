#pragma once
// Base of every form's logic: a component on the root node of a form's layout, driven by the UI
// form manager (UIManager.h), never by the scene's Update pass. The manager calls the hooks in
// the order its header documents; a derived form overrides what it needs and calls the base
// first. The base keeps the form's availability and visibility (a hidden form's root node is
// inactive, so none of its widgets draws, takes a press or runs).
//
// User data travels as std::any: objects as pointers to their framework base
// (framework::Procedure*, framework::UIFormLogic*), plain values as themselves (a bool, a string,
// an open-parameters struct). Main thread only.

#include "engine/core/Behaviour.h"

#include <any>

namespace framework {

class UIForm;

class UIFormLogic : public engine::Behaviour {
 public:
  explicit UIFormLogic(engine::Node& node);

  // The manager's record of this instance while it is open or cached; nullptr before the first
  // open.
  UIForm* Form() const { return _form; }
  // Open and not closed yet.
  bool Available() const { return _available; }
  // Shown (its root node is active).
  bool Visible() const { return _visible; }
  void SetVisible(bool visible);

  // Once per instance, right after the manager has made it from its layout.
  virtual void OnInit(const std::any& userData);
  // When the instance is released for good (the manager shuts down).
  virtual void OnRecycle();
  // Each opening: available and visible.
  virtual void OnOpen(const std::any& userData);
  // Each closing: hidden and no longer available.
  virtual void OnClose(bool isShutdown, const std::any& userData);
  // A form above pauses covered forms (or the form is being closed): hidden.
  virtual void OnPause();
  // No longer paused (also right after every opening): shown.
  virtual void OnResume();
  virtual void OnCover();
  virtual void OnReveal();
  // The form was asked to open again while open (multi-instance forms only re-focus).
  virtual void OnRefocus(const std::any& userData);
  // Every frame while open and not paused: game seconds and real seconds of the frame.
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
  // The form's place changed: the depth of its group and its depth inside the group (1 is the
  // bottom form).
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

 protected:
  UIFormLogic(const UIFormLogic& other);

 private:
  friend class UIManager;
  UIForm* _form = nullptr;
  bool _available = false;
  bool _visible = false;
};

}  // namespace framework
