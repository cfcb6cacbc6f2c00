/*
 * Draws an arc as the counter-clockwise stretch of the ellipse inside a box, from the ray through
 * one point to the ray through another. Moves, turns and flips transform the two box corners and
 * the two ray points together, then bring m_rcBounds back in step with the corners. Hit tests,
 * cursor tracking and selection work on the box alone, not on the curve.
 */
#include "glyfedx/TArc.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "Painting.h"
#include "glyfedx/TPolygon.h"

namespace glyfedx {
namespace {

// The parameter angle, in degrees counter-clockwise on screen, of the point where the ray
// from the centre of r through p meets the ellipse in r. Qt's arcs take parameter angles;
// the ray angle differs from it wherever the ellipse is not a circle.
double ParameterAngle(const Rect& r, const Point& p) {
  const double cx = (static_cast<double>(r.left) + r.right) / 2;
  const double cy = (static_cast<double>(r.top) + r.bottom) / 2;
  // The y difference is negated because y grows downward on screen while the angle counts
  // counter-clockwise.
  const double ray = std::atan2(-(p.y - cy), p.x - cx);
  const double a = std::abs(r.right - r.left) / 2.0;
  const double b = std::abs(r.bottom - r.top) / 2.0;
  // For the box 0,0,200,100 and the point (150,0) the ray is at 45 degrees, a is 100 and b is 50,
  // so the result is about 63.4 degrees. A box without width or height keeps the ray angle.
  const double t = a > 0 && b > 0 ? std::atan2(a * std::sin(ray), b * std::cos(ray)) : ray;
  return t * 180.0 / std::numbers::pi;
}

}  // namespace

// Expects at least four non-null points: two box corners, then arc start and arc end. Their
// coordinates are copied before the caller's vector is emptied.
TArc::TArc(std::vector<std::unique_ptr<TPoint>>& points) {
  auto at = [&](std::size_t i) { return Point{points[i]->x, points[i]->y}; };
  m_ptCorner1 = at(0);
  m_ptCorner2 = at(1);
  m_ptArcStart = at(2);
  m_ptArcEnd = at(3);
  points.clear();
  NormaliseCorners();
}

TArc::TArc(const TArc& other)
    : TGraphicObject(other),
      m_ptCorner1(other.m_ptCorner1),
      m_ptCorner2(other.m_ptCorner2),
      m_ptArcStart(other.m_ptArcStart),
      m_ptArcEnd(other.m_ptArcEnd),
      m_rcBounds(other.m_rcBounds) {
  // The base copy constructor does not list m_bFilled, so it has to be carried over here.
  m_bFilled = other.m_bFilled;
  m_crFill = other.m_crFill;
}

// TrackCursor compares against the corners directly, so corner 1 must stay at the box's left and
// top.
void TArc::NormaliseCorners() {
  m_rcBounds = BoxOf(m_ptCorner1, m_ptCorner2);
  m_ptCorner1 = {m_rcBounds.left, m_rcBounds.top};
  m_ptCorner2 = {m_rcBounds.right, m_rcBounds.bottom};
}

std::string TArc::WriteText() const {
  char head[160];
  std::snprintf(head, sizeof head,
                "  (arc (prop bounds (rectangle  %4d %4d %4d %4d)) (prop pt3 (point %d %d)) (prop pt4 (point %d %d)) ",
                m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom, m_ptArcStart.x,
                m_ptArcStart.y, m_ptArcEnd.x, m_ptArcEnd.y);
  return head + WriteCommonTail() + ")\n";
}

Point TArc::GetTopLeft() const { return {m_rcBounds.left, m_rcBounds.top}; }
Point TArc::GetBottomRight() const { return {m_rcBounds.right, m_rcBounds.bottom}; }

Rect TArc::GetBounds(Rect& work) const {
  work = m_rcBounds;
  return work;
}

std::unique_ptr<TGraphicObject> TArc::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TArc(*this));
}

