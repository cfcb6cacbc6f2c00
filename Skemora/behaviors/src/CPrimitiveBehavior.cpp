/*
 * Registers the primitive device classes by name and gives them their shared machinery: parameter
 * values laid out by a device record, SPICE text written from them, and property editing. The
 * record's table lists every parameter, while the value list has one slot for each settable one,
 * so methods keep translating between table position, list position and dialog row. SetDeviceType
 * picks the record; RebuildValues or FinishValues then lays out the slots that the lookups and
 * writers count on. Values are owned outright by their behaviour, whereas a process model is
 * shared through references. Editing runs on a copy that is assigned back only when the dialog is
 * accepted with changes.
 */
#include "skemora/CPrimitiveBehavior.h"

#include "skemora/FillIn.h"
#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/BehaviorVariants.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ControlEvents.h"
#include "skemora/DeviceRecords.h"
#include "skemora/DocumentRenames.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/ParamDescriptions.h"
#include "skemora/PrimitiveDialogs.h"
#include "skemora/TextConversions.h"

namespace skemora {

// The primitive behaviour is only a base; every device class is created by name.
SKEMORA_IMPLEMENT_ABSTRACT_CLASS(CPrimitiveBehavior, "CBehavior")
SKEMORA_IMPLEMENT_CLASS(CResistorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CCapacitorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CInductorBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CDiodeBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CBJTBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CMOSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CJFETBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CMESFETBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CSwitchBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CCSwitchBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CLossyTlineBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CURCBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CASRCBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CVCCSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CVCVSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CCCCSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CCCVSBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CXSpiceBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CTransformerBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CIndCoupBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CParamMacroBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(COpampBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(COpamp3Behavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CZFFMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CPEAKBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CAPPLBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CCFFMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CSAMPLEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CSCHMITTBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CVNOISEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CANOISEBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CPWLMBehavior, "CParamMacroBehavior")
SKEMORA_IMPLEMENT_CLASS(CPrimitiveBehaviorNL, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CParamSubBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CTwoPortBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CGroundBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CFuseBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CMeterBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CVoltmeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CAmmeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CWattMeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CDistometerBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CFrequencyPlotterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CFuncGeneratorBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CGainMeterBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CSmallScopeBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CPowerSupplyBehavior, "CMeterBehavior")
SKEMORA_IMPLEMENT_CLASS(CTransRecorderBehavior, "CMeterBehavior")
// Registered under the primitive behaviour, which the legacy files name as its base.
SKEMORA_IMPLEMENT_CLASS(CNetworkAnalyzerBeh, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CProbeBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CMarkerBehavior, "CPrimitiveBehavior")
SKEMORA_IMPLEMENT_CLASS(CDigProbeBehavior, "CPrimitiveBehavior")

namespace {

using behaviors_detail::FillIn;

constexpr std::string_view kModelRequired = "Model required for device of type %s";
constexpr std::string_view kModelsNotAllowed = "Models not allowed for this type of device";
constexpr std::string_view kIgnoredNoModel = "Parameter %s ignored because no model specified";
constexpr std::string_view kResistorNoModel =
    "Part: %s.  Parameter %s not allowed without process model for resistor";
// The placeholders are filled in order, so callers pass the part name, the parameter keyword, and
// then the part name again.
constexpr std::string_view kCapacitorNoModel =
    "Part: %s.  Parameter %s not allowed without process model for capacitor %s";
constexpr std::string_view kInductorNoModel =
    "Part: %s.  Parameter %s not allowed without process model for inductor %s";
constexpr std::string_view kNoPrincipalValue =
    "Part: %s.  No %s given: the run leaves the part out";
constexpr std::string_view kPrimitiveCommaQuestion = "Change all commas to periods for decimal points?";
constexpr std::string_view kInvalidParameter = "invalid parameter";
constexpr std::string_view kNoDeviceRecord = "DEVINFO WAS EMPTY";

// A missing record gives an empty table, so the loops over it run zero times and callers need no
// null check of their own.
common::ParamTable TableOf(const common::DeviceRecord* record) {
  return record ? record->params : common::ParamTable{};
}

// The list position of the settable entry with the identifier, and its table position; -1
// for both when no settable entry has it.
struct Found {
  int listPosition = -1;
  int tablePosition = -1;
};

// Two counters run side by side because the value list has no slot for entries that cannot be set.
// With a settable, a fixed and a settable entry, the identifier of the third gives list position 1
// and table position 2.
Found FindSettable(const common::DeviceRecord* record, int id) {
  int n = 0;
  const common::ParamTable table = TableOf(record);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].IsSettable()) continue;
    if (table[i].id == id) return {n, static_cast<int>(i)};
    ++n;
  }
  return {};
}

// The caller owns the result. It carries the default text but is marked as not given, so the
// writers pass over it until a value is really set.
CValue* MakeDefaultValue(const common::DeviceParam& entry, int tablePosition) {
  auto* v = new CValue(static_cast<std::uint16_t>(entry.ValueType()), tablePosition);
  v->SetText(entry.defaultText);
  v->SetGiven(false);
  return v;
}

// Only the low byte holds the basic type; higher bits are masked off before the comparison.
bool IsNumericType(std::uint16_t type) {
  const int t = type & 0xFF;
  return t == kTypeInteger || t == kTypeReal || t == kTypeComplex;
}

}  // namespace

