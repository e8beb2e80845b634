#pragma once
// A drawing layer of the UI.
//
// Every widget draws with its nearest ancestor Canvas (its own node included). A Canvas with no
// Canvas above it, or one with overrideSorting on, starts a layer of its own; a nested Canvas
// without overrideSorting draws as part of its parent's layer. Layers draw in ascending
// sortingOrder, layers of equal order in tree order; inside a layer widgets draw in tree order
// (depth first, parents before children). Widgets under no Canvas are neither drawn nor hit.
// Hit testing runs the same order backwards (the topmost layer first).
//
// Data ("type": "Canvas"), every key optional:
//   "overrideSorting": false   "sortingOrder": 0 (-kMaxSortingOrder .. kMaxSortingOrder: the
//   forms add their group's and place's depth to it, which must never overflow)
// Main thread only.

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Canvas : public Cloneable<Canvas, Component> {
 public:
  static constexpr int kMaxSortingOrder = 1000000;
  explicit Canvas(Node& node);

  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on) { _overrideSorting = on; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Appends every Canvas of `root` and its descendants, inactive ones included, in tree order
  // (the root's own first). Allocates nothing while `out` has room (CollectInChildren.h does the
  // same for any component type).
  static void CollectInChildren(const Node& root, std::vector<Canvas*>& out);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  bool _overrideSorting = false;
  int _sortingOrder = 0;
};

}  // namespace engine::ui
