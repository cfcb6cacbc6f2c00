// A process model type in the parts database: its [Spice model defn] row and one ParamDefn
// row per definition.
#include "MessageText.h"
#include "StoreSupport.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace skemora {

namespace db = platform::db;
using namespace models_detail;

namespace {

// Moves a process model type between its object and the parts database. Storing places a row,
// fills it from the members, learns the row's id and writes the definition rows under that id,
// with one transaction around the sequence. Reading goes the other way: RestoreByName and
// RestoreByModelClass open a filtered record set and hand the positioned row to RestoreDB, which
// sets ID before it has RestoreParams fetch the definitions. They share the record set that
// TypeSet returns, so whoever opens it closes it again before returning.
constexpr const char* kProcess = "Process";
constexpr const char* kTypeNameExistsFormat =
    "Process model type %s with requested new name already exists.  Can't continue with save";
constexpr const char* kRestoreParamsFailed =
    "exception in CPrimitiveModelTemplate::RestoreParams(long";

// A definition row names its owner by id and type together, so the filter needs both halves.
db::Condition ProcessDefinitionsOf(std::int64_t id) {
  return db::Condition::Eq("[Model ID]", id) && db::Condition::Eq("[Model Type]", kProcess);
}

std::string JoinIdentifiers(const std::vector<std::string>& identifiers) {
  std::string out;
  for (std::size_t i = 0; i < identifiers.size(); ++i) out += (i ? ";" : "") + identifiers[i];
  return out;
}

// The entries are matched by position, so they must stay in the order StoreTexts declares.
constexpr StoreTexts kTypeTexts{
    kTypeNameExistsFormat,
    kNewNameExists,
    kNameChangedQuestion,
    kConflictFormat,
    kConflictModifiedFormat,
    "Process Model Type",
    "Process Model Type conflict: %s (Process Model Type was modified anyway)",
    "Process Model Type conflict: %s (Process Model Type was not modified)"};

// The [Spice model defn] set of the program that links the models, else the control's.
CTechModelTypeSet* TypeSet() {
  if (CTechModelTypeSet* own = ModelsCtx().modelTypeSet) return own;
  return CPartsDatabase::Current().GetTechModelTypeSet();
}

}  // namespace

// The mode is this call's own copy, so a change made to it while storing does not reach the
// caller; Store passes the caller's variable through instead.
int CPrimitiveModelType::StoreDB(std::int16_t editMode) { return StoreRow(editMode, false); }

int CPrimitiveModelType::Store(std::int16_t& editMode) { return StoreRow(editMode, true); }

// Returns 1 once the row and its definitions are committed, and 0 when the store is refused or a
// database error is caught. The handler puts back ID and name, because saving a new row may have
// changed both by then.
int CPrimitiveModelType::StoreRow(std::int16_t& editMode, bool upperCaseNewName) {
  CTechModelTypeSet* rs = TypeSet();
  const std::int32_t savedID = ID;
  const std::string savedName = name;
  try {
    if (!rs || !rs->GetDatabase()) FailNotConnected();
    db::Transaction transaction(*rs->GetDatabase());
    const auto refuse = [&] {
      rs->CloseIfOpen();
      transaction.Commit();
      return 0;
    };
    const auto openWhere = [rs](db::Condition condition) { OpenWhere(*rs, std::move(condition)); };
    // Both conditions read the members when they are called, not here, so the later byName call
    // uses the name as it stands then.
    const auto byID = [this] { return db::Condition::Eq("id", static_cast<std::int64_t>(ID)); };
    const auto byName = [this] { return db::Condition::Eq("name", name); };

    if (!PlaceRowForStore(*rs, editMode, name, &CTechModelTypeSet::m_name, byID, byName, kTypeTexts,
                          &ID))
      return refuse();
    rs->m_name = name;
    rs->m_description = description;
    rs->m_Parent_Model_Name = parentModelName;
    rs->m_modelID = modelClass;
    rs->m_level = level;
    rs->m_identifiers = JoinIdentifiers(identifiers);
    rs->Update();
    rs->CloseIfOpen();
    // A new row has an id the object does not know yet, so the row is opened again by name to
    // fetch it. With kEditUpdate and ID 12 this is skipped; with ID -1 it runs even in that mode.
    if (editMode != kEditUpdate || ID == -1) {
      if (upperCaseNewName) name = platform::AsciiUpper(name);
      openWhere(byName());
      ID = static_cast<std::int32_t>(rs->m_id);
      rs->CloseIfOpen();
    }
    // Needs the ID settled above, since the definition rows are stored under it, and comes before
    // the commit so that the type and its definitions are committed together.
    StoreParams();
    rs->CloseIfOpen();
    transaction.Commit();
    return 1;
  } catch (const db::DbError&) {
    if (rs) rs->CloseIfOpen();
    ID = savedID;
    name = savedName;
    platform::ShowMessage(kStoreFailed);
    return 0;
  }
}

int CPrimitiveModelType::RestoreByName(std::string_view typeName) {
  CTechModelTypeSet* rs = TypeSet();
  if (!rs || !rs->GetDatabase()) return 0;
  try {
    OpenWhere(*rs, db::Condition::Eq("name", std::string(typeName)));
    if (rs->IsEOF()) {
      rs->CloseIfOpen();
      return 0;
    }
    // The set already stands on the row, so RestoreDB copies from it without a search and leaves
    // it open for the close below.
    RestoreDB(rs->m_id, true);
    rs->CloseIfOpen();
    return 1;
  } catch (const db::DbError& error) {
    rs->CloseIfOpen();
    ReportDaoException(error);
    return 0;
  }
}

