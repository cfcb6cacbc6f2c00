/*
 * Builds the category tree from two record sets, one of names and one of parent and child links,
 * and answers look-ups by ID, name and path. Build first holds the nodes in a loose list, then
 * places them by their links, hangs what is left under the chosen root and keeps the finished
 * tree. The chosen root may lie below other nodes, so top_ owns the whole tree while root_ only
 * points into it, and the look-ups start at root_.
 */
#include "skemora/CCategoryTree.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/Text.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

namespace {

constexpr const char* kRootName = "Root";
constexpr int kListTabStop = 8;

void ReopenAll(CPartsRecordset& set) {
  // The set is shared, so a filter or sort order left by an earlier user is cleared before it is
  // opened.
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
  set.Open();
}

bool NameIs(const CCategory* node, std::string_view name) {
  return node && platform::IEquals(node->name, name);
}

bool Above(const CCategory* node, const CCategory* below) {
  // The walk starts at the node itself, so a node counts as above itself.
  for (const CCategory* up = below; up; up = up->parent)
    if (up == node) return true;
  return false;
}

}  // namespace

void CCategoryTree::Clear() {
  root_ = nullptr;
  top_.reset();
}

void CCategoryTree::Build(std::string_view rootName) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  // Without a connection the tree of an earlier Build stays in place.
  if (!pdb.IsConnected()) return;
  CCategoryName& names = *pdb.GetCategoryNameSet();
  CCategoryRelation& links = *pdb.GetCategoryRelationSet();
  struct CloseBoth {
    CCategoryName& names;
    CCategoryRelation& links;
    // Closes both sets on every way out, also when an exception leaves the function.
    ~CloseBoth() {
      names.CloseIfOpen();
      links.CloseIfOpen();
    }
  } closeBoth{names, links};

  // Every node is held here until it is placed under another; whatever is left when the tree
  // stands goes with the list.
  std::vector<std::unique_ptr<CCategory>> loose;
  std::vector<CCategory*> read;  // in row order
  std::map<std::int32_t, CCategory*> byID;
  CCategory* root = nullptr;
  ReopenAll(names);
  for (; !names.IsEOF(); names.MoveNext()) {
    std::string name(platform::TrimRight(names.m_name));
    if (name.empty()) continue;
    auto node = std::make_unique<CCategory>(static_cast<std::int32_t>(names.m_id), std::move(name));
    node->open = names.m_bOpen ? 1 : 0;
    node->isCategory = names.m_bCategory ? 1 : 0;
    byID[node->ID] = node.get();  // a later row of an ID wins
    read.push_back(node.get());
    // If several rows carry the root name, the last one becomes the root.
    if (NameIs(node.get(), rootName)) root = node.get();
    loose.push_back(std::move(node));
  }
  names.Close();
  if (!root) {
    // No row has the root name, so a category with ID -1 stands in and collects the others.
    auto made = std::make_unique<CCategory>(-1, std::string(rootName));
    made->isCategory = 1;
    root = made.get();
    read.push_back(root);
    loose.push_back(std::move(made));
  }
  const auto takeLoose = [&](CCategory* node) {
    const auto at =
        std::find_if(loose.begin(), loose.end(),
                     [&](const std::unique_ptr<CCategory>& n) { return n.get() == node; });
    std::unique_ptr<CCategory> taken = std::move(*at);
    loose.erase(at);
    return taken;
  };

  // A child takes its first link to a parent; a link that would close a loop is left out, and
  // its child counts as placed under that parent all the same (it is not hung under the root).
  std::map<const CCategory*, const CCategory*> namedParent;
  struct Link {
    int position;
    CCategory* parent;
    CCategory* child;
  };
  std::vector<Link> placed;
  ReopenAll(links);
  for (; !links.IsEOF(); links.MoveNext()) {
    const auto parent = byID.find(static_cast<std::int32_t>(links.m_parentID));
    const auto child = byID.find(static_cast<std::int32_t>(links.m_childID));
    if (parent == byID.end() || child == byID.end()) continue;
    CCategory* c = child->second;
    // emplace keeps the first parent named for a child, even if the link itself is then left out.
    namedParent.emplace(c, parent->second);
    // With links 1 to 2 and then 2 to 1, the second is skipped because 1 is already above 2. A
    // link from a node to itself is caught the same way.
    if (c->parent || Above(c, parent->second)) continue;
    // Set already now so that Above sees this link when later rows are tested.
    c->parent = parent->second;  // the child list is filled below, in position order
    placed.push_back({links.m_position, parent->second, c});
  }
  links.Close();
  // A stable sort keeps children of equal position in row order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Link& a, const Link& b) { return a.position < b.position; });
  for (const Link& link : placed) {
    link.child->parent = nullptr;
    // takeLoose expects the node to be in the list. That holds because a child is placed at most
    // once.
    link.parent->AddChild(takeLoose(link.child));
  }

  const bool rootIsRoot = NameIs(root, kRootName);
  std::vector<CCategory*> dropped;
  for (CCategory* node : read) {
    if (node == root || NameIs(node, kRootName) || NameIs(node, rootName)) continue;
    const auto named = namedParent.find(node);
    const CCategory* above = node->parent                 ? node->parent
                             : named != namedParent.end() ? named->second
                                                          : nullptr;
    // A node under a parent other than "Root" stays where its link put it.
    if (above && !NameIs(above, kRootName)) continue;
    // Either the node is in place already, or the root lies below it and moving it would close a
    // loop.
    if (node->parent == root || Above(node, root)) continue;
    if (!rootIsRoot && (NameIs(node, "Analog") || NameIs(node, "Digital"))) {
      dropped.push_back(node);
      continue;
    }
    // The first node of a name wins; a later one is not moved.
    if (root->FindChild(node->name)) continue;
    std::unique_ptr<CCategory> moved =
        node->parent ? node->parent->TakeChild(node) : takeLoose(node);
    root->AddChild(std::move(moved));
  }
  // Taken out first and deleted together: one dropped subtree may hold another dropped node.
  std::vector<std::unique_ptr<CCategory>> gone;
  // Dropped nodes without a parent are still in loose and go with that list.
  for (CCategory* node : dropped)
    if (node->parent) gone.push_back(node->parent->TakeChild(node));

  // The topmost node has no parent and is therefore still in loose, ready to be taken.
  CCategory* top = root;
  while (top->parent) top = top->parent;
  std::unique_ptr<CCategory> keep = takeLoose(top);
  top_ = std::move(keep);
  root_ = root;
}

