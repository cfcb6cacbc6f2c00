#pragma once
// Straight line of a part symbol from point1 (start) to point2 (end). Handles 1 (start) and
// 4 (end) share the rectangle's numbering. Hit tests put the two points in x order, then in
// y order, in the object itself; written texts show the reordered points.
#include "skemora/TGraphicObject.h"

namespace skemora {

class TLine : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(TLine)

 public:
  TLine() = default;
  TLine(int x1, int y1, int x2, int y2) : TGraphicObject(x1, y1, x2, y2) {}
  TLine(const TLine& other);

  CElementInList* Clone() const override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsLine() const override { return true; }
  CPoint GetTopLeft() const override;
  CPoint GetBottomRight() const override;
  CRect GetBounds() const override;
  std::int16_t GetShapeType() const override { return kShapeLine; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  int HitTestHandle(int mode, int x, int y) override;
  void SwapAxes(int cx, int cy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  // A quarter turn clockwise on the screen; a line that does not turn with its symbol keeps
  // its direction and only moves its midpoint to the turned place.
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) override;
  void DrawSelected(QPainter* dc) override;
  bool SetHandleCursor(int mode, int x, int y) override;

 private:
  // The body quadrilaterals of the hit tests (x order first, then y order).
  bool BodyHit(int x, int y, int t);
  bool OnHandleSquare(const CPoint& p, int x, int y) const;
};

}  // namespace skemora
