#pragma once
// The battle camera's follow behaviour: it eases toward a point that tracks half of the saw
// head's sideways movement, on game time.
//
// It moves at the end of every frame, after the physics steps, toward where the head is drawn
// that frame (its body's Rigidbody2D::DrawnPosition; a target without a body: its node's
// position), so the view glides with the drawn arm instead of the physics steps' rhythm.
// Every frame while a target exists: goal = ((target.x - offsetX) * 0.5 + restPoint.x,
// restPoint.y) with z -10; with t = the frame's game time clamped to [0, 1], the camera node
// moves by (goal - position) * t on x, y and z. With offsetX -1.6 and the arm's base at x = -1.6
// the camera rests at restPoint while the head is above the base and follows half of the head's
// sideways movement. The robot arm calls SetTarget when it has built its head.
//
// A long arm raises its saw high above the ground; the top of the screen is covered by the
// phone's top banner, the back button and the HUD panel. SetTarget widens the view so that the
// head's pictures start below `clearTop` reference pixels from the screen's top edge: the
// orthographic size grows by the factor k needed, around `zoomAnchor` (the world point that keeps
// its place on screen, the arm's base on the rail), so the rest point moves to
// zoomAnchor + k x (restPoint - zoomAnchor) and the camera node goes there at once. The camera
// node's scale becomes k, so what hangs under the camera (the backdrop) looks the same on screen.
// A head that starts below the line leaves the framing as the scene has it (k = 1). Framed once:
// the scene's size and rest point are what k applies to, whatever SetTarget is called again with.
//
// Scene data ("type": "GearCamera"), every key optional: "offsetX": -1.6, "restPoint": [0, 0]
// (world units: where the battle scene frames the wall and the robot; the camera node should
// start there too), "clearTop": 0 (reference pixels, 0 .. 1920; 0 widens nothing),
// "zoomAnchor": [0, 0] (world units). Put it on the node of the scene's Camera (a Camera2D on
// the same node is what widens). Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
class Node;
class Runtime;
}  // namespace engine

namespace Trevo {

class GearCamera : public engine::Cloneable<GearCamera, engine::Behaviour> {
 public:
  static constexpr float DefaultOffsetX = -1.6f;
  static constexpr float CameraZ = -10.0f;

  explicit GearCamera(engine::Node& node);
  GearCamera(const GearCamera& other);
  ~GearCamera() override;

  // The camera of the running battle scene (the last one created), or nullptr.
  static GearCamera* Instance() { return instance; }

  // The node to follow; nullptr follows nothing. It must live as long as the camera's scene
  // (the arm's head does) or be reset before it goes.
  engine::Node* target = nullptr;
  float offsetX = DefaultOffsetX;
  engine::Vec2 restPoint;
  float clearTop = 0.0f;
  engine::Vec2 zoomAnchor;

  // Follows `tgt` (nullptr: nothing) and frames it as above; a target not yet under a scene's
  // camera only becomes the target.
  void SetTarget(engine::Node* tgt);
  // The factor the view was widened by (1 until a target needed it).
  float Zoom() const { return _zoom; }

  // Hooks the follow rule to the end of every frame of its runtime.
  void Start() override;
  void OnDestroy() override;
  // One step of the follow rule for a frame of `deltaSeconds` game time (the end-of-frame hook
  // calls it with the frame's game time).
  void Follow(float deltaSeconds);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void Unhook();
  void Frame(const engine::Node& head);

  engine::Runtime* _hookedRuntime = nullptr;
  float _zoom = 1.0f;
  bool _framed = false;
  float _sceneSize = 0.0f;
  engine::Vec2 _sceneRest;
  float _scenePixelsPerUnit = 0.0f;
  int _hook = 0;
  static inline GearCamera* instance = nullptr;
};

}  // namespace Trevo
