/*
 * Saves a pin as a row of the parts database. StorePin fills and updates a record set that the
 * caller has already put into edit or add mode, while StorePinInDatabase finds the row or adds one
 * itself, inside a transaction. Both write the columns through WritePinRow, and both show a
 * message and rethrow on a database error.
 */
#include "skemora/PinStore.h"

#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;

namespace {

// Positions the set on the pin's row: by id through the index "ID" (else the primary key),
// else among the rows of the pin's symbol by name.
bool FindPinRow(CPinSet& set, const CPin& pin) {
  // An id of 0 or more decides alone: if the seek fails, the name is not tried.
  if (pin.GetDatabaseID() >= 0) return SeekRecordByKey(set, "ID", pin.GetDatabaseID());
  set.m_filter = db::Condition::Eq("SymbolID", static_cast<std::int64_t>(pin.GetSymbolID()));
  set.m_sort.clear();
  set.Open(db::OpenType::Dynaset);
  for (; !set.IsEOF(); set.MoveNext())
    if (platform::IEquals(set.m_PinName, pin.GetName())) return true;
  return false;
}

void WritePinRow(CPin& pin, CPinSet& set, const SymbolIdLookup& symbols,
                 const std::string& symbolName) {
  const std::int64_t tableID = symbols ? symbols(symbolName) : -1;
  // The id from the lookup wins when it is positive; with no lookup, or a result of 0 or less, the
  // pin keeps its own symbol id.
  set.m_SymbolID = tableID > 0 ? tableID : pin.GetSymbolID();
  set.m_Pointx = pin.GetLocation().x;
  set.m_Pointy = pin.GetLocation().y;
  set.m_PinName = pin.GetName();
  set.m_groupID = pin.GetGroupID();
  set.m_color = static_cast<std::int64_t>(pin.GetColor());
  set.m_fillColor = 0;
  set.m_bFill = pin.IsFilled();
  set.m_thickness = pin.GetThickness();
  set.m_drawOrder = pin.GetDrawOrder();
  set.Update();
}

}  // namespace

bool StorePin(CPin& pin, CPinSet& set, const SymbolIdLookup& symbols,
              const std::string& symbolName) {
  try {
    WritePinRow(pin, set, symbols, symbolName);
    return true;
  } catch (const db::DbError&) {
    platform::Alert(kPinStoreFailedMessage);
    throw;
  }
}

bool StorePinInDatabase(CPin& pin, const SymbolIdLookup& symbols, const std::string& symbolName) {
  if (symbolName.empty()) {
    platform::Alert(kNoSymbolNameMessage);
    return false;
  }
  CPinSet* set = CPartsDatabase::Current().GetPinSet();
  try {
    if (!set || !set->GetDatabase() || !set->GetDatabase()->IsOpen())
      throw db::DbError(db::errc::kNotOpen, "The database is not open.");
    set->CloseIfOpen();
    db::Transaction transaction(*set->GetDatabase());
    if (FindPinRow(*set, pin)) {
      set->Edit();
    } else {
      if (!set->IsOpen()) {
        // The set needs to be open before AddNew, and this condition opens it without loading
        // existing pins, whose ids start at 0.
        set->m_filter = db::Condition::Eq("ID", std::int64_t{-1});
        set->Open(db::OpenType::Dynaset);
      }
      set->AddNew();
    }
    WritePinRow(pin, *set, symbols, symbolName);
    set->CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    // The set is null here when the check at the top of the try block threw for that reason.
    if (set) set->CloseIfOpen();
    platform::Alert(kPinStoreFailedMessage);
    throw;
  }
}

}  // namespace skemora
