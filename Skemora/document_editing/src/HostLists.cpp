// The part and node lists the host reads through the control, filled in the order of the
// part and wire lists with their holes skipped.
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"

namespace skemora {

namespace {

// Counts the filled slots of the part's first internal pin list; a part without pin lists counts
// as 0.
int IntPinCount(const CPart& part) {
  const CIntPins* pins = part.GetIntPins();
  if (!pins) return 0;
  int count = 0;
  for (CElementInList* e : pins->First().Slots())
    if (e) ++count;
  return count;
}

// Replaces whatever the caller's lists held. Each accepted part adds one entry to all three lists,
// so one index names the same part in each.
void FillParts(const CCktDoc& doc, CCktDoc::HostPartList& lists, bool portsOnly) {
  lists = {};
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(e);
    if (portsOnly && !part->IsPort()) continue;
    lists.refNames.push_back(part->GetRefName());
    lists.deviceTypes.push_back(static_cast<std::int16_t>(part->GetDeviceType()));
    lists.intPinCounts.push_back(IntPinCount(*part));
  }
}

// The pointers still belong to the document; the vector is a snapshot in part-list order.
std::vector<CPart*> HostListParts(const CCktDoc& doc) {
  std::vector<CPart*> out;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// The node names of the part's first internal pin list, holes skipped.
std::vector<std::string> NodeNames(const CPart& part) {
  std::vector<std::string> out;
  if (const CIntPins* pins = part.GetIntPins())
    for (CElementInList* e : pins->First().Slots())
      if (e) out.push_back(static_cast<const CIntPin*>(e)->nodeName);
  return out;
}

// Collects the parts that pass the given test, with the names of their first two nodes. A part
// with nodes "a", "b" and "c" gives "a" and "b"; the third is not reported.
template <class Test>
void FillMeters(const CCktDoc& doc, CCktDoc::MeterLists& lists, Test is) {
  lists = {};
  for (CPart* part : HostListParts(doc)) {
    if (!is(*part)) continue;
    lists.refNames.push_back(part->GetRefName());
    lists.spiceNames.push_back(part->m_spicename);
    const std::vector<std::string> nodes = NodeNames(*part);
    if (nodes.empty()) {
      // A part without nodes still adds two empty names, or every later part would sit at a lower
      // index in the node lists than in refNames.
      lists.firstNodes.emplace_back();
      lists.secondNodes.emplace_back();
      continue;
    }
    // One entry per part in every list: the host reads the four in parallel by index.
    lists.firstNodes.push_back(nodes[0]);
    lists.secondNodes.push_back(nodes.size() > 1 ? nodes[1] : std::string());
  }
}

// Takes either the digital or the non-digital wires, so the two node lists built from it share no
// wire. Names are not compared, and wires with equal names each add an entry.
void FillWires(const CCktDoc& doc, std::vector<std::string>& names, bool digital) {
  names.clear();
  for (CElementInList* e : doc.wires.Slots()) {
    if (!e || !e->IsWire()) continue;
    const auto* wire = static_cast<const CWire*>(e);
    if (wire->IsDigital() == digital) names.push_back(wire->GetName());
  }
}

}  // namespace

void CCktDoc::BuildPartsList(HostPartList& lists) const { FillParts(*this, lists, false); }

void CCktDoc::BuildDigitalPortList(HostPartList& lists) const { FillParts(*this, lists, true); }

void CCktDoc::BuildNodeList(std::vector<std::string>& names) const {
  FillWires(*this, names, false);
}

void CCktDoc::BuildDigitalNodeList(std::vector<std::string>& names) const {
  FillWires(*this, names, true);
}

// Fills only names and device types; intPinCounts is left empty, so it can't be read in parallel
// here.
void CCktDoc::BuildDigitalInputList(HostPartList& lists) const {
  lists = {};
  for (CPart* part : HostListParts(*this)) {
    if (!part->IsPort() || !part->IsInputPort()) continue;
    lists.refNames.push_back(part->GetRefName());
    lists.deviceTypes.push_back(static_cast<std::int16_t>(part->GetDeviceType()));
  }
}

// The nodes of all probes lie end to end in nodeNames, and each probe is found by its start index
// and count. Probes with 2 and 1 nodes give start indexes 0 and 2, counts 2 and 1, and three
// names.
void CCktDoc::BuildMarkerProbeList(MarkerProbeLists& lists) const {
  lists = {};
  for (CPart* part : HostListParts(*this)) {
    // Only markers are asked for the parameter; a marker that lacks it, or has it switched off, is
    // left out.
    const CValue* probe = part->IsMarker() ? part->GetParamValue("isprobe") : nullptr;
    if (!probe || !probe->GetFlag()) continue;
    const std::vector<std::string> nodes = NodeNames(*part);
    lists.refNames.push_back(part->GetRefName());
    lists.intPinCounts.push_back(static_cast<int>(nodes.size()));
    // Must be taken before this probe's names are appended, while the size is still the index of
    // its first node.
    lists.firstNodeIndexes.push_back(static_cast<std::int16_t>(lists.nodeNames.size()));
    lists.nodeNames.insert(lists.nodeNames.end(), nodes.begin(), nodes.end());
  }
}

void CCktDoc::BuildAmmeterList(MeterLists& lists) const {
  FillMeters(*this, lists, [](const CPart& p) { return p.IsAmmeter(); });
}

void CCktDoc::BuildVSourcePortList(MeterLists& lists) const {
  FillMeters(*this, lists, [](const CPart& p) { return p.IsVoltageSource(); });
}

void CCktDoc::BuildVoltmeterList(MeterLists& lists) const {
  FillMeters(*this, lists, [](const CPart& p) { return p.IsVoltmeter(); });
}

}  // namespace skemora
