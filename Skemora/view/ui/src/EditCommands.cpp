// The view's edit commands: turning, mirroring and deleting the selection, undo and redo with
// their menu texts, the nudge, the grid and zoom commands, and the update handlers.
#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModuleScrap.h"
#include "skemora/UndoActions.h"
#include "skemora/WireEditing.h"
#include "platform/ZoomFactorDialog.h"

namespace skemora {

namespace {

// Carries out the view's edit commands and tells menus and shortcuts when each is available.
// EditCommandHandler maps a command id to a function, and UpdateCommand gives the same id its
// enabled, checked and text state. Most edits act on the document's dirty lists, which hold what
// is picked, and append their records to the undo command opened before them. A turn or flip takes
// the part out of its lists, changes its pins, then puts them back on vertices, in that order. A
// part still following the pointer is changed directly without a record, since its drop makes the
// step.
constexpr int kSelectArrow = 40000;
constexpr int kWireTool = 40217;
constexpr int kTextTool = 40108;
constexpr int kMagnifier = 40025;
constexpr int kProbeTool = 40209;
constexpr int kZoomRectTool = 40027;
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kDelete = 40045;
constexpr int kRotateCW = 40029;
constexpr int kRotateCCW = 40051;
constexpr int kRotate180 = 40049;
constexpr int kFlipHorizontal = 534;
constexpr int kFlipVertical = 536;
constexpr int kSelectAll = 40047;
constexpr int kSelectWire = 522;
constexpr int kSelectNet = 40494;
constexpr int kUndo = 57643;
constexpr int kRedo = 57644;
constexpr int kZoom = 40023;
constexpr int kFit = 40158;
constexpr int kShowGrid = 40139;
constexpr int kNudgeUp = 2270;
constexpr int kNudgeDown = 2273;
constexpr int kCopyPicture = 40035;
constexpr int kRepeatPlace = 40120;
constexpr int kSimulationToolbar = 40299;

constexpr const char* kEditProbingRefusal = "Subcircuit is open for probing.  Can't delete.";

// Returns the non-empty members of type T as a separate vector. Callers rely on that copy when
// their loop adds to or clears slots of the same lists.
template <typename T>
std::vector<T*> EditMembers(const CMyObArray& list) {
  std::vector<T*> out;
  for (CElementInList* e : list.Slots())
    if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
  return out;
}

// Looks for a filled slot, since a list can keep empty slots: one that holds only nulls counts as
// empty.
bool Any(const CMyObArray& list) {
  return std::any_of(list.Slots().begin(), list.Slots().end(),
                     [](const CElementInList* e) { return e != nullptr; });
}

// Visits both pin groups and passes each pin's group and index, the pair that ConnectPartPin
// takes. A pin without a part gets its back pointer set before the visit. A part without pins is
// passed over.
template <class Visit>
void ForEachExtPin(CPart& part, Visit visit) {
  CExtPins* pins = part.GetExtPins();
  if (!pins) return;
  for (int kind = 0; kind < 2; ++kind) {
    CTypedElementList<CExtPin>& group = pins->List(kind);
    for (int i = 0; i < group.GetSize(); ++i)
      if (CExtPin* pin = group.GetAt(i)) {
        if (!pin->GetPart()) pin->SetPart(&part);
        visit(*pin, kind, i);
      }
  }
}

// Pin locations are relative to the part: a part at 100,50 with a pin at -10,20 has that pin at
// 90,70 on the sheet.
CPoint PinPoint(const CPart& part, const CExtPin& pin) {
  return CPoint{part.GetPosition().x + pin.GetLocation().x,
                part.GetPosition().y + pin.GetLocation().y};
}

// One mirror reverses the sense of a turn, while two together amount to a half turn and keep it.
// RotateSelection uses this to choose the direction.
bool ExactlyOneFlip(const CPart& part) { return (part.m_flipx != 0) != (part.m_flipy != 0); }

bool OpenForProbing(const CCktDoc& doc) {
  for (const CPart* part : EditMembers<CPart>(doc.m_dirtyParts))
    if (part->IsSubcircuit() && part->IsProbingWindowOpen()) return true;
  return false;
}

}  // namespace

// ---- Edit command pattern -------------------------------------------------------------------

void CCircuitView::RunEditCommand(const std::string& name, const std::function<void()>& operation) {
  // The step is opened before the operation so that the operation's records have a command to go
  // into. It is not closed here; an operation that must end its step resets undoCommand itself, as
  // NudgeSelection does. Without a document the operation does not run.
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  doc->OpenUndoCommand(name);
  operation();
}

// ---- Rotate and flip ------------------------------------------------------------------------

void CCircuitView::InvalidatePartWires(CPart& part) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Finds the wires through the pins' vertices, so it must run while the pins are still attached.
  // Segments with a mark are passed over, which keeps those already picked from being added again.
  ForEachExtPin(part, [&](CExtPin& pin, int, int) {
    if (CVertex* vertex = pin.GetVertex())
      for (CSegment* segment : vertex->GetSegments())
        if (segment && !segment->GetMark()) doc->AddDirtySegment(segment);
  });
}

