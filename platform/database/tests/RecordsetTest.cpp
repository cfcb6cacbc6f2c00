/*
 * Checks record sets on a small table: filtering, sorting, moving, adding, editing, deleting,
 * seeking, queries with parameters, and members bound to columns. The fixture creates the table
 * and five rows before each test, so counter ids follow the order in which the rows are added.
 * Filter cases go through a helper that returns the names of the selected rows in sorted order,
 * which shows both what matched and how it was ordered. The other tests open their own sets on the
 * fixture's database and follow the current row from step to step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "DbTestUtil.h"
#include "platform/Files.h"

using namespace dbtest;
using db::Condition;

namespace {

class RecordsetTest : public ::testing::Test {
 protected:
  // The rows are picked for the cases below: a quote in O'Brien, "%" and "_" in the description of
  // diode, and a name that starts with a digit. Parent 1 has MOS3, O'Brien and 2N2222; parent 2
  // has LM741 and diode. The set used for filling is gone when the test body starts.
  void SetUp() override {
    path = platform::testing::TempDir() + "/t.db";
    d.Create(path);
    MakeModels(d);
    db::Recordset rs(&d);
    rs.Open(db::OpenType::Dynaset, "Models");
    AddModel(rs, "MOS3", "level 3 mosfet", 1);
    AddModel(rs, "LM741", "Op-Amp", 2);
    AddModel(rs, "O'Brien", "a name with a quote", 1);
    AddModel(rs, "diode", "100% silicon_diode", 2);
    AddModel(rs, "2N2222", "npn", 1);
  }
  // Uses a new set for each call, with filter and sort in place before Open reads them. The
  // default sort fixes the order, so a result can be compared with a plain list.
  std::vector<std::string> Names(const Condition& c, const std::string& sort = "Name") {
    db::Recordset rs(&d);
    rs.m_filter = c;
    rs.m_sort = sort;
    rs.Open(db::OpenType::Dynaset, "[Models]");
    std::vector<std::string> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back(rs.GetText("Name"));
    return out;
  }
  // Kept so that a test can open the same file through another Database.
  std::string path;
  db::Database d;
};

// The two filters with a quoted OR must find nothing. Pasted into the SQL text as they stand, they
// would close the string and add '1'='1', which holds for every row; compared as values, they are
// just names that no row has.
TEST_F(RecordsetTest, FiltersCompareTextWithoutCaseAndBindEveryValue) {
  // Names are expected in an order that ignores letter case, so diode comes before LM741. The
  // negated range leaves only 2N2222, because digits sort before letters.
  struct Case {
    Condition filter;
    std::vector<std::string> names;
  } cases[] = {
      {Condition::Eq("Name", "mos3"), {"MOS3"}},
      {Condition::Like("Description", "*amp*"), {"LM741"}},
      {Condition::Eq("[Name]", "O'Brien"), {"O'Brien"}},
      {Condition::Eq("Name", "x' OR '1'='1"), {}},
      {Condition::Like("Name", "x' OR '1'='1*"), {}},
      // "%" and "_" are plain characters in the old wildcard syntax.
      {Condition::Like("Description", "100%*"), {"diode"}},
      {Condition::Like("Description", "*n_d*"), {"diode"}},
      {Condition::Like("Description", "*n?d*"), {"diode"}},
      {Condition::Like("Name", "lm7?1"), {"LM741"}},
      {Condition::Eq("parentID", 1) && Condition::Like("Name", "*O*"), {"MOS3", "O'Brien"}},
      {Condition::Eq("Models.parentID", 2) || Condition::Eq("Name", "npn"), {"diode", "LM741"}},
      {Condition::Not(
           Condition::And({Condition::Ge("[Name]", "A"), Condition::Lt("[Name]", "ZZZZ")})),
       {"2N2222"}},
      {Condition::In("Name", {"diode", "MOS3", "none"}), {"diode", "MOS3"}},
      {Condition(), {"2N2222", "diode", "LM741", "MOS3", "O'Brien"}},
  };
  // The described filter is printed on failure, since it is the only thing that tells the cases
  // apart.
  for (const Case& c : cases) EXPECT_EQ(Names(c.filter), c.names) << c.filter.Describe();
  // The injection attempt changed nothing either.
  EXPECT_EQ(Names({}).size(), 5u);
}

// Names ordered by their upper-case form in character-code order, which the column's own
// case-free collation (folding to lower case) would not give: "_" sorts after "Z" there.
TEST_F(RecordsetTest, UpperCaseComparisonsOrderNamesByCharacterCode) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  // "[" (0x5B) and "_" (0x5F) follow "Z" (0x5A) but precede "a" (0x61). Folded to upper case, [x
  // and _under therefore come after Zulu; folded to lower case, they come before alpha.
  for (const char* name : {"_under", "zeta", "Zulu", "alpha", "[x"}) AddModel(rs, name, "");
  // Only the filter compares in upper case. Names still sorts with the column's collation, which
  // is why [x and _under pass the test for "Z" or above and yet stand first in the expected lists.
  struct Case {
    Condition filter;
    std::vector<std::string> names;
  } cases[] = {
      {Condition::GeUpper("Name", "Z"), {"[x", "_under", "zeta", "Zulu"}},
      {Condition::GeUpper("Name", "A") && Condition::LtUpper("[Name]", "B"), {"alpha"}},
      {Condition::GeUpper("Name", "l") && Condition::LtUpper("Name", "N"), {"LM741", "MOS3"}},
      {Condition::GeUpper("Name", "2") && Condition::LtUpper("Name", "3"), {"2N2222"}},
      {Condition::GeUpper("Name", "x' OR '1'='1"), {"[x", "_under", "zeta", "Zulu"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.filter), c.names) << c.filter.Describe();
  // UCase stands on both sides, so the bound may be given in any case: "l" above works as "L".
  EXPECT_EQ(Condition::GeUpper("[Device Name]", "O'B").Describe(),
            "(UCase([Device Name]) >= UCase('O''B'))");
}

// A typed text as a prefix or a part of a column: no character of it is a wildcard, and the
// letter case does not count.
TEST_F(RecordsetTest, StartsWithAndContainsTakeEveryCharacterLiterally) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  // These names share a first letter or hold a special character. If "_" were taken as a wildcard,
  // "a_" would find ab, axb, a*1, a%c and a\b as well as a_b.
  for (const char* name : {"a*1", "ab", "a_b", "axb", "a%c", "[x]y", "a\\b"}) AddModel(rs, name, "");
  // "a?" finds nothing because no name has a question mark there. "H A" finds O'Brien through the
  // letters "h a" in "a name with a quote".
  struct Case {
    Condition filter;
    std::vector<std::string> names;
  } cases[] = {
      {Condition::StartsWith("Name", "a*"), {"a*1"}},
      {Condition::StartsWith("Name", "a_"), {"a_b"}},
      {Condition::StartsWith("Name", "a%"), {"a%c"}},
      {Condition::StartsWith("Name", "a?"), {}},
      {Condition::StartsWith("Name", "[x"), {"[x]y"}},
      {Condition::StartsWith("Name", "a\\"), {"a\\b"}},
      {Condition::StartsWith("[Name]", "MO"), {"MOS3"}},
      {Condition::StartsWith("Name", "mo"), {"MOS3"}},
      {Condition::StartsWith("Name", "x' OR '1'='1"), {}},
      {Condition::Contains("Description", "0%"), {"diode"}},
      {Condition::Contains("Description", "N_D"), {"diode"}},
      {Condition::Contains("Description", "n?d"), {}},
      {Condition::Contains("Description", "'q"), {}},
      {Condition::Contains("Description", "H A"), {"O'Brien"}},
      {Condition::Contains("Name", "'"), {"O'Brien"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.filter), c.names) << c.filter.Describe();
  // An empty prefix matches every row: 5 from the fixture and 7 added here.
  EXPECT_EQ(Names(Condition::StartsWith("Name", "")).size(), 12u);
  // Described in the old notation, the wildcards bracketed so that they stay literal there too.
  EXPECT_EQ(Condition::StartsWith("modelName", "ab").Describe(), "(modelName LIKE 'ab*')");
  EXPECT_EQ(Condition::Contains("Description", "o'neill").Describe(),
            "(Description LIKE '*o''neill*')");
  // Each special character stands in brackets of its own, and only the last "*" acts as a
  // wildcard.
  EXPECT_EQ(Condition::StartsWith("modelName", "a*?[").Describe(),
            "(modelName LIKE 'a[*][?][[]*')");
}

TEST_F(RecordsetTest, DescribeQuotesLikeTheOldFilterTexts) {
  // The operators nest the terms as (a && b) && c, but the description is one flat AND list.
  // Apostrophes are doubled and numbers stay unquoted.
  Condition c = Condition::Eq("Name", "O'Brien") && Condition::Like("[Device Name]", "*amp*") &&
                Condition::Gt("ModelID", -1);
  EXPECT_EQ(c.Describe(),
            "((Name = 'O''Brien') AND ([Device Name] LIKE '*amp*') AND (ModelID > -1))");
}

TEST_F(RecordsetTest, UnknownColumnsInFilterSortOrBindingAreRefused) {
  db::Recordset rs(&d);
  // SQL cannot bind a column name as a value, so the name has to match a real column. This text is
  // then no more than an unknown name.
  rs.m_filter = Condition::Eq("Name; DROP TABLE Models", 1);
  try {
    rs.Open(db::OpenType::Dynaset, "Models");
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kItemNotFound);
  }
  // The bad filter is cleared first, so that only the sort can make the next Open fail.
  rs.m_filter = {};
  rs.m_sort = "Name, (SELECT 1)";
  EXPECT_THROW(rs.Open(db::OpenType::Dynaset, "Models"), db::DbError);
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_THROW(rs.Open(db::OpenType::Dynaset, "NoSuchTable"), db::DbError);
  // Neither the filter name nor the sort text ran as SQL.
  EXPECT_TRUE(d.TableExists("Models"));
}

TEST_F(RecordsetTest, MovesAndEndsOfSelection) {
  db::Recordset rs(&d);
  // The order is O'Brien, MOS3, LM741, diode, 2N2222.
  rs.m_sort = "[Name] DESC";
  rs.Open(db::OpenType::Dynaset, "Models");
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.GetText("Name"), "O'Brien");
  rs.MoveLast();
  EXPECT_EQ(rs.GetText("Name"), "2N2222");
  // One step past the last row no row is current, so reading a field throws, but MovePrev returns
  // to the last row.
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_THROW(rs.GetFieldValue("Name"), db::DbError);
  rs.MovePrev();
  EXPECT_EQ(rs.GetText("Name"), "2N2222");
  rs.MoveFirst();
  rs.MovePrev();
  EXPECT_TRUE(rs.IsBOF());
  // The count does not depend on the position: the set stands before its first row here.
  EXPECT_EQ(rs.GetRecordCount(), 5);

  // A changed filter takes effect on an open set at Requery. A selection without rows reports both
  // ends at once.
  rs.m_filter = Condition::Eq("Name", "nothing");
  rs.Requery();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_EQ(rs.GetRecordCount(), 0);
}

TEST_F(RecordsetTest, AddNewGivesDefaultsAndCounterIds) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  rs.MoveLast();
  // The unsorted set ends with the row added last, so the counter is expected to give this id plus
  // one.
  std::int64_t before = rs.GetLong("id");
  rs.AddNew();
  // The defaults declared in MakeModels can be read straight after AddNew, before anything is
  // stored.
  EXPECT_EQ(rs.GetLong("digital Class"), -1);
  EXPECT_TRUE(rs.GetBool("flag"));
  rs.SetFieldValue("Name", "new");
  rs.Update();
  std::int64_t id = rs.GetLastInsertId();
  EXPECT_EQ(id, before + 1);
  // The row current before AddNew stays current; the new row joins the end.
  EXPECT_EQ(rs.GetLong("id"), before);
  rs.MoveNext();
  EXPECT_EQ(rs.GetText("Name"), "new");
  EXPECT_EQ(rs.GetLong("digital Class"), -1);
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(RecordsetTest, IdsAndLinksAreSixtyFourBit) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  // Above 2^32 (4,294,967,296), so an id cut to 32 bits anywhere on its way would come back as
  // 705,032,704.
  const std::int64_t big = 5'000'000'000LL;
  rs.AddNew();
  // A counter column accepts an id set by hand, and the next row continues from it, as the check
  // on big + 1 shows.
  rs.SetFieldValue("id", big);
  rs.SetFieldValue("Name", "big");
  rs.SetFieldValue("parentID", big + 7);
  rs.Update();
  EXPECT_EQ(rs.GetLastInsertId(), big);
  AddModel(rs, "after", "", 0);
  EXPECT_EQ(rs.GetLastInsertId(), big + 1);
  rs.m_filter = Condition::Eq("parentID", big + 7);
  rs.Requery();
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetLong("id"), big);
}

TEST_F(RecordsetTest, EditWritesOnlyChangedFieldsAndDeleteSkipsTheRow) {
  // Both sets read the row before either writes. a still holds the old parent 2, so storing all of
  // its fields would undo the 9 written by b.
  db::Recordset a(&d), b(&d);
  a.m_filter = Condition::Eq("Name", "LM741");
  a.Open(db::OpenType::Dynaset, "Models");
  b.m_filter = Condition::Eq("Name", "LM741");
  b.Open(db::OpenType::Dynaset, "Models");
  a.Edit();
  a.SetFieldValue("Description", "op amp");
  b.Edit();
  b.SetFieldValue("parentID", 9);
  b.Update();
  a.Update();  // writes Description only, so b's change survives
  a.Requery();
  EXPECT_EQ(a.GetText("Description"), "op amp");
  EXPECT_EQ(a.GetLong("parentID"), 9);

  db::Recordset all(&d);
  all.m_sort = "Name";
  all.Open(db::OpenType::Dynaset, "Models");
  all.MoveNext();  // diode
  all.Delete();
  // After Delete no row is current until the next move, and MoveNext then goes to the row that
  // followed, so a loop that deletes needs no extra step.
  EXPECT_FALSE(all.HasCurrent());
  all.MoveNext();
  EXPECT_EQ(all.GetText("Name"), "LM741");
  all.MoveFirst();
  all.MoveNext();
  EXPECT_EQ(all.GetText("Name"), "LM741");  // deleted rows are skipped
  // The set has a current row, but a field can be set only after Edit or AddNew.
  EXPECT_THROW(all.SetFieldValue("Name", "x"), db::DbError);
}

TEST_F(RecordsetTest, EditingTheKeyKeepsTheRowCurrent) {
  db::Recordset rs(&d);
  rs.m_filter = Condition::Eq("Name", "diode");
  rs.Open(db::OpenType::Dynaset, "Models");
  // After the update the row can no longer be found under its old id, so the set has to follow it
  // to 900. The filter is on Name, which stays the same, so the Requery finds the row again.
  rs.Edit();
  rs.SetFieldValue("id", 900);
  rs.SetFieldValue("Description", "renumbered");
  rs.Update();
  ASSERT_TRUE(rs.HasCurrent());
  EXPECT_EQ(rs.GetLong("id"), 900);
  rs.Requery();
  EXPECT_EQ(rs.GetText("Description"), "renumbered");
}

TEST_F(RecordsetTest, LongTextRoundTrips) {
  std::string text;
  // Each line holds a two-byte and a three-byte UTF-8 character and a line break. The text grows
  // past 40000 bytes, so a length limit or a change of encoding would break the final comparison.
  for (int i = 0; text.size() < 40000; ++i)
    text += "* line " + std::to_string(i) + " \xC3\xA9\xE2\x82\xAC\n";
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  rs.AddNew();
  rs.SetFieldValue("Name", "long");
  rs.SetFieldValue("modelText", text);
  rs.Update();
  // The name was stored as "long"; equality ignores letter case.
  rs.m_filter = Condition::Eq("Name", "LONG");
  rs.Requery();
  EXPECT_EQ(rs.GetText("modelText"), text);
}

TEST_F(RecordsetTest, TableTypeSeeksAndWalksInIndexOrder) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Table, "Models");
  std::vector<std::string> names;
  for (const db::IndexInfo& i : rs.GetIndexes()) names.push_back(i.name);
  EXPECT_EQ(names, (std::vector<std::string>{"id", "Name", "parentID"}));
  EXPECT_THROW(rs.SetCurrentIndex("name"), db::DbError);  // exact names only
  rs.SetCurrentIndex("Name");
  // Seek works on the index chosen just before and, for this text column, ignores letter case.
  ASSERT_TRUE(rs.Seek(db::SeekOp::Equal, db::Value("lm741")));
  EXPECT_EQ(rs.GetText("Name"), "LM741");
  // Moves after a Seek follow the index order: MOS3 comes after LM741, and two steps back pass
  // LM741 again and reach diode.
  rs.MoveNext();
  EXPECT_EQ(rs.GetText("Name"), "MOS3");
  rs.MovePrev();
  rs.MovePrev();
  EXPECT_EQ(rs.GetText("Name"), "diode");
  EXPECT_FALSE(rs.Seek(db::SeekOp::Equal, db::Value("none")));
  // A failed Seek leaves no row current, so its result has to be checked before a field is read.
  EXPECT_FALSE(rs.HasCurrent());
  // Stops at the first key that is not below "m": LM741 lies before it, MOS3 after.
  ASSERT_TRUE(rs.Seek(db::SeekOp::GreaterEqual, db::Value("m")));
  EXPECT_EQ(rs.GetText("Name"), "MOS3");

  rs.SetCurrentIndex("parentID");
  ASSERT_TRUE(rs.Seek(db::SeekOp::Equal, db::Value(1)));
  std::vector<std::string> children;
  // Seek only positions the set, and the walk runs on into the next key. The loop therefore tests
  // parentID itself and ends on the first row of parent 2.
  for (; !rs.IsEOF() && rs.GetLong("parentID") == 1; rs.MoveNext())
    children.push_back(rs.GetText("Name"));
  // Rows with the same key come in id order: these were added first, third and fifth.
  EXPECT_EQ(children, (std::vector<std::string>{"MOS3", "O'Brien", "2N2222"}));
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetLong("parentID"), 2);
  // A numeric index is sought with a number's text as well.
  EXPECT_TRUE(rs.Seek(db::SeekOp::Equal, db::Value("2")));
  EXPECT_EQ(rs.GetText("Name"), "LM741");
  // The count covers the whole table, not just the rows that match the last Seek.
  EXPECT_EQ(rs.GetRecordCount(), 5);
}

TEST_F(RecordsetTest, TableWalkKeepsRowsWithNullKeys) {
  db::Recordset rs(&d);
  rs.Open(db::OpenType::Dynaset, "Models");
  rs.AddNew();
  rs.SetFieldValue("Name", "nullparent");
  // An empty Value stores null. In SQL a comparison with null is not true, so a walk that looked
  // for the next row by key comparison alone would lose this one.
  rs.SetFieldValue("parentID", db::Value());
  rs.Update();
  rs.Open(db::OpenType::Table, "Models");
  rs.SetCurrentIndex("parentID");
  rs.MoveFirst();
  int n = 0;
  for (; !rs.IsEOF(); rs.MoveNext()) ++n;
  EXPECT_EQ(n, 6);
  // Walked backwards too, because null meets the two directions at different ends: SQLite sorts it
  // before all other values, so it comes first going forward and last going back.
  rs.MoveLast();
  n = 0;
  for (; !rs.IsBOF(); rs.MovePrev()) ++n;
  EXPECT_EQ(n, 6);
}

TEST_F(RecordsetTest, QueriesAreReadOnlyAndTakeParameters) {
  d.ExecuteDefinition("CREATE VIEW \"by parent\" AS SELECT \"parentID\", \"Name\" FROM \"Models\"");
  // Ties the parameter to a column of the view, so that setting it to 2 keeps only the rows of
  // parent 2.
  d.RegisterQueryParameter("by parent", "parent_id", "parentID");
  db::Recordset rs(&d);
  rs.SetParam("parent_id", 2);
  rs.m_sort = "Name";
  rs.Open(db::OpenType::Dynaset, "[By Parent]");
  std::vector<std::string> names;
  for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(rs.GetText("Name"));
  EXPECT_EQ(names, (std::vector<std::string>{"diode", "LM741"}));
  EXPECT_FALSE(rs.CanUpdate());
  EXPECT_THROW(rs.AddNew(), db::DbError);
  // The same name opens as a Dynaset, but a view has no table or index to walk.
  EXPECT_THROW(rs.Open(db::OpenType::Table, "by parent"), db::DbError);
  // A parameter that the query does not know makes Open fail instead of being ignored.
  rs.SetParam("unknown", 1);
  EXPECT_THROW(rs.Open(db::OpenType::Dynaset, "by parent"), db::DbError);
}

TEST_F(RecordsetTest, FindFirstAndNext) {
  db::Recordset rs(&d);
  rs.m_sort = "Name";
  rs.Open(db::OpenType::Dynaset, "Models");
  // In Name order the rows of parent 1 are 2N2222, MOS3 and O'Brien. FindNext searches from the
  // row after the current one, as otherwise it would find the same row again.
  ASSERT_TRUE(rs.FindFirst(Condition::Eq("parentID", 1)));
  EXPECT_EQ(rs.GetText("Name"), "2N2222");
  ASSERT_TRUE(rs.FindNext(Condition::Eq("parentID", 1)));
  EXPECT_EQ(rs.GetText("Name"), "MOS3");
  ASSERT_TRUE(rs.FindNext(Condition::Eq("parentID", 1)));
  EXPECT_EQ(rs.GetText("Name"), "O'Brien");
  // A search that finds nothing leaves the current row where it was.
  EXPECT_FALSE(rs.FindNext(Condition::Eq("parentID", 1)));
  EXPECT_EQ(rs.GetText("Name"), "O'Brien");
}

// Binds members to columns. The same exchange function serves both directions, filling the members
// from a row and taking their values for an Update, so each column is listed once.
class Bound : public db::Recordset {
 public:
  using db::Recordset::Recordset;
  // Supplies the name when Open is called without arguments.
  std::string GetDefaultSQL() const override { return "Models"; }
  void DoFieldExchange(db::FieldExchange& fx) override {
    fx.Long("[id]", id);
    fx.Text("[Name]", name);
    fx.Int("[digital Class]", cls);
    fx.Bool("flag", flag);
  }
  std::int64_t id = 0;
  std::string name;
  int cls = 0;
  bool flag = false;
};

TEST_F(RecordsetTest, FieldExchangeFillsAndWritesMembers) {
  Bound rs(&d);
  rs.m_filter = Condition::Eq("Name", "diode");
  rs.Open();
  EXPECT_EQ(rs.name, "diode");
  EXPECT_EQ(rs.cls, -1);
  rs.Edit();
  // Plain assignment between Edit and Update is enough; Update picks the value up through the
  // exchange.
  rs.name = "Diode2";
  rs.Update();
  rs.AddNew();
  // AddNew loads the defaults into the members in place of the edited row's values. id is 0, as
  // the counter gives a number only when the row is stored.
  EXPECT_EQ(rs.cls, -1);
  EXPECT_TRUE(rs.flag);
  EXPECT_EQ(rs.id, 0);
  rs.name = "added";
  rs.cls = 4;
  rs.Update();
  EXPECT_EQ(rs.name, "Diode2");  // back on the row current before AddNew
  // The first row is now called Diode2, so the old filter would match neither row. The added one
  // is looked up by its id.
  rs.m_filter = Condition::Eq("id", rs.GetLastInsertId());
  rs.Requery();
  EXPECT_EQ(rs.name, "added");
  EXPECT_EQ(rs.cls, 4);

  // Adds a binding to a column that the table lacks. The valid bindings of Bound come first, so
  // the error at Open can only come from the extra one.
  class Missing : public Bound {
   public:
    using Bound::Bound;
    void DoFieldExchange(db::FieldExchange& fx) override {
      Bound::DoFieldExchange(fx);
      fx.Text("[no such column]", extra);
    }
    std::string extra;
  } missing(&d);
  try {
    missing.Open();
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code(), db::errc::kItemNotFound);
  }
}

TEST_F(RecordsetTest, ClosingTheDatabaseClosesItsSets) {
  auto rs = std::make_unique<db::Recordset>(&d);
  rs->Open(db::OpenType::Dynaset, "Models");
  // rs outlives the connection here. Closing the database closes the set as well, and the set
  // cannot be opened again until it is given an open database.
  d.Close();
  EXPECT_FALSE(rs->IsOpen());
  EXPECT_THROW(rs->Open(db::OpenType::Dynaset, "Models"), db::DbError);
  {
    // Declared in an inner block so that it is destroyed while rs, still open on it, lives on.
    db::Database other;
    other.Open(path);
    rs->SetDatabase(&other);
    rs->Open(db::OpenType::Dynaset, "Models");
    EXPECT_EQ(rs->GetRecordCount(), 5);
  }
  // The database went away first: the set is detached, not dangling.
  EXPECT_EQ(rs->GetDatabase(), nullptr);
  EXPECT_FALSE(rs->IsOpen());
}

}  // namespace
