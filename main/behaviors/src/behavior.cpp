#include "zantrax/behaviors/behavior.h"

#include <charconv>
#include <set>
#include <string>

#include "platform/Assert.h"
#include "platform/Text.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/Chg_str.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/core/scan.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zantrax {

namespace {

// Far beyond any model's terminal count: an ordinal past it (or below 0), which only a damaged
// database row holds, places no pin rather than a list of that many positions.
constexpr int kMaxPinPosition = 65535;

CString Underscored(CString text) {
  text.Replace(' ', '_');
  return text;
}

CString TrimmedRight(CString text) {
  text.TrimRight();
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The name's number when it is all digits and fits, else -1.
std::int32_t PinNumberOf(std::string_view name) {
  if (!AllDigits(name)) return -1;
  std::int32_t number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc() && end == name.data() + name.size() ? number : -1;
}

// The keyword of a model value in its type's list; null for a value outside the list.
const CString* ModelKeyword(const CPrimitiveModel& model, const CValue& value) {
  const CParmDefn* definition = model.m_modelInfo->m_paramList.Get(value.m_paramIndex);
  ZX_ASSERT(definition != nullptr);
  return definition ? &definition->m_name : nullptr;
}

}  // namespace

CBehavior::CBehavior(const CBehavior& source) : CElementInList(source) { CopyBase(source); }

CBehavior::~CBehavior() { DeletePins(); }

void CBehavior::DeletePins() {
  for (CBehPin* pin : m_pins) delete pin;
  m_pins.clear();
}

void CBehavior::SendToProject(CCircuitProject&) {}
void CBehavior::SendToControl(SchematicControl&) {}
CString CBehavior::WriteText() { return {}; }
CString CBehavior::WriteTextWithModel() { return WriteText(); }
bool CBehavior::RenameSubcktLine(const CString&, CString&, bool, const CString&, const CString&) {
  return false;
}
CString CBehavior::GetValueText() const { return {}; }

void CBehavior::SetParamByName(std::string_view name, std::string_view valueText) {
  if (m_deviceDescriptor)
    for (std::size_t k = 0; k < m_values.size(); ++k) {
      const int entry = common::NthSettable(m_deviceDescriptor->params, static_cast<int>(k));
      if (m_values[k] && entry >= 0 &&
          platform::IEquals(m_deviceDescriptor->params[static_cast<std::size_t>(entry)].keyword,
                            name))
        m_values[k]->SetText(valueText);
    }
  if (!m_processModel || !m_processModel->m_modelInfo) return;
  for (const auto& value : m_processModel->m_values) {
    if (!value) continue;
    const CString* keyword = ModelKeyword(*m_processModel, *value);
    if (keyword && platform::IEquals(*keyword, name)) value->SetText(valueText);
  }
}

CValue* CBehavior::GetParamByName(std::string_view name) const {
  if (!m_deviceDescriptor) return nullptr;
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    const int entry = common::NthSettable(m_deviceDescriptor->params, static_cast<int>(k));
    if (m_values[k] && entry >= 0 &&
        platform::IEquals(m_deviceDescriptor->params[static_cast<std::size_t>(entry)].keyword,
                          name))
      return m_values[k].get();
  }
  if (!m_processModel || !m_processModel->m_modelInfo) return nullptr;
  for (const auto& value : m_processModel->m_values) {
    if (!value) continue;
    const CString* keyword = ModelKeyword(*m_processModel, *value);
    if (keyword && platform::IEquals(*keyword, name)) return value.get();
  }
  return nullptr;
}

CString CBehavior::GetSubcktText(bool) { return {}; }

void CBehavior::SetDefaultPinClasses() {
  for (CBehPin* pin : m_pins)
    if (pin && pin->m_class == 0) pin->m_class = 1;
}

void CBehavior::SetRefName(std::string_view name) {
  m_refName = name;
  m_refRoot = name;
}

void CBehavior::SetPinOwners() {
  for (CBehPin* pin : m_pins)
    if (pin) pin->m_owner = this;
}

void CBehavior::Rename(const CString&, const CString&) {}

void CBehavior::MakePinNamesUnique() {
  std::set<std::string> taken;  // lower case
  const auto isTaken = [&taken](const CString& text) {
    return taken.count(platform::AsciiLower(text)) > 0;
  };
  for (CBehPin* pin : m_pins) {
    if (!pin) continue;
    if (pin->m_name.empty()) pin->m_name = pin->m_alias;
    const CString name = pin->m_name;
    const CString alias = pin->m_alias;
    for (int counter = 0;; ++counter) {
      const bool nameTaken = isTaken(pin->m_name);
      const bool aliasTaken = isTaken(pin->m_alias);
      if (!nameTaken && !aliasTaken) break;
      if (nameTaken) pin->m_name = name + "_" + std::to_string(counter);
      if (aliasTaken) pin->m_alias = alias + "_" + std::to_string(counter);
    }
    taken.insert(platform::AsciiLower(pin->m_name));
    taken.insert(platform::AsciiLower(pin->m_alias));
  }
}

