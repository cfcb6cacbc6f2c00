// The mouse handlers and the interactions they drive: the rubber band and the magnifier, the
// drawing of wires with their snapping, the resize of a free text's box and the drag of a
// part's text field. Each interaction is begin, track (any number of moves) and end; its figure
// on the sheet is an exclusive-or figure that the next track or the end takes away again.
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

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
#include "common/fonts/FontChoice.h"
#include "skemora/LiveValueColours.h"
#include "skemora/ModelContext.h"
#include "skemora/SelectionOperations.h"
#include "skemora/TTextField.h"
#include "skemora/UndoActions.h"
#include "skemora/WireEditing.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// What the status bar of the window holding the view says while a wire is drawn: a click on
// a pin or a wire joins the wire there and goes on drawing.
constexpr const char* kWireDrawingHint =
    "Drawing a wire: each click adds a corner or joins a pin or wire; Escape, a double click or "
    "the right button ends the wire.";

// These three are values of the document's m_nTool, a separate number from
// ViewModule().currentTool. A rubber band that caught something writes the first or the second;
// starting a wire or ending a text box resize writes the third.
constexpr int kSelectedByClick = 3;
constexpr int kEverythingSelected = 12;
constexpr int kNoSelection = 4;
// A magnifier band narrower and lower than this (logical units), or held a shorter time
// (seconds), is a click.
constexpr int kMagnifierBandMinimum = 50;
// EndRubberBand compares seconds: a band held for 200 ms gives 0.2, under this limit, and is a
// click however large it was drawn.
constexpr double kMagnifierHoldMinimum = 0.25;

// A clock passed in must count milliseconds as the steady clock does, since EndRubberBand
// multiplies the difference of two readings by 0.001. The starting point of the count does not
// matter, and an empty function falls back to the steady clock, which never runs backwards.
std::int64_t Now(const std::function<std::int64_t()>& clock) {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Makes a rectangle from two corners given in any order: (30, 5) and (10, 20) become left 10, top
// 5, right 30, bottom 20. Equal corners give a rectangle of no size.
CRect Normalised(CPoint a, CPoint b) {
  return CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The right and bottom edges do not count, so a point at x 100 is outside a band whose right is
// 100, and a band of no width or height holds no point.
bool InBand(const CRect& band, CPoint p) {
  return p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom;
}

// Here shared edges do count, unlike in InBand: a rectangle equal to the band lies wholly in it.
bool WhollyIn(const CRect& band, const CRect& r) {
  return r.left >= band.left && r.top >= band.top && r.right <= band.right &&
         r.bottom <= band.bottom;
}

// All four edges count as inside. The tracking methods test the unclamped pointer with this to
// decide whether the view must scroll.
bool Inside(const CRect& client, CPoint p) {
  return p.x >= client.left && p.x <= client.right && p.y >= client.top && p.y <= client.bottom;
}

// The reach is kept in screen pixels and turned into logical units, so it feels the same at each
// zoom: 8 pixels are 4 units at zoom 2 and 16 units at zoom 0.5. A zoom of zero or less is taken
// as 1, which keeps the division valid.
double PickDistance(const CCktDoc& doc) {
  const double z = doc.zoomFactor > 0 ? doc.zoomFactor : 1.0;
  return doc.gravityPixels / z;
}

// QRect counts both corner points as part of the rectangle, so its width is right - left + 1:
// corners at x 10 and 20 give a width of 11.
QRect ToQRect(const CRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }

}  // namespace

// ---- Common start ---------------------------------------------------------------------------

void CCircuitView::MakeCurrent() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  Context().currentDocument = doc;
  if (doc->m_pControl) {
    doc->m_pControl->SetCurrentDocument(doc);
    doc->m_pControl->MakeCurrentControl();
  }
}

CRect CCircuitView::ClientLogical() const {
  return OnPrepareDC().ToLogical(QRect(QPoint(0, 0), viewport()->size()));
}

// The handlers store the raw pointer as the last click point and this result as the current point.
// Both are needed: figures and edits use the clamped one, while the scroll tests need to see how
// far the pointer has left the view.
CPoint CCircuitView::Clamped(CPoint logical, bool snap) const {
  const CCktDoc* doc = GetDocument();
  const int step = doc ? doc->gridSpacing : 0;
  return ClampAndSnapPoint(ClientLogical(), logical.x, logical.y, snap, step,
                           kScale * kDrawingExtent);
}

void CCircuitView::HighlightVertex(CVertex* v) {
  // The mark is an exclusive-or figure, so drawing it a second time for the same vertex would wipe
  // it out.
  if (IsVertexHighlighted(v)) return;
  highlighted_.push_back(v);
  // The list holds a plain pointer, so it takes a reference of its own for as long as the vertex
  // stands in it.
  v->Retain();
  XorFigure mark;
  mark.pen = QPen(Qt::black, 0);
  mark.rects.push_back(QRect(v->GetX() - 24, v->GetY() - 24, 48, 48));
  DrawXorFigure(mark);
}

// ---- Handlers -------------------------------------------------------------------------------

