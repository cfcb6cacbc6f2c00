// The walk of a set's non-empty names that every name list and combo box of the programs uses,
// on a file made by the schema code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "common/RecordSetBase.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"

namespace common {
namespace {

namespace db = platform::db;

class NameWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreatePartsDatabase(d, platform::testing::TempDir() + "/Parts_final.mdb");
    sets.AttachDatabase(&d);
  }
  // A test's own fixed rows.
  void AddRows(const char* values) {
    d.ExecuteDefinition(std::string("INSERT INTO Manufacturer (Manufacturer) VALUES ") + values);
  }
  db::Database d;
  CPartsRecordSets sets;
};

TEST_F(NameWalkTest, EveryRowFromTheFirstGivesItsNonEmptyText) {
  AddRows("('Acme'), (''), ('O''Hara'), ('50% off'), (NULL), ('Zeta')");
  CManufacturerSet& set = *sets.GetManufacturerSet();
  set.Open();
  set.MoveLast();  // the walk starts at the first row wherever the set stands
  std::vector<std::string> names{"kept"};
  AppendNonEmptyTexts(set, "[Manufacturer]", names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Acme", "O'Hara", "50% off", "Zeta"}));
  EXPECT_TRUE(set.IsOpen());
  EXPECT_TRUE(set.IsEOF());

  // The visitor reads the row's other columns.
  std::vector<std::int64_t> ids;
  ForEachNonEmptyText(set, "Manufacturer", [&](const std::string&) { ids.push_back(set.m_id); });
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_LT(ids.front(), ids.back());
}

TEST_F(NameWalkTest, AnEmptySetGivesNothingAndAMissingColumnReachesTheCaller) {
  CManufacturerSet& set = *sets.GetManufacturerSet();
  set.Open();
  std::vector<std::string> names;
  AppendNonEmptyTexts(set, "Manufacturer", names);
  EXPECT_TRUE(names.empty());
  set.Close();
  AddRows("('Acme')");
  set.Open();
  EXPECT_THROW(AppendNonEmptyTexts(set, "NoSuchColumn", names), db::DbError);
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace common
