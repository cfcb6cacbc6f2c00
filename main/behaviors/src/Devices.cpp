/*
 * Gives the device behaviors their own part of three jobs: resetting defaults, copying from
 * another behavior and writing themselves as s-expression text. Copying runs from the base class
 * down, and each level takes its own fields only if a dynamic_cast shows that the source has them.
 * Writing goes through Block, which gets a keyword, a flag that separates the plain form from the
 * one with model, and a tail of kind-specific properties built by the small helpers at the top.
 * The network analyzer part also depends on a shared callback that must be installed before it can
 * report itself as an AC source.
 */
#include "zantrax/behaviors/Devices.h"

#include <string>

#include "common/SexprTokens.h"
#include "platform/Assert.h"
#include "platform/Text.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"

namespace zantrax {

namespace {

// The text goes through QuoteString, but the name is inserted as it stands and must already be a
// valid token. The separator can be changed because negNode is written with two blanks.
std::string QuotedProp(std::string_view name, std::string_view text,
                       std::string_view between = " ") {
  return "(prop " + std::string(name) + std::string(between) + common::QuoteString(text) + ")";
}

std::string NumberProp(std::string_view name, long long number) {
  return "(prop " + std::string(name) + " " + std::to_string(number) + ")";
}

// Puts nothing between name and value, unlike the two helpers above; any separator has to come
// from WriteParseTree.
std::string ValueProp(std::string_view name, const CValue& value) {
  return "(prop " + std::string(name) + std::string(value.WriteParseTree()) + ")";
}

// A string literal is never null, so its negation is false and the assertion fails on each call,
// showing the literal as its message.
void RefuseTerminalExtra() { ZX_ASSERT(!"this device kind takes no terminal extra"); }

}  // namespace

// Hands out a reference to one shared function object, so assigning to the result installs the
// callback for all users. Being a local static, it is constructed on first use, which lets other
// static initializers set it. It is empty until then.
std::function<int()>& NetworkAnalysisStage() {
  static std::function<int()> stage;
  return stage;
}

// ---- Passives.

CString CPassiveBehavior::GetValueText() const {
  bool hasId = false;
  if (m_deviceDescriptor)
    for (const common::DeviceParam& entry : m_deviceDescriptor->params)
      if (entry.IsSettable() && entry.id == 1) hasId = true;
  // The value is looked up under parameter id 1, so the descriptor must offer a settable parameter
  // with that id. The test after it still returns an empty text where the assertion does not stop
  // the program.
  ZX_ASSERT(hasId);
  if (!hasId) return {};
  const CValue* value = ValueOfParamId(1);
  // A missing value and one that was never given both read as empty text.
  return value && value->m_given ? value->m_text : CString();
}

void CPassiveBehavior::SetTerminalExtra(std::string_view) { RefuseTerminalExtra(); }

void CPassiveBehavior::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  // The pointer form of dynamic_cast yields null for another kind of behavior; then only the base
  // part has been copied and m_tempSemi keeps its value.
  if (const auto* passive = dynamic_cast<const CPassiveBehavior*>(&source))
    m_tempSemi = passive->m_tempSemi;
}

CString CResistorBehavior::WriteText() {
  return Block("ResistorBehavior", false, m_tempSemi ? "(prop IsTempDependent 1)" : "");
}

CString CResistorBehavior::WriteTextWithModel() {
  return Block("ResistorBehavior", true, m_tempSemi ? "(prop IsTempDependent 1)" : "");
}

CString CResistorBehavior::GetSubcktText(bool) {
  m_refName.TrimRight();
  return {};
}

CString CCapacitorBehavior::WriteText() {
  // The same flag that the resistor writes as "IsTempDependent 1" goes out here as "IsSemi true".
  // Names and value forms are part of the written format, so they should not be unified.
  return Block("CapacitorBehavior", false, m_tempSemi ? "(prop IsSemi true)" : "");
}

CString CCapacitorBehavior::WriteTextWithModel() {
  return Block("CapacitorBehavior", true, m_tempSemi ? "(prop IsSemi true)" : "");
}

CString CInductorBehavior::WriteText() {
  return Block("InductorBehavior", false, m_tempSemi ? "(prop IsSemi true)" : "");
}