void CCircuitView::OnLButtonDown(Qt::KeyboardModifiers keys, QPoint device) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // The flag swallows a single press: it is cleared here, and the return comes before any point is
  // stored or pressedHere_ is set.
  if (ignorePress) {
    ignorePress = false;
    return;
  }
  MakeCurrent();
  const CPoint logical = OnPrepareDC().ToLogical(device);
  doc->SetLastClickPoint(logical.x, logical.y);
  doc->SetCurrentPoint(logical.x, logical.y);
  const CPoint pointer = doc->GetLastClickPoint();
  const CPoint snapped = Clamped(pointer, doc->snapToGrid);
  SetToolCursor(keys);
  // While parts are being placed, a press starts nothing new; the release handler passes the point
  // to EndPointerEdit. With m_nTool at 6 but no edit going on, the press is handled as usual.
  const bool placing = doc->m_nTool == 6 || doc->m_nEditKind == kEditPlacing;
  if (!(placing && doc->m_nEditKind != kEditIdle)) {
    // The magnifier cannot tell a click from a drag at the press, so it begins a band, and
    // EndRubberBand decides from the band's size and duration.
    if (ViewModule().currentTool == 3)
      BeginRubberBand(doc->GetCurrentPoint().x, doc->GetCurrentPoint().y);
    else
      ClickAt(pointer.x, pointer.y, snapped.x, snapped.y, keys);
  }
  pressedHere_ = true;
}

void CCircuitView::OnLButtonUp(Qt::KeyboardModifiers keys, QPoint device) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  MakeCurrent();
  const CPoint logical = OnPrepareDC().ToLogical(device);
  doc->SetLastClickPoint(logical.x, logical.y);
  const CPoint at = Clamped(doc->GetLastClickPoint(), false);
  doc->SetCurrentPoint(at.x, at.y);
  // EndPointerEdit has the first say. The rubber band and the value tip are looked at just when it
  // reports that it ended nothing.
  if (!EndPointerEdit(at, true)) {
    if (doc->m_nEditKind == kEditRubberBand)
      EndRubberBand(keys);
    else if (m_nCurrentTool == 6 && doc->m_nEditKind == kEditProbePressed)
      CloseValueTip();
  }
  if (doc->m_pControl) doc->m_pControl->FireSetActiveProject(doc->GetTitle());
}

// Takes the rubber line, the vertex highlights and the snap marker of a wire in progress off
// the view.
void CCircuitView::EraseWireFeedback() {
  // A document must be present. The line disappears by being drawn again to the same end, so this
  // has to run before the drag anchor or m_previousPoint changes.
  CCktDoc* doc = GetDocument();
  if (wireDrawn_) {
    DrawWireRubberLine(doc->m_previousPoint.x, doc->m_previousPoint.y);
    wireDrawn_ = false;
  }
  ClearVertexHighlights();
  if (markerShown_)
    DrawSnapMarker((markerRect_.left + markerRect_.right) / 2,
                   (markerRect_.top + markerRect_.bottom) / 2);
}

void CCircuitView::OnLButtonDblClk(Qt::KeyboardModifiers keys, QPoint device) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  // A tick of the logic run that arrives meanwhile advances nothing.
  const int speed = doc->m_nSimState;
  doc->m_nSimState = 0;
  MakeActiveProject();
  MakeCurrent();
  const CPoint logical = OnPrepareDC().ToLogical(device);
  doc->SetLastClickPoint(logical.x, logical.y);
  const CPoint pointer = doc->GetLastClickPoint();
  const CPoint at = Clamped(pointer, false);
  // The join further down works from the points that tracking left behind, not from the double
  // click's own position.
  CPoint current = doc->GetCurrentPoint();
  CPoint anchor = doc->m_dragAnchor;
  if (doc->snapToGrid) {
    current = SnapToGrid(current.x, current.y, doc->gridSpacing);
    anchor = SnapToGrid(anchor.x, anchor.y, doc->gridSpacing);
  }
  // The parts are first brought under the pointer and then dropped, so they land at the double
  // click even if no move came just before it.
  if (doc->m_nEditKind == kEditPlacing) {
    TrackMove(at.x, at.y, true);
    DropPlacedParts(true);
  }
  // The flag stands for the calls between here and its reset near the end, so that code reached
  // from them can tell a double click from a single one.
  ViewModule().doubleClick = true;
  SetToolCursor(keys);
  if (ViewModule().currentTool == 0) ClickAt(pointer.x, pointer.y, at.x, at.y, keys);
  if (doc->m_nEditKind == kEditDrawingWire && ViewModule().currentTool == 1) {
    // The wire's end joins what lies at the current point.
    const CRect near = Normalised(current, anchor);
    // What lies within 4 units of the box between the wire's last two points is gathered into the
    // document before JoinAtPoint runs. For points (100, 40) and (60, 40) the area is 56 to 104
    // across and 36 to 44 down.
    doc->m_segmentsInRect = doc->CollectSegmentsInRect(
        CRect{near.left - 4, near.top - 4, near.right + 4, near.bottom + 4});
    doc->m_verticesInRect = doc->CollectVerticesInRect(
        CRect{near.left - 4, near.top - 4, near.right + 4, near.bottom + 4});
    JoinAtPoint(*doc, current.x, current.y);
    // The two lists serve this one join. Their pointers are set to null once the lists are gone,
    // so nothing later can follow a dead pointer.
    for (CMyObArray** list : {&doc->m_segmentsInRect, &doc->m_verticesInRect})
      if (*list) {
        (*list)->DeleteListOnly();
        *list = nullptr;
      }
    EndWire();
  }
  ViewModule().doubleClick = false;
  // The earlier state comes back just when it is still 0; if a call above set a new one, that one
  // stands.
  if (doc->m_nSimState == 0) doc->m_nSimState = speed;
}

