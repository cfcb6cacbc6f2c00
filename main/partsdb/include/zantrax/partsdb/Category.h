#pragma once
// The part categories of the parts database as one tree in memory: categories ("Analog",
// "Passive", "Resistor", ...) read from the "categories" table and linked by the "category
// parents" table under one root.
//
// Ownership: a tree owns every node it made in one list; the child lists only point. A node is
// in at most one child list, so the links form a tree and nothing is freed twice. Building
// replaces the whole tree, so node pointers kept across a build dangle: holders find their
// nodes again after each build.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace platform::db {
class Recordset;
}

namespace zantrax {

class CCategoryTree;

class CCategory : public CElementInList {
 public:
  CCategory() = default;
  CCategory(const CCategory&) = delete;
  ~CCategory() override = default;
  bool IsCategory() const override { return true; }

  // The first direct child of that name, ignoring case; null when none.
  CCategory* FindChild(std::string_view name) const;
  // The node itself, then its children in list order, then each child's subtree in list order:
  // the first whose name equals the given one ignoring case; null when none.
  CCategory* FindByName(std::string_view name);
  // The same search by category ID.
  CCategory* FindByID(int id);
  // Frees the descendants, then the node, each taken out of its parent's child list and out of
  // its tree first. The node is gone afterwards.
  void DeleteSubtree();

  // The direct sub-categories in the order the relation rows linked them; not owned.
  CTypedPtrArray<CCategory> m_children;
  CCategory* m_parent = nullptr;  // null for the top node
  CString m_name;                 // trailing blanks removed
  bool m_bOpen = false;
  bool m_spare = false;  // nothing sets it
  bool m_bCategory = false;
  std::int32_t m_categoryID = 0;
  bool m_spare2 = false;  // nothing here sets it; the parts palette reads it
  // The tree that owns the node; null for a node made on its own.
  CCategoryTree* m_tree = nullptr;
};

class CCategoryTree : public CElementInList {
 public:
  CCategoryTree() = default;
  CCategoryTree(const CCategoryTree&) = delete;
  ~CCategoryTree() override;

  // Replaces the tree by the one the parts database module's connection holds, with the
  // category named rootName (ignoring case; the last such row) as its root, or a new root of
  // ID -1 and that name. Nothing happens without the module or with its connection closed.
  // A database error reaches the caller and leaves the tree as it was.
  void Build(std::string_view rootName);
  // The same from the two record sets given, opened when closed, their filters switched off.
  void Build(std::string_view rootName, platform::db::Recordset& categories,
             platform::db::Recordset& relations);

  // On the root; null without one.
  CCategory* FindByName(std::string_view name) const;
  CCategory* FindByID(int id) const;
  // Every node the tree owns, the root among them.
  int NodeCount() const { return static_cast<int>(m_nodes.size()); }

  CCategory* m_root = nullptr;

 private:
  friend class CCategory;
  CCategory* Adopt(std::unique_ptr<CCategory> node);
  // Frees the nodes, which are in none of the tree's child lists any more.
  void Free(const std::vector<CCategory*>& nodes);
  void Swap(CCategoryTree& other);
  // Frees the nodes that cannot be reached from the root.
  void DropUnreachable();

  std::vector<CCategory*> m_nodes;  // owned
};

}  // namespace zantrax
