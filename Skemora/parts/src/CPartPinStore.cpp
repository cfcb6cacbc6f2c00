// The part's pin map in the parts database.
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

bool CPart::StorePartPins() {
  // A packaged part writes nothing and still reports success.
  if (m_partPackage) return true;
  CPartPinSet* rs = CPartsDatabase::Current().GetPartPinSet();
  try {
    // Throwing takes a missing database down the same path as a failed write: the alert below and
    // a result of false.
    if (!rs || !rs->GetDatabase())
      throw db::DbError(db::errc::kNotOpen, "The database is not open.");
    CSymbol symbol;
    const bool haveSymbol = LoadSymbol(symbol);
    // The old rows go only when every new one is written.
    db::Transaction transaction(*rs->GetDatabase());
    rs->CloseIfOpen();
    rs->m_filter = db::Condition::Eq("[partID]", static_cast<std::int64_t>(m_partID));
    rs->Open();
    for (; !rs->IsEOF(); rs->MoveNext()) rs->Delete();
    for (CElementInList* e : m_partPins.Slots()) {
      const auto* pin = static_cast<CMiniPartPin*>(e);
      if (!pin) continue;
      rs->AddNew();
      rs->ResetFields();
      rs->m_partID = m_partID;
      // The mask keeps the low 16 bits, so a bit number of -1 becomes 0xFFFF and is stored as -1
      // again.
      rs->m_SymbolBitNum = static_cast<std::int16_t>(pin->m_bitNumber & 0xFFFF);
      // A pin without a matching model pin or symbol pin still gets its row, with -1 as the
      // missing ID.
      const CBehPin* modelPin = FindModelPin(pin->m_modelPinName);
      rs->m_modelPinID = modelPin ? modelPin->id : -1;
      const CPin* symbolPin = haveSymbol ? FindSymbolPin(symbol, pin->m_symbolPinName) : nullptr;
      rs->m_symbolPinID = symbolPin ? symbolPin->GetDatabaseID() : -1;
      rs->Update();
    }
    rs->CloseIfOpen();
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    // The error may have come while the set was open.
    if (rs) rs->CloseIfOpen();
    platform::Alert("exception in CPart::StorePartPins");
    return false;
  }
}

}  // namespace skemora
