#pragma once
// Every heap allocation of the benchmark program is counted, so a benchmark can tell how many
// one frame makes. Include this header in exactly one file of a benchmark program: it replaces
// the global operator new and delete. Not under AddressSanitizer, which brings its own
// allocator (the counter then stays at 0 and the "allocs" figures mean nothing).

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocations{0};
// Allocations made through operator new since the program started.
inline long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

#ifndef __SANITIZE_ADDRESS__
// Not inlined, so the compiler does not pair our malloc and free with the callers' new and
// delete and warn about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