// The document comes from the current context rather than from the source, so a copy belongs to
// whichever document is current when it is made.
CPrimitiveBehavior::CPrimitiveBehavior(const CPrimitiveBehavior& other)
    : CBehavior(other), namedModel(other.namedModel), processModelDbID(other.processModelDbID) {
  part = other.part;
  deviceRecord = other.deviceRecord;
  title = other.title;
  deviceType = other.deviceType;
  document_ = Context().currentDocument;
  // Each value is duplicated because every behaviour deletes its own values in the destructor;
  // sharing the pointers would delete them twice.
  for (const CValue* v : other.values)
    if (v) values.push_back(new CValue(*v));
  origin = other.origin;
  // The process model is attached by pointer, not cloned, so the copy and its source refer to the
  // same model object.
  SetProcessModel(other.processModel);
  modelRequired = other.modelRequired;
  modelAvailable = other.modelAvailable;
}

// The behaviour keeps a pointer to its template, not a copy, so the template has to stay alive for
// as long as that pointer is used.
CPrimitiveBehavior::CPrimitiveBehavior(const CPrimitiveBehaviorTemplate& source)
    : CBehavior(source), primitiveTemplate(&source) {
  for (const auto& v : source.values)
    if (v) values.push_back(new CValue(*v));
  deviceRecord = source.deviceRecord;
  modelClass = source.modelClass;
  deviceType = source.GetDeviceType();
  // Unlike the copy constructor, this clones the model, so later edits to the behaviour's model do
  // not reach the template.
  if (source.processModel) SetProcessModel(new CPrimitiveModel(*source.processModel));
}

CPrimitiveBehavior::~CPrimitiveBehavior() {
  for (CValue* v : values) delete v;
  values.clear();
  SetProcessModel(nullptr);
}

std::string CPrimitiveBehavior::GetText() {
  return "(PrimitiveBehavior " + GetCommonText() + ")\n";
}

// The process model has a document of its own, which has to move together with the behaviour's.
void CPrimitiveBehavior::SetDocument(CCktDoc* doc) {
  CBehavior::SetDocument(doc);
  if (processModel) processModel->SetDocument(doc);
}

// The index counts settable entries only. An index that NthSettable cannot place gives an empty
// string.
std::string CPrimitiveBehavior::GetParamText(int index) const {
  const common::ParamTable table = TableOf(deviceRecord);
  const int at = common::NthSettable(table, index);
  return at < 0 ? std::string() : std::string(table[at].keyword);
}

// Brings the pin list into the order of the record's terminals by swapping, so no pin is lost or
// duplicated. With terminals C, B, E and pins B, C, E, the first step finds C at position 1 and
// swaps it with B, and the remaining steps find nothing to do. Names compare without regard to
// case, and a terminal that no pin matches leaves the pin at its position alone.
void CPrimitiveBehavior::OrderPinsByTerminals() {
  if (!deviceRecord) return;
  const common::TerminalNames terminals = deviceRecord->terminals;
  for (int i = 0; i < static_cast<int>(terminals.size()) && i < pins.GetSize(); ++i) {
    CBehPin* pin = pins.GetAt(i);
    if (!pin) break;
    if (platform::IEquals(pin->name, terminals[i])) continue;
    for (int j = 0; j < pins.GetSize(); ++j) {
      CBehPin* other = pins.GetAt(j);
      if (j == i || !other || !platform::IEquals(other->name, terminals[i])) continue;
      pins.SetAt(i, other);
      pins.SetAt(j, pin);
      // Both swapped pins must learn their new positions, or their stored index would no longer
      // agree with the list.
      other->SetListIndex(i);
      pin->SetListIndex(j);
      break;
    }
  }
}

// Sets the code, the record and the two model flags together, since the writers and the model
// selection read them as one set. The value list is not touched here: it still follows the former
// table until RebuildValues is called. The result is always 0.
int CPrimitiveBehavior::SetDeviceType(int code) {
  deviceType = code;
  deviceRecord = DeviceRecordOfType(code);
  int required = 0, available = 0;
  ModelFlagsOfDeviceType(code, required, available);
  modelRequired = required;
  modelAvailable = available;
  return 0;
}

