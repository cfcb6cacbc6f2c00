/*
 * Implements a polygon as a list of separately owned points, along with its drawing, hit testing,
 * transforms and storage. The list may contain empty slots, so loops check each pointer, and
 * geometry goes through Vertices or MappedVertices, which leave the gaps out. Transforms change
 * the points in place, and bounds are computed afresh from them. Drawing and region tests give up
 * when the list has fewer than two slots.
 */
#include "skemora/TPolygon.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_set>

#include "GraphicPainting.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPoint, "CObject")
SKEMORA_IMPLEMENT_CLASS(TPolygon, "TGraphicObject")

void TPoint::Serialize(platform::Archive& ar) {
  // Both branches must list the fields in the same order. polyID is the only one stored as a
  // short.
  if (ar.IsStoring()) {
    ar.WriteLong(x);
    ar.WriteLong(y);
    ar.WriteShort(polyID);
    ar.WriteLong(reserved);
    return;
  }
  x = ar.ReadLong();
  y = ar.ReadLong();
  polyID = ar.ReadShort();
  reserved = ar.ReadLong();
}

TPolygon::TPolygon(const TPolygon& other) : TGraphicObject(other) {
  isFilled_ = other.isFilled_;
  fillColor_ = other.fillColor_;
  points_.reserve(other.points_.size());
  // Each point is duplicated, since two polygons cannot share a unique_ptr. Empty slots are copied
  // as empty, so indexes still match the original.
  for (const auto& p : other.points_) points_.push_back(p ? std::make_unique<TPoint>(*p) : nullptr);
}

TPolygon::~TPolygon() = default;

CElementInList* TPolygon::Clone() const { return new TPolygon(*this); }

void TPolygon::Serialize(platform::Archive& ar) {
  TGraphicObject::Serialize(ar);
  if (ar.IsStoring()) {
    std::vector<const platform::ArchiveObject*> objects;
    for (const auto& p : points_) objects.push_back(p.get());
    ar.WriteObjectArray(objects);
    ar.WriteDword(fillColor_);
    return;
  }
  // Points from before the load are dropped first; otherwise the stored ones would be added behind
  // them.
  points_.clear();
  // A point is owned by one polygon: a back-reference to a point read before is refused.
  std::unordered_set<const platform::ArchiveObject*> seen;
  ar.ReadObjectArray(&TPoint::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    // A null object is not refused by this test, which is how an empty slot can enter the list.
    if (object && !isNew) {
      ar.ReturnReference(object);
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadIndex,
                                   "polygon point stored twice", ar.Position());
    }
    ar.Claim(object);
    points_.emplace_back(static_cast<TPoint*>(object));
  });
  fillColor_ = ar.ReadDword();
}

// Skips a point equal to the last one, so (0,0), (0,0), (5,0) leaves two points. Only the last is
// compared, so a closing point that repeats the first is kept.
void TPolygon::AddPoint(int x, int y) {
  if (!points_.empty() && points_.back() && points_.back()->x == x && points_.back()->y == y)
    return;
  points_.push_back(std::make_unique<TPoint>(x, y));
}

// The result can be shorter than points_, so its indexes need not match.
std::vector<CPoint> TPolygon::Vertices() const {
  std::vector<CPoint> out;
  out.reserve(points_.size());
  for (const auto& p : points_)
    if (p) out.push_back(CPoint{p->x, p->y});
  return out;
}

std::vector<CPoint> TPolygon::MappedVertices(double zoom, int ox, int oy) const {
  std::vector<CPoint> out = Vertices();
  for (CPoint& p : out) p = CPoint{MapCoord(p.x, ox, zoom), MapCoord(p.y, oy, zoom)};
  return out;
}

// Points are compared slot by slot, so the same outline started from another corner is unequal. An
// empty slot on either side matches whatever the other holds. The cast below relies on the
// IsPolygon test coming first.
bool TPolygon::IsEqual(const TGraphicObject& other) const {
  if (!other.IsPolygon() || !CommonEqual(other)) return false;
  const auto& theirs = static_cast<const TPolygon&>(other).points_;
  if (theirs.size() != points_.size()) return false;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!points_[i] || !theirs[i]) continue;
    if (points_[i]->x != theirs[i]->x || points_[i]->y != theirs[i]->y) return false;
  }
  return true;
}

std::string TPolygon::WriteText() {
  std::string out = "  (polygon (pointlist ";
  char buffer[64];
  for (const auto& p : points_) {
    if (!p) continue;
    std::snprintf(buffer, sizeof buffer, " (point %d %d)", p->x, p->y);
    out += buffer;
  }
  out += ") ";
  out += WriteCommonProps();
  out += ")\n";
  return out;
}

// Scales about the origin, so the polygon moves as well as grows: with factor 2, (10,20) goes to
// (20,40). TRectangle::Scale instead keeps its top-left corner in place.
void TPolygon::Scale(double factor) {
  for (auto& p : points_) {
    if (!p) continue;
    p->x = TruncToInt(p->x * factor);
    p->y = TruncToInt(p->y * factor);
  }
}

