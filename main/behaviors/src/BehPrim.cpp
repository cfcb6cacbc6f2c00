/*
 * Joins a primitive circuit device to its descriptor table, its list of values and an optional
 * process model, and carries that state between the database, copies and instance text. The values
 * stand in the order of the settable table entries, so a value index is not a table position and
 * has to be converted. The order of a restore follows from this: the descriptor must be known
 * before ResetParameters builds the values, and RestoreParams then overwrites them with the stored
 * ones. The process model is shared between behaviours by reference count. Exceptions during a
 * restore end in a message box here and do not reach the caller.
 */
#include "zantrax/behaviors/BehPrim.h"

#include <exception>
#include <string>

#include "ModelTables.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/ParamDescriptor.h"

namespace zantrax {

namespace {

using platform::db::Condition;

constexpr const char* kRestoreParamsFailed = "exception in CPrimitiveBehavior::RestoreParams";
constexpr const char* kNoPrimitiveModel = "Problem restoring Primitive Simulation Model.";
constexpr const char* kNoPrimitiveModelToLocate = "Problem restoring primitive simulation model.";
constexpr const char* kRestoreFailed = "exception in CPrimitiveBehavior::RestoreDB(long ownerID)";
constexpr const char* kRestoreProcessFailed = "Error in CPrimitiveBehavior::RestoreProcess";
constexpr const char* kIgnoredWithoutModel = "Parameter %s ignored because no model specified";
constexpr const char* kNoDeviceInfo = "DEVINFO WAS EMPTY";
// A description longer than this is cut to its first kCutParamDescription characters and "...".
constexpr std::size_t kLongestParamDescription = 30;
constexpr std::size_t kCutParamDescription = 25;

// The required flag is what makes RestoreDB create a default model when the row names none.
struct ModelFlags {
  bool available;
  bool required;
};

// The flags of a behaviour restored from the database; codes not named allow no model.
ModelFlags FlagsOfCode(int code) {
  switch (code) {
    case 4:
    case 5:
    case 10:
      return {true, false};
    case 6:
    case 26:
    case 27:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 37:
    case 40:
    case 72:
    case 73:
      return {true, true};
    default:
      // Together with 72 and 73 in the list above, the whole range 66 to 73 requires a model.
      if (code >= 66 && code <= 71) return {true, true};
      return {false, false};
  }
}

// The default process model of a device type: its name and model class number.
struct DefaultModel {
  int deviceType;
  const char* name;
  int modelClass;  // -1: no model type
};

// A type without a row here, such as 31, gets no default model even where its flags require one;
// CreateDefaultModel then returns null.
constexpr DefaultModel kDefaultModels[] = {
    {4, "model_res", 0},      {5, "model_cap", 1},        {6, "model_diode", 2},
    {10, "model_ind", 19},    {26, "model_bjt", 3},       {27, "model_mos", 6},
    {30, "model_jfet", 4},    {32, "model_mes", 11},      {33, "model_switch", 13},
    {34, "model_cswitch", 12}, {37, "model_ltra", 14},    {38, "model_tra", 15},
    {40, "model_urc", 16},    {72, "model_bsim4", -1},    {73, "model_bsim3soi", -1},
};

void ShowPrimitiveError(const char* text, const char* caption) {
  platform::ShowMessage(text, caption, platform::Buttons::Ok, platform::Icon::Error);
}

// Values are compared position by position. Two null entries count as equal, a null against a
// value as a difference.
bool ValuesDiffer(const CBehavior::ValueList& mine, const CBehavior::ValueList& theirs) {
  if (mine.size() != theirs.size()) return true;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    const CValue* a = mine[k].get();
    const CValue* b = theirs[k].get();
    if (!a || !b) {
      if (a != b) return true;
      continue;
    }
    if (a->Differs(*b)) return true;
  }
  return false;
}

// The row of "PrimSimModels" whose parentID is the owner, the set on it; false when none.
bool LocatePrimSimModel(TADOTable& set, int ownerID) {
  behaviors::OpenIfClosed(set);
  return set.FindFirst(Condition::Eq("parentID", ownerID));
}

}  // namespace