void CBehavior::OrderPinsByDescriptor() {}

void CBehavior::SetTerminalExtra(std::string_view) {}
void CBehavior::CopyControlFrom(const CBehavior&) {}

bool CBehavior::FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) {
  const CString name = GetSpiceName();
  for (CBehavior* b : list)
    if (b && platform::IEquals(b->GetSpiceName(), name)) {
      out = b;
      return true;
    }
  out = nullptr;
  return false;
}

bool CBehavior::FindOtherSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) {
  const CString name = GetSpiceName();
  for (CBehavior* b : list)
    if (b && b != this && platform::IEquals(b->GetSpiceName(), name)) {
      out = b;
      return true;
    }
  out = nullptr;
  return false;
}

bool CBehavior::FindPartWithSameModel(const BehaviorPart* part,
                                      const std::vector<BehaviorPart*>& parts, CBehavior*& out) {
  for (const BehaviorPart* other : parts) {
    if (!other || other == part) continue;
    CBehavior* b = other->GetBehavior();
    if (b && (b == this || platform::IEquals(b->m_modelName, m_modelName))) {
      out = b;
      return true;
    }
  }
  out = nullptr;
  return false;
}

CString CBehavior::GetPinName(int index) const {
  if (index < 0) return {};
  // A kind may count its pins otherwise (a subcircuit by its pin names): beyond the list there
  // is no pin to read.
  if (index < GetPinCount()) {
    if (static_cast<std::size_t>(index) >= m_pins.size()) return {};
    const CBehPin* pin = m_pins[static_cast<std::size_t>(index)];
    return pin ? TrimmedRight(pin->m_name) : CString();
  }
  if (m_deviceDescriptor && static_cast<std::size_t>(index) < m_deviceDescriptor->terminals.size())
    return TrimmedRight(CString(m_deviceDescriptor->terminals[static_cast<std::size_t>(index)]));
  return {};
}

CString CBehavior::GetPinAlias(int index) const {
  if (index < 0 || index >= GetPinCount() || static_cast<std::size_t>(index) >= m_pins.size())
    return {};
  const CBehPin* pin = m_pins[static_cast<std::size_t>(index)];
  return pin ? TrimmedRight(pin->m_alias) : CString();
}

std::uint8_t CBehavior::GetModelClass() const {
  return static_cast<std::uint8_t>(ModelClassOfDeviceType(GetDeviceType()));
}

void CBehavior::SetDeviceDescriptor(int) {
  m_modelAvailable = false;
  m_modelRequired = false;
  m_deviceDescriptor = nullptr;
}

CBehavior& CBehavior::Assign(const CBehavior& source) {
  CopyBase(source);
  return *this;
}

void CBehavior::CopyFrom(const CBehavior& source) { Assign(source); }

void CBehavior::CopyBase(const CBehavior& source) {
  if (&source == this) return;
  m_passwordProtected = source.m_passwordProtected;
  m_spare7 = source.m_spare7;
  m_spare8 = source.m_spare8;
  m_spare3 = source.m_spare3;
  m_refName = source.m_refName;
  m_refRoot = source.m_refRoot;
  m_spare5 = source.m_spare5;
  m_category = source.m_category;
  m_categoryId = source.m_categoryId;
  m_manufacturer = source.m_manufacturer;
  m_manufacturerId = source.m_manufacturerId;
  m_modelClass = source.m_modelClass;
  m_modelRequired = source.m_modelRequired;
  m_modelAvailable = source.m_modelAvailable;
  m_description = source.m_description;
  m_deviceType = source.m_deviceType;
  m_deviceDescriptor = source.m_deviceDescriptor;
  m_modelName = source.m_modelName;
  m_spare10 = source.m_spare10;
  m_part = source.m_part;
  m_ownerTag = source.m_ownerTag;
  m_spare6 = source.m_spare6;
  m_processModel = nullptr;

  DeletePins();
  m_pinNames.clear();
  m_shortNames.clear();
  m_values.clear();
  for (std::size_t i = 0; i < source.m_pins.size(); ++i)
    if (const CBehPin* pin = source.m_pins[i]) PutPin(static_cast<int>(i), pin->Clone());
  if (source.m_pinNames.empty()) {
    for (const CBehPin* pin : m_pins)
      if (pin && pin->m_active) m_pinNames.push_back(pin->m_name);
  } else {
    m_pinNames = source.m_pinNames;
  }

  m_spare11 = source.m_spare11;
  m_spare4 = source.m_spare4;
  m_title = source.m_title;
  m_originalTitle = source.m_title;
  m_spare9 = source.m_spare9;
  m_useFaults = source.m_useFaults;
  m_spare2 = source.m_spare2;
  m_shortNames = source.m_shortNames;
}

