#pragma once
// The library editor's category trees (common/CCategoryTree.h) over the application's record
// sets (KettrinContext::Sets): the categories and [category parents] sets the trees build from
// and store through, and the Parts set whose rows a category's tree item lists.
#include <cstdint>
#include <memory>
#include <string>

#include "common/CCategoryTree.h"

namespace platform::db {
class Database;
}

namespace kettrin {

using common::CategoryTreeItem;
using common::CategoryTreeItems;
using common::CCategory;
using common::CCategoryTree;

// A new, empty tree bound to the application's categories and [category parents] sets.
std::unique_ptr<CCategoryTree> MakeCategoryTree();
// The application's tree (KettrinContext::categoryTree), built on first use.
CCategoryTree& ApplicationCategoryTree();
// Builds a new tree and makes it the application's, letting the old one go (after a change to
// the categories, after opening a database). A database failure leaves the old tree in place
// and reaches the caller.
CCategoryTree& RebuildApplicationCategoryTree();

// The category's parts from the application's Parts set under its tree item (the placeholder
// taken away): CCategory::InsertDevices.
void InsertDevices(CCategory& category, CategoryTreeItems& items, CategoryTreeItem* item);

// The categories of another parts database merged into the open one, as "Merge External
// Database into Current Database..." and "Apply Patch to Database..." do: a tree is built over
// the other file, the application's tree is replaced by a newly built one, and the other tree
// is merged into it, which stores the categories the open database lacks. Database failures
// reach the caller; what a failed category store began is undone.
void MergeCategoriesFrom(platform::db::Database& other);

// Category paths: the names below "root" down to a category, joined by ":", compared without
// case. PathToID rebuilds the application's tree on every call and walks it component by
// component (a component searched in the subtree of the one before, the node itself first, else
// from the root); -1 when the path leads nowhere. PathToName walks the tree there is (built when
// there is none), trying direct children before deeper ones; "" when none. Database errors
// reach the caller.
std::int32_t CategoryPathToID(const std::string& path);
std::string CategoryPathToName(const std::string& path);

}  // namespace kettrin
