// The view's tools and mouse gestures: drawing shapes, collecting polygon and arc points,
// picking, dragging and resizing, the rubber band, the magnifier and the cursor.
#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "ViewDC.h"
#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CPin.h"
#include "glyfedx/SmallDialogs.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {

// Picking with the select tool uses the wider tolerance. The tests that open an editor or look for
// a pin already in place use the narrower one, so a near miss there does not count as a hit.
constexpr int kPickTolerance = 6;
constexpr int kEditTolerance = 3;

Qt::CursorShape ShapeOf(int cursorNumber) {
  switch (cursorNumber) {
    case kCursorSizeWE: return Qt::SizeHorCursor;
    case kCursorSizeNS: return Qt::SizeVerCursor;
    case kCursorSizeNWSE: return Qt::SizeFDiagCursor;
    case kCursorSizeNESW: return Qt::SizeBDiagCursor;
    case kCursorLineEnd:
    case kCursorMove: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

// A lens with a handle, hot spot in the lens's centre.
QCursor MagnifierCursor() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A broad white stroke goes under a narrower black one, which leaves a white rim and keeps the
  // lens visible on dark drawings.
  p.setPen(QPen(Qt::white, 4));
  p.drawEllipse(QPointF(12, 12), 8, 8);
  p.drawLine(18, 18, 28, 28);
  p.setPen(QPen(Qt::black, 2));
  p.drawEllipse(QPointF(12, 12), 8, 8);
  p.drawLine(18, 18, 28, 28);
  // The painter has to finish before the pixmap is turned into a cursor.
  p.end();
  return QCursor(pixmap, 12, 12);
}

// The circle the ellipse tool makes with Ctrl: the square from a of side max(dx, dy).
Point CircleCorner(const Point& a, const Point& c) {
  // The larger signed difference is used for both axes: from (0, 0), a corner at (30, 10) gives
  // (30, 30), and one at (-30, -10) gives (-10, -10).
  const int s = std::max(c.x - a.x, c.y - a.y);
  return {a.x + s, a.y + s};
}

std::vector<std::unique_ptr<TPoint>> ToPoints(const std::vector<Point>& points) {
  std::vector<std::unique_ptr<TPoint>> out;
  for (const Point& p : points) out.push_back(std::make_unique<TPoint>(p.x, p.y));
  return out;
}

}  // namespace

// ---- Tools ----------------------------------------------------------------------------------

void CGlyfedView::ChooseTool(int tool) {
  // The old tool is tested before it is overwritten: leaving the text tool, or choosing it again,
  // drops the selection.
  if (m_nTool == ToolText) DeselectAll();
  m_nTool = tool;
  if (tool == ToolArc) m_bReverseArc = 0;
}

void CGlyfedView::OnEditLineRestrict() {
  if (doc_) doc_->m_bAnyDirection = 0;
}

void CGlyfedView::OnNorestrictLines() {
  if (doc_) doc_->m_bAnyDirection = 1;
}

// ---- Helpers --------------------------------------------------------------------------------

QTransform CGlyfedView::ToWindow() const {
  const QPoint at = ScrollPosition();
  QTransform t;
  // The scale is applied to a point first and the scroll shift second. At zoom 2 and scroll
  // position 50, unit 100 lands on window pixel 100 * 2 - 50 = 150.
  t.translate(-at.x(), -at.y());
  t.scale(m_dZoom, m_dZoom);
  return t;
}

Point CGlyfedView::ToUnits(const QPoint& windowPos) const {
  // The inverse of ToWindow: pixel 150 at scroll 50 and zoom 2 gives unit 100. Rounding down
  // instead of towards zero keeps the units equally wide on both sides of the origin, so -0.5
  // becomes -1.
  const QPoint at = ScrollPosition();
  return {static_cast<int>(std::floor((windowPos.x() + at.x()) / m_dZoom)),
          static_cast<int>(std::floor((windowPos.y() + at.y()) / m_dZoom))};
}

void CGlyfedView::InvalidateObject(TGraphicObject* object) {
  // Null is accepted, and callers rely on that when they pass selection entries on unchecked. The
  // ViewDC is built from the current scroll position and zoom, so it must not be kept for later
  // calls.
  if (!object) return;
  ViewDC dc(ToWindow());
  object->Invalidate(this, dc.get(), true);
}

void CGlyfedView::FireDirtyMenus() {
  if (doc_ && doc_->m_pControl) doc_->m_pControl->FireNotifyDirtyMenus();
}

bool CGlyfedView::SelectionHasPin() const {
  if (!doc_) return false;
  // The drag code uses this answer to choose between the pin grid and the ordinary grid for the
  // whole selection, so a single pin decides for all the objects moved with it.
  return std::any_of(doc_->m_selection.begin(), doc_->m_selection.end(),
                     [](const TGraphicObject* o) { return o && o->ContainsKind(kKindPin); });
}

void CGlyfedView::DeselectAll() {
  if (!doc_) return;
  // The objects are still dereferenced here, so the selection must be emptied before any of them
  // is destroyed.
  for (TGraphicObject* o : doc_->m_selection)
    if (o) {
      o->SetSelected(false);
      InvalidateObject(o);
    }
  doc_->m_selection.clear();
}

