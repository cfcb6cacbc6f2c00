/*
 * Hands out object memory in steps of 64 bytes, carved from 2 MiB blocks, while larger requests
 * get mappings of their own. A freed place goes on the list for its rounded size and is reused for
 * that size; the shared blocks are not given back to the system. The size given when freeing must
 * round as it did when allocating, because it alone picks the list or the length to unmap. Under
 * AddressSanitizer, requests go to operator new instead.
 */
#include "skemora/LogicObjectMemory.h"

#include <sys/mman.h>

#include <mutex>
#include <new>
#include <vector>

namespace skemora {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif
#else
constexpr bool kOwnBlocks = true;
#endif

constexpr std::size_t kLine = 64;
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
// Larger requests (arrays; none of the classes comes near) take blocks of their own.
constexpr std::size_t kLargestObject = 64 * 1024;

// Rounds up to a multiple of 64: 1 gives 64, 64 stays 64 and 65 gives 128.
std::size_t Rounded(std::size_t size) { return (size + kLine - 1) / kLine * kLine; }

// The link is written into the freed memory itself, so a listed place needs no extra storage.
struct FreePlace {
  FreePlace* next;
};

std::size_t WholeBlocks(std::size_t size) {
  return (size + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

// Bytes (whole blocks) on a 2 MiB boundary, so that the kernel can back each block by one huge
// page.
void* MapHugeBlocks(std::size_t bytes) {
  // One spare block is mapped so that a 2 MiB boundary with enough bytes behind it must lie
  // inside; the head and tail around it are unmapped again.
  const std::size_t mapped = bytes + kBlockBytes;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<char*>(raw);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  // The outer modulo covers an address already on the boundary: 2 MiB - 0 becomes 0, so nothing is
  // skipped.
  char* aligned = start + ((kBlockBytes - address % kBlockBytes) % kBlockBytes);
  if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
  char* end = aligned + bytes;
  if (end < start + mapped) munmap(end, static_cast<std::size_t>(start + mapped - end));
  madvise(aligned, bytes, MADV_HUGEPAGE);
  return aligned;
}

class Blocks {
 public:
  // The list index is the size in lines, up to 65536 / 64 = 1024, hence the one extra entry.
  Blocks() : free_(kLargestObject / kLine + 1, nullptr) {}

  void* Take(std::size_t rounded) {
    std::lock_guard lock(mutex_);
    const std::size_t sizeClass = rounded / kLine;
    if (free_[sizeClass]) {
      FreePlace* place = free_[sizeClass];
      free_[sizeClass] = place->next;
      inUse_ += rounded;
      return place;
    }
    if (left_ < rounded) NewBlock();
    void* p = next_;
    next_ += rounded;
    left_ -= rounded;
    inUse_ += rounded;
    return p;
  }

  void Give(void* p, std::size_t rounded) {
    std::lock_guard lock(mutex_);
    const std::size_t sizeClass = rounded / kLine;
    auto* place = static_cast<FreePlace*>(p);
    place->next = free_[sizeClass];
    free_[sizeClass] = place;
    inUse_ -= rounded;
  }

  LogicObjectMemoryFigures Figures() {
    std::lock_guard lock(mutex_);
    return {blocks_, inUse_, kOwnBlocks};
  }

 private:
  // A block for objects; the rest of the previous block stays unused.
  void NewBlock() {
    next_ = static_cast<char*>(MapHugeBlocks(kBlockBytes));
    left_ = kBlockBytes;
    ++blocks_;
  }

  std::mutex mutex_;
  std::vector<FreePlace*> free_;  // by size in lines
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t blocks_ = 0;
  std::size_t inUse_ = 0;
};

// Never destroyed: objects may be freed by destructors of other static objects.
Blocks& TheBlocks() {
  static Blocks* blocks = new Blocks;
  return *blocks;
}

}  // namespace

void* AllocateLogicObject(std::size_t size) {
  const std::size_t rounded = Rounded(size == 0 ? 1 : size);
  if (!kOwnBlocks) return ::operator new(rounded, std::align_val_t{kLine});
  // These mappings bypass Blocks, so its figures do not count them.
  if (rounded > kLargestObject) return MapHugeBlocks(WholeBlocks(rounded));
  return TheBlocks().Take(rounded);
}

void FreeLogicObject(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t rounded = Rounded(size == 0 ? 1 : size);
  if (!kOwnBlocks) {
    ::operator delete(p, std::align_val_t{kLine});
    return;
  }
  if (rounded > kLargestObject) {
    munmap(p, WholeBlocks(rounded));
    return;
  }
  TheBlocks().Give(p, rounded);
}

LogicObjectMemoryFigures GetLogicObjectMemoryFigures() { return TheBlocks().Figures(); }

}  // namespace skemora