void CBehavior::SetText(std::string_view) {}
bool CBehavior::Differs(const CBehavior&) const { return false; }
bool CBehavior::DiffersFromTemplate(const CBehavior&) const { return false; }
CString CBehavior::GetSpiceName() const { return Underscored(m_title); }
void CBehavior::RebuildPins() {}
void CBehavior::BuildDefaultValues() {}
void CBehavior::AppendModelText(CChangingString&) {}
CString CBehavior::GetModelSpiceName() const { return Underscored(m_modelName); }
CString CBehavior::GetInstanceText() { return {}; }

bool CBehavior::RestoreDBById(int modelId, bool flag) { return CBehavior::RestoreDB(modelId, flag); }

int CBehavior::RestoreDBByName(std::string_view name, bool flag) {
  return RestoreDBNamed(name, flag);
}

CString CBehavior::GetParamLine(CString&, int) {
  ZX_ASSERT(!"GetParamLine of a behaviour that builds no parameter lines");
  return {};
}

void CBehavior::PutPin(int position, CBehPin* pin) {
  if (!pin) return;
  if (position < 0 || position > kMaxPinPosition) {
    pin->Release();
    return;
  }
  const auto at = static_cast<std::size_t>(position);
  if (at >= m_pins.size()) m_pins.resize(at + 1, nullptr);
  if (m_pins[at] && m_pins[at] != pin) m_pins[at]->Release();
  m_pins[at] = pin;
  pin->m_owner = this;
}

void CBehavior::TakePinRecords(const std::vector<BehPinRecord>& records) {
  for (const BehPinRecord& record : records) PutPin(record.m_ordinal, CBehPin::FromRecord(record));
}

void CBehavior::RebuildPinsFromModel() {
  std::vector<std::unique_ptr<CBehPin>> made;
  if (m_modelClass == kModelClassSubcircuit) {
    made = ReadSubcktPins(*this, GetSubcktText(false));
  } else if ((m_modelClass == kModelClassPrimitive || m_modelClass == kModelClassParamMacro) &&
             m_deviceDescriptor) {
    const common::TerminalNames terminals = m_deviceDescriptor->terminals;
    for (std::size_t i = 0; i < terminals.size(); ++i)
      made.push_back(std::make_unique<CBehPin>(terminals[i], -1, -1, static_cast<int>(i)));
  }
  if (made.empty()) return;

  for (const auto& pin : made) {
    const CBehPin* stored = nullptr;
    for (const CBehPin* old : m_pins)
      if (old && platform::IEquals(old->m_name, pin->m_name)) {
        stored = old;
        break;
      }
    if (!stored)
      for (const CBehPin* old : m_pins)
        if (old && std::to_string(old->m_number) == pin->m_name) {
          stored = old;
          break;
        }
    if (stored) {
      pin->m_dbId = stored->m_dbId;
      pin->m_active = stored->m_active;
      pin->m_alias = stored->m_alias;
      pin->m_class = stored->m_class;
      pin->m_group = stored->m_group;
      pin->m_direction = stored->m_direction;
    } else {
      pin->m_active = 1;
      pin->m_alias = pin->m_name;
    }
  }

  for (CBehPin* old : m_pins)
    if (old) old->Release();
  m_pins.clear();
  for (auto& pin : made) {
    pin->m_owner = this;
    pin->Retain();
    m_pins.push_back(pin.release());
  }
}

std::vector<std::unique_ptr<CBehPin>> ReadSubcktPins(CBehavior& behavior, std::string_view text) {
  const std::string lower = platform::AsciiLower(text);
  const int length = static_cast<int>(lower.size());
  std::vector<std::unique_ptr<CBehPin>> pins;
  int pos = 0;
  char last = '\0';
  bool found = false;
  while (pos < length && !found) found = ScanWordFromText(lower, pos, last) == ".subckt";
  if (!found) return pins;
  behavior.m_modelName = ScanWordFromText(lower, pos, last);
  // An empty token is the end of the line.
  for (CString token = ScanNameOnLine(lower, pos, last); !token.empty();
       token = ScanNameOnLine(lower, pos, last)) {
    if (token.front() == '\r') continue;
    auto pin = std::make_unique<CBehPin>(token, PinNumberOf(token), -1,
                                         static_cast<int>(pins.size()));
    pin->m_owner = &behavior;
    pins.push_back(std::move(pin));
  }
  return pins;
}

}  // namespace zantrax
