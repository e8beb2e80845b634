#pragma once
// How the game fires its events: through GameEntry's event pool, with the event's own id
// (boxed) as the sender. Delivery is on the pool's next update, never inside this call.

#include "framework/events/EventPool.h"
#include "framework/Log.h"
#include "game/entry/GameEntry.h"

#include <any>
#include <memory>

namespace Trevo {

// Queues `e` on the event pool; returns false (and logs why) when there is no pool or the
// pool refuses the event.
template <typename Args>
bool FireGameEvent(std::unique_ptr<Args> e) {
  framework::EventPool* pool = GameEntry::Event();
  if (pool == nullptr) {
    framework::Log::Error("Event pool is missing; event '{0}' dropped.", Args::EventId);
    return false;
  }
  return pool->Fire(std::any(static_cast<int>(Args::EventId)), std::move(e));
}

}  // namespace Trevo
