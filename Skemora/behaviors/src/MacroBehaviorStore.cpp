// A macro-model in the parts database: the base's SimModels row and pins, and the SubCktText
// row of its subcircuit text.
#include <memory>

#include "skemora/BehaviorStoreSupport.h"
#include "common/ModelTextSets.h"
#include "platform/Messages.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsLookups.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

constexpr const char* kGutsRowMissing = "Error storing behavior in CMacroBehavior::StoreDB";
constexpr const char* kRestoreFailed =
    "exception in CMacroBehaviorTemplate::RestoreDB(long ownerID";
constexpr const char* kDependenciesFailed = "Error in CMacroBehavior::RestoreDependencies";

}  // namespace

// The base row is stored first, because the dbID it leaves is the key under which the text row is
// then looked up and saved. Both rows and the link between them sit in one transaction, and true
// is returned only after Commit. A database error is reported to the user and turned into false,
// so callers need no handler of their own for DbError.
bool CMacroBehavior::StoreDB(std::int16_t editMode) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  const std::int32_t savedGuts = primRecordID;
  try {
    db::Database& database = RequireDatabase(pdb.GetSubTextSet());
    db::Transaction transaction(database);
    const std::int32_t savedID = dbID;
    // The pins stored with the row are the ones of the text.
    if (editMode == kEditAdd && pinNames.empty()) RebuildFromText();
    if (!CBehavior::StoreDB(editMode)) return false;
    CSubTextSet& texts = *pdb.GetSubTextSet();
    const auto byParent = [this] {
      return db::Condition::Eq("parentID", static_cast<std::int64_t>(dbID));
    };
    // A text row that already belongs to this dbID is edited in place, so storing the same
    // behavior twice does not add a second row.
    OpenWhere(texts, byParent());
    if (texts.IsEOF()) {
      texts.AddNew();
    } else {
      primRecordID = static_cast<std::int32_t>(texts.m_id);
      texts.Edit();
    }
    texts.m_modelType = deviceType;
    texts.m_parentID = dbID;
    texts.m_modelText = text;
    texts.m_modelName = modelname;
    texts.m_Source_pathname = modelFilePath;
    // Written as values too, so empty texts are stored as texts rather than left null.
    texts.SetFieldValue("modelText", db::Value(text));
    texts.SetFieldValue("modelName", db::Value(modelname));
    texts.SetFieldValue("Source_pathname", db::Value(modelFilePath));
    texts.Update();
    // The set is opened again to learn the id of the row just written. For an added row
    // primRecordID still holds its earlier value at this point.
    OpenWhere(texts, byParent());
    if (texts.IsEOF()) FailWithoutRow();
    primRecordID = static_cast<std::int32_t>(texts.m_id);
    texts.CloseIfOpen();
    // The link needs both final ids, so it comes last. When it fails, both members get back the
    // values they had on entry, and the object does not refer to rows that were never committed.
    if (!LinkGutsRow(pdb, dbID, primRecordID)) {
      CloseSets(pdb);
      dbID = savedID;
      primRecordID = savedGuts;
      platform::Alert(kGutsRowMissing);
      return false;
    }
    transaction.Commit();
    return true;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    primRecordID = savedGuts;
    platform::Alert(kMacroStoreFailed);
    return false;
  }
}

// Stores the text under title, without going through the base's StoreDB. The title is looked up
// twice: among the simulation models for the parent's id, then among the text rows to choose
// between editing and adding. Returns 1 when committed and 0 after a database error.
int CMacroBehavior::StoreGutsDB() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  const std::int32_t savedGuts = primRecordID;
  try {
    db::Database& database = RequireDatabase(pdb.GetSimModSet());
    db::Transaction transaction(database);
    CSimModSet& models = *pdb.GetSimModSet();
    OpenWhere(models, db::Condition::Eq("Name", title));
    // Stays 0 when no model has this title. That is logged, not treated as a failure, and the text
    // is still stored, with parent 0.
    std::int64_t parentID = 0;
    if (models.IsEOF())
      ModelsCtx().LogDatabaseMessage(title + " not in database");
    else
      parentID = models.m_id;
    models.CloseIfOpen();
    common::CSubMfr rows(&database);
    OpenWhere(rows, db::Condition::Eq("modelName", title));
    if (rows.IsEOF()) {
      rows.AddNew();
    } else {
      primRecordID = static_cast<std::int32_t>(rows.m_id);
      rows.Edit();
    }
    rows.m_modelType = deviceType;
    rows.m_parentID = parentID;
    // Must come before the text is copied into the row, so that the row gets the text as it stands
    // after the rebuild.
    RebuildFromText();
    rows.m_modelText = text;
    rows.m_modelName = title;
    rows.SetFieldValue("modelText", db::Value(text));
    rows.SetFieldValue("modelName", db::Value(title));
    rows.Update();
    rows.CloseIfOpen();
    transaction.Commit();
    return 1;
  } catch (const db::DbError&) {
    CloseSets(pdb);
    primRecordID = savedGuts;
    platform::Alert(kMacroStoreFailed);
    return 0;
  }
}

// The text row is read first, since it holds the parent id with which the base then restores its
// own part. Without a set, a database or a matching row it returns false before changing a member.
bool CMacroBehavior::RestoreDB(std::int64_t id, bool positioned) {
  CSubTextSet* texts = CPartsDatabase::Current().GetSubTextSet();
  if (!texts || !texts->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*texts, id)) return false;
    primRecordID = static_cast<std::int32_t>(texts->m_id);
    dbID = static_cast<std::int32_t>(id);
    text = texts->m_modelText;
    // Name and parent id are copied to locals while the set is still open; both are needed after
    // it has been closed.
    const std::string storedName = texts->m_modelName;
    const std::int64_t parentID = texts->m_parentID;
    texts->CloseIfOpen();
    const bool result = CBehavior::RestoreDB(parentID, positioned);
    // This and the assignments below follow the base's restore, so that they have the last word
    // over what it sets.
    modelClass = kBehaviorMacroModel;
    // Restored from the database: its dependencies are resolved with the circuit's.
    origin = 3;
    // The subcircuit's own name, not the row's title, names it in the deck.
    if (!storedName.empty()) modelname = storedName;
    // The names are taken afresh from the restored pins, in slot order. Empty slots are skipped,
    // so an index into pinNames can differ from the pin's slot.
    pinNames.clear();
    for (CElementInList* e : pins.Slots())
      if (e) pinNames.push_back(static_cast<CBehPin*>(e)->name);
    return result;
  } catch (const db::DbError&) {
    texts->CloseIfOpen();
    platform::Alert(kRestoreFailed);
    return false;
  }
}

// Does nothing when no database is open. A read error is shown to the user but not passed on, so
// the caller cannot tell it from a model without dependencies.
void CMacroBehavior::RestoreDependencies(const std::string& name) {
  db::Database* database = CPartsDatabase::Current().GetDatabase();
  if (!database) return;
  try {
    ReadDependencies(*database, name, dependencies);
  } catch (const db::DbError&) {
    platform::Alert(kDependenciesFailed);
  }
}

}  // namespace skemora
