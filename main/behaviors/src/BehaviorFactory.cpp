/*
 * Creates behaviour objects from a device code or from their written text. One switch maps a code
 * to its class, and CreateBehavior adds type, descriptor and model flags. For text, the block is
 * parsed and built into a record, the record's device type selects the object, and the record's
 * contents are copied into it before the record is dropped. Subcircuit blocks take paths of their
 * own. A null result covers unknown codes, unsupported blocks and text that fails to parse.
 */
#include "zantrax/behaviors/BehaviorFactory.h"

#include <exception>
#include <string>

#include "platform/Text.h"
#include "zantrax/behaviors/DeviceRecords.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamMacro.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zantrax {

namespace {

// What the factory gives a code: the object, whether it takes the code's descriptor, and the
// model flags of a behaviour made from a code alone (a restore from the database takes those
// of SetDeviceDescriptor instead).
struct Made {
  // Null marks a code the factory does not know.
  CBehavior* behavior = nullptr;
  bool descriptor = true;
  bool modelAvailable = false;
  bool modelRequired = false;
};

Made MakeForCode(int code) {
  switch (code) {
    case 4:
      return {new CResistorBehavior, true, true, false};
    case 5:
      return {new CCapacitorBehavior, true, true, false};
    case 6:
      return {new CDiodeBehavior, true, true, true};
    case 10:
      return {new CInductorBehavior, true, false, false};
    case 17:
      // With only the object given, the defaults of Made apply: the code's descriptor is taken and
      // no model is allowed.
      return {new CVCCSBehavior};
    case 18:
      return {new CVCVSBehavior};
    case 19:
      return {new CCCCSBehavior};
    case 20:
      return {new CCCVSBehavior};
    case 26:
      return {new CBJTBehavior, true, true, true};
    case 27:
      return {new CMOSBehavior, true, true, true};
    case 30:
      return {new CJFETBehavior, true, true, true};
    case 32:
      return {new CMESFETBehavior, true, true, true};
    case 33:
      return {new CSwitchBehavior, true, true, false};
    case 34:
      return {new CCSwitchBehavior, true, true, false};
    case 37:
      return {new CLossyTlineBehavior, true, true, true};
    case 38:
      return {new CPrimitiveBehavior};
    case 39:
      return {new CASRCBehavior, true, true, false};
    case 40:
      return {new CURCBehavior, true, true, false};
    case 56:
      return {new CXSpiceBehavior, false, true, true};
    case 57:
      return {new CParamSubBehavior, false};
    case 60:
    case 61:
    case 62:
    case 64:
      return {new CPrimitiveBehaviorNL};
    case 65:
      return {new CNetworkAnalyzerBeh};
    case 35:
      return {new CMacroBehavior, false};
    default:
      // Tested before the macro-models; codes 66 to 73 share the MOS class and differ by the
      // device type and descriptor that CreateBehavior sets.
      if (code >= 66 && code <= 73) return {new CMOSBehavior, true, true, true};
      // The op-amps (28, 53) and the macro-models (44 to 52).
      if (CParamMacroBehavior* kind = NewParamMacroKind(code)) return {kind};
      return {};
  }
}

bool Contains(const std::string& lower, const char* word) {
  return lower.find(word) != std::string::npos;
}

// Says only that a block may take the common path. The class of the object comes from the device
// type in the record, not from this keyword.
bool IsPrimitiveBlock(ParseElementType type) {
  using T = ParseElementType;
  switch (type) {
    case T::PrimitiveBehavior:
    case T::ResistorBehavior:
    case T::CapacitorBehavior:
    case T::InductorBehavior:
    case T::NetworkAnalyzerBeh:
    case T::ASRCBehavior:
    case T::CCCSBehavior:
    case T::CCVSBehavior:
    case T::VCCSBehavior:
    case T::VCVSBehavior:
    case T::SwitchBehavior:
    case T::CSwitchBehavior:
    case T::XSpiceBehavior:
      return true;
    default:
      return false;
  }
}

// The first process model written inside the block, with the type written inside it; null
// when none. (The full text repeats the model without its type: the first one is taken.)
CPrimitiveModel* NestedModel(CParseElement& head) {
  // The loop ends at the first model in any case: if that one yields no record, the result is null
  // and later ones are not tried.
  for (CParseElement* child = head.m_firstChild; child; child = child->m_next) {
    if (child->m_type != ParseElementType::PrimitiveModel) continue;
    CPrimitiveModelType* type = nullptr;
    // The type is needed first, because the model is built from its record and the type together.
    // The search stops at the first type that could be made.
    for (CParseElement* inner = child->m_firstChild; inner && !type; inner = inner->m_next) {
      if (inner->m_type != ParseElementType::PrimitiveModelType) continue;
      CElementInList* built = inner->Build(nullptr);
      if (const auto* record = dynamic_cast<const ModelTypeRecord*>(built))
        type = CPrimitiveModelType::FromRecord(*record);
      CParseElement::DropBuilt(inner, built);
    }
    // Held while the model is built and given up afterwards, so the type goes on only if the model
    // has taken a reference to it.
    if (type) type->Retain();
    CElementInList* built = child->Build(nullptr);
    CPrimitiveModel* model = nullptr;
    if (const auto* record = dynamic_cast<const PrimitiveModelRecord*>(built))
      model = CPrimitiveModel::FromRecord(*record, type);
    // The record is part of what Build returned, so it is dropped only after FromRecord has read
    // it.
    CParseElement::DropBuilt(child, built);
    if (type) type->Release();
    return model;
  }
  return nullptr;
}

// The record's common properties and pins.
void FillCommon(CBehavior& b, const BehaviorRecord& r) {
  b.m_title = r.m_title;
  b.m_refName = r.m_refName;
  b.m_refRoot = r.m_refRoot;
  b.m_originalTitle = r.m_originalTitle;
  b.m_category = r.m_category;
  b.m_description = r.m_description;
  b.m_manufacturer = r.m_manufacturer;
  b.m_pathName = r.m_pathName;
  b.m_modelName = r.m_modelName;
  b.m_useFaults = r.m_useFaults;
  // For a primitive block these replace the flags that CreateBehavior set from the code, so the
  // written text decides.
  b.m_modelAvailable = r.m_modelAvailable;
  b.m_modelRequired = r.m_modelRequired;
  b.m_passwordProtected = r.m_passwordProtected;
  b.m_shortNames = r.m_shortNames;
  b.TakePinRecords(r.m_pins);
}

// The record's common properties, pins and values, and its kind's own properties.
void Fill(CPrimitiveBehavior& b, const BehaviorRecord& r) {
  FillCommon(b, r);
  // A block without values stays without: it is written again as it was.
  if (!r.m_values.empty()) b.ResetParameters();
  // Values are matched by position. A null or missing one keeps the default, and those beyond the
  // object's own list are dropped: three in the record against two in the object copies the first
  // two.
  for (std::size_t k = 0; k < r.m_values.size() && k < b.m_values.size(); ++k)
    if (r.m_values[k]) *b.m_values[k] = *r.m_values[k];

  // Properties that the block does not write are absent from the record, and the object keeps what
  // it was created with.
  if (auto* passive = dynamic_cast<CPassiveBehavior*>(&b)) {
    // Either property sets the one combined flag. Nothing clears it here, so a flag that
    // CreateBehavior derived from the reference name stays set.
    if (r.m_isTempDependent || r.m_isSemi) passive->m_tempSemi = 1;
  } else if (auto* source = dynamic_cast<CControlledSource*>(&b)) {
    if (r.m_controller) source->m_controller = *r.m_controller;
    if (r.m_gain) source->m_gain = *r.m_gain;
    // Nested because only voltage-controlled sources have the two nodes, while controller and gain
    // belong to every controlled source.
    if (auto* voltage = dynamic_cast<CVoltageControlledSource*>(&b)) {
      if (r.m_posNode) voltage->m_posNode = *r.m_posNode;
      if (r.m_negNode) voltage->m_negNode = *r.m_negNode;
    }
  } else if (auto* sw = dynamic_cast<CSwitchBehavior*>(&b)) {
    if (r.m_controller) sw->m_controller = *r.m_controller;
  } else if (auto* xspice = dynamic_cast<CXSpiceBehavior*>(&b)) {
    if (r.m_text) xspice->m_text = *r.m_text;
    if (r.m_nBits) xspice->m_nBits = static_cast<std::int16_t>(*r.m_nBits);
    xspice->m_isHex = r.m_isHex ? 1 : 0;
    xspice->m_useAsPort = r.m_useAsPort ? 1 : 0;
  } else if (auto* asrc = dynamic_cast<CASRCBehavior*>(&b)) {
    if (r.m_expression) asrc->m_expression = *r.m_expression;
  } else if (auto* analyzer = dynamic_cast<CNetworkAnalyzerBeh*>(&b)) {
    if (r.m_mode) analyzer->m_mode = *r.m_mode;
    if (r.m_z0) analyzer->m_z0 = *r.m_z0;
  } else if (auto* macro = dynamic_cast<CParamMacroBehavior*>(&b)) {
    if (r.m_text) macro->m_text = *r.m_text;
  }
}

// A "MacroBehavior" block: its common properties, pins (those of its header when it lists
// none), text and the dependencies it lists (of unknown kind, 0, as a block does not say).
CMacroBehavior* ReadMacro(const BehaviorRecord& r) {
  auto* b = new CMacroBehavior;
  FillCommon(*b, r);
  b->m_deviceType = kSubcircuitDeviceType;
  b->m_modelClass = kModelClassSubcircuit;
  // Has to be in place before the pin steps, since ReadSubcktPins below is given this text.
  b->m_text = r.m_subcircuitText;
  if (b->m_pins.empty()) {
    b->RebuildPins();
  } else if (b->m_modelName.empty()) {
    (void)ReadSubcktPins(*b, b->m_text);  // its model name
  }
  // Comes after the branches above, when m_pins has its final content.
  b->RebuildPinNames();
  for (const DependencyRecord& d : r.m_dependencies)
    b->m_dependencies.push_back(std::make_unique<CDependency>(d.m_parent, d.m_child, 0));
  return b;
}

}  // namespace

