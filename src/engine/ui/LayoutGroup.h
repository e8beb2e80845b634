#pragma once
// Automatic layout of a node's children in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in child order: the first child at the left, or at the top.
//
// The group arranges its active children that have a RectTransform (a LayoutElement with
// ignoreLayout leaves one out). It sets their anchors to the top-left corner of the group's
// rect and writes their anchoredPosition, and, along an axis where it controls child size,
// their sizeDelta:
//   - padding (left, right, top, bottom) is kept free inside the group's rect; spacing lies
//     between neighbours along the row or column;
//   - with control child size on an axis, each child takes its layout sizes (LayoutSource.h):
//     along the row/column between its minimum and preferred size as the space allows, plus its
//     share of the surplus by flexible size; across, the group's inner size clamped between its
//     minimum and (when not flexible) its preferred size; without it, a child keeps its size
//     (its sizeDelta);
//   - child force expand gives every child a flexible size of at least 1 on that axis;
//   - child alignment places the children (or the row as a whole when nothing flexes) inside
//     the padded rect.
// The group itself reports the sizes of its children plus padding and spacing as its own layout
// sizes, so a ContentSizeFitter on the same node can fit the group around its children.
//
// Data ("type": "HorizontalLayoutGroup" or "VerticalLayoutGroup"), every key optional:
//   "padding": [left, right, top, bottom] (0)   "spacing": 0   (each -100000..100000)
//   "childAlignment": "upperLeft" (see Alignment.h)
//   "controlChildWidth": false   "controlChildHeight": false
//   "childForceExpandWidth": false   "childForceExpandHeight": false
// Main thread only.

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutSource.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  constexpr bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  bool IsVertical() const { return _vertical; }

  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding);
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  Alignment ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(Alignment alignment);
  // axis 0 = width, 1 = height.
  bool ControlChildSize(int axis) const { return _controlSize[axis & 1]; }
  void SetControlChildSize(int axis, bool on);
  bool ChildForceExpand(int axis) const { return _forceExpand[axis & 1]; }
  void SetChildForceExpand(int axis, bool on);

  // --- the layout passes (LayoutRebuilder calls these) ---
  // Gathers the children and sums their sizes along `axis` (children's own groups first).
  void CalculateLayoutInput(int axis);
  // Places (and sizes) the children along `axis` inside the group's current rect.
  void SetLayoutAlongAxis(int axis);

  // LayoutSource: the totals of the last CalculateLayoutInput.
  float MinSize(int axis) const override { return _totalMin[axis & 1]; }
  float PreferredSize(int axis) const override { return _totalPreferred[axis & 1]; }
  float FlexibleSize(int axis) const override { return _totalFlexible[axis & 1]; }

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 protected:
  LayoutGroup(Node& node, bool vertical);
  LayoutGroup(const LayoutGroup& other);

 private:
  void Changed();
  void CollectChildren();
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  float PaddingAlong(int axis) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding, float size) const;

  bool _vertical;
  Padding _padding;
  float _spacing = 0.0f;
  Alignment _childAlignment = Alignment::UpperLeft;
  bool _controlSize[2] = {false, false};
  bool _forceExpand[2] = {false, false};

  std::vector<RectTransform*> _children;  // of the last CalculateLayoutInput
  float _totalMin[2] = {0, 0};
  float _totalPreferred[2] = {0, 0};
  float _totalFlexible[2] = {0, 0};
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
 public:
  explicit HorizontalLayoutGroup(Node& node) : Cloneable(node, false) {}
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
 public:
  explicit VerticalLayoutGroup(Node& node) : Cloneable(node, true) {}
};

}  // namespace engine::ui
