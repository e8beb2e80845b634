#pragma once
// Named timers on game (scaled) time: a game speed of 0 pauses them.
//
// Start(name, delay, interval, repeat, callback, owner): the callback first fires once `delay`
// seconds have passed, then, when repeating, every `interval` seconds; otherwise only once. A
// Tick that covers several intervals fires once per interval passed. Starting a name that runs
// replaces the old timer. A timer started during a Tick counts from the next Tick. Callbacks may
// start and stop timers, their own included. A repeating timer with an interval of 0 or less
// fires at most once per Tick. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Timers {
 public:
  using Callback = std::function<void()>;

  // Negative delays count as 0. `owner` groups timers for StopAllOwnedBy (a component, a form).
  void Start(std::string name, float delaySeconds, float intervalSeconds, bool repeat,
             Callback callback, const void* owner = nullptr);
  // Returns whether a timer of that name was running.
  bool Stop(std::string_view name);
  bool IsRunning(std::string_view name) const;
  // Stops every timer started with `owner`; returns how many. A null owner stops nothing.
  int StopAllOwnedBy(const void* owner);
  void StopAll();
  std::size_t Count() const;

  // Advances every timer by `scaledDelta` seconds of game time and fires what is due.
  void Tick(float scaledDelta);

 private:
  struct Timer {
    std::string name;
    double remaining;  // seconds until the next firing
    double interval;
    bool repeat;
    bool alive;
    const void* owner;
    std::shared_ptr<Callback> callback;  // shared so a callback may replace its own timer
  };
  std::vector<Timer> _timers;
  bool _ticking = false;
};

}  // namespace engine