void CCircuitView::OnRButtonDown(Qt::KeyboardModifiers, QPoint) {
  if (!GetDocument()) return;
  MakeActiveProject();
  MakeCurrent();
}

void CCircuitView::OnRButtonUp(Qt::KeyboardModifiers, QPoint) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  MakeCurrent();
  // A right press leaves a wire in progress alone; it is the release that ends it.
  if (doc->m_nEditKind == kEditDrawingWire) EndWire();
  if (doc->m_pControl) doc->m_pControl->FireSetActiveProject(doc->GetTitle());
}

void CCircuitView::OnMouseMove(Qt::KeyboardModifiers keys, QPoint device) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  Context().currentDocument = doc;
  const CPoint logical = OnPrepareDC().ToLogical(device);
  // Both points must be stored before the switch: the trackers take the clamped position as
  // arguments but read the raw pointer from the document.
  doc->SetLastClickPoint(logical.x, logical.y);
  const CRect client = ClientLogical();
  const CPoint at = Clamped(doc->GetLastClickPoint(), false);
  doc->SetCurrentPoint(at.x, at.y);
  switch (doc->m_nEditKind) {
    case kEditDrawingWire:
      TrackWire(client, at.x, at.y);
      break;
    case kEditPendingModel:
    case kEditPendingEagleFile:
    case kEditPendingEagleOperation:
    case kEditPendingPrintPreview: {
      // The state is reset before the callback runs, so the callback may begin an edit of its own
      // and the next move does not start the operation a second time. The callback learns the old
      // state from its argument.
      const int state = doc->m_nEditKind;
      doc->m_nEditKind = kEditIdle;
      if (pendingOperation) pendingOperation(*this, state);
      break;
    }
    case kEditPendingPart:
      // Unlike the operations above, the state is not reset before this callback, which must leave
      // it itself. With no callback set, the edit goes idle rather than staying pending.
      if (pendingPlacement)
        pendingPlacement(*this);
      else
        doc->m_nEditKind = kEditIdle;
      break;
    case kEditPlacing:
    case kEditMoving:
      TrackMove(at.x, at.y, !pasteDrag_);
      break;
    case kEditDraggingField:
      TrackTextFieldDrag(at.x, at.y, true);
      break;
    case kEditRubberBand:
      TrackRubberBand(at.x, at.y);
      break;
    case kEditResizingText:
      TrackTextBoxResize(at.x, at.y);
      break;
    default:
      break;
  }
  SetToolCursor(keys);
}

// ---- Rubber band ----------------------------------------------------------------------------

void CCircuitView::ToggleRubberBand() {
  // One call draws the band and the next one removes it, provided that neither the drag anchor nor
  // bandCorner_ changed in between. Callers must have a document and keep bandDrawn_ in step.
  const CCktDoc* doc = GetDocument();
  XorFigure band;
  band.rects.push_back(ToQRect(Normalised(doc->m_dragAnchor, bandCorner_)));
  band.pen = QPen(QColor(1, 0, 0), 0, Qt::DotLine);
  DrawXorFigure(band);
}

void CCircuitView::BeginRubberBand(int x, int y) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  viewport()->grabMouse();
  // When the edit in progress cannot be finished, the mouse is given back and no band begins, so
  // the old edit keeps its state.
  if (!FinishEdit(false)) {
    viewport()->releaseMouse();
    return;
  }
  doc->m_nEditKind = kEditRubberBand;
  bandDrawn_ = false;
  doc->SetCurrentPoint(x, y);
  doc->SetDragAnchor(x, y);
  bandCorner_ = doc->m_dragAnchor;
  pressTime_ = Now(clock);
}

bool CCircuitView::TrackRubberBand(int x, int y) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  const CRect client = ClientLogical();
  // The old band must go before the view scrolls and before its corner moves; after either, the
  // second drawing would no longer fall on the first and would leave traces.
  if (bandDrawn_) {
    ToggleRubberBand();
    bandDrawn_ = false;
  }
  bool scrolled = false;
  const CPoint pointer = doc->GetLastClickPoint();
  if (!Inside(client, pointer)) {
    AutoScroll(pointer.x, pointer.y, client.left, client.top, client.right, client.bottom);
    scrolled = true;
  }
  doc->SetCurrentPoint(x, y);
  bandCorner_ = doc->GetCurrentPoint();
  ToggleRubberBand();
  bandDrawn_ = true;
  doc->SetPreviousPoint(bandCorner_.x, bandCorner_.y);
  return scrolled;
}

