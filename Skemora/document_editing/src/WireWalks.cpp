// Walks over the drawn wiring: selecting a wire or a net from a vertex, selecting everything,
// and naming the internal pins a wire reaches. The walks keep their own stacks, so a long
// wire cannot exhaust the call stack.
#include <unordered_set>
#include <utility>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/ControlEvents.h"

namespace skemora {

namespace {

CVertex* OtherEnd(const CSegment& segment, const CVertex* from) {
  return segment.GetVertex(0) == from ? segment.GetVertex(1) : segment.GetVertex(0);
}

// The internal pins (first list) the external pin stands for.
template <class F>
void ForEachIntPinOf(const CPart& part, const CExtPin& pin, F f) {
  for (int i = 0; i < pin.intPinCount; ++i)
    if (CIntPin* intPin = part.GetIntPin(pin.firstIntPin + i)) f(*intPin);
}

// The external pin of a pin connection, always taken from the part's first pin list.
const CExtPin* PinOfConnection(const CCktDoc& doc, const CPinConnection& c, const CPart*& part) {
  part = doc.GetPart(c.partIndex);
  return part ? part->GetExtPin(c.pinIndex) : nullptr;
}

// Each selected element's area.
void RepaintSelection(CCktDoc& doc) {
  for (CElementInList* e : doc.selection.Slots())
    if (e) e->Invalidate(nullptr, nullptr, false, &doc);
}

}  // namespace

void CCktDoc::SelectConnectedWire(CVertex* vertex) {
  std::vector<CVertex*> pending;
  if (vertex) pending.push_back(vertex);
  while (!pending.empty()) {
    CVertex* v = pending.back();
    pending.pop_back();
    if (!v->GetMark()) SelectElement(v);
    for (CSegment* s : v->GetSegments()) {
      if (s->GetMark()) continue;
      SelectElement(s);
      if (CVertex* other = OtherEnd(*s, v)) pending.push_back(other);
    }
  }
}

void CCktDoc::SelectWireNet(CWire* wire) {
  if (!wire) return;
  for (const CIntPin* intPin : wire->GetIntPins()) {
    const CPart* part = intPin ? intPin->GetPart() : nullptr;
    const CExtPin* pin = part ? part->GetExtPin(intPin->extPinIndex) : nullptr;
    if (pin && pin->GetVertex()) SelectConnectedWire(pin->GetVertex());
  }
}

void CCktDoc::SelectWireAtVertex(int flag) {
  CCktView* view = GetCktView();
  if (m_bWiresDirty && view) view->RebuildWires();
  const CVertex* first = nullptr;
  for (CElementInList* e : selection.Slots())
    if ((first = dynamic_cast<const CVertex*>(e))) break;
  if (!first) return;
  const CPoint at = first->GetLocation();
  const int slot = first->GetListIndex();
  // Finishing the edit empties the selection; without a view the walk does it.
  if (view) view->FinishEdit();
  while (!selection.IsEmpty()) {
    CElementInList* e = selection.GetAt(selection.GetSize() - 1);
    selection.RemoveAt(selection.GetSize() - 1);
    if (e) e->SetMark(0);
  }
  // The vertex in the selected vertex's slot while it lies at the remembered place, before any
  // other there: another vertex at the same point may belong to another wire.
  auto* vertex = dynamic_cast<CVertex*>(vertices.GetElement(slot));
  if (vertex && vertex->GetLocation() != at) vertex = nullptr;
  int index = -1;
  if (!vertex && FindVertexAt(*this, at.x, at.y, index))
    vertex = dynamic_cast<CVertex*>(vertices.GetElement(index));
  if (!vertex) return;
  SelectConnectedWire(vertex);
  if (flag == 1) {
    for (int i = 0; i < static_cast<int>(vertex->WireIndices().size()); ++i)
      SelectWireNet(vertex->GetWire(this, i));
    for (const CPinConnection& c : vertex->GetConnections()) {
      const CPart* part = nullptr;
      if (const CExtPin* pin = PinOfConnection(*this, c, part))
        ForEachIntPinOf(*part, *pin, [&](CIntPin& intPin) { SelectWireNet(intPin.GetWire()); });
    }
  }
  m_nTool = 3;
  RepaintSelection(*this);
}

void CCktDoc::SelectAll() {
  for (CElementInList* e : vertices.Slots())
    if (e && !e->GetMark()) SelectElement(e);
  for (CElementInList* e : segments.Slots())
    if (e && !e->GetMark()) SelectElement(e);
  for (CElementInList* e : parts.Slots())
    if (e) SelectElement(e);
  for (CElementInList* e : textFields.Slots())
    if (e) SelectElement(e);
  RepaintSelection(*this);
  m_nTool = 12;
  if (m_pControl) m_pControl->FireNotifyDirtyMenus();
}

// Each vertex reached over segments is entered once, also where another vertex of the wire lies
// at its place: a wire that crosses itself at a shared point is named through that point to its
// far end, the pins on both vertices there included. Skipping a vertex whose place was visited
// would leave its pins, and the wire beyond it, with their old names.
void CCktDoc::PropagateWireName(CVertex* vertex, const std::string& name) {
  if (!vertex) return;
  std::unordered_set<const CVertex*> reached{vertex};
  auto enter = [&](CVertex* v) {
    for (const CPinConnection& c : v->GetConnections()) {
      const CPart* part = nullptr;
      if (const CExtPin* pin = PinOfConnection(*this, c, part))
        ForEachIntPinOf(*part, *pin, [&](CIntPin& intPin) {
          intPin.nodeName = name;
          intPin.explicitName = 1;
        });
    }
  };
  // Depth first in segment order, as a recursion would go: each frame is a vertex and the
  // position of its next segment.
  std::vector<std::pair<CVertex*, std::size_t>> frames;
  enter(vertex);
  frames.emplace_back(vertex, 0);
  while (!frames.empty()) {
    auto& [v, next] = frames.back();
    if (next >= v->GetSegments().size()) {
      frames.pop_back();
      continue;
    }
    CVertex* other = OtherEnd(*v->GetSegments()[next++], v);
    if (!other || !reached.insert(other).second) continue;
    enter(other);
    frames.emplace_back(other, 0);
  }
}

}  // namespace skemora
