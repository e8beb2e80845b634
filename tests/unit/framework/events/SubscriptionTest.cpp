#include "framework/events/Subscription.h"

#include "framework/events/EventPool.h"
#include "framework/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using framework::EventPool;
using framework::GameEventArgs;
using framework::LogCapture;
using framework::Subscription;

constexpr int kId = 61001;

class Ping : public GameEventArgs {
 public:
  int Id() const override { return kId; }
  void Clear() override {}
};

void Fire(EventPool& pool) {
  pool.Fire(kId, std::make_unique<Ping>());
  pool.Update(0, 0);
}

struct Listener {
  int heard = 0;
  void OnPing(const EventPool::Sender&, const GameEventArgs&) { ++heard; }
};

class SubscriptionTest : public ::testing::Test {
 protected:
  // A named handler of `this` that records `tag`.
  Subscription Record(EventPool& on, const std::string& tag, std::function<void()> also = {}) {
    return Subscription(&on, kId, this, tag, [this, tag, also](const EventPool::Sender&, const GameEventArgs&) {
      calls.push_back(tag);
      if (also) also();
    });
  }

  EventPool pool;
  std::vector<std::string> calls;
};

TEST_F(SubscriptionTest, TheHandlerIsHeardForAsLongAsTheObjectLives) {
  Listener listener;
  {
    Subscription named = Record(pool, "a");
    Subscription member(&pool, kId, &listener, &Listener::OnPing);
    EXPECT_TRUE(named.Active() && member.Active());
    EXPECT_EQ(pool.Count(kId), 2);
    Fire(pool);
  }
  EXPECT_EQ(pool.Count(kId), 0);
  Fire(pool);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  EXPECT_EQ(listener.heard, 1);
}

TEST_F(SubscriptionTest, MovingHandsTheHandlerOverAndAssigningDropsTheOldOne) {
  Subscription first = Record(pool, "a");
  Subscription moved = std::move(first);
  first.Reset();  // moved-from: holds nothing, unsubscribes nothing
  EXPECT_FALSE(first.Active());
  EXPECT_TRUE(moved.Active());
  moved = Record(pool, "b");  // "a" goes, "b" stays
  Fire(pool);
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  // A copy holds nothing, and destroying it leaves the original subscribed.
  { Subscription copy = moved; EXPECT_FALSE(copy.Active()); }
  EXPECT_TRUE(moved.Active());
}

// The pool refuses the same listener and method twice: the refused subscription must not
// unsubscribe the first one when it goes.
TEST_F(SubscriptionTest, ARefusedDuplicateIsEmptyAndLeavesTheFirstSubscribed) {
  LogCapture log;
  Subscription first = Record(pool, "a");
  {
    Subscription twice = Record(pool, "a");
    EXPECT_FALSE(twice.Active());
  }
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "not allow duplicate handler"), 1);
  // Nor does a subscription made on no pool do anything.
  Subscription none(nullptr, kId, this, "n", [](const EventPool::Sender&, const GameEventArgs&) {});
  EXPECT_FALSE(none.Active());
}

// Forms and components may go after the event pool when the game shuts down.
TEST_F(SubscriptionTest, OutlivingThePoolOrItsShutdownIsQuiet) {
  LogCapture log;
  Subscription outlives;
  {
    auto shortLived = std::make_unique<EventPool>();
    outlives = Record(*shortLived, "a");
  }
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();  // the pool's memory is gone: must not be touched

  Subscription afterShutdown = Record(pool, "b");
  pool.Shutdown();
  EXPECT_FALSE(afterShutdown.Active());
  afterShutdown.Reset();
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(SubscriptionTest, ResettingDuringDeliveryFollowsThePoolsRules) {
  Subscription second;
  Subscription self;
  // "first" drops "second" before its turn; "self" drops itself while it runs.
  Subscription first = Record(pool, "first", [&] { second.Reset(); });
  second = Record(pool, "second");
  self = Record(pool, "self", [&] { self.Reset(); });
  Fire(pool);
  Fire(pool);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
  EXPECT_EQ(pool.Count(kId), 1);
}

}  // namespace
