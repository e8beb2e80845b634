/*
 * Computes a UI node's rectangle from five stored values and keeps the node's local position and
 * the layout marks in step with them. Most setters end in Changed(), which places the node through
 * ApplyToNode and calls MarkLayoutDirty; while a layout pass runs it does nothing, because
 * LayoutRebuilder places the nodes afterwards. Sizes are not stored: LocalRect works them out from
 * the chain of parent rects on each call, and the world-space queries build on it. Parts() caches
 * the node's UI components for the layout code.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include <array>
#include <vector>

namespace engine::ui {

// _dirty already starts as true, but MarkLayoutDirty is still needed: it sets the marks on the
// ancestors, without which LayoutDirty would not descend to this rect.
RectTransform::RectTransform(Node& node) : Cloneable(node) {
  ApplyToNode();
  MarkLayoutDirty();
}

// Copies the five values alone. The cached parts point at components of the source node, so the
// copy starts with an empty cache and looks up its own; OnCloned does the placing and marking.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta) {}

RectTransform::~RectTransform() {
  // The node is being freed (destroyed, or its scene is): the parent's layout group must close
  // the gap. A parent that is being freed too has no components left by now.
  if (Node* parent = GetNode().Parent())
    if (auto* rect = parent->GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

RectTransform& RectTransform::Require(Node& node) {
  if (auto* rect = node.GetComponent<RectTransform>()) return *rect;
  return node.AddComponent<RectTransform>();
}

void RectTransform::Changed() {
  if (LayoutRebuilder::InLayout()) return;  // the layout pass places the nodes itself at its end
  ApplyToNode();
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  _anchorMin = anchor;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  _anchorMax = anchor;
  Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}

void RectTransform::SetPivot(Vec2 pivot) {
  _pivot = pivot;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  _anchoredPosition = position;
  // During a layout pass the position is just stored, and ApplyPositions moves the node at the
  // end.
  if (!LayoutRebuilder::InLayout()) ApplyToNode();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  _sizeDelta = sizeDelta;
  Changed();
}

void RectTransform::StretchOverParent() {
  _anchorMin = {0.0f, 0.0f};
  _anchorMax = {1.0f, 1.0f};
  _anchoredPosition = {};
  _sizeDelta = {};
  Changed();
}

// Inverts SizeIn for one axis. With anchors 0 to 1 in a parent 1080 wide, a size of 500 gives
// sizeDelta.x = 500 - 1080 = -580, and SizeIn returns -580 + 1080 = 500. The result holds for the
// parent's present size: if the parent grows later, a stretched rect grows with it.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 parentSize = ParentLocalRect().Size();
  if (axis == 0)
    _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  else
    _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  Changed();
}

// With anchors 0 to 1, a sizeDelta of -40 in a parent 1080 wide gives 1040; with coinciding
// anchors the parent's size drops out.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  return {_sizeDelta.x + (_anchorMax.x - _anchorMin.x) * parentSize.x,
          _sizeDelta.y + (_anchorMax.y - _anchorMin.y) * parentSize.y};
}

// The parent's x and y must be included because its local origin is its pivot, not its corner. For
// a parent (-100, -50, 200, 100), anchors 0 to 1, pivot.x 0 and anchoredPosition.x 10, the result
// is x = -100 + 0 + 10 = -90, ten pixels right of the parent's left edge.
Vec2 RectTransform::PivotPositionIn(const Rect& parent) const {
  const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
  const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
  return {parent.x + parent.width * ax + _anchoredPosition.x, parent.y + parent.height * ay + _anchoredPosition.y};
}

Rect RectTransform::LocalRect() const {
  // Walked from the top of the chain down, without recursion: a rect's size depends on every
  // rect above it, however deep the tree is.
  // The chain is kept on the stack (no allocation in a frame's drawing) unless it is deeper
  // than any layout file may be.
  constexpr std::size_t kOnStack = 128;
  std::array<const RectTransform*, kOnStack> near{};
  std::vector<const RectTransform*> far;
  std::size_t count = 0;
  for (const RectTransform* r = this; r != nullptr; r = r->ParentRect(), ++count) {
    if (count < kOnStack)
      near[count] = r;
    else
      far.push_back(r);
  }
  Vec2 size = kReferenceSize;
  // Index count - 1 is the topmost rect, so counting down sizes it against the reference screen
  // first and this rect, index 0, last. Entry 128 of the chain is far[0].
  for (std::size_t i = count; i-- > 0;) size = (i < kOnStack ? near[i] : far[i - kOnStack])->SizeIn(size);
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Looks at the direct parent alone. A plain node in between therefore ends the chain, and the rect
// below it is laid out against the reference screen.
RectTransform* RectTransform::ParentRect() const {
  Node* parent = GetNode().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
  return {0.0f, 0.0f, kReferenceSize.x, kReferenceSize.y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Rect r = LocalRect();
  const Affine2 world = GetNode().WorldMatrix();
  return {world.Apply({r.x, r.y}), world.Apply({r.x + r.width, r.y}), world.Apply({r.x + r.width, r.y + r.height}),
          world.Apply({r.x, r.y + r.height})};
}

// Under rotation any corner can be the extreme one, so all four are compared: a 200 x 100 rect
// turned by 90 degrees has bounds of 100 x 200.
Rect RectTransform::WorldRect() const {
  const auto c = WorldCorners();
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

// The point is brought into local space instead of being tested against WorldRect(), whose bounds
// would also accept points beside a rotated rect.
bool RectTransform::ContainsPoint(Vec2 referencePoint) const {
  const auto inverse = GetNode().WorldMatrix().Inverse();
  if (!inverse) return false;  // collapsed by a zero scale
  return LocalRect().Contains(inverse->Apply(referencePoint));
}

void RectTransform::MarkLayoutDirty() {
  if (LayoutRebuilder::InLayout()) return;
  // A rect arranged by its parent's layout group is laid out with that group.
  RectTransform* target = this;
  // Climbs while the direct parent has a layout group, since a changed child can alter the size of
  // each group around it. For a label in a row inside a column, the column is marked; the climb
  // stops at the first parent without a group.
  while (RectTransform* parent = target->ParentRect()) {
    if (parent->Parts().layoutGroup == nullptr) break;
    target = parent;
  }
  target->_dirty = true;
  // Every rect above leads the layout pass down to it (through nodes that are no UI nodes too).
  for (Node* n = target->GetNode().Parent(); n != nullptr; n = n->Parent())
    if (auto* rect = n->GetComponent<RectTransform>()) rect->_descendantDirty = true;
}

void RectTransform::ApplyToNode(const Rect& parent) {
  const Vec2 position = PivotPositionIn(parent);
  Node& node = GetNode();
  if (node.LocalPosition() != position) node.SetLocalPosition(position);
}

const WidgetParts& RectTransform::Parts() const {
  const Node& node = GetNode();
  // The component count serves as the cache key. It starts at the largest size_t, so the first
  // call does the lookup.
  if (_partsForCount == node.ComponentCount()) return _parts;
  WidgetParts parts;
  // The first component of each kind wins. One component can fill several slots: a LayoutGroup is
  // stored as layoutGroup and also as a size source. Sources beyond kMaxLayoutSources are not
  // recorded.
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (auto* g = dynamic_cast<Graphic*>(c); g && !parts.graphic) parts.graphic = g;
    if (auto* v = dynamic_cast<Canvas*>(c); v && !parts.canvas) parts.canvas = v;
    if (auto* cg = dynamic_cast<CanvasGroup*>(c); cg && !parts.group) parts.group = cg;
    if (auto* r = dynamic_cast<GraphicRaycaster*>(c); r && !parts.raycaster) parts.raycaster = r;
    if (auto* m = dynamic_cast<RectMask2D*>(c); m && !parts.mask) parts.mask = m;
    if (auto* lg = dynamic_cast<LayoutGroup*>(c); lg && !parts.layoutGroup) parts.layoutGroup = lg;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && !parts.fitter) parts.fitter = f;
    if (auto* e = dynamic_cast<LayoutElement*>(c); e && !parts.element) parts.element = e;
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && !parts.handler) parts.handler = h;
    if (auto* s = dynamic_cast<LayoutSource*>(c); s && parts.sourceCount < WidgetParts::kMaxLayoutSources)
      parts.sources[parts.sourceCount++] = s;
  }
  _parts = parts;
  _partsForCount = node.ComponentCount();
  return _parts;
}

void RectTransform::OnCloned(const CloneMap& /*map*/) {
  ApplyToNode();
  MarkLayoutDirty();
}

