#include <gtest/gtest.h>

#include <cstdio>

#include "common/PartsSchema.h"
#include "kettrin/PartsRecordSets.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
using db::Condition;
using kettrin::CPartsRecordSets;
using platform::testing::Messages;

std::string CliDump(const std::string& path) {
  FILE* p = popen(("sqlite3 '" + path + "' .dump").c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (p) pclose(p);
  return out;
}

class RecordSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/Parts_final.mdb";
    common::CreatePartsDatabase(d, path);
    sets.AttachDatabase(&d);
  }
  std::int64_t AddModel(const std::string& name, const std::string& description = "") {
    kettrin::CSimModSet& rs = *sets.GetSimModelSet();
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
  void AddPin(std::int64_t parent, const std::string& name, int ord) {
    kettrin::CPins& rs = *sets.GetPinsSet();
    rs.Open();
    rs.AddNew();
    rs.m_parentID = parent;
    rs.m_name = name;
    rs.m_ord = ord;
    rs.Update();
    rs.Close();
  }
  std::string path;
  db::Database d;
  CPartsRecordSets sets;
};

TEST_F(RecordSetsTest, EveryRecordSetBindsItsColumnsOnTheSchema) {
  std::vector<kettrin::CRecordSetBase*> all = sets.All();
  ASSERT_EQ(all.size(), 54u);
  for (kettrin::CRecordSetBase* rs : all) {
    SCOPED_TRACE(rs->GetDefaultSQL());
    EXPECT_NO_THROW(rs->Open());
    EXPECT_TRUE(rs->IsOpen());
    EXPECT_TRUE(rs->IsEOF());
  }
  // The classes without an instance in the application bind as well.
  kettrin::CSimModelPins simModelPins(&d);
  kettrin::CADmodelNameSet adNames(&d);
  kettrin::CPackageSet packages(&d);
  kettrin::CPackagePinSet packagePins(&d);
  kettrin::CCatFilterSet catFilter(&d);
  for (db::Recordset* rs : std::initializer_list<db::Recordset*>{&simModelPins, &adNames, &packages,
                                                                 &packagePins, &catFilter})
    EXPECT_NO_THROW(rs->Open()) << rs->GetDefaultSQL();
}

TEST_F(RecordSetsTest, MembersStartAtThePartsDefaults) {
  kettrin::CSimModSet simModels;
  EXPECT_EQ(simModels.m_digital_Class, -1);
  kettrin::CPolSet polygons;
  EXPECT_TRUE(polygons.m_visible_true);
  EXPECT_FALSE(polygons.m_visible_false);
  kettrin::CCatTreeTop tree;
  EXPECT_EQ(tree.m_parent_id, -1);
  EXPECT_EQ(kettrin::CSimModSet::kColumnCount, 14);
  EXPECT_EQ(kettrin::CTextSet::kColumnCount, 27);
  EXPECT_EQ(kettrin::CGraphicObjectsConditional::kColumnCount, 32);
  EXPECT_EQ(kettrin::CPolSet::kColumnCount, 23);

  std::int64_t id = AddModel("R");
  kettrin::CSimModSet& rs = *sets.GetSimModelSet();
  ASSERT_TRUE(kettrin::SeekByID(rs, id));
  EXPECT_EQ(rs.m_digital_Class, -1);
  EXPECT_EQ(rs.m_Name, "R");
  rs.Close();

  kettrin::CPolSet& pol = *sets.GetPolygonSet();
  pol.Open();
  pol.AddNew();
  pol.m_Symbol_Name = "sym";
  pol.m_drawOrder = 3;
  pol.Update();
  pol.m_filter = Condition::Eq("[Symbol Name]", "SYM") && Condition::Eq("drawOrder", 3);
  pol.Requery();
  ASSERT_FALSE(pol.IsEOF());
  EXPECT_TRUE(pol.m_visible_true);
  EXPECT_EQ(pol.m_ID, pol.GetLastInsertId());
}

