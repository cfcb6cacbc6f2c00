/*
 * Pins down the two-way table between device type names and codes, and the wider text form built
 * on it. The first test walks the table and requires the lookups by name and by code to undo each
 * other. The others fix what counts as a match and what a miss returns: -1 for a code, an empty
 * string for a name.
 */
#include <gtest/gtest.h>

#include <set>

#include "skemora/DeviceTypes.h"

namespace skemora {
namespace {

TEST(DeviceTypes, TheTableHolds71PairsOneToOneInCodeOrder) {
  const auto table = DeviceTypeTable();
  ASSERT_EQ(table.size(), 71u);
  std::set<std::string_view> names;
  std::set<int> codes;
  int previous = -1;
  for (const DeviceTypeName& entry : table) {
    names.insert(entry.name);
    codes.insert(entry.code);
    // Strictly rising codes prove both the order and that no code occurs twice.
    EXPECT_GT(entry.code, previous) << entry.name;
    previous = entry.code;
    EXPECT_EQ(DeviceTypeOfName(entry.name), entry.code);
    EXPECT_EQ(NameOfDeviceType(entry.code), entry.name);
  }
  EXPECT_EQ(names.size(), 71u);
  EXPECT_EQ(codes.size(), 71u);
  EXPECT_EQ(table.front().name, "VSOURCE");
  EXPECT_EQ(table.back().name, "PROBE");
}

TEST(DeviceTypes, NamesAreExact) {
  const struct {
    const char* name;
    int code;
  } cases[] = {{"RESISTOR", 4}, {"resistor", -1}, {"Resistor", -1},
               {"MOSFET", 27},  {"TWOPORT", 59},  {"DIGITAL_KEYPAD_HOLD", 95},
               {"", -1},        {"RESISTOR ", -1}};
  for (const auto& c : cases) EXPECT_EQ(DeviceTypeOfName(c.name), c.code) << c.name;
  EXPECT_EQ(NameOfDeviceType(98), "PROBE");
  EXPECT_EQ(NameOfDeviceType(97), "");
  // 72 has no table name although it is a valid factory code; DeviceTypeText below writes it as a
  // number instead.
  EXPECT_EQ(NameOfDeviceType(72), "");
  EXPECT_EQ(NameOfDeviceType(-1), "");
}

// A number is accepted only as bare digits of a factory code: a sign, a blank or a decimal point
// gives -1, and so does a value too large for an int. "4" is accepted although that code also has
// a name.
TEST(DeviceTypes, TextsTakeNamesAndTheNumbersOfFactoryCodes) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"72", 72},  {"MOSFET", 27}, {"97", -1},     {"66", 66},
               {"73", 73},  {"4", 4},       {"11", -1},     {"84", -1},
               {"-1", -1},  {"+72", -1},    {" 72", -1},    {"72 ", -1},
               {"7.2", -1}, {"", -1},       {"mosfet", -1}, {"99999999999", -1}};
  for (const auto& c : cases) EXPECT_EQ(DeviceTypeOfText(c.text), c.code) << '"' << c.text << '"';
  EXPECT_EQ(DeviceTypeText(72), "72");
  EXPECT_EQ(DeviceTypeText(4), "RESISTOR");
  EXPECT_EQ(DeviceTypeText(97), "");
  // The range runs past both ends of the table. Codes without a text are skipped, since an empty
  // string reads back as -1.
  for (int code = -2; code < 120; ++code)
    if (!DeviceTypeText(code).empty()) {
      EXPECT_EQ(DeviceTypeOfText(DeviceTypeText(code)), code) << code;
    }
}

}  // namespace
}  // namespace skemora