CString CInductorBehavior::WriteTextWithModel() {
  return Block("InductorBehavior", true, m_tempSemi ? "(prop IsSemi true)" : "");
}

// ---- Controlled sources.

void CControlledSource::ResetKindDefaults() {
  // The pointer is cleared right after Release, because the model may no longer exist once this
  // hold on it is given up.
  if (m_processModel) m_processModel->Release();
  m_processModel = nullptr;
}

void CControlledSource::CopyControlFrom(const CBehavior& other) {
  // Tests for the common base, so controller and gain carry over between voltage and current
  // controlled sources.
  if (const auto* source = dynamic_cast<const CControlledSource*>(&other)) {
    m_controller = source->m_controller;
    m_gain = source->m_gain;
  }
}

void CControlledSource::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  CopyControlFrom(source);
}

CString CControlledSource::WriteText() {
  // The shared frame for controlled sources: Keyword and NodeText supply what differs by kind, and
  // NodeText comes last in the tail.
  return Block(Keyword(), false,
               QuotedProp("controller", m_controller) + " " + ValueProp("gain", m_gain) +
                   std::string(NodeText()));
}

void CVoltageControlledSource::CopyFrom(const CBehavior& source) {
  CControlledSource::CopyFrom(source);
  // Copying from a controlled source without nodes leaves posNode and negNode unchanged, while
  // controller and gain have already been taken over.
  if (const auto* other = dynamic_cast<const CVoltageControlledSource*>(&source)) {
    m_posNode = other->m_posNode;
    m_negNode = other->m_negNode;
  }
}

CString CVoltageControlledSource::NodeText() const {
  return QuotedProp("posNode", m_posNode) + " " + QuotedProp("negNode", m_negNode, "  ");
}

// ---- Switches.

void CSwitchBehavior::SetTerminalExtra(std::string_view) { RefuseTerminalExtra(); }

void CSwitchBehavior::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  if (const auto* other = dynamic_cast<const CSwitchBehavior*>(&source))
    m_controller = other->m_controller;
}

CString CSwitchBehavior::WriteText() {
  return Block("SwitchBehavior", false, QuotedProp("controller", m_controller));
}

CString CSwitchBehavior::WriteTextWithModel() {
  return Block("SwitchBehavior", true, QuotedProp("controller", m_controller));
}

CString CCSwitchBehavior::WriteText() { return Block("CSwitchBehavior", false, {}); }

CString CCSwitchBehavior::WriteTextWithModel() { return Block("CSwitchBehavior", true, {}); }

// ---- XSPICE.

void CXSpiceBehavior::ResetKindDefaults() {
  m_nBits = 1;
  m_useAsPort = 1;
  m_isHex = 0;
  m_text = "* time value";
}

void CXSpiceBehavior::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  if (const auto* other = dynamic_cast<const CXSpiceBehavior*>(&source)) {
    m_isHex = other->m_isHex;
    m_text = other->m_text;
    m_nBits = other->m_nBits;
    m_useAsPort = other->m_useAsPort;
  }
}

bool CXSpiceBehavior::FirstIdentifierIs(std::string_view word) const {
  // No model, no type information or an empty identifier list all give false. Only the first
  // identifier counts, compared without regard to case.
  const CPrimitiveModelType* type = m_processModel ? m_processModel->GetModelInfo() : nullptr;
  return type && !type->m_identifiers.empty() &&
         platform::IEquals(type->m_identifiers.front(), word);
}

bool CXSpiceBehavior::IsDigitalSource() const { return FirstIdentifierIs("d_source"); }

bool CXSpiceBehavior::IsXSpiceProbe() const { return FirstIdentifierIs("d_probe"); }

// Class 1 counts as analog and class 2 as digital; other classes and null pins are ignored.
// Classes 2, 3, 2 give true, while 2, 1 gives false. With no class 2 pin at all the answer is
// false, so this is not the opposite of HasOnlyAnalogPins: both are false for a part without pins.
bool CXSpiceBehavior::HasOnlyDigitalPins() const {
  bool digital = false;
  for (const CBehPin* pin : m_pins) {
    if (!pin) continue;
    if (pin->m_class == 1) return false;
    if (pin->m_class == 2) digital = true;
  }
  return digital;
}