void CCircuitView::AttachPartPins(CPart& part) {
  CCktDoc* doc = GetDocument();
  CExtPins* pins = part.GetExtPins();
  if (!doc || !pins) return;
  // Only the first pin group is given vertices here, whereas PlacePins goes through both.
  CTypedElementList<CExtPin>& first = pins->List(0);
  for (int i = 0; i < first.GetSize(); ++i) {
    CExtPin* pin = first.GetAt(i);
    if (!pin) continue;
    pin->SetPart(&part);
    const CPoint at = PinPoint(part, *pin);
    CVertex* vertex = nullptr;
    doc->CreateVertex(at.x, at.y, vertex, true, -1);
    doc->AddDirtyVertex(vertex);
    // The link is made from both sides: the vertex learns the part, group and index, and the pin
    // learns its vertex.
    vertex->ConnectPartPin(&part, 0, i, true);
    pin->AttachVertex(vertex, true);
  }
}

namespace {

// The pins of a turned or mirrored part in their new places: with wire follow their vertices
// move there (recorded, so one undo puts them back), else each pin joins the vertex there.
void PlacePins(CCktDoc& doc, CPart& part, bool wireFollow) {
  // May be null; the vertices then move without a record.
  CUndoCommand* command = doc.GetUndoCommand();
  ForEachExtPin(part, [&](CExtPin& pin, int kind, int i) {
    const CPoint at = PinPoint(part, pin);
    if (wireFollow) {
      CVertex* vertex = pin.GetVertex();
      // With wire follow a pin that has no vertex is left as it is; none is created for it.
      if (!vertex) return;
      const int dx = at.x - vertex->GetX(), dy = at.y - vertex->GetY();
      if (dx == 0 && dy == 0) return;
      // The vertex moves before the record is filled, so the record holds the new place along with
      // the shift. A vertex at 100,40 whose pin is now at 120,60 is recorded as 120,60 with dx 20
      // and dy 20.
      vertex->Offset(dx, dy);
      if (command) {
        auto record = std::make_unique<CUndoMoveVertex>(&doc);
        record->vertexIndex = doc.vertices.IndexOf(vertex);
        record->vertex = vertex->GetLocation();
        record->dx = dx;
        record->dy = dy;
        command->Append(std::move(record));
      }
      return;
    }
    // A wire end already there takes the pin, as it shows joined to it (a part turned four
    // times is back on its wires); elsewhere the pin gets a vertex of its own.
    CVertex* vertex = FindVertexExact(doc, at.x, at.y);
    if (!vertex) doc.CreateVertex(at.x, at.y, vertex, true, -1);
    doc.AddDirtyVertex(vertex);
    vertex->ConnectPartPin(&part, kind, i, true);
    pin.AttachVertex(vertex, true);
  });
}

}  // namespace

