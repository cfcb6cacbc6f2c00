#include "skemora/PartsLookups.h"

#include <algorithm>
#include <new>
#include <optional>

#include "common/RecordSetBase.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace db = platform::db;

namespace {

void Reopen(db::Recordset& rs, std::optional<db::OpenType> type = std::nullopt) {
  if (rs.IsOpen()) rs.Close();
  rs.Open(type);
}

void CloseIfOpen(db::Recordset& rs) {
  if (rs.IsOpen()) rs.Close();
}

CPartsDatabase* Connected() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  return pdb.IsConnected() ? &pdb : nullptr;
}

// The category set opened up to three times; the third failure shows its message.
template <typename Lookup>
bool WithCategoryTable(Lookup&& lookup) {
  for (int failures = 0; failures < 3;) {
    try {
      lookup();
      return true;
    } catch (...) {
      if (++failures == 3) platform::Alert("Error: Can't open category table");
    }
  }
  return false;
}

}  // namespace

void SplitAtDoubleSlash(const std::string& text, std::string& left, std::string& right) {
  std::size_t at = text.find("//");
  if (at == std::string::npos) {
    left = text;
    right.clear();
    return;
  }
  left = text.substr(0, at);
  right = text.substr(at + 2);
}

std::int64_t DeviceNameToPartID(const std::string& deviceName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? common::IdByName(*pdb->GetPartsSet(), "[Device Name]", "[id]", deviceName) : -1;
}

std::int64_t SimModelNameToID(const std::string& modelName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? common::SimModelNameToID(*pdb->GetSimModSet(), modelName) : -1;
}

std::int64_t ParamSubDefnNameToID(const std::string& name) {
  CPartsDatabase* pdb = Connected();
  return pdb ? common::IdByName(*pdb->GetParamSubDefnSet(), "Name", "[id]", name) : -1;
}

std::int64_t SymbolNameToID(const std::string& symbolName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? common::SymbolNameToID(*pdb->GetSymbSet(), symbolName) : -1;
}

std::int64_t SeekSymbolIDByName(const std::string& symbolName, std::int64_t& id) {
  id = -1;
  CPartsDatabase* pdb = Connected();
  if (!pdb) return id;
  CSymbSet& set = *pdb->GetSymbSet();
  if (SeekSymbolByName(set, symbolName)) id = set.m_id;
  CloseIfOpen(set);
  return id;
}

namespace {

// The first "[File Based Subcircuit]" row matching the condition; false when there is none or
// nothing is connected. The set is closed again either way.
bool FileBasedSubcircuitRow(const db::Condition& condition, common::FileBasedSubcktFields& row) {
  CPartsDatabase* pdb = Connected();
  CFileBasedSubcktSet* rs = pdb ? pdb->GetFileBasedSubcktSet() : nullptr;
  if (!rs) return false;
  CloseIfOpen(*rs);
  rs->m_filter = condition;
  rs->m_sort.clear();
  rs->Open();
  const bool any = !rs->IsEOF();
  if (any) row = *rs;
  rs->Close();
  return any;
}

}  // namespace

std::int64_t FindFileBasedSubcircuitByName(const std::string& name, std::string& contents) {
  common::FileBasedSubcktFields row;
  const bool found = FileBasedSubcircuitRow(db::Condition::Eq("[Name]", db::Value(name)), row);
  contents = found ? row.m_File_Contents : std::string();
  return found ? row.m_id : -1;
}

std::string FindFileBasedSubcircuitByID(std::int64_t id, std::string& contents) {
  common::FileBasedSubcktFields row;
  const bool found = FileBasedSubcircuitRow(db::Condition::Eq("[id]", db::Value(id)), row);
  contents = found ? row.m_File_Contents : std::string();
  return found ? row.m_Name : std::string();
}

std::int64_t CategoryNameToID(const std::string& name, std::int64_t& id) {
  id = -1;
  CPartsDatabase* pdb = Connected();
  if (!pdb) return id;
  CCategoryName& set = *pdb->GetCategoryNameSet();
  std::int64_t found = -1;
  if (WithCategoryTable([&] { found = common::CategoryNameToID(set, name); })) id = found;
  CloseIfOpen(set);
  return id;
}

std::int64_t GetOrAddCategoryID(const std::string& name, std::int64_t& id) {
  id = -1;
  CPartsDatabase* pdb = Connected();
  if (!pdb) return id;
  id = common::GetOrAddCategoryID(*pdb->GetCategoryNameSet(), name);
  return id;
}

void CategoryIDtoName(std::int64_t id, std::string& text) {
  CPartsDatabase* pdb = Connected();
  if (!pdb) {
    text = kNotFoundName;
    return;
  }
  CCategoryName& set = *pdb->GetCategoryNameSet();
  std::optional<std::string> path;
  WithCategoryTable([&] {
    path = common::CategoryIDtoPath(set, id, [pdb](std::int64_t at) {
      return pdb->CategoryIDToPath(at);
    });
  });
  text = path ? *path : std::string(kNotFoundName);
  CloseIfOpen(set);
}

