/*
 * Maps between world points and the reference canvas, and finds the main camera. Both conversions
 * rest on the eye point and on pixels per unit, which divides by _size; SetOrthographicSize and
 * ReadFields both turn away sizes that are not above zero. Main walks scenes, then roots, then
 * each tree, and stops at the first match.
 */
#include "engine/render/Camera2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/platform/ReferenceScreen.h"

#include <cmath>

namespace engine {
namespace {


// Checks a node's own components before its children, depth first. An inactive or destroyed node
// ends the search of its whole subtree.
Camera2D* FirstIn(const Node& node) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* camera = dynamic_cast<Camera2D*>(node.ComponentAt(i)); camera != nullptr && camera->Enabled()) return camera;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (Camera2D* camera = FirstIn(*node.GetChild(i))) return camera;
  return nullptr;
}

}  // namespace

void Camera2D::SetOrthographicSize(float size) {
  if (size > 0.0f && std::isfinite(size)) _size = size;
}

float Camera2D::PixelsPerUnit() const { return kReferenceSize.y / (2.0f * _size); }

// At the default size of 5 the view is 5.625 by 10 units, and one unit covers 1920 / 10 = 192
// pixels.
Vec2 Camera2D::ViewSize() const { return {2.0f * _size * kReferenceSize.x / kReferenceSize.y, 2.0f * _size}; }

Vec2 Camera2D::Eye() const { return GetNode().WorldPosition() + _viewOffset; }

Bounds Camera2D::ViewRect() const { return Bounds::Around(Eye(), ViewSize() * 0.5f); }

bool Camera2D::IsActiveAndEnabled() const {
  return _enabled && GetNode().ActiveInHierarchy() && !GetNode().IsDestroyed();
}

Vec2 Camera2D::WorldToReference(Vec2 world) const {
  const Vec2 eye = Eye();
  const float ppu = PixelsPerUnit();
  // World y is subtracted because canvas y grows downward. At size 5 with the eye at (0, 0), the
  // point (1, 1) gives (540 + 192, 960 - 192) = (732, 768).
  return {kReferenceSize.x * 0.5f + (world.x - eye.x) * ppu, kReferenceSize.y * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera2D::ReferenceToWorld(Vec2 reference) const {
  const Vec2 eye = Eye();
  const float ppu = PixelsPerUnit();
  return {eye.x + (reference.x - kReferenceSize.x * 0.5f) / ppu, eye.y - (reference.y - kReferenceSize.y * 0.5f) / ppu};
}

Vec2 Camera2D::PointerToWorld(Vec2 pointer) const { return ReferenceToWorld({pointer.x, kReferenceSize.y - pointer.y}); }

Camera2D* Camera2D::Main(const Scene& scene) {
  for (const auto& root : scene.Roots())
    if (Camera2D* camera = FirstIn(*root)) return camera;
  return nullptr;
}

Camera2D* Camera2D::Main(const Runtime& runtime) {
  for (std::size_t i = 0; i < runtime.SceneCount(); ++i) {
    const Scene* scene = runtime.GetScene(i);
    if (scene == nullptr) continue;
    if (Camera2D* camera = Main(*scene)) return camera;
  }
  return nullptr;
}

bool Camera2D::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(fields, {"orthographicSize", "background", "enabled"}, error)) return false;
  float size = _size;
  if (!fields::Read(fields, "orthographicSize", size, error) || !fields::Read(fields, "background", _background, error) ||
      !fields::Read(fields, "enabled", _enabled, error))
    return false;
  // Written as a negation so that NaN is refused too; the local copy leaves _size untouched on
  // failure.
  if (!(size > 0.0f)) {
    error = "key 'orthographicSize': expected a number > 0";
    return false;
  }
  _size = size;
  return true;
}

}  // namespace engine
