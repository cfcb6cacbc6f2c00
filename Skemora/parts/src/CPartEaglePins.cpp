// The part's rows of the parts database's Eagle pin map.
#include "platform/Database.h"
#include "skemora/CPart.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

std::optional<CPart::EaglePinEntry> CPart::FindEaglePinEntry(std::string_view pinName,
                                                             std::string_view partner) const {
  CEaglePartPinMapSet* rs = CPartsDatabase::Current().GetEaglePartPinMapSet();
  if (!rs || !rs->GetDatabase()) return std::nullopt;
  std::optional<EaglePinEntry> entry;
  try {
    rs->CloseIfOpen();
    // Rows of older databases got the partner column later, empty as null.
    rs->m_filter = db::Condition::Eq("[qv part name]", m_libraryPartName) &&
                   db::Condition::Eq("[eagle pin name]", std::string(pinName)) &&
                   (db::Condition::Eq("[partner_name]", std::string()) ||
                    db::Condition::IsNull("[partner_name]") ||
                    db::Condition::Eq("[partner_name]", std::string(partner)));
    rs->m_sort.clear();
    rs->Open();
    if (!rs->IsEOF()) entry = EaglePinEntry{rs->m_qv_pin_name, rs->m_eagle_pin_name};
  } catch (const db::DbError& error) {
    ReportDaoException(error);
    entry.reset();
  }
  rs->CloseIfOpen();
  rs->m_filter = {};
  return entry;
}

}  // namespace skemora
