// The category tree built from real parts database files: its shape, the path operations over
// it, and the rows that a careless build would turn into loops, double links or lost trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsFile.h"
#include "platform/DbValue.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {
namespace {

using testing::PartsFile;

// These are the IDs SmallTree gives its rows, 1 to 6 in the order of its names. Loops below run
// from one enumerator to another, so the values must stay consecutive.
enum : int { kRoot = 1, kAnalog, kPassive, kResistor, kCapacitor, kDigital };

// A null node gives an empty list, so a missing parent shows as a failed comparison and not a
// crash. The names keep the order of the children vector.
std::vector<std::string> ChildNames(const CCategory* node) {
  std::vector<std::string> names;
  if (node)
    for (const CCategory* child : node->children) names.push_back(child->name);
  return names;
}

class CategoryTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { PartsDbContext::Get().categoryTree = &tree; }
  // A new file of the test's; it outlives the module.
  PartsFile& File(const std::string& name) {
    // Each file sits behind its own pointer, so a reference returned earlier stays valid when a
    // later call makes the vector grow.
    files.push_back(std::make_unique<PartsFile>(name));
    return *files.back();
  }
  // The tree built from the file, through a module over its connection.
  void Build(PartsFile& file, std::string_view root = "root") {
    // The module is made only when there is none and stays bound to that file's connection. A test
    // that turns to another file must first reset the module or reopen the old connection on the
    // new path.
    if (!module) module = std::make_unique<TDataModule1>(nullptr, file.db);
    BuildModuleCategoryTree(tree, root);
  }
  // Members are destroyed in reverse order, so the module goes first, then the tree, then the
  // files whose connections the module uses. Moving a declaration would change that order.
  std::vector<std::unique_ptr<PartsFile>> files;
  CCategoryTree tree;
  std::unique_ptr<TDataModule1> module;
};

TEST_F(CategoryTreeTest, TheRootRowHoldsTheTopCategoriesAndPathsWalkIt) {
  PartsFile& file = File("small.mdb");
  file.SmallTree();
  Build(file);
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetRoot()->name, "Root");
  EXPECT_EQ(tree.GetRoot()->ID, kRoot);
  EXPECT_EQ(tree.GetRoot()->parent, nullptr);
  // Analog is placed under Root by its relation and would hang there again as a top category.
  EXPECT_EQ(ChildNames(tree.GetRoot()), (std::vector<std::string>{"Analog", "Digital"}));
  EXPECT_EQ(ChildNames(tree.FindByID(kPassive)),
            (std::vector<std::string>{"Resistor", "Capacitor"}));

  struct Text {
    const char* call;
    CString got;
    const char* want;
  };
  // The calls run while this array is filled, so it must stand after Build. A path leaves out the
  // root's name and a full path keeps it. Prefix 2 of a one-name path is that name with a colon,
  // and of Resistor's three names the first two, "Analog:Passive". Prefix 3 is empty for Passive,
  // whose path has only two names.
  const Text texts[] = {
      {"path of Resistor", CategoryPathFromID(kResistor), "Analog:Passive:Resistor"},
      {"path of the root", CategoryPathFromID(kRoot), ""},
      {"path of no node", CategoryPathFromID(77), ""},
      {"full path of Resistor", CategoryFullPath(tree.FindByID(kResistor)),
       "Root:Analog:Passive:Resistor"},
      {"full path of null", CategoryFullPath(nullptr), ""},
      {"prefix 2 of Analog", CategoryPrefix2FromID(kAnalog), "Analog:"},
      {"prefix 2 of the root", CategoryPrefix2FromID(kRoot), ":"},
      {"prefix 2 of no node", CategoryPrefix2FromID(77), ":"},
      {"prefix 2 of Resistor", CategoryPrefix2FromID(kResistor), "Analog:Passive"},
      {"prefix 3 of Passive", CategoryPrefix3FromID(kPassive), ""},
      {"prefix 3 of Resistor", CategoryPrefix3FromID(kResistor), "Analog:Passive:Resistor"},
  };
  for (const Text& t : texts) EXPECT_EQ(t.got, t.want) << t.call;

  struct Id {
    const char* path;
    int want;
  };
  // Names match without regard to case, and a leading root name is accepted. An unknown first name
  // does not end the search, so "Nothing:Capacitor" still gives 5, while an unknown last name
  // gives -1. A known first name confines the search to its subtree, hence -1 for
  // "Digital:Resistor".
  const Id ids[] = {{"", kRoot},
                    {":", kRoot},
                    {"analog:passive", kPassive},
                    {"Nothing:Capacitor", kCapacitor},
                    {"Analog:Nothing", -1},
                    {"Digital", kDigital},
                    {"Digital:Resistor", -1},  // Resistor is not in Digital's subtree
                    {"ROOT:Analog:Passive:Resistor", kResistor}};
  for (const Id& c : ids) EXPECT_EQ(CategoryIDFromPath(c.path), c.want) << c.path;
  // Every node gives its own ID back through its path.
  for (int id = kAnalog; id <= kDigital; ++id)
    EXPECT_EQ(CategoryIDFromPath(CategoryPathFromID(id)), id) << id;
}

