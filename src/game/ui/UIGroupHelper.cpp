/*
 * Gives a UI group's root node a canvas that sorts on its own, adding the components the node
 * lacks, and keeps a plain pointer to that canvas, so the node must outlive the helper.
 */
#include "game/ui/UIGroupHelper.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Trevo {

UIGroupHelper::UIGroupHelper(engine::Node& groupRoot) {
  m_CachedCanvas = groupRoot.GetComponent<engine::ui::Canvas>();
  if (m_CachedCanvas == nullptr) m_CachedCanvas = &groupRoot.AddComponent<engine::ui::Canvas>();
  if (groupRoot.GetComponent<engine::ui::GraphicRaycaster>() == nullptr) groupRoot.AddComponent<engine::ui::GraphicRaycaster>();
  engine::ui::RectTransform::Require(groupRoot).StretchOverParent();
  m_CachedCanvas->SetOverrideSorting(true);
}

std::unique_ptr<framework::UIGroupHelper> UIGroupHelper::Make(engine::Node& groupRoot) {
  return std::make_unique<UIGroupHelper>(groupRoot);
}

void UIGroupHelper::SetDepth(int depth) {
  m_Depth = depth;
  m_CachedCanvas->SetOverrideSorting(true);
  // Depth 2 gives 20000 and depth 3 gives 30000, which leaves 10000 orders for the forms in
  // between.
  m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

}  // namespace Trevo
