// The library editor's digital device kinds: the registrations in order, the two look-ups they
// fill, and the pin lists of the records.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "skemora/DigitalDeviceKinds.h"

namespace skemora {
namespace {

// Copies the pin names into strings so that a whole list can be compared with one expected vector.
std::vector<std::string> Names(const DigitalDeviceKind& kind) {
  return {kind.pinNames.begin(), kind.pinNames.end()};
}

// The order matters because a later registration replaces an earlier one in the look-ups.
// Positions 28 and 31 hold the same record pointer, so 143 registrations yield 142 distinct
// records.
TEST(DigitalDeviceKinds, RegistrationsComeInTableOrderWithROM32Twice) {
  const auto registrations = DigitalKindRegistrations();
  ASSERT_EQ(registrations.size(), 143u);
  EXPECT_EQ(registrations.front()->name, "Buffer");
  EXPECT_EQ(registrations.back()->name, "Comparator 677");
  std::vector<std::size_t> rom32;
  std::set<const DigitalDeviceKind*> records;
  for (std::size_t k = 0; k < registrations.size(); ++k) {
    records.insert(registrations[k]);
    if (registrations[k]->description == "ROM 32x8") rom32.push_back(k);
  }
  EXPECT_EQ(rom32, (std::vector<std::size_t>{28, 31}));
  EXPECT_EQ(registrations[28], registrations[31]);
  EXPECT_EQ(records.size(), 142u);
}

// The stored pin count and the name list are separate fields, and the set's size equals the list's
// only when no name repeats.
TEST(DigitalDeviceKinds, EveryRecordNamesAsManyPinsAsItsCountAndNoPinTwice) {
  for (const DigitalDeviceKind* kind : DigitalKindRegistrations()) {
    SCOPED_TRACE(std::string(kind->name));
    EXPECT_FALSE(kind->name.empty());
    EXPECT_EQ(kind->pinNames.size(), static_cast<std::size_t>(kind->pinCount));
    const std::vector<std::string> names = Names(*kind);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) EXPECT_FALSE(name.empty());
  }
}

TEST(DigitalDeviceKinds, LookupsFindEachNameAndTheLastRecordOfAClass) {
  DigitalKindLookups kinds;
  // Before registration the look-ups are empty, and a miss is a null pointer rather than an error.
  EXPECT_EQ(FindDigitalKind(kinds, 58), nullptr);
  RegisterDigitalKinds(kinds);
  // The 142 records have 142 different names, but BusIn and BusOut share class 1, which leaves 141
  // classes. BusOut is registered later and so is the one found by class; BusIn can be reached
  // only by name.
  EXPECT_EQ(kinds.byName.size(), 142u);
  EXPECT_EQ(kinds.byClass.size(), 141u);

  ASSERT_NE(FindDigitalKind(kinds, 1), nullptr);
  EXPECT_EQ(FindDigitalKind(kinds, 1)->name, "BusOut");
  const DigitalDeviceKind* in = FindDigitalKindByName(kinds, "BusIn");
  const DigitalDeviceKind* out = FindDigitalKindByName(kinds, "BusOut");
  ASSERT_TRUE(in && out);
  EXPECT_NE(in, out);
  EXPECT_EQ(in->digitalClass, 1);
  EXPECT_EQ(in->description, "Bus Splitter In");
  EXPECT_EQ(out->description, "Bus Splitter In");

  // Class numbers without a record, 0 and the largest 16-bit value among them, give null. Name
  // look-ups match case exactly.
  for (std::uint16_t none : {0, 17, 1000, 65535}) EXPECT_EQ(FindDigitalKind(kinds, none), nullptr);
  EXPECT_EQ(FindDigitalKindByName(kinds, "nand 7400"), nullptr);
  EXPECT_EQ(FindDigitalKindByName(kinds, ""), nullptr);
  EXPECT_EQ(FindDigitalKindByName(kinds, "Nand 7400"), FindDigitalKind(kinds, 58));

  // Classes 10 and 14 are registered with no pins, so a found record can have an empty pin list
  // and callers must not index it unchecked.
  for (std::uint16_t dynamic : {10, 14}) {
    const DigitalDeviceKind* kind = FindDigitalKind(kinds, dynamic);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->pinCount, 0);
    EXPECT_TRUE(kind->pinNames.empty());
  }
  kinds.Clear();
  EXPECT_EQ(FindDigitalKindByName(kinds, "BusIn"), nullptr);
}

TEST(DigitalDeviceKinds, RecordsKeepTheirTextsAsStored) {
  DigitalKindLookups kinds;
  RegisterDigitalKinds(kinds);
  const DigitalDeviceKind* quad = FindDigitalKindByName(kinds, "4DFF 74175");
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->digitalClass, 23);
  // Names are compared as whole elements: "Q1'Q2" is one pin name, which makes eleven in all.
  EXPECT_EQ(Names(*quad), (std::vector<std::string>{"R", "Clk", "D1", "D2", "D3", "D4", "Q1",
                                                    "Q1'Q2", "Q2'Q3", "Q3'Q4", "Q4'"}));
  // The leading blank belongs to the stored text. Trimming or rewording a record breaks these
  // comparisons.
  EXPECT_EQ(FindDigitalKind(kinds, 157)->description, " Parallel Out Shift Register 74164");
  EXPECT_EQ(FindDigitalKind(kinds, 120)->pinNames[6], "INH IN");
  EXPECT_EQ(FindDigitalKind(kinds, 113)->description, "Divide by Twleve Counter 7492");
  EXPECT_EQ(Names(*FindDigitalKind(kinds, 58)), (std::vector<std::string>{"A", "B", "Y"}));
}

}  // namespace
}  // namespace skemora
