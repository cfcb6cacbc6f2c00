/*
 * Forwards name and ID lookups to the shared bodies in common, handing each the application's
 * record set for its table. The sets are shared between calls, so one left open would be met by
 * the next user. Only the category and manufacturer ID lookups catch exceptions here; from the
 * others an exception reaches the caller.
 */
#include "kettrin/NameLookups.h"

#include <optional>

#include "common/CCategoryTree.h"
#include "common/PartsLookups.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "platform/Messages.h"

namespace kettrin {

namespace {

common::CPartsRecordSets& Sets() { return KettrinContext::Get().Sets(); }

// An exception can come before or after the set was opened, so the state is tested first.
void CloseIfOpen(platform::db::Recordset& rs) {
  if (rs.IsOpen()) rs.Close();
}

}  // namespace

std::string SymbolIDToName(std::int64_t id) {
  return common::SymbolIDToName(*Sets().GetSymbolSet(), id);
}

std::string SimModelIDToName(std::int64_t id) {
  return common::SimModelIDToName(*Sets().GetSimModelSet(), id);
}

std::int64_t SimModelNameToID(const std::string& name) {
  return common::SimModelNameToID(*Sets().GetSimModelSet(), name);
}

std::int64_t SymbolNameToID(const std::string& name) {
  return common::SymbolNameToID(*Sets().GetSymbolSet(), name);
}

std::string CategoryIDtoName(std::int64_t id) {
  common::CCategoryName& set = *Sets().GetCategorySet();
  std::string text;
  try {
    // The row decides whether the ID exists and the tree supplies the path. An empty path from the
    // tree is therefore returned as it is, and only a missing result becomes kNotFoundName.
    const std::optional<std::string> path = common::CategoryIDtoPath(
        set, id, [](std::int64_t at) { return ApplicationCategoryTree().IDToPath(at); });
    text = path ? *path : std::string(common::kNotFoundName);
  } catch (...) {
    // The shared set is closed before the message is shown. text is still empty here, as it is
    // assigned only after the lookup has returned.
    CloseIfOpen(set);
    platform::ShowMessage("Error in CategoryIDtoName", "");
  }
  return text;
}

std::string ManufacturerIDtoName(std::int64_t id) {
  common::CManufacturerSet& set = *Sets().GetManufacturerSet();
  std::string text;
  try {
    const std::optional<std::string> name = common::ManufacturerIDtoText(set, id);
    text = name ? *name : std::string(common::kNotFoundName);
  } catch (...) {
    CloseIfOpen(set);
    platform::ShowMessage("Error in ManufacturerIDtoName", "");
  }
  return text;
}

std::int64_t ManufacturerNameToID(const std::string& name) {
  return common::ManufacturerNameToID(*Sets().GetManufacturerSet(), name);
}

std::int64_t GetOrAddManufacturerID(const std::string& name) {
  return common::GetOrAddManufacturerID(*Sets().GetManufacturerSet(), name);
}

// Only the record set is passed, not the category tree, so a new row has no path until the tree is
// rebuilt.
std::int64_t GetOrAddCategoryID(const std::string& name) {
  return common::GetOrAddCategoryID(*Sets().GetCategorySet(), name);
}

bool DigitalLibraryExists(const std::string& name) {
  return common::DigitalLibraryExists(*Sets().GetDigitalLibrarySet(), name);
}

std::int64_t GetOrAddDigitalLibraryID(const std::string& name) {
  return common::GetOrAddDigitalLibraryID(*Sets().GetDigitalLibrarySet(), name);
}

std::int64_t SubcktNameToID(const std::string& name) {
  return common::SubcktNameToID(*Sets().GetSubNameSet(), name);
}

std::int64_t ProcessModelNameToID(const std::string& name) {
  return common::ProcessModelNameToID(*Sets().GetSpiceModelSet(), name);
}

}  // namespace kettrin
