// The library editor's rules for the graphic objects: measuring, comparing, Eagle units and
// Eagle lines, line picking, the shapes' corners under the library editor's corner rule,
// groups, and how the objects paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <fstream>
#include <iterator>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/Module.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/UndoActions.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "platform/GuiTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CChangingString.h"

namespace {

using glyfedx::Point;
using glyfedx::Rect;
using glyfedx::TGraphicObject;
using kettrin::KettrinContext;

// Shapes are built in memory, put through their own methods or the kettrin functions, and compared
// by exact coordinates, script text or pixels. Two pieces of shared state run through the tests.
// The corner rule lives in glyfedx::Module(), is set by the fixture before each test and is
// switched off within one of them. Warnings from the Eagle export gather in the context's
// messageList, and the tests that count them rely on starting with an empty list.
constexpr int kTolerance = 3;  // the view's pick tolerance

std::vector<std::string>& MessageList() { return KettrinContext::Get().messageList; }

// SetUp runs before each test, so a test may clear the corner rule without putting it back.
class SymbolShapesTest : public ::testing::Test {
 protected:
  // The library editor's corner rule, as the program sets it at start.
  void SetUp() override { kettrin::UseLibraryEditorRules(); }
};

// ---- base rules ----

TEST_F(SymbolShapesTest, InvalidRectGrowsTheBoundsByThicknessPlusTwo) {
  glyfedx::TRectangle rect(10, 20, 30, 40);
  // The default thickness of 1 gives a margin of 1 + 2 = 3 on each side: 10 - 3 = 7 and 30 + 3 =
  // 33. With thickness 0 the margin is still 2.
  EXPECT_EQ(kettrin::GetInvalidRect(rect), (Rect{7, 17, 33, 43}));
  rect.m_nThickness = 0;
  EXPECT_EQ(kettrin::GetInvalidRect(rect), (Rect{8, 18, 32, 42}));
}

TEST_F(SymbolShapesTest, ScaleFromEagleTruncatesThenTakesTheOffset) {
  struct Case {
    Point eagle;
    int dx, dy;
    Point expected;
  };
  // 793750 Eagle units make 1000 units here, so 1000000 gives 1259.84, cut to 1259. The negative
  // value is cut towards zero as well, to -1259 and not -1260. The offset is subtracted after
  // that: 1000 - 100 = 900 and 1000 - 50 = 950.
  for (const Case& c : {Case{{1000000, -1000000}, 0, 0, {1259, -1259}},
                        Case{{793750, 793750}, 100, 50, {900, 950}}}) {
    glyfedx::TLine line(c.eagle.x, c.eagle.y, c.eagle.x, c.eagle.y);
    kettrin::ScaleFromEagle(line, c.dx, c.dy);
    EXPECT_EQ(line.m_ptStart, c.expected);
    EXPECT_EQ(line.m_ptEnd, c.expected);
  }
  // The kinds convert their own geometry too.
  glyfedx::TRectangle rect(0, 0, 793750, -1000000);
  kettrin::ScaleFromEagle(rect, 0, 0);
  EXPECT_EQ(rect.m_rcBounds, (Rect{0, 0, 1000, -1259}));
  glyfedx::TPolygon polygon;
  polygon.AddPoint(793750, 1000000);
  kettrin::ScaleFromEagle(polygon, 100, 0);
  EXPECT_EQ(polygon.Vertices()[0], (Point{900, 1259}));
  glyfedx::TArc arc(0, 0, 793750, 793750, 793750, 0, 0, 1000000);
  kettrin::ScaleFromEagle(arc, 0, 50);
  EXPECT_EQ(arc.m_ptCorner2, (Point{1000, 950}));
  EXPECT_EQ(kettrin::GetStart(arc), (Point{1000, -50}));
  EXPECT_EQ(kettrin::GetEnd(arc), (Point{0, 1209}));
  // The box is made anew from the converted corners (0, -50) and (1000, 950); the end point at y
  // 1209 lies outside it and does not widen it.
  EXPECT_EQ(arc.m_rcBounds, (Rect{0, -50, 1000, 950}));
  EXPECT_EQ(arc.m_ptEnd, (Point{1000, 950}));  // the base points follow the corners
}

TEST_F(SymbolShapesTest, IsSameAsComparesPointsInEitherOrderAndColours) {
  glyfedx::TLine ab(0, 0, 10, 5), ba(10, 5, 0, 0);
  EXPECT_TRUE(kettrin::IsSameAs(ab, ba));
  // Thickness, draw index and the operation pin take no part in the comparison, so two objects
  // that differ in these still count as the same.
  ba.m_nThickness = 4;
  ba.m_nDrawIndex = 9;
  ba.m_strOpPin = "X";
  EXPECT_TRUE(kettrin::IsSameAs(ab, ba));
  ba.m_crColor = 1;
  EXPECT_FALSE(kettrin::IsSameAs(ab, ba));
  glyfedx::TLine filled(0, 0, 10, 5);
  filled.m_bFilled = 1;
  EXPECT_FALSE(kettrin::IsSameAs(ab, filled));
  glyfedx::TLine other(0, 0, 10, 6);
  EXPECT_FALSE(kettrin::IsSameAs(ab, other));
}

TEST_F(SymbolShapesTest, CloneIsSameAsItsSourceAndHasNoOwner) {
  glyfedx::CSymbol symbol;
  glyfedx::TEllipse source(1, 2, 30, 40);
  source.SetFill(5, 1);
  // Owner and list index are given values other than their defaults, so the checks below show that
  // the clone resets them and does not merely lack them.
  source.m_pOwner = &symbol;
  source.m_nListIndex = 3;
  std::unique_ptr<TGraphicObject> copy = kettrin::CloneUnowned(source);
  EXPECT_TRUE(copy->IsEllipse());
  EXPECT_TRUE(kettrin::IsSameAs(*copy, source));
  EXPECT_EQ(copy->m_pOwner, nullptr);
  EXPECT_EQ(copy->m_nListIndex, -1);
}

// ---- lines ----

TEST_F(SymbolShapesTest, LineIsPickedWithinItsBandOnly) {
  struct Case {
    Rect line;
    Point at;
    bool hit;
  };
  // With a tolerance of 3, a point 2 units off the line is a hit and one 4 units off is a miss,
  // for level and upright lines alike.
  for (const Case& c : {Case{{10, 10, 50, 10}, {30, 12}, true},
                        Case{{10, 10, 50, 10}, {30, 14}, false},
                        Case{{10, 10, 10, 50}, {12, 30}, true},
                        Case{{10, 10, 10, 50}, {14, 30}, false},
                        Case{{20, 20, 20, 20}, {20, 20}, false}}) {
    glyfedx::TLine line(c.line.left, c.line.top, c.line.right, c.line.bottom);
    EXPECT_EQ(line.HitTest(nullptr, c.at.x, c.at.y, kTolerance) != 0, c.hit)
        << c.at.x << "," << c.at.y;
  }
  // A line whose ends coincide is picked only at its handles while selected, never by a
  // selection rectangle.
  glyfedx::TLine dot(20, 20, 20, 20);
  dot.SetSelected(true);
  EXPECT_NE(dot.HitTest(nullptr, 21, 21, kTolerance), 0);
  EXPECT_FALSE(dot.IntersectsRect(nullptr, 0, 0, 100, 100));
}

TEST_F(SymbolShapesTest, PickingPutsTheLeftEndFirst) {
  glyfedx::TLine line(50, 0, 0, 0);
  // The point is far off and hits nothing, yet the call still swaps the ends. HitTest therefore
  // changes the line, and code must not rely on which end is the start across a pick.
  line.HitTest(nullptr, 200, 200, kTolerance);
  EXPECT_EQ(line.m_ptStart, (Point{0, 0}));
  EXPECT_EQ(line.m_ptEnd, (Point{50, 0}));
}

TEST_F(SymbolShapesTest, SelectedLineAnswersItsEndHandles) {
  glyfedx::TLine line(0, 0, 100, 0);
  EXPECT_EQ(line.HandleAt(nullptr, 2, 2), 0);  // not selected
  line.SetSelected(true);
  // Handle 1 is the start and 4 the end; 0 means no handle. A handle reaches 2 units from its end
  // point, so (2, 2) hits and (3, 0) misses.
  EXPECT_EQ(line.HandleAt(nullptr, 2, 2), 1);
  EXPECT_EQ(line.HandleAt(nullptr, 99, -1), 4);
  EXPECT_EQ(line.HandleAt(nullptr, 3, 0), 0);
  // The first two arguments are a distance, not a position: the end goes from (100, 0) to (105,
  // 6), and the start stays where it is.
  line.MoveHandle(5, 6, 4, false);
  EXPECT_EQ(line.m_ptStart, (Point{0, 0}));
  EXPECT_EQ(line.m_ptEnd, (Point{105, 6}));
}

TEST_F(SymbolShapesTest, LineTurnsAndFlipsAboutTheCentre) {
  glyfedx::TLine turned(0, 0, 10, 0);
  // The turn takes (x, y) about the centre to (-y, x), so (10, 0) becomes (0, 10).
  turned.Rotate90(0, 0, false);
  EXPECT_EQ(turned.m_ptStart, (Point{0, 0}));
  EXPECT_EQ(turned.m_ptEnd, (Point{0, 10}));
  glyfedx::TLine flipped(0, 0, 10, 0);
  // Mirroring about x = 5 takes x to 10 - x. The ends keep their roles even though the start now
  // lies on the right; only picking reorders them.
  flipped.FlipHorizontal(5, 0, false);
  EXPECT_EQ(flipped.m_ptStart, (Point{10, 0}));
  EXPECT_EQ(flipped.m_ptEnd, (Point{0, 0}));
}

TEST_F(SymbolShapesTest, LineEagleWireIsInMillimetresWithYUp) {
  glyfedx::TLine line(0, 10, 320, 10);
  // 32 units are 2.54 mm, so 320 are 25.40 and 10 are 0.79. The sign of y turns because Eagle
  // counts it upwards.
  EXPECT_EQ(kettrin::EagleScriptText(line, 0, 0, "S1"),
            "Wire  0.1524 (0.00 -0.79) (25.40 -0.79);\n");
  // Relative to the origin; a point on it writes plain zeros.
  glyfedx::TLine atOrigin(32, 64, 64, 32);
  EXPECT_EQ(kettrin::EagleScriptText(atOrigin, 32, 32, "S1"),
            "Wire  0.1524 (0.00 -2.54) (2.54 0.00);\n");
  // The script file holds the same text.
  const std::string path = platform::testing::TempDir() + "/symbol.scr";
  {
    // The inner block closes the file before it is read back. Binary mode on both sides keeps the
    // line end exactly as it was written.
    std::ofstream file(path, std::ios::binary);
    kettrin::WriteEagleScript(line, file, 0, 0, "S1");
  }
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "Wire  0.1524 (0.00 -0.79) (25.40 -0.79);\n");
  skemora::CChangingString text;
  kettrin::AppendEagleScript(line, text, 0, 0, "S1");
  // Only the presence of the line is tested here, not equality with the whole text of the changing
  // string.
  EXPECT_NE(std::string(text.GetText()).find("Wire  0.1524 (0.00 -0.79) (25.40 -0.79);"),
            std::string::npos);
  EXPECT_TRUE(MessageList().empty());
}

