/*
 * Exercises both directions of the bridge: calls that go through a JavaClass handle to a
 * registered implementation, and messages that SendMessageTo queues until DeliverMessages hands
 * them to receivers. Classes, receivers, queued messages and the log sink are reached through
 * static functions, so they outlast a test unless it removes them. The fixture clears the class,
 * the queue and the sink, while tests that register receivers remove them by handle. Failures show
 * up in the captured log rather than as exceptions.
 */
#include "engine/platform/JavaBridge.h"
#include "framework/Log.h"

#include "support/AllocationCounter.h"
#include "unit/game/ads/AdTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaResult;
using framework::LogLevel;

// A class whose methods answer what the test asks; records the arguments it saw.
class EchoClass final : public engine::JavaClassImplementation {
 public:
  // Replaced on every call, even for a method the class does not know, so it shows the latest call
  // only.
  JavaArgs lastArgs;
  // Each name stands for one outcome: a boolean, a value of another type, a call that gives no
  // value, and an exception. Returning nullopt says that the method does not exist, which differs
  // from the empty JavaResult of "nothing".
  std::optional<JavaResult> CallStatic(std::string_view method, const JavaArgs& args) override {
    lastArgs = args;
    if (method == "yes") return JavaResult{true};
    if (method == "count") return JavaResult{7};
    if (method == "nothing") return JavaResult{};
    if (method == "boom") throw std::runtime_error("exploded");
    return std::nullopt;
  }
};

class JavaBridgeTest : public ::testing::Test {
 protected:
  JavaBridgeTest() { adtest::RouteBridgeLogToGameLog(); }
  // This body runs before the log member is destroyed, so the sink is reset while the capture
  // still exists.
  ~JavaBridgeTest() override {
    JavaBridge::UnregisterClass("test.Echo");
    JavaBridge::ClearMessages();
    JavaBridge::SetLogSink({});
  }
  framework::LogCapture log;
};

