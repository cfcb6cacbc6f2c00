/*
 * Models an arc as a stretch of the ellipse inscribed in a box, running counter-clockwise from the
 * ray through pt3_ to the ray through pt4_. The box is held twice, as the corners pt1_ and pt2_
 * and as bounds_, so code that moves or reshapes the arc has to update both. Turns and mirrors
 * finish with ordered corners, and mirrors also swap start and end. The drawing methods choose
 * pen, brush and zoom and then meet in DrawArc, which turns the two points into angles.
 */
#include "skemora/TArc.h"

#include <cmath>
#include <cstdio>

#include "GraphicPainting.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TArc, "TGraphicObject")

namespace {

// Quarter turn that takes an offset (dx, dy) from the centre to (-dy, dx): about (10, 10), the
// point (15, 10) goes to (10, 15), which is clockwise on a screen with y down.
CPoint Turned(CPoint p, int cx, int cy) { return CPoint{cx - (p.y - cy), cy + (p.x - cx)}; }

// Zooms about (ox, oy), which itself stays put: with zoom 2 and ox 10, x 15 becomes 5 * 2 + 10 =
// 20.
CPoint Mapped(CPoint p, double zoom, int ox, int oy) {
  return CPoint{TruncToInt((p.x - ox) * zoom + ox), TruncToInt((p.y - oy) * zoom + oy)};
}

// The right and bottom edges are outside, so a box without width or height contains no point.
bool InBox(const CRect& box, int x, int y) {
  const CRect n = NormalizedRect(box);
  return x >= n.left && x < n.right && y >= n.top && y < n.bottom;
}

}  // namespace

TArc::TArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    : pt1_{x1, y1}, pt2_{x2, y2}, pt3_{x3, y3}, pt4_{x4, y4}, bounds_{x1, y1, x2, y2} {
  mark_ = 0;
}

TArc::TArc(const TArc& other)
    : TGraphicObject(other),
      pt1_(other.pt1_),
      pt2_(other.pt2_),
      pt3_(other.pt3_),
      pt4_(other.pt4_),
      bounds_(other.bounds_) {
  isFilled_ = other.isFilled_;
  fillColor_ = other.fillColor_;
}

CElementInList* TArc::Clone() const { return new TArc(*this); }

void TArc::Serialize(platform::Archive& ar) {
  TGraphicObject::Serialize(ar);
  // The order of these writes is the record layout: box, four points, fill. The reads below must
  // follow it exactly.
  if (ar.IsStoring()) {
    ar.WriteLong(bounds_.left);
    ar.WriteLong(bounds_.top);
    ar.WriteLong(bounds_.right);
    ar.WriteLong(bounds_.bottom);
    for (const CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) {
      ar.WriteLong(p->x);
      ar.WriteLong(p->y);
    }
    ar.WriteLong(isFilled_);
    ar.WriteDword(fillColor_);
    return;
  }
  bounds_.left = ar.ReadLong();
  bounds_.top = ar.ReadLong();
  bounds_.right = ar.ReadLong();
  bounds_.bottom = ar.ReadLong();
  for (CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) {
    p->x = ar.ReadLong();
    p->y = ar.ReadLong();
  }
  // The base record already carries both fill fields, and the values read here replace them. The
  // base reads the colour just for versions above 13, while this record reads it for every
  // version.
  isFilled_ = ar.ReadLong();
  fillColor_ = ar.ReadDword();
}

bool TArc::IsEqual(const TGraphicObject& other) const {
  if (!other.IsArc() || !CommonEqual(other)) return false;
  // IsArc() is the object's own answer, so the cast still checks the real type before the geometry
  // is compared.
  const auto* arc = dynamic_cast<const TArc*>(&other);
  return arc && bounds_ == arc->bounds_ && pt1_ == arc->pt1_ && pt2_ == arc->pt2_ &&
         pt3_ == arc->pt3_ && pt4_ == arc->pt4_;
}

std::string TArc::WriteText() {
  // Eight ints of up to 11 characters and about 80 characters of fixed text stay under 200, so the
  // line is not cut.
  char head[200];
  std::snprintf(head, sizeof head,
                "  (arc (prop bounds (rectangle  %4d %4d %4d %4d)) (prop pt3 (point %d %d)) (prop "
                "pt4 (point %d %d)) ",
                bounds_.left, bounds_.top, bounds_.right, bounds_.bottom, pt3_.x, pt3_.y, pt4_.x,
                pt4_.y);
  return head + WriteCommonProps() + ")\n";
}

