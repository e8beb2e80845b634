#pragma once
// The event pool (TypeName "Event"): parts of the game report changes by firing an event with an
// argument object; listeners subscribe handlers per event id.
//
// Delivery: Fire() only queues. The pool's per-frame Update() delivers, in the order fired, every
// event queued before that Update started, to every handler subscribed to the event's id at the
// moment the event is delivered, in subscription order. Events fired by handlers during delivery
// wait for the next Update. Handlers may subscribe and unsubscribe (themselves or others) while
// an event is delivered: a handler unsubscribed before its turn is not called, a handler
// subscribed during an event's delivery first hears the next event. An event nobody listens to
// is dropped silently. The pool owns fired argument objects and frees them after delivery.
// Queue buffers are reused from frame to frame, so delivering allocates nothing of its own.
// A handler that throws is logged and the others still run. Main thread only.
// framework/events/Subscription.h holds a handler for as long as an object lives.

#include "framework/events/EventArgs.h"
#include "framework/FrameworkComponent.h"

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace framework {

class Subscription;

class EventPool final : public FrameworkComponent {
 public:
  // The sender is whatever the firing code passes; the game passes the event's id.
  using Sender = std::any;
  using Handler = std::function<void(const Sender& sender, const GameEventArgs& e)>;

  // Identity of a handler: the listener object's address plus the method. A listener may hold
  // several handlers for one id as long as their methods differ.
  struct HandlerKey {
    const void* listener = nullptr;
    // The method name, or for a member pointer its type and bytes.
    std::string method;

    bool operator==(const HandlerKey&) const = default;

    static HandlerKey Named(const void* listener, std::string_view methodName) {
      return HandlerKey{listener, std::string(methodName)};
    }
    template <typename T>
    static HandlerKey Member(const T* listener, void (T::*method)(const Sender&, const GameEventArgs&)) {
      using Method = decltype(method);
      std::string identity = std::string("&") + typeid(Method).name() + ':';
      char bytes[sizeof(Method)];
      std::memcpy(bytes, &method, sizeof(Method));
      identity.append(bytes, sizeof(Method));
      return HandlerKey{listener, std::move(identity)};
    }
  };

  EventPool() = default;
  EventPool(const EventPool&) = delete;
  EventPool& operator=(const EventPool&) = delete;
  ~EventPool() override;

  std::string_view TypeName() const override { return "Event"; }
  // Delivers the events queued before this call (see the header comment). A call from inside a
  // handler is refused with an error.
  // Late: the pool delivers after every other component has stepped, so what they fired this
  // frame reaches its handlers in the same frame, before the procedures run.
  UpdatePhase Phase() const override { return UpdatePhase::Late; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  // Drops every queued event and every handler (also safe from inside a handler).
  void Shutdown() override;

  // Adds a handler under `id`. Refused (error log, false) when the same key is already
  // subscribed to `id`, or when the handler is empty.
  bool Subscribe(int id, const void* listener, std::string_view methodName, Handler handler);
  template <typename T>
  bool Subscribe(int id, T* listener, void (T::*method)(const Sender&, const GameEventArgs&)) {
    if (listener == nullptr || method == nullptr) return Subscribe(id, HandlerKey{}, Handler{});
    return Subscribe(id, HandlerKey::Member<T>(listener, method),
                     [listener, method](const Sender& s, const GameEventArgs& e) { (listener->*method)(s, e); });
  }

  // Removes a handler. Refused (error log, false) when it is not subscribed to `id`.
  bool Unsubscribe(int id, const void* listener, std::string_view methodName);
  template <typename T>
  bool Unsubscribe(int id, T* listener, void (T::*method)(const Sender&, const GameEventArgs&)) {
    return Unsubscribe(id, HandlerKey::Member<T>(listener, method));
  }

  // True when the handler is subscribed to `id`.
  bool Check(int id, const void* listener, std::string_view methodName) const;
  template <typename T>
  bool Check(int id, T* listener, void (T::*method)(const Sender&, const GameEventArgs&)) const {
    return Check(id, HandlerKey::Member<T>(listener, method));
  }

  // Handlers subscribed to `id`.
  int Count(int id) const;
  // Events waiting for the next Update.
  int QueuedCount() const { return static_cast<int>(_queue.size()); }
  // Events accepted by Fire and FireNow since the pool was made (benchmarks tell frames in
  // which an event fired from quiet ones by it).
  std::uint64_t FiredCount() const { return _firedCount; }

  // Queues `e` for the next Update; the pool takes ownership. A null event is refused with the
  // error "Event is invalid." and false.
  bool Fire(Sender sender, std::unique_ptr<GameEventArgs> e);
  // Delivers `e` at once, inside this call, then frees it. Same refusal as Fire. The game itself
  // always fires through the queue.
  bool FireNow(Sender sender, std::unique_ptr<GameEventArgs> e);

 private:
  friend class Subscription;  // unsubscribes by key, and knows when the pool is gone

  struct Entry {
    HandlerKey key;
    Handler handler;
    bool alive = true;
  };
  // Entries are heap cells so that a handler running now survives the list growing under it.
  using HandlerList = std::vector<std::unique_ptr<Entry>>;
  struct QueuedEvent {
    Sender sender;
    std::unique_ptr<GameEventArgs> args;
  };

  bool Subscribe(int id, HandlerKey key, Handler handler);
  bool Unsubscribe(int id, const HandlerKey& key);
  bool Check(int id, const HandlerKey& key) const;
  void Deliver(const Sender& sender, const GameEventArgs& e);
  // Drops the entries of unsubscribed handlers; only when no delivery is running.
  void Compact();

  std::unordered_map<int, HandlerList> _handlers;
  std::vector<QueuedEvent> _queue;       // fired, waiting for the next Update
  std::vector<QueuedEvent> _delivering;  // taken by the running Update; buffers swap each frame
  std::uint64_t _firedCount = 0;
  int _deliveryDepth = 0;
  bool _updating = false;
  bool _needsCompact = false;
  bool _dropQueued = false;  // Shutdown ran inside delivery: deliver nothing more
  // Subscriptions watch this to do nothing once the pool is destroyed.
  std::shared_ptr<EventPool* const> _lifetime = std::make_shared<EventPool* const>(this);
};

}  // namespace framework
