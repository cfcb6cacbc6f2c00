/*
 * Keeps a tree of categories in which each node owns its children through unique_ptr and points
 * back to its parent with a plain pointer. AddChild and TakeChild keep the two in step. The
 * searches and collectors walk with a stack of their own, visiting a node before its children and
 * the children in order, so their depth is not bound by the call stack. The list box text follows
 * the open flags, while the database filter takes in the whole subtree.
 */
#include "skemora/CCategory.h"

#include <algorithm>

#include "platform/Text.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CCategory, "CElementInList")

CCategory::~CCategory() {
  // Nodes are taken apart from a list, because the default nested destruction would recurse once
  // per level.
  std::vector<std::unique_ptr<CCategory>> doomed = std::move(children);
  while (!doomed.empty()) {
    std::unique_ptr<CCategory> node = std::move(doomed.back());
    doomed.pop_back();
    for (auto& child : node->children) doomed.push_back(std::move(child));
    // By now the children have moved to the list, so deleting the node goes no deeper.
    node->children.clear();
  }
}

// The child must not be null. The returned pointer stays valid when the vector grows, since only
// the unique_ptr moves.
CCategory* CCategory::AddChild(std::unique_ptr<CCategory> child) {
  child->parent = this;
  children.push_back(std::move(child));
  return children.back().get();
}

std::unique_ptr<CCategory> CCategory::TakeChild(const CCategory* child) {
  const auto at =
      std::find_if(children.begin(), children.end(),
                   [&](const std::unique_ptr<CCategory>& c) { return c.get() == child; });
  // Only a direct child is found; for any other node the answer is null and nothing changes.
  if (at == children.end()) return nullptr;
  std::unique_ptr<CCategory> taken = std::move(*at);
  children.erase(at);
  taken->parent = nullptr;
  return taken;
}

namespace {

// The node, then each child in order with what is below it; the first node the test accepts.
template <class Test>
CCategory* FindFrom(CCategory* start, const Test& test) {
  std::vector<CCategory*> stack{start};
  while (!stack.empty()) {
    CCategory* node = stack.back();
    stack.pop_back();
    if (test(*node)) return node;
    // Pushed in reverse so that the first child is popped first.
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      stack.push_back(child->get());
  }
  return nullptr;
}

}  // namespace

CCategory* CCategory::FindByID(std::int32_t categoryID) {
  return FindFrom(this, [&](const CCategory& c) { return c.ID == categoryID; });
}

CCategory* CCategory::FindByName(std::string_view categoryName) {
  return FindFrom(this,
                  [&](const CCategory& c) { return platform::IEquals(c.name, categoryName); });
}

CCategory* CCategory::FindChild(std::string_view categoryName) const {
  for (const auto& child : children)
    if (platform::IEquals(child->name, categoryName)) return child.get();
  return nullptr;
}

void CCategory::CollectCategories(std::map<std::string, CCategory*>& out) const {
  std::vector<const CCategory*> stack;
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    stack.push_back(child->get());
  while (!stack.empty()) {
    const CCategory* node = stack.back();
    stack.pop_back();
    // Of several categories with the same name, the one visited last stays in the map.
    if (node->isCategory) out[node->name] = const_cast<CCategory*>(node);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      stack.push_back(child->get());
  }
}

void CCategory::CollectChildCategories(std::map<std::string, CCategory*>& out) const {
  for (const auto& child : children)
    if (child->isCategory) out[child->name] = child.get();
}

char CCategory::Marker() const {
  // Children that are not categories count too, so a node can show a marker with nothing listed
  // below it.
  if (children.empty()) return ' ';
  return open ? '-' : '+';
}

void CCategory::FillListBox(CategoryListBox& list, const std::string& indent) const {
  for (const auto& child : children) {
    // Skipping the node also hides the categories below it.
    if (!child->isCategory) continue;
    list.AddString(indent + child->Marker() + child->name);
    if (child->open) child->FillListBox(list, indent + "\t");
  }
}

platform::db::Condition CCategory::GetFilterText(const std::string& column) const {
  std::vector<platform::db::Condition> each;
  std::vector<const CCategory*> stack{this};
  while (!stack.empty()) {
    const CCategory* node = stack.back();
    stack.pop_back();
    // The node itself is included: ID 5 with children 7 and 8 gives a test for 5, 7 or 8.
    each.push_back(platform::db::Condition::Eq(column, static_cast<std::int64_t>(node->ID)));
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      stack.push_back(child->get());
  }
  return platform::db::Condition::Or(std::move(each));
}

}  // namespace skemora
