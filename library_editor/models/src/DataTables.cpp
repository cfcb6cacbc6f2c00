/*
 * Restores and stores data tables through the data table record set of the application's context,
 * fetched anew for each call.
 */
#include "kettrin/DataTables.h"

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"

namespace kettrin {

bool RestoreDataTable(CDataTable& table, std::int64_t id, bool current) {
  return table.RestoreDB(*KettrinContext::Get().Sets().GetDataTableSet(), id, current);
}

void StoreDataTable(const CDataTable& table) {
  table.StoreDB(*KettrinContext::Get().Sets().GetDataTableSet());
}

}  // namespace kettrin
