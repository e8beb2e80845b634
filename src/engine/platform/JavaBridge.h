#pragma once
// The engine's bridge to Java classes and its message channel back to the game.
//
// Calls: a JavaClass handle is made from a fully qualified class name and calls the class's
// static methods with a short list of bool / int / string arguments. What stands behind a class
// name is a JavaClassImplementation registered under that name (on a phone, a JNI one; on the
// desktop, an in-process stand-in). A call to a class that is not registered, or to a method the
// class does not have, logs an error and gives false / nothing.
//
// Messages: a Java-side object answers the game with SendMessageTo(objectName, method, arg),
// which may be called from any thread. The messages wait in a queue until the main thread calls
// DeliverMessages() (once per frame), which hands them, in the order sent, to the receivers
// registered under the object names. An unknown object or method logs a warning.
//
// Everything except SendMessageTo and PendingMessageCount is main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One argument of a static call.
using JavaValue = std::variant<bool, int, std::string>;
using JavaArgs = std::vector<JavaValue>;
// What a static method gives back: nothing (void), or a value.
using JavaResult = std::variant<std::monostate, bool, int, std::string>;

// Text of an argument list for log lines: (true, 3, "abc").
std::string DescribeJavaArgs(const JavaArgs& args);

// The code behind one Java class name.
class JavaClassImplementation {
 public:
  virtual ~JavaClassImplementation() = default;
  // Runs the static `method` with `args` and gives its result (monostate for a void method), or
  // nullopt when the class has no such method or `args` do not fit it.
  virtual std::optional<JavaResult> CallStatic(std::string_view method, const JavaArgs& args) = 0;
};

// A handle on one Java class, bound to the implementation registered when it is made. Cheap;
// make one per call.
class JavaClass {
 public:
  explicit JavaClass(std::string className);

  const std::string& ClassName() const { return _className; }
  // False when no implementation was registered under the name when the handle was made.
  bool IsAvailable() const { return _implementation != nullptr; }

  // Calls a static method and ignores its result. Failure is logged (error).
  void CallStatic(std::string_view method, const JavaArgs& args = {}) const;
  // Calls a static method that returns a boolean. A failed call, or a method that does not give
  // a boolean, is logged (error) and gives false.
  bool CallStaticBool(std::string_view method, const JavaArgs& args = {}) const;

 private:
  std::optional<JavaResult> Invoke(std::string_view method, const JavaArgs& args) const;

  std::string _className;
  std::shared_ptr<JavaClassImplementation> _implementation;
};

class JavaBridge {
 public:
  JavaBridge() = delete;

  enum class LogLevel { Info, Warning, Error };
  using LogSink = std::function<void(LogLevel level, std::string_view message)>;
  // Where the bridge reports failures; an empty sink restores the default (standard error).
  static void SetLogSink(LogSink sink);
  static void WriteLog(LogLevel level, std::string_view message);

  // --- classes ---
  // Puts `implementation` behind `className`, replacing any earlier one. Handles made before
  // keep the implementation they were made with. A null implementation unregisters.
  static void RegisterClass(const std::string& className, std::shared_ptr<JavaClassImplementation> implementation);
  static void UnregisterClass(const std::string& className);
  static std::shared_ptr<JavaClassImplementation> FindClass(std::string_view className);

  // --- messages ---
  // A receiver handles `method` with its string argument and returns false when it has no such
  // method (the bridge then logs a warning).
  using MessageHandler = std::function<bool(const std::string& method, const std::string& arg)>;

  // Registers the receiver for messages to `objectName`; a later registration under the same
  // name takes over. Returns a handle for UnregisterMessageReceiver.
  static int RegisterMessageReceiver(const std::string& objectName, MessageHandler handler);
  // Removes the receiver registered with `handle`; a stale handle (the name was taken over)
  // changes nothing.
  static void UnregisterMessageReceiver(int handle);

  // Queues a message; any thread.
  static void SendMessageTo(std::string objectName, std::string methodName, std::string arg);
  // Delivers every message queued before the call, in order. Messages sent by the receivers
  // while this runs wait for the next call. Main thread.
  static void DeliverMessages();
  static std::size_t PendingMessageCount();
  // Drops queued messages undelivered; for tests and the end of a run.
  static void ClearMessages();
};

}  // namespace engine
