#pragma once
// One handler subscribed to one event id of the event pool, for as long as the object lives.
//
// Destroying the subscription, assigning another to it or calling Reset() unsubscribes the
// handler at once; the pool's own rules then apply (a handler unsubscribed while an event is
// being delivered is not called again, even later in that delivery). A subscription may outlive
// its pool: once the pool is gone, or has dropped every handler in Shutdown(), it does nothing.
// Moving hands the handler over; an empty (default-made or moved-from) subscription holds
// nothing. A copy is empty too: a handler belongs to one object, and a component copied from a
// template subscribes for itself. Main thread only.
//
// The handler's identity is the pool's HandlerKey (the listener's address and the method name),
// so a listener can still Check() or Unsubscribe() it through the pool.

#include "framework/events/EventPool.h"

#include <memory>
#include <string_view>

namespace framework {

class Subscription {
 public:
  Subscription() = default;
  // Subscribes `handler` under `id`. Empty when `pool` is null or the pool refuses the handler
  // (it logs why: an empty handler, or the same listener and method already subscribed).
  Subscription(EventPool* pool, int id, const void* listener, std::string_view methodName,
               EventPool::Handler handler);
  // The same for a member function of `listener`.
  template <typename T>
  Subscription(EventPool* pool, int id, T* listener, void (T::*method)(const EventPool::Sender&, const GameEventArgs&)) {
    if (pool != nullptr && pool->Subscribe(id, listener, method))
      Hold(*pool, id, EventPool::HandlerKey::Member<T>(listener, method));
  }

  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  // Empty, whatever `other` holds (copy-assigning unsubscribes this one).
  Subscription(const Subscription& /*other*/) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Reset();
    return *this;
  }
  ~Subscription() { Reset(); }

  // Unsubscribes now (nothing when empty or the pool is gone); the subscription is empty after.
  void Reset();
  // True while the handler is subscribed: held, its pool alive and the pool still listing it.
  bool Active() const;

 private:
  void Hold(EventPool& pool, int id, EventPool::HandlerKey key);

  std::weak_ptr<EventPool* const> _pool;
  int _id = 0;
  EventPool::HandlerKey _key;
};

}  // namespace framework