void CCircuitView::ZoomAbout(int x, int y, double factor) {
  // The zoom is read back after setting it, so the scroll position is worked out from the factor
  // the view really has.
  SetZoom(GetZoomFactor() * factor);
  const double z = GetZoomFactor();
  const QSize client = viewport()->size();
  // The scroll position counts from the window origin, which the border moves.
  const QPoint origin = OnPrepareDC().windowOrigin;
  // The point in scroll units less half the visible width puts the point in the middle of the
  // view. A view 800 pixels wide at zoom 2 shows 400 / kScale units, so 200 / kScale are taken
  // off.
  const int sx =
      static_cast<int>((x - origin.x()) / double(kScale) - client.width() / (z * kScale) / 2);
  const int sy =
      static_cast<int>((y - origin.y()) / double(kScale) - client.height() / (z * kScale) / 2);
  // Close to the left or top edge the result would be negative; it is held at 0, and the point
  // then lies off the middle.
  ScrollToPosition(std::max(sx, 0), std::max(sy, 0));
  viewport()->update();
}

void CCircuitView::EndRubberBand(Qt::KeyboardModifiers keys) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  releaseTime_ = Now(clock);
  viewport()->releaseMouse();
  const CPoint current = doc->GetCurrentPoint();
  const CPoint anchor = doc->m_dragAnchor;
  doc->SetLastPoint(current.x, current.y);
  const CRect band = Normalised(current, anchor);
  const int tool = ViewModule().currentTool;
  // Both sides must be short: a band 30 wide and 400 high is not small and still zooms if it was
  // held long enough.
  const bool small = band.right - band.left < kMagnifierBandMinimum &&
                     band.bottom - band.top < kMagnifierBandMinimum;
  const bool quick = (releaseTime_ - pressTime_) * 0.001 < kMagnifierHoldMinimum;
  if (bandDrawn_) {
    ToggleRubberBand();
    bandDrawn_ = false;
  }
  if (tool == 3 || tool == 7) {
    // The edit is idle before ClickAt or ZoomToRect runs, so neither finds a band in progress, and
    // it is set idle again afterwards whatever they left.
    doc->m_nEditKind = kEditIdle;
    if (small || quick) {
      // The magnifier takes it as a click about the point; the zoom rectangle as nothing.
      if (tool == 3) {
        const CPoint at =
            doc->snapToGrid ? SnapToGrid(current.x, current.y, doc->gridSpacing) : current;
        doc->SetCurrentPoint(at.x, at.y);
        ClickAt(at.x, at.y, at.x, at.y, keys);
      }
    } else {
      ZoomToRect(band);
    }
    doc->m_nEditKind = kEditIdle;
  } else {
    // Vertices, parts and texts are added to what is already selected. A vertex marked before
    // still counts as a catch but is not added again; parts and texts marked before are passed
    // over.
    bool any = false;
    for (CElementInList* e : doc->vertices.Slots()) {
      auto* vertex = dynamic_cast<CVertex*>(e);
      if (!vertex || !InBand(band, vertex->GetLocation())) continue;
      if (!vertex->GetMark()) doc->AddDirtyVertex(vertex);
      any = true;
      for (CSegment* segment : vertex->GetSegments()) {
        if (segment->GetMark()) continue;
        // A segment is taken when its other end is in the band too, or was selected already. One
        // that merely starts in the band and leads out of it is left alone.
        const CVertex* other = GetOtherVertex(vertex, *segment);
        if (other && (InBand(band, other->GetLocation()) || other->GetMark()))
          doc->AddDirtySegment(segment);
      }
    }
    for (CElementInList* e : doc->parts.Slots()) {
      if (!e || !e->IsPart() || e->GetMark()) continue;
      auto* part = static_cast<CPart*>(e);
      CRect r = part->GetDrawBounds();
      // Raising negative edges to 0 lets a band that starts at 0 catch a part reaching beyond the
      // origin. The extra unit asks for a band slightly larger than the part: bounds ending at 120
      // need a band reaching 121.
      r = CRect{std::max(r.left, 0), std::max(r.top, 0), r.right + 1, r.bottom + 1};
      if (!WhollyIn(band, r)) continue;
      doc->AddDirtyPart(part);
      SelectPartPinVertices(*part);
      any = true;
    }
    for (CElementInList* e : doc->textFields.Slots()) {
      auto* text = dynamic_cast<CLetter*>(e);
      if (!text || text->GetMark() || !text->IsVisible() || !WhollyIn(band, text->bounds)) continue;
      doc->AddDirtyText(text);
      any = true;
    }
    doc->m_nEditKind = kEditIdle;
    // An empty catch leaves m_nTool as it was. The test for everything selected has to wait until
    // all three passes have added their elements.
    if (any) {
      doc->m_nTool = kSelectedByClick;
      if (IsEverythingSelected(*doc)) doc->m_nTool = kEverythingSelected;
      InvalidateDirtyArea();
    }
  }
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// ---- Wire drawing ---------------------------------------------------------------------------

