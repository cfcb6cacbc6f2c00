/*
 * Splits selected parts, wires and texts from what stays behind, shifts them or deletes them. A
 * selection is kept both as a mark on the object and as an entry in one of the document's dirty
 * lists, and the two must change together. The segment and vertex lists also hold a reference that
 * is released when an entry goes. Before a move, DetachSelectionForMove puts new vertices and
 * segments between moving and staying objects, and the three Move methods then shift vertices,
 * parts and labels. Deletes detach pins first, then pass each part or label to the caller's list
 * or release it.
 */
#include "skemora/SelectionOperations.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/CElementInList.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/ProcessModelEditing.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CExtPin.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/ControlEvents.h"
#include "platform/Text.h"
#include "skemora/CUndoCommand.h"
#include "skemora/WireGeometry.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

// Compares addresses, so it recognises the document's own two lists and not a copy of them. For a
// copy ClearSelectionList would release nothing.
bool HoldsReferences(const CCktDoc& doc, const CMyObArray& list) {
  return &list == &doc.m_dirtySegments || &list == &doc.m_dirtyVertices;
}

// Empty slots are passed over, and a list with no objects counts as fully marked.
bool AllMarked(const CMyObArray& list) {
  for (const CElementInList* e : list.Slots())
    if (e && !e->GetMark()) return false;
  return true;
}

// The recording command, or null when there is none or nothing is to be recorded.
CUndoCommand* Recorder(const CCktDoc* doc, bool recordUndo) {
  // Callers test the result for null and then work without recording.
  return recordUndo && doc ? doc->GetUndoCommand() : nullptr;
}

}  // namespace

// Unlike Unselect below, this warns when the vertex is null or not selected. The release comes
// last, because the vertex must not be touched once the list's reference is given back.
void RemoveVertexFromSelection(CCktDoc& doc, CVertex* vertex) {
  const int at = vertex ? doc.m_dirtyVertices.IndexOf(vertex) : -1;
  if (at < 0) {
    platform::Alert(kVertexNotSelected);
    return;
  }
  vertex->SetMark(0);
  doc.m_dirtyVertices.ClearSlot(at);
  vertex->Release();
}

// Texts are not looked at, and an empty circuit counts as fully selected.
bool IsEverythingSelected(const CCktDoc& doc) {
  return AllMarked(doc.segments) && AllMarked(doc.vertices) && AllMarked(doc.parts);
}

// Removes the marks along with the entries, and gives back references for the two lists that hold
// them.
void ClearSelectionList(CCktDoc& doc, CMyObArray& list) {
  const bool release = HoldsReferences(doc, list);
  for (CElementInList* e : list.Slots()) {
    if (!e) continue;
    e->SetMark(0);
    if (release) e->Release();
  }
  list.RemoveAll();
  list.ResetCounters();
}

// Makes both wire lists again from the marks, which are left as they are. It is needed after a
// merge, when the lists may no longer match the document's segments and vertices.
void RebuildWireSelection(CCktDoc& doc) {
  for (CMyObArray* list : {&doc.m_dirtySegments, &doc.m_dirtyVertices}) {
    for (CElementInList* e : list->Slots())
      if (e) e->Release();
    list->RemoveAll();
    list->ResetCounters();
  }
  for (CElementInList* e : doc.segments.Slots())
    if (e && e->GetMark()) doc.AddDirtySegment(static_cast<CSegment*>(e));
  for (CElementInList* e : doc.vertices.Slots())
    if (e && e->GetMark()) doc.AddDirtyVertex(static_cast<CVertex*>(e));
}

