/*
 * Keeps started coroutines in two lists and, once per Tick, resumes those whose wait is over.
 * Start puts a routine in _pending; the next Tick moves it behind the older ones in _entries,
 * where it stays until it ends. Ending a routine destroys its frame and leaves a null handle in
 * its slot. Tick erases such slots only outside its resume loop, so indexes and references into
 * _entries hold while routines start and stop others.
 */
#include "engine/core/Routines.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {
// Absorbs rounding in the summed float deltas: a 0.5 s wait at 0.02f per tick still has about 1e-8
// s left after 25 ticks and would otherwise take a 26th.
constexpr double kDueTolerance = 1e-6;
}  // namespace

Routines::~Routines() { StopEverything(); }

Routines::Id Routines::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  const Id id = _nextId++;
  _pending.push_back(Entry{id, owner, routine.Release()});
  return id;
}

// The handle is cleared before destroy(), so a local's destructor that calls Stop for this routine
// finds it already ended. A sub-routine awaited as a temporary goes too, since its Routine lives
// in the caller's frame.
void Routines::End(Entry& e) {
  if (e.handle) std::exchange(e.handle, {}).destroy();
}

bool Routines::StopEntry(Entry& e) {
  if (!e.handle || e.stopRequested) return false;
  if (e.running) {
    e.stopRequested = true;  // ends when it suspends
    return true;
  }
  End(e);
  return true;
}

bool Routines::Stop(Id id) {
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].id == id) return StopEntry(_entries[i]);
  for (std::size_t i = 0; i < _pending.size(); ++i)
    if (_pending[i].id == id) return StopEntry(_pending[i]);
  return false;
}

int Routines::StopAll(const void* owner) {
  if (!owner) return 0;
  int n = 0;
  // Index loops: destroying a frame may start or stop other routines.
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].owner == owner && StopEntry(_entries[i])) ++n;
  for (std::size_t i = 0; i < _pending.size(); ++i)
    if (_pending[i].owner == owner && StopEntry(_pending[i])) ++n;
  return n;
}

void Routines::StopEverything() {
  for (std::size_t i = 0; i < _entries.size(); ++i) StopEntry(_entries[i]);
  for (std::size_t i = 0; i < _pending.size(); ++i) StopEntry(_pending[i]);
}

bool Routines::IsRunning(Id id) const {
  for (const Entry& e : _entries)
    if (e.id == id) return e.handle && !e.stopRequested;
  for (const Entry& e : _pending)
    if (e.id == id) return e.handle && !e.stopRequested;
  return false;
}

std::size_t Routines::Count() const {
  std::size_t n = 0;
  for (const Entry& e : _entries) n += (e.handle && !e.stopRequested) ? 1 : 0;
  for (const Entry& e : _pending) n += (e.handle && !e.stopRequested) ? 1 : 0;
  return n;
}

void Routines::Tick(float scaledDelta, float unscaledDelta) {
  if (_ticking) return;
  _ticking = true;
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
  for (Entry& e : _pending)
    if (e.handle) _entries.push_back(std::move(e));
  _pending.clear();

  const double scaled = scaledDelta > 0.0f ? scaledDelta : 0.0;
  const double unscaled = unscaledDelta > 0.0f ? unscaledDelta : 0.0;
  // _entries does not grow or shrink during the loop: Start appends to _pending, Stop only
  // ends entries in place.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    if (!e.handle) continue;
    Routine::promise_type& p = e.handle.promise();
    bool due = true;
    if (p.wait == Routine::WaitKind::Seconds) {
      p.remaining -= scaled;
      due = p.remaining <= kDueTolerance;
    } else if (p.wait == Routine::WaitKind::UnscaledSeconds) {
      p.remaining -= unscaled;
      due = p.remaining <= kDueTolerance;
    }
    if (!due) continue;
    e.running = true;
    // Runs until the routine really waits (or ends): entering and leaving sub-routines are
    // transfers within this one resumption.
    do {
      // Cleared before each resume because a root that finishes sets no wait kind: a leftover
      // Transfer would make the loop resume a finished coroutine.
      p.wait = Routine::WaitKind::None;
      p.resumePoint.resume();
    } while (p.wait == Routine::WaitKind::Transfer && !p.error);
    e.running = false;
    // The error is stored in the root even when a sub-routine threw, so the routines that awaited
    // it cannot catch it.
    if (p.error) {
      std::string what = "unknown exception";
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& ex) {
        what = ex.what();
      } catch (...) {
      }
      ReportError("A stepped routine threw and was stopped: " + what);
      End(e);
    } else if (e.handle.done() || e.stopRequested) {
      End(e);
    }
  }
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
  _ticking = false;
}

}  // namespace engine
