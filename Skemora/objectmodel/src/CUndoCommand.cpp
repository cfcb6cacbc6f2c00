// Undo commands, and the replay of the wiring actions the object model records.
#include "skemora/CUndoCommand.h"

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"

namespace skemora {

void CUndoAction::Undo(bool) {}
void CUndoAction::Redo(bool) {}

CUndoAction* CUndoCommand::Append(std::unique_ptr<CUndoAction> action) {
  actions_.push_back(std::move(action));
  return actions_.back().get();
}

void CUndoCommand::Undo() {
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) (*it)->Undo(false);
}

void CUndoCommand::Redo() {
  for (auto& action : actions_) action->Redo(false);
}

namespace {

// A reversed action, replayed without the direct flag, does the other direction.
bool Swapped(const CUndoAction& action, bool direct) { return action.reversed && !direct; }

template <class T>
T* InSlot(const CMyObArray& list, int index) {
  return dynamic_cast<T*>(list.GetElement(index));
}

CVertex* FindVertex(const CCktDoc* doc, int index, CPoint at) {
  if (!doc) return nullptr;
  if (CVertex* v = InSlot<CVertex>(doc->vertices, index)) return v;
  return at == kNoPoint ? nullptr : doc->FindVertexNear(at.x, at.y);
}

// At its index, else the first segment whose ends lie at the two points in either order. A
// replay leaves the selection alone, so the view's search, which may select, is not used.
CSegment* FindSegment(const CCktDoc* doc, int index, CPoint end0, CPoint end1) {
  if (!doc) return nullptr;
  if (CSegment* s = InSlot<CSegment>(doc->segments, index)) return s;
  if (end0 == kNoPoint || end1 == kNoPoint) return nullptr;
  for (CElementInList* e : doc->segments.Slots()) {
    auto* s = dynamic_cast<CSegment*>(e);
    const CVertex* a = s ? s->GetVertex(0) : nullptr;
    const CVertex* b = s ? s->GetVertex(1) : nullptr;
    if (!a || !b) continue;
    if ((a->GetLocation() == end0 && b->GetLocation() == end1) ||
        (a->GetLocation() == end1 && b->GetLocation() == end0))
      return s;
  }
  return nullptr;
}

CPart* FindPart(const CCktDoc* doc, int index, const std::string& name) {
  if (!doc) return nullptr;
  if (CPart* part = doc->GetPart(index)) return part;
  return name.empty() ? nullptr : doc->FindPartByRefName(name);
}

// The pin of the pin index in the part's first list; null when the index has gone stale.
CExtPin* PinOf(const CPart* part, int pinIndex) {
  return part ? part->GetExtPin(pinIndex) : nullptr;
}

int FindConnection(const CVertex& vertex, const CPinConnection& entry) {
  const auto& list = vertex.GetConnections();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[i] == entry) return i;
  return -1;
}

}  // namespace

void PutBackInSlot(CMyObArray& list, CElementInList* element, int index) {
  if (index >= 0) {
    if (index >= list.GetSize()) list.SetSize(index + 1);
    if (!list.GetAt(index)) {
      list.SetAt(index, element);
      list.SetUsedCount(list.GetUsedCount() + 1);
      element->SetListIndex(index);
      return;
    }
  }
  element->AddToList(list);
}

void CUndoAddSegmentToVertex::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  CSegment* s = FindSegment(document, segmentIndex, end0, end1);
  if (v && s) v->AddSegment(s, false);
}

void CUndoAddSegmentToVertex::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  CSegment* s = FindSegment(document, segmentIndex, end0, end1);
  if (!v || !s) return;
  s->Invalidate(nullptr, nullptr, false, document);
  v->RemoveSegment(s, false);
}

void CUndoSetSegmentEnd::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  CSegment* s = FindSegment(document, segmentIndex, end0, end1);
  if (v && s && (endNumber == 0 || endNumber == 1)) s->SetVertex(endNumber, v, false);
}