std::int64_t ManufacturerNameToID(const std::string& name, std::int64_t& id) {
  CPartsDatabase* pdb = Connected();
  id = pdb ? common::ManufacturerNameToID(*pdb->GetManufacturerSet(), name) : -1;
  return id;
}

std::int64_t GetOrAddManufacturerID(const std::string& name, std::int64_t& id) {
  CPartsDatabase* pdb = Connected();
  id = pdb ? common::GetOrAddManufacturerID(*pdb->GetManufacturerSet(), name) : -1;
  return id;
}

void ManufacturerIDtoName(std::int64_t id, std::string& text) {
  CPartsDatabase* pdb = Connected();
  if (!pdb) {
    text = kNotFoundName;
    return;
  }
  try {
    std::optional<std::string> name = common::ManufacturerIDtoText(*pdb->GetManufacturerSet(), id);
    text = name ? *name : std::string(kNotFoundName);
  } catch (...) {
    CloseIfOpen(*pdb->GetManufacturerSet());
    platform::Alert("Error in ManufacturerIDtoName");
  }
}

void FillManufacturerCombo(std::vector<std::string>& combo) {
  combo.clear();
  CPartsDatabase* pdb = Connected();
  if (!pdb) return;
  common::FillManufacturerNames(*pdb->GetManufacturerSet(), combo);
}

void CPartsDatabase::FillCategoryTree(std::vector<std::string>& combo) {
  BuildCategoryTree(categoryTree_, "root");
  combo.clear();
  CCategoryName& set = *GetCategoryNameSet();
  set.m_filter = {};
  set.m_sort.clear();
  Reopen(set);
  common::ForEachNonEmptyText(set, "name", [this, &set, &combo](const std::string& name) {
    if (platform::IEquals(name, "root")) return;
    set.m_name = std::string(platform::TrimRight(name));
    combo.push_back(CategoryIDToPath(set.m_id));
  });
}

void CPartsDatabase::BuildPackageList() {
  packageList_.clear();
  if (!connection_) return;
  CPackageNewSet& packages = *GetPackageNewSet();
  CPackageAliasSet& aliases = *GetPackageAliasSet();
  packages.m_filter = {};
  packages.m_sort.clear();
  Reopen(packages);
  bool allPackages = platform::IEquals(pcbProgram_, "default");
  for (; !packages.IsEOF(); packages.MoveNext()) {
    if (packages.m_Name.empty()) continue;
    if (allPackages) {
      packageList_.push_back(packages.m_Name);
      continue;
    }
    aliases.m_filter = db::Condition::Eq("packageID", packages.m_id);
    if (aliases.IsOpen())
      aliases.Requery();
    else
      aliases.Open();
    for (; !aliases.IsEOF(); aliases.MoveNext()) {
      std::string language, variant;
      SplitAtDoubleSlash(aliases.m_PCB_Language, language, variant);
      if (!platform::IEquals(language, pcbProgram_)) continue;
      packageList_.push_back(variant.empty() ? aliases.m_Alias : aliases.m_Alias + "//" + variant);
      break;
    }
  }
  CloseIfOpen(aliases);
  CloseIfOpen(packages);
}

// ---- table fields

void InitFieldInfo(db::FieldInfo& field) {
  field = db::FieldInfo{};
  field.type = static_cast<int>(db::FieldType::Unset);
  field.size = 0;
  field.attributes = db::kFieldUpdatable;
  field.ordinalPosition = 0;
  field.required = false;
  field.allowZeroLength = false;
}

bool CreateTableField(CTableDef* tableDef, const db::FieldInfo& field) {
  if (!tableDef) return false;
  if (FieldExists(tableDef, field.name)) {
    platform::Alert("A field by that name already exists.");
    return false;
  }
  try {
    tableDef->CreateField(field);
    return true;
  } catch (const db::DbError& e) {
    platform::Alert("Couldn't create field--Exception: " + e.description());
  } catch (const std::bad_alloc&) {
    platform::Alert("Failed to create field--Memory exception thrown.");
  }
  return false;
}

}  // namespace skemora

// The stored-id look-ups of the part and symbol templates (declared with the classes), kept
// with the name look-ups they use.
namespace skemora {

bool CSymbolTemplate::ResolveStoredID(const std::string& symbolName, bool noQuery) {
  if (symbolID < 0 && !noQuery) {
    const std::int64_t id = SymbolNameToID(symbolName);
    if (id >= 0) symbolID = static_cast<std::int32_t>(id);
  }
  return symbolID >= 0;
}

void CPartTemplate::ResolveStoredIDs(common::CParts& /*set*/) {
  if (!modelName.empty()) modelID = static_cast<std::int32_t>(SimModelNameToID(modelName));
  if (symbolName.empty()) return;
  symbolID = static_cast<std::int32_t>(SymbolNameToID(symbolName));
  if (symbolID < 0) platform::Alert(platform::FormatC(kPartSymbolNotFoundFormat, deviceName.c_str(), symbolName.c_str()));
}

}  // namespace skemora
