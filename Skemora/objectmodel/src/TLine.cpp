/*
 * Draws, hit-tests, transforms and prints a straight segment held as two endpoints, point1_ and
 * point2_. Bounds are worked out from those points on demand, so nothing has to be refreshed after
 * a move. Body hits, rectangle tests and the cursor query may swap the two endpoints as they work,
 * so a caller must not expect their order to outlast a mouse query. The mark_ flag decides whether
 * the end handles take part in hit testing and which drawing path is taken.
 */
#include "skemora/TLine.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "GraphicPainting.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TLine, "TGraphicObject")

TLine::TLine(const TLine& other) : TGraphicObject(other) {
  mark_ = other.mark_;
  point1_ = other.point1_;
  point2_ = other.point2_;
}

CElementInList* TLine::Clone() const { return new TLine(*this); }

// Endpoints are compared in stored order, so (0,0)-(10,0) and (10,0)-(0,0) count as different
// lines.
bool TLine::IsEqual(const TGraphicObject& other) const {
  return other.IsLine() && CommonEqual(other) && point1_ == other.GetPoint1() &&
         point2_ == other.GetPoint2();
}

std::string TLine::WriteText() {
  char head[160];
  std::snprintf(head, sizeof head,
                "  (line (prop start (point %4d %4d)) (prop end (point %4d %4d)) ", point1_.x,
                point1_.y, point2_.x, point2_.y);
  // The head leaves the line form open, so the common properties land inside it before the last
  // parenthesis closes it.
  return head + WriteCommonProps() + ")\n";
}

void TLine::Scale(double factor) { TGraphicObject::Scale(factor); }

CPoint TLine::GetTopLeft() const {
  const CRect b = GetBounds();
  return CPoint{b.left, b.top};
}

CPoint TLine::GetBottomRight() const {
  const CRect b = GetBounds();
  return CPoint{b.right, b.bottom};
}

CRect TLine::GetBounds() const {
  return CRect{std::min(point1_.x, point2_.x), std::min(point1_.y, point2_.y),
               std::max(point1_.x, point2_.x), std::max(point1_.y, point2_.y)};
}

// The square is half-open: around x = 10 it takes 7 to 12, and 13 is already outside.
bool TLine::OnHandleSquare(const CPoint& p, int x, int y) const {
  return x >= p.x - 3 && x < p.x + 3 && y >= p.y - 3 && y < p.y + 3;
}

// Returns 1 for point1_, 4 for point2_ and 0 for none, the numbers TRectangle::MoveHandle uses for
// the same two points. Where the squares overlap, point1_ wins.
int TLine::HitTestHandle(int, int x, int y) {
  if (!mark_) return 0;
  if (OnHandleSquare(point1_, x, y)) return 1;
  if (OnHandleSquare(point2_, x, y)) return 4;
  return 0;
}

// Tests a band around the segment, built as up to two quads. The first is the segment moved up and
// down by t, the second the segment moved left and right by t. A vertical line would give the
// first quad no area and a horizontal line the second, so each is skipped in that case. For
// (0,0)-(100,0) with t = 3 only the first is tested, covering y from -3 to 3.
bool TLine::BodyHit(int x, int y, int t) {
  if (point2_.x < point1_.x) std::swap(point1_, point2_);
  if (point1_.x != point2_.x) {
    const std::vector<CPoint> quad = {{point1_.x, point1_.y - t},
                                      {point1_.x, point1_.y + t},
                                      {point2_.x, point2_.y + t},
                                      {point2_.x, point2_.y - t}};
    if (PolygonRegionContains(quad, x, y, FillRule::Alternate)) return true;
  }
  if (point2_.y < point1_.y) std::swap(point1_, point2_);
  if (point1_.y != point2_.y) {
    const std::vector<CPoint> quad = {{point1_.x - t, point1_.y},
                                      {point1_.x + t, point1_.y},
                                      {point2_.x + t, point2_.y},
                                      {point2_.x - t, point2_.y}};
    if (PolygonRegionContains(quad, x, y, FillRule::Alternate)) return true;
  }
  return false;
}

bool TLine::HitTest(int mode, int x, int y, int tolerance) {
  if (mark_ && HitTestHandle(mode, x, y) != 0) return true;
  return BodyHit(x, y, tolerance);
}

// Uses the same two bands as BodyHit with a fixed reach of 3, but builds both whatever the slope
// and fills them by the winding rule.
bool TLine::IntersectsRect(const CRect& r) {
  const int t = 3;
  if (point2_.x < point1_.x) std::swap(point1_, point2_);
  const std::vector<CPoint> horizontal = {{point1_.x, point1_.y - t},
                                          {point1_.x, point1_.y + t},
                                          {point2_.x, point2_.y + t},
                                          {point2_.x, point2_.y - t}};
  if (PolygonRegionMeetsRect(horizontal, r, FillRule::Winding)) return true;
  if (point2_.y < point1_.y) std::swap(point1_, point2_);
  const std::vector<CPoint> vertical = {{point1_.x - t, point1_.y},
                                        {point1_.x + t, point1_.y},
                                        {point2_.x + t, point2_.y},
                                        {point2_.x - t, point2_.y}};
  return PolygonRegionMeetsRect(vertical, r, FillRule::Winding);
}

