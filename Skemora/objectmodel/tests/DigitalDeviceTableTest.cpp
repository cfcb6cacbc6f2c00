// The built-in digital device table: the rows' pin texts, look-ups by class ID and by title,
// replacement of an entry, and the table emptied with the other process state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Contexts.h"
#include "skemora/DigitalDeviceTable.h"

namespace skemora {
namespace {

// The letters after "@" are read one by one: o sets direction 1, b sets 2, and without either it
// stays 0; i, t, c and d set the four flags. "Y@oic" therefore gives direction 1, inverted and
// open collector.
TEST(DigitalDeviceTable, PinTextsGiveNamesDirectionsAndFlags) {
  struct Case {
    const char* text;
    std::string name;
    int direction;
    bool inverted, triState, openCollector, dynamic;
  } cases[] = {
      {"A", "A", 0, false, false, false, false},
      {"Y@o", "Y", 1, false, false, false, false},
      {"Y@oic", "Y", 1, true, false, true, false},
      {"Q@ot", "Q", 1, false, true, false, false},
      {"IO@b", "IO", 2, false, false, false, false},
      {"CLK@d", "CLK", 0, false, false, false, true},
      {"CLR@i", "CLR", 0, true, false, false, false},
      {"Q1'@o", "Q1'", 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<DigitalDevicePin> pins = ParseDevicePins(c.text);
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0].name, c.name);
    EXPECT_EQ(pins[0].direction, c.direction);
    EXPECT_EQ(pins[0].inverted, c.inverted);
    EXPECT_EQ(pins[0].triState, c.triState);
    EXPECT_EQ(pins[0].openCollector, c.openCollector);
    EXPECT_EQ(pins[0].dynamic, c.dynamic);
  }
  // Runs of blanks and blanks at either end produce no empty pins, and the apostrophe is part of a
  // name.
  const std::vector<DigitalDevicePin> pins = ParseDevicePins("  Q1 Q1'  Q2@o ");
  ASSERT_EQ(pins.size(), 3u);
  EXPECT_EQ(pins[1].name, "Q1'");
  EXPECT_EQ(pins[2].name, "Q2");
  EXPECT_TRUE(ParseDevicePins("").empty());
}

TEST(DigitalDeviceTable, EntriesByClassIDAndTitleAndAReplacedEntry) {
  constexpr DigitalDeviceRow rows[] = {
      {58, "Nand 7400", "Two input nand gate", "A B Y@oi"},
      {65, "And 7408", "Two input And gate", "A B Y@o"},
  };
  RegisterDigitalDevices(rows);
  // The count of 2 relies on the table being empty when the test starts, since the registering
  // functions work on shared state.
  EXPECT_EQ(DeviceTableSize(), 2);
  const DigitalDeviceEntry* nand = DeviceTableLookup(58);
  ASSERT_NE(nand, nullptr);
  EXPECT_EQ(nand->classID, 58);
  EXPECT_EQ(nand->longTitle, "Two input nand gate");
  EXPECT_EQ(nand->GetPinCount(), 3);
  EXPECT_TRUE(nand->pins[2].inverted);
  EXPECT_EQ(DeviceTableLookupByTitle("Nand 7400"), nand);
  EXPECT_EQ(DeviceTableLookupByTitle("nand 7400"), nullptr);
  EXPECT_EQ(DeviceTableLookup(59), nullptr);
  // 65594 has the same low 16 bits as 58, so this fails if the look-up cuts the number down before
  // comparing.
  EXPECT_EQ(DeviceTableLookup(58 + 65536), nullptr);

  // A row registered again under a new title: the old title no longer finds it.
  RegisterDigitalDevice(DigitalDeviceEntry{58, "Nand", "Nand gate", ParseDevicePins("A B C Y@o")});
  // The class ID decides identity: a second entry for 58 replaces the first, so the size stays 2
  // while the pin count goes from 3 to 4. The title index must follow, or the old title would
  // still lead somewhere.
  EXPECT_EQ(DeviceTableSize(), 2);
  EXPECT_EQ(DeviceTableLookup(58)->GetPinCount(), 4);
  EXPECT_EQ(DeviceTableLookupByTitle("Nand 7400"), nullptr);
  EXPECT_EQ(DeviceTableLookupByTitle("Nand"), DeviceTableLookup(58));
  EXPECT_EQ(DeviceTableLookupByTitle("And 7408"), DeviceTableLookup(65));

  // Resetting the contexts empties both ways of looking up, and it keeps these rows from reaching
  // a later test in the same process.
  platform::ResetContexts();
  EXPECT_EQ(DeviceTableSize(), 0);
  EXPECT_EQ(DeviceTableLookup(65), nullptr);
  EXPECT_EQ(DeviceTableLookupByTitle("And 7408"), nullptr);
}

}  // namespace
}  // namespace skemora
