// A part definition's pin types, pin names, template pins and default prefix, its validation,
// and the building of its template pins and part pins from its symbol and model.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kettrin/PartDefinition.h"
#include "kettrin/ProgramLogs.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SectionLetters.h"

namespace kettrin {

using skemora::CBehavior;
using skemora::CBehPin;
using skemora::CMiniPartPin;
using skemora::CPartPin;
using skemora::CPartTemplate;
using skemora::TGraphicObject;

namespace {

// Values compared with CBehavior::behaviorKind. A kind not listed here gets no default prefix in
// SetDefaultPrefix.
constexpr int kKindPrimitive = 0;
constexpr int kKindSubcircuit = 2;
constexpr int kKindSubcircuitToo = 3;
constexpr int kKindDigitalDevice = 4;
constexpr int kKindDigitalSubcircuit = 7;
constexpr int kKindBus = 11;

bool AnyOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view n) { return platform::IEquals(text, n); });
}

// Supply names are tested before the model is consulted, so they need no model pin, and a pin
// named "vcc" gets the type "VCC". An unknown model pin gives an empty type, which a later
// AssignPinTypes call may still fill.
std::string DigitalPinType(const CPartTemplate& part, const CPartPin& pin) {
  for (const char* power : {"VCC", "VDD", "GND"})
    if (platform::IEquals(pin.m_name, power)) return power;
  const CBehPin* model = part.FindModelPin(pin.m_modelPinName);
  if (!model) return {};
  if (model->direction == 0) return "IN";
  if (model->direction == 2) return "IO";
  // Only directions other than 0 and 2 get this far. Tri-state is tested first, so a pin with both
  // flags set is "TRI".
  if (model->isTriState) return "TRI";
  if (model->isOpenCollector) return "OC";
  return "OUT";
}

// Judges by name alone, ignoring case. Anything not recognised as a supply or ground is "PAS", so
// the result is never empty.
std::string AnalogPinType(const std::string& name) {
  if (AnyOf(name, {"VS+", "+VS", "V+", "+V"})) return "PWR+";
  if (AnyOf(name, {"VS-", "-VS", "V-", "-V"})) return "PWR-";
  if (platform::IEquals(name, "GND")) return "GND";
  return "PAS";
}

// Looks the type up in ranges that don't overlap: 76 falls in 74 to 78 and gives "N". An unlisted
// type gives a single space, not an empty string.
std::string PrefixOfDeviceType(int type) {
  struct Row {
    int from;
    int to;
    const char* prefix;
  };
  static constexpr std::array<Row, 33> kPrefixes{{
      {2, 2, "V"},   {8, 8, "V"},   {79, 79, "V"}, {4, 4, "R"},   {81, 81, "R"}, {5, 5, "C"},
      {6, 6, "D"},   {82, 82, "D"}, {7, 7, "I"},   {9, 9, "I"},   {10, 10, "L"}, {16, 16, "K"},
      {41, 41, "K"}, {17, 17, "G"}, {18, 18, "E"}, {19, 19, "F"}, {20, 20, "H"}, {26, 26, "Q"},
      {27, 27, "M"}, {30, 30, "J"}, {32, 32, "Z"}, {33, 33, "S"}, {34, 34, "W"}, {35, 35, "X"},
      {37, 37, "O"}, {38, 38, "T"}, {39, 39, "B"}, {40, 40, "U"}, {56, 56, "A"}, {59, 59, "N"},
      {74, 78, "N"}, {80, 80, "N"}, {83, 83, "N"},
  }};
  for (const Row& row : kPrefixes)
    if (type >= row.from && type <= row.to) return row.prefix;
  return " ";
}

// The list is empty without a symbol. The pins still belong to the symbol, so the pointers are
// good only while it stays attached.
std::vector<TGraphicObject*> AllSymbolPins(const CPartTemplate& part) {
  std::vector<TGraphicObject*> pins;
  if (part.GetSymbol()) part.GetSymbol()->CollectPins(pins);
  return pins;
}

// The cast is unchecked, so pass only pointers gathered by AllSymbolPins.
const std::string& NameOfSymbolPin(const TGraphicObject* pin) {
  return static_cast<const skemora::CPin*>(pin)->GetName();
}

// The pin comes back without a Retain. AppendTemplatePin takes the list's reference, so a pin made
// here should go there.
CMiniPartPin* NewTemplatePin(CPartTemplate& part) {
  auto* pin = new CMiniPartPin();
  pin->m_template = &part;
  pin->m_legacyNumber1 = part.GetID();
  return pin;
}

