#pragma once
// Point and rectangle tests of the regions graphics are hit by. A region holds the pixels
// whose centres lie inside its outline, so a box region from (l, t) to (r, b) holds x in
// l..r-1 and y in t..b-1, as window regions do.
#include <vector>

#include "skemora/PointRect.h"

namespace skemora {

enum class FillRule { Alternate, Winding };

bool PolygonRegionContains(const std::vector<CPoint>& outline, int x, int y, FillRule rule);
// Whether the polygon region and the box region of r (normalised first) share a pixel.
bool PolygonRegionMeetsRect(const std::vector<CPoint>& outline, const CRect& r, FillRule rule);
// The ellipse inscribed in the box region of bounds.
bool EllipseRegionContains(const CRect& bounds, int x, int y);
bool EllipseRegionMeetsRect(const CRect& bounds, const CRect& r);
bool BoxRegionMeetsRect(const CRect& box, const CRect& r);

CRect NormalizedRect(const CRect& r);

}  // namespace skemora
