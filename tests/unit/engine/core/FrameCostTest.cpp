// A large scene of idle behaviours must cost no heap allocation per frame.

#include "support/AllocationCounter.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Idle : public engine::Cloneable<Idle, engine::Behaviour> {
 public:
  using Cloneable::Cloneable;
};

TEST(FrameCost, IdleSceneOfThousandsAllocatesNothingPerFrame) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("Battle");
  engine::Node& pool = scene.CreateNode("Pool");
  engine::Node& brick = scene.CreateNode("Block", &pool);
  brick.AddComponent<Idle>();
  for (int i = 0; i < 1200; ++i) {
    engine::Node& copy = scene.Instantiate(brick, &pool);
    copy.SetActive(i % 2 == 0);  // half of them pooled and inactive
  }
  runtime.GetTimers().Start("Oil", 0.0f, 1.0f, true, [] {});
  auto frame = [&runtime] {
    runtime.BeginFrame(1.0f / 60.0f);
    runtime.RunSceneUpdates();
    runtime.RunFixedSteps();
    runtime.EndFrame();
  };
  for (int i = 0; i < 3; ++i) frame();  // warm up: the behaviour list is built once

  {
    // The counter itself works (the replaced operator new is in effect).
    trevo_test::AllocationCounter check;
    static std::string* volatile sink = nullptr;
    sink = new std::string(64, 'x');
    delete sink;
    ASSERT_GE(check.Count(), 1u);
  }

  trevo_test::AllocationCounter counter;
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