bool TLine::SetHandleCursor(int, int x, int y) {
  // Ordering the ends first does not change the answer, because either handle gives the same
  // cursor.
  if (point2_.x < point1_.x) std::swap(point1_, point2_);
  if (mark_ && (OnHandleSquare(point1_, x, y) || OnHandleSquare(point2_, x, y))) {
    Graphics().cursorResource = 102;
    return true;
  }
  if (BodyHit(x, y, 3)) {
    Graphics().cursorResource = 134;
    return true;
  }
  return false;
}

// Turns each offset (dx, dy) from the centre into (-dy, dx), which is clockwise when y grows
// downwards: about (0,0), the point (10,0) goes to (0,10).
void TLine::Rotate90(int cx, int cy) {
  const int dx1 = point1_.x - cx, dy1 = point1_.y - cy;
  const int dx2 = point2_.x - cx, dy2 = point2_.y - cy;
  if (isRotateable_) {
    point1_ = CPoint{cx - dy1, cy + dx1};
    point2_ = CPoint{cx - dy2, cy + dx2};
    return;
  }
  // A line that may not rotate keeps its direction and length; only its midpoint is turned, and
  // both ends move by the same amount. About (0,0), the line (10,0)-(20,0) has midpoint (15,0),
  // which goes to (0,15), so the shift is (-15,15) and the ends become (-5,15) and (5,15).
  const int mx = (dx1 + dx2) / 2, my = (dy1 + dy2) / 2;
  const int mvx = -my - mx, mvy = mx - my;
  point1_.x += mvx;
  point1_.y += mvy;
  point2_.x += mvx;
  point2_.y += mvy;
}

// Mirrors across the diagonal through (cx, cy) by exchanging the x and y offsets; a second call
// restores the line.
void TLine::SwapAxes(int cx, int cy) {
  point1_ = CPoint{cx + (point1_.y - cy), cy + (point1_.x - cx)};
  point2_ = CPoint{cx + (point2_.y - cy), cy + (point2_.x - cx)};
}

void TLine::FlipVertical(int, int cy) {
  point1_.y = 2 * cy - point1_.y;
  point2_.y = 2 * cy - point2_.y;
}

void TLine::FlipHorizontal(int cx, int) {
  point1_.x = 2 * cx - point1_.x;
  point2_.x = 2 * cx - point2_.x;
}

void TLine::Draw(int mode, QPainter* dc) {
  if (!dc) return;
  // Only mode 0 shows handles. A marked line in another mode is drawn dotted with width 1 instead
  // of its own thickness.
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(mark_ ? painting::MakePen(painting::PenStyle::Dot, 1, color_)
                   : painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  if (mode != 5) dc->setBrushOrigin(dc->transform().map(QPoint(0, 0)));
  painting::DrawLine(dc, point1_.x, point1_.y, point2_.x, point2_.y);
}

void TLine::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  // The drag outline returns before visible_ is looked at, so that flag affects only the normal
  // path below.
  if (mark_ && mode == 4) {
    DrawDragOutline(dc, zoom, ox, oy);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, ScaledPenWidth(penMode), color_));
  if (visible_)
    painting::DrawLine(dc, MapCoord(point1_.x, ox, zoom), MapCoord(point1_.y, oy, zoom),
                       MapCoord(point2_.x, ox, zoom), MapCoord(point2_.y, oy, zoom));
}

void TLine::DrawSelected(QPainter* dc) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  painting::DrawLine(dc, point1_.x, point1_.y, point2_.x, point2_.y);
  // Handles are painted after the line so that they lie on top of its ends.
  DrawHandleSquare(dc, point1_.x, point1_.y);
  DrawHandleSquare(dc, point2_.x, point2_.y);
}

void TLine::DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::DashDot, 1, 0));
  painting::DrawLine(dc, MapCoord(point1_.x, ox, zoom), MapCoord(point1_.y, oy, zoom),
                     MapCoord(point2_.x, ox, zoom), MapCoord(point2_.y, oy, zoom));
}

void TLine::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  if (!window) return;
  // The dirty area must cover the pen as well as the bare segment. With thickness 1 and scale 1,
  // bounds from 10 to 50 grow to 7 on the left and 52 on the right.
  const double p = thickness_ * Graphics().drawingScale;
  const CRect b = GetBounds();
  CRect r{TruncToInt(b.left - 2 - p), TruncToInt(b.top - 2 - p), TruncToInt(b.right + 1 + p),
          TruncToInt(b.bottom + 1 + p)};
  if (dc) {
    // Mapping the origin yields only the painter's translation; any zoom in the transform is not
    // applied to the rectangle.
    const QPointF shift = dc->transform().map(QPointF(0, 0));
    r.left += TruncToInt(shift.x());
    r.right += TruncToInt(shift.x());
    r.top += TruncToInt(shift.y());
    r.bottom += TruncToInt(shift.y());
  }
  window->InvalidateRect(r, erase);
}

}  // namespace skemora
