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
// sideways movement. The robot arm sets `target` when it has built its head.
//
// Scene data ("type": "GearCamera"), both optional: "offsetX": -1.6, "restPoint": [0, 0] (world
// units: where the battle scene frames the wall and the robot; the camera node should start
// there too). Put it on the node of the scene's Camera. Main thread only.

#include "engine/Behaviour.h"
#include "engine/Vec2.h"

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

  void SetTarget(engine::Node* tgt) { target = tgt; }

  // Hooks the follow rule to the end of every frame of its runtime.
  void Start() override;
  void OnDestroy() override;
  // One step of the follow rule for a frame of `deltaSeconds` game time (the end-of-frame hook
  // calls it with the frame's game time).
  void Follow(float deltaSeconds);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void Unhook();

  engine::Runtime* _hookedRuntime = nullptr;
  int _hook = 0;
  static inline GearCamera* instance = nullptr;
};

}  // namespace Trevo
