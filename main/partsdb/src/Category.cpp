#include "zantrax/partsdb/Category.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zantrax {

namespace {

bool NameIs(const CCategory* node, std::string_view name) {
  return node && platform::IEquals(node->m_name, name);
}

void Unlink(CCategory* node) {
  if (node->m_parent) node->m_parent->m_children.Remove(node);
  node->m_parent = nullptr;
}

// The set opened afresh without a filter, on its first row.
void OpenUnfiltered(platform::db::Recordset& set) {
  set.m_filter = platform::db::Condition();
  if (set.IsOpen())
    set.Requery();
  else
    set.Open();
}

}  // namespace

CCategory* CCategory::FindChild(std::string_view name) const {
  for (CCategory* child : m_children)
    if (NameIs(child, name)) return child;
  return nullptr;
}

CCategory* CCategory::FindByName(std::string_view name) {
  if (NameIs(this, name)) return this;
  if (CCategory* child = FindChild(name)) return child;
  for (CCategory* child : m_children)
    if (CCategory* found = child->FindByName(name)) return found;
  return nullptr;
}

CCategory* CCategory::FindByID(int id) {
  if (m_categoryID == id) return this;
  for (CCategory* child : m_children)
    if (child->m_categoryID == id) return child;
  for (CCategory* child : m_children)
    if (CCategory* found = child->FindByID(id)) return found;
  return nullptr;
}

void CCategory::DeleteSubtree() {
  // Children first, depth first, without recursion so a deep chain cannot exhaust the stack.
  std::vector<CCategory*> doomed{this};
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (CCategory* child : doomed[i]->m_children) doomed.push_back(child);
  Unlink(this);
  for (CCategory* node : doomed) {
    node->m_children.Clear();
    node->m_parent = nullptr;
  }
  std::reverse(doomed.begin(), doomed.end());
  if (m_tree) {
    m_tree->Free(doomed);
  } else {
    for (CCategory* node : doomed) delete node;
  }
}

CCategoryTree::~CCategoryTree() {
  for (CCategory* node : m_nodes) delete node;
}

CCategory* CCategoryTree::Adopt(std::unique_ptr<CCategory> node) {
  node->m_tree = this;
  m_nodes.push_back(node.get());
  return node.release();
}

void CCategoryTree::Free(const std::vector<CCategory*>& nodes) {
  const std::unordered_set<CCategory*> doomed(nodes.begin(), nodes.end());
  std::erase_if(m_nodes, [&](CCategory* n) { return doomed.count(n) != 0; });
  if (doomed.count(m_root)) m_root = nullptr;
  for (CCategory* node : nodes) delete node;
}

void CCategoryTree::Swap(CCategoryTree& other) {
  std::swap(m_root, other.m_root);
  std::swap(m_nodes, other.m_nodes);
  for (CCategory* node : m_nodes) node->m_tree = this;
  for (CCategory* node : other.m_nodes) node->m_tree = &other;
}

void CCategoryTree::DropUnreachable() {
  std::unordered_set<CCategory*> reached;
  std::vector<CCategory*> walk;
  if (m_root) walk.push_back(m_root);
  while (!walk.empty()) {
    CCategory* node = walk.back();
    walk.pop_back();
    if (!reached.insert(node).second) continue;
    for (CCategory* child : node->m_children) walk.push_back(child);
  }
  std::vector<CCategory*> unreached;
  for (CCategory* node : m_nodes)
    if (!reached.count(node)) unreached.push_back(node);
  // Nodes out of reach may still point at each other, never at a reached one.
  for (CCategory* node : unreached) node->m_children.Clear();
  Free(unreached);
}

CCategory* CCategoryTree::FindByName(std::string_view name) const {
  return m_root ? m_root->FindByName(name) : nullptr;
}

CCategory* CCategoryTree::FindByID(int id) const { return m_root ? m_root->FindByID(id) : nullptr; }

void CCategoryTree::Build(std::string_view rootName) {
  TDataModule1* module = DataModule1();
  if (!module || !module->IsConnected()) return;
  Build(rootName, module->ADOTableCategory, module->ADOTableCategoryRelations);
}

void CCategoryTree::Build(std::string_view rootName, platform::db::Recordset& categories,
                          platform::db::Recordset& relations) {
  // Read into a tree of its own: a failed read leaves this one as it was.
  CCategoryTree fresh;
  std::map<std::int64_t, CCategory*> byID;
  std::vector<CCategory*> read;  // in row order
  CCategory* root = nullptr;

  OpenUnfiltered(categories);
  for (; !categories.IsEOF(); categories.MoveNext()) {
    CString name(categories.GetText("name"));
    name.TrimRight();
    if (name.IsEmpty()) continue;
    auto node = std::make_unique<CCategory>();
    const std::int64_t id = categories.GetLong("id");
    node->m_categoryID = static_cast<std::int32_t>(id);
    node->m_name = name;
    node->m_bOpen = categories.GetBool("bOpen");
    node->m_bCategory = categories.GetBool("bCategory");
    CCategory* adopted = fresh.Adopt(std::move(node));
    // A repeated ID keeps its first node in the map.
    byID.emplace(id, adopted);
    read.push_back(adopted);
    if (NameIs(adopted, rootName)) root = adopted;
  }
  if (!root) {
    auto made = std::make_unique<CCategory>();
    made->m_categoryID = -1;
    made->m_name = CString(rootName);
    made->m_bCategory = true;
    root = fresh.Adopt(std::move(made));
  }
  fresh.m_root = root;

  // A child takes the first relation row that names an existing parent; later rows naming it
  // again, and rows that would close a loop, are ignored, so each node has one parent.
  auto find = [&byID](std::int64_t id) -> CCategory* {
    auto it = byID.find(id);
    return it == byID.end() ? nullptr : it->second;
  };
  std::unordered_set<CCategory*> linked;
  OpenUnfiltered(relations);
  for (; !relations.IsEOF(); relations.MoveNext()) {
    CCategory* child = find(relations.GetLong("childID"));
    CCategory* parent = find(relations.GetLong("parentID"));
    if (!child || !parent || linked.count(child)) continue;
    bool loop = false;
    for (CCategory* up = parent; up && !loop; up = up->m_parent) loop = up == child;
    if (loop) continue;
    parent->m_children.Add(child);
    child->m_parent = parent;
    linked.insert(child);
  }
  // The root is the top node, whatever a relation row said of it.
  Unlink(root);

  // Categories that no relation places under another, and those placed under a node named
  // "Root", hang below the root once. Building the tree of one top category drops the other.
  const bool namedRoot = NameIs(root, "Root");
  std::vector<CCategory*> dropped;
  for (CCategory* node : read) {
    if (node == root || NameIs(node, "Root") || NameIs(node, rootName)) continue;
    if (node->m_parent && !NameIs(node->m_parent, "Root")) continue;
    if (!namedRoot && (NameIs(node, "Analog") || NameIs(node, "Digital"))) {
      dropped.push_back(node);
      continue;
    }
    if (node->m_parent == root || root->FindChild(node->m_name)) continue;
    Unlink(node);
    root->m_children.Add(node);
    node->m_parent = root;
  }
  for (CCategory* node : dropped)
    // One dropped subtree may hold another dropped node.
    if (std::find(fresh.m_nodes.begin(), fresh.m_nodes.end(), node) != fresh.m_nodes.end())
      node->DeleteSubtree();
  fresh.DropUnreachable();

  Swap(fresh);
}

}  // namespace zantrax
