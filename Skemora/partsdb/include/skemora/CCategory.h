#pragma once
// A node of the parts database's category tree: a category's name, ID and flags, its parent
// and the sub-categories it owns. The circuit text's "category" lists build one (name and ID).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DbCondition.h"
#include "skemora/CElementInList.h"

namespace skemora {

// What a category list is shown in: the category dialogs' list box.
class CategoryListBox {
 public:
  virtual ~CategoryListBox() = default;
  virtual void ResetContent() = 0;
  // Tab stops in dialog units.
  virtual void SetTabStops(const std::vector<int>& dialogUnits) = 0;
  virtual void AddString(const std::string& line) = 0;
};

class CCategory : public CElementInList {
  SKEMORA_DECLARE_CLASS(CCategory)

 public:
  CCategory() = default;
  CCategory(std::int32_t categoryID, std::string categoryName)
      : name(std::move(categoryName)), ID(categoryID) {}
  CCategory(const CCategory&) = delete;
  CCategory& operator=(const CCategory&) = delete;
  // The sub-categories go first, without recursion (a deep chain cannot exhaust the stack).
  ~CCategory() override;

  // Takes the child and becomes its parent.
  CCategory* AddChild(std::unique_ptr<CCategory> child);
  // Gives up the direct child (its parent becomes null); null when it is not one.
  std::unique_ptr<CCategory> TakeChild(const CCategory* child);

  // The node itself, then each child in order, the child first and then below it: the first
  // of that ID, or of that name (without regard to case); null when none.
  CCategory* FindByID(std::int32_t categoryID);
  CCategory* FindByName(std::string_view categoryName);
  // The direct child of that name (without regard to case), or null.
  CCategory* FindChild(std::string_view categoryName) const;
  // Every node below this one (the whole subtree, or the direct children only) whose category
  // flag is set, under its name; a later node of a name replaces an earlier one.
  void CollectCategories(std::map<std::string, CCategory*>& out) const;
  void CollectChildCategories(std::map<std::string, CCategory*>& out) const;
  // "-" for an open node with children, "+" for a closed one, " " for a node without.
  char Marker() const;
  // A line per child that is a category (indent, marker, name); an open one adds its own
  // children with the indent and one more tab. Other nodes and what is below them are left out.
  void FillListBox(CategoryListBox& list, const std::string& indent) const;
  // The column equal to this node's ID, or to the ID of any node below it: one condition per
  // node, the node first and then each child with what is below it, joined by OR.
  platform::db::Condition GetFilterText(const std::string& column) const;

  std::vector<std::unique_ptr<CCategory>> children;
  CCategory* parent = nullptr;  // not owned; null at the top
  std::string name;
  std::int32_t open = 0;
  std::int32_t reserved = 0;
  std::int32_t isCategory = 0;
  std::int32_t ID = -1;
};

}  // namespace skemora
