// A part's pin geometry: turning and mirroring the external pins, locations from the symbol,
// and tying the pins to the document's vertices.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/TGraphicObject.h"

namespace skemora {

namespace {

constexpr int kSymbolToPart = 3;  // the grid pitch 96 over the symbol grid 32

// Calls f with the pin, its list number and its slot. Empty slots are passed over but still
// counted, so the slot number stays right for ConnectPartPin.
template <class F>
void ForEachExtPin(CExtPins* pins, F f) {
  if (!pins) return;
  for (int list = 0; list < 2; ++list) {
    const auto& entries = pins->List(list).Slots();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
      if (entries[i]) f(*static_cast<CExtPin*>(entries[i]), list, i);
  }
}

bool Recording(const CCktDoc* doc) { return doc && doc->GetUndoCommand() != nullptr; }

}  // namespace

// Only right and bottom are exchanged, which turns a box with its corner at the origin: 40 by 20
// becomes 20 by 40. No turn or a half turn keeps the size.
void CPart::SwapCorners(int quarterTurns, int) {
  if (quarterTurns != 1 && quarterTurns != 3) return;
  std::swap(bodyBox.right, bodyBox.bottom);
  std::swap(outline.right, outline.bottom);
}

void CPart::RotatePins(int q, int flip) {
  // The size is taken before SwapCorners exchanges it, because the formulas below need the box as
  // it was before the turn.
  const int w = outline.right, h = outline.bottom;
  SwapCorners(q, flip);
  ForEachExtPin(extPins_, [&](CExtPin& pin, int, int) {
    CPoint p = pin.GetLocation();
    // The mirror comes before the turn; swapping the two would put pins elsewhere for odd quarter
    // turns.
    if (flip == 1) p.x = w - p.x;
    if (flip == 2) p.y = h - p.y;
    // In a box 40 by 20 the pin (40, 10) goes to (10, 40) for one turn, (0, 10) for two and (10,
    // 0) for three. Mirrored first with flip 1 it is (0, 10), and one turn then gives (10, 0).
    switch (q) {
      case 1:
        p = CPoint{h - p.y, p.x};
        break;
      case 2:
        p = CPoint{w - p.x, h - p.y};
        break;
      case 3:
        p = CPoint{p.y, w - p.x};
        break;
      default:
        break;
    }
    pin.SetLocation(p.x, p.y);
  });
}

// Plans the counts and leaves the making of the pins to CreatePins. If one list object is missing,
// the other is passed back unchanged beside a new one.
void CPart::SetPinCounts(int int1, int int2, int ext1, int ext2) {
  if (!intPins_ || !extPins_)
    SetPinLists(intPins_ ? intPins_ : new CIntPins, extPins_ ? extPins_ : new CExtPins);
  intPins_->SetPlannedCount(0, int1);
  intPins_->SetPlannedCount(1, int2);
  extPins_->SetPlannedCount(0, ext1);
  extPins_->SetPlannedCount(1, ext2);
  CreatePins(1);
}

// Differs from SetPinCounts in the last step: the pins are made blank by RebuildPinObjects instead
// of by CreatePins.
void CPart::SetPinCountsOnly(int int1, int int2, int ext1, int ext2) {
  if (!intPins_ || !extPins_)
    SetPinLists(intPins_ ? intPins_ : new CIntPins, extPins_ ? extPins_ : new CExtPins);
  intPins_->SetPlannedCount(0, int1);
  intPins_->SetPlannedCount(1, int2);
  extPins_->SetPlannedCount(0, ext1);
  extPins_->SetPlannedCount(1, ext2);
  RebuildPinObjects();
}

namespace {

// Releases the list's pins and sizes it to count empty slots.
void SizeList(CMyObArray& list, int count) {
  list.DeleteAll();
  // A negative planned count gives an empty list.
  list.SetSize(std::max(0, count));
}

}  // namespace

// Discards the pins of both lists and fills the first list of each kind with new ones. The second
// lists are sized but their slots stay empty, so code that walks them must expect null.
void CPart::RebuildPinObjects() {
  if (!intPins_ || !extPins_)
    SetPinLists(intPins_ ? intPins_ : new CIntPins, extPins_ ? extPins_ : new CExtPins);
  for (int list = 0; list < 2; ++list) {
    SizeList(intPins_->List(list), intPins_->GetPlannedCount(list));
    SizeList(extPins_->List(list), extPins_->GetPlannedCount(list));
  }
  auto& intList = intPins_->First();
  for (int i = 0; i < intList.GetSize(); ++i) {
    auto* pin = new CIntPin;
    pin->modelPinOrdinal = static_cast<std::int16_t>(i);
    pin->SetPart(this);
    pin->SetListIndex(i);
    pin->Retain();
    intList.SetAt(i, pin);
  }
  // Every slot is filled by now, so the used count and the free hint both equal the size.
  intList.SetUsedCount(intList.GetSize());
  intList.SetFreeHint(intList.GetSize());
  auto& extList = extPins_->First();
  for (int i = 0; i < extList.GetSize(); ++i) {
    auto* pin = new CExtPin;
    // Each external pin starts with exactly one internal pin, the one at its own index: the third
    // gets firstIntPin 2.
    pin->intPinCount = 1;
    pin->firstIntPin = static_cast<std::int16_t>(i);
    pin->SetPart(this);
    pin->SetListIndex(i);
    pin->Retain();
    extList.SetAt(i, pin);
  }
  extList.SetUsedCount(extList.GetSize());
  extList.SetFreeHint(extList.GetSize());
}

// Links are cut on both sides before a pin is released; otherwise a wire or the document would go
// on pointing at a pin that may be gone. Internal pins go first, then the behaviour's model pins,
// then the part pins.
void CPart::DeleteAllPins() {
  if (intPins_) {
    auto& list = intPins_->First();
    for (int i = 0; i < list.GetSize(); ++i) {
      auto* pin = static_cast<CIntPin*>(list.GetAt(i));
      if (!pin) continue;
      if (CWire* wire = pin->GetWire(); wire && wire->HasIntPin(pin)) wire->RemoveIntPin(pin);
      pin->SetWire(nullptr);
      // The slot is emptied before the release, so the list never holds a pin whose reference was
      // given back.
      list.SetAt(i, nullptr);
      pin->Release();
    }
    list.RemoveAll();
    list.ResetCounters();
  }
  if (m_behavior) {
    auto& list = m_behavior->pins;
    for (int i = 0; i < list.GetSize(); ++i) {
      CBehPin* pin = list.GetAt(i);
      if (!pin) continue;
      if (pin->wire && pin->wire->HasModelPin(pin)) pin->wire->RemoveModelPin(pin);
      pin->wire = nullptr;
      // The document lists digital pins apart from the wires, so this link has to be dropped as
      // well.
      if (document_) document_->RemoveDigitalPin(pin);
      list.SetAt(i, nullptr);
      pin->Release();
    }
    list.RemoveAll();
    list.ResetCounters();
  }
  DeletePartPins();
}

void CPart::ReadExtPinLinks(platform::Archive& ar) {
  constexpr int kFirstVersionWithLinks = 155;
  if (Context().fileVersionRead < kFirstVersionWithLinks || !extPins_) return;
  // One object is read for each pin in the list, in list order. The pins must therefore be the
  // same as when the file was written, or the labels shift to other pins and the archive position
  // is lost.
  for (CElementInList* e : extPins_->First().Slots()) {
    auto* pin = static_cast<CExtPin*>(e);
    if (!pin) continue;
    auto* label = static_cast<CLetter*>(ar.ReadObject(&CLetter::StaticClass()));
    if (!label) continue;
    if (ar.LastObjectWasNew()) {
      // A label first met here would belong to nobody.
      delete label;
      throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                   "a pin's label is not in the document", ar.Position());
    }
    // Each tie is set on both sides, pin and label. The node name and node voltage kinds share the
    // label's nodePin but use separate fields on the pin.
    switch (label->GetKind()) {
      // A label shows one pin: a pin that named it before lets it go.
      case CLetter::kBranchCurrent:
        if (label->branchPin && label->branchPin != pin) label->branchPin->branchLabel = nullptr;
        pin->branchLabel = label;
        label->branchPin = pin;
        break;
      case CLetter::kNodeName:
        if (label->nodePin && label->nodePin != pin) label->nodePin->nodeNameLabel = nullptr;
        pin->nodeNameLabel = label;
        label->nodePin = pin;
        break;
      case CLetter::kNodeVoltage:
        if (label->nodePin && label->nodePin != pin) label->nodePin->nodeVoltageLabel = nullptr;
        pin->nodeVoltageLabel = label;
        label->nodePin = pin;
        break;
      default:
        ar.ReturnReference(label);  // no pin label: nothing is kept of it
        break;
    }
  }
}

