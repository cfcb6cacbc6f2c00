/*
 * Makes category trees over the application's record sets and keeps one of them, shared, in the
 * context. The shared tree is built on first request; a rebuild puts a new object in its place, so
 * references and node pointers taken from the earlier tree must not be used afterwards.
 */
#include "kettrin/CategoryTrees.h"

#include "common/CategorySets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"

namespace kettrin {

std::unique_ptr<CCategoryTree> MakeCategoryTree() {
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  return std::make_unique<CCategoryTree>(*sets.GetCategorySet(), *sets.GetCategoryRelationSet());
}

CCategoryTree& ApplicationCategoryTree() {
  KettrinContext& context = KettrinContext::Get();
  if (!context.categoryTree) return RebuildApplicationCategoryTree();
  return *context.categoryTree;
}

CCategoryTree& RebuildApplicationCategoryTree() {
  std::unique_ptr<CCategoryTree> fresh = MakeCategoryTree();
  fresh->Build();
  KettrinContext& context = KettrinContext::Get();
  // Stored only after Build has returned, so a Build that throws leaves the earlier shared tree in
  // place.
  context.categoryTree = std::move(fresh);
  return *context.categoryTree;
}

void InsertDevices(CCategory& category, CategoryTreeItems& items, CategoryTreeItem* item) {
  category.InsertDevices(items, item, *KettrinContext::Get().Sets().GetPartsSet());
}

void MergeCategoriesFrom(platform::db::Database& other) {
  common::CCategoryName names(&other);
  common::CCategoryRelation links(&other);
  CCategoryTree source(names, links);
  source.Build();
  RebuildApplicationCategoryTree().MergeFrom(source);
}

}  // namespace kettrin