namespace {

// Every external pin of both lists with its list and position; a pin without an owner gets
// the part.
template <class Visit>
void ForEachPin(CPart& part, Visit visit) {
  CExtPins* pins = part.GetExtPins();
  if (!pins) return;
  for (int list = 0; list < 2; ++list) {
    // A copy of the slots, so the visitor may attach or detach pins during the walk. Empty slots
    // still count in i, which keeps it valid as the pin's index.
    const std::vector<CElementInList*> members = pins->List(list).Slots();
    for (int i = 0; i < static_cast<int>(members.size()); ++i)
      if (auto* pin = static_cast<CExtPin*>(members[i])) {
        if (!pin->GetPart()) pin->SetPart(&part);
        visit(*pin, list, i);
      }
  }
}

void Unselect(CCktDoc& doc, CVertex* vertex) {
  const int at = doc.m_dirtyVertices.IndexOf(vertex);
  if (at < 0) return;
  vertex->SetMark(0);
  doc.m_dirtyVertices.ClearSlot(at);
  vertex->Release();
}

// The pin leaves its vertex; a vertex left without segments and connections goes.
void DetachPin(CCktDoc& doc, ViewSeam* view, CExtPin& pin, bool deleteLoneVertex) {
  CVertex* vertex = pin.GetVertex();
  if (!vertex) return;
  // Decided before the pin is detached, so the single connection allowed for is the pin's own.
  const bool lone = vertex->GetConnectionCount() <= 1 && vertex->GetSegmentCount() == 0;
  // This reference keeps the vertex alive through the detach and the removal from the selection,
  // until the matching Release at the end.
  vertex->Retain();
  // The area is invalidated while the pin is still attached. Without a view nothing is
  // invalidated.
  if (view) vertex->Invalidate(nullptr, nullptr, true, &doc);
  pin.DetachVertex(true);
  if (lone && deleteLoneVertex) {
    Unselect(doc, vertex);
    if (doc.vertices.IndexOf(vertex) >= 0) doc.DeleteVertex(vertex, true);
  }
  vertex->Release();
}

// Two unselected parallel segments meeting at a vertex with nothing else become one.
void MergeStraightThrough(CCktDoc& doc, CVertex* vertex) {
  // Selected segments are left alone, and so is a vertex that still carries a pin or a third wire.
  // With two parallel segments left, the vertex is no longer needed and they can be joined.
  if (!vertex || vertex->GetSegmentCount() != 2 || vertex->GetConnectionCount() != 0) return;
  CSegment* a = vertex->GetSegments()[0];
  CSegment* b = vertex->GetSegments()[1];
  if (!a || !b || a->GetMark() || b->GetMark() || !SegmentsParallel(*a, *b)) return;
  doc.MergeSegments(a, b, vertex);
  RebuildWireSelection(doc);
}

}  // namespace

// Frees the pins and also joins wires that then run straight on. The vertex is retained because
// DetachPin may delete it; its place in the document is checked before the merge.
void DetachPartFromWires(CCktDoc& doc, CPart& part) {
  ForEachPin(part, [&](CExtPin& pin, int, int) {
    CVertex* vertex = pin.GetVertex();
    if (!vertex) return;
    vertex->Retain();
    DetachPin(doc, nullptr, pin, true);
    if (doc.vertices.IndexOf(vertex) >= 0) MergeStraightThrough(doc, vertex);
    vertex->Release();
  });
}

// Detaches the pins with repainting, but without the joining of wires that DetachPartFromWires
// does.
void CCircuitView::DetachPartPins(CPart& part) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  ForEachPin(part, [&](CExtPin& pin, int, int) { DetachPin(*doc, this, pin, true); });
}

// Notes the vertices before the pins leave them, with one reference per pin, so a vertex shared by
// two pins is listed and released twice. The caller has to pass the result to AttachPartPinsBack,
// which gives the references back.
std::vector<CVertex*> CCircuitView::DetachPartPinsKept(CPart& part) {
  std::vector<CVertex*> kept;
  ForEachPin(part, [&](CExtPin& pin, int, int) {
    if (CVertex* vertex = pin.GetVertex()) {
      vertex->Retain();
      kept.push_back(vertex);
    }
  });
  DetachPartPins(part);
  return kept;
}