// Pins are matched to the symbol by name; one without a match keeps its place. A symbol pin at
// (32, -16) puts its external pin at (96, -48).
void CPart::SetExtPinLocationsFromSymbol(const CSymbol& symbol) {
  if (!extPins_) return;
  for (CElementInList* e : extPins_->First().Slots()) {
    auto* pin = static_cast<CExtPin*>(e);
    if (!pin) continue;
    const CPin* graphic = FindSymbolPin(symbol, pin->GetPinName());
    if (!graphic) continue;
    // Part locations are 16-bit values.
    pin->SetLocation(static_cast<std::int16_t>(graphic->GetLocation().x * kSymbolToPart),
                     static_cast<std::int16_t>(graphic->GetLocation().y * kSymbolToPart));
  }
}

void CPart::UpdateExtPinLocations() {
  CSymbol symbol;
  if (LoadSymbol(symbol)) SetExtPinLocationsFromSymbol(symbol);
}

// The least x and the least y are sought apart, so the result need not be the place of a pin: pins
// at (6, 30) and (12, 0) on a part at (100, 200) give (106, 200).
CPoint CPart::GetPinsOrigin() const {
  // Without external pins these start values remain, and the result is kNoPinOrigin plus the
  // position.
  CPoint least{kNoPinOrigin, kNoPinOrigin};
  if (extPins_)
    for (CElementInList* e : extPins_->First().Slots())
      if (auto* pin = static_cast<CExtPin*>(e)) {
        least.x = std::min(least.x, pin->GetLocation().x);
        least.y = std::min(least.y, pin->GetLocation().y);
      }
  return CPoint{least.x + position.x, least.y + position.y};
}

