#pragma once
// The scheduler of stepped routines (see Routine.h). The Runtime ticks it once per frame, after
// the scene updates and timers.
//
// A started routine first runs at the next Tick, up to its first co_await: started from a
// behaviour's Update it runs later in the same frame; started from inside a routine (during a
// Tick) it runs from the next Tick. Stop and StopAll destroy the coroutine frames (locals are
// destroyed, nothing after the co_await runs); a routine may stop itself, which ends it when it
// next suspends. Components' routines are stopped when their node is destroyed (Runtime hooks
// this up). An exception escaping a routine ends it and is reported through engine::ReportError.
// Main thread only.

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Routines {
 public:
  using Id = std::uint64_t;  // 0 is never a routine

  Routines() = default;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  // Takes the routine over; `owner` (a component, a form, or nullptr) groups it for StopAll.
  // Returns 0 for an empty Routine.
  Id Start(const void* owner, Routine routine);
  // Returns whether the routine was running.
  bool Stop(Id id);
  // Stops every routine of `owner` (a null owner stops nothing); returns how many.
  int StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(Id id) const;
  std::size_t Count() const;

  // Resumes every routine whose wait is over. Deltas are this frame's game and real seconds.
  void Tick(float scaledDelta, float unscaledDelta);

 private:
  struct Entry {
    Id id;
    const void* owner;
    Routine::Handle handle;  // null once ended
    bool running = false;
    bool stopRequested = false;
  };
  static void End(Entry& e);
  bool StopEntry(Entry& e);

  std::vector<Entry> _entries;
  std::vector<Entry> _pending;  // started since the last Tick began
  Id _nextId = 1;
  bool _ticking = false;
};

}  // namespace engine
