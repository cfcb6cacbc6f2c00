// The wire and node rebuild: every net of the circuit deleted and built again from the parts,
// their pins, the vertices and segments, the ground parts, the net-name markers and the node
// names the user gave at pins.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/PortPartAccess.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/ModelContext.h"
#include "skemora/TBus.h"
#include "skemora/connectivity/WireRebuild.h"
#include "RebuildSupport.h"

namespace skemora {

using namespace rebuild;

namespace {

constexpr const char* kCaption = "skemora_test";


std::string BitName(const std::string& name, int bit) { return name + "_" + std::to_string(bit); }

// Parts whose pins the named and remaining pins steps leave to other steps.
bool IsWiringPart(const CPart& part) {
  return !part.IsBus() && !part.IsGround() && !part.IsMarker();
}

// Variable-width and output parts whose names the change detection does not follow.
bool NamesCount(const CPart& part) {
  if (part.IsBus() || part.IsDigitalProbe() || part.IsMarker()) return false;
  return !part.IsDigital() || !part.IsOutputPort() || part.IsSevenSegment();
}

}  // namespace

// ---- wires, numbers and names ------------------------------------------------------------

namespace {

// The side of a mixed net's split that the pin's model pin goes to.
enum class MixedSide { kNeither, kAnalog, kDigital };

MixedSide SideOf(const CIntPin& pin) {
  const CPart* part = pin.GetPart();
  const CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  const CBehPin* modelPin = behavior ? behavior->GetModelPin(OrdinalOf(*part, &pin)) : nullptr;
  if (!modelPin) return MixedSide::kNeither;
  if (modelPin->IsDigital() || part->IsPortWithAnalogSupport()) return MixedSide::kDigital;
  return modelPin->IsAnalog() ? MixedSide::kAnalog : MixedSide::kNeither;
}

}  // namespace

CWire* CCktDoc::AddWire() {
  auto* wire = new CWire(this);
  wire->AddToList(wires);
  wire->Retain();
  JoinWireIndex(*wire);
  return wire;
}

bool CCktDoc::IsNodeNumberFree(int n) const {
  if (wireIndex_) return !wireIndex_->byNumber.contains(n);
  for (CElementInList* element : wires.Slots()) {
    const auto* wire = dynamic_cast<const CWire*>(element);
    if (wire && wire->GetNodeNumber() == n) return false;
  }
  return true;
}

namespace {

void NumberNewWire(CCktDoc& doc, CWire& wire) {
  int n = std::max(0, wire.GetListIndex());
  while (!doc.IsNodeNumberFree(n)) ++n;
  wire.SetNodeNumber(static_cast<std::int16_t>(n));
}

}  // namespace

bool CCktDoc::AnyWireNamed(const std::string& name, const CWire* except) const {
  if (wireIndex_) {
    const auto it = wireIndex_->byName.find(platform::AsciiLower(name));
    if (it == wireIndex_->byName.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const CWire* wire) { return wire != except; });
  }
  for (CElementInList* element : wires.Slots()) {
    const auto* wire = dynamic_cast<const CWire*>(element);
    if (wire && wire != except && platform::IEquals(wire->GetName(), name)) return true;
  }
  return false;
}

bool CCktDoc::IsWireNameFree(const std::string& name, const CWire* wire) const {
  return !AnyWireNamed(name, wire) && !m_ammeterKeyByNode.contains(name);
}

std::string CCktDoc::MakeNumberedWireName(int n) const {
  for (int i = std::max(0, n);; ++i) {
    std::string name = std::to_string(i);
    if (name != "0" && !AnyWireNamed(name, nullptr)) return name;
  }
}

std::string CCktDoc::MakeSuffixedWireName(const std::string& base) const {
  for (int i = 1;; ++i) {
    std::string name = BitName(base, i);
    if (!AnyWireNamed(name, nullptr)) return name;
  }
}

