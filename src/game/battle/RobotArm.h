#pragma once
// The player's arm: a chain of arm pieces built when the battle starts, from the length
// attribute (ArmNm - 1 pieces, then the head with the saw) and the chariot in use. Each link is
// held by two joints: a hinge at the link point and a springy weld that keeps the rest angle.
// The joystick drives the saw's body; the chain follows through its joints.
//
// Build (Start -> InitRobot), with k = chariot id - 1:
//   child 0 of this node shows joints[k]; child k of child 1 (the chariot bodies) is shown and
//   the others hidden; piece i (i = 0 .. ArmNm - 2) is a copy of RobotBody at world
//   (-1.6, 0.85 + 1.2 i), jointed to the piece below with connected anchor (0, 0.6), the first
//   to RobotRoot with (0, 0); each piece's child 0 shows poles[k] and child 1 joints[k]. Then the
//   head, a copy of RobotHead at (-1.6, 0.85 + 1.2 n) (n pieces), jointed to the last piece with
//   (0, 0.6); its child 0 shows poles[k], its child 1 (the saw) gears[k] and carries GearRb;
//   the saw takes its size and damage at once (Gear::TakeAttributes), not a frame later.
//   Pieces and head become children of RobotRoot (world pose kept). The head becomes the
//   camera's target.
//
// Springs: ChangeJoint(touch) sets the weld frequency of piece j to base - 0.05 j and the head's
// to base - 0.05 n, base 0.5 while the screen is pressed and 1.0 once released; hinges are never
// touched. Before the first press the templates' frequencies hold. Game rule: a frequency is
// never set below MinFrequency (0.05 Hz), so the tip of a long arm stays the softest link
// instead of turning rigid.
//
// Every frame: a primary-pointer press this frame -> ChangeJoint(true); then a release this
// frame -> ChangeJoint(false) (both in one frame end released).
// The end of the reach: within its reach the saw goes where it is pushed; pushed on past the
// end of the reach it can only swing sideways, and the arm shows the strain. After every step
// in which the saw was steered, the step strains when the saw is at least StrainReach of the
// arm's full reach (the root-to-saw distance as built, straight up) from the root and its
// speed along the push, after the step, is below StrainProgress of the push's (it swung off
// sideways or stood); the arm strains once StrainSteps such steps came in a row (a push from
// rest lags for a step or two while the chain gets going). Strain() rises to 1 over StrainRise seconds of straining steps and falls
// back over StrainFall once they stop; the last piece's joint sprite is tinted toward
// StrainTint by it every frame (drawing only), and sound StrainSoundId plays when a strain
// starts from 0, at most once every StrainSoundGap seconds.
//
// Once the level has ended (LevelController::HasEnded) the arm no longer answers the player:
// presses change no spring, the joystick is switched off (it neither shows nor reads input)
// and the saw is not steered any more, so nothing moves under the settlement.
// Every physics step (steering): when the saw's body is gone, nothing; when the joystick reads
// (0, 0): before the first drag of the battle nothing (the arm stands as built); after one, the
// saw holds where it was in the step the finger lifted: its velocity is set to HoldGain x (hold
// point - position) / step time, at most SawSpeed, so it stops at once instead of coasting and
// does not sag under the softened arm (until the level ends); otherwise the saw's velocity is
// set to (Horizontal * 4, Vertical * 4) world units per second. Game rule: a drag downward
// with less than BuckleLean sideways is steered with BuckleLean toward the wall (+x), so a
// straight arm pressed straight down bends at once instead of standing as a column.
//
// Bad data, handled and logged (the battle goes on): an ArmNm below 2 is taken as 2, one above
// MaxArmNm as MaxArmNm; a chariot id outside the sprite lists or the chariot bodies is clamped
// into them; without the length row (no tables) or without the templates nothing is built.
//
// Scene data ("type": "RobotArm"), see ArmComponents.h for the field kinds:
//   "poles", "joints", "gears": sprite lists, one per chariot (the same length, at least 1)
//   "Joystick": node with the FloatingJoystick (optional: without it the process-wide joystick
//               state is read)
//   "RobotRoot": node with the base's Rigidbody2D (required)
//   "RobotBody", "RobotHead": templates (required)
// Required make-up: see the templates RobotBody.prefab and RobotHead.prefab (on the root a
// Rigidbody2D, a FixedJoint2D and a HingeJoint2D with their own anchors; child 0 the pole
// sprite, child 1 the joint sprite or, on the head, the saw with its Rigidbody2D).
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class FloatingJoystick;
struct LoadContext;
class Node;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Trevo {

class RobotArm : public engine::Cloneable<RobotArm, engine::Behaviour> {
 public:
  static constexpr float BaseX = -1.6f;
  static constexpr float FirstPieceY = 0.85f;
  static constexpr float PieceStep = 1.2f;
  static constexpr float JointOffset = 0.6f;
  static constexpr float PressedBase = 0.5f;
  static constexpr float ReleasedBase = 1.0f;
  static constexpr float FrequencyStep = 0.05f;
  static constexpr float MinFrequency = 0.05f;
  static constexpr float SawSpeed = 4.0f;
  static constexpr float BuckleLean = 0.05f;
  // Share of the distance back to the hold point the saw covers in one step.
  static constexpr float HoldGain = 0.5f;
  static constexpr float StrainReach = 0.95f;
  static constexpr float StrainProgress = 0.8f;
  static constexpr int StrainSteps = 4;
  static constexpr float StrainRise = 0.1f;
  static constexpr float StrainFall = 0.3f;
  static constexpr float StrainSoundGap = 0.6f;
  static constexpr int StrainSoundId = 10010;
  static constexpr int MinArmNm = 2;
  // A longer arm (30 pieces of 1.2 units) reaches far out of any view; a damaged table's
  // ArmNm above it is taken as this, so it can not make millions of pieces.
  static constexpr int MaxArmNm = 30;

