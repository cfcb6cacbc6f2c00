#pragma once
// The category tree of the parts database in memory: the "categories" rows as CCategory
// nodes, linked by the "[category parents]" rows under one root. The schematic control, the
// main program and the library editor all hold this one tree; each binds it to its own record
// sets and builds it by its own rules:
// - Build() (the library editor's): the rows in name order under the row named "root" or a root
//   of its own; every node without a parent hangs under the root, numbered in name order.
// - Build(root name, ...) (the control's and the program's): under the row of that name, with
//   the top categories "Analog" and "Digital" dropped when the root is another one.
//
// The tree owns every node it holds; the ID table of a build is keyed by the whole ID (IDs 1
// and 65537 are two categories); a node has one parent (rows that would close a loop, or put
// the root under another node, are ignored), so every walk ends. A build reads into a new tree
// and replaces this one only after a clean read: a database error reaches the caller and leaves
// the tree as it was. Node pointers held across a build dangle.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/CCategory.h"

namespace platform::db {
class Recordset;
}

namespace common {

class CCategoryTree {
 public:
  // How Build(root name, ...) links the rows.
  struct RootedRules {
    // Children in the order of their [position] (rows of one position in row order), else in
    // the order the link rows are read.
    bool childrenByPosition = false;
    // A root taken from a row under another keeps the nodes above it (their full path starts
    // above the root); else the root is the top node.
    bool rootKeepsAncestors = false;
    // A child whose first link was refused because it would close a loop counts as placed
    // under that link's parent: it is not hung under the root, and its loop is left out of the
    // tree. Else it is hung under the root like a child of no link.
    bool loopedChildStaysOut = false;
  };

  CCategoryTree() = default;
  // Bound to the categories and [category parents] sets, which the library editor's build
  // and the stores use.
  CCategoryTree(platform::db::Recordset& categories, platform::db::Recordset& relations);
  CCategoryTree(const CCategoryTree&) = delete;
  CCategoryTree& operator=(const CCategoryTree&) = delete;
  ~CCategoryTree();

  void BindSets(platform::db::Recordset* categories, platform::db::Recordset* relations);
  platform::db::Recordset* CategorySet() const { return categories_; }
  platform::db::Recordset* RelationSet() const { return relations_; }

  // The library editor's build over the bound sets (std::logic_error without them): the
  // categories sorted by name, the link rows as the database returns them (a child under
  // several parents hangs under the last), the top nodes numbered 1, 2, ... in name order; the
  // root is the row named "root" (any case, the last such row) or one of its own (ID -1, name
  // "root", a category, closed). Both sets are closed afterwards, also after a failure.
  void Build();
  // The control's and the program's build from the two sets given (opened, or selected again,
  // without a filter; left open), with the (last) row named rootName, in any case, as root, or
  // a root of its own (ID -1, that name, a category). A category without a parent, or under a
  // node named "Root", hangs under the root once; with a root other than "Root" the top
  // categories "Analog" and "Digital" are dropped with what is below them. A child named under
  // several parents hangs under the first one read.
  void Build(std::string_view rootName, platform::db::Recordset& categories,
             platform::db::Recordset& relations, const RootedRules& rules);
  void Build(std::string_view rootName, platform::db::Recordset& categories,
             platform::db::Recordset& relations) {
    Build(rootName, categories, relations, RootedRules{});
  }
  // Frees every node; no root.
  void Clear();

  CCategory* GetRoot() const { return root_; }
  // The root's FindByName (empty prefix) and FindByID; null without a root.
  CCategory* FindByName(std::string_view categoryName) const;
  CCategory* FindByID(std::int64_t categoryID) const;
  // Every node the tree owns, the root among them.
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // A new node owned by the tree, in no child list.
  CCategory* MakeNode(std::int32_t categoryID, std::string categoryName);

  // The name, then a tab and the name of each ancestor up to the root ("C\tB\tA\troot"); the
  // name alone when no node has it.
  std::string GetCategoryChain(std::string_view categoryName) const;
  // Empties the list, one tab stop of 8, the root's line (marker and name, numbered 0) and,
  // when the root is open, the lines of its children indented by a tab. Returns 1.
  int FillListBox(CategoryListBox& list);
  // The root's item (its name, image 2) at the top level after the last, with the items of its
  // children (CCategory::FillTreeCtrlChildren); null without a root.
  CategoryTreeItem* FillTreeCtrl(CategoryTreeItems& items);

  // Merges the other tree's nodes into this one: each node of the other tree whose name this
  // tree lacks gets a node of its own here (name and flags, under this tree's node of the same
  // parent name, or under the root when that is "root"), stored at once (CCategory::StoreDB)
  // through this tree's sets. The other tree is not changed and may be destroyed right after.
  void MergeFrom(const CCategoryTree& other);
  void MergeNode(const CCategory& node);
  void MergeChild(CCategory* into, const CCategory& child);

  // The names from the top of the node's parent chain down to the node, joined by ":".
  static std::string GetFullPath(const CCategory* node);
  // The root's ID; -1 without a root (or for a root of the tree's own).
  std::int64_t RootID() const { return root_ ? root_->ID : -1; }
  // The ":"-joined names from the top category below the root down to the category; empty
  // for the root and for an ID not under it.
  std::string IDToPath(std::int64_t id) const;
  // The ID of a ":"-joined path walked from the root, child by child (names ignoring case); -1.
  std::int64_t PathToID(const std::string& path) const;

 private:
  friend class CCategory;
  CCategory* Adopt(std::unique_ptr<CCategory> node);
  // Frees nodes that are in no child list of a node that stays.
  void Free(const std::vector<CCategory*>& doomed);
  // Frees every node that cannot be reached from the top of the root's parent chain.
  void DropUnreachable();
  void TakeNodesOf(CCategoryTree& fresh);
  CCategory* AppendCopy(CCategory& under, const CCategory& source);

  std::vector<std::unique_ptr<CCategory>> nodes_;
  CCategory* root_ = nullptr;
  platform::db::Recordset* categories_ = nullptr;
  platform::db::Recordset* relations_ = nullptr;
};

}  // namespace common
