/*
 * Implements the members of components, behaviours and the clone map that need the complete Node
 * and Scene types. The clone map carries pointers from a template to its copy by scanning a flat
 * list of pairs.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Scene& Component::GetScene() const { return _node->GetScene(); }

Runtime* Component::GetRuntime() const { return _node->GetScene().GetRuntime(); }

bool Behaviour::IsActiveAndEnabled() const {
  const Node& node = GetNode();
  return _enabled && !node.IsDestroyed() && node.ActiveInHierarchy();
}

void Behaviour::SetFrameHooks(bool update, bool fixedUpdate) {
  // An unchanged setting must not mark the tree changed.
  if (update == _wantsUpdate && fixedUpdate == _wantsFixedUpdate) return;
  _wantsUpdate = update;
  _wantsFixedUpdate = fixedUpdate;
  GetScene().MarkTreeChanged(GetNode());
}

Node* CloneMap::Map(Node* original) const {
  for (const auto& [from, to] : _pairs)
    if (from == original) return to;
  return original;
}

Component* CloneMap::MapComponent(Component* original) const {
  if (!original) return nullptr;
  Node& owner = original->GetNode();
  Node* copy = Map(&owner);
  if (copy == &owner) return original;
  // Components are paired by position, so the copy must hold its components in the original's
  // order.
  for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
    if (owner.ComponentAt(i) == original) return copy->ComponentAt(i);
  return original;
}

}  // namespace engine
