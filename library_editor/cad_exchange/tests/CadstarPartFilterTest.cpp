// The CADSTAR mapping dialog's database part filter on a copy of the build's starter database:
// the clauses as the old filter notation shows them and the rows they select.
#include "kettrin/CadstarPartFilter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "common/PartSets.h"
#include "kettrin/KettrinContext.h"

namespace {

namespace fs = std::filesystem;
using kettrin::BuildCadstarPartFilter;
using kettrin::CadstarPartFilterBoxes;
using kettrin::CadstarPartFilterLookups;
using kettrin::KettrinContext;

// Boxes go through one builder, and its result is checked two ways: Text compares the clause text,
// Rows opens a record set with the filter and collects the names it selects. Both resolve
// manufacturer, category and symbol names through the application context, so SetUp must point
// that context at the same database the rows are inserted into. SetUp runs before each test and
// leaves four known parts, which makes the exact name lists below possible.
class CadstarPartFilterTest : public partdeftest::PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    // Rows are deleted and inserted below, so the work happens on a copy and the starter file
    // stays as built.
    const std::string copy = dir + "/Parts_starter.mdb";
    fs::copy_file(ZX_STARTER_DATABASE, copy, fs::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The context lets go of its previous database before pdb opens the copy; the sets and the
    // current database are then both set to the new one.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    // Removing the starter's parts leaves only the four below. The categories form a chain, 901
    // over 905 over 907, with 909 beside it, so a branch search can be told from an exact match.
    // Only 7400 and O'Brien have a model.
    Exec("DELETE FROM Parts;"
         "INSERT INTO categories (id, name, fullPath, bCategory) VALUES (901, 'Zed', 'Zed', 1),"
         " (905, 'ZedA', 'Zed:ZedA', 1), (907, 'ZedB', 'Zed:ZedA:ZedB', 1), (909, 'Other', 'Other', 1);"
         "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 901, 50), (901, 905, 0),"
         " (905, 907, 0), (1, 909, 51);"
         "INSERT INTO Manufacturer (id, Manufacturer) VALUES (911, 'Acme'), (912, 'Bolt');"
         "INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID, ModelID, Description, Package)"
         " VALUES ('7400', 907, 911, -1, 3, 'quad nand', 'DIP14'), ('7*ab', 905, 912, -1, -1, 'star', 'SO8'),"
         " ('7412', 909, 911, -1, -1, 'nand 50%', 'DIP14'), ('O''Brien', 901, 912, -1, 4, 'it''s', 'TO92');");
  }

  std::vector<std::string> Rows(const CadstarPartFilterBoxes& boxes) {
    common::CParts parts(pdb->GetDatabase());
    // Filter and sort have to be set before Open, which runs the query with them. The sort gives
    // the fixed order the expected lists rely on.
    parts.m_filter = BuildCadstarPartFilter(boxes, CadstarPartFilterLookups::Application());
    parts.m_sort = "[Device Name]";
    parts.Open();
    std::vector<std::string> names;
    for (; !parts.IsEOF(); parts.MoveNext()) names.push_back(parts.m_Device_Name);
    return names;
  }
  static std::string Text(const CadstarPartFilterBoxes& boxes) {
    return BuildCadstarPartFilter(boxes, CadstarPartFilterLookups::Application()).Describe();
  }
};

TEST_F(CadstarPartFilterTest, ClausesReadAsTheOldFilterText) {
  struct Case {
    const char* what;
    CadstarPartFilterBoxes boxes;
    const char* text;
  };
  // Returns the edited boxes by value, so each table row can tick what it needs inside its
  // initializer.
  auto with = [](auto edit) {
    CadstarPartFilterBoxes boxes;
    edit(boxes);
    return boxes;
  };
  const Case cases[] = {
      {"nothing ticked", {}, ""},
      {"a text without its box", with([](auto& b) { b.title = "74"; b.keyword = "x"; }), ""},
      {"has model", with([](auto& b) { b.hasModel = true; }), "([ModelID] > -1)"},
      {"keyword and title", with([](auto& b) {
         // The title matches from the start ('74*') and the keyword anywhere ('*nand*'). The title
         // clause comes first although the keyword is set first here.
         b.useKeyword = true; b.keyword = "nand"; b.useTitle = true; b.title = "74";
       }),
       "(([Device Name] LIKE '74*') AND ([Description] LIKE '*nand*'))"},
      {"a quote doubled", with([](auto& b) { b.useTitle = true; b.title = "O'B"; }),
       "([Device Name] LIKE 'O''B*')"},
      {"unspecified adds nothing", with([](auto& b) {
         // The placeholder word counts in any letter case and with blanks around it, and the
         // category Root likewise restricts nothing.
         b.useTitle = b.useManufacturer = b.useKeyword = b.useSymbol = b.usePackage = true;
         b.title = "Unspecified"; b.manufacturer = "UNSPECIFIED"; b.keyword = "unspecified";
         b.symbol = " unspecified "; b.package = "Unspecified";
         b.useCategory = true; b.category = "Root";
       }), ""},
      {"unknown manufacturer", with([](auto& b) { b.useManufacturer = true; b.manufacturer = "Nobody"; }),
       "(ManufacturerID IN ())"},
      {"known manufacturer", with([](auto& b) { b.useManufacturer = true; b.manufacturer = "Acme"; }),
       "(ManufacturerID = 911)"},
      {"category and every one below it", with([](auto& b) { b.useCategory = true; b.category = "Zed"; }),
       "((CategoryID = 901) OR (CategoryID = 905) OR (CategoryID = 907))"},
      {"unknown category", with([](auto& b) { b.useCategory = true; b.category = "Nowhere"; }),
       "(CategoryID IN ())"},
      {"unknown symbol", with([](auto& b) { b.useSymbol = true; b.symbol = "no such symbol"; }),
       "([SymbolID] IN ())"},
      {"package trimmed", with([](auto& b) { b.usePackage = true; b.package = "  DIP "; }),
       "([Package] LIKE '*DIP*')"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.boxes), c.text) << c.what;
}

