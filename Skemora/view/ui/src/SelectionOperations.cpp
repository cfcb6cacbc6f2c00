#include "skemora/SelectionOperations.h"

#include <memory>
#include <string>

#include "platform/Messages.h"
#include "skemora/CElementInList.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

bool HoldsReferences(const CCktDoc& doc, const CMyObArray& list) {
  return &list == &doc.m_dirtySegments || &list == &doc.m_dirtyVertices;
}

bool AllMarked(const CMyObArray& list) {
  for (const CElementInList* e : list.Slots())
    if (e && !e->GetMark()) return false;
  return true;
}

// The recording command, or null when there is none or nothing is to be recorded.
CUndoCommand* Recorder(const CCktDoc* doc, bool recordUndo) {
  return recordUndo && doc ? doc->GetUndoCommand() : nullptr;
}

}  // namespace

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

bool IsEverythingSelected(const CCktDoc& doc) {
  return AllMarked(doc.segments) && AllMarked(doc.vertices) && AllMarked(doc.parts);
}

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
      record->vertex = CPoint{vertex->GetX() + dx, vertex->GetY() + dy};
      record->dx = dx;
      record->dy = dy;
      command->Append(std::move(record));
    }
    vertex->Offset(dx, dy);
  }
}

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
    label->bounds = CRect{label->bounds.left + dx, label->bounds.top + dy, label->bounds.right + dx,
                          label->bounds.bottom + dy};
  }
}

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
