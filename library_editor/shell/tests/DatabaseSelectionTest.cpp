// Opening and selecting the parts database and the schema upgrade, on real SQLite files read
// back with the sqlite3 tool.
#include "KettrinAppFixture.h"
#include "common/PartsSchema.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"

namespace kettrin_test {
namespace {

namespace db = platform::db;
using platform::testing::Messages;

// Runs the application's Select Database command on files of a known state, then compares the
// messages, the open database, the profile and the file's content. MakeDatabase builds a file with
// the schema code and can cut it down with SQL to stand for an older release. SelectAfterStart
// starts the application first, empties the message log and queues the path, because the scripted
// dialog takes its answer from that queue when the command asks. Reading files with the sqlite3
// tool keeps those checks apart from the application's own connection.
class DatabaseSelection : public KettrinAppTest {
 protected:
  // A database made by the schema code, then run through the given SQL.
  fs::path MakeDatabase(const std::string& name, const std::string& sql = {}) {
    const fs::path path = root / name;
    {
      // The block ends the Database object's life before the sqlite3 tool opens the same file
      // below.
      db::Database d;
      common::CreatePartsDatabase(d, path.string());
    }
    if (!sql.empty()) {
      // A database of an older release has none of the stored queries over the later items.
      std::string views;
      // The views go first, in the same script as the caller's SQL: SQLite checks the remaining
      // schema on ALTER TABLE DROP COLUMN and refuses it while a view names a table or column that
      // is gone.
      std::istringstream names(Sqlite(path, "SELECT name FROM sqlite_master WHERE type = 'view';"));
      for (std::string name; std::getline(names, name);) views += "DROP VIEW \"" + name + "\"; ";
      const std::string out = Sqlite(path, views + sql);
      // Sqlite puts the tool's error output into its result, so an empty answer means the script
      // ran without complaint. The SQL given must therefore print nothing itself: a SELECT that
      // returns a row would fail here.
      EXPECT_EQ(out, "") << sql;
    }
    return path;
  }
  // Started on the starter copy, then the file chosen through Select Database.
  void SelectAfterStart(const fs::path& path) {
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    Messages().Clear();
    chosen.push_back(path.string());
    app->OnSelectDatabase();
  }
};

TEST_F(DatabaseSelection, AReadOnlyFileOpensWithTheNoticeAndTheProfileNamesIt) {
  const fs::path file = MakeDatabase("readonly.mdb");
  // ProtectFile also records the path for TearDown, which lifts the protection so that a later run
  // can clear the folder.
  if (!ProtectFile(file)) GTEST_SKIP() << "cannot make a read-only file here";
  SelectAfterStart(file);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Database opened in read-only mode"});
  ASSERT_NE(app->GetDatabase(), nullptr);
  EXPECT_TRUE(app->GetDatabase()->IsReadOnly());
  EXPECT_EQ(app->GetDatabasePath(), file.string());
  EXPECT_EQ(Profile().GetString(kDb, "fileName"), file.string());
}

TEST_F(DatabaseSelection, AFileThatIsNotADatabaseIsReportedAndNothingChanges) {
  const fs::path text = root / "notes.txt";
  std::ofstream(text) << "a text file\n";
  Start();
  db::Database* before = app->GetDatabase();
  ASSERT_NE(before, nullptr);
  Messages().Clear();
  chosen.push_back(text.string());
  app->OnSelectDatabase();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Unrecognized database format '" + text.string() + "'.   (3343)");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  // An equal pointer shows that the old object was kept, not that it is still open, so the next
  // line checks that too.
  EXPECT_EQ(app->GetDatabase(), before);
  EXPECT_TRUE(app->GetDatabase()->IsOpen());
  EXPECT_EQ(app->GetDatabasePath(), database.string());
  EXPECT_EQ(Profile().GetString(kDb, "fileName"), database.string());
  for (common::CRecordSetBase* set : app->Sets().All()) EXPECT_EQ(set->GetDatabase(), before);
  EXPECT_EQ(ReadWhole(text), "a text file\n");
}

TEST_F(DatabaseSelection, CancellingTheDialogChangesNothing) {
  Start();
  db::Database* before = app->GetDatabase();
  // With nothing queued the scripted dialog returns no answer, which is Cancel. The single request
  // counted next also shows that the start itself asked for no file.
  app->OnSelectDatabase();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].initialName, database.string());
  EXPECT_EQ(app->GetDatabase(), before);
}