// Chooses by the runtime type of the source: a primitive behaviour is taken over with its values
// and model, anything else only through the base class copy.
CBehavior* CPrimitiveBehavior::AssignFrom(const CBehavior& other) {
  if (const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(&other))
    return AssignPrimitive(*primitive);
  return CBehavior::CopyFrom(other);
}

CPrimitiveBehavior* CPrimitiveBehavior::AssignPrimitive(const CPrimitiveBehavior& other) {
  // Self-assignment must stop here, because the values are deleted below before the source's
  // values are read.
  if (&other == this) return this;
  CBehavior::CopyFrom(other);
  part = other.part;
  deviceRecord = other.deviceRecord;
  title = other.title;
  deviceType = other.deviceType;
  document_ = Context().currentDocument;
  for (CValue* v : values) delete v;
  values.clear();
  for (const CValue* v : other.values)
    if (v) values.push_back(new CValue(*v));
  origin = other.origin;
  SetProcessModel(other.processModel);
  modelRequired = other.modelRequired;
  modelAvailable = other.modelAvailable;
  return this;
}

// Goes slot by slot through the values held on this side and stops at the first difference. Slots
// that are empty here are passed over.
bool CPrimitiveBehavior::ValuesDiffer(const CBehavior& other) const {
  if (deviceType != other.deviceType) return true;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!values[k]) continue;
    // A value the other side lacks is a difference.
    if (k >= other.values.size() || !other.values[k]) return true;
    if (values[k]->Differs(*other.values[k])) return true;
  }
  if (processModel) {
    if (!other.processModel) return true;
    // Copied behaviours share one model object, so equal pointers settle the matter without
    // comparing contents.
    if (processModel != other.processModel && processModel->DiffersFrom(*other.processModel))
      return true;
  }
  return false;
}

// The same slot-by-slot test as ValuesDiffer, but against a template. Its model was cloned when
// the behaviour was built, so the contents are compared without a pointer check first.
bool CPrimitiveBehavior::ModelDiffers(const CPrimitiveBehaviorTemplate& source) const {
  if (deviceType != source.GetDeviceType()) return true;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!values[k]) continue;
    // A value the template lacks is a difference.
    if (k >= source.values.size() || !source.values[k]) return true;
    if (values[k]->Differs(*source.values[k])) return true;
  }
  if (processModel) {
    if (!source.processModel) return true;
    if (processModel->DiffersFromTemplate(*source.processModel)) return true;
  }
  return false;
}

// Throws away all values and creates one default for each settable entry, in table order; that
// order is what lets slot k stand for the k-th settable entry. Each value records both numberings:
// when the table's second entry is not settable, the third entry's value gets table position 2 and
// array index 1.
void CPrimitiveBehavior::RebuildValues() {
  for (CValue* v : values) delete v;
  values.clear();
  const common::ParamTable table = TableOf(deviceRecord);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].IsSettable()) continue;
    CValue* v = MakeDefaultValue(table[i], static_cast<int>(i));
    values.push_back(v);
    v->SetArrayIndex(static_cast<int>(values.size()) - 1);
  }
}

// Fills only missing slots with defaults and keeps the values already present, which makes it
// suitable after a partial list has been loaded. The counter advances for each settable entry,
// filled or not, to stay aligned with the table.
void CPrimitiveBehavior::FinishValues() {
  const common::ParamTable table = TableOf(deviceRecord);
  std::size_t n = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].IsSettable()) continue;
    if (n >= values.size() || !values[n]) {
      CValue* v = MakeDefaultValue(table[i], static_cast<int>(i));
      // The list is at most one slot short at this point, because earlier rounds have already
      // filled or extended it up to n.
      if (n >= values.size()) values.resize(n + 1, nullptr);
      values[n] = v;
    }
    ++n;
  }
}

// Looks the entry up by the table position stored in the value itself, not by its place in the
// list. A position outside the current table gives null, which callers treat as a value to skip.
const common::DeviceParam* CPrimitiveBehavior::EntryOf(const CValue& value) const {
  const common::ParamTable table = TableOf(deviceRecord);
  const int at = value.GetParamIndex();
  return at >= 0 && at < static_cast<int>(table.size()) ? &table[at] : nullptr;
}

// A model chosen by name takes precedence over an attached process model. The trailing space
// separates the name from the parameters that follow, and without a model nothing is added.
std::string CPrimitiveBehavior::ModelNameText() const {
  if (namedModel) return modelname + " ";
  if (processModel) return processModel->GetTitle() + " ";
  return {};
}

std::string CPrimitiveBehavior::PartRefName() const { return part ? part->GetRefName() : refname; }

