/*
 * Checks the rules of EventPool: Fire queues an event, Update delivers it to the handlers of its
 * id, and FireNow delivers inside the call. Handlers are lambdas named by an owner and a tag, or
 * member functions of a listener, and they append to a list of strings that shows who ran, in what
 * order and with which value. A global count of live argument objects shows when the pool has
 * freed what it was given. Further tests cover refusals, changes made while an event is being
 * delivered, shutdown and handlers that throw.
 */
#include "framework/events/EventPool.h"
#include "framework/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::EventPool;
using framework::GameEventArgs;
using framework::LogCapture;
using framework::LogLevel;

// The error texts expected further down contain these two ids as digits, so changing one means
// changing those as well.
constexpr int kIdA = 60001;
constexpr int kIdB = 60002;

// Counts live argument objects so the tests can see the pool free them.
int g_liveArgs = 0;

// The constructor and destructor keep g_liveArgs in step, so a count of 0 means the pool has
// destroyed all the arguments handed to it.
class TestArgs : public GameEventArgs {
 public:
  TestArgs(int id, int value) : _id(id), _value(value) { ++g_liveArgs; }
  ~TestArgs() override { --g_liveArgs; }
  int Id() const override { return _id; }
  void Clear() override {}
  int Value() const { return _value; }

 private:
  int _id;
  int _value;
};

std::unique_ptr<GameEventArgs> Args(int id, int value) { return std::make_unique<TestArgs>(id, value); }

// The cast is unchecked: it holds because the tests here fire nothing but TestArgs.
int ValueOf(const GameEventArgs& e) { return static_cast<const TestArgs&>(e).Value(); }

// A listener with member handlers, as game objects subscribe them.
struct Listener {
  // Points at the test's own list, which must outlive the listener's subscriptions.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void OnA(const std::any& /*sender*/, const GameEventArgs& e) { calls->push_back(name + ".A" + std::to_string(ValueOf(e))); }
  void OnOther(const std::any& /*sender*/, const GameEventArgs& e) {
    calls->push_back(name + ".Other" + std::to_string(ValueOf(e)));
  }
};

class EventPoolTest : public ::testing::Test {
 protected:
  // The counter is global and outlives each fixture, so a test must not start with what an earlier
  // one left behind.
  void SetUp() override { g_liveArgs = 0; }

  // Subscribes a named handler that records "<tag><value>".
  void Record(int id, const std::string& tag) {
    // The fixture and the tag together identify the handler, so using the same tag twice for one
    // id is refused. The lambda keeps its own copy of the tag because it runs long after this call
    // returns.
    ASSERT_TRUE(pool.Subscribe(id, this, tag, [this, tag](const std::any&, const GameEventArgs& e) {
      calls.push_back(tag + std::to_string(ValueOf(e)));
    }));
  }

  EventPool pool;
  std::vector<std::string> calls;
};

TEST_F(EventPoolTest, DeliversOnNextUpdateInFiringOrderToHandlersInSubscriptionOrder) {
  Record(kIdA, "first");
  Record(kIdA, "second");
  Record(kIdB, "b");

  ASSERT_TRUE(pool.Fire(kIdA, Args(kIdA, 1)));
  ASSERT_TRUE(pool.Fire(kIdB, Args(kIdB, 2)));
  ASSERT_TRUE(pool.Fire(kIdA, Args(kIdA, 3)));
  EXPECT_TRUE(calls.empty()) << "Fire must only queue";
  EXPECT_EQ(pool.QueuedCount(), 3);

  pool.Update(0.016f, 0.016f);
  // The events go one after another, each to all its handlers before the next begins: 1 to both
  // handlers of A, 2 to the one of B, then 3 to both of A again.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "b2", "first3", "second3"}));
  EXPECT_EQ(g_liveArgs, 0) << "delivered args must be freed";

  calls.clear();
  pool.Update(0.016f, 0.016f);
  EXPECT_TRUE(calls.empty()) << "an event is delivered once";
}

