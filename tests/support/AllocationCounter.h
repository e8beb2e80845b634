#pragma once
// Counts heap allocations made through operator new while a counter is armed (this test
// program replaces the global operator new/delete).

#include <cstddef>

namespace trevo_test {

// Allocations counted since the last Arm().
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  std::size_t Count() const;
};

}  // namespace trevo_test