TEST_F(JavaBridgeTest, CallsReachTheRegisteredClassWithTheirArguments) {
  auto echo = std::make_shared<EchoClass>();
  JavaBridge::RegisterClass("test.Echo", echo);
  JavaClass cls("test.Echo");
  ASSERT_TRUE(cls.IsAvailable());
  EXPECT_TRUE(cls.CallStaticBool("yes", {true, 3, std::string("abc")}));
  ASSERT_EQ(echo->lastArgs.size(), 3U);
  EXPECT_EQ(std::get<bool>(echo->lastArgs[0]), true);
  EXPECT_EQ(std::get<int>(echo->lastArgs[1]), 3);
  EXPECT_EQ(std::get<std::string>(echo->lastArgs[2]), "abc");
  // A call without arguments must replace the three from the call before, not leave them behind.
  cls.CallStatic("nothing");
  EXPECT_TRUE(echo->lastArgs.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// Every failing call logs one error and gives false; none throws.
TEST_F(JavaBridgeTest, FailedCallsLogAnErrorAndGiveFalse) {
  JavaBridge::RegisterClass("test.Echo", std::make_shared<EchoClass>());
  // The cases fail at successive stages: no such class, no such method, an int where a bool is
  // wanted, no value at all, and an exception from the implementation.
  struct Case {
    const char* className;
    const char* method;
    const char* logFragment;
  };
  const Case cases[] = {
      {"test.Missing", "yes", "Java class 'test.Missing' is not available; static method 'yes' was not called."},
      {"test.Echo", "absent", "has no static method 'absent' taking ()"},
      {"test.Echo", "count", "gave 7 where a boolean was expected"},
      {"test.Echo", "nothing", "gave nothing where a boolean was expected"},
      {"test.Echo", "boom", "threw: exploded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "." + c.method);
    // Clearing here ties the counts below to this case alone.
    log.Clear();
    EXPECT_FALSE(JavaClass(c.className).CallStaticBool(c.method));
    EXPECT_EQ(log.Count(LogLevel::Error, c.logFragment), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
  }
  log.Clear();
  // A call that wants no result reports a missing class as well.
  JavaClass("test.Missing").CallStatic("showInter");
  EXPECT_EQ(log.Count(LogLevel::Error, "is not available"), 1);
}

TEST_F(JavaBridgeTest, AHandleKeepsTheImplementationItWasMadeWith) {
  JavaBridge::RegisterClass("test.Echo", std::make_shared<EchoClass>());
  JavaClass before("test.Echo");
  // The test holds no pointer to the implementation, so the call below works only because the
  // handle shares ownership of it. A new handle looks the name up again and finds nothing.
  JavaBridge::UnregisterClass("test.Echo");
  EXPECT_TRUE(before.CallStaticBool("yes"));
  EXPECT_FALSE(JavaClass("test.Echo").IsAvailable());
  // Registered again first, so that the null registration has something to remove.
  JavaBridge::RegisterClass("test.Echo", std::make_shared<EchoClass>());
  JavaBridge::RegisterClass("test.Echo", nullptr);  // a null implementation unregisters
  EXPECT_FALSE(JavaClass("test.Echo").IsAvailable());
}

TEST_F(JavaBridgeTest, MessagesWaitForDeliveryAndArriveInOrder) {
  std::vector<std::string> seen;
  // The first delivery takes the two messages queued before it and leaves "Later", which the
  // handler queues meanwhile, for the second.
  const int handle = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string& method, const std::string& arg) {
    seen.push_back(method + ":" + arg);
    // Sent while delivering: waits for the next delivery.
    if (method == "First") JavaBridge::SendMessageTo("Receiver", "Later", "");
    return true;
  });
  JavaBridge::SendMessageTo("Receiver", "First", "a");
  JavaBridge::SendMessageTo("Receiver", "Second", "b c");
  EXPECT_TRUE(seen.empty()) << "nothing is delivered before DeliverMessages";
  EXPECT_EQ(JavaBridge::PendingMessageCount(), 2U);
  JavaBridge::DeliverMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"First:a", "Second:b c"}));
  JavaBridge::DeliverMessages();
  EXPECT_EQ(seen.back(), "Later:");
  // The handler captures locals by reference, so it must be removed before they go out of scope.
  JavaBridge::UnregisterMessageReceiver(handle);
}

TEST_F(JavaBridgeTest, AFrameWithNoMessageAllocatesNothing) {
  int count = 0;
  const int handle = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string&, const std::string&) {
    ++count;
    return true;
  });
  // One message goes through first, so the frames measured below start with a registered receiver
  // and an already used, now empty queue.
  JavaBridge::SendMessageTo("Receiver", "Once", "");
  JavaBridge::DeliverMessages();
  for (int frame = 0; frame < 3; ++frame) {
    // A new counter for each frame keeps an allocation in one from being blamed on the next.
    trevo_test::AllocationCounter counter;
    JavaBridge::DeliverMessages();
    EXPECT_EQ(counter.Count(), 0U) << "frame " << frame;
  }
  // Still one: the idle deliveries did not repeat the old message.
  EXPECT_EQ(count, 1);
  JavaBridge::UnregisterMessageReceiver(handle);
}

TEST_F(JavaBridgeTest, AReceiverMayDeliverFromItsHandler) {
  std::vector<std::string> seen;
  // When "Outer" is handled, "After" already belongs to the outer batch, so the nested delivery
  // finds only "Inner". That gives the order Outer, Inner, After.
  const int handle = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string& method, const std::string&) {
    seen.push_back(method);
    if (method == "Outer") {
      JavaBridge::SendMessageTo("Receiver", "Inner", "");
      JavaBridge::DeliverMessages();  // delivers "Inner" now; the outer batch goes on after it
    }
    return true;
  });
  JavaBridge::SendMessageTo("Receiver", "Outer", "");
  JavaBridge::SendMessageTo("Receiver", "After", "");
  JavaBridge::DeliverMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"Outer", "Inner", "After"}));
  JavaBridge::DeliverMessages();
  EXPECT_EQ(seen.size(), 3U) << "nothing is delivered twice";
  JavaBridge::UnregisterMessageReceiver(handle);
}

