#pragma once
// The bases of the schematic control's record sets (skemora/PartsRecordSets.h) and the
// library-name switch two of them copy.
#include <cstdint>

#include "platform/Recordset.h"

namespace skemora {

// Whether the stored queries of the device chooser may be asked for "[library Name]". The
// chooser turns it off when such a query cannot be opened; the two analog/digital sets copy
// it when they are made. On at start.
bool GetLibraryNameSwitch();
void SetLibraryNameSwitch(bool on);

// Base of every record set of the control: opened as a dynaset unless a seek asks for a table.
class CPartsRecordset : public platform::db::Recordset {
 public:
  explicit CPartsRecordset(platform::db::Database* db = nullptr) : platform::db::Recordset(db) {}
  // The class name, for messages and tests.
  virtual const char* GetClassName() const = 0;
  void CloseIfOpen() {
    if (IsOpen()) Close();
  }
};

// Base of the seven symbol-graphics sets; binds no columns of its own.
class CGraphicSet : public CPartsRecordset {
 public:
  explicit CGraphicSet(platform::db::Database* db = nullptr) : CPartsRecordset(db) {}
  // Deletes every row whose [SymbolID] is the id, as one transaction; a failure shows
  // "exception in CSymbolSelectDlg::OnDelete" and leaves every row in place.
  void DeleteBySymbolID(std::int64_t symbolID);
};

}  // namespace skemora
