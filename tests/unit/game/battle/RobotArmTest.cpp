// The robot arm on real physics: how it is built from the length attribute and the chariot,
// the spring settings pressed and released, and the joystick rule.

#include "ArmFixture.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GearCamera.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <algorithm>
#include <cmath>

namespace armtest {
namespace {

using Trevo::RobotArm;

const char* kSprites = "Assets/GM/Gameplay/Res/Sprites/";

std::string SpriteOf(const engine::Node* node) {
  const auto* sprite = node != nullptr ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite != nullptr ? sprite->Sprite() : std::string("<none>");
}

class RobotArmTest : public ArmTest {
 protected:
  void TearDown() override {
    engine::FloatingJoystick::ClearOverride();
    ArmTest::TearDown();
  }
  RobotArm& Arm() { return *RobotArm::Instance(); }
};

struct PlacementCase {
  int lengthLevel;
  int pieces;  // ArmNm - 1, after the bad-data rule
};

TEST_F(RobotArmTest, BuildsPiecesAndHeadStackedAboveTheBase) {
  for (const PlacementCase c : {PlacementCase{1, 1}, PlacementCase{2, 3}, PlacementCase{4, 7}, PlacementCase{6, 1},
                                PlacementCase{8, RobotArm::MaxArmNm - 1}}) {
    SCOPED_TRACE("length level " + std::to_string(c.lengthLevel));
    framework::LogCapture log;
    LoadArm(c.lengthLevel);
    Frame(0.0f);  // Start builds the arm; no physics step yet
    RobotArm& arm = Arm();
    ASSERT_EQ(static_cast<int>(arm.bodyList.size()), c.pieces);
    ASSERT_NE(arm.Gear, nullptr);
    engine::Rigidbody2D* rootBody = arm.RobotRoot->GetComponent<engine::Rigidbody2D>();
    for (int i = 0; i < c.pieces; ++i) {
      engine::Node& piece = *arm.bodyList[static_cast<std::size_t>(i)];
      EXPECT_EQ(piece.Name(), "RobotBody");
      EXPECT_EQ(piece.Parent(), arm.RobotRoot);
      EXPECT_NEAR(piece.WorldPosition().x, -1.6f, 1e-3f);
      EXPECT_NEAR(piece.WorldPosition().y, 0.85f + 1.2f * static_cast<float>(i), 1e-3f);
      auto* weld = piece.GetComponent<engine::FixedJoint2D>();
      auto* hinge = piece.GetComponent<engine::HingeJoint2D>();
      ASSERT_NE(weld, nullptr);
      ASSERT_NE(hinge, nullptr);
      engine::Rigidbody2D* below =
          i == 0 ? rootBody : arm.bodyList[static_cast<std::size_t>(i - 1)]->GetComponent<engine::Rigidbody2D>();
      const float offset = i == 0 ? 0.0f : 0.6f;
      for (engine::Joint2D* joint : {static_cast<engine::Joint2D*>(weld), static_cast<engine::Joint2D*>(hinge)}) {
        EXPECT_EQ(joint->ConnectedBody(), below);
        EXPECT_EQ(joint->ConnectedAnchor().x, 0.0f);
        EXPECT_EQ(joint->ConnectedAnchor().y, offset);
      }
    }
    engine::Node& head = *arm.Gear;
    EXPECT_EQ(head.Parent(), arm.RobotRoot);
    EXPECT_NEAR(head.WorldPosition().x, -1.6f, 1e-3f);
    EXPECT_NEAR(head.WorldPosition().y, 0.85f + 1.2f * static_cast<float>(c.pieces), 1e-3f);
    auto* headWeld = head.GetComponent<engine::FixedJoint2D>();
    ASSERT_NE(headWeld, nullptr);
    EXPECT_EQ(headWeld->ConnectedBody(), arm.bodyList.back()->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(headWeld->ConnectedAnchor().y, 0.6f);
    EXPECT_EQ(arm.GearRb, head.GetChild(1)->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(head.GetChild(1)->Name(), "Gear");
    ASSERT_NE(Trevo::GearCamera::Instance(), nullptr);
    EXPECT_EQ(Trevo::GearCamera::Instance()->target, &head);
    EXPECT_EQ(log.Count(framework::LogLevel::Warning, "is below 2; building 2"), c.lengthLevel == 6 ? 1 : 0);
    EXPECT_EQ(log.Count(framework::LogLevel::Warning, "is above 30; building 30"), c.lengthLevel == 8 ? 1 : 0);

    // The first physics step makes every joint where the arm was placed: nothing jumps.
    Frames(2);
    for (engine::Node* piece : arm.bodyList) {
      EXPECT_TRUE(piece->GetComponent<engine::FixedJoint2D>()->IsCreated());
      EXPECT_TRUE(piece->GetComponent<engine::HingeJoint2D>()->IsCreated());
    }
    EXPECT_TRUE(head.GetComponent<engine::HingeJoint2D>()->IsCreated());
    EXPECT_NEAR(head.WorldPosition().x, -1.6f, 0.02f);
    EXPECT_NEAR(head.WorldPosition().y, 0.85f + 1.2f * static_cast<float>(c.pieces), 0.02f);
    runtime.Clear();
    engine::InstallPhysics(runtime);
  }
}

struct ChariotCase {
  int chariotId;
  int shown;  // index of the chariot body shown
  bool warned;
};

TEST_F(RobotArmTest, ShowsTheChariotInUseAndClampsAnUnknownId) {
  for (const ChariotCase c : {ChariotCase{1, 0, false}, ChariotCase{5, 4, false}, ChariotCase{8, 7, false},
                              ChariotCase{0, 0, true}, ChariotCase{9, 7, true}}) {
    SCOPED_TRACE("chariot " + std::to_string(c.chariotId));
    framework::LogCapture log;
    LoadArm(2);
    // The player data keeps ids in 1..8, also when the save holds another one (it warns and
    // reads the nearest id): write the store directly to see that path end to end.
    Trevo::GameEntry::Setting()->SetInt("Mall.UsingChariotID", c.chariotId);
    Frame();
    RobotArm& arm = Arm();
    engine::Node* chariots = arm.GetNode().GetChild(1);
    ASSERT_EQ(chariots->ChildCount(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(chariots->GetChild(i)->ActiveSelf(), static_cast<int>(i) == c.shown) << i;
    const std::string n = std::to_string(c.shown + 1);
    EXPECT_EQ(SpriteOf(arm.GetNode().GetChild(0)), kSprites + ("chariot_" + n + "_joint.png"));
    for (engine::Node* piece : arm.bodyList) {
      EXPECT_EQ(SpriteOf(piece->GetChild(0)), kSprites + ("chariot_" + n + "_pole.png"));
      EXPECT_EQ(SpriteOf(piece->GetChild(1)), kSprites + ("chariot_" + n + "_joint.png"));
    }
    EXPECT_EQ(SpriteOf(arm.Gear->GetChild(0)), kSprites + ("chariot_" + n + "_pole.png"));
    EXPECT_EQ(SpriteOf(arm.Gear->GetChild(1)), std::string(kSprites) + "saw.png");
    EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Mall.UsingChariotID"), c.warned ? 1 : 0);
    runtime.Clear();
    engine::InstallPhysics(runtime);
  }
}

TEST_F(RobotArmTest, SpringFrequenciesFollowThePressAndRelease) {
  LoadArm(4);  // ArmNm 8: seven pieces and the head
  Frame();
  RobotArm& arm = Arm();
  ASSERT_EQ(arm.bodyList.size(), 7u);
  auto frequencies = [&] {
    std::vector<float> out;
    for (engine::Node* piece : arm.bodyList) out.push_back(piece->GetComponent<engine::FixedJoint2D>()->Frequency());
    out.push_back(arm.Gear->GetComponent<engine::FixedJoint2D>()->Frequency());
    return out;
  };
  auto expectAll = [&](std::vector<float> expected, const char* what) {
    SCOPED_TRACE(what);
    const std::vector<float> got = frequencies();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "link " << i;
  };
  const float templateFrequency = templates.Get("RobotBody")->GetComponent<engine::FixedJoint2D>()->Frequency();
  expectAll(std::vector<float>(8, templateFrequency), "before the first touch");

  engine::Input& input = runtime.GetInput();
  input.BeginFrame();
  input.SetPointer({500, 500}, true);
  Frame();
  expectAll({0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f}, "pressed");
  // Hinges are never touched: they stay made with the bodies.
  for (engine::Node* piece : arm.bodyList) EXPECT_TRUE(piece->GetComponent<engine::HingeJoint2D>()->IsCreated());

  input.BeginFrame();
  Frame();  // held: nothing changes
  expectAll({0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f}, "held");

  input.BeginFrame();
  input.SetPointer({500, 500}, false);
  Frame();
  expectAll({1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f}, "released");

  // A press and a release in one frame end released.
  input.BeginFrame();
  input.SetPointer({500, 500}, true);
  input.SetPointer({500, 500}, false);
  Frame();
  expectAll({1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f}, "press and release in one frame");

  // A press the UI took (a HUD button) does not soften the arm.
  input.BeginFrame();
  input.SetPointer({500, 500}, true);
  input.CapturePointer();
  Frame();
  expectAll({1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f}, "a press on a widget");
}

TEST_F(RobotArmTest, ALongArmKeepsItsTipSoftestWhilePressed) {
  LoadArm(7);  // ArmNm 10: nine pieces; base 0.5 - 0.05 * 9 would leave the head 0.05
  Frame();
  RobotArm& arm = Arm();
  arm.ChangeJoint(true);
  EXPECT_NEAR(arm.bodyList.back()->GetComponent<engine::FixedJoint2D>()->Frequency(), 0.1f, 1e-5f);
  EXPECT_NEAR(arm.Gear->GetComponent<engine::FixedJoint2D>()->Frequency(), RobotArm::MinFrequency, 1e-5f);
  EXPECT_GT(RobotArm::SpringFrequency(true, 12), 0.0f) << "a weld must never be given 0 Hz or less";
}

struct SteerCase {
  float h, v;
  bool writes;
  float vx, vy;
};

TEST_F(RobotArmTest, TheJoystickSetsTheSawVelocity) {
  LoadArm(2);
  Frame();
  RobotArm& arm = Arm();
  for (const SteerCase c : {SteerCase{0, 0, false, 0, 0}, SteerCase{0, 1, true, 0, 4}, SteerCase{-0.5f, 0, true, -2, 0},
                            SteerCase{1, -1, true, 4, -4}, SteerCase{0.25f, 0.5f, true, 1, 2},
                            SteerCase{0, -1, true, RobotArm::BuckleLean * 4, -4},
                            SteerCase{-0.01f, -0.5f, true, RobotArm::BuckleLean * 4, -2},
                            SteerCase{-0.2f, -1, true, -0.8f, -4}}) {
    SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.v));
    const engine::Vec2 marker{0.123f, -0.456f};
    arm.GearRb->SetVelocity(marker);
    arm.Steer(c.h, c.v);
    const engine::Vec2 got = arm.GearRb->Velocity();
    EXPECT_NEAR(got.x, c.writes ? c.vx : marker.x, 1e-5f);
    EXPECT_NEAR(got.y, c.writes ? c.vy : marker.y, 1e-5f);
  }
}

struct ReleaseCase {
  int lengthLevel;
  engine::Vec2 push;
  int frames;  // of pushing before the finger lifts
};

// Letting go stops the saw where it was when the finger lifted, and it stays there (the softened
// arm neither carries it on nor lets it sag), whatever the arm's length and the last push.
TEST_F(RobotArmTest, LettingGoStopsTheSawWhereTheFingerLifted) {
  for (const ReleaseCase c : {ReleaseCase{2, {1.0f, 0.0f}, 20}, ReleaseCase{3, {0.6f, -0.4f}, 40},
                              ReleaseCase{4, {-0.7f, -0.7f}, 30}, ReleaseCase{7, {0.3f, -1.0f}, 45},
                              ReleaseCase{5, {-1.0f, 0.2f}, 25}}) {
    SCOPED_TRACE(testing::Message() << "length level " << c.lengthLevel << ", push " << c.push.x << ", " << c.push.y);
    LoadArm(c.lengthLevel);
    Frames(30);
    RobotArm& arm = Arm();
    const engine::Vec2 start = arm.GearRb->Position();
    engine::FloatingJoystick::SetOverride(c.push.x, c.push.y);
    Frames(c.frames);
    const engine::Vec2 lifted = arm.GearRb->Position();
    EXPECT_GT(engine::Distance(lifted, start), 0.3f) << "the saw followed the joystick";
    engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    float farthest = 0.0f;
    for (int i = 0; i < 240; ++i) {
      Frame();
      farthest = std::max(farthest, engine::Distance(arm.GearRb->Position(), lifted));
    }
    EXPECT_LE(farthest, 0.15f) << "no coasting on and no sagging";
    EXPECT_LT(arm.GearRb->Velocity().Length(), 0.05f) << "at rest";
    engine::FloatingJoystick::ClearOverride();
    runtime.RemoveScene(*scene);
    Frame();
  }
}

// Within its reach the saw goes where it is pushed: from a pose in the middle of the reach, each
// of eight held pushes moves it within 5 degrees of the push, and the arm shows no strain.
TEST_F(RobotArmTest, WithinItsReachTheSawGoesWhereItIsPushed) {
  for (int k = 0; k < 8; ++k) {
    const float angle = 45.0f * static_cast<float>(k) * engine::kDegToRad;
    const engine::Vec2 push{0.8f * std::cos(angle), 0.8f * std::sin(angle)};
    SCOPED_TRACE(testing::Message() << "push toward " << 45 * k << " degrees");
    LoadArm(4);
    Frames(30);
    RobotArm& arm = Arm();
    const engine::Vec2 root = arm.RobotRoot->WorldPosition();
    const float fullReach = engine::Distance(arm.GearRb->Position(), root);
    engine::FloatingJoystick::SetOverride(0.45f, -1.0f);  // fold the arm down toward the wall
    Frames(100);
    engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    Frames(120);
    const float reach = engine::Distance(arm.GearRb->Position(), root) / fullReach;
    ASSERT_GT(reach, 0.35f);
    ASSERT_LT(reach, 0.65f) << "a pose in the middle of the reach";
    engine::FloatingJoystick::SetOverride(push.x, push.y);
    auto offDegrees = [&push](engine::Vec2 v) {
      const float c = (v.x * push.x + v.y * push.y) / (v.Length() * push.Length());
      return std::acos(std::clamp(c, -1.0f, 1.0f)) * engine::kRadToDeg;
    };
    Frames(12);  // a fifth of a second of holding the push: the chain has come along
    EXPECT_LE(offDegrees(arm.GearRb->Velocity()), 5.0f);
    EXPECT_EQ(arm.Strain(), 0.0f) << "no strain within the reach";
    engine::FloatingJoystick::ClearOverride();
    runtime.RemoveScene(*scene);
    Frame();
  }
}

// Pushed on at the end of its reach (up and to the side from the upright arm) the saw can only
// swing sideways: the last joint reddens with the strain, the strain sound plays once for the
// push, and both go once the push stops.
TEST_F(RobotArmTest, PushingPastTheEndOfTheReachStrainsTheArm) {
  for (const engine::Vec2 push : {engine::Vec2{0.7f, 0.7f}, engine::Vec2{-0.6f, 0.8f}, engine::Vec2{0.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "push " << push.x << ", " << push.y);
    framework::LogCapture log;
    Trevo::SoundData::Release();  // its replay guard's clock is the main form's, not here
    LoadArm(4);
    Frames(30);
    RobotArm& arm = Arm();
    auto* joint = arm.bodyList.back()->GetChild(1)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(joint, nullptr);
    const engine::Color calm = joint->Color();
    engine::FloatingJoystick::SetOverride(push.x, push.y);
    Frames(30);
    EXPECT_GT(arm.Strain(), 0.9f);
    EXPECT_NEAR(joint->Color().g, RobotArm::StrainTint().g, 0.1f) << "the last joint is tinted";
    EXPECT_EQ(SoundRequests(log, "arm_strain"), 1);
    Frames(60);
    EXPECT_EQ(SoundRequests(log, "arm_strain"), 1) << "one sound for one push, however long";
    engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    Frames(30);
    EXPECT_EQ(arm.Strain(), 0.0f);
    EXPECT_EQ(joint->Color().g, calm.g) << "the tint is gone";
    engine::FloatingJoystick::ClearOverride();
    runtime.RemoveScene(*scene);
    Frame();
  }
}

// Once the level has ended (here by a settle event, as the debug panel ends it) nothing of the
// arm answers the player under the settlement: the joystick is off and the saw is not steered.
TEST_F(RobotArmTest, AnEndedLevelLeavesTheJoystickAlone) {
  engine::Scene& battle = LoadArm(2);
  AddScene(R"({"name": "Level", "roots": [{"name": "Level", "components": [{"type": "LevelController"}]}]})");
  Frame();
  RobotArm& arm = Arm();
  Trevo::LevelController::Instance()->InitLevel();
  Trevo::FireGameEvent(Trevo::OnSettleEventArgs::Create(true));
  Frame();
  ASSERT_TRUE(Trevo::LevelController::HasEnded());
  const engine::Vec2 start = arm.GearRb->Position();
  engine::FloatingJoystick::SetOverride(1.0f, 0.0f);
  Frames(20);
  EXPECT_LT(arm.GearRb->Position().x - start.x, 0.05f) << "the saw is not steered";
  const auto* joystick = battle.FindDeep("Joystick")->GetComponent<engine::FloatingJoystick>();
  EXPECT_FALSE(joystick->IsActiveAndEnabled()) << "the joystick is switched off: it neither shows nor reads";
}

TEST_F(RobotArmTest, AStraightDownDragBendsTheUprightArmAtOnce) {
  for (int lengthLevel : {2, 3, 4, 7}) {
    SCOPED_TRACE("length level " + std::to_string(lengthLevel));
    LoadArm(lengthLevel);
    Frames(30);  // the arm stands upright
    RobotArm& arm = Arm();
    const engine::Vec2 start = arm.GearRb->Position();
    engine::FloatingJoystick::SetOverride(0.0f, -1.0f);
    Frames(15);
    EXPECT_LT(arm.GearRb->Position().y - start.y, -0.2f) << "a quarter second of pulling brings the saw down";
    Frames(45);
    EXPECT_LT(arm.GearRb->Position().y - start.y, -1.0f);
    engine::FloatingJoystick::ClearOverride();
    runtime.RemoveScene(*scene);
    Frame();
  }
}

TEST_F(RobotArmTest, TheChainHoldsTogetherUnderHardSteering) {
  LoadArm(4);
  Frame();
  RobotArm& arm = Arm();
  const engine::Vec2 directions[] = {{1, 1}, {-1, 0}, {0, -1}, {1, -0.3f}, {-0.7f, 0.7f}};
  for (const engine::Vec2 d : directions) {
    engine::FloatingJoystick::SetOverride(d.x, d.y);
    Frames(90);
    // Every link point stays where the hinge puts it: 0.6 below a piece's centre meets 0.6
    // above the centre of the piece below it.
    for (std::size_t i = 1; i < arm.bodyList.size(); ++i) {
      const engine::Vec2 top = arm.bodyList[i - 1]->TransformPoint({0, 0.6f});
      const engine::Vec2 bottom = arm.bodyList[i]->TransformPoint({0, -0.6f});
      EXPECT_LT(engine::Distance(top, bottom), 0.05f) << "link " << i;
    }
    const engine::Vec2 saw = arm.GearRb->Position();
    EXPECT_TRUE(std::isfinite(saw.x) && std::isfinite(saw.y));
    EXPECT_GT(saw.y, -2.5f) << "the saw stays above the floor";
  }
}

TEST_F(RobotArmTest, AMissingLengthRowBuildsNothing) {
  Trevo::GameEntry::Setting()->SetInt("Battle.AttLengthLevel", 40);  // no such test row
  LoadTemplates({"RobotBody", "RobotHead"});
  framework::LogCapture log;
  AddScene(BattleSceneWith({"Main Camera", "Joystick", "Robot", "Ground"}));
  Frames(3);
  EXPECT_TRUE(Arm().bodyList.empty());
  EXPECT_EQ(Arm().GearRb, nullptr);
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "the arm is not built"), 1);
}

}  // namespace
}  // namespace armtest
