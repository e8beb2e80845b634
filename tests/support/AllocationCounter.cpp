/*
 * Routes the program's operator new and delete through malloc and free, and adds to a shared count
 * in the two allocation helpers while a counter is armed. The constructor zeroes the count, marks
 * its thread, sets the scope and arms last; the destructor disarms. This state belongs to the
 * whole program, so counters must not overlap: a second one would zero the first's count and
 * disarm it on leaving. A counter must also end on the thread that made it, where the mark is.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_armed{false};
std::atomic<bool> g_thisThreadOnly{false};
// Atomic, since threads may allocate at once; adding to it allocates nothing, so counting cannot
// re-enter operator new.
std::atomic<std::size_t> g_count{0};
thread_local bool t_armingThread = false;

bool Counted() {
  return g_armed.load(std::memory_order_relaxed) &&
         (!g_thisThreadOnly.load(std::memory_order_relaxed) || t_armingThread);
}

void* Allocate(std::size_t size) {
  if (Counted()) g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (Counted()) g_count.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 give 35 /
  // 16 * 16 = 32. A size of 0 rounds to 0 and takes one whole alignment instead.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released by plain free, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace trevo_test {

AllocationCounter::AllocationCounter(Scope scope) {
  g_count.store(0);
  t_armingThread = true;
  g_thisThreadOnly.store(scope == Scope::ThisThread);
  g_armed.store(true);
}
AllocationCounter::~AllocationCounter() {
  g_armed.store(false);
  t_armingThread = false;
}
std::size_t AllocationCounter::Count() const { return g_count.load(); }

}  // namespace trevo_test