// Resistors and capacitors are recognised by record name and have their own rules; every other
// device gets the model name followed by its given values. The report argument governs the alerts
// only and never changes the text returned.
std::string CPrimitiveBehavior::WriteDeviceParams(int titleOption, bool evaluate, bool report) {
  if (deviceRecord && platform::IEquals(deviceRecord->name, "Resistor"))
    return WriteResistorParams(titleOption, evaluate, report);
  if (deviceRecord && platform::IEquals(deviceRecord->name, "Capacitor"))
    return WriteCapacitorParams(titleOption, evaluate, report);
  if (modelRequired == 1 && !processModel && report) {
    // Without a record the device is named by its title.
    const std::string name = deviceRecord ? std::string(deviceRecord->name) : title;
    platform::Alert(FillIn(kModelRequired, {name}));
  }
  std::string out = ModelNameText();
  CCktDoc* doc = GetDocument();
  const common::ParamTable table = TableOf(deviceRecord);
  for (std::size_t k = 0; k < values.size(); ++k) {
    const CValue* v = values[k];
    if (!v || !v->IsGiven()) continue;
    // The slot number is translated back to a table position; a slot beyond the settable entries
    // is left out.
    const int at = common::NthSettable(table, static_cast<int>(k));
    if (at < 0) continue;
    const common::DeviceParam& entry = table[at];
    // Flags use the instance form. Other values also pass a name built from the part and the
    // keyword, so keyword area on D1 passes D1_area.
    if (entry.ValueType() == common::kParamFlag)
      out += v->GetInstanceSpiceText(entry.keyword, evaluate, doc);
    else
      out +=
          v->GetSpiceText(entry.keyword, evaluate, doc, refname + "_" + std::string(entry.keyword));
  }
  return out;
}

namespace {

enum class Passive { Resistor, Capacitor, Inductor };

// With a process model, the model name comes first and all given parameters follow. Without one,
// only the principal value is written, plus ic for capacitors and inductors; anything else is
// dropped, with an alert if reporting is on. A capacitor without a model that has capacitance, ic
// and one further parameter given therefore writes the first two and reports the third.
std::string WritePassiveParams(CPrimitiveBehavior& b, Passive kind, bool evaluate, bool report) {
  // Indexed by the enumerator's value, so the order here must match the order in Passive.
  static constexpr std::string_view kPrincipal[] = {"resistance", "capacitance", "inductance"};
  const std::string_view principal = kPrincipal[static_cast<int>(kind)];
  CCktDoc* doc = b.GetDocument();
  const common::ParamTable table = TableOf(b.deviceRecord);
  std::string out;
  if (b.processModel) {
    out = b.processModel->GetTitle() + " ";
    for (std::size_t k = 0; k < b.values.size(); ++k) {
      const CValue* v = b.values[k];
      if (!v || !v->IsGiven()) continue;
      const int at = common::NthSettable(table, static_cast<int>(k));
      if (at < 0) continue;
      const common::DeviceParam& entry = table[at];
      // In this branch the principal parameter is recognised by its table flag, while the branch
      // without a model goes by the keyword.
      if (entry.flags & common::kParamPrincipal)
        out += v->GetInstanceSpiceText(entry.keyword, evaluate, doc);
      else
        out += v->GetSpiceText(entry.keyword, evaluate, doc, b.refname);
    }
    return out;
  }
  // Records whether the principal value was found among the given ones, which decides the closing
  // alert.
  bool written = false;
  for (std::size_t k = 0; k < b.values.size(); ++k) {
    const CValue* v = b.values[k];
    if (!v || !v->IsGiven()) continue;
    const int at = common::NthSettable(table, static_cast<int>(k));
    if (at < 0) continue;
    const common::DeviceParam& entry = table[at];
    if (platform::IEquals(entry.keyword, principal)) {
      // A formula is evaluated over the circuit's parameters when asked; a number stays.
      out += v->GetInstanceSpiceText(entry.keyword, evaluate, doc);
      written = true;
    } else if (kind != Passive::Resistor && platform::IEquals(entry.keyword, "ic")) {
      // A resistor never gets here: an ic parameter on it falls through to the alert below.
      out += v->GetSpiceText(entry.keyword, evaluate, doc, b.refname);
    } else if (report) {
      const std::string name = b.PartRefName();
      switch (kind) {
        case Passive::Resistor:
          platform::Alert(FillIn(kResistorNoModel, {name, entry.keyword}));
          break;
        case Passive::Capacitor:
          platform::Alert(FillIn(kCapacitorNoModel, {name, entry.keyword, name}));
          break;
        case Passive::Inductor:
          platform::Alert(FillIn(kInductorNoModel, {name, entry.keyword, name}));
          break;
      }
    }
  }
  // Without its value the engine leaves the line out: the user is told which part.
  if (!written && report)
    platform::Alert(FillIn(kNoPrincipalValue, {b.PartRefName(), std::string(principal)}));
  return out;
}

}  // namespace

