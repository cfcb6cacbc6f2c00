/*
 * Writes and reads the row that holds a digital model's path name and file contents, tied to the
 * model by parentID. The store path runs the model's own store first, because that sets the dbID
 * the row is keyed on, then writes the row, reads back its id and links the model to it. One
 * transaction spans all of these steps and is committed only at the end. The restore path looks
 * the row up by its owner's id and copies its fields out.
 */
#include "skemora/DigitalContentsRow.h"

#include "platform/Messages.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

bool StoreWithContentsRow(CDigitalModel& model, std::int16_t editMode, const std::string& pathName,
                          const std::string& contents, std::int32_t& rowID,
                          const ContentsRowMessages& messages) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CFileBasedSubcktSet* rows = pdb.GetFileBasedSubcktSet();
  const std::int32_t savedRow = rowID;
  try {
    db::Database& database = RequireDatabase(rows);
    db::Transaction transaction(database);
    if (model.StoreDigitalDB(editMode) != 1) return false;
    // A lambda, so each use reads model.dbID after StoreDigitalDB has set it.
    const auto byParent = [&model] {
      return db::Condition::Eq("parentID", static_cast<std::int64_t>(model.dbID));
    };
    OpenWhere(*rows, byParent());
    if (rows->IsEOF())
      rows->AddNew();
    else
      rows->Edit();
    rows->m_parentID = model.dbID;
    rows->m_PathName = pathName;
    rows->m_File_Contents = contents;
    rows->m_Name = model.title;
    rows->SetFieldValue("PathName", db::Value(pathName));
    rows->SetFieldValue("File Contents", db::Value(contents));
    rows->SetFieldValue("Name", db::Value(model.title));
    rows->Update();
    // Opened again after Update to learn the id the database gave the row.
    OpenWhere(*rows, byParent());
    if (rows->IsEOF()) FailWithoutRow();
    rowID = static_cast<std::int32_t>(rows->m_id);
    rows->CloseIfOpen();
    bool linked = false;
    try {
      linked = LinkGutsRow(pdb, model.dbID, rowID);
    } catch (const db::DbError&) {
      CloseSets(pdb);
      // The caller's id goes back to its old value, since the row it would name is not committed.
      rowID = savedRow;
      platform::Alert(messages.updateFailed);
      return false;
    }
    if (!linked) {
      CloseSets(pdb);
      rowID = savedRow;
      platform::Alert(messages.rowMissing);
      return false;
    }
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    rowID = savedRow;
    platform::Alert(kBehaviorStoreFailed);
    return false;
  }
}

bool RestoreContentsRow(std::int64_t ownerID, std::int32_t& rowID, std::string& pathName,
                        std::string& contents) {
  CFileBasedSubcktSet* rows = CPartsDatabase::Current().GetFileBasedSubcktSet();
  if (!rows || !rows->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*rows, ownerID)) return false;
    rowID = static_cast<std::int32_t>(rows->m_id);
    pathName = rows->m_PathName;
    contents = rows->m_File_Contents;
    rows->CloseIfOpen();
    return true;
  } catch (...) {
    // Closes the set for any exception, then lets the caller see it.
    rows->CloseIfOpen();
    throw;
  }
}

}  // namespace skemora