// Takes the reference the list holds and records the pin's position in it.
void AppendTemplatePin(CPartTemplate& part, CMiniPartPin* pin) {
  pin->Retain();
  pin->SetListIndex(part.templatePins.Add(pin));
}

// The model's pin list, made ready first.
std::vector<CBehPin*> PreparedModelPins(CBehavior& model) {
  model.RefreshModelPins();
  std::vector<CBehPin*> pins;
  for (skemora::CElementInList* e : model.pins.Slots())
    if (e) pins.push_back(static_cast<CBehPin*>(e));
  return pins;
}

}  // namespace

// --- Pin types, names, template pins, prefix -------------------------------------------------

void AssignPinTypes(CPartTemplate& part, bool rebuild) {
  // One test for the whole part: a part with no model is typed by the analog name rules.
  const bool digital = part.GetBehavior() && part.GetBehavior()->IsDigital();
  for (skemora::CElementInList* e : part.partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    // Types already set are kept, so a repeated call fills in just the empty ones.
    if (!pin || !pin->m_type.empty()) continue;
    pin->m_type = digital ? DigitalPinType(part, *pin) : AnalogPinType(pin->m_name);
  }
  if (rebuild) RebuildAllTemplatePins(part);
}

// A pin without a name keeps it empty: "." and a group names no pin.
void NormalizePinNames(CPartTemplate& part) {
  // Names are counted before any is changed, so the first of a set of duplicates is renamed too:
  // two pins "IN" in groups A and B become "IN.A" and "IN.B". The count is case-sensitive.
  std::map<std::string, int> uses;
  for (skemora::CElementInList* e : part.partPins.Slots())
    if (e) ++uses[static_cast<CPartPin*>(e)->m_name];
  for (skemora::CElementInList* e : part.partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    if (!pin) continue;
    // Done before the suffix is added, so a shared pin's name ends in ".COM".
    if (platform::IEquals(pin->m_group, "Common")) pin->m_group = "COM";
    if (!pin->m_name.empty() && uses[pin->m_name] > 1) pin->m_name += "." + pin->m_group;
  }
}

// Derives the template pins from the part pins, the reverse of SyncPartPins. One section stands
// for all, so just group A, the empty group and the shared COM pins are copied, and pins without a
// symbol pin are left out.
void RebuildTemplatePins(CPartTemplate& part) {
  part.templatePins.DeleteAll();
  for (skemora::CElementInList* e : part.partPins.Slots()) {
    auto* pin = static_cast<CPartPin*>(e);
    if (!pin) continue;
    // Upper-casing first lets "Common" and "common" both match "COMMON" and end up as "COM". The
    // change stays on the part pin itself.
    pin->m_group = platform::AsciiUpper(pin->m_group);
    if (pin->m_group == "COMMON") pin->m_group = "COM";
    const bool first = pin->m_group == "A" || pin->m_group.empty() || pin->m_group == "COM";
    if (!first || pin->m_symbolPinName.empty()) continue;
    auto* mini = new CMiniPartPin(*pin);
    mini->m_template = &part;
    mini->m_isShared = pin->m_group == "COM" ? 1 : 0;
    AppendTemplatePin(part, mini);
  }
}

void RebuildAllTemplatePins(CPartTemplate& part) {
  RebuildTemplatePins(part);
  for (const auto& sub : part.subParts)
    if (sub) RebuildTemplatePins(*sub);
}

void SetDefaultPrefix(CPartTemplate& part) {
  // A prefix that is already set is never replaced.
  if (!part.refRoot.empty()) return;
  const CBehavior* model = part.GetBehavior();
  std::string prefix;
  if (!model) {
    prefix = "U";
  } else {
    switch (model->behaviorKind) {
      case kKindPrimitive:
        prefix = PrefixOfDeviceType(model->GetDeviceType());
        break;
      case kKindSubcircuit:
      case kKindSubcircuitToo:
        prefix = "X";
        break;
      case kKindDigitalDevice:
        // The port codes matter for digital devices alone: 15 gives "In", 16 "Out", 105 "Bi", and
        // other codes the ordinary "U".
        prefix = part.portCode == 15 ? "In" : part.portCode == 16 ? "Out" : part.portCode == 105 ? "Bi" : "U";
        break;
      case kKindDigitalSubcircuit:
        prefix = "U";
        break;
      case kKindBus:
        prefix = "Bus";
        break;
      default:
        break;
    }
  }
  part.refRoot = prefix;
}

// --- Validation ------------------------------------------------------------------------------

