// The library editor's category trees over the application's record sets, on a copy of the
// build's starter database: the shared tree, paths, ID filters, the parts under a category's tree
// item, and another database's categories merged in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/PartsSchema.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"

namespace kettrin {
namespace {

namespace db = platform::db;

// Asks the sqlite3 command-line tool, so that expected values come from the file itself and not
// from the code under test. Each row is a line with its columns split by commas, and a count
// arrives as "12\n", hence the newlines in the comparisons. The query stands in double quotes for
// the shell and so must hold none itself. An empty result also stands for a command that could not
// be started.
std::string SqlRows(const std::string& path, const std::string& query) {
  const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// Gives each test a fresh copy of the starter database, attached to the shared context, so that
// rows one test adds are not seen by the next.
class CategoryTreesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = platform::testing::TempDir();
    path = dir + "/Parts_starter.mdb";
    // Without overwrite_existing, copy_file fails when a file is already at the path.
    std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                               std::filesystem::copy_options::overwrite_existing);
    auto database = std::make_unique<db::Database>();
    common::OpenPartsDatabase(*database, path);
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  // The IDs of a category and of every category below it, as the database links them.
  std::set<std::int64_t> SubtreeIDs(const std::string& name) {
    // UNION, unlike UNION ALL, drops IDs already found, so the recursion ends even if the links
    // form a loop.
    const std::string rows = SqlRows(
        path,
        "WITH RECURSIVE below(id) AS (SELECT id FROM categories WHERE name = '" + name +
            "' UNION SELECT p.childID FROM [category parents] p JOIN below b ON p.parentID = b.id) "
            "SELECT id FROM below;");
    std::set<std::int64_t> ids;
    // Relies on a newline after every row: "12\n15\n" gives 12 from position 0 and 15 from
    // position 3, then stops at 6, the size.
    for (std::size_t at = 0; at < rows.size();) {
      const std::size_t end = rows.find('\n', at);
      ids.insert(std::stoll(rows.substr(at, end - at)));
      at = end + 1;
    }
    return ids;
  }

  std::string dir;
  std::string path;
};

TEST_F(CategoryTreesTest, TheSharedTreeIsMadeOnceAndReplacedByARebuild) {
  // Attaching a database makes no tree; the first request for it does.
  EXPECT_EQ(KettrinContext::Get().categoryTree, nullptr);
  CCategoryTree& tree = ApplicationCategoryTree();
  EXPECT_EQ(&ApplicationCategoryTree(), &tree);
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetRoot()->name, "root");
  EXPECT_GT(tree.GetRoot()->ID, 0);  // the starter's own root row

  CCategory* passive = tree.FindByName("Analog:Passive");
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->name, "Passive");
  EXPECT_EQ(tree.FindByName("passive"), passive);
  EXPECT_EQ(tree.GetCategoryChain("Resistor"), "Resistor\tPassive\tAnalog\troot");
  // The ID is copied out because the rebuild below destroys the tree that passive points into.
  const std::int32_t passiveID = passive->ID;

  // The old tree is let go; the new one answers the same.
  CCategoryTree& rebuilt = RebuildApplicationCategoryTree();
  EXPECT_EQ(&ApplicationCategoryTree(), &rebuilt);
  EXPECT_EQ(KettrinContext::Get().categoryTree.get(), &rebuilt);
  ASSERT_NE(rebuilt.FindByName("Analog:Passive"), nullptr);
  EXPECT_EQ(rebuilt.FindByName("Analog:Passive")->ID, passiveID);
}

TEST_F(CategoryTreesTest, TheIdFilterOfATopCategoryNamesItsWholeSubtree) {
  CCategory* analog = ApplicationCategoryTree().FindByName("Analog");
  ASSERT_NE(analog, nullptr);
  const std::set<std::int64_t> expected = SubtreeIDs("Analog");
  // Makes sure the starter has a subtree large enough for the comparison to mean something; an
  // empty or single-category set would prove little.
  ASSERT_GT(expected.size(), 9u);
  const std::string filter = analog->BuildIDFilter("CategoryID");
  std::set<std::int64_t> named;
  // Every ID in the filter follows "= ". In "(CategoryID = 12)" the text from two characters
  // further on starts with 12, and stoll stops at the parenthesis.
  for (std::size_t at = filter.find("= "); at != std::string::npos; at = filter.find("= ", at + 1))
    named.insert(std::stoll(filter.substr(at + 2)));
  EXPECT_EQ(named, expected);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // category's own ID comes first.
  EXPECT_EQ(filter.rfind("(CategoryID = " + std::to_string(analog->ID) + ")", 0), 0u);

  // The condition that runs selects the parts of those categories and no others.
  db::Recordset parts(KettrinContext::Get().GetDatabase());
  parts.SetDefaultSource("Parts");
  parts.m_filter = analog->GetFilterText("CategoryID");
  parts.Open();
  int selected = 0;
  // Counts the rows while checking them. The loop alone would pass if parts were missing, so the
  // count is compared with the database's own below.
  for (; !parts.IsEOF(); parts.MoveNext(), ++selected)
    EXPECT_EQ(expected.count(parts.GetLong("CategoryID")), 1u) << parts.GetText("Device Name");
  std::string in;
  for (std::int64_t id : expected) in += (in.empty() ? "" : ", ") + std::to_string(id);
  EXPECT_EQ(std::to_string(selected) + "\n",
            SqlRows(path, "SELECT count(*) FROM Parts WHERE CategoryID IN (" + in + ");"));
}