// The part out of the selection and back into the part list (its slot may change; with wire
// follow it keeps its slot, since its vertices name it by its slot), recorded.
static void ReAddPart(CCircuitView& view, CCktDoc& doc, CPart& part, bool wireFollow) {
  // The mark goes together with the slot, so the part is not left marked while it is in no
  // selection list.
  if (const int listed = doc.m_dirtyParts.IndexOf(&part); listed >= 0) {
    doc.m_dirtyParts.ClearSlot(listed);
    part.SetMark(0);
  }
  doc.m_bWiresDirty = 1;
  const int oldIndex = doc.parts.IndexOf(&part);
  if (oldIndex >= 0) doc.parts.ClearSlot(oldIndex);
  // At this point the part is in neither the selection nor the part list, so ending the current
  // edit does not meet it there.
  view.FinishEdit(false);
  int newIndex = oldIndex;
  if (wireFollow && oldIndex >= 0) {
    // Refills the very slot cleared above. The used count is raised by hand on this path, while
    // the other path goes through AddElement and must then tell the part its new index.
    doc.parts.SetAt(oldIndex, &part);
    doc.parts.SetUsedCount(doc.parts.GetUsedCount() + 1);
  } else {
    newIndex = doc.parts.AddElement(&part);
    part.SetListIndex(newIndex);
  }
  // A record is needed only when the slot really changed. It carries the part's name as well as
  // both indices.
  if (CUndoCommand* command = doc.GetUndoCommand(); command && newIndex != oldIndex) {
    auto record = std::make_unique<CUndoMovePartSlot>(&doc);
    record->refName = part.GetRefName();
    record->oldIndex = oldIndex;
    record->newIndex = newIndex;
    command->Append(std::move(record));
  }
  // Picked again, so that the next turn or flip finds the same single part.
  doc.AddDirtyPart(&part);
}

// Common end of a turn and a flip: flags wires and nets as changed, returns the edit to idle, and
// has the view and the menus refreshed.
static void EndTurn(CCircuitView& view, CCktDoc& doc) {
  doc.m_bWiresDirty = 1;
  doc.m_bNetsChanged = 1;
  doc.m_nEditKind = CCircuitView::kEditIdle;
  doc.m_nTool = 7;
  doc.SetModifiedFlag(true);
  view.viewport()->update();
  if (doc.m_pControl) doc.m_pControl->FireNotifyDirtyMenus();
}

void CCircuitView::RotateSelection(int a) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Turns work on exactly one picked part; with none or several, nothing is changed. The parameter
  // counts quarter turns with a sign: 1 and -1 for the two directions, 2 for a half turn.
  const std::vector<CPart*> parts = EditMembers<CPart>(doc->m_dirtyParts);
  if (parts.size() != 1) return;
  CPart& part = *parts.front();
  const bool wireFollow = ViewModule().wireFollow;

  if (doc->m_nEditKind == kEditPlacing) {
    // The moving image is toggled off while the part still has its old shape; after the turn it
    // would no longer match what was drawn.
    if (drawn_) {
      ToggleMovingImage();
      drawn_ = false;
    }
    int n = ((part.m_orientation + a) % 4 + 4) % 4;
    if (ExactlyOneFlip(part)) n = (4 - n) % 4;
    part.m_orientation = static_cast<std::int16_t>(n);
    // RotatePins gets a count that is not negative: -1 becomes 3, the same turn the long way
    // round.
    const int q = a < 0 ? a + 4 : a;
    part.m_rotation = static_cast<std::int16_t>((part.m_rotation + q) % 4);
    part.RotatePins(q, 0);
    LayOutPinsAsDrawn(part);
    viewport()->update();
    return;
  }

  viewport()->update();
  // Comes before the pins are detached, because the wires are found through the pins' vertices.
  InvalidatePartWires(part);
  if (!wireFollow) DetachPartPins(part);
  ReAddPart(*this, *doc, part, wireFollow);
  // On a part with one mirror the turn is stored the other way round. With orientation 0 and a of
  // 1, a becomes -1, the orientation becomes (-1 + 4) % 4 = 3, and the record below gets reversed
  // set to 1.
  if (ExactlyOneFlip(part)) a = -a;
  part.m_orientation = static_cast<std::int16_t>(((part.m_orientation + a) % 4 + 4) % 4);
  if (CUndoCommand* command = doc->GetUndoCommand()) {
    auto record = std::make_unique<CUndoRotatePart>(doc);
    record->refName = part.GetRefName();
    // Looked up after ReAddPart, which may have given the part another slot.
    record->partIndex = doc->parts.IndexOf(&part);
    record->reversed = a == -1 ? 1 : 0;
    // Both signs count as a half turn, since the mirror rule above can turn 2 into -2.
    record->halfTurn = a == 2 || a == -2 ? 1 : 0;
    command->Append(std::move(record));
  }
  const int q = ((a % 4) + 4) % 4;
  part.m_rotation = static_cast<std::int16_t>((part.m_rotation + q) % 4);
  part.RotatePins(q, 0);
  LayOutPinsAsDrawn(part);
  // Last, since it reads the pin locations that the turn has just changed.
  PlacePins(*doc, part, wireFollow);
  EndTurn(*this, *doc);
}

