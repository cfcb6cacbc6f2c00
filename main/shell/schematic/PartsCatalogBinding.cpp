/*
 * Joins the main window's parts catalog to the data module, the application's category tree and
 * the parts panel, using each just when it exists. Loading the tree and refreshing the panel are
 * separate calls, so one does not bring about the other.
 */
#include "PartsCatalogBinding.h"

#include <exception>

#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partspanel/SelectParts2.h"

namespace zantrax::shell {

namespace {

class Catalog final : public PartsCatalog {
 public:
  void LoadCategoryTree(std::string_view rootName) override {
    if (TDataModule1* module = DataModule1()) module->DataModuleCreate();
    if (App) BuildCategoryTree(App->m_categoryTree, rootName);
  }
  void RefreshPartsBrowser() override {
    if (TFormSelectParts2* panel = FormSelectParts()) panel->ReloadFromDatabase();
  }
};

}  // namespace

void BuildCategoryTree(CCategoryTree& tree, std::string_view rootName) {
  try {
    BuildModuleCategoryTree(tree, rootName);
  } catch (const std::exception& e) {
    // The error ends here: callers carry on after the message and get no sign of the failure.
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
  }
}

PartsCatalog& ProgramPartsCatalog() {
  static Catalog catalog;
  return catalog;
}

}  // namespace zantrax::shell
