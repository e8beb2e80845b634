/*
 * Holds what pointer-reacting components share: it ensures a RectTransform, combines the handler's
 * own switch with node activity and canvas groups, and tells whether a hit belongs to it.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PointerHandler::PointerHandler(Node& node) : Behaviour(node), _lifetime(std::make_shared<const char>('\0')) {
  RectTransform::Require(node);
  SetFrameHooks(false, false);
}

// The copy makes its own token. Sharing the original's would keep Lifetime() from expiring while
// the copy still lives.
PointerHandler::PointerHandler(const PointerHandler& other)
    : Behaviour(other), _interactable(other._interactable), _lifetime(std::make_shared<const char>('\0')) {}

bool PointerHandler::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

bool PointerHandler::Covers(const Node* node) const {
  return node != nullptr && (node == &GetNode() || node->IsChildOf(GetNode()));
}

bool PointerHandler::ReadHandlerFields(const nlohmann::json& fields, std::string& error) {
  return engine::fields::Read(fields, "interactable", _interactable, error);
}

}  // namespace engine::ui
