#pragma once
// Box and ellipse of part symbols. point1 and point2 are the two corners as dragged; bounds
// is the box that is drawn, hit and written, recomputed (ordered) from the points whenever a
// handle moves or the shape turns or mirrors. Eight handles: 1 top-left, 2 top-right,
// 3 bottom-left, 4 bottom-right, 5 top centre, 6 bottom centre, 7 left centre, 8 right centre.
#include "skemora/TGraphicObject.h"

namespace skemora {

class TRectangle : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(TRectangle)

 public:
  TRectangle() = default;
  // point1 = (left, top), point2 = (right, bottom); bounds as given, unordered.
  TRectangle(int left, int top, int right, int bottom);
  TRectangle(const TRectangle& other);

  CElementInList* Clone() const override;
  void Serialize(platform::Archive& ar) override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsRectangle() const override { return true; }
  CPoint GetTopLeft() const override { return CPoint{bounds_.left, bounds_.top}; }
  CPoint GetBottomRight() const override { return CPoint{bounds_.right, bounds_.bottom}; }
  CRect GetBounds() const override { return bounds_; }
  bool CanFill() const override { return true; }
  void SetFill(ColorRef color, bool filled) override;
  std::int16_t GetShapeType() const override { return kShapeRectangle; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  void ConvertImported(int dx, int dy) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  int HitTestHandle(int mode, int x, int y) override;
  void Offset(int dx, int dy) override;
  void MoveHandle(int dx, int dy, int handle) override;
  void SwapAxes(int cx, int cy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) override;
  void DrawSelected(QPainter* dc) override;
  bool SetHandleCursor(int mode, int x, int y) override;

  void SetBounds(const CRect& bounds) { bounds_ = bounds; }

 protected:
  // Place of a handle (1..8).
  CPoint HandlePlace(int handle) const;
  // The first handle in the order 1, 2, 3, 4, 5, 8, 6, 7 whose square holds the point; 0 if
  // none (handles count only while selected).
  int FindHandle(int x, int y) const;
  void BoundsFromPoints();
  // Mapped bounds for scaled drawing.
  CRect MappedBounds(double zoom, int ox, int oy) const;
  // Shared by the box and the ellipse.
  void DrawShape(QPainter* dc, const CRect& r) const;
  virtual bool Elliptic() const { return false; }

  CRect bounds_;
};

class TEllipse : public TRectangle {
  SKEMORA_DECLARE_CLASS(TEllipse)

 public:
  TEllipse() = default;
  TEllipse(int left, int top, int right, int bottom) : TRectangle(left, top, right, bottom) {}
  TEllipse(const TEllipse& other) = default;

  CElementInList* Clone() const override;
  // The rectangle record, then the bounds a second time (the second copy counts).
  void Serialize(platform::Archive& ar) override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  bool IsEllipse() const override { return true; }
  std::int16_t GetShapeType() const override { return kShapeEllipse; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  void DrawDragOutline(QPainter* dc, double zoom, int ox, int oy) override;
  void DrawSelected(QPainter* dc) override;
  bool SetHandleCursor(int mode, int x, int y) override;

 protected:
  bool Elliptic() const override { return true; }
};

}  // namespace skemora
