// The digital subcircuit model: its fields, copies, the run's delegation, the join of its
// ports with the outer nets, the relink by net number, the EDIF pieces, the listing and the
// archive record. The texts are in SubcktText.cpp.
#include "skemora/TSubcktModel.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/SexprTokens.h"
#include "platform/Archive.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/TSubCkt.h"
#include "skemora/CWire.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/HeldList.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/TModelPin.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TSubcktModel, "CDigitalModel")

namespace {

// The wire a pin is linked to: its single link, else the first of its list.
CWire* OuterWire(const CBehPin* pin) { return pin->wire ? pin->wire : pin->GetWire(); }

// The pin on exactly that wire, by its list and its single link.
void LinkPin(CBehPin* pin, CWire* wire) {
  pin->SetWire(wire);
  pin->wire = wire;
}

TSubcktModel* AsSubckt(CElementInList* element) { return dynamic_cast<TSubcktModel*>(element); }

bool HoldsDigitalModel(CElementInList* element) { return DigitalModelOf(element) != nullptr; }
bool HoldsWire(CElementInList* element) { return dynamic_cast<CWire*>(element) != nullptr; }

// Reads one inner list; each element read holds a use of it, also when the read stops part way.
// An element of another kind (a damaged file naming, say, a vertex) is let go at once and ends
// the record as a format error, so the list only ever holds what its readers take it to hold.
void ReadInnerList(platform::Archive& ar, CMyObArray& list, bool (*belongs)(CElementInList*),
                   const char* what) {
  const auto dropForeign = [&] {
    bool dropped = false;
    for (int i = 0; i < list.GetSize(); ++i) {
      CElementInList* element = list.GetAt(i);
      if (!element || belongs(element)) continue;
      list.SetAt(i, nullptr);
      element->Release();
      dropped = true;
    }
    return dropped;
  };
  const std::size_t at = ar.Position();
  try {
    ReadHeldList(ar, list);
  } catch (...) {
    dropForeign();
    throw;
  }
  if (dropForeign())
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                 std::string("an object of another class among the ") + what, at);
}

}  // namespace

TSubcktModel::TSubcktModel() {
  classID = kSubcktClassID;
  CBehavior::modelClass = kSubcktModelKind;
}

TSubcktModel::TSubcktModel(const TSubcktModel& other) : CDigitalModel(other) {
  classID = kSubcktClassID;
  CBehavior::modelClass = kSubcktModelKind;
  // A library copy is a new model of the same text, from no file.
  if (!Behaviors().libraryEditorRules) pathName = other.pathName;
  subcktText = other.subcktText;
  dbName = other.dbName;
  parsed = 0;
  SetDocument(GetDocument());
  AttachToPart(part);
}

TSubcktModel::~TSubcktModel() {
  ReleaseSubModels();
  ReleaseWires();
}

CDigitalModel* TSubcktModel::SubModel(int i) const {
  CElementInList* e = subModels.GetAt(i);
  return DigitalModelOf(e);
}

CWire* TSubcktModel::Wire(int i) const { return static_cast<CWire*>(wires.GetAt(i)); }

void TSubcktModel::AppendSubModel(CDigitalModel* model) {
  if (!model) return;
  subModels.Add(model);
  model->Retain();
}

void TSubcktModel::AppendWire(CWire* wire) {
  wire->SetListIndex(wires.GetSize());
  wires.Add(wire);
  wire->Retain();
}

void TSubcktModel::SetWireAt(int index, CWire* wire) {
  if (index >= wires.GetSize()) wires.SetSize(index + 1);
  if (CElementInList* old = wires.GetAt(index); old && old != wire) old->Release();
  wire->SetListIndex(index);
  wires.SetAt(index, wire);
  wire->Retain();
}

void TSubcktModel::ReleaseWires() {
  for (CElementInList* e : wires.Slots())
    if (e) e->Release();
  wires.RemoveAll();
  loosePins.clear();
  wireNameMap.clear();
  pinWireReplacements.clear();
  interfaceWireReplacements.clear();
}

void TSubcktModel::ReleaseSubModels() {
  for (CElementInList* e : subModels.Slots()) {
    CDigitalModel* model = DigitalModelOf(e);
    if (!model) continue;
    if (model->GetDocument()) model->CancelPendingEvents();
    model->Release();
  }
  subModels.RemoveAll();
}

void TSubcktModel::ClearInnerCircuit() {
  // The port pins keep their outer wires; only the inner ones go.
  for (CElementInList* e : pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e)) pin->subWire = nullptr;
  ReleaseSubModels();
  ReleaseWires();
  parsed = 0;
}