void TArc::Scale(double f) {
  for (CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) {
    p->x = TruncToInt(p->x * f);
    p->y = TruncToInt(p->y * f);
  }
  bounds_.right = bounds_.left + TruncToInt(f * (bounds_.right - bounds_.left));
  bounds_.bottom = bounds_.top + TruncToInt(f * (bounds_.bottom - bounds_.top));
}

void TArc::ConvertImported(int dx, int dy) {
  TGraphicObject::ConvertImported(dx, dy);
  for (CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) *p = ConvertImportedPoint(*p, dx, dy);
  const CPoint tl = ConvertImportedPoint(CPoint{bounds_.left, bounds_.top}, dx, dy);
  const CPoint br = ConvertImportedPoint(CPoint{bounds_.right, bounds_.bottom}, dx, dy);
  bounds_ = CRect{tl.x, tl.y, br.x, br.y};
}

bool TArc::IntersectsRect(const CRect& r) {
  BoundsFromCorners();
  return BoxRegionMeetsRect(bounds_, r);
}

bool TArc::HitTest(int, int x, int y, int) {
  BoundsFromCorners();
  return InBox(bounds_, x, y);
}

void TArc::Offset(int dx, int dy) {
  TGraphicObject::Offset(dx, dy);
  bounds_.left += dx;
  bounds_.right += dx;
  bounds_.top += dy;
  bounds_.bottom += dy;
  for (CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) {
    p->x += dx;
    p->y += dy;
  }
}

// Makes pt1_ the top left and pt2_ the bottom right again, with bounds_ to match: corners (20, 5)
// and (10, 15) become (10, 5) and (20, 15). pt3_ and pt4_ are left alone, since they just give
// directions from the centre.
void TArc::NormalizeCorners() {
  bounds_ = NormalizedRect(CRect{pt1_.x, pt1_.y, pt2_.x, pt2_.y});
  pt1_ = CPoint{bounds_.left, bounds_.top};
  pt2_ = CPoint{bounds_.right, bounds_.bottom};
}

// A turn keeps the arc's running direction, so start and end stay in their roles, unlike in the
// flips.
void TArc::Rotate90(int cx, int cy) {
  for (CPoint* p : {&pt1_, &pt2_, &pt3_, &pt4_}) *p = Turned(*p, cx, cy);
  NormalizeCorners();
}

void TArc::FlipHorizontal(int cx, int) {
  // Mirroring is 2 * cx - x: about cx 50, x 30 goes to 70. It puts the left corner on the right,
  // which NormalizeCorners puts in order at the end.
  pt1_.x = 2 * cx - pt1_.x;
  pt2_.x = 2 * cx - pt2_.x;
  // Start and end change places, so the mirrored arc still runs counter-clockwise.
  const CPoint start = pt3_, end = pt4_;
  pt3_ = CPoint{2 * cx - end.x, end.y};
  pt4_ = CPoint{2 * cx - start.x, start.y};
  NormalizeCorners();
}

void TArc::FlipVertical(int, int cy) {
  pt1_.y = 2 * cy - pt1_.y;
  pt2_.y = 2 * cy - pt2_.y;
  // A top to bottom mirror reverses the running direction too, so the ends trade places here as
  // well.
  const CPoint start = pt3_, end = pt4_;
  pt3_ = CPoint{end.x, 2 * cy - end.y};
  pt4_ = CPoint{start.x, 2 * cy - start.y};
  NormalizeCorners();
}

void TArc::SwapAxes(int cx, int cy) {
  // The box is taken from bounds_, not from the corners as in the other transforms, so bounds_
  // must be current on entry. About (0, 0), the box (1, 2, 5, 8) gives the corners (2, 1) and (8,
  // 5).
  const CRect b = bounds_;
  pt1_ = CPoint{cx + (b.top - cy), cy + (b.left - cx)};
  pt2_ = CPoint{cx + (b.bottom - cy), cy + (b.right - cx)};
  bounds_ = NormalizedRect(CRect{pt1_.x, pt1_.y, pt2_.x, pt2_.y});
  // Start and end follow the box (a mirror about the diagonal) and change places, so the arc
  // keeps its counter-clockwise run.
  const CPoint start = pt3_, end = pt4_;
  pt3_ = CPoint{cx + (end.y - cy), cy + (end.x - cx)};
  pt4_ = CPoint{cx + (start.y - cy), cy + (start.x - cx)};
}

