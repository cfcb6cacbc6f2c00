// The control's category tree, built through its shared record sets by its rules, on a real
// parts database file; the digital library's archive form and its duplicate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/Archive.h"
#include "skemora/CDigitalLibrary.h"
#include "skemora/CategoryTrees.h"

namespace skemora {
namespace {

using Names = std::vector<std::string>;

// Root 1: Digital 2 (position 1), Analog 5 (position 0); Gates 3 under Digital.
constexpr const char* kRows =
    "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'Root', 1, 1), "
    "(2, 'Digital', 1, 1), (3, 'Gates', 1, 0), (5, 'Analog', 1, 0);"
    "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 1), "
    "(2, 3, 0), (1, 5, 0);";

Names ChildNames(const CCategory* node) {
  Names names;
  for (const CCategory* child : node->children) names.push_back(child->name);
  return names;
}

class CategoryTreeBinding : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // The rows are written by the sqlite3 tool after the fixture has connected, so the builds have
    // to read them from the file.
    Sql(kRows);
  }
  bool SetsOpen() const {
    return pdb->GetCategoryNameSet()->IsOpen() || pdb->GetCategoryRelationSet()->IsOpen();
  }
};

TEST_F(CategoryTreeBinding, TheControlsBuildOrdersByPositionAndClosesItsSets) {
  // A sort order left behind on the shared set must not decide the order of the children, and the
  // build has to clear it.
  pdb->GetCategoryNameSet()->m_sort = "name DESC";
  CCategoryTree tree;
  BuildCategoryTree(tree, "digital");
  ASSERT_NE(tree.GetRoot(), nullptr);
  // Although the build was asked for "digital", in lower case, the full path of Gates still begins
  // at Root.
  EXPECT_EQ(CCategoryTree::GetFullPath(tree.FindByID(3)), "Root:Digital:Gates");
  BuildCategoryTree(tree, "Root");
  // Analog has position 0 and Digital position 1. Sorting by ID (2, 5) or by the leftover "name
  // DESC" would put Digital first, so this result can only be explained by neither of them.
  EXPECT_EQ(ChildNames(tree.GetRoot()), (Names{"Analog", "Digital"}));
  EXPECT_FALSE(SetsOpen());
  EXPECT_EQ(pdb->GetCategoryNameSet()->m_sort, "");
}

TEST_F(CategoryTreeBinding, AClosedDatabaseChangesNothing) {
  CCategoryTree tree;
  BuildCategoryTree(tree, "Root");
  pdb->CloseDatabase();
  BuildCategoryTree(tree, "Digital");
  ASSERT_NE(tree.GetRoot(), nullptr);
  // The second build asked for another category, yet the tree from the first one must survive
  // whole, with root 1 and its descendants.
  EXPECT_EQ(tree.GetRoot()->ID, 1);
  // IDToPath leaves out the root's name, unlike GetFullPath, which gives "Root:Digital:Gates" for
  // the same category.
  EXPECT_EQ(tree.IDToPath(3), "Digital:Gates");
}

TEST_F(CategoryTreeBinding, AFailedReadClosesTheSetsAndLeavesTheTree) {
  CCategoryTree tree;
  BuildCategoryTree(tree, "Root");
  // Dropping the relation table makes the next build fail after the database itself has opened
  // normally; reconnecting to the same path keeps the file and its other tables.
  Sql("DROP TABLE [category parents];");
  pdb->CloseDatabase();
  pdb->SetDatabase(path);
  EXPECT_THROW(BuildCategoryTree(tree, "Root"), platform::db::DbError);
  // The old tree still answers after the exception, and the path is matched without regard to
  // case.
  EXPECT_EQ(tree.PathToID("digital:gates"), 3);
  EXPECT_FALSE(SetsOpen());
}

TEST(DigitalLibrary, TheArchiveFormReadsBackEqual) {
  const CDigitalLibrary written("LS", "TTL");
  platform::Archive out;
  CDigitalLibrary(written).Serialize(out);
  // Each string is preceded by its length in one byte: 2 and "LS", then 3 and "TTL", which makes 1
  // + 2 + 1 + 3 = 7 bytes.
  EXPECT_EQ(out.Bytes(), std::string("\x02LS\x03TTL", 7));
  platform::Archive in(out.Bytes());
  CDigitalLibrary read;
  read.Serialize(in);
  EXPECT_EQ(read, written);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(CDigitalLibrary().name, "");
}

TEST(DigitalLibrary, DuplicateIsAnEqualSeparateLibrary) {
  const CDigitalLibrary original("74HC", "CMOS");
  const auto copy = CDigitalLibrary::Duplicate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), &original);
  EXPECT_EQ(*copy, original);
  // Changing both fields of the copy shows that it shares no text with the original.
  copy->name = "74LS";
  copy->type = "TTL";
  EXPECT_EQ(original.name, "74HC");
  EXPECT_EQ(original.type, "CMOS");
}

}  // namespace
}  // namespace skemora
