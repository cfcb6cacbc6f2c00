/*
 * Lends the shared category and relation record sets to the tree's Build, which does the actual
 * rebuilding.
 */
#include "zantrax/partsdb/Category.h"

#include "zantrax/partsdb/DataMod1.h"

namespace zantrax {

void BuildModuleCategoryTree(CCategoryTree& tree, std::string_view rootName) {
  TDataModule1* module = DataModule1();
  if (!module || !module->IsConnected()) return;
  tree.Build(rootName, module->ADOTableCategory, module->ADOTableCategoryRelations);
}

}  // namespace zantrax
