// Category clauses: their texts as the choosers show them, and their conditions run on the
// parts record set of a real file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PartsFile.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {
namespace {

using platform::db::Condition;
using testing::PartsFile;

// Root 1 with Analog 2 and Digital 6; Passive 3 with Resistor 4 and Capacitor 5 under Analog;
// the leaf Gates 7 under Digital. Eleven (100) has ten children 101-110 and Twelve (200)
// eleven, 201-211, both under Analog. Each category has a part "P<id>", Resistor and 105 and
// 205 a part "Q<id>" too, and "P999" names a category that no tree holds.
class CategoryClauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = std::make_unique<PartsFile>("clauses.mdb");
    file->SmallTree();
    file->Category(7, "Gates");
    file->Relation(6, 7);
    MakeFamily(100, "Eleven", 10);
    MakeFamily(200, "Twelve", 11);
    for (int id : TreeIds()) file->Part("P" + std::to_string(id), id);
    for (int id : {4, 105, 205}) file->Part("Q" + std::to_string(id), id);
    file->Part("P999", 999);
    module = std::make_unique<TDataModule1>(nullptr, file->db);
    PartsDbContext::Get().categoryTree = &tree;
    BuildModuleCategoryTree(tree, "root");
    ASSERT_NE(tree.GetRoot(), nullptr);
  }
  void MakeFamily(int id, const std::string& name, int children) {
    file->Category(id, name);
    file->Relation(2, id);
    for (int i = 1; i <= children; ++i) {
      file->Category(id + i, name + std::to_string(i));
      file->Relation(id, id + i);
    }
  }
  static std::vector<int> TreeIds() {
    std::vector<int> ids{1, 2, 3, 4, 5, 6, 7};
    for (int i = 100; i <= 110; ++i) ids.push_back(i);
    for (int i = 200; i <= 211; ++i) ids.push_back(i);
    return ids;
  }
  // The device names the condition selects from the parts record set, sorted.
  std::vector<std::string> Run(const Condition& condition) {
    TADOTable& parts = module->ADOTableParts;
    parts.m_filter = condition;
    parts.m_sort = "[Device Name]";
    if (parts.IsOpen())
      parts.Requery();
    else
      parts.Open();
    std::vector<std::string> names;
    for (; !parts.IsEOF(); parts.MoveNext()) names.push_back(parts.GetText("Device Name"));
    return names;
  }
  static std::vector<std::string> Names(const std::string& prefix, int from, int to,
                                        std::vector<std::string> more = {}) {
    for (int id = from; id <= to; ++id) more.push_back(prefix + std::to_string(id));
    std::sort(more.begin(), more.end());
    return more;
  }
  CCategory* Node(int id) { return tree.FindByID(id); }

  std::unique_ptr<PartsFile> file;
  std::unique_ptr<TDataModule1> module;
  CCategoryTree tree;
};

TEST_F(CategoryClauseTest, OrClausesNameTheWholeSubtreeAndCountTheirJoins) {
  int counter = 5;
  CategoryClause leaf = BuildCategoryClause(*Node(7), {}, counter);
  EXPECT_EQ(leaf.text, "CategoryID = 7");
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(Run(leaf.condition), std::vector<std::string>{"P7"});

  counter = 0;
  const CategoryClause x{"X", Condition::Like("Device Name", "P*")};
  CategoryClause passive = BuildCategoryClause(*Node(3), x, counter);
  EXPECT_EQ(
      passive.text,
      "((CategoryID = 3) AND (X)) OR ((CategoryID = 4) AND (X)) OR ((CategoryID = 5) AND (X))");
  EXPECT_EQ(counter, 2);
  // Each term carries the other conditions: Q4 is in the subtree but not named P.
  EXPECT_EQ(Run(passive.condition), (std::vector<std::string>{"P3", "P4", "P5"}));
}

