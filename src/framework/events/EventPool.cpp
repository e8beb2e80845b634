#include "framework/events/EventPool.h"

#include "framework/Log.h"

#include <algorithm>
#include <exception>

namespace framework {

EventPool::~EventPool() = default;

bool EventPool::Subscribe(int id, const void* listener, std::string_view methodName, Handler handler) {
  return Subscribe(id, HandlerKey::Named(listener, methodName), std::move(handler));
}

bool EventPool::Subscribe(int id, HandlerKey key, Handler handler) {
  if (!handler) {
    Log::Error("Event '{0}' handler is invalid.", id);
    return false;
  }
  if (Check(id, key)) {
    Log::Error("Event '{0}' not allow duplicate handler.", id);
    return false;
  }
  _handlers[id].push_back(std::make_unique<Entry>(Entry{std::move(key), std::move(handler), true}));
  return true;
}

bool EventPool::Unsubscribe(int id, const void* listener, std::string_view methodName) {
  return Unsubscribe(id, HandlerKey::Named(listener, methodName));
}

bool EventPool::Unsubscribe(int id, const HandlerKey& key) {
  auto it = _handlers.find(id);
  if (it != _handlers.end()) {
    for (auto& entry : it->second) {
      if (!entry->alive || entry->key != key) continue;
      // The entry stays in place while a delivery may be walking the list; its handler object
      // may even be the one running now.
      entry->alive = false;
      if (_deliveryDepth == 0) {
        std::erase_if(it->second, [](const auto& e) { return !e->alive; });
        if (it->second.empty()) _handlers.erase(it);
      } else {
        _needsCompact = true;
      }
      return true;
    }
  }
  Log::Error("Event '{0}' not exists specified handler.", id);
  return false;
}

bool EventPool::Check(int id, const void* listener, std::string_view methodName) const {
  return Check(id, HandlerKey::Named(listener, methodName));
}

bool EventPool::Check(int id, const HandlerKey& key) const {
  auto it = _handlers.find(id);
  if (it == _handlers.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const auto& entry) { return entry->alive && entry->key == key; });
}

int EventPool::Count(int id) const {
  auto it = _handlers.find(id);
  if (it == _handlers.end()) return 0;
  return static_cast<int>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& entry) { return entry->alive; }));
}

bool EventPool::Fire(Sender sender, std::unique_ptr<GameEventArgs> e) {
  if (!e) {
    Log::Error("Event is invalid.");
    return false;
  }
  _queue.push_back(QueuedEvent{std::move(sender), std::move(e)});
  ++_firedCount;
  return true;
}

bool EventPool::FireNow(Sender sender, std::unique_ptr<GameEventArgs> e) {
  if (!e) {
    Log::Error("Event is invalid.");
    return false;
  }
  ++_firedCount;
  Deliver(sender, *e);
  e->Clear();
  return true;
}

void EventPool::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (_updating) {
    Log::Error("Event pool update can not run inside event delivery.");
    return;
  }
  _updating = true;
  // Take this frame's events; whatever handlers fire lands in the (emptied) other buffer.
  std::swap(_queue, _delivering);
  _dropQueued = false;
  for (QueuedEvent& queued : _delivering) {
    if (_dropQueued) break;
    Deliver(queued.sender, *queued.args);
    queued.args->Clear();
    queued.args.reset();
  }
  _delivering.clear();  // keeps its capacity for the next frame
  _updating = false;
}

void EventPool::Deliver(const Sender& sender, const GameEventArgs& e) {
  const int id = e.Id();
  auto it = _handlers.find(id);
  if (it == _handlers.end()) return;
  // References into the map survive rehashing; entries are heap cells, so the list may grow
  // while we walk it. Handlers added during this event start with the next one.
  HandlerList& list = it->second;
  const size_t count = list.size();
  ++_deliveryDepth;
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *list[i];
    if (!entry.alive) continue;
    try {
      entry.handler(sender, e);
    } catch (const std::exception& ex) {
      Log::Error("Event '{0}' handler failed with exception '{1}'.", id, ex.what());
    } catch (...) {
      Log::Error("Event '{0}' handler failed with an unknown exception.", id);
    }
  }
  --_deliveryDepth;
  if (_deliveryDepth == 0 && _needsCompact) Compact();
}

void EventPool::Compact() {
  for (auto it = _handlers.begin(); it != _handlers.end();) {
    HandlerList& list = it->second;
    std::erase_if(list, [](const auto& entry) { return !entry->alive; });
    if (list.empty())
      it = _handlers.erase(it);
    else
      ++it;
  }
  _needsCompact = false;
}

void EventPool::Shutdown() {
  _queue.clear();
  // A running Update owns the buffer it walks; it stops at the next event and clears it.
  if (_updating)
    _dropQueued = true;
  else
    _delivering.clear();
  if (_deliveryDepth == 0) {
    _handlers.clear();
  } else {
    for (auto& [id, list] : _handlers)
      for (auto& entry : list) entry->alive = false;
    _needsCompact = true;
  }
}

}  // namespace framework
