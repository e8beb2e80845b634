/*
 * Keeps one process-wide state: a log sink, the registered class implementations, the message
 * receivers and a queue of messages. Static calls go from a JavaClass handle through Invoke to the
 * implementation found when the handle was made, and failures end in WriteLog. Messages travel the
 * other way: SendMessageTo appends under a mutex, and DeliverMessages swaps the queue out and runs
 * the handlers with the mutex released. Only the queue is locked, so the sink and both maps rely
 * on main-thread use.
 */
#include "engine/platform/JavaBridge.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Message {
  std::string objectName;
  std::string methodName;
  std::string arg;
};

struct Receiver {
  int handle = 0;
  JavaBridge::MessageHandler handler;
};

struct BridgeState {
  JavaBridge::LogSink sink;
  std::map<std::string, std::shared_ptr<JavaClassImplementation>, std::less<>> classes;
  std::map<std::string, Receiver, std::less<>> receivers;
  int nextHandle = 1;
  std::mutex queueMutex;  // guards `queue` only
  std::vector<Message> queue;
  // The messages being delivered, taken from `queue` in one swap; its buffer is reused from frame
  // to frame, so a delivery with nothing to deliver allocates nothing.
  std::vector<Message> delivering;
  bool inDelivery = false;
};

// Built on the first call, which the language runs once even when several threads arrive together,
// so SendMessageTo may be the first user.
BridgeState& State() {
  static BridgeState state;
  return state;
}

std::string DescribeResult(const JavaResult& result) {
  struct {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  } visitor;
  return std::visit(visitor, result);
}

}  // namespace

std::string DescribeJavaArgs(const JavaArgs& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    const JavaValue& v = args[i];
    // What is neither bool nor int is read as a string; quotes inside it are not escaped.
    if (const bool* b = std::get_if<bool>(&v)) out += *b ? "true" : "false";
    else if (const int* n = std::get_if<int>(&v)) out += std::to_string(*n);
    else out += "\"" + std::get<std::string>(v) + "\"";
  }
  return out + ")";
}

// --- JavaClass ---

JavaClass::JavaClass(std::string className)
    : _className(std::move(className)), _implementation(JavaBridge::FindClass(_className)) {}

// Gives nullopt when the class is missing, the method threw or the implementation did not accept
// the call. Each case is logged here, so callers need not log it again. A void method gives a
// monostate, which still counts as success.
std::optional<JavaResult> JavaClass::Invoke(std::string_view method, const JavaArgs& args) const {
  if (_implementation == nullptr) {
    JavaBridge::WriteLog(JavaBridge::LogLevel::Error, "Java class '" + _className +
                                                          "' is not available; static method '" +
                                                          std::string(method) + "' was not called.");
    return std::nullopt;
  }
  std::optional<JavaResult> result;
  try {
    result = _implementation->CallStatic(method, args);
  } catch (const std::exception& e) {
    JavaBridge::WriteLog(JavaBridge::LogLevel::Error, "Java static method '" + _className + "." +
                                                          std::string(method) + "' threw: " + e.what());
    return std::nullopt;
  }
  if (!result) {
    JavaBridge::WriteLog(JavaBridge::LogLevel::Error, "Java class '" + _className + "' has no static method '" +
                                                          std::string(method) + "' taking " +
                                                          DescribeJavaArgs(args) + ".");
  }
  return result;
}

void JavaClass::CallStatic(std::string_view method, const JavaArgs& args) const { (void)Invoke(method, args); }

bool JavaClass::CallStaticBool(std::string_view method, const JavaArgs& args) const {
  std::optional<JavaResult> result = Invoke(method, args);
  if (!result) return false;
  // Nothing is converted: an int 1 is logged as a mismatch, and so is a void method, whose
  // monostate is described as "nothing".
  if (const bool* b = std::get_if<bool>(&*result)) return *b;
  JavaBridge::WriteLog(JavaBridge::LogLevel::Error, "Java static method '" + _className + "." + std::string(method) +
                                                        "' gave " + DescribeResult(*result) +
                                                        " where a boolean was expected.");
  return false;
}

// --- JavaBridge: log ---

void JavaBridge::SetLogSink(LogSink sink) { State().sink = std::move(sink); }