void CCircuitView::FlipSelection(int mode) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // As with a turn, exactly one part must be picked. Mode 0 toggles m_flipx and mode 2 toggles
  // m_flipy.
  const std::vector<CPart*> parts = EditMembers<CPart>(doc->m_dirtyParts);
  if (parts.size() != 1) return;
  CPart& part = *parts.front();
  const bool wireFollow = ViewModule().wireFollow;

  // A part that follows the pointer is mirrored as it floats; its click drops and records it.
  if (doc->m_nEditKind == kEditPlacing) {
    if (mode != 0 && mode != 2) return;
    // Takes the old outline off before the shape changes, as in RotateSelection.
    if (drawn_) {
      ToggleMovingImage();
      drawn_ = false;
    }
    std::int16_t& flag = mode == 0 ? part.m_flipx : part.m_flipy;
    // The flag swaps between 0 and 1, so the same flip twice brings the part back.
    flag = static_cast<std::int16_t>(1 - flag);
    part.RotatePins(0, mode == 0 ? 1 : 2);
    LayOutPinsAsDrawn(part);
    viewport()->update();
    return;
  }

  viewport()->update();
  InvalidatePartWires(part);
  // Without wire follow the pins let go of their vertices, and PlacePins later finds or creates
  // others. With it they stay attached and their vertices are moved.
  if (!wireFollow) DetachPartPins(part);
  ReAddPart(*this, *doc, part, wireFollow);
  CUndoCommand* command = doc->GetUndoCommand();
  if (mode == 0 || mode == 2) {
    std::int16_t& flag = mode == 0 ? part.m_flipx : part.m_flipy;
    flag = static_cast<std::int16_t>(1 - flag);
    part.RotatePins(0, mode == 0 ? 1 : 2);
    LayOutPinsAsDrawn(part);
    // Each axis has its own record type. Neither stores a direction, as a flip is its own reverse.
    if (command) {
      if (mode == 0) {
        auto record = std::make_unique<CUndoFlipHorizontal>(doc);
        record->refName = part.GetRefName();
        record->partIndex = doc->parts.IndexOf(&part);
        command->Append(std::move(record));
      } else {
        auto record = std::make_unique<CUndoFlipVertical>(doc);
        record->refName = part.GetRefName();
        record->partIndex = doc->parts.IndexOf(&part);
        command->Append(std::move(record));
      }
    }
  }
  PlacePins(*doc, part, wireFollow);
  EndTurn(*this, *doc);
}

// ---- Delete ---------------------------------------------------------------------------------

void CCircuitView::MergeWiresAtPointPairs(const PointPairs& pairs) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Joins at both ends of every pair. A point shared by two pairs is visited twice.
  for (const auto& [a, b] : pairs)
    for (const CPoint& p : {a, b}) JoinAtPoint(*doc, p.x, p.y);
}

void CCircuitView::DeleteSelectedItems() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // Checked before any event is fired or part detached, so a refusal leaves everything as it was.
  if (OpenForProbing(*doc)) {
    platform::Alert(kEditProbingRefusal);
    return;
  }
  ControlEvents* events = doc->m_pControl;
  // Tells the graphs and probe lists about each part while its name can still be read, then frees
  // it from its wires. The order of the tests counts: ammeters and voltmeters are taken out first
  // and fire nothing, even if a later test would also match them.
  for (CPart* part : EditMembers<CPart>(doc->m_dirtyParts)) {
    const std::string name = part->GetRefName();
    if (part->IsAmmeter() || part->IsVoltmeter()) {
    } else if (part->IsProbe()) {
      if (events) events->FireNotifyRemoveProbe(name);
    } else if (part->IsDigital()) {
      // A digital part that is not a probe fires no event here, but it is still detached below.
      if (part->IsDigitalProbe() && events) {
        events->FireRemoveDigitalMeterFromGraphs(name);
        events->FireUpdateAllPureDigitalViews(0.0);
      }
    } else if (part->IsDigitalSource() || part->IsDigitalProbe() || part->IsMarker()) {
      if (events) events->FireRemoveDigitalPortFromList_X(name);
    }
    part->DetachFromWires();
  }
  PointPairs pairs;
  // Must come before the deletion, since it reads the picked segments. The pairs are then used to
  // join the wires that remain around the gap.
  CollectSelectedSegments(pairs);
  DeleteSelection(true, nullptr);
  MergeWiresAtPointPairs(pairs);
  doc->m_nTool = 10;
  doc->m_bWiresDirty = 1;
  doc->m_bNetsChanged = 1;
}

