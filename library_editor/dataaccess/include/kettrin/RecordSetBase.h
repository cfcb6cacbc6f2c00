#pragma once
// Base of the library editor's record sets: the platform record set, opened as a dynaset
// by default, with the column members each class binds in its field exchange.
#include "platform/Recordset.h"

namespace kettrin {

class CRecordSetBase : public platform::db::Recordset {
 public:
  explicit CRecordSetBase(platform::db::Database* db = nullptr) : platform::db::Recordset(db) {}
};

// Base of the symbol graphics record sets; binds no columns of its own.
class CGraphicSet : public CRecordSetBase {
 public:
  explicit CGraphicSet(platform::db::Database* db = nullptr) : CRecordSetBase(db) {}
};

}  // namespace kettrin