// Lets the part make vertices for its pins, then puts a pin back on its old vertex where that one
// is still in the document and has exactly the same coordinates. A pin that has moved away keeps
// its new vertex.
void CCircuitView::AttachPartPinsBack(CPart& part, std::vector<CVertex*>& kept) {
  CCktDoc* doc = GetDocument();
  if (doc) {
    part.AttachPinVertices(doc);
    ForEachPin(part, [&](CExtPin& pin, int list, int i) {
      CVertex* made = pin.GetVertex();
      if (!made) return;
      for (CVertex* old : kept) {
        if (old == made || doc->vertices.IndexOf(old) < 0 || old->GetX() != made->GetX() ||
            old->GetY() != made->GetY())
          continue;
        // The vertex made for the pin goes; the pin is on its wire's vertex again.
        DetachPin(*doc, this, pin, true);
        // Both sides are joined: the vertex records the part with the pin's list and index, and
        // the pin records the vertex. The return then ends the work for this pin alone.
        old->ConnectPartPin(&part, list, i, true);
        pin.AttachVertex(old, true);
        return;
      }
    });
  }
  // Runs even without a document, so the references taken by DetachPartPinsKept are given back.
  for (CVertex* vertex : kept) vertex->Release();
  kept.clear();
}

// Splits the circuit where moving and staying objects meet, so that wires stretch instead of
// tearing. If all parts, segments and vertices are selected there is no such place and nothing is
// done.
void CCircuitView::DetachSelectionForMove() {
  CCktDoc* doc = GetDocument();
  if (!doc || IsEverythingSelected(*doc)) return;
  const auto listed = [](const CMyObArray& list) {
    std::vector<CElementInList*> members;
    for (CElementInList* e : list.Slots())
      if (e) members.push_back(e);
    return members;
  };
  const auto newVertexAt = [doc](CPoint at) {
    CVertex* vertex = nullptr;
    doc->CreateVertex(at.x, at.y, vertex, true, -1);
    return vertex;
  };
  // The lists are copied before any change, because the loops add new vertices to the selection.
  // The new ones are not visited by the later vertex loop.
  const std::vector<CElementInList*> segments = listed(doc->m_dirtySegments);
  const std::vector<CElementInList*> vertices = listed(doc->m_dirtyVertices);
  const std::vector<CElementInList*> parts = listed(doc->m_dirtyParts);

  // A lone probe leaves its node instead of dragging a wire along.
  if (segments.empty() && parts.size() == 1 && vertices.size() == 1 && parts[0]->IsPart()) {
    auto* probe = static_cast<CPart*>(parts[0]);
    CExtPin* pin = probe->GetExtPin(0);
    CVertex* node = pin ? pin->GetVertex() : nullptr;
    // Needed just when the node is shared with a wire or another pin; a vertex that is the probe's
    // own can move with it.
    if (probe->IsProbe() && node &&
        (node->GetConnectionCount() > 1 || node->GetSegmentCount() > 0)) {
      pin->DetachVertex(true);
      ClearSelectionList(*doc, doc->m_dirtyVertices);
      node->SetMark(0);
      // The pin's location is relative to the part. A part at (100, 40) with a pin at (0, 20) gets
      // its new vertex at (100, 60).
      const CPoint at{probe->GetPosition().x + pin->GetLocation().x,
                      probe->GetPosition().y + pin->GetLocation().y};
      if (CVertex* own = newVertexAt(at)) {
        doc->AddDirtyVertex(own);
        own->ConnectPartPin(probe, 0, 0, true);
        pin->AttachVertex(own, true);
      }
      return;
    }
  }

  // A selected segment's end on a vertex that stays moves to a new vertex, and a new segment
  // stretches from the old one.
  for (CElementInList* e : segments) {
    auto* segment = static_cast<CSegment*>(e);
    for (int end = 0; end < 2; ++end) {
      CVertex* old = segment->GetVertex(end);
      // A marked end moves along with the segment and needs no split.
      if (!old || old->GetMark()) continue;
      CVertex* moving = newVertexAt(old->GetLocation());
      if (!moving) continue;
      // The segment leaves the old vertex and takes the new one at the same place. The stretch
      // segment between them starts with no length and grows as the new vertex moves.
      old->RemoveSegment(segment, true);
      CSegment* stretch = nullptr;
      doc->CreateSegment(stretch, moving, old, true, -1);
      segment->SetVertex(end, moving, true);
      moving->AddSegment(segment, true);
      doc->AddDirtyVertex(moving);
    }
  }
  // A selected vertex holding pins of parts that stay hands them to a new vertex that stays.
  for (CElementInList* e : vertices) {
    auto* vertex = static_cast<CVertex*>(e);
    std::vector<CPinConnection> staying;
    // The connections are copied out first, so the vertex's own list is not walked while pins are
    // being moved to another vertex. An index that finds no part is also collected, but is passed
    // over when the pin is looked up.
    for (const CPinConnection& c : vertex->GetConnections()) {
      const CPart* part = doc->GetPart(c.partIndex);
      if (!part || !part->GetMark()) staying.push_back(c);
    }
    if (staying.empty()) continue;
    CVertex* fixed = newVertexAt(vertex->GetLocation());
    if (!fixed) continue;
    for (const CPinConnection& c : staying) {
      CPart* part = doc->GetPart(c.partIndex);
      CExtPins* pins = part ? part->GetExtPins() : nullptr;
      auto* pin =
          pins ? static_cast<CExtPin*>(pins->List(c.pinKind).GetElement(c.pinIndex)) : nullptr;
      if (pin) pin->AttachVertex(fixed, true);
    }
    CSegment* stretch = nullptr;
    doc->CreateSegment(stretch, fixed, vertex, true, -1);
  }
  // A selected part's pin on a vertex that stays moves to a new vertex, tied by a segment.
  for (CElementInList* e : parts) {
    if (!e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    ForEachPin(*part, [&](CExtPin& pin, int, int) {
      CVertex* old = pin.GetVertex();
      // Pins on selected vertices need no work, as their vertex moves too.
      if (!old || old->GetMark()) return;
      CVertex* moving = newVertexAt(old->GetLocation());
      if (!moving) return;
      CSegment* stretch = nullptr;
      doc->CreateSegment(stretch, moving, old, true, -1);
      pin.AttachVertex(moving, true);
      doc->AddDirtyVertex(moving);
    });
  }
}

// Makes the pins again only if the symbol can be loaded; otherwise the part keeps the pins it has.
void RefreshPartPins(CPart& part) {
  CSymbol symbol;
  if (part.LoadSymbol(symbol)) part.CreatePins(0);
}

// ---- Deletes --------------------------------------------------------------------------------

void DeletePartPackage(CCktDoc& doc, CPartPackage* instance, bool recordUndo) {
  if (!instance) return;
  int index = -1;
  for (int i = doc.partPackages.GetSize() - 1; i >= 0 && index < 0; --i)
    if (doc.partPackages.GetAt(i) == instance) index = i;
  if (CUndoCommand* command = Recorder(&doc, recordUndo)) {
    auto record =
        std::make_unique<CUndoAddPartPackage>(&doc, instance, instance->GetTitle(), index);
    // A delete is stored as an add record marked as reversed. The parts and texts below are
    // recorded in the same way.
    record->reversed = 1;
    command->Append(std::move(record));
  }
  for (CPart* part : instance->Parts())
    if (part && part->m_partPackage == instance) part->m_partPackage = nullptr;
  if (index >= 0) doc.partPackages.ClearSlot(index);
  instance->Release();
}

// Deletes the selected segments, then the parts. Both loops walk copies of the lists, as the
// deletes change the selection, and a copied entry no longer in the document is skipped.
void DeleteSelectedObjects(CCktDoc& doc, CMyObArray* destination, bool recordUndo) {
  std::vector<CPrimitiveModel*> models;
  for (CElementInList* e : std::vector<CElementInList*>(doc.m_dirtySegments.Slots()))
    if (auto* segment = static_cast<CSegment*>(e); segment && doc.segments.IndexOf(segment) >= 0)
      doc.DeleteSegmentAndOrphans(nullptr, segment, false);
  for (CElementInList* e : std::vector<CElementInList*>(doc.m_dirtyParts.Slots())) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    // Taken before the slot is cleared, so the undo record can hold the part's old place.
    const int index = doc.parts.IndexOf(part);
    if (index < 0) continue;
    DetachPartFromWires(doc, *part);
    part->DetachFromWires();
    if (auto* instance = dynamic_cast<CPartPackage*>(part->m_partPackage)) {
      instance->SetDocument(&doc);
      instance->RemovePart(*part, true);
      part->m_partPackage = nullptr;
      // A package goes with its last part; while other parts remain in it, it stays.
      if (instance->Parts().empty()) DeletePartPackage(doc, instance, true);
    }
    AddModelsOf(*part, models);
    doc.parts.ClearSlot(index);
    // The map is keyed by the lower-case name, so "R1" is found under "r1". The entry is erased
    // only if it points to this part, which keeps the entry of another part with the same name.
    const std::string name = part->GetRefName();
    if (auto it = doc.m_partNameMap.find(platform::AsciiLower(name));
        it != doc.m_partNameMap.end() && it->second == part)
      doc.m_partNameMap.erase(it);
    if (doc.m_pControl) doc.m_pControl->FireNotifyRemovePart(name);
    if (CUndoCommand* command = Recorder(&doc, recordUndo)) {
      auto record = std::make_unique<CUndoAddPart>(&doc, part, name, index);
      record->reversed = 1;
      command->Append(std::move(record));
    }
    part->SetMark(0);
    if (const int listed = doc.m_dirtyParts.IndexOf(part); listed >= 0)
      doc.m_dirtyParts.ClearSlot(listed);
    // The document's reference goes with the part into the destination.
    if (destination)
      part->AddToList(*destination);
    else
      part->Release();
  }
  // Waits until all selected parts have left the document, so a model shared by several of them is
  // judged against the parts that remain.
  DropModelsLeftBy(doc, models);
}