// ---- Undo and redo --------------------------------------------------------------------------

namespace {

// The replay marks what it touched in the document's selection list; the view picks only
// through its dirty lists, so those marks go, else a later click takes a touched part for a
// picked one.
void ForgetReplaySelection(CCktDoc& doc) {
  // Marks are cleared before the list is emptied, because the list is the only way here to find
  // the marked objects.
  for (CElementInList* e : doc.selection.Slots())
    if (e) e->SetMark(0);
  doc.selection.RemoveAll();
  doc.selection.ResetCounters();
}

}  // namespace

bool CCircuitView::EndPointerEdit(CPoint at, bool fromButton) {
  CCktDoc* doc = GetDocument();
  // Ends whichever pointer edit is under way at the given point and returns true, or returns false
  // when there is none. Each case first tracks to the final point and then ends the edit, so the
  // last stretch of the movement counts. The caller must make sure there is a document.
  switch (doc->m_nEditKind) {
    case kEditMoving:
      // A paste dropped without a move of the pointer is still the one Paste step.
      TrackMove(at.x, at.y, !pasteDrag_);
      EndMoveSelection();
      break;
    case kEditDraggingField:
      TrackTextFieldDrag(at.x, at.y, true);
      EndTextFieldDrag();
      break;
    case kEditResizingText:
      TrackTextBoxResize(at.x, at.y);
      EndTextBoxResize();
      break;
    case kEditPlacing:
      TrackMove(at.x, at.y, true);
      // The button drops the parts only when it went down here and the parts entered the view.
      if (!fromButton || (pressedHere_ && entered_)) DropPlacedParts(true);
      break;
    default:
      // Idle or any other kind: nothing was ended and nothing has changed.
      return false;
  }
  return true;
}

void CCircuitView::OnEditUndo() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const CPoint at = doc->GetCurrentPoint();
  // A drag or placement in progress is finished first, so that it becomes a step of its own and is
  // the one undone. For this reason the stack is tested only afterwards. Passing false means the
  // drop does not depend on where the button was pressed.
  EndPointerEdit(at, false);
  if (doc->m_undoStack.empty()) return;
  InvalidateDirtyArea();
  // The circuit is not evaluated again here.
  const int names = doc->showNodeNos, voltages = doc->showNodeVoltages,
            texts = doc->showNodeVoltageText;
  // The three flags are zero only while FinishEdit runs; their saved values are back before the
  // undo itself.
  doc->showNodeNos = doc->showNodeVoltages = doc->showNodeVoltageText = 0;
  FinishEdit(false);
  doc->showNodeNos = names;
  doc->showNodeVoltages = voltages;
  doc->showNodeVoltageText = texts;
  doc->Undo();
  // No command stays open after the replay, so a later edit cannot add its records to an old step.
  doc->undoCommand = nullptr;
  RedrawDirty();
  ForgetReplaySelection(*doc);
  doc->m_bWiresDirty = 1;
  doc->SetModifiedFlag(true);
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

