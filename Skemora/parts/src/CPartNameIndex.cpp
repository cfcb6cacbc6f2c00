// The sort key of a part name and the part's device-part map rows.
#include "common/NameIndex.h"
#include "platform/Database.h"
#include "skemora/CPart.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

// One rule for both programs' [NameIndex].
std::string CPart::MakeNameIndex(std::string_view name) { return common::partsdb::MakeNameIndex(name); }

void CPart::ClearDevicePartMap() {
  CDevicePartMapSet* set = CPartsDatabase::Current().GetDevicePartMapSet();
  if (!set || !set->GetDatabase())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction transaction(*set->GetDatabase());
  set->CloseIfOpen();
  set->m_filter = db::Condition::Eq("[Device ID]", static_cast<std::int64_t>(m_partID));
  set->m_sort.clear();
  set->Open();
  for (; !set->IsEOF(); set->MoveNext()) set->Delete();
  set->CloseIfOpen();
  set->m_filter = {};
  transaction.Commit();
}

}  // namespace skemora