// A label may be in the selection without being in the document's text list; its index is then -1
// and just the selection slot is cleared. Ownership passes to the destination as for parts.
void DeleteSelectedLabels(CCktDoc& doc, CMyObArray* destination, bool recordUndo) {
  for (int i = 0; i < doc.m_dirtyTexts.GetSize(); ++i) {
    auto* label = dynamic_cast<CLetter*>(doc.m_dirtyTexts.GetAt(i));
    if (!label) continue;
    const int index = doc.textFields.IndexOf(label);
    if (CUndoCommand* command = Recorder(&doc, recordUndo)) {
      auto record = std::make_unique<CUndoAddText>(&doc, label, index);
      record->reversed = 1;
      command->Append(std::move(record));
    }
    doc.m_dirtyTexts.ClearSlot(i);
    if (index >= 0) doc.textFields.ClearSlot(index);
    label->SetMark(0);
    if (destination)
      label->AddToList(*destination);
    else
      label->Release();
  }
  doc.m_dirtyTexts.RemoveAll();
  doc.m_dirtyTexts.ResetCounters();
}

// Does nothing when only vertices are selected. The bool argument has no effect on the result.
void CCircuitView::DeleteSelection(bool, CMyObArray* destination) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const auto any = [](const CMyObArray& list) {
    for (const CElementInList* e : list.Slots())
      if (e) return true;
    return false;
  };
  const bool parts = any(doc->m_dirtyParts);
  const bool segments = any(doc->m_dirtySegments);
  if (!parts && !segments && !any(doc->m_dirtyTexts)) return;
  if (parts || segments) {
    doc->m_bWiresDirty = 1;
    doc->m_bDirtyNodes = 1;
  }
  if (parts) doc->m_bNetsChanged = 1;
  // Comes before the deletes, while the selection still holds the objects whose area must be
  // repainted.
  InvalidateDirtyArea();
  // Vertices are unmarked first. Otherwise a merge during the deletes would let
  // RebuildWireSelection put them back into the list from their marks.
  ClearSelectionList(*doc, doc->m_dirtyVertices);
  DeleteSelectedObjects(*doc, destination, true);
  ClearSelectionList(*doc, doc->m_dirtyParts);
  ClearSelectionList(*doc, doc->m_dirtySegments);
  DeleteSelectedLabels(*doc, destination, true);
  doc->SetModifiedFlag(true);
}

