// Moving the selection with the mouse: the grid alignment at the grab, the tracking with its
// magnet and moving image, and the end of the move with its records.
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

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
#include "skemora/UndoActions.h"
#include "skemora/WireGeometry.h"

namespace skemora {

namespace {

// These are values of the document's m_nEditKind. BeginMoveSelection sets kMoving, TrackMove works
// only while the value is kMoving or kPlacing, and EndMoveSelection sets kIdle before it does
// anything else that depends on the move.
constexpr int kIdle = 4;
constexpr int kMoving = 3;
constexpr int kPlacing = 5;

// The cast yields null for an empty slot and for an element of another type, so both drop out. The
// result is a snapshot in list order; it borrows the elements and owns none of them.
template <typename T>
std::vector<T*> MovedMembers(const CMyObArray& list) {
  std::vector<T*> members;
  for (CElementInList* e : list.Slots())
    if (auto* m = dynamic_cast<T*>(e)) members.push_back(m);
  return members;
}

// An empty selection gives false, because at least one text is required. Segments are not looked
// at. A true result turns off the grid, both at the grab and while tracking.
bool OnlyFreeTexts(const CCktDoc& doc) {
  return MovedMembers<CPart>(doc.m_dirtyParts).empty() &&
         MovedMembers<CVertex>(doc.m_dirtyVertices).empty() &&
         !MovedMembers<CLetter>(doc.m_dirtyTexts).empty();
}

CRect Grown(const CRect& r, int by) {
  return CRect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Snaps a single coordinate by passing it as x with a dummy y of 0.
int Snap(int value, int step) { return SnapToGrid(value, 0, step).x; }

}  // namespace

// Both limits are inclusive, so a pointer dragged outside the drawing yields a point on its edge,
// not one beyond it.
CPoint CCircuitView::PointerToLogical(QPoint device) const {
  const CPoint p = OnPrepareDC().ToLogical(device);
  const int limit = kScale * kDrawingExtent;
  return CPoint{std::clamp(p.x, 0, limit), std::clamp(p.y, 0, limit)};
}

// The pick distance is given in screen pixels and divided by the zoom, so it feels the same at
// each scale: 10 pixels at zoom 2 reach 5 logical units. A zoom of zero or less counts as 1.
bool CCircuitView::HitsSelection(CPoint point) const {
  const CCktDoc* doc = GetDocument();
  if (!doc) return false;
  const double z = doc->zoomFactor > 0 ? doc->zoomFactor : 1.0;
  const int reach = static_cast<int>(doc->gravityPixels / z);
  for (const CVertex* v : MovedMembers<CVertex>(doc->m_dirtyVertices))
    if (std::abs(v->GetX() - point.x) <= reach && std::abs(v->GetY() - point.y) <= reach)
      return true;
  for (const CPart* part : MovedMembers<CPart>(doc->m_dirtyParts))
    if (part->HitTest(point, 0)) return true;
  for (const CSegment* s : MovedMembers<CSegment>(doc->m_dirtySegments))
    if (s->HitTest(point.x, point.y)) return true;
  for (const CLetter* text : MovedMembers<CLetter>(doc->m_dirtyTexts))
    if (point.x >= text->bounds.left && point.x < text->bounds.right &&
        point.y >= text->bounds.top && point.y < text->bounds.bottom)
      return true;
  return false;
}

// Built on first use and kept until fixed_ is replaced by an empty FixedIndex. It holds plain
// pointers filed under the positions they had when built, so it must be dropped whenever unmarked
// vertices or segments may have changed.
const CCircuitView::FixedIndex& CCircuitView::Fixed() {
  if (fixed_.built) return fixed_;
  fixed_ = FixedIndex();
  fixed_.built = true;
  const CCktDoc* doc = GetDocument();
  if (!doc) return fixed_;
  // Division rounded down, also below zero. With a cell size of 100, -1 and -100 both land in cell
  // -1 and -101 in cell -2; plain integer division would put -1 into cell 0 together with 1.
  const auto cell = [](int v) { return v >= 0 ? v / kIndexCell : -((-v - 1) / kIndexCell) - 1; };
  for (CVertex* v : MovedMembers<CVertex>(doc->vertices))
    if (!v->GetMark()) fixed_.vertices[{cell(v->GetX()), cell(v->GetY())}].push_back(v);
  for (CSegment* s : MovedMembers<CSegment>(doc->segments)) {
    if (s->GetMark() || !s->GetVertex(0) || !s->GetVertex(1)) continue;
    const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
    // A segment is filed in each cell its bounding box touches, so a diagonal one also sits in
    // cells it doesn't cross. The index only narrows the candidates; whoever reads it must still
    // test the geometry.
    for (int cx = cell(std::min(a.x, b.x)); cx <= cell(std::max(a.x, b.x)); ++cx)
      for (int cy = cell(std::min(a.y, b.y)); cy <= cell(std::max(a.y, b.y)); ++cy)
        fixed_.segments[{cx, cy}].push_back(s);
  }
  return fixed_;
}

// Doesn't touch totalMove_; callers that want the shift counted in the move have to add it
// themselves.
void CCircuitView::OffsetSelection(int dx, int dy) {
  MoveSelectedParts(dx, dy, false);
  MoveSelectedVertices(dx, dy, false);
  MoveSelectedLabels(dx, dy, false);
}

// Drawing the same figure a second time erases it. movingImage_ must therefore stay unchanged
// between the call that shows it and the call that removes it.
void CCircuitView::ToggleMovingImage() {
  if (!movingImage_.lines.empty() || !movingImage_.rects.empty()) DrawXorFigure(movingImage_);
}

// Sets the anchor and clears the state of an earlier move. Nothing follows the mouse yet: the
// detaching and the move rectangles wait for the first TrackMove call whose point differs from the
// anchor, so a plain click leaves the wiring alone.
void CCircuitView::BeginMoveSelection() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  moved_ = false;
  drawn_ = false;
  const CPoint at = doc->GetCurrentPoint();
  doc->SetDragAnchor(at.x, at.y);
  doc->SetPreviousPoint(at.x, at.y);
  totalMove_ = CPoint{0, 0};
  alignShift_ = CPoint{0, 0};
  moveCommand_ = nullptr;
  drawMode_ = 3;
  doc->m_nEditKind = kMoving;
  fixed_ = FixedIndex();

