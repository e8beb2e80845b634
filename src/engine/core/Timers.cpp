/*
 * Keeps named timers in one vector and counts them down in Tick. Stopping a timer only clears its
 * alive flag, and Tick erases dead entries at its end, so the indices it uses stay valid while
 * callbacks start and stop timers. A Tick called from a callback is ignored.
 */
#include "engine/core/Timers.h"

#include "engine/core/Diagnostics.h"

#include <exception>

namespace engine {

namespace {
// A float interval summed over many firings drifts; a firing is due within this much of 0.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void Timers::Start(std::string name, float delaySeconds, float intervalSeconds, bool repeat,
                   Callback callback, const void* owner) {
  // Ends the old timer of this name first, so at most one per name is alive. From the timer's own
  // callback, this also ends its firing loop in Tick.
  Stop(name);
  const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
  _timers.push_back(Timer{std::move(name), delay, static_cast<double>(intervalSeconds), repeat, true,
                          owner, std::make_shared<Callback>(std::move(callback))});
}

bool Timers::Stop(std::string_view name) {
  bool stopped = false;
  for (Timer& t : _timers)
    if (t.alive && t.name == name) {
      t.alive = false;
      stopped = true;
    }
  return stopped;
}

bool Timers::IsRunning(std::string_view name) const {
  for (const Timer& t : _timers)
    if (t.alive && t.name == name) return true;
  return false;
}

int Timers::StopAllOwnedBy(const void* owner) {
  if (!owner) return 0;
  int n = 0;
  for (Timer& t : _timers)
    if (t.alive && t.owner == owner) {
      t.alive = false;
      ++n;
    }
  return n;
}

void Timers::StopAll() {
  for (Timer& t : _timers) t.alive = false;
}

std::size_t Timers::Count() const {
  std::size_t n = 0;
  for (const Timer& t : _timers) n += t.alive ? 1 : 0;
  return n;
}

void Timers::Tick(float scaledDelta) {
  if (_ticking) return;
  _ticking = true;
  const double dt = scaledDelta > 0.0f ? scaledDelta : 0.0;
  // Index loop: callbacks may append timers (they wait for the next Tick).
  const std::size_t n = _timers.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!_timers[i].alive) continue;
    _timers[i].remaining -= dt;
    while (_timers[i].alive && _timers[i].remaining <= kDueTolerance) {
      // The function sits on the heap behind this pointer, so it stays put when its own callback
      // makes _timers grow.
      const std::shared_ptr<Callback> callback = _timers[i].callback;
      if (_timers[i].repeat) {
        const double interval = _timers[i].interval;
        if (interval > 0.0) {
          // Adding keeps the overshoot. With delay 1, interval 0.5 and a Tick of 2, remaining goes
          // -1, -0.5, 0, 0.5, which makes three firings.
          _timers[i].remaining += interval;
        } else {
          _timers[i].remaining = 0.0;
        }
      } else {
        _timers[i].alive = false;
      }
      // Such a timer stays due at 0, so without the break below the loop would not end.
      const bool oncePerTick = _timers[i].repeat && !(_timers[i].interval > 0.0);
      if (*callback) {
        try {
          (*callback)();
        } catch (const std::exception& e) {
          ReportError("Timer '" + _timers[i].name + "' callback threw: " + e.what());
        } catch (...) {
          ReportError("Timer '" + _timers[i].name + "' callback threw.");
        }
      }
      if (oncePerTick) break;
    }
  }
  std::erase_if(_timers, [](const Timer& t) { return !t.alive; });
  _ticking = false;
}

}  // namespace engine
