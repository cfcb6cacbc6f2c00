/*
 * Checks the record-set classes against a newly made parts database: the columns each one binds,
 * the effect of the library-name switch, starting values, large values and the category tree
 * query. The expected columns come from a fixture file. Factories turns a class name from that
 * file into a set, and Describe and Normalize bring both sides into one notation, so that a plain
 * string comparison covers names, types and order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "common/CategorySets.h"
#include "common/ModelTextSets.h"
#include "common/PackageSets.h"
#include "common/PartSets.h"
#include "common/PartsSchema.h"
#include "common/SimModelSets.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"

namespace {

namespace db = platform::db;
using namespace common;

// A type without a word of its own becomes "?", so it shows in the compared text and does not stop
// the test here.
std::string TypeWord(db::FieldType t) {
  switch (t) {
    case db::FieldType::Long:
      return "long";
    case db::FieldType::Integer:
      return "short";
    case db::FieldType::Byte:
      return "byte";
    case db::FieldType::Boolean:
      return "bool";
    case db::FieldType::Double:
      return "double";
    case db::FieldType::DateTime:
      return "date";
    case db::FieldType::Text:
      return "text";
    default:
      return "?";
  }
}

// "[Device Name] text, id long" as bound, in the fixture's notation (names without
// brackets, lower case).
std::string Describe(const db::Recordset& rs) {
  std::string out;
  for (const auto& b : rs.GetBoundColumns())
    out += (out.empty() ? "" : ", ") + platform::AsciiLower(b.name) + " " + TypeWord(b.type);
  return out;
}

// Brackets and letter case are dropped, but commas and blanks stay: "[Device Name] text" becomes
// "device name text". The fixture must separate its columns with a comma and one blank, as
// Describe does.
std::string Normalize(const std::string& list) {
  std::string out;
  for (char c : list)
    if (c != '[' && c != ']') out += platform::AsciiLower(c);
  return out;
}

struct Row {
  std::string cls, source, columns, optional;
};

// class|source|columns in exchange order|columns bound only with the library-name switch on
std::vector<Row> ReadFixture() {
  // A file that cannot be opened gives no rows; the row count asserted in the first test catches
  // that.
  std::ifstream in(platform::testing::DataPath("record_set_columns.txt"));
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream ss(line);
    Row r;
    std::getline(ss, r.cls, '|');
    std::getline(ss, r.source, '|');
    std::getline(ss, r.columns, '|');
    // A line without a fourth field leaves optional empty, meaning that the switch changes nothing
    // for that class.
    std::getline(ss, r.optional, '|');
    rows.push_back(r);
  }
  return rows;
}

using Factory = std::function<std::unique_ptr<CRecordSetBase>(db::Database*)>;
// T appears only in the body, so callers have to name it. The text passed must equal the class
// name, since it is the key by which a fixture row finds its factory.
template <typename T>
std::pair<const char*, Factory> Make(const char* name) {
  return {name, [](db::Database* d) { return std::make_unique<T>(d); }};
}

const std::map<std::string, Factory>& Factories() {
  // Built once, at the first call. A new set class needs an entry here, a line in the fixture and
  // a higher row count in the test below.
  static const std::map<std::string, Factory> f = {
      Make<CParts>("CParts"),
      Make<CSimModSet>("CSimModSet"),
      Make<CPrimModSet>("CPrimModSet"),
      Make<CPackageNewSet>("CPackageNewSet"),
      Make<CPackageAliasSet>("CPackageAliasSet"),
      Make<CManufacturerSet>("CManufacturerSet"),
      Make<CSymbSet>("CSymbSet"),
      Make<CPinSet>("CPinSet"),
      Make<CTextSet>("CTextSet"),
      Make<CGraphObjectSet>("CGraphObjectSet"),
      Make<CGraphicObjectsConditional>("CGraphicObjectsConditional"),
      Make<CPolySet>("CPolySet"),
      Make<CPolyPtSet>("CPolyPtSet"),
      Make<CCategoryName>("CCategoryName"),
      Make<CCategoryRelation>("CCategoryRelation"),
      Make<CCatTreeTop>("CCatTreeTop"),
      Make<CCategoryTableSet>("CCategoryTableSet"),
      Make<CEaglePartPinMapSet>("CEaglePartPinMapSet"),
      Make<CMapPkgPinsSet>("CMapPkgPinsSet"),
      Make<CGrpSet>("CGrpSet"),
      Make<CDevicePartMapSet>("CDevicePartMapSet"),
      Make<CADmodelMapSet>("CADmodelMapSet"),
      Make<CDigitalLibrarySet>("CDigitalLibrarySet"),
      Make<CSpiceModSet>("CSpiceModSet"),
      Make<CPins>("CPins"),
      Make<CParmValueSet>("CParmValueSet"),
      Make<CParmDefnSet>("CParmDefnSet"),
      Make<CParamSubSet>("CParamSubSet"),
      Make<CParamSubDefnSet>("CParamSubDefnSet"),
      Make<CPartPinSet>("CPartPinSet"),
      Make<CTechModelTypeSet>("CTechModelTypeSet"),
      Make<CSubTextSet>("CSubTextSet"),
      Make<CDevModelTypeSet>("CDevModelTypeSet"),
      Make<CModelPropSet>("CModelPropSet"),
      Make<CFileBasedSubcktSet>("CFileBasedSubcktSet"),
      Make<CDigModelPinSet>("CDigModelPinSet"),
      Make<CDataTableSet>("CDataTableSet"),
      Make<CPartsWithModelClass>("CPartsWithModelClass"),
      Make<CADpartsPureDigital>("CADpartsPureDigital"),
      Make<CADpartsAnalog>("CADpartsAnalog")};
  return f;
}

// A new parts database per test, with every table and stored query of the schema.
class RecordSetsTest : public ::testing::Test {
 protected:
  // Called by the tests themselves, because the test of initial values needs no database file.
  void Connect() { CreatePartsDatabase(database, platform::testing::TempDir() + "/parts.mdb"); }
  db::Database& Db() { return database; }

  db::Database database;
};

TEST_F(RecordSetsTest, EveryClassBindsItsColumnsInOrderOnANewDatabase) {
  Connect();
  std::vector<Row> rows = ReadFixture();
  // Without this count, an empty or shortened fixture would let the loops below pass while
  // checking little or nothing.
  ASSERT_EQ(rows.size(), 40u);
  for (bool libraryNames : {true, false}) {
    // The switch is set before the factories run, because the sets that depend on it copy it when
    // they are made.
    SetLibraryNameSwitch(libraryNames);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.cls);
      ASSERT_TRUE(Factories().count(r.cls));
      auto rs = Factories().at(r.cls)(&Db());
      EXPECT_EQ(rs->GetClassName(), r.cls);
      // The source is compared without brackets and letter case, as its spelling may differ in
      // these between class and fixture.
      EXPECT_EQ(platform::AsciiLower(db::StripBrackets(rs->GetDefaultSQL())),
                platform::AsciiLower(db::StripBrackets(r.source)));
      ASSERT_NO_THROW(rs->Open());
      std::string expected = Normalize(r.columns);
      // The optional columns are expected last, after the fixed ones.
      if (!r.optional.empty() && libraryNames) expected += ", " + Normalize(r.optional);
      EXPECT_EQ(Describe(*rs), expected);
      rs->Close();
    }
  }
}

TEST_F(RecordSetsTest, AnalogPartsSetCopiesTheLibraryNameSwitchWhenMade) {
  Connect();
  SetLibraryNameSwitch(false);
  // This set is made while the switch is off and opened after it went on. It still binds 19
  // columns, one fewer than the other, which shows that the copy counts and not the switch's value
  // at opening.
  CADpartsAnalog off(&Db());
  SetLibraryNameSwitch(true);
  CADpartsAnalog on(&Db());
  off.Open();
  on.Open();
  EXPECT_EQ(off.GetBoundColumns().size(), 19u);
  ASSERT_EQ(on.GetBoundColumns().size(), 20u);
  EXPECT_EQ(on.GetBoundColumns().back().name, "library Name");
}

TEST_F(RecordSetsTest, AnalogPartsSetWithoutTheSwitchOpensAQueryLackingLibraryNames) {
  Connect();
  // An older query without the column: the set made with the switch off still opens.
  Db().ExecuteDefinition("DROP VIEW \"AD Parts Analog\"");
  Db().ExecuteDefinition(
      "CREATE VIEW \"AD Parts Analog\" AS SELECT p.\"CategoryID\", p.\"Description\", p.\"Device "
      "Name\", "
      "p.\"Family Name\", p.\"id\", p.\"Keywords\", p.\"ManufacturerID\", p.\"modelID\", "
      "p.\"Package\", "
      "p.\"PartsPerPkg\", p.\"Revision Date\", p.\"Sch Name\", p.\"SpiceID\", p.\"Status\", "
      "p.\"SymbolID\", "
      "p.\"Value\", p.\"VendorID\", 0 AS \"Internal Type\", 0 AS \"Digital ID\" FROM \"Parts\" p");
  // With the switch on, the set asks for "library Name", which the replaced view does not offer,
  // so opening throws. With it off, the same view is enough.
  SetLibraryNameSwitch(true);
  CADpartsAnalog with(&Db());
  EXPECT_THROW(with.Open(), db::DbError);
  SetLibraryNameSwitch(false);
  CADpartsAnalog without(&Db());
  EXPECT_NO_THROW(without.Open());
}

TEST_F(RecordSetsTest, InitialValuesOfTheMembers) {
  // No database is attached to these sets, so the values can only come from their construction.
  CSimModSet sim;
  EXPECT_EQ(sim.m_digital_Class, -1);
  EXPECT_EQ(sim.m_id, 0);
  CPolySet poly;
  EXPECT_TRUE(poly.m_visible_true);
  EXPECT_FALSE(poly.m_visible_false);
  CCatTreeTop top;
  EXPECT_EQ(top.m_parent_id, -1);
  CParts parts;
  EXPECT_TRUE(parts.m_Device_Name.empty());
}

TEST_F(RecordSetsTest, LongTextsAndLargeIdsRoundTripWhole) {
  Connect();
  // With 70003 characters the text is longer than a 16-bit length can express (65535), and the
  // "end" shows that the tail is not cut off.
  std::string text(70000, 'x');
  text += "end";
  CSubTextSet sub(&Db());
  sub.Open();
  sub.AddNew();
  sub.m_modelText = text;
  // The value is 1099511627783, beyond 32 bits; cut to 32 bits it would come back as 7.
  sub.m_parentID = (std::int64_t{1} << 40) + 7;
  sub.m_modelType = 35;
  sub.Update();
  sub.Close();
  // Reopening reads the row from the table, so the comparison does not merely see the members set
  // above.
  sub.Open();
  ASSERT_FALSE(sub.IsEOF());
  EXPECT_EQ(sub.m_modelText, text);
  EXPECT_EQ(sub.m_parentID, (std::int64_t{1} << 40) + 7);
}

TEST_F(RecordSetsTest, CategoryTreeQueryTakesItsParentParameter) {
  Connect();
  CCategoryName names(&Db());
  names.Open();
  // The database numbers the rows in the order they are added: root 1, Analog 2, Digital 3. The
  // link below relies on these IDs.
  for (const char* n : {"root", "Analog", "Digital"}) {
    names.AddNew();
    names.m_name = n;
    names.Update();
  }
  names.Close();
  CCategoryRelation links(&Db());
  links.Open();
  links.AddNew();
  links.m_parentID = 1;
  links.m_childID = 2;
  links.Update();
  links.Close();
  CCatTreeTop top(&Db());
  top.Open();  // parent_id -1: the categories without a parent link
  std::vector<std::string> seen;
  for (; !top.IsEOF(); top.MoveNext()) seen.push_back(top.m_name);
  // Analog is missing because the link from 1 to 2 gives it a parent.
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "Digital"}));
  // The member is the query's parameter, and Requery runs the query again with its new value: the
  // children of root, here Analog.
  top.m_parent_id = 1;
  top.Requery();
  ASSERT_FALSE(top.IsEOF());
  EXPECT_EQ(top.m_name, "Analog");
}

}  // namespace
