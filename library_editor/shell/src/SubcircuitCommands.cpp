// The maintenance commands of the application over every stored subcircuit text.
#include "kettrin/KettrinApp.h"
#include "kettrin/PolyRepair.h"
#include "platform/Database.h"

namespace kettrin {

namespace db = platform::db;

void CKettrinApp::FixPolyLinesInMacros() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CSubTextSet& set = *Sets().GetSubTextSet();
  try {
    // All or nothing: a failed write keeps every record as it was.
    db::Transaction transaction(*database);
    set.m_filter = db::Condition();
    set.m_sort.clear();
    if (set.IsOpen())
      set.Requery();
    else
      set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      std::string text = set.m_modelText;
      std::string result;
      std::int32_t error = 0;
      // A text without POLY statements, or with one the converter refuses, stays as it is.
      if (ConvertPolySources(text, result, error, set.m_modelName) != 1) continue;
      set.Edit();
      set.m_modelText = result;
      set.Update();
    }
    set.Close();
    transaction.Commit();
  } catch (const db::DbError& error) {
    set.CloseIfOpen();
    ReportDatabaseError(error);
  }
}

}  // namespace kettrin
