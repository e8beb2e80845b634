/*
 * Keeps a stack of open forms, the front of _forms on top, and tells their logic about changes of
 * depth, pause and cover. Whoever adds, removes or refocuses a form must call Refresh afterwards;
 * it compares the state each form should have with its paused and covered flags and calls the
 * pause and cover hooks only where they differ. Refresh and Update walk a copy of the list and
 * look each form up again, because a hook may open or close forms.
 */
#include "framework/ui/UIGroup.h"

#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"

#include <algorithm>

namespace framework {

UIGroup::UIGroup(std::string name, int depth, engine::Node& root, UIGroupHelper* helper)
    : _name(std::move(name)), _depth(depth), _root(&root), _helper(helper) {
  if (_helper != nullptr) _helper->SetDepth(_depth);
}

void UIGroup::SetDepth(int depth) {
  if (depth == _depth) return;
  _depth = depth;
  if (_helper != nullptr) _helper->SetDepth(_depth);
  // OnDepthChanged carries the group depth as well, so the forms have to be told again.
  Refresh();
}

void UIGroup::SetPause(bool pause) {
  if (pause == _pause) return;
  _pause = pause;
  Refresh();
}

UIForm* UIGroup::CurrentUIForm() const { return _forms.empty() ? nullptr : _forms.front().form; }

bool UIGroup::HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
bool UIGroup::HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (const Info& i : _forms)
    if (i.form->SerialId() == serialId) return i.form;
  return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
  for (const Info& i : _forms)
    if (i.form->UIFormAssetName() == assetName) return i.form;
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
  std::vector<UIForm*> out;
  out.reserve(_forms.size());
  for (const Info& i : _forms) out.push_back(i.form);
  return out;
}

bool UIGroup::IsPaused(const UIForm& form) const {
  const Info* i = Find(form);
  return i != nullptr && i->paused;
}

bool UIGroup::IsCovered(const UIForm& form) const {
  const Info* i = Find(form);
  return i != nullptr && i->covered;
}

UIGroup::Info* UIGroup::Find(const UIForm& form) {
  for (Info& i : _forms)
    if (i.form == &form) return &i;
  return nullptr;
}

const UIGroup::Info* UIGroup::Find(const UIForm& form) const {
  for (const Info& i : _forms)
    if (i.form == &form) return &i;
  return nullptr;
}

// These flags make the next Refresh send OnResume and OnReveal to the new top form, unless the
// group is paused.
void UIGroup::AddUIForm(UIForm& form) { _forms.insert(_forms.begin(), Info{&form, true, true}); }

void UIGroup::RemoveUIForm(UIForm& form) {
  Info* info = Find(form);
  if (info == nullptr) return;
  if (!info->covered) {
    info->covered = true;
    form.Logic().OnCover();
  }
  if (!info->paused) {
    info->paused = true;
    form.Logic().OnPause();
  }
  // The hooks may have changed the list: look again.
  auto it = std::find_if(_forms.begin(), _forms.end(), [&](const Info& i) { return i.form == &form; });
  if (it != _forms.end()) _forms.erase(it);
}

void UIGroup::RefocusUIForm(UIForm& form) {
  auto it = std::find_if(_forms.begin(), _forms.end(), [&](const Info& i) { return i.form == &form; });
  if (it == _forms.end() || it == _forms.begin()) return;
  Info moved = *it;
  _forms.erase(it);
  _forms.insert(_forms.begin(), moved);
}

std::vector<UIGroup::Info>& UIGroup::BeginWalk() {
  // The first walk uses buffer 0; a Refresh started by one of its hooks finds _walkDepth at 1 and
  // takes buffer 1, so the outer copy is not overwritten. Each BeginWalk needs its EndWalk, or
  // later walks would keep taking further buffers.
  if (static_cast<int>(_walks.size()) <= _walkDepth) _walks.emplace_back();
  std::vector<Info>& walk = _walks[static_cast<std::size_t>(_walkDepth++)];
  walk.assign(_forms.begin(), _forms.end());
  return walk;
}

// Example: B pauses covered forms and lies on C, then A, which does not, is added on top. A gets
// depth 3, OnResume and OnReveal; B gets depth 2 and OnCover but keeps running; C gets depth 1 and
// nothing else, being covered and paused already.
void UIGroup::Refresh() {
  bool pause = _pause;
  bool cover = false;
  int depth = UIFormCount();
  const std::vector<Info>& walk = BeginWalk();
  for (const Info& walked : walk) {
    Info* info = Find(*walked.form);
    if (info == nullptr) continue;  // closed by an earlier hook of this walk
    UIForm& form = *info->form;
    form._depthInUIGroup = depth;
    form.Logic().OnDepthChanged(_depth, depth--);
    // Looked up again after each hook: a change to _forms can move the entries and leave info
    // pointing at the wrong place.
    if ((info = Find(form)) == nullptr) continue;
    if (pause) {
      if (!info->covered) {
        info->covered = true;
        form.Logic().OnCover();
        if ((info = Find(form)) == nullptr) continue;
      }
      if (!info->paused) {
        info->paused = true;
        form.Logic().OnPause();
      }
      continue;
    }
    if (info->paused) {
      info->paused = false;
      form.Logic().OnResume();
      if ((info = Find(form)) == nullptr) continue;
    }
    // Set after this form's own pause state is settled, so it pauses only the forms below.
    if (form.PauseCoveredUIForm()) pause = true;
    if (cover) {
      if (!info->covered) {
        info->covered = true;
        form.Logic().OnCover();
      }
    } else {
      if (info->covered) {
        info->covered = false;
        form.Logic().OnReveal();
      }
      cover = true;
    }
  }
  EndWalk();
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
  const std::vector<Info>& walk = BeginWalk();
  for (const Info& walked : walk) {
    const Info* info = Find(*walked.form);
    if (info == nullptr) continue;
    // Refresh pauses from one form down to the bottom, so nothing below the first paused form is
    // due an update.
    if (info->paused) break;
    info->form->Logic().OnUpdate(elapseSeconds, realElapseSeconds);
  }
  EndWalk();
}

}  // namespace framework
