/*
 * Implements a box shape with eight resize handles, and an ellipse that reuses it with its own
 * outline, hit region and text. The geometry is held twice: as the corner points m_ptStart and
 * m_ptEnd, which edits work on, and as m_rcBounds, which drawing, picking and text use. Resizing,
 * turning and flipping change the corners and then rebuild the box from them, whereas a plain move
 * shifts both. A module setting decides whether the corners are also reset from the box.
 */
#include "glyfedx/TRectangle.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "Painting.h"
#include "glyfedx/Module.h"

namespace glyfedx {
namespace {

// Ties a handle's number to its position and cursor, so picking, cursor choice and drawing share
// one table.
struct HandleSpot {
  int handle;
  Point at;
  int cursor;
};

// The handles in test order, the four corners first.
std::array<HandleSpot, 8> HandleSpots(const Rect& r) {
  // Integer division places the middle handles: a box from 0 to 25 has its middle at 12.
  const int mx = (r.left + r.right) / 2;
  const int my = (r.top + r.bottom) / 2;
  // The order matters twice: the earlier entry wins where handles of a small box overlap, and
  // DrawSelected draws a leading part of the list. The numbers themselves must match the cases in
  // MoveHandle.
  return {{{1, {r.left, r.top}, kCursorSizeNWSE},
           {2, {r.right, r.top}, kCursorSizeNESW},
           {3, {r.left, r.bottom}, kCursorSizeNESW},
           {4, {r.right, r.bottom}, kCursorSizeNWSE},
           {5, {mx, r.top}, kCursorSizeNS},
           {8, {r.right, my}, kCursorSizeWE},
           {6, {mx, r.bottom}, kCursorSizeNS},
           {7, {r.left, my}, kCursorSizeWE}}};
}

// The result points into the caller's array, so that array must outlive it. Null means that no
// handle is at the point.
const HandleSpot* SpotAt(const Rect& r, int x, int y, std::array<HandleSpot, 8>& spots) {
  spots = HandleSpots(r);
  for (const HandleSpot& spot : spots)
    if (painting::InHandle(x, y, spot.at.x, spot.at.y, kBoxHandleHalf)) return &spot;
  return nullptr;
}

// The format must take exactly four integers, in the order left, top, right, bottom.
std::string BoundsHead(const char* format, const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, r.left, r.top, r.right, r.bottom);
  return buf;
}

}  // namespace

TRectangle::TRectangle(const TRectangle& other) : TGraphicObject(other), m_rcBounds(other.m_rcBounds) {
  m_bFilled = other.m_bFilled;
  m_crFill = other.m_crFill;
}

int TRectangle::GetArea() const {
  // Wide enough for any box a text can hold; the area itself only ranks picks.
  const std::int64_t area = (static_cast<std::int64_t>(m_rcBounds.bottom) - m_rcBounds.top) *
                            (static_cast<std::int64_t>(m_rcBounds.right) - m_rcBounds.left);
  // A box inverted on one axis has a negative area, such as 5 * -10 = -50, so both ends of the int
  // range are clamped.
  return static_cast<int>(std::clamp<std::int64_t>(area, INT_MIN, INT_MAX));
}

std::string TRectangle::WriteText() const {
  return BoundsHead("(rectObject  (prop bounds (rectangle %4d %4d %4d %4d)) ", m_rcBounds) +
         WriteCommonTail() + ")\n";
}

Point TRectangle::GetTopLeft() const { return {m_rcBounds.left, m_rcBounds.top}; }
Point TRectangle::GetBottomRight() const { return {m_rcBounds.right, m_rcBounds.bottom}; }

Rect TRectangle::GetBounds(Rect& work) const {
  work = m_rcBounds;
  return work;
}

void TRectangle::SetFill(ColorRef fill, int filled) {
  m_crFill = fill;
  m_bFilled = filled;
}

std::unique_ptr<TGraphicObject> TRectangle::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TRectangle(*this));
}

