#pragma once
// Arc of part symbols: a piece of the ellipse inscribed in a box, running counter-clockwise
// from the ray through a start point to the ray through an end point. pt1/pt2 and bounds
// describe the same box; several operations first copy pt1/pt2 into bounds unchanged. The
// base points stay the base's: GetPoint1/GetPoint2 answer pt1/pt2 while SetPoint1/SetPoint2
// and the base part of Offset work on the base points. Never filled, though it carries the
// fill fields of a closed shape.
#include "skemora/TGraphicObject.h"

namespace skemora {

class TArc : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(TArc)

 public:
  TArc() = default;
  // Box corners pt1, pt2, start point pt3, end point pt4; bounds = (pt1, pt2) as given.
  TArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  TArc(const TArc& other);

  CElementInList* Clone() const override;
  // The graphic record, then bounds, pt1..pt4, the filled flag and the fill colour.
  void Serialize(platform::Archive& ar) override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsArc() const override { return true; }
  CRect GetBounds() const override { return bounds_; }
  CPoint GetTopLeft() const override { return CPoint{bounds_.left, bounds_.top}; }
  CPoint GetBottomRight() const override { return CPoint{bounds_.right, bounds_.bottom}; }
  CPoint GetPoint1() const override { return pt1_; }
  CPoint GetPoint2() const override { return pt2_; }
  std::int16_t GetShapeType() const override { return kShapeArc; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  void ConvertImported(int dx, int dy) override;
  // Anywhere in the box counts, not only the curve.
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  void Offset(int dx, int dy) override;
  void SwapAxes(int cx, int cy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) override;
  void DrawSelected(QPainter*) override {}
  bool SetHandleCursor(int mode, int x, int y) override;

  CPoint GetPt1() const { return pt1_; }
  CPoint GetPt2() const { return pt2_; }
  CPoint GetPt3() const { return pt3_; }
  CPoint GetPt4() const { return pt4_; }
  void SetPt1(CPoint p) { pt1_ = p; }
  void SetPt2(CPoint p) { pt2_ = p; }
  void SetPt3(CPoint p) { pt3_ = p; }
  void SetPt4(CPoint p) { pt4_ = p; }
  void SetBounds(const CRect& bounds) { bounds_ = bounds; }
  // Fill fields as a closed shape keeps them (the arc itself is never filled).
  void SetFillFields(ColorRef color, bool filled) {
    fillColor_ = color;
    isFilled_ = filled ? 1 : 0;
  }

 private:
  void BoundsFromCorners() { bounds_ = CRect{pt1_.x, pt1_.y, pt2_.x, pt2_.y}; }
  // bounds := (pt1, pt2) ordered, and pt1, pt2 := its top-left and bottom-right corners.
  void NormalizeCorners();
  // The GDI arc from the box and the two ray points, counter-clockwise on the screen.
  static void DrawArc(QPainter* dc, const CRect& box, CPoint start, CPoint end);

  CPoint pt1_;
  CPoint pt2_;
  CPoint pt3_;
  CPoint pt4_;
  CRect bounds_;
};

}  // namespace skemora
