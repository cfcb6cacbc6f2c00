// What the host asks of the parts before it sets up and names a run: output expressions of
// meters and sources, AC sources, two-port models.
#include <optional>
#include <string>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CExtPin.h"
#include "skemora/MeterBehaviors.h"

namespace skemora {

namespace {

constexpr int kTwoPortModelClass = 12;
constexpr int kTwoPortDeviceType = 59;

// The visitor returns true to end the walk and false to go on, so a search stops at its first hit
// while a collector always returns false. Holes in the list and elements that are not parts never
// reach it.
template <class Visit>
void EachPart(const CMyObArray& parts, Visit visit) {
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart() && visit(*static_cast<const CPart*>(e))) return;
}

// The internal pin at that place of the part's first list, holes skipped; null when none.
const CIntPin* IntPinAt(const CPart& part, int place) {
  CIntPins* pins = part.GetIntPins();
  if (!pins) return nullptr;
  // Only filled slots advance the count: with slots {null, A, B}, place 0 is A and place 1 is B.
  int seen = 0;
  for (CElementInList* e : pins->First().Slots())
    if (e && seen++ == place) return static_cast<const CIntPin*>(e);
  return nullptr;
}

// A missing pin and a pin without a name both give an empty string; a caller that must tell them
// apart has to ask IntPinAt, as MarkerValues does.
std::string NodeOfIntPin(const CPart& part, int place) {
  const CIntPin* pin = IntPinAt(part, place);
  return pin ? pin->nodeName : std::string();
}

}  // namespace

// Names are compared without regard to case, but the answer keeps the caller's spelling: " vin "
// for a part VIN that is a voltage source gives "i(vin)". A name that matches no meter or source
// comes back trimmed and otherwise unchanged, so node expressions can pass through.
std::string CCktDoc::GetElementString(std::string_view name) const {
  const std::string trimmed(platform::Trim(name));
  std::string answer;
  EachPart(parts, [&](const CPart& part) {
    if (!platform::IEquals(part.GetRefName(), trimmed)) return false;
    if (part.IsAmmeter() || part.IsVoltageSource()) {
      answer = "i(" + trimmed + ")";
      return true;
    }
    // A part that bears the name but is neither kind does not end the search; a later part of the
    // same name may still answer.
    if (!part.IsVoltmeter() && !part.IsCurrentSource()) return false;
    const std::string a = NodeOfIntPin(part, 0), b = NodeOfIntPin(part, 1);
    // Node "0" is ground in SPICE and drops out of the difference. Pins on 3 and 5 give "v(3,5)",
    // on 3 and 0 "v(3)", and on 0 and 5 "-v(5)", where the minus keeps the polarity from first pin
    // to second.
    if (a == "0")
      answer = "-v(" + b + ")";
    else if (b == "0")
      answer = "v(" + a + ")";
    else
      answer = "v(" + a + "," + b + ")";
    return true;
  });
  return answer.empty() ? trimmed : answer;
}

namespace {

// " V(node)= value " for each marker whose switch is on, that has a pin and a value, in list
// order (a switch on without a value would write " V(node)= ", which no run reads); every
// marker's switch is stored as read, pin or not.
std::string MarkerValues(const CMyObArray& parts, int switchId, std::int32_t CMarkerBehavior::*on,
                         std::string CMarkerBehavior::*value) {
  std::string out;
  EachPart(parts, [&](const CPart& part) {
    auto* marker = part.IsMarker() ? dynamic_cast<CMarkerBehavior*>(part.GetBehavior()) : nullptr;
    if (!marker) return false;
    // The switch is written into the behaviour even though the document's method is const. This
    // has to come before the test below, which reads the fresh switch and not the one left by an
    // earlier call.
    marker->*on = marker->ParamFlag(switchId) ? 1 : 0;
    if (marker->*on && IntPinAt(part, 0) && !platform::Trim(marker->*value).empty())
      out += " V(" + NodeOfIntPin(part, 0) + ")= " + marker->*value + " ";
    return false;
  });
  return out;
}

}  // namespace

std::string CCktDoc::GetICCommand() const {
  return MarkerValues(parts, 4, &CMarkerBehavior::enableIC, &CMarkerBehavior::ic);
}

std::string CCktDoc::GetNodesetCommand() const {
  return MarkerValues(parts, 5, &CMarkerBehavior::enableNodeset, &CMarkerBehavior::nodeSet);
}

