#pragma once
// The forms' widgets as the player sees them: which are shown, where they are, what their paths
// are ("MainForm/MainRoot/StartBtn": a form's root name, then the path under it). For the
// automation's taps and for the keyboard's focus. Main thread only.

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// The group nodes of the forms' scene, bottom group first: the forms are their children.
std::vector<engine::Node*> FormGroupNodes();
// The shown widget at `path`, topmost group first; nullptr when none.
engine::Node* FindShownWidget(const std::string& path);
// A node's path from its form's root.
std::string FormPath(const engine::Node& node);
// The same into `out` (its old text replaced), without allocating once `out` has the room.
void FormPathInto(const engine::Node& node, std::string& out);
// The centre of a widget's rectangle in reference units (origin bottom-left, y up).
engine::Vec2 WidgetCentre(const engine::Node& widget);

struct FormButton {
  std::string path;
  engine::ui::Rect rect;  // reference units, origin bottom-left, y up
};
// The shown buttons that take a press, of the topmost form that has any (a popup's, above the
// hall's), in the form's order; empty when no form shows one.
std::vector<FormButton> TopFormButtons();
// The same into `out`, reusing its buttons and their paths' room, so that a frame whose buttons
// are those of the frame before allocates nothing (the keys' focus asks every frame).
void TopFormButtonsInto(std::vector<FormButton>& out);

}  // namespace app
