#pragma once
// Integer geometry tests on points and wire segments, grid snapping and small rectangle
// helpers shared by the wire editing and the view's mouse tools.
//
// The products of the collinearity tests are taken in 64 bits, so coordinates anywhere in the
// drawing area give exact answers.
#include <cstdint>

#include "skemora/PointRect.h"

namespace skemora {

class CSegment;
class CVertex;

bool SamePoint(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool PointEquals(const CPoint& point, std::int32_t x, std::int32_t y);
void MakePoint(CPoint& out, std::int32_t x, std::int32_t y);
// left = min x, top = min y, right = max x, bottom = max y.
void MakeNormalizedRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        CRect& out);
CRect OffsetRectCopyNegated(const CRect& rect, std::int32_t dx, std::int32_t dy);
CRect OffsetRectCopy(const CRect& rect, std::int32_t dx, std::int32_t dy);
// Left and top - 4, right and bottom + 4.
CRect GrowRectBy4(const CRect& rect);

// True at either end; on the infinite line through two distinct ends otherwise; false for a
// segment whose ends coincide (unless the point is that end).
bool PointOnLine(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                 std::int32_t x2, std::int32_t y2);
// Inside or on the normalised rectangle of the ends, and on the line.
bool PointOnSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2);
// On the segment and at neither end.
bool PointInsideSegment(std::int32_t px, std::int32_t py, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2);
// Parallel, and the first end of A on the line of B.
bool SegmentsCollinear(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                       std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2);
// Zero cross product of the two directions, from the locations of the end vertices. A
// segment with a missing end is parallel to nothing.
bool SegmentsParallel(const CSegment& a, const CSegment& b);
// End 1 when the vertex is end 0, else end 0.
CVertex* GetOtherVertex(const CVertex* vertex, const CSegment& segment);

// Grid snapping of the view. step is the document's grid spacing; a step of 0 or less leaves
// the coordinates as they are. limit is the largest coordinate the drawing area lets through
// (8 times the control's drawing extent setting).
//
// Each coordinate to the nearest multiple of step, halves away from zero.
CPoint SnapToGrid(std::int32_t x, std::int32_t y, int step);
// Coordinates limited to 0..limit, then to the nearest multiple of step (halves up).
CPoint LimitAndSnapPoint(std::int32_t x, std::int32_t y, int step, std::int32_t limit);
// Clamped into the client rectangle (logical units); when snap is set, snapped (halves up)
// and moved back by one step where snapping left the rectangle; then limited to 0..limit.
CPoint ClampAndSnapPoint(const CRect& client, std::int32_t x, std::int32_t y, bool snap, int step,
                         std::int32_t limit);

}  // namespace skemora