int KeywordToDeviceType(std::string_view keyword) { return DeviceTypeFromName(keyword); }

CString DeviceTypeToKeyword(int code) { return CString(DeviceKeywordOfType(code)); }

// The object is returned without a Retain. The model name matters only for passive devices, where
// it sets the flag below.
CBehavior* CreateBehavior(int code, std::string_view modelName) {
  Made made = MakeForCode(code);
  CBehavior* b = made.behavior;
  if (!b) return nullptr;
  b->m_deviceType = static_cast<std::uint8_t>(code);
  if (made.descriptor) b->m_deviceDescriptor = DeviceRecordOfType(code);
  b->m_modelAvailable = made.modelAvailable;
  b->m_modelRequired = made.modelRequired;
  if (auto* passive = dynamic_cast<CPassiveBehavior*>(b)) {
    const std::string lower = platform::AsciiLower(modelName);
    // Code 10 looks for "semi" or "model", the other passive devices for "semi" or "temperature".
    // So "Inductor Model" with code 10 gives 1, but "Resistor Model" with code 4 gives 0.
    const bool flagged = code == 10 ? Contains(lower, "semi") || Contains(lower, "model")
                                    : Contains(lower, "semi") || Contains(lower, "temperature");
    passive->m_tempSemi = flagged ? 1 : 0;
  }
  return b;
}

