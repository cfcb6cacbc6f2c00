/*
 * Deletes a part by name together with its pin rows and, when asked, the model and symbol it uses.
 * DeletePart and DeletePartOnly share DeletePartRows and differ only in whether the model and
 * symbol names are collected. Those names are read first, because they come from restoring the
 * part, which needs its row. The pin and part rows go in one transaction, and only after its
 * commit are the model and symbol deleted, so a failure or a "no" leaves both untouched.
 */
#include "kettrin/PartDeletion.h"

#include <cstdint>

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelDeletion.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbCondition.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace db = platform::db;
using skemora::behaviorstore::DeleteWhere;
using skemora::behaviorstore::FillIn;
using skemora::behaviorstore::OpenWhere;
using skemora::behaviorstore::RequireDatabase;

namespace {

// What the model and symbol steps need of the part; empty names skip them.
struct PartObjects {
  std::string modelName;
  std::string symbolName;
};

// The part restored by name for its model and symbol; a part that does not restore (a row
// that cannot be read) leaves both steps out.
PartObjects RestoredObjects(const std::string& name) {
  PartObjects objects;
  try {
    skemora::CPartTemplate part;
    if (!RestoreByName(part, *KettrinContext::Get().Sets().GetPartsSet(), name, true))
      return objects;
    if (part.GetBehavior()) objects.modelName = part.GetBehavior()->GetName();
    // The symbol's name counts only if the symbol itself was restored with the part.
    if (part.GetSymbol()) objects.symbolName = part.symbolName;
  } catch (const db::DbError&) {
    KettrinContext::Get().Sets().GetPartsSet()->CloseIfOpen();
  }
  return objects;
}

void DeletePartRows(const std::string& name, bool ask, bool withObjects) {
  const PartObjects objects = withObjects ? RestoredObjects(name) : PartObjects{};
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  skemora::CParts* parts = pdb.GetPartsSet();
  try {
    db::Database& database = RequireDatabase(parts);
    OpenWhere(*parts, db::Condition::Eq(KettrinContext::Get().partNameColumn, name));
    if (parts->IsEOF()) {
      parts->CloseIfOpen();
      platform::Alert(FillIn(kPartNotFoundFormat, name));
      return;
    }
    // The ID is copied so the set can be closed before the user is asked; the deletes work by ID,
    // not by name.
    const std::int64_t id = parts->m_id;
    parts->CloseIfOpen();
    if (ask && !platform::AskYesNo(FillIn(kDeletePartQuestionFormat, name))) return;

    db::Transaction transaction(database);
    // The pins go before the part row they refer to.
    DeleteWhere(*pdb.GetPartPinSet(), db::Condition::Eq("partID", id));
    DeleteWhere(*parts, db::Condition::Eq("id", id));
    transaction.Commit();
  } catch (const db::DbError&) {
    parts->CloseIfOpen();
    if (skemora::CPartPinSet* pins = pdb.GetPartPinSet()) pins->CloseIfOpen();
    platform::Alert(kDeletePartFailed);
    return;
  }
  // The set is shared, so the filter on the deleted ID is cleared for whoever opens it next.
  parts->m_filter = {};
  if (!objects.modelName.empty()) DeleteSimModel(objects.modelName, true);
  if (!objects.symbolName.empty()) DeleteSymbol(objects.symbolName);
}

}  // namespace

void DeletePart(const std::string& name, bool ask) { DeletePartRows(name, ask, true); }

void DeletePartOnly(const std::string& name, bool ask) { DeletePartRows(name, ask, false); }

}  // namespace kettrin
