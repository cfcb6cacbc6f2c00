// The linking pass of a whole-circuit build: the names the element builds recorded become
// links.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/PinRefs.h"

namespace skemora {

namespace {

std::string PointKey(CPoint point) {
  char key[32];
  std::snprintf(key, sizeof key, "%d.%d", point.x, point.y);
  return key;
}

template <class T>
T* Lookup(const std::map<std::string, T*>& table, const std::string& name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

// The part of the name as written, else the one entered under it without case.
CPart* PartNamed(const CCktDoc& doc, const std::string& name) {
  CPart* entered = Lookup(doc.m_partsByName, platform::AsciiLower(name));
  if (!entered || entered->GetUniqueName() == name) return entered;
  for (CElementInList* e : doc.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e); part && part->GetUniqueName() == name) return part;
  return entered;
}

// Names tell parts apart without case, in the deck as in the host's lists: a part read with
// the name of an earlier one but for case takes a free name, and the user is told. Parts of
// one name as written (the sections of a device) keep it.
void RenameCaseTwins(CCktDoc& doc) {
  std::map<std::string, std::string> written;
  for (CElementInList* e : doc.parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    if (!part || part->GetRefName().empty()) continue;
    const auto [first, added] =
        written.emplace(platform::AsciiLower(part->GetRefName()), part->GetRefName());
    if (added || first->second == part->GetRefName()) continue;
    const std::string old = part->GetRefName();
    part->MakeUniqueName(&doc, false);
    platform::Alert("Part " + old + " is named " + part->GetRefName() +
                    ": another part has its name but for case.");
    written.emplace(platform::AsciiLower(part->GetRefName()), part->GetRefName());
  }
}

void LinkProcessModels(CCktDoc& doc) {
  for (CElementInList* e : doc.m_processModels.Slots()) {
    auto* model = dynamic_cast<CPrimitiveModel*>(e);
    if (!model || model->GetModelType()) continue;
    if (CPrimitiveModelType* type = doc.FindModelType(model->definitionName))
      model->SetModelType(type);
  }
}

// The device's sections by unique name, in the order written: the k-th takes the k-th slot in
// use (the writer lists the parts by slot), or slot k when the counts differ; then its package.
void LinkDevice(CCktDoc& doc, CPartPackage& device, std::map<std::string, CPartPackage*>& byTitle) {
  byTitle.emplace(platform::AsciiLower(device.GetTitle()), &device);
  std::vector<int> inUse;
  for (int s = 0; s < device.GetSlotCount(); ++s)
    if (device.IsSlotInUse(s)) inUse.push_back(s);
  const bool bySlots = inUse.size() == device.m_subPartNames.size();
  for (std::size_t k = 0; k < device.m_subPartNames.size(); ++k) {
    CPart* part = PartNamed(doc, device.m_subPartNames[k]);
    if (!part) continue;
    const auto& held = device.Parts();
    const bool already = std::any_of(held.begin(), held.end(), [&](const CPart* p) {
      return p && platform::IEquals(p->GetRefName(), part->GetRefName());
    });
    if (already || part->m_partPackage) continue;
    if (platform::IEquals(part->m_parttitle, kPowerGroup) && part->m_sectionLetter.empty())
      part->m_sectionLetter = "com";
    device.AddPartToSlot(*part, bySlots ? inUse[k] : static_cast<int>(k));
  }
  if (CElementInList* package = doc.FindPackageByStoredName(device.m_packageName))
    device.SetFootprint(package);
}

// A part naming a device title the circuit holds joins it as its last section.
void JoinNamedDevice(CPart& part, const std::map<std::string, CPartPackage*>& byTitle) {
  if (part.m_partPackage || part.m_devtitle.empty()) return;
  auto it = byTitle.find(platform::AsciiLower(part.m_devtitle));
  if (it == byTitle.end()) return;
  it->second->AddPartToSlot(part, it->second->GetSlotCount());
}

void LinkPart(CCktDoc& doc, CPart& part) {
  if (part.m_modelRefName.empty()) part.m_modelRefName = part.m_modelname;
  if (!part.m_modelRefName.empty() && !part.GetBehavior()) {
    if (CBehavior* behavior = Lookup(doc.m_behaviorsByName, part.m_modelRefName)) {
      part.SetBehavior(behavior);
      if (!behavior->modelname.empty() && !behavior->GetProcessModel())
        if (CPrimitiveModel* model = doc.FindPrimitiveModel(behavior->modelname))
          behavior->SetProcessModel(model);
      behavior->AttachToPart(&part);
    }
  }
  part.CreatePins(0);
  part.SetDocument(&doc);
  // A scaled part's pins stand where its scaled drawing puts them, as Scale Symbol Size left
  // them, on the wire ends saved with them.
  if (part.m_scale != 1.0) {
    CSymbol symbol;
    if (part.PrepareSymbol(symbol, nullptr, 0)) part.SetExtPinLocationsFromSymbol(symbol);
  }
}

// The pin of that name of a behaviour of that name whose part is on the wire, not yet taken:
// the parts of one device share their behaviour's name, and the wire's own parts tell which
// one the reference means.
CBehPin* ModelPinOfWirePart(const CWire& wire, const CModelPinRef& ref) {
  for (const CIntPin* pin : wire.GetIntPins()) {
    const CPart* part = pin ? pin->GetPart() : nullptr;
    CBehavior* behavior = part ? part->GetBehavior() : nullptr;
    if (!behavior || behavior->GetName() != ref.modelName) continue;
    CBehPin* model = behavior->FindModelPin(ref.pinName);
    if (model && !wire.HasModelPin(model)) return model;
  }
  return nullptr;
}

void LinkWire(CCktDoc& doc, CWire& wire) {
  for (const auto& ref : wire.pendingIntPinRefs) {
    CPart* part = ref ? PartNamed(doc, ref->partName) : nullptr;
    CExtPin* ext = part ? part->FindExtPin(ref->pinName) : nullptr;
    if (!ext) continue;
    // A reference without an offset names the external pin's first internal pin; one past
    // the last internal pin names none.
    const std::int64_t index = std::int64_t{ext->firstIntPin} + (ref->offset < 0 ? 0 : ref->offset);
    if (index > std::numeric_limits<int>::max()) continue;
    if (CIntPin* pin = part->GetIntPin(static_cast<int>(index))) {
      wire.AddIntPin(pin);
      pin->nodeName = wire.GetName();
    }
  }
  for (const auto& ref : wire.pendingModelPinRefs) {
    if (CBehPin* pin = ref ? ModelPinOfWirePart(wire, *ref) : nullptr) {
      wire.AddModelPin(pin);
      continue;
    }
    CBehavior* behavior = ref ? Lookup(doc.m_behaviorsByName, ref->modelName) : nullptr;
    // The wire writes its model pins' behaviours by name ("R1_model"); the table holds them by
    // reference name.
    if (!behavior && ref)
      for (const auto& [refName, candidate] : doc.m_behaviorsByName)
        if (candidate && candidate->GetName() == ref->modelName) {
          behavior = candidate;
          break;
        }
    if (CBehPin* pin = behavior ? behavior->FindModelPin(ref->pinName) : nullptr)
      wire.AddModelPin(pin);
  }
  // The wire's explicit flag was read before its pins were linked; the rebuild takes a net's
  // explicit name from its pins, so they carry the mark as a rename by hand leaves it.
  if (wire.explicitName)
    for (CIntPin* pin : wire.GetIntPins())
      if (pin) pin->explicitName = 1;
  wire.pendingIntPinRefs.clear();
  wire.pendingModelPinRefs.clear();
}

void LinkLabel(CCktDoc& doc, CLetter& label) {
  if (!label.isBranch && !label.isNodeVoltage && !label.isNodeName && !label.isPower) return;
  CPart* part = doc.FindPartByRefName(label.partName);
  CExtPin* pin = part ? part->FindExtPin(label.pinName) : nullptr;
  if (label.isBranch)
    label.AttachToBranchPin(label.isBranch, pin);
  else if (label.isNodeVoltage)
    label.AttachAsNodeVoltage(label.isNodeVoltage, label.text, label.nodeName, pin);
  else if (label.isNodeName)
    label.AttachAsNodeName(label.isNodeName, label.text, pin);
  else
    label.AttachToPart(label.isPower, label.text, part);
}

void LinkVertex(CCktDoc& doc, CVertex& vertex) {
  for (const std::string& name : vertex.pendingWireNames)
    if (CWire* wire = Lookup(doc.m_wiresByName, name))
      vertex.WireIndices().push_back(wire->GetListIndex());
  for (std::size_t i = 0; i < vertex.pendingPartRefs.size(); ++i) {
    CPart* part = PartNamed(doc, vertex.pendingPartRefs[i]);
    const std::string pinName = i < vertex.pendingPinRefs.size() ? vertex.pendingPinRefs[i] : "";
    CExtPin* pin = part ? part->FindExtPin(pinName) : nullptr;
    if (!pin) continue;
    vertex.ConnectPartPin(part, 0, pin->GetPositionInPart(), true);
    pin->AttachVertex(&vertex, true);
  }
  vertex.pendingWireNames.clear();
  vertex.pendingPartRefs.clear();
  vertex.pendingPinRefs.clear();
}

}  // namespace

void CCktDoc::LinkBuiltCircuit() {
  LinkProcessModels(*this);
  // A parameterised subcircuit finds its definition, written after the behaviours, by name.
  for (CElementInList* e : m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CBehavior*>(e); b && b->IsParamSubBehavior()) b->ResolveModel(this);

  std::map<std::string, CPartPackage*> devicesByTitle;
  for (CElementInList* e : partPackages.Slots())
    if (auto* device = dynamic_cast<CPartPackage*>(e)) LinkDevice(*this, *device, devicesByTitle);

  for (CElementInList* e : parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) {
      JoinNamedDevice(*part, devicesByTitle);
      LinkPart(*this, *part);
    }

  m_wiresByName.clear();
  for (CElementInList* e : wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) m_wiresByName[wire->GetName()] = wire;
  for (CElementInList* e : wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) LinkWire(*this, *wire);

  for (CElementInList* e : textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e)) LinkLabel(*this, *label);

  for (const PendingSegment& pending : m_pendingSegments)
    for (int end = 0; end < 2; ++end)
      if (CVertex* vertex = Lookup(m_vertexTable, PointKey(pending.ends[end]))) {
        pending.segment->SetVertex(end, vertex, false);
        vertex->AddSegment(pending.segment, false);
      }
  m_pendingSegments.clear();

  for (CElementInList* e : vertices.Slots())
    if (auto* vertex = dynamic_cast<CVertex*>(e)) LinkVertex(*this, *vertex);
  RenameCaseTwins(*this);
}

}  // namespace skemora