TEST_F(EventPoolTest, EventFiredDuringDeliveryWaitsForTheNextUpdate) {
  int state = 0;
  ASSERT_TRUE(pool.Subscribe(kIdA, this, "chain", [&](const std::any&, const GameEventArgs& e) {
    calls.push_back("a" + std::to_string(ValueOf(e)));
    // Fired while Update is delivering. It must stay queued until the next Update; if it were
    // delivered in the same one, two handlers firing each other's events could keep Update from
    // ever returning.
    pool.Fire(kIdB, Args(kIdB, ValueOf(e) + 10));
  }));
  ASSERT_TRUE(pool.Subscribe(kIdB, this, "set", [&](const std::any&, const GameEventArgs& e) {
    calls.push_back("b" + std::to_string(ValueOf(e)));
    state = ValueOf(e);
  }));

  pool.Fire(kIdA, Args(kIdA, 1));
  pool.Update(0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(state, 0);
  EXPECT_EQ(pool.QueuedCount(), 1);

  pool.Update(0, 0);
  // The chained event carries 1 + 10 = 11.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b11"}));
  EXPECT_EQ(state, 11);
}

TEST_F(EventPoolTest, SenderReachesHandlerAndUnheardEventsAreDroppedQuietly) {
  std::any seen;
  // Takes a copy, because the sender is passed by reference and is looked at after the delivery is
  // over.
  ASSERT_TRUE(pool.Subscribe(kIdA, this, "sender", [&](const std::any& sender, const GameEventArgs&) { seen = sender; }));
  LogCapture log;
  pool.Fire(kIdA, Args(kIdA, 0));
  pool.Fire(kIdB, Args(kIdB, 0));  // nobody listens
  pool.Update(0, 0);
  ASSERT_TRUE(seen.has_value());
  // Fire was given the plain int kIdA as its sender, so that is the type inside the std::any;
  // any_cast throws on any other.
  EXPECT_EQ(std::any_cast<int>(seen), kIdA);
  EXPECT_TRUE(log.Entries().empty());
  // The event nobody heard must be freed too, not just the delivered one.
  EXPECT_EQ(g_liveArgs, 0);
}

TEST_F(EventPoolTest, RefusalsLogExactErrors) {
  Listener listener{&calls, "L"};
  ASSERT_TRUE(pool.Subscribe(kIdA, this, "named", [](const std::any&, const GameEventArgs&) {}));
  ASSERT_TRUE(pool.Subscribe(kIdA, &listener, &Listener::OnA));

  struct Case {
    const char* what;
    // Wrapped in a function so that the call runs inside the loop, where a LogCapture is already
    // listening.
    std::function<bool()> call;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"duplicate named handler",
       [&] { return pool.Subscribe(kIdA, this, "named", [](const std::any&, const GameEventArgs&) {}); },
       "Event '60001' not allow duplicate handler."},
      {"duplicate member handler", [&] { return pool.Subscribe(kIdA, &listener, &Listener::OnA); },
       "Event '60001' not allow duplicate handler."},
      {"fire without args", [&] { return pool.Fire(kIdA, nullptr); }, "Event is invalid."},
      {"fire now without args", [&] { return pool.FireNow(kIdA, nullptr); }, "Event is invalid."},
      {"unsubscribe unknown named", [&] { return pool.Unsubscribe(kIdA, this, "other"); },
       "Event '60001' not exists specified handler."},
      {"unsubscribe member from other id", [&] { return pool.Unsubscribe(kIdB, &listener, &Listener::OnA); },
       "Event '60002' not exists specified handler."},
      {"empty handler", [&] { return pool.Subscribe(kIdB, this, "empty", EventPool::Handler{}); },
       "Event '60002' handler is invalid."},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, since several expect the same text and an earlier error could
    // otherwise satisfy a later check.
    LogCapture log;
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << c.what;
  }
  // The two handlers subscribed at the top of the test.
  EXPECT_EQ(pool.Count(kIdA), 2) << "refusals must not change the subscriptions";
  EXPECT_EQ(pool.Count(kIdB), 0);
  EXPECT_EQ(pool.QueuedCount(), 0);
}