bool CXSpiceBehavior::HasOnlyAnalogPins() const {
  bool analog = false;
  for (const CBehPin* pin : m_pins) {
    if (!pin) continue;
    if (pin->m_class == 2) return false;
    if (pin->m_class == 1) analog = true;
  }
  return analog;
}

CString CXSpiceBehavior::OwnText() const {
  std::string text = QuotedProp("text", m_text) + " " + NumberProp("nBits", m_nBits);
  // The two flags are written only when set; a zero shows up as a missing property. nBits is
  // written whatever its value.
  if (m_isHex) text += "(prop isHex 1)";
  if (m_useAsPort) text += "(prop useAsPort 1)";
  return text;
}

CString CXSpiceBehavior::WriteText() { return Block("XSpiceBehavior", false, OwnText()); }

CString CXSpiceBehavior::WriteTextWithModel() {
  CString tail;
  // The model text is placed in the tail by hand, ahead of the own properties, and the Block flag
  // stays false, unlike in the other WriteTextWithModel methods here.
  if (m_processModel) tail += m_processModel->WriteFullText();
  tail += OwnText();
  return Block("XSpiceBehavior", false, tail);
}

// ---- The arbitrary source.

void CASRCBehavior::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  if (const auto* other = dynamic_cast<const CASRCBehavior*>(&source))
    m_expression = other->m_expression;
}

CString CASRCBehavior::WriteText() {
  return Block("ASRCBehavior", false, QuotedProp("expression", m_expression));
}

// ---- Devices with a process model.

void CModelDeviceBehavior::SetTerminalExtra(std::string_view) { RefuseTerminalExtra(); }

// ---- The network analyzer part.

bool CNetworkAnalyzerBeh::IsACSource() const {
  const std::function<int()>& stage = NetworkAnalysisStage();
  // Calling an empty std::function throws std::bad_function_call, so an analyzer asked before a
  // callback is installed answers false instead.
  if (!stage) return false;
  // Asked once and kept, so both comparisons judge the same stage even if it changes between
  // calls.
  const int now = stage();
  return now == 0 || now == 1;
}

void CNetworkAnalyzerBeh::SetTerminalExtra(std::string_view) { RefuseTerminalExtra(); }

void CNetworkAnalyzerBeh::CopyFrom(const CBehavior& source) {
  CPrimitiveBehavior::CopyFrom(source);
  if (const auto* other = dynamic_cast<const CNetworkAnalyzerBeh*>(&source)) {
    m_mode = other->m_mode;
    m_z0 = other->m_z0;
  }
}

CString CNetworkAnalyzerBeh::WriteText() {
  return Block("NetworkAnalyzerBeh", false,
               NumberProp("mode", m_mode) + " " + ValueProp("z0", m_z0));
}

// ---- Non-linear devices.

CDataTable::CDataTable(const CDataTable& other)
    : CElementInList(other),
      m_useAbove(other.m_useAbove),
      m_useBelow(other.m_useBelow),
      m_order(other.m_order),
      m_dataText(other.m_dataText),
      m_above(other.m_above),
      m_below(other.m_below),
      m_tableTitle(other.m_tableTitle),
      m_tableId(other.m_tableId) {}

// Every new object gets its own table. The copy constructor below relies on that: it dereferences
// the source's table and clones it, so editing a copy's table leaves the original alone.
CPrimitiveBehaviorNL::CPrimitiveBehaviorNL() : m_dataTable(std::make_unique<CDataTable>()) {
  m_modelClass = kModelClassNonLinear;
}

CPrimitiveBehaviorNL::CPrimitiveBehaviorNL(const CPrimitiveBehaviorNL& source)
    : CPrimitiveBehavior(source),
      m_isNonLinear(source.m_isNonLinear),
      m_nlText1(source.m_nlText1),
      m_nlText2(source.m_nlText2),
      m_dataTable(std::make_unique<CDataTable>(*source.m_dataTable)) {}

bool CPrimitiveBehaviorNL::RestoreDB(int, bool) { return false; }

}  // namespace zantrax