// An unselected rectangle shows no handles, so none can be picked.
int TRectangle::HandleAt(QPainter*, int x, int y) {
  if (!m_bSelected) return 0;
  std::array<HandleSpot, 8> spots;
  const HandleSpot* spot = SpotAt(m_rcBounds, x, y, spots);
  return spot ? spot->handle : 0;
}

int TRectangle::HitTest(QPainter* dc, int x, int y, int) {
  // A result of 1 can mean either handle 1 or the body; HandleAt tells them apart.
  if (const int handle = HandleAt(dc, x, y)) return handle;
  return OverBody(x, y) ? 1 : 0;
}

bool TRectangle::OverBody(int x, int y) const {
  // One extra unit is accepted on each side, so with left 10 and right 20, x from 9 to 21 counts.
  return x >= m_rcBounds.left - 1 && x <= m_rcBounds.right + 1 && y >= m_rcBounds.top - 1 &&
         y <= m_rcBounds.bottom + 1;
}

bool TRectangle::TrackCursor(QPainter*, int x, int y, int& cursor) {
  if (m_bSelected) {
    std::array<HandleSpot, 8> spots;
    // Handles lie on the border and overlap the body, so they are tried before it.
    if (const HandleSpot* spot = SpotAt(m_rcBounds, x, y, spots)) {
      cursor = spot->cursor;
      return true;
    }
  }
  if (!OverBody(x, y)) return false;
  cursor = kCursorMove;
  return true;
}

bool TRectangle::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  return painting::RectsMeet(m_rcBounds, {left, top, right, bottom});
}

void TRectangle::MoveBy(int dx, int dy, bool record) {
  // Corners and box must shift together. Later resizes, turns and flips start from the corners,
  // and a corner left behind would throw the box back to its old place.
  m_ptStart = {m_ptStart.x + dx, m_ptStart.y + dy};
  m_ptEnd = {m_ptEnd.x + dx, m_ptEnd.y + dy};
  m_rcBounds = {m_rcBounds.left + dx, m_rcBounds.top + dy, m_rcBounds.right + dx, m_rcBounds.bottom + dy};
  if (record) RecordMove(dx, dy);
}

void TRectangle::MoveHandle(int dx, int dy, int handle, bool record) {
  // With this setting on, the start point is made the upper left corner first, so that handle
  // numbers match the sides the user sees.
  if (Module().normalisedCorners) {
    m_rcBounds = Normalized(m_rcBounds);
    m_ptStart = {m_rcBounds.left, m_rcBounds.top};
    m_ptEnd = {m_rcBounds.right, m_rcBounds.bottom};
  }
  // Corner handles change one x and one y, side handles a single coordinate. Dragging handle 2 of
  // the box 0,0,100,50 by (5,-3) sets the start y to -3 and the end x to 105. An unknown number
  // changes no coordinate.
  switch (handle) {
    case 1: m_ptStart.x += dx; m_ptStart.y += dy; break;
    case 2: m_ptStart.y += dy; m_ptEnd.x += dx; break;
    case 3: m_ptStart.x += dx; m_ptEnd.y += dy; break;
    case 4: m_ptEnd.x += dx; m_ptEnd.y += dy; break;
    case 5: m_ptStart.y += dy; break;
    case 6: m_ptEnd.y += dy; break;
    case 7: m_ptStart.x += dx; break;
    case 8: m_ptEnd.x += dx; break;
    default: break;
  }
  // The box is derived from the corners, so this has to follow the switch.
  NormaliseFromCorners();
  if (record) RecordMoveHandle(handle, dx, dy);
}

void TRectangle::Rotate90(int cx, int cy, bool record) {
  m_ptStart = Turned(m_ptStart, cx, cy);
  m_ptEnd = Turned(m_ptEnd, cx, cy);
  NormaliseFromCorners();
  // Must come after the box is rebuilt, since it copies the box back into the corners.
  CornersFromBox();
  m_nAngle += 900;
  if (record) RecordQuarterTurn(cx, cy);
}

