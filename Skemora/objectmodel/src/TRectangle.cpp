/*
 * Implements a rectangle, and an ellipse derived from it that shares its box, fill and handles.
 * bounds_ is what gets drawn, tested and stored. Handle drags, turns and flips write the two
 * corner points first and then rebuild bounds_ from them through BoundsFromPoints. The ellipse
 * mostly forwards to the rectangle, whose DrawShape asks Elliptic which outline to paint, and
 * replaces the region tests with elliptic ones.
 */
#include "skemora/TRectangle.h"

#include <algorithm>
#include <cstdio>

#include "GraphicPainting.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TRectangle, "TGraphicObject")
SKEMORA_IMPLEMENT_CLASS(TEllipse, "TRectangle")

namespace {

// Search order for handles. On a small box the squares overlap and the first match wins, so the
// corners come before the edge middles: for a box from (0,0) to (4,4), the position (0,0) lies in
// both 1 and 5 and gives 1.
constexpr int kHandleOrder[] = {1, 2, 3, 4, 5, 8, 6, 7};

void ReadBounds(platform::Archive& ar, CRect& r) {
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
}

void WriteBounds(platform::Archive& ar, const CRect& r) {
  ar.WriteLong(r.left);
  ar.WriteLong(r.top);
  ar.WriteLong(r.right);
  ar.WriteLong(r.bottom);
}

// Returns a form that is still open; the callers append the common properties and the closing
// parenthesis.
std::string BoxText(const char* keyword, const CRect& b) {
  char head[160];
  std::snprintf(head, sizeof head, "  (%s (prop bounds (rectangle  %4d %4d %4d %4d)) ", keyword,
                b.left, b.top, b.right, b.bottom);
  return head;
}

}  // namespace

// The corners are stored as given, even if left exceeds right; Invalidate puts them in order
// later.
TRectangle::TRectangle(int left, int top, int right, int bottom)
    : TGraphicObject(left, top, right, bottom), bounds_{left, top, right, bottom} {
  isFilled_ = 0;
  mark_ = 0;
}

TRectangle::TRectangle(const TRectangle& other) : TGraphicObject(other) {
  bounds_ = other.bounds_;
  isFilled_ = other.isFilled_;
  fillColor_ = other.fillColor_;
}

CElementInList* TRectangle::Clone() const { return new TRectangle(*this); }
// Needs its own version, because the inherited one would create a TRectangle.
CElementInList* TEllipse::Clone() const { return new TEllipse(*this); }

void TRectangle::Serialize(platform::Archive& ar) {
  TGraphicObject::Serialize(ar);
  if (ar.IsStoring())
    WriteBounds(ar, bounds_);
  else
    ReadBounds(ar, bounds_);
}

// The box appears twice in an ellipse record, once from the rectangle part and once here, and the
// second is the one that stays after loading. Dropping either copy would shift everything read
// after it.
void TEllipse::Serialize(platform::Archive& ar) {
  TRectangle::Serialize(ar);
  if (ar.IsStoring())
    WriteBounds(ar, bounds_);
  else
    ReadBounds(ar, bounds_);
}

bool TRectangle::IsEqual(const TGraphicObject& other) const {
  return other.IsRectangle() && CommonEqual(other) && bounds_ == other.GetBounds();
}

bool TEllipse::IsEqual(const TGraphicObject& other) const {
  return other.IsEllipse() && CommonEqual(other) && bounds_ == other.GetBounds();
}

std::string TRectangle::WriteText() {
  return BoxText("rectObject", bounds_) + WriteCommonProps() + ")\n";
}

std::string TEllipse::WriteText() {
  return BoxText("ellipse", bounds_) + WriteCommonProps() + ")\n";
}

void TRectangle::SetFill(ColorRef color, bool filled) {
  fillColor_ = color;
  isFilled_ = filled ? 1 : 0;
}

// Scales the size and leaves the top-left corner fixed: left 10 and right 30 with factor 1.5 give
// right 10 + 30 = 40.
void TRectangle::Scale(double factor) {
  bounds_.right = bounds_.left + TruncToInt(factor * (bounds_.right - bounds_.left));
  bounds_.bottom = bounds_.top + TruncToInt(factor * (bounds_.bottom - bounds_.top));
}

// Only bounds_ is put in order; the points keep their places. With point1_.x = 50 and point2_.x =
// 20 the box runs from 20 to 50, so a handle dragged past the opposite side goes on moving the
// same point.
void TRectangle::BoundsFromPoints() {
  bounds_ = NormalizedRect(CRect{point1_.x, point1_.y, point2_.x, point2_.y});
}

void TRectangle::Offset(int dx, int dy) {
  // bounds_ belongs to this class, so the base call cannot move it and it is shifted separately
  // below.
  TGraphicObject::Offset(dx, dy);
  bounds_.left += dx;
  bounds_.right += dx;
  bounds_.top += dy;
  bounds_.bottom += dy;
}

