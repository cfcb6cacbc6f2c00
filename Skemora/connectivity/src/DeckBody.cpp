// The SPICE deck body of the circuit: preparation, the subcircuit and table definitions, the
// element lines of the parts with the port and source exclusions, the virtual ammeters and
// the branch-current lists, the bridges and the ".model" lines. The parts, behaviours and
// models write their own texts; this file decides what goes in and in which order.
#include <string>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kProblemWithCircuit = "Cannot generate deck.  Problem with circuit.";
constexpr const char* kXSpiceInSubcircuit =
    "The xspice part %s cannot be placed in a subcircuit.  This subcircuit or part will not "
    "work correctly.";

// Which parts a generator leaves out besides grounds and buses.
struct Exclusion {
  enum Kind { kFullBody, kNoSource, kAtNodes } kind = kFullBody;
  std::string srcName;
  std::vector<std::pair<std::string, std::string>> nodePairs;
};

struct Flags {
  bool calcFormulas;
  bool needsVirtAm;
  int deckFormat;
  bool showErrors;
  bool isInSubcircuit;
};

template <class T>
std::vector<T*> Members(const CMyObArray& list) {
  std::vector<T*> out;
  for (CElementInList* e : list.Slots())
    if (e) out.push_back(static_cast<T*>(e));
  return out;
}

std::vector<CPart*> Parts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// Every line feed not after a carriage return gets one.
std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string NodeOf(const CIntPin* pin) {
  if (!pin) return {};
  if (!pin->nodeName.empty()) return pin->nodeName;
  if (CWire* wire = pin->GetWire()) return wire->GetName();
  return {};
}

bool IsBetween(const CPart& part, const std::string& a, const std::string& b) {
  const std::string first = NodeOf(part.GetIntPinOfActivePin(0));
  const std::string second = NodeOf(part.GetIntPinOfActivePin(1));
  return (platform::IEquals(first, a) && platform::IEquals(second, b)) ||
         (platform::IEquals(first, b) && platform::IEquals(second, a));
}

bool IsExcluded(const CPart& part, const Exclusion& exclusion) {
  switch (exclusion.kind) {
    case Exclusion::kFullBody:
      return part.IsOutputPort();
    case Exclusion::kNoSource:
      return platform::IEquals(part.GetRefName(), exclusion.srcName);
    case Exclusion::kAtNodes:
      if (!part.IsVoltageSource()) return false;
      for (const auto& [pos, neg] : exclusion.nodePairs)
        if (IsBetween(part, pos, neg)) return true;
      return false;
  }
  return false;
}

bool IsPortForDeck(const CPart& part, const Exclusion& exclusion) {
  return exclusion.kind == Exclusion::kNoSource ? part.IsPortPart() : part.IsInputPort();
}

// The first model pin 3 when alone, else 1; the last 2; the others keep theirs.
void MarkPortPins(CBehavior& b) {
  std::vector<CBehPin*> pins;
  for (CElementInList* e : b.pins.Slots())
    if (e) pins.push_back(static_cast<CBehPin*>(e));
  if (pins.empty()) return;
  pins.front()->positionMark = pins.size() == 1 ? 3 : 1;
  if (pins.size() >= 2) pins.back()->positionMark = 2;
}

std::string ElementLines(CCktDoc& doc, const Flags& f, const Exclusion& exclusion) {
  std::string body;
  for (CPart* part : Parts(doc)) {
    if (part->IsGround() || part->IsBus() || IsExcluded(*part, exclusion)) continue;
    CBehavior* b = part->GetBehavior();
    const bool subcircuitPort = b && b->IsSubcktPort();
    if (part->IsXSpice()) {
      if (!subcircuitPort && f.isInSubcircuit) {
        const std::string data = b->GetDataText();
        if (!data.empty() && !platform::IEquals(data, "* time value")) {
          std::string text = kXSpiceInSubcircuit;
          text.replace(text.find("%s"), 2, part->GetRefName());
          platform::ShowMessage(text, "Alert", platform::Buttons::Ok, platform::Icon::Warning);
        }
      }
      if (subcircuitPort && f.isInSubcircuit) continue;
      body += kCrLf + part->GetDeckLines(f.deckFormat, f.calcFormulas, f.showErrors);
      continue;
    }
    if (IsPortForDeck(*part, exclusion)) {
      if (b) MarkPortPins(*b);
      body += kCrLf + part->GetDeckLines(f.deckFormat, f.calcFormulas, f.showErrors);
      continue;
    }
    if (!b || (subcircuitPort && f.isInSubcircuit)) continue;
    const std::string text = part->GetDeckLines(f.deckFormat, f.calcFormulas, f.showErrors);
    if (!text.empty()) body += kCrLf + text;
  }
  return body;
}