TEST_F(CadstarPartFilterTest, TypedTextIsLiteralAndTheClausesAddUp) {
  CadstarPartFilterBoxes boxes;
  EXPECT_EQ(Rows(boxes), (std::vector<std::string>{"7*ab", "7400", "7412", "O'Brien"}));
  boxes.useTitle = true;
  // Read as a wildcard, "7*" would also list 7400 and 7412; taken literally, only 7*ab starts with
  // it.
  boxes.title = "7*";
  EXPECT_EQ(Rows(boxes), std::vector<std::string>{"7*ab"});
  boxes.title = "O'B";
  EXPECT_EQ(Rows(boxes), std::vector<std::string>{"O'Brien"});
  boxes.title = "74";
  boxes.useKeyword = true;
  // Title "74" alone fits 7400 and 7412; the keyword leaves the one whose description holds "50%".
  boxes.keyword = "50%";
  EXPECT_EQ(Rows(boxes), std::vector<std::string>{"7412"});
  boxes.useKeyword = false;
  // The title box is still ticked, so O'Brien, which has a model too, stays out.
  boxes.hasModel = true;
  EXPECT_EQ(Rows(boxes), std::vector<std::string>{"7400"});
}

TEST_F(CadstarPartFilterTest, CategoryListsItsWholeBranchAndAnUnknownOneNothing) {
  CadstarPartFilterBoxes boxes;
  boxes.useCategory = true;
  boxes.category = "Zed";
  EXPECT_EQ(Rows(boxes), (std::vector<std::string>{"7*ab", "7400", "O'Brien"}));
  // A full path picks the lower branch: 905 and 907 remain, and O'Brien in 901 drops out.
  boxes.category = "Zed:ZedA";
  EXPECT_EQ(Rows(boxes), (std::vector<std::string>{"7*ab", "7400"}));
  boxes.category = "Nowhere";
  EXPECT_TRUE(Rows(boxes).empty());
  boxes.useManufacturer = true;
  boxes.manufacturer = "Nobody";
  // "root" lifts the category restriction, so the empty result now comes from the unknown
  // manufacturer alone.
  boxes.category = "root";
  EXPECT_TRUE(Rows(boxes).empty());
}

// A part stored without manufacturer, category or symbol carries -1 in each; a name the
// database does not know must not list it.
TEST_F(CadstarPartFilterTest, AnUnknownNameDoesNotListThePartsStoredWithoutOne) {
  Exec("INSERT INTO Parts ([Device Name], CategoryID, ManufacturerID, SymbolID, ModelID) VALUES"
       " ('Plain', -1, -1, -1, -1);");
  struct Case {
    const char* what;
    void (*tick)(CadstarPartFilterBoxes&);
  };
  const Case cases[] = {
      {"manufacturer", [](CadstarPartFilterBoxes& b) { b.useManufacturer = true; b.manufacturer = "Nobody"; }},
      {"category", [](CadstarPartFilterBoxes& b) { b.useCategory = true; b.category = "Nowhere"; }},
      {"symbol", [](CadstarPartFilterBoxes& b) { b.useSymbol = true; b.symbol = "no such symbol"; }},
  };
  CadstarPartFilterBoxes none;
  // With nothing ticked all five parts are listed, which shows that the empty results below come
  // from the filter.
  EXPECT_EQ(Rows(none).size(), 5u);
  for (const Case& c : cases) {
    // Fresh boxes for each case keep one unknown name from hiding the effect of another.
    CadstarPartFilterBoxes boxes;
    c.tick(boxes);
    EXPECT_TRUE(Rows(boxes).empty()) << c.what;
  }
}

}  // namespace
