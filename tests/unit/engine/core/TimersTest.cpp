#include "engine/core/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Timers;

class TimersTest : public ::testing::Test {
 protected:
  // Ticks `frames` frames of `dt` seconds.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) timers.Tick(dt);
  }
  Timers timers;
  std::vector<std::string> fired;
};

TEST_F(TimersTest, OnceAndRepeatFireOnGameTime) {
  timers.Start("once", 0.5f, 0.0f, false, [this] { fired.push_back("once"); });
  timers.Start("oil", 0.0f, 1.0f, true, [this] { fired.push_back("oil"); });
  timers.Tick(0.0f);  // a paused frame: a zero delay is due, nothing else moves
  EXPECT_EQ(fired, (std::vector<std::string>{"oil"}));
  Run(4, 0.25f);  // t = 1.0: "once" at 0.5, "oil" again at 1.0
  EXPECT_EQ(fired, (std::vector<std::string>{"oil", "once", "oil"}));
  EXPECT_FALSE(timers.IsRunning("once"));
  EXPECT_TRUE(timers.IsRunning("oil"));
  Run(100, 0.0f);  // game speed 0: nothing fires
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimersTest, OneLongFrameFiresOncePerIntervalPassed) {
  timers.Start("t", 1.0f, 0.5f, true, [this] { fired.push_back("t"); });
  timers.Tick(2.1f);  // due at 1.0, 1.5, 2.0
  EXPECT_EQ(fired.size(), 3u);
  timers.Tick(0.4f);  // 2.5
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(TimersTest, StartingARunningNameReplacesIt) {
  timers.Start("t", 1.0f, 0.0f, false, [this] { fired.push_back("old"); });
  timers.Tick(0.9f);
  timers.Start("t", 1.0f, 0.0f, false, [this] { fired.push_back("new"); });
  timers.Tick(0.5f);
  EXPECT_TRUE(fired.empty());  // the old one is gone, the new one counts from its start
  timers.Tick(0.5f);
  EXPECT_EQ(fired, (std::vector<std::string>{"new"}));
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimersTest, CallbacksMayStopAndRestartTimers) {
  int ticks = 0;
  // Stops itself on the third firing, in the middle of a frame that covers five intervals.
  timers.Start("self", 0.1f, 0.1f, true, [&] {
    if (++ticks == 3) timers.Stop("self");
  });
  // Replaces itself from its own callback (the callback object must survive that).
  timers.Start("again", 0.1f, 0.0f, false, [this] {
    fired.push_back("again");
    timers.Start("again", 0.2f, 0.0f, false, [this] { fired.push_back("again2"); });
  });
  // Stops another timer that comes later in the same tick.
  timers.Start("killer", 0.1f, 0.0f, false, [this] { timers.Stop("victim"); });
  timers.Start("victim", 0.1f, 0.0f, false, [this] { fired.push_back("victim"); });

  timers.Tick(0.5f);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timers.IsRunning("self"));
  EXPECT_EQ(fired, (std::vector<std::string>{"again"}));  // the new "again" waits for the next tick
  EXPECT_TRUE(timers.IsRunning("again"));
  timers.Tick(0.2f);
  EXPECT_EQ(fired, (std::vector<std::string>{"again", "again2"}));
}

TEST_F(TimersTest, StopAllOwnedByAndZeroIntervalRepeat) {
  int owner = 0;
  int spins = 0;
  timers.Start("a", 1.0f, 1.0f, true, [] {}, &owner);
  timers.Start("b", 1.0f, 1.0f, true, [] {}, &owner);
  timers.Start("c", 0.0f, 0.0f, true, [&spins] { ++spins; });  // fires once a tick, no spin
  EXPECT_EQ(timers.StopAllOwnedBy(&owner), 2);
  EXPECT_EQ(timers.StopAllOwnedBy(nullptr), 0);
  EXPECT_TRUE(timers.IsRunning("c"));
  Run(3, 0.1f);
  EXPECT_EQ(spins, 3);
  EXPECT_FALSE(timers.Stop("a"));
}

}  // namespace
