/*
 * Checks the parts database schema from several sides: as a text dump compared with a golden file,
 * through the sqlite3 command line tool, and through the behaviour of its defaults, unique names,
 * stored queries and computed indexes. The fixture creates a new database file for each test, and
 * Add fills it with rows whose returned ids link one table to another. Later tests drop items and
 * let AddMissingSchemaItems restore them, or close and reopen the file. A separate test at the end
 * cuts a filled database at many lengths and reads what is left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "common/PartsSchema.h"
#include "platform/Files.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using db::Condition;

// Returns what the command writes to standard output. The exit status is dropped and a failed
// popen gives an empty string, so a missing tool shows up as a mismatch in the caller's
// comparison.
std::string RunCommand(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) pclose(p);
  return out;
}

class PartsSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/parts.db";
    common::CreatePartsDatabase(d, path);
  }
  // Adds one row through a record set of its own and returns its id, which callers use as a link
  // value in other tables. Columns not listed are left to the schema's defaults.
  std::int64_t Add(const char* table,
                   std::initializer_list<std::pair<const char*, db::Value>> values) {
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, table);
    rs.AddNew();
    for (const auto& [k, v] : values) rs.SetFieldValue(k, v);
    rs.Update();
    return rs.GetLastInsertId();
  }
  std::string path;
  db::Database d;
};

TEST_F(PartsSchemaTest, FreshDatabaseMatchesTheGoldenSchemaDump) {
  std::string golden;
  ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("parts_schema.txt"), golden));
  std::string dump = common::DumpSchema(d);
  if (dump != golden) {
    // The actual dump is kept on a mismatch so that it can be compared with the golden file, or
    // replace it after an intended schema change.
    std::ofstream(platform::testing::TempDir() + "/parts_schema.actual.txt") << dump;
  }
  EXPECT_EQ(dump, golden);
}

TEST_F(PartsSchemaTest, TheCommandLineToolSeesTheSameColumns) {
  // Closed first because another process is about to read the file.
  d.Close();
  std::string cli = RunCommand("sqlite3 '" + path + "' \"PRAGMA table_info('SimModels')\"");
  std::string golden;
  ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("parts_schema.txt"), golden));
  std::size_t at = golden.find("table SimModels\n");
  ASSERT_NE(at, std::string::npos);
  // The golden lines of the table's columns, without their leading blank.
  std::string expected;
  std::size_t p = at + std::string("table SimModels\n").size();
  // Takes lines up to the first " index " line, so SimModels must have an index in the golden
  // file; otherwise the loop would run on into the next table.
  while (p < golden.size() && golden.compare(p, 7, " index ") != 0) {
    std::size_t e = golden.find('\n', p);
    // Starting at p + 1 drops the leading blank, and the length e - p then reaches just past the
    // line feed. For " ab\n" at p = 10, e is 13 and the three characters from 11 on are "ab\n".
    expected += golden.substr(p + 1, e - p);
    p = e + 1;
  }
  EXPECT_EQ(cli, expected);
}

// The order counts as well as the names: the list repeats the sequence of
// SimModFields::ExchangeFields.
TEST_F(PartsSchemaTest, SimModelsColumnsAreExactlyTheRecordSetsList) {
  std::vector<std::string> names;
  for (const db::ColumnInfo& c : d.Columns("SimModels")) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"digital Class", "EDIF name", "library class",
                                             "CategoryID", "Description", "id", "gutsID",
                                             "Internal Type", "Keywords", "ManufacturerID", "Name",
                                             "SourceID", "Revision Date", "library Name"}));
}

TEST_F(PartsSchemaTest, EveryIdAndLinkIsSixtyFourBit) {
  // Columns named as ids or links, and the group links, are Long (64-bit) in every table.
  for (const common::PartsTable& t : common::PartsTables()) {
    for (const common::PartsColumn& c : t.columns) {
      // Letter case matters in the endings: "gutsID" and "Model ID" count as links, while a word
      // such as "grid" does not. A bare "id" is therefore matched on its own.
      std::string n = c.name;
      bool link = n == "id" || n == "ID" || n == "groupID" ||
                  (n.size() > 2 && (n.ends_with("ID") || n.ends_with("Id")));
      if (link) {
        EXPECT_EQ(c.type, db::FieldType::Long) << t.name << "." << n;
      }
    }
  }
  // 40,000,000,000 doesn't fit in 32 bits; cut to the low 32 it would come back as 1,345,294,336.
  // It is used as a row id, as a link and as a filter value, so each of those paths is covered.
  const std::int64_t big = 40'000'000'000LL;
  std::int64_t poly = Add("Polygon", {{"ID", big}, {"Symbol Name", "sym"}, {"groupID", big + 1}});
  EXPECT_EQ(poly, big);
  Add("PolyPoints", {{"PolyID", poly}, {"x", 1}, {"y", 2}});
  db::Recordset rs(&d);
  rs.m_filter = Condition::Eq("PolyID", big);
  rs.Open(db::OpenType::Dynaset, "PolyPoints");
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetLong("PolyID"), big);
}

// Each row is given a single value, so what is read back comes from the schema. A column without a
// default reads as null, not as empty text, and "visible true" starts as true in Polygon but false
// in GraphicObjectsConditional.
TEST_F(PartsSchemaTest, NewRowsGetTheDefaults) {
  Add("SimModels", {{"Name", "m1"}});
  Add("Polygon", {{"Symbol Name", "s1"}});
  Add("GraphicObjectsConditional", {{"SymbolID", 1}});
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "SimModels");
  EXPECT_EQ(rs.GetLong("digital Class"), -1);
  EXPECT_EQ(rs.GetLong("gutsID"), 0);
  EXPECT_TRUE(rs.GetFieldValue("Description").IsNull());
  rs.Open(db::OpenType::Dynaset, "Polygon");
  EXPECT_TRUE(rs.GetBool("visible true"));
  EXPECT_FALSE(rs.GetBool("visible false"));
  rs.Open(db::OpenType::Dynaset, "GraphicObjectsConditional");
  EXPECT_FALSE(rs.GetBool("visible true"));
}

TEST_F(PartsSchemaTest, NamesAreUniqueWithoutRegardToCase) {
  Add("SimModels", {{"Name", "MOS3"}});
  // A plain EXPECT_THROW would not look at the error code; FAIL is reached when the second insert
  // is wrongly accepted.
  try {
    Add("SimModels", {{"Name", "mos3"}});
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kDuplicateKey);
  }
  Add("categories", {{"name", "amps"}});
  Add("categories", {{"name", "Amps"}});  // category names may repeat under other parents
}

TEST_F(PartsSchemaTest, CategoryTreeTakesItsParentParameter) {
  std::int64_t analog = Add("categories", {{"name", "analog"}, {"bCategory", true}});
  std::int64_t amps = Add("categories", {{"name", "amps"}, {"bCategory", true}});
  std::int64_t filters = Add("categories", {{"name", "filters"}, {"bCategory", true}});
  // A category without a link row must still be listed, or it could not be reached from the tree.
  Add("categories", {{"name", "loose"}});  // no link row: under the top
  Add("category parents", {{"parentID", -1}, {"childID", analog}, {"position", 1}});
  // The links are added in reverse order of position, so insertion order can't produce the
  // expected result.
  Add("category parents", {{"parentID", analog}, {"childID", filters}, {"position", 2}});
  Add("category parents", {{"parentID", analog}, {"childID", amps}, {"position", 1}});
  auto children = [&](std::int64_t parent) {
    db::Recordset rs(&d);
    // The parameter and the sort are set before Open, which runs the query with them.
    rs.SetParam("parent_id", parent);
    rs.m_sort = "[position], [name]";
    rs.Open(db::OpenType::Dynaset, "[category_tree]");
    std::vector<std::string> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back(rs.GetText("name"));
    return out;
  };
  // Position outranks name: "loose" has no position and comes ahead of "analog" at 1, although by
  // name it would come second.
  EXPECT_EQ(children(-1), (std::vector<std::string>{"loose", "analog"}));
  EXPECT_EQ(children(analog), (std::vector<std::string>{"amps", "filters"}));
  EXPECT_TRUE(children(amps).empty());
}

TEST_F(PartsSchemaTest, DeviceChooserQueries) {
  std::int64_t analogModel =
      Add("SimModels", {{"Name", "7400_A"}, {"Internal Type", 2}, {"library Name", "TTL"}});
  std::int64_t digitalModel =
      Add("SimModels", {{"Name", "7400_D"}, {"Internal Type", 54}, {"library Name", "TTL"}});
  std::int64_t plainModel = Add("SimModels", {{"Name", "R"}, {"Internal Type", 1}});
  // Three pins give three map rows for the same pair of models, so a plain join would list a part
  // three times.
  for (const char* pin : {"A", "B", "Y"})
    Add("AD Model Map", {{"Analog ID", analogModel},
                         {"Digital ID", digitalModel},
                         {"Analog pin name", pin},
                         {"Digital pin name", pin}});
  Add("Parts", {{"Device Name", "7400"}, {"modelID", analogModel}, {"ManufacturerID", 3}});
  Add("Parts", {{"Device Name", "74LS00"}, {"modelID", digitalModel}});
  Add("Parts", {{"Device Name", "RES"}, {"modelID", plainModel}, {"IsNotDevice", false}});
  // No model has the id -1, yet the part must stay in [Parts With ModelClass], which therefore
  // keeps parts without a model.
  Add("Parts", {{"Device Name", "HEADER"}, {"modelID", -1}, {"IsNotDevice", true}});

  auto names = [&](const char* query, const Condition& filter = {}) {
    db::Recordset rs(&d);
    rs.m_filter = filter;
    rs.m_sort = "[Device Name]";
    rs.Open(db::OpenType::Dynaset, query);
    std::vector<std::string> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back(rs.GetText("Device Name"));
    return out;
  };
  EXPECT_EQ(names("[Parts With ModelClass]"),
            (std::vector<std::string>{"7400", "74LS00", "HEADER", "RES"}));
  // Type 54 lets in 74LS00 and type 1 lets in RES. 7400 has type 2, and HEADER has no model and so
  // no type; both drop out.
  EXPECT_EQ(names("[Parts With ModelClass]", Condition::In("[Internal Type]", {1, 43, 54, 55})),
            (std::vector<std::string>{"74LS00", "RES"}));
  // The column is qualified because SimModels has a ManufacturerID too.
  EXPECT_EQ(names("[Parts With ModelClass]", Condition::Eq("Parts.ManufacturerID", 3)),
            (std::vector<std::string>{"7400"}));
  // One row per part, however many pins the analog/digital map pairs.
  EXPECT_EQ(names("[AD Parts pure Digital]"), (std::vector<std::string>{"74LS00"}));
  // Both the query's name and the library name are given in other letter case than before, and
  // both must still match.
  EXPECT_EQ(names("[AD Parts Pure Digital]", Condition::Eq("[library Name]", "ttl")),
            (std::vector<std::string>{"74LS00"}));
  // The two queries split the mapped parts by which side of the map their model is on: 7400 uses
  // the analog model, 74LS00 the digital one.
  EXPECT_EQ(names("[AD Parts Analog]"), (std::vector<std::string>{"7400"}));

  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "[AD Parts pure Digital]");
  EXPECT_EQ(rs.GetFieldCount(), 20);
  EXPECT_EQ(rs.GetLong("Analog ID"), analogModel);
  rs.Open(db::OpenType::Dynaset, "[AD Parts Analog]");
  EXPECT_EQ(rs.GetLong("Digital ID"), digitalModel);
  rs.Open(db::OpenType::Dynaset, "[AD model names]");
  // The query joins SimModels twice, so the two Name columns are told apart by table: SimModels
  // gives the analog model and SimModels_1 the digital one.
  EXPECT_EQ(rs.GetText("[SimModels.Name]"), "7400_A");
  EXPECT_EQ(rs.GetText("[SimModels_1.Name]"), "7400_D");
}

TEST_F(PartsSchemaTest, ComputedIndexesFindRowsByTheirOwnersName) {
  std::int64_t m = Add("SimModels", {{"Name", "Q2N2222"}});
  std::int64_t other = Add("SimModels", {{"Name", "D1N4148"}});
  // The other model's row goes in first, so a seek that merely stopped at the first row would find
  // the wrong parent.
  Add("PrimSimModels", {{"parentID", other}, {"SpiceModelID", 7}});
  Add("PrimSimModels", {{"parentID", m}, {"SpiceModelID", 9}});
  Add("DigitalModelPins", {{"modelName", "q2n2222"}, {"PinName", "B"}});
  Add("DigitalModelPins", {{"modelName", "D1N4148"}, {"PinName", "A"}});
  Add("DigitalModelPins", {{"modelName", "Q2N2222"}, {"PinName", "C"}});

  db::Recordset rs(&d);
  rs.Open(db::OpenType::Table, "PrimSimModels");
  rs.SetCurrentIndex("Name");
  ASSERT_TRUE(rs.Seek(db::SeekOp::Equal, db::Value("q2n2222")));
  EXPECT_EQ(rs.GetLong("parentID"), m);
  EXPECT_EQ(rs.GetLong("SpiceModelID"), 9);

  rs.Open(db::OpenType::Table, "DigitalModelPins");
  rs.SetCurrentIndex("parentID");
  // DigitalModelPins stores the model's name and not its id, so the index has to work the id out
  // through SimModels.
  ASSERT_TRUE(rs.Seek(db::SeekOp::Equal, db::Value(m)));
  std::vector<std::string> pins;
  // The comparison is exact while the index ignores case. The loop therefore stops at "Q2N2222"
  // after collecting pin B, and MoveNext, following the index, has passed over the D1N4148 row.
  for (; !rs.IsEOF() && rs.GetText("modelName") == "q2n2222"; rs.MoveNext())
    pins.push_back(rs.GetText("PinName"));
  EXPECT_EQ(pins, (std::vector<std::string>{"B"}));
  EXPECT_EQ(rs.GetText("PinName"), "C");  // same model, name written in other letter case
}

TEST_F(PartsSchemaTest, OlderDatabasesGetTheMissingItems) {
  d.DropTable("Curve Tracer Tests");
  d.DropField("Parts", "eagleCat");
  d.DropField("Parts", "library Name");
  d.ExecuteDefinition("DROP VIEW \"category_tree\"");
  d.ExecuteDefinition("DROP INDEX \"Symbols:symbol name\"");
  // One table, two columns, one view and one index were dropped, which makes 5; the table counts
  // once. The second call must find nothing left to add.
  EXPECT_EQ(common::AddMissingSchemaItems(d), 5);
  EXPECT_EQ(common::AddMissingSchemaItems(d), 0);
  std::string golden;
  ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("parts_schema.txt"), golden));
  EXPECT_EQ(common::DumpSchema(d), golden);
}

TEST_F(PartsSchemaTest, ReopenedDatabaseKnowsItsQueries) {
  d.Close();
  db::Database again;
  common::OpenPartsDatabase(again, path, db::OpenMode::ReadOnly);
  // Query parameters and computed indexes must be known again after a plain read-only open, not
  // just in the session that created the file. The parameter's name is matched without regard to
  // case.
  EXPECT_EQ(again.QueryParameterColumn("[category_tree]", "PARENT_ID"), "parentID");
  db::Recordset rs(&again);
  rs.Open(db::OpenType::Table, "PrimSimModels");
  EXPECT_NO_THROW(rs.SetCurrentIndex("Name"));
}

}  // namespace

namespace {

// Every prefix of a parts database file either opens and reads, or fails with a database
// error; none crashes.
TEST(PartsFileTest, TruncatedFilesFailCleanly) {
  namespace db = platform::db;
  std::string dir = platform::testing::TempDir();
  std::string whole;
  {
    // The block closes the database before its bytes are read below.
    db::Database d;
    common::CreatePartsDatabase(d, dir + "/whole.db");
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, "SimModels");
    // The descriptions alone come to 200 * 300 = 60,000 bytes, so the table spreads over many
    // pages and the cuts fall at different places in it.
    for (int i = 0; i < 200; ++i) {
      rs.AddNew();
      rs.SetFieldValue("Name", "model" + std::to_string(i));
      rs.SetFieldValue("Description", std::string(300, 'x'));
      rs.Update();
    }
  }
  ASSERT_TRUE(platform::ReadWholeFile(dir + "/whole.db", whole));
  // The short lengths lie around the limits of the SQLite format: 100 bytes is its file header and
  // 4096 its default page size.
  std::vector<std::size_t> sizes = {1, 16, 99, 100, 101, 1024, 4095, 4096, 4097, 8192};
  // Steps of a seventh of the file: at 70,000 bytes the cuts are 12288, 22288 and so on up to
  // 62288. The last one, added below, lacks a single byte.
  for (std::size_t s = 12288; s < whole.size(); s += whole.size() / 7) sizes.push_back(s);
  sizes.push_back(whole.size() - 1);
  int failures = 0;
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string path = dir + "/cut" + std::to_string(size) + ".db";
    ASSERT_TRUE(platform::AtomicWriteFile(path, std::string_view(whole).substr(0, size)));
    // Opening and reading share the try because a cut file may open and fail only when a missing
    // page is reached. An exception of another type is not caught and fails the test.
    try {
      db::Database d;
      common::OpenPartsDatabase(d, path, db::OpenMode::ReadOnly);
      for (const std::string& table : d.TableNames()) {
        db::Recordset rs(&d);
        rs.Open(db::OpenType::Dynaset, table);
        while (!rs.IsEOF()) rs.MoveNext();
      }
    } catch (const db::DbError& e) {
      ++failures;
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
  // Without at least one failure the cuts would have proved nothing about error handling.
  EXPECT_GT(failures, 0);
}

}  // namespace
