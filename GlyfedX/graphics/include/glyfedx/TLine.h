#pragma once
// A straight segment from m_ptStart to m_ptEnd. Picking reorders the stored end points (left
// point first, then upper point first before the second band test) and keeps the new order.
// With m_bRotatable 0 a quarter turn only moves the segment, carrying its midpoint round.
#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

class TLine : public TGraphicObject {
 public:
  TLine() = default;
  TLine(int x1, int y1, int x2, int y2) : TGraphicObject(x1, y1, x2, y2) {}

  int GetPickClass() const override { return 1; }
  // Euclidean length, truncated.
  int GetLength() const override;
  std::string WriteText() const override;
  bool IsLine() const override { return true; }
  Rect GetBounds(Rect& work) const override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindLine; }
  void Draw(int mouseState, QPainter* dc) override;
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  // 1 on the start point's square, 4 on the end point's, only while selected.
  int HandleAt(QPainter* dc, int x, int y) override;
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  void Rotate90(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  void DrawSelected(QPainter* dc) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;

 protected:
  TLine(const TLine&) = default;

 private:
  void OrderByX();
  void OrderByY();
  // Whether (x, y) lies in the band across (vertical) or along (horizontal) the segment of
  // half-width t; a band exists only when the segment spans that axis.
  bool InVerticalBand(int x, int y, int t) const;
  bool InHorizontalBand(int x, int y, int t) const;
};

}  // namespace glyfedx
