// Turning, mirroring, picking, handles and cursors of the shapes, and what a copy keeps.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRect>
#include <climits>

#include "ShapeFixtures.h"

namespace glyfedx {
namespace {

using testing::EveryKind;
using testing::Geometry;
using testing::MakeArc;
using testing::MakePolygon;

// Four turns bring the points back but leave a rectangle's angle 3600 higher. Geometry reduces the
// angle modulo 3600, so the two texts can still be equal, and the raw angle needs a check of its
// own.
TEST(ShapeGeometryTest, FourQuarterTurnsAboutAnyCentreReturnEveryPoint) {
  for (const auto& c : EveryKind()) {
    SCOPED_TRACE(c.name);
    auto o = c.make();
    const std::string before = Geometry(*o);
    const int angle = o->m_nAngle;
    // The fixed line comes back exactly because its coordinate sums are even: (4, 6) and (40, -10)
    // have their midpoint at (22, -2), with nothing lost in halving. A fixture with an odd sum can
    // lose half a unit in a turn and need not return.
    for (int i = 0; i < 4; ++i) o->Rotate90(13, -7, false);
    EXPECT_EQ(o->m_nAngle, o->IsRectangle() ? angle + 3600 : angle);
    EXPECT_EQ(Geometry(*o), before);
  }
}

TEST(ShapeGeometryTest, TwoIdenticalFlipsAreTheIdentity) {
  for (const auto& c : EveryKind()) {
    SCOPED_TRACE(c.name);
    auto o = c.make();
    // With neither window nor painter the call matters for its effect on the shape alone. A flip
    // puts a box in order too, so without this step that reordering could pass for a difference
    // between the two texts.
    o->Invalidate(nullptr, nullptr, false);  // the unnormalised box of construction goes
    const std::string before = Geometry(*o);
    o->FlipHorizontal(9, -4, false);
    // Guards the identity check below: a flip that did nothing at all would also give the first
    // text back after two calls.
    EXPECT_NE(Geometry(*o), before);
    o->FlipHorizontal(9, -4, false);
    EXPECT_EQ(Geometry(*o), before);
    o->FlipVertical(9, -4, false);
    EXPECT_NE(Geometry(*o), before);
    o->FlipVertical(9, -4, false);
    EXPECT_EQ(Geometry(*o), before);
  }
}

// Since y grows downwards, a clockwise turn about (cx, cy) takes (x, y) to (cx - (y - cy), cy + (x
// - cx)). About (8, 0) the left end (0, 0) therefore goes to (8, -8), the top, and the right end
// (16, 0) to (8, 8).
TEST(ShapeGeometryTest, AQuarterTurnIsClockwiseOnScreen) {
  struct Case {
    const char* name;
    Point a, b;
    // Non-zero turns both end points. Zero turns the midpoint alone and shifts the line along with
    // it: the midpoint (8, 0) goes to (0, 8) about the origin, so the ends become (-8, 8) and (8,
    // 8), still horizontal and 16 long.
    std::uint8_t rotatable;
    Point centre;
    Point a2, b2;
  };
  const Case cases[] = {
      {"rotatable about its middle", {0, 0}, {16, 0}, 1, {8, 0}, {8, -8}, {8, 8}},
      {"fixed about the origin keeps its direction", {0, 0}, {16, 0}, 0, {0, 0}, {-8, 8}, {8, 8}},
      {"fixed about its middle stays", {0, 0}, {16, 0}, 0, {8, 0}, {0, 0}, {16, 0}},
      // Odd sums: the halves truncate toward zero, so the midpoint lands half a unit off.
      {"fixed with an odd sum", {0, 0}, {15, 0}, 0, {0, 0}, {-7, 7}, {8, 7}},
      {"fixed with an odd negative sum", {0, 0}, {-15, 0}, 0, {0, 0}, {7, -7}, {-8, -7}},
      {"rotatable vertical", {0, 0}, {0, 10}, 1, {0, 0}, {0, 0}, {-10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLine line(c.a.x, c.a.y, c.b.x, c.b.y);
    line.m_bRotatable = c.rotatable;
    line.Rotate90(c.centre.x, c.centre.y, false);
    EXPECT_EQ(line.GetStart(), c.a2);
    EXPECT_EQ(line.GetEnd(), c.b2);
  }
}

// HitTest changes the line: it reorders the end points even when the click misses, as (500, 500)
// does here. Code that keeps track of which end is the start must not rely on that across a hit
// test.
TEST(ShapeGeometryTest, ALineDrawnRightToLeftIsWrittenLeftPointFirstOnceHitTested) {
  TLine line(64, 0, 0, 0);
  line.SetDrawIndex(0, false);
  line.HitTest(nullptr, 500, 500, 3);
  EXPECT_EQ(line.GetStart(), (Point{0, 0}));
  EXPECT_TRUE(line.WriteText().starts_with("  (line (prop start (point    0    0)) (prop end (point   64    0)) "));
  // Upward: the second reordering puts the upper point first.
  TLine rising(0, 40, 0, 0);
  // Both ends have x 0, so an ordering by x has nothing to decide and y settles which point
  // becomes the start.
  rising.HitTest(nullptr, 500, 500, 3);
  EXPECT_EQ(rising.GetStart(), (Point{0, 0}));
}

// The tolerance of 3 widens the line sideways but does not lengthen it: (66, 10) lies just 2 past
// the end at (64, 10) and still misses. A line whose ends coincide is not hit even on its own
// point.
TEST(ShapeGeometryTest, ALineIsHitWithinItsTolerance) {
  struct Case {
    const char* name;
    Point a, b;
    Point at;
    int hit;
  };
  const Case cases[] = {
      {"2 above a horizontal line", {0, 10}, {64, 10}, {30, 8}, 1},
      {"4 above a horizontal line", {0, 10}, {64, 10}, {30, 6}, 0},
      {"2 below a horizontal line", {0, 10}, {64, 10}, {30, 12}, 1},
      {"past the end of a horizontal line", {0, 10}, {64, 10}, {66, 10}, 0},
      {"2 left of a vertical line", {10, 0}, {10, 64}, {8, 30}, 1},
      {"4 left of a vertical line", {10, 0}, {10, 64}, {6, 30}, 0},
      {"on a diagonal", {0, 0}, {40, 40}, {20, 21}, 1},
      {"off a diagonal", {0, 0}, {40, 40}, {20, 30}, 0},
      {"a point line's own point", {5, 5}, {5, 5}, {5, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLine line(c.a.x, c.a.y, c.b.x, c.b.y);
    EXPECT_EQ(line.HitTest(nullptr, c.at.x, c.at.y, 3), c.hit);
  }
  // Selecting the point line gives it handles, and the same click that returned 0 in the table now
  // returns 1. Without that a line of no length could not be picked up at its own position.
  TLine point(5, 5, 5, 5);
  point.SetSelected(true);
  EXPECT_EQ(point.HitTest(nullptr, 5, 5, 3), 1);
  EXPECT_EQ(point.HandleAt(nullptr, 5, 5), 1);
}

// For a click the box reaches one unit further on each side, so x 33 hits a rectangle ending at 32
// and x 34 does not. The ellipse goes by its curve: (1, 1) and (30, 14) lie inside its box and
// miss.
TEST(ShapeGeometryTest, RectanglesAreHitOneUnitOutsideEllipsesOnlyInside) {
  TRectangle rect(0, 0, 32, 16);
  EXPECT_EQ(rect.HitTest(nullptr, 33, 8, 0), 1);
  EXPECT_EQ(rect.HitTest(nullptr, -1, -1, 0), 1);
  EXPECT_EQ(rect.HitTest(nullptr, 34, 8, 0), 0);
  EXPECT_EQ(rect.HitTest(nullptr, 16, 18, 0), 0);
  TEllipse ellipse(0, 0, 32, 16);
  EXPECT_EQ(ellipse.HitTest(nullptr, 16, 8, 0), 1);
  EXPECT_EQ(ellipse.HitTest(nullptr, 1, 1, 0), 0);
  EXPECT_EQ(ellipse.HitTest(nullptr, 30, 14, 0), 0);
  EXPECT_FALSE(ellipse.IntersectsRect(nullptr, 0, 0, 3, 2));
  EXPECT_TRUE(ellipse.IntersectsRect(nullptr, 14, 6, 18, 10));
  EXPECT_TRUE(rect.IntersectsRect(nullptr, 31, 15, 40, 40));
  // The right and bottom edges do not count as part of the rectangle here. An area starting at
  // (32, 16) merely touches the corner and fails, while the one above, starting at (31, 15),
  // overlaps by one unit.
  EXPECT_FALSE(rect.IntersectsRect(nullptr, 32, 16, 40, 40));
}

// A handle reaches from 4 units before its point to 3 after it on both axes. The middle of the 33
// wide top edge is 33 / 2 = 16, so handle 5 covers x 12 to 19, and x 20 already belongs to the
// body.
TEST(ShapeGeometryTest, HandlesOfARectangleInTestOrder) {
  TRectangle rect(0, 0, 33, 16);
  EXPECT_EQ(rect.HandleAt(nullptr, 16, 0), 0) << "no handles while not selected";
  rect.SetSelected(true);
  struct Case {
    Point at;
    int handle;
    int cursor;
  };
  const Case cases[] = {
      {{0, 0}, 1, kCursorSizeNWSE},   {{33, 0}, 2, kCursorSizeNESW},  {{0, 16}, 3, kCursorSizeNESW},
      {{33, 16}, 4, kCursorSizeNWSE}, {{16, 0}, 5, kCursorSizeNS},    {{16, 16}, 6, kCursorSizeNS},
      {{0, 8}, 7, kCursorSizeWE},     {{33, 8}, 8, kCursorSizeWE},    {{12, -4}, 5, kCursorSizeNS},
      {{19, 3}, 5, kCursorSizeNS},    {{20, 0}, 0, kCursorMove},      {{16, 4}, 0, kCursorMove},
      {{-4, -4}, 1, kCursorSizeNWSE}, {{3, 3}, 1, kCursorSizeNWSE},   {{4, 0}, 0, kCursorMove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(rect.HandleAt(nullptr, c.at.x, c.at.y), c.handle);
    // The result 1 has two meanings, the body or handle 1: (4, 0) and (0, 0) both give it. A
    // caller that must tell them apart has to ask HandleAt, which returns 0 for the body.
    EXPECT_EQ(rect.HitTest(nullptr, c.at.x, c.at.y, 0), c.handle == 0 ? 1 : c.handle);
    int cursor = 0;
    EXPECT_TRUE(rect.TrackCursor(nullptr, c.at.x, c.at.y, cursor));
    EXPECT_EQ(cursor, c.cursor);
  }
  int cursor = 0;
  EXPECT_FALSE(rect.TrackCursor(nullptr, 40, 8, cursor));
}

TEST(ShapeGeometryTest, CursorsOfLinesPolygonsAndArcs) {
  TLine line(0, 0, 64, 0);
  int cursor = 0;
  EXPECT_TRUE(line.TrackCursor(nullptr, 0, 0, cursor));
  EXPECT_EQ(cursor, kCursorMove) << "an unselected line's end is its body";
  line.SetSelected(true);
  EXPECT_TRUE(line.TrackCursor(nullptr, 64, 1, cursor));
  EXPECT_EQ(cursor, kCursorLineEnd);
  EXPECT_TRUE(line.TrackCursor(nullptr, 30, 2, cursor));
  EXPECT_EQ(cursor, kCursorMove);
  EXPECT_FALSE(line.TrackCursor(nullptr, 30, 5, cursor));

  // The polygon's cursor test works on a box, not on the outline: (31, 20) is well outside this
  // triangle and still gets the move cursor. At thickness 1 the limit is 20 + 10 + 1 = 31.
  auto polygon = MakePolygon({{0, 0}, {20, 0}, {0, 20}});
  cursor = 0;
  EXPECT_TRUE(polygon->TrackCursor(nullptr, 20 + 11, 20, cursor));  // repaint area 8 + 2, then 1
  EXPECT_EQ(cursor, kCursorMove);
  EXPECT_FALSE(polygon->TrackCursor(nullptr, 20 + 12, 20, cursor));
  TPolygon empty;
  EXPECT_FALSE(empty.TrackCursor(nullptr, 0, 0, cursor));

  auto arc = MakeArc({0, 0}, {40, 20}, {20, 0}, {0, 10});
  // An arc allows one unit around its box, so (41, 21) is accepted beyond the corner (40, 20) and
  // x 42 is refused.
  EXPECT_TRUE(arc->TrackCursor(nullptr, 41, 21, cursor));
  EXPECT_FALSE(arc->TrackCursor(nullptr, 42, 10, cursor));
}

// A flip about the centre leaves the bounds as they were, yet the shape remembers it: handle 1 now
// moves the right and top edges. Moving it by (5, -5) turns right 32 into 37 and top 0 into -5,
// with left still 0.
TEST(ShapeGeometryTest, AfterAFlipHandleOneMovesTheCornerDrawnTopRight) {
  TRectangle rect(0, 0, 32, 16);
  rect.FlipHorizontal(16, 8, false);
  EXPECT_EQ(rect.m_rcBounds, (Rect{0, 0, 32, 16}));
  rect.MoveHandle(5, -5, 1, false);
  EXPECT_EQ(rect.m_rcBounds, (Rect{0, -5, 37, 16}));
  // Dragged across the opposite edge the rectangle turns inside out, and back exactly.
  TRectangle box(0, 0, 32, 16);
  // The right edge goes from 32 to -8, past the left edge at 0, and the box is stored in order as
  // -8 to 0. Handle 8 must go on following the edge being dragged, now the left one, or the move
  // back by 40 would not restore the box.
  box.MoveHandle(-40, 0, 8, false);
  EXPECT_EQ(box.m_rcBounds, (Rect{-8, 0, 0, 16}));
  box.MoveHandle(40, 0, 8, false);
  EXPECT_EQ(box.m_rcBounds, (Rect{0, 0, 32, 16}));
  // There is no handle 9, and a number outside 1 to 8 has to leave the shape unchanged.
  box.MoveHandle(7, 7, 9, false);
  EXPECT_EQ(Geometry(box), Geometry(TRectangle(0, 0, 32, 16)));
}

TEST(ShapeGeometryTest, ARectangleBuiltInsideOutStaysSoUntilItIsReshaped) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so each row can carry its
    // own call.
    void (*apply)(TRectangle&);
    bool normalised;
  };
  const Case cases[] = {
      {"moved", [](TRectangle& r) { r.MoveBy(3, 4, false); }, false},
      {"hit-tested", [](TRectangle& r) { r.HitTest(nullptr, 1, 1, 3); }, false},
      {"invalidated", [](TRectangle& r) { r.Invalidate(nullptr, nullptr, false); }, true},
      {"moved by a handle", [](TRectangle& r) { r.MoveHandle(0, 0, 1, false); }, true},
      {"turned", [](TRectangle& r) { r.Rotate90(0, 0, false); }, true},
      {"flipped", [](TRectangle& r) { r.FlipVertical(0, 0, false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRectangle rect(32, 16, 0, 0);
    c.apply(rect);
    const Rect& r = rect.m_rcBounds;
    // Both axes start out reversed, and the box counts as normalised once both are in order.
    // Moving and hit testing must leave the reversed corners alone, while a handle move of (0, 0)
    // already puts them right.
    EXPECT_EQ(r.left <= r.right && r.top <= r.bottom, c.normalised);
  }
}

// A click or a test area needs a polygon that encloses something. One vertex is missed on its own
// point, and two vertices are missed halfway along the segment between them.
TEST(ShapeGeometryTest, PolygonsWithFewVerticesAndTheEmptyOne) {
  auto one = MakePolygon({{5, 5}});
  EXPECT_EQ(one->HitTest(nullptr, 5, 5, 3), 0);
  auto two = MakePolygon({{0, 0}, {40, 40}});
  EXPECT_EQ(two->HitTest(nullptr, 20, 20, 3), 0);
  EXPECT_FALSE(one->IntersectsRect(nullptr, 0, 0, 10, 10));
  TPolygon empty;
  Rect work{1, 2, 3, 4};
  // With no vertices the bounds keep their inverted starting values, plus and minus 2147483647,
  // and arrive both as the result and in the argument. The width of such a box does not fit in 32
  // bits, so the area of 0 cannot come from multiplying its sides.
  EXPECT_EQ(empty.GetBounds(work), (Rect{2147483647, 2147483647, -2147483647, -2147483647}));
  EXPECT_EQ(work, (Rect{2147483647, 2147483647, -2147483647, -2147483647}));
  EXPECT_EQ(empty.GetArea(), 0);
  // The margin of 8 * 1 + 2 = 10 is still applied to the inverted box: 2147483647 - 10 =
  // 2147483637 on the left.
  EXPECT_EQ(empty.GetRepaintRect(work), (Rect{2147483637, 2147483637, -2147483637, -2147483637}));
  // A negative thickness shrinks them past the 32-bit range; they stop at its ends.
  empty.SetThickness(-32768);
  EXPECT_EQ(empty.GetRepaintRect(work), (Rect{INT_MAX, INT_MAX, INT_MIN, INT_MIN}));
}

// A five-pointed star drawn in one stroke: its centre pentagon is crossed twice.
std::unique_ptr<TPolygon> Star() {
  return MakePolygon({{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}});
}

// The two tests use different rules for the inside. From (50, 50) a ray to the right crosses two
// edges, at about x 66 and x 76, an even number, so the click is outside. A rectangle lying wholly
// within the same pentagon does meet the star.
TEST(ShapeGeometryTest, AStarsCentreMissesAClickButMeetsARectangle) {
  auto star = Star();
  EXPECT_EQ(star->HitTest(nullptr, 50, 50, 3), 0);
  EXPECT_EQ(star->HitTest(nullptr, 50, 10, 3), 1);  // in a point
  EXPECT_TRUE(star->IntersectsRect(nullptr, 47, 47, 53, 53));
  EXPECT_FALSE(star->IntersectsRect(nullptr, 0, 80, 8, 88));
  Rect work;
  EXPECT_EQ(star->GetBounds(work), (Rect{2, 0, 98, 90}));
  // The area is that of the bounding box, 96 wide and 90 high, not of the star itself.
  EXPECT_EQ(star->GetArea(), 90 * 96);
}

// A new point is compared with the last vertex and no other, so the second (3, 4) is dropped but
// the one after (7, 4) stays. A path may therefore return to its start.
TEST(ShapeGeometryTest, AddPointDropsARepeatOfTheLastVertex) {
  TPolygon polygon;
  polygon.AddPoint(3, 4);
  polygon.AddPoint(3, 4);
  polygon.AddPoint(7, 4);
  polygon.AddPoint(3, 4);
  EXPECT_EQ(polygon.Vertices(), (std::vector<Point>{{3, 4}, {7, 4}, {3, 4}}));
  // The constructor skips null entries in the list it is given, so two vertices come out of three
  // slots.
  std::vector<std::unique_ptr<TPoint>> tool;
  tool.push_back(std::make_unique<TPoint>(1, 1));
  tool.push_back(nullptr);
  tool.push_back(std::make_unique<TPoint>(2, 2));
  EXPECT_EQ(TPolygon(std::move(tool)).Vertices(), (std::vector<Point>{{1, 1}, {2, 2}}));
}

TEST(ShapeGeometryTest, ArcsNormaliseTheirCornersAndFlipTheirDirection) {
  auto arc = MakeArc({40, 2}, {-8, 30}, {16, 2}, {-8, 16});
  EXPECT_EQ(arc->m_ptCorner1, (Point{-8, 2}));
  EXPECT_EQ(arc->m_ptCorner2, (Point{40, 30}));
  EXPECT_EQ(arc->m_rcBounds, (Rect{-8, 2, 40, 30}));
  EXPECT_EQ(arc->GetEnd(), (Point{40, 30}));

  // From the top of its ellipse to the left; mirrored it runs from the right to the top.
  auto quarter = MakeArc({0, 0}, {100, 60}, {50, 0}, {0, 30});
  // Mirroring about x 50 maps (50, 0) to itself and (0, 30) to (100, 30). An arc runs
  // counter-clockwise from start to end and a mirror reverses that, so the two points must also
  // trade places, or the other three quarters would be drawn.
  quarter->FlipHorizontal(50, 30, false);
  EXPECT_EQ(quarter->m_ptArcStart, (Point{100, 30}));
  EXPECT_EQ(quarter->m_ptArcEnd, (Point{50, 0}));
  EXPECT_EQ(quarter->m_rcBounds, (Rect{0, 0, 100, 60}));

  EXPECT_EQ(quarter->HitTest(nullptr, 80, 50, 0), 1) << "far from the curve, inside the box";
  // The arc's own start point misses because it lies on the right edge of the box, x 100, which
  // the hit test leaves out.
  EXPECT_EQ(quarter->HitTest(nullptr, 100, 30, 0), 0);
  EXPECT_TRUE(quarter->IntersectsRect(nullptr, 90, 50, 120, 70));
}

// Area means the bounding box for each filled kind: the ellipse gives 10 * 4 = 40 like the
// rectangle, and the triangle 6 * 5 = 30, not 15. The line has a length instead, 5 for the sides 3
// and 4, and the arc has neither.
TEST(ShapeGeometryTest, PickValuesOfEachKind) {
  TGraphicObject base;
  TLine line(0, 0, 3, 4);
  TRectangle rect(0, 0, 10, 4);
  TEllipse ellipse(0, 0, 10, 4);
  auto polygon = MakePolygon({{0, 0}, {6, 0}, {0, 5}});
  auto arc = MakeArc({0, 0}, {10, 10}, {5, 0}, {0, 5});
  struct Case {
    const char* name;
    const TGraphicObject* o;
    int pickClass, length, area;
    short kind;
    bool canFill;
  };
  const Case cases[] = {
      {"base", &base, 0, 0, 0, kKindObject, false},     {"line", &line, 1, 5, 0, kKindLine, false},
      {"rectangle", &rect, 2, 0, 40, kKindRectangle, true}, {"ellipse", &ellipse, 2, 0, 40, kKindEllipse, true},
      {"polygon", polygon.get(), 2, 0, 30, kKindPolygon, true}, {"arc", arc.get(), 2, 0, 0, kKindArc, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.o->GetPickClass(), c.pickClass);
    EXPECT_EQ(c.o->GetLength(), c.length);
    EXPECT_EQ(c.o->GetArea(), c.area);
    EXPECT_EQ(c.o->GetKind(), c.kind);
    EXPECT_EQ(c.o->CanFill(), c.canFill);
    EXPECT_TRUE(c.o->ContainsKind(c.kind));
    EXPECT_FALSE(c.o->ContainsKind(kKindGroup));
  }
  EXPECT_TRUE(ellipse.IsRectangle());
  EXPECT_TRUE(ellipse.IsEllipse());
  EXPECT_FALSE(rect.IsEllipse());
  TLine unfilled(0, 0, 1, 1);
  // Filling a kind whose CanFill is false has no effect on its flag, so callers may apply a fill
  // without asking first.
  unfilled.SetFill(MakeColorRef(1, 2, 3), 1);
  EXPECT_EQ(unfilled.m_bFilled, 0);
}

// The fields get distinctive values before the copy, so one that Clone forgets shows up as a
// difference instead of matching by its default. A new field of the shapes should be set and
// compared here too.
TEST(ShapeGeometryTest, ACloneKeepsEveryFieldOfTheOriginal) {
  for (const auto& c : EveryKind()) {
    SCOPED_TRACE(c.name);
    auto o = c.make();
    o->SetDrawIndex(7, false);
    o->SetListIndex(11);
    o->m_nGroupIndex = 3;
    o->SetSelected(true);
    o->SetColor(MakeColorRef(9, 8, 7));
    o->SetThickness(4);
    o->m_nAngle = 900;
    o->m_strOpPin = "A";
    o->m_strCondParam = "P";
    o->m_strOpState = "S";
    o->m_strCondPin = "B";
    o->m_nOpType = 7;
    o->m_nCondition = 2;
    o->m_nOpValue = 5;
    o->m_nCondValue = 6;
    o->m_crTrueFill = 1;
    o->m_crFalseFill = 2;
    o->m_crTrueBorder = 3;
    o->m_crFalseBorder = 4;
    o->m_bVisibleTrue = 0;
    o->m_bVisibleFalse = 0;
    o->SetFill(MakeColorRef(0, 128, 128), 1);
    const auto copy = o->Clone();
    EXPECT_EQ(copy->GetKind(), o->GetKind());
    EXPECT_EQ(Geometry(*copy), Geometry(*o));
    EXPECT_EQ(copy->WriteText(), o->WriteText());
    EXPECT_EQ(copy->GetDrawIndex(), 7);
    EXPECT_EQ(copy->GetListIndex(), 11);
    EXPECT_EQ(copy->m_nGroupIndex, 3);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->m_strOpState, "S");
    EXPECT_EQ(copy->m_crFalseBorder, 4u);
    EXPECT_EQ(copy->m_bVisibleTrue, 0);
    // Lines and arcs refuse the fill set above, so the copy is compared with the original and not
    // with a fixed value.
    EXPECT_EQ(copy->m_bFilled, o->m_bFilled);
    EXPECT_EQ(copy->m_crFill, o->m_crFill);
  }
}

// Stands in for the view and notes what would be repainted. Each call appends to both lists, so
// one index refers to the same call in rects and erases.
class RecordingWindow final : public ViewWindow {
 public:
  void InvalidateDeviceRect(const QRect& r, bool erase) override {
    rects.push_back(r);
    erases.push_back(erase);
  }
  std::vector<QRect> rects;
  std::vector<bool> erases;
};

TEST(ShapeGeometryTest, RepaintAreasGrowByTheKindsMargins) {
  QImage image(10, 10, QImage::Format_RGB32);
  // Nothing is painted on the image; the painter supplies the transformation from drawing units to
  // device pixels. It is declared after the image so that it is destroyed first.
  QPainter dc(&image);
  auto polygon = MakePolygon({{0, 0}, {20, 0}, {0, 10}});
  auto arc = MakeArc({0, 0}, {20, 10}, {10, 0}, {0, 5});
  TLine line(0, 0, 20, 10);
  TRectangle rect(20, 10, 0, 0);
  struct Case {
    const char* name;
    TGraphicObject* o;
    Rect expected;
  };
  const Case cases[] = {
      {"line: 8t + 2 left and top, 8t + 1 right and bottom", &line, {-18, -18, 37, 27}},
      {"rectangle: 8t + 3, normalised first", &rect, {-19, -19, 39, 29}},
      {"polygon: 8t + 2", polygon.get(), {-18, -18, 38, 28}},
      {"arc: t + 3", arc.get(), {-5, -5, 25, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.o->SetThickness(2);
    RecordingWindow window;
    c.o->Invalidate(&window, &dc, true);
    ASSERT_EQ(window.rects.size(), 1u);
    // A QRect built from two points includes both of them, so right() is the expected right edge
    // itself. Passing a width and height would need one more on each side.
    EXPECT_EQ(window.rects[0], QRect(QPoint(c.expected.left, c.expected.top), QPoint(c.expected.right, c.expected.bottom)));
    EXPECT_TRUE(window.erases[0]);
  }
  // The view's zoom maps the area to device pixels.
  dc.scale(2, 2);
  RecordingWindow window;
  arc->Invalidate(&window, &dc, false);
  EXPECT_EQ(window.rects.at(0).left(), -10);
  EXPECT_EQ(window.rects.at(0).top(), -10);
  EXPECT_FALSE(window.erases.at(0));
}

}  // namespace
}  // namespace glyfedx

namespace glyfedx {
namespace {

TEST(ShapeCodesTest, ConditionAndOperationTextsFollowTheirCodes) {
  const auto conditions = ConditionTexts();
  ASSERT_EQ(conditions.size(), 6u);
  const auto operations = OperationTexts();
  ASSERT_EQ(operations.size(), 11u);
  // Position and code must agree, because the texts are looked up below by using the code as an
  // index. Inserting an entry in the middle breaks this for those after it.
  for (std::size_t i = 0; i < conditions.size(); ++i) EXPECT_EQ(conditions[i].code, static_cast<int>(i));
  for (std::size_t i = 0; i < operations.size(); ++i) EXPECT_EQ(operations[i].code, static_cast<int>(i));
  EXPECT_STREQ(conditions[0].text, "No Condition");
  EXPECT_STREQ(conditions[kIsGreaterThan].text, "Is Greater Than...");
  EXPECT_STREQ(conditions[kIsLow].text, "Is Low");
  EXPECT_STREQ(operations[kNoOperation].text, "No Operation");
  EXPECT_STREQ(operations[kOpSetValueTo].text, "Set Value To...");
  EXPECT_STREQ(operations[kOpStateToggle].text, "Toggle");
  EXPECT_STREQ(operations[kOpStateSetFalse].text, "Set False");
}

TEST(ShapeGeometryTest, RubberBandsMeetLinesAndPolygonsTheyCrossOrHold) {
  struct Case {
    const char* name;
    // Corners may come in either order. At x 46 the line is at y 28, so a band starting at y 29 is
    // close enough to meet it and one starting at y 33 is not. A band wholly inside the triangle
    // crosses no edge and still counts.
    Rect band;
    bool line, polygon;
  };
  // The line (10, 10)-(90, 50) and the triangle (10, 60), (90, 60), (50, 95).
  const Case cases[] = {
      {"holding both", {0, 0, 100, 100}, true, true},
      {"across the middle", {45, 20, 55, 80}, true, true},
      {"below the line, within 3 of it", {40, 29, 46, 36}, true, false},
      {"below the line, 5 from it", {40, 33, 46, 40}, false, false},
      {"inside the triangle", {45, 65, 55, 75}, false, true},
      {"beside both", {92, 0, 100, 30}, false, false},
      {"drawn from bottom right to top left", {100, 100, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLine line(90, 50, 10, 10);
    EXPECT_EQ(line.IntersectsRect(nullptr, c.band.left, c.band.top, c.band.right, c.band.bottom), c.line);
    auto triangle = testing::MakePolygon({{10, 60}, {90, 60}, {50, 95}});
    EXPECT_EQ(triangle->IntersectsRect(nullptr, c.band.left, c.band.top, c.band.right, c.band.bottom), c.polygon);
  }
  TLine point(50, 50, 50, 50);
  EXPECT_FALSE(point.IntersectsRect(nullptr, 0, 0, 100, 100)) << "a point line has no band";
}

// The line and the base sort their coordinates when asked, and the arc did so when built. A
// rectangle returns its corners as stored, so until it is normalised the top left can be (30, 20).
// A polygon's corners are the extremes of its vertices: (-3, 1) is not itself a vertex.
TEST(ShapeGeometryTest, CornersOfEachKind) {
  TGraphicObject base(30, 4, 10, 20);
  TLine line(30, 4, 10, 20);
  TRectangle inside(30, 20, 10, 4);
  auto polygon = testing::MakePolygon({{5, 9}, {-3, 2}, {7, 1}});
  auto arc = testing::MakeArc({30, 20}, {10, 4}, {0, 0}, {0, 0});
  struct Case {
    const char* name;
    const TGraphicObject* o;
    Point topLeft, bottomRight;
  };
  const Case cases[] = {
      {"base", &base, {10, 4}, {30, 20}},
      {"line", &line, {10, 4}, {30, 20}},
      {"rectangle as stored", &inside, {30, 20}, {10, 4}},
      {"polygon", polygon.get(), {-3, 1}, {7, 9}},
      {"arc", arc.get(), {10, 4}, {30, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.o->GetTopLeft(), c.topLeft);
    EXPECT_EQ(c.o->GetBottomRight(), c.bottomRight);
  }
}

}  // namespace
}  // namespace glyfedx