// CopyFrom releases the model it finds in m_processModel, so the base constructor has to leave
// either null there or a model this object holds a reference to.
CPrimitiveBehavior::CPrimitiveBehavior(const CPrimitiveBehavior& source) : CBehavior(source) {
  CopyFrom(source);
}

// Gives back the one reference this object holds; other behaviours sharing the model keep theirs.
CPrimitiveBehavior::~CPrimitiveBehavior() {
  if (m_processModel) m_processModel->Release();
  m_processModel = nullptr;
}

void CPrimitiveBehavior::SendToProject(CCircuitProject& project) {
  if (m_processModel) m_processModel->SendToProject(project);
}

void CPrimitiveBehavior::SendToControl(SchematicControl& control) {
  if (m_processModel) m_processModel->SendToControl(control);
}

// The model's text comes before the common properties, and the tail goes in just before the
// closing parenthesis. A model that is asked for but not present is left out without notice.
CString CPrimitiveBehavior::Block(std::string_view keyword, bool withModel,
                                  std::string_view tail) {
  CString text = "(" + std::string(keyword) + " ";
  if (withModel && m_processModel) text += m_processModel->WriteFullText();
  text += WriteCommonText();
  text += std::string(tail);
  text += ")\n";
  return text;
}

CString CPrimitiveBehavior::WriteText() { return Block("PrimitiveBehavior", false, {}); }

CString CPrimitiveBehavior::WriteTextWithModel() { return Block("PrimitiveBehavior", true, {}); }

// The flags are cleared first, so an unknown type ends with both false while the earlier
// descriptor stays in place. The values are not rebuilt: they follow the new table only after
// ResetParameters.
void CPrimitiveBehavior::SetDeviceDescriptor(int deviceType) {
  m_modelAvailable = false;
  m_modelRequired = false;
  const common::DeviceRecord* record = DeviceRecordOfType(deviceType);
  if (!record) return;
  m_deviceDescriptor = record;
  const ModelFlags flags = FlagsOfCode(deviceType);
  m_modelAvailable = flags.available;
  m_modelRequired = flags.required;
}

// Brings the pins into terminal order by swapping. With terminals c, b, e and pins e, b, c, the
// first step swaps slots 0 and 2 and the other slots then match. A terminal that no pin is named
// after leaves its slot as it is.
void CPrimitiveBehavior::OrderPinsByDescriptor() {
  if (!m_deviceDescriptor) return;
  const common::TerminalNames terminals = m_deviceDescriptor->terminals;
  for (std::size_t i = 0; i < terminals.size() && i < m_pins.size(); ++i) {
    const CBehPin* at = m_pins[i];
    if (at && platform::IEquals(at->m_name, terminals[i])) continue;
    // The search starts at 0, not at i + 1, because an earlier slot whose own terminal has no pin
    // may hold the wanted one. With terminals a, b and pins b, x, slot 0 keeps b at first, and
    // slot 1 then fetches it from there.
    for (std::size_t j = 0; j < static_cast<std::size_t>(GetPinCount()) && j < m_pins.size();
         ++j) {
      const CBehPin* pin = m_pins[j];
      if (pin && platform::IEquals(pin->m_name, terminals[i])) {
        std::swap(m_pins[i], m_pins[j]);
        break;
      }
    }
  }
}

CBehavior& CPrimitiveBehavior::Assign(const CBehavior& source) {
  CopyFrom(source);
  return *this;
}

