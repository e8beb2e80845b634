/*
 * Feeds engine::Time chosen frame times and checks the fixed steps due and the scaled, unscaled
 * and fixed times. The time scale in force when BeginFrame is called applies to that frame.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// frames and steps run in parallel and must have equal lengths.
struct StepCase {
  const char* name;
  float timeScale;
  std::vector<float> frames;  // unscaled frame times
  std::vector<int> steps;     // fixed steps expected in each frame
};

TEST(Clock, FixedStepsPerFrame) {
  const StepCase cases[] = {
      {"50 fps: one step a frame", 1.0f, {0.02f, 0.02f, 0.02f, 0.02f}, {1, 1, 1, 1}},
      {"60 fps: five steps in six frames", 1.0f,
       {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f}, {0, 1, 1, 1, 1, 1}},
      {"30 fps: the remainder carries over", 1.0f, {1 / 30.f, 1 / 30.f, 1 / 30.f}, {1, 2, 2}},
      {"double speed", 2.0f, {0.02f, 0.01f}, {2, 1}},
      {"paused", 0.0f, {0.5f, 0.5f}, {0, 0}},
      {"a hitch is capped and its excess dropped", 1.0f, {1.0f, 0.02f}, {8, 1}},
      {"bad frame times count as zero", 1.0f,
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.02f},
       {0, 0, 0, 1}},
  };
  for (const StepCase& c : cases) {
    // A new clock for each case, so no remainder leaks between cases. At 30 fps, 0.0333 gives one
    // 0.02 step and leaves 0.0133; the next frame makes 0.0467, hence two.
    engine::Time time;
    time.SetTimeScale(c.timeScale);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      time.BeginFrame(c.frames[i]);
      EXPECT_EQ(time.FixedStepsThisFrame(), c.steps[i]) << c.name << ", frame " << i;
    }
  }
}

TEST(Clock, ScaledAndUnscaledTimeAndFrames) {
  engine::Time time;
  time.BeginFrame(0.1f);
  time.SetTimeScale(0.5f);
  time.BeginFrame(0.1f);
  time.SetTimeScale(-3.0f);  // refused: paused
  EXPECT_EQ(time.TimeScale(), 0.0f);
  time.BeginFrame(0.1f);
  EXPECT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
  // 0.1 at full speed, 0.05 at half speed and nothing while paused.
  EXPECT_NEAR(time.GameTime(), 0.15, 1e-6);
  EXPECT_NEAR(time.UnscaledTime(), 0.3, 1e-6);
  EXPECT_EQ(time.FrameCount(), 3u);
  EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
  time.BeginFixedStep();
  time.BeginFixedStep();
  EXPECT_NEAR(time.FixedTime(), 0.04, 1e-6);
}

}  // namespace