// ---- rectangles, ellipses, polygons ----

class RecordingView final : public glyfedx::ViewWindow {
 public:
  // Keeps the rectangles it is asked to repaint instead of painting, so a test can count the
  // requests.
  void InvalidateDeviceRect(const QRect& r, bool) override { rects.push_back(r); }
  std::vector<QRect> rects;
};

TEST_F(SymbolShapesTest, RectangleKeepsItsBoxUntilNormalised) {
  glyfedx::TRectangle rect(40, 40, 10, 10);
  EXPECT_EQ(rect.m_rcBounds, (Rect{40, 40, 10, 10}));
  // Moving shifts both corners and leaves them in the order they were drawn.
  rect.MoveBy(1, 1, false);
  EXPECT_EQ(rect.m_rcBounds, (Rect{41, 41, 11, 11}));
  platform::testing::EnsureGuiApplication();
  QImage image(8, 8, QImage::Format_RGB32);
  QPainter dc(&image);
  RecordingView view;
  // Invalidate does two things: it sorts the corners, turning (41, 41, 11, 11) into (11, 11, 41,
  // 41), and it asks the view for exactly one repaint.
  rect.Invalidate(&view, &dc, false);
  EXPECT_EQ(rect.m_rcBounds, (Rect{11, 11, 41, 41}));
  EXPECT_EQ(view.rects.size(), 1u);
}

