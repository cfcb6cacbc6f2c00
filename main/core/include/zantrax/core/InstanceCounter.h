#pragma once
// Counts the live objects of a class: a member of it, made and destroyed with each object
// (copies included), so tests can tell that every holder let its objects go.
#include <atomic>

namespace zantrax {

template <class Counted>
class InstanceCounter {
 public:
  InstanceCounter() noexcept { s_live.fetch_add(1, std::memory_order_relaxed); }
  InstanceCounter(const InstanceCounter&) noexcept : InstanceCounter() {}
  InstanceCounter& operator=(const InstanceCounter&) noexcept { return *this; }
  ~InstanceCounter() { s_live.fetch_sub(1, std::memory_order_relaxed); }

  // The objects of the class alive now.
  static int Live() { return s_live.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> s_live{0};
};

}  // namespace zantrax