// The title option is accepted to fit the common signature but has no effect on any of the three
// passive forms.
std::string CPrimitiveBehavior::WriteResistorParams(int, bool evaluate, bool report) {
  return WritePassiveParams(*this, Passive::Resistor, evaluate, report);
}

std::string CPrimitiveBehavior::WriteCapacitorParams(int, bool evaluate, bool report) {
  return WritePassiveParams(*this, Passive::Capacitor, evaluate, report);
}

std::string CPrimitiveBehavior::WriteInductorParams(int, bool evaluate, bool report) {
  return WritePassiveParams(*this, Passive::Inductor, evaluate, report);
}

// Walks the values twice because the model name has to stand between two groups. With a model the
// result is ic, the model name, then the other parameters; without one it is the principal value
// and ic in list order, and the other parameters raise an alert each. There is no report argument,
// so those alerts are shown on every call.
std::string CPrimitiveBehavior::WriteInstanceParams(bool evaluate) {
  CCktDoc* doc = GetDocument();
  std::string out;
  // Passes on only values that are given and whose table position lies within the current record.
  const auto given = [&](auto&& visit) {
    for (const CValue* v : values) {
      if (!v || !v->IsGiven()) continue;
      if (const common::DeviceParam* entry = EntryOf(*v)) visit(*v, *entry);
    }
  };
  given([&](const CValue& v, const common::DeviceParam& entry) {
    if (entry.flags & common::kParamPrincipal) {
      // An attached model takes the place of the principal value, so a given principal value is
      // silently left out here.
      if (!processModel) out += v.GetInstanceSpiceText(entry.keyword, evaluate, doc);
    } else if (entry.keyword == "ic") {
      out += v.GetSpiceText(entry.keyword, evaluate, doc, refname);
    }
  });
  if (processModel) out += processModel->GetTitle() + " ";
  given([&](const CValue& v, const common::DeviceParam& entry) {
    if ((entry.flags & common::kParamPrincipal) || entry.keyword == "ic") return;
    if (processModel)
      out += v.GetSpiceText(entry.keyword, evaluate, doc, refname);
    else
      platform::Alert(FillIn(kIgnoredNoModel, {entry.keyword}));
  });
  return out;
}

// Writes terminal names where WriteNodeLine writes node numbers. Without a record there are no
// terminals to list, and a fixed marker text is returned in place of a line.
std::string CPrimitiveBehavior::WriteTerminalLine(bool evaluate) {
  if (!deviceRecord) return std::string(kNoDeviceRecord);
  CCktDoc* doc = GetDocument();
  std::string out = title;
  for (std::string_view terminal : deviceRecord->terminals)
    out += " " + std::string(terminal) + " ";
  if (processModel) out += processModel->GetTitle() + " ";
  for (const CValue* v : values)
    if (v && v->IsGiven())
      if (const common::DeviceParam* entry = EntryOf(*v))
        out += v->GetSpiceText(entry->keyword, evaluate, doc, refname);
  return out;
}

// Lists the node numbers of the part's two pin lists, the first list before the second, passing
// over empty slots. Without a part the line has no nodes, only the title twice and the given
// values.
std::string CPrimitiveBehavior::WriteNodeLine(bool evaluate) {
  CCktDoc* doc = GetDocument();
  std::string out = title + " ";
  if (part) {
    if (const CIntPins* pinLists = part->GetIntPins())
      for (int list = 0; list < 2; ++list)
        for (CElementInList* e : pinLists->List(list).Slots())
          if (e) out += std::to_string(static_cast<CIntPin*>(e)->nodeNumber) + " ";
  }
  out += title + " ";
  for (const CValue* v : values)
    if (v && v->IsGiven())
      if (const common::DeviceParam* entry = EntryOf(*v))
        out += v->GetSpiceText(entry->keyword, evaluate, doc, refname);
  return out;
}

// The device's own parameters are searched before those of the process model. A name found on the
// device settles the answer even when it is not settable, so a model parameter of the same name is
// not consulted. A name found in neither place counts as not settable.
bool CPrimitiveBehavior::IsParamSettable(std::string_view name) const {
  if (deviceRecord) {
    const common::ParamTable table = deviceRecord->params;
    for (const CValue* v : values) {
      const int index = v ? v->GetParamIndex() : -1;
      if (index >= 0 && index < static_cast<int>(table.size()) &&
          platform::IEquals(table[index].keyword, name))
        return (table[index].flags & common::kParamSet) != 0;
    }
  }
  const CPrimitiveModelType* type = processModel ? processModel->GetModelType() : nullptr;
  if (!type) return false;
  for (int i = 0; i < processModel->GetValueCount(); ++i) {
    const CValue* v = processModel->GetValue(i);
    // The value's position is checked against the model type's definitions before it is used as an
    // index into them.
    if (!v || v->GetParamIndex() < 0 || v->GetParamIndex() >= type->GetDefinitionCount()) continue;
    const CParmDefn* definition = type->GetDefinition(v->GetParamIndex());
    if (definition && platform::IEquals(definition->name, name))
      return (definition->type & kParmSet) != 0;
  }
  return false;
}