void CCircuitView::OnEditRedo() {
  CCktDoc* doc = GetDocument();
  // With nothing to redo the method leaves before touching the picks or the drawing.
  if (!doc || doc->m_redoStack.empty()) return;
  doc->undoCommand = nullptr;
  InvalidateDirtyArea();
  RedrawDirty();
  doc->Redo();
  // Cleared again after the replay, so that the next edit opens a command of its own.
  doc->undoCommand = nullptr;
  RedrawDirty();
  ForgetReplaySelection(*doc);
  doc->m_bWiresDirty = 1;
  doc->SetModifiedFlag(true);
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// ---- View options ---------------------------------------------------------------------------

void CCircuitView::OnViewZoom() {
  char text[64];
  // The small addition lifts a value lying just under a rounding step: 1.234549 becomes 1.234554
  // and shows as 1.2346 instead of 1.2345.
  std::snprintf(text, sizeof text, "%.4f", GetZoomFactor() * kScale + 0.000005);
  std::string typed = text;
  // A zoomDialog hook, when set, answers in place of the real dialog. Both edit the text in place
  // and return false on cancel.
  const bool ok = zoomDialog ? zoomDialog(typed) : platform::ZoomFactorDialog::Ask(this, typed);
  if (!ok) return;
  double factor = 0;
  try {
    // Reads the number at the start of the text, so "1.5x" gives 1.5. Text without a number, or
    // one out of range, throws and leaves the zoom alone.
    factor = std::stod(typed);
  } catch (...) {
    return;
  }
  // Zero and negative factors are ignored.
  if (factor <= 0) return;
  SetZoomKeepCentre(factor);
}

void CCircuitView::OnShowGrid() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The new value goes to the document, to the shared settings, and to the storeSetting hook if
  // there is one, so the three agree.
  doc->showGrid = doc->showGrid ? 0 : 1;
  DocContext().settings.showGrid = doc->showGrid;
  if (DocContext().storeSetting) DocContext().storeSetting("Show Grid", doc->showGrid);
  viewport()->update();
}

void CCircuitView::NudgeSelection(int direction) {
  CCktDoc* doc = GetDocument();
  // Works only when no pointer edit is under way, so it cannot shift objects that are being
  // dragged or placed.
  if (!doc || doc->m_nEditKind != kEditIdle) return;
  const bool any = Any(doc->m_dirtyParts) || Any(doc->m_dirtyVertices) || Any(doc->m_dirtyTexts);
  if (!any) return;
  // Direction is -1 for up and 1 for down, since y grows downwards: with a grid spacing of 10, up
  // gives -10.
  const int dy = direction * doc->gridSpacing;
  // Parts, vertices and labels move inside one command, so one undo takes back the whole nudge.
  RunEditCommand("Move", [&] {
    MoveSelectedParts(0, dy, true);
    MoveSelectedVertices(0, dy, true);
    MoveSelectedLabels(0, dy, true);
  });
  // Ends the step, so each nudge is undone separately.
  doc->undoCommand = nullptr;
  doc->m_bWiresDirty = 1;
  doc->m_bRerouteWires = 1;
  doc->SetModifiedFlag(true);
  // The outline is drawn again in the new place and stays shown.
  const std::vector<XorFigure>& shown = GetXorFigures();
  if (!shown.empty()) {
    // A copy, because the loop would otherwise walk the view's own list while drawing may change
    // it. Drawing an XOR figure a second time in the same place takes it off the screen.
    const std::vector<XorFigure> old = shown;
    for (const XorFigure& figure : old) DrawXorFigure(figure);
    ClearVertexHighlights();
  }
  DrawDragOutline();
  viewport()->update();
}

// ---- Commands and update handlers -----------------------------------------------------------

bool CCircuitView::ToolStatus(int kind) const {
  // Maps kinds 1 to 4 to tool numbers 0, 1, 2 and 6, so kind 4 is true when tool 6 is current. The
  // range is tested before the table is read; any other kind gives false.
  constexpr int kTools[] = {0, 1, 2, 6};
  return kind >= 1 && kind <= 4 && m_nCurrentTool == kTools[kind - 1];
}

void CCircuitView::SelectEverything() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The index test keeps an object that is already picked from being listed twice. The same
  // pattern follows for segments, parts and texts.
  for (CVertex* vertex : EditMembers<CVertex>(doc->vertices))
    if (doc->m_dirtyVertices.IndexOf(vertex) < 0) doc->AddDirtyVertex(vertex);
  for (CSegment* segment : EditMembers<CSegment>(doc->segments))
    if (doc->m_dirtySegments.IndexOf(segment) < 0) doc->AddDirtySegment(segment);
  for (CPart* part : EditMembers<CPart>(doc->parts))
    if (doc->m_dirtyParts.IndexOf(part) < 0) doc->AddDirtyPart(part);
  for (CLetter* text : EditMembers<CLetter>(doc->textFields))
    if (doc->m_dirtyTexts.IndexOf(text) < 0) doc->AddDirtyText(text);
  doc->m_nTool = 12;
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

