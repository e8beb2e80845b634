// Drawing between physics steps: a body is shown between its last two step poses by the
// frame's leftover time, so it moves on every displayed frame at any display rate, while its node
// and body keep the pose of the last step.
#include "PhysicsTestSupport.h"

#include <cmath>
#include <vector>

namespace {

using namespace physicstest;

class DrawnPose : public PhysicsFixture {
 protected:
  DrawnPose() { World().SetGravity({0.0f, 0.0f}); }

  void Frame(float seconds) {
    runtime.BeginFrame(seconds);
    runtime.RunSceneUpdates();
    runtime.RunFixedSteps();
    runtime.EndFrame();
  }
  float Fraction() const { return runtime.GetTime().FixedStepFraction(); }
};

TEST_F(DrawnPose, ABodyDrawnBetweenStepsMovesEvenlyAtEveryDisplayRate) {
  for (const float hertz : {50.0f, 60.0f, 75.0f, 144.0f, 30.0f}) {
    SCOPED_TRACE(testing::Message() << hertz << " Hz");
    engine::Node& saw = Box("Saw", {0.0f, 0.0f}, {0.5f, 0.5f});
    auto& body = Body(saw);
    body.SetVelocity({1.5f, 0.5f});
    body.SetAngularVelocity(90.0f);
    body.SetSleepingAllowed(false);
    std::vector<float> steps;
    std::vector<float> turns;
    engine::Rigidbody2D::Pose last;
    bool drawnBefore = false;
    for (int frame = 0; frame < static_cast<int>(hertz); ++frame) {
      Frame(1.0f / hertz);
      engine::Rigidbody2D::Pose drawn;
      if (!body.DrawnPose(Fraction(), drawn)) continue;  // before the first step
      // The physics keeps its own pose: the node is where the body is after its last step.
      EXPECT_EQ(saw.WorldPosition(), body.LastStepPose().position);
      EXPECT_EQ(body.DrawnPosition(), drawn.position);
      if (drawnBefore) {
        steps.push_back(engine::Distance(drawn.position, last.position));
        turns.push_back(drawn.rotation - last.rotation);
      }
      last = drawn;
      drawnBefore = true;
    }
    ASSERT_GT(steps.size(), 10u);
    const float expectedStep = std::hypot(1.5f, 0.5f) / hertz;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_NEAR(steps[i], expectedStep, expectedStep * 0.05f) << "frame " << i;
      EXPECT_NEAR(turns[i], 90.0f / hertz, 90.0f / hertz * 0.05f) << "frame " << i;
    }
    scene.Destroy(saw);
    Frame(0.0f);
  }
}

TEST_F(DrawnPose, WhatDidNotMoveInTheLastStepIsDrawnWhereItsNodeIs) {
  engine::Node& box = Box("Box", {1.0f, 2.0f}, {0.5f, 0.5f});
  auto& body = Body(box);
  engine::Rigidbody2D::Pose drawn;
  EXPECT_FALSE(body.DrawnPose(0.5f, drawn)) << "never stepped";
  EXPECT_EQ(body.DrawnPosition(), (engine::Vec2{1.0f, 2.0f}));

  body.SetVelocity({2.0f, 0.0f});
  Steps(2);
  ASSERT_TRUE(body.DrawnPose(0.0f, drawn));
  EXPECT_NEAR(drawn.position.x, 1.0f + 2.0f * 0.02f, 1e-5f) << "fraction 0: the step before last";
  ASSERT_TRUE(body.DrawnPose(1.0f, drawn));
  EXPECT_EQ(drawn.position, box.WorldPosition()) << "fraction 1: the last step";
  ASSERT_TRUE(body.DrawnPose(0.25f, drawn));
  EXPECT_NEAR(drawn.position.x, 1.0f + 2.0f * 0.025f, 1e-5f);

  // Gameplay moving the node (a pooled coin put back) shows it there at once, and its next step
  // starts from there instead of from where it was.
  box.SetWorldPosition({-3.0f, 0.0f});
  EXPECT_FALSE(body.DrawnPose(0.5f, drawn));
  EXPECT_EQ(body.DrawnPosition(), (engine::Vec2{-3.0f, 0.0f}));
  Steps(1);
  ASSERT_TRUE(body.DrawnPose(0.0f, drawn));
  EXPECT_NEAR(drawn.position.x, -3.0f, 1e-5f);

  // A body that sleeps through a step is drawn at its node (the step it falls asleep in still
  // writes its pose).
  body.SetVelocity({0.0f, 0.0f});
  body.Sleep();
  Steps(2);
  EXPECT_FALSE(body.DrawnPose(0.5f, drawn));

}

}  // namespace
