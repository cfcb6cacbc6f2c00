// Scale Symbol Size: a part's drawing scale changed by a typed factor, its pins' corner kept in
// place and its pins tied to vertices at their new places, as one undo command.
#include "skemora/SymbolScaling.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/DocumentContext.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

ScalePartDialogs*& InstalledDialogs() {
  static ScalePartDialogs* dialogs = nullptr;
  return dialogs;
}

CPart* FirstSelectedPart(const CCktDoc& doc) {
  for (CElementInList* e : doc.m_dirtyParts.Slots())
    if (e && e->IsPart()) return static_cast<CPart*>(e);
  return nullptr;
}

// The smallest x and the smallest y of the pins of the first list, in document units; (0, 0)
// without pins.
CPoint PinCorner(const CPart& part) {
  const CExtPins* pins = part.GetExtPins();
  bool any = false;
  CPoint least{0, 0};
  if (pins)
    for (CElementInList* e : pins->First().Slots()) {
      if (!e) continue;
      const CPoint at = static_cast<CExtPin*>(e)->GetLocation();
      const CPoint p{at.x + part.position.x, at.y + part.position.y};
      least = any ? CPoint{std::min(least.x, p.x), std::min(least.y, p.y)} : p;
      any = true;
    }
  return least;
}

template <class F>
void EachExtPin(CPart& part, F f) {
  CExtPins* pins = part.GetExtPins();
  if (!pins) return;
  for (int list = 0; list < 2; ++list) {
    const auto& entries = pins->List(list).Slots();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
      if (entries[i]) f(*static_cast<CExtPin*>(entries[i]), list, i);
  }
}

void MoveVertexWithPin(CCktDoc& doc, CVertex& vertex, CPoint to) {
  const CPoint from = vertex.GetLocation();
  if (from.x == to.x && from.y == to.y) return;
  vertex.SetLocation(to.x, to.y);
  // Recorded, so that Undo puts the vertex back with the pin.
  if (CUndoCommand* command = doc.GetUndoCommand()) {
    auto record = std::make_unique<CUndoMoveVertex>(&doc);
    record->vertex = to;
    record->dx = to.x - from.x;
    record->dy = to.y - from.y;
    record->vertexIndex = vertex.GetListIndex();
    command->Append(std::move(record));
  }
}

}  // namespace

ScalePartDialogs* GetScalePartDialogs() { return InstalledDialogs(); }

ScalePartDialogs* SetScalePartDialogs(ScalePartDialogs* dialogs) {
  ScalePartDialogs* previous = InstalledDialogs();
  InstalledDialogs() = dialogs;
  return previous;
}

void RefitPinsToScale(CPart& part) {
  CSymbol symbol;
  if (part.PrepareSymbol(symbol, nullptr, 0)) part.SetExtPinLocationsFromSymbol(symbol);
}

void CCktDoc::OnScaleSymbol() {
  CCktView* view = GetCktView();
  QPainter* dc = view ? view->PrepareDrawingContext() : nullptr;
  CPart* part = FirstSelectedPart(*this);
  if (!part) return;
  CSymbol symbol;
  if (!part->LoadSymbol(symbol)) return;

  OpenUndoCommand("Change Symbol");
  ScalePartDialogs* dialogs = GetScalePartDialogs();
  const std::optional<double> factor = dialogs ? dialogs->AskScaleFactor(1.0) : std::nullopt;
  if (!factor) return;
  const bool keepVertices = DocContext().settings.keepVerticesWithPins != 0;

  if (view) view->InvalidatePartWires(*part);
  if (!keepVertices) DetachPartPins(*part);
  const CPoint before = PinCorner(*part);
  part->Invalidate(m_pViewSeam, dc, true);
  if (undoCommand) {
    auto record = std::make_unique<CUndoScaleSymbol>(this);
    record->refName = part->GetRefName();
    record->partIndex = part->GetListIndex();
    record->factor = *factor;
    undoCommand->Append(std::move(record));
  }
  // The pins come from the symbol as the part draws it (turned, mirrored, then scaled with its
  // pin corner kept), so a turned part keeps its pins on its drawing.
  part->m_scale *= *factor;
  RefitPinsToScale(*part);
  const CPoint after = PinCorner(*part);
  const int dx = before.x - after.x, dy = before.y - after.y;
  if (undoCommand) {
    auto record = std::make_unique<CUndoMovePart>(this);
    record->refName = part->GetRefName();
    record->dx = dx;
    record->dy = dy;
    record->partIndex = part->GetListIndex();
    undoCommand->Append(std::move(record));
  }
  part->Offset(dx, dy);
  part->Invalidate(m_pViewSeam, dc, true);

  const int partIndex = part->GetListIndex();
  EachExtPin(*part, [&](CExtPin& pin, int list, int i) {
    const CPoint at{part->position.x + pin.GetLocation().x, part->position.y + pin.GetLocation().y};
    if (keepVertices) {
      if (CVertex* vertex = pin.GetVertex()) MoveVertexWithPin(*this, *vertex, at);
      return;
    }
    CVertex* vertex = nullptr;
    CreateVertex(at.x, at.y, vertex, true, -1);
    if (!vertex) return;
    AddDirtyVertex(vertex);
    vertex->AddPinConnection(partIndex, list, i, true);
    if (pin.GetVertex() != vertex) pin.AttachVertex(vertex, true);
  });

  m_bEditPending = 1;
  m_nTool = 4;
  SetModifiedFlag(true);
}

}  // namespace skemora
