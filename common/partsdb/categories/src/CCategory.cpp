/*
 * Works on the nodes of an in-memory category tree: it finds them by name or ID, writes them to a
 * list box or tree control, builds part filters over a subtree, stores them as database rows and
 * deletes them. Nodes refer to parent and children by plain pointers; a node that has a tree is
 * freed by that tree, any other is deleted directly. Storing goes through the two record sets
 * bound to the tree and runs in one transaction, and a failure also puts back the IDs changed in
 * memory.
 */
#include "common/CCategory.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/CCategoryTree.h"
#include "common/CategorySets.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/Text.h"

namespace common {

namespace db = platform::db;

namespace {

// The result is a view, so the string behind it must stay alive and unchanged while it is used.
std::string_view Bare(const std::string& name) { return platform::TrimRight(name); }

bool NameMatches(const CCategory& node, std::string_view text) {
  return platform::IEquals(Bare(node.name), platform::TrimRight(text));
}

// Builds one step of a path without a leading colon: prefix "" and child "Digital" give "Digital",
// then prefix "Digital" and child "Gates" give "Digital:Gates".
std::string Label(std::string_view prefix, const CCategory& child) {
  std::string label(prefix);
  if (!label.empty()) label += ':';
  label += Bare(child.name);
  return label;
}

// The id of the categories row of that name (a bound value), the set left on it; none when no
// row has it.
std::optional<std::int64_t> RowOfName(db::Recordset& names, std::string_view name) {
  // Closed and opened again so that the new filter selects the rows.
  if (names.IsOpen()) names.Close();
  names.m_filter = db::Condition::Eq("name", std::string(name));
  names.Open();
  if (names.IsEOF()) return std::nullopt;
  return names.GetLong("id");
}

// Column values set both on the row and, for the generated sets, on their members, which the
// update would otherwise write over the row's values.
void FillCategoryRow(db::Recordset& names, const std::string& name) {
  if (auto* typed = dynamic_cast<CCategoryName*>(&names)) {
    typed->m_name = name;
    typed->m_bCategory = true;
    typed->m_bOpen = false;
  }
  names.SetFieldValue("name", db::Value(name));
  names.SetFieldValue("bCategory", db::Value(true));
  names.SetFieldValue("bOpen", db::Value(false));
}

void FillLinkRow(db::Recordset& links, std::int64_t child, std::int64_t parentRow) {
  if (auto* typed = dynamic_cast<CCategoryRelation*>(&links)) {
    typed->m_childID = child;
    typed->m_parentID = parentRow;
  }
  links.SetFieldValue("childID", db::Value(child));
  links.SetFieldValue("parentID", db::Value(parentRow));
}

// State of one StoreDB call. The sets and nodes are borrowed and must outlive it. An entry joins
// renumbered only after its row was added and found again, which makes the list an undo log for
// the IDs.
struct StoreRun {
  db::Recordset& names;
  db::Recordset& links;
  CCategory* root;
  // Nodes given the IDs of new rows, with the IDs they had.
  std::vector<std::pair<CCategory*, std::int32_t>> renumbered;
  // Guards the walk against parent links that turn back on themselves.
  std::vector<const CCategory*> storing;