// Needed in both directions: a parent's layout group has to make room for a child that appears and
// close the gap of one that goes.
void RectTransform::OnActiveInHierarchyChanged(bool /*active*/) { MarkLayoutDirty(); }

// The old parent is marked explicitly, because MarkLayoutDirty on this rect climbs from the new
// place in the tree and would not reach the group that lost a child.
void RectTransform::OnParentChanged(Node* oldParent) {
  if (oldParent != nullptr)
    if (auto* rect = oldParent->GetComponent<RectTransform>()) rect->MarkLayoutDirty();
  ApplyToNode();
  MarkLayoutDirty();
}

bool RectTransform::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}, error))
    return false;
  // The anchors go into locals so that they are checked as a pair, with the current value standing
  // in for an absent key. On a default rect, an anchorMin of [0.7, 0.7] alone is rejected, because
  // anchorMax is still 0.5.
  Vec2 anchorMin = _anchorMin, anchorMax = _anchorMax, pivot = _pivot;
  if (!ReadVec2In(fields, "anchorMin", 0.0f, 1.0f, anchorMin, error) ||
      !ReadVec2In(fields, "anchorMax", 0.0f, 1.0f, anchorMax, error) ||
      !ReadVec2In(fields, "pivot", -10.0f, 10.0f, pivot, error) ||
      !ReadVec2In(fields, "anchoredPosition", -kMaxLayoutPixels, kMaxLayoutPixels, _anchoredPosition, error) ||
      !ReadVec2In(fields, "sizeDelta", -kMaxLayoutPixels, kMaxLayoutPixels, _sizeDelta, error))
    return false;
  if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) {
    error = "keys 'anchorMin', 'anchorMax': anchorMin must not exceed anchorMax on either axis";
    return false;
  }
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  // Called once after the values are in place, so the node is not positioned from a half-read set.
  Changed();
  return true;
}

}  // namespace engine::ui
