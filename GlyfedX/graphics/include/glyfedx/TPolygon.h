#pragma once
// A closed polygon: the outline runs through its vertices in order and back to the first.
// It has no resize handles; it moves, turns and flips as a whole. The base start and end
// points move with it but play no part in its geometry.
#include <vector>

#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

// One vertex.
class TPoint {
 public:
  TPoint() = default;
  TPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
  std::int32_t x = 0;
  std::int32_t y = 0;
  // The library editor's record of the vertex: its polygon's row [ID] (low 16 bits, set as it
  // is stored) and a word it keeps as read.
  std::int16_t m_polygonID = 0;
  std::uint32_t m_reserved = 0;
};

class TPolygon : public TGraphicObject {
 public:
  TPolygon() = default;
  // Takes the non-null points themselves (the polygon tool's clicks).
  explicit TPolygon(std::vector<std::unique_ptr<TPoint>> points);

  // Appends (x, y) unless it equals the last vertex.
  void AddPoint(int x, int y);
  // The non-null vertices in order.
  std::vector<Point> Vertices() const;

  int GetPickClass() const override { return 2; }
  // Of the bounding box; 0 without vertices.
  int GetArea() const override;
  std::string WriteText() const override;
  bool IsPolygon() const override { return true; }
  Point GetTopLeft() const override;
  Point GetBottomRight() const override;
  // Without vertices (2147483647, 2147483647, -2147483647, -2147483647).
  Rect GetBounds(Rect& work) const override;
  bool CanFill() const override { return true; }
  void SetFill(ColorRef fill, int filled) override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindPolygon; }
  // Nothing with fewer than two vertices; the fill only with more than two.
  void Draw(int mouseState, QPainter* dc) override;
  // Winding rule: a rectangle inside a star's centre meets it.
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  // Alternate rule: a click in a star's centre misses; the tolerance is not used.
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  void MoveBy(int dx, int dy, bool record) override;
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  // Always turns; the angle and the rotatable flag are not used.
  void Rotate90(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  void DrawSelected(QPainter* dc) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;

  std::vector<std::unique_ptr<TPoint>> m_points;

 protected:
  TPolygon(const TPolygon& other);

 private:
  void DrawOutlineAndFill(QPainter* dc) const;
};

}  // namespace glyfedx
