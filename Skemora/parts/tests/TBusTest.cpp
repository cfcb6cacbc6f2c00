/*
 * Drives a TBus through the ordering of its pins, the reading of its group texts, the lists built
 * from them, its text output, cloning and archive records. Buses are made by Bus(), which puts a
 * symbol in the document's table first, because CreatePins builds the pins from it. SetGroupText
 * fills connectionLists, and RebuildInternalPins and BuildJoinLists derive pin ranges and join
 * lists from those entries, so a test calls them again after changing a text. Group g belongs to
 * external pin g + 1, since pin 0 is the single side. The record tests also set the file versions
 * in the shared Context() and put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/TBus.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using parttest::MakeSymbol;
using Entries = std::vector<std::pair<int, int>>;

// The whole message is compared, so the name in it must match the reference name B1 that Bus()
// gives to its buses.
constexpr const char* kLayout =
    "This bus B1 will not function.\nThere must be either one pin named IN and others named "
    "OUT1, OUT2, ... OUTn,\nor one pin named OUT, and others named IN1, IN2, ... INn.";

class BusTest : public ::testing::Test {
 protected:
  CCktDoc doc;

  // A bus of the document on a symbol of the given pins, its pins made from the symbol.
  TBus* Bus(const std::vector<std::string>& pins) {
    // A fresh title for each call keeps the symbols apart, so tests that loop over pin lists can
    // make several buses in one document.
    AddTableSymbol(doc, MakeSymbol("BUS" + std::to_string(++symbols), pins));
    auto* bus = new TBus;
    bus->AddToList(doc.parts);
    bus->Retain();
    bus->SetDocument(&doc);
    bus->m_symbolname = "BUS" + std::to_string(symbols);
    bus->SetRefName("B1");
    // This comes last: the pins depend on the document and symbol name set above, and messages
    // raised while they are made quote the reference name.
    bus->CreatePins(1);
    return bus;
  }

  // Gives the names in the order the bus holds its pins, which can differ from the order passed to
  // Bus().
  static std::vector<std::string> PinNames(const TBus& bus) {
    std::vector<std::string> names;
    for (int i = 0; i < bus.pinCount; ++i) names.push_back(bus.GetExtPin(i)->GetPinName());
    return names;
  }

  // Each pair is a start node and a count, not a start and an end: the text "0:3" gives {0, 4}.
  static Entries EntriesOf(const TBus& bus, int group) {
    Entries out;
    for (const auto& e : bus.connectionLists[static_cast<std::size_t>(group)])
      out.emplace_back(e->startNode, e->nodeCount);
    return out;
  }

  // Raised before use, so the first symbol is BUS1.
  int symbols = 0;
};

TEST_F(BusTest, PinsAreOrderedWithTheSingleSideFirst) {
  struct Case {
    std::vector<std::string> pins;
    std::vector<std::string> order;
    int manySide;
  };
  // Numbers are compared as numbers and letter case is ignored: OUT10 comes after out2, and the
  // names keep their spelling. manySide is 1 when the pin in front is the IN pin and 0 when it is
  // OUT. With one pin of each kind, IN goes first.
  const Case cases[] = {
      {{"in", "OUT10", "out2", "out1"}, {"in", "out1", "out2", "OUT10"}, 1},
      {{"out", "in"}, {"in", "out"}, 1},
      {{"in2", "OUT", "in1"}, {"OUT", "in1", "in2"}, 0},
  };
  for (const Case& c : cases) {
    TBus* bus = Bus(c.pins);
    EXPECT_EQ(PinNames(*bus), c.order) << c.pins[0];
    EXPECT_EQ(bus->manySide, c.manySide) << c.pins[0];
    EXPECT_EQ(bus->GroupCount(), static_cast<int>(c.pins.size()) - 1);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(BusTest, AStrangePinNameIsReportedAtOnceAndAfterTheScan) {
  // "data" fits neither side, so the same message comes twice, yet the bus keeps both pins in
  // symbol order.
  TBus* bus = Bus({"in", "data"});
  EXPECT_EQ(platform::testing::Messages().Texts(), (std::vector<std::string>{kLayout, kLayout}));
  EXPECT_EQ(PinNames(*bus), (std::vector<std::string>{"in", "data"}));
}

TEST_F(BusTest, ASymbolOfMoreThan33PinsIsReportedOnceAndItsLastPinsGetNoGroup) {
  std::vector<std::string> pins{"in"};
  // With "in" this makes 34 pins, one above the limit, so out33 at index 33 is the pin left
  // without a group.
  for (int i = 1; i <= 33; ++i) pins.push_back("out" + std::to_string(i));
  TBus* bus = Bus(pins);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{
                "This bus B1 has more than 33 pins; pins after the 33rd carry no wires."});
  EXPECT_EQ(bus->GroupCount(), 32);
  for (int g = 0; g < 32; ++g) ASSERT_TRUE(bus->SetGroupText(g, std::to_string(g)));
  bus->RebuildInternalPins();
  // Pin 32 is served by group 31, the last one, and its one-node text gives it one internal pin.
  // Pin 33 has no group and so gets none.
  EXPECT_EQ(bus->GetExtPin(32)->intPinCount, 1);
  EXPECT_EQ(bus->GetExtPin(33)->intPinCount, 0);
}

TEST_F(BusTest, GroupTextsGiveTheirEntries) {
  struct Case {
    const char* text;
    bool ok;
    Entries entries;
  };
  // Both ends of a range count, so 8:11 is 4 nodes from 8. Commas and spaces both separate items,
  // and empty items are skipped. A backward range is accepted with the count end - start + 1, so
  // 4:2 gives 2 - 4 + 1 = -1. A refused text leaves the earlier entry {7, 1} in place.
  const Case cases[] = {
      {"0:3,8:11", true, {{0, 4}, {8, 4}}},
      {"0, 1", true, {{0, 1}, {1, 1}}},
      {"3 4", true, {{3, 1}, {4, 1}}},
      {"0,,1,", true, {{0, 1}, {1, 1}}},
      {"", true, {}},
      {"4:2", true, {{4, -1}}},
      {"2:", false, {{7, 1}}},
      {"1a", false, {{7, 1}}},
      {":3", false, {{7, 1}}},
  };
  TBus* bus = Bus({"in", "out"});
  for (const Case& c : cases) {
    // The known entry 7 shows which way the next call went: an accepted text replaces it, even an
    // empty one, and a refused text keeps it.
    ASSERT_TRUE(bus->SetGroupText(0, "7"));
    platform::testing::Messages().messages.clear();
    EXPECT_EQ(bus->SetGroupText(0, c.text), c.ok) << c.text;
    EXPECT_EQ(EntriesOf(*bus, 0), c.entries) << c.text;
    if (c.ok)
      EXPECT_TRUE(platform::testing::Messages().messages.empty()) << c.text;
    else
      EXPECT_EQ(platform::testing::Messages().Texts(),
                std::vector<std::string>{std::string("Wire list for pin 1 is not valid: ") +
                                         c.text});
  }
  // A range backwards holds no members.
  ASSERT_TRUE(bus->SetGroupText(0, "4:2"));
  // The stored count of -1 must add nothing here; summed as it stands, it would make the total
  // negative.
  EXPECT_EQ(bus->BusWidth(), 0);
  EXPECT_EQ(bus->GroupMemberTotal(), 0);
}

TEST_F(BusTest, OverlappingGroupsGiveTheJoinListsAndInternalPins) {
  TBus* bus = Bus({"in", "out1", "out2"});
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0:3"));
  ASSERT_TRUE(bus->SetGroupText(1, "2:5"));
  // The width is the highest node plus one, 5 + 1, while the total counts nodes 2 and 3 once for
  // each group: 4 + 4 = 8.
  EXPECT_EQ(bus->BusWidth(), 6);
  EXPECT_EQ(bus->GroupMemberTotal(), 8);
  bus->RebuildInternalPins();
  bus->BuildJoinLists();
  ASSERT_EQ(bus->joinLists.size(), 6u);
  // Many-side members are numbered through the groups in turn. Node 2 is member 2 of the first
  // group and the first member of the second, which starts at 4.
  EXPECT_EQ(bus->joinLists[2], (std::vector<std::uint16_t>{2, 4}));
  // The reverse view: for each of the 8 members, the node it joins.
  EXPECT_EQ(bus->memberOfPoint, (std::vector<std::uint16_t>{0, 1, 2, 3, 2, 3, 4, 5}));
  // Internal pins lie in one run in pin order: 0 to 5 for the single side, 6 to 9 for out1 and 10
  // to 13 for out2, 14 in all. Pin 12 therefore belongs to external pin 2.
  EXPECT_EQ(bus->GetExtPin(0)->intPinCount, 6);
  EXPECT_EQ(bus->GetExtPin(1)->firstIntPin, 6);
  EXPECT_EQ(bus->GetExtPin(2)->firstIntPin, 10);
  EXPECT_EQ(bus->GetIntPins()->First().GetSize(), 14);
  EXPECT_EQ(bus->GetIntPin(12)->extPinIndex, 2);
  EXPECT_EQ(bus->inSideCount, 6);
  EXPECT_EQ(bus->manySideCount, 8);
  // With 1 as first argument the index is counted from the pin's first internal pin, 11 - 10 = 1,
  // and 14 lies past its last pin, 13. With 0 the index comes back unchanged.
  EXPECT_EQ(bus->LocalMemberIndex(1, 11, *bus->GetExtPin(2)), 1);
  EXPECT_EQ(bus->LocalMemberIndex(1, 14, *bus->GetExtPin(2)), -1);
  EXPECT_EQ(bus->LocalMemberIndex(0, 14, *bus->GetExtPin(2)), 14);
}

TEST_F(BusTest, GroupTextsAreWrittenFromEntriesOrFromThePins) {
  TBus* bus = Bus({"in", "out1", "out2", "out3"});
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0, 4:6"));
  EXPECT_EQ(bus->GetGroupText(0), "0, 4:6");
  ASSERT_TRUE(bus->SetGroupText(0, "0:5"));
  ASSERT_TRUE(bus->SetGroupText(1, "6:9"));
  ASSERT_TRUE(bus->SetGroupText(2, "3"));
  bus->RebuildInternalPins();
  // Set only after the rebuild, so the pin ranges still come from the entries and only the source
  // of the texts changes.
  bus->autoDistribute = 1;
  // The single side is 10 wide: the second group pin starts at 16, member 6.
  EXPECT_EQ(bus->GetGroupText(0), "0:5");
  EXPECT_EQ(bus->GetGroupText(1), "6:9");
  // The entry still says node 3, but the text now comes from the pin: its first internal pin is 10
  // + 6 + 4 = 20, and 20 less the width of 10 is member 10.
  EXPECT_EQ(bus->GetGroupText(2), "10");
  bus->connectionLists[2].clear();
  bus->RebuildInternalPins();
  // A group without entries has no internal pins, so there is no range to write.
  EXPECT_EQ(bus->GetGroupText(2), "");
}

TEST_F(BusTest, TheTextHoldsTheListsOfGroupsThatHaveEntries) {
  TBus* bus = Bus({"in", "out1", "out2", "out3"});
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0:3"));
  ASSERT_TRUE(bus->SetGroupText(2, "2, 4"));
  bus->RebuildInternalPins();
  bus->BuildJoinLists();
  const std::string text = bus->WriteText();
  // A find result of 0 means the text starts with this line break and keyword.
  EXPECT_EQ(text.rfind("\n(connector ", 0), 0u);
  // nodeEnd is the last node itself, start + count - 1, so the entry {0, 4} is written as 0 and 3.
  EXPECT_NE(text.find("(ConnectionList (prop index 0)(prop listSize 1)(Connection (prop "
                      "nodeStart 0) (prop nodeEnd 3))\n)\n"),
            std::string::npos);
  EXPECT_NE(text.find("(ConnectionList (prop index 2)(prop listSize 2)(Connection (prop "
                      "nodeStart 2) (prop nodeEnd 2))\n(Connection (prop nodeStart 4) (prop "
                      "nodeEnd 4))\n)\n"),
            std::string::npos);
  EXPECT_EQ(text.find("(prop index 1)(prop listSize"), std::string::npos);
  // Group 0 holds members 0 to 3 and group 1 holds none, so group 2 starts at member 4, and its
  // first node is 2 as well.
  EXPECT_NE(text.find("(JoinList (prop index 2)(prop pinID 2)(prop pinID 4))\n"),
            std::string::npos);
  EXPECT_EQ(text.find("AutoDist"), std::string::npos);
  bus->autoDistribute = 1;
  EXPECT_NE(bus->WriteText().find("(prop AutoDist true)"), std::string::npos);
}

TEST_F(BusTest, ACloneOwnsCopiesOfTheGroups) {
  TBus* bus = Bus({"in", "out1", "out2"});
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(1, "1:2"));
  bus->hideLabels = 0;
  std::unique_ptr<TBus> copy(static_cast<TBus*>(bus->Clone()));
  // The original is changed after the copy is made; if the two shared their entries, the copy
  // would show node 5.
  ASSERT_TRUE(bus->SetGroupText(1, "5"));
  EXPECT_EQ(EntriesOf(*copy, 1), (Entries{{1, 2}}));
  EXPECT_EQ(copy->autoDistribute, 0);
  EXPECT_EQ(copy->hideLabels, 0);
  EXPECT_EQ(copy->pinCount, 3);
}

TEST_F(BusTest, ACloneKeepsEachPinsNameWhereTheOrderingPutIt) {
  // The copy is made in the bus's document, whose symbol lists the pins in drawn order.
  Context().currentDocument = &doc;
  // The first two symbols list the single pin in second place and the last has its numbers out of
  // order, so a clone that took names by drawn position would mix them up.
  const std::vector<std::string> symbols[] = {
      {"in2", "OUT", "in1"}, {"out2", "in", "out1"}, {"in", "OUT10", "out2", "out1"}};
  for (const auto& pins : symbols) {
    TBus* bus = Bus(pins);
    std::unique_ptr<TBus> copy(static_cast<TBus*>(bus->Clone()));
    EXPECT_EQ(PinNames(*copy), PinNames(*bus)) << pins[0];
  }
  // The context outlives the fixture's document, so the pointer must not stay behind.
  Context().currentDocument = nullptr;
}

// The bus's record written with the given file version, and read back into a bus.
std::string StoreBus(TBus& bus, int version) {
  const int was = Context().fileVersionWritten;
  Context().fileVersionWritten = version;
  platform::Archive out;
  out.WriteObject(&bus);
  Context().fileVersionWritten = was;
  return out.Bytes();
}

// The bus the bytes hold, read as the document's loader reads it.
std::unique_ptr<TBus> LoadBus(CCktDoc& doc, const std::string& bytes, int version) {
  const int was = Context().fileVersionRead;
  Context().fileVersionRead = version;
  Context().loadingDocument = &doc;
  // Restores the context on every way out, also when reading throws.
  struct Restore {
    int was;
    ~Restore() {
      Context().fileVersionRead = was;
      Context().loadingDocument = nullptr;
    }
  } restore{was};
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<TBus> bus(ReadObjectOf<TBus>(in));
  // The reader must use up the whole record, or whatever follows it in a file would be read from
  // the wrong place.
  EXPECT_EQ(in.BytesLeft(), 0u);
  return bus;
}

// Reads a bus from the bytes and drops it.
void ReadAndDropBus(const std::string& bytes) {
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<TBus> bus(ReadObjectOf<TBus>(in));
}

TEST_F(BusTest, TheRecordComesBackWithItsGroupsAndJoinListsByteForByte) {
  TBus* bus = Bus({"in", "out1", "out2", "out3"});
  bus->autoDistribute = 0;
  bus->hideLabels = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0:3"));
  ASSERT_TRUE(bus->SetGroupText(2, "2, 5:6"));
  bus->RebuildInternalPins();
  bus->BuildJoinLists();
  const std::string bytes = StoreBus(*bus, ModelContext::kWriteVersion);

  // Drops earlier messages, so the check below sees only those from reading.
  platform::testing::Messages().Clear();
  auto back = LoadBus(doc, bytes, ModelContext::kWriteVersion);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::testing::Messages().messages.empty()) << "its pins are named as written";
  EXPECT_EQ(back->manySide, 1) << "set again from the pins";
  EXPECT_EQ(back->autoDistribute, 0);
  EXPECT_EQ(back->hideLabels, 0);
  EXPECT_EQ(back->pinCount, 4);
  // The two counts agree by chance: the highest node is 6, which makes the width 7, and the groups
  // hold 4 + 0 + 3 members.
  EXPECT_EQ(back->inSideCount, 7);
  EXPECT_EQ(back->manySideCount, 7);
  EXPECT_EQ(EntriesOf(*back, 0), (Entries{{0, 4}}));
  EXPECT_EQ(EntriesOf(*back, 1), Entries{});
  EXPECT_EQ(EntriesOf(*back, 2), (Entries{{2, 1}, {5, 2}}));
  EXPECT_EQ(back->joinLists, bus->joinLists);
  EXPECT_EQ(back->joinLists[2], (std::vector<std::uint16_t>{2, 4}));
  // Writing the loaded bus again also catches fields that the checks above don't compare.
  EXPECT_EQ(StoreBus(*back, ModelContext::kWriteVersion), bytes);
}

TEST_F(BusTest, HideLabelsIsStoredOnlyAboveVersion100) {
  struct Case {
    int version;
    std::int32_t stored;
    std::int32_t read;
  };
  // Version 100 has no place for the flag, so a stored 0 comes back as 1. The two cases at 101
  // show that both values survive there.
  for (const Case& c : {Case{100, 0, 1}, Case{101, 0, 0}, Case{101, 1, 1}}) {
    TBus* bus = Bus({"in", "out1"});
    bus->hideLabels = c.stored;
    const std::string bytes = StoreBus(*bus, c.version);
    auto back = LoadBus(doc, bytes, c.version);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hideLabels, c.read) << c.version;
  }
  TBus* bus = Bus({"in", "out1"});
  // The hide flag, and the scale of the part's symbol.
  EXPECT_EQ(StoreBus(*bus, 101).size(), StoreBus(*bus, 100).size() + 4 + 8);
}

TEST_F(BusTest, EveryShortenedRecordIsAReadError) {
  TBus* bus = Bus({"in", "out1", "out2"});
  bus->autoDistribute = 0;
  ASSERT_TRUE(bus->SetGroupText(0, "0:1"));
  ASSERT_TRUE(bus->SetGroupText(1, "1:2"));
  bus->RebuildInternalPins();
  bus->BuildJoinLists();
  const std::string bytes = StoreBus(*bus, ModelContext::kWriteVersion);
  // Stops one byte short of the full record, so no tail of it may be optional.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const int was = Context().fileVersionRead;
    Context().fileVersionRead = ModelContext::kWriteVersion;
    EXPECT_THROW(ReadAndDropBus(bytes.substr(0, size)), platform::ArchiveError) << size;
    Context().fileVersionRead = was;
  }
}

TEST_F(BusTest, AGroupCountBeyondTheRecordIsRefusedBeforeAnythingIsMade) {
  TBus* bus = Bus({"in", "out1"});
  std::string bytes = StoreBus(*bus, ModelContext::kWriteVersion);
  // The first group's count follows the part's record and the two side counts.
  const std::size_t at = bytes.size() - (32 * 4 + 4 * 4);
  // Low byte first, the four bytes make 0x0fffffff, or 268435455 entries, far more than the rest
  // of the record can hold.
  bytes[at] = '\xff';
  bytes[at + 1] = '\xff';
  bytes[at + 2] = '\xff';
  bytes[at + 3] = '\x0f';
  const int was = Context().fileVersionRead;
  Context().fileVersionRead = ModelContext::kWriteVersion;
  EXPECT_THROW(ReadAndDropBus(bytes), platform::ArchiveError);
  Context().fileVersionRead = was;
}

}  // namespace
}  // namespace skemora