std::string Generate(CCktDoc& doc, const Flags& f, const Exclusion& exclusion) {
  doc.m_wireByAmmeterNode.clear();
  Context().netlistError = 0;
  DocContext().deckGenerationFailed = false;
  doc.emptyPinNameReported = false;
  if (CCktView* view = doc.GetCktView()) view->FinishEdit();
  // Only the nets are rebuilt here: the logic run's evaluation (its short-circuit check, the
  // settling) is not the deck's business, and a shorted source is the run checks' to report.
  bool usable = true;
  if (doc.m_bWiresDirty) usable = doc.GenWireList(f.showErrors, 1, 0);
  doc.RebuildNodeList();
  if (!usable) {
    platform::ShowMessage(kProblemWithCircuit, "Alert", platform::Buttons::Ok,
                          platform::Icon::Warning);
    return {};
  }
  doc.ClearModelMarks();
  doc.MarkUsedModels(f.isInSubcircuit, false);
  doc.ResolveModelDependencies();
  doc.PurgeUnusedModels();

  std::string body;
  const std::vector<CBehavior*> shared = Members<CBehavior>(doc.m_sharedBehaviors);
  // GCC 12 false positive: a line end and a constant heading joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  if (!shared.empty()) body += std::string(kCrLf) + "***** subcircuit definitions" + kCrLf;
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  for (auto it = shared.rbegin(); it != shared.rend(); ++it)
    if ((*it)->IsBehavior() && (*it)->marked)
      body += kCrLf + (*it)->GetDefinitionText(f.deckFormat);

  bool tables = false;
  for (CPart* part : Parts(doc)) {
    CBehavior* b = part->GetBehavior();
    if (!b || !b->HasTable()) continue;
    // GCC 12 false positive: a line end and a constant heading joined.
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
    if (!tables) body += std::string(kCrLf) + "***** table definitions" + kCrLf;
    ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
    tables = true;
    body += kCrLf + b->GetDefinitionText(f.deckFormat);
  }

  // GCC 12 false positive: a line end and a constant heading joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  body += std::string(kCrLf) + kCrLf + "***** main circuit";
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  doc.m_needsVirtAm = f.needsVirtAm;
  if (f.needsVirtAm) body += doc.BuildVirtualAmmeters();
  body += ElementLines(doc, f, exclusion);

  if (doc.m_adBridge && doc.m_adBridge->GetModelPinCount() > 0)
    body += kCrLf + doc.m_adBridge->GetADConverterLine();
  if (doc.m_daBridge && doc.m_daBridge->GetModelPinCount() > 0)
    body += kCrLf + doc.m_daBridge->GetDAConverterLine();
  body += kCrLf;
  for (CElementInList* e : doc.m_processModels.Slots()) {
    if (!e || !e->IsPrimitiveModel()) continue;
    auto* model = static_cast<CPrimitiveModel*>(e);
    if (!model->IsUsed()) continue;
    model->SetDocument(&doc);
    body += kCrLf + model->GetSpiceText(f.calcFormulas);
  }
  if (doc.m_mcDefaults[kMcResistor].tolerance.IsGiven())
    body += kCrLf + doc.GetDefaultResistorModels();
  if (doc.m_adBridge || doc.m_daBridge) body += doc.GetBridgeModels();
  body += kCrLf;
  return ToCrLf(body);
}

