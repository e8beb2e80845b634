/*
 * Ties a handler's registration to an object through a weak reference to the pool's lifetime
 * token. Hold() stores that token with the id and key, and Reset() and Active() lock it before
 * touching the pool.
 */
#include "framework/events/Subscription.h"

#include <utility>

namespace framework {

Subscription::Subscription(EventPool* pool, int id, const void* listener, std::string_view methodName,
                           EventPool::Handler handler) {
  // Hold() runs only after the pool accepts. Otherwise a refused duplicate would, on destruction,
  // unsubscribe the handler registered earlier under the same key.
  if (pool != nullptr && pool->Subscribe(id, listener, methodName, std::move(handler)))
    Hold(*pool, id, EventPool::HandlerKey::Named(listener, methodName));
}

Subscription::Subscription(Subscription&& other) noexcept
    : _pool(std::move(other._pool)), _id(other._id), _key(std::move(other._key)) {
  other._pool.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Must come before the fields are overwritten, since Reset() finds the old handler by _id and
    // _key.
    Reset();
    _pool = std::move(other._pool);
    _id = other._id;
    _key = std::move(other._key);
    other._pool.reset();
  }
  return *this;
}

void Subscription::Hold(EventPool& pool, int id, EventPool::HandlerKey key) {
  _pool = pool._lifetime;
  _id = id;
  _key = std::move(key);
}

void Subscription::Reset() {
  const std::shared_ptr<EventPool* const> pool = _pool.lock();
  _pool.reset();
  // Shutdown() may have dropped the handler already; unsubscribing it again would be an error.
  if (pool != nullptr && (*pool)->Check(_id, _key)) (*pool)->Unsubscribe(_id, _key);
}

bool Subscription::Active() const {
  const std::shared_ptr<EventPool* const> pool = _pool.lock();
  return pool != nullptr && (*pool)->Check(_id, _key);
}

}  // namespace framework
