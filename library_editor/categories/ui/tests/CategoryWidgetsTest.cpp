// The category list and tree control in Qt widgets, shown offscreen and driven by QTest: lines
// from a parts database made by the schema code, tree items from a copy of the build's starter
// database.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CategorySets.h"
#include "common/PartsSchema.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/CategoryWidgets.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace kettrin {
namespace {

namespace db = platform::db;

// Adds one row through a record set of its own. Columns left out of the values are never set, so D
// and B below get no bOpen value.
void AddRow(db::Database& file, const char* table,
            const std::vector<std::pair<const char*, db::Value>>& values) {
  db::Recordset rs(&file);
  rs.Open(db::OpenType::Dynaset, table);
  rs.AddNew();
  for (const auto& [column, value] : values) rs.SetFieldValue(column, value);
  rs.Update();
}

// The tree view acts on a double click only over the item it last saw pressed, so a plain click on
// the same spot goes first. The item's parents must be expanded, since an item that is not laid
// out has an empty rectangle and no point to hit.
void DoubleClick(QTreeWidget& tree, QTreeWidgetItem* item) {
  const QPoint at = tree.visualItemRect(item).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
}

TEST(CategoryListWidget, TheLinesAreTheItemsAndAClickSelectsOneWhole) {
  platform::testing::WidgetApp();
  db::Database file;
  const std::string path = platform::testing::TempDir() + "/lines.mdb";
  common::CreatePartsDatabase(file, path);
  // The rows give C holding D and A holding B. A and C have no parent row, yet they are listed
  // under root. C is added before A so that the sorted order of the list shows.
  AddRow(file, "categories", {{"id", 1}, {"name", "root"}, {"bCategory", true}, {"bOpen", true}});
  AddRow(file, "categories", {{"id", 2}, {"name", "C"}, {"bCategory", true}, {"bOpen", false}});
  AddRow(file, "categories", {{"id", 3}, {"name", "D"}, {"bCategory", true}});
  AddRow(file, "categories", {{"id", 4}, {"name", "A"}, {"bCategory", true}, {"bOpen", true}});
  AddRow(file, "categories", {{"id", 5}, {"name", "B"}, {"bCategory", true}});
  AddRow(file, "category parents", {{"parentID", 2}, {"childID", 3}});
  AddRow(file, "category parents", {{"parentID", 4}, {"childID", 5}});
  common::CCategoryName names(&file);
  common::CCategoryRelation links(&file);
  CCategoryTree tree(names, links);
  tree.Build();

  QListWidget list;
  // This line must not survive: the expected lines below leave no room for earlier contents.
  list.addItem("stale");
  list.resize(240, 200);
  list.show();
  CategoryListWidget box(list);
  tree.FillListBox(box);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  std::vector<std::string> shown;
  for (int row = 0; row < list.count(); ++row) shown.push_back(list.item(row)->text().toStdString());
  // Tabs give the depth, then comes - for an open category, + for a closed one, or a space for one
  // without children. C is closed, so its child D has no line; A is open, so B follows with two
  // tabs.
  EXPECT_EQ(shown, (std::vector<std::string>{"-root", "\t-A", "\t\t B", "\t+C"}));
  EXPECT_EQ(box.TabStops(), std::vector<int>{8});

  QListWidgetItem* b = list.item(2);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(b).center());
  ASSERT_NE(list.currentItem(), nullptr);
  EXPECT_EQ(list.currentItem()->text(), "\t\t B");
  EXPECT_EQ(list.selectedItems().size(), 1);

  // Each leading tab is drawn as an indent of eight average character widths.
  const QStyleOptionViewItem option = [&] {
    QStyleOptionViewItem o;
    // The option takes its font from the viewport, so the expected width is computed with the
    // metrics of the list itself.
    o.initFrom(list.viewport());
    return o;
  }();
  const int deep = list.itemDelegate()->sizeHint(option, list.model()->index(2, 0)).width();
  // The same text without tabs lands in row 4, after the four filled lines. Subtracting its width
  // cancels the text and margins and leaves only the two indents.
  list.addItem(" B");
  const int flat = list.itemDelegate()->sizeHint(option, list.model()->index(4, 0)).width();
  EXPECT_EQ(deep - flat, 2 * kTabIndentCharacters * option.fontMetrics.averageCharWidth());
}

class CategoryTreeWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    const std::string path = platform::testing::TempDir() + "/Parts_starter.mdb";
    // The file name is the same for each test, so the copy has to overwrite what an earlier one
    // left there.
    std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                               std::filesystem::copy_options::overwrite_existing);
    auto database = std::make_unique<db::Database>();
    common::OpenPartsDatabase(*database, path);
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  // Looks at direct children only, expanded or not, and matches the text exactly; an empty text
  // finds a placeholder.
  static QTreeWidgetItem* Child(QTreeWidgetItem* item, const char* text) {
    for (int i = 0; i < item->childCount(); ++i)
      if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
  }
  static int Image(const QTreeWidgetItem* item) {
    return item->data(0, kCategoryImageRole).toInt();
  }
};

TEST_F(CategoryTreeWidget, TheRootStartsCollapsedAndOpensToCategoriesAndPlaceholders) {
  CCategoryTree& tree = ApplicationCategoryTree();
  CategoryTreeItems items;
  ASSERT_NE(tree.FillTreeCtrl(items), nullptr);
  QTreeWidget widget;
  widget.resize(300, 500);
  QTreeWidgetItem* root = FillTreeWidget(widget, items);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "root");
  EXPECT_EQ(Image(root), common::kCategoryImage);
  EXPECT_FALSE(root->isExpanded());
  EXPECT_FALSE(root->icon(0).isNull());

  DoubleClick(widget, root);
  ASSERT_TRUE(root->isExpanded());
  QTreeWidgetItem* analog = Child(root, "Analog");
  ASSERT_NE(analog, nullptr);
  EXPECT_FALSE(analog->isExpanded());
  DoubleClick(widget, analog);
  ASSERT_TRUE(analog->isExpanded());
  // The category tree supplies the expected count, so the test does not depend on how many
  // categories the starter database holds.
  const CCategory* node = tree.FindByName("Analog");
  ASSERT_EQ(analog->childCount(), static_cast<int>(node->children.size()));
  int placeholders = 0;
  for (int i = 0; i < analog->childCount(); ++i) {
    QTreeWidgetItem* child = analog->child(i);
    EXPECT_FALSE(widget.visualItemRect(child).isEmpty()) << child->text(0).toStdString();
    EXPECT_EQ(Image(child), common::kCategoryImage);
    // The name looked up is the path below the root, joined by colons; root itself is not part of
    // it.
    const CCategory* category = tree.FindByName("Analog:" + child->text(0).toStdString());
    ASSERT_NE(category, nullptr);
    // A category with subcategories already has something to expand. One without gets a single
    // blank child, which lets it be opened too.
    if (!category->children.empty()) continue;
    ASSERT_EQ(child->childCount(), 1) << child->text(0).toStdString();
    EXPECT_EQ(child->child(0)->text(0), "");
    EXPECT_EQ(Image(child->child(0)), common::kPlaceholderImage);
    ++placeholders;
  }
  // Guards the loop above: if each child had subcategories, the placeholder checks would never
  // have run.
  EXPECT_GT(placeholders, 0);

  // Opened once, a category's placeholder gives way to its parts.
  QTreeWidgetItem* passive = Child(analog, "Passive");
  ASSERT_NE(passive, nullptr);
  QTreeWidgetItem* resistorItem = Child(passive, "Resistor");
  ASSERT_NE(resistorItem, nullptr);
  // The widget items are built from the nodes in items, so parts have to go into the matching node
  // first. This walk finds the node for the same path as resistorItem.
  CategoryTreeItem* resistorData = nullptr;
  for (const auto& a : items.TopItems().front()->children)
    if (a->text == "Analog")
      for (const auto& p : a->children)
        if (p->text == "Passive")
          for (const auto& r : p->children)
            if (r->text == "Resistor") resistorData = r.get();
  ASSERT_NE(resistorData, nullptr);
  // This call is given the node and not the widget, so the parts appear on screen only after the
  // item is refilled from that node.
  InsertDevices(*tree.FindByName("Analog:Passive:Resistor"), items, resistorData);
  FillTreeWidgetItem(*resistorItem, *resistorData);
  ASSERT_NE(Child(resistorItem, "Resistor_generic"), nullptr);
  EXPECT_EQ(Image(Child(resistorItem, "Resistor_generic")), common::kPartImage);
  EXPECT_EQ(Child(resistorItem, ""), nullptr);
}

}  // namespace
}  // namespace kettrin
