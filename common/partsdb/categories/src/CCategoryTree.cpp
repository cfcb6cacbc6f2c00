/*
 * Builds a category tree from two record sets, one of category rows and one of parent links, and
 * owns the nodes, which point at each other with plain pointers. Both ways of building assemble a
 * separate tree and take over its nodes only after reading has succeeded, so an exception leaves
 * the old tree in place. Success frees the old nodes, and pointers kept from before are dead. The
 * other methods look nodes up by name, ID or path, fill controls, and merge in another tree by
 * copying and storing the categories this one lacks.
 */
#include "common/CCategoryTree.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_set>

#include "platform/Recordset.h"
#include "platform/Text.h"

namespace common {

namespace db = platform::db;

namespace {

constexpr const char* kRootRowName = "root";
constexpr const char* kNamedRoot = "Root";
constexpr int kListTabStop = 8;

// A null node matches no name, so a parent can be passed unchecked.
bool NameIs(const CCategory* node, std::string_view name) {
  return node && platform::IEquals(platform::TrimRight(node->name), name);
}

// Whether the node is the other or lies above it.
bool IsAtOrAbove(const CCategory* node, const CCategory* other) {
  // Starts at the other node itself, so a link from a node to itself counts as a loop too.
  for (const CCategory* up = other; up; up = up->parent)
    if (up == node) return true;
  return false;
}

// Cuts both ends of the link, so that a node hung elsewhere is not left in two child lists.
void Detach(CCategory* node) {
  if (node->parent) node->parent->RemoveChild(node);
  node->parent = nullptr;
}

// The set opened afresh without a filter, on its first row.
void OpenUnfiltered(db::Recordset& set) {
  set.m_filter = db::Condition();
  if (set.IsOpen())
    set.Requery();
  else
    set.Open();
}

void Reopen(db::Recordset& set) {
  if (set.IsOpen()) set.Close();
  set.Open();
}

// Lets a table do without the column: the text is then empty.
std::string TextOr(const db::Recordset& set, std::string_view column) {
  return set.FieldIndex(column) >= 0 ? set.GetText(column) : std::string();
}

// A node of the current categories row; null for a row without a name.
std::unique_ptr<CCategory> NodeOfRow(const db::Recordset& names) {
  // Trimmed on the right, so "Gates  " becomes "Gates" and a name of blanks alone counts as none.
  std::string name(platform::TrimRight(names.GetText("name")));
  if (name.empty()) return nullptr;
  auto node = std::make_unique<CCategory>(static_cast<std::int32_t>(names.GetLong("id")),
                                          std::move(name));
  node->fullPath = TextOr(names, "fullPath");
  node->open = names.GetBool("bOpen");
  node->bCategory = names.GetBool("bCategory");
  return node;
}

// Closes both sets when the scope ends, also through an exception. A set already closed is
// skipped, so explicit Close calls before that do no harm.
class CloseOnExit {
 public:
  CloseOnExit(db::Recordset& a, db::Recordset& b) : a_(a), b_(b) {}
  ~CloseOnExit() {
    if (a_.IsOpen()) a_.Close();
    if (b_.IsOpen()) b_.Close();
  }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  db::Recordset& a_;
  db::Recordset& b_;
};

}  // namespace

// Only pointers are kept, so the sets must outlive the tree or be replaced through BindSets.
CCategoryTree::CCategoryTree(db::Recordset& categories, db::Recordset& relations)
    : categories_(&categories), relations_(&relations) {}

CCategoryTree::~CCategoryTree() = default;

// Null is accepted, but Build without arguments and StoreDB throw until both sets are bound.
void CCategoryTree::BindSets(db::Recordset* categories, db::Recordset* relations) {
  categories_ = categories;
  relations_ = relations;
}

// Sets tree_, through which a node later asks this tree to free it. The returned pointer survives
// growth of nodes_, since only the owning pointers move.
CCategory* CCategoryTree::Adopt(std::unique_ptr<CCategory> node) {
  node->tree_ = this;
  nodes_.push_back(std::move(node));
  return nodes_.back().get();
}

CCategory* CCategoryTree::MakeNode(std::int32_t categoryID, std::string categoryName) {
  return Adopt(std::make_unique<CCategory>(categoryID, std::move(categoryName)));
}

// Destroys the listed nodes and forgets the root if it is one of them. Links are not touched, so
// the caller must first cut those from nodes that remain.
void CCategoryTree::Free(const std::vector<CCategory*>& doomed) {
  const std::unordered_set<const CCategory*> gone(doomed.begin(), doomed.end());
  if (gone.count(root_)) root_ = nullptr;
  std::erase_if(nodes_, [&](const std::unique_ptr<CCategory>& n) { return gone.count(n.get()) != 0; });
}

void CCategoryTree::Clear() {
  root_ = nullptr;
  nodes_.clear();
}

// The assignment destroys this tree's previous nodes. Each node taken over needs its tree_
// changed, or it would point at the fresh tree, a local of Build that is about to end.
void CCategoryTree::TakeNodesOf(CCategoryTree& fresh) {
  nodes_ = std::move(fresh.nodes_);
  fresh.nodes_.clear();
  for (auto& node : nodes_) node->tree_ = this;
  root_ = fresh.root_;
  fresh.root_ = nullptr;
}

// Starts from the topmost node above the root, so that ancestors kept by a rooted build survive
// with their other children. Without a root, all nodes are freed.
void CCategoryTree::DropUnreachable() {
  const CCategory* top = root_;
  while (top && top->parent) top = top->parent;
  std::unordered_set<const CCategory*> reached;
  std::vector<const CCategory*> walk;
  if (top) walk.push_back(top);
  while (!walk.empty()) {
    const CCategory* node = walk.back();
    walk.pop_back();
    if (!reached.insert(node).second) continue;
    for (const CCategory* child : node->children) walk.push_back(child);
  }
  std::vector<CCategory*> unreached;
  for (auto& node : nodes_)
    if (!reached.count(node.get())) unreached.push_back(node.get());
  // Nodes out of reach may point at each other, never at a reached one.
  for (CCategory* node : unreached) {
    node->children.clear();
    node->parent = nullptr;
  }
  Free(unreached);
}

// Builds the whole tree under the row named "root", or under a made node with ID -1 when there is
// none. Rows become nodes first, then links become pointers, and at last the parentless nodes are
// hung below the root in name order. The sets' filters are cleared, the categories sorted by name,
// and both sets end up closed.
void CCategoryTree::Build() {
  if (!categories_ || !relations_)
    throw std::logic_error("the category tree is built from the sets it is bound to");
  db::Recordset& names = *categories_;
  db::Recordset& links = *relations_;
  CloseOnExit closeBoth(names, links);

  CCategoryTree fresh;
  std::map<std::int64_t, CCategory*> byID;
  std::vector<CCategory*> read;  // in name order
  CCategory* root = nullptr;
  names.m_filter = db::Condition();
  names.m_sort = "name";
  Reopen(names);
  for (; !names.IsEOF(); names.MoveNext()) {
    std::unique_ptr<CCategory> made = NodeOfRow(names);
    if (!made) continue;
    CCategory* node = fresh.Adopt(std::move(made));
    byID[node->ID] = node;
    read.push_back(node);
    if (NameIs(node, kRootRowName)) root = node;
  }
  if (!root) {
    root = fresh.MakeNode(-1, kRootRowName);
    root->bCategory = true;
    root->open = false;
  }
  fresh.root_ = root;

  links.m_filter = db::Condition();
  Reopen(links);
  const auto find = [&byID](std::int64_t id) -> CCategory* {
    const auto at = byID.find(id);
    return at == byID.end() ? nullptr : at->second;
  };
  for (; !links.IsEOF(); links.MoveNext()) {
    CCategory* child = find(links.GetLong("childID"));
    CCategory* parent = find(links.GetLong("parentID"));
    // The root stays the top node; a link to a missing parent, or one that would close a loop,
    // changes nothing. A child named again moves under the later parent.
    if (!child || !parent || child == root || IsAtOrAbove(child, parent)) continue;
    Detach(child);
    parent->children.push_back(child);
    child->parent = parent;
  }

  int order = 0;
  for (CCategory* node : read) {
    // A further row named "root" is not hung here. If no link gave it a parent, DropUnreachable
    // frees it with all below it.
    if (node == root || node->parent || NameIs(node, kRootRowName)) continue;
    node->order = ++order;
    root->children.push_back(node);
    node->parent = root;
  }
  fresh.DropUnreachable();
  names.Close();
  links.Close();
  TakeNodesOf(fresh);
}

// Builds the tree around a root chosen by name. The rules decide whether children are sorted by
// position, whether the root keeps the nodes above it, and whether a child refused as a loop stays
// out from below the root. The sets passed in stay open and do not become the bound ones.
void CCategoryTree::Build(std::string_view rootName, db::Recordset& categories,
                          db::Recordset& relations, const RootedRules& rules) {
  CCategoryTree fresh;
  std::map<std::int64_t, CCategory*> byID;
  std::vector<CCategory*> read;  // in row order
  CCategory* root = nullptr;

  OpenUnfiltered(categories);
  for (; !categories.IsEOF(); categories.MoveNext()) {
    std::unique_ptr<CCategory> made = NodeOfRow(categories);
    if (!made) continue;
    CCategory* node = fresh.Adopt(std::move(made));
    // Keeps the first row of a repeated ID, whereas the other Build lets the last one take the
    // links.
    byID.emplace(node->ID, node);
    read.push_back(node);
    if (NameIs(node, rootName)) root = node;
  }
  if (!root) {
    root = fresh.MakeNode(-1, std::string(rootName));
    root->bCategory = true;
    root->open = false;
  }
  fresh.root_ = root;

  // A child takes the first link that names an existing parent; later links naming it again,
  // and links that would close a loop, are ignored.
  struct Link {
    int position;
    CCategory* parent;
    CCategory* child;
  };
  // Parent pointers are set while reading, because the loop test needs them; the child lists are
  // filled from here once the order is settled.
  std::vector<Link> placed;
  std::map<const CCategory*, const CCategory*> firstNamed;  // the parent of a child's first link
  const auto find = [&byID](std::int64_t id) -> CCategory* {
    const auto at = byID.find(id);
    return at == byID.end() ? nullptr : at->second;
  };
  OpenUnfiltered(relations);
  for (; !relations.IsEOF(); relations.MoveNext()) {
    CCategory* child = find(relations.GetLong("childID"));
    CCategory* parent = find(relations.GetLong("parentID"));
    if (!child || !parent) continue;
    // Recorded before the loop test, so a child whose links are all refused still has its first
    // parent here.
    firstNamed.emplace(child, parent);
    if (child->parent || IsAtOrAbove(child, parent)) continue;
    child->parent = parent;
    placed.push_back(
        {relations.FieldIndex("position") >= 0 ? static_cast<int>(relations.GetLong("position"))
                                                : 0,
         parent, child});
  }
  // One sort over all parents also orders each parent's own children: Analog at 1 and Digital at 0
  // under Root come out as Digital, Analog. Being stable, it keeps row order for equal positions.
  if (rules.childrenByPosition)
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Link& a, const Link& b) { return a.position < b.position; });
  for (const Link& link : placed) link.parent->children.push_back(link.child);
  // Must follow the filling of the child lists; before it, the old parent would still get the root
  // as a child.
  if (!rules.rootKeepsAncestors) Detach(root);

  // Categories that no link places under another, and those placed under a node named
  // "Root", hang below the root once. Building the tree of one top category drops the other.
  const bool namedRoot = NameIs(root, kNamedRoot);
  std::vector<CCategory*> dropped;
  for (CCategory* node : read) {
    if (node == root || NameIs(node, kNamedRoot) || NameIs(node, rootName)) continue;
    const CCategory* above = node->parent;
    // A parentless node that does have a link was refused as a loop. Its first named parent then
    // counts as its place, so it is passed over below unless that parent is named "Root".
    if (!above && rules.loopedChildStaysOut) {
      const auto named = firstNamed.find(node);
      if (named != firstNamed.end()) above = named->second;
    }
    if (above && !NameIs(above, kNamedRoot)) continue;
    if (!namedRoot && (NameIs(node, "Analog") || NameIs(node, "Digital"))) {
      // Only noted here, since deleting at once would free nodes that read still points to.
      dropped.push_back(node);
      continue;
    }
    // Skipped when it already hangs there, when it is the root's own ancestor and would close a
    // loop, or when the root has a child of that name.
    if (node->parent == root || IsAtOrAbove(node, root) || root->FindChild(node->name)) continue;
    Detach(node);
    root->children.push_back(node);
    node->parent = root;
  }
  for (CCategory* node : dropped) {
    // One dropped subtree may hold another dropped node.
    const bool held = std::any_of(fresh.nodes_.begin(), fresh.nodes_.end(),
                                  [node](const std::unique_ptr<CCategory>& n) { return n.get() == node; });
    if (held) node->DeleteSubtree();
  }
  fresh.DropUnreachable();
  TakeNodesOf(fresh);
}

