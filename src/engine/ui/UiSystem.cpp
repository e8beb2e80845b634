/*
 * Flattens the scene's node tree into a sorted list of graphics, then draws from that list and
 * hit-tests the pointer against it. Collect runs the layout and rebuilds the layers, items and
 * clip rects, which refer to each other by index and hold until the next Collect. BuildMesh walks
 * the items forwards and HitItem backwards, so what is drawn on top is hit first. Update carries a
 * single press from start to end and sends its events to the handler found when it began.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine::ui {
namespace {

constexpr Rect kScreen{0.0f, 0.0f, kReferenceSize.x, kReferenceSize.y};

// The node's local matrix, without trigonometry for the usual unrotated widget.
Affine2 LocalMatrixOf(const Node& node) {
  const Vec2 p = node.LocalPosition();
  const Vec2 s = node.LocalScale();
  if (node.LocalRotation() == 0.0f) return {s.x, 0.0f, 0.0f, s.y, p.x, p.y};
  return node.LocalMatrix();
}

// Takes all four corners because under rotation any of them can be the outermost. A rotated mask
// therefore clips to its upright bounding box.
Rect Bounds(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()), m.Apply({r.x, r.y + r.height})};
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace

UiSystem::UiSystem(Scene& scene, TextureCache& textures)
    : _scene(&scene), _textures(&textures), _glyphs(textures.Renderer()) {
  Image::SetDefaultTextureCache(&textures);
}

UiSystem::~UiSystem() {
  // Clears the default only while it is still this system's cache, so one set by another system
  // since then stays.
  if (Image::DefaultTextureCache() == _textures) Image::SetDefaultTextureCache(nullptr);
}

void UiSystem::Layout() { LayoutRebuilder::LayoutDirty(*_scene); }

void UiSystem::Collect() {
  // Must come first: CollectNode reads the sizes that the layout sets.
  Layout();
  _layers.clear();
  _items.clear();
  _clips.clear();
  _clips.push_back(kScreen);
  _sequence = 0;
  Visit root;
  root.parentRect = kScreen;
  for (std::size_t i = 0; i < _scene->RootCount(); ++i) CollectNode(*_scene->GetRoot(i), root);
  // The sequence number is unique, so the order is total and an unstable sort is enough. The layer
  // comes before the sequence: if a nested canvas with its own layer and an equal sorting order
  // holds B, and the outer canvas has A before it and C after it, they draw as A, C, B.
  std::sort(_items.begin(), _items.end(), [this](const Item& a, const Item& b) {
    const int oa = _layers[a.layer].sortingOrder, ob = _layers[b.layer].sortingOrder;
    if (oa != ob) return oa < ob;
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.sequence < b.sequence;
  });
}

void UiSystem::CollectNode(Node& node, const Visit& parent) {
  // Skips the whole subtree, so children of an inactive node are neither drawn nor hit.
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  // Works on a copy, so what this node changes reaches its children but not its siblings.
  Visit here = parent;
  here.world = parent.world * LocalMatrixOf(node);
  here.parentRect = kScreen;  // what children of a node without a rect lay out against
  if (const auto* rect = node.GetComponent<RectTransform>()) {
    const WidgetParts& parts = rect->Parts();
    const Vec2 size = rect->SizeIn(parent.parentRect.Size());
    const Vec2 pivot = rect->Pivot();
    // Puts the pivot at the local origin: size 200 x 100 with pivot (0.5, 0.5) gives a rect from
    // (-100, -50) to (100, 50).
    const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    here.parentRect = local;
    // The outermost canvas opens a layer; a nested one does so only when it overrides sorting, and
    // otherwise its graphics stay in the layer around it.
    if (parts.canvas != nullptr && (here.layer < 0 || parts.canvas->OverrideSorting())) {
      here.layer = static_cast<int>(_layers.size());
      _layers.push_back(Layer{parts.canvas->SortingOrder()});
    }
    if (parts.group != nullptr) {
      // Alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, and once a group stops
      // blocking, no group below it can turn that on again.
      here.alpha *= parts.group->Alpha();
      // What can not be seen takes no press: a faded-out form lets it through.
      here.blocks = here.blocks && parts.group->BlocksRaycasts() && here.alpha > 0.0f;
    }
    if (parts.raycaster != nullptr) here.raycaster = true;
    // A graphic outside any canvas has no layer and is left out. The item takes the clip as it was
    // before this node's own mask, so a mask cuts its children but not its own graphic.
    if (parts.graphic != nullptr && parts.graphic->Enabled() && here.layer >= 0)
      _items.push_back(Item{parts.graphic, here.world, local, here.alpha, here.clip, static_cast<std::uint32_t>(here.layer),
                            _sequence++, here.raycaster && here.blocks});
    if (parts.mask != nullptr && parts.mask->Enabled()) {
      // Intersecting with the inherited clip means a nested mask can only narrow the visible area.
      _clips.push_back(Rect::Intersection(_clips[here.clip], Bounds(here.world, local)));
      here.clip = static_cast<std::uint32_t>(_clips.size() - 1);
    }
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectNode(*node.GetChild(i), here);
}

void UiSystem::Draw() {
  BuildFrame();
  _mesh.Submit(_textures->Renderer());
}

// Layers with a sorting order below `order` go under what `between` draws, the others over it.
// Both halves come from one Collect, so changes to the scene made by `between` do not alter the
// list.
void UiSystem::Draw(int order, const std::function<void()>& between) {
  BeginDraw();
  BuildLayers(std::numeric_limits<int>::min(), order).Submit(_textures->Renderer());
  if (between) between();
  BuildLayers(order, std::numeric_limits<int>::max()).Submit(_textures->Renderer());
}

void UiSystem::BeginDraw() {
  _glyphs.SetRenderer(_textures->Renderer());
  Collect();
}

// Call after BeginDraw. Each call refills the same mesh, so the returned one must be submitted
// before the next call.
const UiMesh& UiSystem::BuildLayers(int from, int to) {
  BuildMesh(from, to);
  return _mesh;
}

void UiSystem::BuildFrame() {
  _glyphs.SetRenderer(_textures->Renderer());
  Collect();
  BuildMesh(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void UiSystem::BuildMesh(int from, int to) {
  _mesh.Clear();
  GraphicDrawState state;
  state.textures = _textures;
  state.glyphs = &_glyphs;
  for (const Item& item : _items) {
    const int order = _layers[item.layer].sortingOrder;
    // The range is [from, to), except that the largest int as `to` means no upper limit; otherwise
    // a layer with exactly that order would never be drawn.
    if (order < from || (order >= to && to != std::numeric_limits<int>::max())) continue;
    state.world = item.world;
    state.localRect = item.localRect;
    state.alpha = item.alpha;
    state.clip = &_clips[item.clip];
    item.graphic->AddQuads(_mesh, state);
  }
  _mesh.Finish();
}

// --- the pointer ---

const UiSystem::Item* UiSystem::HitItem(Vec2 point) const {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    if (!it->raycastable || !it->graphic->RaycastTarget() || !_clips[it->clip].Contains(point)) continue;
    // The clip test uses the screen point, the rect test the point taken back into the item's own
    // space, so rotated and scaled graphics are hit exactly. A matrix without an inverse can not
    // be hit.
    const auto inverse = it->world.Inverse();
    if (inverse && it->localRect.Contains(inverse->Apply(point))) return &*it;
  }
  return nullptr;
}

// Answers from the items of the last Collect; Raycast refreshes them first.
Node* UiSystem::HitNode(Vec2 point) const {
  const Item* item = HitItem(point);
  return item != nullptr ? &item->graphic->GetNode() : nullptr;
}

Node* UiSystem::Raycast(Vec2 point) {
  Collect();
  return HitNode(point);
}

// Climbs from the hit node, so a press on a button's label reaches the button. A handler that is
// not active and enabled is passed over and the search goes on above it.
PointerHandler* UiSystem::HandlerAt(Node* node) {
  for (; node != nullptr; node = node->Parent()) {
    const auto* rect = node->GetComponent<RectTransform>();
    PointerHandler* handler = rect != nullptr ? rect->Parts().handler : node->GetComponent<PointerHandler>();
    if (handler != nullptr && handler->IsActiveAndEnabled()) return handler;
  }
  return nullptr;
}

void UiSystem::Deliver(Event event, Vec2 position, Vec2 delta) {
  // An earlier listener may have destroyed the widget, so the lifetime is checked before the
  // handler is touched. While the handler is not interactable its events are dropped, but the
  // press itself goes on.
  if (_press.handler == nullptr || _press.lifetime.expired() || !_press.handler->IsInteractable()) return;
  PointerEventData data;
  data.position = position;
  data.delta = delta;
  data.pressPosition = _press.pressPosition;
  // The node under the pointer now, which may lie outside the handler that took the press.
  data.hit = HitNode(position);
  data.dragging = _press.dragging;
  PointerHandler& handler = *_press.handler;
  switch (event) {
    case Event::Down: handler.OnPointerDown(data); break;
    case Event::Up: handler.OnPointerUp(data); break;
    case Event::BeginDrag: handler.OnBeginDrag(data); break;
    case Event::Drag: handler.OnDrag(data); break;
    case Event::EndDrag: handler.OnEndDrag(data); break;
  }
}

void UiSystem::BeginPress(Input& input, Vec2 position) {
  _press = Press{};
  Node* hit = HitNode(position);
  if (hit == nullptr) return;  // a press on the world
  // Captured even when no handler is found: a plain graphic that takes raycasts still keeps the
  // press from the world.
  input.CapturePointer();
  _press.active = true;
  _press.pressPosition = _press.last = position;
  _press.handler = HandlerAt(hit);
  if (_press.handler != nullptr) _press.lifetime = _press.handler->Lifetime();
  Deliver(Event::Down, position, {});
}

void UiSystem::MovePress(Vec2 position) {
  if (position == _press.last) return;
  const Vec2 delta = position - _press.last;
  _press.last = position;
  // Measured from where the press began, not from the last step, so slow movement adds up to a
  // drag. The step that crosses the threshold sends BeginDrag and then Drag with the same delta.
  if (!_press.dragging && Distance(position, _press.pressPosition) >= kDragThreshold) {
    _press.dragging = true;
    Deliver(Event::BeginDrag, position, delta);
  }
  if (_press.dragging) Deliver(Event::Drag, position, delta);
}

void UiSystem::EndPress(Vec2 position) {
  // The frame of the release sends no Drag; movement since the last step arrives as the delta of
  // Up, and of EndDrag if there was a drag.
  const Vec2 delta = position - _press.last;
  const bool dragged = _press.dragging;
  Deliver(Event::Up, position, delta);
  if (dragged) Deliver(Event::EndDrag, position, delta);
  // Reset last, because Deliver reads the handler and drag state from `_press`.
  _press = Press{};
}

void UiSystem::CancelPress() {
  // Goes to the handler directly, not through Deliver, so one that has stopped being interactable
  // still hears of the cancel.
  if (_press.handler != nullptr && !_press.lifetime.expired()) _press.handler->OnPointerCancel();
  _press = Press{};
}

void UiSystem::Update(Input& input) {
  // A blocked pointer ends a running press without an Up, so the widget does not take it for a
  // release.
  if (input.PointerBlocked()) {
    if (_press.active) CancelPress();
    Layout();
    return;
  }
  if (!input.PointerDown() && !_press.active) {
    Layout();  // nothing to hit-test this frame
    return;
  }
  Collect();
  const Vec2 position = input.PointerPosition();
  if (input.PointerDown()) {
    if (_press.active) EndPress(position);  // released and pressed again within one frame
    BeginPress(input, position);
  } else if (_press.active && input.PointerHeld()) {
    MovePress(position);
  }
  // Also catches a press that began and ended within this frame: it gets Down and Up in the same
  // Update.
  if (_press.active && !input.PointerHeld()) EndPress(position);
}

}  // namespace engine::ui