TEST_F(SymbolShapesTest, RectangleCornersAfterTurnsAndFlips) {
  glyfedx::TRectangle turned(0, 0, 32, 16);
  // About (16, 8) the corner (0, 0) turns to (24, -8) and (32, 16) to (8, 24). Sorted, these give
  // the box (8, -8, 24, 24), and the rectangle's base points follow the sorted corners.
  turned.Rotate90(16, 8, false);
  EXPECT_EQ(turned.m_rcBounds, (Rect{8, -8, 24, 24}));
  EXPECT_EQ(turned.m_ptStart, (Point{8, -8}));
  EXPECT_EQ(turned.m_ptEnd, (Point{24, 24}));

  glyfedx::TEllipse ellipse(0, 0, 32, 32);
  ellipse.FlipHorizontal(16, 16, false);
  EXPECT_EQ(ellipse.m_rcBounds, (Rect{0, 0, 32, 32}));
  // The ellipse sorts its box only. Its base points stay as mirrored, (0, 0) to (32, 0) and (32,
  // 32) to (0, 32), whereas those of the rectangle below are sorted along with the box.
  EXPECT_EQ(ellipse.m_ptStart, (Point{32, 0}));
  EXPECT_EQ(ellipse.m_ptEnd, (Point{0, 32}));
  glyfedx::TRectangle rect(0, 0, 32, 32);
  rect.FlipHorizontal(16, 16, false);
  EXPECT_EQ(rect.m_ptStart, (Point{0, 0}));
  EXPECT_EQ(rect.m_ptEnd, (Point{32, 32}));
  rect.FlipVertical(16, 16, false);
  EXPECT_EQ(rect.m_ptStart, (Point{0, 0}));
  EXPECT_EQ(rect.m_ptEnd, (Point{32, 32}));
}