void CCircuitView::ShowWireHint(bool drawing) {
  // A status tip: the window's status bar shows it, and shows it again whenever the pointer
  // comes back over the view.
  const QString hint = drawing ? QString(kWireDrawingHint) : QString();
  // The stored tip serves later entries of the pointer. The event sent by hand shows or clears the
  // text at once, as the pointer is already over the view and no entry would trigger it.
  viewport()->setStatusTip(hint);
  QStatusTipEvent tip(hint);
  QApplication::sendEvent(viewport(), &tip);
}

void CCircuitView::BeginWire(int x, int y) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  doc->OpenUndoCommand("Draw");
  viewport()->grabMouse();
  ShowWireHint(true);
  if (doc->m_nTool != kNoSelection) FinishEdit(false);
  doc->m_nTool = kNoSelection;
  doc->m_nEditKind = kEditDrawingWire;
  wireDrawn_ = false;
  // All three points start equal, so TrackWire returns early and draws nothing until the pointer
  // moves away from the start.
  doc->SetCurrentPoint(x, y);
  doc->SetPreviousPoint(x, y);
  doc->SetDragAnchor(x, y);
}

void CCircuitView::DrawSnapMarker(int x, int y) {
  const double z = GetZoomFactor();
  // Dividing by the zoom keeps the marker about 7 pixels wide on the screen: at zoom 1 it spans x
  // - 3 to x + 4.
  const CRect r{static_cast<int>(x - 3 / z), static_cast<int>(y - 3 / z),
                static_cast<int>(x + 4 / z), static_cast<int>(y + 4 / z)};
  XorFigure marker;
  marker.pen = QPen(Qt::red, 0);
  marker.rects.push_back(ToQRect(r));
  DrawXorFigure(marker);
  // Each call flips the flag along with the figure, so calls must come in pairs, one to show and
  // one to remove.
  markerShown_ = !markerShown_;
  markerRect_ = r;
}

bool CCircuitView::TrackWire(const CRect& client, int x, int y) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  CPoint point{x, y};
  if (doc->snapToGrid) {
    point = SnapToGrid(x, y, doc->gridSpacing);
    doc->SetCurrentPoint(point.x, point.y);
  }
  const CPoint pointer = doc->GetLastClickPoint();
  // Nothing to redraw if the point is unchanged. A pointer resting outside the view goes on all
  // the same, so that the view keeps scrolling.
  if (doc->GetCurrentPoint() == doc->m_previousPoint && Inside(client, pointer)) return false;
  const CPoint anchor = doc->m_dragAnchor;
  // The longer direction wins: from (0, 0), the point (50, 30) becomes (50, 0). Equal distances
  // give an upright line.
  if (ViewModule().perpendicularWires) {
    if (std::abs(point.x - anchor.x) > std::abs(point.y - anchor.y))
      point.y = anchor.y;
    else
      point.x = anchor.x;
    doc->SetCurrentPoint(point.x, point.y);
  }
  // The old figures are removed while m_previousPoint still holds the end they were drawn to and
  // before the view can scroll.
  if (wireDrawn_) {
    DrawWireRubberLine(doc->m_previousPoint.x, doc->m_previousPoint.y);
    wireDrawn_ = false;
    ClearVertexHighlights();
    if (markerShown_)
      DrawSnapMarker((markerRect_.left + markerRect_.right) / 2,
                     (markerRect_.top + markerRect_.bottom) / 2);
  }
  bool scrolled = false;
  if (!Inside(client, pointer)) {
    AutoScroll(pointer.x, pointer.y, client.left, client.top, client.right, client.bottom);
    scrolled = true;
  }
  const double pick = PickDistance(*doc);
  CPoint current = doc->GetCurrentPoint();
  bool highlighted = false;
  for (CElementInList* e : doc->vertices.Slots()) {
    auto* vertex = dynamic_cast<CVertex*>(e);
    // The vertex at the wire's own start is passed over, or a short wire would snap back onto it.
    if (!vertex || vertex->GetLocation() == anchor) continue;
    const CPoint v = vertex->GetLocation();
    // The distance is the sum of both axes, measured from the raw pointer. With a reach of 8, a
    // vertex 5 across and 3 down is caught and the wire's end jumps to it; one 6 across and 6 down
    // is not.
    if (std::abs(v.x - pointer.x) + std::abs(v.y - pointer.y) <= pick) {
      HighlightVertex(vertex);
      current = v;
      highlighted = true;
      break;
    }
    // A vertex lying on the line is highlighted without moving the wire's end. It must be within
    // the line's box and have equal cross products: for a line from (0, 0) to (40, 20), vertex
    // (20, 10) gives 20 * 20 = 10 * 40. The products are taken in 64 bits, since large coordinates
    // could overflow an int.
    const CRect span = Normalised(anchor, current);
    if (v != current && v.x >= span.left && v.x <= span.right && v.y >= span.top &&
        v.y <= span.bottom &&
        static_cast<long long>(v.x - anchor.x) * (current.y - anchor.y) ==
            static_cast<long long>(v.y - anchor.y) * (current.x - anchor.x)) {
      HighlightVertex(vertex);
      highlighted = true;
      break;
    }
  }
  // Segments are tried just when no vertex was found, so a vertex wins over the segments that meet
  // there.
  if (!highlighted)
    for (CElementInList* e : doc->segments.Slots()) {
      auto* segment = dynamic_cast<CSegment*>(e);
      if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
      const double distance = segment->Distance(current.x, current.y);
      // With the grid on, the point must lie exactly on the segment; moving it to a nearby one
      // would take it off the grid.
      if (distance > pick || (doc->snapToGrid && distance != 0)) continue;
      if (segment->GetVertex(0)->GetLocation() == current ||
          segment->GetVertex(1)->GetLocation() == current)
        continue;
      const CPoint foot = segment->NearestPoint(current.x, current.y);
      const CPoint a = segment->GetVertex(0)->GetLocation();
      const CPoint b = segment->GetVertex(1)->GetLocation();
      if (!PointOnSegment(foot.x, foot.y, a.x, a.y, b.x, b.y)) continue;
      current = foot;
      DrawSnapMarker(foot.x, foot.y);
      break;
    }
  doc->SetCurrentPoint(current.x, current.y);
  // The stored point is read back and used for both the line and the previous point, so the next
  // track removes exactly the line drawn here.
  current = doc->GetCurrentPoint();
  DrawWireRubberLine(current.x, current.y);
  wireDrawn_ = true;
  doc->SetPreviousPoint(current.x, current.y);
  return scrolled;
}