TEST_F(CategoryTreesTest, ACategorysTreeItemListsItsPartsInPlaceOfThePlaceholder) {
  CCategoryTree& tree = ApplicationCategoryTree();
  CategoryTreeItems items;
  tree.FillTreeCtrl(items);
  CCategory* resistor = tree.FindByName("Analog:Passive:Resistor");
  ASSERT_NE(resistor, nullptr);
  // The item of the category, found by the names on its way down.
  CategoryTreeItem* item = items.TopItems().front().get();
  // The top item is the root, so the steps start among its children. A name that is not found ends
  // the test here, before the null pointer is used.
  for (const char* step : {"Analog", "Passive", "Resistor"}) {
    CategoryTreeItem* next = nullptr;
    for (const auto& child : item->children)
      if (child->text == step) next = child.get();
    ASSERT_NE(next, nullptr) << step;
    item = next;
  }
  // Before the parts are asked for, the category holds one child, the placeholder, which
  // InsertDevices must remove and not merely add to.
  ASSERT_EQ(item->children.size(), 1u);
  EXPECT_EQ(item->children[0]->image, common::kPlaceholderImage);

  InsertDevices(*resistor, items, item);
  bool generic = false;
  for (const auto& part : item->children) {
    EXPECT_FALSE(part->text.empty()) << "the placeholder is gone";
    EXPECT_EQ(part->image, common::kPartImage);
    generic = generic || part->text == "Resistor_generic";
  }
  EXPECT_TRUE(generic);
  EXPECT_EQ(std::to_string(item->children.size()) + "\n",
            SqlRows(path, "SELECT count(*) FROM Parts WHERE CategoryID = " +
                              std::to_string(resistor->ID) + ";"));
}

TEST_F(CategoryTreesTest, AnotherDatabasesMissingCategoriesAreStoredUnderTheirParents) {
  const std::string before = SqlRows(path, "SELECT count(*) FROM categories;");
  db::Database other;
  common::CreatePartsDatabase(other, dir + "/patch.mdb");
  db::Recordset rows(&other);
  // One helper for both tables: a category takes a as its ID and b as its name, a link takes a as
  // the parent and c as the child. The argument a table does not need is ignored.
  const auto add = [&](const char* table, std::int64_t a, const std::string& b, std::int64_t c) {
    rows.Open(db::OpenType::Dynaset, table);
    rows.AddNew();
    if (std::string(table) == "categories") {
      rows.SetFieldValue("id", a);
      rows.SetFieldValue("name", b);
      rows.SetFieldValue("bCategory", true);
    } else {
      rows.SetFieldValue("parentID", a);
      rows.SetFieldValue("childID", c);
    }
    rows.Update();
    rows.Close();
  };
  add("categories", 1, "root", 0);
  add("categories", 2, "Analog", 0);
  add("categories", 3, "Passive", 0);
  add("categories", 4, "Thermistor", 0);
  add("categories", 5, "Tubes", 0);
  add("category parents", 1, "", 2);
  add("category parents", 2, "", 3);
  add("category parents", 3, "", 4);
  add("category parents", 1, "", 5);

  // Of the five categories, root, Analog and Passive are already in the starter, so two rows are
  // expected to be added. The IDs 1 to 5 belong to the other database and are not looked for in
  // this one.
  MergeCategoriesFrom(other);
  other.Close();
  std::filesystem::remove(dir + "/patch.mdb");

  EXPECT_EQ(std::stoi(SqlRows(path, "SELECT count(*) FROM categories;")), std::stoi(before) + 2);
  // Sorted by the child's name, Thermistor comes before Tubes, so their parents are printed as
  // Passive, then root.
  EXPECT_EQ(SqlRows(path,
                    "SELECT p.name FROM categories c JOIN [category parents] r ON r.childID = c.id "
                    "JOIN categories p ON p.id = r.parentID WHERE c.name IN ('Thermistor', 'Tubes') "
                    "ORDER BY c.name;"),
            "Passive\nroot\n");
  // MergeCategoriesFrom merges into the shared tree, so this asks the merged tree itself and shows
  // that it has the new nodes, not just the tables.
  CCategoryTree& tree = ApplicationCategoryTree();
  ASSERT_NE(tree.FindByName("Analog:Passive:Thermistor"), nullptr);
  EXPECT_EQ(tree.FindByName("Tubes")->parent, tree.GetRoot());
}

}  // namespace
}  // namespace kettrin
