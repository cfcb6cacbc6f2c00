// Data tables restored from and stored into [DataTable] rows of a parts database made by the
// schema code, through the application's set; their copies and their (empty) archive form.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/CByteArrayFile.h"
#include "kettrin/DataTables.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"

namespace kettrin {
namespace {

namespace db = platform::db;

class DataTablesTest : public ::testing::Test {
 protected:
  // Makes the database, writes one row and then hands the database to the context, which owns it
  // from then on. The row is the table's first, so its ID is 1, the one the tests restore.
  void SetUp() override {
    path = platform::testing::TempDir() + "/parts.mdb";
    auto database = std::make_unique<db::Database>();
    common::CreatePartsDatabase(*database, path);
    db::Recordset rows(database.get());
    rows.Open(db::OpenType::Dynaset, "DataTable");
    rows.AddNew();
    rows.SetFieldValue("data_text", db::Value("0 0\n1 2\n"));
    rows.SetFieldValue("above", db::Value(2.5));
    rows.SetFieldValue("below", db::Value(-1.25));
    rows.SetFieldValue("order", db::Value(std::int64_t{3}));
    rows.SetFieldValue("use above", db::Value(true));
    rows.SetFieldValue("use below", db::Value(false));
    rows.SetFieldValue("ParentID", db::Value(std::int64_t{40}));
    // The row gets a title so that a test can show that restoring does not take it over.
    rows.SetFieldValue("title", db::Value("stored title"));
    rows.Update();
    rows.Close();
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  // Reads the file through a separate process, so it sees what has been written to the file and
  // not what a record set still holds. The query stands in double quotes on the command line and
  // must not contain any itself; names use brackets and texts use single quotes.
  std::string Rows(const std::string& query) {
    const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      // A longer line arrives in pieces of up to 511 characters, which are joined again in out.
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      pclose(p);
    }
    return out;
  }
  // The same set that RestoreDataTable and StoreDataTable work on, which lets a test check that
  // they closed it.
  common::CDataTableSet& Set() { return *KettrinContext::Get().Sets().GetDataTableSet(); }

  std::string path;
};

TEST_F(DataTablesTest, ARowRestoredByIdFillsTheTableButItsTitle) {
  CDataTable table;
  table.title = "kept";
  ASSERT_TRUE(RestoreDataTable(table, 1, false));
  EXPECT_EQ(table.dataText, "0 0\n1 2\n");
  EXPECT_DOUBLE_EQ(table.above, 2.5);
  EXPECT_DOUBLE_EQ(table.below, -1.25);
  EXPECT_EQ(table.order, 3);
  EXPECT_EQ(table.useAbove, 1);
  EXPECT_EQ(table.useBelow, 0);
  EXPECT_EQ(table.tableID, 1);
  EXPECT_EQ(table.title, "kept");
  EXPECT_FALSE(Set().IsOpen());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(DataTablesTest, AnIdWithoutARowChangesNothing) {
  CDataTable table;
  table.dataText = "mine";
  table.order = 2;
  // A full copy to compare with, so that a change to any compared field shows up after a failed
  // restore.
  const CDataTable before(table);
  EXPECT_FALSE(RestoreDataTable(table, 99, false));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Data Table Not Found, CDataTable::RestoreDB"});
  EXPECT_TRUE(table == before);

  // Without a database the restore fails with another message than for an id that has no row; the
  // table stays unchanged in both cases.
  KettrinContext::Get().AttachDatabase(nullptr);
  platform::testing::Messages().Clear();
  EXPECT_FALSE(RestoreDataTable(table, 1, false));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Failed in CDataTable::RestoreDB."});
  EXPECT_TRUE(table == before);
}

TEST_F(DataTablesTest, StoringWritesTheTableIntoTheCallersRow) {
  CDataTable table;
  table.dataText = "1 1\n2 4\n";
  table.above = 7;
  table.below = -7;
  table.useAbove = 0;
  table.useBelow = 1;
  table.order = 2;
  table.title = "not written";
  table.tableID = 55;
  common::CDataTableSet& set = Set();
  // The caller opens the set, starts the new row and fills in the parent. StoreDataTable then
  // writes the table's fields into that pending row, completes it and closes the set.
  set.Open();
  set.AddNew();
  set.m_ParentID = 41;
  StoreDataTable(table);
  EXPECT_FALSE(set.IsOpen());
  // The new row has ID 2, not the table's own 55, and its title is null, which ifnull makes
  // visible. The text column holds line breaks, so this one row spans several output lines.
  EXPECT_EQ(Rows("SELECT ID, data_text, above, below, [order], [use above], [use below], ParentID, "
                 "ifnull(title, 'null') FROM DataTable WHERE ParentID = 41;"),
            "2,1 1\n2 4\n,7.0,-7.0,2,0,1,41,null\n");

  // Read back by its row, the stored table equals the one stored but for its title and row ID.
  CDataTable back;
  // Restoring leaves the title alone but sets tableID to the row's 2. Both are evened out by hand
  // so that the comparison tests the remaining fields.
  back.title = table.title;
  ASSERT_TRUE(RestoreDataTable(back, 2, false));
  table.tableID = 2;
  EXPECT_TRUE(back == table);
}

TEST(DataTableCopies, ACopyEqualsTheOriginalAndTheArchiveFormIsEmpty) {
  CDataTable table;
  table.dataText = "0 1\n";
  table.title = "T";
  table.above = 1.5;
  table.below = -2;
  table.useAbove = 1;
  table.order = 3;
  table.spare = 9;
  table.tableID = 12;
  const CDataTable copy(table);
  EXPECT_TRUE(copy == table);
  CDataTable assigned;
  assigned = table;
  EXPECT_TRUE(assigned == table);
  // Clone returns a new object that belongs to the caller, typed as the list element base, hence
  // the cast before comparing.
  std::unique_ptr<skemora::CElementInList> clone(table.Clone());
  EXPECT_TRUE(*static_cast<CDataTable*>(clone.get()) == table);
  assigned.title = "other";
  EXPECT_FALSE(assigned == table);

  // The array starts with three bytes, so finding it empty shows that storing discards the old
  // contents. Loading from the empty array then leaves a table equal to a new one.
  CByteArrayFile::ByteArray array{1, 2, 3};
  StoreThroughArray(table, array);
  EXPECT_TRUE(array.empty());
  CDataTable loaded;
  LoadThroughArray(loaded, array);
  EXPECT_TRUE(loaded == CDataTable());
}

}  // namespace
}  // namespace kettrin
