#include "TweenTestSupport.h"

#include "tween/NodeTweens.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tween::Ease;
using tween::TweenEngine;
using tweentest::Advance;
using tweentest::ToValue;
using tweentest::Value;

TEST(Tween, ReadsItsStartWhenItStartsAfterTheDelayAndUsesTheDefaultEase) {
  TweenEngine tweens;
  Value value;
  ToValue(tweens, value, 10.0f, 1.0f).SetDelay(0.5f);
  value.v = 4.0f;  // changed after the tween was made: this is where it starts from

  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(value.writes, 0) << "nothing is touched during the delay";
  tweens.Update(0.25f, 0.25f);  // the delay is over: start read, progress 0
  EXPECT_EQ(value.v, 4.0f);
  value.v = -100.0f;            // the start is kept from here on
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(value.v, 4.0f + 6.0f * 0.75f, 1e-5) << "OutQuad at half time has gone 3/4 of the way";
}

TEST(Tween, EndsOnItsExactEndValueRunsOnCompleteOnceAndIsRemoved) {
  TweenEngine tweens;
  Value value;
  int completions = 0;
  tween::Tween t = ToValue(tweens, value, 0.7f, 1.0f).SetEase(Ease::InOutSine).OnComplete([&] { ++completions; });
  Advance(tweens, 1.0f);  // 60 frames of 1/60 s: the sum is not exactly 1
  EXPECT_EQ(value.v, 0.7f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  const int writes = value.writes;
  t.SetLoops(3).Play();  // a stale handle does nothing
  Advance(tweens, 1.0f);
  EXPECT_EQ(value.writes, writes);
  EXPECT_EQ(completions, 1);
}

TEST(Tween, ZeroDurationWritesTheEndAtTheFirstUpdateAndCompletes) {
  TweenEngine tweens;
  Value now, later;
  int completions = 0;
  ToValue(tweens, now, 5.0f, 0.0f).OnComplete([&] { ++completions; });
  ToValue(tweens, later, 6.0f, 0.0f).SetDelay(0.1f).OnComplete([&] { ++completions; });
  tweens.Update(0.0f, 0.0f);
  EXPECT_EQ(now.v, 5.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(later.writes, 0);
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(later.v, 6.0f);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, RunsOnGameTimeUnlessSetToRealTime) {
  TweenEngine tweens;
  Value game, real;
  ToValue(tweens, game, 1.0f, 1.0f).SetEase(Ease::Linear);
  ToValue(tweens, real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  tweens.Update(0.0f, 0.5f);  // the game is paused, real time goes on
  EXPECT_EQ(game.v, 0.0f);
  EXPECT_NEAR(real.v, 0.5f, 1e-6);
  tweens.Update(0.25f, 0.0f);
  EXPECT_NEAR(game.v, 0.25f, 1e-6);
  EXPECT_NEAR(real.v, 0.5f, 1e-6);
}

TEST(Tween, CountedLoopsRestartFromTheFirstStartThenComplete) {
  TweenEngine tweens;
  Value value;
  int completions = 0;
  ToValue(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(value.v, 0.5f, 1e-6);
  tweens.Update(0.5f, 0.5f);
  value.v = 7.0f;  // not re-read: a restart goes back to the first start
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(value.v, 0.25f, 1e-6);
  tweens.Update(1.5f, 1.5f);  // into the third loop
  EXPECT_NEAR(value.v, 0.75f, 1e-6);
  EXPECT_EQ(completions, 0);
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(value.v, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, EndlessLoopsNeverComplete) {
  TweenEngine tweens;
  Value value;
  bool completed = false;
  tween::Tween t = ToValue(tweens, value, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
    completed = true;
  });
  Advance(tweens, 100.1f, 0.1f);  // 250 loops and a quarter
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_NEAR(value.v, 0.25f, 1e-3);
}

// A light behind a chariot: -359 degrees every 5 s, endless. Each loop starts where the last
// ended, so frame to frame the light always turns by the same small step.
TEST(Tween, RelativeRotationLoopsTurnOnWithoutAJump) {
  TweenEngine tweens;
  engine::Scene scene("Use");
  engine::Node& light = scene.CreateNode("Light");
  light.SetLocalRotation(30.0f);
  tween::RotateBy(tweens, light, -359.0f, 5.0f).SetEase(Ease::Linear).SetLoops(-1);
  const float frame = 1.0f / 60.0f;
  const float step = -359.0f / 5.0f * frame;
  float before = light.LocalRotation();
  for (int i = 0; i < 60 * 12; ++i) {
    tweens.Update(frame, frame);
    const float after = light.LocalRotation();
    // The same orientation whatever multiple of 360 the rotation is written with.
    const float turned = std::remainder(after - before, 360.0f);
    ASSERT_NEAR(turned, step, 0.02f) << "frame " << i;
    before = after;
  }
}

TEST(Tween, PathRunsAtConstantSpeedThroughItsPointsAndLoops) {
  TweenEngine tweens;
  engine::Scene scene("Settle");
  engine::Node& pointer = scene.CreateNode("RatePoint");
  // The settlement's sweep: from the middle to the right end, the left end and back, 1.5 s.
  tween::LocalPath(tweens, pointer, {{0, 0}, {293.5f, 0}, {-293.5f, 0}, {0, 0}}, 1.5f)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  struct Sample {
    float at;
    float x;
  };
  // 1174 units in 1.5 s.
  const Sample samples[] = {{0.1875f, 146.75f}, {0.375f, 293.5f}, {0.75f, 0.0f},
                            {1.125f, -293.5f},  {1.5f, 0.0f},     {1.875f, 293.5f}};
  float now = 0.0f;
  for (const Sample& s : samples) {
    tweens.Update(s.at - now, s.at - now);
    now = s.at;
    EXPECT_NEAR(pointer.LocalPosition().x, s.x, 1e-2) << "at " << s.at << " s";
    EXPECT_EQ(pointer.LocalPosition().y, 0.0f);
  }
}

struct Panel {
  engine::Vec2 size{87, 90};
  engine::Vec2 Size() const { return size; }
  void SetSize(engine::Vec2 s) { size = s; }
};

TEST(Tween, TweensAMemberThroughItsGetterAndSetter) {
  TweenEngine tweens;
  Panel panel;
  tweens.To(panel, &Panel::Size, &Panel::SetSize, engine::Vec2{87, 265}, 0.25f).SetEase(Ease::InOutSine);
  tweens.Update(0.125f, 0.125f);
  EXPECT_EQ(panel.size.x, 87.0f);
  EXPECT_NEAR(panel.size.y, 177.5f, 1e-3);
  tweens.Update(0.125f, 0.125f);
  EXPECT_EQ(panel.size, (engine::Vec2{87, 265}));
}

TEST(Tween, BadDurationsAndLoopCountsAreReportedAndPlayOnce) {
  tweentest::ErrorLog errors;
  TweenEngine tweens;
  Value value;
  int completions = 0;
  ToValue(tweens, value, 3.0f, -1.0f).SetLoops(-7).OnComplete([&] { ++completions; });
  tweens.Update(0.0f, 0.0f);
  EXPECT_EQ(value.v, 3.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(errors.Has("duration of -1"));
  EXPECT_TRUE(errors.Has("SetLoops(-7)"));
}

}  // namespace