void CPart::AttachPinVertices(CCktDoc* doc) {
  if (!doc) return;
  const bool record = Recording(doc);
  ForEachExtPin(extPins_, [&](CExtPin& pin, int list, int i) {
    CVertex* vertex = nullptr;
    // Pin locations are relative to the part, while vertices use document coordinates, hence the
    // sum.
    doc->CreateVertex(position.x + pin.GetLocation().x, position.y + pin.GetLocation().y, vertex,
                      record, -1);
    if (!vertex) return;
    vertex->ConnectPartPin(this, list, i, record);
    // ConnectPartPin sets the vertex's side; the test avoids a second attach if the pin already
    // names this vertex.
    if (pin.GetVertex() != vertex) pin.AttachVertex(vertex, record);
  });
}

// Keeps existing wires: for each pin whose first internal pin has a wire, that wire's nearest
// vertex is moved onto the pin. Pins without a wire are left alone.
void CPart::ReattachPinVertices(CCktDoc* doc) {
  if (!doc || !intPins_) return;
  const bool record = Recording(doc);
  ForEachExtPin(extPins_, [&](CExtPin& pin, int list, int i) {
    CIntPin* intPin = intPins_->Find(pin.firstIntPin);
    CWire* wire = intPin ? intPin->GetWire() : nullptr;
    if (!wire) return;
    const CPoint at{position.x + pin.GetLocation().x, position.y + pin.GetLocation().y};
    CVertex* nearest = nullptr;
    long long best = LLONG_MAX;
    for (CElementInList* e : doc->vertices.Slots()) {
      auto* v = static_cast<CVertex*>(e);
      if (!v || !v->BelongsToWire(doc, wire)) continue;
      const long long dx = v->GetX() - at.x, dy = v->GetY() - at.y;
      // Squared distances are enough for comparing: offsets 3 and 4 give 25. The strict test keeps
      // the first of equally near vertices.
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = v;
      }
    }
    // A pin already on the nearest vertex is left as it is, and that vertex is not moved.
    if (!nearest || nearest == pin.GetVertex()) return;
    // The old vertex is let go before the new one is tied, so the pin does not hang on two.
    if (pin.GetVertex()) pin.DetachVertex(record);
    nearest->SetLocation(at.x, at.y);
    nearest->ConnectPartPin(this, list, i, record);
    if (pin.GetVertex() != nearest) pin.AttachVertex(nearest, record);
  });
}

// Clears the pins' side only; unlike DeleteAllPins it does not ask the wires to drop the pins.
void CPart::ClearWireLinks() {
  if (intPins_)
    for (CElementInList* e : intPins_->First().Slots())
      if (e) static_cast<CIntPin*>(e)->SetWire(nullptr);
  if (m_behavior)
    for (int i = 0; i < m_behavior->GetModelPinCount(); ++i)
      if (CBehPin* pin = m_behavior->GetModelPin(i)) pin->wire = nullptr;
}

// Points the part pins, the first internal and external lists and the behaviour back at this part.
// Pins that came from another part would otherwise still name that one.
void CPart::RelinkPins() {
  for (CElementInList* e : m_partPins.Slots())
    if (e) static_cast<CMiniPartPin*>(e)->m_part = this;
  if (intPins_)
    for (CElementInList* e : intPins_->First().Slots())
      if (e) static_cast<CIntPin*>(e)->SetPart(this);
  if (extPins_)
    for (CElementInList* e : extPins_->First().Slots())
      if (e) static_cast<CExtPin*>(e)->SetPart(this);
  if (m_behavior) {
    m_behavior->AttachToPart(this);
    m_behavior->SetPinOwners();
  }
}

}  // namespace skemora