void CUndoSetSegmentEnd::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  CSegment* s = FindSegment(document, segmentIndex, end0, end1);
  if (!v || !s) return;
  int end = endNumber & 1;
  if (s->GetVertex(end) != v && s->GetVertex(1 - end) == v) end = 1 - end;
  if (s->GetVertex(end) == v) s->ClearVertex(end, false);
}

void CUndoAddPinConnection::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CPart* part = FindPart(document, partIndex, partRefName);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  if (!v || !PinOf(part, pinIndex)) return;
  const CPinConnection entry(static_cast<std::int16_t>(part->GetListIndex()), 0,
                             static_cast<std::int16_t>(pinIndex));
  if (FindConnection(*v, entry) < 0) v->AppendConnection(entry.partIndex, 0, entry.pinIndex);
}

void CUndoAddPinConnection::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CPart* part = FindPart(document, partIndex, partRefName);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  if (!v || !PinOf(part, pinIndex)) return;
  const CPinConnection entry(static_cast<std::int16_t>(part->GetListIndex()), 0,
                             static_cast<std::int16_t>(pinIndex));
  const int position = FindConnection(*v, entry);
  if (position >= 0) v->RemovePinConnection(position, false);
}

void CUndoAttachPin::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  CExtPin* pin = PinOf(FindPart(document, partIndex, partRefName), pinIndex);
  CVertex* v = FindVertex(document, vertexIndex, vertex);
  if (pin && v) pin->AttachVertex(v, false);
}

void CUndoAttachPin::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CExtPin* pin = PinOf(FindPart(document, partIndex, partRefName), pinIndex);
  if (pin && pin->GetVertex()) pin->DetachVertex(false);
}

void CUndoAddVertex::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (!document || vertexIndex < 0) return;
  auto* v = InSlot<CVertex>(document->vertices, vertexIndex);
  if (!v) {
    if (document->vertices.GetElement(vertexIndex)) return;  // another kind of element
    if (vertexIndex >= document->vertices.GetSize()) document->vertices.SetSize(vertexIndex + 1);
    document->CreateVertex(position.x, position.y, v, false, vertexIndex);
  }
  document->SelectElement(v);
}

void CUndoAddVertex::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CVertex* v = FindVertex(document, vertexIndex, position);
  if (!v) return;
  document->DeselectElement(v);
  v->Invalidate(nullptr, nullptr, true, document);
  document->DeleteVertex(v, false);
}

void CUndoAddSegment::Redo(bool direct) {
  if (Swapped(*this, direct)) return Undo(true);
  if (!document) return;
  const CPoint ends[2] = {end0, end1};
  const int indexes[2] = {vertexIndex0, vertexIndex1};
  for (int i = 0; i < 2; ++i) {
    if (ends[i] == kNoPoint || FindVertex(document, indexes[i], ends[i])) continue;
    const int slot = InSlot<CElementInList>(document->vertices, indexes[i]) ? -1 : indexes[i];
    if (slot >= document->vertices.GetSize()) document->vertices.SetSize(slot + 1);
    CVertex* created = nullptr;
    document->CreateVertex(ends[i].x, ends[i].y, created, false, slot);
    document->SelectElement(created);
  }
  auto* segment = new CSegment(document);
  PutBackInSlot(document->segments, segment, segmentIndex);
  segment->Retain();
  document->SelectElement(segment);
}

void CUndoAddSegment::Undo(bool direct) {
  if (Swapped(*this, direct)) return Redo(true);
  CSegment* s = FindSegment(document, segmentIndex, end0, end1);
  if (!s) return;
  document->DeselectElement(s);
  s->Invalidate(nullptr, nullptr, false, document);
  s->Retain();
  for (int end = 0; end < 2; ++end) {
    if (CVertex* v = s->GetVertex(end)) v->RemoveSegment(s, false);
    s->ClearVertex(end, false);
  }
  document->DeleteSegment(s, false);
  s->Release();
}

}  // namespace skemora
