/*
 * Runs the held record sets against a new parts database file made for each test. The fixture
 * creates the schema and attaches one set holder to it; the tests then fill in members, call
 * Update, and read rows back through filters, sorts and query parameters. Sets are shared through
 * the holder, so a filter or open state left by one step is still there in the next step of the
 * same test. The later tests check that a failed transaction leaves the file unchanged and that
 * attaching another database closes the sets.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/PartsSchema.h"
#include "common/PartsRecordSets.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using db::Condition;
using common::CPartsRecordSets;

// Text of the whole database as the sqlite3 command-line tool prints it, read in a separate
// process, so it shows what is in the file and not what this process holds. The result is empty
// when the pipe can't be opened.
std::string CliDump(const std::string& path) {
  FILE* p = popen(("sqlite3 '" + path + "' .dump").c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) pclose(p);
  return out;
}

// The database must exist before the sets are attached, so SetUp creates the file first.
class HeldSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/Parts_final.mdb";
    common::CreatePartsDatabase(d, path);
    sets.AttachDatabase(&d);
  }
  // Adds one model row and returns its id. The shared set is closed before and after, so callers
  // open it themselves; members not assigned here keep the values AddNew gave them.
  std::int64_t AddModel(const std::string& name, const std::string& description = "") {
    common::CSimModSet& rs = *sets.GetSimModelSet();
    if (rs.IsOpen()) rs.Close();
    rs.Open();
    rs.AddNew();
    rs.m_Name = name;
    rs.m_Description = description;
    rs.Update();
    std::int64_t id = rs.GetLastInsertId();
    rs.Close();
    return id;
  }
  std::string path;
  // Declared before sets and so destroyed after them: sets keeps the pointer passed to
  // AttachDatabase.
  db::Database d;
  CPartsRecordSets sets;
};

TEST_F(HeldSetsTest, EveryRecordSetBindsItsColumnsOnTheSchema) {
  std::vector<common::CRecordSetBase*> all = sets.All();
  ASSERT_EQ(all.size(), 54u);
  for (common::CRecordSetBase* rs : all) {
    // Names the failing set by its SQL, since the loop gives no other hint which one it was.
    SCOPED_TRACE(rs->GetDefaultSQL());
    EXPECT_NO_THROW(rs->Open());
    EXPECT_TRUE(rs->IsOpen());
    // The schema code adds no rows, so a set that binds correctly stands at the end at once.
    EXPECT_TRUE(rs->IsEOF());
  }
  // The classes without an instance in the application bind as well.
  common::CSimModelPins simModelPins(&d);
  common::CADmodelNameSet adNames(&d);
  common::CPackageSet packages(&d);
  common::CPackagePinSet packagePins(&d);
  common::CCatFilterSet catFilter(&d);
  for (db::Recordset* rs : std::initializer_list<db::Recordset*>{&simModelPins, &adNames, &packages,
                                                                 &packagePins, &catFilter})
    EXPECT_NO_THROW(rs->Open()) << rs->GetDefaultSQL();
}

TEST_F(HeldSetsTest, MembersStartAtThePartsDefaults) {
  common::CSimModSet simModels;
  EXPECT_EQ(simModels.m_digital_Class, -1);
  common::CPolySet polygons;
  EXPECT_TRUE(polygons.m_visible_true);
  EXPECT_FALSE(polygons.m_visible_false);
  common::CCatTreeTop tree;
  EXPECT_EQ(tree.m_parent_id, -1);
  EXPECT_EQ(common::CSimModSet::kColumnCount, 14);
  EXPECT_EQ(common::CTextSet::kColumnCount, 27);
  EXPECT_EQ(common::CGraphicObjectsConditional::kColumnCount, 32);
  EXPECT_EQ(common::CPolySet::kColumnCount, 23);

  // A new row takes the defaults too.
  AddModel("R");
  common::CSimModSet& rs = *sets.GetSimModelSet();
  rs.Open();
  ASSERT_FALSE(rs.IsEOF());
  // AddModel sets only name and description, so -1 here comes from the defaults and has survived
  // being stored and read.
  EXPECT_EQ(rs.m_digital_Class, -1);
  EXPECT_EQ(rs.m_Name, "R");
  rs.Close();

  common::CPolySet& pol = *sets.GetPolygonSet();
  pol.Open();
  pol.AddNew();
  pol.m_Symbol_Name = "sym";
  pol.m_drawOrder = 3;
  pol.Update();
  // The row was stored as "sym" and is looked for as "SYM": text equality ignores case. The filter
  // takes effect at the Requery below.
  pol.m_filter = Condition::Eq("[Symbol Name]", "SYM") && Condition::Eq("drawOrder", 3);
  pol.Requery();
  ASSERT_FALSE(pol.IsEOF());
  EXPECT_TRUE(pol.m_visible_true);
  EXPECT_EQ(pol.m_ID, pol.GetLastInsertId());
}

TEST_F(HeldSetsTest, CategoryTreeParameterSelectsChildren) {
  common::CCategoryName& cats = *sets.GetCategorySet();
  cats.Open();
  for (const char* n : {"analog", "digital"}) {
    cats.AddNew();
    cats.m_name = n;
    cats.m_bCategory = true;
    cats.Update();
  }
  common::CCatTreeTop& tree = *sets.GetCatTreeTop();
  // The categories were added as analog, digital, but the order checked below should rest on the
  // sort and not on the table.
  tree.m_sort = "[name]";
  // The parameter still has its default of -1. No parent relation was stored for the two
  // categories, and both are returned for that value.
  tree.Open();
  std::vector<std::string> names;
  for (; !tree.IsEOF(); tree.MoveNext()) names.push_back(tree.m_name);
  EXPECT_EQ(names, (std::vector<std::string>{"analog", "digital"}));
  // A changed parameter works like a changed filter: it counts from the next Requery. No category
  // has parent 99, so the set is empty.
  tree.m_parent_id = 99;
  tree.Requery();
  EXPECT_TRUE(tree.IsEOF());
}

TEST_F(HeldSetsTest, FiltersNeverCarryValuesIntoSql) {
  AddModel("MOS3", "level 3");
  AddModel("Op-Amp", "an Op-Amp macro");
  AddModel("O'Brien", "quoted");
  common::CSimModSet& rs = *sets.GetSimModelSet();
  auto first = [&](const Condition& c) {
    rs.m_filter = c;
    if (rs.IsOpen()) rs.Close();
    rs.Open();
    return rs.IsEOF() ? std::string("<none>") : rs.m_Name;
  };
  EXPECT_EQ(first(Condition::Eq("Name", "mos3")), "MOS3");
  // The asterisks stand for any text and case is ignored, so "*amp*" finds "an Op-Amp macro" but
  // neither "level 3" nor "quoted".
  EXPECT_EQ(first(Condition::Like("Description", "*amp*")), "Op-Amp");
  EXPECT_EQ(first(Condition::Eq("Name", "O'Brien")), "O'Brien");
  // Pasted into the SQL text this would make the condition true for every row; passed as a value
  // it is just a name that no row has.
  EXPECT_EQ(first(Condition::Eq("Name", "x' OR '1'='1")), "<none>");
  // Reopening a set left open with another filter selects by the new one.
  rs.m_filter = Condition::Eq("Name", "O'Brien");
  rs.Requery();
  EXPECT_EQ(rs.m_Name, "O'Brien");
  rs.Close();
  // An empty condition removes the filter, so all three models are counted.
  rs.m_filter = {};
  rs.Open();
  EXPECT_EQ(rs.GetRecordCount(), 3);
}

// Storing an owner's parameter values deletes its rows and adds the new ones as one
// transaction; a failure part-way leaves the file as it was.
TEST_F(HeldSetsTest, FailedValueStoreLeavesTheDatabaseByteForByte) {
  common::CParmValueSet& values = *sets.GetParmValueSet();
  // Replaces the owner's rows with count new ones, throwing before row failAt is added. With
  // failAt -1 the loop index never matches and the store completes.
  auto store = [&](std::int64_t owner, int count, int failAt) {
    // Must be opened before the first Delete. When an exception leaves the lambda before Commit,
    // its destructor undoes the deletes and adds.
    db::Transaction t(d);
    values.m_filter = Condition::Eq("ownerID", owner) && Condition::Eq("modelClass", 1);
    if (values.IsOpen()) values.Close();
    values.Open();
    while (!values.IsEOF()) {
      values.Delete();
      // Delete doesn't step on by itself; the move leads to the next row or the end.
      values.MoveNext();
    }
    for (int i = 0; i < count; ++i) {
      if (i == failAt) throw std::runtime_error("forced failure");
      values.AddNew();
      values.m_ownerID = owner;
      values.m_modelClass = 1;
      values.m_paramID = i;
      values.m_floatVal = 1.5 * i;
      values.m_stringVal = std::to_string(i);
      values.m_bGiven = values.m_bSpecified = true;
      values.Update();
    }
    values.Close();
    t.Commit();
  };
  store(7, 3, -1);
  store(7, 3, -1);  // the second store replaces the first set of rows
  values.m_filter = Condition::Eq("ownerID", 7);
  values.Open();
  // Three and not six: the second store deleted the rows of the first.
  EXPECT_EQ(values.GetRecordCount(), 3);
  values.Close();

  std::string bytes, after;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  std::string dump = CliDump(path);
  // With failAt 2 the three old rows are deleted and rows 0 and 1 added when the exception comes,
  // so there is real work to undo.
  EXPECT_THROW(store(7, 5, 2), std::runtime_error);
  ASSERT_TRUE(platform::ReadWholeFile(path, after));
  EXPECT_EQ(after, bytes);
  EXPECT_EQ(CliDump(path), dump);
}

TEST_F(HeldSetsTest, AttachingAnotherDatabaseClosesTheSets) {
  sets.GetPartsSet()->Open();
  // Local to the test and so destroyed before the fixture's sets; attaching null at the end also
  // leaves them without a pointer to it.
  db::Database other;
  common::CreatePartsDatabase(other, platform::testing::TempDir() + "/other.mdb");
  sets.AttachDatabase(&other);
  EXPECT_FALSE(sets.GetPartsSet()->IsOpen());
  EXPECT_EQ(sets.GetPartsSet()->GetDatabase(), &other);
  sets.AttachDatabase(nullptr);
  // Without a database the set object still exists, but opening it throws.
  EXPECT_THROW(sets.GetPartsSet()->Open(), db::DbError);
}

}  // namespace
