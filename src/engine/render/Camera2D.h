#pragma once
// An orthographic camera looking at the world from its node's world position.
//
// The reference canvas (1080 x 1920, x right, y DOWN, origin top-left; what the SDL renderer
// draws in) shows 2 x OrthographicSize() world units of height, centred on Eye(): the camera
// node's world position plus a passing ViewOffset() (a shake); the width follows the canvas's 9:16 aspect (2 x size x 1080 / 1920). World y
// is up. The node's rotation and scale are ignored. The game's pointer coordinates (reference
// pixels, origin bottom-left, y up) map through PointerToWorld.
//
// The main camera is the first Camera2D, in scene load order and tree order, that is enabled
// and whose node is active in the hierarchy (Main()).
//
// Scene data ("type": "Camera"), every key optional:
//   "orthographicSize": 5 (> 0)   "background": [r, g, b, a] or "#RRGGBB"   "enabled": true
// Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Runtime;
class Scene;
struct LoadContext;

class Camera2D : public Cloneable<Camera2D, Component> {
 public:
  static constexpr float kDefaultOrthographicSize = 5.0f;

  explicit Camera2D(Node& node) : Cloneable(node) {}

  // Half the visible world height, world units.
  float OrthographicSize() const { return _size; }
  // Values <= 0 (or not finite) are refused: the size is kept.
  void SetOrthographicSize(float size);
  // Reference pixels per world unit: 1920 / (2 x size).
  float PixelsPerUnit() const;
  // Visible world width and height.
  Vec2 ViewSize() const;
  // An offset of the view from the node's position, world units, (0, 0) by default: a camera
  // shake moves the picture without moving the node (which a follow rule may steer).
  Vec2 ViewOffset() const { return _viewOffset; }
  void SetViewOffset(Vec2 offset) { _viewOffset = offset; }
  // The world point at the canvas centre: node world position + ViewOffset().
  Vec2 Eye() const;
  // The world rectangle the canvas shows now.
  Bounds ViewRect() const;

  // The colour the reference area is cleared to before the world is drawn.
  engine::Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(engine::Color color) { _background = color; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Enabled and its node is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // World point -> reference canvas (y down); Eye() maps to (540, 960).
  Vec2 WorldToReference(Vec2 world) const;
  // Reference canvas point (y down) -> world point.
  Vec2 ReferenceToWorld(Vec2 reference) const;
  // Pointer position (reference pixels, y up, as engine::Input gives it) -> world point.
  Vec2 PointerToWorld(Vec2 pointer) const;

  // The main camera of the scenes of `runtime`, or of one scene; nullptr when there is none.
  static Camera2D* Main(const Runtime& runtime);
  static Camera2D* Main(const Scene& scene);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  float _size = kDefaultOrthographicSize;
  Vec2 _viewOffset;
  engine::Color _background{0.11f, 0.125f, 0.17f, 1.0f};
  bool _enabled = true;
};

}  // namespace engine
