#include "common/PartsLookups.h"

#include <type_traits>

#include "common/RecordSetBase.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace common {

namespace db = platform::db;

namespace {

void CloseIfOpen(db::Recordset& rs) {
  if (rs.IsOpen()) rs.Close();
}

void Reopen(db::Recordset& rs, std::optional<db::OpenType> type = std::nullopt) {
  CloseIfOpen(rs);
  rs.Open(type);
}

// Sets the bound filter and reopens the set on it.
void OpenFiltered(db::Recordset& rs, db::Condition condition) {
  CloseIfOpen(rs);
  rs.m_filter = std::move(condition);
  rs.m_sort.clear();
  rs.Open();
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

// The name column of the row of the id, trimmed on the right; "" when absent.
std::string NameBySeek(db::Recordset& rs, const char* column, std::int64_t id) {
  std::string name;
  if (SeekRecordByID(rs, id)) name = platform::TrimRight(rs.GetText(column));
  CloseIfOpen(rs);
  return name;
}

// The row whose column equals the name, added when there is none; the id of the first match
// afterwards, or -1. member is the bound member of the column: Update writes the members. It
// may belong to a base of the set (a shared field struct), so the set's type is taken from rs
// alone. fill sets the other columns of a new row.
template <typename Set>
std::int64_t GetOrAdd(Set& rs, const char* column, const char* idColumn,
                      std::type_identity_t<std::string Set::*> member, const std::string& name,
                      const std::function<void(Set&)>& fill = {}) {
  OpenFiltered(rs, db::Condition::Eq(column, name));
  if (rs.IsEOF()) {
    rs.AddNew();
    rs.*member = name;
    if (fill) fill(rs);
    // Set as a value too: an empty member alone would leave the column null, which the
    // filter for "" does not find again.
    rs.SetFieldValue(column, db::Value(name));
    rs.Update();
  }
  rs.Requery();
  const std::int64_t id = rs.IsEOF() ? -1 : rs.GetLong(idColumn);
  CloseIfOpen(rs);
  return id;
}

}  // namespace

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

std::int64_t IdByName(db::Recordset& rs, const char* column, const char* idColumn,
                      const std::string& name) {
  OpenFiltered(rs, db::Condition::Eq(column, name));
  const std::int64_t id = rs.IsEOF() ? -1 : rs.GetLong(idColumn);
  rs.Close();
  return id;
}

std::int64_t SymbolNameToID(CSymbSet& set, const std::string& name) {
  return IdByName(set, "[symbol name]", "[id]", name);
}

std::int64_t SimModelNameToID(CSimModSet& set, const std::string& name) {
  return IdByName(set, "Name", "[id]", name);
}

std::string SymbolIDToName(CSymbSet& set, std::int64_t id) {
  return NameBySeek(set, "[symbol name]", id);
}

std::string SimModelIDToName(CSimModSet& set, std::int64_t id) {
  return NameBySeek(set, "Name", id);
}

std::int64_t CategoryNameToID(CCategoryName& set, const std::string& name) {
  return IdByName(set, "name", "id", name);
}

std::optional<std::string> CategoryIDtoPath(
    CCategoryName& set, std::int64_t id, const std::function<std::string(std::int64_t)>& pathOf) {
  OpenFiltered(set, db::Condition::Eq("id", id));
  const bool found = !set.IsEOF();
  CloseIfOpen(set);
  if (!found) return std::nullopt;
  return std::string(platform::TrimRight(pathOf ? pathOf(id) : std::string()));
}

std::optional<std::string> ManufacturerIDtoText(CManufacturerSet& set, std::int64_t id) {
  OpenFiltered(set, db::Condition::Eq("id", id));
  std::optional<std::string> name;
  if (!set.IsEOF()) name = std::string(platform::TrimRight(set.m_Manufacturer));
  CloseIfOpen(set);
  return name;
}

std::int64_t ManufacturerNameToID(CManufacturerSet& set, const std::string& name) {
  return IdByName(set, "Manufacturer", "id", name);
}

std::int64_t GetOrAddManufacturerID(CManufacturerSet& set, const std::string& name) {
  if (name.empty()) return -1;
  return GetOrAdd(set, "Manufacturer", "id", &CManufacturerSet::m_Manufacturer, name);
}

std::int64_t GetOrAddCategoryID(CCategoryName& set, const std::string& name) {
  return GetOrAdd<CCategoryName>(set, "name", "id", &CCategoryName::m_name, name,
                                 [](CCategoryName& row) {
                                   row.m_bCategory = true;
                                   row.m_bOpen = false;
                                 });
}

std::int64_t GetOrAddDigitalLibraryID(CDigitalLibrarySet& set, const std::string& name) {
  return GetOrAdd(set, "[Name]", "[ID]", &CDigitalLibrarySet::m_Name, name);
}

bool DigitalLibraryExists(CDigitalLibrarySet& set, const std::string& name) {
  return IdByName(set, "[Name]", "[ID]", name) >= 0;
}

std::int64_t SubcktNameToID(CSubNameSet& set, const std::string& name) {
  return IdByName(set, "name", "ID", name);
}

std::int64_t ProcessModelNameToID(CSpiceModSet& set, const std::string& name) {
  if (name.empty()) return -1;
  return IdByName(set, "modelName", "id", name);
}

void FillManufacturerNames(CManufacturerSet& set, std::vector<std::string>& names) {
  names.clear();
  set.m_filter = {};
  set.m_sort = "Manufacturer";
  Reopen(set);
  AppendNonEmptyTexts(set, "Manufacturer", names);
  set.Close();
  set.m_sort.clear();
}

}  // namespace common
