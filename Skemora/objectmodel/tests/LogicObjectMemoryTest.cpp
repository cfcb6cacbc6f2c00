// The memory the logic run's objects take: lines, reuse of a freed place, arrays in blocks of
// their own, and the classes that take it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "skemora/CLogicEvent.h"
#include "skemora/CWire.h"
#include "skemora/LogicObjectMemory.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

bool OnLine(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 64 == 0; }

TEST(LogicObjectMemory, ObjectsStartOnALineAndAFreedPlaceServesTheNextOfItsSize) {
  // Sizes no class of the program has, so that no freed place of theirs is waiting.
  constexpr std::size_t kSizes[] = {1, 63, 65, 4000, 65536};
  for (std::size_t size : kSizes) {
    SCOPED_TRACE(size);
    void* a = AllocateLogicObject(size);
    void* b = AllocateLogicObject(size);
    ASSERT_TRUE(OnLine(a));
    ASSERT_TRUE(OnLine(b));
    EXPECT_NE(a, b);
    std::memset(a, 0xA5, size);
    std::memset(b, 0x5A, size);
    EXPECT_EQ(static_cast<unsigned char*>(a)[size - 1], 0xA5) << "the two overlap";
    FreeLogicObject(a, size);
    void* c = AllocateLogicObject(size);
    if (GetLogicObjectMemoryFigures().hugePagesAsked) {
      EXPECT_EQ(c, a);
    }
    FreeLogicObject(b, size);
    FreeLogicObject(c, size);
  }
  FreeLogicObject(nullptr, 8);
}

TEST(LogicObjectMemory, ArraysTakeBlocksOfTheirOwn) {
  const LogicObjectMemoryFigures before = GetLogicObjectMemoryFigures();
  {
    std::vector<std::int64_t, LogicObjectAllocator<std::int64_t>> big(1 << 20, 7);
    ASSERT_TRUE(OnLine(big.data()));
    if (before.hugePagesAsked) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big.data()) % (std::uintptr_t{2} << 20), 0u);
    }
    big.back() = 9;
    EXPECT_EQ(big.front() + big.back(), 16);
  }
  EXPECT_EQ(GetLogicObjectMemoryFigures().bytesInUse, before.bytesInUse);
}

TEST(LogicObjectMemory, PinsModelsAndWiresAreMadeInIt) {
  const std::size_t before = GetLogicObjectMemoryFigures().bytesInUse;
  auto* pin = new TModelPin;
  auto* wire = new CWire;
  EXPECT_TRUE(OnLine(pin));
  EXPECT_TRUE(OnLine(wire));
  if (GetLogicObjectMemoryFigures().hugePagesAsked) {
    EXPECT_GE(GetLogicObjectMemoryFigures().bytesInUse, before + sizeof(TModelPin) + sizeof(CWire));
  }
  wire->AddModelPin(pin);
  delete wire;  // leaves the pin
  EXPECT_TRUE(pin->wires.empty());
  pin->Release();
  EXPECT_EQ(GetLogicObjectMemoryFigures().bytesInUse, before);
}

TEST(LogicObjectMemory, TheEventListGrowsAndEmptiesInIt) {
  // Later changes of three pins: none is cancelled, so the storage grows past the size of an
  // object into blocks of its own, moving its events each time.
  CLogicEventList events;
  TModelPin pins[3];
  constexpr int kEvents = 40000;
  for (int i = 0; i < kEvents; ++i) {
    CLogicEvent e;
    e.pin = &pins[i % 3];
    e.time = i / 3 + 1;
    e.level = i % 2;
    events.Post(e);
  }
  ASSERT_EQ(events.GetCount(), static_cast<std::size_t>(kEvents));
  EXPECT_TRUE(events.IsTimeOrdered());
  CLogicEvent out;
  int taken = 0;
  std::int64_t last = 0;
  while (events.TakeDue(kEvents, out)) {
    EXPECT_GE(out.time, last);
    last = out.time;
    ++taken;
  }
  EXPECT_EQ(taken, kEvents);
  EXPECT_TRUE(events.IsEmpty());
}

}  // namespace
}  // namespace skemora
