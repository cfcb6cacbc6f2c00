// The one lookup layer over record sets of a real parts database file, as either program's
// entries call it.
#include "common/PartsLookups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using platform::testing::Messages;

// Every test starts from its own database file holding category 4 and manufacturers 1 to 3, with
// the record sets attached to it.
class CommonLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path =
        (std::filesystem::path(platform::testing::TempDir()) / "parts.mdb").string();
    common::CreatePartsDatabase(database, path);
    // The blanks after Amps and the empty name of manufacturer 2 are deliberate: one is matched
    // with its blanks by a name look-up, the other must not appear in the name list.
    database.ExecuteDefinition(
        "INSERT INTO categories (id, name) VALUES (4, 'Amps  ');"
        "INSERT INTO Manufacturer (id, Manufacturer) VALUES (1, 'Zeta'), (2, ''), (3, 'Alpha');");
    sets.AttachDatabase(&database);
  }
  // The sets let go of the database while it still exists.
  void TearDown() override { sets.AttachDatabase(nullptr); }

  db::Database database;
  common::CPartsRecordSets sets;
};

TEST_F(CommonLookupsTest, QuotedNamesAreBoundAndFoundAgain) {
  common::CManufacturerSet& set = *sets.GetManufacturerSet();
  // The name holds a quote and SQL text, so it comes back unchanged only if it travels as a bound
  // value. IDs 1 to 3 are taken, hence the new one is above 3.
  const std::int64_t id = common::GetOrAddManufacturerID(set, "O'Brien'); DROP TABLE x; --");
  EXPECT_GT(id, 3);
  EXPECT_EQ(common::ManufacturerNameToID(set, "o'brien'); drop table x; --"), id);
  EXPECT_EQ(common::ManufacturerIDtoText(set, id), "O'Brien'); DROP TABLE x; --");
  EXPECT_EQ(common::ManufacturerIDtoText(set, 99), std::nullopt);
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(CommonLookupsTest, CategoryPathsComeFromTheCallersTree) {
  common::CCategoryName& set = *sets.GetCategorySet();
  int asked = 0;
  auto pathOf = [&asked](std::int64_t id) {
    ++asked;
    return id == 4 ? std::string("Analog:Amps   ") : std::string();
  };
  EXPECT_EQ(common::CategoryIDtoPath(set, 4, pathOf), "Analog:Amps");
  // The filter finds no category 5, so the look-up returns before it calls pathOf and asked stays
  // at 1.
  EXPECT_EQ(common::CategoryIDtoPath(set, 5, pathOf), std::nullopt) << "no row: no path asked";
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(common::CategoryNameToID(set, "amps  "), 4);
}

TEST_F(CommonLookupsTest, ManufacturerNamesInNameOrderWithoutEmptyOnes) {
  // The old entry must be gone afterwards, as the list is emptied before it is filled.
  std::vector<std::string> names{"stale"};
  common::FillManufacturerNames(*sets.GetManufacturerSet(), names);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST_F(CommonLookupsTest, NegativeIdsAreToldBySeeks) {
  // An ID of -2 is refused before the set is opened: the message is shown and the name stays
  // empty.
  EXPECT_EQ(common::SimModelIDToName(*sets.GetSimModelSet(), -2), "");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error- ID is less than zero"});
  EXPECT_FALSE(common::SeekRecordByName(*sets.GetSymbolSet(), "no such index", "x"));
}

}  // namespace