// The pointer returned still belongs to this behaviour and becomes invalid when the values are
// rebuilt or assigned. Null means that the identifier has no settable entry or that its slot is
// absent.
CValue* CPrimitiveBehavior::FindParamValue(int id) const {
  const Found found = FindSettable(deviceRecord, id);
  if (found.listPosition < 0 || found.listPosition >= static_cast<int>(values.size()))
    return nullptr;
  return values[found.listPosition];
}

// Unknown identifiers and empty slots are ignored without notice, so a caller that must know can
// ask FindParamValue first.
void CPrimitiveBehavior::SetParamValue(int id, const CValue& value) {
  const Found found = FindSettable(deviceRecord, id);
  if (found.listPosition < 0) return;
  // Works on a local copy because the incoming value may carry the table position of another
  // device and has to be given the one that applies here.
  CValue given(value);
  given.SetParamIndex(found.tablePosition);
  CValue* stored = FindParamValue(id);
  if (!stored) return;
  // Type and array index belong to the slot rather than to the incoming value, so they are saved
  // before the full assignment and put back afterwards.
  const std::uint16_t type = stored->GetType();
  const int arrayIndex = stored->GetArrayIndex();
  stored->AssignAll(given);
  stored->SetType(type);
  stored->SetArrayIndex(arrayIndex);
}

// When the parameter is not found, the output keeps whatever the caller had put in it, so it can
// be preset with a fallback.
CValue& CPrimitiveBehavior::GetParamValue(int id, CValue& out) const {
  if (const CValue* v = FindParamValue(id)) out.Assign(*v);
  return out;
}

void CPrimitiveBehavior::SetParamRealText(int id, std::string_view text) {
  if (CValue* v = FindParamValue(id)) v->SetRealFromText(text);
}

// Can change the stored value as well as fill the output: an accepted comma replacement is written
// back to the parameter. When the parameter is missing, the output is returned untouched.
CValue& CPrimitiveBehavior::GetEvaluatedParamValue(int id, CValue& out) {
  CValue* v = FindParamValue(id);
  if (!v) return out;
  if (v->GetText().find(',') != std::string::npos) {
    ModelContext& context = Context();
    // A yes is remembered in the context, so later values are converted without asking. A no is
    // not remembered, and the next value with a comma brings the question up again.
    if (!context.commasArePeriods &&
        platform::ShowMessage(kPrimitiveCommaQuestion, "Confirm", platform::Buttons::YesNo,
                              platform::Icon::Question) == platform::Answer::Yes)
      context.commasArePeriods = true;
    if (context.commasArePeriods) {
      std::string text = v->GetText();
      CommasToPeriods(text);
      v->SetText(text);
    }
  }
  const int type = v->GetType() & 0xFF;
  // Only integer and real values that have text are evaluated. Complex values, strings, flags and
  // empty numbers are passed on as stored.
  if ((type == kTypeInteger || type == kTypeReal) && !v->GetText().empty()) {
    std::string result = v->GetText();
    const auto& evaluate = Context().evaluateText;
    if (evaluate) {
      const std::string evaluated = evaluate(v->GetText(), GetDocument());
      // Without an evaluator, or when it returns nothing, the unevaluated text is used, so a
      // failed evaluation does not blank the value.
      if (!evaluated.empty()) result = evaluated;
    }
    out.SetEvaluatedText(result);
  } else {
    out.Assign(*v);
  }
  return out;
}

// An unknown identifier and a value that is not given both yield an empty string. The
// invalid-parameter text appears only when the table has the entry but the value list is too short
// to hold it.
std::string CPrimitiveBehavior::GetParamSpiceText(int id) const {
  const Found found = FindSettable(deviceRecord, id);
  if (found.listPosition < 0) return {};
  if (found.listPosition >= static_cast<int>(values.size())) return std::string(kInvalidParameter);
  const CValue* v = values[found.listPosition];
  if (!v || !v->IsGiven()) return {};
  const int type = v->GetType() & 0xFF;
  // A flag is expressed by its keyword alone, and only when its integer value is 1; otherwise
  // nothing is written.
  if (type == kTypeFlag)
    return v->GetInteger() == 1 ? std::string(deviceRecord->params[found.tablePosition].keyword)
                                : std::string();
  if (IsNumericType(v->GetType())) return std::string(platform::TrimRight(v->GetText()));
  return v->GetText();
}