// Handles 1 to 4 are the corners top-left, top-right, bottom-left and bottom-right; 5 to 8 are the
// middles of the top, bottom, left and right edges, as in HandlePlace. A corner changes two
// coordinates and an edge one. An unknown number moves nothing, yet bounds_ is still rebuilt from
// the points.
void TRectangle::MoveHandle(int dx, int dy, int handle) {
  switch (handle) {
    case 1:
      point1_.x += dx;
      point1_.y += dy;
      break;
    case 2:
      point1_.y += dy;
      point2_.x += dx;
      break;
    case 3:
      point1_.x += dx;
      point2_.y += dy;
      break;
    case 4:
      point2_.x += dx;
      point2_.y += dy;
      break;
    case 5:
      point1_.y += dy;
      break;
    case 6:
      point2_.y += dy;
      break;
    case 7:
      point1_.x += dx;
      break;
    case 8:
      point2_.x += dx;
      break;
    default:
      break;
  }
  BoundsFromPoints();
}

void TRectangle::Rotate90(int cx, int cy) {
  // Grows by 900 per quarter turn and is not wrapped here, so four turns add 3600.
  rotation_ += 900;
  // The turn starts from bounds_, not from the current points. About (0,0), the box 0,0,20,10
  // gives the points (0,0) and (-10,20), so bounds_ becomes -10,0,0,20 and width and height have
  // changed places.
  const CRect b = bounds_;
  point1_ = CPoint{cx - (b.top - cy), cy + (b.left - cx)};
  point2_ = CPoint{cx - (b.bottom - cy), cy + (b.right - cx)};
  BoundsFromPoints();
}

void TRectangle::SwapAxes(int cx, int cy) {
  const CRect b = bounds_;
  point1_ = CPoint{cx + (b.top - cy), cy + (b.left - cx)};
  point2_ = CPoint{cx + (b.bottom - cy), cy + (b.right - cx)};
  BoundsFromPoints();
}

void TRectangle::FlipVertical(int, int cy) {
  const CRect b = bounds_;
  point1_ = CPoint{b.left, 2 * cy - b.top};
  point2_ = CPoint{b.right, 2 * cy - b.bottom};
  BoundsFromPoints();
}

void TRectangle::FlipHorizontal(int cx, int) {
  const CRect b = bounds_;
  point1_ = CPoint{2 * cx - b.left, b.top};
  point2_ = CPoint{2 * cx - b.right, b.bottom};
  BoundsFromPoints();
}

void TRectangle::ConvertImported(int dx, int dy) {
  TGraphicObject::ConvertImported(dx, dy);
  const CPoint tl = ConvertImportedPoint(CPoint{bounds_.left, bounds_.top}, dx, dy);
  const CPoint br = ConvertImportedPoint(CPoint{bounds_.right, bounds_.bottom}, dx, dy);
  bounds_ = CRect{tl.x, tl.y, br.x, br.y};
}

// Handle 8 is covered by the default case, so an unknown number also gives the middle of the right
// edge.
CPoint TRectangle::HandlePlace(int handle) const {
  const CRect& b = bounds_;
  const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
  switch (handle) {
    case 1:
      return {b.left, b.top};
    case 2:
      return {b.right, b.top};
    case 3:
      return {b.left, b.bottom};
    case 4:
      return {b.right, b.bottom};
    case 5:
      return {mx, b.top};
    case 6:
      return {mx, b.bottom};
    case 7:
      return {b.left, my};
    default:
      return {b.right, my};
  }
}

// Without a mark no handle can be found, and 0 stands for none, which lets callers use the result
// as a condition.
int TRectangle::FindHandle(int x, int y) const {
  if (!mark_) return 0;
  for (int h : kHandleOrder) {
    const CPoint p = HandlePlace(h);
    if (x >= p.x - 3 && x < p.x + 3 && y >= p.y - 3 && y < p.y + 3) return h;
  }
  return 0;
}

int TRectangle::HitTestHandle(int, int x, int y) { return FindHandle(x, y); }

// Handles are tested first because their squares reach further out than the one-unit margin around
// the box. The inside counts as a hit even when the box is not filled.
bool TRectangle::HitTest(int mode, int x, int y, int) {
  if (HitTestHandle(mode, x, y) != 0) return true;
  return x >= bounds_.left - 1 && x <= bounds_.right + 1 && y >= bounds_.top - 1 &&
         y <= bounds_.bottom + 1;
}

bool TEllipse::HitTest(int, int x, int y, int) { return EllipseRegionContains(bounds_, x, y); }

bool TRectangle::IntersectsRect(const CRect& r) { return BoxRegionMeetsRect(bounds_, r); }
bool TEllipse::IntersectsRect(const CRect& r) { return EllipseRegionMeetsRect(bounds_, r); }

namespace {

// Opposite handles share a cursor because they resize along the same direction; 7 and 8 fall to
// the default.
int HandleCursor(int handle) {
  switch (handle) {
    case 1:
    case 4:
      return 116;
    case 2:
    case 3:
      return 117;
    case 5:
    case 6:
      return 118;
    default:
      return 107;
  }
}

}  // namespace