TGraphicObject* CGlyfedView::ComparePick(TGraphicObject* a, TGraphicObject* b) {
  if (!b) return a;
  if (!a) return b;
  // The lower pick class wins outright. Within one class the smaller object wins, by length in
  // class 1 and by area otherwise, so a shape of area 400 can be picked inside one of area 10000
  // even when it is drawn beneath it.
  if (a->GetPickClass() != b->GetPickClass()) return b->GetPickClass() < a->GetPickClass() ? b : a;
  const bool byLength = a->GetPickClass() == 1;
  const int sa = byLength ? a->GetLength() : a->GetArea();
  const int sb = byLength ? b->GetLength() : b->GetArea();
  // A tie goes to a. PickObject passes its current best as a and walks from the top down, so of
  // two equal candidates the one drawn later is kept.
  return sb < sa ? b : a;
}

TGraphicObject* CGlyfedView::PickObject(int x, int y) {
  if (!doc_ || !doc_->m_pSymbol) return nullptr;
  ViewDC dc(ToWindow());
  TGraphicObject* best = nullptr;
  TGraphicObject* handleBest = nullptr;
  const auto& order = doc_->m_pSymbol->m_drawOrder;
  // The walk runs from the last drawn object to the first. HitTest comes before HandleAt, so a
  // handle counts only for an object that the point already hits within the tolerance.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TGraphicObject* o = *it;
    if (!o || !o->HitTest(dc.get(), x, y, kPickTolerance)) continue;
    if (o->HandleAt(dc.get(), x, y)) {
      if (handleBest) {
        if (o->GetPickClass() < best->GetPickClass())
          best = handleBest = o;
        else if (o->GetPickClass() == best->GetPickClass())
          best = handleBest = ComparePick(best, o);
      } else if (best) {
        // A handle takes over from an object hit elsewhere even when their classes are equal, with
        // no comparison of sizes. That lets the user grab a handle that lies over a smaller shape.
        if (o->GetPickClass() <= best->GetPickClass()) best = handleBest = o;
      } else {
        best = o;
      }
    } else if (handleBest) {
      // Once a handle hit leads, an object hit away from its handles replaces it only with a
      // strictly lower class; being smaller is not enough.
      if (o->GetPickClass() < best->GetPickClass()) {
        best = o;
        handleBest = nullptr;
      }
    } else {
      best = ComparePick(best, o);
    }
  }
  return best;
}

bool CGlyfedView::PinAt(int x, int y) {
  if (!doc_ || !doc_->m_pSymbol) return false;
  ViewDC dc(ToWindow());
  for (TGraphicObject* o : doc_->m_pSymbol->m_drawOrder)
    if (o && o->IsPin() && o->HitTest(dc.get(), x, y, kEditTolerance)) return true;
  return false;
}