void TSubcktModel::SetDocument(CCktDoc* doc) {
  CDigitalModel::SetDocument(doc);
  for (CElementInList* e : subModels.Slots())
    if (e) e->SetDocument(doc);
  for (CElementInList* e : wires.Slots())
    if (e) e->SetDocument(doc);
}

void TSubcktModel::AttachToPart(CPart* forPart) {
  CDigitalModel::AttachToPart(forPart);
  for (CElementInList* e : subModels.Slots()) {
    CDigitalModel* model = DigitalModelOf(e);
    if (!model) continue;
    model->SetPinOwners();
    model->AttachToPart(nullptr);
    model->SetParentLink(this);
  }
}

void TSubcktModel::SetParentLink(CBehavior* enclosing) {
  parent = enclosing;
  for (CElementInList* e : subModels.Slots())
    if (CDigitalModel* model = DigitalModelOf(e)) model->SetParentLink(this);
}

void TSubcktModel::GetPinDrive(const CBehPin* pin, std::int16_t& level, std::int16_t& strength) {
  if (!pin) return;
  level = -2;
  strength = 0;
}

void TSubcktModel::GetPinOutput(const CBehPin& pin, std::int16_t& level,
                                std::int16_t& strength) const {
  GetPinDrive(&pin, level, strength);
}

bool TSubcktModel::SetPinInput(CBehPin& pin, std::int16_t level, std::int16_t strength) {
  StorePinValue(pin, level, strength);
  return false;
}

void TSubcktModel::SetText(const std::string& text) {
  subcktText = text;
  parsed = 0;
}

std::string TSubcktModel::ExtraPropertyText() const {
  return subcktText.empty() ? std::string() : "(prop Text " + common::QuoteString(subcktText) + ")";
}

std::string TSubcktModel::GetSourceModelText() const {
  std::string out = title;
  for (char& c : out)
    if (c == ' ' || c == '-' || c == '.') c = '_';
  return out;
}

// ---- the run ----------------------------------------------------------------------------------

void TSubcktModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (CDigitalModel* model = SubModel(i)) model->Evaluate(doc, dc);
}

void TSubcktModel::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (CDigitalModel* model = SubModel(i)) model->Reset(doc, dc, noQueue);
  for (CElementInList* e : wires.Slots())
    if (e) static_cast<CWire*>(e)->ResolveLogicValue(doc);
  for (CElementInList* e : wires.Slots())
    if (e) static_cast<CWire*>(e)->PushValueToPins();
}

void TSubcktModel::ResolveInnerWires() {
  if (!Context().loadError)
    for (CElementInList* e : wires.Slots())
      if (e) static_cast<CWire*>(e)->ResolveLogicValue(GetDocument());
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (auto* nested = AsSubckt(subModels.GetAt(i))) nested->ResolveInnerWires();
}

void TSubcktModel::RefreshInnerWires(bool /*all*/) {
  // An inner wire that touches no port is no wire of the document: its value reaches its
  // pins only from here.
  CCktDoc* doc = GetDocument();
  if (!Context().loadError)
    for (CElementInList* e : wires.Slots())
      if (auto* wire = static_cast<CWire*>(e)) {
        wire->ResolveLogicValue(doc);
        wire->UpdateValueFromDriver(doc);
      }
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (auto* nested = AsSubckt(subModels.GetAt(i))) nested->RefreshInnerWires(true);
}

void TSubcktModel::PostPendingOutputs(CCktDoc* doc, QPainter* dc) {
  if (!doc) return;
  for (int i = 0; i < subModels.GetSize(); ++i) {
    CDigitalModel* model = SubModel(i);
    if (!model) continue;
    if (model->IsClock()) model->RestartClock();
    if (auto* nested = AsSubckt(model)) nested->PostPendingOutputs(doc, dc);
    if (model->HasInputPins()) {
      model->Evaluate(doc, dc);
      continue;
    }
    for (TModelPin* pin : model->LogicPins()) {
      if (!pin || pin->scheduledTime < doc->m_logicTime) continue;
      CLogicEvent event;
      event.time = pin->scheduledTime;
      event.pin = pin;
      event.level = pin->storedLevel;
      event.strength = pin->storedStrength;
      event.kind = 0;
      doc->GetEventList().Post(event);
    }
  }
}

void TSubcktModel::RestartInnerSchedule() { PostPendingOutputs(GetDocument(), nullptr); }

// ---- the wire rebuild ---------------------------------------------------------------------------