TEST_F(CategoryTreeTest, WithoutARootRowAMadeRootHoldsTheParentlessCategories) {
  PartsFile& file = File("rootless.mdb");
  file.Category(kAnalog, "Analog  ");
  // Both flags are the reverse of the helper's defaults, so swapped or ignored columns would show
  // in the checks of open and bCategory.
  file.Category(kPassive, "Passive", false, true);
  file.Category(kDigital, "Digital");
  file.Category(9, "");  // no name: no node
  file.Relation(kAnalog, kPassive);
  Build(file);
  ASSERT_NE(tree.GetRoot(), nullptr);
  // No row is named "root", so the build makes a node with the name it was asked for and ID -1. An
  // empty path then also gives -1, the same answer as for a path that is not found.
  EXPECT_EQ(tree.GetRoot()->ID, -1);
  EXPECT_EQ(tree.GetRoot()->name, "root");
  EXPECT_TRUE(tree.GetRoot()->bCategory);
  EXPECT_EQ(ChildNames(tree.GetRoot()), (std::vector<std::string>{"Analog", "Digital"}));
  const CCategory* passive = tree.FindByID(kPassive);
  ASSERT_NE(passive, nullptr);
  EXPECT_TRUE(passive->open);
  EXPECT_FALSE(passive->bCategory);
  EXPECT_EQ(CategoryIDFromPath(""), -1);
  EXPECT_EQ(CategoryPathFromID(kPassive), "Analog:Passive");
  EXPECT_EQ(tree.FindByID(9), nullptr);
}

TEST_F(CategoryTreeTest, TheTreeOfOneTopCategoryDropsTheOther) {
  PartsFile& file = File("analog.mdb");
  file.SmallTree();
  Build(file, "Analog");
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetRoot()->ID, kAnalog);
  EXPECT_EQ(tree.GetRoot()->parent, nullptr);
  EXPECT_EQ(ChildNames(tree.GetRoot()), (std::vector<std::string>{"Passive"}));
  EXPECT_EQ(tree.FindByName("Digital"), nullptr);
  EXPECT_EQ(tree.FindByID(kDigital), nullptr);
  EXPECT_EQ(tree.FindByID(kRoot), nullptr);
  // Paths leave out the name of the tree's own root, which is now Analog, so Resistor's path is
  // one name shorter than in the tree under Root.
  EXPECT_EQ(CategoryPathFromID(kResistor), "Passive:Resistor");
  EXPECT_EQ(CategoryFullPath(tree.FindByID(kResistor)), "Analog:Passive:Resistor");
  // What cannot be reached from the root is freed with the build, not kept.
  EXPECT_EQ(tree.NodeCount(), 4);
}

