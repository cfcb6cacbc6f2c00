// The drawing of a CADSTAR component as symbol graphics, and the symbol fitted to the schematic.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/Contexts.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CadstarImport.h"
#include "skemora/TArc.h"
#include "skemora/TLine.h"

namespace skemora {

bool CadstarImportState::SetPointsPerGridPoint(std::int32_t points) {
  if (points <= 0) return false;
  m_pointsPerGridPoint = points;
  m_importScale = kSchematicGridPitch / points;
  return true;
}

void CadstarImportState::BeginImport() {
  m_firstPoint = true;
  m_pointPairs.clear();
}

void CadstarImportState::ExtendExtents(std::int32_t x, std::int32_t y) {
  if (m_firstPoint) {
    m_minX = x;
    m_maxY = y;
    m_firstPoint = false;
    return;
  }
  if (x <= m_minX) m_minX = x;
  if (y >= m_maxY) m_maxY = y;
}

CadstarContext& Cadstar() {
  static CadstarContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

std::vector<CadstarFigure> ReadCadstarFigures(const CadstarRef& component) {
  std::vector<CadstarFigure> figures;
  const CadstarRef collection = CallObject(component, cadstar::kComponentFigures);
  CallVoid(collection, cadstar::kWalkStart);
  CadstarRef figure;
  while (CallWalk(collection, cadstar::kWalkNext, figure)) {
    CadstarFigure& points = figures.emplace_back();
    CallVoid(figure, cadstar::kWalkStart);
    CadstarRef point;
    while (CallWalk(figure, cadstar::kWalkNext, point)) {
      CadstarFigurePoint& p = points.emplace_back();
      p.x = CallCoordinate(point, cadstar::kFigurePointX);
      p.y = CallCoordinate(point, cadstar::kFigurePointY);
      p.type = CallInteger(point, cadstar::kFigurePointType);
    }
  }
  return figures;
}

namespace {

struct Point {
  std::int32_t x, y;
};

bool IsArcType(std::int32_t t) { return t >= 6 && t <= 9; }
bool IsLineType(std::int32_t t) { return t >= 2 && t <= 4; }

// The arc through s, m and e, or none when they make neither a half nor a quarter circle.
TArc* MakeArc(Point s, Point m, Point e, bool reversed) {
  double cx = 0, cy = 0, r = 0;
  const bool horizontalHalf = s.y == m.y && m.y == e.y && e.x - m.x == m.x - s.x;
  const bool verticalHalf = s.x == m.x && m.x == e.x && e.y - m.y == m.y - s.y;
  if (horizontalHalf || verticalHalf) {
    cx = m.x;
    cy = m.y;
    r = std::hypot(static_cast<double>(s.x - m.x), static_cast<double>(s.y - m.y));
  } else if ((m.x == s.x && m.y == e.y) || (m.x == e.x && m.y == s.y)) {
    cx = s.x == m.x ? e.x : s.x;
    cy = s.y == m.y ? e.y : s.y;
    r = static_cast<double>(e.x) - s.x;
  } else {
    return nullptr;
  }
  // A circle reaching past where coordinates are held is no drawing the symbol can hold.
  const double reach = kCadstarCoordinateLimit;
  if (std::fabs(cx) + std::fabs(r) > reach || std::fabs(cy) + std::fabs(r) > reach) return nullptr;
  int left = TruncToInt(cx - r), top = TruncToInt(cy - r);
  int right = TruncToInt(cx + r), bottom = TruncToInt(cy + r);
  // An end left of the start gives a negative radius: the box keeps its corners in order.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Point from = reversed ? e : s;
  const Point to = reversed ? s : e;
  return new TArc(left, top, right, bottom, from.x, from.y, to.x, to.y);
}

}  // namespace

void DrawCadstarFigures(const std::vector<CadstarFigure>& figures, CSymbol& symbol,
                        CadstarImportState& state) {
  // Types one and two points back; they run on across the figures of the component.
  std::optional<std::int32_t> before, twoBefore;
  for (const CadstarFigure& figure : figures) {
    // The previous point and the middle point, each with whether it is there.
    Point previous{0, 0}, middle{0, 0}, start{0, 0};
    bool hasPrevious = false, hasMiddle = false;
    for (const CadstarFigurePoint& point : figure) {
      const Point c{point.x, point.y};
      state.ExtendExtents(c.x, c.y);
      std::int32_t e = point.type;
      if (twoBefore && IsArcType(*twoBefore)) e = *twoBefore;
      if (before && IsLineType(*before)) e = *before;

      const bool startsOver = e == 1 || e == 5 || e == 13 || IsLineType(e);
      if (startsOver) {
        if (!hasPrevious) {
          start = c;
        } else {
          start = previous;
          middle = c;
          hasMiddle = true;
          if (IsLineType(e)) symbol.InsertGraphicObject(0, new TLine(previous.x, previous.y, c.x, c.y));
        }
      } else if (IsArcType(e)) {
        if (!hasPrevious) {
          start = c;
        } else if (!hasMiddle) {
          middle = c;
          hasMiddle = true;
        } else {
          if (TArc* arc = MakeArc(start, middle, c, e == 7 || e == 9))
            symbol.InsertGraphicObject(0, arc);
          hasMiddle = false;
          start = c;
        }
      }
      previous = c;
      hasPrevious = true;
      twoBefore = before;
      before = point.type;
    }
  }
}

void FitCadstarSymbol(CSymbol& symbol, CPart& part, double importScale) {
  CRect b = symbol.GetBounds();
  part.position = CPoint{b.left, b.bottom};
  symbol.Scale(importScale);
  b = symbol.GetBounds();
  symbol.Offset(-b.left, -b.top);
  symbol.Scale(32.0 / 96.0);
  const CPoint centre = symbol.GetCenter();
  symbol.MirrorY(centre.x, centre.y);
}

}  // namespace skemora
