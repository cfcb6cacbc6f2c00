// Deleting a symbol's stored graphics before it is stored again.
#include "platform/Messages.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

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

void CGraphicSet::DeleteBySymbolID(std::int64_t symbolID) {
  try {
    m_filter = db::Condition::Eq("[SymbolID]", symbolID);
    InTransaction(*this, [&] { DeleteSelected(*this); });
  } catch (const db::DbError&) {
    CloseIfOpen();
    platform::Alert("exception in CSymbolSelectDlg::OnDelete");
  }
}

void CTextSet::OnDelete(std::int64_t symbolID) {
  try {
    m_filter = db::Condition::Eq("[SymbolID]", symbolID);
    InTransaction(*this, [&] { DeleteSelected(*this); });
  } catch (const db::DbError&) {
    CloseIfOpen();
    platform::Alert("exception in CTextSet::OnDelete");
  }
}

void CGrpSet::DeleteBySymbolName(const std::string& symbolName) {
  try {
    m_filter = db::Condition::Eq("[Symbol Name]", symbolName);
    InTransaction(*this, [&] { DeleteSelected(*this); });
  } catch (const db::DbError&) {
    CloseIfOpen();
    platform::Alert("exception in CSymbolSelectDlg::OnDelete");
  }
}

void CPolyPtSet::DeleteByPolyID(std::int64_t polyID) {
  m_filter = db::Condition::Eq("[PolyID]", polyID);
  try {
    InTransaction(*this, [&] { DeleteSelected(*this); });
  } catch (...) {
    CloseIfOpen();
    throw;
  }
}

void CPolySet::DeleteBySymbolName(const std::string& symbolName, CPolyPtSet* points) {
  if (!points) points = CPartsDatabase::Current().GetPolyPtSet();
  if (!points) throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  m_filter = db::Condition::Eq("[Symbol Name]", symbolName);
  try {
    InTransaction(*this, [&] {
      CloseIfOpen();
      Open();
      for (; !IsEOF(); MoveNext()) {
        points->DeleteByPolyID(m_ID);
        Delete();
      }
      CloseIfOpen();
    });
  } catch (...) {
    CloseIfOpen();
    throw;
  }
}

}  // namespace skemora