bool TRectangle::SetHandleCursor(int, int x, int y) {
  // Handles go before the body, since their squares overlap it and would otherwise show the body's
  // cursor. When nothing is hit, the cursor setting is left alone.
  if (const int h = FindHandle(x, y)) {
    Graphics().cursorResource = HandleCursor(h);
    return true;
  }
  if (x >= bounds_.left - 1 && x <= bounds_.right + 1 && y >= bounds_.top - 1 &&
      y <= bounds_.bottom + 1) {
    Graphics().cursorResource = 134;
    return true;
  }
  return false;
}

bool TEllipse::SetHandleCursor(int, int x, int y) {
  if (const int h = FindHandle(x, y)) {
    Graphics().cursorResource = HandleCursor(h);
    return true;
  }
  if (EllipseRegionContains(bounds_, x, y)) {
    Graphics().cursorResource = 134;
    return true;
  }
  return false;
}

void TRectangle::DrawShape(QPainter* dc, const CRect& r) const {
  if (Elliptic())
    painting::DrawEllipseBox(dc, r);
  else
    painting::DrawBox(dc, r);
}

// Each edge is mapped on its own instead of scaling the width, so shapes that share a coordinate
// still meet after zooming.
CRect TRectangle::MappedBounds(double zoom, int ox, int oy) const {
  return CRect{MapCoord(bounds_.left, ox, zoom), MapCoord(bounds_.top, oy, zoom),
               MapCoord(bounds_.right, ox, zoom), MapCoord(bounds_.bottom, oy, zoom)};
}

void TRectangle::Draw(int mode, QPainter* dc) {
  if (!dc) return;
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(mark_ ? painting::MakePen(painting::PenStyle::Dot, thickness_, color_)
                   : painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  DrawShape(dc, bounds_);
}

void TEllipse::Draw(int mode, QPainter* dc) { TRectangle::Draw(mode, dc); }

void TRectangle::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  if (mark_ && mode == 4) {
    DrawDragOutline(dc, zoom, ox, oy);
    return;
  }
  // Must come before the brush is chosen, because a condition that is still set fills the box even
  // when isFilled_ is 0.
  ClearOrphanCondition(cond_.opPin);
  painting::PenBrushRestorer restore(dc);
  dc->setBrush(painting::FillBrush(isFilled_ != 0 || cond_.condition != 0, fillColor_));
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, ScaledPenWidth(penMode), color_));
  if (visible_) DrawShape(dc, MappedBounds(zoom, ox, oy));
}

void TEllipse::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  if (mark_ && mode == 4) {
    DrawDragOutline(dc, zoom, ox, oy);
    return;
  }
  // With the setting on, the ellipse is drawn in each mode that gets here. With it off, pen mode 3
  // draws nothing, and a marked ellipse is also left out in modes 3 and 5: pen mode 1 with mode 5
  // draws it only when unmarked.
  const bool draws = Graphics().showEllipsesWhileDragging ||
                     (penMode != 3 && ((mode != 3 && mode != 5) || !mark_));
  if (!draws) return;
  ClearOrphanCondition(cond_.condPin);
  painting::PenBrushRestorer restore(dc);
  dc->setBrush(painting::FillBrush(isFilled_ != 0 || cond_.condition != 0, fillColor_));
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, ScaledPenWidth(penMode), color_));
  if (visible_) DrawShape(dc, MappedBounds(zoom, ox, oy));
}

void TRectangle::DrawSelected(QPainter* dc) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  DrawShape(dc, bounds_);
  dc->setPen(QPen(Qt::black, 0));
  // The corners are numbered 1 to 4, so stopping at 4 gives an ellipse corner handles only.
  // Renumbering HandlePlace would break this.
  const int handles = Elliptic() ? 4 : 8;
  for (int h = 1; h <= handles; ++h) {
    const CPoint p = HandlePlace(h);
    DrawHandleSquare(dc, p.x, p.y);
  }
}

void TEllipse::DrawSelected(QPainter* dc) { TRectangle::DrawSelected(dc); }

void TRectangle::DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::DashDot, 1, 0));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  DrawShape(dc, MappedBounds(zoom, ox, oy));
}

void TEllipse::DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) {
  TRectangle::DrawDragOutline(dc, zoom, ox, oy);
}

void TRectangle::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  // The box is put in order even when there is no window, so this call can change bounds_ without
  // repainting.
  bounds_ = NormalizedRect(bounds_);
  if (!window) return;
  // The margin covers the handle squares, which reach 3 units out, plus the pen. With thickness 2
  // and scale 1, edges at 100 and 200 become 95 and 205.
  const double p = thickness_ * Graphics().drawingScale;
  const CRect r{TruncToInt(bounds_.left - 3 - p), TruncToInt(bounds_.top - 3 - p),
                TruncToInt(bounds_.right + 3 + p), TruncToInt(bounds_.bottom + 3 + p)};
  window->InvalidateRect(ToDevice(dc, r), erase);
}

}  // namespace skemora