void TRectangle::FlipHorizontal(int cx, int cy, bool record) {
  m_ptStart = MirroredX(m_ptStart, cx);
  m_ptEnd = MirroredX(m_ptEnd, cx);
  NormaliseFromCorners();
  CornersFromBox();
  if (record) RecordFlipHorizontal(cx, cy);
}

void TRectangle::FlipVertical(int cx, int cy, bool record) {
  m_ptStart = MirroredY(m_ptStart, cy);
  m_ptEnd = MirroredY(m_ptEnd, cy);
  NormaliseFromCorners();
  CornersFromBox();
  if (record) RecordFlipVertical(cx, cy);
}

void TRectangle::CornersFromBox() {
  // Limited to the plain rectangle kind; a derived class with another kind keeps its corners as
  // the turn or flip left them.
  if (!Module().normalisedCorners || GetKind() != kKindRectangle) return;
  m_ptStart = {m_rcBounds.left, m_rcBounds.top};
  m_ptEnd = {m_rcBounds.right, m_rcBounds.bottom};
}

void TRectangle::DrawShape(QPainter* dc) const { painting::DrawBox(dc, m_rcBounds); }

void TRectangle::Draw(int mouseState, QPainter* dc) {
  // The handles appear only while the mouse is idle; in other states a selected shape is drawn
  // with a dotted outline instead.
  if (m_bSelected && mouseState == kMouseIdle) {
    DrawSelected(dc);
    return;
  }
  painting::PenBrushKeeper keep(dc);
  dc->setPen(m_bSelected ? painting::DottedPen(m_nThickness, m_crColor)
                         : painting::SolidPen(m_nThickness, m_crColor));
  dc->setBrush(painting::FillBrush(m_bFilled != 0, m_crFill));
  DrawShape(dc);
}

void TRectangle::DrawSelected(QPainter* dc) {
  painting::PenBrushKeeper keep(dc);
  dc->setPen(painting::SolidPen(m_nThickness, m_crColor));
  dc->setBrush(painting::FillBrush(m_bFilled != 0, m_crFill));
  DrawShape(dc);
  dc->setPen(painting::StockBlackPen());
  const std::array<HandleSpot, 8> spots = HandleSpots(m_rcBounds);
  // SelectionSquares must not exceed the eight entries of the array. A count of 4 draws just the
  // corners, as they come first.
  for (int i = 0; i < SelectionSquares(); ++i) painting::DrawHandle(dc, spots[i].at.x, spots[i].at.y);
}

void TRectangle::Invalidate(ViewWindow* view, QPainter* dc, bool erase) {
  // Puts the stored box in order for good, but leaves the corner points alone. The margin for
  // thickness 2 is 8 * 2 + 3 = 19.
  m_rcBounds = Normalized(m_rcBounds);
  InvalidateLogical(view, dc, Grown(m_rcBounds, 8 * m_nThickness + 3), erase);
}

std::string TEllipse::WriteText() const {
  return BoundsHead("  (ellipse (prop bounds (rectangle  %d %d %d %d)) ", m_rcBounds) + WriteCommonTail() +
         ")\n";
}

std::unique_ptr<TGraphicObject> TEllipse::Clone() const {
  return std::unique_ptr<TGraphicObject>(new TEllipse(*this));
}

// Handles are not tested here, so the result is only 1 or 0; HandleAt still reports them for a
// selected ellipse.
int TEllipse::HitTest(QPainter*, int x, int y, int) { return OverBody(x, y) ? 1 : 0; }

// The box corners are outside: in the box 0,0,100,100 the point (5,5) is about 64 from the centre,
// beyond the radius of 50.
bool TEllipse::OverBody(int x, int y) const {
  return painting::RegionHolds(painting::EllipseRegion(m_rcBounds), x, y);
}

bool TEllipse::IntersectsRect(QPainter*, int left, int top, int right, int bottom) {
  return painting::RegionMeets(painting::EllipseRegion(m_rcBounds), left, top, right, bottom);
}

void TEllipse::DrawShape(QPainter* dc) const { painting::DrawEllipseBox(dc, m_rcBounds); }

}  // namespace glyfedx
