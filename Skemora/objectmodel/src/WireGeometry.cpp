/*
 * Integer geometry for wiring: point and rectangle helpers, tests of points and segments against
 * lines, and rounding of positions to a grid. The point tests build on one another: the strict
 * inside test calls the inclusive segment test, which filters by bounding box before asking the
 * line test. Slopes are compared as 64-bit cross products, so no division or rounding enters the
 * answer. No state is kept between calls, and a grid step of zero or less means no snapping.
 */
#include "skemora/WireGeometry.h"

#include <algorithm>
#include <cmath>

#include "skemora/CSegment.h"
#include "skemora/CVertex.h"

namespace skemora {

namespace {

using i64 = std::int64_t;

// step x trunc(c / step + 0.5), the rounding of the limiting snaps.
std::int32_t SnapHalfUp(std::int32_t c, int step) {
  // Truncation goes toward zero, so halves go up only for c >= 0: with step 10, 15 gives 20 and 14
  // gives 10, but -14 gives trunc(-0.9) = 0. The step must not be 0; callers test it first.
  return static_cast<std::int32_t>(step * std::trunc(static_cast<double>(c) / step + 0.5));
}

std::int32_t Limit(std::int32_t c, std::int32_t limit) {
  if (c > limit) return limit;
  if (c < 0) return 0;
  return c;
}

}  // namespace

bool SamePoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return x1 == x2 && y1 == y2;
}

bool PointEquals(const CPoint& point, std::int32_t x, std::int32_t y) {
  return point.x == x && point.y == y;
}

void MakePoint(CPoint& out, std::int32_t x, std::int32_t y) { out = CPoint{x, y}; }

void MakeNormalizedRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        CRect& out) {
  out = CRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

CRect OffsetRectCopyNegated(const CRect& rect, std::int32_t dx, std::int32_t dy) {
  return CRect{rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy};
}

CRect OffsetRectCopy(const CRect& rect, std::int32_t dx, std::int32_t dy) {
  return CRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

CRect GrowRectBy4(const CRect& rect) {
  return CRect{rect.left - 4, rect.top - 4, rect.right + 4, rect.bottom + 4};
}

bool PointOnLine(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2) {
  if (SamePoint(px, py, x1, y1) || SamePoint(px, py, x2, y2)) return true;
  // Slanted line: the slopes from end 2 to the point and to end 1 are compared cross-multiplied.
  // For (2,1) on (0,0)-(4,2) both sides are 4.
  if (x1 != x2 && y1 != y2)
    return (i64{px} - x2) * (i64{y1} - y2) == (i64{py} - y2) * (i64{x1} - x2);
  if (y1 == y2 && x1 != x2) return py == y1;
  if (x1 == x2 && y1 != y2) return px == x1;
  return false;  // both ends at one point
}

bool PointOnSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2) {
  CRect r;
  MakeNormalizedRect(x1, y1, x2, y2, r);
  // PointOnLine accepts the endless line, so this inclusive box test is what confines the answer
  // to the segment.
  if (px < r.left || px > r.right || py < r.top || py > r.bottom) return false;
  return PointOnLine(px, py, x1, y1, x2, y2);
}

bool PointInsideSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2) {
  return PointOnSegment(px, py, x1, y1, x2, y2) && !SamePoint(px, py, x1, y1) &&
         !SamePoint(px, py, x2, y2);
}

bool SegmentsCollinear(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                       std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2) {
  // Equal directions first, then one end of a must lie on b's line. Overlap is not required:
  // (0,0)-(1,0) and (5,0)-(6,0) pass.
  if ((i64{bx1} - bx2) * (i64{ay1} - ay2) != (i64{by1} - by2) * (i64{ax1} - ax2)) return false;
  return PointOnLine(ax1, ay1, bx1, by1, bx2, by2);
}

bool SegmentsParallel(const CSegment& a, const CSegment& b) {
  const CVertex* a0 = a.GetVertex(0);
  const CVertex* a1 = a.GetVertex(1);
  const CVertex* b0 = b.GetVertex(0);
  const CVertex* b1 = b.GetVertex(1);
  if (!a0 || !a1 || !b0 || !b1) return false;
  // A segment of zero length makes both products 0 and so counts as parallel to any other.
  return (i64{a0->GetY()} - a1->GetY()) * (i64{b0->GetX()} - b1->GetX()) ==
         (i64{b0->GetY()} - b1->GetY()) * (i64{a0->GetX()} - a1->GetX());
}

CVertex* GetOtherVertex(const CVertex* vertex, const CSegment& segment) {
  // The vertex must be an end of the segment; for a stranger the result is simply end 0.
  return segment.GetVertex(0) == vertex ? segment.GetVertex(1) : segment.GetVertex(0);
}

CPoint SnapToGrid(std::int32_t x, std::int32_t y, int step) {
  if (step <= 0) return CPoint{x, y};
  auto snap = [step](std::int32_t c) {
    const double q = static_cast<double>(c) / step;
    // Halves go away from zero on both sides: with step 10, 15 gives 20 and -15 gives -20, where
    // SnapHalfUp would give -10.
    return static_cast<std::int32_t>(step * std::trunc(c <= 0 ? q - 0.5 : q + 0.5));
  };
  return CPoint{snap(x), snap(y)};
}

CPoint LimitAndSnapPoint(std::int32_t x, std::int32_t y, int step, std::int32_t limit) {
  x = Limit(x, limit);
  y = Limit(y, limit);
  if (step <= 0) return CPoint{x, y};
  return CPoint{SnapHalfUp(x, step), SnapHalfUp(y, step)};
}

CPoint ClampAndSnapPoint(const CRect& client, std::int32_t x, std::int32_t y, bool snap, int step,
                         std::int32_t limit) {
  // std::clamp needs its lower bound first, and the rectangle may come with its edges swapped.
  y = std::clamp(y, std::min(client.top, client.bottom), std::max(client.top, client.bottom));
  x = std::clamp(x, std::min(client.left, client.right), std::max(client.left, client.right));
  if (snap && step > 0) {
    y = SnapHalfUp(y, step);
    // Rounding can step over the edge: with bottom 107 and step 10, y = 107 rounds to 110 and is
    // taken back to 100.
    if (y > client.bottom)
      y -= step;
    else if (y < client.top)
      y += step;
    x = SnapHalfUp(x, step);
    if (x > client.right)
      x -= step;
    else if (x < client.left)
      x += step;
  }
  // Limited after snapping, so the limit wins over the grid.
  return CPoint{Limit(x, limit), Limit(y, limit)};
}

}  // namespace skemora
