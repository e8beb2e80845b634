/*
 * Drives whole frames by hand and checks what runs in them, in which order and how often. A frame
 * is BeginFrame with the elapsed seconds, RunSceneUpdates, RunFixedSteps where a test needs it,
 * then EndFrame. Probes, hooks, a timer and a routine write to one shared log, so its lines show
 * their order relative to each other.
 */
#include "unit/engine/EngineTestSupport.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FramePhase;
using engine::Runtime;
using enginetest::HookLog;
using enginetest::Probe;

engine::Routine Ticker(HookLog* log) {
  for (;;) {
    log->Add("routine");
    co_await engine::NextFrame{};
  }
}

TEST(Runtime, OneFrameRunsInTheDocumentedOrder) {
  HookLog log;  // first: scene teardown still writes to it
  Runtime runtime;
  engine::Scene& first = runtime.CreateScene("First");
  engine::Scene& second = runtime.CreateScene("Second");
  auto& a = first.CreateNode("A").AddComponent<Probe>(&log);
  second.CreateNode("B").AddComponent<Probe>(&log);
  // The node is just marked here: its fixed updates stop at once, but OnDestroy waits for EndFrame
  // and comes before the EndOfFrame hook.
  a.onUpdate = [](Probe& self) { self.GetScene().Destroy(self.GetNode()); };
  // Zero delay makes it due in this frame, and the 1 s interval outlasts the 0.04 s frame, so it
  // logs once.
  runtime.GetTimers().Start("timer", 0.0f, 1.0f, true, [&log] { log.Add("timer"); });
  runtime.GetRoutines().Start(nullptr, Ticker(&log));
  runtime.AddHook(FramePhase::AfterSceneUpdates, [&log] { log.Add("tweens"); });
  runtime.AddHook(FramePhase::PhysicsStep, [&log] { log.Add("physics"); });
  runtime.AddHook(FramePhase::AfterPhysicsStep, [&log] { log.Add("contacts"); });
  runtime.AddHook(FramePhase::EndOfFrame, [&log] { log.Add("render"); });

  runtime.BeginFrame(0.04f);  // two fixed steps
  runtime.RunSceneUpdates();
  EXPECT_EQ(runtime.RunFixedSteps(), 2);
  runtime.EndFrame();
  // B:Start follows A:Update because each scene finishes its own start and update pass before the
  // next scene begins.
  const std::vector<std::string> expected = {
      "A:Start", "A:Update", "B:Start", "B:Update", "timer", "routine", "tweens",
      "B:FixedUpdate", "physics", "contacts",   // A is destroyed: no fixed update
      "B:FixedUpdate", "physics", "contacts",
      "A:OnDestroy", "render"};
  EXPECT_EQ(log.lines, expected);
}

TEST(Runtime, ScenesRemovedDuringAFrameGoAtItsEnd) {
  HookLog log;  // first: scene teardown still writes to it
  Runtime runtime;
  engine::Scene& hall = runtime.CreateScene("Hall");
  auto& p = hall.CreateNode("Hall").AddComponent<Probe>(&log);
  // This lambda is held by a probe inside the scene being removed, so freeing the scene at once
  // would destroy the code that is running.
  p.onUpdate = [&runtime](Probe& self) {
    runtime.RemoveScene(self.GetScene());
    runtime.CreateScene("Battle");
  };
  runtime.BeginFrame(0.02f);
  runtime.RunSceneUpdates();
  EXPECT_EQ(runtime.FindScene("Hall"), nullptr);  // no longer found
  EXPECT_NE(runtime.FindScene("Battle"), nullptr);
  runtime.RunFixedSteps();
  EXPECT_EQ(log.Count("Hall:FixedUpdate"), 0);
  runtime.EndFrame();
  EXPECT_EQ(runtime.SceneCount(), 1u);
  EXPECT_EQ(log.Count("Hall:OnDestroy"), 1);

  // Outside a frame call the removal is immediate.
  EXPECT_TRUE(runtime.RemoveScene("Battle"));
  EXPECT_EQ(runtime.SceneCount(), 0u);
  EXPECT_FALSE(runtime.RemoveScene("Battle"));
}

TEST(Runtime, GameSpeedZeroPausesTimersAndFixedSteps) {
  Runtime runtime;
  int fired = 0;
  // The 120 frames span 2 s of real time, enough for two firings if the timer ignored the time
  // scale.
  runtime.GetTimers().Start("oil", 1.0f, 1.0f, true, [&fired] { ++fired; });
  runtime.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) {
    runtime.BeginFrame(1.0f / 60.0f);
    runtime.RunSceneUpdates();
    EXPECT_EQ(runtime.RunFixedSteps(), 0);
    runtime.EndFrame();
  }
  EXPECT_EQ(fired, 0);
  runtime.GetTime().SetTimeScale(1.0f);
  for (int i = 0; i < 60; ++i) {
    runtime.BeginFrame(1.0f / 60.0f);
    runtime.RunSceneUpdates();
    runtime.EndFrame();
  }
  EXPECT_EQ(fired, 1);
}

TEST(Runtime, HooksMayRemoveThemselves) {
  Runtime runtime;
  int calls = 0;
  int handle = 0;
  // Captured by reference because the handle is assigned after the lambda is made; a copy would
  // hold 0.
  handle = runtime.AddHook(FramePhase::AfterSceneUpdates, [&] {
    ++calls;
    runtime.RemoveHook(handle);
  });
  for (int i = 0; i < 3; ++i) {
    runtime.BeginFrame(0.02f);
    runtime.RunSceneUpdates();
    runtime.EndFrame();
  }
  EXPECT_EQ(calls, 1);
}

}  // namespace