// Takes over the id alone; the other members keep their values, and so does ID when no row has the
// name.
int CPrimitiveModelType::FindByName(std::string_view typeName) {
  CTechModelTypeSet* rs = TypeSet();
  if (!rs || !rs->GetDatabase()) return 0;
  try {
    OpenWhere(*rs, db::Condition::Eq("name", std::string(typeName)));
    const bool found = !rs->IsEOF();
    if (found) ID = static_cast<std::int32_t>(rs->m_id);
    rs->CloseIfOpen();
    return found ? 1 : 0;
  } catch (const db::DbError& error) {
    rs->CloseIfOpen();
    ReportDaoException(error);
    return 0;
  }
}

void CPrimitiveModelType::StoreParams() { StoreDefinitionRows(ID, kProcess, definitions); }

// With positioned true the id is not used: the current row is copied and the caller closes the
// set. With false the row is searched for by id and the set is closed here.
bool CPrimitiveModelType::RestoreDB(std::int64_t id, bool positioned) {
  CTechModelTypeSet* rs = TypeSet();
  if (!rs || !rs->GetDatabase()) return false;
  if (!positioned && !SeekRecordByID(*rs, id)) {
    platform::ShowMessage(kProcessModelTypeNotFound);
    rs->CloseIfOpen();
    return false;
  }
  modelClass = static_cast<std::int16_t>(rs->m_modelID);
  ID = static_cast<std::int32_t>(rs->m_id);
  name = rs->m_name;
  description = rs->m_description;
  parentModelName = rs->m_Parent_Model_Name;
  level = static_cast<std::int16_t>(rs->m_level);
  // Every piece before a ";" counts, empty ones too; the piece after the last only when it
  // is not empty.
  const std::string& words = rs->m_identifiers;
  // For example "a;;b" gives "a", an empty piece and "b", while "a;" gives just "a".
  std::size_t start = 0;
  for (std::size_t at = words.find(';'); at != std::string::npos; at = words.find(';', start)) {
    identifiers.push_back(words.substr(start, at - start));
    start = at + 1;
  }
  if (start < words.size()) identifiers.push_back(words.substr(start));
  // ID and name must be set by now: RestoreParams compares each row with ID and puts name in its
  // messages. It handles its own database errors, so true is still returned when the definitions
  // could not be read.
  RestoreParams(ID);
  if (!positioned) rs->CloseIfOpen();
  return true;
}

// When several types share the class, the first row the set delivers is the one restored.
bool CPrimitiveModelType::RestoreByModelClass(int wantedClass) {
  CTechModelTypeSet* rs = TypeSet();
  if (!rs || !rs->GetDatabase()) return false;
  try {
    rs->CloseIfOpen();
    rs->m_filter = db::Condition::Eq("modelID", wantedClass);
    rs->Open();
    const bool found = !rs->IsEOF();
    if (found) RestoreDB(rs->m_id, true);
    rs->CloseIfOpen();
    return found;
  } catch (const db::DbError& error) {
    rs->CloseIfOpen();
    ReportDaoException(error);
    return false;
  }
}

void CPrimitiveModelType::RestoreParams(std::int64_t id) {
  CParmDefnSet* ps = DefinitionSet();
  if (!ps || !ps->GetDatabase()) return;
  try {
    ps->CloseIfOpen();
    ps->m_filter = ProcessDefinitionsOf(id);
    ps->Open();
    for (; !ps->IsEOF(); ps->MoveNext()) {
      // Stops at the first row that does not belong to this type, so id has to equal ID; RestoreDB
      // passes ID itself.
      if (ps->m_Model_ID != ID || !platform::IEquals(ps->m_Model_Type, kProcess)) break;
      const int p = ps->m_arrayIndex;
      if (p < 0) {
        ModelsCtx().LogDatabaseMessage(FillIn(kNoValidPositionFormat, ps->m_Name, name));
        continue;
      }
      // The first row to claim a position keeps it; a later one is logged under the kept
      // definition's name and dropped.
      if (p < GetDefinitionCount() && definitions[p]) {
        ModelsCtx().LogDatabaseMessage(
            FillIn(kDuplicateParameterFormat, definitions[p]->name, name));
        continue;
      }
      auto definition = std::make_unique<CParmDefn>();
      definition->arrayIndex = static_cast<std::int16_t>(p);
      definition->defValue = ps->m_default_value;
      definition->typValue = ps->m_typ_value;
      definition->modelID = static_cast<std::int32_t>(ps->m_Model_ID);
      definition->modelType = ps->m_Model_Type;
      definition->name = ps->m_Name;
      definition->description = ps->m_Description;
      definition->units = ps->m_units;
      definition->type = static_cast<std::int32_t>(ps->m_Type);
      definition->isInput = ps->m_isInput ? 1 : 0;
      definition->isOutput = ps->m_isOutput ? 1 : 0;
      definition->isRequired = ps->m_isRequired ? 1 : 0;
      definition->paramID = static_cast<std::int32_t>(ps->m_ParamID);
      definition->ownerModelID = ID;
      // Positions may come in any order and with gaps: index 3 with two entries present grows the
      // vector to four and leaves position 2 null, so code that walks the definitions has to allow
      // for null entries.
      if (p >= GetDefinitionCount()) definitions.resize(p + 1);
      definitions[p] = std::move(definition);
    }
    ps->CloseIfOpen();
  } catch (const db::DbError&) {
    ps->CloseIfOpen();
    platform::ShowMessage(kRestoreParamsFailed);
  }
}

}  // namespace skemora
