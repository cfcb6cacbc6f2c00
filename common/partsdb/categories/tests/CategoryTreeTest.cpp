// The category tree built by the control's rules (children in [position] order, a root that
// keeps the nodes above it) from the category rows of a real parts database file under a root
// chosen by name: its look-ups, its list-box lines and full paths.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CategoryFile.h"
#include "common/CCategoryTree.h"

namespace common {
namespace {

using Names = std::vector<std::string>;

// Root 1 (open)
//   Digital 2 (open): Gates 3 (closed) -> TTL 4; Hidden 7 (no category) -> X 8
//   Analog 5
// Misc 6, without a parent
constexpr const char* kRows =
    "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'Root', 1, 1), "
    "(2, 'Digital', 1, 1), (3, 'Gates  ', 1, 0), (4, 'TTL', 1, 0), (5, 'Analog', 1, 0), "
    "(6, 'Misc', 1, 0), (7, 'Hidden', 0, 1), (8, 'X', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (3, 4, 0), "
    "(1, 5, 1), (2, 7, 1), (2, 3, 0), (7, 8, 0), (1, 2, 0);";

constexpr CCategoryTree::RootedRules kControlRules{true, true, true};

Names ChildNames(const CCategory* node) {
  Names names;
  for (const CCategory* child : node->children) names.push_back(child->name);
  return names;
}

class CategoryTree : public ::testing::Test {
 protected:
  void SetUp() override { file.Sql(kRows); }
  void Build(CCategoryTree& tree, std::string_view root) {
    tree.Build(root, file.names, file.links, kControlRules);
  }
  testing::CategoryFile file;
};

TEST_F(CategoryTree, TheRootRowHoldsTheWholeTableAndTheParentlessCategories) {
  CCategoryTree tree;
  Build(tree, "Root");
  const CCategory* root = tree.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ID, 1);
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_EQ(ChildNames(root), (Names{"Digital", "Analog", "Misc"}));
  EXPECT_EQ(CCategoryTree::GetFullPath(tree.FindByID(3)), "Root:Digital:Gates");
  EXPECT_EQ(CCategoryTree::GetFullPath(root), "Root");
  EXPECT_EQ(tree.FindByName("gates"), tree.FindByID(3));
  EXPECT_EQ(tree.FindByID(8)->parent, tree.FindByID(7));
  EXPECT_EQ(tree.FindByID(99), nullptr);

  CategoryListLines list;
  list.lines = {"stale"};
  tree.FillListBox(list);
  EXPECT_EQ(list.lines, (Names{"-Root", "\t-Digital", "\t\t+Gates", "\t Analog", "\t Misc"}));
  EXPECT_EQ(list.tabStops, std::vector<int>{8});
}

TEST_F(CategoryTree, AnotherRootKeepsTheNodeAboveItAndDropsTheOtherTopCategories) {
  CCategoryTree tree;
  for (int build = 0; build < 2; ++build) {
    Build(tree, "digital");
    const CCategory* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ID, 2);
    EXPECT_EQ(CCategoryTree::GetFullPath(root), "Root:Digital");
    EXPECT_EQ(CCategoryTree::GetFullPath(tree.FindByID(4)), "Root:Digital:Gates:TTL");
    EXPECT_EQ(ChildNames(root), (Names{"Gates", "Hidden", "Misc"}));
    ASSERT_NE(root->parent, nullptr);
    EXPECT_EQ(ChildNames(root->parent), Names{"Digital"});
    EXPECT_EQ(tree.FindByID(5), nullptr);
    EXPECT_EQ(tree.FindByName("Analog"), nullptr);
  }
  Build(tree, "Root");
  EXPECT_EQ(tree.GetRoot()->ID, 1);
}

TEST_F(CategoryTree, ARootNoRowCarriesHoldsEveryParentlessCategory) {
  file.Sql(
      "DELETE FROM categories WHERE id = 1; UPDATE categories SET name = 'Logic' WHERE id = 2;"
      "INSERT INTO categories (id, name, bCategory) VALUES (65539, 'Wide', 1), (9, 'W1', 1);"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (65539, 9, 0);");
  CCategoryTree tree;
  Build(tree, "Top");
  const CCategory* root = tree.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ID, -1);
  EXPECT_EQ(root->name, "Top");
  EXPECT_TRUE(root->bCategory);
  // The links of the missing Root row lead nowhere: its children are top categories now, and
  // under a root other than "Root" the top "Analog" is dropped.
  EXPECT_EQ(ChildNames(root), (Names{"Logic", "Misc", "Wide"}));
  EXPECT_EQ(tree.FindByID(5), nullptr);
  // IDs 3 and 65539 agree in their low 16 bits and stay two nodes with their own children.
  EXPECT_EQ(ChildNames(tree.FindByID(3)), Names{"TTL"});
  EXPECT_EQ(ChildNames(tree.FindByID(65539)), Names{"W1"});
}

TEST_F(CategoryTree, CollectingByNameKeepsTheLaterNodeOfAName) {
  file.Sql(
      "INSERT INTO categories (id, name, bCategory) VALUES (20, 'Dup', 1), (21, 'Dup', 1);"
      "INSERT INTO [category parents] (parentID, childID, position) VALUES (2, 20, 5), "
      "(5, 21, 0);");
  CCategoryTree tree;
  Build(tree, "Root");
  std::map<std::string, CCategory*> all;
  tree.GetRoot()->CollectCategories(all);
  EXPECT_EQ(all.at("Dup")->ID, 21);
  EXPECT_EQ(all.count("Hidden"), 0u);
  EXPECT_EQ(all.at("X")->ID, 8);  // below a node that is no category
  std::map<std::string, CCategory*> digital;
  tree.FindByID(2)->CollectChildCategories(digital);
  EXPECT_EQ(digital.size(), 2u);
  EXPECT_EQ(digital.at("Dup")->ID, 20);
  EXPECT_EQ(tree.GetRoot()->FindChild("analog")->ID, 5);
  EXPECT_EQ(tree.GetRoot()->FindChild("Gates"), nullptr);
}

TEST_F(CategoryTree, AFailedReadLeavesTheTreeAsItWas) {
  CCategoryTree tree;
  Build(tree, "Root");
  file.Sql("DROP TABLE [category parents];");
  file.names.Close();
  file.links.Close();
  file.db.Close();
  OpenPartsDatabase(file.db, file.path);
  EXPECT_THROW(Build(tree, "Root"), platform::db::DbError);
  EXPECT_EQ(tree.PathToID("digital:gates"), 3);
}

}  // namespace
}  // namespace common