void TArc::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  BoundsFromCorners();
  if (!window) return;
  const int t = thickness_;
  // The margin is the pen thickness plus 3 on each side, so thickness 2 widens the area by 5.
  const CRect r{pt1_.x - t - 3, pt1_.y - t - 3, pt2_.x + t + 3, pt2_.y + t + 3};
  window->InvalidateRect(ToDevice(dc, r), erase);
}

bool TArc::SetHandleCursor(int, int x, int y) {
  BoundsFromCorners();
  // Counts the whole box with one unit of slack, not just the curve.
  if (y >= pt1_.y - 1 && y <= pt2_.y + 1 && x >= pt1_.x - 1 && x <= pt2_.x + 1) {
    Graphics().cursorResource = 134;
    return true;
  }
  return false;
}

void TArc::DrawArc(QPainter* dc, const CRect& box, CPoint start, CPoint end) {
  const CRect n = NormalizedRect(box);
  const int w = n.right - n.left, h = n.bottom - n.top;
  // Besides skipping boxes too thin to show, this keeps a and b above zero for the divisions
  // below.
  if (w <= 1 || h <= 1) return;
  const double cx = (n.left + n.right) / 2.0, cy = (n.top + n.bottom) / 2.0;
  const double a = w / 2.0, b = h / 2.0;
  // The ray through a point meets the ellipse at the parametric angle atan2(dy / b, dx / a);
  // angles count counter-clockwise on the screen (y down), as Qt's do.
  auto angleOf = [&](CPoint p) {
    // In the box (0, 0, 100, 50) the centre is (50, 25), so the point (100, 25) gives 0 degrees
    // and (50, 0) gives 90. Negative results from atan2 are moved into the range up to 360.
    const double deg = std::atan2(-(p.y - cy) / b, (p.x - cx) / a) * 180.0 / M_PI;
    return deg < 0 ? deg + 360.0 : deg;
  };
  const double from = angleOf(start);
  double span = angleOf(end) - from;
  // An arc that crosses zero also ends up here: from 350 to 10 degrees is -340, which becomes 20.
  if (span <= 0) span += 360.0;  // equal rays draw the whole ellipse
  // QPainter::drawArc takes sixteenths of a degree, so 90 degrees is passed as 1440.
  dc->drawArc(painting::BoxRect(n), static_cast<int>(std::lround(from * 16)),
              static_cast<int>(std::lround(span * 16)));
}

void TArc::Draw(int, QPainter* dc) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(mark_ ? painting::MakePen(painting::PenStyle::Dot, 1, color_)
                   : painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  DrawArc(dc, bounds_, pt3_, pt4_);
}

void TArc::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc || !visible_) return;
  if (mark_ && mode == 4) {
    DrawDragOutline(dc, zoom, ox, oy);
    return;
  }
  // Drawing changes the object here: a condition with neither an operation pin nor a parameter is
  // reset and stays reset.
  if (cond_.condition != 0 && cond_.opPin.empty() && cond_.condParam.empty()) cond_.condition = 0;
  painting::PenBrushRestorer restore(dc);
  dc->setBrush(painting::FillBrush(true, fillColor_));
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, ScaledPenWidth(penMode), color_));
  BoundsFromCorners();
  // The box and the end points go through the same mapping, so the angles DrawArc derives stay the
  // same apart from truncation.
  const CPoint tl = Mapped(CPoint{bounds_.left, bounds_.top}, zoom, ox, oy);
  const CPoint br = Mapped(CPoint{bounds_.right, bounds_.bottom}, zoom, ox, oy);
  DrawArc(dc, CRect{tl.x, tl.y, br.x, br.y}, Mapped(pt3_, zoom, ox, oy),
          Mapped(pt4_, zoom, ox, oy));
}

void TArc::DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::DashDot, 1, 0));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  const CPoint tl = Mapped(CPoint{bounds_.left, bounds_.top}, zoom, ox, oy);
  const CPoint br = Mapped(CPoint{bounds_.right, bounds_.bottom}, zoom, ox, oy);
  DrawArc(dc, CRect{tl.x, tl.y, br.x, br.y}, Mapped(pt3_, zoom, ox, oy),
          Mapped(pt4_, zoom, ox, oy));
}

}  // namespace skemora
