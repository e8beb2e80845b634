#include "PhysicsTestSupport.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::BodyType;
using engine::FixedJoint2D;
using engine::HingeJoint2D;
using engine::Node;
using engine::Vec2;
using physicstest::Body;

class Joints : public physicstest::PhysicsFixture {
 protected:
  // A brick held to the world by a weld, as the wall hangs its bricks.
  Node& Brick(const std::string& name, Vec2 at) {
    Node& b = Box(name, at, {0.18f, 0.18f});
    b.AddComponent<FixedJoint2D>();
    return b;
  }
  // An arm link: a rod whose bottom end is pinned and welded to `base` at `baseAnchor`.
  Node& Link(Node& base, Vec2 baseAnchor, float frequency) {
    Node& rod = Box("Rod", base.TransformPoint(baseAnchor) + Vec2{0, 0.5f}, {0.1f, 1.0f});
    auto& weld = rod.AddComponent<FixedJoint2D>();
    weld.SetConnectedBody(&Body(base));
    weld.SetAnchor({0, -0.5f});
    weld.SetConnectedAnchor(baseAnchor);
    weld.SetFrequency(frequency);
    weld.SetDampingRatio(0.5f);
    auto& hinge = rod.AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&Body(base));
    hinge.SetAnchor({0, -0.5f});
    hinge.SetConnectedAnchor(baseAnchor);
    return rod;
  }
  // Pushes the rod's top sideways for one step and reports the largest lean (degrees) over 3 s.
  float LeanAfterPush(Node& rod) {
    Body(rod).AddForceAtPosition({1.0f, 0.0f}, rod.TransformPoint({0, 0.5f}));
    float lean = 0.0f;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      lean = std::max(lean, std::fabs(rod.WorldRotation()));
    }
    return lean;
  }
};

TEST_F(Joints, AWorldHeldBrickHangsFallsWhenReleasedAndHangsAgain) {
  Node& brick = Brick("Block", {1.0f, 2.0f});
  auto& joint = *brick.GetComponent<FixedJoint2D>();
  Steps(50);
  EXPECT_TRUE(joint.IsCreated());
  EXPECT_NEAR(brick.WorldPosition().y, 2.0f, 1e-3f);
  EXPECT_NEAR(brick.WorldPosition().x, 1.0f, 1e-3f);

  joint.SetEnabled(false);
  EXPECT_FALSE(joint.IsEnabled());
  EXPECT_FALSE(joint.IsCreated());
  Steps(25);
  const float fallen = brick.WorldPosition().y;
  EXPECT_LT(fallen, 1.0f);

  joint.SetEnabled(true);  // held where it is now
  Body(brick).SetVelocity({0, 0});
  Steps(50);
  EXPECT_TRUE(joint.IsCreated());
  EXPECT_NEAR(brick.WorldPosition().y, fallen, 0.02f);
}

TEST_F(Joints, APooledBrickIsHeldWhereItIsSpawned) {
  // Pool order: made inactive, later activated and then placed.
  Node& brick = Brick("Block", {-5.0f, -5.0f});
  brick.SetActive(false);
  Steps(3);
  brick.SetActive(true);
  brick.SetWorldPosition({2.0f, 3.0f});
  brick.SetWorldRotation(0.0f);
  Steps(50);
  EXPECT_NEAR(brick.WorldPosition().x, 2.0f, 1e-3f);
  EXPECT_NEAR(brick.WorldPosition().y, 3.0f, 1e-3f);
}

TEST_F(Joints, WeldFrequencyChangesLiveAndZeroOrLessIsRigid) {
  Node& base = Box("Base", {0, 0}, {0.5f, 0.5f}, BodyType::Static);
  World().SetGravity({0, 0});
  struct Case {
    float frequency;
    float minLean, maxLean;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.5f},    // rigid
      {-0.3f, 0.0f, 0.5f},   // below zero: rigid too, never gains energy
      {1.0f, 2.0f, 90.0f},   // springy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    Node& rod = Link(base, {0, 0.25f}, c.frequency);
    Steps(1);
    const float lean = LeanAfterPush(rod);
    EXPECT_GE(lean, c.minLean);
    EXPECT_LE(lean, c.maxLean);
    scene.Destroy(rod);
    Steps(1);
  }

  // Pressed and released: the same joint softens and stiffens in place.
  Node& rod = Link(base, {0, 0.25f}, 1.0f);
  Steps(1);
  auto& weld = *rod.GetComponent<FixedJoint2D>();
  const float released = LeanAfterPush(rod);
  weld.SetDampingRatio(1.0f);  // settle back to the rest angle
  Steps(200);
  weld.SetDampingRatio(0.5f);
  weld.SetFrequency(0.5f);
  const float pressed = LeanAfterPush(rod);

  EXPECT_GT(pressed, released * 1.5f);
  auto* b2 = static_cast<b2WeldJoint*>(weld.Joint());
  ASSERT_NE(b2, nullptr);
  weld.SetFrequency(1.0f);
  const float stiff1 = b2->GetStiffness();
  weld.SetFrequency(0.5f);
  EXPECT_NEAR(b2->GetStiffness(), stiff1 / 4.0f, stiff1 * 1e-3f);  // k ~ f^2
  weld.SetFrequency(-1.0f);
  EXPECT_EQ(b2->GetStiffness(), 0.0f);
  EXPECT_EQ(b2->GetDamping(), 0.0f);
}

