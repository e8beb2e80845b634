/*
 * Checks how a sequence places tweens, waits, callbacks and inner sequences on one time line and
 * plays them in order. The tests move an engine by chosen amounts of time, then compare the values
 * written and a log filled by callbacks. They cover frames that cross many steps, easing of the
 * whole sequence, loops, zero length and steps that are refused. Once a tween has joined a
 * sequence, it is the sequence that runs and controls it.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using tween::Ease;
using tween::Sequence;
using tween::TweenEngine;
using tweentest::ToValue;
using tweentest::Value;

using Log = std::vector<std::string>;

// a [0, 1] with b joined [0, 0.5]; a wait to 1.5; "call 1"; c [1.5, 2.5]; "call 2".
struct Timeline {
  Value a, b{3.0f}, c;
  Log log;
  // The callbacks capture this object, so it must stay where it is and outlive the sequence it
  // builds.
  Sequence Build(TweenEngine& tweens) {
    return tweens.CreateSequence()
        .Append(ToValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { log.push_back("a"); }))
        .Join(ToValue(tweens, b, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] { log.push_back("b"); }))
        .AppendInterval(0.5f)
        .AppendCallback([this] { log.push_back("call 1"); })
        .Append(ToValue(tweens, c, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { log.push_back("c"); }))
        .AppendCallback([this] { log.push_back("call 2"); })
        .OnComplete([this] { log.push_back("sequence"); });
  }
};

TEST(Sequence, JoinsIntervalsAndCallbacksRunInTimeOrder) {
  TweenEngine tweens;
  Timeline line;
  line.Build(tweens);
  // Takes absolute times and passes on the difference since the last call, so the times must not
  // go backwards.
  auto to = [&tweens, now = 0.0f](float t) mutable {
    tweens.Update(t - now, t - now);
    now = t;
  };
  to(0.25f);
  EXPECT_NEAR(line.a.v, 0.25f, 1e-6);
  // b runs for 0.5 s, so 0.25 s is half of its way from 3 to 4.
  EXPECT_NEAR(line.b.v, 3.5f, 1e-6) << "the joined tween starts with a, from its value then";
  to(0.5f);
  EXPECT_EQ(line.log, (Log{"b"}));
  to(1.0f);
  EXPECT_EQ(line.log, (Log{"b", "a"}));
  to(1.25f);
  EXPECT_EQ(line.log, (Log{"b", "a"})) << "still waiting";
  EXPECT_EQ(line.c.writes, 0);
  line.c.v = 2.0f;  // c reads its start when its turn comes
  to(1.5f);
  EXPECT_EQ(line.log, (Log{"b", "a", "call 1"}));
  to(2.0f);
  // Half way from the 2 set above to the end value 1. Had c read its start when it was made, this
  // would be 0.5.
  EXPECT_NEAR(line.c.v, 1.5f, 1e-6);
  to(2.5f);
  EXPECT_EQ(line.c.v, 1.0f);
  // c, the second callback and the sequence's own completion all fall at 2.5 s and must still come
  // in this order.
  EXPECT_EQ(line.log, (Log{"b", "a", "call 1", "c", "call 2", "sequence"}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Sequence, OneLongFrameStillRunsEveryStepInOrder) {
  TweenEngine tweens;
  Timeline line;
  line.Build(tweens);
  // One step of four times the 2.5 s length. b is still logged before a, since it ends at 0.5 s
  // and a at 1 s.
  tweens.Update(10.0f, 10.0f);
  EXPECT_EQ(line.log, (Log{"b", "a", "call 1", "c", "call 2", "sequence"}));
  EXPECT_EQ(line.a.v, 1.0f);
  EXPECT_EQ(line.b.v, 4.0f);
  EXPECT_EQ(line.c.v, 1.0f);
}

TEST(Sequence, ItsEaseRemapsItsTimeWhileStepsKeepTheirOwnEases) {
  TweenEngine tweens;
  Value a, b;
  bool completed = false;
  tweens.CreateSequence()
      .Append(ToValue(tweens, a, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(ToValue(tweens, b, 1.0f, 1.0f))  // the default ease, OutQuad
      .SetEase(Ease::OutSine)
      .OnComplete([&] { completed = true; });
  tweens.Update(1.0f, 1.0f);
  // Half of the 2 s: the sequence is at 2 sin(pi/4) s of its own time.
  const double eased = 2.0 * std::sin(std::numbers::pi / 4.0);
  EXPECT_EQ(a.v, 1.0f);
  // Eased time is about 1.414 s, so a is over and b is 0.414 s into its second. OutQuad then gives
  // 1 - 0.586 * 0.586, about 0.657.
  EXPECT_NEAR(b.v, 1.0 - (2.0 - eased) * (2.0 - eased), 1e-4);
  tweens.Update(0.99f, 0.99f);
  EXPECT_FALSE(completed) << "the ease changes the pace, not the length";
  tweens.Update(0.01f, 0.01f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(b.v, 1.0f);
}

// The oil warning's blink: 1.1 s a cycle.
Sequence Blink(TweenEngine& tweens, Value& alpha, int& cycles) {
  // The second and fourth steps lead to the value alpha already has, so they only hold it, for 0.6
  // s and 0.1 s. The callback comes last and so counts finished cycles.
  return tweens.CreateSequence()
      .Append(ToValue(tweens, alpha, 1.0f, 0.2f))
      .Append(ToValue(tweens, alpha, 1.0f, 0.6f))
      .Append(ToValue(tweens, alpha, 0.0f, 0.2f))
      .Append(ToValue(tweens, alpha, 0.0f, 0.1f))
      .AppendCallback([&cycles] { ++cycles; });
}

TEST(Sequence, LoopsReplayStepsAndCallbacksEveryCycle) {
  {
    SCOPED_TRACE("endless");
    TweenEngine tweens;
    Value alpha;
    int cycles = 0;
    Sequence blink = Blink(tweens, alpha, cycles).SetLoops(-1);
    // Lands exactly on the end of the first cycle, whose callback must run once, neither skipped
    // nor repeated.
    tweens.Update(1.1f, 1.1f);
    EXPECT_EQ(cycles, 1);
    tweens.Update(0.1f, 0.1f);
    EXPECT_NEAR(alpha.v, 0.75f, 1e-5) << "half of the first fade again";
    // The total is now 3.4 s. This single update crosses the cycle ends at 2.2 s and 3.3 s and
    // must call back for both.
    tweens.Update(2.2f, 2.2f);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(blink.IsActive());
  }
  {
    SCOPED_TRACE("counted");
    TweenEngine tweens;
    Value alpha;
    int cycles = 0, completions = 0;
    Blink(tweens, alpha, cycles).SetLoops(2).OnComplete([&] { ++completions; });
    // Two cycles take 2.2 s: 1.5 s falls inside the second, and the 2.5 s reached below lies past
    // its end.
    tweentest::Advance(tweens, 1.5f);
    EXPECT_EQ(completions, 0);
    tweentest::Advance(tweens, 1.0f);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST(Sequence, OfZeroLengthRunsEverythingAtTheFirstUpdate) {
  TweenEngine tweens;
  Value value;
  Log log;
  tweens.CreateSequence().OnComplete([&] { log.push_back("empty done"); });
  tweens.CreateSequence()
      .AppendCallback([&] { log.push_back("first"); })
      .Append(ToValue(tweens, value, 9.0f, 0.0f).OnComplete([&] { log.push_back("tween"); }))
      .AppendInterval(0.0f)
      .AppendCallback([&] { log.push_back("last"); })
      .OnComplete([&] { log.push_back("done"); });
  // Even an update of no time starts and finishes both sequences, the empty one first as it was
  // made first.
  tweens.Update(0.0f, 0.0f);
  EXPECT_EQ(log, (Log{"empty done", "first", "tween", "last", "done"}));
  EXPECT_EQ(value.v, 9.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Sequence, StepDelaysAndInnerSequencesTakeTheirTimeInside) {
  TweenEngine tweens;
  Value value;
  Log log;
  Sequence inner = tweens.CreateSequence().AppendInterval(0.25f).AppendCallback([&] { log.push_back("inner"); });
  // On the outer time line the delay takes 0 to 0.5 s, the tween 0.5 to 1 s and the inner sequence
  // 1 to 1.25 s.
  tweens.CreateSequence()
      .Append(ToValue(tweens, value, 1.0f, 0.5f).SetDelay(0.5f))
      .Append(inner)
      .AppendCallback([&] { log.push_back("outer"); });
  tweens.Update(0.4f, 0.4f);
  EXPECT_EQ(value.writes, 0);
  tweens.Update(0.35f, 0.35f);  // 0.25 s into the tween
  // Half of the 0.5 s tween under the default OutQuad is 3/4 of the way.
  EXPECT_NEAR(value.v, 0.75f, 1e-5);
  tweens.Update(0.45f, 0.45f);  // 1.2 s
  EXPECT_TRUE(log.empty());
  tweens.Update(0.05f, 0.05f);  // 1.25 s
  EXPECT_EQ(log, (Log{"inner", "outer"}));
}

TEST(Sequence, StepsThatCannotJoinAreRefusedAndLeftAsTheyWere) {
  tweentest::ErrorLog errors;
  TweenEngine tweens;
  Value ran, late;
  tween::Tween running = ToValue(tweens, ran, 1.0f, 1.0f).SetEase(Ease::Linear);
  Sequence started = tweens.CreateSequence().AppendInterval(1.0f);
  // Starts both the tween and the sequence, which is what makes the joins below too late.
  tweens.Update(0.25f, 0.25f);

  Sequence fresh = tweens.CreateSequence();
  fresh.Append(running);
  EXPECT_TRUE(errors.Has("has already run"));
  fresh.Append(fresh);
  EXPECT_TRUE(errors.Has("contain itself"));
  // A refused tween stays in the engine on its own, so this one starts with the next update and
  // reaches 0.25 there.
  started.Append(ToValue(tweens, late, 1.0f, 1.0f).SetEase(Ease::Linear));
  EXPECT_TRUE(errors.Has("has already started"));

  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(ran.v, 0.5f, 1e-6) << "still running on its own";
  EXPECT_NEAR(late.v, 0.25f, 1e-6);
}

TEST(Sequence, AStepIsControlledThroughItsSequenceOnly) {
  tweentest::ErrorLog errors;
  TweenEngine tweens;
  Value value;
  tween::Tween step = ToValue(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("Step");
  tweens.CreateSequence().Append(step).SetId("Whole");
  // Once inside a sequence, a step is no longer found by its own id, for asking or for killing.
  EXPECT_FALSE(tweens.IsTweening("Step"));
  EXPECT_EQ(tweens.Kill("Step"), 0);
  // Killing through the step's handle is reported and has no effect: the value still reaches 0.5
  // below.
  step.Kill();
  EXPECT_TRUE(errors.Has("inside a sequence"));
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(value.v, 0.5f, 1e-6);
  EXPECT_EQ(tweens.Kill("Whole"), 1);
}

}  // namespace