// Sources with a transient are asked first, and parameterised subcircuits only when none of those
// gave a positive period. The result is 0 with an empty name when nothing qualifies; sourceName
// may be null.
double CCktDoc::GetSmallestSourcePeriod(std::string* sourceName) const {
  double period = 0;
  std::string name;
  const auto keep = [&](double p, const CPart& part) {
    // A period of 0 stands for "none yet", so zero or negative periods must not get in. On a tie
    // the later part takes the name: periods 2, 1 and 1 report the third part.
    if (p > 0 && (period == 0 || p <= period)) {
      period = p;
      name = part.GetRefName();
    }
  };
  EachPart(parts, [&](const CPart& part) {
    const auto* source = dynamic_cast<const CSourceBehavior*>(part.GetBehavior());
    if (source && part.IsVoltageSource() && source->GetTransient()) keep(source->GetPeriod(), part);
    return false;
  });
  if (period == 0) {
    // A parameterised subcircuit keeps its values by its definition's names, evaluated over
    // the circuit's parameters.
    EachPart(parts, [&](const CPart& part) {
      auto* sub = dynamic_cast<CParamSubBehavior*>(part.GetBehavior());
      const std::optional<CValue> freq = sub ? sub->GetParamValueByName("freq") : std::nullopt;
      // The zero test guards the division; a frequency of 1000 gives a period of 0.001. A negative
      // one passes here but is turned away by keep.
      if (freq && freq->GetDouble() != 0) keep(1 / freq->GetDouble(), part);
      return false;
    });
  }
  if (sourceName) *sourceName = name;
  return period;
}

namespace {

bool ProbeFlag(const CPart& part, const char* name) {
  if (!part.IsProbe()) return false;
  const CValue* value = part.GetParamValue(name);
  return value && value->GetFlag();
}

// The first other part on the vertex of the probe's first external pin, and its pin there.
void PartAtProbe(const CCktDoc& doc, const CPart& probe, std::string& partName,
                 std::string& pinName) {
  // Cleared first, so a probe without a pin, a vertex or a neighbour leaves both names empty and
  // not those of an earlier call.
  partName.clear();
  pinName.clear();
  const CExtPin* first = nullptr;
  if (CExtPins* pins = probe.GetExtPins())
    for (CElementInList* e : pins->First().Slots())
      if (e && !first) first = static_cast<const CExtPin*>(e);
  const CVertex* vertex = first ? first->GetVertex() : nullptr;
  if (!vertex) return;
  for (const CPinConnection& c : vertex->GetConnections()) {
    const CPart* other = doc.GetPart(c.partIndex);
    if (!other || other == &probe) continue;
    // Connections of kind 1 count their pins from the start of the part's second group, so the
    // group's offset is added: index 1 with an offset of 4 asks for pin 5.
    const CExtPin* pin =
        other->GetExtPin(c.pinIndex + (c.pinKind == 1 ? other->secondGroupOffset : 0));
    partName = other->GetRefName();
    pinName = pin ? pin->GetPinName() : std::string();
    return;
  }
}

void CollectMeasuredProbes(const CCktDoc& doc, const char* flag, CCktDoc::CurrentProbes& out) {
  out = {};
  EachPart(doc.parts, [&](const CPart& part) {
    if (!ProbeFlag(part, flag)) return false;
    std::string partName, pinName;
    PartAtProbe(doc, part, partName, pinName);
    // The three lists grow together, with empty strings for an unattached probe, so one index
    // addresses the same probe in each of them.
    out.names.push_back(part.GetRefName());
    out.partNames.push_back(partName);
    out.pinNames.push_back(pinName);
    return false;
  });
}

}  // namespace

void CCktDoc::CollectVoltageProbes(VoltageProbes& out) const {
  out = {};
  EachPart(parts, [&](const CPart& part) {
    if (!ProbeFlag(part, "IsVoltmeter")) return false;
    out.names.push_back(part.GetRefName());
    // The nodes of all probes lie in one flat list, and each probe keeps its start and length
    // there. A probe with two pins followed by one with a single pin gives starts {0, 2} and
    // counts {2, 1}. The start has to be taken before the probe's own nodes are added.
    out.firstIndexes.push_back(static_cast<std::int16_t>(out.nodeNames.size()));
    std::int16_t count = 0;
    for (const CIntPin* pin; (pin = IntPinAt(part, count)) != nullptr; ++count)
      out.nodeNames.push_back(pin->nodeName);
    out.pinCounts.push_back(count);
    return false;
  });
}

void CCktDoc::CollectCurrentProbes(CurrentProbes& out) const {
  CollectMeasuredProbes(*this, "IsAmmeter", out);
}

void CCktDoc::CollectPowerProbes(CurrentProbes& out) const {
  CollectMeasuredProbes(*this, "IsWattmeter", out);
}

bool CCktDoc::HasACSource() const {
  bool found = false;
  EachPart(parts, [&](const CPart& part) {
    const auto* source = dynamic_cast<const CSourceBehavior*>(part.GetBehavior());
    // Each visit overwrites the flag, so the walk must stop at the first true; going on would let
    // a later part reset it.
    found = source && source->HasACInput();
    return found;
  });
  return found;
}

bool CCktDoc::HasTwoPortModel() const {
  bool found = false;
  EachPart(parts, [&](const CPart& part) {
    const CBehavior* b = part.GetBehavior();
    // Either mark is enough, and a part without a behaviour counts as no two-port model.
    found = b && (b->modelClass == kTwoPortModelClass || b->GetDeviceType() == kTwoPortDeviceType);
    return found;
  });
  return found;
}

}  // namespace skemora
