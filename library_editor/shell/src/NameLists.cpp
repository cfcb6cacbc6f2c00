// The application's name lists and category paths over its shared record sets and its
// category tree (kettrin/CategoryTrees.h).
#include <string_view>

#include "common/CategorySets.h"
#include "common/ModelTextSets.h"
#include "common/PartsRecordSets.h"
#include "common/RecordSetBase.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinApp.h"
#include "NameListSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"

namespace kettrin {

namespace db = platform::db;

void OpenForNameList(db::Recordset& set) {
  // Filter and sort stay on a shared set from one user to the next and count when it is opened, so
  // both are reset before Open. An open set is closed first so that the rows are read again.
  set.m_filter = db::Condition();
  set.m_sort.clear();  // the table's own order; a tree build leaves its name order behind
  if (set.IsOpen()) set.Close();
  set.Open();
}

// The list is emptied before the read, so a failed open leaves it empty rather than out of date.
// The set is closed on both ways out, because the category tree uses it too.
void CKettrinApp::LoadCategoryNames() {
  categoryNames.clear();
  common::CCategoryName& set = *Sets().GetCategorySet();
  try {
    OpenForNameList(set);
    common::AppendNonEmptyTexts(set, "name", categoryNames);
    set.Close();
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert(kCategoryListMessage);
  }
}

// Here the set stays open after the read; OpenForNameList closes it before the next list is taken
// from it.
void CKettrinApp::LoadManufacturerNames() {
  manufacturerNames.clear();
  common::CManufacturerSet& set = *Sets().GetManufacturerSet();
  try {
    OpenForNameList(set);
    common::AppendNonEmptyTexts(set, "Manufacturer", manufacturerNames);
  } catch (const db::DbError&) {
    platform::Alert(kManufacturerListMessage);
  }
}

void CKettrinApp::LoadDigitalLibraryNames() {
  digitalLibraryNames.clear();
  common::CDigitalLibrarySet& set = *Sets().GetDigitalLibrarySet();
  try {
    OpenForNameList(set);
    common::AppendNonEmptyTexts(set, "[Name]", digitalLibraryNames);
  } catch (const db::DbError&) {
    platform::Alert(kDigitalLibraryListMessage);
  }
}

// The namespace qualifier is needed: inside the member an unqualified call would find the member
// itself and recurse without end. The same holds for CategoryPathToName.
std::int32_t CKettrinApp::CategoryPathToID(const std::string& path) {
  return kettrin::CategoryPathToID(path);
}

std::string CKettrinApp::CategoryPathToName(const std::string& path) {
  return kettrin::CategoryPathToName(path);
}

// Asks the application's tree as it stands, whereas FillCategoryCombo rebuilds it first.
std::string CKettrinApp::CategoryIDToPath(std::int64_t id) {
  return ApplicationCategoryTree().IDToPath(id);
}

}  // namespace kettrin
