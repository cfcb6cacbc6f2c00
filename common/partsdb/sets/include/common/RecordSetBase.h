#pragma once
// The bases of the parts database's record sets (common/*Sets.h) and the library-name switch
// that two of them copy when they are made.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The name lists' walk: every row of an open set from its first on, in the set's order, handing
// the column's text to visit when it is not empty; the set is left open past its last row. The
// visitor may read the set's other columns of the row. A database error reaches the caller,
// after what was visited before it.
void ForEachNonEmptyText(platform::db::Recordset& set, std::string_view column,
                         const std::function<void(const std::string& text)>& visit);
// The same, appended to names.
void AppendNonEmptyTexts(platform::db::Recordset& set, std::string_view column,
                         std::vector<std::string>& names);

// Base of the seven symbol-graphics sets; binds no columns of its own.
class CGraphicSet : public CRecordSetBase {
 public:
  explicit CGraphicSet(platform::db::Database* db = nullptr) : CRecordSetBase(db) {}
};

}  // namespace common
