// Deleting a symbol's stored graphics before it is stored again.
#include "common/SymbolRows.h"
#include "platform/Messages.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace db = platform::db;

namespace {

// A throw from fn skips the commit and passes to the caller. The set is not closed here;
// DeleteReporting does that for the deletes that go through it.
template <typename Fn>
void InTransaction(db::Recordset& rs, Fn&& fn) {
  db::Database* d = rs.GetDatabase();
  if (!d) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction t(*d);
  fn();
  t.Commit();
}

// One transaction round a shared delete; a failure shows the message and keeps every row.
template <typename Fn>
void DeleteReporting(CPartsRecordset& set, const char* message, Fn&& fn) {
  try {
    // A set without a database also ends up as the message, since InTransaction reports it as a
    // DbError. Callers get no result telling them that the delete failed.
    InTransaction(set, fn);
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert(message);
  }
}

}  // namespace

void DeleteBySymbolID(CGraphicSet& set, std::int64_t symbolID) {
  DeleteReporting(set, common::kSymbolRowsDeleteFailed,
                  [&] { common::DeleteRowsBySymbolID(set, symbolID); });
}

void DeleteTextBlocks(CTextSet& set, std::int64_t symbolID) {
  DeleteReporting(set, "exception in CTextSet::OnDelete",
                  [&] { common::DeleteRowsBySymbolID(set, symbolID); });
}

void DeleteBySymbolName(CGrpSet& set, const std::string& symbolName) {
  DeleteReporting(set, common::kSymbolRowsDeleteFailed,
                  [&] { common::DeleteGroupRows(set, symbolName); });
}

// Shows no message: a database error reaches the caller, as it does in the polygon delete below.
void DeleteByPolyID(CPolyPtSet& set, std::int64_t polyID) {
  InTransaction(set, [&] { common::DeletePolyPointRows(set, polyID); });
}

void DeleteBySymbolName(CPolySet& set, const std::string& symbolName, CPolyPtSet* points) {
  if (!points) points = CPartsDatabase::Current().GetPolyPtSet();
  if (!points) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  // Polygons and their points go in one transaction, so neither delete is committed without the
  // other. It is opened on the polygon set's database, so the point set has to belong to the same
  // one.
  InTransaction(set, [&] { common::DeletePolygonRows(set, *points, symbolName); });
}

}  // namespace skemora
