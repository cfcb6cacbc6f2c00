// Mixed analog/digital nets: the split of a mixed wire through an automatic bridge, the
// renaming of a digital net that would sit on ground, and the generated ".model" lines of the
// default resistor tolerance and of the two bridges.
#include <algorithm>
#include <vector>

#include "platform/Text.h"
#include "skemora/BehaviorVariants.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DeviceTypes.h"

namespace skemora {

namespace {

constexpr const char* kLineBreak = "\r\n";

// The pin's own part link wins, and the part of the owning behavior is the fallback. A pin with
// neither gives null, which the callers take as no match.
CPart* PartOf(const CBehPin& pin) {
  if (pin.part) return pin.part;
  return pin.owner ? pin.owner->GetPart() : nullptr;
}

// The part's internal pin behind the model pin, when it is on the wire.
CIntPin* IntPinOn(const CWire& wire, const CBehPin& pin) {
  CPart* part = PartOf(pin);
  if (!part) return nullptr;
  // An index of zero or more is used as it is; with intPinIndex -1 and ordinal 2, internal pin 2
  // is tried. If that pin is not on the wire, the wire's own pins are searched for the same part
  // and model ordinal.
  const int index = pin.intPinIndex >= 0 ? pin.intPinIndex : pin.ordinal;
  CIntPin* candidate = part->GetIntPin(index);
  if (candidate && wire.HasIntPin(candidate)) return candidate;
  for (CIntPin* p : wire.GetIntPins())
    if (p && p->GetPart() == part && p->modelPinOrdinal == pin.ordinal) return p;
  return nullptr;
}

// A pin the split puts on the digital side: a digital pin, or any pin of a port whose model
// reaches the analog side of its own.
bool OnDigitalSide(const CBehPin& pin) {
  if (pin.pinClass == 2) return true;
  const CPart* part = PartOf(pin);
  return part && part->IsPortWithAnalogSupport();
}

// The ordinal is the list size before the pin is added. On a bridge with no pins, the first split
// gives "a" 0 and "d" 1, and the next split on the same bridge gives 2 and 3. Callers must
// therefore add the analog pin first.
CBehPin* AddBridgePin(CBehavior& bridge, const char* name, std::int16_t pinClass) {
  auto* pin = new CBehPin(name, name);
  pin->ordinal = bridge.pins.GetSize();
  pin->owner = &bridge;
  pin->pinClass = pinClass;
  pin->SetListIndex(bridge.pins.Add(pin));
  pin->Retain();
  return pin;
}

// SplitMixed can collect one vertex twice, once through an external pin and once through the wire
// index, so an index already present is not added again.
void AddWireIndex(CVertex& vertex, int index) {
  std::vector<std::int32_t>& indices = vertex.WireIndices();
  if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
}

}  // namespace

// Keeps the analog pins on this wire, moves the digital ones to a new wire, and joins the two by a
// new pin pair on one of the bridges. With no document, with one side empty or with no bridge to
// use, it returns before anything is changed.
void CWire::SplitMixed(CBehavior* adBridge, CBehavior* daBridge) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The pins are sorted into lists first because the later loop removes pins from modelPins_,
  // which must not happen while that list is being walked. A pin that fits neither list stays on
  // this wire.
  std::vector<CBehPin*> analog, digital;
  int drivers = 0;
  for (CBehPin* pin : modelPins_) {
    if (!pin) continue;
    if (OnDigitalSide(*pin)) {
      digital.push_back(pin);
      if (pin->direction == 1 || pin->direction == 2) ++drivers;
    } else if (pin->pinClass == 1) {
      analog.push_back(pin);
    }
  }
  if (analog.empty() || digital.empty()) return;
  // One digital pin of direction 1 or 2 is enough to make the digital side the driver and pick
  // daBridge; with none, the analog side drives through adBridge.
  CBehavior* bridge = drivers > 0 ? daBridge : adBridge;
  if (!bridge) return;

  CBehPin* analogSide = AddBridgePin(*bridge, "a", 1);
  CBehPin* digitalSide = AddBridgePin(*bridge, "d", 2);
  analogSide->SetWire(this);

  CWire* split = doc->AddWire();
  split->SetDocument(doc);
  std::string lastNodeName = GetName();
  // The name the digital side had before this rebuild, so that it keeps it.
  std::string previousName;
  std::vector<CVertex*> sharedVertices;
  for (CBehPin* pin : digital) {
    // Looked up before anything is removed, since IntPinOn only returns pins that are still on
    // this wire.
    CIntPin* intPin = IntPinOn(*this, *pin);
    // Overwritten for each pin, so the last digital pin decides: on wire "3", node names "D1" and
    // then empty end as "3".
    lastNodeName = intPin && !intPin->nodeName.empty() ? intPin->nodeName : GetName();
    if (intPin && !intPin->previousNodeName.empty() && intPin->previousNodeName != "0" &&
        !platform::IEquals(intPin->previousNodeName, GetName()))
      previousName = intPin->previousNodeName;
    RemoveModelPin(pin);
    pin->SetWire(split);
    if (!intPin) continue;
    // The part's pin goes with its model pin, so that its deck field names the digital node.
    CPart* part = intPin->GetPart();
    CExtPin* ext =
        part && intPin->extPinIndex >= 0 ? part->GetExtPin(intPin->extPinIndex) : nullptr;
    if (ext && ext->GetVertex()) sharedVertices.push_back(ext->GetVertex());
    RemoveIntPin(intPin);
    split->AddIntPin(intPin);
  }
  // Vertices that carry this wire's index get the new wire's index as well. They are gathered
  // first and changed after the walk.
  const int ownIndex = GetListIndex();
  for (CElementInList* e : doc->vertices.Slots()) {
    auto* vertex = dynamic_cast<CVertex*>(e);
    if (!vertex) continue;
    const auto& indices = vertex->WireIndices();
    if (std::find(indices.begin(), indices.end(), ownIndex) != indices.end())
      sharedVertices.push_back(vertex);
  }
  for (CVertex* vertex : sharedVertices) AddWireIndex(*vertex, split->GetListIndex());

