/*
 * Keeps a closed shape as an ordered list of owned vertices and does its work on a null-free copy
 * of that list. Bounds are computed from the vertices on each call, so changes to the points need
 * no cached box to be updated. Drawing and picking require at least two vertices, and filling
 * requires three. Transformations edit the vertices in place and then record one action.
 */
#include "glyfedx/TPolygon.h"

#include <climits>
#include <cstdio>

#include "Painting.h"

namespace glyfedx {

TPolygon::TPolygon(std::vector<std::unique_ptr<TPoint>> points) {
  // Ownership moves over in the given order and null entries are dropped. Repeated points are kept
  // here, unlike in AddPoint.
  for (auto& p : points)
    if (p) m_points.push_back(std::move(p));
}

TPolygon::TPolygon(const TPolygon& other) : TGraphicObject(other) {
  for (const auto& p : other.m_points)
    if (p) m_points.push_back(std::make_unique<TPoint>(*p));
  m_bFilled = other.m_bFilled;
  m_crFill = other.m_crFill;
}

void TPolygon::AddPoint(int x, int y) {
  // Only a repeat of the last point is ignored: (0,0), (5,5), (0,0) keeps all three.
  if (!m_points.empty() && m_points.back() && m_points.back()->x == x && m_points.back()->y == y) return;
  m_points.push_back(std::make_unique<TPoint>(x, y));
}

std::vector<Point> TPolygon::Vertices() const {
  std::vector<Point> out;
  out.reserve(m_points.size());
  for (const auto& p : m_points)
    if (p) out.push_back({p->x, p->y});
  return out;
}

Rect TPolygon::GetBounds(Rect& work) const {
  // The inverted start box lets the first vertex set all four sides. With no vertices it is
  // returned as it is, so callers must check for that case.
  Rect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (const auto& p : m_points) {
    if (!p) continue;
    r.left = std::min(r.left, p->x);
    r.top = std::min(r.top, p->y);
    r.right = std::max(r.right, p->x);
    r.bottom = std::max(r.bottom, p->y);
  }
  work = r;
  return r;
}

int TPolygon::GetArea() const {
  // The inverted box of an empty polygon has sides of about -4.29 billion, and their product would
  // not fit in 64 bits.
  if (Vertices().empty()) return 0;
  Rect work;
  const Rect r = GetBounds(work);
  // Measures the bounding box, not the shape: the triangle (0,0), (10,0), (0,10) yields 100.
  // Values too large for int are capped at INT_MAX.
  const std::int64_t area =
      (static_cast<std::int64_t>(r.bottom) - r.top) * (static_cast<std::int64_t>(r.right) - r.left);
  return static_cast<int>(std::min<std::int64_t>(area, INT_MAX));
}

Point TPolygon::GetTopLeft() const {
  Rect work;
  const Rect r = GetBounds(work);
  return {r.left, r.top};
}

Point TPolygon::GetBottomRight() const {
  Rect work;
  const Rect r = GetBounds(work);
  return {r.right, r.bottom};
}

std::string TPolygon::WriteText() const {
  std::string out = "  (polygon (pointlist ";
  char buf[48];
  for (const Point& p : Vertices()) {
    std::snprintf(buf, sizeof buf, " (point %d %d)", p.x, p.y);
    out += buf;
  }
  return out + ") " + WriteCommonTail() + ")\n";
}

void TPolygon::SetFill(ColorRef fill, int filled) {
  m_crFill = fill;
  m_bFilled = filled;
}

std::unique_ptr<TGraphicObject> TPolygon::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TPolygon(*this));
}

int TPolygon::HitTest(QPainter*, int x, int y, int) {
  const std::vector<Point> v = Vertices();
  if (v.size() < 2) return 0;
  // The interior counts even when the polygon is not filled. Under the odd-even rule the middle of
  // a five-pointed star is outside, while the winding rule used for filling and rectangle
  // selection includes it.
  return painting::RegionHolds(painting::PolygonRegion(v, Qt::OddEvenFill), x, y) ? 1 : 0;
}