TEST_F(EventPoolTest, MemberHandlerIdentityIsListenerAndMethod) {
  Listener one{&calls, "one"};
  Listener two{&calls, "two"};
  EXPECT_TRUE(pool.Subscribe(kIdA, &one, &Listener::OnA));
  EXPECT_TRUE(pool.Subscribe(kIdA, &one, &Listener::OnOther)) << "another method of the same listener";
  EXPECT_TRUE(pool.Subscribe(kIdA, &two, &Listener::OnA)) << "the same method of another listener";
  EXPECT_TRUE(pool.Check(kIdA, &two, &Listener::OnA));
  EXPECT_FALSE(pool.Check(kIdB, &two, &Listener::OnA));
  EXPECT_EQ(pool.Count(kIdA), 3);

  EXPECT_TRUE(pool.Unsubscribe(kIdA, &one, &Listener::OnA));
  EXPECT_FALSE(pool.Check(kIdA, &one, &Listener::OnA));
  EXPECT_TRUE(pool.Check(kIdA, &one, &Listener::OnOther));

  pool.Fire(kIdA, Args(kIdA, 5));
  pool.Update(0, 0);
  // Removing one handler leaves the others in their order of subscription.
  EXPECT_EQ(calls, (std::vector<std::string>{"one.Other5", "two.A5"}));

  // Unsubscribed, the same pair may subscribe again.
  EXPECT_TRUE(pool.Subscribe(kIdA, &one, &Listener::OnA));
}

TEST_F(EventPoolTest, SubscriptionChangesDuringDelivery) {
  // "first" removes "third" (not yet run) and itself, and adds "late"; "second" fires normally.
  ASSERT_TRUE(pool.Subscribe(kIdA, this, "first", [&](const std::any&, const GameEventArgs& e) {
    calls.push_back("first" + std::to_string(ValueOf(e)));
    EXPECT_TRUE(pool.Unsubscribe(kIdA, this, "third"));
    EXPECT_TRUE(pool.Unsubscribe(kIdA, this, "first"));
    // Added while event 1 is being delivered, so it misses that event and first hears event 2.
    EXPECT_TRUE(pool.Subscribe(kIdA, this, "late", [&](const std::any&, const GameEventArgs& e2) {
      calls.push_back("late" + std::to_string(ValueOf(e2)));
    }));
  }));
  Record(kIdA, "second");
  Record(kIdA, "third");

  pool.Fire(kIdA, Args(kIdA, 1));
  // Queued before Update begins, so both events go out in the same Update and the second sees the
  // changed subscriptions.
  pool.Fire(kIdA, Args(kIdA, 2));
  pool.Update(0, 0);
  // For event 1, "first" runs and "second" follows, while "third" is gone before its turn. For
  // event 2, "first" is gone as well and "late" runs after "second", as it was subscribed later.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "second2", "late2"}));
  EXPECT_EQ(pool.Count(kIdA), 2);
}

TEST_F(EventPoolTest, ShutdownFreesQueuedArgsAndHandlers) {
  Record(kIdA, "a");
  pool.Fire(kIdA, Args(kIdA, 1));
  // Nobody listens to this id, yet its arguments stay alive in the queue until they are delivered
  // or the pool shuts down.
  pool.Fire(kIdB, Args(kIdB, 2));
  EXPECT_EQ(g_liveArgs, 2);
  pool.Shutdown();
  EXPECT_EQ(g_liveArgs, 0);
  EXPECT_EQ(pool.Count(kIdA), 0);
  // Update on a pool that was shut down is allowed and finds nothing to deliver.
  pool.Update(0, 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventPoolTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
  // Subscribed before "after", so the exception comes first and the pool has to catch it to reach
  // the next handler.
  ASSERT_TRUE(pool.Subscribe(kIdA, this, "throws", [](const std::any&, const GameEventArgs&) {
    throw std::runtime_error("boom");
  }));
  Record(kIdA, "after");
  LogCapture log;
  pool.Fire(kIdA, Args(kIdA, 1));
  pool.Update(0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"after1"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Event '60001' handler failed with exception 'boom'."));
}

}  // namespace

namespace {

TEST(EventPoolFireNow, DeliversInsideTheCallAndFreesTheArgs) {
  // There is no fixture here to reset the counter.
  g_liveArgs = 0;
  EventPool pool;
  int got = 0;
  // The address of the local serves merely as the owner half of the handler's identity.
  ASSERT_TRUE(pool.Subscribe(kIdA, &got, "now", [&](const std::any&, const GameEventArgs& e) { got = ValueOf(e); }));
  EXPECT_TRUE(pool.FireNow(kIdA, Args(kIdA, 7)));
  EXPECT_EQ(got, 7);
  EXPECT_EQ(g_liveArgs, 0);
  EXPECT_EQ(pool.QueuedCount(), 0);
}

}  // namespace
