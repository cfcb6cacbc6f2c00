#pragma once
// The bases of the parts database's record sets (common/*Sets.h) and the library-name switch
// that two of them copy when they are made.
#include <cstdint>

#include "platform/Recordset.h"

namespace common {

// Whether the stored queries of the device chooser may be asked for "[library Name]". The
// schematic control's chooser turns it off when such a query cannot be opened; the two
// analog/digital part sets copy it when they are made. On at start.
bool GetLibraryNameSwitch();
void SetLibraryNameSwitch(bool on);

// Process state of the record-set layer; the test main resets it before every test.
struct RecordSetsContext {
  bool libraryNameSwitch = true;

  void Reset() { *this = RecordSetsContext(); }
  static RecordSetsContext& Get();
};

// Base of every record set: one table or stored query, its columns bound to members in a
// fixed order, opened as a dynaset unless a seek asks for a table.
class CRecordSetBase : public platform::db::Recordset {
 public:
  explicit CRecordSetBase(platform::db::Database* db = nullptr) : platform::db::Recordset(db) {}
  // The class name, for messages and tests.
  virtual const char* GetClassName() const = 0;
  void CloseIfOpen() {
    if (IsOpen()) Close();
  }
};

// Base of the seven symbol-graphics sets; binds no columns of its own.
class CGraphicSet : public CRecordSetBase {
 public:
  explicit CGraphicSet(platform::db::Database* db = nullptr) : CRecordSetBase(db) {}
};

}  // namespace common