TEST_F(SymbolShapesTest, HandleDragStartsFromTheNormalisedCorners) {
  glyfedx::TRectangle rect(64, 64, 32, 32);  // drawn up and to the left
  rect.MoveHandle(0, 0, 0, false);           // any drag normalises first
  rect.SetSelected(true);
  // After sorting, handle 1 is the upper left corner (32, 32), no longer the corner where the
  // drawing began.
  EXPECT_EQ(rect.HandleAt(nullptr, 32, 32), 1);
  rect.MoveHandle(-8, -8, 1, false);
  EXPECT_EQ(rect.m_rcBounds, (Rect{24, 24, 64, 64}));
  // Without the library editor's rule the symbol editor's own keeps the corner order.
  glyfedx::Module().normalisedCorners = false;
  glyfedx::TRectangle plain(64, 64, 32, 32);
  // Handle 1 now stays with the corner given first, so (64, 64) moves to (56, 56) and the box
  // shrinks. Under the library rule the same drag made it grow.
  plain.MoveHandle(-8, -8, 1, false);
  EXPECT_EQ(plain.m_rcBounds, (Rect{32, 32, 56, 56}));
}

TEST_F(SymbolShapesTest, PolygonEagleWiresCloseTheOutlineOnlyWhenOpen) {
  glyfedx::TPolygon polygon;
  for (auto [x, y] : {std::pair{0, 0}, {0, 0}, {10, 0}, {10, 10}}) polygon.AddPoint(x, y);
  // Four points were added but three are kept: a point equal to the one before it is dropped.
  ASSERT_EQ(polygon.m_points.size(), 3u);
  EXPECT_EQ(kettrin::EagleScriptText(polygon, 0, 0, "S1"),
            "Wire  0.1524 (0.00 0.00) (0.79 0.00);\n"
            "Wire  0.1524 (0.79 0.00) (0.79 -0.79);\n"
            "Wire  0.1524 (0.79 -0.79) (0.00 0.00);\n");
  // This point equals the first one but not the one before it, so it is kept. The outline now ends
  // where it began, and no further closing wire may be added.
  polygon.AddPoint(0, 0);  // closed by hand
  EXPECT_EQ(kettrin::EagleScriptText(polygon, 0, 0, "S1"),
            "Wire  0.1524 (0.00 0.00) (0.79 0.00);\n"
            "Wire  0.1524 (0.79 0.00) (0.79 -0.79);\n"
            "Wire  0.1524 (0.79 -0.79) (0.00 0.00);\n");
  glyfedx::TPolygon two;
  two.AddPoint(0, 0);
  two.AddPoint(32, 0);
  // Two points give a single wire; a closing one would only run back over it.
  EXPECT_EQ(kettrin::EagleScriptText(two, 0, 0, "S1"), "Wire  0.1524 (0.00 0.00) (2.54 0.00);\n");
}

