#pragma once
// One UI group: a named layer of forms with its own depth (groups draw in depth order) and a
// stack of open forms, top first.
//
// Refresh() (after every open, close or focus change) walks the forms from the top down: each
// gets OnDepthChanged(group depth, its depth: the form count for the top form down to 1); then,
// while no form above it pauses covered forms, a paused form gets OnResume, the top form gets
// OnReveal if it was covered and every lower form OnCover if it was not; below the first form
// whose PauseCoveredUIForm is set (or in a paused group) every form gets OnCover and OnPause as
// needed. A form just added counts as paused and covered.
//
// Update() gives OnUpdate to the forms from the top down and stops at the first paused one.
// Main thread only; owned by the UIManager.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace framework {

class UIForm;

// What a group's node does when the group's depth changes (the game sorts its drawing layer).
class UIGroupHelper {
 public:
  virtual ~UIGroupHelper() = default;
  virtual void SetDepth(int depth) = 0;
};

class UIGroup {
 public:
  UIGroup(std::string name, int depth, engine::Node& root, UIGroupHelper* helper);

  const std::string& Name() const { return _name; }
  int Depth() const { return _depth; }
  void SetDepth(int depth);
  // A paused group pauses every form in it.
  bool Pause() const { return _pause; }
  void SetPause(bool pause);
  // The node the group's forms are made under.
  engine::Node& Root() const { return *_root; }
  UIGroupHelper* Helper() const { return _helper; }

  int UIFormCount() const { return static_cast<int>(_forms.size()); }
  // The top form, or nullptr.
  UIForm* CurrentUIForm() const;
  bool HasUIForm(int serialId) const;
  bool HasUIForm(const std::string& assetName) const;
  UIForm* GetUIForm(int serialId) const;
  UIForm* GetUIForm(const std::string& assetName) const;
  // Top first.
  std::vector<UIForm*> GetAllUIForms() const;
  // Paused and covered flags of an open form (false for a form not in the group).
  bool IsPaused(const UIForm& form) const;
  bool IsCovered(const UIForm& form) const;

  void Update(float elapseSeconds, float realElapseSeconds);

 private:
  friend class UIManager;
  struct Info {
    UIForm* form;
    bool paused = true;
    bool covered = true;
  };
  // On top, as paused and covered.
  void AddUIForm(UIForm& form);
  // Covers and pauses it first, as needed.
  void RemoveUIForm(UIForm& form);
  // Moves it to the top.
  void RefocusUIForm(UIForm& form);
  void Refresh();
  Info* Find(const UIForm& form);
  const Info* Find(const UIForm& form) const;

  std::string _name;
  int _depth;
  bool _pause = false;
  engine::Node* _root;
  UIGroupHelper* _helper;
  std::vector<Info> _forms;  // top first
  // The forms a Refresh or Update walks, copied so hooks may open and close forms meanwhile;
  // one buffer per nesting level (a hook may open a form, which refreshes again), kept between
  // frames so a steady frame allocates nothing.
  std::vector<Info>& BeginWalk();
  void EndWalk() { --_walkDepth; }
  std::deque<std::vector<Info>> _walks;  // a deque: growing it keeps outer walks in place
  int _walkDepth = 0;
};

}  // namespace framework