CRect TPolygon::GetBounds() const {
  // Starting from an inverted box lets the first point set all four edges. With no points it is
  // returned inverted, left at INT_MAX and right at -INT_MAX, and subtracting those to get a width
  // would overflow.
  CRect r{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (const auto& p : points_) {
    if (!p) continue;
    r.left = std::min(r.left, p->x);
    r.top = std::min(r.top, p->y);
    r.right = std::max(r.right, p->x);
    r.bottom = std::max(r.bottom, p->y);
  }
  return r;
}

CPoint TPolygon::GetTopLeft() const {
  const CRect b = GetBounds();
  return CPoint{b.left, b.top};
}

CPoint TPolygon::GetBottomRight() const {
  const CRect b = GetBounds();
  return CPoint{b.right, b.bottom};
}

void TPolygon::SetFill(ColorRef color, bool filled) {
  fillColor_ = color;
  isFilled_ = filled ? 1 : 0;
}

void TPolygon::Offset(int dx, int dy) {
  TGraphicObject::Offset(dx, dy);
  for (auto& p : points_) {
    if (!p) continue;
    p->x += dx;
    p->y += dy;
  }
}

void TPolygon::Rotate90(int cx, int cy) {
  for (auto& p : points_) {
    if (!p) continue;
    // Both old coordinates are saved because x is overwritten before the new y is computed from
    // it. About (10,10), the point (15,10) goes to (10,15).
    const int x = p->x, y = p->y;
    p->x = cx - (y - cy);
    p->y = cy + (x - cx);
  }
}

void TPolygon::SwapAxes(int cx, int cy) {
  for (auto& p : points_) {
    if (!p) continue;
    const int x = p->x, y = p->y;
    p->x = cx + (y - cy);
    p->y = cy + (x - cx);
  }
}

void TPolygon::FlipVertical(int, int cy) {
  for (auto& p : points_)
    if (p) p->y = 2 * cy - p->y;
}

void TPolygon::FlipHorizontal(int cx, int) {
  for (auto& p : points_)
    if (p) p->x = 2 * cx - p->x;
}

void TPolygon::ConvertImported(int dx, int dy) {
  TGraphicObject::ConvertImported(dx, dy);
  for (auto& p : points_) {
    if (!p) continue;
    const CPoint c = ConvertImportedPoint(CPoint{p->x, p->y}, dx, dy);
    p->x = c.x;
    p->y = c.y;
  }
}

// The whole inside counts as a hit, filled or not, and the tolerance is not used. Under the
// alternate rule, an area the outline encloses twice counts as outside.
bool TPolygon::HitTest(int, int x, int y, int) {
  if (points_.size() < 2) return false;
  return PolygonRegionContains(Vertices(), x, y, FillRule::Alternate);
}

bool TPolygon::IntersectsRect(const CRect& r) {
  if (points_.size() < 2) return false;
  return PolygonRegionMeetsRect(Vertices(), r, FillRule::Winding);
}

// Uses whatever pen and brush the caller has set, so those must be in place first. Filling needs
// more than two slots, since two points enclose nothing.
void TPolygon::DrawPlain(QPainter* dc) const {
  const std::vector<CPoint> v = Vertices();
  painting::DrawOutline(dc, v);
  if (points_.size() > 2 && isFilled_) painting::FillPolygonRegion(dc, v, dc->brush());
}

void TPolygon::Draw(int mode, QPainter* dc) {
  if (!dc || points_.size() < 2) return;
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushRestorer restore(dc);
  dc->setPen(painting::MakePen(mark_ ? painting::PenStyle::Dot : painting::PenStyle::Solid,
                               thickness_, color_));
  dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
  DrawPlain(dc);
}

void TPolygon::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  if (!dc || points_.size() < 2) return;
  if (mark_ && mode == 4) {
    DrawDragOutline(dc, zoom, ox, oy);
    return;
  }
  // This has to run before cond_.condition is read below, so that the fill decision sees the state
  // it leaves behind.
  ClearOrphanCondition(cond_.opPin);
  painting::PenBrushRestorer restore(dc);
  // The brush is made as filled regardless of isFilled_, because an active condition also fills
  // the shape at the end.
  const QBrush fill = painting::FillBrush(true, fillColor_);
  dc->setBrush(fill);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, ScaledPenWidth(penMode), color_));
  if (!visible_ || points_.empty()) return;
  const std::vector<CPoint> v = MappedVertices(zoom, ox, oy);
  painting::DrawOutline(dc, v);
  if (isFilled_ || cond_.condition != 0) painting::FillPolygonRegion(dc, v, fill);
}

void TPolygon::DrawSelected(QPainter* dc) {
  // The inner block ends the first restorer's lifetime before the second one is created for the
  // handles.
  if (!dc || points_.size() < 2) return;
  {
    painting::PenBrushRestorer restore(dc);
    dc->setPen(painting::MakePen(painting::PenStyle::Dot, 1, color_));
    dc->setBrush(painting::FillBrush(isFilled_ != 0, fillColor_));
    DrawPlain(dc);
  }
  painting::PenBrushRestorer restore(dc);
  dc->setBrush(Qt::NoBrush);
  // In Qt a pen of width 0 is cosmetic: it stays one pixel wide under any transform.
  dc->setPen(QPen(Qt::black, 0));
  // Handles sit on the corners of the bounding box, not on the vertices, so a triangle shows four
  // as well.
  const CRect b = GetBounds();
  DrawHandleSquare(dc, b.left, b.top);
  DrawHandleSquare(dc, b.right, b.top);
  DrawHandleSquare(dc, b.left, b.bottom);
  DrawHandleSquare(dc, b.right, b.bottom);
}

void TPolygon::DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) {
  if (!dc || points_.size() < 2) return;
  painting::PenBrushRestorer restore(dc);
  const QBrush fill = painting::FillBrush(isFilled_ != 0, fillColor_);
  dc->setPen(painting::MakePen(painting::PenStyle::DashDot, 1, 0));
  dc->setBrush(fill);
  const std::vector<CPoint> v = MappedVertices(zoom, ox, oy);
  painting::DrawOutline(dc, v);
  if (isFilled_) painting::FillPolygonRegion(dc, v, fill);
}

void TPolygon::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  if (window) window->InvalidateRect(ToDevice(dc, GetPenBounds()), erase);
}

}  // namespace skemora