std::string CCktDoc::ChooseWireName(CWire* wire) {
  if (!wire) return {};
  wire->explicitName = false;
  if (wire->GetName().empty()) {
    for (CIntPin* pin : wire->GetIntPins()) {
      if (!pin || !pin->explicitName) continue;
      wire->explicitName = true;
      const CPart* part = pin->GetPart();
      const CBehavior* behavior = part ? part->GetBehavior() : nullptr;
      const CBehPin* modelPin = behavior ? behavior->GetModelPin(OrdinalOf(*part, pin)) : nullptr;
      if (modelPin && modelPin->IsAnalog()) wire->SetPlainName(pin->nodeName);
    }
  }
  if (!wire->GetName().empty()) return wire->GetName();
  // A mixed net keeps this name on its analog side and gives the digital side a name of its
  // own when it is split, so only the analog pins' previous names are the net's: counting the
  // digital side's too would rename the net at every rebuild.
  std::vector<MixedSide> sides;
  bool analog = false, digital = false;
  for (const CIntPin* pin : wire->GetIntPins()) {
    sides.push_back(pin ? SideOf(*pin) : MixedSide::kNeither);
    analog = analog || sides.back() == MixedSide::kAnalog;
    digital = digital || sides.back() == MixedSide::kDigital;
  }
  // The most frequent previous name; among equals the one met first.
  std::vector<std::pair<std::string, int>> counts;
  std::size_t at = 0;
  for (const CIntPin* pin : wire->GetIntPins()) {
    const MixedSide side = sides[at++];
    if (!pin || pin->previousNodeName.empty()) continue;
    if (pin->GetPart() && pin->GetPart()->IsProbe()) continue;
    if (analog && digital && side == MixedSide::kDigital) continue;
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& c) { return c.first == pin->previousNodeName; });
    if (it == counts.end())
      counts.emplace_back(pin->previousNodeName, 1);
    else
      ++it->second;
  }
  std::string best;
  int bestCount = 0;
  for (const auto& [name, count] : counts)
    if (count > bestCount) {
      best = name;
      bestCount = count;
    }
  return best;
}

namespace {

// Names a wire built from a marker pin: the proposal when it is free, else a numbered name.
void NameMarkerWire(CCktDoc& doc, CWire& wire) {
  const std::string proposed = doc.ChooseWireName(&wire);
  if (!proposed.empty() && doc.IsWireNameFree(proposed, &wire))
    wire.SetNodeName(proposed, false);
  else
    wire.SetNodeName(doc.MakeNumberedWireName(wire.GetListIndex()), false);
}

// Names a wire built from a part pin: an explicit wire keeps its proposal even when taken.
void NamePinWire(CCktDoc& doc, CWire& wire) {
  const std::string proposed = doc.ChooseWireName(&wire);
  if (!proposed.empty() && (wire.explicitName || doc.IsWireNameFree(proposed, &wire)))
    wire.SetNodeName(proposed, false);
  else
    wire.SetNodeName(doc.MakeNumberedWireName(wire.GetListIndex()), false);
}

}  // namespace

// ---- resetting and grouping --------------------------------------------------------------

namespace {

CDigitalModel* SubcircuitModelOf(CPart& part) {
  CBehavior* behavior = part.IsSubcircuit() ? part.GetBehavior() : nullptr;
  CDigitalModel* model = behavior ? behavior->AsDigitalModel() : nullptr;
  return model && model->IsSubcircuitModel() ? model : nullptr;
}

}  // namespace

void CCktDoc::ResetConnectivity() {
  ClearPendingWires();
  m_ammeterKeyByNode.clear();
  ForEach<CVertex>(vertices, [](CVertex& v) {
    v.WireIndices().clear();
    v.busFlag = false;
  });
  ForEach<CPart>(parts, [](CPart& part) {
    ForEachIntPin(part, [](CIntPin& pin) {
      if (CWire* wire = pin.GetWire()) wire->RemoveIntPin(&pin);
      pin.SetWire(nullptr);
      pin.previousNodeName = pin.nodeName;
    });
    ForEachExtPin(part, [](CExtPin& ext) { ext.widthSource = false; });
    ReleaseVariableWidthPins(part);
  });
  ForEach<CPart>(parts, [&](CPart& part) {
    if (CDigitalModel* model = SubcircuitModelOf(part)) model->PrepareInnerCircuit(this);
  });
}