void JavaBridge::WriteLog(LogLevel level, std::string_view message) {
  if (State().sink) {
    State().sink(level, message);
    return;
  }
  const char* name = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  // A string_view need not end in a null character, so the precision bounds what is printed.
  std::fprintf(stderr, "[java bridge %s] %.*s\n", name, static_cast<int>(message.size()), message.data());
}

// --- JavaBridge: classes ---

void JavaBridge::RegisterClass(const std::string& className, std::shared_ptr<JavaClassImplementation> implementation) {
  if (implementation == nullptr) {
    UnregisterClass(className);
    return;
  }
  State().classes[className] = std::move(implementation);
}

void JavaBridge::UnregisterClass(const std::string& className) { State().classes.erase(className); }

std::shared_ptr<JavaClassImplementation> JavaBridge::FindClass(std::string_view className) {
  auto& classes = State().classes;
  auto it = classes.find(className);
  return it != classes.end() ? it->second : nullptr;
}

// --- JavaBridge: messages ---

int JavaBridge::RegisterMessageReceiver(const std::string& objectName, MessageHandler handler) {
  BridgeState& s = State();
  const int handle = s.nextHandle++;
  // Overwriting the entry discards the older handle with it: if one name is registered as 1 and
  // then as 2, unregistering 1 finds no match and leaves 2 in place.
  s.receivers[objectName] = Receiver{handle, std::move(handler)};
  return handle;
}

void JavaBridge::UnregisterMessageReceiver(int handle) {
  auto& receivers = State().receivers;
  for (auto it = receivers.begin(); it != receivers.end(); ++it) {
    if (it->second.handle == handle) {
      receivers.erase(it);
      return;
    }
  }
}

void JavaBridge::SendMessageTo(std::string objectName, std::string methodName, std::string arg) {
  BridgeState& s = State();
  std::lock_guard lock(s.queueMutex);
  s.queue.push_back(Message{std::move(objectName), std::move(methodName), std::move(arg)});
}

void JavaBridge::DeliverMessages() {
  BridgeState& s = State();
  // A receiver that delivers again from its handler gets a batch of its own.
  std::vector<Message> nested;
  // The outer call is still looping over `delivering`, so a nested call must not swap or clear it.
  // If the batch is A, B and A's handler sends C and then delivers, C is handled before B.
  std::vector<Message>& batch = s.inDelivery ? nested : s.delivering;
  {
    std::lock_guard lock(s.queueMutex);
    if (s.queue.empty()) return;
    // The batch is empty here, so the swap leaves an empty queue. Handlers run after the lock is
    // released and can send messages without deadlocking on the mutex; those land in the queue for
    // a later delivery.
    batch.swap(s.queue);
  }
  const bool outermost = !s.inDelivery;
  s.inDelivery = true;
  for (Message& m : batch) {
    // Looked up for each message, so one whose receiver was removed by an earlier handler in the
    // same batch is dropped with a warning.
    auto it = s.receivers.find(m.objectName);
    if (it == s.receivers.end()) {
      WriteLog(LogLevel::Warning, "A message '" + m.methodName + "' was sent to the object '" + m.objectName +
                                      "', which does not exist; dropped.");
      continue;
    }
    // A copy: the handler may unregister itself or register others while it runs.
    MessageHandler handler = it->second.handler;
    bool handled = false;
    try {
      // An empty handler counts as unhandled; calling it would throw std::bad_function_call.
      handled = handler && handler(m.methodName, m.arg);
    } catch (const std::exception& e) {
      WriteLog(LogLevel::Error, "The object '" + m.objectName + "' threw while handling the message '" +
                                    m.methodName + "': " + e.what());
      continue;
    }
    if (!handled) {
      WriteLog(LogLevel::Warning, "The object '" + m.objectName + "' has no method '" + m.methodName +
                                      "' for a message; dropped.");
    }
  }
  batch.clear();  // keeps its capacity for the next frame
  // A nested call leaves the flag set, because the outer loop is still using `delivering`.
  if (outermost) s.inDelivery = false;
}

std::size_t JavaBridge::PendingMessageCount() {
  BridgeState& s = State();
  std::lock_guard lock(s.queueMutex);
  return s.queue.size();
}

void JavaBridge::ClearMessages() {
  BridgeState& s = State();
  std::lock_guard lock(s.queueMutex);
  s.queue.clear();
}

}  // namespace engine