TEST_F(SymbolShapesTest, EmptyPolygonHasTheLibraryEditorsBox) {
  glyfedx::TPolygon empty;
  // These are the starting values of the search for the smallest and largest coordinates, left as
  // they are when there is no vertex. The invalid box is the same with the margin of 3: 32000 - 3
  // = 31997 and -1 + 3 = 2.
  EXPECT_EQ(kettrin::LibraryBounds(empty), (Rect{32000, 32000, -1, -1}));
  EXPECT_EQ(kettrin::GetInvalidRect(empty), (Rect{31997, 31997, 2, 2}));
  glyfedx::TPolygon negative;
  negative.AddPoint(-5, 4);
  negative.AddPoint(-2, 9);
  // The search for the right edge starts at -1, so vertices at -5 and -2 give -1 and not -2. Left,
  // top and bottom are the true extremes.
  EXPECT_EQ(kettrin::LibraryBounds(negative), (Rect{-5, 4, -1, 9}));
}

TEST_F(SymbolShapesTest, RectangleEagleWireRunsRoundItsCorners) {
  glyfedx::TRectangle rect(0, 0, 32, 64);
  // One wire with five points: down the left side first, then across, up and back to the first
  // corner. 64 units are 5.08 mm.
  EXPECT_EQ(kettrin::EagleScriptText(rect, 0, 0, "S1"),
            "Wire  0.1524 (0.00 0.00) (0.00 -5.08) (2.54 -5.08) (2.54 0.00) (0.00 0.00);\n");
}

