#pragma once
// A list of listeners of a widget notification (a click, a toggle's new state, a slider's new
// value), called in the order they were added.
//
// A listener may add or remove listeners, or destroy the widget's node, while the list runs:
// listeners added during a call wait for the next one; a listener removed during a call is not
// called afterwards. Listeners belong to the widget instance: a template copy of a widget starts
// with none (code binds them after copying, as forms do). Main thread only.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a handle for RemoveListener. An empty function is ignored (handle 0).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    const int handle = _nextHandle++;
    _listeners.push_back({handle, std::move(listener)});
    return handle;
  }
  void RemoveListener(int handle) {
    for (auto& entry : _listeners)
      if (entry.handle == handle) Drop(entry);
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& entry : _listeners) Drop(entry);
    Compact();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& entry : _listeners) n += entry.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++_invoking;
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!_listeners[i].fn) continue;
      // A copy: the listener may remove itself (or add others, moving the vector) while it runs.
      Listener fn = _listeners[i].fn;
      fn(args...);
    }
    --_invoking;
    Compact();
  }

 private:
  struct Entry {
    int handle;
    Listener fn;
  };
  void Drop(Entry& entry) {
    entry.fn = nullptr;
    _removed = true;
  }
  void Compact() {
    if (_invoking > 0 || !_removed) return;
    std::erase_if(_listeners, [](const Entry& e) { return !e.fn; });
    _removed = false;
  }

  std::vector<Entry> _listeners;
  int _nextHandle = 1;
  int _invoking = 0;
  bool _removed = false;
};

}  // namespace engine::ui