CCategory* CCategoryTree::FindByName(std::string_view categoryName) const {
  return root_ ? root_->FindByName(categoryName) : nullptr;
}

CCategory* CCategoryTree::FindByID(std::int64_t categoryID) const {
  return root_ ? root_->FindByID(categoryID) : nullptr;
}

// Runs upwards and includes the root: "Gates" gives Gates, Digital, Root with tabs between. An
// unknown name comes back alone.
std::string CCategoryTree::GetCategoryChain(std::string_view categoryName) const {
  std::string chain(categoryName);
  for (const CCategory* node = FindByName(categoryName); node && node->parent && node != root_;) {
    node = node->parent;
    chain += '\t';
    chain += node->name;
  }
  return chain;
}

int CCategoryTree::FillListBox(CategoryListBox& list) {
  list.ResetContent();
  list.SetTabStops({kListTabStop});
  if (!root_) return 1;
  // The base from which FillListBoxChildren numbers the lines below.
  root_->order = 0;
  list.AddString(std::string(1, root_->Marker()) + root_->name);
  if (root_->open) root_->FillListBoxChildren(list, "\t");
  return 1;
}

// Unlike the items below it, a root without child categories gets no placeholder. Items already in
// the control are kept.
CategoryTreeItem* CCategoryTree::FillTreeCtrl(CategoryTreeItems& items) {
  if (!root_) return nullptr;
  CategoryTreeItem* item = items.InsertItem(root_->name, kCategoryImage, kCategoryImage, nullptr);
  root_->FillTreeCtrlChildren(items, item);
  return item;
}

