/*
 * Fills a category tree from the shared category name and relation sets of the current parts
 * database, leaving the tree as it was when no database is connected.
 */
#include "skemora/CategoryTrees.h"

#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

void BuildCategoryTree(CCategoryTree& tree, std::string_view rootName) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (!pdb.IsConnected()) return;
  CCategoryName& names = *pdb.GetCategoryNameSet();
  CCategoryRelation& links = *pdb.GetCategoryRelationSet();
  // Its destructor closes both sets even when Build throws.
  struct CloseBoth {
    CCategoryName& names;
    CCategoryRelation& links;
    ~CloseBoth() {
      names.CloseIfOpen();
      links.CloseIfOpen();
    }
  } closeBoth{names, links};
  // Filters and sorts left by earlier users of these shared sets could hide or reorder rows.
  for (common::CRecordSetBase* set : {static_cast<common::CRecordSetBase*>(&names),
                                       static_cast<common::CRecordSetBase*>(&links)}) {
    set->CloseIfOpen();
    set->m_filter = {};
    set->m_sort.clear();
  }
  tree.Build(rootName, names, links,
             CCategoryTree::RootedRules{.childrenByPosition = true,
                                        .rootKeepsAncestors = true,
                                        .loopedChildStaysOut = true});
}

}  // namespace skemora