TEST_F(SymbolShapesTest, EllipseBecomesACircleAsWideAsItsBox) {
  glyfedx::TEllipse square(0, 0, 32, 32);
  // The circle is written as its centre and a point on its rim, level with the centre at the right
  // edge of the box: (16, 16) and (32, 16) in units.
  EXPECT_EQ(kettrin::EagleScriptText(square, 0, 0, "S1"),
            "Circle  0.1524 (1.27 -1.27) (2.54 -1.27);\n");
  EXPECT_TRUE(MessageList().empty());
  glyfedx::TEllipse wide(0, 0, 64, 32);
  // The radius comes from the width alone: the centre (32, 16) and the rim point (64, 16) give 32
  // units, though the box is only 32 high. Unequal sides are what bring the message; the square
  // above brought none.
  EXPECT_EQ(kettrin::EagleScriptText(wide, 0, 0, "S1"),
            "Circle  0.1524 (2.54 -1.27) (5.08 -1.27);\n");
  ASSERT_EQ(MessageList().size(), 1u);
  EXPECT_EQ(MessageList()[0], "Can't export ellipses to Eagle.  Will substitute circles for S1.");
}

// ---- arcs ----

TEST_F(SymbolShapesTest, ArcFromFourPointsOrdersItsCornersAndKeepsItsRays) {
  std::vector<std::unique_ptr<glyfedx::TPoint>> clicks;
  for (auto [x, y] : {std::pair{40, 30}, {0, 0}, {40, 15}, {20, 0}})
    clicks.push_back(std::make_unique<glyfedx::TPoint>(x, y));
  // The points are taken as two box corners, then start, then end. The constructor takes them over
  // and leaves the vector empty.
  glyfedx::TArc arc(clicks);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(kettrin::GetPoint1(arc), (Point{0, 0}));
  EXPECT_EQ(kettrin::GetPoint2(arc), (Point{40, 30}));
  EXPECT_EQ(kettrin::GetStart(arc), (Point{40, 15}));
  EXPECT_EQ(kettrin::GetEnd(arc), (Point{20, 0}));
  // Anywhere in the box picks it, far from the curve too.
  EXPECT_NE(arc.HitTest(nullptr, 20, 15, kTolerance), 0);
  EXPECT_NE(arc.HitTest(nullptr, 1, 29, kTolerance), 0);
  // One unit outside the box is already a miss: the tolerance of 3 does not widen an arc's box as
  // it does a line's band.
  EXPECT_EQ(arc.HitTest(nullptr, 41, 15, kTolerance), 0);
  arc.FlipHorizontal(20, 15, false);
  EXPECT_EQ(kettrin::GetPoint1(arc), (Point{0, 0}));
  EXPECT_EQ(kettrin::GetPoint2(arc), (Point{40, 30}));
  // Mirroring about x = 20 takes the start (40, 15) to (0, 15) and leaves the end (20, 0) in
  // place. The two then change roles, because a mirror image runs the other way round; without the
  // swap the arc would cover the opposite part of the curve.
  EXPECT_EQ(kettrin::GetStart(arc), (Point{20, 0}));
  EXPECT_EQ(kettrin::GetEnd(arc), (Point{0, 15}));
}

TEST_F(SymbolShapesTest, ArcScriptLineRunsFromStartThroughTheOppositePointToEnd) {
  // Corners (0, 0), (64, 32): centre (32, 16); start (64, 16), so the opposite point is
  // (0, 16); end (32, 0). 64 units are 5.08 mm, 32 are 2.54, 16 are 1.27.
  glyfedx::TArc arc(0, 0, 64, 32, 64, 16, 32, 0);
  EXPECT_EQ(kettrin::EagleScriptText(arc, 0, 0, "S1"),
            "Arc CCW 0.1524 (5.08 -1.27) (0.00 -1.27) (2.54 0.00);\n");
  // Start and end on one vertical: their midpoint (32, 32) is the centre, whatever the box;
  // the point opposite (32, 64) is (32, 0). Origin (32, 0) moves all by (-32, 0).
  glyfedx::TArc vertical(0, 0, 200, 100, 32, 64, 32, 0);
  // The opposite point and the end are both (32, 0) here, so the last two pairs come out equal.
  EXPECT_EQ(kettrin::EagleScriptText(vertical, 32, 0, "S1"),
            "Arc CCW 0.1524 (0.00 -5.08) (0.00 0.00) (0.00 0.00);\n");
  // Each arc exported adds its own warning, although its script line is written all the same.
  ASSERT_EQ(MessageList().size(), 2u);
  for (const std::string& m : MessageList())
    EXPECT_EQ(m, "Arc in part S1.  Arc will need to be redrawn by hand in Eagle.");
}