// Copies one node without its children. The ID stays -1 until StoreDB adds a row for it, and
// remains so if a row of that name already exists.
CCategory* CCategoryTree::AppendCopy(CCategory& under, const CCategory& source) {
  CCategory* copy = MakeNode(-1, source.name);
  copy->fullPath = source.fullPath;
  copy->open = source.open;
  copy->bCategory = source.bCategory;
  copy->secondSpare = source.secondSpare;
  copy->parent = &under;
  under.children.push_back(copy);
  return copy;
}

void CCategoryTree::MergeFrom(const CCategoryTree& other) {
  if (other.root_) MergeNode(*other.root_);
}

// Adds the node below the one that has its parent's name; a source parent named "root" stands for
// this tree's root, whatever that is called. Each copy is stored in its own transaction, so a
// later failure keeps the rows stored before it.
void CCategoryTree::MergeNode(const CCategory& node) {
  if (!root_) return;
  if (!FindByName(node.name)) {
    const std::string parentName = node.parent ? node.parent->name : std::string();
    CCategory* under = NameIs(node.parent, kRootRowName) ? root_ : FindByName(parentName);
    if (under && !parentName.empty()) AppendCopy(*under, node)->StoreDB();
  }
  CCategory* into = FindByName(node.name);
  for (const CCategory* child : node.children) MergeChild(into, *child);
}

