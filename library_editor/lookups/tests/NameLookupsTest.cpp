// The library editor's lookups over the application's record sets on a real parts database
// file made by the schema code.
#include "kettrin/NameLookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/CCategoryTree.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/TestSupport.h"

namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
using kettrin::KettrinContext;
using platform::testing::Messages;

// root [1] > Passive [2] > Resistors [5]; Symbols NPN [3], O'Reilly [4]; SimModels d1 [7];
// Manufacturer Acme [2]; SpiceModel qn [11]; [subcircuit names] amp [6]; library Std [3].
constexpr const char* kRows =
    "INSERT INTO categories (id, name, bCategory) VALUES (1, 'root', 1), (2, 'Passive', 1), "
    "(5, 'Resistors  ', 1);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0), (2, 5, 0);"
    "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'NPN'), (4, 'O''Reilly');"
    "INSERT INTO SimModels (id, Name) VALUES (7, 'd1');"
    "INSERT INTO Manufacturer (id, Manufacturer) VALUES (2, 'Acme  ');"
    "INSERT INTO SpiceModel (id, modelName) VALUES (11, 'qn');"
    "INSERT INTO [subcircuit names] (ID, name) VALUES (6, 'amp');"
    "INSERT INTO [Digital Libraries] (ID, Name, Type) VALUES (3, 'Std', 'lib');";

// Each test gets a database file with the rows above, attached to the one application context that
// the lookups use. Tests reach that same database and its shared sets through Db and Sets, so they
// can see what a lookup left behind.
class NameLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = fs::path(platform::testing::TempDir()) / "parts.mdb";
    {
      // The inner scope destroys this connection before the file is opened again below.
      db::Database made;
      common::CreatePartsDatabase(made, file.string());
      made.ExecuteDefinition(kRows);
    }
    auto database = std::make_unique<db::Database>();
    common::OpenPartsDatabase(*database, file.string());
    // The context takes ownership here, so later access goes through Db.
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  db::Database& Db() { return *KettrinContext::Get().GetDatabase(); }
  // Counts through a record set of its own, so the shared sets keep their state.
  std::int64_t CountRows(const std::string& table) {
    db::Recordset rs(&Db());
    rs.Open(std::nullopt, table);
    return rs.GetRecordCount();
  }
  common::CPartsRecordSets& Sets() { return KettrinContext::Get().Sets(); }

  fs::path file;
};

TEST_F(NameLookupsTest, SymbolsAndSimulationModels) {
  EXPECT_EQ(kettrin::SymbolIDToName(3), "NPN");
  // The apostrophe would end a quoted SQL literal early if the name were pasted in unescaped.
  EXPECT_EQ(kettrin::SymbolNameToID("O'Reilly"), 4);
  EXPECT_EQ(kettrin::SymbolNameToID("npn"), 3) << "the database compares without case";
  EXPECT_EQ(kettrin::SymbolNameToID("PNP"), -1);
  EXPECT_EQ(kettrin::SimModelNameToID("D1"), 7);
  EXPECT_EQ(kettrin::SimModelIDToName(7), "d1");
  // An unknown ID is quiet and only a negative one is told, which is why the message list is
  // checked between the two.
  EXPECT_EQ(kettrin::SimModelIDToName(99), "");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(kettrin::SymbolIDToName(-1), "");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error- ID is less than zero"});
  // The sets are closed even after the refused negative ID.
  EXPECT_FALSE(Sets().GetSymbolSet()->IsOpen());
  EXPECT_FALSE(Sets().GetSimModelSet()->IsOpen());
}

TEST_F(NameLookupsTest, CategoriesByTheApplicationsTree) {
  // The root's name is not part of the path, and the two spaces stored after Resistors are
  // trimmed.
  EXPECT_EQ(kettrin::CategoryIDtoName(5), "Passive:Resistors");
  // A row added after the tree was built has no path yet; an ID without a row is "xxxxx".
  const std::int64_t added = kettrin::GetOrAddCategoryID("Later");
  EXPECT_GT(added, 5);
  EXPECT_EQ(kettrin::CategoryIDtoName(added), "");
  EXPECT_EQ(kettrin::CategoryIDtoName(77), "xxxxx");
  // A negative ID counts as not found here and shows no message, unlike in the symbol lookup.
  EXPECT_EQ(kettrin::CategoryIDtoName(-1), "xxxxx");
  // After the rebuild the new row has a path, although it was given no row in [category parents];
  // it is the bare name without a colon.
  kettrin::RebuildApplicationCategoryTree();
  EXPECT_EQ(kettrin::CategoryIDtoName(added), "Later");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_FALSE(Sets().GetCategorySet()->IsOpen());
}