TEST_F(JavaBridgeTest, MessagesSentFromAnotherThreadAreDeliveredOnTheCaller) {
  int count = 0;
  const std::thread::id main = std::this_thread::get_id();
  const int handle = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string&, const std::string&) {
    // Checked inside the handler, so it holds for each message and not just for the last.
    EXPECT_EQ(std::this_thread::get_id(), main);
    ++count;
    return true;
  });
  std::thread sender([] {
    for (int i = 0; i < 100; ++i) JavaBridge::SendMessageTo("Receiver", "Tick", std::to_string(i));
  });
  // Joining before delivery guarantees that all 100 messages are queued; otherwise the single
  // delivery could run too early and count fewer.
  sender.join();
  JavaBridge::DeliverMessages();
  EXPECT_EQ(count, 100);
  JavaBridge::UnregisterMessageReceiver(handle);
}

TEST_F(JavaBridgeTest, UnknownReceiversAndMethodsAreWarnedAboutAndDropped) {
  // A handler returns false to say that it has no such method; the bridge turns that into a
  // warning.
  const int handle = JavaBridge::RegisterMessageReceiver(
      "Receiver", [](const std::string& method, const std::string&) { return method == "Known"; });
  // The method name is one the real receiver knows, so this warning can only come from the missing
  // object.
  JavaBridge::SendMessageTo("Nobody", "Known", "");
  JavaBridge::SendMessageTo("Receiver", "Unknown", "");
  JavaBridge::SendMessageTo("Receiver", "Known", "");
  JavaBridge::DeliverMessages();
  EXPECT_EQ(log.Count(LogLevel::Warning, "sent to the object 'Nobody', which does not exist"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "The object 'Receiver' has no method 'Unknown'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 2);
  // Undeliverable messages are dropped, not kept for a later try.
  EXPECT_EQ(JavaBridge::PendingMessageCount(), 0U);
  JavaBridge::UnregisterMessageReceiver(handle);
}

TEST_F(JavaBridgeTest, AStaleReceiverHandleDoesNotRemoveTheNewReceiver) {
  std::string got;
  const int first = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string&, const std::string&) {
    got = "first";
    return true;
  });
  // The same name again: the newer receiver takes over. A handle stands for one registration, not
  // for the name, so removing the first leaves the second in place.
  const int second = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string&, const std::string&) {
    got = "second";
    return true;
  });
  JavaBridge::UnregisterMessageReceiver(first);
  JavaBridge::SendMessageTo("Receiver", "Any", "");
  JavaBridge::DeliverMessages();
  EXPECT_EQ(got, "second");
  JavaBridge::UnregisterMessageReceiver(second);
  // With the second gone the first does not come back, so this message finds no receiver.
  JavaBridge::SendMessageTo("Receiver", "Any", "");
  JavaBridge::DeliverMessages();
  EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), 1);
}

TEST_F(JavaBridgeTest, AReceiverThatThrowsIsReportedAndDeliveryGoesOn) {
  int delivered = 0;
  const int handle = JavaBridge::RegisterMessageReceiver("Receiver", [&](const std::string& method, const std::string&) {
    if (method == "Bad") throw std::runtime_error("broken handler");
    ++delivered;
    return true;
  });
  JavaBridge::SendMessageTo("Receiver", "Bad", "");
  JavaBridge::SendMessageTo("Receiver", "Good", "");
  JavaBridge::DeliverMessages();
  // "Good" was queued behind "Bad" in the same batch; had the exception ended the batch, this
  // would be 0.
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "broken handler"), 1);
  JavaBridge::UnregisterMessageReceiver(handle);
}

}  // namespace