bool Validate(const CPartTemplate& part) {
  if (!part.GetSymbol()) {
    ReportNote(kPartWithoutSymbolNote);
    return false;
  }
  const CBehavior* model = part.GetBehavior();
  if (!model) {
    ReportNote(kPartWithoutModelNote);
    return true;
  }
  // Bus models pass without a pin comparison.
  if (model->behaviorKind == kKindBus) return true;
  const std::vector<TGraphicObject*> symbolPins = AllSymbolPins(part);
  for (skemora::CElementInList* e : part.templatePins.Slots()) {
    const auto* pin = static_cast<const CMiniPartPin*>(e);
    // Inactive pins are exempt, such as those BuildPins adds for symbol pins the model doesn't
    // use.
    if (!pin || !pin->m_active) continue;
    const bool onSymbol = std::any_of(symbolPins.begin(), symbolPins.end(), [&](const TGraphicObject* s) {
      return platform::IEquals(NameOfSymbolPin(s), pin->m_symbolPinName);
    });
    if (onSymbol && model->FindPin(pin->m_modelPinName)) continue;
    ReportNote(platform::FormatC(kPartPinMismatchFormat, part.deviceName.c_str(),
                                 pin->m_symbolPinName.c_str()));
    return false;
  }
  return true;
}

// --- Construction ----------------------------------------------------------------------------

CPartTemplate* MakePartDefinition(std::unique_ptr<skemora::CSymbolTemplate> symbol,
                                  CBehavior* model) {
  // Held by a unique_ptr until the end, so an exception on the way frees the part. The caller owns
  // the pointer returned.
  auto part = std::make_unique<CPartTemplate>();
  if (symbol) {
    // The name and ID are copied before SetSymbol, because the move leaves symbol empty.
    part->symbolName = symbol->GetName();
    part->symbolID = symbol->symbolID;
    part->SetSymbol(std::move(symbol));
  }
  if (model) {
    part->modelID = model->dbID;
    part->binaryText2 = model->pathName;
    part->modelName = model->GetName();
    part->deviceName = part->modelName;
    part->category = model->category;
    part->keywords = model->keywords;
    part->manufacturer = model->manufacturer;
    part->categoryID = model->categoryID;
    part->manufacturerID = model->manufacturerID;
    // The part takes the caller's reference: one reference in all.
    if (model->GetRefCount() > 0) model->SetRefCount(model->GetRefCount() - 1);
    part->SetBehavior(model);
  }
  // Pins are built only when both halves are present, since BuildPins matches one against the
  // other.
  if (part->GetSymbol() && part->GetBehavior()) BuildPins(*part);
  return part.release();
}

// --- Pin building ----------------------------------------------------------------------------

void BuildPins(CPartTemplate& part) {
  const auto& pinSlots = part.partPins.Slots();
  // Existing part pins may carry package pin numbers and names, so they are updated through the
  // rebuild instead of being built afresh.
  if (std::any_of(pinSlots.begin(), pinSlots.end(), [](const auto* e) { return e != nullptr; })) {
    RebuildTemplatePinsFromModel(part);
    return;
  }
  CBehavior* model = part.GetBehavior();
  if (!model) return;
  for (const CBehPin* modelPin : PreparedModelPins(*model)) {
    CMiniPartPin* pin = NewTemplatePin(part);
    pin->m_modelPinName = modelPin->name;
    pin->m_active = modelPin->active;
    // The model pin's own symbolPin is preferred, then a symbol pin with the model pin's name. If
    // neither is on the symbol, m_symbolPinName stays empty.
    if (part.FindSymbolPinInGroups(modelPin->symbolPin))
      pin->m_symbolPinName = modelPin->symbolPin;
    else if (part.FindSymbolPinInGroups(modelPin->name))
      pin->m_symbolPinName = modelPin->name;
    AppendTemplatePin(part, pin);
  }
  const std::vector<TGraphicObject*> symbolPins = AllSymbolPins(part);
  // Symbol pins not yet served get an inactive template pin with no model pin. With eight symbol
  // pins and five matching model pins, three are added.
  if (part.GetSymbol() && part.templatePins.GetSize() < static_cast<int>(symbolPins.size())) {
    for (const TGraphicObject* symbolPin : symbolPins) {
      const std::string& name = NameOfSymbolPin(symbolPin);
      if (part.FindTemplatePinBySymbolName(name)) continue;
      CMiniPartPin* pin = NewTemplatePin(part);
      pin->m_symbolPinName = name;
      pin->m_active = 0;
      AppendTemplatePin(part, pin);
    }
  }
  // The order matters. SyncPartPins creates the part pins the next two calls work on, and types
  // are assigned before names change, because "VCC.A" would no longer be recognised as "VCC".
  SyncPartPins(part);
  AssignPinTypes(part, false);
  NormalizePinNames(part);
}