TEST_F(RecordSetsTest, CategoryTreeParameterSelectsChildren) {
  kettrin::CCategoryName& cats = *sets.GetCategorySet();
  cats.Open();
  for (const char* n : {"analog", "digital"}) {
    cats.AddNew();
    cats.m_name = n;
    cats.m_bCategory = true;
    cats.Update();
  }
  kettrin::CCatTreeTop& tree = *sets.GetCatTreeTop();
  tree.m_sort = "[name]";
  tree.Open();
  std::vector<std::string> names;
  for (; !tree.IsEOF(); tree.MoveNext()) names.push_back(tree.m_name);
  EXPECT_EQ(names, (std::vector<std::string>{"analog", "digital"}));
  tree.m_parent_id = 99;
  tree.Requery();
  EXPECT_TRUE(tree.IsEOF());
}

TEST_F(RecordSetsTest, SeekByIdRefusesNegativeIds) {
  AddModel("MOS3");
  kettrin::CSimModSet& rs = *sets.GetSimModelSet();
  rs.Open();
  ASSERT_EQ(rs.GetType(), db::OpenType::Dynaset);
  EXPECT_FALSE(kettrin::SeekByID(rs, -1));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Error- ID is less than zero");
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), db::OpenType::Dynaset);
  EXPECT_EQ(rs.m_Name, "MOS3");
  EXPECT_FALSE(kettrin::SeekByIndexID(rs, "Name", -5));
  EXPECT_EQ(Messages().messages.size(), 2u);
}

