/*
 * Moves the battle camera after the saw head and widens the view when the head reaches too high.
 * SetTarget runs Frame, which sets the zoom and rest point; the hook added in Start calls Follow
 * at the end of a frame, easing toward a goal built on that same rest point. The hook captures
 * `this`, so it has to be removed before the object goes.
 */
#include "game/battle/GearCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteBounds.h"

#include <algorithm>

namespace Trevo {

GearCamera::GearCamera(engine::Node& node) : Cloneable(node) {
  SetFrameHooks(false, false);
  instance = this;
}

// Target, hook and framing state are not copied: a copy hooks itself in Start and records the
// scene's framing afresh.
GearCamera::GearCamera(const GearCamera& other)
    : Cloneable(other),
      offsetX(other.offsetX),
      restPoint(other.restPoint),
      clearTop(other.clearTop),
      zoomAnchor(other.zoomAnchor) {
  instance = this;
}

GearCamera::~GearCamera() {
  Unhook();
  // A newer camera may have taken over `instance`; destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

void GearCamera::Start() {
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr || _hook != 0) return;
  _hookedRuntime = runtime;
  _hook = runtime->AddHook(engine::FramePhase::EndOfFrame, [this] {
    if (IsActiveAndEnabled()) Follow(_hookedRuntime->GetTime().DeltaTime());
  });
}

void GearCamera::OnDestroy() { Unhook(); }

// Called from both OnDestroy and the destructor; clearing the fields makes the second call do
// nothing.
void GearCamera::Unhook() {
  if (_hookedRuntime != nullptr && _hook != 0) _hookedRuntime->RemoveHook(_hook);
  _hookedRuntime = nullptr;
  _hook = 0;
}

void GearCamera::SetTarget(engine::Node* tgt) {
  target = tgt;
  if (target != nullptr) Frame(*target);
}

void GearCamera::Frame(const engine::Node& head) {
  auto* camera = GetNode().GetComponent<engine::Camera2D>();
  const engine::Bounds drawn = engine::SpriteBounds(head);
  if (camera == nullptr || drawn.empty || !(clearTop > 0.0f)) return;
  // Size and rest point are overwritten below, so the originals are kept; otherwise repeated calls
  // would multiply the zoom.
  if (!_framed) {
    _framed = true;
    _sceneSize = camera->OrthographicSize();
    _sceneRest = restPoint;
    _scenePixelsPerUnit = camera->PixelsPerUnit();
  }
  // With the scene's framing a world unit shows `ppu` pixels and the rest point is the screen's
  // middle row; the anchor's row stays where it is, so the head's top, `rise` above the anchor,
  // must come within (anchor row - clearTop) pixels of it.
  const float ppu = _scenePixelsPerUnit;
  // Example: ppu 100, scene size 9.6, rest y 0, anchor y -4 and clearTop 360 give row 1360 and
  // room 1000. A rise of 12 needs 1200 pixels, so the zoom is 1.2 and the rest y becomes -4 + 4 *
  // 1.2 = 0.8.
  const float anchorRow = ppu * (_sceneSize - (zoomAnchor.y - _sceneRest.y));
  const float room = anchorRow - clearTop;
  const float rise = drawn.top - zoomAnchor.y;
  _zoom = room > 0.0f && rise > 0.0f ? std::max(1.0f, rise * ppu / room) : 1.0f;
  camera->SetOrthographicSize(_sceneSize * _zoom);
  const engine::Vec2 before = restPoint;
  restPoint = zoomAnchor + (_sceneRest - zoomAnchor) * _zoom;
  engine::Node& self = GetNode();
  self.SetLocalScale({_zoom, _zoom});
  // x shifts by the rest point's change, which keeps the sideways offset already followed; y is
  // set outright.
  self.SetWorldPosition({self.WorldPosition().x + (restPoint.x - before.x), restPoint.y});
}

void GearCamera::Follow(float deltaSeconds) {
  if (target == nullptr || target->IsDestroyed()) return;
  engine::Node& self = GetNode();
  const auto* body = target->GetComponent<engine::Rigidbody2D>();
  const engine::Vec2 followed = body != nullptr ? body->DrawnPosition() : target->WorldPosition();
  // With offsetX -1.6, a head at x = 0.4 puts the goal 1.0 right of the rest point.
  const engine::Vec2 goal{(followed.x - offsetX) * 0.5f + restPoint.x, restPoint.y};
  // Above 1 the step would overshoot the goal; at 0 the camera stands still.
  const float t = std::clamp(deltaSeconds, 0.0f, 1.0f);
  const engine::Vec2 current = self.WorldPosition();
  self.SetWorldPosition({current.x + (goal.x - current.x) * t, current.y + (goal.y - current.y) * t});
  self.SetZ(self.Z() + (CameraZ - self.Z()) * t);
}

bool GearCamera::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  if (!(engine::fields::OnlyKeys(fields, {"offsetX", "restPoint", "clearTop", "zoomAnchor"}, error) &&
        engine::fields::Read(fields, "offsetX", offsetX, error) && engine::fields::Read(fields, "restPoint", restPoint, error) &&
        engine::fields::Read(fields, "clearTop", clearTop, error) && engine::fields::Read(fields, "zoomAnchor", zoomAnchor, error)))
    return false;
  // Written as a negated range so that NaN is rejected too.
  if (!(clearTop >= 0.0f && clearTop <= engine::kReferenceSize.y)) {
    error = "key 'clearTop': expected 0 .. 1920 reference pixels";
    return false;
  }
  return true;
}

}  // namespace Trevo