// The part writers' suffix for one generation; the document's own suffix comes back after.
class SuffixScope {
 public:
  SuffixScope(CCktDoc& doc, const std::string& suffix) : doc_(doc), saved_(doc.nodeNameSuffix) {
    doc_.nodeNameSuffix = suffix;
  }
  ~SuffixScope() { doc_.nodeNameSuffix = saved_; }
  SuffixScope(const SuffixScope&) = delete;
  SuffixScope& operator=(const SuffixScope&) = delete;

 private:
  CCktDoc& doc_;
  std::string saved_;
};

// A behaviour whose part current the engine reports itself.
bool IsMeasurable(const CBehavior* b) {
  return b && (b->IsResistor() || b->IsCapacitor() || b->IsInductor() || b->IsVoltageSource() ||
               b->IsCurrentSource() || b->IsAmmeter() || b->IsWattMeter() || b->IsVoltmeter() ||
               b->IsBJT() || b->IsDiode() || b->IsSwitch() || b->IsCurrentSwitch());
}

// The model pin of a two-pin element at which its current is reported: the one whose alias
// holds "-". A part whose symbol numbers its pins ("1", "2", as the starter passives do) has
// no such alias; its model pin named with the "-" stands in, so its current is reported too.
bool IsNegativeTerminal(const CBehavior& b, const CBehPin& pin) {
  const auto minus = [](const std::string& name) { return name.find('-') != std::string::npos; };
  if (minus(pin.symbolPin)) return true;
  for (CElementInList* e : b.pins.Slots())
    if (auto* other = static_cast<CBehPin*>(e); other && minus(other->symbolPin)) return false;
  return minus(pin.name);
}

// The part pin an internal pin stands for; null when none.
CExtPin* PartPinOf(const CIntPin* pin) {
  CPart* part = pin ? pin->GetPart() : nullptr;
  if (!part || pin->extPinIndex < 0) return nullptr;
  return part->GetExtPin(pin->extPinIndex);
}

std::string TrimmedPinName(const CExtPin& pin) {
  return std::string(platform::TrimRight(pin.GetPinName()));
}

}  // namespace

std::string CCktDoc::GetDeckBody(bool calcFormulas, bool needsVirtAm, int deckFormat,
                                 bool showErrors, bool isInSubcircuit) {
  const SpiceNameScope names(*this);
  return Generate(*this, {calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit},
                  Exclusion{});
}

std::string CCktDoc::GetDeckBodyUsingSuffix(const std::string& suffix, bool calcFormulas,
                                            bool needsVirtAm, int deckFormat, bool showErrors,
                                            bool isInSubcircuit) {
  SuffixScope scope(*this, suffix);
  return GetDeckBody(calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit);
}

std::string CCktDoc::GetDeckBodyNoSource(const std::string& srcName, bool calcFormulas,
                                         bool needsVirtAm, int deckFormat, bool showErrors,
                                         bool isInSubcircuit) {
  Exclusion exclusion;
  exclusion.kind = Exclusion::kNoSource;
  exclusion.srcName = srcName;
  const SpiceNameScope names(*this);
  return Generate(*this, {calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit},
                  exclusion);
}

std::string CCktDoc::GetDeckBodyNoSourceAtNodes(const std::string& nodeNamePos,
                                                const std::string& nodeNameNeg, bool calcFormulas,
                                                bool needsVirtAm, int deckFormat, bool showErrors,
                                                bool isInSubcircuit) {
  Exclusion exclusion;
  exclusion.kind = Exclusion::kAtNodes;
  exclusion.nodePairs = {{nodeNamePos, nodeNameNeg}};
  const SpiceNameScope names(*this);
  return Generate(*this, {calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit},
                  exclusion);
}

