// The category tree as the library editor builds, shows, stores and merges it, on parts database
// files made by the schema code and read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CategoryFile.h"
#include "common/CCategoryTree.h"

namespace common {
namespace {

using Lines = std::vector<std::string>;
using testing::CategoryFile;

// Each line is one tab per level below the root, then a sign, then the name: "-" for an open
// category with children, "+" for a closed one with children, and a blank for one without
// children.
Lines ListLines(CCategoryTree& tree) {
  CategoryListLines list;
  tree.FillListBox(list);
  return list.lines;
}

// A new node of the tree under a node, as the editor makes one in memory.
CCategory* AddNew(CCategoryTree& tree, CCategory* under, const std::string& name) {
  // The ID of -1 marks a node that has no row yet; StoreDB replaces it with the id of the new row.
  CCategory* node = tree.MakeNode(-1, name);
  under->AddChild(node);
  // The node is linked in both directions before a test stores it, because StoreDB on a node also
  // stores an unstored parent.
  node->parent = under;
  return node;
}

TEST(LibraryCategoryBuild, RowsGiveTheTreeAndItsListLines) {
  struct Case {
    const char* what;
    std::function<void(CategoryFile&)> rows;
    Lines lines;
    int nodes;
  };
  // Rows are given as Category(id, name, bCategory, bOpen), the last two being true and false by
  // default, and Relation(parent, child).
  const Case cases[] = {
      {"an empty table", [](CategoryFile&) {}, {" root"}, 1},
      {"open and closed categories",
       [](CategoryFile& f) {
         f.Category(1, "root", true, true);
         f.Category(2, "C", true, false);
         f.Category(3, "D");
         f.Category(4, "A", true, true);
         f.Category(5, "B");
         // D hangs under the closed C, so it counts among the five nodes but gets no list line. A
         // is listed before C although its id is higher, because siblings are sorted by name.
         f.Relation(2, 3);
         f.Relation(4, 5);
       },
       {"-root", "\t-A", "\t\t B", "\t+C"},
       5},
      {"a root row in capitals",
       [](CategoryFile& f) {
         // The root row is recognised by its name in any case, not by an id of 1, and it keeps its
         // own spelling in the list.
         f.Category(7, "ROOT", true, true);
         f.Category(8, "X");
       },
       {"-ROOT", "\t X"},
       2},
      {"unnamed, unlinked and orphaned rows",
       [](CategoryFile& f) {
         f.Category(1, "root", true, true);
         // A row with an empty name makes no node, so four rows give three nodes. Orphan's
         // relation names a parent that does not exist and Loose has no relation; both end up
         // directly under the root.
         f.Category(2, "");
         f.Category(3, "Orphan");
         f.Category(4, "Loose");
         f.Relation(99, 3);
       },
       {"-root", "\t Loose", "\t Orphan"},
       3},
      {"a closed root",
       [](CategoryFile& f) {
         f.Category(1, "root", true, false);
         f.Category(2, "A");
       },
       {"+root"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CategoryFile file(std::string(c.what) + ".mdb");
    c.rows(file);
    CCategoryTree tree(file.names, file.links);
    tree.Build();
    EXPECT_EQ(ListLines(tree), c.lines);
    EXPECT_EQ(tree.NodeCount(), c.nodes);
    // Build must leave both record sets closed, also when the table is empty.
    EXPECT_FALSE(file.names.IsOpen());
    EXPECT_FALSE(file.links.IsOpen());
  }
}

TEST(LibraryCategoryBuild, TheTreeOwnRootAndTheNumbering) {
  CategoryFile file;
  CCategoryTree tree(file.names, file.links);
  tree.Build();
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetRoot()->name, "root");
  // Without a root row the tree supplies a root of its own, which has the ID of an unstored node.
  EXPECT_EQ(tree.GetRoot()->ID, -1);

  file.Category(1, "root", true, true);
  file.Category(2, "C");
  file.Category(4, "A", true, true);
  file.Category(5, "B");
  file.Relation(4, 5);
  // Building again on the same tree replaces the earlier content, so the supplied root gives way
  // to the row with id 1.
  tree.Build();
  EXPECT_EQ(tree.GetRoot()->ID, 1);
  // The order counts from 1 among siblings sorted by name. B is listed between A and C but takes
  // no number from their sequence.
  EXPECT_EQ(tree.FindByName("A")->order, 1);
  EXPECT_EQ(tree.FindByName("C")->order, 2);
  EXPECT_EQ(tree.FindByName("B")->parent, tree.FindByName("A"));
}

TEST(LibraryCategoryBuild, IdsAgreeingInTheirLowBitsAreTwoCategories) {
  CategoryFile file;
  file.Category(1, "root");
  // 65537 is 65536 + 1, so its low 16 bits equal those of id 1. Were ids cut to 16 bits anywhere,
  // Wide would be mistaken for the root and UnderWide would hang under the wrong node.
  file.Category(65537, "Wide");
  file.Category(3, "Narrow");
  file.Category(4, "UnderWide");
  file.Relation(65537, 4);
  CCategoryTree tree(file.names, file.links);
  tree.Build();
  ASSERT_NE(tree.FindByID(65537), nullptr);
  EXPECT_EQ(tree.FindByID(65537)->name, "Wide");
  EXPECT_EQ(tree.FindByID(1), tree.GetRoot());
  EXPECT_EQ(tree.FindByName("UnderWide")->parent, tree.FindByID(65537));
}

TEST(LibraryCategoryBuild, AChildLinkedTwiceHangsOnceUnderTheLastParent) {
  CategoryFile file;
  file.Category(1, "root");
  file.Category(2, "P");
  file.Category(3, "Q");
  file.Category(4, "Kid");
  file.Relation(2, 4);
  // Relations apply in row order and the later one wins: Kid first goes under P, then moves to Q,
  // and P must lose it from its children.
  file.Relation(3, 4);
  file.Relation(4, 3);  // would close a loop: Kid is below Q
  CCategoryTree tree(file.names, file.links);
  tree.Build();
  EXPECT_EQ(tree.FindByName("Kid")->parent, tree.FindByName("Q"));
  EXPECT_TRUE(tree.FindByName("P")->children.empty());
  EXPECT_EQ(tree.FindByName("P")->parent, tree.GetRoot());
  // The looping relation is ignored, so Q keeps its place under the root instead of being cut off
  // together with Kid.
  EXPECT_EQ(tree.FindByName("Q")->parent, tree.GetRoot());
}

class LibraryCategoryTree : public ::testing::Test {
 protected:
  // root 1, A 2 under it, B 3 under A, C 4 under B.
  void SetUp() override {
    file.Category(1, "root", true, true);
    file.Category(2, "A", true, true);
    file.Category(3, "B", true, true);
    file.Category(4, "C");
    file.Relation(1, 2);
    file.Relation(2, 3);
    file.Relation(3, 4);
    tree.Build();
  }
  std::string Categories() { return file.Sql("SELECT id, name, bCategory, bOpen FROM categories ORDER BY id;"); }
  std::string Links() {
    // Row order shows the sequence in which links were written, so tests can check that a parent's
    // link precedes its child's.
    return file.Sql("SELECT parentID, childID FROM [category parents] ORDER BY rowid;");
  }

  // The file is declared before the tree because members are constructed in this order and the
  // tree's initialiser uses the file's record sets; destruction runs the other way round.
  CategoryFile file;
  CCategoryTree tree{file.names, file.links};
};

TEST_F(LibraryCategoryTree, LookUpsByNamePathIdAndChain) {
  CCategory* b = tree.FindByID(3);
  ASSERT_NE(b, nullptr);
  // A single name is found at any depth, while a path with colons starts below the root. Case and
  // a trailing blank do not matter.
  for (const char* text : {"A:B", "B", "a:b", "b "}) EXPECT_EQ(tree.FindByName(text), b) << text;
  EXPECT_EQ(tree.FindByName("root"), tree.GetRoot());
  EXPECT_EQ(tree.FindByName("X"), nullptr);
  EXPECT_EQ(tree.FindByName("A:B:C"), tree.FindByID(4));
  EXPECT_EQ(tree.FindByName("B:C"), nullptr);  // not a path from the root's children
  // The chain runs from the category up to the root, separated by tabs. A name that is not in the
  // tree comes back unchanged.
  EXPECT_EQ(tree.GetCategoryChain("C"), "C\tB\tA\troot");
  EXPECT_EQ(tree.GetCategoryChain("A"), "A\troot");
  EXPECT_EQ(tree.GetCategoryChain("Nowhere"), "Nowhere");
}

TEST_F(LibraryCategoryTree, TheIdFilterNamesTheWholeSubtreeInPreOrder) {
  CCategoryTree loose;
  CCategory* five = loose.MakeNode(5, "Five");
  // These children get no parent pointer; the filter only needs the way down from Five.
  for (int id : {7, 9}) five->AddChild(loose.MakeNode(id, "Child"));
  EXPECT_EQ(five->BuildIDFilter("CategoryID"),
            "(CategoryID = 5) OR (CategoryID = 7) OR (CategoryID = 9)");
  EXPECT_EQ(five->GetFilterText("CategoryID").Describe(),
            "(" + five->BuildIDFilter("CategoryID") + ")");
  EXPECT_EQ(tree.FindByID(2)->BuildIDFilter("CategoryID"),
            "(CategoryID = 2) OR (CategoryID = 3) OR (CategoryID = 4)");
}

TEST_F(LibraryCategoryTree, TreeItemsStartCollapsedWithPlaceholdersUnderEmptyCategories) {
  // This node sits in B's children but is no category, so the tree control must skip it while C
  // beside it still appears.
  tree.FindByID(3)->children.push_back(tree.MakeNode(9, "NotListed"));
  tree.FindByID(9)->bCategory = false;
  CategoryTreeItems items;
  CategoryTreeItem* root = tree.FillTreeCtrl(items);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text, "root");
  EXPECT_EQ(root->image, kCategoryImage);
  ASSERT_EQ(root->children.size(), 1u);
  const CategoryTreeItem* b = root->children[0]->children[0].get();
  EXPECT_EQ(b->text, "B");
  EXPECT_EQ(b->Level(), 2);
  ASSERT_EQ(b->children.size(), 1u);  // C; the node that is no category is left out
  const CategoryTreeItem* c = b->children[0].get();
  // C has no subcategories, so it gets one child with empty text, the placeholder that
  // InsertDevices later replaces.
  ASSERT_EQ(c->children.size(), 1u);
  EXPECT_EQ(c->children[0]->text, "");
  EXPECT_EQ(c->children[0]->image, kPlaceholderImage);
  EXPECT_EQ(c->children[0]->selectedImage, kPlaceholderImage);
  // A was stored open, so filling the control changes the nodes' own open flags and not just the
  // items.
  EXPECT_FALSE(tree.FindByID(2)->open);  // items start collapsed
}

TEST_F(LibraryCategoryTree, DevicesReplaceThePlaceholderInNameOrder) {
  // The parts are added in reverse name order, and one belongs to category B, so both the sorting
  // and the category filter show in the result.
  file.Part("R2", 4);
  file.Part("R1", 4);
  file.Part("Elsewhere", 3);
  CategoryTreeItems items;
  tree.FillTreeCtrl(items);
  CategoryTreeItem* c = items.TopItems()[0]->children[0]->children[0]->children[0].get();
  ASSERT_EQ(c->text, "C");
  platform::db::Recordset parts(&file.db);
  parts.SetDefaultSource("Parts");
  tree.FindByID(4)->InsertDevices(items, c, parts);
  ASSERT_EQ(c->children.size(), 2u);
  EXPECT_EQ(c->children[0]->text, "R1");
  EXPECT_EQ(c->children[1]->text, "R2");
  EXPECT_EQ(c->children[0]->image, kPartImage);
  // Unlike Build with its record sets, InsertDevices leaves the one it was given open.
  EXPECT_TRUE(parts.IsOpen());
}

TEST_F(LibraryCategoryTree, ANewNodeUnderTheBuiltInRootStoresTheRootRowFirst) {
  CategoryFile empty("empty.mdb");
  CCategoryTree fresh(empty.names, empty.links);
  fresh.Build();
  CCategory* e = AddNew(fresh, fresh.GetRoot(), "E");
  e->StoreDB();
  EXPECT_EQ(empty.Sql("SELECT id, name, bCategory, bOpen FROM categories ORDER BY id;"),
            "1,root,1,0\n2,E,1,0\n");
  // The root takes id 1 and E id 2. There is one link only, as the root has no parent to be linked
  // to.
  EXPECT_EQ(empty.Sql("SELECT parentID, childID FROM [category parents];"), "1,2\n");
  EXPECT_EQ(e->ID, 2);
  EXPECT_EQ(fresh.GetRoot()->ID, 1);
  EXPECT_EQ(empty.db.TransactionDepth(), 0);
}

TEST_F(LibraryCategoryTree, AStoredNameWritesNothingEvenWithMissingChildren) {
  const std::string before = Categories() + Links();
  AddNew(tree, tree.FindByID(2), "Missing");
  // A's name is already in the table, so the store ends there and does not go down to the new
  // child.
  tree.FindByID(2)->StoreDB();
  EXPECT_EQ(Categories() + Links(), before);
}

TEST_F(LibraryCategoryTree, ANewChainStoresEachNodeLinkedToItsParent) {
  CCategory* f = AddNew(tree, tree.FindByID(2), "F");
  CCategory* g = AddNew(tree, f, "G");
  // Storing only the lowest node is enough: F is written first and gets id 5, the next after 4,
  // which G's link row 5,6 then needs.
  g->StoreDB();
  EXPECT_EQ(Categories(), "1,root,1,1\n2,A,1,1\n3,B,1,1\n4,C,1,0\n5,F,1,0\n6,G,1,0\n");
  EXPECT_EQ(Links(), "1,2\n2,3\n3,4\n2,5\n5,6\n");
  EXPECT_EQ(f->ID, 5);
  EXPECT_EQ(g->ID, 6);
}

TEST_F(LibraryCategoryTree, AStoreThatFailsLeavesTheFileAsItWas) {
  // The trigger refuses only G's link row. By then F's rows and G's category row are already
  // written, so the failure has something to undo.
  file.Sql(
      "CREATE TRIGGER refuse BEFORE INSERT ON [category parents] WHEN NEW.childID = "
      "(SELECT id FROM categories WHERE name = 'G') BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  CCategory* f = AddNew(tree, tree.FindByID(2), "F");
  CCategory* g = AddNew(tree, f, "G");
  const std::string before = file.Bytes();
  EXPECT_THROW(g->StoreDB(), platform::db::DbError);
  EXPECT_EQ(file.Bytes(), before);
  // Both nodes must still count as unstored, or a later store would rely on ids that have no rows.
  EXPECT_EQ(f->ID, -1);
  EXPECT_EQ(g->ID, -1);
  EXPECT_EQ(file.db.TransactionDepth(), 0);
  EXPECT_EQ(file.Sql("SELECT count(*) FROM categories WHERE name IN ('F', 'G');"), "0\n");

  // Inside a caller's transaction the store is a savepoint: the caller's own rows stay.
  file.db.BeginTrans();
  file.Category(20, "Callers");
  EXPECT_THROW(g->StoreDB(), platform::db::DbError);
  file.db.CommitTrans();
  EXPECT_EQ(file.Sql("SELECT name FROM categories WHERE id >= 5 ORDER BY id;"), "Callers\n");
}

TEST_F(LibraryCategoryTree, ANameWithAQuoteStoresOnceIsFoundAndListed) {
  CCategory* bob = AddNew(tree, tree.GetRoot(), "Bob's parts");
  bob->StoreDB();
  const std::string once = Categories() + Links();
  EXPECT_NE(once.find("5,Bob's parts,1,0\n"), std::string::npos);
  EXPECT_NE(once.find("1,5\n"), std::string::npos);
  // The second store must find the name despite its apostrophe, which would end an SQL string
  // literal if left unescaped; otherwise a duplicate row would appear.
  bob->StoreDB();
  EXPECT_EQ(Categories() + Links(), once);

  CCategoryTree again(file.names, file.links);
  again.Build();
  ASSERT_NE(again.FindByName("Bob's parts"), nullptr);
  EXPECT_EQ(again.FindByName("Bob's parts")->ID, 5);
  EXPECT_EQ(ListLines(again), (Lines{"-root", "\t-A", "\t\t-B", "\t\t\t C", "\t Bob's parts"}));
}

TEST_F(LibraryCategoryTree, MergingStoresTheMissingCategoriesAsNodesOfItsOwn) {
  auto other = std::make_unique<CategoryFile>("other.mdb");
  // The ids differ from those in the fixture's tree, so A and B can match only by name. K has no
  // relation and therefore merges under the root.
  other->Category(10, "root");
  other->Category(11, "A");
  other->Category(12, "B");
  other->Category(13, "H", true, true);
  other->Category(14, "K");
  other->Relation(11, 12);
  other->Relation(12, 13);
  other->Relation(10, 11);
  auto source = std::make_unique<CCategoryTree>(other->names, other->links);
  source->Build();

  tree.MergeFrom(*source);
  // The source tree goes before the file whose record sets it was given. With both gone, the
  // checks below hold only if the merged nodes belong to the receiving tree.
  source.reset();
  other.reset();

  // H is stored closed although its merged node is open in memory, as the source had it.
  EXPECT_EQ(Categories(), "1,root,1,1\n2,A,1,1\n3,B,1,1\n4,C,1,0\n5,H,1,0\n6,K,1,0\n");
  EXPECT_EQ(Links(), "1,2\n2,3\n3,4\n3,5\n1,6\n");
  CCategory* h = tree.FindByName("H");
  CCategory* k = tree.FindByName("K");
  ASSERT_NE(h, nullptr);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(h->parent, tree.FindByName("B"));
  EXPECT_EQ(h->name, "H");
  EXPECT_TRUE(h->open);
  EXPECT_EQ(h->GetTree(), &tree);
  EXPECT_EQ(k->parent, tree.GetRoot());
  EXPECT_EQ(tree.GetCategoryChain("H"), "H\tB\tA\troot");
  EXPECT_EQ(tree.NodeCount(), 6);
}

TEST_F(LibraryCategoryTree, DeletingASubtreeFreesEveryNodeOfIt) {
  CCategory* a = tree.FindByID(2);
  for (const char* name : {"X1", "X2", "X3"}) AddNew(tree, a, name);
  CCategory* x = a->children.back();
  tree.FindByID(4)->DeleteSubtree();  // C, a leaf
  EXPECT_TRUE(tree.FindByID(3)->children.empty());
  const int before = tree.NodeCount();
  CCategory* b = tree.FindByID(3);
  b->DeleteSubtree();  // leaves A with X1, X2 and X3
  // C is already gone, so B counts for one node. Its pointer must not be used after this.
  EXPECT_EQ(tree.NodeCount(), before - 1);
  EXPECT_EQ(a->children.back(), x);

  const int withA = tree.NodeCount();
  a->DeleteSubtree();  // A and its three children
  EXPECT_EQ(tree.NodeCount(), withA - 4);
  EXPECT_TRUE(tree.GetRoot()->children.empty());
  EXPECT_EQ(tree.FindByName("X2"), nullptr);
}

TEST_F(LibraryCategoryTree, UnlinkHandsTheChildrenToTheParent) {
  CCategory* a = tree.FindByID(2);
  CCategory* b = tree.FindByID(3);
  AddNew(tree, b, "C2");
  // B's place under A is taken by its children, in their order and with their parent pointers
  // changed to A.
  b->Unlink();
  ASSERT_EQ(a->children.size(), 2u);
  EXPECT_EQ(a->children[0]->name, "C");
  EXPECT_EQ(a->children[1]->name, "C2");
  EXPECT_EQ(a->children[0]->parent, a);
  EXPECT_EQ(tree.FindByName("B"), nullptr);
  EXPECT_EQ(tree.FindByName("A:C"), a->children[0]);

  a->RemoveChild(a->children[0]);
  EXPECT_EQ(a->children.size(), 1u);
}

}  // namespace
}  // namespace common
