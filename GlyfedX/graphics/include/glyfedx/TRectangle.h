#pragma once
// An axis-parallel rectangle and the ellipse inscribed in one, with eight resize handles.
//
// m_rcBounds is what is drawn and written. The two corners stay in m_ptStart and m_ptEnd in
// the order they were last set: a handle moves the stored corner of its number, which after a
// turn or flip may be drawn elsewhere. Resizing, turning and flipping then set m_rcBounds to
// the corners' normalised box; construction and moving leave it as it was (a rectangle built
// with right < left stays so until then). The library editor's corner rule
// (ModuleState::normalisedCorners) changes which corner a handle moves and a turn leaves.
#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

class TRectangle : public TGraphicObject {
 public:
  TRectangle() = default;
  TRectangle(int left, int top, int right, int bottom)
      : TGraphicObject(left, top, right, bottom), m_rcBounds{left, top, right, bottom} {}

  int GetPickClass() const override { return 2; }
  int GetArea() const override;
  std::string WriteText() const override;
  bool IsRectangle() const override { return true; }
  Point GetTopLeft() const override;
  Point GetBottomRight() const override;
  Rect GetBounds(Rect& work) const override;
  bool CanFill() const override { return true; }
  void SetFill(ColorRef fill, int filled) override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindRectangle; }
  void Draw(int mouseState, QPainter* dc) override;
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  // The first handle, in the order 1, 2, 3, 4, 5, 8, 6, 7, whose square holds (x, y); only
  // while selected.
  int HandleAt(QPainter* dc, int x, int y) override;
  void MoveBy(int dx, int dy, bool record) override;
  // A handle outside 1..8 changes nothing but still normalises m_rcBounds.
  void MoveHandle(int dx, int dy, int handle, bool record) override;
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  // Adds 900 to the angle; the rotatable flag is not consulted.
  void Rotate90(int cx, int cy, bool record) override;
  // Normalises m_rcBounds in place first.
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  void DrawSelected(QPainter* dc) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;

  Rect m_rcBounds;

 protected:
  TRectangle(const TRectangle& other);
  void NormaliseFromCorners() { m_rcBounds = BoxOf(m_ptStart, m_ptEnd); }
  // Under the module's normalisedCorners rule, a rectangle's corners become its box's.
  void CornersFromBox();
  // The rectangle or ellipse outline with the painter's pen and brush.
  virtual void DrawShape(QPainter* dc) const;
  // 8 for the rectangle, the 4 corners for the ellipse.
  virtual int SelectionSquares() const { return 8; }
  // The body test of TrackCursor.
  virtual bool OverBody(int x, int y) const;
};

class TEllipse : public TRectangle {
 public:
  TEllipse() = default;
  TEllipse(int left, int top, int right, int bottom) : TRectangle(left, top, right, bottom) {}

  std::string WriteText() const override;
  bool IsEllipse() const override { return true; }
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindEllipse; }
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  // The elliptic region of m_rcBounds; no handle test, no tolerance.
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;

 protected:
  TEllipse(const TEllipse&) = default;
  void DrawShape(QPainter* dc) const override;
  int SelectionSquares() const override { return 4; }
  bool OverBody(int x, int y) const override;
};

}  // namespace glyfedx