void CCktDoc::GroupNetNameMarkers() {
  m_markerGroups.clear();
  ForEach<CPart>(parts, [&](CPart& part) {
    if (!part.IsNetNameMarker()) return;
    const std::string name = part.GetRefName();
    const CExtPin* ext = part.GetExtPin(0);
    if (ext) {
      for (int bit = 0; bit < ext->intPinCount; ++bit)
        if (CIntPin* pin = IntPinOf(part, *ext, bit))
          pin->nodeName = ext->intPinCount == 1 ? name : BitName(name, bit);
    }
    m_markerGroups[name].push_back(part.GetBehavior());
  });
}

namespace {

// Each bus message is shown once per rebuild, not once per bit.
struct BusMessages {
  bool notEnoughPins = false;
  bool crossBusError = false;
};
BusMessages busMessages;

void ShowCrossBusError() {
  if (busMessages.crossBusError) return;
  busMessages.crossBusError = true;
  platform::ShowMessage("Error in CrossBus", kCaption);
}

}  // namespace

void CCktDoc::CrossBus(TBus& bus, CExtPin& pin, int pinIndex, int bit, CWire* wire,
                       std::set<std::string>& visited) {
  // A bus left without pins by a width cycle carries nothing.
  if (!bus.GetIntPins() || bus.GetIntPins()->First().GetSize() == 0) return;
  if (bit >= pin.intPinCount) {
    if (pinIndex > 0) {
      if (!busMessages.notEnoughPins) {
        busMessages.notEnoughPins = true;
        platform::ShowMessage("The bus doesn't have enough pins specified", kCaption);
      }
      ShowCrossBusError();
    }
    return;
  }
  CIntPin* arrived = IntPinOf(bus, pin, bit);
  if (!arrived || arrived->GetWire()) return;
  const int index = pin.firstIntPin + bit;
  int member = bit;
  if (pinIndex > 0) {
    const int point = index - bus.inSideCount;
    if (point < 0 || point >= static_cast<int>(bus.memberOfPoint.size()) ||
        bus.memberOfPoint[static_cast<std::size_t>(point)] == TBus::kNoMember) {
      ShowCrossBusError();
      return;
    }
    member = bus.memberOfPoint[static_cast<std::size_t>(point)];
  }
  if (member < 0 || member >= static_cast<int>(bus.joinLists.size())) {
    ShowCrossBusError();
    return;
  }
  // The member's pin on the single side and its points on the group side.
  std::vector<int> joined{member};
  for (std::uint16_t point : bus.joinLists[static_cast<std::size_t>(member)])
    joined.push_back(bus.inSideCount + point);
  wire->AddIntPin(arrived);
  arrived->nodeNumber = wire->GetNodeNumber();
  for (int target : joined) {
    CIntPin* other = bus.GetIntPin(target);
    if (!other || other->GetWire()) continue;
    CExtPin* owner = bus.GetExtPin(other->extPinIndex);
    if (!owner) continue;
    wire->AddIntPin(other);
    other->nodeNumber = wire->GetNodeNumber();
    if (owner->GetVertex())
      SpreadNet(other, nullptr, visited, target - owner->firstIntPin, owner->GetVertex(), wire);
  }
}

// ---- spreading ------------------------------------------------------------------------------

