#pragma once
// Counts heap allocations made through operator new while a counter lives (this test program
// replaces the global operator new/delete).

#include <cstddef>

namespace rendertest {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  // Allocations since this counter was made.
  std::size_t Count() const;
};

}  // namespace rendertest
