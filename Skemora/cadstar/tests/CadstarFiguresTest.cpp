// A component's figures read through the in-memory design's walks and drawn into a symbol: the
// effective point types, the arc rule, lines, the draw order, the extents and the fitted symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InMemoryCadstar.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CadstarImport.h"
#include "skemora/TArc.h"
#include "skemora/TLine.h"

namespace skemora {
namespace {

using cadstartest::FakeComponent;
using cadstartest::FakeDesign;
using cadstartest::FakePoint;
using Figures = std::vector<std::vector<FakePoint>>;
using Texts = std::vector<std::string>;

// Turns a graphic into text, so that a failed comparison prints coordinates. An arc is described
// by the box of its full circle, followed by its start and its end: a quarter from 0,0 to 10,10
// around 10,0 reads "arc 0,-10,20,10 from 0,0 to 10,10". Whatever is neither arc nor line becomes
// "other", which matches no expected text.
std::string Describe(const TGraphicObject& g) {
  auto point = [](CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  if (const auto* arc = dynamic_cast<const TArc*>(&g)) {
    const CRect b = arc->GetBounds();
    return "arc " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
           std::to_string(b.right) + "," + std::to_string(b.bottom) + " from " +
           point(arc->GetPt3()) + " to " + point(arc->GetPt4());
  }
  if (dynamic_cast<const TLine*>(&g)) return "line " + point(g.GetPoint1()) + " " + point(g.GetPoint2());
  return "other";
}

// The graphics in draw order, the figures read through the design as the import reads them.
Texts Drawn(const Figures& figures, CadstarImportState& state) {
  FakeDesign design;
  FakeComponent spec;
  spec.figures = figures;
  CSymbol symbol;
  DrawCadstarFigures(ReadCadstarFigures(design.Component(spec)), symbol, state);
  Texts out;
  // The graphics are described while the local symbol still exists. The list begins with the
  // graphic drawn last, so expected texts stand in the reverse order of the points.
  for (TGraphicObject* g : symbol.GetDrawList()) out.push_back(Describe(*g));
  return out;
}

// Each call gets a fresh state, so the extents of one case cannot reach the next.
Texts Drawn(const Figures& figures) {
  CadstarImportState state;
  return Drawn(figures, state);
}

TEST(CadstarFigures, PointTypesMakeLinesAndArcs) {
  struct Case {
    const char* what;
    Figures figures;
    Texts drawn;
  };
  // An arc takes three points. In a half circle the middle one is the centre: 0,0 then 10,0 then
  // 20,0 gives radius 10 and the box 0,-10,20,10. In a quarter it is the corner of the square, and
  // the centre is start plus end minus corner: 0,0 then 0,10 then 10,10 gives the centre 10,0 and
  // the same box. The "from" and "to" points show the direction, which is how the 7 7 cases
  // differ.
  const Case cases[] = {
      {"half circle", {{{0, 0, 1}, {10, 0, 6}, {20, 0, 6}}}, {"arc 0,-10,20,10 from 0,0 to 20,0"}},
      {"vertical half circle", {{{0, 0, 1}, {0, 10, 8}, {0, 20, 8}}}, {"arc -10,0,10,20 from 0,0 to 0,20"}},
      {"quarter circle", {{{0, 0, 1}, {0, 10, 6}, {10, 10, 6}}}, {"arc 0,-10,20,10 from 0,0 to 10,10"}},
      {"6 7 7: the third takes the type two back",
       {{{0, 0, 6}, {10, 0, 7}, {20, 0, 7}}},
       {"arc 0,-10,20,10 from 0,0 to 20,0"}},
      {"1 7 7: drawn from the end", {{{0, 0, 1}, {10, 0, 7}, {20, 0, 7}}}, {"arc 0,-10,20,10 from 20,0 to 0,0"}},
      {"neither half nor quarter: the next arc starts at the third",
       {{{0, 0, 1}, {10, 5, 6}, {20, 0, 6}, {30, 0, 6}, {40, 0, 6}}},
       {"arc 20,-10,40,10 from 20,0 to 40,0"}},
      {"a quarter ending left of its start keeps its box in order",
       {{{10, 0, 1}, {10, 10, 6}, {0, 10, 6}}},
       {"arc -10,-10,10,10 from 10,0 to 0,10"}},
      {"a line point after type 2 draws", {{{0, 0, 2}, {10, 0, 1}}}, {"line 0,0 10,0"}},
      {"two plain points draw nothing", {{{0, 0, 1}, {10, 0, 1}}}, {}},
      {"type 10 is the previous point", {{{0, 0, 10}, {5, 0, 2}}}, {"line 0,0 5,0"}},
      {"type 11 is the previous point", {{{0, 0, 11}, {5, 0, 3}}}, {"line 0,0 5,0"}},
      {"type 12 is the previous point", {{{0, 0, 12}, {5, 0, 4}}}, {"line 0,0 5,0"}},
      {"types 10 to 12 draw nothing", {{{0, 0, 10}, {5, 0, 11}, {9, 0, 12}}}, {}},
      {"the last drawn first", {{{0, 0, 1}, {10, 0, 2}, {20, 0, 2}}}, {"line 10,0 20,0", "line 0,0 10,0"}},
      {"a figure starts without a previous point", {{{0, 0, 1}}, {{10, 0, 2}}}, {}},
      {"arcs close in each figure", {{{0, 0, 1}, {10, 0, 6}, {20, 0, 6}}, {{0, 0, 1}, {0, 10, 6}, {10, 10, 6}}},
       {"arc 0,-10,20,10 from 0,0 to 10,10", "arc 0,-10,20,10 from 0,0 to 20,0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.figures), c.drawn) << c.what;
}

TEST(CadstarFigures, EveryPointExtendsTheExtentsFromTheFirstOfTheImport) {
  CadstarImportState state;
  // Values that a plain minimum and maximum would keep. They disappear only if BeginImport makes
  // the next point count as the first.
  state.m_minX = -99999;
  state.m_maxY = 99999;
  state.BeginImport();
  Drawn({{{50, -20, 1}, {70, -40, 10}}}, state);
  EXPECT_EQ(state.m_minX, 50) << "the first point sets both";
  EXPECT_EQ(state.m_maxY, -20);
  EXPECT_FALSE(state.m_firstPoint);
  // No BeginImport comes between the two reads, so the extents go on from 50 and -20. The point
  // 50,10 raises the top to 10 and -3,-100 lowers the left to -3. Its y of -100 changes nothing,
  // as only the largest y is kept.
  Drawn({{{50, 10, 1}}, {{60, 5, 13}, {-3, -100, 1}}}, state);
  EXPECT_EQ(state.m_minX, -3);
  EXPECT_EQ(state.m_maxY, 10);

  struct Case {
    int x, y, minX, maxY;
  };
  // From (10, 10): equal values count, the others only past the extremes.
  const Case cases[] = {{10, 10, 10, 10}, {11, 9, 10, 10}, {9, 11, 9, 11}};
  for (const Case& c : cases) {
    CadstarImportState s;
    // Without BeginImport, this relies on a new state already waiting for its first point.
    // Otherwise an initial left of 0 would survive against 10.
    s.ExtendExtents(10, 10);
    s.ExtendExtents(c.x, c.y);
    EXPECT_EQ(s.m_minX, c.minX) << c.x;
    EXPECT_EQ(s.m_maxY, c.maxY) << c.y;
  }
}

TEST(CadstarFigures, TheScaleFollowsThePointsPerGridPointAndRefusesNone) {
  CadstarImportState state;
  EXPECT_EQ(state.m_pointsPerGridPoint, 254000);
  EXPECT_DOUBLE_EQ(state.m_importScale, 96.0 / 254000);
  EXPECT_TRUE(state.SetPointsPerGridPoint(100000));
  EXPECT_DOUBLE_EQ(state.m_importScale, 96.0 / 100000);
  // A refused value must leave both the count and the scale as they were. Zero would otherwise
  // become a divisor in 96 / count.
  for (int refused : {0, -5}) {
    EXPECT_FALSE(state.SetPointsPerGridPoint(refused));
    EXPECT_EQ(state.m_pointsPerGridPoint, 100000);
    EXPECT_DOUBLE_EQ(state.m_importScale, 96.0 / 100000);
  }
}

TEST(CadstarFigures, TheFittedSymbolLiesAtTheOriginWithYGrowingDownwards) {
  // A box from (1000, -h) to (3000, h) with a mark along its top edge.
  auto box = [](int h) {
    return Figures{{{1000, -h, 1}, {3000, -h, 2}, {3000, h, 2}, {1000, h, 2}}, {{1000, h, 1}, {1200, h, 2}}};
  };
  struct Case {
    int pointsPerGridPoint;
    int h;
    CRect fitted;
  };
  // 96 points: scale 1, then a third; 2000 by 1200 becomes 666 by 400.
  const Case cases[] = {{254000, 500, CRect{0, 0, 0, 0}}, {96, 600, CRect{0, 0, 666, 400}}};
  for (const Case& c : cases) {
    CadstarImportState state;
    ASSERT_TRUE(state.SetPointsPerGridPoint(c.pointsPerGridPoint));
    FakeDesign design;
    FakeComponent spec;
    spec.figures = box(c.h);
    CSymbol symbol;
    DrawCadstarFigures(ReadCadstarFigures(design.Component(spec)), symbol, state);
    CPart part;
    FitCadstarSymbol(symbol, part, state.m_importScale);
    // The part's position is the symbol's left and its largest y, still in CADSTAR's own units. It
    // is the same at either scale, so fitting must take it before the figures are scaled and
    // turned over.
    EXPECT_EQ(part.position, (CPoint{1000, c.h})) << c.pointsPerGridPoint;
    const CRect b = symbol.GetBounds();
    EXPECT_EQ(b.left, 0) << c.pointsPerGridPoint;
    EXPECT_EQ(b.top, 0) << c.pointsPerGridPoint;
    if (c.fitted.right > 0) {
      EXPECT_EQ(b, c.fitted);
      // The mark drawn first lay on the top edge in CADSTAR, y upwards; it is on top now.
      const TGraphicObject* mark = symbol.GetDrawItem(0);
      EXPECT_EQ(mark->GetPoint1().y, 0) << Describe(*mark);
      EXPECT_EQ(mark->GetPoint2().y, 0) << Describe(*mark);
    }
  }
}

}  // namespace
}  // namespace skemora