std::string CCktDoc::GetDeckBodyNoSourceAtNodesx2(
    const std::string& nodeNamePos, const std::string& nodeNameNeg, const std::string& nodeNamePos2,
    const std::string& nodeNameNeg2, bool calcFormulas, bool needsVirtAm, int deckFormat,
    bool showErrors, bool isInSubcircuit) {
  Exclusion exclusion;
  exclusion.kind = Exclusion::kAtNodes;
  exclusion.nodePairs = {{nodeNamePos, nodeNameNeg}, {nodeNamePos2, nodeNameNeg2}};
  const SpiceNameScope names(*this);
  return Generate(*this, {calcFormulas, needsVirtAm, deckFormat, showErrors, isInSubcircuit},
                  exclusion);
}

std::string CCktDoc::BuildVirtualAmmeters() {
  m_ammeterNodeByKey.clear();
  m_wireByAmmeterNode.clear();
  m_branchRefNames.clear();
  m_branchPinNames.clear();
  m_branchAmmeters.clear();
  const auto record = [&](const CPart& part, const CBehPin& pin, const std::string& name) {
    m_branchRefNames.push_back(part.GetRefName());
    m_branchPinNames.push_back(pin.name);
    m_branchAmmeters.push_back(name);
  };
  // A two-pin element reports its current at the pin whose alias holds "-" only; a larger
  // device at every pin, as reference name, "." and the pin's name (or alias). The device is
  // named as the body names it, with the body's suffix.
  const auto recordDevice = [&](const CPart& part, const CBehPin* pin, bool byAlias) {
    const CBehavior* b = part.GetBehavior();
    if (!pin) return;
    const std::string device = part.GetRefName() + nodeNameSuffix;
    if (b->GetModelPinCount() == 2) {
      if (IsNegativeTerminal(*b, *pin)) record(part, *pin, device);
    } else if (b->GetModelPinCount() > 2) {
      record(part, *pin, device + "." + (byAlias ? pin->symbolPin : pin->name));
    }
  };
  const auto newNode = [&] {
    for (int n = CountWires();; ++n) {
      const std::string name = std::to_string(n);
      if (name == "0" || m_ammeterKeyByNode.count(name)) continue;
      bool taken = false;
      for (CWire* w : Members<CWire>(wires))
        if (platform::IEquals(w->GetName(), name)) taken = true;
      if (!taken) return name;
    }
  };

  std::string text;
  for (CWire* wire : Members<CWire>(wires)) {
    const std::vector<CIntPin*> pins = wire->GetIntPins();
    const bool twoPins = pins.size() == 2;
    bool measured = false;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      CIntPin* pin = pins[i];
      if (!pin || (measured && twoPins)) continue;
      CExtPin* partPin = PartPinOf(pin);
      if (!partPin) continue;
      CPart& part = *pin->GetPart();
      CBehPin* modelPin = part.GetModelPinOfPin(pin);
      bool here = false;
      if (IsMeasurable(part.GetBehavior())) {
        measured = here = true;
        recordDevice(part, modelPin, false);
      }
      if (i == 0 && twoPins) {
        CIntPin* second = pins[1];
        CPart* other = second ? second->GetPart() : nullptr;
        if (other && (other->IsAmmeter() || !measured) && PartPinOf(second) &&
            IsMeasurable(other->GetBehavior())) {
          measured = here = true;
          recordDevice(*other, other->GetModelPinOfPin(second), true);
        }
      }
      if ((measured && twoPins) || !wire->IsAnalog() || here || !modelPin) continue;
      if (part.IsMarker() || part.IsGround() || modelPin->IsDigital()) continue;
      const std::string key =
          VirtualAmmeterKey(wire->GetName(), part.GetRefName(), TrimmedPinName(*partPin));
      const std::string node = newNode();
      m_ammeterKeyByNode[node] = key;
      m_ammeterNodeByKey[key] = node;
      m_wireByAmmeterNode[node] = wire->GetName();
      // The source's name and nodes take the node suffix as the part lines do.
      text += std::string(kCrLf) + "V" + key + nodeNameSuffix + "  " + DecorateNodeName(node) +
              "  " + DecorateNodeName(wire->GetName()) + " 0";
      record(part, *modelPin, "V" + key);
    }
  }
  return text + kCrLf;
}

}  // namespace skemora