namespace {

// A marker set as a voltage probe: its "isprobe" parameter, which the marker keeps equal to
// its flag.
bool IsProbeMarker(const CPart& part) {
  if (!part.IsNetNameMarker()) return false;
  const CValue* probe = part.GetParamValue("isprobe");
  return probe && probe->GetFlag();
}

// A probe's name names its net only where nothing else does: the wire's name is a probe's while
// a probe marker's pin on the wire has it and no other net-name marker's pin nor a user-named
// pin does. A user's name met later then takes the net without a conflict.
bool NameIsAProbes(const CWire& wire) {
  const std::string& name = wire.GetName();
  if (name.empty()) return false;
  bool probe = false;
  for (const CIntPin* pin : wire.GetIntPins()) {
    if (!pin || !platform::IEquals(pin->nodeName, name)) continue;
    const CPart* part = pin->GetPart();
    if (part && IsProbeMarker(*part))
      probe = true;
    else if ((part && part->IsNetNameMarker()) || pin->explicitName)
      return false;
  }
  return probe;
}

}  // namespace

// Depth first as a recursion over the segments would go, on a stack of its own so that a long
// wire cannot exhaust the call stack: each frame is a vertex, the segment the spread came from,
// the vertex's segments and the position of the next one. Only the hop to the other markers of
// a name nests a spread.
void CCktDoc::SpreadNet(CIntPin* startPin, CSegment* cameFrom, std::set<std::string>& visited,
                        int bit, CVertex* vertex, CWire* wire) {
  if (!vertex || !wire || bit < 0) return;
  const int index = wire->GetListIndex();
  struct Frame {
    CVertex* vertex;
    CSegment* cameFrom;
    std::vector<CSegment*> segments;
    std::size_t next;
  };
  std::vector<Frame> frames;
  auto enter = [&](CVertex* vertex, CSegment* cameFrom) {
    std::vector<std::int32_t>& bits = vertex->WireIndices();
    if (static_cast<int>(bits.size()) > bit && bits[static_cast<std::size_t>(bit)] == index) return;
    if (static_cast<int>(bits.size()) < bit + 1) bits.resize(static_cast<std::size_t>(bit) + 1, -1);
    bits[static_cast<std::size_t>(bit)] = index;

    const std::vector<CPinConnection> connections = vertex->GetConnections();
    for (const CPinConnection& c : connections) {
      CPart* part = GetPart(c.partIndex);
      CExtPin* ext = part ? ExtPinOf(*part, c) : nullptr;
      if (auto* bus = dynamic_cast<TBus*>(part); bus && ext) {
        CrossBus(*bus, *ext, c.pinIndex, bit, wire, visited);
        continue;
      }
      CIntPin* pin = ext ? IntPinOf(*part, *ext, bit) : nullptr;
      if (!pin) continue;
      if (part->IsNetNameMarker()) {
        // A probe leaves a name the wire has from the user or another marker.
        const bool renames =
            !IsProbeMarker(*part) || wire->GetName().empty() || NameIsAProbes(*wire);
        wire->AddIntPin(pin);
        if (renames && !pin->nodeName.empty() && !platform::IEquals(pin->nodeName, wire->GetName()))
          wire->SetPlainName(pin->nodeName);
        pin->nodeNumber = wire->GetNodeNumber();
        const std::string markerName = part->GetRefName();
        auto group = m_markerGroups.find(markerName);
        if (group == m_markerGroups.end()) continue;
        const std::vector<CBehavior*> members = group->second;
        for (CBehavior* member : members) {
          CPart* other = member ? member->GetPart() : nullptr;
          if (!other || other == part) continue;
          CExtPin* otherExt = other->GetExtPin(0);
          CIntPin* otherPin = otherExt ? IntPinOf(*other, *otherExt, bit) : nullptr;
          if (!otherPin) continue;
          otherPin->nodeName = otherExt->intPinCount > 1 ? BitName(markerName, bit) : markerName;
          if (renames) wire->SetPlainName(otherPin->nodeName);
          if (!otherPin->GetWire() && otherExt->GetVertex())
            SpreadNet(startPin, nullptr, visited, bit, otherExt->GetVertex(), wire);
        }
        continue;
      }
      if (pin == startPin || pin->GetWire()) continue;
      wire->AddIntPin(pin);
      if (!pin->nodeName.empty() && !wire->GetName().empty() &&
          !platform::IEquals(pin->nodeName, wire->GetName())) {
        if (wire->GetName() == "0") {
          pin->explicitName = 0;
        } else if (pin->explicitName && NameIsAProbes(*wire)) {
          // The user's name of the net over a probe's: the pin keeps it and the net takes it.
          wire->SetPlainName(pin->nodeName);
        } else if (pin->explicitName) {
          char text[512];
          std::snprintf(text, sizeof text, "Wiring conflict at nodes %s and %s.",
                        pin->nodeName.c_str(), wire->GetName().c_str());
          platform::ShowMessage(text, kCaption);
          pin->explicitName = 0;
        }
        pin->nodeName = wire->GetName();
      }
      pin->nodeNumber = wire->GetNodeNumber();
    }

    frames.push_back({vertex, cameFrom, vertex->GetSegments(), 0});
  };

  enter(vertex, cameFrom);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next >= frame.segments.size()) {
      frames.pop_back();
      continue;
    }
    CSegment* segment = frame.segments[frame.next++];
    if (!segment || segment == frame.cameFrom) continue;
    CVertex* a = segment->GetVertex(0);
    CVertex* b = segment->GetVertex(1);
    if (!a || !b) continue;
    if (!visited.insert(SegmentKey(*segment, bit)).second) continue;
    enter(a == frame.vertex ? b : a, segment);
  }
}