TEST_F(NameLookupsTest, AnEmptyCategoryNameIsAddedAsAClosedCategory) {
  const std::int64_t before = CountRows("categories");
  const std::int64_t id = kettrin::GetOrAddCategoryID("");
  EXPECT_GT(id, 0);
  // The second call must find the row the first one added, so the table grows by one and not by
  // two.
  EXPECT_EQ(kettrin::GetOrAddCategoryID(""), id);
  EXPECT_EQ(CountRows("categories"), before + 1);
  db::Recordset rs(&Db());
  // The filter is set before Open, so that the set holds only the new row.
  rs.m_filter = db::Condition::Eq("id", id);
  rs.Open(std::nullopt, "categories");
  // An assertion rather than an expectation, because the field reads below need a current row.
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetText("name"), "");
  EXPECT_TRUE(rs.GetBool("bCategory"));
  EXPECT_FALSE(rs.GetBool("bOpen"));
}

TEST_F(NameLookupsTest, Manufacturers) {
  // The name is stored with two trailing spaces, which this direction trims.
  EXPECT_EQ(kettrin::ManufacturerIDtoName(2), "Acme");
  EXPECT_EQ(kettrin::ManufacturerIDtoName(-1), "xxxxx");
  EXPECT_EQ(kettrin::ManufacturerIDtoName(9), "xxxxx");
  // The name sought carries the same two trailing spaces as the stored one and differs only in
  // case.
  EXPECT_EQ(kettrin::ManufacturerNameToID("acme  "), 2);
  EXPECT_FALSE(Sets().GetManufacturerSet()->IsOpen()) << "no set is left open";

  EXPECT_EQ(kettrin::GetOrAddManufacturerID(""), -1);
  // Still only Acme: the empty name added no row.
  EXPECT_EQ(CountRows("Manufacturer"), 1);
  const std::int64_t zeta = kettrin::GetOrAddManufacturerID("Zeta");
  EXPECT_GT(zeta, 2);
  EXPECT_EQ(kettrin::GetOrAddManufacturerID("Zeta"), zeta);
  // Acme and Zeta: the repeated call returned the existing row.
  EXPECT_EQ(CountRows("Manufacturer"), 2);
  const std::int64_t quoted = kettrin::GetOrAddManufacturerID("Smith's");
  EXPECT_EQ(kettrin::ManufacturerNameToID("Smith's"), quoted);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(NameLookupsTest, ProcessModelsSubcircuitsAndDigitalLibraries) {
  EXPECT_EQ(kettrin::ProcessModelNameToID(""), -1);
  EXPECT_EQ(kettrin::ProcessModelNameToID("nope"), -1);
  EXPECT_EQ(kettrin::ProcessModelNameToID("qn"), 11);
  EXPECT_EQ(kettrin::SubcktNameToID("amp"), 6);
  // "opamp" contains the stored "amp", so this shows that the whole name must match.
  EXPECT_EQ(kettrin::SubcktNameToID("opamp"), -1);

  EXPECT_TRUE(kettrin::DigitalLibraryExists("STD"));
  EXPECT_FALSE(kettrin::DigitalLibraryExists("New"));
  EXPECT_EQ(kettrin::GetOrAddDigitalLibraryID("Std"), 3);
  const std::int64_t added = kettrin::GetOrAddDigitalLibraryID("New");
  EXPECT_GT(added, 3);
  EXPECT_TRUE(kettrin::DigitalLibraryExists("New"));
  // Std was found and New was added once, which makes two rows.
  EXPECT_EQ(CountRows("Digital Libraries"), 2);
}

TEST_F(NameLookupsTest, DatabaseErrorsOfTheNameLookupsAreToldAndGiveNoName) {
  // Dropping the tables under the attached database makes the lookups meet real errors. IDs 2 and
  // 5 had rows before, and the result is "" rather than "xxxxx", so a failure can be told from an
  // absent row.
  Db().ExecuteDefinition("DROP TABLE Manufacturer");
  Db().ExecuteDefinition("DROP TABLE categories");
  EXPECT_EQ(kettrin::ManufacturerIDtoName(2), "");
  EXPECT_EQ(kettrin::CategoryIDtoName(5), "");
  // The whole list is compared, so each failed lookup shows exactly one message, in the order of
  // the calls.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Error in ManufacturerIDtoName", "Error in CategoryIDtoName"}));
}

}  // namespace