// Values are copied into new objects, so later edits do not reach the source, while the descriptor
// and the process model are shared.
void CPrimitiveBehavior::CopyFrom(const CBehavior& source) {
  if (&source == this) return;
  // CopyBase drops the pointer without releasing it: the own model is released here.
  CPrimitiveModel* held = m_processModel;
  CopyBase(source);
  m_part = source.m_part;
  m_deviceDescriptor = source.m_deviceDescriptor;
  m_title = source.m_title;
  m_deviceType = source.m_deviceType;
  m_values.clear();
  for (const auto& value : source.m_values)
    if (value) m_values.push_back(std::make_unique<CValue>(*value));
  m_spare11 = source.m_spare11;
  // The new model is retained before the old one is released, because both can be the same object
  // and releasing first could destroy it.
  if (source.m_processModel) source.m_processModel->Retain();
  if (held) held->Release();
  m_processModel = source.m_processModel;
  m_modelRequired = source.m_modelRequired;
  m_modelAvailable = source.m_modelAvailable;
  // These two fields are reached through the primitive type; a source of another kind leaves them
  // unchanged here.
  if (const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(&source)) {
    m_spiceModelID = primitive->m_spiceModelID;
    m_processRestored = primitive->m_processRestored;
  }
}

// The models are compared only when this behaviour has one. A model that just the other side has
// does not count as a difference, so the answer can depend on which side is asked.
bool CPrimitiveBehavior::Differs(const CBehavior& other) const {
  if (m_deviceType != other.m_deviceType) return true;
  if (ValuesDiffer(m_values, other.m_values)) return true;
  if (m_processModel)
    return !other.m_processModel || m_processModel->Differs(*other.m_processModel);
  return false;
}

// Unlike Differs, this compares the model by its type and values against those of the template's
// model, not model against model.
bool CPrimitiveBehavior::DiffersFromTemplate(const CBehavior& templ) const {
  if (m_deviceType != templ.m_deviceType) return true;
  if (ValuesDiffer(m_values, templ.m_values)) return true;
  if (m_processModel) {
    const CPrimitiveModel* model = templ.m_processModel;
    return !model || m_processModel->DiffersFromTemplate(model->m_modelType, model->m_values);
  }
  return false;
}

void CPrimitiveBehavior::BuildDefaultValues() { ResetParameters(); }

CString CPrimitiveBehavior::GetInstanceText() { return GetInstanceText(true); }

bool CPrimitiveBehavior::RestoreDBById(int modelId, bool flag) {
  // RestoreParams selects its rows by m_modelClass, so the class is cleared before the restore
  // begins.
  m_modelClass = 0;
  return RestoreDB(modelId, flag);
}

int CPrimitiveBehavior::RestoreDBByName(std::string_view, bool) {
  return behaviors::ConnectedModule() ? 1 : 0;
}

bool CPrimitiveBehavior::RestoreDB(int modelId, bool flag) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  try {
    TADOTable& rows = module->ADOTablePrimSimModels;
    if (!LocatePrimSimModel(rows, modelId)) {
      ShowPrimitiveError(kNoPrimitiveModel, "Error");
      return false;
    }
    // Two keys are in play: modelId is the parentID of this row, while the row's own id is the
    // owner of the parameter rows and goes to RestoreParams.
    m_rowId = behaviors::ToInt32(rows.GetLong("id"));
    m_modelDbId = modelId;
    m_spiceModelID = behaviors::ToInt32(rows.GetLong("SpiceModelID"));
    const bool restored = CBehavior::RestoreDB(modelId, flag);
    // Has to run before RestoreParams, which only fills values that exist and adds none.
    ResetParameters();
    RestoreParams(m_rowId);
    // A negative SpiceModelID stands for no stored model. The old model is dropped, and a default
    // takes its place only where a model is required.
    if (m_spiceModelID < 0) {
      if (m_processModel) m_processModel->Release();
      m_processModel = nullptr;
      if (m_modelRequired) {
        m_processModel = CreateDefaultModel(m_deviceType);
        // CreateDefaultModel returns a model nobody holds, so the reference that the destructor
        // gives back is taken here.
        if (m_processModel) m_processModel->Retain();
      }
    } else {
      // The SpiceModelID was read from the row above, so there is no need to locate the row again.
      RestoreProcess(false);
    }
    m_modelClass = 0;
    // The result is that of the base restore. RestoreParams and RestoreProcess catch their own
    // exceptions, and a failure there does not change it.
    return restored;
  } catch (const std::exception&) {
    ShowPrimitiveError(kRestoreFailed, "error");
    return false;
  }
}