// ---- groups ----

std::unique_ptr<glyfedx::CPin> Pin(const std::string& name) {
  auto pin = std::make_unique<glyfedx::CPin>(0, 0);
  pin->m_strName = name;
  return pin;
}

TEST_F(SymbolShapesTest, GroupCollectsNestedPinsInPlace) {
  auto nested = std::make_unique<glyfedx::TGroupObject>();
  nested->m_children.push_back(Pin("B"));
  nested->m_children.push_back(Pin("C"));
  glyfedx::TGroupObject group;
  group.m_children.push_back(Pin("A"));
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(0, 0, 1, 1));
  group.m_children.push_back(std::move(nested));
  group.m_children.push_back(Pin("D"));
  std::vector<glyfedx::CPin*> pins;
  group.CollectPins(pins);
  std::vector<std::string> names;
  for (const glyfedx::CPin* p : pins) names.push_back(p->m_strName);
  // D comes last because a nested group is entered where it stands among the members, not after
  // all direct pins. The line contributes nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(SymbolShapesTest, EmptyGroupBoundsAndColourGoingToEveryMember) {
  glyfedx::TGroupObject empty;
  Rect work;
  // With no members the box keeps its inverted starting values, so callers must not expect left to
  // be below right.
  EXPECT_EQ(empty.GetBounds(work), (Rect{10000, 10000, 0, 0}));

  auto nested = std::make_unique<glyfedx::TGroupObject>();
  nested->m_children.push_back(std::make_unique<glyfedx::TRectangle>(0, 0, 5, 5));
  glyfedx::TGroupObject group;
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(0, 0, 9, 9));
  group.m_children.push_back(nullptr);
  group.m_children.push_back(std::move(nested));
  group.SetColor(0x0000ff);
  // A group passes the colour on, through nested groups too, and keeps its own unchanged. The null
  // member in between is skipped.
  EXPECT_EQ(group.m_crColor, 0u);
  EXPECT_EQ(group.m_children[0]->m_crColor, 0x0000ffu);
  auto& inner = static_cast<glyfedx::TGroupObject&>(*group.m_children[2]);
  EXPECT_EQ(inner.m_crColor, 0u);
  EXPECT_EQ(inner.m_children[0]->m_crColor, 0x0000ffu);
  // Eagle lines of the members, in member order.
  EXPECT_EQ(kettrin::EagleScriptText(group, 0, 0, "S1"),
            kettrin::EagleScriptText(*group.m_children[0], 0, 0, "S1") +
                kettrin::EagleScriptText(*inner.m_children[0], 0, 0, "S1"));
}

// A minimal document that owns its objects in a vector. AddObject returns the new index, a
// position outside the vector gives null, and there is no current undo command.
class CountingTarget final : public glyfedx::RecordingTarget {
 public:
  glyfedx::CUndoCommand* CurrentCommand() override { return nullptr; }
  TGraphicObject* ObjectAtDrawPosition(int position) override {
    return position >= 0 && position < static_cast<int>(objects.size()) ? objects[position].get()
                                                                         : nullptr;
  }
  void SetModifiedFlag(bool modified) override { this->modified = modified; }
  int AddObject(std::unique_ptr<TGraphicObject> object, bool) override {
    objects.push_back(std::move(object));
    return static_cast<int>(objects.size()) - 1;
  }
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  bool modified = false;
};

