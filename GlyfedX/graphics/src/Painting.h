#pragma once
// Pens, brushes, boxes and regions shared by the shapes' drawing and picking. Boxes are drawn
// over the pixels a window device context covers (right and bottom edges excluded); region
// tests sample a point at the centre of its pixel, so a band or ellipse holds the pixels a
// region of the same outline holds.
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <vector>

#include "glyfedx/Geometry.h"

namespace glyfedx::painting {

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A pen of width 1 or less is one device pixel wide whatever the zoom; wider pens are in
// logical units.
inline QPen SolidPen(int width, ColorRef color) {
  QPen pen(ToQColor(color));
  pen.setWidth(width <= 1 ? 0 : width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

inline QPen DottedPen(int width, ColorRef color) {
  QPen pen = SolidPen(width, color);
  pen.setStyle(Qt::DotLine);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

inline QPen StockBlackPen() { return SolidPen(1, 0); }

inline QBrush FillBrush(bool filled, ColorRef fill) {
  return filled ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush);
}

// Puts the painter's pen and brush back when it goes.
class PenBrushKeeper {
 public:
  explicit PenBrushKeeper(QPainter* dc) : dc_(dc), pen_(dc->pen()), brush_(dc->brush()) {}
  ~PenBrushKeeper() {
    dc_->setPen(pen_);
    dc_->setBrush(brush_);
  }
  PenBrushKeeper(const PenBrushKeeper&) = delete;
  PenBrushKeeper& operator=(const PenBrushKeeper&) = delete;

 private:
  QPainter* dc_;
  QPen pen_;
  QBrush brush_;
};

// The pixels from (left, top) to (right, bottom), right and bottom excluded.
inline QRect BoxRect(const Rect& r) {
  const Rect n = Normalized(r);
  return QRect(n.left, n.top, std::max(0, n.right - n.left - 1), std::max(0, n.bottom - n.top - 1));
}

inline void DrawBox(QPainter* dc, const Rect& r) { dc->drawRect(BoxRect(r)); }
inline void DrawEllipseBox(QPainter* dc, const Rect& r) { dc->drawEllipse(BoxRect(r)); }

// A handle square from (x - 2, y - 2) to (x + 2, y + 2), with the painter's pen and brush.
inline void DrawHandle(QPainter* dc, int x, int y) { DrawBox(dc, {x - 2, y - 2, x + 2, y + 2}); }

// (x, y) in the square of half-size half around (px, py), right and bottom edges excluded.
inline bool InHandle(int x, int y, int px, int py, int half) {
  return x >= px - half && x < px + half && y >= py - half && y < py + half;
}

inline QPainterPath PolygonRegion(const std::vector<Point>& points, Qt::FillRule rule) {
  QPolygonF poly;
  for (const Point& p : points) poly << QPointF(p.x, p.y);
  QPainterPath path;
  path.setFillRule(rule);
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

inline QPainterPath EllipseRegion(const Rect& r) {
  const Rect n = Normalized(r);
  QPainterPath path;
  path.addEllipse(QRectF(n.left, n.top, n.right - n.left, n.bottom - n.top));
  return path;
}

inline bool RegionHolds(const QPainterPath& region, int x, int y) {
  return region.contains(QPointF(x + 0.5, y + 0.5));
}

inline bool RegionMeets(const QPainterPath& region, int left, int top, int right, int bottom) {
  const Rect n = Normalized({left, top, right, bottom});
  if (n.left == n.right || n.top == n.bottom) return false;
  return region.intersects(QRectF(n.left, n.top, n.right - n.left, n.bottom - n.top));
}

// Whether two rectangle regions share a pixel; an empty rectangle meets nothing.
inline bool RectsMeet(const Rect& a, const Rect& b) {
  const Rect p = Normalized(a);
  const Rect q = Normalized(b);
  if (p.left == p.right || p.top == p.bottom || q.left == q.right || q.top == q.bottom) return false;
  return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

}  // namespace glyfedx::painting