// Builds keyword, description and value separated by tabs, and both fills and returns the caller's
// string. It stays empty without a descriptor or when the index has no settable entry.
CString CPrimitiveBehavior::GetParamLine(CString& line, int index) {
  line.clear();
  if (!m_deviceDescriptor) return line;
  const int position = TablePositionOfValue(index);
  if (position < 0) return line;
  const common::DeviceParam& entry =
      m_deviceDescriptor->params[static_cast<std::size_t>(position)];
  std::string description(entry.description);
  // A description of 30 characters stays whole; one of 31 becomes 25 characters and three dots, 28
  // in all.
  if (description.size() > kLongestParamDescription) {
    description.resize(kCutParamDescription);
    description += "...";
  }
  const CValue* value = index >= 0 && index < static_cast<int>(m_values.size())
                            ? m_values[static_cast<std::size_t>(index)].get()
                            : nullptr;
  // "?" marks a missing value object, "x" a value that exists but was not given, such as an
  // untouched default.
  const std::string valueText = !value ? "?" : value->m_given ? std::string(value->m_text) : "x";
  line = std::string(entry.keyword) + "\t" + description + "\t" + valueText;
  return line;
}

int CPrimitiveBehavior::RestoreDBPlain(int) { return 0; }

// Discards the present values, and any pointer into them, then makes one value for each settable
// entry. If entries 0 and 2 are settable and entry 1 is not, values 0 and 1 belong to table
// positions 0 and 2.
void CPrimitiveBehavior::ResetParameters() {
  m_values.clear();
  if (!m_deviceDescriptor) return;
  for (const common::DeviceParam& entry : m_deviceDescriptor->params) {
    if (!entry.IsSettable()) continue;
    auto value = std::make_unique<CValue>();
    value->m_type = static_cast<int>(entry.ValueType());
    value->SetText(entry.defaultText);
    // Cleared after SetText, so that the default text does not count as given; the instance text
    // writes given values only.
    value->m_given = false;
    value->m_paramIndex = entry.id;
    m_values.push_back(std::move(value));
  }
}

void CPrimitiveBehavior::RestoreParams(int ownerID) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  // Two model classes look up their rows under class 0.
  const int modelClass =
      m_modelClass == kModelClassParamMacro || m_modelClass == 12 ? 0 : m_modelClass;
  TADOTable& set = module->ADOTableParamValues2;
  try {
    behaviors::SelectWhere(set, Condition::Eq("ownerID", ownerID) &&
                                    Condition::Eq("modelClass", modelClass));
    for (; !set.IsEOF(); set.MoveNext()) {
      const std::int64_t index = set.GetLong("arrayIndex");
      const std::int64_t paramID = set.GetLong("paramID");
      const CString text = set.GetText("stringVal");
      const int valueType = static_cast<int>(behaviors::ToInt32(set.GetLong("valueType")));
      CValue* atIndex = index >= 0 && index < static_cast<std::int64_t>(m_values.size())
                            ? m_values[static_cast<std::size_t>(index)].get()
                            : nullptr;
      // The stored index is only a hint and is trusted when the value there has the row's
      // parameter id. Otherwise the list is searched by id, so a row still finds its value after
      // the table order has changed.
      if (atIndex && atIndex->m_paramIndex == paramID) {
        // A string keeps its type where the row says parse tree.
        if (!(atIndex->m_type == kTypeString && valueType == kTypeParseTree))
          atIndex->m_type = valueType;
        atIndex->m_real = set.GetDouble("floatVal");
        atIndex->SetText(text);
        continue;
      }
      // On this path the row's type is taken as it is, the numbers are zeroed and only the text
      // carries the value. An id that no value has is passed over.
      for (auto& v : m_values)
        if (v && v->m_paramIndex == paramID) {
          v->m_type = valueType;
          v->m_real = 0;
          v->m_integer = 0;
          v->SetText(text);
        }
    }
    // The table belongs to the shared module and outlives this call, so the owner's condition is
    // replaced by an empty one.
    behaviors::SelectWhere(set, Condition());
  } catch (const std::exception&) {
    ShowPrimitiveError(kRestoreParamsFailed, "error");
  }
}