void CCircuitView::EndWire() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  viewport()->releaseMouse();
  CPoint end = doc->GetCurrentPoint();
  const CPoint anchor = doc->m_dragAnchor;
  // The same straightening as in TrackWire, needed here because the current point may have been
  // set since the last track.
  if (ViewModule().perpendicularWires) {
    if (std::abs(end.x - anchor.x) > std::abs(end.y - anchor.y))
      end.y = anchor.y;
    else
      end.x = anchor.x;
  }
  int index = -1;
  if (FindVertexAt(*doc, end.x, end.y, index))
    if (auto* vertex = dynamic_cast<CVertex*>(doc->vertices.GetAt(index)))
      end = vertex->GetLocation();
  doc->SetLastPoint(end.x, end.y);
  EraseWireFeedback();
  ShowWireHint(false);
  doc->m_nEditKind = kEditIdle;
  doc->m_bWiresDirty = 1;
  doc->SetModifiedFlag(true);
  viewport()->update();
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// ---- Text box resize ------------------------------------------------------------------------

void CCircuitView::ToggleTextImage() {
  XorFigure image;
  image.pen = QPen(Qt::black, 0);
  image.rects.push_back(ToQRect(textImage_));
  DrawXorFigure(image);
  textImageShown_ = !textImageShown_;
}

void CCircuitView::BeginTextBoxResize(int x, int y) {
  CCktDoc* doc = GetDocument();
  CLetter* text = ViewModule().resizingText;
  if (!doc || !text) return;
  viewport()->grabMouse();
  // The text stays selected for the resize.
  doc->m_nEditKind = kEditResizingText;
  doc->SetDragAnchor(x, y);
  doc->SetCurrentPoint(x, y);
  // The x of -2 makes the previous point differ from the anchor, so the first track draws the box
  // even if the pointer has not moved yet.
  doc->m_previousPoint = CPoint{-2, doc->m_dragAnchor.y};
  // dragRect_ keeps the old bounds for the repaint at the end, while textImage_ follows the
  // pointer. The text's own bounds stay untouched until EndTextBoxResize.
  dragRect_ = text->bounds;
  textImage_ = text->bounds;
  textImageShown_ = false;
}

void CCircuitView::TrackTextBoxResize(int x, int y) {
  CCktDoc* doc = GetDocument();
  CLetter* text = ViewModule().resizingText;
  if (!doc || !text) return;
  // The font is enlarged by kScale because the text is measured in logical units, like the box.
  common::LogFont font = text->useDocumentFont ? doc->m_textFieldFont : text->font;
  font.height *= kScale;
  font.width *= kScale;
  const QFontMetrics metrics(common::MakeQFont(font));
  const CRect box = text->bounds;
  // The pointer sets the width at which the text wraps, and the 1000 units below it leave room for
  // the lines. A pointer to the left of the box would give no width, so at least 1 is used.
  QRect area(QPoint(box.left, box.top), QPoint(x, y + 1000));
  if (area.height() <= 0) area.setHeight(1);
  if (area.width() <= 0) area.setWidth(1);
  const QRect measured =
      metrics.boundingRect(area, Qt::TextWordWrap, QString::fromStdString(text->text));
  // The new box takes the size the wrapped text needs, not the pointer's position, so its height
  // follows from the chosen width.
  const CRect image{box.left, box.top, box.left + measured.width(), box.top + measured.height()};
  if (doc->m_previousPoint == CPoint{x, y}) return;
  if (textImageShown_) ToggleTextImage();
  textImage_ = image;
  ToggleTextImage();
  doc->SetCurrentPoint(x, y);
  doc->m_previousPoint = CPoint{x, y};
}