  digitalSide->SetWire(split);
  std::string name;
  // On wire "3", a last node name "D1" is used if free and otherwise gets a suffix. If the last
  // name is also "3", an earlier name such as "7" is taken back when it is free. Failing both, the
  // name is numbered from the new wire's list index.
  if (lastNodeName != GetName())
    name = doc->IsWireNameFree(lastNodeName, split) ? lastNodeName
                                                    : doc->MakeSuffixedWireName(lastNodeName);
  else if (!previousName.empty() && doc->IsWireNameFree(previousName, split))
    name = previousName;
  else
    name = doc->MakeNumberedWireName(split->GetListIndex());
  split->SetNodeName(name, false);
  split->explicitName = false;
}

void CCktDoc::SplitMixedWires() {
  // Collected before any split, since each split adds a wire to the list walked here, and before
  // the renaming below.
  std::vector<CWire*> mixed;
  for (CElementInList* e : wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e); wire && wire->IsMixed()) mixed.push_back(wire);
  // The old bridges go even when no wire is mixed, so a document without mixed wires ends with
  // both pointers null and a rebuild never adds pins to a used bridge.
  for (CBehavior** bridge : {&m_adBridge, &m_daBridge}) {
    if (*bridge) (*bridge)->Release();
    *bridge = nullptr;
  }
  for (CElementInList* e : wires.Slots()) {
    auto* wire = dynamic_cast<CWire*>(e);
    if (!wire) continue;
    wire->SetDocument(this);
    wire->RenameGroundDigital();
  }
  if (mixed.empty()) return;
  // Both bridges are made as soon as one wire is mixed, though a single wire puts pins on only one
  // of them.
  for (CBehavior** bridge : {&m_adBridge, &m_daBridge}) {
    *bridge = new CConverterBehavior;
    (*bridge)->Retain();
    (*bridge)->SetDocument(this);
  }
  for (CWire* wire : mixed) wire->SplitMixed(m_adBridge, m_daBridge);
}

void CWire::RenameGroundDigital() {
  if (GetName() != "0" || !IsDigital()) return;
  CCktDoc* doc = GetDocument();
  const std::string name =
      doc ? doc->MakeNumberedWireName(GetListIndex()) : std::to_string(GetListIndex());
  SetNodeName(name, true);
  explicitName = false;
  // The internal pins keep their own copy of the node name, so they are updated too; otherwise
  // they would still say "0" after the wire has moved off ground.
  for (CBehPin* pin : modelPins_) {
    if (!pin) continue;
    if (CIntPin* intPin = IntPinOn(*this, *pin)) intPin->nodeName = name;
  }
}

// Writes model lines only for resistors that set no tolerance or distribution of their own, and
// nothing at all when no default tolerance is given.
void CCktDoc::WriteResistorToleranceModels(std::string& out) const {
  const MonteCarloDefault& resistors = m_mcDefaults[kMcResistor];
  if (!resistors.tolerance.IsGiven()) return;
  std::string tolerance(platform::Trim(resistors.tolerance.GetText()));
  // A default of "5" becomes "5%", while "5%" is left as it is.
  if (tolerance.empty() || tolerance.back() != '%') tolerance += '%';
  bool tiedLineWritten = false;
  for (CElementInList* e : parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(e);
    const auto* b = dynamic_cast<const CPrimitiveBehavior*>(part->GetBehavior());
    if (!b || !b->IsPrimitiveDevice() || NameOfDeviceType(b->GetDeviceType()) != "RESISTOR")
      continue;
    const CValue* value = b->FindParamValue(1);
    if (!value || !value->GetTolerance().empty() || !value->GetDistribution().empty() ||
        !value->GetLotTolerance().empty() || !value->GetLotDistribution().empty())
      continue;
    std::string line;
    // Tied resistors share one line, written at the first resistor that qualifies. Untied ones get
    // a line each: R1 at 5% gives ".model m_R1 r res = 1 DEV 5%".
    if (resistors.tie) {
      if (tiedLineWritten) continue;
      tiedLineWritten = true;
      line = ".model defaultResModel r res = 1 DEV " + tolerance;
    } else {
      line = ".model m_" + part->GetRefName() + " r res = 1 DEV " + tolerance;
    }
    if (!resistors.distribution.empty()) line += " /" + resistors.distribution;
    out += line + kLineBreak;
  }
}

void CCktDoc::WriteBridgeModels(std::string& out) {
  // Fired before the settings are turned into text, so a change the host makes to them during the
  // event reaches both lines.
  if (m_pControl) m_pControl->FireGetOptStringFromName();
  const BridgeSettings& s = m_bridgeSettings;
  out += ".model daConverter dac_bridge  out_low = " + s.daOutLow + " out_high = " + s.daOutHigh +
         " out_undef = " + s.daOutUndef + " t_rise = " + s.daRise + " t_fall = " + s.daFall +
         kLineBreak;
  out += ".model adConverter adc_bridge  in_low = " + s.adInLow + " in_high = " + s.adInHigh +
         " rise_delay = " + s.adRiseDelay + " fall_delay = " + s.adFallDelay + kLineBreak;
}

}  // namespace skemora