// ---- The view's moves -----------------------------------------------------------------------

void CCircuitView::MoveSelectedVertices(int dx, int dy, bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || (dx == 0 && dy == 0)) return;
  CUndoCommand* command = Recorder(doc, recordUndo);
  for (CElementInList* e : doc->m_dirtyVertices.Slots()) {
    auto* vertex = static_cast<CVertex*>(e);
    if (!vertex) continue;
    if (command) {
      auto record = std::make_unique<CUndoMoveVertex>(doc);
      record->vertexIndex = doc->vertices.IndexOf(vertex);
      // Holds the place after the move: a vertex at (100, 50) shifted by (10, -20) is recorded at
      // (110, 30). The text record in MoveSelectedLabels holds the place before the move instead.
      record->vertex = CPoint{vertex->GetX() + dx, vertex->GetY() + dy};
      record->dx = dx;
      record->dy = dy;
      command->Append(std::move(record));
    }
    vertex->Offset(dx, dy);
  }
}

// Shifts the selected parts alone; their vertices are handled by MoveSelectedVertices. The record
// names the part by reference name and index and is made before the shift.
void CCircuitView::MoveSelectedParts(int dx, int dy, bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || (dx == 0 && dy == 0)) return;
  CUndoCommand* command = Recorder(doc, recordUndo);
  for (CElementInList* e : doc->m_dirtyParts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    if (command) {
      auto record = std::make_unique<CUndoMovePart>(doc);
      record->refName = part->GetRefName();
      record->dx = dx;
      record->dy = dy;
      record->partIndex = doc->parts.IndexOf(part);
      command->Append(std::move(record));
    }
    part->Offset(dx, dy);
  }
}

