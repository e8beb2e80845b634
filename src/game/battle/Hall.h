#pragma once
// The hall scene's still picture of the player's robot: a jointless arm display whose segments
// are placed in the scene beforehand. The code switches segments on, sets the chariot's sprites
// and puts the head at the end of the shown segments; an upgrade plays "LevelUp".
//
// Start: subscribes UpgrateAttributeEvent (attribute upgrades) and SkinStateChangeEvent (mall
// item changes) on the event pool, then InitScene(), then InitRobot(). OnDestroy: logs
// "Hall log Unsubscribe" and unsubscribes both.
// InitScene(): shows child SceneId (of the level row) under `scene`; the others are hidden.
// InitRobot(), with k = chariot id - 1 and n = min(ArmNm, 8) - 1 segments:
//   the saw (child 1 of robotHead) gets the scale SawSclae * 0.5 / 100; child 0 of robotArm shows
//   joints[k]; child k of child 1 of robotArm (the chariot bodies) is shown and the other
//   chariots hidden; segments 0 .. n-1 (children of child 0 of robotArm) are shown with poles[k]
//   on their child 0 and joints[k] on their child 1, later segments hidden; the head goes to
//   local (x, 0.6 n) with x = -1.039231 and rotation -60 degrees when n is odd, x = 0 and +60
//   when n is even; its child 0 shows poles[k] and child 1 gears[k].
// UpgrateAttributeEvent: plays "LevelUp" on `an` from its start, plays UI sound 10004, and for a
// LENGTH or SIZE upgrade redraws the robot. SkinStateChangeEvent: redraws the robot.
//
// Bad data, handled and logged: a SceneId outside the background children is clamped into
// them; a chariot id outside the sprite lists or the chariot bodies is clamped; an ArmNm below 2
// shows one segment; a segment list shorter than needed shows what there is.
//
// Scene data ("type": "Hall"), see ArmComponents.h for the field kinds:
//   "an": node with the Animator (optional)
//   "poles", "joints", "gears": sprite lists, one per chariot (the same length, at least 1)
//   "scene": node, parent of the background variants (required)
//   "robotArm": node (required): child 0 the base joint sprite holding the segments (each with
//               child 0 the pole sprite and child 1 the joint sprite), child 1 the chariot bodies
//   "robotHead": node (required): child 0 the pole sprite, child 1 the saw sprite
// Main thread only.

#include "engine/core/Behaviour.h"
#include "framework/events/EventPool.h"
#include "framework/events/Subscription.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

class Hall : public engine::Cloneable<Hall, engine::Behaviour> {
 public:
  static constexpr int MaxShownPieces = 8;
  static constexpr float SegmentRise = 0.6f;
  static constexpr float OddHeadX = -1.039231f;
  static constexpr float HeadTurn = 60.0f;
  static constexpr int LevelUpSound = 10004;

  explicit Hall(engine::Node& node) : Cloneable(node) {}
  // A template copy has the settings and is not subscribed to anything yet.
  Hall(const Hall& other)
      : Cloneable(other), an(other.an), poles(other.poles), joints(other.joints), gears(other.gears),
        scene(other.scene), robotArm(other.robotArm), robotHead(other.robotHead) {}

  engine::Animator* an = nullptr;
  std::vector<std::string> poles;
  std::vector<std::string> joints;
  std::vector<std::string> gears;
  engine::Node* scene = nullptr;
  engine::Node* robotArm = nullptr;
  engine::Node* robotHead = nullptr;

  void Start() override;
  void OnDestroy() override;

  void InitScene();
  void InitRobot();
  void UpgrateAttributeEvent(const framework::EventPool::Sender& sender, const framework::GameEventArgs& e);
  void SkinStateChangeEvent(const framework::EventPool::Sender& sender, const framework::GameEventArgs& e);

  // Segments InitRobot shows for an ArmNm (at most 7, at least 1).
  static int ShownSegments(int armNm);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  // From Start to OnDestroy; a copy starts unsubscribed.
  framework::Subscription _upgraded, _skinChanged;
};

}  // namespace Trevo