void CPrimitiveBehavior::SelectProcessModel() {
  if (!modelAvailable) {
    platform::Alert(kModelsNotAllowed);
    return;
  }
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  CCktDoc* doc = GetDocument();
  const std::optional<CPrimitiveModel*> chosen = dialogs->SelectProcessModel(
      deviceType, processModel ? processModel->GetTitle() : std::string(), doc);
  // Both an empty result and a null model leave the present model in place.
  if (!chosen || !*chosen) return;
  // The dialogs hand the model over with one reference of ours, given up once it is attached.
  CPrimitiveModel* model = *chosen;
  // Choosing the model already attached changes nothing, but the reference handed over must still
  // be given back.
  if (model == processModel) {
    model->Release();
    return;
  }
  // Attaching comes before the release; the other way round, the handed-over reference could be
  // the last one and the model would be gone before it was attached.
  SetProcessModel(model);
  model->Release();
  CPrimitiveModel* same = nullptr;
  // The document is asked to resolve a conflict only when FindSameModel reports no match among its
  // models.
  if (doc && !FindSameModel(doc->m_processModels, same))
    doc->ResolveProcessModelConflict(this, processModel);
}

// Makes one pin per terminal, numbered from 0 in record order and owned by this behaviour. The
// pins are not added to the behaviour's own list, so the caller has to take charge of the returned
// pointers.
std::vector<CBehPin*> CPrimitiveBehavior::MakePinsFromTerminals() {
  std::vector<CBehPin*> made;
  if (!deviceRecord) return made;
  int n = 0;
  for (std::string_view terminal : deviceRecord->terminals) {
    auto* pin = new CBehPin(std::string(terminal));
    pin->ordinal = n++;
    pin->owner = this;
    made.push_back(pin);
  }
  return made;
}

// The default for dialogs that offer no table editor: null tells the caller that there is no
// edited model.
std::unique_ptr<CPrimitiveModel> PrimitiveDialogs::EditProcessModelTable(const CPrimitiveModel&,
                                                                          int) {
  return nullptr;
}

// The dialog works on a copy, so cancelling leaves the values, model and name as they were; only
// the part pointer has been set by then.
void CPrimitiveBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  // The copy is a plain CPrimitiveBehavior whatever the class of this object, and assigning it
  // back leaves this object's class unchanged. The reference taken here is given up at the end, on
  // the accepted and the cancelled path alike.
  auto* copy = new CPrimitiveBehavior(*this);
  copy->Retain();
  // Read before the dialog runs, because the rename notification further down needs the former
  // name.
  const std::string oldName = PartRefName();
  SimModelEdit edit;
  edit.behavior = copy;
  edit.title = oldName;
  edit.useNamedModel = namedModel != 0;
  edit.modelName = modelname;
  edit.document = doc;
  if (dialogs->EditSimModel(edit)) {
    // Accepting the dialog and having edited something are separate: a mere rename skips the
    // assignment but still goes through the steps below.
    if (edit.edited) {
      namedModel = edit.useNamedModel ? 1 : 0;
      // The reference count describes who holds this object, not its contents, so it is kept apart
      // from the assignment. Pin owners are set again afterwards, while the copy still exists.
      const int count = GetRefCount();
      AssignPrimitive(*copy);
      SetRefCount(count);
      SetPinOwners();
    }
    if (part) {
      // The name actually given can differ from the one typed, so the stored name and the
      // comparison with the old one both use the returned name.
      const std::string newName = RenamePart(*part, edit.title);
      refname = newName;
      if (newName != oldName && doc && doc->m_pControl) {
        if (IsProbe())
          doc->m_pControl->FireNotifyRenameProbe(oldName, newName);
        else
          doc->m_pControl->FireNotifyNewPartName(oldName, newName);
      }
    }
    if (doc) doc->SetModifiedFlag();
    if (namedModel) modelname = edit.modelName;
    spareFlag = 1;  // the behaviour's changed flag
    if (doc) doc->m_bWiresDirty = 1;
    // Fired after the rename and the state changes, so listeners receive the new part name.
    if (doc && doc->m_pControl) doc->m_pControl->FireNotifySourceChange(PartRefName());
  }
  copy->Release();
}

namespace {

// List position and table entry of a parameter-list row; -1 when beyond the rows.
int ListPositionOfRow(const common::DeviceRecord* record, int row,
                      const common::DeviceParam** entry) {
  // Vector parameters get no row but still take up a slot in the value list, hence the two
  // counters. With settable entries a, b and c of which b is a vector, row 1 is c and the result
  // is 2. The entry pointer is written only when the row exists.
  int n = 0, shown = 0;
  const common::ParamTable table = TableOf(record);
  for (const common::DeviceParam& p : table) {
    if (!p.IsSettable()) continue;
    if (!(p.flags & common::kParamVector)) {
      if (shown++ == row) {
        if (entry) *entry = &p;
        return n;
      }
    }
    ++n;
  }
  return -1;
}

}  // namespace

