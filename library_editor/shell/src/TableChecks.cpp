// The checks and repairs that walk a whole table: part pins, the stored parameter values of
// primitive and process models, the switch models of subcircuit texts and the categories and
// manufacturers of process models.
#include <memory>
#include <string>
#include <vector>

#include "common/ModelTextSets.h"
#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "common/SimModelSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SwitchModelText.h"
#include "platform/Database.h"
#include "platform/NumberText.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CPartTemplate;
using skemora::CPrimitiveModel;

namespace {

constexpr std::int16_t kStoreEdit = 1;
constexpr const char* kPartCheckFailed = "Device: %s failed its check.\r\n";

// A table's rows in table order, read before any restore moves the application's sets.
template <class Set, class Row, class Take>
std::vector<Row> ReadRows(db::Database& database, Take take) {
  std::vector<Row> rows;
  Set set(&database);
  set.m_filter = db::Condition();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) rows.push_back(take(set));
  set.Close();
  return rows;
}

struct SimModelRow {
  bool found = false;
  std::string name;
  int internalType = 0;
  std::int64_t categoryID = -1;
  std::int64_t manufacturerID = -1;
};

SimModelRow SimModelOf(db::Database& database, std::int64_t id) {
  SimModelRow row;
  common::CSimModSet set(&database);
  set.m_filter = db::Condition::Eq("id", id);
  set.Open();
  if (!set.IsEOF()) {
    row = {true, set.m_Name, set.m_Internal_Type, set.m_CategoryID, set.m_ManufacturerID};
  }
  set.Close();
  return row;
}

struct PrimitiveRow {
  std::int64_t id;
  std::int64_t parentID;
  std::int64_t processModelID;
};

std::vector<PrimitiveRow> PrimitiveRows(db::Database& database) {
  return ReadRows<common::CPrimModSet, PrimitiveRow>(database, [](common::CPrimModSet& set) {
    return PrimitiveRow{set.m_id, set.m_parentID, set.m_SpiceModelID};
  });
}

}  // namespace

void CKettrinApp::CheckPartPins() {
  db::Database* database = GetDatabase();
  if (!database) return;
  try {
    const auto ids = ReadRows<common::CParts, std::int64_t>(
        *database, [](common::CParts& set) { return set.m_id; });
    for (std::int64_t id : ids) {
      common::CParts set(database);
      std::unique_ptr<CPartTemplate> part(RestorePart(set, id, true));
      set.CloseIfOpen();
      if (!part) continue;
      // A symbol whose row is gone comes back empty: the part has none to place.
      if (part->GetSymbol() && part->GetSymbol()->GetID() < 0) part->SetSymbol(nullptr);
      // The notes do not name the part; the log says which one they are about.
      if (!Validate(*part))
        KettrinContext::Get().g_errorText.Append(platform::FormatC(kPartCheckFailed, part->deviceName.c_str()));
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void CKettrinApp::CheckPrimitiveModels() {
  db::Database* database = GetDatabase();
  if (!database) return;
  try {
    for (const PrimitiveRow& row : PrimitiveRows(*database)) {
      const SimModelRow owner = SimModelOf(*database, row.parentID);
      if (!owner.found) continue;
      skemora::CPrimitiveBehavior model;
      model.title = owner.name;
      model.SetDeviceType(owner.internalType);
      model.InitParameters();
      // Reports every stored value it cannot place.
      model.RestoreParams(row.id);
    }
    const auto processIDs = ReadRows<common::CSpiceModSet, std::int64_t>(
        *database, [](common::CSpiceModSet& set) { return set.m_id; });
    for (std::int64_t id : processIDs) {
      CPrimitiveModel model;
      model.RestoreDB(id, false);
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void CKettrinApp::FixSwitchModels() {
  db::Database* database = GetDatabase();
  if (!database) return;
  common::CSubTextSet& set = *Sets().GetSubTextSet();
  try {
    // All or nothing: a failed write keeps every record as it was.
    db::Transaction transaction(*database);
    set.m_filter = db::Condition();
    set.m_sort.clear();
    if (set.IsOpen()) set.Close();
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      std::string converted;
      if (FixSwitchModelText(set.m_modelText, converted, set.m_modelName) == 0) continue;
      set.Edit();
      set.m_modelText = converted;
      set.Update();
    }
    set.Close();
    transaction.Commit();
  } catch (const db::DbError& error) {
    set.CloseIfOpen();
    ReportDatabaseError(error);
  }
}

void CKettrinApp::FixProcessModelManufacturers() {
  db::Database* database = GetDatabase();
  if (!database) return;
  try {
    for (const PrimitiveRow& row : PrimitiveRows(*database)) {
      if (row.processModelID < 0) continue;
      const SimModelRow owner = SimModelOf(*database, row.parentID);
      if (!owner.found) continue;
      db::Transaction transaction(*database);
      CPrimitiveModel model;
      if (!model.RestoreDB(row.processModelID, false)) continue;
      model.categoryID = static_cast<std::int32_t>(owner.categoryID);
      model.manufacturerID = static_cast<std::int32_t>(owner.manufacturerID);
      if (model.StoreDB(kStoreEdit) != 1) continue;
      // The library store keeps an edited row's category: the user's model gives it here.
      common::CSpiceModSet set(database);
      set.m_filter = db::Condition::Eq("id", row.processModelID);
      set.Open();
      if (!set.IsEOF()) {
        set.Edit();
        set.m_CategoryID = owner.categoryID;
        set.Update();
      }
      set.Close();
      transaction.Commit();
    }
  } catch (const db::DbError& error) {
    ReportDatabaseError(error);
  }
}

}  // namespace kettrin