CBehavior* ReadBehaviorText(std::string_view text) {
  try {
    CParseTree tree;
    tree.ReadText(text);
    CParseElement* head = tree.Head();
    if (!head || tree.IsMalformed()) return nullptr;
    // This reader is given the text itself, not the tree parsed here.
    if (head->m_type == ParseElementType::ParamSubBehavior) return ReadParamSubBehaviorText(text);
    const bool macro = head->m_type == ParseElementType::MacroBehavior;
    const bool paramMacro = head->m_type == ParseElementType::ParamMacroBehavior;
    if (!IsPrimitiveBlock(head->m_type) && !macro && !paramMacro) return nullptr;
    // From here on, what was built has to go back through DropBuilt, and the record is a view of
    // it that must not be used afterwards.
    CElementInList* built = head->Build(nullptr);
    const auto* record = dynamic_cast<const BehaviorRecord*>(built);
    if (macro) {
      CBehavior* read = record ? ReadMacro(*record) : nullptr;
      CParseElement::DropBuilt(head, built);
      return read;
    }
    // The reference name serves as the model name, so the temperature flag of a passive device can
    // follow from the text.
    CBehavior* made = record ? CreateBehavior(record->m_deviceType, record->m_refName) : nullptr;
    // A parameterised macro-model's block names one of those kinds and nothing else.
    if (made && paramMacro && !made->IsParamMacro()) {
      made->Release();
      made = nullptr;
    }
    auto* primitive = dynamic_cast<CPrimitiveBehavior*>(made);
    if (primitive && !primitive->IsParamSub()) {
      Fill(*primitive, *record);
      if (CPrimitiveModel* model = NestedModel(*head)) {
        // NestedModel returns the model without a reference; the one taken here is what the
        // behaviour's destructor releases.
        model->Retain();
        primitive->m_processModel = model;
      }
    } else if (made) {
      // A parameterised subcircuit's type under a primitive keyword: not a block of its kind.
      made->Release();
      made = nullptr;
    }
    CParseElement::DropBuilt(head, built);
    return made;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace zantrax