TEST_F(CategoryTreeTest, RelationsNamingMissingCategories) {
  PartsFile& file = File("dangling.mdb");
  file.SmallTree();
  file.Relation(kPassive, 98);  // no such child: nothing changes
  file.Relation(99, kDigital);  // no such parent: Digital stays below the root
  Build(file);
  EXPECT_EQ(ChildNames(tree.GetRoot()), (std::vector<std::string>{"Analog", "Digital"}));
  EXPECT_EQ(ChildNames(tree.FindByID(kPassive)),
            (std::vector<std::string>{"Resistor", "Capacitor"}));
  EXPECT_EQ(tree.FindByID(kDigital)->parent, tree.GetRoot());
}

// 65537 is 65536 + 1, so its low sixteen bits are 1, the ID of Root. A build that cut IDs to
// sixteen bits would take Wide for Root, or Root for Passive's child in the second case.
TEST_F(CategoryTreeTest, IdsAboveSixteenBitsLinkOnlyTheirOwnCategory) {
  struct Case {
    const char* what;
    bool underPassive;
    const char* wantPath;
  };
  const Case cases[] = {{"no relation", false, "Wide"},
                        {"under Passive", true, "Analog:Passive:Wide"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, Build would keep the module over the previous case's connection and read the
    // old file.
    module.reset();
    PartsFile& file = File(std::string("wide ") + c.what + ".mdb");
    file.SmallTree();
    file.Category(65537, "Wide");
    if (c.underPassive) file.Relation(kPassive, 65537);
    Build(file);
    EXPECT_EQ(CategoryPathFromID(65537), c.wantPath);
    ASSERT_NE(tree.FindByID(kRoot), nullptr);
    EXPECT_EQ(tree.FindByID(kRoot), tree.GetRoot());
    EXPECT_EQ(tree.FindByID(kRoot)->name, "Root");
    EXPECT_EQ(CategoryPathFromID(kResistor), "Analog:Passive:Resistor");
  }
}

TEST_F(CategoryTreeTest, ACategoryUnderTwoParentsHangsOnceUnderTheFirstRead) {
  struct Case {
    bool digitalFirst;
    const char* wantPath;
  };
  for (const Case c : {Case{false, "Analog:Passive:Capacitor"}, Case{true, "Digital:Capacitor"}}) {
    SCOPED_TRACE(c.wantPath);
    module.reset();
    PartsFile& file = File(std::string("twice") + (c.digitalFirst ? "D" : "P") + ".mdb");
    const char* names[] = {"Root", "Analog", "Passive", "Resistor", "Capacitor", "Digital"};
    for (int i = 0; i < 6; ++i) file.Category(i + 1, names[i]);
    file.Relation(kRoot, kAnalog);
    file.Relation(kAnalog, kPassive);
    file.Relation(kPassive, kResistor);
    if (c.digitalFirst) file.Relation(kDigital, kCapacitor);
    file.Relation(kPassive, kCapacitor);
    if (!c.digitalFirst) file.Relation(kDigital, kCapacitor);
    Build(file);
    EXPECT_EQ(CategoryPathFromID(kCapacitor), c.wantPath);
    // The children of all six nodes are counted, since a second link from the losing parent would
    // leave Capacitor's own path looking right.
    int listed = 0;
    for (int id = kRoot; id <= kDigital; ++id)
      for (const CCategory* child : tree.FindByID(id)->children)
        listed += child->ID == kCapacitor;
    EXPECT_EQ(listed, 1);
    // Freeing the parent that lost it leaves Capacitor where it hangs.
    tree.FindByID(c.digitalFirst ? kPassive : kDigital)->DeleteSubtree();
    EXPECT_EQ(CategoryPathFromID(kCapacitor), c.wantPath);
  }
}

TEST_F(CategoryTreeTest, RelationsThatWouldCloseALoopAreRefused) {
  PartsFile& file = File("loop.mdb");
  file.SmallTree();
  file.Relation(kResistor, kAnalog);  // Analog already has its parent
  file.Relation(kAnalog, kRoot);      // the root stays the top node
  file.Category(10, "A");
  file.Category(11, "B");
  file.Relation(11, 10);
  file.Relation(10, 11);  // B under A under B: refused
  Build(file);
  EXPECT_EQ(tree.GetRoot()->parent, nullptr);
  // B's only relation as a child was refused, so B counts as parentless and hangs below the root
  // after Digital, while A keeps the place under B that the earlier relation gave it.
  EXPECT_EQ(ChildNames(tree.GetRoot()), (std::vector<std::string>{"Analog", "Digital", "B"}));
  EXPECT_EQ(CategoryPathFromID(kResistor), "Analog:Passive:Resistor");
  EXPECT_EQ(CategoryPathFromID(10), "B:A");
  EXPECT_EQ(tree.FindByName("nothing"), nullptr);
}

TEST_F(CategoryTreeTest, DeleteSubtreeUnlinksWhatItFrees) {
  PartsFile& file = File("delete.mdb");
  file.SmallTree();
  Build(file);
  const int before = tree.NodeCount();
  tree.FindByID(kPassive)->DeleteSubtree();
  // The freed node must leave its parent's list as well, or Analog would hold a dangling pointer.
  EXPECT_EQ(ChildNames(tree.FindByID(kAnalog)), std::vector<std::string>{});
  EXPECT_EQ(tree.FindByID(kResistor), nullptr);
  EXPECT_EQ(tree.NodeCount(), before - 3);
  tree.GetRoot()->DeleteSubtree();
  EXPECT_EQ(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.NodeCount(), 0);
  EXPECT_EQ(CategoryIDFromPath(""), -1);

  // A node of no tree frees its own subtree.
  auto* top = new CCategory;
  auto* leaf = new CCategory;
  // The nodes are linked by hand in both directions. DeleteSubtree on top frees both of them, so
  // deleting either here would be a double free.
  top->children.push_back(leaf);
  leaf->parent = top;
  top->DeleteSubtree();
}

TEST_F(CategoryTreeTest, BuildingAgainFromAnotherFileKeepsOnlyItsCategories) {
  PartsFile& first = File("first.mdb");
  first.SmallTree();
  Build(first);
  PartsFile& other = File("other.mdb");
  other.Category(40, "Root");
  other.Category(41, "Tubes");
  other.Relation(40, 41);
  // The connection moves to the other file, as Select Database moves it.
  first.db.Close();
  common::OpenPartsDatabase(first.db, other.path);
  // Record sets may still be open on the first file's rows; DataModuleCreate closes them, so the
  // build reads through the moved connection.
  module->DataModuleCreate();
  BuildModuleCategoryTree(tree, "root");
  EXPECT_EQ(tree.GetRoot()->ID, 40);
  EXPECT_EQ(ChildNames(tree.GetRoot()), std::vector<std::string>{"Tubes"});
  EXPECT_EQ(tree.FindByName("Resistor"), nullptr);
  EXPECT_EQ(tree.NodeCount(), 2);
}

TEST_F(CategoryTreeTest, AFailedReadKeepsTheTreeAndReachesTheCaller) {
  PartsFile& first = File("kept.mdb");
  first.SmallTree();
  Build(first);
  const CCategory* root = tree.GetRoot();
  PartsFile& other = File("no relations.mdb");
  other.Category(40, "Tubes");
  // The categories can still be read, with Tubes in them, and only the relations fail. A build
  // that changed the tree before both reads were done could have lost Resistor by then.
  other.db.DropTable("category parents");
  first.db.Close();
  first.db.Open(other.path);
  module->DataModuleCreate();
  EXPECT_THROW(BuildModuleCategoryTree(tree, "root"), platform::db::DbError);
  EXPECT_EQ(tree.GetRoot(), root);
  EXPECT_EQ(CategoryPathFromID(kResistor), "Analog:Passive:Resistor");

  // A closed connection builds nothing and leaves the tree too.
  first.db.Close();
  EXPECT_FALSE(module->IsConnected());
  BuildModuleCategoryTree(tree, "root");
  EXPECT_EQ(tree.GetRoot(), root);
  EXPECT_EQ(CategoryPathFromID(kResistor), "Analog:Passive:Resistor");
  // So does a build without a module.
  module.reset();
  BuildModuleCategoryTree(tree, "root");
  EXPECT_EQ(tree.GetRoot(), root);
}

}  // namespace
}  // namespace zantrax