namespace {

// The wires' rebuild deleted the outer nets the ports were joined to: no port keeps a
// sub-wire it may no longer have; the reading or the relink gives them again.
void ForgetSubWires(TSubcktModel& model) {
  for (CElementInList* e : model.pins.Slots())
    if (auto* pin = static_cast<CBehPin*>(e)) pin->subWire = nullptr;
  for (int i = 0; i < model.subModels.GetSize(); ++i)
    if (auto* nested = AsSubckt(model.subModels.GetAt(i))) ForgetSubWires(*nested);
}

}  // namespace

void TSubcktModel::TakePartRecord(std::int16_t modelPinList, std::int16_t pinList) {
  TakePartRecordCounts(modelPinList, pinList);
  const auto& held = pins.Slots();
  if (std::none_of(held.begin(), held.end(), [](const CElementInList* e) { return e; })) return;
  // The record gives the part's wires afresh; what joined the outer circuit goes.
  const TModelPinFields built;
  for (CElementInList* e : held) {
    auto* pin = static_cast<CBehPin*>(e);
    if (!pin) continue;
    pin->SetWire(nullptr);
    auto* logic = dynamic_cast<TModelPin*>(pin);
    if (!logic) continue;
    // A logic pin's input, as it is built.
    logic->logicLevel = -1;
    logic->logicStrength = 1;
    logic->currentLevel = built.currentLevel;
    logic->currentStrength = built.currentStrength;
    logic->storedLevel = built.storedLevel;
    logic->storedStrength = built.storedStrength;
    logic->outputLevel = built.outputLevel;
    logic->outputStrength = built.outputStrength;
    logic->previousInputLevel = built.previousInputLevel;
    logic->scheduledTime = built.scheduledTime;
    logic->netName.clear();
    logic->netIndex = built.netIndex;
  }
  SetPinOwners();
  InvalidatePins();
}

void TSubcktModel::PrepareInnerCircuit(CCktDoc* doc) {
  ForgetSubWires(*this);
  if (!parsed) {
    ParseText(false);
    SetDocument(doc);
    return;
  }
  DetachSubcircuitPins();
  std::map<int, CWire*> map;
  RelinkWiresByIndex(map);
  SetDocument(doc);
}

void TSubcktModel::DetachSubcircuitPins() {
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (auto* nested = AsSubckt(subModels.GetAt(i))) nested->DetachSubcircuitPins();
  for (int i = 0; i < wires.GetSize(); ++i)
    if (CWire* wire = Wire(i)) wire->RemoveSubcktModelPins();
}

void TSubcktModel::FinishWireRebuild(CCktDoc* doc) {
  Evaluate(doc, nullptr);
  if (auto* part = dynamic_cast<TSubCkt*>(GetPart()))
    if (auto* shown = dynamic_cast<CSubcktDoc*>(part->probingDocument)) shown->LinkPortParts();
}

bool TSubcktModel::JoinOuterNets() {
  if (!parsed) {
    ParseText(true);
    return false;
  }
  return JoinInterfaceWires();
}

bool TSubcktModel::JoinInterfaceWires() {
  interfaceWireReplacements.clear();
  std::set<const CBehPin*> visited;
  std::vector<CBehPin*> own;
  for (CElementInList* e : pins.Slots())
    if (e) own.push_back(static_cast<CBehPin*>(e));

  for (CBehPin* port : own) {
    if (!visited.insert(port).second) continue;
    CWire* outer = OuterWire(port);
    CWire* inner = port->subWire;
    if (!outer || !inner || outer == inner) continue;
    interfaceWireReplacements[inner->GetListIndex()] = outer;
    inner->DropModelPin(port);
    port->subWire = outer;
    outer->AddModelPinRef(port);
    LinkPin(port, outer);
    // Every other pin on the inner net moves to the outer one, last to first.
    const std::vector<CBehPin*> onInner = inner->GetModelPins();
    for (auto it = onInner.rbegin(); it != onInner.rend(); ++it) {
      CBehPin* p = *it;
      if (OuterWire(p) == outer) continue;
      if (p->owner == this) {
        visited.insert(p);
        if (p->subWire && p->subWire != outer) {
          interfaceWireReplacements[p->subWire->GetListIndex()] = outer;
          p->subWire->DropModelPin(p);
          p->subWire = outer;
          outer->AddModelPinRef(p);
        }
        continue;
      }
      if (CWire* old = OuterWire(p)) pinWireReplacements[old->GetListIndex()] = outer;
      LinkPin(p, outer);
    }
  }

  // Nested subcircuits join their own ports to what are now their outer nets.
  for (int pass = 0; pass < 256; ++pass) {
    bool any = false;
    for (int i = 0; i < subModels.GetSize(); ++i)
      if (auto* nested = AsSubckt(subModels.GetAt(i))) any = nested->JoinInterfaceWires() || any;
    if (!any) break;
  }

  bool changed = false;
  for (CBehPin* port : own) {
    CWire* w = port->subWire;
    CWire* o = OuterWire(port);
    if (!o) {
      if (w) LinkPin(port, w);
      continue;
    }
    if (!w || w == o) continue;
    for (std::size_t k = 0; k < o->GetModelPins().size(); ++k) {
      CBehPin* q = o->GetModelPins()[k];
      CWire* old = OuterWire(q);
      if (old == w) continue;
      changed = true;
      if (old && GetDocument()) GetDocument()->RedirectWireIndex(old, w);
      LinkPin(q, w);
      if (!old) continue;
      const std::vector<CBehPin*> rest = old->GetModelPins();
      for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        CBehPin* s = *it;
        old->RemoveModelPin(s);
        LinkPin(s, w);
        if (auto* nested = dynamic_cast<TSubcktModel*>(s->owner))
          if (auto* logic = dynamic_cast<TModelPin*>(s))
            nested->pinWireReplacements[logic->subNetIndex] = o;
      }
    }
  }
  return changed;
}

