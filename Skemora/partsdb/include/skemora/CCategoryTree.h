#pragma once
// The category tree of the parts database: the "categories" rows as CCategory nodes, linked by
// the "[category parents]" rows, under a root chosen by name. Children stay in the order of
// their [position]; the ID look-up is by the whole ID.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skemora/CCategory.h"

namespace skemora {

class CCategoryTree {
 public:
  CCategoryTree() = default;
  CCategoryTree(const CCategoryTree&) = delete;
  CCategoryTree& operator=(const CCategoryTree&) = delete;
  CCategoryTree(CCategoryTree&&) noexcept = default;
  CCategoryTree& operator=(CCategoryTree&&) noexcept = default;
  ~CCategoryTree() = default;

  // Rebuilds the tree through the shared record sets with the (last) row named rootName, in
  // any letter case, as root, or a root of its own (ID -1, that name, a category) when no row
  // is named so. A category of no parent, or under a node named "Root", hangs under the root
  // once; with a root other than "Root" the top categories "Analog" and "Digital" are dropped
  // with what is below them. The root keeps the node above it, which the tree owns too.
  // Nothing changes while the database is not open. A database failure is passed on and
  // leaves the tree as it was; both sets are closed either way.
  void Build(std::string_view rootName);
  void Clear();

  CCategory* GetRoot() const { return root_; }
  // From the root (CCategory::FindByID, FindByName); null without a root.
  CCategory* FindByID(std::int32_t categoryID) const;
  CCategory* FindByName(std::string_view categoryName) const;
  // Empties the list, one tab stop of 8 dialog units, the root's line (marker and name) and,
  // when the root is open, the lines of its children indented by a tab.
  void FillListBox(CategoryListBox& list) const;
  // The names from the top of the node's parent chain down to the node, joined by ":".
  static std::string GetFullPath(const CCategory* node);

  // The module's and the parts database's look-ups, by ID.
  // The root's ID; -1 without a root (or for a root of the tree's own).
  std::int64_t RootID() const { return root_ ? root_->ID : -1; }
  // The ":"-joined names from the top category below the root down to the category; empty
  // for the root and for an ID not under it.
  std::string IDToPath(std::int64_t id) const;
  // The ID of a ":"-joined path walked from the root, child by child (names without regard to
  // case); -1.
  std::int64_t PathToID(const std::string& path) const;

 private:
  std::unique_ptr<CCategory> top_;  // the top of the root's parent chain, the root among them
  CCategory* root_ = nullptr;
};

}  // namespace skemora
