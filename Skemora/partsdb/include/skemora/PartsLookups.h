#pragma once
// Searches over the shared record sets: keyed seeks, ids by name, categories and
// manufacturers by name or id, the category tree (CategoryTrees.h), the package list for the
// current PCB program, and table fields. Names reach SQL only as bound values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/PartsLookups.h"
#include "platform/Database.h"
#include "skemora/CategoryTrees.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TableDefs.h"

namespace skemora {

// The lookups are the one layer of common/PartsLookups.h; the entries here run it over the
// control's connection (CPartsDatabase::Current()).
using common::kIdBelowZero;
using common::kNotFoundName;

// Seeks leave the set open as a table, on the row found, for the caller to read and close.
using common::IndexExists;
using common::SeekRecordByID;
using common::SeekRecordByKey;
using common::SeekRecordByName;

// Ids by name through the shared sets; -1 when no row matches or nothing is connected.
std::int64_t DeviceNameToPartID(const std::string& deviceName);
std::int64_t SimModelNameToID(const std::string& modelName);
std::int64_t ParamSubDefnNameToID(const std::string& name);
std::int64_t SymbolNameToID(const std::string& symbolName);
std::int64_t SeekSymbolIDByName(const std::string& symbolName, std::int64_t& id);

// The "[File Based Subcircuit]" row of the name: its id and its file contents; -1 (contents
// empty) when there is none or nothing is connected.
std::int64_t FindFileBasedSubcircuitByName(const std::string& name, std::string& contents);
// The same by id: the row's name and contents; an empty name when there is none.
std::string FindFileBasedSubcircuitByID(std::int64_t id, std::string& contents);

// Categories and manufacturers; the name forms store their result in id and return it.
std::int64_t CategoryNameToID(const std::string& name, std::int64_t& id);
std::int64_t GetOrAddCategoryID(const std::string& name, std::int64_t& id);
void CategoryIDtoName(std::int64_t id, std::string& text);
std::int64_t ManufacturerNameToID(const std::string& name, std::int64_t& id);
std::int64_t GetOrAddManufacturerID(const std::string& name, std::int64_t& id);
void ManufacturerIDtoName(std::int64_t id, std::string& text);
// Empties the list and adds every non-empty manufacturer name, in name order.
void FillManufacturerCombo(std::vector<std::string>& combo);

// Table fields.
// Resets a field description: no name, default, rule or text; type unset; size 0;
// updatable; position 0; not required; zero length not allowed.
void InitFieldInfo(platform::db::FieldInfo& field);
// Adds the field to the table. "A field by that name already exists." when it is there;
// "Couldn't create field--Exception: " and the description when the database refuses;
// "Failed to create field--Memory exception thrown." when memory runs out. True when added.
bool CreateTableField(CTableDef* tableDef, const platform::db::FieldInfo& field);

// Splits at the first "//": the text before and the text after (empty when there is none).
void SplitAtDoubleSlash(const std::string& text, std::string& left, std::string& right);

}  // namespace skemora