bool CCircuitView::UpdateCommand(int id, CommandState& state) {
  // May be null: the flags below then come out false, and the cases that read the document test it
  // first.
  CCktDoc* doc = GetDocument();
  const bool subcircuit = IsSubcircuitDoc();
  const bool running = doc && doc->m_bRunActive;
  const bool anyPicked = doc && (Any(doc->m_dirtyParts) || Any(doc->m_dirtySegments) ||
                                 Any(doc->m_dirtyVertices) || Any(doc->m_dirtyTexts));
  const bool partPicked = doc && Any(doc->m_dirtyParts);
  // A part following the pointer is picked but not yet in the circuit: what would cut, delete,
  // paste over or pick beside it waits for the click that drops it.
  const bool placing = doc && doc->m_nEditKind == kEditPlacing;
  // Nor is everything picked while a pick is dragged: the drop would move it all.
  const bool dragging = placing || (doc && doc->m_nEditKind == kEditMoving);
  // The tool commands are always enabled; only the check mark depends on the current tool.
  const auto tool = [&](int n) {
    state.enabled = true;
    state.checked = m_nCurrentTool == n;
    return true;
  };
  switch (id) {
    case kSelectArrow:
      return tool(0);
    case kWireTool:
      return tool(1);
    case kTextTool:
      return tool(2);
    case kMagnifier:
      return tool(3);
    case kProbeTool:
      return tool(6);
    case kZoomRectTool:
      return tool(7);
    case kCopy:
      // Copying leaves the circuit unchanged, so unlike Cut and Delete it stays available during a
      // run.
      state.enabled = anyPicked && !subcircuit;
      return true;
    case kCut:
    case kDelete:
      state.enabled = anyPicked && !running && !subcircuit && !placing;
      return true;
    case kPaste:
      state.enabled = ScrapExists() && !subcircuit && !placing;
      return true;
    case kRotateCW:
    case kRotateCCW:
    case kRotate180:
    case kFlipHorizontal:
    case kFlipVertical:
      // They turn the one picked part: with several picked they would record an empty step.
      state.enabled = partPicked && EditMembers<CPart>(doc->m_dirtyParts).size() == 1 && !subcircuit;
      return true;
    case kSelectAll:
      state.enabled = !subcircuit && !dragging;
      return true;
    case kSelectWire:
    case kSelectNet:
      // Enough that a vertex or a segment is picked, as the wire or net is found from there.
      state.enabled = doc && (Any(doc->m_dirtyVertices) || Any(doc->m_dirtySegments));
      return true;
    case kUndo:
      state.enabled = doc && !subcircuit && !doc->m_undoStack.empty();
      // Names the step at the back of the stack, for example "Undo Paste". The tab separates the
      // text from the shortcut in the menu. When the command is off, the plain text is set again
      // so that no old name remains.
      state.text = state.enabled ? "Undo " + doc->m_undoStack.back()->GetName() + "\tCtrl+Z"
                                 : std::string("&Undo\tCtrl+Z");
      return true;
    case kRedo:
      // Available when a step waits on the redo stack, whose last entry gives the name.
      state.enabled = doc && !doc->m_redoStack.empty();
      state.text = state.enabled ? "Redo " + doc->m_redoStack.back()->GetName() + "\tCtrl+Y"
                                 : std::string("Redo\tCtrl+Y");
      return true;
    case kShowGrid:
      state.enabled = true;
      state.checked = doc && doc->showGrid;
      return true;
    case kRepeatPlace:
      state.enabled = doc && doc->m_pRecentPart && !subcircuit;
      return true;
    case kSimulationToolbar:
      state.enabled = true;
      return true;
    default:
      // Ids not handled above are offered to the wire commands, then to the part commands. False
      // means that neither knew the id.
      return UpdateWireCommand(id, state) || UpdatePartCommand(id, state);
  }
}

