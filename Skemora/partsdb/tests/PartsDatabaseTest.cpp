/*
 * Tests the life of the connection to the parts database: where its path comes from, opening,
 * switching, choosing by dialog, closing, and bringing older files up to date. Most tests prepare
 * a file in the test's own directory, often removing columns or tables through a separate handle,
 * and then let pdb open it. They check the shared record sets, the stored path and the recorded
 * messages. SetDatabase stays silent about a file it cannot open and adds missing columns, while
 * OpenDatabaseFile leaves the columns alone. A failed switch must leave the earlier connection
 * working.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "PartsDbFixture.h"
#include "platform/DbCondition.h"
#include "platform/Files.h"
#include "skemora/PartsLookups.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

// Makes a file that can be read but not written, also for root (immutable flag). False when
// the file system does not allow it.
bool MakeReadOnly(const std::string& path) {
  // Root may write in spite of the mode bits, so for root the immutable flag is needed as well. An
  // immutable file cannot be deleted either, so callers must call MakeWritable before the file is
  // cleaned up.
  if (::chmod(path.c_str(), 0444) != 0) return false;
  if (::geteuid() != 0) return true;
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  // The present flags are read first and the new one is added to them, so the others survive. If
  // reading fails, ok is false and nothing is written.
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags |= FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// Goes in the reverse order of MakeReadOnly: the flag has to go first, because chmod fails on an
// immutable file. The flags are written back only if the bit was set, so an ordinary user never
// attempts that privileged call.
void MakeWritable(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  ::chmod(path.c_str(), 0644);
}

// The file exists and is not empty, but it does not begin with a database header. That is a
// different failure from a missing file.
std::string GarbageFile(const std::string& dir) {
  std::string path = dir + "/broken.mdb";
  platform::AtomicWriteFile(path, std::string(4096, 'z'));
  return path;
}

// True when the connection answers a query through its shared Parts set.
bool Answers(CPartsDatabase& pdb) {
  // An empty slot counts as no answer. An exception from Open is not caught here and fails the
  // calling test.
  CParts* parts = pdb.GetPartsSet();
  if (!parts) return false;
  // The set is shared, so a filter left by an earlier user would still apply.
  parts->m_filter = {};
  parts->Open();
  // Read before Close, after which it would be false in any case.
  bool ok = parts->IsOpen();
  parts->Close();
  return ok;
}

using PartsDatabaseTest = PartsDbTest;

// Without an entry in the profile the path falls back to parts.mdb in the given directory. The
// entry is written before the second object is made, which then takes its path from there.
TEST_F(PartsDatabaseTest, StartsWithoutConnectionAndThePathFromTheProfile) {
  EXPECT_FALSE(pdb->IsConnected());
  EXPECT_EQ(pdb->GetDatabasePath(), dir + "/parts.mdb");
  for (CPartsRecordset* rs : pdb->SharedRecordsets()) EXPECT_EQ(rs, nullptr);
  platform::Settings(dir + "/app.ini")
      .SetString("Datasource DAO 2001", "fileName", "/data/lib.mdb");
  CPartsDatabase other(platform::Settings(dir + "/app.ini"), platform::Settings(dir + "/win.ini"),
                       dir);
  EXPECT_EQ(other.GetDatabasePath(), "/data/lib.mdb");
}

TEST_F(PartsDatabaseTest, SetDatabaseConnectsAndFillsEverySlotInOrder) {
  std::string path = Connect();
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_TRUE(Messages().messages.empty());
  auto sets = pdb->SharedRecordsets();
  // Position i names the class in slot i. The loop below runs over the slots and indexes this list
  // with the same i, so a new slot needs its name here at the same place.
  const char* expected[] = {"CParts",
                            "CSimModSet",
                            "CPrimModSet",
                            "CPackageNewSet",
                            "CPackageAliasSet",
                            "CManufacturerSet",
                            "CSymbSet",
                            "CPinSet",
                            "CTextSet",
                            "CGraphObjectSet",
                            "CGraphicObjectsConditional",
                            "CPolySet",
                            "CPolyPtSet",
                            "CCategoryName",
                            "CCategoryRelation",
                            "CCatTreeTop",
                            "CCategoryTableSet",
                            "CEaglePartPinMapSet",
                            "CMapPkgPinsSet",
                            "CGrpSet",
                            "CDevicePartMapSet",
                            "CADmodelMapSet",
                            "CDigitalLibrarySet",
                            "CSpiceModSet",
                            "CPins",
                            "CParmValueSet",
                            "CParmDefnSet",
                            "CParamSubSet",
                            "CParamSubDefnSet",
                            "CPartPinSet",
                            "CTechModelTypeSet",
                            "CSubTextSet",
                            "CDevModelTypeSet",
                            "CModelPropSet",
                            "CFileBasedSubcktSet",
                            "CDigModelPinSet",
                            "CDataTableSet"};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // Fatal on purpose, because the next lines dereference the pointer.
    ASSERT_NE(sets[i], nullptr) << i;
    EXPECT_STREQ(sets[i]->GetClassName(), expected[i]);
    EXPECT_EQ(sets[i]->GetDatabase(), pdb->GetDatabase());
    // Connecting creates the sets but does not open them; each user opens the one it needs.
    EXPECT_FALSE(sets[i]->IsOpen());
  }
  EXPECT_EQ(pdb->GetAutomationPath(), path);
  // The system profile gets a copy of the path.
  EXPECT_EQ(platform::Settings(dir + "/win.ini").GetString("Datasource DAO 2001", "fileName"),
            path);
}

TEST_F(PartsDatabaseTest, SetDatabaseWithTheSamePathOpensOnce) {
  std::string path = Connect();
  db::Database* first = pdb->GetDatabase();
  CParts* firstParts = pdb->GetPartsSet();
  int refreshes = 0;
  // Starts as true, so that the false expected below can only come from the callback.
  bool lastChanged = true;
  pdb->onDatabaseRefresh = [&](bool changed) {
    ++refreshes;
    lastChanged = changed;
  };
  EXPECT_TRUE(pdb->SetDatabase(path));
  // The same path keeps the database and its sets, so pointers held by callers stay valid. The
  // refresh callback still runs, with false for "not changed".
  EXPECT_EQ(pdb->GetDatabase(), first);
  EXPECT_EQ(pdb->GetPartsSet(), firstParts);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(lastChanged);

  // The same file under a name in other letter case is another path: it is opened anew.
  std::string upper = dir + "/PARTS.mdb";
  // The link makes the second spelling reach the same file even where file names are
  // case-sensitive.
  std::filesystem::create_symlink(path, upper);
  EXPECT_TRUE(pdb->SetDatabase(upper));
  EXPECT_NE(pdb->GetDatabase(), first);
  EXPECT_TRUE(lastChanged);
  EXPECT_TRUE(Answers(*pdb));
}

// Two kinds of failure are tried: a file that is no database and a path that does not exist. Both
// just return false, unlike ChooseDatabase, which reports to the user.
TEST_F(PartsDatabaseTest, SetDatabaseFailureIsSilentAndKeepsThePreviousConnection) {
  Connect();
  db::Database* first = pdb->GetDatabase();
  const std::string stored = pdb->GetAutomationPath();
  EXPECT_FALSE(pdb->SetDatabase(GarbageFile(dir)));
  EXPECT_FALSE(pdb->SetDatabase(dir + "/missing.mdb"));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(pdb->GetDatabase(), first);
  // The stored path must not move to a file that could not be opened, or the next start would look
  // there.
  EXPECT_EQ(pdb->GetAutomationPath(), stored);
  EXPECT_TRUE(Answers(*pdb));
}

TEST_F(PartsDatabaseTest, ReadOnlyFileConnectsWithTheNotice) {
  std::string path = NewPartsFile(dir, "ro.mdb");
  if (!MakeReadOnly(path)) GTEST_SKIP() << "cannot make a read-only file here";
  // The result is kept and checked after MakeWritable: a failing ASSERT leaves the test at once
  // and would leave a file behind that cannot be deleted.
  bool opened = pdb->OpenDatabaseFile(path);
  MakeWritable(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Database opened in read-only mode"});
  // Still true although the file is writable again by now: the mode was settled when the file was
  // opened.
  EXPECT_TRUE(pdb->GetDatabase()->IsReadOnly());
  EXPECT_EQ(pdb->GetDatabasePath(), path);
  EXPECT_TRUE(Answers(*pdb));
}

TEST_F(PartsDatabaseTest, ReadOnlyOldFileThroughSetDatabaseConnectsWithoutAddingColumns) {
  std::string path = NewPartsFile(dir, "ro.mdb");
  {
    // The handle lives in a block of its own, so it is closed before the file is made read-only
    // and opened by pdb.
    db::Database d;
    common::OpenPartsDatabase(d, path);
    d.DropField("Parts", "eagleCat");
  }
  if (!MakeReadOnly(path)) GTEST_SKIP() << "cannot make a read-only file here";
  pdb->SetDatabase(path);
  MakeWritable(path);
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Database opened in read-only mode"});
  // The full table has 21 columns. One was dropped and cannot be added to a read-only file, which
  // leaves 20.
  EXPECT_EQ(Db().Columns("Parts").size(), 20u);
  // Sets whose columns are all there read; the Parts set needs the missing column.
  EXPECT_NO_THROW(pdb->GetSymbSet()->Open());
  EXPECT_THROW(pdb->GetPartsSet()->Open(), db::DbError);
}

// Columns that the sets read only where they are: an older file gets them when it opens, and a
// read-only one still reads its rows without them.
TEST_F(PartsDatabaseTest, AnOlderFileGetsTheOptionalColumnsAndAReadOnlyOneStillReadsItsRows) {
  // The last member picks the shared set that reads the table. It is a plain function pointer, so
  // the lambdas in the list must not capture anything.
  struct Case {
    const char* table;
    const char* column;
    CPartsRecordset* (*set)(CPartsDatabase&);
  };
  const Case cases[] = {
      {"Symbols", "DeMorgan symbol", [](CPartsDatabase& p) -> CPartsRecordset* { return p.GetSymbSet(); }},
      {"Parts", "library Name", [](CPartsDatabase& p) -> CPartsRecordset* { return p.GetPartsSet(); }},
  };
  for (const Case& c : cases) {
    // Looks at the file that pdb has open, so it tells about this case only after SetDatabase.
    const auto has = [&] {
      for (const auto& col : Db().Columns(c.table))
        if (col.name == c.column) return true;
      return false;
    };
    for (const bool readOnly : {false, true}) {
      SCOPED_TRACE(std::string(c.column) + (readOnly ? ", read-only" : ", writable"));
      // Every combination gets a file name of its own, such as Symbols-old.mdb and
      // Symbols-old-ro.mdb. With a repeated path SetDatabase would keep the open connection and
      // the case would test nothing.
      const std::string path =
          NewPartsFile(dir, std::string(c.table) + (readOnly ? "-old-ro.mdb" : "-old.mdb"));
      {
        db::Database d;
        common::OpenPartsDatabase(d, path);
        d.DropField(c.table, c.column);
      }
      // A skip ends the whole test, not just this round of the loop.
      if (readOnly && !MakeReadOnly(path)) GTEST_SKIP() << "cannot make a read-only file here";
      pdb->SetDatabase(path);
      if (readOnly) MakeWritable(path);
      ASSERT_TRUE(pdb->IsConnected());
      // The writable file has gained the column, the read-only one still lacks it.
      EXPECT_EQ(has(), !readOnly);
      // The set binds no such column: it reads either way.
      EXPECT_NO_THROW(c.set(*pdb)->Open());
      // Closes only an open set, since a failed expectation above lets the loop go on with the set
      // closed.
      c.set(*pdb)->CloseIfOpen();
    }
  }
}

TEST_F(PartsDatabaseTest, ChoosingAnUnopenableFileReportsAndKeepsThePreviousDatabase) {
  std::string good = Connect();
  pdb->OnSelectDatabase();  // no chooser: like Cancel
  db::Database* first = pdb->GetDatabase();
  std::string broken = GarbageFile(dir);
  // The chooser copies the request here so that its fields can be checked after the call.
  DatabaseFileRequest asked;
  pdb->SetFileChooser([&](const DatabaseFileRequest& r) {
    asked = r;
    return std::optional<std::string>(broken);
  });
  EXPECT_FALSE(pdb->ChooseDatabase());
  EXPECT_EQ(asked.defaultExtension, "mdb");
  EXPECT_EQ(asked.filter, "database (*.mdb)|*.mdb|All Files (*.*)|*.*||");
  // The dialog starts at the connected file.
  EXPECT_EQ(asked.initialName, dir + "/parts.mdb");
  // Two messages in this order: the engine's error with the offer of help, then the program's own.
  // The call without a chooser must not have added a third.
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().messages[0].text, "Unrecognized database format '" + broken +
                                             "'.   (3343)\n\nWould you like to see help?");
  EXPECT_EQ(Messages().messages[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(Messages().messages[1].text,
            "Failed to open database.  If you are running the program in 'guest' mode, then please "
            "login with "
            "better permissions.");
  EXPECT_EQ(pdb->GetDatabase(), first);
  EXPECT_TRUE(Answers(*pdb));
  // The rejected choice does not replace the path of the database still in use.
  EXPECT_EQ(pdb->GetDatabasePath(), dir + "/parts.mdb");
  (void)good;
}

TEST_F(PartsDatabaseTest, SelectDatabaseCommandStoresTheChosenPath) {
  std::string path = NewPartsFile(dir, "other.mdb");
  pdb->SetFileChooser([&](const DatabaseFileRequest&) { return std::optional<std::string>(path); });
  pdb->OnSelectDatabase();
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_EQ(pdb->GetDatabasePath(), path);
  // A new Settings object reads the entry from the file, so this checks what was really written.
  EXPECT_EQ(platform::Settings(dir + "/app.ini").GetString("Datasource DAO 2001", "fileName"),
            path);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PartsDatabaseTest, CancelWhileNotConnectedOffersAnEmptyName) {
  DatabaseFileRequest asked;
  // A marker that is not empty: it tells an empty name passed by the request from a chooser that
  // was never called.
  asked.initialName = "unset";
  pdb->SetFileChooser([&](const DatabaseFileRequest& r) {
    asked = r;
    return std::optional<std::string>();
  });
  EXPECT_FALSE(pdb->ChooseDatabase());
  EXPECT_EQ(asked.initialName, "");
  // At the start the path came from the profile; after a cancelled choice without a connection it
  // is empty.
  EXPECT_EQ(pdb->GetDatabasePath(), "");
  EXPECT_FALSE(pdb->IsConnected());
}

TEST_F(PartsDatabaseTest, CloseDatabaseEmptiesEverySlotAndSetDatabaseConnectsAgain) {
  std::string path = Connect();
  pdb->CloseDatabase();
  EXPECT_FALSE(pdb->IsConnected());
  // Pointers to the sets must not be kept across a close. The slots are empty, and connecting
  // again fills them anew.
  for (CPartsRecordset* rs : pdb->SharedRecordsets()) EXPECT_EQ(rs, nullptr);
  pdb->CloseDatabase();  // nothing to do
  // The same path as before is opened again here: the shortcut for an unchanged path applies only
  // while connected.
  pdb->SetDatabase(path);
  EXPECT_TRUE(pdb->IsConnected());
  EXPECT_TRUE(Answers(*pdb));
}

TEST_F(PartsDatabaseTest, CloseSharedRecordsetsKeepsTheFiveLongLivedSetsOpen) {
  Connect();
  // All sets are opened first, so that a closed one afterwards was closed by the call and not
  // simply never opened.
  for (CPartsRecordset* rs : pdb->SharedRecordsets()) rs->Open();
  pdb->CloseSharedRecordsets();
  for (CPartsRecordset* rs : pdb->SharedRecordsets()) {
    // Kept sets are recognised by pointer, and every other slot has to be closed. A further
    // long-lived set must be added to this list.
    bool keep = rs == pdb->GetParmDefnSet() || rs == pdb->GetADmodelMapSet() ||
                rs == pdb->GetEaglePartPinMapSet() || rs == pdb->GetDevicePartMapSet() ||
                rs == pdb->GetMapPkgPinsSet();
    EXPECT_EQ(rs->IsOpen(), keep) << rs->GetClassName();
  }
}

TEST_F(PartsDatabaseTest, ReportOfAStatusCode) {
  // The low 16 bits, 0x0BB9, are code 3001; the next part, 0x00A, is facility 10; the top bit
  // gives severity 1. Read as a signed number the whole value is 2148142009 - 4294967296 =
  // -2146825287.
  ReportDaoException(static_cast<std::int32_t>(0x800A0BB9u));
  EXPECT_EQ(Messages().Last().text,
            "ERROR:CDaoException\n\nSCODE_CODE\t\t=3001\nSCODE_FACILITY\t=10\nSCODE_SEVERITY\t=1\n"
            "ResultFromScode\t=-2146825287\n");
}

// ---- columns older databases lack

struct OldSchemaCase {
  // The two lists of dropped columns make the old file; the remaining members say what it must
  // look like after SetDatabase.
  std::vector<const char*> eagleDropped;
  std::vector<const char*> partsDropped;
  std::vector<std::string> eagleAfter;  // the last columns of [Eagle Pin Map] afterwards
  // Counts all columns of Parts, not just the added ones.
  int partsFieldsAfter;
};

// Joins the database fixture with the parameter interface, so that a test has both pdb and
// GetParam().
class EnsureSchemaColumnsTest : public PartsDbTest,
                                public ::testing::WithParamInterface<OldSchemaCase> {};

TEST_P(EnsureSchemaColumnsTest, SetDatabaseAddsTheMissingTextColumns) {
  const OldSchemaCase& c = GetParam();
  std::string path = NewPartsFile(dir, "old.mdb");
  {
    db::Database d;
    common::OpenPartsDatabase(d, path);
    // Runs in a block of its own so that this handle is closed before pdb opens the file.
    for (const char* f : c.eagleDropped) d.DropField("Eagle Pin Map", f);
    for (const char* f : c.partsDropped) d.DropField("Parts", f);
  }
  pdb->SetDatabase(path);
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  auto eagle = Db().Columns("Eagle Pin Map");
  std::vector<std::string> tail;
  // The first five columns are skipped; from index 5 on stand the two partner columns. An added
  // column goes to the end, so a case that drops only partner_name would need the names in the
  // other order.
  for (std::size_t i = 5; i < eagle.size(); ++i) tail.push_back(eagle[i].name);
  EXPECT_EQ(tail, c.eagleAfter);
  EXPECT_EQ(Db().Columns("Parts").size(), static_cast<std::size_t>(c.partsFieldsAfter));
  // The sizes are checked whether the column was just added or was there before, so both ways must
  // agree on 50 here and on 25 for the partner columns.
  for (const auto& col : Db().Columns("Parts"))
    if (col.name == "eagleCat" || col.name == "library Name") {
      EXPECT_EQ(col.size, 50);
    }
  for (const auto& col : eagle)
    if (col.name.rfind("partner_", 0) == 0) {
      EXPECT_EQ(col.size, 25);
    }
  // The record sets that bind the new columns open.
  pdb->GetEaglePartPinMapSet()->Open();
  pdb->GetPartsSet()->Open();
}

// The cases cover columns missing in both tables, in one table, half of a pair, and none at all.
// In the second, 21 - 2 + 2 gives 21 again; in the last, the upgrade has to leave the table as it
// is.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnsureSchemaColumnsTest,
    ::testing::Values(
        OldSchemaCase{{"partner_name", "partner_package"},
                      {"eagleCat"},
                      {"partner_name", "partner_package"},
                      21},
        OldSchemaCase{{}, {"eagleCat", "library Name"}, {"partner_name", "partner_package"}, 21},
        OldSchemaCase{{"partner_package"}, {}, {"partner_name", "partner_package"}, 21},
        OldSchemaCase{{}, {}, {"partner_name", "partner_package"}, 21}));

// A table with a column of its own still gets the missing ones; one that has them stays.
TEST_F(PartsDatabaseTest, TablesWithColumnsOfTheirOwnStillGetTheMissingOnes) {
  std::string path = NewPartsFile(dir, "old.mdb");
  {
    db::Database d;
    common::OpenPartsDatabase(d, path);
    d.DropField("Parts", "eagleCat");
    d.DropField("Eagle Pin Map", "partner_name");
    d.DropField("Eagle Pin Map", "partner_package");
    // With this extra column Parts has 21 - 1 + 1 = 21 columns, as many as a complete table.
    // Missing columns therefore have to be found by name and not by count.
    db::FieldInfo extra;
    extra.name = "local notes";
    extra.type = static_cast<int>(db::FieldType::Text);
    d.AddField("Parts", extra);
    d.AddField("Eagle Pin Map", extra);
  }
  pdb->SetDatabase(path);
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_TRUE(Messages().messages.empty());
  // cid counts from 0, so this lists what follows the first five columns: the file's own column
  // first, then the added ones in the order they were added.
  EXPECT_EQ(SqlRows(path, "SELECT name FROM pragma_table_info('Eagle Pin Map') WHERE cid >= 5"),
            "local notes\npartner_name\npartner_package\n");
  // Dropping one of 21 columns leaves 0 to 19, so the extra column is number 20 and the restored
  // one number 21.
  EXPECT_EQ(SqlRows(path, "SELECT name FROM pragma_table_info('Parts') WHERE cid >= 20"),
            "local notes\neagleCat\n");
  pdb->GetEaglePartPinMapSet()->Open();

  // Closing first makes SetDatabase really open the file again. Identical schema text afterwards
  // shows that a second upgrade adds nothing.
  const std::string before = SqlRows(path, "SELECT sql FROM sqlite_master ORDER BY name");
  pdb->CloseDatabase();
  pdb->SetDatabase(path);
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_EQ(SqlRows(path, "SELECT sql FROM sqlite_master ORDER BY name"), before);
}

// The library editor's upgrade, which the control makes too: the later tables of an older file.
TEST_F(PartsDatabaseTest, AnOlderFileGetsTheLaterTablesWithTheSchemasColumns) {
  std::string path = NewPartsFile(dir, "old.mdb");
  // An untouched file serves as the model, so the expected definitions need not be repeated in the
  // test.
  const std::string fresh = NewPartsFile(dir, "fresh.mdb");
  // tbl_name is also filled for indexes, so those that belong to the three tables are compared
  // along with them.
  const std::string tables =
      "SELECT sql FROM sqlite_master WHERE tbl_name IN ('AD Model Map', 'DevicePartMap', "
      "'PackageAlias') ORDER BY name";
  {
    db::Database d;
    common::OpenPartsDatabase(d, path);
    // The views go first, so that none is left that refers to a dropped table. Their names are
    // quoted because they may contain spaces.
    for (const std::string& view : d.QueryNames()) d.ExecuteDefinition("DROP VIEW " + db::QuoteIdentifier(view));
    d.ExecuteDefinition("DROP TABLE \"AD Model Map\"");
    d.ExecuteDefinition("DROP TABLE \"DevicePartMap\"");
    d.ExecuteDefinition("DROP TABLE \"PackageAlias\"");
  }
  // Makes sure that the tables are really gone, so the match below can only come from SetDatabase.
  ASSERT_EQ(SqlRows(path, tables), "");
  pdb->SetDatabase(path);
  ASSERT_TRUE(pdb->IsConnected());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Last().text;
  EXPECT_EQ(SqlRows(path, tables), SqlRows(fresh, tables));
  pdb->GetADmodelMapSet()->Open();
  pdb->GetDevicePartMapSet()->Open();
}

TEST_F(PartsDatabaseTest, OpeningThroughTheDatabaseCommandsAddsNoColumns) {
  std::string path = NewPartsFile(dir, "old.mdb");
  {
    db::Database d;
    common::OpenPartsDatabase(d, path);
    d.DropField("Parts", "eagleCat");
  }
  // The counterpart of the SetDatabase tests: the file is writable, yet Parts stays at 21 - 1 = 20
  // columns, because this way of opening does not upgrade.
  ASSERT_TRUE(pdb->OpenDatabaseFile(path));
  EXPECT_EQ(Db().Columns("Parts").size(), 20u);
}

}  // namespace