void CCircuitView::EndTextBoxResize() {
  CCktDoc* doc = GetDocument();
  CLetter* text = ViewModule().resizingText;
  if (!doc) return;
  doc->SetLastPoint(doc->GetCurrentPoint().x, doc->GetCurrentPoint().y);
  viewport()->releaseMouse();
  if (textImageShown_) ToggleTextImage();
  const QRect old = OnPrepareDC().ToDevice(dragRect_);
  viewport()->update(old.adjusted(-15, -15, 15, 15));
  viewport()->update(OnPrepareDC().ToDevice(textImage_));
  doc->m_nEditKind = kEditIdle;
  doc->m_nTool = kNoSelection;
  // Without a text there are no bounds to store, but the mouse, the figure and the edit state have
  // been put back by then.
  if (text) {
    text->bounds =
        CRect{textImage_.left, textImage_.top, textImage_.right + 1, textImage_.bottom + 1};
    doc->SetModifiedFlag(true);
  }
  ViewModule().resizingText = nullptr;
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// ---- Part text field drag -------------------------------------------------------------------

namespace {

// The logical rectangle a part's text field covers, in the scale of the symbol's drawing and
// hit test (the grid spacing / 32, over 32).
CRect FieldOutline(const CCktDoc& doc, const CPart& part, const TTextField& field) {
  // With a grid spacing of 32 the factor is 1/32, so a field edge at 320 lies 10 logical units
  // from the part's position. The casts cut fractions off toward zero.
  const double s = doc.gridSpacing / 32.0 / 32.0;
  const CRect b = field.GetBounds();
  const CPoint at = part.GetPosition();
  return CRect{at.x + static_cast<int>(b.left * s), at.y + static_cast<int>(b.top * s),
               at.x + static_cast<int>(b.right * s), at.y + static_cast<int>(b.bottom * s)};
}

// A dragged field moves by the pointer's movement over 3 (96 / 32), in its own units.
constexpr int kLogicalPerFieldUnit = 3;

}  // namespace

void CCircuitView::BeginTextFieldDrag() {
  CCktDoc* doc = GetDocument();
  // The caller must have set both the field and its part before the drag begins.
  if (!doc || !dragField_ || !dragFieldPart_) return;
  dragField_->SetMark(1);
  fieldMoved_ = false;
  fieldDrawn_ = false;
  fieldCommand_ = nullptr;
  const CPoint pointer = doc->GetLastClickPoint();
  doc->SetDragAnchor(pointer.x, pointer.y);
  doc->SetPreviousPoint(pointer.x, pointer.y);
  grabPoint_ = pointer;
  doc->m_nEditKind = kEditDraggingField;
  viewport()->grabMouse();
  fieldOutline_ = FieldOutline(*doc, *dragFieldPart_, *dragField_);
  dragRect_ = fieldOutline_;
  fieldStart_ = dragField_->GetBox();
}

bool CCircuitView::TrackTextFieldDrag(int x, int y, bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || !dragField_) return false;
  const CPoint pointer = doc->GetLastClickPoint();
  // The undo command is opened at the first real movement, so a press and release on the spot
  // leaves no empty command behind.
  if (!fieldMoved_ && pointer != doc->m_dragAnchor) {
    if (recordUndo) fieldCommand_ = doc->OpenUndoCommand("Move");
    fieldMoved_ = true;
  }
  // The colour holds red in its lowest byte, then green, then blue. EndTextFieldDrag must draw
  // with the same pen and rectangle to take the last outline away.
  const auto toggle = [this, doc] {
    XorFigure outline;
    outline.pen = QPen(QColor(HighlightColour(doc->m_segmentColor) & 0xFF,
                              (HighlightColour(doc->m_segmentColor) >> 8) & 0xFF,
                              (HighlightColour(doc->m_segmentColor) >> 16) & 0xFF),
                       0);
    outline.rects.push_back(ToQRect(fieldOutline_));
    DrawXorFigure(outline);
  };
  if (fieldDrawn_) toggle();
  bool scrolled = false;
  const CRect client = ClientLogical();
  // Scrolling waits until the pointer has been inside the view once, so a drag that starts outside
  // does not run off at once. The result is true for any pointer outside, scrolled or not.
  if (Inside(client, pointer)) {
    entered_ = true;
  } else {
    scrolled = true;
    if (entered_)
      AutoScroll(pointer.x, pointer.y, client.left, client.top, client.right, client.bottom);
  }
  // The outline moves by the step since the last track, as grabPoint_ is renewed each time; the
  // end method takes the whole way from the drag anchor instead.
  const int dx = pointer.x - grabPoint_.x, dy = pointer.y - grabPoint_.y;
  fieldOutline_ = CRect{fieldOutline_.left + dx, fieldOutline_.top + dy, fieldOutline_.right + dx,
                        fieldOutline_.bottom + dy};
  toggle();
  fieldDrawn_ = true;
  doc->SetPreviousPoint(x, y);
  grabPoint_ = pointer;
  return scrolled;
}

