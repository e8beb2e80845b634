#pragma once
// Every component of type T on a node and all its descendants, inactive ones included, in tree
// order (the node's own first, each node before its children), appended to `out`. Allocates
// nothing while `out` has room, so a caller that keeps its vector pays nothing per call (a form
// sets the main font on all of its texts, or moves all of its drawing layers, this way).

#include "engine/core/Node.h"

#include <vector>

namespace engine::ui {

template <typename T>
void CollectInChildren(const Node& root, std::vector<T*>& out) {
  for (std::size_t i = 0; i < root.ComponentCount(); ++i)
    if (auto* component = dynamic_cast<T*>(root.ComponentAt(i))) out.push_back(component);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectInChildren(*root.GetChild(i), out);
}

}  // namespace engine::ui