// Names are matched over the whole tree, so a category already filed under another parent is not
// copied, and its children are merged there. With a null into nothing is added at this level, but
// the walk goes on below a child that is found.
void CCategoryTree::MergeChild(CCategory* into, const CCategory& child) {
  if (!FindByName(child.name) && into) AppendCopy(*into, child)->StoreDB();
  CCategory* found = FindByName(child.name);
  if (!found) return;
  for (const CCategory* grandchild : child.children) MergeChild(found, *grandchild);
}

// Climbs past the tree's root to the topmost node, so Gates gives "Root:Digital:Gates" even in a
// tree rooted at Digital that keeps its ancestors.
std::string CCategoryTree::GetFullPath(const CCategory* node) {
  std::string path;
  for (const CCategory* at = node; at; at = at->parent)
    path = path.empty() ? at->name : at->name + ":" + path;
  return path;
}

// Leaves the root's name out, as PathToID expects. An unknown ID and the root itself both give an
// empty path.
std::string CCategoryTree::IDToPath(std::int64_t id) const {
  const CCategory* node = FindByID(id);
  if (!node || node == root_) return {};
  std::string path;
  for (const CCategory* at = node; at && at != root_; at = at->parent)
    path = path.empty() ? at->name : at->name + ":" + path;
  return path;
}

// Each step is sought only among the direct children of the last: "digital:gates" goes from the
// root to Digital and then Gates, giving 3 if that is its ID. The result -1 means not found, but
// is also the ID of a node not stored yet.
std::int64_t CCategoryTree::PathToID(const std::string& path) const {
  if (!root_) return -1;
  const CCategory* at = root_;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(':', start);
    const std::string step =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    at = at->FindChild(step);
    if (!at) return -1;
    if (end == std::string::npos) return at->ID;
    start = end + 1;
  }
}

}  // namespace common
