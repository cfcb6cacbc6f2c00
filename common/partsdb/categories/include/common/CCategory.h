#pragma once
// A node of the parts database's category tree (CCategoryTree.h): one "categories" row, its
// parent and its sub-categories. A tree owns its nodes; the child lists only point, and a node
// stands in at most one of them. The list-box lines and tree-control items the nodes produce are
// data (CategoryListBox, CategoryTreeItems), which each program shows in its own widgets.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DbCondition.h"

namespace platform::db {
class Recordset;
}

namespace common {

class CCategoryTree;

// What a category list is shown in.
class CategoryListBox {
 public:
  virtual ~CategoryListBox() = default;
  virtual void ResetContent() = 0;
  // Tab stops in dialog units.
  virtual void SetTabStops(const std::vector<int>& dialogUnits) = 0;
  virtual void AddString(const std::string& line) = 0;
};

// The list box as data: its lines in order and its tab stops.
class CategoryListLines final : public CategoryListBox {
 public:
  void ResetContent() override { lines.clear(); }
  void SetTabStops(const std::vector<int>& dialogUnits) override { tabStops = dialogUnits; }
  void AddString(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;
  std::vector<int> tabStops;
};

// Images of the tree-control items.
inline constexpr int kPartImage = 0;
inline constexpr int kPlaceholderImage = 1;
inline constexpr int kCategoryImage = 2;

struct CategoryTreeItem {
  std::string text;
  int image = kCategoryImage;
  int selectedImage = kCategoryImage;
  CategoryTreeItem* parent = nullptr;
  std::vector<std::unique_ptr<CategoryTreeItem>> children;

  // 0 for a top-level item.
  int Level() const;
};

// A tree control as data: items under items, each inserted after the last of its level.
class CategoryTreeItems {
 public:
  // Under the parent (null: at the top level), after its last child.
  CategoryTreeItem* InsertItem(std::string text, int image, int selectedImage,
                               CategoryTreeItem* parent);
  // The item and everything under it.
  void DeleteItem(CategoryTreeItem* item);
  // The first child; null when there is none (or the item is null).
  static CategoryTreeItem* GetChildItem(const CategoryTreeItem* item);
  void DeleteAllItems() { top_.clear(); }
  const std::vector<std::unique_ptr<CategoryTreeItem>>& TopItems() const { return top_; }

 private:
  std::vector<std::unique_ptr<CategoryTreeItem>> top_;
};

class CCategory {
 public:
  CCategory() = default;
  CCategory(std::int32_t categoryID, std::string categoryName)
      : name(std::move(categoryName)), ID(categoryID) {}
  CCategory(const CCategory&) = delete;
  CCategory& operator=(const CCategory&) = delete;
  ~CCategory() = default;

  // The tree that owns the node; null for a node made on its own.
  CCategoryTree* GetTree() const { return tree_; }

  // Appends the node (a null one is ignored); its parent is not set.
  void AddChild(CCategory* node);
  // Removes every entry of the node from the children; its parent is not changed.
  void RemoveChild(const CCategory* node);
  // The first direct child of that name, ignoring case; null when none.
  CCategory* FindChild(std::string_view categoryName) const;

  // The node itself by its name; then its children by their labels (the bare name with an
  // empty prefix, else prefix ":" name); then each child's subtree, with the child's label as
  // prefix. So from the root a node is found by its bare name, wherever it lies, or by its
  // colon path ("Analog:Passive"). Case is ignored; trailing blanks of names do not count.
  CCategory* FindByName(std::string_view text, std::string_view prefix = {});
  // The node itself, then its children, then each child's subtree: the first of that ID.
  CCategory* FindByID(std::int64_t categoryID);

  // Every node below this one (the whole subtree in pre-order, or the direct children only)
  // whose category flag is set, under its name; a later node of a name replaces an earlier one.
  void CollectCategories(std::map<std::string, CCategory*>& out) const;
  void CollectChildCategories(std::map<std::string, CCategory*>& out) const;

  // " " without children, "-" open with children, "+" closed with children.
  char Marker() const;
  // A line per child that is a category (indent, marker, name), each numbered after the last
  // at its level from this node's own number; an open one adds its children with one more tab.
  // Other nodes and what is below them are left out. Returns 1.
  int FillListBoxChildren(CategoryListBox& list, const std::string& indent);
  // Closes the node (items start collapsed) and inserts an item (image 2) per child that is a
  // category, after the last under the parent item, with its own children; one without any
  // gets an empty placeholder item (image 1) so that it can be opened to show parts. Returns
  // the item of the last child inserted, or null.
  CategoryTreeItem* FillTreeCtrlChildren(CategoryTreeItems& items, CategoryTreeItem* parentItem);
  // Takes the placeholder (an empty first child item) away and inserts an item (image 0) per
  // part of this category from the parts set, in the order of [Device Name]. The set is left
  // open on that selection.
  void InsertDevices(CategoryTreeItems& items, CategoryTreeItem* item,
                     platform::db::Recordset& parts);

  // Stores the node, when no row carries its name, with its missing ancestors and its
  // subtree, through its tree's record sets: a categories row (a category, closed) and a
  // link to the parent's row. A node without a parent links to nothing; one whose parent's
  // row cannot be found links under the root's row. Every name is a bound value. One
  // transaction (a savepoint inside a caller's): a failure leaves the database as it was and
  // the IDs in memory too, and is passed on. std::logic_error without a tree bound to sets.
  void StoreDB();

  // "(" field " = " ID ")" for the node, then " OR " and each child's own filter: the text
  // shown for the whole subtree in pre-order. Never executed; GetFilterText is what runs.
  std::string BuildIDFilter(const std::string& field) const;
  // The column equal to the ID of this node or of any node below it, as a bound condition.
  platform::db::Condition GetFilterText(const std::string& column) const;

  // Frees the node and its whole subtree, each taken out of its parent's children first. A
  // node of no tree frees itself and its descendants with delete. The node is gone afterwards.
  void DeleteSubtree();
  // Takes the node out of the tree: out of its parent's children, its own children handed to
  // the parent (in order, after the parent's), then freed.
  void Unlink();

  std::vector<CCategory*> children;  // not owned
  CCategory* parent = nullptr;       // not owned; null at the top and for loose nodes
  std::string name;
  std::string fullPath;
  bool open = false;
  // Only categories are listed in list boxes and tree controls.
  bool bCategory = true;
  std::int32_t ID = -1;
  // The running number of the build (top-level nodes in name order) and of the list box.
  int order = 0;
  // Set by a device chooser once it has inserted the category's parts.
  bool devicesLoaded = false;
  // Nothing here sets it; the program's parts palette reads it.
  bool secondSpare = false;

 private:
  friend class CCategoryTree;
  CCategoryTree* tree_ = nullptr;
};

}  // namespace common
