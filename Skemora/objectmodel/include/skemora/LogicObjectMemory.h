#pragma once
// Memory for the objects a logic run walks on every change: digital model pins, digital models
// and wires (their classes take it through SKEMORA_LOGIC_OBJECT_MEMORY).
//
// A large circuit's models and pins are kilobytes each and tens of megabytes together, so a
// run that passes from one gate to the next lands on a new 4 KiB page nearly every time and
// waits for the address translation as well as for the data. These objects are therefore cut
// from blocks of 2 MiB that the kernel is asked to back by huge pages (madvise MADV_HUGEPAGE;
// where it cannot, the blocks are plain memory and only the placement remains). Objects made
// one after another lie side by side (a model beside its pins), each starts on a 64-byte line,
// and a freed object's place is kept for the next object of its size; the blocks are never
// given back. Thread-safe.
//
// Under the address sanitizer every object comes from the ordinary heap instead, so that the
// sanitizer still sees each object's bounds and lifetime.
#include <cstddef>
#include <cstdint>

namespace skemora {

// At least size bytes, aligned to 64; throws std::bad_alloc when no memory is left. Sizes above
// 64 KiB (the run's arrays) get whole 2 MiB blocks of their own, given back when freed.
void* AllocateLogicObject(std::size_t size);
// Gives back what AllocateLogicObject gave for the same size; null does nothing.
void FreeLogicObject(void* p, std::size_t size) noexcept;

// For the containers a run walks (its event storage): their elements in the same memory.
template <class T>
struct LogicObjectAllocator {
  using value_type = T;
  LogicObjectAllocator() = default;
  template <class U>
  LogicObjectAllocator(const LogicObjectAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLogicObject(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeLogicObject(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LogicObjectAllocator<U>&) const noexcept {
    return true;
  }
};

struct LogicObjectMemoryFigures {
  // Blocks made, and of their bytes how many are handed out (rounded sizes) now.
  std::size_t blocks = 0;
  std::size_t bytesInUse = 0;
  // Whether the blocks were asked to be backed by huge pages (false under the sanitizer).
  bool hugePagesAsked = false;
};
LogicObjectMemoryFigures GetLogicObjectMemoryFigures();

}  // namespace skemora

// In a class body: objects of the class and of its subclasses made with new take their memory
// from the logic objects' blocks. Placement new and containers of the class are not affected.
#define SKEMORA_LOGIC_OBJECT_MEMORY                                               \
 public:                                                                         \
  static void* operator new(std::size_t size) {                                  \
    return ::skemora::AllocateLogicObject(size);                                 \
  }                                                                              \
  static void operator delete(void* p, std::size_t size) noexcept {              \
    ::skemora::FreeLogicObject(p, size);                                         \
  }
