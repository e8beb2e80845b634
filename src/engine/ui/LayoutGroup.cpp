/*
 * Lines up child rects in a row or column and reports the space they need. For each axis,
 * CalculateLayoutInput gathers the children and totals their sizes, then SetLayoutAlongAxis uses
 * that list and those totals to place them. The group's own size on the axis must be settled
 * between the two, because placement reads it from the RectTransform. Both steps get their numbers
 * from ChildSizes, so measuring and placing agree. Changed settings only mark the layout dirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine::ui {
namespace {

float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Places `child` along `axis` at `pos` from the group's left (axis 0) or top (axis 1) edge with
// `size`: the child is anchored to that edge.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Values of the other axis are read and written back untouched, so the two axes can be placed
  // independently.
  Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  Vec2 position = child.AnchoredPosition(), sizeDelta = child.SizeDelta();
  const Vec2 pivot = child.Pivot();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0.0f;
    sizeDelta.x = size;
    // The position refers to the pivot: pos 10, size 40 and pivot 0.5 give 30. As both anchors
    // coincide, sizeDelta is the full size.
    position.x = pos + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
    sizeDelta.y = size;
    // y points up while pos counts down from the top, hence the signs; pivot.y is measured from
    // the bottom. Pos 10, size 40 and pivot 0.5 give -30.
    position.y = -pos - size * (1.0f - pivot.y);
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(position);
}

}  // namespace

LayoutGroup::LayoutGroup(Node& node, bool vertical) : Component(node), _vertical(vertical) {
  RectTransform::Require(node).MarkLayoutDirty();
}

// The collected children and the computed totals are not copied, since they describe the other
// group's children; CalculateLayoutInput fills them for the copy.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      LayoutSource(other),
      _vertical(other._vertical),
      _padding(other._padding),
      _spacing(other._spacing),
      _childAlignment(other._childAlignment),
      _controlSize{other._controlSize[0], other._controlSize[1]},
      _forceExpand{other._forceExpand[0], other._forceExpand[1]} {}

void LayoutGroup::Changed() {
  if (auto* rect = GetNode().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

void LayoutGroup::SetPadding(Padding padding) {
  _padding = padding;
  Changed();
}

void LayoutGroup::SetSpacing(float spacing) {
  _spacing = spacing;
  Changed();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
  _childAlignment = alignment;
  Changed();
}

void LayoutGroup::SetControlChildSize(int axis, bool on) {
  _controlSize[axis & 1] = on;
  Changed();
}

void LayoutGroup::SetChildForceExpand(int axis, bool on) {
  _forceExpand[axis & 1] = on;
  Changed();
}

void LayoutGroup::CollectChildren() {
  _children.clear();
  const Node& node = GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.GetChild(i);
    // Inactive or destroyed children take no space and leave no gap. The remaining ones keep their
    // node order, which is the order of placement.
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (rect != nullptr && !IgnoresLayout(*rect)) _children.push_back(rect);
  }
}

float LayoutGroup::PaddingAlong(int axis) const {
  return axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes sizes;
  // The axis is not masked here as it is in the setters, so it must be 0 or 1.
  if (_controlSize[axis]) {
    sizes = LayoutSizesOf(child, axis);
  } else {
    // A child whose size the group doesn't control counts with its present size as both minimum
    // and preferred, so it is never planned smaller.
    sizes.min = sizes.preferred = Along(child.SizeDelta(), axis);
  }
  // Raises the flexible share to at least 1 but keeps a larger one, so a child with 3 still gets
  // three times the share of a child with 1.
  if (_forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  CollectChildren();
  const float padding = PaddingAlong(axis);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  const bool across = _vertical != (axis == 1);  // the axis the children do not line up on
  for (const RectTransform* child : _children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    // Across the line the largest child decides; along it the sizes add up.
    if (across) {
      totalMin = std::max(totalMin, s.min + padding);
      totalPreferred = std::max(totalPreferred, s.preferred + padding);
      totalFlexible = std::max(totalFlexible, s.flexible);
    } else {
      totalMin += s.min + _spacing;
      totalPreferred += s.preferred + _spacing;
      totalFlexible += s.flexible;
    }
  }
  if (!across && !_children.empty()) {
    // The loop added a spacing after every child, one too many. Padding 10, spacing 5 and children
    // of 20 and 30 sum to 70, then drop to 65. An empty group keeps just its padding.
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  _totalMin[axis] = totalMin;
  _totalPreferred[axis] = std::max(totalMin, totalPreferred);
  _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float size) const {
  const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
  // With size 200, padding 10 on both sides and 100 required, the surplus is 80; a factor of 0.5
  // gives a start of 50. A negative surplus moves the start back by the same share.
  const float surplus = size - required;
  const float alignment = axis == 0 ? HorizontalFactor(_childAlignment) : FactorFromTop(_childAlignment);
  return (axis == 0 ? _padding.left : _padding.top) + surplus * alignment;
}

void LayoutGroup::SetLayoutAlongAxis(int axis) {
  const auto* rect = GetNode().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const float size = Along(rect->Size(), axis);
  const bool across = _vertical != (axis == 1);
  const float alignment = axis == 0 ? HorizontalFactor(_childAlignment) : FactorFromTop(_childAlignment);
  const bool control = _controlSize[axis];

  if (across) {
    const float inner = size - PaddingAlong(axis);
    for (RectTransform* child : _children) {
      const LayoutSizes s = ChildSizes(*child, axis);
      // Each child gets the inner space, but no less than its minimum and, unless flexible, no
      // more than its preferred size. With an inner space of 80, a preferred size of 50 stays 50,
      // while a flexible child takes 80.
      const float space = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(s.min, size) : s.preferred);
      const float start = StartOffset(axis, space, size);
      if (control) {
        SetChildAlongAxis(*child, axis, start, space);
      } else {
        const float kept = Along(child->SizeDelta(), axis);
        // The child keeps its size and is only shifted within its slot: 50 in a slot of 80 moves
        // by 15 at a factor of 0.5.
        SetChildAlongAxis(*child, axis, start + (space - kept) * alignment, kept);
      }
    }
    return;
  }

  float pos = axis == 0 ? _padding.left : _padding.top;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - _totalPreferred[axis];
  if (surplus > 0.0f) {
    // With nothing flexible, the whole block is aligned in the surplus; this test also guards the
    // division. Otherwise the surplus is shared out: 60 left over and a total of 2 give 30 per
    // unit. Padding is subtracted because StartOffset adds it again.
    if (_totalFlexible[axis] == 0.0f)
      pos = StartOffset(axis, _totalPreferred[axis] - PaddingAlong(axis), size);
    else
      flexibleMultiplier = surplus / _totalFlexible[axis];
  }
  float minToPreferred = 0.0f;
  // Below the preferred total, children shrink together towards their minimum. Size 90 between
  // totals of 60 and 120 gives 0.5, so a child of 20 to 40 gets 30. Below the minimum total the
  // factor stays 0 and the children overrun the group. The test avoids dividing by zero.
  if (_totalMin[axis] != _totalPreferred[axis])
    minToPreferred = std::clamp((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]), 0.0f, 1.0f);
  for (RectTransform* child : _children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float kept = Along(child->SizeDelta(), axis);
      SetChildAlongAxis(*child, axis, pos + (childSize - kept) * alignment, kept);
    }
    // Advances by the slot, not by the kept size, so the spacing holds for uncontrolled children
    // too.
    pos += childSize + _spacing;
  }
}

bool LayoutGroup::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"padding", "spacing", "childAlignment", "controlChildWidth", "controlChildHeight",
                                         "childForceExpandWidth", "childForceExpandHeight"},
                                error))
    return false;
  // The order here is left, right, top, bottom, unlike the border of an Image. Negative padding
  // and spacing are accepted, so children may overlap.
  std::array<float, 4> padding{_padding.left, _padding.right, _padding.top, _padding.bottom};
  if (!ReadFloat4In(fields, "padding", -kMaxLayoutPixels, kMaxLayoutPixels, padding, error) ||
      !ReadFloatIn(fields, "spacing", -kMaxLayoutPixels, kMaxLayoutPixels, _spacing, error) ||
      !ReadEnum<Alignment>(fields, "childAlignment", kAlignmentNames, _childAlignment, error) ||
      !engine::fields::Read(fields, "controlChildWidth", _controlSize[0], error) ||
      !engine::fields::Read(fields, "controlChildHeight", _controlSize[1], error) ||
      !engine::fields::Read(fields, "childForceExpandWidth", _forceExpand[0], error) ||
      !engine::fields::Read(fields, "childForceExpandHeight", _forceExpand[1], error))
    return false;
  _padding = {padding[0], padding[1], padding[2], padding[3]};
  Changed();
  return true;
}

}  // namespace engine::ui