// One call scrolls a single step in each direction in which the point lies outside. Repeated steps
// come from repeated calls, made by mouse moves or by IdleAutoScroll.
void CGlyfedView::AutoScroll(int x, int y, const Rect& client) {
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  if (x < client.left) h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (x > client.right) h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  if (y < client.top) v->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (y > client.bottom) v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

namespace {
// Uses the same strict comparisons as AutoScroll, so a point exactly on the edge counts as inside
// and does not scroll.
bool Outside(const Rect& client, int x, int y) {
  return x < client.left || x > client.right || y < client.top || y > client.bottom;
}
}  // namespace

// ---- Drawing a shape ------------------------------------------------------------------------

void CGlyfedView::BeginDrawing(int x, int y, Qt::KeyboardModifiers) {
  if (!doc_) return;
  DeselectAll();
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  DrawingState& d = doc_->m_drawing;
  Point p{x, y};
  if (m_nTool == ToolPin && doc_->m_bSnapPins)
    p = SnapToPinGrid(x, y);
  else
    p = SnapToGrid(x, y);
  // Both ends start at the same point. A press and release without movement therefore leaves
  // current equal to anchor, which FinishDrawing takes as no line, rectangle or ellipse.
  d.current = d.anchor = p;
  d.outlineDrawn = false;
  d.mouseState = kMouseDrawing;
  viewport()->setCursor(Qt::CrossCursor);
  // Polygons and arcs are built from several clicks, so they use a state that outlives the release
  // of the button. The list is cleared first, so no points of an earlier shape remain, and the
  // pressed point becomes the first one.
  if (m_nTool == ToolPolygon || m_nTool == ToolArc) {
    d.mouseState = kMouseCollecting;
    d.points.clear();
    d.points.push_back({x, y});
  }
}

void CGlyfedView::TrackDrawing(int x, int y) {
  if (!doc_) return;
  DrawingState& d = doc_->m_drawing;
  // The area of the old outline is requested before current changes, and the new one at the end.
  // Leaving out the first request could let traces of the previous outline stay on screen.
  if (d.outlineDrawn) UpdateFeedbackArea();
  const Rect client = ClientRectInUnits();
  if (Outside(client, x, y)) AutoScroll(x, y, client);
  if (m_nTool == ToolPin)
    d.current = doc_->m_bSnapPins ? SnapToPinGrid(x, y) : Point{x, y};
  else
    d.current = SnapToGrid(x, y, true);
  // The line is held to horizontal, vertical or diagonal. An offset of (100, 30) becomes
  // horizontal, because 60 is less than 100. An offset of (100, 70) is neither flat nor steep
  // enough, so it becomes the diagonal (100, 100), and (100, -70) becomes (100, -100).
  if (m_nTool == ToolLine && !doc_->m_bAnyDirection) {
    const int dx = d.current.x - d.anchor.x, dy = d.current.y - d.anchor.y;
    if (std::abs(2 * dy) < std::abs(dx))
      d.current.y = d.anchor.y;
    else if (std::abs(2 * dx) < std::abs(dy))
      d.current.x = d.anchor.x;
    else
      d.current.y = (dx < 0) == (dy < 0) || dx == 0 || dy == 0 ? d.anchor.y + dx : d.anchor.y - dx;
  }
  d.outlineDrawn = true;
  UpdateFeedbackArea();
}

void CGlyfedView::AddCollectedPoint() {
  // The caller must have checked doc_, which is used here without a test.
  DrawingState& d = doc_->m_drawing;
  // A click without movement adds nothing. This also covers the release after the first press,
  // whose point BeginDrawing has already stored.
  if (d.current == d.anchor) return;
  d.points.push_back(d.current);
  // The new point becomes the anchor, so the next segment's outline and its direction limit start
  // from there.
  d.anchor = d.current;
}

void CGlyfedView::FinishDrawing(Qt::KeyboardModifiers modifiers) {
  if (!doc_ || !doc_->m_pSymbol) return;
  DrawingState& d = doc_->m_drawing;
  // Stays null when the gesture is too small or incomplete; the code after the switch uses that to
  // decide whether anything is added.
  std::unique_ptr<TGraphicObject> made;
  std::string name;
  bool incompleteArc = false;
  const Point a = d.anchor, c = d.current;
  switch (m_nTool) {
    case ToolLine:
      if (c != a) {
        name = "Line";
        made = std::make_unique<TLine>(a.x, a.y, c.x, c.y);
      }
      break;
    case ToolRectangle:
      if (c != a) {
        name = "Rectangle";
        made = std::make_unique<TRectangle>(a.x, a.y, c.x, c.y);
      }
      break;
    case ToolEllipse:
      if (c != a) {
        name = "Ellipse";
        const Point end = modifiers & Qt::ControlModifier ? CircleCorner(a, c) : c;
        made = std::make_unique<TEllipse>(a.x, a.y, end.x, end.y);
      }
      break;
    case ToolPin: name = "Pin"; break;
    // Text differs from the other shapes: a plain click is enough, and the field is then made with
    // a box of no extent.
    case ToolText:
      name = "Text";
      made = std::make_unique<TTextField>(BoxOf(a, c), std::string());
      break;
    case ToolPolygon:
      if (d.points.size() >= 2) {
        name = "Polygon";
        made = std::make_unique<TPolygon>(ToPoints(d.points));
      }
      break;
    case ToolArc:
      // An arc takes four points: the first two span its box and the other two mark its ends.
      // Points beyond the fourth are ignored. Swapping the last two reverses the arc, in step with
      // the preview in PaintFeedback.
      if (d.points.size() < 4) {
        incompleteArc = true;
      } else {
        viewport()->update();
        std::vector<Point> points(d.points.begin(), d.points.begin() + 4);
        if (m_bReverseArc) std::swap(points[2], points[3]);
        auto list = ToPoints(points);
        name = "Arc";
        made = std::make_unique<TArc>(list);
      }
      break;
    default: break;
  }
  // The command stays pushed, empty, when nothing is made (unless only changes count).
  if (!m_bMarkOnlyChanges) doc_->BeginCommand(name);
  if (incompleteArc) platform::ShowMessage(kArcIncomplete, m_strMessageCaption, platform::Buttons::Ok);
  if (m_nTool == ToolPin) {
    // The pin's place is snapped before the occupancy test, so the test looks at the spot where
    // the pin would really go.
    const Point p = SnapToGrid(c.x, c.y, true);
    if (PinAt(p.x, p.y)) {
      platform::ShowMessage(kPinThere, m_strMessageCaption, platform::Buttons::Ok);
      return;
    }
    made = std::make_unique<CPin>(p.x, p.y);
  }
  // In this mode the command begins just when there is an object to add, so an abandoned gesture
  // leaves nothing on the undo stack. It must still begin before AddObject, which is asked to
  // record.
  if (m_bMarkOnlyChanges) {
    if (!made) {
      FireDirtyMenus();
      return;
    }
    doc_->BeginCommand(name);
  }
  if (made) {
    TGraphicObject* raw = made.get();
    // The owner and the selected flag are set before the object is handed to the document; raw
    // stays in use afterwards, since made is empty by then.
    raw->m_pOwner = doc_->m_pSymbol.get();
    raw->SetSelected(true);
    doc_->AddObject(std::move(made), true);
    if (raw->IsPin()) {
      // The change of drawing position is recorded in the same command as the new pin, so one undo
      // takes back both.
      if (m_bPinsAtBack)
        SendObjectToBack(raw, true);
      else
        BringObjectToFront(raw, true);
    }
    doc_->Select(raw);
    InvalidateObject(raw);
    // A new pin or text field opens its editor straight away, once it has been added and selected.
    if (auto* pin = dynamic_cast<CPin*>(raw)) {
      EditPinName(this, *pin);
    } else if (m_nTool == ToolText) {
      ViewDC dc(ToWindow());
      raw->EditProperties(this, dc.get());
    }
  }
  doc_->SetModifiedFlag(true);
  InvalidateSelection();
  FireDirtyMenus();
}

// ---- Dragging -------------------------------------------------------------------------------

void CGlyfedView::BeginDrag(TGraphicObject* object, int x, int y, Qt::KeyboardModifiers modifiers) {
  if (!doc_ || !object) return;
  DrawingState& d = doc_->m_drawing;
  d.draggedHandle = 0;
  if (!m_bMarkOnlyChanges) doc_->SetModifiedFlag(true);
  const bool shift = modifiers & Qt::ShiftModifier;
  if (object->IsSelected()) {
    // Returns before the dragging state is set, so this click cannot start a move.
    if (shift) {
      // Shift on a selected object only takes it out of the selection.
      doc_->Deselect(object);
      object->SetSelected(false);
      InvalidateObject(object);
      return;
    }
    ViewDC dc(ToWindow());
    // Handles are looked up just for an object that was selected before the click. The first click
    // on an object selects it and drags it whole; a later one can take hold of a handle.
    d.draggedHandle = object->HandleAt(dc.get(), x, y);
    int cursor = 0;
    if (d.draggedHandle && object->TrackCursor(dc.get(), x, y, cursor)) viewport()->setCursor(ShapeOf(cursor));
  }
  if (!object->IsSelected()) {
    // Without Shift the clicked object replaces the selection; with Shift it joins it.
    if (!shift) DeselectAll();
    doc_->Select(object);
  }
  d.mouseState = kMouseDragging;
  d.outlineDrawn = true;
  d.anchor = {x, y};
  const Point r = object->GetTopLeft();
  Point aligned = r;
  Point click{x, y};
  if (SelectionHasPin() && doc_->m_bSnapPins) {
    aligned = SnapToPinGrid(r.x, r.y);
    click = SnapToPinGrid(x, y);
  } else if (doc_->m_bSnapAll) {
    aligned = SnapToGrid(r.x, r.y);
    click = SnapToGrid(x, y);
  }
  // A clicked object that lies off the grid is first brought onto it, unrecorded: a top left
  // corner at (13, 7) with the grid point (10, 10) gives a shift of (-3, 3). The later steps of
  // the drag are differences of snapped points and would otherwise carry the misalignment along.
  if (aligned != r) {
    if (d.draggedHandle)
      object->MoveHandle(aligned.x - r.x, aligned.y - r.y, d.draggedHandle, false);
    else
      object->MoveBy(aligned.x - r.x, aligned.y - r.y, false);
  }
  d.current = click;
}

void CGlyfedView::TrackDrag(int x, int y) {
  if (!doc_) return;
  DrawingState& d = doc_->m_drawing;
  const Rect client = ClientRectInUnits();
  if (Outside(client, x, y)) AutoScroll(x, y, client);
  Point p{x, y};
  if (SelectionHasPin())
    p = doc_->m_bSnapPins ? SnapToPinGrid(x, y) : p;
  else
    p = SnapToGrid(x, y);
  // The step runs from the last tracked point, not from the start: with current at (20, 20) and
  // the pointer now at (30, 20), the objects move by (10, 0). Current is updated right after, so
  // the same step is not applied twice.
  const int dx = p.x - d.current.x, dy = p.y - d.current.y;
  d.current = p;
  for (TGraphicObject* o : doc_->m_selection) {
    if (!o) continue;
    if (d.draggedHandle)
      o->MoveHandle(dx, dy, d.draggedHandle, false);
    else
      o->MoveBy(dx, dy, false);
  }
  d.outlineDrawn = true;
  // The whole viewport is repainted, because PaintFeedback draws every selected object during a
  // drag and these can lie anywhere.
  viewport()->update();
}

void CGlyfedView::FinishMove(int x, int y) {
  if (!doc_) return;
  DrawingState& d = doc_->m_drawing;
  // Without an applicable snap setting the gesture ends at the last tracked point, and the
  // coordinates passed in are not used.
  Point final = d.current;
  const bool pins = SelectionHasPin();
  if (pins && doc_->m_bSnapPins)
    final = SnapToPinGrid(x, y);
  else if (!pins && doc_->m_bSnapAll)
    final = SnapToGrid(x, y);
  // bx and by are the offset tracked so far, while dx and dy lead from the anchor to the final
  // point. With anchor (10, 10), current (50, 30) and final (60, 30), the objects go back by (40,
  // 20) and then make one recorded move of (50, 20).
  const int bx = d.current.x - d.anchor.x, by = d.current.y - d.anchor.y;
  const int dx = final.x - d.anchor.x, dy = final.y - d.anchor.y;
  const bool moved = dx != 0 || dy != 0;
  if (m_bMarkOnlyChanges && !moved) {
    // Back where the gesture found it: nothing to record, nothing changed.
    for (TGraphicObject* o : doc_->m_selection) {
      if (!o) continue;
      InvalidateObject(o);
      if (d.draggedHandle)
        o->MoveHandle(-bx, -by, d.draggedHandle, false);
      else
        o->MoveBy(-bx, -by, false);
      InvalidateObject(o);
    }
    d.current = d.anchor;
    d.mouseState = kMouseStateIdle;
    d.outlineDrawn = false;
    viewport()->update();
    FireDirtyMenus();
    return;
  }
  // The command begins before the recorded moves below, so the whole gesture becomes one undo
  // step, however many mouse moves it took.
  doc_->BeginCommand("Move");
  // The tracked offset is taken back and the final one recorded, so that undo returns each
  // object exactly to where the gesture found it.
  for (TGraphicObject* o : doc_->m_selection) {
    if (!o) continue;
    InvalidateObject(o);
    if (d.draggedHandle) {
      o->MoveHandle(-bx, -by, d.draggedHandle, false);
      o->MoveHandle(dx, dy, d.draggedHandle, true);
    } else {
      o->MoveBy(-bx, -by, false);
      o->MoveBy(dx, dy, true);
    }
    InvalidateObject(o);
  }
  d.current = final;
  doc_->SetModifiedFlag(true);
  d.mouseState = kMouseStateIdle;
  d.outlineDrawn = false;
    viewport()->update();
  FireDirtyMenus();
}

// ---- Rubber band ----------------------------------------------------------------------------

void CGlyfedView::BeginRubberBand(int x, int y, Qt::KeyboardModifiers modifiers) {
  if (!doc_) return;
  // Clones of the selected objects are stored, not pointers, so the action does not depend on the
  // originals still existing when it is undone. They are made before DeselectAll empties the list.
  if (m_bDeselectIsUndoable && doc_->sameAs && !(modifiers & Qt::ShiftModifier)) {
    // Recorded also when nothing is selected, as the click itself is the edit.
    std::vector<std::unique_ptr<TGraphicObject>> clones;
    for (TGraphicObject* o : doc_->m_selection)
      if (o) clones.push_back(o->Clone());
    doc_->BeginCommand("Deselect").Add(std::make_unique<CSelectionAction>(doc_, std::move(clones)));
  }
  if (!(modifiers & Qt::ShiftModifier)) DeselectAll();
  DrawingState& d = doc_->m_drawing;
  // Nothing has been drawn yet, so the first TrackRubberBand has no old outline to clear.
  d.outlineDrawn = false;
  d.current = d.anchor = {x, y};
  d.mouseState = kMouseRubberBand;
}

void CGlyfedView::TrackRubberBand(int x, int y) {
  if (!doc_) return;
  DrawingState& d = doc_->m_drawing;
  // The old band's area is requested before current changes and the new one's after it, as in
  // TrackDrawing.
  if (d.outlineDrawn) UpdateFeedbackArea();
  const Rect client = ClientRectInUnits();
  if (Outside(client, x, y)) AutoScroll(x, y, client);
  d.current = {x, y};
  d.outlineDrawn = true;
  UpdateFeedbackArea();
}

void CGlyfedView::FinishRubberBand(int, int) {
  if (!doc_) return;
  DrawingState& d = doc_->m_drawing;
  // The band comes from the last tracked point; the method's own coordinates are unnamed and
  // unused. After a click without movement it has no extent.
  const Rect band = BoxOf(d.anchor, d.current);
  // The update is merely scheduled. By the time the paint runs, the state is idle and
  // PaintFeedback draws no band, so this request clears it from the screen.
  if (d.outlineDrawn) UpdateFeedbackArea();
  if (doc_->m_pSymbol) {
    ViewDC dc(ToWindow());
    for (const auto& o : doc_->m_pSymbol->m_ids)
      if (o && o->IntersectsRect(dc.get(), band.left, band.top, band.right, band.bottom)) {
        doc_->Select(o.get());  // once, also when Shift kept it selected
        InvalidateObject(o.get());
      }
  }
    d.mouseState = kMouseStateIdle;
  d.outlineDrawn = false;
  FireDirtyMenus();
}

// ---- Cursor and magnifier -------------------------------------------------------------------

void CGlyfedView::UpdateCursor(Qt::KeyboardModifiers modifiers, int x, int y) {
  // With Shift and Ctrl held together, the cursor behaves as it does with the select tool,
  // whichever tool is active.
  const bool both = (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier);
  if (both || m_nTool == ToolSelect) {
    if (doc_ && doc_->m_pSymbol && doc_->m_drawing.mouseState == kMouseStateIdle) {
      ViewDC dc(ToWindow());
      const auto& order = doc_->m_pSymbol->m_drawOrder;
      // The topmost object that reports a cursor for this point decides it. This search is made
      // only while no gesture is running.
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        int cursor = 0;
        if (*it && (*it)->TrackCursor(dc.get(), x, y, cursor)) {
          viewport()->setCursor(ShapeOf(cursor));
          return;
        }
      }
    }
    // Keeps the resize cursor that BeginDrag has set; falling through would replace it with the
    // arrow at the first mouse move.
    if (doc_ && doc_->m_drawing.mouseState == kMouseDragging && doc_->m_drawing.draggedHandle) return;
    viewport()->setCursor(Qt::ArrowCursor);
  } else if (m_nTool == ToolMagnifier) {
    viewport()->setCursor(MagnifierCursor());
  } else {
    viewport()->setCursor(Qt::CrossCursor);
  }
}

