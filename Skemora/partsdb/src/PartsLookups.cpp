#include "skemora/PartsLookups.h"

#include <algorithm>
#include <new>
#include <set>
#include <type_traits>

#include "common/RecordSetBase.h"
#include "platform/Messages.h"
#include "platform/Text.h"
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

// The id column of the first row whose column equals the name; -1 when none.
std::int64_t IdByName(db::Recordset* rs, const char* column, const char* idColumn,
                      const std::string& name) {
  if (!rs) return -1;
  CloseIfOpen(*rs);
  rs->m_filter = db::Condition::Eq(column, name);
  rs->m_sort.clear();
  rs->Open();
  std::int64_t id = rs->IsEOF() ? -1 : rs->GetLong(idColumn);
  rs->Close();
  return id;
}

bool SeekIdThrough(db::Recordset& rs, const std::string& index, std::int64_t id) {
  if (id < 0) {
    platform::Alert(kIdBelowZero);
    return false;
  }
  try {
    Reopen(rs, db::OpenType::Table);
    if (IndexExists(rs, index))
      rs.SetCurrentIndex(index);
    else if (IndexExists(rs, "PrimaryKey"))
      rs.SetCurrentIndex("PrimaryKey");
    else
      return false;
    return rs.Seek(db::SeekOp::Equal, db::Value(id));
  } catch (const db::DbError&) {
    return false;
  }
}

// Finds the row whose column equals the name, adding one when there is none; the id of the
// first match afterwards, or -1. member is the bound member of the column (Update writes
// the members). The member may belong to a base of the set (a shared field struct), so the
// set's type is taken from rs alone.
template <typename Set>
std::int64_t GetOrAdd(Set& rs, const char* column, std::type_identity_t<std::string Set::*> member,
                      const std::string& name) {
  CloseIfOpen(rs);
  rs.m_filter = db::Condition::Eq(column, name);
  rs.m_sort.clear();
  rs.Open();
  if (rs.IsEOF()) {
    rs.AddNew();
    rs.*member = name;
    // Set as a value too: an empty member alone would leave the column null, which the
    // filter for "" does not find again.
    rs.SetFieldValue(column, db::Value(name));
    rs.Update();
  }
  rs.Requery();
  std::int64_t id = rs.IsEOF() ? -1 : rs.m_id;
  CloseIfOpen(rs);
  return id;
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

bool IndexExists(db::Recordset& rs, const std::string& index) {
  for (const db::IndexInfo& info : rs.GetIndexes())
    if (info.name == index) return true;
  return false;
}

bool SeekRecordByID(db::Recordset& rs, std::int64_t id) { return SeekIdThrough(rs, "id", id); }

bool SeekRecordByKey(db::Recordset& rs, const std::string& index, std::int64_t id) {
  return SeekIdThrough(rs, index, id);
}

bool SeekRecordByName(db::Recordset& rs, const std::string& index, const std::string& key) {
  try {
    Reopen(rs, db::OpenType::Table);
    if (!IndexExists(rs, index)) return false;
    rs.SetCurrentIndex(index);
    return rs.Seek(db::SeekOp::Equal, db::Value(key));
  } catch (const db::DbError&) {
    return false;
  }
}

std::int64_t DeviceNameToPartID(const std::string& deviceName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? IdByName(pdb->GetPartsSet(), "[Device Name]", "[id]", deviceName) : -1;
}

std::int64_t SimModelNameToID(const std::string& modelName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? IdByName(pdb->GetSimModSet(), "Name", "[id]", modelName) : -1;
}

std::int64_t ParamSubDefnNameToID(const std::string& name) {
  CPartsDatabase* pdb = Connected();
  return pdb ? IdByName(pdb->GetParamSubDefnSet(), "Name", "[id]", name) : -1;
}

std::int64_t SymbolNameToID(const std::string& symbolName) {
  CPartsDatabase* pdb = Connected();
  return pdb ? IdByName(pdb->GetSymbSet(), "[symbol name]", "[id]", symbolName) : -1;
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
  set.m_filter = db::Condition::Eq("name", name);
  set.m_sort.clear();
  bool opened = false;
  for (int failures = 0; failures < 3 && !opened;) {
    try {
      Reopen(set);
      opened = true;
    } catch (...) {
      if (++failures == 3) platform::Alert("Error: Can't open category table");
    }
  }
  if (opened && !set.IsEOF()) id = set.m_id;
  CloseIfOpen(set);
  return id;
}

std::int64_t GetOrAddCategoryID(const std::string& name, std::int64_t& id) {
  id = -1;
  CPartsDatabase* pdb = Connected();
  if (!pdb) return id;
  id = GetOrAdd(*pdb->GetCategoryNameSet(), "name", &CCategoryName::m_name, name);
  return id;
}

void CategoryIDtoName(std::int64_t id, std::string& text) {
  CPartsDatabase* pdb = Connected();
  if (!pdb) {
    text = kNotFoundName;
    return;
  }
  CCategoryName& set = *pdb->GetCategoryNameSet();
  bool found = false;
  if (id >= 0) {
    for (int failures = 0; failures < 3;) {
      try {
        found = SeekRecordByID(set, id);
        break;
      } catch (...) {
        if (++failures == 3) platform::Alert("Error: Can't open category table");
      }
    }
  }
  text = found ? std::string(platform::TrimRight(pdb->CategoryIDToPath(id)))
               : std::string(kNotFoundName);
  CloseIfOpen(set);
}

std::int64_t ManufacturerNameToID(const std::string& name, std::int64_t& id) {
  CPartsDatabase* pdb = Connected();
  id = pdb ? IdByName(pdb->GetManufacturerSet(), "Manufacturer", "id", name) : -1;
  return id;
}

std::int64_t GetOrAddManufacturerID(const std::string& name, std::int64_t& id) {
  id = -1;
  CPartsDatabase* pdb = Connected();
  if (name.empty() || !pdb) return id;
  id =
      GetOrAdd(*pdb->GetManufacturerSet(), "Manufacturer", &CManufacturerSet::m_Manufacturer, name);
  return id;
}

void ManufacturerIDtoName(std::int64_t id, std::string& text) {
  CPartsDatabase* pdb = Connected();
  if (!pdb) {
    text = kNotFoundName;
    return;
  }
  CManufacturerSet& set = *pdb->GetManufacturerSet();
  try {
    if (id >= 0 && SeekRecordByID(set, id))
      text = platform::TrimRight(set.m_Manufacturer);
    else
      text = kNotFoundName;
    CloseIfOpen(set);
  } catch (...) {
    platform::Alert("Error in ManufacturerIDtoName");
  }
}

void FillManufacturerCombo(std::vector<std::string>& combo) {
  combo.clear();
  CPartsDatabase* pdb = Connected();
  if (!pdb) return;
  CManufacturerSet& set = *pdb->GetManufacturerSet();
  set.m_filter = {};
  set.m_sort = "Manufacturer";
  Reopen(set);
  common::AppendNonEmptyTexts(set, "Manufacturer", combo);
  set.Close();
  set.m_sort.clear();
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
