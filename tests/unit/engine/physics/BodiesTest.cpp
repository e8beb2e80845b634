#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::BodyType;
using engine::Node;
using engine::Vec2;
using physicstest::Body;

class Bodies : public physicstest::PhysicsFixture {};

TEST_F(Bodies, FallUnderGravityAndSyncToTheirNodes) {
  Node& ball = Box("Ball", {1.0f, 5.0f}, {0.2f, 0.2f});
  Steps(50);  // one second
  // Free fall: y = 5 - g t^2 / 2 (semi-implicit Euler lands a little lower).
  EXPECT_NEAR(ball.WorldPosition().y, 5.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(ball.WorldPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Body(ball).Velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(Body(ball).Position(), ball.WorldPosition());
}

TEST_F(Bodies, GravityScaleAndBodyTypes) {
  Node& light = Box("Light", {0, 0}, {0.2f, 0.2f});
  Body(light).SetGravityScale(0.0f);
  Node& wall = Box("Static", {3, 0}, {0.2f, 0.2f}, BodyType::Static);
  Node& mover = Box("Kinematic", {6, 0}, {0.2f, 0.2f}, BodyType::Kinematic);
  Body(mover).SetVelocity({1.0f, 0.0f});
  Steps(50);
  EXPECT_NEAR(light.WorldPosition().y, 0.0f, 1e-5f);
  EXPECT_EQ(wall.WorldPosition(), (Vec2{3, 0}));
  EXPECT_NEAR(mover.WorldPosition().x, 7.0f, 1e-3f);
  EXPECT_NEAR(mover.WorldPosition().y, 0.0f, 1e-5f);
}

TEST_F(Bodies, SettingTheNodeTeleportsTheBody) {
  Node& ball = Box("Ball", {0, 0}, {0.2f, 0.2f});
  Body(ball).SetGravityScale(0.0f);
  Steps(2);
  ball.SetWorldPosition({4.0f, 2.0f});
  ball.SetWorldRotation(90.0f);
  Steps(1);
  EXPECT_NEAR(Body(ball).Position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(Body(ball).Position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(Body(ball).Rotation(), 90.0f, 1e-3f);
}

TEST_F(Bodies, ABodyUnderAMovingBodyKeepsItsOwnWorldPose) {
  // The saw hangs under the head in the node tree; both are bodies.
  Node& head = Box("Head", {0, 0}, {0.2f, 0.2f});
  Node& saw = Box("Saw", {0, 1}, {0.2f, 0.2f}, BodyType::Dynamic, &head);
  Body(head).SetGravityScale(0.0f);
  Body(head).SetVelocity({1.0f, 0.0f});
  Body(saw).SetGravityScale(0.0f);
  Steps(50);
  EXPECT_NEAR(head.WorldPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(saw.WorldPosition().x, 0.0f, 1e-4f);  // nothing pushed the saw
  EXPECT_NEAR(saw.WorldPosition().y, 1.0f, 1e-4f);
}

TEST_F(Bodies, BodiesMadeAndDestroyedDuringPlayStillSyncParentsFirst) {
  // The saw's body is made before the head's in the same step, and a body that goes away later
  // leaves its slot to the saw: the saw must still be written after the head each step, or the
  // head's move would carry it along.
  Node& coin = Box("Coin", {5, 0}, {0.2f, 0.2f});
  Body(coin).SetGravityScale(0.0f);
  Steps(1);
  Node& head = scene.CreateNode("Head");
  Node& saw = Box("Saw", {0, 1}, {0.2f, 0.2f}, BodyType::Dynamic, &head);
  Body(saw).SetGravityScale(0.0f);
  head.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
  head.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
  Steps(1);
  scene.Destroy(coin);
  Steps(1);
  Body(head).SetVelocity({1.0f, 0.0f});
  Steps(50);
  EXPECT_NEAR(head.WorldPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(saw.WorldPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(saw.WorldPosition().y, 1.0f, 1e-4f);
}

TEST_F(Bodies, ForcesAndTorqueLastOneStep) {
  Node& a = Box("A", {0, 0}, {1.0f, 1.0f});
  Body(a).SetGravityScale(0.0f);
  Body(a).SetMass(2.0f);
  Body(a).AddForce({10.0f, 0.0f});  // before the body exists: kept for the first step
  Body(a).AddTorque(1.0f);
  Steps(1);
  EXPECT_NEAR(Body(a).Velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
  const float spin = Body(a).AngularVelocity();
  EXPECT_GT(spin, 0.0f);
  Steps(5);
  EXPECT_NEAR(Body(a).Velocity().x, 0.1f, 1e-5f);  // no further push
  EXPECT_NEAR(Body(a).AngularVelocity(), spin, 1e-3f);
  EXPECT_NEAR(Body(a).EffectiveMass(), 2.0f, 1e-5f);
}

TEST_F(Bodies, RestingBodiesFallAsleepAndWake) {
  StaticBox("Floor", {0, -0.5f}, {10.0f, 1.0f});
  Node& crate = Box("Crate", {0, 0.25f}, {0.5f, 0.5f});
  Steps(150);
  EXPECT_FALSE(Body(crate).IsAwake());
  EXPECT_EQ(World().AwakeBodyCount(), 0u);
  Body(crate).AddForce({0.0f, 100.0f});
  EXPECT_TRUE(Body(crate).IsAwake());
}

TEST_F(Bodies, DeactivationDisablesAndReactivationRestores) {
  Node& ball = Box("Ball", {0, 5}, {0.2f, 0.2f});
  Steps(5);
  const Vec2 before = ball.WorldPosition();
  ball.SetActive(false);
  Steps(20);
  EXPECT_EQ(ball.WorldPosition(), before);
  EXPECT_FALSE(Body(ball).IsSimulated());
  ball.SetActive(true);
  Steps(5);
  EXPECT_TRUE(Body(ball).IsSimulated());
  EXPECT_LT(ball.WorldPosition().y, before.y);
}

TEST_F(Bodies, ANodeMovedWhileSwitchedOffTakesItsBodyAlongWhenSwitchedOn) {
  // A pooled coin: put where it spawns while still waiting, steps pass, then it is switched on
  // without any further move, in a world where nothing else moves.
  Node& coin = Box("Coin", {0, 0}, {0.2f, 0.2f});
  Body(coin).SetGravityScale(0.0f);
  Steps(2);
  coin.SetActive(false);
  coin.SetWorldPosition({-2.5f, 3.0f});
  Steps(3);
  coin.SetActive(true);
  Steps(1);
  EXPECT_NEAR(Body(coin).Position().x, -2.5f, 1e-5f);
  EXPECT_NEAR(Body(coin).Position().y, 3.0f, 1e-5f);
  // And a move of a sleeping body in a world where nothing else changed still reaches it.
  Steps(100);
  coin.SetWorldPosition({1.0f, 1.0f});
  Steps(1);
  EXPECT_NEAR(Body(coin).Position().x, 1.0f, 1e-5f);
}

TEST_F(Bodies, DestroyedNodesLoseTheirBodies) {
  Node& ball = Box("Ball", {0, 5}, {0.2f, 0.2f});
  StaticBox("Wall", {5, 5}, {0.2f, 0.2f});
  Steps(1);
  EXPECT_EQ(World().BodyCount(), 2u);
  scene.Destroy(ball);
  Steps(1);
  EXPECT_EQ(World().BodyCount(), 1u);
}

TEST_F(Bodies, ANodeMovedToAnotherSceneGetsABodyThere) {
  Node& ball = Box("Ball", {0, 0}, {0.2f, 0.2f});
  Body(ball).SetGravityScale(0.0f);
  Body(ball).SetVelocity({1.0f, 0.0f});
  Steps(10);
  engine::Scene& other = runtime.CreateScene("Other");
  other.AdoptRoot(ball);
  Steps(10);
  EXPECT_EQ(World().BodyCount(), 0u);
  ASSERT_NE(engine::PhysicsWorld::Find(other), nullptr);
  EXPECT_EQ(engine::PhysicsWorld::Find(other)->BodyCount(), 1u);
  // Kept moving at 1 m/s (the step of the hand-over may be lost).
  EXPECT_NEAR(ball.WorldPosition().x, 0.39f, 0.011f);
}

TEST_F(Bodies, TemplatesNeverSimulate) {
  engine::Scene templates("Templates");  // not in the runtime
  Node& t = templates.CreateNode("Crate");
  t.AddComponent<engine::Rigidbody2D>();
  t.AddComponent<engine::BoxCollider2D>();
  Node& copy = scene.Instantiate(t);
  copy.SetWorldPosition({0, 3});
  Steps(10);
  EXPECT_EQ(engine::PhysicsWorld::Find(templates), nullptr);
  EXPECT_EQ(t.WorldPosition(), (Vec2{0, 0}));
  EXPECT_LT(copy.WorldPosition().y, 3.0f);
}

TEST_F(Bodies, AColliderMovesOntoABodyAddedLater) {
  Node& crate = scene.CreateNode("Crate");
  crate.SetWorldPosition({0, 3});
  crate.AddComponent<engine::BoxCollider2D>();
  Steps(2);  // a static collider for now
  EXPECT_EQ(crate.WorldPosition().y, 3.0f);
  crate.AddComponent<engine::Rigidbody2D>();
  Steps(10);
  EXPECT_EQ(crate.GetComponent<engine::BoxCollider2D>()->AttachedBody(), &Body(crate));
  EXPECT_EQ(World().BodyCount(), 1u);
  EXPECT_LT(crate.WorldPosition().y, 3.0f);
}

TEST_F(Bodies, ScaleChangesRebuildTheShape) {
  StaticBox("Floor", {0, -0.5f}, {10.0f, 1.0f});
  Node& ball = scene.CreateNode("Ball");
  ball.SetWorldPosition({0, 2});
  ball.AddComponent<engine::Rigidbody2D>();
  ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
  Steps(150);
  EXPECT_NEAR(ball.WorldPosition().y, 0.5f, 0.02f);
  ball.SetLocalScale({2.0f, 2.0f});
  Steps(150);
  EXPECT_NEAR(ball.WorldPosition().y, 1.0f, 0.02f);
}

}  // namespace