// Asks for one row after another until none is found, so the count cannot disagree with the lookup
// itself. An empty table gives 0.
int CPrimitiveBehavior::GetParamListCount() const {
  int rows = 0;
  while (ListPositionOfRow(deviceRecord, rows, nullptr) >= 0) ++rows;
  return rows;
}

CValue* CPrimitiveBehavior::GetParamListEntry(int row) const {
  const int at = ListPositionOfRow(deviceRecord, row, nullptr);
  return at >= 0 && at < static_cast<int>(values.size()) ? values[at] : nullptr;
}

// The letter x marks a parameter that is not given, as well as a row that has no value.
std::string CPrimitiveBehavior::GetParamListValue(int row) const {
  const CValue* v = GetParamListEntry(row);
  if (!v || !v->IsGiven()) return "x";
  if ((v->GetType() & 0xFF) == kTypeFlag) return v->GetFlag() ? "True" : "False";
  return v->GetText();
}

// Turns the text in the edit fields into what the list should show, by the type of the stored
// value. Numbers follow the given argument, while flags and strings follow the stored value's own
// given state.
std::string CPrimitiveBehavior::GetActualValueText(int row, std::string_view valueText,
                                                   bool given,
                                                   std::string_view flagText) const {
  const CValue* v = GetParamListEntry(row);
  if (!v) return {};
  switch (v->GetType() & 0xFF) {
    case kTypeFlag: {
      if (!v->IsGiven()) return "x";
      // Only the first letter after leading blanks counts, in either case: " TRUE" and "t" both
      // show True, while "yes" shows x.
      const std::string lowered = platform::AsciiLower(platform::TrimLeft(flagText));
      if (!lowered.empty() && lowered[0] == 't') return "True";
      if (!lowered.empty() && lowered[0] == 'f') return "False";
      return "x";
    }
    case kTypeInteger:
    case kTypeReal: {
      if (!given) return "x";
      // The number is parsed and formatted on a copy, so showing it does not alter the stored
      // parameter.
      CValue shown(*v);
      shown.SetTextFromNumber(ParseSpiceNumber(valueText));
      return shown.GetText();
    }
    case kTypeString:
      return v->IsGiven() ? std::string(valueText) : "x";
    default:
      return {};
  }
}

// The descriptor points into the record's table and is not the caller's to delete; a row beyond
// the last gives null.
const common::DeviceParam* CPrimitiveBehavior::GetParamListDescriptor(int row) const {
  const common::DeviceParam* entry = nullptr;
  return ListPositionOfRow(deviceRecord, row, &entry) < 0 ? nullptr : entry;
}

// Three columns separated by tabs: keyword, description and value.
std::string CPrimitiveBehavior::GetParamListText(int row) const {
  const common::DeviceParam* entry = GetParamListDescriptor(row);
  if (!entry) return {};
  return std::string(entry->keyword) + "\t" + ParamListDescription(deviceType, *entry) + "\t" +
         GetParamListValue(row);
}

void CPrimitiveBehavior::FillParamList(ParamListBox& list) const {
  for (int row = 0, rows = GetParamListCount(); row < rows; ++row)
    list.AddString(GetParamListText(row));
  list.SetCurSel(0);
}

// Returns the name the part ended up with, since an installed rename hook may settle on another
// one than was asked for. The old name is read first because the undo record needs it, and a part
// without a document gets no undo record.
std::string RenamePart(CPart& part, const std::string& name) {
  const std::string oldName = part.GetRefName();
  const auto& rename = Behaviors().setUniqueRefName;
  if (rename)
    rename(part, name);
  else
    part.SetRefName(name);
  // The user's rename is an edit Undo takes back on its own.
  if (CCktDoc* doc = part.GetDocument()) RecordPartRename(*doc, part, oldName);
  return part.GetRefName();
}

// The extra property is written only for the full model. Its name and value differ from those of
// the capacitor and inductor, which write IsSemi with true where this one writes 1.
std::string CResistorBehavior::GetText() {
  std::string out = "(ResistorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsTempDependent 1)";
  return out + ")\n";
}

std::string CCapacitorBehavior::GetText() {
  std::string out = "(CapacitorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsSemi true)";
  return out + ")\n";
}

std::string CInductorBehavior::GetText() {
  std::string out = "(InductorBehavior " + GetCommonText();
  if (fullModel) out += "(prop IsSemi true)";
  return out + ")\n";
}

}  // namespace skemora
