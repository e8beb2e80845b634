/*
 * Walks the tree of open forms to find widgets by path and to list the buttons that can be
 * pressed. The tree is the forms' root, then groups, then forms, and later children count as lying
 * on top, so the searches run backwards and stop at the first match. Without a UI manager the
 * lists come out empty and no widget is found.
 */
#include "app/shell/FormWidgets.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/GameApi.h"

namespace app {
namespace {

// Appends the shown buttons under `node` at out[count...], reusing the elements already there.
void CollectButtons(const engine::Node& node, std::vector<FormButton>& out, std::size_t& count) {
  // A hidden node ends the walk here, so nothing below it is listed either.
  if (!engine::ui::CanvasGroup::Shown(node)) return;
  if (const auto* handler = node.GetComponent<engine::ui::PointerHandler>(); handler != nullptr && handler->IsInteractable()) {
    // The list grows only when the old elements are used up; otherwise an element is overwritten
    // in place and its path keeps its memory. Both path and rect must therefore be set each time.
    if (count == out.size()) out.emplace_back();
    FormButton& b = out[count++];
    FormPathInto(node, b.path);
    const auto* rect = node.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 c = node.WorldPosition();
    b.rect = rect != nullptr ? rect->WorldRect() : engine::ui::Rect{c.x, c.y, 0.0f, 0.0f};
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectButtons(*node.GetChild(i), out, count);
}

// The nodes from the form's root down to `node`'s parent, appended to `out` with a '/' each.
void AppendFormAncestors(const engine::Node& node, std::string& out) {
  // For a form's root, the parent is the group and the grandparent the forms' root, which has no
  // parent of its own: there the recursion ends with nothing added.
  const engine::Node* parent = node.Parent();
  // A form's root sits under its group, under the forms' root: it is where a path starts.
  if (parent == nullptr || parent->Parent() == nullptr || parent->Parent()->Parent() == nullptr) return;
  // Recursing before appending puts the outermost name first: for StartBtn it adds "MainForm/",
  // then "MainRoot/".
  AppendFormAncestors(*parent, out);
  out += parent->Name();
  out += '/';
}

}  // namespace

std::vector<engine::Node*> FormGroupNodes() {
  std::vector<engine::Node*> out;
  framework::UIManager* ui = Trevo::GameApi::Forms();
  if (ui == nullptr) return out;
  engine::Node& root = ui->InstanceRoot();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) out.push_back(root.GetChild(i));
  return out;
}

engine::Node* FindShownWidget(const std::string& path) {
  std::vector<engine::Node*> groups = FormGroupNodes();
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    for (std::size_t i = (*it)->ChildCount(); i-- > 0;) {
      engine::Node* form = (*it)->GetChild(i);
      // The slash belongs to the prefix, so that "MainForm2/Btn" is not looked for inside a form
      // named "MainForm".
      const std::string prefix = form->Name() + "/";
      engine::Node* found = nullptr;
      if (path == form->Name())
        found = form;
      else if (path.compare(0, prefix.size(), prefix) == 0)
        found = form->Find(std::string_view(path).substr(prefix.size()));
      // A hidden match does not end the search, since a form lower down may have the same path and
      // be shown.
      if (found != nullptr && engine::ui::CanvasGroup::Shown(*found)) return found;
    }
  return nullptr;
}

std::string FormPath(const engine::Node& node) {
  std::string path;
  FormPathInto(node, path);
  return path;
}

void FormPathInto(const engine::Node& node, std::string& out) {
  out.clear();
  AppendFormAncestors(node, out);
  out += node.Name();
}

engine::Vec2 WidgetCentre(const engine::Node& widget) {
  const engine::ui::RectTransform* rect = widget.GetComponent<engine::ui::RectTransform>();
  return rect != nullptr ? rect->WorldRect().Center() : widget.WorldPosition();
}

std::vector<FormButton> TopFormButtons() {
  std::vector<FormButton> buttons;
  TopFormButtonsInto(buttons);
  return buttons;
}

void TopFormButtonsInto(std::vector<FormButton>& out) {
  std::size_t count = 0;
  if (framework::UIManager* ui = Trevo::GameApi::Forms()) {
    const engine::Node& root = ui->InstanceRoot();
    // Both loops stop once count is above zero, so buttons of different forms are never mixed; a
    // form on top without pressable buttons is passed over.
    for (std::size_t g = root.ChildCount(); g-- > 0 && count == 0;) {
      const engine::Node& group = *root.GetChild(g);
      for (std::size_t i = group.ChildCount(); i-- > 0 && count == 0;) CollectButtons(*group.GetChild(i), out, count);
    }
  }
  // Drops what an earlier, longer list left behind, and empties the list when no button was found.
  out.resize(count);
}

}  // namespace app
