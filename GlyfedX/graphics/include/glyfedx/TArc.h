#pragma once
// An elliptic arc: the ellipse in the box of m_ptCorner1 and m_ptCorner2 and the part of it
// that runs counter-clockwise on screen from the ray (from the box's centre) through
// m_ptArcStart to the ray through m_ptArcEnd. Equal rays draw the whole ellipse. No handles,
// no fill, area 0 (an arc wins the pick against any area it overlaps).
#include <vector>

#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

class TPoint;

class TArc : public TGraphicObject {
 public:
  TArc() = default;
  // The arc tool's four points, in order: two corners, the arc start, the arc end. The points
  // are deleted and the array emptied; the corners are normalised. The caller passes four.
  explicit TArc(std::vector<std::unique_ptr<TPoint>>& points);
  // The database readers' arc: corners, start and end as given, the box not normalised.
  TArc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye)
      : m_ptCorner1{x1, y1}, m_ptCorner2{x2, y2}, m_ptArcStart{xs, ys}, m_ptArcEnd{xe, ye},
        m_rcBounds{x1, y1, x2, y2} {}

  int GetPickClass() const override { return 2; }
  std::string WriteText() const override;
  bool IsArc() const override { return true; }
  Point GetTopLeft() const override;
  Point GetBottomRight() const override;
  Rect GetBounds(Rect& work) const override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  // The second bounding corner.
  Point GetEnd() const override { return m_ptCorner2; }
  short GetKind() const override { return kKindArc; }
  // Dotted of width 1 whenever selected; there is no separate selected drawing.
  void Draw(int mouseState, QPainter* dc) override;
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  // Anywhere in the box hits; the tolerance is not used.
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  void MoveBy(int dx, int dy, bool record) override;
  // The mirrored start and end change places, so the arc covers the mirrored curve.
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  void Rotate90(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;

  Point m_ptCorner1;
  Point m_ptCorner2;
  Point m_ptArcStart;
  Point m_ptArcEnd;
  Rect m_rcBounds;

 protected:
  TArc(const TArc& other);

 private:
  // m_rcBounds the corners' normalised box, the corners its top-left and bottom-right.
  void NormaliseCorners();
};

}  // namespace glyfedx