  void Store(CCategory& node);
};

// Adds the node's row, links it to the parent's row, then recurses into the children. If a row
// already has the name, the walk ends there, leaving the node's ID and children untouched. A
// parent without a row is stored first, because the link needs its ID.
void StoreRun::Store(CCategory& node) {
  if (std::find(storing.begin(), storing.end(), &node) != storing.end()) return;
  storing.push_back(&node);
  const std::string own(Bare(node.name));
  if (RowOfName(names, own)) {
    storing.pop_back();
    return;
  }
  std::optional<std::int64_t> parentRow;
  if (node.parent) {
    parentRow = RowOfName(names, Bare(node.parent->name));
    if (!parentRow) {
      // Storing the parent walks its children, this node among them.
      Store(*node.parent);
      // This node is still in storing, so the walk down from the parent passed over it. A row
      // found now was added for another node with a matching name.
      if (RowOfName(names, own)) {
        storing.pop_back();
        return;
      }
      parentRow = RowOfName(names, Bare(node.parent->name));
    }
    // The parent can still lack a row when it is itself being stored, as with A under B and B
    // under A. The link then goes to the root's row; if that is missing too, no link is written.
    if (!parentRow && root && root != &node) parentRow = RowOfName(names, Bare(root->name));
  }

  names.AddNew();
  FillCategoryRow(names, own);
  names.Update();
  // The id is not set by this code, so it is read back by name.
  const std::optional<std::int64_t> stored = RowOfName(names, own);
  if (!stored) throw db::DbError(db::errc::kItemNotFound, "category row not found after adding it");
  renumbered.emplace_back(&node, node.ID);
  node.ID = static_cast<std::int32_t>(*stored);
  if (parentRow) {
    if (!links.IsOpen()) links.Open();
    links.AddNew();
    FillLinkRow(links, node.ID, *parentRow);
    links.Update();
  }
  // A copy, so that the recursion cannot disturb the list being walked.
  const std::vector<CCategory*> children = node.children;
  for (CCategory* child : children)
    if (child) Store(*child);
  storing.pop_back();
}

}  // namespace

int CategoryTreeItem::Level() const {
  int level = 0;
  for (const CategoryTreeItem* up = parent; up; up = up->parent) ++level;
  return level;
}

// The returned pointer stays valid while siblings are added, since only the owning pointers move.
// It dies with the item or any item above it.
CategoryTreeItem* CategoryTreeItems::InsertItem(std::string text, int image, int selectedImage,
                                                CategoryTreeItem* parent) {
  auto item = std::make_unique<CategoryTreeItem>();
  item->text = std::move(text);
  item->image = image;
  item->selectedImage = selectedImage;
  item->parent = parent;
  auto& level = parent ? parent->children : top_;
  level.push_back(std::move(item));
  return level.back().get();
}

// Erasing the owning pointer destroys the items below it as well.
void CategoryTreeItems::DeleteItem(CategoryTreeItem* item) {
  if (!item) return;
  auto& level = item->parent ? item->parent->children : top_;
  std::erase_if(level, [item](const std::unique_ptr<CategoryTreeItem>& i) { return i.get() == item; });
}

CategoryTreeItem* CategoryTreeItems::GetChildItem(const CategoryTreeItem* item) {
  return item && !item->children.empty() ? item->children.front().get() : nullptr;
}

// Changes only the child list; setting node->parent is left to the caller.
void CCategory::AddChild(CCategory* node) {
  if (node) children.push_back(node);
}

void CCategory::RemoveChild(const CCategory* node) { std::erase(children, node); }

CCategory* CCategory::FindChild(std::string_view categoryName) const {
  for (CCategory* child : children)
    if (NameMatches(*child, categoryName)) return child;
  return nullptr;
}

// Tries this node's bare name, then the children's path labels, then each child's subtree. Labels
// start below the node first asked, so from the root both "gates" and "Digital:Gates" find the
// same node. With an empty prefix a direct child wins over a deeper node of the same name.
CCategory* CCategory::FindByName(std::string_view text, std::string_view prefix) {
  if (NameMatches(*this, text)) return this;
  for (CCategory* child : children)
    if (platform::IEquals(Label(prefix, *child), platform::TrimRight(text))) return child;
  for (CCategory* child : children)
    if (CCategory* found = child->FindByName(text, Label(prefix, *child))) return found;
  return nullptr;
}

// Direct children are checked before any descent, so a near node wins when IDs repeat, as -1 can
// among nodes not stored yet.
CCategory* CCategory::FindByID(std::int64_t categoryID) {
  if (ID == categoryID) return this;
  for (CCategory* child : children)
    if (child->ID == categoryID) return child;
  for (CCategory* child : children)
    if (CCategory* found = child->FindByID(categoryID)) return found;
  return nullptr;
}

// Visits the nodes below this one in list order; pushing the children in reverse makes the first
// one pop first. A later node replaces an earlier one of the same name. Nodes that are no category
// are left out, but the walk still goes below them.
void CCategory::CollectCategories(std::map<std::string, CCategory*>& out) const {
  std::vector<CCategory*> stack(children.rbegin(), children.rend());
  while (!stack.empty()) {
    CCategory* node = stack.back();
    stack.pop_back();
    if (node->bCategory) out[node->name] = node;
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      stack.push_back(*child);
  }
}

void CCategory::CollectChildCategories(std::map<std::string, CCategory*>& out) const {
  for (CCategory* child : children)
    if (child->bCategory) out[child->name] = child;
}

char CCategory::Marker() const {
  if (children.empty()) return ' ';
  return open ? '-' : '+';
}

// Numbers the listed children on from this node's order. Each call counts for itself, so numbers
// repeat across levels: under order 0 the children get 1, 2, 3, and the children of the one with 1
// get 2, 3. A child that is no category hides everything below it.
int CCategory::FillListBoxChildren(CategoryListBox& list, const std::string& indent) {
  int next = order;
  for (CCategory* child : children) {
    if (!child->bCategory) continue;
    child->order = ++next;
    list.AddString(indent + child->Marker() + child->name);
    if (child->open) child->FillListBoxChildren(list, indent + "\t");
  }
  return 1;
}

// Returns null when no child is a category. The recursive call uses that to spot a leaf and gives
// it an item with empty text, which InsertDevices later removes. Also marks each node it visits as
// closed.
CategoryTreeItem* CCategory::FillTreeCtrlChildren(CategoryTreeItems& items,
                                                  CategoryTreeItem* parentItem) {
  open = false;
  CategoryTreeItem* last = nullptr;
  for (CCategory* child : children) {
    if (!child->bCategory) continue;
    CategoryTreeItem* item =
        items.InsertItem(child->name, kCategoryImage, kCategoryImage, parentItem);
    if (!child->FillTreeCtrlChildren(items, item))
      items.InsertItem(std::string(), kPlaceholderImage, kPlaceholderImage, item);
    last = item;
  }
  return last;
}

// Recognises the placeholder by its empty text and removes it; other child items stay, and the
// parts are added after them.
void CCategory::InsertDevices(CategoryTreeItems& items, CategoryTreeItem* item,
                              db::Recordset& parts) {
  if (CategoryTreeItem* first = CategoryTreeItems::GetChildItem(item); first && first->text.empty())
    items.DeleteItem(first);
  parts.m_filter = db::Condition::Eq("CategoryID", static_cast<std::int64_t>(ID));
  parts.m_sort = "[Device Name]";
  if (parts.IsOpen()) parts.Close();
  parts.Open();
  for (; !parts.IsEOF(); parts.MoveNext())
    items.InsertItem(parts.GetText("Device Name"), kPartImage, kPartImage, item);
}

// Both checks come before BeginTrans, so a missing set or database changes nothing.
void CCategory::StoreDB() {
  if (!tree_ || !tree_->CategorySet() || !tree_->RelationSet())
    throw std::logic_error("a category is stored through the record sets of its tree");
  db::Recordset& names = *tree_->CategorySet();
  db::Recordset& links = *tree_->RelationSet();
  db::Database* database = names.GetDatabase();
  if (!database) throw db::DbError(db::errc::kInvalidOperation, "No database is open.");
  StoreRun run{names, links, tree_->GetRoot(), {}, {}};
  database->BeginTrans();
  try {
    run.Store(*this);
    database->CommitTrans();
  } catch (...) {
    // An error from Rollback is swallowed so that the IDs are still restored and the caller gets
    // the first exception.
    try {
      database->Rollback();
    } catch (...) {
    }
    // Undone in reverse, so the earliest saved ID of a node is written last.
    for (auto at = run.renumbered.rbegin(); at != run.renumbered.rend(); ++at)
      at->first->ID = at->second;
    // Their selections may name rows that are gone again.
    if (names.IsOpen()) names.Close();
    if (links.IsOpen()) links.Close();
    throw;
  }
}

// Node 2 with child 3 and field CategoryID gives "(CategoryID = 2) OR (CategoryID = 3)". There are
// no outer brackets, so add them before joining the text with AND. The field is inserted as
// written.
std::string CCategory::BuildIDFilter(const std::string& field) const {
  std::string filter = "(" + field + " = " + std::to_string(ID) + ")";
  for (const CCategory* child : children) filter += " OR " + child->BuildIDFilter(field);
  return filter;
}

// Selects the same IDs as BuildIDFilter, but as a condition object and with its own stack. The
// list is never empty, because it starts with this node.
db::Condition CCategory::GetFilterText(const std::string& column) const {
  std::vector<db::Condition> each;
  std::vector<const CCategory*> stack{this};
  while (!stack.empty()) {
    const CCategory* node = stack.back();
    stack.pop_back();
    each.push_back(db::Condition::Eq(column, static_cast<std::int64_t>(node->ID)));
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
      stack.push_back(*child);
  }
  return db::Condition::Or(std::move(each));
}

// The object itself is gone on return. The search in doomed keeps a node from being listed, and so
// freed, twice.
void CCategory::DeleteSubtree() {
  // Without recursion, so that a deep chain cannot exhaust the stack.
  std::vector<CCategory*> doomed{this};
  // Walked by index because push_back can move the vector's storage while the loop runs.
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (CCategory* child : doomed[i]->children)
      if (std::find(doomed.begin(), doomed.end(), child) == doomed.end()) doomed.push_back(child);
  if (parent) parent->RemoveChild(this);
  for (CCategory* node : doomed) {
    node->children.clear();
    node->parent = nullptr;
  }
  if (tree_) {
    tree_->Free(doomed);
    return;
  }
  for (auto at = doomed.rbegin(); at != doomed.rend(); ++at) delete *at;
}

// Removes this node alone: its children move to the end of the parent's list, or become parentless
// when there is no parent. The object no longer exists on return.
void CCategory::Unlink() {
  if (parent) {
    const auto at = std::find(parent->children.begin(), parent->children.end(), this);
    if (at != parent->children.end()) parent->children.erase(at);
  }
  for (CCategory* child : children) {
    child->parent = parent;
    if (parent) parent->children.push_back(child);
  }
  children.clear();
  parent = nullptr;
  if (tree_) {
    tree_->Free({this});
    return;
  }
  delete this;
}

}  // namespace common
