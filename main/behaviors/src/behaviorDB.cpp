// A behaviour's SimModels row and its pins, read through the data module.
#include <exception>
#include <memory>
#include <vector>

#include "ModelTables.h"
#include "platform/Messages.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/core/Utilities.h"

namespace zantrax {

namespace {

using behaviors::ToInt32;
using platform::db::Condition;

constexpr const char* kNoSimulationModel = "Problem restoring simulation model.";
constexpr const char* kNoNamedSimulationModel = "Problem restoring Simulation Model.";
constexpr const char* kBehaviorDBRestoreFailed = "exception in CBehaviorTemplate::RestoreDB(long id)";
constexpr const char* kNamedRestoreFailed = "exception in CBehaviorTemplate::RestoreDB";
constexpr const char* kNoModelForPins = "Problem finding model in RestorePinsDB.";
constexpr const char* kPinsFailed = "Error in CBehavior::RestorePins";
constexpr const char* kPinsFromTableFailed = "Error in CBehavior::RestorePinsFromTable";

void BehaviorDBShowError(const char* text, const char* caption) {
  platform::ShowMessage(text, caption, platform::Buttons::Ok, platform::Icon::Error);
}

// Puts the set on the first row that meets the condition and the test. A set's selection is
// made when it is opened or selected again, so a row added since (by another set, another
// program) is found after the selection is made again under the same filter.
template <typename Test>
bool FindRow(TADOTable& set, const Condition& condition, Test test) {
  behaviors::OpenIfClosed(set);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) set.Requery();
    for (bool found = set.FindFirst(condition); found; found = set.FindNext(condition))
      if (test()) return true;
  }
  return false;
}

bool FindId(TADOTable& models, int id) {
  return FindRow(models, Condition::Eq("id", id), [] { return true; });
}

// The name whole and in its letter case: the database's own comparison ignores case.
bool FindExactName(TADOTable& models, std::string_view name) {
  return FindRow(models, Condition::Eq("Name", std::string(name)),
                 [&models, name] { return models.GetText("Name") == name; });
}

std::uint8_t DeviceTypeOf(const TADOTable& models) {
  return behaviors::Narrow<std::uint8_t>(models.GetLong("Internal Type"));
}

// The model's rows of the pins set in selection order, each read into a new pin, into
// `read`; the set is left filtered on the model.
void ReadPinRows(TADOTable& pins, int modelId, std::vector<std::unique_ptr<CBehPin>>& read,
                 bool& noAlias) {
  behaviors::SelectWhere(pins, Condition::Eq("parentID", modelId));
  for (; !pins.IsEOF(); pins.MoveNext()) {
    if (pins.GetLong("parentID") != modelId) break;
    auto pin = std::make_unique<CBehPin>();
    pin->ReadFromTable(pins, noAlias);
    read.push_back(std::move(pin));
  }
}

}  // namespace

void CBehavior::RestorePinsFromTable(int modelId) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& pins = module->ADOTableSimModelPins;
  std::vector<std::unique_ptr<CBehPin>> read;
  bool noAlias = false;
  try {
    ReadPinRows(pins, modelId, read, noAlias);
    behaviors::SelectWhere(pins, Condition());
  } catch (const std::exception&) {
    BehaviorDBShowError(kPinsFromTableFailed, "Error");
  }
  for (auto& pin : read) {
    const int ordinal = pin->m_ordinal;
    PutPin(ordinal, pin.release());
  }
  MakePinNamesUnique();
}

bool CBehavior::RestorePins(int modelId, bool& noAlias) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  std::vector<std::unique_ptr<CBehPin>> read;
  bool ok = true;
  try {
    ReadPinRows(module->ADOTableSimModelPins, modelId, read, noAlias);
  } catch (const std::exception&) {
    BehaviorDBShowError(kPinsFailed, "Error");
    ok = false;
  }
  for (auto& pin : read) {
    const int ordinal = pin->m_ordinal;
    PutPin(ordinal, pin.release());
  }
  return ok;
}

void CBehavior::RestorePinsDB(std::string_view name) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& models = module->ADOTableSimModels;
  int id = 0;
  try {
    if (!FindExactName(models, name)) {
      BehaviorDBShowError(kNoModelForPins, "Error");
      return;
    }
    id = ToInt32(models.GetLong("id"));
  } catch (const std::exception&) {
    BehaviorDBShowError(kNoModelForPins, "Error");
    return;
  }
  m_modelDbId = id;
  RestorePinsFromTable(id);
}

bool CBehavior::RestoreDB(int modelId, bool) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  TADOTable& models = module->ADOTableSimModels;
  try {
    if (!FindId(models, modelId)) {
      BehaviorDBShowError(kNoSimulationModel, "Error");
      return false;
    }
    m_title = models.GetText("Name");
    m_modelName = m_title;
    m_modelDbId = ToInt32(models.GetLong("id"));
    m_deviceType = DeviceTypeOf(models);
    m_description = models.GetText("description");
    m_manufacturerId = ToInt32(models.GetLong("manufacturerID"));
    m_categoryId = ToInt32(models.GetLong("categoryID"));
    if (std::optional<CString> name = module->ManufacturerName(m_manufacturerId))
      m_manufacturer = *name;
    if (std::optional<CString> name = module->CategoryName(m_categoryId)) m_category = *name;
    bool noAlias = false;
    const bool pinsRead = RestorePins(m_modelDbId, noAlias);
    SetDefaultPinClasses();
    m_modelClass = static_cast<std::uint8_t>(ModelClassOfDeviceType(m_deviceType));
    SetDeviceDescriptor(m_deviceType);
    if (noAlias) RebuildPinsFromModel();
    return pinsRead;
  } catch (const std::exception&) {
    BehaviorDBShowError(kBehaviorDBRestoreFailed, "error");
    return false;
  }
}

int CBehavior::RestoreDBNamed(std::string_view name, bool alreadyPositioned) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return 0;
  TADOTable& models = module->ADOTableSimModels;
  try {
    behaviors::OpenIfClosed(models);
    if (!alreadyPositioned && !FindExactName(models, name)) {
      BehaviorDBShowError(kNoNamedSimulationModel, "Error");
      return 0;
    }
    m_title = models.GetText("Name");
    m_modelName = m_title;
    m_modelDbId = ToInt32(models.GetLong("id"));
    m_deviceType = DeviceTypeOf(models);
    m_modelClass = static_cast<std::uint8_t>(ModelClassOfDeviceType(m_deviceType));
    bool noAlias = false;
    const bool pinsRead = RestorePins(m_modelDbId, noAlias);
    if (noAlias) RebuildPinsFromModel();
    SetDeviceDescriptor(m_deviceType);
    return pinsRead ? 1 : 0;
  } catch (const std::exception&) {
    BehaviorDBShowError(kNamedRestoreFailed, "error");
    return 0;
  }
}

}  // namespace zantrax