TEST_F(SymbolShapesTest, UngroupHandsOneUnlinkedCopyPerMemberToTheDocument) {
  CountingTarget document;
  // An object already in the document puts the three copies at indexes 1 to 3, so they are seen to
  // be appended after what was there.
  document.AddObject(std::make_unique<glyfedx::TLine>(), false);
  glyfedx::TGroupObject group;
  for (int i = 0; i < 3; ++i) {
    auto line = std::make_unique<glyfedx::TLine>(i, 0, i, 10);
    // Set to 0 so that the -1 expected in the document proves the copy was unlinked.
    line->m_nGroupIndex = 0;
    line->SetSelected(true);
    group.m_children.push_back(std::move(line));
  }
  group.ReleaseChildren(document);
  ASSERT_EQ(document.objects.size(), 4u);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(document.objects[i]->m_nGroupIndex, -1);
    EXPECT_EQ(document.objects[i]->m_ptStart.x, i - 1);
    // The members the group still holds, deleted with it, are let go unselected.
    EXPECT_FALSE(group.m_children[i - 1]->IsSelected());
    // The group and the document each own their objects through unique_ptr, so handing over the
    // same pointer would delete it twice.
    EXPECT_NE(document.objects[i].get(), group.m_children[i - 1].get());
  }
}

// ---- painting ----

const QRgb kWhite = qRgb(255, 255, 255);

QImage Painted(TGraphicObject& object, int mode) {
  platform::testing::EnsureGuiApplication();
  QImage image(64, 48, QImage::Format_RGB32);
  // A new QImage has undefined contents, and the checks take every pixel that is not white for
  // ink.
  image.fill(kWhite);
  QPainter dc(&image);
  object.Draw(mode, &dc);
  return image;
}

// The alpha byte is forced to full on both sides, so only the colour decides.
bool Ink(const QImage& image, int x, int y) { return (image.pixel(x, y) | 0xFF000000) != kWhite; }

TEST_F(SymbolShapesTest, SelectedLineShowsHandlesOnlyInTheNormalMode) {
  glyfedx::TLine line(10, 20, 50, 20);
  line.SetSelected(true);
  const QImage normal = Painted(line, 0);
  // The handle squares reach two units round each end, off the line itself.
  EXPECT_TRUE(Ink(normal, 8, 18));
  EXPECT_TRUE(Ink(normal, 51, 18));
  // The range from 14 to 46 stays clear of the handles round 10 and 50, so only the line itself
  // can colour these pixels.
  for (int x = 14; x <= 46; ++x) EXPECT_TRUE(Ink(normal, x, 20)) << x;

  for (int mode : {1, 5}) {
    SCOPED_TRACE(mode);
    const QImage plain = Painted(line, mode);
    EXPECT_FALSE(Ink(plain, 8, 18));
    EXPECT_FALSE(Ink(plain, 51, 18));
    int inked = 0;
    for (int x = 14; x <= 46; ++x) inked += Ink(plain, x, 20);
    EXPECT_GT(inked, 0);   // dotted: some of the line is drawn,
    // There are 33 pixels from 14 to 46; a count of 33 would mean a solid line.
    EXPECT_LT(inked, 33);  // and some of it left out
  }
}

TEST_F(SymbolShapesTest, FilledRectangleColoursItsInsideOnly) {
  glyfedx::TRectangle rect(10, 10, 40, 30);
  rect.SetFill(glyfedx::MakeColorRef(255, 0, 0), 1);
  const QImage image = Painted(rect, 0);
  EXPECT_EQ(image.pixel(25, 20) | 0xFF000000, qRgb(255, 0, 0));
  // On the same row as the filled pixel but 5 units past the right edge at 40, so a fill running
  // over the border would show here.
  EXPECT_EQ(image.pixel(45, 20) | 0xFF000000, kWhite);
  EXPECT_EQ(image.pixel(5, 5) | 0xFF000000, kWhite);
}

}  // namespace