// Works from the symbol's side: one template pin per symbol pin, in symbol order. A pin is
// inactive unless a model pin is found under the same name, which then supplies the model name and
// active flag.
void BuildTemplatePinsFromSymbol(CPartTemplate& part) {
  if (!part.GetSymbol()) return;
  for (const TGraphicObject* symbolPin : AllSymbolPins(part)) {
    CMiniPartPin* pin = NewTemplatePin(part);
    pin->m_symbolPinName = NameOfSymbolPin(symbolPin);
    pin->m_active = 0;
    if (const CBehPin* modelPin = part.FindModelPin(pin->m_symbolPinName)) {
      pin->m_modelPinName = modelPin->name;
      pin->m_active = modelPin->active;
    }
    AppendTemplatePin(part, pin);
  }
  SyncPartPins(part);
}

// Makes a new template pin for each model pin that an existing one serves, carrying over its
// number, bit, type and name. Template pins serving no model pin are gathered as well, then the
// old list is emptied and refilled with those that still fit.
void RebuildTemplatePinsFromModel(CPartTemplate& part) {
  CBehavior* model = part.GetBehavior();
  if (!model) return;
  std::vector<CMiniPartPin*> collected;
  std::vector<const CMiniPartPin*> replaced;
  for (const CBehPin* modelPin : PreparedModelPins(*model)) {
    CMiniPartPin* served = part.FindTemplatePinForModelPin(*modelPin);
    if (!served) continue;
    auto* pin = new CMiniPartPin();
    pin->m_legacyNumber1 = served->m_legacyNumber1;
    pin->m_bitNumber = served->m_bitNumber;
    pin->m_type = served->m_type;
    pin->m_template = served->m_template ? served->m_template : &part;
    pin->m_name = served->m_name;
    pin->m_modelPinName = modelPin->name;
    pin->m_active = modelPin->active;
    // An inactive pin starts with no symbol pin name, an active one with the model's. If the
    // symbol really has that pin, the next step puts in the symbol's own spelling either way.
    pin->m_symbolPinName = pin->m_active ? modelPin->symbolPin : std::string();
    if (const TGraphicObject* symbolPin = part.FindSymbolPinInGroups(modelPin->symbolPin))
      pin->m_symbolPinName = NameOfSymbolPin(symbolPin);
    collected.push_back(pin);
    // Remembered for comparison by address, so the loop below doesn't also keep a pin that has a
    // replacement. One served pin may appear here several times.
    replaced.push_back(served);
  }
  for (skemora::CElementInList* e : part.templatePins.Slots()) {
    auto* pin = static_cast<CMiniPartPin*>(e);
    if (pin && std::find(replaced.begin(), replaced.end(), pin) == replaced.end()) {
      pin->Retain();  // kept past the list's release below
      collected.push_back(pin);
    }
  }
  // Must come after both loops above, which still read the old pins.
  part.templatePins.DeleteAll();
  for (CMiniPartPin* pin : collected) {
    const CBehPin* modelPin = part.FindModelPin(pin->m_modelPinName);
    // A pin stays if the symbol has its pin or if its model pin is inactive. An active pin whose
    // symbol pin has gone is dropped.
    const bool keep = part.FindSymbolPinInGroups(pin->m_symbolPinName) ||
                      (modelPin && modelPin->active == 0);
    if (keep) {
      // New pins and retained old ones arrive with different counts. Resetting to 0 lets the
      // Retain in AppendTemplatePin leave exactly one reference, the list's.
      pin->SetRefCount(0);
      AppendTemplatePin(part, pin);
    } else {
      pin->SetRefCount(0);
      delete pin;
    }
  }
  SyncPartPins(part);
}