void CCircuitView::MoveSelectedLabels(int dx, int dy, bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || (dx == 0 && dy == 0)) return;
  CUndoCommand* command = Recorder(doc, recordUndo);
  for (CElementInList* e : doc->m_dirtyTexts.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    if (!label) continue;
    // A text tied to a part or a node moves with its owner and records nothing of its own.
    const bool tied = label->nodePin || label->branchPin || label->powerPart;
    if (command && !tied) {
      auto record = std::make_unique<CUndoMoveText>(doc);
      record->text = label->text;
      record->textIndex = doc->textFields.IndexOf(label);
      record->position = CPoint{label->bounds.left, label->bounds.top};
      record->dx = dx;
      record->dy = dy;
      command->Append(std::move(record));
    }
    // Selected texts have their bounds shifted here whether tied or not; being tied affects the
    // record alone.
    label->bounds = CRect{label->bounds.left + dx, label->bounds.top + dy, label->bounds.right + dx,
                          label->bounds.bottom + dy};
  }
}

// Adds to pairs without clearing it, and returns the same segments in the same order as text. A
// segment from (0, 0) to (100, 0) gives " (pointpair (point 0 0) (point 100 0))" with its leading
// space. Segments lacking an end are left out of both.
std::string CCircuitView::CollectSelectedSegments(PointPairs& pairs) const {
  std::string text;
  const CCktDoc* doc = GetDocument();
  if (!doc) return text;
  for (const CElementInList* e : doc->m_dirtySegments.Slots()) {
    const auto* segment = static_cast<const CSegment*>(e);
    if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
    const CPoint a = segment->GetVertex(0)->GetLocation();
    const CPoint b = segment->GetVertex(1)->GetLocation();
    pairs.emplace_back(a, b);
    text += " (pointpair (point " + std::to_string(a.x) + " " + std::to_string(a.y) + ") (point " +
            std::to_string(b.x) + " " + std::to_string(b.y) + "))";
  }
  return text;
}

}  // namespace skemora
