#pragma once
// Counts heap allocations made through operator new while a counter is armed (this test
// program replaces the global operator new/delete).

#include <cstddef>

namespace trevo_test {

// Allocations counted since the counter was made, on every thread or (ThisThread) only on the
// thread that made it, so work a background thread does at the same time is not counted.
class AllocationCounter {
 public:
  enum class Scope { AllThreads, ThisThread };
  explicit AllocationCounter(Scope scope = Scope::AllThreads);
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  std::size_t Count() const;
};

}  // namespace trevo_test