int CPrimitiveBehavior::TablePositionOfValue(int k) const {
  if (!m_deviceDescriptor || k < 0) return -1;
  return common::NthSettable(m_deviceDescriptor->params, k);
}

// Counts the settable entries up to and including position i, less one. With entries settable, not
// settable, settable, positions 0, 1, 2 give 0, 0, 1: a position that is not settable yields the
// value before it, or -1 if there is none.
int CPrimitiveBehavior::ValueIndexOfPosition(int i) const {
  if (!m_deviceDescriptor) return -1;
  const common::ParamTable params = m_deviceDescriptor->params;
  int count = 0;
  for (int p = 0; p <= i && p < static_cast<int>(params.size()); ++p)
    if (params[static_cast<std::size_t>(p)].IsSettable()) ++count;
  return count - 1;
}

// Finds the value by its place among the settable entries, not by the id stored in the value. The
// pointer still belongs to m_values and ends with the next ResetParameters or CopyFrom. An unknown
// id gives null.
CValue* CPrimitiveBehavior::ValueOfParamId(int id) const {
  if (!m_deviceDescriptor) return nullptr;
  const common::ParamTable params = m_deviceDescriptor->params;
  int k = -1;
  for (const common::DeviceParam& entry : params) {
    if (!entry.IsSettable()) continue;
    ++k;
    if (entry.id != id) continue;
    ZX_ASSERT(k < static_cast<int>(m_values.size()));
    if (k >= static_cast<int>(m_values.size())) return nullptr;
    return m_values[static_cast<std::size_t>(k)].get();
  }
  return nullptr;
}

bool CPrimitiveBehavior::CopyValueOfParamId(int id, CValue& out) const {
  const CValue* value = ValueOfParamId(id);
  ZX_ASSERT(value != nullptr);
  if (!value) return false;
  out = *value;
  return true;
}

// With locate set, the SpiceModelID is read afresh from the row of m_modelDbId; otherwise the one
// already held is used. The returned pointer carries no extra reference for the caller.
CPrimitiveModel* CPrimitiveBehavior::RestoreProcess(bool locate) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return nullptr;
  try {
    if (locate) {
      TADOTable& rows = module->ADOTablePrimSimModels;
      if (!LocatePrimSimModel(rows, m_modelDbId)) {
        ShowPrimitiveError(kNoPrimitiveModelToLocate, "Error");
        return nullptr;
      }
      m_spiceModelID = behaviors::ToInt32(rows.GetLong("SpiceModelID"));
    }
    if (m_processModel) m_processModel->Release();
    m_processModel = nullptr;
    if (m_spiceModelID >= 0) {
      auto* model = new CPrimitiveModel;
      // The model is retained and stored before it is read, so if RestoreDB throws, the member
      // still owns it and the handler can return it.
      model->Retain();
      m_processModel = model;
      model->RestoreDB(m_spiceModelID, false);
      m_processRestored = 1;
    }
    return m_processModel;
  } catch (const std::exception&) {
    ShowPrimitiveError(kRestoreProcessFailed, "error");
    return m_processModel;
  }
}