CCategory* CCategoryTree::FindByID(std::int32_t categoryID) const {
  return root_ ? root_->FindByID(categoryID) : nullptr;
}

CCategory* CCategoryTree::FindByName(std::string_view categoryName) const {
  return root_ ? root_->FindByName(categoryName) : nullptr;
}

void CCategoryTree::FillListBox(CategoryListBox& list) const {
  // The list is emptied even when there is no tree.
  list.ResetContent();
  list.SetTabStops({kListTabStop});
  if (!root_) return;
  list.AddString(std::string(1, root_->Marker()) + root_->name);
  if (root_->open) root_->FillListBox(list, "\t");
}

std::string CCategoryTree::GetFullPath(const CCategory* node) {
  std::string path;
  // Goes up to the topmost node, past root_ if that has parents; IDToPath stops below root_.
  for (const CCategory* at = node; at; at = at->parent)
    path = path.empty() ? at->name : at->name + ":" + path;
  return path;
}

std::string CCategoryTree::IDToPath(std::int64_t id) const {
  const CCategory* node = root_ ? root_->FindByID(static_cast<std::int32_t>(id)) : nullptr;
  // The ID is compared again at full width: 4294967301 would narrow to 5 and otherwise find
  // category 5. The root itself has an empty path.
  if (!node || node == root_ || id != node->ID) return {};
  std::string path;
  for (const CCategory* at = node; at && at != root_; at = at->parent)
    path = path.empty() ? at->name : at->name + ":" + path;
  return path;
}

// The reverse of IDToPath: "A:B" looks for A among the root's children, then for B among those of
// A, ignoring case. A step that finds nothing gives -1.
std::int64_t CCategoryTree::PathToID(const std::string& path) const {
  if (!root_) return -1;
  const CCategory* at = root_;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(':', start);
    const std::string name =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    at = at->FindChild(name);
    if (!at) return -1;
    if (end == std::string::npos) return at->ID;
    start = end + 1;
  }
}

}  // namespace skemora