// Left and top edges count, right and bottom do not: with left 10 and right 20, x = 10 hits and x
// = 20 misses.
int TArc::HitTest(QPainter*, int x, int y, int) {
  m_rcBounds = BoxOf(m_ptCorner1, m_ptCorner2);
  return x >= m_rcBounds.left && x < m_rcBounds.right && y >= m_rcBounds.top && y < m_rcBounds.bottom ? 1 : 0;
}

bool TArc::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  m_rcBounds = BoxOf(m_ptCorner1, m_ptCorner2);
  return painting::RectsMeet(m_rcBounds, {left, top, right, bottom});
}

bool TArc::TrackCursor(QPainter*, int x, int y, int& cursor) {
  m_rcBounds = BoxOf(m_ptCorner1, m_ptCorner2);
  if (x < m_ptCorner1.x - 1 || x > m_ptCorner2.x + 1 || y < m_ptCorner1.y - 1 || y > m_ptCorner2.y + 1)
    return false;
  cursor = kCursorMove;
  return true;
}

void TArc::MoveBy(int dx, int dy, bool record) {
  TGraphicObject::MoveBy(dx, dy, record);
  auto shift = [&](Point& p) { p = {p.x + dx, p.y + dy}; };
  m_rcBounds = {m_rcBounds.left + dx, m_rcBounds.top + dy, m_rcBounds.right + dx, m_rcBounds.bottom + dy};
  shift(m_ptCorner1);
  shift(m_ptCorner2);
  shift(m_ptArcStart);
  shift(m_ptArcEnd);
}

void TArc::Rotate90(int cx, int cy, bool record) {
  for (Point* p : {&m_ptCorner1, &m_ptCorner2, &m_ptArcStart, &m_ptArcEnd}) *p = Turned(*p, cx, cy);
  NormaliseCorners();
  if (record) RecordQuarterTurn(cx, cy);
}

void TArc::FlipHorizontal(int cx, int cy, bool record) {
  for (Point* p : {&m_ptCorner1, &m_ptCorner2, &m_ptArcStart, &m_ptArcEnd}) *p = MirroredX(*p, cx);
  // Mirroring reverses the direction of travel. A 0 to 90 degree arc mirrors to 180 and 90;
  // unswapped, Draw would sweep 270 degrees instead of 90.
  std::swap(m_ptArcStart, m_ptArcEnd);
  NormaliseCorners();
  if (record) RecordFlipHorizontal(cx, cy);
}

void TArc::FlipVertical(int cx, int cy, bool record) {
  for (Point* p : {&m_ptCorner1, &m_ptCorner2, &m_ptArcStart, &m_ptArcEnd}) *p = MirroredY(*p, cy);
  std::swap(m_ptArcStart, m_ptArcEnd);
  NormaliseCorners();
  if (record) RecordFlipVertical(cx, cy);
}

void TArc::Draw(int, QPainter* dc) {
  painting::PenBrushKeeper keep(dc);
  dc->setPen(m_bSelected ? painting::DottedPen(1, m_crColor) : painting::SolidPen(m_nThickness, m_crColor));
  dc->setBrush(Qt::NoBrush);
  const QRectF box(painting::BoxRect(m_rcBounds));
  const double start = ParameterAngle(m_rcBounds, m_ptArcStart);
  // From 170 to -170 degrees the difference is -340, which becomes a span of 20. Coinciding angles
  // give 0 and so the full ellipse.
  double span = std::fmod(ParameterAngle(m_rcBounds, m_ptArcEnd) - start, 360.0);
  if (span <= 1e-9) span += 360.0;
  QPainterPath path;
  // Without this move, arcTo would first draw a line from the path's origin to the arc.
  path.arcMoveTo(box, start);
  path.arcTo(box, start, span);
  dc->drawPath(path);
}

void TArc::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  m_rcBounds = BoxOf(m_ptCorner1, m_ptCorner2);
  InvalidateLogical(view, dc, Grown(m_rcBounds, m_nThickness + 3), erase);
}

}  // namespace glyfedx
