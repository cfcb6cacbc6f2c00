/*
 * Answers hit tests for polygons, ellipses and boxes on a pixel grid. A pixel counts as covered
 * when its centre, half a unit right of and below its integer corner, lies in the shape. The
 * rectangle tests therefore work on the box spanned by the outermost pixel centres, not on the
 * rectangle's own edges. Rectangles may arrive with swapped sides, as each is normalized before
 * its sides are compared. Nothing is kept between calls.
 */
#include "skemora/GraphicRegions.h"

#include <algorithm>

namespace skemora {

CRect NormalizedRect(const CRect& r) {
  return CRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

namespace {

// Whether the continuous point lies inside the outline.
bool Inside(const std::vector<CPoint>& outline, double px, double py, FillRule rule) {
  const std::size_t n = outline.size();
  // Fewer than three vertices enclose no area.
  if (n < 3) return false;
  int crossings = 0;
  int winding = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x1 = outline[i].x, y1 = outline[i].y;
    const double x2 = outline[(i + 1) % n].x, y2 = outline[(i + 1) % n].y;
    // Only edges with one end at or above py and the other below it count. A vertex shared by two
    // edges is thus not counted twice, and horizontal edges drop out, which keeps y2 - y1 from
    // being zero in the division.
    if ((y1 <= py) == (y2 <= py)) continue;
    const double xAt = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
    // The ray runs to the right, so crossings at or left of the point are ignored.
    if (xAt <= px) continue;
    ++crossings;
    winding += y2 > y1 ? 1 : -1;
  }
  // In a star whose centre is circled twice, the centre has two crossings and winding 2: outside
  // under Alternate, inside under the other rule.
  return rule == FillRule::Alternate ? (crossings % 2) != 0 : winding != 0;
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                   double dy) {
  const double d1 = Cross(cx, cy, dx, dy, ax, ay);
  const double d2 = Cross(cx, cy, dx, dy, bx, by);
  const double d3 = Cross(ax, ay, bx, by, cx, cy);
  const double d4 = Cross(ax, ay, bx, by, dx, dy);
  // Each segment's ends must lie on different sides of the other's line, or on it. For collinear
  // segments all four products are zero, and the overlap of the extents decides alone.
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
         ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) && std::max(ax, bx) >= std::min(cx, dx) &&
         std::max(cx, dx) >= std::min(ax, bx) && std::max(ay, by) >= std::min(cy, dy) &&
         std::max(cy, dy) >= std::min(ay, by);
}

}  // namespace

bool PolygonRegionContains(const std::vector<CPoint>& outline, int x, int y, FillRule rule) {
  return Inside(outline, x + 0.5, y + 0.5, rule);
}

bool PolygonRegionMeetsRect(const std::vector<CPoint>& outline, const CRect& rect, FillRule rule) {
  const CRect r = NormalizedRect(rect);
  if (r.left >= r.right || r.top >= r.bottom || outline.size() < 3) return false;
  // The box of the pixel centres of r.
  const double l = r.left + 0.5, t = r.top + 0.5, rt = r.right - 0.5, b = r.bottom - 0.5;
  // A corner centre inside the outline settles it; this also finds a rectangle lying wholly within
  // the polygon.
  if (Inside(outline, l, t, rule) || Inside(outline, rt, t, rule) || Inside(outline, l, b, rule) ||
      Inside(outline, rt, b, rule))
    return true;
  // Finds a polygon lying wholly within the rectangle, which has no corner inside and no crossing
  // edge.
  for (const CPoint& p : outline)
    if (p.x >= l && p.x <= rt && p.y >= t && p.y <= b) return true;
  const double box[4][2] = {{l, t}, {rt, t}, {rt, b}, {l, b}};
  const std::size_t n = outline.size();
  // What remains is an edge passing through the box with both ends outside, such as a thin sliver
  // across it.
  for (std::size_t i = 0; i < n; ++i) {
    const CPoint& p = outline[i];
    const CPoint& q = outline[(i + 1) % n];
    for (int k = 0; k < 4; ++k)
      if (SegmentsCross(p.x, p.y, q.x, q.y, box[k][0], box[k][1], box[(k + 1) % 4][0],
                        box[(k + 1) % 4][1]))
        return true;
  }
  return false;
}

namespace {

bool InEllipse(const CRect& bounds, double px, double py) {
  const CRect r = NormalizedRect(bounds);
  const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
  // A flat ellipse contains nothing, and the divisions below need nonzero half axes.
  if (a <= 0 || b <= 0) return false;
  const double u = (px - (r.left + a)) / a, v = (py - (r.top + b)) / b;
  return u * u + v * v <= 1.0;
}

}  // namespace

bool EllipseRegionContains(const CRect& bounds, int x, int y) {
  return InEllipse(bounds, x + 0.5, y + 0.5);
}

bool EllipseRegionMeetsRect(const CRect& bounds, const CRect& rect) {
  const CRect r = NormalizedRect(rect);
  if (r.left >= r.right || r.top >= r.bottom) return false;
  const CRect e = NormalizedRect(bounds);
  const double cx = (e.left + e.right) / 2.0, cy = (e.top + e.bottom) / 2.0;
  // The pixel centre of r nearest the ellipse's centre decides (the ellipse is convex and
  // axis-aligned).
  const double qx = std::clamp(cx, r.left + 0.5, r.right - 0.5);
  // For rows 10 to 20 and a centre at y = 3, the nearest pixel centre is 10.5.
  const double qy = std::clamp(cy, r.top + 0.5, r.bottom - 0.5);
  return InEllipse(e, qx, qy);
}

bool BoxRegionMeetsRect(const CRect& box, const CRect& rect) {
  const CRect a = NormalizedRect(box), b = NormalizedRect(rect);
  // Strict comparison: boxes that only share an edge do not meet, and an empty box meets nothing.
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace skemora