TEST_F(RecordSetsTest, SeekByIdOnAnEmptyTableFindsNothingQuietly) {
  kettrin::CSimModSet& rs = *sets.GetSimModelSet();
  EXPECT_FALSE(kettrin::SeekByID(rs, 0));
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetType(), db::OpenType::Table);
  EXPECT_FALSE(rs.HasCurrent());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RecordSetsTest, SeekByIdFallsBackToPrimaryKey) {
  kettrin::CParmDefnSet& defs = *sets.GetParmDefnSet();
  defs.Open();
  defs.AddNew();
  defs.m_Name = "VTO";
  defs.m_Model_Type = "Process";
  defs.Update();
  std::int64_t id = defs.GetLastInsertId();
  EXPECT_FALSE(kettrin::HasIndex(defs, "id"));
  ASSERT_TRUE(kettrin::SeekByID(defs, id));
  EXPECT_EQ(defs.m_Name, "VTO");
  EXPECT_EQ(defs.m_ID, id);
  // Sym_Pins has an index "ID", which is not "id": the primary key serves.
  kettrin::CPinSet& pins = *sets.GetSymbolPinSet();
  pins.Open();
  pins.AddNew();
  pins.m_PinName = "A";
  pins.Update();
  EXPECT_TRUE(kettrin::SeekByID(pins, pins.GetLastInsertId()));
  EXPECT_EQ(pins.m_PinName, "A");
  // partPins has no key index at all.
  EXPECT_FALSE(kettrin::SeekByID(*sets.GetPartPinSet(), 1));
  // A stored query cannot be opened as a table.
  EXPECT_FALSE(kettrin::SeekByID(*sets.GetCatTreeTop(), 1));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(RecordSetsTest, SeekByIndexNeedsTheExactIndexName) {
  kettrin::CParts& parts = *sets.GetPartsSet();
  parts.Open();
  parts.AddNew();
  parts.m_Device_Name = "LM741";
  parts.m_modelID = -1;
  parts.Update();
  EXPECT_TRUE(kettrin::SeekByIndex(parts, "Device Name", "lm741"));
  EXPECT_EQ(parts.m_Device_Name, "LM741");
  EXPECT_TRUE(kettrin::HasIndex(parts, "Device Name"));
  EXPECT_FALSE(kettrin::HasIndex(parts, "device name"));
  EXPECT_FALSE(kettrin::SeekByIndex(parts, "device name", "LM741"));
  EXPECT_EQ(Messages().Last().text, "Can't find index device name");
  EXPECT_TRUE(parts.IsOpen());
  EXPECT_EQ(parts.GetType(), db::OpenType::Table);
}

TEST_F(RecordSetsTest, WalkAfterASeekStopsAtTheNextParent) {
  std::int64_t a = AddModel("A"), b = AddModel("B");
  AddPin(b, "b1", 1);
  AddPin(a, "a1", 1);
  AddPin(b, "b2", 2);
  AddPin(a, "a2", 2);
  AddPin(a, "a3", 3);
  kettrin::CPins& pins = *sets.GetPinsSet();
  ASSERT_TRUE(kettrin::SeekByIndexID(pins, "parentID", a));
  std::vector<std::string> names;
  while (!pins.IsEOF() && pins.m_parentID == a) {
    names.push_back(pins.m_name);
    pins.MoveNext();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3"}));
  ASSERT_FALSE(pins.IsEOF());
  EXPECT_EQ(pins.m_parentID, b);
  EXPECT_EQ(pins.m_name, "b1");
  pins.Close();
  // A numeric index is also sought by the number's text.
  EXPECT_TRUE(kettrin::SeekByIndex(pins, "parentID", std::to_string(b)));
  EXPECT_EQ(pins.m_name, "b1");
}

TEST_F(RecordSetsTest, FiltersNeverCarryValuesIntoSql) {
  AddModel("MOS3", "level 3");
  AddModel("Op-Amp", "an Op-Amp macro");
  AddModel("O'Brien", "quoted");
  kettrin::CSimModSet& rs = *sets.GetSimModelSet();
  auto first = [&](const Condition& c) {
    rs.m_filter = c;
    if (rs.IsOpen()) rs.Close();
    rs.Open();
    return rs.IsEOF() ? std::string("<none>") : rs.m_Name;
  };
  EXPECT_EQ(first(Condition::Eq("Name", "mos3")), "MOS3");
  EXPECT_EQ(first(Condition::Like("Description", "*amp*")), "Op-Amp");
  EXPECT_EQ(first(Condition::Eq("Name", "O'Brien")), "O'Brien");
  EXPECT_EQ(first(Condition::Eq("Name", "x' OR '1'='1")), "<none>");
  // Reopening a set left open with another filter selects by the new one.
  rs.m_filter = Condition::Eq("Name", "O'Brien");
  rs.Requery();
  EXPECT_EQ(rs.m_Name, "O'Brien");
  rs.Close();
  rs.m_filter = {};
  rs.Open();
  EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(RecordSetsTest, LongSubcircuitTextRoundTrips) {
  std::string text = ".SUBCKT OPAMP 1 2 3 4 5\n";
  while (text.size() < 40000)
    text += "R" + std::to_string(text.size()) + " 1 2 1k ; \xCE\xA9 ohm\n";
  text += ".ENDS\n";
  kettrin::CSubTextSet& rs = *sets.GetSubTextSet();
  rs.Open();
  rs.AddNew();
  rs.m_modelName = "OPAMP";
  rs.m_modelText = text;
  rs.Update();
  rs.Close();
  ASSERT_TRUE(kettrin::SeekByIndex(rs, "modelName", "opamp"));
  EXPECT_EQ(rs.m_modelText, text);
}

// Storing an owner's parameter values deletes its rows and adds the new ones as one
// transaction; a failure part-way leaves the file as it was.
TEST_F(RecordSetsTest, FailedValueStoreLeavesTheDatabaseByteForByte) {
  kettrin::CParmValueSet& values = *sets.GetParmValueSet();
  auto store = [&](std::int64_t owner, int count, int failAt) {
    db::Transaction t(d);
    values.m_filter = Condition::Eq("ownerID", owner) && Condition::Eq("modelClass", 1);
    if (values.IsOpen()) values.Close();
    values.Open();
    while (!values.IsEOF()) {
      values.Delete();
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
  EXPECT_EQ(values.GetRecordCount(), 3);
  values.Close();

  std::string bytes, after;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  std::string dump = CliDump(path);
  EXPECT_THROW(store(7, 5, 2), std::runtime_error);
  ASSERT_TRUE(platform::ReadWholeFile(path, after));
  EXPECT_EQ(after, bytes);
  EXPECT_EQ(CliDump(path), dump);
}

TEST_F(RecordSetsTest, AttachingAnotherDatabaseClosesTheSets) {
  sets.GetPartsSet()->Open();
  db::Database other;
  common::CreatePartsDatabase(other, platform::testing::TempDir() + "/other.mdb");
  sets.AttachDatabase(&other);
  EXPECT_FALSE(sets.GetPartsSet()->IsOpen());
  EXPECT_EQ(sets.GetPartsSet()->GetDatabase(), &other);
  sets.AttachDatabase(nullptr);
  EXPECT_THROW(sets.GetPartsSet()->Open(), db::DbError);
}

}  // namespace