void TSubcktModel::RelinkWiresByIndex(std::map<int, CWire*>& map) {
  if (map.empty()) {
    for (CElementInList* e : pins.Slots()) {
      auto* pin = dynamic_cast<TModelPin*>(e);
      if (!pin || pin->subNetIndex < 0) continue;
      CWire*& wire = map[pin->subNetIndex];
      if (!wire) {
        wire = new CWire(GetDocument());
        wire->SetPlainName(pin->subNetName);
      }
      wire->AddModelPinRef(pin);
      pin->subWire = wire;
    }
  }
  for (int i = 0; i < subModels.GetSize(); ++i) {
    CDigitalModel* model = SubModel(i);
    if (!model) continue;
    std::map<int, CWire*> local;
    for (CElementInList* e : model->pins.Slots()) {
      auto* pin = dynamic_cast<TModelPin*>(e);
      if (!pin) continue;
      if (pin->netIndex >= 0) {
        CWire* wire = nullptr;
        if (auto found = map.find(pin->netIndex); found != map.end()) {
          wire = found->second;
        } else if (CWire* at = pin->netIndex < wires.GetSize() ? Wire(pin->netIndex) : nullptr;
                   at && at->GetName() == pin->netName) {
          wire = at;
        } else {
          wire = new CWire(GetDocument());
          wire->SetPlainName(pin->netName);
          map[pin->netIndex] = wire;
        }
        if (!wire->HasModelPin(pin)) LinkPin(pin, wire);
      }
      if (pin->subNetIndex >= 0) {
        CWire*& wire = local[pin->subNetIndex];
        if (!wire) {
          wire = new CWire(GetDocument());
          wire->SetPlainName(pin->subNetName);
        }
        wire->AddModelPinRef(pin);
        pin->subWire = wire;
      }
    }
    if (auto* nested = AsSubckt(model)) nested->RelinkWiresByIndex(local);
    // A local wire no nested model took is nobody's.
    for (auto& [number, wire] : local)
      if (wire->GetRefCount() == 0 && wire->GetModelPins().empty()) delete wire;
  }

  std::map<std::string, int> numberOfName;
  for (int i = wires.GetSize() - 1; i >= 0; --i) {
    CWire* wire = Wire(i);
    if (!wire || !wire->GetModelPins().empty()) continue;
    wires.SetAt(i, nullptr);
    numberOfName[wire->GetName()] = i;
    wire->Release();
  }
  for (auto& [number, wire] : map) {
    if (wire->GetListIndex() >= 0 && wire->GetListIndex() < wires.GetSize() &&
        wires.GetAt(wire->GetListIndex()) == wire)
      continue;
    const auto named = numberOfName.find(wire->GetName());
    SetWireAt(named != numberOfName.end() ? named->second : number, wire);
  }
}

// ---- EDIF ---------------------------------------------------------------------------------------

void TSubcktModel::WriteEdifDependentCells(EdifCellMap& written, std::string& out) const {
  for (int i = 0; i < subModels.GetSize(); ++i) {
    const CDigitalModel* model = SubModel(i);
    if (!model || model->IsSubcircuitModel() || model->IsPortModel()) continue;
    if (written.contains(model->EdifCellName())) continue;
    written[model->EdifCellName()] = model;
    model->WriteEdifCell(out);
  }
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (const CDigitalModel* model = SubModel(i)) model->WriteEdifDependentCells(written, out);
}

