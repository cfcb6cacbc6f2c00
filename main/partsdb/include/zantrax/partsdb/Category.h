#pragma once
// The program's category tree: the parts database's one tree (common/CCategoryTree.h) built
// through the parts database module's tables, children in the order their relation rows are
// read, the root always the top node.
//
// Building replaces the whole tree, so node pointers kept across a build dangle: holders find
// their nodes again after each build.
#include <string_view>

#include "common/CCategoryTree.h"

namespace zantrax {

using common::CCategory;
using common::CCategoryTree;

// Replaces the tree by the one the parts database module's connection holds, with the
// category named rootName (ignoring case; the last such row) as its root, or a new root of
// ID -1 and that name. Nothing happens without the module or with its connection closed.
// A database error reaches the caller and leaves the tree as it was.
void BuildModuleCategoryTree(CCategoryTree& tree, std::string_view rootName);

}  // namespace zantrax