// ---- aliases, binding, numbering ----------------------------------------------------------

void CCktDoc::MapPartAliases() {
  ForEach<CPart>(parts, [&](CPart& part) {
    CBehavior* behavior = part.GetBehavior();
    if (!behavior) return;
    // A single-pin part that takes its width from the wiring gets one bit per wire at its pin;
    // a port drawn with a pin per bit keeps its pins.
    if ((part.IsDigital() && part.IsOutputPort() && !part.IsSevenSegment()) ||
        part.IsDigitalProbe()) {
      int pins = 0;
      ForEachExtPin(part, [&](CExtPin&) { ++pins; });
      if (pins == 1) part.RebuildPinsFromWires(this);
      if (PortPartAccess* port = part.AsPortPart()) port->RebuildPortPins();
    }
    if (part.IsDigitalProbe())
      for (CElementInList* element : behavior->pins.Slots())
        if (auto* pin = static_cast<CBehPin*>(element)) pin->pinClass = 2;
    if (part.IsDigitalSource() || part.IsMarker() || part.IsDigitalProbe()) {
      // The pins there are: a list filled without its bookkeeping keeps no used count.
      int count = 0;
      ForEachIntPin(part, [&](CIntPin&) { ++count; });
      int position = 0;
      ForEachIntPin(part, [&](CIntPin& pin) {
        if (pin.GetWire())
          m_ammeterKeyByNode[pin.nodeName] =
              count == 1 ? part.GetRefName() : BitName(part.GetRefName(), position);
        ++position;
      });
    }
    if (part.IsPort() && m_pControl) {
      int count = 0;
      ForEachIntPin(part, [&](CIntPin&) { ++count; });
      m_pControl->FireSetDigitalSignalProperties(part.GetRefName(),
                                                 static_cast<std::int16_t>(count), 0);
    }
  });
}