void TSubcktModel::WriteEdifInstance(std::string& out) const {
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (const CDigitalModel* model = SubModel(i)) model->WriteEdifInstance(out);
  const std::string owner = EdifInstanceName();
  for (int i = 0; i < wires.GetSize(); ++i) {
    const CWire* wire = Wire(i);
    if (!wire || wire->GetModelPins().empty()) continue;
    bool touchesPort = false;
    for (const CBehPin* pin : wire->GetModelPins())
      touchesPort = touchesPort || (pin->owner && pin->owner->IsPortModel()) || pin->owner == this;
    if (touchesPort) continue;
    out += "\t\t\t\t\t(net " + EdifIdentifier(owner + "_Net" + std::to_string(i)) + "\n";
    out += "\t\t\t\t\t\t(joined \n";
    for (const CBehPin* pin : wire->GetModelPins())
      out += "\t\t\t\t\t\t\t(portRef " + EdifIdentifier(pin->name) + " (instanceRef " +
             EdifIdentifier(pin->owner ? pin->owner->EdifInstanceName() : std::string()) + "))\n";
    out += "\t\t\t\t\t\t))\n";
  }
}

// ---- listing and archive ------------------------------------------------------------------------

std::string TSubcktModel::GetListing(int level) const {
  const int l = level + 1;
  std::string out = "subcircuit name: " + refname + "\n";
  out += "subcircuit title: " + title + "\n";
  out += "level: " + std::to_string(l) + "\n";
  out += "Subcircuit Pins\n";
  for (CElementInList* e : pins.Slots())
    if (e) out += static_cast<CBehPin*>(e)->GetListing(l);
  out += "Subcircuit Models\n";
  out += "level: " + std::to_string(l) + "\n";
  for (int i = 0; i < subModels.GetSize(); ++i)
    if (const CDigitalModel* model = SubModel(i)) out += model->GetListing(l);
  out += "Subcircuit Wires\n";
  out += "level: " + std::to_string(l) + "\n";
  for (int i = 0; i < wires.GetSize(); ++i)
    if (const CWire* wire = Wire(i))
      out += std::string(static_cast<std::size_t>(l), ' ') + "wire: " + wire->GetName() + "\n";
  return out;
}

void TSubcktModel::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    // The library editor's model file: the digital model and the subcircuit text.
    CDigitalModel::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteString(subcktText);
    } else {
      subcktText = ar.ReadString();
      parsed = 0;
    }
    return;
  }
  if (ar.IsStoring()) {
    // The inner wires go with the wire array, after the sub-models whose pins they hold: a
    // port's link to its inner wire is not written with the port.
    std::vector<std::pair<CBehPin*, CWire*>> inner;
    for (CElementInList* e : pins.Slots())
      if (auto* pin = static_cast<CBehPin*>(e); pin && pin->subWire) {
        inner.emplace_back(pin, pin->subWire);
        pin->subWire = nullptr;
      }
    try {
      CDigitalModel::Serialize(ar);
    } catch (...) {
      for (auto [pin, wire] : inner) pin->subWire = wire;
      throw;
    }
    for (auto [pin, wire] : inner) pin->subWire = wire;
    ar.WriteString(pathName);
    ar.WriteString(subcktText);
    if (Context().fileVersionWritten > 106) {
      subModels.Serialize(ar);
      wires.Serialize(ar);
    }
    return;
  }
  CDigitalModel::Serialize(ar);
  pathName = ar.ReadString();
  subcktText = ar.ReadString();
  ReleaseSubModels();
  ReleaseWires();
  const int version = Context().fileVersionRead;
  if (version < 103 || version > 106) {
    ReadInnerList(ar, subModels, HoldsDigitalModel, "subcircuit's models");
    ReadInnerList(ar, wires, HoldsWire, "subcircuit's wires");
    for (CElementInList* e : subModels.Slots())
      if (CDigitalModel* model = DigitalModelOf(e)) {
        model->AttachToPart(part);
        model->SetParentLink(this);
      }
    for (int i = 0; i < wires.GetSize(); ++i)
      if (CWire* wire = Wire(i)) wire->SetListIndex(i);
    // A port is on its inner wire's pin list.
    for (int i = 0; i < wires.GetSize(); ++i)
      if (CWire* wire = Wire(i))
        for (CBehPin* pin : wire->GetModelPins())
          if (pin && pin->owner == this) pin->subWire = wire;
  }
  parsed = 0;
}

// ---- registration ------------------------------------------------------------------------------

void RegisterSubcircuitPart();

void RegisterSubcircuitClasses() {
  SetBehaviorConstructor(kSubcktModelClass, []() -> CBehavior* { return new TSubcktModel; });
  RegisterSubcircuitPart();
}

}  // namespace skemora
