// The application's combo boxes of manufacturers, symbols, digital libraries and category
// paths, read from its shared record sets.
#include <QComboBox>
#include <QString>

#include <set>
#include <string>

#include "NameListSupport.h"
#include "common/CategorySets.h"
#include "common/ModelTextSets.h"
#include "common/PackageSets.h"
#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "common/RecordSetBase.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelTypeRegistry.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

// The set must already be open, which is why the callers run OpenForNameList first. The entries
// come in the order of the rows.
void AddNonEmptyTexts(platform::db::Recordset& set, std::string_view column, QComboBox& box) {
  common::ForEachNonEmptyText(set, column, [&box](const std::string& text) {
    box.addItem(QString::fromStdString(text));
  });
}

}  // namespace

// The box is emptied before the read, so after a failed open it is empty and the user sees the
// alert. The set is left open; the next OpenForNameList on it closes it first.
void CKettrinApp::FillManufacturerCombo(QComboBox& box) {
  box.clear();
  common::CManufacturerSet& set = *Sets().GetManufacturerSet();
  try {
    OpenForNameList(set);
    AddNonEmptyTexts(set, "Manufacturer", box);
  } catch (const platform::db::DbError&) {
    platform::Alert(kManufacturerListMessage);
  }
}

void CKettrinApp::FillSymbolCombo(QComboBox& box) {
  box.clear();
  common::CSymbSet& set = *Sets().GetSymbolSet();
  try {
    OpenForNameList(set);
    AddNonEmptyTexts(set, "[symbol name]", box);
  } catch (const platform::db::DbError&) {
    platform::Alert(kSymbolListMessage);
  }
}

// Unlike the manufacturer and symbol combos this one catches nothing: a DbError goes on to the
// caller, with the box already cleared.
void CKettrinApp::FillDigitalLibraryCombo(QComboBox& box) {
  box.clear();
  common::CDigitalLibrarySet& set = *Sets().GetDigitalLibrarySet();
  OpenForNameList(set);
  AddNonEmptyTexts(set, "[Name]", box);
}

void CKettrinApp::FillCategoryCombo(QComboBox& box) {
  // The rebuild comes before the set is opened for the list, since building the tree changes the
  // order of the same set. It also makes the paths match the rows as they are now.
  CCategoryTree& tree = RebuildApplicationCategoryTree();
  box.clear();
  common::CCategoryName& set = *Sets().GetCategorySet();
  OpenForNameList(set);
  common::ForEachNonEmptyText(set, "name", [&](const std::string& name) {
    // The root row is no category to choose. Trailing blanks and case are ignored, so "Root " is
    // left out as well.
    if (platform::IEquals(platform::TrimRight(name), "root")) return;
    // A row the tree left out (a blank name, one cut off by a loop) has no path to show.
    const std::string path = tree.IDToPath(set.m_id);
    if (!path.empty()) box.addItem(QString::fromStdString(path));
  });
}

namespace {

// "Eagle // rcl.lbr" is the language Eagle of the library rcl.lbr.
bool IsLanguageIndependent(const std::string& storedLanguage) {
  // Cuts the text at the first "//" and trims it: "Eagle // rcl.lbr" gives "Eagle", which is
  // language dependent, while "default // x" and an empty text count as independent. Without "//"
  // the find gives npos and substr takes the whole text.
  const std::string_view language = platform::Trim(std::string_view(storedLanguage).substr(0, storedLanguage.find("//")));
  return language.empty() || platform::IEquals(language, "default");
}

}  // namespace

// Lists the package names first and then, on request, the aliases that hold for no particular PCB
// language. A DbError from either set is passed on to the caller.
void CKettrinApp::FillPackageCombo(QComboBox& box, bool includeAliases) {
  box.clear();
  common::CPackageNewSet& packages = *Sets().GetPackageSet();
  packages.m_filter = {};
  packages.m_sort.clear();
  packages.CloseIfOpen();
  packages.Open();
  // The names shown so far, used to keep an alias from repeating one. The comparison is exact, so
  // "SO8" and "so8" both appear. Package names themselves are added to the box without this test.
  std::set<std::string> added;
  for (; !packages.IsEOF(); packages.MoveNext()) {
    if (packages.m_Name.empty()) continue;
    box.addItem(QString::fromStdString(packages.m_Name));
    added.insert(packages.m_Name);
  }
  if (!includeAliases) return;
  common::CPackageAliasSet& aliases = *Sets().GetPackageAliasSet();
  aliases.m_filter = {};
  aliases.m_sort.clear();
  aliases.CloseIfOpen();
  aliases.Open();
  // The insert stands last in the condition on purpose: an alias refused for its language must not
  // enter the set, or a later language independent row with the same alias would be dropped.
  for (; !aliases.IsEOF(); aliases.MoveNext())
    if (!aliases.m_Alias.empty() && IsLanguageIndependent(aliases.m_PCB_Language) &&
        added.insert(aliases.m_Alias).second)
      box.addItem(QString::fromStdString(aliases.m_Alias));
  aliases.CloseIfOpen();
}

}  // namespace kettrin

namespace kettrin {

// Mode 1 with a model that has a type limits the list to types of the same parent model name,
// ignoring case. In other modes, or when the model or its type is null, the full list is shown.
void CKettrinApp::FillProcessModelTypeCombo(QComboBox& box, int mode,
                                            const skemora::CPrimitiveModel* model) {
  box.clear();
  const ModelTypeRegistry& registry = KettrinContext::Get().modelTypes;
  const std::vector<std::string>& names = registry.TypeNames();
  // Runs parallel to the names: entry i belongs to names[i], so the registry must keep both lists
  // the same length and in the same order.
  const std::vector<std::string>& letters = registry.ParentModelNames();
  const skemora::CPrimitiveModelType* type = model ? model->GetModelType() : nullptr;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (mode == 1 && type && !platform::IEquals(letters[i], type->parentModelName)) continue;
    box.addItem(QString::fromStdString(names[i]));
  }
}

}  // namespace kettrin
