#pragma once
// Category paths and the category conditions of the choosers and the parts palette.
//
// A category path is category names joined by ":" ("Analog:Passive:Resistor"), from the first
// level below the root. The functions without a tree read the application's tree
// (PartsDbContext::categoryTree) and answer -1 or an empty text while there is none.
//
// A category clause is two things that say the same: its text in the old filter notation
// ("(CategoryID <> 2) AND (CategoryID <> 9)"), which is shown and compared, and the record-set
// condition that runs. The text is never executed: every ID and every other value reaches SQL
// as a bound parameter of the condition.
#include <set>
#include <string>
#include <string_view>

#include "platform/DbCondition.h"
#include "zantrax/core/CString.h"

namespace common {
class CCategory;
class CCategoryTree;
}  // namespace common

namespace zantrax {

using common::CCategory;
using common::CCategoryTree;


// The ID of the category the path names; -1 when it names none. An empty step stands for
// "root", so "" and ":" name a root called so; a step that is not found makes the next one be
// looked up in the whole tree again.
int CategoryIDFromPath(const CCategoryTree& tree, std::string_view path);
// "Analog:Passive:Resistor" for Resistor; empty for the root and for an ID no node has.
CString CategoryPathFromID(const CCategoryTree& tree, int id);
// The first two levels on the way to the category: "Analog:Passive", "Analog:" for a first-level
// category, ":" for the root and for an ID no node has.
CString CategoryPrefix2FromID(const CCategoryTree& tree, int id);
// The first three levels; empty for a category less than three levels below the root.
CString CategoryPrefix3FromID(const CCategoryTree& tree, int id);

int CategoryIDFromPath(std::string_view path);
CString CategoryPathFromID(int id);
CString CategoryPrefix2FromID(int id);
CString CategoryPrefix3FromID(int id);

// The names from the top node down to the node, the top's own included
// ("Root:Analog:Passive:Resistor"); empty for null.
CString CategoryFullPath(const CCategory* node);

struct CategoryClause {
  std::string text;
  platform::db::Condition condition;
  bool IsEmpty() const { return text.empty() && condition.IsEmpty(); }
};

// Selects the node and every descendant: "CategoryID = 3 OR CategoryID = 4 ...", each term
// joined with the other conditions as "((CategoryID = 3) AND (O))" when there are some. The
// counter grows by the number of ORs, one less than the subtree's nodes.
CategoryClause BuildCategoryClause(const CCategory& node, const CategoryClause& other,
                                   int& counter);
// Adds the IDs of the node and all its descendants.
void CollectCategoryIDs(const CCategory& node, std::set<int>& ids);
// Adds the IDs of the node's subtree that are not excluded.
void CollectOtherCategoryIDs(std::set<int>& result, const CCategory& node,
                             const std::set<int>& excluded);
// "(CategoryID <> a) AND (CategoryID <> b)" over the IDs in ascending order; empty for none.
CategoryClause BuildExclusionClause(const std::set<int>& ids);

// The filter of the rows whose category lies in the node's subtree, with the other conditions:
// those alone for a null node or the root; for a subtree of at most 11 categories the OR clause,
// whose terms carry the other conditions; for a larger one the other conditions, " AND " and
// the exclusion of every other ID of the tree (rows of a category outside the tree pass it).
CategoryClause CategoryFilter(const CCategory* node, const CategoryClause& other);

}  // namespace zantrax
