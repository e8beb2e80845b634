// Once every running tween has started, an update allocates nothing, also while tweens end.

#include "TweenTestSupport.h"

#include "support/AllocationCounter.h"

#include "tween/NodeTweens.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tween::Ease;
using tween::TweenEngine;

TEST(TweenCost, SteadyUpdatesAllocateNothing) {
  TweenEngine tweens;
  engine::Scene scene("Hall");
  std::vector<tweentest::Value> values(400);
  int callbacks = 0;
  // Even entries loop without end; odd entries complete once after 1 s, so 200 tweens end while
  // allocations are being counted.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i % 2 == 0) {
      tweentest::ToValue(tweens, values[i], 1.0f, 0.7f).SetLoops(-1).SetId("Loop");
    } else {
      // Ends inside the measured frames.
      tweentest::ToValue(tweens, values[i], 1.0f, 1.0f).OnComplete([&callbacks] { ++callbacks; });
    }
  }
  for (int i = 0; i < 100; ++i) {
    engine::Node& node = scene.CreateNode("Light");
    tween::RotateBy(tweens, node, -359.0f, 5.0f).SetEase(Ease::Linear).SetLoops(-1);
    tween::LocalPath(tweens, node, {{293.5f, 0}, {-293.5f, 0}, {0, 0}}, 1.5f).SetEase(Ease::Linear).SetLoops(-1);
  }
  for (int i = 0; i < 50; ++i) {
    tweentest::Value& alpha = values[static_cast<std::size_t>(i) * 2];
    // One loop lasts 0.2 + 0.6 + 0.3 = 1.1 s, so its callback runs once within the measured 2 s;
    // the next would be due at 2.2 s.
    tweens.CreateSequence()
        .Append(tweentest::ToValue(tweens, alpha, 1.0f, 0.2f))
        .AppendInterval(0.6f)
        .Append(tweentest::ToValue(tweens, alpha, 0.0f, 0.3f))
        .AppendCallback([&callbacks] { ++callbacks; })
        .SetLoops(-1);
  }
  tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);  // every tween starts here

  // Made after the set-up and the first update, so whatever those allocate stays out of the count.
  trevo_test::AllocationCounter counter;
  tweentest::Advance(tweens, 2.0f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(callbacks, 200 + 50) << "the work was done";
  // Left are the 200 looping values, two tweens on each of 100 nodes and 50 sequences; a sequence
  // counts as one, without its steps.
  EXPECT_EQ(tweens.ActiveCount(), 200u + 200u + 50u);
}

}  // namespace
