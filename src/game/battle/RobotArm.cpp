/*
 * Builds a jointed chain from RobotRoot to the saw, then moves it by setting the saw's velocity
 * and leaving the joints to pull the pieces along. InitRobot runs from Start and fills the
 * pointers the later methods use; a destroy listener nulls them when their nodes go. Update
 * handles what follows the frame, namely joint stiffness on press and release and the strain tint,
 * while FixedUpdate judges the last push and then steers or holds. Once the level has ended, the
 * joystick is disabled and no further velocity is set.
 */
#include "game/battle/RobotArm.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Log.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/ArmComponents.h"
#include "game/battle/Gear.h"
#include "game/battle/GearCamera.h"
#include "game/battle/LevelController.h"
#include "game/config/Attribute.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <cmath>

namespace Trevo {
RobotArm::RobotArm(engine::Node& node) : Cloneable(node) { s_instance = this; }

RobotArm::RobotArm(const RobotArm& other)
    : Cloneable(other),
      poles(other.poles),
      joints(other.joints),
      gears(other.gears),
      Joystick(other.Joystick),
      RobotRoot(other.RobotRoot),
      RobotBody(other.RobotBody),
      RobotHead(other.RobotHead) {
  s_instance = this;
}

RobotArm::~RobotArm() {
  if (s_instance == this) s_instance = nullptr;
}

void RobotArm::Start() {
  // The head, the saw or a piece may go before the arm does (a scene torn down in pieces); the
  // arm must never steer a freed body.
  _destroyListener = GetScene().AddComponentDestroyedListener(
      [this](engine::Component& component) { ForgetBuiltParts(&component); });
  InitRobot();
}

// The listener captures this, so it must be removed before the arm goes; 0 stands for no listener.
void RobotArm::OnDestroy() {
  if (_destroyListener != 0) GetScene().RemoveComponentDestroyedListener(_destroyListener);
  _destroyListener = 0;
}

// Takes a plain address and just compares it, because the component is being destroyed and must
// not be used. Pieces are nulled rather than erased, so the indexes of the others, which set their
// joint frequency, stay the same.
void RobotArm::ForgetBuiltParts(const void* component) {
  if (component == GearRb) GearRb = nullptr;
  if (Gear != nullptr && component == Gear->ComponentAt(0)) {
    // The head's first component going means the head node is being freed.
    Gear = nullptr;
    GearRb = nullptr;
    if (GearCamera* camera = GearCamera::Instance(); camera != nullptr && camera->target != nullptr) camera->target = nullptr;
  }
  for (auto& piece : bodyList)
    if (piece != nullptr && component == piece->ComponentAt(0)) piece = nullptr;
  if (component == _lastJoint) _lastJoint = nullptr;
}

void RobotArm::InitRobot() {
  const Config::Attribute* lengthRow = BattleData::Instance().GetAttributeLength();
  if (lengthRow == nullptr) {
    framework::Log::Error("RobotArm: no length attribute row; the arm is not built.");
    return;
  }
  if (RobotRoot == nullptr || RobotBody == nullptr || RobotHead == nullptr) {
    framework::Log::Error("RobotArm on '{0}': RobotRoot, RobotBody and RobotHead must all be set; the arm is not built.",
                          GetNode().Path());
    return;
  }
  if (RobotRoot->GetComponent<engine::Rigidbody2D>() == nullptr) {
    framework::Log::Error("RobotArm: RobotRoot '{0}' has no Rigidbody2D; the arm is not built.", RobotRoot->Path());
    return;
  }
  // The chain has armNm - 1 pieces plus the head, so 5 gives 4 pieces. The lower limit matters
  // because bodyList.back() is used below without a test for an empty list.
  int armNm = lengthRow->ArmNm();
  if (armNm < MinArmNm) {
    framework::Log::Warning("RobotArm: ArmNm {0} of attribute row {1} is below {2}; building {2}.", armNm,
                            lengthRow->Id(), MinArmNm);
    armNm = MinArmNm;
  }
  if (armNm > MaxArmNm) {
    framework::Log::Warning("RobotArm: ArmNm {0} of attribute row {1} is above {2}; building {2}.", armNm,
                            lengthRow->Id(), MaxArmNm);
    armNm = MaxArmNm;
  }

  engine::Node& self = GetNode();
  engine::Node* chariots = self.GetChild(1);
  // The index k must be valid in all three sprite lists and among the chariot children: lists of
  // 6, 6 and 5 with 4 chariots give a count of 4.
  int spriteCount = static_cast<int>(std::min({poles.size(), joints.size(), gears.size()}));
  if (spriteCount == 0) {
    framework::Log::Error("RobotArm: the sprite lists are empty; the arm is drawn without chariot sprites.");
    poles = joints = gears = {std::string()};
    spriteCount = 1;
  }
  int count = spriteCount;
  if (chariots != nullptr && chariots->ChildCount() > 0) count = std::min(count, static_cast<int>(chariots->ChildCount()));
  const int k = arm::ChariotIndex(UserData::Instance().UsingChariotID(), count, "RobotArm");

  arm::ShowSprite(self.GetChild(0), joints[k]);
  if (chariots != nullptr)
    for (std::size_t i = 0; i < chariots->ChildCount(); ++i)
      chariots->GetChild(i)->SetActive(static_cast<int>(i) == k);

  engine::Scene& scene = GetScene();
  bodyList.clear();
  bodyList.reserve(static_cast<std::size_t>(armNm - 1));
  engine::Node* prev = nullptr;
  for (int i = 0; i < armNm - 1; ++i) {
    engine::Node& piece = scene.Instantiate(*RobotBody);
    if (prev != nullptr)
      MakeJoint(piece, *prev, JointOffset);
    else
      MakeJoint(piece, *RobotRoot, 0.0f);
    bodyList.push_back(&piece);
    piece.SetWorldPosition({BaseX, FirstPieceY + PieceStep * static_cast<float>(i)});
    piece.SetParent(RobotRoot, true);
    arm::ShowSprite(piece.GetChild(0), poles[k]);
    arm::ShowSprite(piece.GetChild(1), joints[k]);
    prev = &piece;
  }

  Gear = &scene.Instantiate(*RobotHead);
  engine::Node* saw = Gear->GetChild(1);
  GearRb = saw != nullptr ? saw->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (GearRb == nullptr) framework::Log::Error("RobotArm: the head's child 1 has no Rigidbody2D; the saw can not be steered.");
  if (auto* sawBehaviour = saw != nullptr ? saw->GetComponent<Trevo::Gear>() : nullptr) sawBehaviour->TakeAttributes();
  MakeJoint(*Gear, *bodyList.back(), JointOffset);
  // Continues the spacing of the loop: after 4 pieces at steps 0 to 3, the head is placed at step
  // 4.
  const int n = static_cast<int>(bodyList.size());
  Gear->SetWorldPosition({BaseX, FirstPieceY + PieceStep * static_cast<float>(n)});
  Gear->SetParent(RobotRoot, true);
  arm::ShowSprite(Gear->GetChild(0), poles[k]);
  arm::ShowSprite(saw, gears[k]);

  if (GearCamera* camera = GearCamera::Instance()) camera->SetTarget(Gear);

  // Measured while the chain still stands in the straight line it was built in, so TrackStrain can
  // use it as the full length. It is 0 without a saw, which turns strain off.
  _fullReach = saw != nullptr ? engine::Distance(saw->WorldPosition(), RobotRoot->WorldPosition()) : 0.0f;
  engine::Node* lastJoint = bodyList.back()->GetChild(1);
  _lastJoint = lastJoint != nullptr ? lastJoint->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (_lastJoint != nullptr) _lastJointColor = _lastJoint->Color();
}

void RobotArm::MakeJoint(engine::Node& a, engine::Node& b, float jointOffset) {
  auto* body = b.GetComponent<engine::Rigidbody2D>();
  if (body == nullptr) framework::Log::Error("RobotArm: '{0}' has no Rigidbody2D to joint '{1}' to.", b.Path(), a.Path());
  if (auto* weld = a.GetComponent<engine::FixedJoint2D>()) {
    weld->SetConnectedBody(body);
    weld->SetConnectedAnchor({0.0f, jointOffset});
  }
  if (auto* hinge = a.GetComponent<engine::HingeJoint2D>()) {
    hinge->SetConnectedBody(body);
    hinge->SetConnectedAnchor({0.0f, jointOffset});
  }
}

// Subtracts FrequencyStep once per index, down to MinFrequency: with a base of 10, a step of 2 and
// a floor of 3, index 2 would give 6 and index 4 would give 3.
float RobotArm::SpringFrequency(bool touch, int index) {
  const float base = touch ? PressedBase : ReleasedBase;
  return std::max(MinFrequency, base - FrequencyStep * static_cast<float>(index));
}

void RobotArm::ChangeJoint(bool touch) {
  for (std::size_t j = 0; j < bodyList.size(); ++j) {
    if (bodyList[j] == nullptr) continue;
    if (auto* weld = bodyList[j]->GetComponent<engine::FixedJoint2D>())
      weld->SetFrequency(SpringFrequency(touch, static_cast<int>(j)));
  }
  if (Gear != nullptr)
    if (auto* weld = Gear->GetComponent<engine::FixedJoint2D>())
      weld->SetFrequency(SpringFrequency(touch, static_cast<int>(bodyList.size())));
}

void RobotArm::StopAnsweringInput() {
  if (_inputStopped) return;
  _inputStopped = true;
  // Cleared and shown here because Update returns before its own ShowStrain from now on, and the
  // tint would otherwise stay.
  _strain = 0.0f;
  ShowStrain();
  engine::FloatingJoystick* joystick = Joystick != nullptr ? Joystick : engine::FloatingJoystick::Active();
  if (joystick != nullptr) joystick->SetEnabled(false);
}

void RobotArm::Update() {
  if (LevelController::HasEnded()) {
    StopAnsweringInput();
    return;
  }
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  ShowStrain();
  const engine::Input& input = runtime->GetInput();
  // A press on a widget of the UI (the HUD's back button) is not a hold on the arm.
  if (input.PointerDown() && !input.PointerCaptured()) ChangeJoint(true);
  // Unlike the press, the release is not filtered by capture, so a hold that ends over a widget
  // still brings back the released frequencies.
  if (input.PointerUp()) ChangeJoint(false);
}

engine::Vec2 RobotArm::JoystickAxes() const {
  if (Joystick != nullptr) return Joystick->Axes();
  return engine::FloatingJoystick::CurrentAxes();
}

void RobotArm::FixedUpdate() {
  if (GearRb == nullptr || LevelController::HasEnded()) return;
  const engine::Runtime* runtime = GetRuntime();
  const float step = runtime != nullptr ? runtime->GetTime().FixedDeltaTime() : engine::Time::kFixedDeltaTime;
  // Must run before the new velocity is set: it compares what the physics step left of the last
  // push with that push.
  TrackStrain(step);
  const engine::Vec2 axes = JoystickAxes();
  if (axes.x == 0.0f && axes.y == 0.0f) {
    _push = {};
    Hold(step);
    return;
  }
  _steered = true;
  _holding = false;
  Steer(axes.x, axes.y);
  _push = GearRb->Velocity();
}

void RobotArm::TrackStrain(float stepSeconds) {
  bool straining = false;
  if (_push != engine::Vec2{} && RobotRoot != nullptr && _fullReach > 0.0f) {
    const engine::Vec2 went = GearRb->Velocity();
    const float reach = engine::Distance(GearRb->Position(), RobotRoot->WorldPosition());
    // The speed the saw made along the push, against the push's own.
    const float along = (went.x * _push.x + went.y * _push.y) / _push.Length();
    straining = along < StrainProgress * _push.Length() && reach >= StrainReach * _fullReach;
  }
  // A push from rest lags for a step or two while the chain gets going: only a push held back
  // for StrainSteps steps in a row strains.
  _heldBackSteps = straining ? _heldBackSteps + 1 : 0;
  straining = _heldBackSteps >= StrainSteps;
  _sinceStrainSound += stepSeconds;
  if (straining && _strain == 0.0f && _sinceStrainSound >= StrainSoundGap) {
    SoundExtension::PlaySound(StrainSoundId);
    _sinceStrainSound = 0.0f;
  }
  // Rises from 0 to 1 over StrainRise seconds and falls back over StrainFall: with a rise of 0.5
  // s, a step of 0.02 s adds 0.04.
  _strain = straining ? std::min(1.0f, _strain + stepSeconds / StrainRise) : std::max(0.0f, _strain - stepSeconds / StrainFall);
}

void RobotArm::ShowStrain() {
  if (_lastJoint == nullptr) return;
  const engine::Color tint = StrainTint();
  const float s = _strain;
  // Blends from the remembered colour, not the current one, so repeated calls do not drift and a
  // strain of 0 restores it exactly. Alpha is left out of the blend.
  _lastJoint->SetColor({_lastJointColor.r + (tint.r - _lastJointColor.r) * s, _lastJointColor.g + (tint.g - _lastJointColor.g) * s,
                        _lastJointColor.b + (tint.b - _lastJointColor.b) * s, _lastJointColor.a});
}

void RobotArm::Hold(float stepSeconds) {
  // There is no hold before the first steering, so an untouched arm is left to the physics. The
  // negated comparison also turns away a NaN step.
  if (GearRb == nullptr || !_steered || !(stepSeconds > 0.0f)) return;
  const engine::Vec2 position = GearRb->Position();
  if (!_holding) {
    _holding = true;
    _holdPoint = position;
  }
  // Aims to cover the HoldGain share of the offset in one step: with a gain of 0.5, an offset of
  // 0.1 and a step of 0.02 s the speed is 2.5, which covers 0.05. The cap below shortens the
  // vector and keeps its direction.
  engine::Vec2 velocity = (_holdPoint - position) * (HoldGain / stepSeconds);
  if (const float speed = velocity.Length(); speed > SawSpeed) velocity = velocity * (SawSpeed / speed);
  GearRb->SetVelocity(velocity);
}

void RobotArm::Steer(float horizontal, float vertical) {
  if (GearRb == nullptr) return;
  if (horizontal == 0.0f && vertical == 0.0f) return;
  // A downward push with little sideways input gets BuckleLean to the positive side, whatever the
  // sign of that input, so the velocity is not purely vertical and the chain has a side to fold
  // towards.
  if (vertical < 0.0f && std::fabs(horizontal) < BuckleLean) horizontal = BuckleLean;
  GearRb->SetVelocity({horizontal * SawSpeed, vertical * SawSpeed});
}

bool RobotArm::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"poles", "joints", "gears", "Joystick", "RobotRoot", "RobotBody", "RobotHead"},
                                error))
    return false;
  if (!arm::ReadChariotSprites(fields, poles, joints, gears, error)) return false;
  if (!engine::fields::ReadTemplate(fields, "RobotBody", context, RobotBody, error) ||
      !engine::fields::ReadTemplate(fields, "RobotHead", context, RobotHead, error))
    return false;
  // The root and both templates are required because InitRobot can not build without them.
  // Joystick gets no such test, as JoystickAxes falls back to the current axes when it is null.
  if (!fields.contains("RobotRoot")) {
    error = "key 'RobotRoot' is missing";
    return false;
  }
  if (!fields.contains("RobotBody") || !fields.contains("RobotHead")) {
    error = "keys 'RobotBody' and 'RobotHead' are required";
    return false;
  }
  if (!engine::fields::ReadNodePath(fields, "RobotRoot", context, GetNode(), RobotRoot, error)) return false;
  return engine::fields::ReadNodeComponent(fields, "Joystick", context, GetNode(), "FloatingJoystick", Joystick, error);
}

}  // namespace Trevo