void CCktDoc::BindModelPins() {
  const std::vector<CElementInList*> slots = parts.Slots();
  for (CElementInList* element : slots) {
    auto* part = dynamic_cast<CPart*>(element);
    if (!part || part->IsBus() || (part->IsOutputPort() && !part->IsSevenSegment())) continue;
    CBehavior* behavior = part->GetBehavior();
    if (!behavior || !part->GetIntPins()) continue;
    const auto& intPins = part->GetIntPins()->First();
    for (int ordinal = 0; ordinal < intPins.GetSize(); ++ordinal) {
      CIntPin* pin = intPins.GetElement(ordinal);
      if (!pin || !pin->modelled) continue;
      if (ordinal >= behavior->GetModelPinCount()) {
        platform::ShowMessage(kDevicePinsMessage, kCaption);
        return;
      }
      CBehPin* modelPin = behavior->GetModelPin(ordinal);
      if (!modelPin) continue;
      if (part->IsMarker()) modelPin->ordinal = ordinal;
      if (modelPin->ordinal == ordinal) modelPin->intPinIndex = static_cast<std::int16_t>(ordinal);
      modelPin->part = part;
      if (CWire* wire = pin->GetWire()) wire->AddModelPin(modelPin);
    }
  }
}

void CCktDoc::SettleSubcircuits() {
  // A pass merges nets of nested subcircuits into those of their parents; a circuit nests
  // only so deep, so the passes end.
  for (int pass = 0; pass < 256; ++pass) {
    bool changed = false;
    ForEach<CPart>(parts, [&](CPart& part) {
      if (CDigitalModel* model = SubcircuitModelOf(part)) changed = model->JoinOuterNets() || changed;
    });
    if (!changed) return;
  }
}

void CCktDoc::RedirectWireIndex(const CWire* oldWire, const CWire* newWire) {
  if (!oldWire || !newWire) return;
  const int from = oldWire->GetListIndex();
  const int to = newWire->GetListIndex();
  ForEach<CVertex>(vertices, [&](CVertex& v) {
    for (std::int32_t& index : v.WireIndices())
      if (index == from) index = to;
  });
}

void CCktDoc::RenumberNodes() {
  m_wireByNodeKey.clear();
  int next = 0;
  ForEach<CWire>(wires,
                 [&](CWire& wire) { wire.SetNodeNumber(static_cast<std::int16_t>(next++)); });
  m_nodeCount = next;
  ForEach<CPart>(parts, [](CPart& part) {
    ForEachIntPin(part, [](CIntPin& pin) {
      const CWire* wire = pin.GetWire();
      pin.nodeNumber = wire ? wire->GetNodeNumber() : std::int16_t{-1};
    });
  });
  ForEach<CWire>(wires, [&](CWire& wire) {
    m_wireByNodeKey["v(" + std::to_string(wire.GetNodeNumber()) + ")"] = &wire;
  });
}

// ---- the rebuild -----------------------------------------------------------------------------

namespace {

void DeleteWires(CCktDoc& doc) {
  for (CElementInList* element : doc.wires.Slots())
    if (const auto* wire = dynamic_cast<const CWire*>(element)) doc.LeaveWireIndex(*wire);
  doc.wires.DeleteAll();
  doc.m_groundWire = nullptr;
  doc.m_wireByNodeKey.clear();
}

// Steps 9 to 11 for one part: each bit of each external pin on a vertex whose internal pin
// has no wire yet and passes the test.
template <class Accept, class Build>
void ForEachFreePinBit(CPart& part, Accept&& accept, Build&& build) {
  ForEachExtPin(part, [&](CExtPin& ext) {
    for (int bit = 0; bit < ext.intPinCount; ++bit) {
      CIntPin* pin = IntPinOf(part, ext, bit);
      if (!pin || pin->GetWire() || !ext.GetVertex() || !accept(*pin)) continue;
      build(*pin, ext, bit);
    }
  });
}

// A circuit of port parts only: no analog part, at least one port.
bool IsPortsOnly(const CCktDoc& doc) {
  bool analog = false;
  bool port = false;
  ForEach<CPart>(doc.parts, [&](CPart& part) {
    if (part.IsPort())
      port = true;
    else if (part.IsAnalog())
      analog = true;
  });
  return port && !analog;
}

}  // namespace