TEST_F(DatabaseSelection, AnOlderDatabaseGetsTheMissingTablesAndColumnsOfTheSchema) {
  const fs::path file = MakeDatabase(
      "older.mdb", "DROP TABLE \"AD Model Map\"; DROP TABLE \"Eagle Pin Map\"; "
                   "ALTER TABLE Parts DROP COLUMN eagleCat;");
  // Proves the two tables are really gone; otherwise the comparison after the upgrade could pass
  // without one.
  ASSERT_EQ(Sqlite(file, "SELECT count(*) FROM sqlite_master WHERE name IN ('AD Model Map', 'Eagle Pin Map');"), "0\n");
  {
    // The same tables, as the schema makes them.
    const fs::path fresh = MakeDatabase("fresh.mdb");
    SelectAfterStart(file);
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    for (const char* table : {"AD Model Map", "Eagle Pin Map"}) {
      const std::string schema = std::string(".schema \"") + table + "\"";
      EXPECT_EQ(Sqlite(file, schema), Sqlite(fresh, schema)) << table;
      // Two empty answers would be equal as well, so the schema text must also be there.
      EXPECT_NE(Sqlite(file, schema), "") << table;
    }
  }
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM pragma_table_info('Parts') WHERE name = 'eagleCat';"), "1\n");
  EXPECT_EQ(Sqlite(file, "SELECT name FROM pragma_table_info('Eagle Pin Map') WHERE name LIKE 'partner%' ORDER BY name;"),
            "partner_name\npartner_package\n");
  EXPECT_EQ(app->GetDatabasePath(), file.string());
}

TEST_F(DatabaseSelection, ADatabaseWithoutPackagesIsWarnedAboutAndStillUpgraded) {
  const fs::path file =
      MakeDatabase("v21.mdb", "DROP TABLE packages; DROP TABLE \"DevicePartMap\"; "
                              "ALTER TABLE Parts DROP COLUMN IsNotDevice;");
  SelectAfterStart(file);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"This is the version 2.1 or previous style database.  Please "
                                     "choose an earlier style database"});
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM sqlite_master WHERE name = 'DevicePartMap';"), "1\n");
  EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM pragma_table_info('Parts') WHERE name = 'IsNotDevice';"), "1\n");
}

TEST_F(DatabaseSelection, AnUpToDateDatabaseIsLeftAsItIsAndNothingIsShown) {
  const fs::path file = MakeDatabase("current.mdb");
  const std::string before = Sqlite(file, ".dump");
  SelectAfterStart(file);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Sqlite(file, ".dump"), before);
}

TEST_F(DatabaseSelection, AReadOnlyOlderDatabaseShowsOneErrorAndIsUnchanged) {
  const fs::path file = MakeDatabase("oldro.mdb", "DROP TABLE \"AD Model Map\"; DROP TABLE PackageNew;");
  const std::string before = ReadWhole(file);
  if (!ProtectFile(file)) GTEST_SKIP() << "cannot make a read-only file here";
  SelectAfterStart(file);
  // Two tables are missing, yet two messages are expected in total: the read-only notice and a
  // single error, not one error for each table.
  ASSERT_EQ(Messages().messages.size(), 2u) << ::testing::PrintToString(Messages().Texts());
  EXPECT_EQ(Messages().messages[0].text, "Database opened in read-only mode");
  EXPECT_NE(Messages().messages[1].text.find("   ("), std::string::npos) << Messages().messages[1].text;
  EXPECT_EQ(ReadWhole(file), before);
  ASSERT_NE(app->GetDatabase(), nullptr);
  EXPECT_EQ(app->GetDatabasePath(), file.string());
}

TEST_F(DatabaseSelection, SelectingTheCurrentFileAgainReopensItAndFindsNothingToUpgrade) {
  Start();
  const std::string before = Sqlite(database, ".dump");
  // Opening the file again must not load the model types on top of those already held; an equal
  // count before and after shows it.
  const std::size_t types = kettrin::KettrinContext::Get().modelTypes.TypeNames().size();
  Messages().Clear();
  chosen.push_back(database.string());
  app->OnSelectDatabase();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(app->GetDatabase(), nullptr);
  EXPECT_TRUE(app->GetDatabase()->IsOpen());
  EXPECT_EQ(Sqlite(database, ".dump"), before);
  EXPECT_EQ(kettrin::KettrinContext::Get().modelTypes.TypeNames().size(), types);
  // Compared with the database open now, not with a pointer taken before, since reopening may
  // replace the object.
  for (common::CRecordSetBase* set : app->Sets().All()) EXPECT_EQ(set->GetDatabase(), app->GetDatabase());
}

}  // namespace
}  // namespace kettrin_test
