#pragma once
// The rectangle of a UI node, laid out against its parent's rectangle.
//
// Units are reference pixels of the 1080 x 1920 portrait screen, origin bottom-left, y up (the
// convention of engine::Input). A rect under a node without a RectTransform (or a root) lays
// out against the whole reference screen, (0, 0)-(1080, 1920), placed at its parent's origin.
//
// Layout (the usual anchor model): anchorMin and anchorMax (0..1 of the parent's rect) give the
// anchor box; the rect's size is sizeDelta + (anchorMax - anchorMin) x the parent's size, so
// with coinciding anchors the size is sizeDelta. The pivot (0..1 of the rect's own size) sits at
// the point lerp(anchor box, pivot) + anchoredPosition. The RectTransform writes that point into
// its node's local position, so the node's local scale and rotation apply around the pivot and
// Node::WorldMatrix() maps the rect's local space to reference pixels; set positions through
// the RectTransform, not the node (the next layout overwrites the node's local position).
//
// Layout runs once a frame (UiSystem), only for rects marked dirty; the setters below mark the
// rect dirty (and its parent when the parent's layout group arranges it) and move the node at
// once. Anything read here (Rect, corners) is computed from the current values on demand, so a
// value set this frame reads back at once; sizes that layout groups and size fitters drive are
// known after the next layout pass or after LayoutRebuilder::ForceRebuildLayoutImmediate.
// Changes of activity, of the parent (SetParent keeps the local layout, not the world position),
// new copies and destroyed children mark the layout dirty by themselves.
//
// Every UI component needs a RectTransform on its node and adds one when missing.
//
// Data ("type": "RectTransform"), every key optional:
//   "anchorMin": [0.5, 0.5]  "anchorMax": [0.5, 0.5]  (each 0..1)
//   "pivot": [0.5, 0.5]      (each -10..10)
//   "anchoredPosition": [0, 0]  "sizeDelta": [100, 100]  (reference pixels, each within +-100000)
// Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class LayoutSource;
class PointerHandler;
class RectMask2D;

// The UI components of one node, found once and kept until components are added to it.
struct WidgetParts {
  static constexpr std::size_t kMaxLayoutSources = 4;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  RectMask2D* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  PointerHandler* handler = nullptr;
  // What reports minimum, preferred and flexible sizes for layout (texts, images, groups).
  std::array<LayoutSource*, kMaxLayoutSources> sources{};
  std::size_t sourceCount = 0;
};

class RectTransform : public Cloneable<RectTransform, Component> {
 public:
  explicit RectTransform(Node& node);
  RectTransform(const RectTransform& other);
  ~RectTransform() override;

  // The node's RectTransform, added when it has none.
  static RectTransform& Require(Node& node);

  // --- the five values ---
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  // Moves the rect; no layout is needed for that (the node moves at once).
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 sizeDelta);
  // Anchors (0, 0)-(1, 1), anchored position 0 and size delta 0: the rect covers its parent.
  void StretchOverParent();
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors: sizeDelta absorbs the
  // anchor box's share.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // --- geometry ---
  // The rect in its own local space, relative to the pivot: x = -pivot.x * width, ...
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  // The rect's four corners in reference pixels through the node's world matrix: bottom-left,
  // bottom-right, top-right, top-left (as the rect's local space has them).
  std::array<Vec2, 4> WorldCorners() const;
  // The axis-aligned bounds of WorldCorners() (the rect itself while nothing is rotated).
  Rect WorldRect() const;
  // Whether a point in reference pixels lies in the rect (edges included), rotation and scale
  // taken into account.
  bool ContainsPoint(Vec2 referencePoint) const;

  // The parent node's RectTransform, or nullptr (a root, or a parent that is no UI node).
  RectTransform* ParentRect() const;
  // The rect this one lays out against, in the parent's local space: the parent's LocalRect(),
  // or the reference screen (0, 0, 1080, 1920).
  Rect ParentLocalRect() const;
  // Where the pivot belongs in the parent's space for a parent rect `parent`, and the size.
  Vec2 PivotPositionIn(const Rect& parent) const;
  Vec2 SizeIn(Vec2 parentSize) const;

  // --- layout bookkeeping (for the layout code) ---
  // Asks for a layout of this rect (or of the nearest ancestor whose layout group arranges it).
  void MarkLayoutDirty();
  bool LayoutDirty() const { return _dirty; }
  bool DescendantLayoutDirty() const { return _descendantDirty; }
  void ClearLayoutFlags() { _dirty = _descendantDirty = false; }
  void ClearDescendantDirty() { _descendantDirty = false; }
  // Writes the pivot position for parent rect `parent` into the node (only when it moved).
  void ApplyToNode(const Rect& parent);
  void ApplyToNode() { ApplyToNode(ParentLocalRect()); }

  // The UI components on this node (refreshed when components were added since last asked).
  const WidgetParts& Parts() const;

  void OnCloned(const CloneMap& map) override;
  void OnActiveInHierarchyChanged(bool active) override;
  void OnParentChanged(Node* oldParent) override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  void Changed();  // node moved, layout dirty

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition;
  Vec2 _sizeDelta{100.0f, 100.0f};
  bool _dirty = true;
  bool _descendantDirty = false;
  mutable WidgetParts _parts;
  mutable std::size_t _partsForCount = static_cast<std::size_t>(-1);
};

}  // namespace engine::ui
