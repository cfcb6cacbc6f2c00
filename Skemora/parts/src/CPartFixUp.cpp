// A part's pins after a legacy read: model pins, part pins, symbol pins and the internal and
// external pins tied again by name, the repairs of older files, and the part pin records the
// legacy form keeps.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/ModelContext.h"
#include "skemora/SectionLetters.h"

namespace skemora {

namespace {

// The first symbol pin whose name in capitals equals the name in capitals; -1 for none.
int FindPinUpper(const std::vector<CPin*>& pins, const std::string& name) {
  const std::string wanted = platform::AsciiUpper(name);
  for (std::size_t i = 0; i < pins.size(); ++i)
    if (pins[i] && platform::AsciiUpper(pins[i]->GetName()) == wanted) return static_cast<int>(i);
  return -1;
}

// The same with the name as it stands, so a name in lower case never matches.
int FindPinAsItStands(const std::vector<CPin*>& pins, const std::string& name) {
  for (std::size_t i = 0; i < pins.size(); ++i)
    if (pins[i] && platform::AsciiUpper(pins[i]->GetName()) == name) return static_cast<int>(i);
  return -1;
}

// A symbol pin's place on the part: three times its own, kept as a 16-bit value (as the pins
// made from the symbol keep it), so no coordinate of a damaged symbol overflows.
std::int16_t Scaled(std::int32_t v) { return static_cast<std::int16_t>(std::int64_t{v} * 3); }
// Each coordinate is scaled alone: 32 becomes 96, while 11000 gives 33000, which wraps to -32536
// in 16 bits.
CPoint Scaled(CPoint p) { return CPoint{Scaled(p.x), Scaled(p.y)}; }

}  // namespace

// The comparison respects case, and of several part pins with the same model pin name the first in
// list order wins. Empty slots are skipped.
CMiniPartPin* CPart::FindPartPinByModelPinNameExact(const std::string& name) const {
  for (CElementInList* e : m_partPins.Slots()) {
    auto* p = static_cast<CMiniPartPin*>(e);
    if (p && p->m_modelPinName == name) return p;
  }
  return nullptr;
}

// Both pin list objects must exist before the call. The order of the steps matters: names and
// vertices are settled first, then missing part pins are made, and the repairs that search by
// those names come last.
void CPart::FixUpAfterRead(int) {
  const int v = Context().fileVersionRead;
  CSymbol symbol;
  const bool haveSymbol = LoadSymbol(symbol);
  std::vector<CPin*> symbolPins;
  if (haveSymbol) symbol.CollectPins(symbolPins);
  auto& intList = intPins_->First();
  auto& extList = extPins_->First();

  if (m_behavior) {
    for (int k = 0; k < m_behavior->GetModelPinCount(); ++k) {
      CBehPin* m = m_behavior->GetModelPin(k);
      if (!m) continue;
      // The owner is set before any of the skips below, so inactive pins get it too.
      m->owner = m_behavior;
      std::string name = m->name;
      int active = m->active;
      CMiniPartPin* p = FindPartPinByModelPinNameExact(name);
      // The second try looks for the model pin's symbol pin name among the part pins' model pin
      // names, not among their symbol pin names.
      if (!p) p = FindPartPinByModelPinNameExact(m->symbolPin);
      if (p) {
        // A part pin overrides the model pin in both whether it is active and which symbol pin it
        // shows. Without one, the model pin's own name is looked up in the symbol.
        active = p->m_active;
        name = p->m_symbolPinName;
      }
      if (active == 0 || !haveSymbol) continue;
      int s = FindPinUpper(symbolPins, name);
      // The fallback matches only a name already in capitals: "OUT" finds a pin called "out", but
      // "out" finds none.
      if (s < 0) s = FindPinAsItStands(symbolPins, m->symbolPin);
      if (s >= 0) {
        // The symbol pin's index serves as the external pin's index too, so both lists must run in
        // the same order. A symbol with more pins than the list leaves the surplus untied.
        if (s < extList.GetSize()) {
          if (auto* ext = static_cast<CExtPin*>(extList.GetElement(s))) {
            ext->SetPinName(symbolPins[static_cast<std::size_t>(s)]->GetName());
            // Only an empty model pin name is filled, so one that came from the file survives.
            if (ext->GetModelPinName().empty()) ext->SetModelPinName(ext->GetPinName());
            ext->SetPart(this);
          }
        }
        continue;
      }
      // This is reached when neither name is in the symbol. The internal pin found by number is
      // then tied to symbol pin 0, and the first external pin takes the first symbol pin's name.
      if (m->num >= 0 && m->num < intList.GetSize()) {
        if (CIntPin* pin = GetIntPinOfActivePin(m->num)) {
          pin->SetPart(this);
          pin->symbolPinIndex = 0;
        }
        if (auto* first = static_cast<CExtPin*>(extList.GetElement(0))) {
          if (!symbolPins.empty()) first->SetPinName(symbolPins.front()->GetName());
          first->SetPart(this);
        }
      }
    }
  }

  for (CElementInList* e : extList.Slots()) {
    auto* ext = static_cast<CExtPin*>(e);
    if (!ext) continue;
    ext->SetPart(this);
    // Before version 96 a pin carries an index into the document's vertices, which is turned into
    // a real link here. An index that gives no vertex leaves the pin unattached.
    if (v < 96 && document_) {
      auto* vertex = dynamic_cast<CVertex*>(document_->vertices.GetElement(ext->pendingVertexIndex));
      if (vertex) ext->AttachVertex(vertex, document_->GetUndoCommand() != nullptr);
    }
  }
  // This must precede RepairExtPins and CheckPinOrder, since both search the part pins. Part pins
  // that were read are kept, because the rebuild runs only when there are none.
  if (v < 133 && GetPartPinCount() == 0 && !IsDigital()) RebuildPartPinsFromModel();
  RepairExtPins();
  // It follows each internal pin's external index, which RepairExtPins may just have corrected.
  CheckPinOrder();
  AssignDefaultPinTypes();
  FillEmptyPinNames();
}

// Makes one record for each section and each part pin with a symbol pin name, section by section:
// 2 sections and 3 such pins give 6 records.
void CPart::RebuildPinRecords() {
  m_pinRecords.DeleteAll();
  m_pinRecords.ResetCounters();
  // A count of 0 is stored as 1, not merely treated so, and the part then gets one section's
  // records.
  if (m_partsPerPkg == 0) m_partsPerPkg = 1;
  for (int i = 0; i < m_partsPerPkg; ++i) {
    const std::string letter = SectionIndexToLetter(i);
    for (CElementInList* e : m_partPins.Slots()) {
      auto* pin = static_cast<CMiniPartPin*>(e);
      if (!pin || pin->m_symbolPinName.empty()) continue;
      auto* record = new CPartPin(*pin, letter);
      record->m_part = this;
      record->Retain();
      record->SetListIndex(m_pinRecords.Add(record));
    }
  }
}

// Works in two passes: external pins whose place disagrees with their name are renamed by
// location, then internal pins are tied to external ones through those names. The second pass
// needs the names of the first.
void CPart::RepairExtPins() {
  CSymbol symbol;
  if (!PrepareSymbol(symbol, nullptr, 0)) return;
  auto& intList = intPins_->First();
  auto& extList = extPins_->First();
  const bool portLike = IsPort() || IsBus() || IsDigitalProbe();
  for (CElementInList* e : extList.Slots()) {
    auto* ext = static_cast<CExtPin*>(e);
    if (!ext) continue;
    const CPin* s = FindSymbolPin(symbol, ext->GetPinName());
    // For these kinds a name missing from the symbol ends the whole repair, the internal pins
    // included.
    if (!s && portLike) return;
    // A pin without a symbol pin counts as in place at (-3, -3), which is (-1, -1) scaled by
    // three.
    const CPoint expected = s ? Scaled(s->GetLocation()) : CPoint{-3, -3};
    if (ext->GetLocation() == expected || IsPort()) continue;
    // Agreeing names settle the pin even though its location differs.
    if (s && platform::IEquals(ext->GetModelPinName(), s->GetName())) continue;
    if (!ext->GetModelPinName().empty() && s) ext->SetPinName(s->GetName());
    // The location decides now: an external pin at (96, 0) takes the name of a part pin whose
    // symbol pin lies at (32, 0). A model pin name already present must match as well, and the
    // first fit wins.
    for (CElementInList* pe : m_partPins.Slots()) {
      auto* p = static_cast<CMiniPartPin*>(pe);
      if (!p) continue;
      const CPin* at = FindSymbolPin(symbol, p->m_symbolPinName);
      if (at && Scaled(at->GetLocation()) == ext->GetLocation() &&
          (ext->GetModelPinName().empty() || platform::IEquals(ext->GetModelPinName(), at->GetName()))) {
        ext->SetPinName(at->GetName());
        ext->SetModelPinName(at->GetName());
        break;
      }
    }
  }
  for (int i = 0; i < intList.GetSize(); ++i) {
    auto* pin = static_cast<CIntPin*>(intList.GetElement(i));
    if (!pin) continue;
    pin->SetListIndex(i);
    CBehPin* modelPin = GetModelPinOfPin(pin);
    if (!modelPin) continue;
    CMiniPartPin* p = FindPartPinOfModelPin(*modelPin);
    if (!p) continue;
    // From an inactive part pin the search moves forward to the next active one; an empty slot
    // ends it, and the internal pin is then left as it is.
    int at = m_partPins.IndexOf(p);
    while (p && p->m_active == 0) p = static_cast<CMiniPartPin*>(m_partPins.GetElement(++at));
    if (!p) continue;
    const CPin* t = FindSymbolPin(symbol, p->m_symbolPinName);
    for (int j = 0; j < extList.GetSize(); ++j) {
      auto* ext = static_cast<CExtPin*>(extList.GetElement(j));
      if (!ext || FindSymbolPin(symbol, ext->GetPinName()) != t) continue;
      // The document is marked only on a real change, so a part whose ties already agree leaves
      // the flag alone.
      if (pin->extPinIndex != j) {
        pin->extPinIndex = static_cast<std::int16_t>(j);
        if (document_) document_->m_bEditPending = 1;
      }
      // An external pin shared by several internal pins keeps its first one; only a pin with a
      // single internal pin is corrected.
      if (ext->firstIntPin != i && ext->intPinCount == 1) {
        ext->firstIntPin = static_cast<std::int16_t>(i);
        if (document_) document_->m_bEditPending = 1;
      }
      break;
    }
  }
}

void CPart::CheckPinOrder() {
  auto& intList = intPins_->First();
  auto& extList = extPins_->First();
  for (CElementInList* e : intList.Slots()) {
    auto* pin = static_cast<CIntPin*>(e);
    if (!pin) continue;
    auto* ext = static_cast<CExtPin*>(extList.GetElement(pin->extPinIndex));
    if (!ext) continue;
    CMiniPartPin* p = nullptr;
    for (CElementInList* pe : m_partPins.Slots()) {
      auto* candidate = static_cast<CMiniPartPin*>(pe);
      if (candidate && platform::IEquals(candidate->m_symbolPinName, ext->GetPinName())) {
        p = candidate;
        break;
      }
    }
    if (!p) continue;
    if (m_behavior)
      if (CBehPin* modelPin = m_behavior->FindModelPin(p->m_modelPinName))
        p->m_legacyNumber2 = modelPin->positionNumber;
    // A positive number on the part pin wins: 4 against 7 makes the external pin 4. With 0 on the
    // part pin, the external pin's 7 is copied to it instead.
    if (p->m_symbolPinID != ext->symbolPinNumber) {
      if (p->m_symbolPinID > 0)
        ext->symbolPinNumber = p->m_symbolPinID;
      else
        p->m_symbolPinID = ext->symbolPinNumber;
      ext->SetPinName(p->m_symbolPinName);
    }
  }
}

}  // namespace skemora