bool TPolygon::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  const std::vector<Point> v = Vertices();
  if (v.size() < 2) return false;
  return painting::RegionMeets(painting::PolygonRegion(v, Qt::WindingFill), left, top, right, bottom);
}

bool TPolygon::TrackCursor(QPainter*, int x, int y, int& cursor) {
  Rect work;
  // The cursor changes well outside the shape: with thickness 1 the margin is 8 + 2 + 1 = 11
  // around the bounds.
  const Rect r = Grown(GetRepaintRect(work), 1);
  if (x < r.left || x > r.right || y < r.top || y > r.bottom) return false;
  cursor = kCursorMove;
  return true;
}

void TPolygon::MoveBy(int dx, int dy, bool record) {
  // The base shifts the two inherited points, and recording is off so that the move is recorded
  // once, below.
  TGraphicObject::MoveBy(dx, dy, false);
  for (auto& p : m_points)
    if (p) {
      p->x += dx;
      p->y += dy;
    }
  if (record) RecordMove(dx, dy);
}

void TPolygon::Rotate90(int cx, int cy, bool record) {
  for (auto& p : m_points)
    if (p) {
      // Each new coordinate can depend on both old ones, so the turned point is computed in full
      // before either is overwritten.
      const Point t = Turned({p->x, p->y}, cx, cy);
      p->x = t.x;
      p->y = t.y;
    }
  if (record) RecordQuarterTurn(cx, cy);
}

void TPolygon::FlipHorizontal(int cx, int cy, bool record) {
  for (auto& p : m_points)
    if (p) p->x = 2 * cx - p->x;
  if (record) RecordFlipHorizontal(cx, cy);
}

void TPolygon::FlipVertical(int cx, int cy, bool record) {
  for (auto& p : m_points)
    if (p) p->y = 2 * cy - p->y;
  if (record) RecordFlipVertical(cx, cy);
}

// Needs at least one vertex because of front(); both callers return early below two.
void TPolygon::DrawOutlineAndFill(QPainter* dc) const {
  const std::vector<Point> v = Vertices();
  QPolygon outline;
  for (const Point& p : v) outline << QPoint(p.x, p.y);
  // A polyline does not close itself, so the first vertex is added again at the end.
  outline << QPoint(v.front().x, v.front().y);
  dc->drawPolyline(outline);
  // The region is painted over the inner half of the outline.
  if (v.size() > 2 && m_bFilled)
    dc->fillPath(painting::PolygonRegion(v, Qt::WindingFill), painting::FillBrush(true, m_crFill));
}

void TPolygon::Draw(int mouseState, QPainter* dc) {
  if (Vertices().size() < 2) return;
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushKeeper keep(dc);
  dc->setPen(m_bSelected ? painting::DottedPen(m_nThickness, m_crColor)
                         : painting::SolidPen(m_nThickness, m_crColor));
  dc->setBrush(painting::FillBrush(m_bFilled != 0, m_crFill));
  DrawOutlineAndFill(dc);
}

void TPolygon::DrawSelected(QPainter* dc) {
  if (Vertices().size() < 2) return;
  painting::PenBrushKeeper keep(dc);
  dc->setPen(painting::DottedPen(1, m_crColor));
  dc->setBrush(painting::FillBrush(m_bFilled != 0, m_crFill));
  DrawOutlineAndFill(dc);
  // The handles get a black pen and no brush, and come last so that the shape does not cover them.
  // They mark the corners of the bounding box, not the vertices.
  dc->setBrush(Qt::NoBrush);
  dc->setPen(painting::StockBlackPen());
  Rect work;
  const Rect r = GetBounds(work);
  painting::DrawHandle(dc, r.left, r.top);
  painting::DrawHandle(dc, r.right, r.top);
  painting::DrawHandle(dc, r.left, r.bottom);
  painting::DrawHandle(dc, r.right, r.bottom);
}

void TPolygon::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  Rect work;
  InvalidateLogical(view, dc, GetRepaintRect(work), erase);
}

}  // namespace glyfedx
