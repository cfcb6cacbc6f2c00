#include "zantrax/behaviors/BehPrim.h"

#include <exception>

#include "ModelTables.h"
#include "platform/Messages.h"
#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/ParamDescriptor.h"

namespace zantrax {

namespace {

using platform::db::Condition;

constexpr const char* kRestoreParamsFailed = "exception in CPrimitiveBehavior::RestoreParams";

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
      if (code >= 66 && code <= 71) return {true, true};
      return {false, false};
  }
}

}  // namespace

CPrimitiveBehavior::CPrimitiveBehavior(const CPrimitiveBehavior& source) : CBehavior(source) {
  CopyFrom(source);
}

CPrimitiveBehavior::~CPrimitiveBehavior() {
  if (m_processModel) m_processModel->Release();
  m_processModel = nullptr;
}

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

void CPrimitiveBehavior::CopyFrom(const CBehavior& source) {
  if (&source == this) return;
  CopyBase(source);
  m_part = source.m_part;
  m_deviceDescriptor = source.m_deviceDescriptor;
  m_title = source.m_title;
  m_deviceType = source.m_deviceType;
  m_values.clear();
  for (const auto& value : source.m_values)
    if (value) m_values.push_back(std::make_unique<CValue>(*value));
  m_spare11 = source.m_spare11;
  if (source.m_processModel) source.m_processModel->Retain();
  if (m_processModel) m_processModel->Release();
  m_processModel = source.m_processModel;
  m_modelRequired = source.m_modelRequired;
  m_modelAvailable = source.m_modelAvailable;
  if (const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(&source))
    m_spiceModelID = primitive->m_spiceModelID;
}

int CPrimitiveBehavior::RestoreDBPlain(int) { return 0; }

void CPrimitiveBehavior::RestoreParams(int ownerID) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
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
      if (atIndex && atIndex->m_paramIndex == paramID) {
        // A string keeps its type where the row says parse tree.
        if (!(atIndex->m_type == kTypeString && valueType == kTypeParseTree))
          atIndex->m_type = valueType;
        atIndex->m_real = set.GetDouble("floatVal");
        atIndex->SetText(text);
        continue;
      }
      for (auto& v : m_values)
        if (v && v->m_paramIndex == paramID) {
          v->m_type = valueType;
          v->m_real = 0;
          v->m_integer = 0;
          v->SetText(text);
        }
    }
    behaviors::SelectWhere(set, Condition());
  } catch (const std::exception&) {
    platform::ShowMessage(kRestoreParamsFailed, "error", platform::Buttons::Ok,
                          platform::Icon::Error);
  }
}

}  // namespace zantrax