// The model comes back without a reference. Type 26, for example, gives "model_bjt" with model
// type 3, while 72 and 73 carry -1 and get just a device class and a name.
CPrimitiveModel* CPrimitiveBehavior::CreateDefaultModel(int deviceType) {
  for (const DefaultModel& row : kDefaultModels) {
    if (row.deviceType != deviceType) continue;
    auto* model = new CPrimitiveModel;
    model->m_deviceClass = static_cast<std::int16_t>(deviceType);
    model->m_name = row.name;
    if (row.modelClass >= 0) {
      model->m_modelType = static_cast<std::int16_t>(row.modelClass);
      model->RestoreModelInfo();
      model->ResetValues();
    }
    return model;
  }
  return nullptr;
}

// Builds a separate list and leaves m_pins alone. Number and ordinal are both the terminal's index
// from 0, and each pin points back to this behaviour, which therefore has to outlive it.
std::vector<std::unique_ptr<CBehPin>> CPrimitiveBehavior::BuildPinsFromDeviceInfo() {
  std::vector<std::unique_ptr<CBehPin>> pins;
  if (!m_deviceDescriptor) return pins;
  const common::TerminalNames terminals = m_deviceDescriptor->terminals;
  for (std::size_t i = 0; i < terminals.size(); ++i) {
    const int at = static_cast<int>(i);
    auto pin = std::make_unique<CBehPin>(terminals[i], at, m_modelDbId, at);
    pin->m_owner = this;
    pins.push_back(std::move(pin));
  }
  return pins;
}

// Writes given values in two passes with the model name between them: first principal and "ic"
// values, then the rest. A principal value is written only without a model, the rest only with
// one, and "ic" in both cases.
CString CPrimitiveBehavior::GetInstanceParameterText(bool engineForm) {
  CString text;
  if (!m_deviceDescriptor) return text;
  const common::ParamTable params = m_deviceDescriptor->params;
  // The entry of each value, null where the value has none.
  std::vector<const common::DeviceParam*> entries(m_values.size(), nullptr);
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    const int position = TablePositionOfValue(static_cast<int>(k));
    if (position >= 0) entries[k] = &params[static_cast<std::size_t>(position)];
  }
  const auto isIc = [](const common::DeviceParam& e) { return e.keyword == "ic"; };
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    const CValue* value = m_values[k].get();
    const common::DeviceParam* entry = entries[k];
    if (!value || !entry || !value->m_given) continue;
    if (entry->flags & common::kParamPrincipal) {
      if (!m_processModel) text += value->GetInstanceSpiceText(entry->keyword, engineForm);
    } else if (isIc(*entry)) {
      text += value->GetSpiceText(entry->keyword, engineForm);
    }
  }
  if (m_processModel) text += m_processModel->GetName() + " ";
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    const CValue* value = m_values[k].get();
    const common::DeviceParam* entry = entries[k];
    if (!value || !entry || !value->m_given) continue;
    if ((entry->flags & common::kParamPrincipal) || isIc(*entry)) continue;
    if (m_processModel) {
      text += value->GetSpiceText(entry->keyword, engineForm);
    } else {
      // The value is left out of the text, and the user sees one warning for each such value.
      CString message;
      message.Format(kIgnoredWithoutModel, std::string(entry->keyword).c_str());
      platform::ShowMessage(message, "warning", platform::Buttons::Ok, platform::Icon::Warning);
    }
  }
  return text;
}

// The plain form: title, terminals, model name, then the given values in table order. Principal
// and "ic" values get no special place, and no warning is shown when the model is missing.
CString CPrimitiveBehavior::GetInstanceText(bool engineForm) {
  if (!m_deviceDescriptor) return kNoDeviceInfo;
  CString text = m_title;
  for (std::string_view terminal : m_deviceDescriptor->terminals)
    text += " " + std::string(terminal) + " ";
  if (m_processModel) text += m_processModel->GetName() + " ";
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    const CValue* value = m_values[k].get();
    const int position = TablePositionOfValue(static_cast<int>(k));
    if (!value || position < 0 || !value->m_given) continue;
    text += value->GetSpiceText(m_deviceDescriptor->params[static_cast<std::size_t>(position)].keyword,
                                engineForm);
  }
  return text;
}

}  // namespace zantrax