// Brings the part pins in line with the template pins of the part and its sub-parts. Matching pins
// are updated in place, keeping their names and package pins, missing ones are created, and those
// no template pin claims are removed.
void SyncPartPins(CPartTemplate& part) {
  std::vector<bool> used(static_cast<std::size_t>(part.partPins.GetSize()), false);
  // The used flags are looked up by list index, so stored indexes must be right before matching
  // starts.
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (CPartPin* pin = part.partPins.GetAt(i)) pin->SetListIndex(i);
  std::vector<CPartTemplate*> sections{&part};
  for (const auto& sub : part.subParts)
    if (sub) sections.push_back(sub.get());
  // Runs on across sections rather than restarting. With partsPerPackage 4 on the part and 0 on
  // one sub-part, the part takes numbers 0 to 3 and the sub-part takes 4, because 0 counts as one.
  int groupNumber = 0;
  for (CPartTemplate* section : sections) {
    const int groups = std::max(section->partsPerPackage, 1);
    for (int g = 0; g < groups; ++g, ++groupNumber) {
      const std::string letters = skemora::SectionIndexToLetter(groupNumber);
      for (skemora::CElementInList* e : section->templatePins.Slots()) {
        const auto* mini = static_cast<const CMiniPartPin*>(e);
        // A shared pin is handled in its section's first group only, so it isn't repeated for the
        // others.
        if (!mini || (mini->m_isShared && g > 0)) continue;
        const int count = part.CountPartPins(mini->m_symbolPinName, letters, mini->m_bitNumber);
        for (int n = 0; n < count; ++n) {
          CPartPin* pin = part.FindNthPartPin(mini->m_symbolPinName, letters, mini->m_bitNumber, n);
          if (!pin) continue;
          pin->m_symbolPinName = mini->m_symbolPinName;
          pin->m_modelPinName = mini->m_modelPinName;
          pin->m_active = mini->m_active;
          pin->m_bitNumber = mini->m_bitNumber;
          // Copied even when empty, which clears an old type. AssignPinTypes can fill it again
          // afterwards.
          pin->m_type = mini->m_type;
          if (mini->m_isShared) pin->m_group = "COM";
          used[static_cast<std::size_t>(pin->GetListIndex())] = true;
        }
        if (count > 0) continue;
        auto* pin = new CPartPin(*mini, letters);
        pin->m_group = letters;
        pin->m_template = &part;
        pin->Retain();
        const int at = part.partPins.Add(pin);
        pin->SetListIndex(at);
        // The flags grow with the list, and the new pin is marked at once so that the removal pass
        // below keeps it.
        used.resize(static_cast<std::size_t>(part.partPins.GetSize()), false);
        used[static_cast<std::size_t>(at)] = true;
      }
    }
  }
  // Goes backwards so that removing an entry shifts only positions already visited, and the flags
  // still match the rest.
  for (int i = part.partPins.GetSize() - 1; i >= 0; --i) {
    CPartPin* pin = part.partPins.GetAt(i);
    if (!pin || used[static_cast<std::size_t>(i)]) continue;
    // A pin with package pins but no symbol pin survives: package pin "7" with an empty symbol
    // name stays, while an unclaimed pin on symbol pin "Q" goes.
    if (pin->m_symbolPinName.empty() && !pin->m_packagePins.empty()) continue;
    part.partPins.RemoveAt(i);
    pin->Release();
  }
  // Removals have shifted later pins, so the indexes are written again.
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (CPartPin* pin = part.partPins.GetAt(i)) pin->SetListIndex(i);
}

// The position in the list is the package pin number: {"", "IN", "OUT"} gives IN "1" and OUT "2".
// Empty entries hold a place without naming a pin, names not found are passed over, and an earlier
// number is overwritten.
void NumberPinsFromList(CPartTemplate& part, const std::vector<std::string>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].empty()) continue;
    if (CPartPin* pin = part.FindPartPinByModelName(list[i])) pin->m_packagePins = std::to_string(i);
  }
}

// Uses the zero-based list index, so an unnumbered pin at index 3 gets "3". The return value is
// the size of the list, not how many pins were numbered.
int NumberUnnumberedPins(CPartTemplate& part) {
  for (int i = 0; i < part.partPins.GetSize(); ++i) {
    CPartPin* pin = part.partPins.GetAt(i);
    if (pin && pin->m_packagePins.empty()) pin->m_packagePins = std::to_string(i);
  }
  return part.partPins.GetSize();
}

TGraphicObject* FindSymbolPinForGroup(CPartTemplate& part, const std::string& name,
                                      const std::string& group) {
  CPartTemplate* section = part.FindSection(group);
  // The symbol is loaded on first need and kept on the section, so later lookups in that section
  // don't load it again.
  if (!section->GetSymbol()) {
    skemora::objectrestore::SymbolRestore restored = skemora::objectrestore::RestoreSymbolByName(
        skemora::CPartsDatabase::Current(), section->symbolName, true);
    if (restored.found) section->SetSymbol(std::move(restored.symbol));
  }
  return section->FindSymbolPinInGroups(name);
}

}  // namespace kettrin