bool CCktDoc::GenWireList(std::int16_t bReportErrors, std::int16_t bSplitAD,
                          std::int16_t bGeneratingSubckt) {
  CCktView* view = GetCktView();
  if (m_bRunActive) {
    if (m_nEditKind == kEditKindDragging && view) view->FinishEdit();
    if (!m_bUpdateRefused) {
      platform::ShowMessage(kWiresDuringRunMessage, kCaption);
      m_bUpdateRefused = 1;
    }
    return false;
  }
  const SpiceNameScope names(*this);

  std::map<std::string, bool> oldNames;
  ForEach<CWire>(wires, [&](CWire& wire) { oldNames[wire.GetName()] = wire.explicitName; });
  const int oldCount = CountWires();

  DeleteWires(*this);
  ResetConnectivity();
  // Every wire from here to the end of the pin steps is numbered and named against it; it
  // ends before the steps that reach the host.
  std::optional<WireIndexScope> wireIndex(std::in_place, *this);

  int& netlistError = Context().netlistError;
  netlistError = 0;
  busMessages = {};
  ResolveBusWidths();
  GroupNetNameMarkers();

  if (!netlistError) {
    bool stopped = false;
    ForEach<CPart>(parts, [&](CPart& part) {
      if (stopped || !part.IsGround()) return;
      CIntPin* groundPin = part.GetIntPin(0);
      if (!groundPin) {
        platform::ShowMessage(kGroundWithoutPinMessage, kCaption);
        stopped = true;
        return;
      }
      if (!m_groundWire) m_groundWire = AddWire();
      groundPin->nodeNumber = 0;
      m_groundWire->AddIntPin(groundPin);
      m_groundWire->SetNodeNumber(0);
      const CExtPin* ext = part.GetExtPin(0);
      if (ext && ext->GetVertex()) {
        // Named before the spread, so that a pin the user named loses that name, and its
        // explicit mark, on the ground net; else the mark would pull its net to ground after
        // the pin is cut off from it.
        m_groundWire->SetPlainName("0");
        std::set<std::string> visited;
        SpreadNet(groundPin, nullptr, visited, 0, ext->GetVertex(), m_groundWire);
        m_groundWire->SetNodeName("0", false);
      }
    });
    if (stopped) {
      netlistError = 1;
      DeleteWires(*this);
      m_markerGroups.clear();
      return false;
    }
  }

  if (CountWires() == 0 && IsAnalogModeCkt() && !IsPortsOnly(*this)) {
    if (bReportErrors && !m_bNoGroundWarningOff)
      platform::ShowMessage(kNoGroundMessage, kCaption, platform::Buttons::Ok,
                            platform::Icon::Warning);
    m_groundWire = AddWire();
  }

  // Net-name markers named "0" join the ground net.
  if (auto zero = m_markerGroups.find("0"); zero != m_markerGroups.end()) {
    if (!m_groundWire) m_groundWire = AddWire();
    const std::vector<CBehavior*> members = zero->second;
    for (CBehavior* member : members) {
      CPart* part = member ? member->GetPart() : nullptr;
      CIntPin* pin = part ? part->GetIntPin(0) : nullptr;
      if (!pin) continue;
      if (CWire* old = pin->GetWire()) old->RemoveIntPin(pin);
      pin->nodeNumber = 0;
      pin->nodeName = "0";
      const CExtPin* ext = part->GetExtPin(0);
      if (ext && ext->GetVertex()) {
        std::set<std::string> visited;
        SpreadNet(nullptr, nullptr, visited, 0, ext->GetVertex(), m_groundWire);
      }
    }
  }

  auto build = [&](CIntPin& pin, CExtPin& ext, int bit, CWire* wire, bool marker) {
    if (!wire) wire = AddWire();
    wire->AddIntPin(&pin);
    if (wire->GetNodeNumber() < 0) NumberNewWire(*this, *wire);
    std::set<std::string> visited;
    SpreadNet(&pin, nullptr, visited, bit, ext.GetVertex(), wire);
    if (marker)
      NameMarkerWire(*this, *wire);
    else
      NamePinWire(*this, *wire);
  };

  ForEach<CPart>(parts, [&](CPart& part) {
    if (!part.IsNetNameMarker()) return;
    ForEachFreePinBit(
        part, [](CIntPin&) { return true; },
        [&](CIntPin& pin, CExtPin& ext, int bit) { build(pin, ext, bit, nullptr, true); });
  });
  ForEach<CPart>(parts, [&](CPart& part) {
    if (!IsWiringPart(part)) return;
    ForEachFreePinBit(
        part, [](CIntPin& pin) { return pin.explicitName != 0; },
        [&](CIntPin& pin, CExtPin& ext, int bit) {
          build(pin, ext, bit, pin.nodeName.empty() ? nullptr : FindWire(pin.nodeName), false);
        });
  });
  ForEach<CPart>(parts, [&](CPart& part) {
    if (!IsWiringPart(part) || part.IsProbe()) return;
    ForEachFreePinBit(
        part, [](CIntPin& pin) { return pin.explicitName == 0; },
        [&](CIntPin& pin, CExtPin& ext, int bit) { build(pin, ext, bit, nullptr, false); });
  });
  wireIndex.reset();

  m_bWiresDirty = 0;
  ForEach<CPart>(parts, [](CPart& part) {
    ForEachExtPin(part, [](CExtPin& ext) {
      if (!ext.GetVertex()) ext.DetachVertex(false);
    });
  });
  ClearPendingWires();
  m_bWiresDirty = 0;
  if (view) view->RepaintAll();

  ForEach<CWire>(wires, [&](CWire& wire) {
    m_ammeterKeyByNode[platform::AsciiLower(wire.GetName())] = wire.GetName();
  });
  MapPartAliases();
  BindModelPins();
  if (!bGeneratingSubckt) SettleSubcircuits();

  if (bSplitAD) {
    SplitMixedWires();
    ForEach<CPart>(parts, [](CPart& part) {
      ForEachIntPin(part, [](CIntPin& pin) {
        if (const CWire* wire = pin.GetWire()) {
          pin.nodeNumber = wire->GetNodeNumber();
          pin.nodeName = wire->GetName();
        }
      });
    });
    MapPartAliases();
  }
  ForEach<CPart>(parts, [&](CPart& part) {
    if (CDigitalModel* model = SubcircuitModelOf(part)) model->FinishWireRebuild(this);
  });

  m_bNetsChanged = CountWires() != oldCount;
  if (!m_bNetsChanged) {
    ForEach<CWire>(wires, [&](CWire& wire) {
      if (m_bNetsChanged) return;
      for (const CIntPin* pin : wire.GetIntPins()) {
        const CPart* part = pin ? pin->GetPart() : nullptr;
        if (!part || !NamesCount(*part) || pin->nodeName == pin->previousNodeName) continue;
        m_bNetsChanged = 1;
        return;
      }
    });
  }

  RenumberNodes();
  if (showNodeNos) UpdateNodeNameLabels();
  m_markerGroups.clear();

  if (m_bNetsChanged && m_pControl) {
    std::set<std::string> newNames;
    ForEach<CWire>(wires, [&](CWire& wire) {
      newNames.insert(wire.GetName());
      if (oldNames.contains(wire.GetName())) return;
      const auto isExplicit = static_cast<std::int16_t>(wire.explicitName ? 1 : 0);
      if (wire.IsAnalog())
        m_pControl->FireNotifyNewWire(wire.GetName(), isExplicit);
      else if (wire.IsDigital())
        m_pControl->FireNotifyNewDigitalWire(wire.GetName(), isExplicit);
    });
    for (const auto& [name, flag] : oldNames)
      if (!newNames.contains(name)) m_pControl->FireNotifyRemoveWire(name);
    m_pControl->FireNotifyDirtyNodes();
  }
  if (m_bNetsChanged) m_bDirtyNodes = 1;

  const bool current = m_bWiresDirty == 0;
  if (current) m_bUpdateRefused = 0;
  return current;
}

}  // namespace skemora