  // The reference point: the top-left of the selected vertices with pins, else of all
  // selected vertices.
  const std::vector<CVertex*> vertices = MovedMembers<CVertex>(doc->m_dirtyVertices);
  // One unselected part on a selected vertex is enough to rule out the alignment.
  bool everyPartSelected = true;
  bool found = false;
  CPoint reference{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  // The second pass runs only if the first found no vertex with a pin. The two minimums are
  // independent, so the reference may be a point where no vertex lies: (10,50) and (30,20) give
  // (10,20).
  for (int pass = 0; pass < 2 && !found; ++pass)
    for (const CVertex* v : vertices) {
      if (pass == 0 && v->GetConnectionCount() == 0) continue;
      found = true;
      reference.x = std::min(reference.x, v->GetX());
      reference.y = std::min(reference.y, v->GetY());
      for (const CPinConnection& c : v->GetConnections()) {
        const CPart* part = doc->GetPart(c.partIndex);
        if (part && !part->GetMark()) everyPartSelected = false;
      }
    }
  // Without a selected vertex there is no reference point and nothing is aligned. A reference at
  // (103,98) that snaps to (100,100) shifts the whole selection by (-3,2), which keeps its inner
  // distances.
  if (found && everyPartSelected && doc->snapToGrid && !OnlyFreeTexts(*doc)) {
    const CPoint snapped = SnapToGrid(reference.x, reference.y, doc->gridSpacing);
    const int dx = snapped.x - reference.x, dy = snapped.y - reference.y;
    if (dx != 0 || dy != 0) {
      // A move of its own: the shift and the drag are one undo step. A paste or a placement
      // keeps its open command.
      if (!pasteDrag_) moveCommand_ = doc->OpenUndoCommand("Move");
      MoveSelectedParts(dx, dy, true);
      MoveSelectedVertices(dx, dy, true);
      MoveSelectedLabels(dx, dy, true);
      // Kept apart from totalMove_, which stays zero here. EndMoveSelection needs it to take the
      // shift back after a plain click and to mark the document as modified.
      alignShift_ = CPoint{dx, dy};
      viewport()->update();
    }
  }
  magnetAdjust_ = CPoint{0, 0};
}

// The position comes from the document's current point, not from the arguments, so the caller must
// set that point first. Returns true when the point lies outside the viewport, even if no
// scrolling was done. recordUndo matters only on the first real movement.
bool CCircuitView::TrackMove(int x, int y, bool recordUndo) {
  CCktDoc* doc = GetDocument();
  if (!doc || (doc->m_nEditKind != kMoving && doc->m_nEditKind != kPlacing)) return false;
  (void)x;
  (void)y;
  // Taken before this call moves anything; the edge checks below add the intended step to it.
  const CRect outline = GetCircuitExtent(false);
  const bool freeTexts = OnlyFreeTexts(*doc);
  const CPoint anchor = doc->m_dragAnchor;
  CPoint current = doc->GetCurrentPoint();

  if (!moved_ && !(current == anchor)) {
    if (recordUndo && !moveCommand_) moveCommand_ = doc->OpenUndoCommand("Move");
    moved_ = true;
    drawn_ = false;
    int dx = current.x - anchor.x, dy = current.y - anchor.y;
    // The first step is shortened to end exactly at the edge: with outline.left at 40 and dx at
    // -60, dx becomes -40. The current point is then set to match.
    if (outline.left + dx < 0) dx = -outline.left;
    if (outline.top + dy < 0) dy = -outline.top;
    doc->SetPreviousPoint(anchor.x, anchor.y);
    current = CPoint{anchor.x + dx, anchor.y + dy};
    doc->SetCurrentPoint(current.x, current.y);
    DetachSelectionForMove();
    // Dropped after the detach, so that the next Fixed() call reads the lists as the detach left
    // them.
    fixed_ = FixedIndex();
    ComputeMoveRects();
    if (magnetAdjust_.x != 0 || magnetAdjust_.y != 0)
      OffsetSelection(-magnetAdjust_.x, -magnetAdjust_.y);
    magnetAdjust_ = CPoint{0, 0};
  }
  if (!moved_) return false;

  // The old image and marks have to go before the view scrolls or the selection moves, because
  // erasing means drawing the same figures at the same coordinates again.
  if (drawn_) {
    ToggleMovingImage();
    ClearVertexHighlights();
    drawn_ = false;
  }
  bool scrolled = false;
  const QPoint device = OnPrepareDC().ToDevice(current);
  if (viewport()->rect().contains(device)) {
    entered_ = true;
  } else {
    scrolled = true;
    // Scrolling starts only once the point has been inside the viewport, so a drag that begins
    // outside it doesn't scroll the view at once.
    if (entered_) {
      const CRect visible = OnPrepareDC().ToLogical(viewport()->rect());
      AutoScroll(current.x, current.y, visible.left, visible.top, visible.right, visible.bottom);
    }
  }

  const CPoint previous = doc->m_previousPoint;
  int sx = current.x - previous.x, sy = current.y - previous.y;
  // Unlike the first step, a later one that would cross the edge is dropped whole on that axis.
  // The other axis stays free, so the selection can slide along the edge.
  if (outline.left + sx < 0) {
    sx = 0;
    current.x = previous.x;
  }
  if (outline.top + sy < 0) {
    sy = 0;
    current.y = previous.y;
  }
  doc->SetCurrentPoint(current.x, current.y);
  if (doc->snapToGrid && !freeTexts) {
    const int step = doc->gridSpacing;
    // The step is the difference of two snapped offsets from the anchor, so rounding doesn't add
    // up over many calls. With a grid of 10, offsets that snap to 20 and then to 30 give a step of
    // 10, however little the mouse moved.
    sx = Snap(current.x - anchor.x, step) - Snap(previous.x - anchor.x, step);
    sy = Snap(current.y - anchor.y, step) - Snap(previous.y - anchor.y, step);
    // A whole grid step past the edge is dropped as well.
    if (outline.left + sx < 0) sx = 0;
    if (outline.top + sy < 0) sy = 0;
  }

  // The last pull is undone first, so that the new step starts from the position given by the
  // mouse and pulls don't pile up. After a pull of (3,0), a step of 10 changes the total by -3 and
  // then by +10.
  if (magnetAdjust_.x != 0 || magnetAdjust_.y != 0) {
    OffsetSelection(-magnetAdjust_.x, -magnetAdjust_.y);
    totalMove_.x -= magnetAdjust_.x;
    totalMove_.y -= magnetAdjust_.y;
    magnetAdjust_ = CPoint{0, 0};
  }
  if (sx != 0 || sy != 0) {
    OffsetSelection(sx, sy);
    // The previous point advances only when something moved. Mouse movements too small for a grid
    // step thus remain in the difference and count towards the next one.
    doc->SetPreviousPoint(current.x, current.y);
    totalMove_.x += sx;
    totalMove_.y += sy;
  }

  // The magnet, from where the selection now lies: the nearest vertex within the pick
  // distance of a moving vertex or a free pin; on a tie the first found (moving vertices in
  // list order, then pins; candidates in list order). Selected vertices move with the
  // selection at fixed offsets and never pull it.
  const double z = doc->zoomFactor > 0 ? doc->zoomFactor : 1.0;
  const double reach = doc->gravityPixels / z;
  const int span = static_cast<int>(reach);
  const FixedIndex& fixed = Fixed();
  const auto cell = [](int v) { return v >= 0 ? v / kIndexCell : -((-v - 1) / kIndexCell) - 1; };
  int best = -1;
  CPoint pull{0, 0};
  const auto consider = [&](CPoint from) {
    int here = -1, order = 0;
    CPoint delta{0, 0};
    // Searches the cells around the point as well, since a vertex within reach may lie just across
    // a cell border.
    for (int cx = cell(from.x - span); cx <= cell(from.x + span); ++cx)
      for (int cy = cell(from.y - span); cy <= cell(from.y + span); ++cy) {
        const auto it = fixed.vertices.find({cx, cy});
        if (it == fixed.vertices.end()) continue;
        for (const CVertex* other : it->second) {
          const int ddx = other->GetX() - from.x, ddy = other->GetY() - from.y;
          // The reach is a square, but nearness is the sum of both distances. With a reach of 10,
          // a vertex at (9,9) is accepted with 18 and loses to one at (10,0) with 10.
          if (std::abs(ddx) > reach || std::abs(ddy) > reach) continue;
          const int distance = std::abs(ddx) + std::abs(ddy);
          // Cells are not visited in list order, so an equal distance has to be settled by the
          // list index.
          if (here < 0 || distance < here || (distance == here && other->GetListIndex() < order)) {
            here = distance;
            order = other->GetListIndex();
            delta = CPoint{ddx, ddy};
          }
        }
      }
    // Strictly less, so the earlier moving point wins a tie.
    if (here >= 0 && (best < 0 || here < best)) {
      best = here;
      pull = delta;
    }
  };
  for (const CVertex* v : MovedMembers<CVertex>(doc->m_dirtyVertices)) consider(v->GetLocation());
  for (const CPart* part : MovedMembers<CPart>(doc->m_dirtyParts)) {
    const CExtPins* pins = part->GetExtPins();
    if (!pins) continue;
    for (const CElementInList* e : pins->First().Slots()) {
      const auto* pin = dynamic_cast<const CExtPin*>(e);
      // A pin that already has a vertex is skipped; a free one has its location relative to the
      // part, hence the sum below.
      if (!pin || pin->GetVertex()) continue;
      consider(CPoint{part->GetPosition().x + pin->GetLocation().x,
                      part->GetPosition().y + pin->GetLocation().y});
    }
  }
  // A best of -1 means nothing was in reach, and 0 that some moving point already lies on a fixed
  // vertex. In that case no other point pulls, since a pull would break the contact.
  magnetAdjust_ = best >= 1 ? pull : CPoint{0, 0};
  if (magnetAdjust_.x != 0 || magnetAdjust_.y != 0) {
    OffsetSelection(magnetAdjust_.x, magnetAdjust_.y);
    totalMove_.x += magnetAdjust_.x;
    totalMove_.y += magnetAdjust_.y;
  }

  // Must come after the magnet: a join is recognised by exactly equal coordinates, which the pull
  // has just produced.
  HighlightJoinVertices();
  if (!drawn_) {
    movingImage_ = XorFigure();
    movingImage_.pen = QPen(Qt::black, 0);
    PointPairs stretch;
    CollectStretchSegments(stretch);
    for (const auto& [a, b] : stretch) movingImage_.lines.push_back(QLine(a.x, a.y, b.x, b.y));
    for (const CPart* part : MovedMembers<CPart>(doc->m_dirtyParts)) {
      const CRect r = part->GetDrawBounds();
      movingImage_.rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
    for (const CLetter* text : MovedMembers<CLetter>(doc->m_dirtyTexts)) {
      const CRect r = text->bounds;
      movingImage_.rects.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
    ToggleMovingImage();
  }
  drawn_ = true;
  ViewModule().moveOffset = totalMove_;
  return scrolled;
}

// Marks the fixed vertex when a moving one lies on it, but the moving vertex itself when it lies
// inside a fixed segment. Looking in the vertex's own cell is enough, because equal points share a
// cell and a segment is filed in each cell of its box.
void CCircuitView::HighlightJoinVertices() {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  const FixedIndex& fixed = Fixed();
  const auto cell = [](int v) { return v >= 0 ? v / kIndexCell : -((-v - 1) / kIndexCell) - 1; };
  const auto highlight = [this](CVertex* v) {
    // A vertex may match several times, and a second drawing would erase its mark.
    if (std::find(highlighted_.begin(), highlighted_.end(), v) != highlighted_.end()) return;
    highlighted_.push_back(v);
    // Keeps the vertex alive until ClearVertexHighlights releases it.
    v->Retain();
    XorFigure mark;
    mark.pen = QPen(Qt::black, 0);
    mark.rects.push_back(QRect(v->GetX() - 24, v->GetY() - 24, 48, 48));
    DrawXorFigure(mark);
  };
  for (CVertex* v : MovedMembers<CVertex>(doc->m_dirtyVertices)) {
    const std::pair<int, int> key{cell(v->GetX()), cell(v->GetY())};
    if (const auto it = fixed.vertices.find(key); it != fixed.vertices.end())
      for (CVertex* other : it->second)
        if (!other->GetMark() && other->GetLocation() == v->GetLocation()) highlight(other);
    if (const auto it = fixed.segments.find(key); it != fixed.segments.end())
      for (const CSegment* s : it->second) {
        if (s->GetMark() || !s->GetVertex(0) || !s->GetVertex(1)) continue;
        const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
        if (PointInsideSegment(v->GetX(), v->GetY(), a.x, a.y, b.x, b.y)) highlight(v);
      }
  }
}

// Works out each mark from the vertex's present position, so it has to run before the selection is
// shifted again. A figure that isn't in the list is left alone, since drawing it would add a mark
// instead of removing one.
void CCircuitView::ClearVertexHighlights() {
  for (CVertex* v : highlighted_) {
    XorFigure mark;
    mark.pen = QPen(Qt::black, 0);
    mark.rects.push_back(QRect(v->GetX() - 24, v->GetY() - 24, 48, 48));
    // The figure was drawn where the vertex stood when it was highlighted.
    const auto it = std::find(GetXorFigures().begin(), GetXorFigures().end(), mark);
    if (it != GetXorFigures().end()) DrawXorFigure(mark);
    v->Release();
  }
  highlighted_.clear();
}

bool CCircuitView::IsVertexHighlighted(const CVertex* vertex) const {
  return std::find(highlighted_.begin(), highlighted_.end(), vertex) != highlighted_.end();
}

void CCircuitView::ComputeMoveRects() {
  const CCktDoc* doc = GetDocument();
  if (!doc) return;
  const double z = doc->zoomFactor > 0 ? doc->zoomFactor : 1.0;
  // Three screen pixels in logical units, cut to a whole number: at zoom 2 this gives 1.
  const int grow = static_cast<int>(3 / z);
  // Computed before the first step is applied, so it covers the place the selection leaves;
  // EndMoveSelection repaints it.
  dragRect_ = Grown(GetCircuitExtent(false), grow);
  outline_ = dragRect_;
  PointPairs stretch;
  CollectStretchSegments(stretch);
  if (stretch.empty()) {
    stretchRect_ = CRect{0, 0, 0, 0};
  } else {
    CRect r{stretch[0].first.x, stretch[0].first.y, stretch[0].first.x, stretch[0].first.y};
    for (const auto& [a, b] : stretch)
      for (const CPoint p : {a, b}) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
      }
    stretchRect_ = Grown(r, grow);
  }
  const QRect device = OnPrepareDC().ToDevice(dragRect_);
  viewport()->update(device.adjusted(-3, -3, 4, 4));
}

void CCircuitView::EndMoveSelection() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const CPoint end = doc->GetCurrentPoint();
  doc->SetLastPoint(end.x, end.y);
  const int tx = totalMove_.x, ty = totalMove_.y;
  doc->m_nEditKind = kIdle;
  if (drawn_) {
    ToggleMovingImage();
    ClearVertexHighlights();
  }
  movingImage_ = XorFigure();
  // Taken from the document, not from moveCommand_, so a paste or placement adds its records to
  // the command it already had open.
  CUndoCommand* command = doc->GetUndoCommand();
  const bool moved = tx != 0 || ty != 0;
  // moved_ tells that a drag took place, moved that it ended somewhere else. Dragging out and back
  // to the start gives true and false: the move is finished, but no records are written.
  if (moved_ || pasteDrag_) {
    if (doc->m_nTool == 3) doc->m_nTool = 2;
    // What was moved (or shifted onto the grid when grabbed) is a change to save.
    if (moved || alignShift_.x != 0 || alignShift_.y != 0) doc->SetModifiedFlag(true);
    viewport()->update(OnPrepareDC().ToDevice(dragRect_).adjusted(-3, -3, 4, 4));
    if (command && moved)
      for (CLetter* text : MovedMembers<CLetter>(doc->m_dirtyTexts)) {
        // Texts tied to a pin or a power part get no record of their own.
        if (text->nodePin || text->branchPin || text->powerPart) continue;
        auto record = std::make_unique<CUndoMoveText>(doc);
        record->text = text->text;
        record->textIndex = doc->textFields.IndexOf(text);
        // The position before the drag: a text now at left 130 after a move of 30 stores 100.
        record->position = CPoint{text->bounds.left - tx, text->bounds.top - ty};
        record->dx = tx;
        record->dy = ty;
        command->Append(std::move(record));
      }
    const std::vector<CPart*> parts = MovedMembers<CPart>(doc->m_dirtyParts);
    const std::vector<CVertex*> vertices = MovedMembers<CVertex>(doc->m_dirtyVertices);
    // A single probe moved without wires takes a path of its own: no part or vertex records, but
    // the edit is finished and the wires rebuilt at once, before the control is told the probe's
    // name and text.
    if (MovedMembers<CSegment>(doc->m_dirtySegments).empty() && parts.size() == 1 &&
        vertices.size() < 2 && parts[0]->IsProbe()) {
      CPart* probe = parts[0];
      doc->m_bWiresDirty = 1;
      doc->m_bRerouteWires = 1;
      FinishEdit(false);
      RebuildWires(0);
      if (doc->m_pControl)
        doc->m_pControl->FireNotifyAddProbe(probe->GetRefName(), "", "", doc->GetProbeText(*probe));
    } else {
      if (command && moved) {
        for (CPart* part : parts) {
          auto record = std::make_unique<CUndoMovePart>(doc);
          record->refName = part->GetRefName();
          record->dx = tx;
          record->dy = ty;
          record->partIndex = doc->parts.IndexOf(part);
          command->Append(std::move(record));
        }
        for (CVertex* vertex : vertices) {
          auto record = std::make_unique<CUndoMoveVertex>(doc);
          record->vertexIndex = doc->vertices.IndexOf(vertex);
          record->vertex = vertex->GetLocation();
          record->dx = tx;
          record->dy = ty;
          command->Append(std::move(record));
        }
      }
      // The display labels of the pins on the moved vertices follow them.
      if (moved)
        for (CVertex* vertex : vertices)
          for (const CPinConnection& c : vertex->GetConnections()) {
            CPart* part = doc->GetPart(c.partIndex);
            CExtPins* pins = part ? part->GetExtPins() : nullptr;
            auto* pin =
                pins ? dynamic_cast<CExtPin*>(pins->List(c.pinKind & 1).GetElement(c.pinIndex))
                     : nullptr;
            if (!pin) continue;
            for (CLetter* label : {pin->branchLabel, pin->nodeNameLabel, pin->nodeVoltageLabel})
              if (label && !label->GetMark())
                label->bounds = CRect{label->bounds.left + tx, label->bounds.top + ty,
                                      label->bounds.right + tx, label->bounds.bottom + ty};
          }
      doc->m_bWiresDirty = 1;
      doc->m_bRerouteWires = 1;
    }
  } else if (moveCommand_ && (alignShift_.x != 0 || alignShift_.y != 0)) {
    // Pressed and released without a movement: the grid shift is taken back and its command
    // goes, so nothing is left to undo.
    OffsetSelection(-alignShift_.x, -alignShift_.y);
    // Only removed if it is still on top of the stack. Popping destroys the command, so
    // undoCommand is pointed at the new top or set to null.
    if (!doc->m_undoStack.empty() && doc->m_undoStack.back().get() == moveCommand_) {
      doc->m_undoStack.pop_back();
      doc->undoCommand = doc->m_undoStack.empty() ? nullptr : doc->m_undoStack.back().get();
    }
    viewport()->update();
  }
  drawMode_ = 0;
  drawn_ = false;
  moved_ = false;
  moveCommand_ = nullptr;
  alignShift_ = CPoint{0, 0};
  // Its pointers and positions belong to this move and must not be used by the next one.
  fixed_ = FixedIndex();
  viewport()->update(OnPrepareDC().ToDevice(Grown(GetCircuitExtent(false), 200)));
  // A paste's edit is closed last, after the records were added and the move state was reset.
  if (pasteDrag_) {
    FinishEdit(false);
    pasteDrag_ = false;
  }
  if (doc->m_pControl) doc->m_pControl->FireNotifyDirtyMenus();
}

}  // namespace skemora
