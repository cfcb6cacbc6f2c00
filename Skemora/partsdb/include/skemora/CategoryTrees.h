#pragma once
// The schematic control's category trees: the parts database's one tree
// (common/CCategoryTree.h), built through the control's shared record sets by the control's
// rules: children in the order of their [position], a root taken from a row under another
// keeps the nodes above it, and a child whose first link would close a loop stays out of the
// tree with its loop.
#include <string_view>

#include "common/CCategoryTree.h"

namespace skemora {

using common::CategoryListBox;
using common::CCategory;
using common::CCategoryTree;

// Rebuilds the tree from the control's categories and [category parents] sets under the
// (last) row named rootName, in any case, or a root of its own (common::CCategoryTree::Build).
// Nothing changes while the database is not open. A database failure is passed on and leaves
// the tree as it was; both sets are closed either way.
void BuildCategoryTree(CCategoryTree& tree, std::string_view rootName);

}  // namespace skemora