void CCircuitView::EndTextFieldDrag() {
  CCktDoc* doc = GetDocument();
  if (!doc || !dragField_) return;
  doc->SetLastPoint(doc->GetCurrentPoint().x, doc->GetCurrentPoint().y);
  viewport()->releaseMouse();
  const CPoint pointer = doc->GetLastClickPoint();
  const int dx = pointer.x - doc->m_dragAnchor.x, dy = pointer.y - doc->m_dragAnchor.y;
  if (fieldDrawn_) {
    XorFigure outline;
    outline.pen = QPen(QColor(HighlightColour(doc->m_segmentColor) & 0xFF,
                              (HighlightColour(doc->m_segmentColor) >> 8) & 0xFF,
                              (HighlightColour(doc->m_segmentColor) >> 16) & 0xFF),
                       0);
    outline.rects.push_back(ToQRect(fieldOutline_));
    DrawXorFigure(outline);
  }
  const int widen = static_cast<int>(96 * GetZoomFactor());
  for (const CRect& r : {dragRect_, fieldOutline_})
    viewport()->update(OnPrepareDC().ToDevice(r).adjusted(-widen, 0, widen, 0));
  // Whole division drops the rest toward zero: a move of 8 gives 2, of -8 gives -2, and a move of
  // 2 gives 0, which leaves the field and the document unchanged.
  const int sdx = dx / kLogicalPerFieldUnit;
  const int sdy = dy / kLogicalPerFieldUnit;
  if (sdx != 0 || sdy != 0) {
    dragField_->Offset(sdx, sdy);
    doc->SetModifiedFlag(true);
    // A record is made when tracking opened a command for this drag and the document still has one
    // open. It stores the offset as applied, after the division, and its ownership passes to the
    // command.
    if (dragFieldPart_ && doc->GetUndoCommand() && fieldCommand_) {
      auto record = std::make_unique<CUndoMoveTextField>(doc);
      record->partIndex = doc->parts.IndexOf(dragFieldPart_);
      record->refName = dragFieldPart_->GetRefName();
      record->fieldName = dragField_->GetText();
      record->before = fieldStart_;
      record->dx = sdx;
      record->dy = sdy;
      doc->GetUndoCommand()->Append(std::move(record));
    }
  }
  // The field is drawn again where it really ended up, which can differ a little from the last
  // outline because of the division.
  if (dragFieldPart_)
    viewport()->update(OnPrepareDC().ToDevice(FieldOutline(*doc, *dragFieldPart_, *dragField_)));
  doc->m_nEditKind = kEditIdle;
  drawMode_ = 0;
  fieldDrawn_ = false;
  fieldMoved_ = false;
  // The mark is taken off before the pointer is cleared. With the pointers null, a second call
  // returns at the guard above.
  dragField_->SetMark(0);
  dragField_ = nullptr;
  dragFieldPart_ = nullptr;
  fieldCommand_ = nullptr;
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

// ---- Qt's mouse events ----------------------------------------------------------------------

void CCircuitView::mousePressEvent(QMouseEvent* event) {
  fitHeld_ = false;
  readIntoEmpty_ = false;
  if (!GetDocument()) return CCktViewWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton)
    OnLButtonDown(event->modifiers(), at);
  else if (event->button() == Qt::RightButton)
    OnRButtonDown(event->modifiers(), at);
  // With a document open, presses of other buttons are accepted too and do nothing.
  event->accept();
}

void CCircuitView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!GetDocument() || event->button() != Qt::LeftButton)
    return CCktViewWidget::mouseDoubleClickEvent(event);
  OnLButtonDblClk(event->modifiers(), event->position().toPoint());
  // A double click may have edited a part in its dialog (a source's value grown from "5.00"
  // to a whole waveform): the view is drawn anew, as after the Edit menu's commands, not only
  // where the old texts stood.
  viewport()->update();
  event->accept();
}

void CCircuitView::mouseMoveEvent(QMouseEvent* event) {
  if (!GetDocument()) return CCktViewWidget::mouseMoveEvent(event);
  OnMouseMove(event->modifiers(), event->position().toPoint());
  event->accept();
}

void CCircuitView::mouseReleaseEvent(QMouseEvent* event) {
  if (!GetDocument()) return CCktViewWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton)
    OnLButtonUp(event->modifiers(), at);
  else if (event->button() == Qt::RightButton)
    OnRButtonUp(event->modifiers(), at);
  event->accept();
}

// ---- Free texts -----------------------------------------------------------------------------

std::uint32_t ContrastColor(std::uint32_t background, std::uint32_t colour) {
  const auto channel = [](std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
  };
  // The three channel differences are added up. White against 0xE0E0E0 gives 3 * 31 = 93, under
  // 200, so the inverted 0x1F1F1F is returned; white against 0x808080 gives 381 and the colour is
  // kept.
  int difference = 0;
  for (int shift : {0, 8, 16})
    difference += std::abs(channel(background, shift) - channel(colour, shift));
  if (difference >= 200) return colour;
  // The inverted colour has its top byte at 0, while a colour that is kept goes back with all its
  // bits.
  return static_cast<std::uint32_t>((255 - channel(colour, 0)) | ((255 - channel(colour, 8)) << 8) |
                                    ((255 - channel(colour, 16)) << 16));
}

}  // namespace skemora
