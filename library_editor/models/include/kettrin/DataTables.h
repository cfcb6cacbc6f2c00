#pragma once
// The library editor's data tables (skemora/CDataTable.h) through the application's [DataTable]
// set (KettrinContext::Sets).
#include <cstdint>

#include "skemora/CDataTable.h"

namespace kettrin {

using skemora::CDataTable;

// CDataTable::RestoreDB on the application's set: by the row's ID, or from the row the set is
// on when current is given.
bool RestoreDataTable(CDataTable& table, std::int64_t id, bool current);
// CDataTable::StoreDB into the application's set's row being added or edited.
void StoreDataTable(const CDataTable& table);

}  // namespace kettrin