TEST_F(CategoryClauseTest, ExclusionClausesListTheIdsInAscendingOrder) {
  CategoryClause both = BuildExclusionClause({9, 2});
  EXPECT_EQ(both.text, "(CategoryID <> 2) AND (CategoryID <> 9)");
  const std::vector<std::string> all = Run({});
  std::vector<std::string> withoutAnalog = all;
  std::erase(withoutAnalog, "P2");
  EXPECT_EQ(Run(both.condition), withoutAnalog);

  CategoryClause none = BuildExclusionClause({});
  EXPECT_EQ(none.text, "");
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(Run(none.condition), all);
}

TEST_F(CategoryClauseTest, TheFilterOfNoNodeOrTheRootIsTheOtherConditions) {
  const CategoryClause other{"[Device Name] LIKE 'Q*'", Condition::Like("Device Name", "Q*")};
  for (const CCategory* node :
       {static_cast<const CCategory*>(nullptr), static_cast<const CCategory*>(tree.GetRoot())}) {
    CategoryClause filter = CategoryFilter(node, other);
    EXPECT_EQ(filter.text, other.text);
    EXPECT_EQ(Run(filter.condition), (std::vector<std::string>{"Q105", "Q205", "Q4"}));
  }
  EXPECT_TRUE(CategoryFilter(tree.GetRoot(), {}).IsEmpty());
}

TEST_F(CategoryClauseTest, ElevenCategoriesTakeTheOrFormAndTwelveTheExclusionForm) {
  // Eleven nodes: the OR clause, ten joins.
  CategoryClause eleven = CategoryFilter(Node(100), {});
  std::string want = "CategoryID = 100";
  for (int id = 101; id <= 110; ++id) want += " OR CategoryID = " + std::to_string(id);
  EXPECT_EQ(eleven.text, want);
  EXPECT_EQ(Run(eleven.condition), Names("P", 100, 110, {"Q105"}));

  // Twelve nodes: every other ID of the tree excluded, so a category of no tree passes.
  CategoryClause twelve = CategoryFilter(Node(200), {});
  want.clear();
  for (int id : TreeIds()) {
    if (id >= 200) continue;
    if (!want.empty()) want += " AND ";
    want += "(CategoryID <> " + std::to_string(id) + ")";
  }
  EXPECT_EQ(twelve.text, want);
  EXPECT_EQ(Run(twelve.condition), Names("P", 200, 211, {"P999", "Q205"}));

  // With other conditions, joined to them by " AND ".
  const CategoryClause p{"[Device Name] LIKE 'P*'", Condition::Like("Device Name", "P*")};
  CategoryClause joined = CategoryFilter(Node(200), p);
  EXPECT_EQ(joined.text, p.text + " AND " + want);
  EXPECT_EQ(Run(joined.condition), Names("P", 200, 211, {"P999"}));
  EXPECT_EQ(Run(CategoryFilter(Node(100), p).condition), Names("P", 100, 110));
}

TEST_F(CategoryClauseTest, TypedTextReachesTheDatabaseOnlyAsAValue) {
  const std::string name = "x'); DROP TABLE Parts;--";
  file->Part(name, 4);
  const std::vector<std::string> tables = file->db.TableNames();
  EXPECT_EQ(Run(Condition::Eq("Device Name", name)), std::vector<std::string>{name});
  // Carried as the other conditions of a category filter, it is shown quoted and runs bound.
  const CategoryClause typed{"[Device Name] = " + platform::db::QuoteText(name),
                             Condition::Eq("Device Name", name)};
  CategoryClause filter = CategoryFilter(Node(3), typed);
  EXPECT_EQ(
      filter.text.find("((CategoryID = 3) AND ([Device Name] = 'x''); DROP TABLE Parts;--'))"), 0u);
  EXPECT_EQ(Run(filter.condition), std::vector<std::string>{name});
  EXPECT_EQ(file->db.TableNames(), tables);
  EXPECT_TRUE(file->db.TableExists("Parts"));
}

}  // namespace
}  // namespace zantrax
