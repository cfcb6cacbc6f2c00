#pragma once
// QPainter helpers of the symbol graphics: pens and brushes made per call and the previous
// pen and brush put back afterwards, boxes and ellipses drawn over the pixels a window
// device context would cover (right and bottom edges excluded).
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <vector>

#include "skemora/GraphicRegions.h"
#include "skemora/PointRect.h"
#include "skemora/TGraphicObject.h"

namespace skemora::painting {

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

enum class PenStyle { Solid, Dot, DashDot };

inline QPen MakePen(PenStyle style, int width, ColorRef color) {
  QPen pen(ToQColor(color));
  pen.setWidth(width <= 1 ? 0 : width);  // 0: one-pixel cosmetic pen
  pen.setStyle(style == PenStyle::Solid ? Qt::SolidLine
               : style == PenStyle::Dot ? Qt::DotLine
                                        : Qt::DashDotLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

inline QBrush FillBrush(bool filled, ColorRef fill) {
  return filled ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush);
}

// Restores pen and brush of the painter when it goes.
class PenBrushRestorer {
 public:
  explicit PenBrushRestorer(QPainter* dc) : dc_(dc), pen_(dc->pen()), brush_(dc->brush()) {}
  ~PenBrushRestorer() {
    dc_->setPen(pen_);
    dc_->setBrush(brush_);
  }
  PenBrushRestorer(const PenBrushRestorer&) = delete;
  PenBrushRestorer& operator=(const PenBrushRestorer&) = delete;

 private:
  QPainter* dc_;
  QPen pen_;
  QBrush brush_;
};

// The box from (left, top) to (right, bottom), right and bottom excluded.
inline QRect BoxRect(const CRect& r) {
  const CRect n = NormalizedRect(r);
  return QRect(n.left, n.top, std::max(0, n.right - n.left - 1), std::max(0, n.bottom - n.top - 1));
}

inline void DrawBox(QPainter* dc, const CRect& r) { dc->drawRect(BoxRect(r)); }
inline void DrawEllipseBox(QPainter* dc, const CRect& r) { dc->drawEllipse(BoxRect(r)); }

inline void DrawLine(QPainter* dc, int x1, int y1, int x2, int y2) {
  dc->drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

inline QPolygon ToQPolygon(const std::vector<CPoint>& points) {
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const CPoint& p : points) poly << QPoint(p.x, p.y);
  return poly;
}

// Move to the first vertex, a line to every vertex (the first included), back to the first.
inline void DrawOutline(QPainter* dc, const std::vector<CPoint>& points) {
  if (points.empty()) return;
  QPolygon poly = ToQPolygon(points);
  poly << QPoint(points.front().x, points.front().y);
  dc->drawPolyline(poly);
}

// Fills the polygon region (winding rule) with the brush, no outline.
inline void FillPolygonRegion(QPainter* dc, const std::vector<CPoint>& points,
                              const QBrush& brush) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addPolygon(QPolygonF(ToQPolygon(points)));
  dc->fillPath(path, brush);
}

}  // namespace skemora::painting
