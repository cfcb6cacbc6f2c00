/*
 * Handles a straight line between two stored endpoints. Picking builds two slanted bands around
 * the line, one offset vertically and one horizontally, and accepts a point or rectangle that
 * touches either. Before a band is built the endpoints are put in order, and this swaps the stored
 * points themselves, so even a hit test can change which end is the start. Turns and flips change
 * the points first and record afterwards.
 */
#include "glyfedx/TLine.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Painting.h"

namespace glyfedx {
namespace {

constexpr int kBandTolerance = 3;

// A line from (0,0) to (100,0) with t = 3 gives the corners (0,-3), (0,3), (100,3) and (100,-3).
// The band gets thinner as the line gets steeper: at a slope of 10 to 1 the same t reaches only
// about 0.3 to each side.
QPainterPath VerticalBand(const Point& a, const Point& b, int t, Qt::FillRule rule) {
  return painting::PolygonRegion({{a.x, a.y - t}, {a.x, a.y + t}, {b.x, b.y + t}, {b.x, b.y - t}}, rule);
}

// Covers the steep lines for which the vertical band is too thin, and has no area for a level
// line.
QPainterPath HorizontalBand(const Point& a, const Point& b, int t, Qt::FillRule rule) {
  return painting::PolygonRegion({{a.x - t, a.y}, {a.x + t, a.y}, {b.x + t, b.y}, {b.x - t, b.y}}, rule);
}

}  // namespace

int TLine::GetLength() const {
  // Working in double avoids integer overflow in the differences and squares. The result is cut to
  // a whole number, so (0,0) to (1,1) has length 1.
  const double dx = static_cast<double>(m_ptEnd.x) - m_ptStart.x;
  const double dy = static_cast<double>(m_ptEnd.y) - m_ptStart.y;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

std::string TLine::WriteText() const {
  char head[96];
  std::snprintf(head, sizeof head, "  (line (prop start (point %4d %4d)) (prop end (point %4d %4d)) ",
                m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
  return head + WriteCommonTail() + ")\n";
}

Rect TLine::GetBounds(Rect& work) const {
  work = BoxOf(m_ptStart, m_ptEnd);
  return work;
}

std::unique_ptr<TGraphicObject> TLine::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TLine(*this));
}

// Handle numbers follow the stored order, so after a swap handle 1 belongs to the other end.
void TLine::OrderByX() {
  if (m_ptEnd.x < m_ptStart.x) std::swap(m_ptStart, m_ptEnd);
}

void TLine::OrderByY() {
  if (m_ptEnd.y < m_ptStart.y) std::swap(m_ptStart, m_ptEnd);
}

bool TLine::InVerticalBand(int x, int y, int t) const {
  // A vertical line would collapse this band to nothing, so it is left to the horizontal one.
  return m_ptStart.x != m_ptEnd.x &&
         painting::RegionHolds(VerticalBand(m_ptStart, m_ptEnd, t, Qt::OddEvenFill), x, y);
}

bool TLine::InHorizontalBand(int x, int y, int t) const {
  return m_ptStart.y != m_ptEnd.y &&
         painting::RegionHolds(HorizontalBand(m_ptStart, m_ptEnd, t, Qt::OddEvenFill), x, y);
}

int TLine::HitTest(QPainter* dc, int x, int y, int tolerance) {
  // Handles reach beyond the line's ends and are tried first. The answer is still 1; HandleAt
  // tells which end was meant.
  if (m_bSelected && HandleAt(dc, x, y) != 0) return 1;
  OrderByX();
  if (InVerticalBand(x, y, tolerance)) return 1;
  OrderByY();
  return InHorizontalBand(x, y, tolerance) ? 1 : 0;
}

// When the two handles overlap on a short line, the start point wins.
int TLine::HandleAt(QPainter*, int x, int y) {
  if (!m_bSelected) return 0;
  if (painting::InHandle(x, y, m_ptStart.x, m_ptStart.y, kLineHandleHalf)) return 1;
  if (painting::InHandle(x, y, m_ptEnd.x, m_ptEnd.y, kLineHandleHalf)) return 4;
  return 0;
}

bool TLine::TrackCursor(QPainter*, int x, int y, int& cursor) {
  OrderByX();
  // The bands also cover the area near the ends, so the handles must be tested before them to get
  // their own cursor.
  if (m_bSelected && (painting::InHandle(x, y, m_ptStart.x, m_ptStart.y, kLineHandleHalf) ||
                      painting::InHandle(x, y, m_ptEnd.x, m_ptEnd.y, kLineHandleHalf))) {
    cursor = kCursorLineEnd;
    return true;
  }
  bool over = InVerticalBand(x, y, kBandTolerance);
  if (!over) {
    OrderByY();
    over = InHorizontalBand(x, y, kBandTolerance);
  }
  if (over) cursor = kCursorMove;
  return over;
}

bool TLine::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  OrderByX();
  if (m_ptStart.x != m_ptEnd.x &&
      painting::RegionMeets(VerticalBand(m_ptStart, m_ptEnd, kBandTolerance, Qt::WindingFill), left,
                            top, right, bottom))
    return true;
  OrderByY();
  return m_ptStart.y != m_ptEnd.y &&
         painting::RegionMeets(HorizontalBand(m_ptStart, m_ptEnd, kBandTolerance, Qt::WindingFill),
                               left, top, right, bottom);
}

