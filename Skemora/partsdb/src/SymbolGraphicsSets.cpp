// Deleting a symbol's stored graphics before it is stored again.
#include "platform/Messages.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace db = platform::db;

namespace {

// Deletes every row the set selects under its filter, inside one transaction that the
// caller's failure rolls back.
void DeleteSelected(CPartsRecordset& rs) {
  rs.CloseIfOpen();
  rs.Open();
  for (; !rs.IsEOF(); rs.MoveNext()) rs.Delete();
  rs.CloseIfOpen();
}

template <typename Fn>
void InTransaction(db::Recordset& rs, Fn&& fn) {
  db::Database* d = rs.GetDatabase();
  if (!d) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction t(*d);
  fn();
  t.Commit();
}

}  // namespace

void DeleteBySymbolID(CGraphicSet& set, std::int64_t symbolID) {
  try {
    set.m_filter = db::Condition::Eq("[SymbolID]", symbolID);
    InTransaction(set, [&] { DeleteSelected(set); });
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert("exception in CSymbolSelectDlg::OnDelete");
  }
}

void DeleteTextBlocks(CTextSet& set, std::int64_t symbolID) {
  try {
    set.m_filter = db::Condition::Eq("[SymbolID]", symbolID);
    InTransaction(set, [&] { DeleteSelected(set); });
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert("exception in CTextSet::OnDelete");
  }
}

void DeleteBySymbolName(CGrpSet& set, const std::string& symbolName) {
  try {
    set.m_filter = db::Condition::Eq("[Symbol Name]", symbolName);
    InTransaction(set, [&] { DeleteSelected(set); });
  } catch (const db::DbError&) {
    set.CloseIfOpen();
    platform::Alert("exception in CSymbolSelectDlg::OnDelete");
  }
}

void DeleteByPolyID(CPolyPtSet& set, std::int64_t polyID) {
  set.m_filter = db::Condition::Eq("[PolyID]", polyID);
  try {
    InTransaction(set, [&] { DeleteSelected(set); });
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

void DeleteBySymbolName(CPolySet& set, const std::string& symbolName, CPolyPtSet* points) {
  if (!points) points = CPartsDatabase::Current().GetPolyPtSet();
  if (!points) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  set.m_filter = db::Condition::Eq("[Symbol Name]", symbolName);
  try {
    InTransaction(set, [&] {
      set.CloseIfOpen();
      set.Open();
      for (; !set.IsEOF(); set.MoveNext()) {
        DeleteByPolyID(*points, set.m_ID);
        set.Delete();
      }
      set.CloseIfOpen();
    });
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

}  // namespace skemora