void CGlyfedView::MagnifierClick(int x, int y, Qt::KeyboardModifiers modifiers) {
  const Rect client = ClientRectInUnits();
  const int w = client.right - client.left, h = client.bottom - client.top;
  // Scrolls so that the clicked point becomes the middle of the view: with a visible area of 400
  // by 300 units, a click at (500, 400) asks for the corner (300, 250).
  ScrollToPoint(x - w / 2, y - h / 2);
  // The two factors are inverses, so zooming in and out once returns to the starting zoom unless a
  // limit is reached. At a limit the click still recentres the view.
  const double factor = modifiers & Qt::ControlModifier ? 0.6666666666666666 : 1.5;
  m_dZoom = std::clamp(m_dZoom * factor, kMinMagnifierZoom, kMaxMagnifierZoom);
  // The scroll sizes are brought up to date after the new zoom has been stored.
  UpdateScrollSizes();
  viewport()->update();
}

// ---- Feedback painting ----------------------------------------------------------------------

void CGlyfedView::UpdateFeedbackArea() {
  if (!doc_) return;
  const DrawingState& d = doc_->m_drawing;
  // A drag can touch any selected object, and an arc's preview reaches beyond the anchor and the
  // pointer to its whole box, so these cases repaint everything.
  if (d.mouseState == kMouseDragging || (m_nTool == ToolArc && d.points.size() >= 2)) {
    viewport()->update();
    return;
  }
  Rect r = BoxOf(d.anchor, d.current);
  // For the ellipse tool the circle's corner is taken into account whether or not Ctrl is held,
  // and the next step widens the area to the plain corner. Pressing or releasing Ctrl between two
  // moves thus leaves no outline behind.
  if (m_nTool == ToolEllipse) r = BoxOf(d.anchor, CircleCorner(d.anchor, d.current));
  r = Normalized({std::min(r.left, d.anchor.x), std::min(r.top, d.anchor.y), std::max(r.right, d.current.x),
                  std::max(r.bottom, d.current.y)});
  const QRect logical(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  // The margin of 3 is added after the mapping, so it is in window pixels at any zoom and covers
  // the width of the outline's pen.
  viewport()->update(ToWindow().mapRect(logical).adjusted(-3, -3, 3, 3));
}

void CGlyfedView::PaintFeedback(QPainter& painter, const QTransform& toDevice) {
  if (!doc_) return;
  const DrawingState& d = doc_->m_drawing;
  // Before the first tracked move there is no outline to show. A drag is exempt from that test,
  // since its objects have a position from the start.
  if (d.mouseState == kMouseStateIdle || (!d.outlineDrawn && d.mouseState != kMouseDragging)) return;
  painter.save();
  painter.setTransform(toDevice);
  // With this raster operation a black pen inverts the pixels beneath it, so the outline shows on
  // white and on black alike. The pen of width 0 stays one pixel wide at every zoom.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 0));
  const QPoint a(d.anchor.x, d.anchor.y), c(d.current.x, d.current.y);
  if (d.mouseState == kMouseDragging) {
    for (TGraphicObject* o : doc_->m_selection)
      if (o) o->Draw(d.mouseState, &painter);
  } else if (d.mouseState == kMouseRubberBand) {
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(QRect(a, c).normalized());
  } else {
    switch (m_nTool) {
      case ToolLine:
      case ToolPolygon: painter.drawLine(a, c); break;
      case ToolRectangle:
      case ToolText: painter.drawRect(QRect(a, c).normalized()); break;
      case ToolEllipse: {
        // A paint has no mouse event to ask, so the modifier keys come from modifiers_, which the
        // mouse handlers store.
        const Point end = modifiers_ & Qt::ControlModifier ? CircleCorner(d.anchor, d.current) : d.current;
        painter.drawEllipse(QRect(a, QPoint(end.x, end.y)).normalized());
        break;
      }
      case ToolPin: painter.drawRect(QRect(c - QPoint(2, 2), c + QPoint(1, 1))); break;
      case ToolArc: {
        const auto& p = d.points;
        // The preview follows the number of points: with one, the ellipse being spanned; with two,
        // that ellipse and a line from its centre to the pointer; with three or more, the arc
        // itself.
        if (p.size() == 1) {
          painter.drawEllipse(QRect(a, c).normalized());
        } else if (p.size() >= 2) {
          const QRect box = QRect(QPoint(p[0].x, p[0].y), QPoint(p[1].x, p[1].y)).normalized();
          if (p.size() == 2) {
            const QPoint mid((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2);
            painter.drawLine(mid, c);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawEllipse(box);
          } else {
            QPointF centre = QRectF(box).center();
            auto angle = [&](const QPoint& q) {
              // Window y grows downwards, so it is negated: a point straight above the centre
              // gives 90 degrees, which matches the direction in which drawArc counts.
              return std::atan2(-(q.y() - centre.y()), q.x() - centre.x()) * 180.0 / M_PI;
            };
            const QPoint from = m_bReverseArc ? c : QPoint(p[2].x, p[2].y);
            const QPoint to = m_bReverseArc ? QPoint(p[2].x, p[2].y) : c;
            double span = angle(to) - angle(from);
            // The sweep must be positive. From 90 to -90 degrees the difference is -180, which
            // becomes 180; equal angles give a full turn. drawArc takes sixteenths of a degree, so
            // 180 is passed as 2880.
            if (span <= 0) span += 360;
            painter.drawArc(box, static_cast<int>(angle(from) * 16), static_cast<int>(span * 16));
          }
        }
        break;
      }
      default: break;
    }
  }
  painter.restore();
}

// ---- Mouse events ---------------------------------------------------------------------------

void CGlyfedView::mousePressEvent(QMouseEvent* event) {
  if (!doc_) return;
  modifiers_ = event->modifiers();
  const Point u = ToUnits(event->position().toPoint());
  const Point p = SnapToGrid(u.x, u.y);
  DrawingState& d = doc_->m_drawing;
  if (event->button() == Qt::RightButton) {
    // A right click ends a polygon at the pointer's last tracked position. In any other situation
    // it reverses the direction of the arc being drawn, and the repaint shows the change.
    if (d.mouseState == kMouseCollecting && m_nTool == ToolPolygon) {
      AddCollectedPoint();
      FinishDrawing(event->modifiers());
      d.mouseState = kMouseStateIdle;
      d.outlineDrawn = false;
          } else {
      m_bReverseArc = !m_bReverseArc;
      viewport()->update();
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  ViewDC dc(ToWindow());
  switch (m_nTool) {
    case ToolSelect: {
      if (!doc_->m_pSymbol) return;
      if (TGraphicObject* o = PickObject(p.x, p.y)) {
        // A drag can already be running when the button goes down, since OnEditPaste leaves the
        // view in that state. The press then puts the objects down instead of starting a new drag.
        if (d.mouseState == kMouseDragging) {
          FinishMove(p.x, p.y);
        } else {
          BeginDrag(o, p.x, p.y, event->modifiers());
          InvalidateSelection();
        }
      } else if (d.mouseState == kMouseRubberBand) {
        FinishRubberBand(p.x, p.y);
      } else {
        BeginRubberBand(p.x, p.y, event->modifiers());
      }
      return;
    }
    case ToolPin:
      // A click on an existing pin opens its name instead of placing a second pin there.
      if (doc_->m_pSymbol)
        for (const auto& o : doc_->m_pSymbol->m_ids)
          if (auto* pin = dynamic_cast<CPin*>(o.get()); pin && pin->HitTest(dc.get(), p.x, p.y, kEditTolerance)) {
            EditPinName(this, *pin);
            return;
          }
      BeginDrawing(p.x, p.y, event->modifiers());
          return;
    case ToolText:
      // A click on an existing text field edits it; a new field is begun when none is hit. The
      // command begins before the editor opens.
      if (doc_->m_pSymbol)
        for (const auto& o : doc_->m_pSymbol->m_ids)
          if (o && o->IsTextField() && o->HitTest(dc.get(), p.x, p.y, kEditTolerance)) {
            doc_->BeginCommand("Change Text");
            o->EditProperties(this, dc.get());
            return;
          }
      BeginDrawing(p.x, p.y, event->modifiers());
          return;
    case ToolMagnifier: MagnifierClick(p.x, p.y, event->modifiers()); return;
    default:
      // While points are being collected, a press just moves the outline's end. The point itself
      // is added on release, so it can still be adjusted while the button is down.
      if ((m_nTool == ToolPolygon || m_nTool == ToolArc) && d.mouseState == kMouseCollecting) {
        TrackDrawing(p.x, p.y);
        return;
      }
      BeginDrawing(p.x, p.y, event->modifiers());
          return;
  }
}

void CGlyfedView::mouseMoveEvent(QMouseEvent* event) {
  if (!doc_) return;
  modifiers_ = event->modifiers();
  Point p = ToUnits(event->position().toPoint());
  if (doc_->m_bSnapAll) p = SnapToGrid(p.x, p.y);
  switch (doc_->m_drawing.mouseState) {
    case kMouseDrawing:
    case kMouseCollecting: TrackDrawing(p.x, p.y); break;
    case kMouseDragging:
      // A selection with a pin is held to the pin grid here, ahead of the snapping that TrackDrag
      // applies itself.
      if (SelectionHasPin()) p = SnapToPinGrid(p.x, p.y);
      TrackDrag(p.x, p.y);
      break;
    case kMouseRubberBand: TrackRubberBand(p.x, p.y); break;
    default: break;
  }
  UpdateCursor(event->modifiers(), p.x, p.y);
  event->accept();
}

// Stands in for mouse moves while the pointer rests outside the view: it reads the pointer's
// global position and repeats the tracking step. It returns true when that scrolled the view, and
// false when idle or when nothing moved.
bool CGlyfedView::IdleAutoScroll() {
  if (!doc_ || doc_->m_drawing.mouseState == kMouseStateIdle) return false;
  const QPoint before = ScrollPosition();
  Point p = ToUnits(viewport()->mapFromGlobal(QCursor::pos()));
  if (doc_->m_bSnapAll) p = SnapToGrid(p.x, p.y);
  switch (doc_->m_drawing.mouseState) {
    case kMouseDrawing:
    case kMouseCollecting: TrackDrawing(p.x, p.y); break;
    case kMouseDragging:
      if (SelectionHasPin()) p = SnapToPinGrid(p.x, p.y);
      TrackDrag(p.x, p.y);
      break;
    case kMouseRubberBand: TrackRubberBand(p.x, p.y); break;
    default: break;
  }
  return ScrollPosition() != before;
}

void CGlyfedView::mouseReleaseEvent(QMouseEvent* event) {
  if (!doc_ || event->button() != Qt::LeftButton) return;
  modifiers_ = event->modifiers();
  const Point u = ToUnits(event->position().toPoint());
  const Point p = SnapToGrid(u.x, u.y);
  DrawingState& d = doc_->m_drawing;
  switch (d.mouseState) {
    case kMouseDrawing:
            FinishDrawing(event->modifiers());
      break;
    case kMouseDragging: FinishMove(p.x, p.y); break;
    case kMouseRubberBand: FinishRubberBand(p.x, p.y); break;
    case kMouseCollecting:
      AddCollectedPoint();
      if (m_nTool == ToolArc && d.points.size() == 3) viewport()->update();
      // Pressing at one corner and releasing at the opposite one gives the first two points, and
      // two more clicks give the ends. The fourth point finishes the arc and resets the direction
      // for the next one.
      if (m_nTool == ToolArc && d.points.size() >= 4) {
                FinishDrawing(event->modifiers());
        d.mouseState = kMouseStateIdle;
        m_bReverseArc = 0;
      }
      break;
    default: break;
  }
  // The state is reset here for the gestures that end with the button, including a pin that
  // FinishDrawing refused. Collecting goes on, and its outline stays marked as drawn so that the
  // next segment keeps following the pointer.
  if (d.mouseState == kMouseDrawing || d.mouseState == kMouseDragging || d.mouseState == kMouseRubberBand)
    d.mouseState = kMouseStateIdle;
  if (d.mouseState != kMouseCollecting) d.outlineDrawn = false;
  viewport()->update();
}

void CGlyfedView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!doc_) return;
  modifiers_ = event->modifiers();
  // Qt sends a double click in place of the second press, so without this branch the second of two
  // quick right clicks would not turn the arc round.
  if (event->button() == Qt::RightButton) {
    m_bReverseArc = !m_bReverseArc;
    viewport()->update();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const Point u = ToUnits(event->position().toPoint());
  const Point p = SnapToGrid(u.x, u.y);
  DrawingState& d = doc_->m_drawing;
  if (m_nTool == ToolSelect) {
    if (!doc_->m_pSymbol) return;
    ViewDC dc(ToWindow());
    const auto& order = doc_->m_pSymbol->m_drawOrder;
    // The topmost object under the point; a pin there wins, since a pin always sits at the end
    // of a line that may be drawn over it.
    TGraphicObject* hit = nullptr;
    CPin* pin = nullptr;
    // The walk goes on past the topmost hit in search of a pin and stops at the first one found;
    // without a pin, hit still holds the topmost object.
    for (auto it = order.rbegin(); it != order.rend() && !pin; ++it) {
      TGraphicObject* o = *it;
      if (!o || !o->HitTest(dc.get(), p.x, p.y, kEditTolerance)) continue;
      if (!hit) hit = o;
      pin = dynamic_cast<CPin*>(o);
    }
    if (!hit) return;
    if (pin) {
      EditPinName(this, *pin);
    } else {
      doc_->BeginCommand("Change Text");
      hit->EditProperties(this, dc.get());
    }
    doc_->SetModifiedFlag(true);
    return;
  }
  // The double click adds the last tracked point if it is new and closes the input. The state
  // becomes idle, so the release that follows adds no further point.
  if (d.mouseState == kMouseCollecting && m_nTool == ToolPolygon) {
    AddCollectedPoint();
        FinishDrawing(event->modifiers());
    d.mouseState = kMouseStateIdle;
    d.outlineDrawn = false;
    doc_->SetModifiedFlag(true);
  }
}

}  // namespace glyfedx
