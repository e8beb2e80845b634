/*
 * Lays out node subtrees and finds the ones that need it. LayoutDirty follows the descendant marks
 * down from a root until it meets a dirty rect, then hands that rect to
 * ForceRebuildLayoutImmediate. There, CalculateInputs and Control run for width and then for
 * height, and ApplyPositions finally turns the results into node positions. g_layoutDepth is
 * raised during the two axis passes, so RectTransform setters called from them only store values.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A counter rather than a flag, so that InLayout() stays true until the outermost of several
// nested scopes has ended.
int g_layoutDepth = 0;

struct LayoutScope {
  LayoutScope() { ++g_layoutDepth; }
  ~LayoutScope() { --g_layoutDepth; }
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;
};

bool Visits(const Node& node) { return node.ActiveSelf() && !node.IsDestroyed(); }

// Groups gather their children's sizes and fitters size their own rects, leaves first, so a
// group sees the fitted sizes of its children.
void CalculateInputs(Node& node, int axis) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.GetChild(i);
    if (Visits(child)) CalculateInputs(child, axis);
  }
  if (const auto* rect = node.GetComponent<RectTransform>()) {
    const WidgetParts& parts = rect->Parts();
    if (parts.layoutGroup != nullptr) parts.layoutGroup->CalculateLayoutInput(axis);
    // After the group, so that a fitter on the same node can use the totals just gathered.
    if (parts.fitter != nullptr) parts.fitter->SetLayoutAlongAxis(axis);
  }
}

// Groups place (and size) their children, parents first.
void Control(Node& node, int axis) {
  // Before the children: a nested group divides its own rect, whose size the parent's group may
  // have just set.
  if (const auto* rect = node.GetComponent<RectTransform>())
    if (LayoutGroup* group = rect->Parts().layoutGroup) group->SetLayoutAlongAxis(axis);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.GetChild(i);
    if (Visits(child)) Control(child, axis);
  }
}

// Every rect writes its pivot position for its parent's rect `parent`.
void ApplyPositions(Node& node, const Rect& parent) {
  Rect own = {0.0f, 0.0f, kReferenceSize.x, kReferenceSize.y};
  if (auto* rect = node.GetComponent<RectTransform>()) {
    rect->ApplyToNode(parent);
    rect->ClearLayoutFlags();
    // Derived from the rect handed down, which spares a walk up to the root per node. A 200 x 100
    // rect with pivot (0.5, 0.5) passes (-100, -50, 200, 100) to its children.
    const Vec2 size = rect->SizeIn(parent.Size());
    const Vec2 pivot = rect->Pivot();
    own = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.GetChild(i);
    if (Visits(child)) ApplyPositions(child, own);
  }
}

}  // namespace

bool LayoutRebuilder::InLayout() { return g_layoutDepth > 0; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  Node& root = rect.GetNode();
  {
    LayoutScope scope;
    for (int axis = 0; axis < 2; ++axis) {
      CalculateInputs(root, axis);
      Control(root, axis);
    }
  }
  ApplyPositions(root, rect.ParentLocalRect());
}

void LayoutRebuilder::LayoutDirty(Node& root) {
  if (!Visits(root)) return;
  if (auto* rect = root.GetComponent<RectTransform>()) {
    if (rect->LayoutDirty()) {
      ForceRebuildLayoutImmediate(*rect);
      // The rebuild has already covered the active nodes below, so there is nothing left to search
      // for here.
      return;
    }
    if (!rect->DescendantLayoutDirty()) return;
    rect->ClearDescendantDirty();
  }
  for (std::size_t i = 0; i < root.ChildCount(); ++i) LayoutDirty(*root.GetChild(i));
}

void LayoutRebuilder::LayoutDirty(Scene& scene) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) LayoutDirty(*scene.GetRoot(i));
}

}  // namespace engine::ui
