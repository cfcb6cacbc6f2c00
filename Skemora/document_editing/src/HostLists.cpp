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

int IntPinCount(const CPart& part) {
  const CIntPins* pins = part.GetIntPins();
  if (!pins) return 0;
  int count = 0;
  for (CElementInList* e : pins->First().Slots())
    if (e) ++count;
  return count;
}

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

}  // namespace skemora