TEST_F(Joints, HingeAnchorsMeetAndTheLinkSwingsFreely) {
  Node& base = Box("Base", {0, 0}, {0.2f, 0.2f}, BodyType::Static);
  // The rod starts off to the side; its anchor (0, 0.6) is pinned to the base's (0.5, 0).
  Node& rod = Box("Rod", {2.0f, 0.0f}, {0.1f, 1.2f});
  auto& hinge = rod.AddComponent<HingeJoint2D>();
  hinge.SetConnectedBody(&Body(base));
  hinge.SetAnchor({0, 0.6f});
  hinge.SetConnectedAnchor({0.5f, 0.0f});
  EXPECT_FALSE(hinge.AutoConfigureConnectedAnchor());
  Steps(200);
  const Vec2 pin = rod.TransformPoint({0, 0.6f});
  EXPECT_NEAR(pin.x, 0.5f, 0.02f);
  EXPECT_NEAR(pin.y, 0.0f, 0.02f);
  // It hangs (and swings) below the pin.
  EXPECT_LT(rod.WorldPosition().y, -0.2f);
}

TEST_F(Joints, CloningATemplateMapsItsInternalJoint) {
  engine::Scene templates("Templates");
  Node& head = templates.CreateNode("Head");
  head.AddComponent<engine::Rigidbody2D>();
  head.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
  Node& saw = templates.CreateNode("Gear", &head);
  saw.SetLocalPosition({0, 0.5f});
  saw.AddComponent<engine::Rigidbody2D>();
  saw.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
  auto& inner = saw.AddComponent<FixedJoint2D>();
  inner.SetConnectedBody(head.GetComponent<engine::Rigidbody2D>());

  Node& a = scene.Instantiate(head);
  Node& b = scene.Instantiate(head);
  b.SetWorldPosition({3, 0});
  Node* sawA = a.Find("Gear");
  Node* sawB = b.Find("Gear");
  ASSERT_TRUE(sawA && sawB);
  auto* jointA = sawA->GetComponent<FixedJoint2D>();
  EXPECT_EQ(jointA->ConnectedBody(), a.GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(sawB->GetComponent<FixedJoint2D>()->ConnectedBody(), b.GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(inner.ConnectedBody(), head.GetComponent<engine::Rigidbody2D>());  // the template is untouched

  Steps(25);  // both pairs fall as one piece
  EXPECT_TRUE(jointA->IsCreated());
  EXPECT_NEAR((sawA->WorldPosition() - a.WorldPosition()).Length(), 0.5f, 1e-3f);
  EXPECT_NEAR((sawB->WorldPosition() - b.WorldPosition()).Length(), 0.5f, 1e-3f);
  EXPECT_LT(a.WorldPosition().y, -0.5f);
}

TEST_F(Joints, DestroyingTheConnectedBodyLeavesNothingDangling) {
  Node& base = Box("Base", {0, 0}, {0.2f, 0.2f});
  Body(base).SetGravityScale(0.0f);
  Node& rod = Link(base, {0, 0.1f}, 0.0f);
  Steps(2);
  auto& weld = *rod.GetComponent<FixedJoint2D>();
  ASSERT_TRUE(weld.IsCreated());
  EXPECT_EQ(World().JointCount(), 2u);
  scene.Destroy(base);
  Steps(2);  // the frame ends: the base and its body go
  EXPECT_EQ(weld.ConnectedBody(), nullptr);
  EXPECT_FALSE(weld.IsEnabled());  // not silently held to the world instead
  EXPECT_EQ(World().JointCount(), 0u);
  const float y = rod.WorldPosition().y;
  Steps(10);
  EXPECT_LT(rod.WorldPosition().y, y);
}

TEST_F(Joints, DeactivatingABodyDropsItsJointsAndReactivatingBringsThemBack) {
  Node& base = Box("Base", {0, 0}, {0.2f, 0.2f}, BodyType::Static);
  Node& rod = Link(base, {0, 0.1f}, 0.0f);
  Steps(2);
  EXPECT_EQ(World().JointCount(), 2u);
  rod.SetActive(false);
  EXPECT_EQ(World().JointCount(), 0u);
  EXPECT_TRUE(rod.GetComponent<FixedJoint2D>()->IsEnabled());
  rod.SetActive(true);
  Steps(1);
  EXPECT_EQ(World().JointCount(), 2u);
}

}  // namespace