  explicit RobotArm(engine::Node& node);
  // A template copy has the settings, not the built arm.
  RobotArm(const RobotArm& other);
  ~RobotArm() override;

  // The arm of the running battle scene (the last one created), or nullptr.
  static RobotArm* Instance() { return s_instance; }

  // --- scene data ---
  std::vector<std::string> poles;
  std::vector<std::string> joints;
  std::vector<std::string> gears;
  engine::FloatingJoystick* Joystick = nullptr;
  engine::Node* RobotRoot = nullptr;
  const engine::Node* RobotBody = nullptr;
  const engine::Node* RobotHead = nullptr;

  // --- the built arm (empty until InitRobot) ---
  std::vector<engine::Node*> bodyList;
  engine::Rigidbody2D* GearRb = nullptr;
  engine::Node* Gear = nullptr;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void InitRobot();
  // Joins `a` to `b`: a's weld and hinge get b's body as connected body and the connected anchor
  // (0, jointOffset) in b's local space.
  void MakeJoint(engine::Node& a, engine::Node& b, float jointOffset);
  void ChangeJoint(bool touch);
  // The steering rule for axes (h, v) (FixedUpdate calls it with the joystick's).
  void Steer(float horizontal, float vertical);
  // The joystick's axes now.
  engine::Vec2 JoystickAxes() const;
  // The holding rule for a step of `stepSeconds` with the joystick at rest (FixedUpdate calls it).
  void Hold(float stepSeconds);
  // How hard the arm strains now, 0 (not at all) to 1 (see the file comment).
  float Strain() const { return _strain; }
  // The tint of the last joint at strain 1.
  static engine::Color StrainTint() { return {1.0f, 0.3f, 0.22f, 1.0f}; }
  // Where the saw is held since the finger lifted; false while it is steered or never was.
  bool Holding(engine::Vec2& point) const {
    point = _holdPoint;
    return _holding;
  }

  // The weld frequency the last ChangeJoint gave piece `index` (bodyList.size() = the head).
  static float SpringFrequency(bool touch, int index);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void ForgetBuiltParts(const void* component);
  // The level has ended: switches the joystick off once.
  void StopAnsweringInput();

  // After a steered step: whether it strained, and the strain level and sound that follow.
  void TrackStrain(float stepSeconds);
  void ShowStrain();

  bool _inputStopped = false;
  engine::Vec2 _push;       // the velocity asked for in the last step, zero when not steered
  float _fullReach = 0.0f;  // root to saw as built
  int _heldBackSteps = 0;   // steered steps in a row that strained
  float _strain = 0.0f;
  float _sinceStrainSound = StrainSoundGap;
  engine::SpriteRenderer* _lastJoint = nullptr;
  engine::Color _lastJointColor;
  bool _steered = false;  // the joystick has moved the saw in this battle
  bool _holding = false;
  engine::Vec2 _holdPoint;

  int _destroyListener = 0;
  static inline RobotArm* s_instance = nullptr;
};

}  // namespace Trevo
