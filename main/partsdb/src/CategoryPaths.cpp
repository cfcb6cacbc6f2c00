/*
 * Turns category nodes into colon-joined paths and filter clauses, and paths back into IDs. The
 * path functions climb the parent links into a bottom-up list of names, which JoinTopDown reads
 * backwards; the versions without a tree argument only add a check for the application's tree.
 * CategoryFilter builds the OR clause first and counts its ORs, and collects the IDs inside and
 * outside the subtree only when there are too many. Text and condition are extended side by side,
 * so that they keep saying the same.
 */
#include "zantrax/partsdb/CategoryPaths.h"

#include <vector>

#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {

namespace {

using platform::db::Condition;

constexpr const char* kCategoryColumn = "CategoryID";
// The OR form serves subtrees of at most this many ORs (11 categories); larger ones take the
// exclusion form, which stays short while the subtree grows.
constexpr int kMostOrTerms = 10;

// The names from the node up to the level below the top, the node's first.
std::vector<CString> NamesBelowTop(const CCategory* node) {
  // The loop ends at the node without a parent, so the top's name is left out. Null and the top
  // both give an empty list, which lets callers pass on an unchecked FindByID result.
  std::vector<CString> names;
  for (; node && node->parent; node = node->parent) names.push_back(node->name);
  return names;
}

CString JoinTopDown(const std::vector<CString>& upward, std::size_t count) {
  // With Resistor, Passive, Analog and a count of 2, indexes 2 and 1 are read, giving
  // "Analog:Passive". The count must not exceed the list's size, or the unsigned index wraps
  // around.
  CString path;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) path += ":";
    path += upward[upward.size() - 1 - i];
  }
  return path;
}

const CCategory* TopOf(const CCategory& node) {
  // The climb below serves nodes that have no tree, or whose tree has no root.
  if (node.GetTree() && node.GetTree()->GetRoot()) return node.GetTree()->GetRoot();
  const CCategory* top = &node;
  while (top->parent) top = top->parent;
  return top;
}

const CCategoryTree* AppTree() { return PartsDbContext::Get().categoryTree; }

}  // namespace

int CategoryIDFromPath(const CCategoryTree& tree, std::string_view path) {
  CCategory* found = nullptr;
  std::size_t from = 0;
  while (true) {
    const std::size_t colon = path.find(':', from);
    std::string_view step =
        path.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
    if (step.empty()) step = "root";
    // A failed step leaves null here, so the last step alone decides between an ID and -1: in
    // "Analog:Nope:Resistor", Resistor is searched for in the whole tree.
    found = found ? found->FindByName(step) : tree.FindByName(step);
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  return found ? found->ID : -1;
}

CString CategoryPathFromID(const CCategoryTree& tree, int id) {
  const std::vector<CString> names = NamesBelowTop(tree.FindByID(id));
  return JoinTopDown(names, names.size());
}

CString CategoryPrefix2FromID(const CCategoryTree& tree, int id) {
  const std::vector<CString> names = NamesBelowTop(tree.FindByID(id));
  const std::size_t n = names.size();
  // For Analog:Passive:Resistor n is 3, so these are names[2], Analog, and names[1], Passive. A
  // missing level stays empty while the colon remains.
  const CString upper = n >= 1 ? names[n - 1] : CString();
  const CString lower = n >= 2 ? names[n - 2] : CString();
  return upper + ":" + lower;
}

CString CategoryPrefix3FromID(const CCategoryTree& tree, int id) {
  const std::vector<CString> names = NamesBelowTop(tree.FindByID(id));
  return names.size() >= 3 ? JoinTopDown(names, 3) : CString();
}

int CategoryIDFromPath(std::string_view path) {
  return AppTree() ? CategoryIDFromPath(*AppTree(), path) : -1;
}

CString CategoryPathFromID(int id) { return AppTree() ? CategoryPathFromID(*AppTree(), id) : ""; }

CString CategoryPrefix2FromID(int id) {
  return AppTree() ? CategoryPrefix2FromID(*AppTree(), id) : ":";
}

CString CategoryPrefix3FromID(int id) {
  return AppTree() ? CategoryPrefix3FromID(*AppTree(), id) : "";
}

CString CategoryFullPath(const CCategory* node) {
  std::vector<CString> names;
  for (; node; node = node->parent) names.push_back(node->name);
  return JoinTopDown(names, names.size());
}

CategoryClause BuildCategoryClause(const CCategory& node, const CategoryClause& other,
                                   int& counter) {
  CategoryClause clause;
  clause.text = std::string(kCategoryColumn) + " = " + std::to_string(node.ID);
  clause.condition = Condition::Eq(kCategoryColumn, node.ID);
  // The other conditions go into each term, because AND binds tighter than OR and would otherwise
  // restrict one term only.
  if (!other.IsEmpty()) {
    clause.text = "((" + clause.text + ") AND (" + other.text + "))";
    clause.condition = clause.condition && other.condition;
  }
  std::vector<Condition> terms{clause.condition};
  for (const CCategory* child : node.children) {
    ++counter;
    CategoryClause sub = BuildCategoryClause(*child, other, counter);
    clause.text += " OR " + sub.text;
    terms.push_back(std::move(sub.condition));
  }
  if (terms.size() > 1) clause.condition = Condition::Or(std::move(terms));
  return clause;
}

void CollectCategoryIDs(const CCategory& node, std::set<int>& ids) {
  ids.insert(node.ID);
  for (const CCategory* child : node.children) CollectCategoryIDs(*child, ids);
}

void CollectOtherCategoryIDs(std::set<int>& result, const CCategory& node,
                             const std::set<int>& excluded) {
  if (!excluded.count(node.ID)) result.insert(node.ID);
  for (const CCategory* child : node.children) CollectOtherCategoryIDs(result, *child, excluded);
}

CategoryClause BuildExclusionClause(const std::set<int>& ids) {
  CategoryClause clause;
  std::vector<Condition> terms;
  for (int id : ids) {
    if (!clause.text.empty()) clause.text += " AND ";
    clause.text += "(" + std::string(kCategoryColumn) + " <> " + std::to_string(id) + ")";
    terms.push_back(Condition::Ne(kCategoryColumn, id));
  }
  clause.condition = Condition::And(std::move(terms));
  return clause;
}

CategoryClause CategoryFilter(const CCategory* node, const CategoryClause& other) {
  if (!node || node == TopOf(*node)) return other;
  int counter = 0;
  CategoryClause ors = BuildCategoryClause(*node, other, counter);
  // A subtree of 11 nodes gives a counter of 10 and keeps the OR form; 12 nodes give 11 and go on
  // to the exclusion.
  if (counter <= kMostOrTerms) return ors;
  std::set<int> inside, outside;
  CollectCategoryIDs(*node, inside);
  // An ID that occurs both inside and outside the subtree counts as inside and is not excluded.
  CollectOtherCategoryIDs(outside, *TopOf(*node), inside);
  CategoryClause exclusion = BuildExclusionClause(outside);
  if (other.IsEmpty()) return exclusion;
  if (exclusion.IsEmpty()) return other;
  return {other.text + " AND " + exclusion.text, other.condition && exclusion.condition};
}

}  // namespace zantrax
