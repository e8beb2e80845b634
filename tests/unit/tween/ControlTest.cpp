/*
 * Checks how tweens are paused, resumed, killed and completed, either through an id that several
 * share or through the handle of one. Time moves only when a test updates its engine, so the
 * expected values are plain fractions: a linear tween from 0 to 1 over one second stands at 0.25
 * after an update of 0.25. Write counts on the target show whether a tween touched it, and a log
 * of strings shows which callbacks ran and in what order. The later tests call back into the
 * engine during its own update, from callbacks and setters.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tween::Ease;
using tween::Sequence;
using tween::Tween;
using tween::TweenEngine;
using tweentest::ToValue;
using tweentest::Value;

using Log = std::vector<std::string>;

TEST(Control, PauseHoldsPlayResumesAndKillStopsEveryTweenOfAnId) {
  TweenEngine tweens;
  Value first, second, other;
  ToValue(tweens, first, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("Light");
  ToValue(tweens, second, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("Light");
  ToValue(tweens, other, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("Other");
  tweens.Update(0.25f, 0.25f);

  // The calls that take an id return how many tweens they reached, here two of the three.
  EXPECT_EQ(tweens.Pause("Light"), 2);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NEAR(first.v, 0.25f, 1e-6);
  EXPECT_NEAR(other.v, 0.5f, 1e-6);
  EXPECT_TRUE(tweens.IsTweening("Light")) << "a paused tween is still there";

  EXPECT_EQ(tweens.Play("Light"), 2);
  tweens.Update(0.25f, 0.25f);
  // 0.25 from before the pause and 0.25 from after it. Had the pause counted, the value would be
  // 0.75.
  EXPECT_NEAR(second.v, 0.5f, 1e-6) << "no time passed while paused";

  EXPECT_EQ(tweens.Kill("Light"), 2);
  EXPECT_FALSE(tweens.IsTweening("Light"));
  // Counting writes also catches one that stores the same value again, which comparing the values
  // would miss.
  const int writes = first.writes + second.writes;
  tweentest::Advance(tweens, 2.0f);
  EXPECT_EQ(first.writes + second.writes, writes) << "a killed tween never touches its target again";
  EXPECT_NEAR(first.v, 0.5f, 1e-6);
  EXPECT_EQ(other.v, 1.0f);
  // Nothing carries the id any more, so a repeated kill reaches no tween.
  EXPECT_EQ(tweens.Kill("Light"), 0);
}

TEST(Control, HandlesPauseAndKillTheirOwnTween) {
  TweenEngine tweens;
  Value value;
  Tween t = ToValue(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear);
  t.Pause();
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(value.writes, 0) << "paused before its first update: not even started";
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(value.v, 0.5f, 1e-6);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  tweens.Update(0.5f, 0.5f);
  // A plain kill leaves the target where it was, without a jump to the end value.
  EXPECT_NEAR(value.v, 0.5f, 1e-6);
}

TEST(Control, KillWithCompletePlaysToTheEndFirst) {
  TweenEngine tweens;
  Value plain, endless, step;
  Log log;
  ToValue(tweens, plain, 1.0f, 1.0f).SetId("Close").OnComplete([&] { log.push_back("plain"); });
  ToValue(tweens, endless, 2.0f, 1.0f).SetLoops(-1).SetId("Close").OnComplete([&] { log.push_back("endless"); });
  tweens.CreateSequence()
      .Append(ToValue(tweens, step, 3.0f, 1.0f))
      .AppendCallback([&] { log.push_back("callback"); })
      .SetId("Close")
      .OnComplete([&] { log.push_back("sequence"); });
  tweens.Update(0.25f, 0.25f);
  // Three are counted: the two plain tweens and the sequence. The tween inside the sequence is
  // part of it and does not count separately.
  EXPECT_EQ(tweens.Kill("Close", true), 3);
  EXPECT_EQ(plain.v, 1.0f);
  // An endless tween has no last loop, yet completing it puts it at its end value and runs its
  // OnComplete.
  EXPECT_EQ(endless.v, 2.0f);
  EXPECT_EQ(step.v, 3.0f);
  // The tweens complete in the order they were made, and the sequence runs its remaining callback
  // before its own OnComplete.
  EXPECT_EQ(log, (Log{"plain", "endless", "callback", "sequence"}));
  EXPECT_FALSE(tweens.IsTweening("Close"));
}

// Each case kills the tween from inside its own code; after that, nothing of it runs again.
struct SelfKillCase {
  const char* name;
  // The tweens built here keep references to the engine, the value and the log, so all three must
  // outlive the updates that follow.
  std::function<void(TweenEngine&, Value&, Log&)> build;
  Log expected;
};

TEST(Control, KillFromInsideItsOwnCallbackOrSetterIsSafe) {
  const SelfKillCase cases[] = {
      {"a sequence callback kills its sequence by id",
       [](TweenEngine& tweens, Value& value, Log& log) {
         tweens.CreateSequence()
             .AppendCallback([&] { log.push_back("before"); })
             .AppendCallback([&tweens] { tweens.Kill("Self"); })
             .AppendCallback([&] { log.push_back("after"); })
             .Append(ToValue(tweens, value, 1.0f, 1.0f))
             .SetId("Self");
       },
       {"before"}},
      {"a setter kills its tween through the handle",
       [](TweenEngine& tweens, Value& value, Log& log) {
         // The setter needs the handle before To has returned it, so an empty one is made first
         // and filled in afterwards. Sharing it keeps it alive once this function has ended.
         auto handle = std::make_shared<Tween>();
         *handle = tweens.To([&value] { return value.v; },
                             [&value, &log, handle](float v) {
                               value.Set(v);
                               log.push_back("set");
                               handle->Kill();
                             },
                             1.0f, 1.0f);
       },
       {"set"}},
      {"OnComplete kills its own, finished tween",
       [](TweenEngine& tweens, Value& value, Log& log) {
         // With a duration of 0 it finishes in the first update. By the time OnComplete runs it no
         // longer counts as active, so the kill returns 0 and does not complete it a second time.
         ToValue(tweens, value, 1.0f, 0.0f).SetId("Self").OnComplete([&] {
           log.push_back("complete");
           log.push_back(std::to_string(tweens.Kill("Self", true)));
         });
       },
       {"complete", "0"}},
      {"a sequence callback asks its sequence to complete",
       [](TweenEngine& tweens, Value& value, Log& log) {
         // The kill comes at time 0 of a five-second tween. Completing must still carry the value
         // to 1 and run the later callback, and OnComplete must run once.
         tweens.CreateSequence()
             .AppendCallback([&tweens] { tweens.Kill("Self", true); })
             .Append(ToValue(tweens, value, 1.0f, 5.0f))
             .AppendCallback([&] { log.push_back("rest " + std::to_string(value.v)); })
             .SetId("Self")
             .OnComplete([&] { log.push_back("complete"); });
       },
       {"rest 1.000000", "complete"}},
  };
  for (const SelfKillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine tweens;
    Value value;
    Log log;
    c.build(tweens, value, log);
    tweentest::Advance(tweens, 0.5f);
    // Together 6.5 seconds, longer than the five-second tween, so anything that survived its kill
    // would have had time to show up in the log.
    tweentest::Advance(tweens, 6.0f, 0.5f);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST(Control, TweensMadeInsideCallbacksStartAtTheNextUpdate) {
  TweenEngine tweens;
  // Sized once at the start, because the tweens refer to its elements and growing it would move
  // them.
  std::vector<Value> values(200);
  int made = 0;
  ToValue(tweens, values[0], 1.0f, 0.0f).OnComplete([&] {
    // Enough new tweens that the engine's storage has to grow while it is updating.
    for (std::size_t i = 1; i < values.size(); ++i) {
      ToValue(tweens, values[i], 1.0f, 1.0f).SetEase(Ease::Linear);
      ++made;
    }
    tweens.CreateSequence().AppendCallback([&made] { made += 1000; });
  });
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(made, 199);
  EXPECT_EQ(values[1].writes, 0);
  tweens.Update(0.5f, 0.5f);
  // The 199 from before plus 1000 from the sequence, whose callback had to wait for this update.
  EXPECT_EQ(made, 1199);
  EXPECT_NEAR(values[199].v, 0.5f, 1e-6);
}

TEST(Control, PausingASequenceFromItsCallbackHoldsTheRestOfTheStep) {
  TweenEngine tweens;
  Log log;
  Sequence seq = tweens.CreateSequence();
  // The callback holds its own copy of the handle, which controls the same sequence. It must be
  // mutable because Pause changes the handle's copy inside the lambda.
  seq.AppendCallback([&log, seq]() mutable {
       log.push_back("pause");
       seq.Pause();
     })
      .AppendCallback([&] { log.push_back("after"); });
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(log, (Log{"pause"}));
  seq.Play();
  tweens.Update(0.1f, 0.1f);
  // Playing again goes on after the callback that paused; that callback does not run twice.
  EXPECT_EQ(log, (Log{"pause", "after"}));
}

TEST(Control, AThrowingSetterKillsItsTweenAndIsReported) {
  tweentest::ErrorLog errors;
  TweenEngine tweens;
  int calls = 0;
  tweens.To([] { return 0.0f; }, [&calls](float) {
    ++calls;
    throw std::runtime_error("no widget");
  }, 1.0f, 1.0f).SetId("Broken");
  tweentest::Advance(tweens, 0.5f);
  // Half a second of updates, but one call: the first throw ends the tween, and the exception does
  // not reach the caller of the update.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tweens.IsTweening("Broken"));
  EXPECT_TRUE(errors.Has("tween 'Broken' threw: no widget"));
}

}  // namespace
