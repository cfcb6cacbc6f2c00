// The sort key of part names and the part's device-part map rows in a real parts database.
#include <gtest/gtest.h>

#include <string>

#include "PartsDbFixture.h"
#include "skemora/CPart.h"

namespace skemora {
namespace {

struct NameIndexCase {
  const char* name;
  const char* key;
};

constexpr NameIndexCase kNameIndexCases[] = {
    {"R10", "R00000000000000010000000000000000000"},
    {"LM741CN", "LM0000000000000741CN0000000000000000"},
    {"2N2222", "000000002N00000000000002222000000000"},
    {"74HC00", "000000074HC0000000000000000000000000"},
    {"", "000000000000000000000000000000000000"},
    // Ten letters pad to 18 and take no digit run; the rest is padded on the left.
    {"ABCDEFGHIJ5", "ABCDEFGHIJ00000000000000000000000005"},
    // Runs of nine or more characters are not padded.
    {"Q1234567890", "Q000000001234567890000000000000000000"},
    {"$X1", "000000000$X0000000000000001000000000"},
};

TEST(CPartNameIndex, KeysOfNames) {
  for (const NameIndexCase& c : kNameIndexCases)
    EXPECT_EQ(CPart::MakeNameIndex(c.name), c.key) << c.name;
}

TEST(CPartNameIndex, NumberedNamesSortByTheirNumbers) {
  EXPECT_LT(CPart::MakeNameIndex("C1"), CPart::MakeNameIndex("C2"));
  EXPECT_LT(CPart::MakeNameIndex("C2"), CPart::MakeNameIndex("C10"));
  EXPECT_LT(CPart::MakeNameIndex("R9"), CPart::MakeNameIndex("R10"));
}

class DevicePartMapTest : public partsdbtest::ConnectedPartsDbTest {};

TEST_F(DevicePartMapTest, ClearingRemovesOnlyThePartsRows) {
  Sql("INSERT INTO DevicePartMap ([Device ID], [Part ID]) VALUES (4, 1), (5, 2), (4, 3);");
  CPart part;
  part.m_partID = 4;
  part.ClearDevicePartMap();
  EXPECT_EQ(Sql("SELECT [Device ID], [Part ID] FROM DevicePartMap;"), "5,2\n");
  pdb->DisconnectDatabase();
  EXPECT_THROW(part.ClearDevicePartMap(), platform::db::DbError);
}

}  // namespace
}  // namespace skemora