void TLine::Rotate90(int cx, int cy, bool record) {
  if (m_bRotatable) {
    m_ptStart = Turned(m_ptStart, cx, cy);
    m_ptEnd = Turned(m_ptEnd, cx, cy);
  } else {
    // Halves truncate toward zero, as integer division does.
    const int mx = ((m_ptStart.x - cx) + (m_ptEnd.x - cx)) / 2;
    const int my = ((m_ptStart.y - cy) + (m_ptEnd.y - cy)) / 2;
    // A line that may not rotate keeps its direction, and only its midpoint goes round the centre,
    // from offset (mx,my) to (-my,mx). With centre (0,0), the line (10,0) to (20,0) has mx = 15
    // and my = 0, moves by (-15,15) and ends as (-5,15) to (5,15). The move is not recorded,
    // because the quarter turn is recorded below.
    TGraphicObject::MoveBy(-my - mx, mx - my, false);
  }
  if (record) RecordQuarterTurn(cx, cy);
}

void TLine::FlipHorizontal(int cx, int cy, bool record) {
  m_ptStart = MirroredX(m_ptStart, cx);
  m_ptEnd = MirroredX(m_ptEnd, cx);
  if (record) RecordFlipHorizontal(cx, cy);
}

void TLine::FlipVertical(int cx, int cy, bool record) {
  m_ptStart = MirroredY(m_ptStart, cy);
  m_ptEnd = MirroredY(m_ptEnd, cy);
  if (record) RecordFlipVertical(cx, cy);
}

void TLine::Draw(int mouseState, QPainter* dc) {
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushKeeper keep(dc);
  // This style applies to a selected line only while the mouse state is not idle; otherwise
  // DrawSelected has already taken over.
  dc->setPen(m_bSelected ? painting::DottedPen(1, m_crColor) : painting::SolidPen(m_nThickness, m_crColor));
  dc->drawLine(QPoint(m_ptStart.x, m_ptStart.y), QPoint(m_ptEnd.x, m_ptEnd.y));
}

void TLine::DrawSelected(QPainter* dc) {
  painting::PenBrushKeeper keep(dc);
  dc->setPen(painting::SolidPen(m_nThickness, m_crColor));
  dc->drawLine(QPoint(m_ptStart.x, m_ptStart.y), QPoint(m_ptEnd.x, m_ptEnd.y));
  painting::DrawHandle(dc, m_ptStart.x, m_ptStart.y);
  painting::DrawHandle(dc, m_ptEnd.x, m_ptEnd.y);
}

void TLine::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  const Rect box = BoxOf(m_ptStart, m_ptEnd);
  const int grow = 8 * m_nThickness;
  // Right and bottom get one unit less because InvalidateLogical includes them. With thickness 1,
  // a box from 10 to 50 becomes 0 to 59, which is 10 units of cover on both sides.
  InvalidateLogical(view, dc, {box.left - grow - 2, box.top - grow - 2, box.right + grow + 1, box.bottom + grow + 1},
                    erase);
}

}  // namespace glyfedx
