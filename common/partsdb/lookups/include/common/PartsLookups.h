#pragma once
// Names and IDs of the parts database's rows, over the record sets a caller passes (each
// program its own connection's). One body per lookup; each program's entries are thin calls.
// Every name reaches SQL only as a bound value, and the database compares text without case.
// IDs are signed; -1 means none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CategorySets.h"
#include "common/ModelTextSets.h"
#include "common/PartSets.h"
#include "common/SimModelSets.h"
#include "platform/Recordset.h"

namespace common {

inline constexpr const char* kIdBelowZero = "Error- ID is less than zero";
inline constexpr const char* kNotFoundName = "xxxxx";
// A catalogue name that stands for no row: empty, or the text a look-up of a missing ID
// gives. A store that adds unknown names to their table must not add these.
inline bool NamesNoCatalogueRow(std::string_view name) { return name.empty() || name == kNotFoundName; }

// ---- seeks; they leave the set open as a table on the row found, for the caller to read and
// close. A negative id shows "Error- ID is less than zero" and leaves the set alone; database
// failures of the seek count as "not found".
bool SeekRecordByID(platform::db::Recordset& rs, std::int64_t id);
// Through the named index, falling back to "PrimaryKey".
bool SeekRecordByKey(platform::db::Recordset& rs, const std::string& index, std::int64_t id);
// Through the named index only, with a text key.
bool SeekRecordByName(platform::db::Recordset& rs, const std::string& index,
                      const std::string& key);
bool IndexExists(platform::db::Recordset& rs, const std::string& index);

// ---- filter lookups: the set's filter becomes the bound equality (it stays on the set), the
// set is reopened, the first row answers, and the set is closed. Database errors reach the
// caller unless a line says otherwise.

// The idColumn of the first row whose column equals the name; -1 when none.
std::int64_t IdByName(platform::db::Recordset& rs, const char* column, const char* idColumn,
                      const std::string& name);

std::int64_t SymbolNameToID(CSymbSet& set, const std::string& name);
std::int64_t SimModelNameToID(CSimModSet& set, const std::string& name);
// By seek on the id (a negative id: the message above); "" when absent. Trimmed on the right.
std::string SymbolIDToName(CSymbSet& set, std::int64_t id);
std::string SimModelIDToName(CSimModSet& set, std::int64_t id);

std::int64_t CategoryNameToID(CCategoryName& set, const std::string& name);
// The path of the category row of the id, trimmed on the right, through pathOf (the caller's
// category tree: "" for an id it does not hold); nullopt when the table has no such row.
std::optional<std::string> CategoryIDtoPath(CCategoryName& set, std::int64_t id,
                                            const std::function<std::string(std::int64_t)>& pathOf);
// The manufacturer of the id, trimmed on the right; nullopt when absent.
std::optional<std::string> ManufacturerIDtoText(CManufacturerSet& set, std::int64_t id);
std::int64_t ManufacturerNameToID(CManufacturerSet& set, const std::string& name);

// Get-or-add: the row of the name, added (ID from the database) when there is none; the set is
// requeried and closed. An empty manufacturer name gives -1 and touches nothing; an empty
// category or library name is looked up and added like any other. A new category row is a
// category (bCategory TRUE) shown closed (bOpen FALSE); a new library's [Type] is left unset.
std::int64_t GetOrAddManufacturerID(CManufacturerSet& set, const std::string& name);
std::int64_t GetOrAddCategoryID(CCategoryName& set, const std::string& name);
std::int64_t GetOrAddDigitalLibraryID(CDigitalLibrarySet& set, const std::string& name);
bool DigitalLibraryExists(CDigitalLibrarySet& set, const std::string& name);

// [subcircuit names] ID of the name; -1 when none.
std::int64_t SubcktNameToID(CSubNameSet& set, const std::string& name);
// SpiceModel id of the process model name; -1 when none, and for "" without a query.
std::int64_t ProcessModelNameToID(CSpiceModSet& set, const std::string& name);

// Every non-empty manufacturer name, in name order (the list emptied first).
void FillManufacturerNames(CManufacturerSet& set, std::vector<std::string>& names);

}  // namespace common
