// The bus read from a legacy file: the whole part record (pins, place, symbol, part pin
// records) and then the bus's own groups and join lists, from the test writer's fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/ModelContext.h"
#include "skemora/TBus.h"

namespace skemora {
namespace {

using namespace legacytest;

// A bus B1 with the pins in, out1 and out2, one internal pin each, and no behaviour.
PartFields BusPart() {
  PartFields f;
  f.title = "Bus";
  f.refname = "B1";
  f.refroot = "B";
  f.symbol.title = "BUS";
  f.symbol.pins = {{"in", 0, 0}, {"out1", 0, 32}, {"out2", 0, 64}};
  f.intPins = {{0, 1, "1"}, {1, 2, "2"}, {2, 3, "3"}};
  f.extPins = {{1, 0, -1, 0, 0, "in"}, {1, 1, -1, 0, 96, "out1"}, {1, 2, -1, 0, 192, "out2"}};
  f.pinRecords = {{"in", "in", 1, 0, "", "A", "in"},
                  {"out1", "out1", 1, 0, "", "A", "out1"},
                  {"out2", "out2", 1, 0, "", "A", "out2"}};
  f.deviceType = 0;
  f.behaviorClass.clear();
  f.behaviorRecord = [](FixtureWriter&, int) {};
  f.category = "Digital";
  return f;
}

struct BusFields {
  std::int32_t inSideCount = 3;
  std::int32_t manySideCount = 3;
  // Per group its entries as (count, start).
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> groups = {{{2, 0}}, {{1, 2}}};
  std::int32_t autoDistribute = 0;
  std::int32_t pinCount = 3;
  std::vector<std::vector<std::uint16_t>> joinLists = {{0, 1}, {2}};
  std::int32_t hideLabels = 0;
};

// The bus's own record after the part record: sides, the 32 groups, the flags, the join lists
// as word arrays and, above version 100, the hide flag.
void WriteBusRecord(FixtureWriter& w, int v, const BusFields& b) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(b.inSideCount);
  ar.WriteLong(b.manySideCount);
  for (std::size_t g = 0; g < 32; ++g) {
    const auto none = std::vector<std::pair<std::int32_t, std::int32_t>>{};
    const auto& entries = g < b.groups.size() ? b.groups[g] : none;
    ar.WriteLong(static_cast<std::int32_t>(entries.size()));
    for (const auto& [count, start] : entries) {
      ar.WriteLong(count);
      ar.WriteLong(start);
    }
  }
  ar.WriteLong(b.autoDistribute);
  ar.WriteLong(b.pinCount);
  ar.WriteLong(static_cast<std::int32_t>(b.joinLists.size()));
  for (const auto& list : b.joinLists) {
    w.NewObject("CWordArray");
    ar.WriteCount(static_cast<std::uint32_t>(list.size()));
    for (std::uint16_t word : list) ar.WriteWord(word);
  }
  if (v > 100) ar.WriteLong(b.hideLabels);
}

std::string BusFixture(int v, const PartFields& f = BusPart(), const BusFields& b = {}) {
  return PartFixture(v, f, "TBus", [&](FixtureWriter& w, int version) { WriteBusRecord(w, version, b); });
}

class BusRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::Messages().Clear();
    Context().loadingDocument = &doc;
  }
  void TearDown() override {
    Context().loadingDocument = nullptr;
    Context().fileVersionRead = ModelContext::kWriteVersion;
  }
  CCktDoc doc;
};

TEST_F(BusRecord, TheBusReadsThePartRecordAndThenItsGroupsAndJoinLists) {
  for (int v : {96, 100, 101, 140, 161}) {
    SCOPED_TRACE(v);
    auto bus = ReadFixture<TBus>(BusFixture(v), v);
    ASSERT_NE(bus, nullptr);
    // The part record's fields.
    EXPECT_EQ(bus->GetRefName(), "B1");
    EXPECT_EQ(bus->m_parttitle, "Bus");
    EXPECT_EQ(bus->GetTopLeft(), (CPoint{96, 192}));
    EXPECT_EQ(bus->m_symbolname, "BUS");
    EXPECT_EQ(bus->m_category, "Digital");
    EXPECT_EQ(bus->GetBehavior(), nullptr);
    ASSERT_EQ(bus->GetExtPins()->First().GetSize(), 3);
    EXPECT_EQ(bus->GetExtPin(2)->GetLocation(), (CPoint{0, 192}));
    EXPECT_EQ(bus->GetIntPin(1)->GetPart(), bus.get());
    // The bus's own, its side set again from the pins.
    EXPECT_EQ(bus->pinCount, 3);
    EXPECT_EQ(bus->manySide, 1);
    EXPECT_EQ(bus->autoDistribute, 0);
    ASSERT_EQ(bus->connectionLists[0].size(), 1u);
    EXPECT_EQ(bus->connectionLists[0][0]->nodeCount, 2);
    EXPECT_EQ(bus->connectionLists[1][0]->startNode, 2);
    EXPECT_EQ(bus->joinLists, (std::vector<std::vector<std::uint16_t>>{{0, 1}, {2}}));
    EXPECT_EQ(bus->hideLabels, v > 100 ? 0 : 1) << "stored only above 100, else the default";
    const auto texts = platform::testing::Messages().Texts();
    EXPECT_TRUE(texts.empty()) << texts.front();
  }
}

TEST_F(BusRecord, EveryCutPrefixFailsWithTheArchiveError) {
  for (int v : {100, 161}) {
    SCOPED_TRACE(v);
    const std::string fixture = BusFixture(v);
    const std::string bytes = fixture.substr(0, fixture.size() - 4);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Context().fileVersionRead = v;
      platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
      EXPECT_THROW(std::unique_ptr<TBus>(ReadObjectOf<TBus>(in)), platform::ArchiveError)
          << "cut at " << n << " of " << bytes.size();
    }
    platform::testing::Messages().Clear();
    Context().loadError = false;
  }
}

}  // namespace
}  // namespace skemora
