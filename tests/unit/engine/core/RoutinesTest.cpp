#include "unit/engine/EngineTestSupport.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Routines.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Routines;
using engine::WaitSeconds;
using engine::WaitUnscaledSeconds;

using Trace = std::vector<std::string>;

Routine Frames(Trace* trace, int frames) {
  for (int i = 0; i < frames; ++i) {
    trace->push_back("frame " + std::to_string(i));
    co_await NextFrame{};
  }
  trace->push_back("done");
}

Routine Waits(Trace* trace) {
  trace->push_back("begin");
  co_await WaitSeconds{0.5f};
  trace->push_back("scaled");
  co_await WaitUnscaledSeconds{0.25f};
  trace->push_back("unscaled");
}

Routine Inner(Trace* trace) {
  trace->push_back("inner 1");
  co_await NextFrame{};
  trace->push_back("inner 2");
}

Routine Outer(Trace* trace) {
  trace->push_back("outer 1");
  co_await Inner(trace);
  trace->push_back("outer 2");  // the same tick the inner routine ends
  co_await NextFrame{};
  trace->push_back("outer 3");
}

// Records when its frame is destroyed, to show that stopping frees the frame.
struct Guard {
  Trace* trace;
  ~Guard() { trace->push_back("freed"); }
};

Routine Forever(Trace* trace) {
  Guard guard{trace};
  for (;;) co_await NextFrame{};
}

Routine Spawner(Routines* routines, Trace* trace) {
  trace->push_back("spawner");
  routines->Start(nullptr, Frames(trace, 1));
  co_return;
}

Routine Thrower(Trace* trace) {
  trace->push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

Routine StopsItself(Routines* routines, Routines::Id* self, Trace* trace) {
  routines->Stop(*self);
  trace->push_back("still runs to its next wait");
  co_await NextFrame{};
  trace->push_back("never");
}

TEST(Routines, NextFrameRunsOneStepPerTick) {
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  const auto id = routines.Start(nullptr, Frames(&trace, 2));
  EXPECT_TRUE(trace.empty());  // nothing runs before the first tick
  routines.Tick(0.016f, 0.016f);
  EXPECT_EQ(trace, (Trace{"frame 0"}));
  routines.Tick(0.016f, 0.016f);
  routines.Tick(0.016f, 0.016f);
  EXPECT_EQ(trace, (Trace{"frame 0", "frame 1", "done"}));
  EXPECT_FALSE(routines.IsRunning(id));
  EXPECT_EQ(routines.Count(), 0u);
}

TEST(Routines, WaitsCountGameOrRealTime) {
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  routines.Start(nullptr, Waits(&trace));
  routines.Tick(0.1f, 0.1f);  // runs to the first wait
  routines.Tick(0.0f, 1.0f);  // paused game: the scaled wait does not move
  EXPECT_EQ(trace, (Trace{"begin"}));
  routines.Tick(0.3f, 0.3f);
  EXPECT_EQ(trace, (Trace{"begin"}));
  routines.Tick(0.2f, 0.2f);  // 0.5 s of game time
  EXPECT_EQ(trace, (Trace{"begin", "scaled"}));
  routines.Tick(0.0f, 0.25f);  // real time runs while paused
  EXPECT_EQ(trace, (Trace{"begin", "scaled", "unscaled"}));
}

TEST(Routines, SubRoutineRunsInsideItsCaller) {
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  routines.Start(nullptr, Outer(&trace));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace, (Trace{"outer 1", "inner 1"}));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace, (Trace{"outer 1", "inner 1", "inner 2", "outer 2"}));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace.back(), "outer 3");
  EXPECT_EQ(routines.Count(), 0u);
}

TEST(Routines, StartedFromARoutineRunsFromTheNextTick) {
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  routines.Start(nullptr, Spawner(&routines, &trace));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace, (Trace{"spawner"}));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace, (Trace{"spawner", "frame 0"}));
}

TEST(Routines, StopAndStopAllFreeTheFrames) {
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  int ownerA = 0, ownerB = 0;
  const auto a1 = routines.Start(&ownerA, Forever(&trace));
  routines.Start(&ownerA, Forever(&trace));
  const auto b = routines.Start(&ownerB, Forever(&trace));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(routines.StopAll(&ownerA), 2);
  EXPECT_EQ(trace, (Trace{"freed", "freed"}));
  EXPECT_FALSE(routines.IsRunning(a1));
  EXPECT_TRUE(routines.IsRunning(b));
  // Stopped before it ever ran.
  const auto never = routines.Start(&ownerB, Frames(&trace, 3));
  EXPECT_TRUE(routines.Stop(never));
  EXPECT_FALSE(routines.Stop(never));
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace.size(), 2u);

  Routines::Id self = 0;
  self = routines.Start(nullptr, StopsItself(&routines, &self, &trace));
  routines.Tick(0.02f, 0.02f);
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace.back(), "still runs to its next wait");
  EXPECT_EQ(routines.Count(), 1u);  // only b is left
}

TEST(Routines, AThrowingRoutineEndsAndIsReported) {
  std::vector<std::string> errors;
  engine::SetErrorSink([&errors](std::string_view m) { errors.emplace_back(m); });
  Trace trace;  // declared first: it outlives the routines that write to it
  Routines routines;
  routines.Start(nullptr, Thrower(&trace));
  routines.Tick(0.02f, 0.02f);
  routines.Tick(0.02f, 0.02f);
  engine::SetErrorSink(nullptr);
  EXPECT_EQ(routines.Count(), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// A routine owned by a component ends when the component's node is destroyed.
TEST(Routines, OwnedByAComponentStopsWhenItsNodeIsDestroyed) {
  Trace trace;
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("S");
  engine::Node& node = scene.CreateNode("Form");
  auto& probe = node.AddComponent<enginetest::Probe>(nullptr);
  runtime.GetRoutines().Start(&probe, Forever(&trace));
  runtime.GetTimers().Start("owned", 1.0f, 1.0f, true, [] {}, &probe);
  runtime.BeginFrame(0.02f);
  runtime.RunSceneUpdates();
  runtime.EndFrame();
  EXPECT_EQ(runtime.GetRoutines().Count(), 1u);

  scene.Destroy(node);
  runtime.BeginFrame(0.02f);
  runtime.RunSceneUpdates();
  EXPECT_EQ(runtime.GetRoutines().Count(), 1u);  // until the end of the frame
  runtime.EndFrame();
  EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
  EXPECT_FALSE(runtime.GetTimers().IsRunning("owned"));
  EXPECT_EQ(trace, (Trace{"freed"}));
}

}  // namespace
