// The application's restores of library objects by name and ID over its connection, on the
// shared look-ups both programs use (skemora/ObjectRestore.h), and the file copies' locations.
#include <memory>

#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/PartDefinition.h"
#include "skemora/CPartTemplate.h"
#include "platform/DbCondition.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"

namespace kettrin {

namespace db = platform::db;
namespace restore = skemora::objectrestore;
using skemora::CBehavior;
using skemora::CPrimitiveModel;
using skemora::CSymbolTemplate;

namespace {

// Fetched anew on each call and not stored, so the restores follow whatever connection is current
// at that moment.
skemora::CPartsDatabase& Connection() { return skemora::CPartsDatabase::Current(); }

// The behaviour of the record the SimModels set stands on, of its kind's class.
CBehavior* RestoreSimModelRecord(skemora::CSimModSet& record) {
  // Passed to the shared look-ups as a callback. They find the record, and this step picks the
  // class to create from its ID, which keeps the look-ups free of the editor's own classes.
  return CreateBehaviorByID(record.m_id);
}

// The library editor's part restore of a Parts record, with its sub-parts.
void RestorePartRecord(skemora::CPartTemplate& part, common::CParts& set, std::int64_t id,
                       bool seek) {
  // The last argument is fixed to true here, so the restores that go through this callback bring
  // the sub-parts along.
  RestoreDB(part, set, id, seek, true);
}

// The application's own Parts set, for the Eagle look-ups, whose callers pass no set; RestorePart
// and RestorePartByName work on the set they are given.
common::CParts& ApplicationParts() { return *KettrinContext::Get().Sets().GetPartsSet(); }

}  // namespace

CBehavior* CKettrinApp::RestoreSimModelByName(const std::string& name, bool query) {
  return restore::RestoreSimModelByName(Connection(), name, query, RestoreSimModelRecord);
}

CBehavior* CKettrinApp::RestoreSimModelByID(std::int64_t id, bool query) {
  return restore::RestoreSimModelByID(Connection(), id, query, RestoreSimModelRecord);
}

// The look-up can hand back a symbol object together with a false found flag. Such an object is
// destroyed here and the caller gets null; otherwise ownership passes to the caller.
CSymbolTemplate* CKettrinApp::RestoreSymbolByName(const std::string& name, bool query) {
  restore::SymbolRestore found = restore::RestoreSymbolByName(Connection(), name, query);
  return found.found ? found.symbol.release() : nullptr;
}

CSymbolTemplate* CKettrinApp::RestoreSymbolByID(std::int64_t id, bool query) {
  return restore::RestoreSymbolByID(Connection(), id, query).symbol.release();
}

// With query set, the record is first looked up by name, and a missing set, database or record
// gives null. Without it, the caller gets an object whatever the restore finds.
CPrimitiveModel* CKettrinApp::RestoreProcessModelByName(const std::string& name, bool query) {
  if (query) {
    skemora::CSpiceModSet* set = Connection().GetSpiceModSet();
    if (!set || !set->GetDatabase()) return nullptr;
    // Lives only to the end of this block, so its work on the set is over before the model's own
    // restore begins.
    restore::CloseAfterQuery<skemora::CSpiceModSet> closing(set, true);
    if (!skemora::SeekRecordByName(*set, "modelName", name)) return nullptr;
  }
  auto model = std::make_unique<CPrimitiveModel>();
  model->RestoreDB(name);
  return model.release();
}

// The meaning of the first argument depends on query. When true it is a simulation model's ID,
// matched against parentID: 12 finds the row with parentID 12, and if that holds SpiceModelID 40,
// model 40 is restored. When false it is taken as the process model's ID directly.
CPrimitiveModel* CKettrinApp::RestoreProcessModelForSimModel(std::int64_t simModelID, bool query) {
  std::int64_t processModelID = simModelID;
  if (query) {
    skemora::CPrimModSet* set = Connection().GetPrimModSet();
    if (!set || !set->GetDatabase()) return nullptr;
    restore::CloseAfterQuery<skemora::CPrimModSet> closing(set, true);
    restore::Requery(*set, db::Condition::Eq("parentID", simModelID));
    // No matching row becomes -1, which the test below turns into null together with other
    // negative IDs.
    processModelID = set->IsEOF() ? -1 : set->m_SpiceModelID;
  }
  if (processModelID < 0) return nullptr;
  auto model = std::make_unique<CPrimitiveModel>();
  // A dangling SpiceModelID gives no empty model (the restore has said "Process Model Not
  // Found").
  if (!model->RestoreDB(processModelID, false)) return nullptr;
  return model.release();
}

// This and the three path methods after it need the kettrin qualifier to reach the free function;
// the bare name would call the member again.
std::string CKettrinApp::GetModelFilePath(const std::string& name) {
  return kettrin::GetModelFilePath(name);
}

std::string CKettrinApp::GetSymbolFilePath(const std::string& name) {
  return kettrin::GetSymbolFilePath(name);
}

std::string CKettrinApp::GetPartFilePath(const std::string& name) {
  return kettrin::GetPartFilePath(name);
}

std::string CKettrinApp::GetProcessModelFilePath(const std::string& name) {
  return kettrin::GetProcessModelFilePath(name);
}

// The result of the look-up is not used, so the caller gets a part object even when no row was
// read. RestorePartByName, in contrast, gives null when the name is not found.
skemora::CPartTemplate* CKettrinApp::RestorePart(common::CParts& set, std::int64_t id, bool seek) {
  auto part = std::make_unique<skemora::CPartTemplate>();
  restore::RestorePart(set, *part, id, seek, RestorePartRecord);
  return part.release();
}

// The part is filled in place by the look-up and handed over only on success; on failure the
// unique_ptr destroys the partly filled object.
skemora::CPartTemplate* CKettrinApp::RestorePartByName(common::CParts& set,
                                                       const std::string& name, bool query) {
  auto part = std::make_unique<skemora::CPartTemplate>();
  if (!restore::RestorePartByName(set, *part, name, query, RestorePartRecord)) return nullptr;
  return part.release();
}

bool CKettrinApp::IsEaglePartKnown(const std::string& eagleName) {
  return restore::IsEaglePartKnown(Connection(), ApplicationParts(), eagleName);
}

skemora::CPartTemplate* CKettrinApp::RestorePartByEagleName(const std::string& eagleName) {
  // Two steps work on the same object: the shared routine turns the Eagle name into a part name,
  // and the callback restores that name from the application's Parts set into this part.
  auto part = std::make_unique<skemora::CPartTemplate>();
  const bool restored = restore::RestorePartByEagleName(
      Connection(), *part, eagleName, [](skemora::CPartTemplate& into, const std::string& name) {
        return restore::RestorePartByName(ApplicationParts(), into, name, true, RestorePartRecord);
      });
  return restored ? part.release() : nullptr;
}

}  // namespace kettrin
