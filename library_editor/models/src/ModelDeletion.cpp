#include "kettrin/ModelDeletion.h"

#include <memory>
#include <vector>

#include "kettrin/BehaviorFactory.h"
#include "kettrin/ModelTypes.h"
#include "platform/Messages.h"
#include "skemora/BehaviorStoreSupport.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TModelPin.h"

namespace kettrin {

namespace db = platform::db;
using skemora::behaviorstore::CloseSets;
using skemora::behaviorstore::DeleteWhere;
using skemora::behaviorstore::FillIn;
using skemora::behaviorstore::OpenWhere;
using skemora::behaviorstore::RequireDatabase;

namespace {

constexpr const char* kModelNotFound = "Error in Deleting simulation model %s";
constexpr const char* kModelUsedByParts =
    "Can't delete simulation model (%s).  Used by parts (e.g. %s).";
constexpr const char* kDeleteModelQuestion = "Delete model (%s).  Are you sure?";
constexpr const char* kModelNotRestored = "Error deleting simulation model %s";
constexpr const char* kGutsMissing = "Error in Deleting simulation guts model with parent ID=%s";
constexpr const char* kTableMissing = "Error in Deleting table model with parent ID=%s";
constexpr const char* kSimModelFailed = "exception in DeleteSimModel";
constexpr const char* kProcessModelReferenced =
    "Can't delete process model %s.  Referenced by simulation models.";
constexpr const char* kProcessModelNotFound = "Error in Deleting process model with ID=%s";
constexpr const char* kDeleteProcessModelQuestion = "Delete process model.  Are you sure?";
constexpr const char* kProcessModelFailed = "exception in DeleteProcessModel";

// The ParamValues2 owner classes of process-model and digital-model values.
constexpr int kProcessModelValues = 1;
constexpr int kDigitalModelValues = 4;
// The behaviour kinds of the digital device models and of the digital subcircuit models.
constexpr int kDigitalKind = 4;
constexpr int kDigitalSubcircuitKind = 7;

struct Released {
  void operator()(skemora::CBehavior* b) const {
    if (b->GetRefCount() > 0)
      b->Release();
    else
      delete b;
  }
};

std::string FillIn2(std::string_view format, const std::string& first, const std::string& second) {
  return skemora::behaviors_detail::FillIn(format, {first, second});
}

// Whether a row of the set has that parent id; the set is closed afterwards.
template <class Set>
bool HasRowOf(Set& set, std::int64_t parentID) {
  OpenWhere(set, db::Condition::Eq("parentID", parentID));
  const bool found = !set.IsEOF();
  set.CloseIfOpen();
  return found;
}

// The process model deletion inside the caller's transaction; failures are passed on.
void DeleteProcessModelRows(std::int64_t id, const std::string& name) {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  skemora::CPrimModSet& prims = *pdb.GetPrimModSet();
  OpenWhere(prims, db::Condition::Eq("SpiceModelID", id));
  const bool referenced = !prims.IsEOF();
  prims.CloseIfOpen();
  if (referenced) {
    platform::Alert(FillIn(kProcessModelReferenced, name));
    return;
  }
  skemora::CSpiceModSet& models = *pdb.GetSpiceModSet();
  OpenWhere(models, db::Condition::Eq("id", id));
  const bool found = !models.IsEOF();
  models.CloseIfOpen();
  if (!found) {
    platform::Alert(FillIn(kProcessModelNotFound, std::to_string(id)));
    return;
  }
  if (!platform::AskYesNo(kDeleteProcessModelQuestion)) return;
  DeleteProcessModelValues(id);
  DeleteWhere(models, db::Condition::Eq("id", id));
}

}  // namespace

void DeleteDigitalModelRows(skemora::CDigitalModel& model) {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  skemora::CModelPropSet& properties = *pdb.GetModelPropSet();
  RequireDatabase(&properties);
  DeleteWhere(properties, db::Condition::Eq("ModelName", model.title));
  skemora::CDigModelPinSet& rows = *pdb.GetDigModelPinSet();
  OpenWhere(rows, db::Condition::Eq("modelName", model.title));
  std::vector<skemora::TModelPin*> pins;
  for (skemora::CElementInList* e : model.pins.Slots())
    if (auto* pin = dynamic_cast<skemora::TModelPin*>(e)) {
      pin->stored = 0;
      pins.push_back(pin);
    }
  for (; !rows.IsEOF(); rows.MoveNext()) {
    skemora::TModelPin* owner = nullptr;
    for (skemora::TModelPin* pin : pins)
      if (platform::IEquals(pin->name, rows.m_PinName)) {
        owner = pin;
        break;
      }
    if (!owner) {
      rows.Delete();
      continue;
    }
    owner->stored = 1;
    rows.Edit();
    owner->WriteToRecord(model.title, rows);
  }
  rows.CloseIfOpen();
}

void DeleteFileBasedSubckt(std::int64_t parentID) {
  skemora::CFileBasedSubcktSet& rows = *skemora::CPartsDatabase::Current().GetFileBasedSubcktSet();
  RequireDatabase(&rows);
  OpenWhere(rows, db::Condition::Eq("parentID", parentID));
  if (rows.IsEOF())
    platform::Alert(FillIn(kGutsMissing, std::to_string(parentID)));
  else
    rows.Delete();
  rows.CloseIfOpen();
}

void DeleteDigitalValues(std::int64_t ownerID) {
  skemora::CParmValueSet* set = skemora::CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(set);
  DeleteWhere(*set, db::Condition::Eq("modelClass", kDigitalModelValues) &&
                        db::Condition::Eq("ownerID", ownerID));
}

void DeleteProcessModelValues(std::int64_t ownerID) {
  skemora::CParmValueSet* set = skemora::CPartsDatabase::Current().GetParmValueSet();
  RequireDatabase(set);
  DeleteWhere(*set, db::Condition::Eq("modelClass", kProcessModelValues) &&
                        db::Condition::Eq("ownerID", ownerID));
}

void DeleteProcessModel(std::int64_t id, const std::string& name) {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  try {
    db::Transaction transaction(RequireDatabase(pdb.GetSpiceModSet()));
    DeleteProcessModelRows(id, name);
    transaction.Commit();
  } catch (const db::DbError&) {
    CloseSets(pdb);
    platform::Alert(kProcessModelFailed);
  }
}

void DeleteSimModel(const std::string& name, bool ask) {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  try {
    skemora::CSimModSet& models = *pdb.GetSimModSet();
    db::Database& database = RequireDatabase(&models);
    OpenWhere(models, db::Condition::Eq("Name", name));
    if (models.IsEOF()) {
      models.CloseIfOpen();
      platform::Alert(FillIn(kModelNotFound, name));
      return;
    }
    const std::int64_t id = models.m_id;
    const int kind = ModelTypeToBehaviorKind(static_cast<unsigned>(models.m_Internal_Type));
    models.CloseIfOpen();

    skemora::CParts& parts = *pdb.GetPartsSet();
    OpenWhere(parts, db::Condition::Eq("modelID", id));
    if (!parts.IsEOF()) {
      const std::string part = parts.m_Device_Name;
      parts.CloseIfOpen();
      platform::Alert(FillIn2(kModelUsedByParts, name, part));
      return;
    }
    parts.CloseIfOpen();
    if (ask && !platform::AskYesNo(FillIn(kDeleteModelQuestion, name))) return;

    const bool primitiveFamily = kind == 0 || kind == 9 || kind == 12 || kind == 13;
    const bool tableFamily = kind == 12 || kind == 13;
    const bool subcircuit = kind == 2 || kind == 3;
    const bool paramSub = kind == kKindParamSubcircuit;
    // Without its [ParamSubModels] row a kind-10 model is not restored (that would show the
    // restore's own message); its rows are deleted all the same.
    const bool paramSubGuts = paramSub && HasRowOf(*pdb.GetParamSubSet(), id);
    // A model whose contents row is gone restores to nothing; it is still deleted by its rows.
    std::unique_ptr<skemora::CBehavior, Released> behavior;
    if (kind == kDigitalKind) {
      // The digital model classes come with their own factory; the rows are those of the
      // base, its name and pins.
      auto digital = std::make_unique<skemora::CDigitalModel>();
      if (digital->RestoreDB(id, false)) behavior.reset(digital.release());
    } else if (!paramSub || paramSubGuts) {
      behavior.reset(CreateBehaviorByID(id));
    }
    if (!behavior && !primitiveFamily && !subcircuit && !paramSub) {
      platform::Alert(FillIn(kModelNotRestored, name));
      return;
    }

    db::Transaction transaction(database);
    std::int64_t processID = -1;
    std::string processName;
    if (primitiveFamily) {
      skemora::CPrimModSet& prims = *pdb.GetPrimModSet();
      OpenWhere(prims, db::Condition::Eq("parentID", id));
      if (prims.IsEOF())
        platform::Alert(FillIn(kGutsMissing, std::to_string(id)));
      else
        processID = prims.m_SpiceModelID;
      prims.CloseIfOpen();
      if (tableFamily && !HasRowOf(*pdb.GetDataTableSet(), id))
        platform::Alert(FillIn(kTableMissing, std::to_string(id)));
    }
    if (subcircuit && !HasRowOf(*pdb.GetSubTextSet(), id))
      platform::Alert(FillIn(kGutsMissing, std::to_string(id)));
    if (kind == kDigitalSubcircuitKind) DeleteFileBasedSubckt(id);
    // The programmable and memory models keep their contents in the same table.
    if (kind == kDigitalKind)
      DeleteWhere(*pdb.GetFileBasedSubcktSet(), db::Condition::Eq("parentID", id));
    if (paramSub && !paramSubGuts) platform::Alert(FillIn(kGutsMissing, std::to_string(id)));
    if (processID >= 0) {
      skemora::CSpiceModSet& processModels = *pdb.GetSpiceModSet();
      OpenWhere(processModels, db::Condition::Eq("id", processID));
      if (!processModels.IsEOF()) processName = processModels.m_modelName;
      processModels.CloseIfOpen();
    }
    if (!behavior) behavior.reset(new skemora::CBehavior);
    if (kind == kDigitalKind)
      if (auto* digital = behavior->AsDigitalModel()) DeleteDigitalModelRows(*digital);
    behavior->DeleteRowsFromDB(id);
    if (processID >= 0) DeleteProcessModelRows(processID, processName);
    transaction.Commit();
  } catch (const db::DbError&) {
    CloseSets(pdb);
    platform::Alert(kSimModelFailed);
  }
}

}  // namespace kettrin
