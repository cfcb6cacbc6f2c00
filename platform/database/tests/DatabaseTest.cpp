/*
 * Exercises opening, creating and changing database files, transactions, table definitions, and
 * the conversion of values and declared types. The tests that touch the disk use a temporary
 * directory, and two helpers read a file back, as raw bytes and as an SQL dump, so that its state
 * before and after an operation can be compared. Errors are checked with EXPECT_THROW where the
 * exception type is enough, and with a try block where the error code matters too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "DbTestUtil.h"
#include "platform/Files.h"

using namespace dbtest;
using db::Condition;

namespace {

// A failed read is recorded but does not stop the caller. EXPECT is used because ASSERT returns
// without a value and so cannot stand in a function that returns a string.
std::string ReadBytes(const std::string& path) {
  std::string out;
  EXPECT_TRUE(platform::ReadWholeFile(path, out));
  return out;
}

// The sqlite3 command-line tool's dump of a database file.
std::string CliDump(const std::string& path) {
  // The quotes make the shell pass a path with spaces as one argument.
  std::string cmd = "sqlite3 '" + path + "' .dump";
  FILE* p = popen(cmd.c_str(), "r");
  EXPECT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the tool and gives its exit status, so a missing sqlite3 tool fails here and
  // not only as an empty dump.
  EXPECT_EQ(pclose(p), 0);
  return out;
}

TEST(DatabaseTest, OpenRefusesMissingAndForeignFiles) {
  std::string dir = platform::testing::TempDir();
  db::Database d;
  try {
    d.Open(dir + "/missing.mdb");
    // FAIL() records the failure and returns, so an Open that does not throw cannot slip past the
    // check of the code in the handler.
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kFileNotFound);
  }
  // A failed Open leaves the object closed and usable: the same d is opened again below.
  EXPECT_FALSE(d.IsOpen());
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Open reads it.
  std::ofstream(dir + "/text.mdb")
      << "this is not a database, just some text that is long enough to look at\n";
  try {
    d.Open(dir + "/text.mdb", db::OpenMode::ReadOnly);
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kNotADatabase);
  }
  EXPECT_FALSE(d.IsOpen());
  // Opening never creates a file.
  EXPECT_THROW(d.Open(dir + "/missing.mdb", db::OpenMode::ReadOnly), db::DbError);
  std::string bytes;
  // Both the default mode and ReadOnly have been tried on this path by now.
  EXPECT_FALSE(platform::ReadWholeFile(dir + "/missing.mdb", bytes));
}

TEST(DatabaseTest, ReadOnlyOpenReadsAndRefusesWrites) {
  std::string path = platform::testing::TempDir() + "/ro.db";
  {
    // The block ends the writing set and database before the bytes are taken, so the comparison
    // starts from a closed file.
    db::Database d;
    d.Create(path);
    MakeModels(d);
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, "Models");
    AddModel(rs, "R1", "resistor");
  }
  std::string before = ReadBytes(path);
  db::Database d;
  d.Open(path, db::OpenMode::ReadOnly);
  EXPECT_TRUE(d.IsReadOnly());
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  EXPECT_EQ(rs.GetText("Name"), "R1");
  EXPECT_FALSE(rs.CanUpdate());
  try {
    // The refusal comes at Edit already, before a field can be set.
    rs.Edit();
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kReadOnly);
  }
  EXPECT_THROW(d.AddField("Models", Field("x", db::FieldType::Long)), db::DbError);
  // Closed before the last read, so that anything written by the close itself would show in the
  // comparison too.
  d.Close();
  EXPECT_EQ(ReadBytes(path), before);
}

// A store of several rows that fails half-way leaves the file exactly as it was.
TEST(DatabaseTest, FailedMultiRowStoreLeavesTheFileUnchanged) {
  std::string path = platform::testing::TempDir() + "/tx.db";
  db::Database d;
  d.Create(path);
  MakeModels(d);
  {
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, "Models");
    AddModel(rs, "keep", "first");
    AddModel(rs, "taken", "second");
  }
  // The bytes show a change anywhere in the file, while the dump shows the contents as a separate
  // program reads them.
  const std::string bytes = ReadBytes(path);
  const std::string dump = CliDump(path);

  // Edits one row and adds the others in one transaction. If a step throws, rs and then t are
  // destroyed, in reverse order of declaration, and t rolls back because Commit was not reached.
  auto store = [&](const std::vector<std::string>& names) {
    db::Transaction t(d);
    db::Recordset rs(&d);
    rs.m_filter = Condition::Eq("Name", "keep");
    rs.Open(db::OpenType::Dynaset, "Models");
    rs.Edit();
    rs.SetFieldValue("Description", "changed");
    rs.Update();
    for (const std::string& n : names)
      AddModel(rs, n, "new row");  // "taken" breaks the unique index
    t.Commit();
  };
  try {
    // The edit of "keep" and the rows "a" and "b" have gone through when "taken" hits the unique
    // index; "c" is not reached. Without the rollback, a changed description and two extra rows
    // would remain.
    store({"a", "b", "taken", "c"});
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kDuplicateKey);
  }
  EXPECT_EQ(d.TransactionDepth(), 0);
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(CliDump(path), dump);

  // The database stays usable, and a good store commits.
  store({"a", "b"});
  EXPECT_NE(CliDump(path), dump);
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  // The rows are keep, taken, a and b. The names a and b could be added only because the failed
  // store left neither behind.
  EXPECT_EQ(rs.GetRecordCount(), 4);
}

TEST(DatabaseTest, InnerTransactionsRollBackAlone) {
  std::string path = platform::testing::TempDir() + "/nest.db";
  db::Database d;
  d.Create(path);
  MakeModels(d);
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  {
    db::Transaction outer(d);
    AddModel(rs, "outer", "");
    {
      // Goes out of scope without a Commit, so its row is undone while the outer transaction stays
      // open and can still commit its own.
      db::Transaction inner(d);
      AddModel(rs, "inner", "");
      EXPECT_EQ(d.TransactionDepth(), 2);
    }  // rolled back
    outer.Commit();
  }
  // The rollback removed a row that rs itself had added, so the selection is run again before
  // counting.
  rs.Requery();
  EXPECT_EQ(rs.GetRecordCount(), 1);
  EXPECT_EQ(rs.GetText("Name"), "outer");
  // Both transactions have ended, so there is nothing left to commit.
  EXPECT_THROW(d.CommitTrans(), db::DbError);
}

TEST(DatabaseTest, DefinitionsCreateInspectAndExtendTables) {
  std::string path = platform::testing::TempDir() + "/def.db";
  db::Database d;
  d.Create(path);
  MakeModels(d);
  // Names are accepted in brackets and in any letter case; CanonicalName gives back the spelling
  // used at creation.
  EXPECT_TRUE(d.TableExists("[models]"));
  EXPECT_FALSE(d.QueryExists("Models"));
  EXPECT_EQ(d.CanonicalName("MODELS"), "Models");
  try {
    MakeModels(d);
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kTableExists);
  }
  auto cols = d.Columns("Models");
  // Fatal on failure, since the lines below index cols up to 6.
  ASSERT_EQ(cols.size(), 7u);
  EXPECT_EQ(cols[0].name, "id");
  EXPECT_TRUE(cols[0].primaryKey);
  EXPECT_TRUE(cols[0].autoIncrement);
  EXPECT_EQ(cols[1].type, db::FieldType::Text);
  EXPECT_EQ(cols[1].size, 50);
  EXPECT_EQ(cols[4].type, db::FieldType::Integer);
  // MakeModels gives this default as the text "-1". A text value does not equal a number, so the
  // check holds only if the default is read back as a number.
  EXPECT_EQ(cols[4].defaultValue, db::Value(-1));
  EXPECT_EQ(cols[5].type, db::FieldType::Memo);
  EXPECT_EQ(cols[6].type, db::FieldType::Boolean);

  // The apostrophes test the quoting of both the field name and the default text.
  d.AddField("Models", Field("Note's", db::FieldType::Text, 20, "it's"));
  EXPECT_EQ(d.Columns("Models").back().defaultValue, db::Value("it's"));
  try {
    // Field names clash without regard to letter case: NAME meets the existing Name.
    d.AddField("Models", Field("NAME", db::FieldType::Text));
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kFieldExists);
  }
  d.DropField("Models", "[Note's]");
  EXPECT_EQ(d.Columns("Models").size(), 7u);
  EXPECT_THROW(d.DropField("Models", "Note's"), db::DbError);
  d.DropTable("Models");
  EXPECT_FALSE(d.TableExists("Models"));
  EXPECT_THROW(d.DropTable("Models"), db::DbError);
}

TEST(DatabaseTest, DefinitionsRolledBackLeaveTheCatalogue) {
  std::string path = platform::testing::TempDir() + "/rb.db";
  db::Database d;
  d.Create(path);
  {
    db::Transaction t(d);
    MakeModels(d);
    EXPECT_TRUE(d.TableExists("Models"));
    EXPECT_EQ(d.Indexes("Models").size(), 3u);
  }
  // d has already reported the table as present, so its answers must go back along with the file.
  EXPECT_FALSE(d.TableExists("Models"));
  EXPECT_THROW(d.Columns("Models"), db::DbError);
  // Creating the table again succeeds only if the rollback left neither the table nor its indexes
  // behind.
  MakeModels(d);
  d.AddField("Models", Field("extra", db::FieldType::Double));
  EXPECT_EQ(d.Columns("Models").back().name, "extra");
}

// Each type and size is turned into its declared text and parsed back. TEXT(50) carries its size
// and gives 50; a text without a number gives 0.
TEST(DatabaseTest, DeclaredTypesRoundTrip) {
  struct Case {
    db::FieldType type;
    std::int64_t size;
    const char* declared;
  } cases[] = {
      {db::FieldType::Boolean, 0, "BOOLEAN"},  {db::FieldType::Byte, 0, "TINYINT"},
      {db::FieldType::Integer, 0, "SMALLINT"}, {db::FieldType::Long, 0, "INTEGER"},
      {db::FieldType::Double, 0, "DOUBLE"},    {db::FieldType::DateTime, 0, "DATETIME"},
      {db::FieldType::Text, 50, "TEXT(50)"},   {db::FieldType::Text, 0, "TEXT"},
      {db::FieldType::Memo, 0, "LONGTEXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db::DeclaredType(c.type, c.size), c.declared);
    db::FieldType t;
    std::int64_t size;
    db::ParseDeclaredType(c.declared, t, size);
    EXPECT_EQ(t, c.type) << c.declared;
    EXPECT_EQ(size, c.size) << c.declared;
  }
}

TEST(DatabaseTest, DatesAndValueConversions) {
  db::DateTime d;
  EXPECT_EQ(d.ToText(), "1899-12-30 00:00:00");
  ASSERT_TRUE(db::DateTime::FromText("2024-02-29 13:05:09", d));
  EXPECT_EQ(d.ToText(), "2024-02-29 13:05:09");
  EXPECT_TRUE(db::DateTime::FromText("2024-02-29", d));
  // Month 13 is refused, not carried over into the next year.
  EXPECT_FALSE(db::DateTime::FromText("2024-13-01", d));
  EXPECT_FALSE(db::DateTime::FromText("yesterday", d));
  // Text converts by its leading number, so "42abc" gives 42. "1.5e3" is read as a real first and
  // gives 1500, not the 1 before the point.
  EXPECT_EQ(db::Value("42abc").AsInt64(), 42);
  EXPECT_EQ(db::Value("1.5e3").AsInt64(), 1500);
  // The fraction is cut off, not rounded: 2.75 gives 2.
  EXPECT_EQ(db::Value(2.75).AsInt64(), 2);
  EXPECT_EQ(db::Value(0.1).AsText(), "0.1");
  EXPECT_EQ(db::Value().AsText(), "");
  // Integers and reals compare by their number, but text is not converted for a comparison.
  EXPECT_TRUE(db::Value(3) == db::Value(3.0));
  EXPECT_FALSE(db::Value("3") == db::Value(3));
}

}  // namespace