std::function<void()> CCircuitView::EditCommandHandler(int id) {
  // Sent while a part follows the pointer, these do nothing (their menu items are off then).
  const auto unlessPlacing = [this](std::function<void()> run) {
    // The test is made when the command runs, not when the handler is fetched, so a handler may be
    // kept while the edit state changes. The handlers hold a pointer to the view and must not
    // outlive it.
    return [this, run = std::move(run)] {
      if (CCktDoc* doc = GetDocument(); doc && doc->m_nEditKind == kEditPlacing) return;
      run();
    };
  };
  // A turn of the part following the pointer opens no step of its own: its drop is the step.
  const auto turn = [this](const char* name, std::function<void()> run) {
    return [this, name, run = std::move(run)] {
      // While placing, the turn runs directly; otherwise RunEditCommand opens a step with this
      // name first, which gives the turn a command to record into.
      if (CCktDoc* doc = GetDocument(); doc && doc->m_nEditKind == kEditPlacing)
        run();
      else
        RunEditCommand(name, run);
    };
  };
  switch (id) {
    case kCopy:
      return [this] { CopyToScrap(); };
    case kCut:
      // CutToScrap opens no step itself, so it is wrapped here under the name "Cut".
      return unlessPlacing([this] { RunEditCommand("Cut", [this] { CutToScrap(); }); });
    case kPaste:
      // Not wrapped in RunEditCommand, because PasteFromScrap opens its own "Paste" step; a second
      // one would be opened otherwise.
      return unlessPlacing([this] { PasteFromScrap(); });
    case kDelete:
      return [this] { OnEditDelete(); };
    case kRotateCW:
      return turn("Rotate CW", [this] { RotateSelection(1); });
    case kRotateCCW:
      return turn("Rotate CCW", [this] { RotateSelection(-1); });
    case kRotate180:
      return turn("Rotate 180", [this] { RotateSelection(2); });
    case kFlipHorizontal:
      return turn("Flip Horizontal", [this] { FlipSelection(0); });
    case kFlipVertical:
      return turn("Flip Vertical", [this] { FlipSelection(2); });
    case kSelectAll:
      return [this] {
        CCktDoc* doc = GetDocument();
        // Repeats the condition of UpdateCommand, as a handler can be called without asking for
        // the state first.
        if (doc && doc->m_nEditKind != kEditPlacing && doc->m_nEditKind != kEditMoving)
          SelectEverything();
      };
    case kSelectWire:
    case kSelectNet:
      return [this, id] {
        if (CCktDoc* doc = GetDocument()) {
          // The argument is 1 for the whole net and 0 for the wire alone.
          doc->SelectWireAtVertex(id == kSelectNet ? 1 : 0);
          viewport()->update();
        }
      };
    case kUndo:
      return [this] { OnEditUndo(); };
    case kRedo:
      return [this] { OnEditRedo(); };
    case kZoom:
      return [this] { OnViewZoom(); };
    case kShowGrid:
      return [this] { OnShowGrid(); };
    case kNudgeUp:
      return [this] { NudgeSelection(-1); };
    case kNudgeDown:
      return [this] { NudgeSelection(1); };
    case kCopyPicture:
      return [this] { CopyPicture(false); };
    case kRepeatPlace:
      return [this] { OnRepeatPlaceDevice(); };
    case kSimulationToolbar:
      // A function that does nothing, which still tests as true, unlike the empty one returned for
      // unknown ids.
      return [] {};
    default:
      return {};
  }
}

void CCircuitView::InstallAccelerators() {
  // Runs once per view. A second set of actions with the same keys would make the shortcuts
  // ambiguous, and Qt then triggers neither.
  if (accelerators_) return;
  accelerators_ = true;
  const struct {
    QKeySequence keys;
    int id;
  } table[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), kUndo},
      {QKeySequence(Qt::CTRL | Qt::Key_C), kCopy},
      {QKeySequence(Qt::CTRL | Qt::Key_X), kCut},
      {QKeySequence(Qt::CTRL | Qt::Key_V), kPaste},
  };
  for (const auto& row : table) {
    // The view is the parent and so deletes the action with itself.
    auto* action = new QAction(this);
    action->setShortcut(row.keys);
    // The keys work while the view or one of its children has the focus, and not elsewhere in the
    // window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setData(row.id);
    // Copied by value for the lambda, as the table is gone once this method returns.
    const int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] {
      CommandState state;
      // The state is asked for at each key press, since the action itself is never disabled. Only
      // a known command that is off stops here; an id that UpdateCommand does not know goes on to
      // OnCmdMsg.
      if (UpdateCommand(id, state) && !state.enabled) return;
      OnCmdMsg(id);
    });
    // The parent alone does not make the shortcut work; the action must also be added to the
    // widget.
    addAction(action);
  }
}

}  // namespace skemora
