/*
 * Default behaviour of a form's hooks: opening and resuming show its node, closing and pausing
 * hide it, and the remaining hooks do nothing.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/Node.h"

namespace framework {

UIFormLogic::UIFormLogic(engine::Node& node) : engine::Behaviour(node) { SetFrameHooks(false, false); }

// A copy is a new instance: not open, not shown, not known to the manager.
UIFormLogic::UIFormLogic(const UIFormLogic& other) : engine::Behaviour(other) {}

void UIFormLogic::SetVisible(bool visible) {
  _visible = visible;
  GetNode().SetActive(visible);
}

void UIFormLogic::OnInit(const std::any&) {}
void UIFormLogic::OnRecycle() {}

void UIFormLogic::OnOpen(const std::any&) {
  _available = true;
  SetVisible(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
  SetVisible(false);
  _available = false;
}

// Only visibility changes here: a paused form stays available, so Available() is true while
// Visible() is false.
void UIFormLogic::OnPause() { SetVisible(false); }
void UIFormLogic::OnResume() { SetVisible(true); }
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const std::any&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

}  // namespace framework
