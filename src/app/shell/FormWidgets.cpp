#include "app/shell/FormWidgets.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/GameApi.h"

namespace app {
namespace {

void CollectButtons(const engine::Node& node, std::vector<FormButton>& out) {
  if (!engine::ui::CanvasGroup::Shown(node)) return;
  if (const auto* handler = node.GetComponent<engine::ui::PointerHandler>(); handler != nullptr && handler->IsInteractable()) {
    const auto* rect = node.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 c = node.WorldPosition();
    out.push_back({FormPath(node), rect != nullptr ? rect->WorldRect() : engine::ui::Rect{c.x, c.y, 0.0f, 0.0f}});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectButtons(*node.GetChild(i), out);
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
      const std::string prefix = form->Name() + "/";
      engine::Node* found = nullptr;
      if (path == form->Name())
        found = form;
      else if (path.compare(0, prefix.size(), prefix) == 0)
        found = form->Find(std::string_view(path).substr(prefix.size()));
      if (found != nullptr && engine::ui::CanvasGroup::Shown(*found)) return found;
    }
  return nullptr;
}

std::string FormPath(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* n = node.Parent(); n != nullptr && n->Parent() != nullptr && n->Parent()->Parent() != nullptr;
       n = n->Parent())
    path = n->Name() + "/" + path;
  return path;
}

engine::Vec2 WidgetCentre(const engine::Node& widget) {
  const engine::ui::RectTransform* rect = widget.GetComponent<engine::ui::RectTransform>();
  return rect != nullptr ? rect->WorldRect().Center() : widget.WorldPosition();
}

std::vector<FormButton> TopFormButtons() {
  std::vector<engine::Node*> groups = FormGroupNodes();
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    for (std::size_t i = (*it)->ChildCount(); i-- > 0;) {
      std::vector<FormButton> buttons;
      CollectButtons(*(*it)->GetChild(i), buttons);
      if (!buttons.empty()) return buttons;
    }
  return {};
}

}  // namespace app
