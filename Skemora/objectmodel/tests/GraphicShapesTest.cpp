// Geometry, hit tests, text blocks and records of lines, boxes, ellipses, polygons and groups.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

using GraphicShapes = ::testing::Test;

// The tail that the shapes below write after their own geometry while thickness, fill, color and
// draw order keep their defaults. The uneven spacing is part of the compared text, so a change of
// spacing in the writer breaks these tests.
constexpr const char* kCommon =
    "(prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder -1)"
    "(prop color (colorref 0 0 0) )";

// ---- line

TEST_F(GraphicShapes, LineHitTestsWithTolerance) {
  struct Case {
    int x1, y1, x2, y2, px, py;
    bool hit;
  };
  // The tolerance of 3 works to either side of the line, so offsets 2 and -3 hit and 4 misses. It
  // does not lengthen the line: (101, 0) misses although it is one unit past the end. A line of
  // zero length is not hit even on its own point, and (50, 60) lies about 7 units from the
  // diagonal.
  const Case cases[] = {
      {0, 0, 100, 0, 50, 2, true},     {0, 0, 100, 0, 50, -3, true},
      {0, 0, 100, 0, 50, 4, false},    {0, 0, 100, 0, 101, 0, false},
      {0, 0, 0, 100, 2, 50, true},     {0, 0, 0, 100, -4, 50, false},
      {5, 5, 5, 5, 5, 5, false},       {0, 0, 100, 100, 50, 50, true},
      {0, 0, 100, 100, 50, 60, false},
  };
  for (const Case& c : cases) {
    TLine line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(line.HitTest(0, c.px, c.py, 3), c.hit) << c.px << "," << c.py;
    EXPECT_EQ(line.HitTestHandle(0, c.x1, c.y1), 0);  // unselected: no handles
  }
}

TEST_F(GraphicShapes, LineHitTestReordersPoints) {
  TLine line(10, 0, 0, 0);
  // Hit testing changes the line: even a miss far away puts the end points in ascending order,
  // here (10, 0)-(0, 0) becomes (0, 0)-(10, 0), and the text written afterwards shows the new
  // order.
  line.HitTest(0, 500, 500, 3);
  EXPECT_EQ(line.GetPoint1(), (CPoint{0, 0}));
  EXPECT_EQ(line.GetPoint2(), (CPoint{10, 0}));
  EXPECT_EQ(line.WriteText(),
            std::string("  (line (prop start (point    0    0)) (prop end (point   10    0)) ") +
                kCommon + ")\n");
}

TEST_F(GraphicShapes, SelectedLineHandles) {
  TLine line(5, 5, 5, 5);
  // Only the mark makes this zero-length line pickable, through its handle. Around x = 5 the
  // square covers 2 to 7, so 7 hits and 8 misses.
  line.SetMark(1);
  EXPECT_TRUE(line.HitTest(0, 7, 7, 3));  // the handle square (x-3..x+2)
  EXPECT_FALSE(line.HitTest(0, 8, 5, 3));
  TLine l2(0, 0, 40, 0);
  l2.SetMark(1);
  // Handle 1 sits on the start and handle 4 on the end, and 0 means no handle. The end at x = 40
  // reaches to 42, so 43 falls outside.
  EXPECT_EQ(l2.HitTestHandle(0, -3, -3), 1);
  EXPECT_EQ(l2.HitTestHandle(0, 42, 2), 4);
  EXPECT_EQ(l2.HitTestHandle(0, 43, 0), 0);
  EXPECT_TRUE(l2.SetHandleCursor(0, 40, 0));
  EXPECT_EQ(Graphics().cursorResource, 102);
  // Away from the handles the line itself decides: one unit off it gives cursor 134, nine units
  // off is beyond the tolerance and returns false.
  EXPECT_TRUE(l2.SetHandleCursor(0, 20, 1));
  EXPECT_EQ(Graphics().cursorResource, 134);
  EXPECT_FALSE(l2.SetHandleCursor(0, 20, 9));
}

TEST_F(GraphicShapes, LineTurnsAndMirrors) {
  TLine a(10, 0, 20, 0);
  // A quarter turn about the origin maps (x, y) to (-y, x), so (10, 0) becomes (0, 10). The points
  // themselves carry the turn, which is why the stored rotation stays 0.
  a.Rotate90(0, 0);
  EXPECT_EQ(a.GetPoint1(), (CPoint{0, 10}));
  EXPECT_EQ(a.GetPoint2(), (CPoint{0, 20}));
  EXPECT_EQ(a.GetRotation(), 0);
  TLine b(10, 0, 20, 0);
  b.SetRotateable(false);
  // A line that may not rotate travels with its middle only: (15, 0) goes to (0, 15) and the ends
  // stay 5 to either side of it, so the line remains horizontal.
  b.Rotate90(0, 0);
  EXPECT_EQ(b.GetPoint1(), (CPoint{-5, 15}));
  EXPECT_EQ(b.GetPoint2(), (CPoint{5, 15}));
  TLine c(0, 0, 2, 3);
  // Mirroring at x = 5 gives 2 * 5 - x: 0 becomes 10 and 2 becomes 8, while y is kept.
  c.FlipHorizontal(5, 0);
  EXPECT_EQ(c.GetPoint1(), (CPoint{10, 0}));
  EXPECT_EQ(c.GetPoint2(), (CPoint{8, 3}));
  TLine d(10, 5, 0, 0);
  d.SwapAxes(0, 0);
  EXPECT_EQ(d.GetPoint1(), (CPoint{5, 10}));
  // The swap has made the first point (5, 10); mirroring at y = 1 then gives 2 * 1 - 10 = -8.
  d.FlipVertical(0, 1);
  EXPECT_EQ(d.GetPoint1(), (CPoint{5, -8}));
}

TEST_F(GraphicShapes, LineIntersectsRectAndEquality) {
  TLine line(0, 0, 100, 0);
  EXPECT_TRUE(line.IntersectsRect(CRect{40, -10, 60, 10}));
  EXPECT_TRUE(line.IntersectsRect(CRect{60, 10, 40, -10}));  // any corner order
  EXPECT_FALSE(line.IntersectsRect(CRect{40, 5, 60, 20}));
  TLine reversed(100, 0, 0, 0);
  // End points are compared in their stored order, so the same segment drawn backwards is not
  // equal.
  EXPECT_FALSE(TLine(0, 0, 100, 0).IsEqual(reversed));
  EXPECT_TRUE(TLine(0, 0, 100, 0).IsEqual(TLine(0, 0, 100, 0)));
  TLine other(0, 0, 100, 0);
  other.SetColor(1);
  EXPECT_FALSE(other.IsEqual(line));
  other.SetColor(0);
  other.SetDrawOrder(4);  // not compared
  EXPECT_TRUE(other.IsEqual(line));
  EXPECT_FALSE(line.IsEqual(TRectangle(0, 0, 100, 0)));
}

// ---- rectangle and ellipse

TEST_F(GraphicShapes, RectangleKeepsGivenBoundsUntilEdited) {
  TRectangle r(10, 20, 0, 0);
  EXPECT_EQ(r.GetBounds(), (CRect{10, 20, 0, 0}));
  // The constructor stores the corners as given, even reversed. Moving a handle puts them in
  // order, and a move by zero is enough to trigger that.
  r.MoveHandle(0, 0, 4);
  EXPECT_EQ(r.GetBounds(), (CRect{0, 0, 10, 20}));
}

TEST_F(GraphicShapes, RectangleHandlesMoveTheirEdges) {
  struct Case {
    int handle;
    CRect expect;
  };
  // Handles 1 to 4 are the corners top left, top right, bottom left and bottom right; 5 to 8 are
  // the middles of the top, bottom, left and right sides. A corner takes both parts of the move
  // (4, 3), a side only the one across it: handle 5 moves the top to 3 and ignores the 4.
  const Case cases[] = {{1, {4, 3, 10, 10}}, {2, {0, 3, 14, 10}}, {3, {4, 0, 10, 13}},
                        {4, {0, 0, 14, 13}}, {5, {0, 3, 10, 10}}, {6, {0, 0, 10, 13}},
                        {7, {4, 0, 10, 10}}, {8, {0, 0, 14, 10}}};
  for (const Case& c : cases) {
    // A new box for each handle keeps the moves from adding up.
    TRectangle r(0, 0, 10, 10);
    r.MoveHandle(4, 3, c.handle);
    EXPECT_EQ(r.GetBounds(), c.expect) << c.handle;
  }
}

TEST_F(GraphicShapes, RectangleTurnsAndMirrors) {
  TRectangle r(0, 0, 20, 10);
  // The corner (20, 10) turns to (-10, 20) and the sides are put in order again, giving left -10
  // and right 0. Unlike a line, the box also records the turn, as 900.
  r.Rotate90(0, 0);
  EXPECT_EQ(r.GetBounds(), (CRect{-10, 0, 0, 20}));
  EXPECT_EQ(r.GetRotation(), 900);
  TRectangle s(0, 0, 20, 10);
  // Swapping the axes exchanges width and height but, unlike a quarter turn, leaves the rotation
  // at 0.
  s.SwapAxes(0, 0);
  EXPECT_EQ(s.GetBounds(), (CRect{0, 0, 10, 20}));
  EXPECT_EQ(s.GetRotation(), 0);
  TRectangle f(0, 0, 20, 10);
  // Mirroring at x = 30 gives 60 - x, so the sides 0 and 20 become 60 and 40 and must be reordered
  // to keep left below right.
  f.FlipHorizontal(30, 0);
  EXPECT_EQ(f.GetBounds(), (CRect{40, 0, 60, 10}));
  f.FlipVertical(0, 0);
  EXPECT_EQ(f.GetBounds(), (CRect{40, -10, 60, 0}));
  TRectangle g(0, 0, 20, 10);
  // Scaling changes the bounds only: 20 * 1.55 = 31, and 10 * 1.55 = 15.5 is cut to 15. The points
  // keep their unscaled values, whereas Offset below moves points and bounds together.
  g.Scale(1.55);
  EXPECT_EQ(g.GetBounds(), (CRect{0, 0, 31, 15}));
  EXPECT_EQ(g.GetPoint2(), (CPoint{20, 10}));
  g.Offset(1, 2);
  EXPECT_EQ(g.GetBounds(), (CRect{1, 2, 32, 17}));
  EXPECT_EQ(g.GetPoint1(), (CPoint{1, 2}));
}

TEST_F(GraphicShapes, RectangleAndEllipseHitTests) {
  TRectangle r(0, 0, 10, 10);
  EXPECT_TRUE(r.HitTest(0, 5, 5, 3));
  // A box is hit one unit outside its edge but not two, although the tolerance passed in is 3.
  EXPECT_TRUE(r.HitTest(0, -1, -1, 3));
  EXPECT_FALSE(r.HitTest(0, -2, 5, 3));
  TEllipse e(0, 0, 10, 10);
  EXPECT_TRUE(e.HitTest(0, 5, 5, 3));
  EXPECT_FALSE(e.HitTest(0, 0, 0, 3));
  EXPECT_TRUE(r.IntersectsRect(CRect{9, 9, 20, 20}));
  // Sharing just the corner (10, 10) is not an intersection; the areas have to overlap.
  EXPECT_FALSE(r.IntersectsRect(CRect{10, 10, 20, 20}));
  EXPECT_FALSE(e.IntersectsRect(CRect{-5, -5, 1, 1}));  // the corner lies outside the ellipse
  EXPECT_TRUE(e.IntersectsRect(CRect{4, -5, 6, 1}));
}

TEST_F(GraphicShapes, RectangleCursors) {
  TRectangle r(0, 0, 10, 10);
  r.SetMark(1);
  EXPECT_EQ(r.HitTestHandle(0, 5, 0), 5);
  // While the box is marked its handles choose the cursor, and opposite handles share one: 116 for
  // top left and bottom right, 117 for the other two corners, 107 for left and right.
  EXPECT_TRUE(r.SetHandleCursor(0, 5, 0));
  EXPECT_EQ(Graphics().cursorResource, 118);
  const struct {
    int x, y, cursor;
  } cases[] = {{0, 0, 116}, {10, 10, 116}, {10, 0, 117}, {0, 10, 117}, {0, 5, 107}, {10, 5, 107}};
  for (const auto& c : cases) {
    ASSERT_TRUE(r.SetHandleCursor(0, c.x, c.y));
    EXPECT_EQ(Graphics().cursorResource, c.cursor) << c.x << "," << c.y;
  }
  // Without the mark the same point no longer counts as a handle and gets the body's cursor, 134.
  r.SetMark(0);
  EXPECT_TRUE(r.SetHandleCursor(0, 5, 0));
  EXPECT_EQ(Graphics().cursorResource, 134);
  EXPECT_FALSE(r.SetHandleCursor(0, 50, 0));
}

TEST_F(GraphicShapes, BoxTextBlocks) {
  TRectangle r(1, 2, 30, 40);
  EXPECT_EQ(r.WriteText(),
            std::string("  (rectObject (prop bounds (rectangle     1    2   30   40)) ") + kCommon +
                ")\n");
  TEllipse e(1, 2, 30, 40);
  EXPECT_EQ(
      e.WriteText(),
      std::string("  (ellipse (prop bounds (rectangle     1    2   30   40)) ") + kCommon + ")\n");
  EXPECT_TRUE(r.IsEqual(e));   // a rectangle accepts any box of equal bounds
  EXPECT_FALSE(e.IsEqual(r));  // an ellipse only ellipses
}

TEST_F(GraphicShapes, BoxRecordsAndCopies) {
  Context().fileVersionRead = 161;
  TEllipse e(1, 2, 3, 4);
  e.SetFill(0x123456, true);
  platform::Archive out;
  e.Serialize(out);
  // The size of the base record is measured, not written down, so the checks cover only what each
  // shape adds: 16 bytes for a rectangle and 32 for an ellipse.
  TGraphicObject base;
  platform::Archive baseOut;
  base.Serialize(baseOut);
  EXPECT_EQ(out.Bytes().size(), baseOut.Bytes().size() + 32);
  TRectangle r(1, 2, 3, 4);
  platform::Archive rOut;
  r.Serialize(rOut);
  EXPECT_EQ(rOut.Bytes().size(), baseOut.Bytes().size() + 16);

  platform::Archive in(out.Bytes());
  TEllipse back;
  back.Serialize(in);
  // Nothing may be left over, or whatever followed this record in a larger archive would be read
  // from the wrong place.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_TRUE(back.IsEqual(e));
  std::unique_ptr<CElementInList> clone(e.Clone());
  // The cast proves that Clone keeps the concrete class. The caller owns the copy, hence the
  // unique_ptr.
  auto* c = dynamic_cast<TEllipse*>(clone.get());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsEqual(e));
  EXPECT_EQ(c->GetFillColor(), 0x123456u);
}

// ---- polygon

TEST_F(GraphicShapes, PolygonDropsConsecutiveDuplicates) {
  TPolygon p;
  p.AddPoint(5, 5);
  p.AddPoint(5, 5);
  EXPECT_EQ(p.Points().size(), 1u);
  p.AddPoint(6, 6);
  // A new point is compared with the last one only, so (5, 5) is accepted again once (6, 6) stands
  // between.
  p.AddPoint(5, 5);
  EXPECT_EQ(p.Points().size(), 3u);
}

TEST_F(GraphicShapes, PolygonGeometry) {
  TPolygon empty;
  // With no points the bounds are inside out, the start values of a minimum and maximum search.
  // The pen bounds widen them by 10 on each side, which moves these extremes toward zero, so
  // nothing overflows.
  EXPECT_EQ(empty.GetBounds(), (CRect{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX}));
  EXPECT_EQ(empty.GetPenBounds(),
            (CRect{INT_MAX - 10, INT_MAX - 10, -INT_MAX + 10, -INT_MAX + 10}));

  TPolygon p;
  p.AddPoint(10, 0);
  p.Rotate90(0, 0);
  EXPECT_EQ(p.Points()[0]->x, 0);
  EXPECT_EQ(p.Points()[0]->y, 10);
  TPolygon q;
  q.AddPoint(10, 5);
  q.SwapAxes(0, 0);
  EXPECT_EQ(q.Points()[0]->x, 5);
  EXPECT_EQ(q.Points()[0]->y, 10);
  EXPECT_EQ(q.GetRotation(), 0);

  TPolygon t;
  t.AddPoint(0, 0);
  t.AddPoint(10, 0);
  t.AddPoint(0, 10);
  EXPECT_EQ(t.GetBounds(), (CRect{0, 0, 10, 10}));
  // The offset gives x from 1 to 11, and mirroring at x = 0 turns that into -11 to -1; y stays at
  // 1 to 11.
  t.Offset(1, 1);
  t.FlipHorizontal(0, 0);
  EXPECT_EQ(t.GetBounds(), (CRect{-11, 1, -1, 11}));
}

TEST_F(GraphicShapes, PolygonHitTests) {
  TPolygon one;
  one.AddPoint(5, 5);
  // One point makes neither an edge nor an area, so nothing can hit it, not even its own position.
  EXPECT_FALSE(one.HitTest(0, 5, 5, 3));
  EXPECT_FALSE(one.IntersectsRect(CRect{0, 0, 10, 10}));
  // Fill makes no difference to these results. The square from 5 to 6 touches no edge and yet
  // intersects the unfilled triangle, so its inside counts too. (15, 15) is within the bounds but
  // beyond the slanted edge, where x + y = 20.
  for (bool filled : {true, false}) {
    TPolygon t;
    t.AddPoint(0, 0);
    t.AddPoint(20, 0);
    t.AddPoint(0, 20);
    t.SetFill(0xFF, filled);
    EXPECT_TRUE(t.HitTest(0, 3, 3, 3));
    EXPECT_FALSE(t.HitTest(0, 15, 15, 3));
    EXPECT_TRUE(t.IntersectsRect(CRect{5, 5, 6, 6}));
    EXPECT_TRUE(t.IntersectsRect(CRect{-5, -5, 50, 50}));
    EXPECT_FALSE(t.IntersectsRect(CRect{15, 15, 30, 30}));
  }
}

TEST_F(GraphicShapes, PolygonTextAndRecord) {
  TPolygon t;
  t.AddPoint(0, 0);
  t.AddPoint(10, 0);
  t.AddPoint(0, 10);
  EXPECT_EQ(t.WriteText(),
            std::string("  (polygon (pointlist  (point 0 0) (point 10 0) (point 0 10)) ") +
                kCommon + ")\n");
  // These two values do not appear in the text block, so they are given values of their own here
  // and checked after reading.
  t.Points()[1]->polyID = 42;
  t.Points()[1]->reserved = -7;
  t.SetFill(0xABCDEF, true);

  Context().fileVersionRead = 161;
  platform::Archive out;
  out.WriteObject(&t);
  // The registry is needed for reading: ReadObject has to create the object from the class named
  // in the record.
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> obj(in.ReadObject());
  auto* back = dynamic_cast<TPolygon*>(obj.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(back->Points().size(), 3u);
  EXPECT_EQ(back->Points()[1]->polyID, 42);
  EXPECT_EQ(back->Points()[1]->reserved, -7);
  EXPECT_EQ(back->GetFillColor(), 0xABCDEFu);
  EXPECT_TRUE(back->IsEqual(t));
  EXPECT_EQ(back->WriteText(), t.WriteText());

  // Each TPoint record is 14 bytes.
  platform::Archive pointOut;
  TPoint(1, 2).Serialize(pointOut);
  EXPECT_EQ(pointOut.Bytes().size(), 14u);

  // Each shorter prefix of the record must throw. The delete frees the object if a cut record is
  // read after all, so a failing test does not leak.
  for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
    platform::Archive cut(out.Bytes().substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(delete cut.ReadObject(), platform::ArchiveError) << n;
  }
}

TEST_F(GraphicShapes, PolygonCopyAndEquality) {
  TPolygon t;
  t.AddPoint(0, 0);
  t.AddPoint(10, 0);
  std::unique_ptr<CElementInList> clone(t.Clone());
  auto* c = static_cast<TPolygon*>(clone.get());
  EXPECT_TRUE(c->IsEqual(t));
  // The clone has points of its own; were they shared, the change to x below would reach both
  // polygons and they would still be equal.
  EXPECT_NE(c->Points()[0].get(), t.Points()[0].get());
  c->Points()[0]->x = 1;
  EXPECT_FALSE(c->IsEqual(t));
  c->Points()[0].reset();  // a hole on one side is not compared
  EXPECT_TRUE(t.IsEqual(*c));
  // Missing points are passed over, but a different number of points makes the polygons unequal:
  // three against two.
  c->AddPoint(3, 3);
  EXPECT_FALSE(t.IsEqual(*c));
}

// ---- group

class FakePin : public TGraphicObject {
 public:
  explicit FakePin(int id) : id(id) {}
  std::int16_t GetShapeType() const override { return kShapePin; }
  CElementInList* Clone() const override { return new FakePin(id); }
  int id;
};

TEST_F(GraphicShapes, GroupBounds) {
  TGroupObject g;
  // The search for the bounds starts at 10000 for left and top and at 0 for right and bottom.
  // Members can only lower the first pair and raise the second, so a line from 20000 to 20010 sets
  // right and bottom while left and top stay at 10000.
  EXPECT_EQ(g.GetBounds(), (CRect{10000, 10000, 0, 0}));
  g.AddMember(new TLine(0, 0, 10, 10));
  EXPECT_EQ(g.GetBounds(), (CRect{0, 0, 10, 10}));
  TGroupObject far;
  far.AddMember(new TLine(20000, 20000, 20010, 20010));
  EXPECT_EQ(far.GetBounds(), (CRect{10000, 10000, 20010, 20010}));
}

TEST_F(GraphicShapes, GroupCollectsPinsInMemberOrder) {
  TGroupObject g;
  g.AddMember(new FakePin(1));
  g.AddMember(new TLine(0, 0, 1, 1));
  auto* inner = new TGroupObject;
  inner->AddMember(new FakePin(2));
  // Null members are allowed and skipped. The inner group is searched at its own place among the
  // members, so its pins 2 and 3 follow pin 1.
  inner->AddMember(nullptr);
  inner->AddMember(new FakePin(3));
  g.AddMember(inner);
  std::vector<TGraphicObject*> pins;
  g.CollectPins(pins);
  ASSERT_EQ(pins.size(), 3u);
  EXPECT_EQ(static_cast<FakePin*>(pins[0])->id, 1);
  EXPECT_EQ(static_cast<FakePin*>(pins[1])->id, 2);
  EXPECT_EQ(static_cast<FakePin*>(pins[2])->id, 3);
}

TEST_F(GraphicShapes, GroupForwardsToMembers) {
  TGroupObject g;
  auto* line = new TLine(0, 0, 10, 0);
  auto* box = new TRectangle(20, 20, 30, 30);
  g.AddMember(line);
  g.AddMember(box);
  EXPECT_TRUE(g.HitTest(0, 5, 1, 3));
  EXPECT_TRUE(g.HitTest(0, 25, 25, 3));
  // (15, 15) is inside the group's bounds but on neither member: the members decide a hit, not the
  // bounds.
  EXPECT_FALSE(g.HitTest(0, 15, 15, 3));
  // The color goes to the members, and the group's own color stays 0.
  g.SetColor(MakeColorRef(255, 0, 0));
  EXPECT_EQ(line->GetColor(), MakeColorRef(255, 0, 0));
  EXPECT_EQ(g.GetColor(), 0u);
  g.Offset(1, 1);
  EXPECT_EQ(box->GetBounds(), (CRect{21, 21, 31, 31}));
  g.SwapAxes(0, 0);  // the group alone
  EXPECT_EQ(g.GetRotation(), 900);
  EXPECT_EQ(box->GetBounds(), (CRect{21, 21, 31, 31}));
  EXPECT_TRUE(g.IsOfShapeType(1));
  EXPECT_TRUE(g.IsOfShapeType(6));
  EXPECT_FALSE(g.IsOfShapeType(3));
  TGroupObject outer;
  auto* innerGroup = new TGroupObject;
  innerGroup->AddMember(new TLine(0, 0, 1, 1));
  outer.AddMember(innerGroup);
  // Only direct members are asked for their type; a line inside an inner group does not count for
  // the outer one.
  EXPECT_FALSE(outer.IsOfShapeType(1));
}

TEST_F(GraphicShapes, GroupTextAndCopy) {
  TGroupObject empty;
  EXPECT_EQ(empty.WriteText(), std::string("  (group ") + kCommon + ")\n");
  EXPECT_FALSE(empty.HitTest(0, 0, 0, 3));

  TGroupObject g;
  g.SetColor(MakeColorRef(0, 0, 255));  // forwarded: no member yet, the group's own stays
  auto* r = new TRectangle(0, 0, 10, 10);
  g.AddMember(r);
  // The members' blocks stand inside the group's, after the common properties and before the
  // closing bracket.
  EXPECT_EQ(g.WriteText(), std::string("  (group ") + kCommon + r->WriteText() + ")\n");

  g.AddMember(new TEllipse(1, 1, 5, 5));
  g.SetMark(1);
  std::unique_ptr<CElementInList> clone(g.Clone());
  auto* c = static_cast<TGroupObject*>(clone.get());
  ASSERT_EQ(c->Members().size(), 2u);
  // The copy is deep: it has members of its own, in the same order and of the same classes, and
  // takes over the mark as well.
  EXPECT_NE(c->Members()[0], g.Members()[0]);
  EXPECT_STREQ(c->Members()[1]->GetRuntimeClass().name.c_str(), "TEllipse");
  EXPECT_EQ(c->GetMark(), 1);
  EXPECT_TRUE(c->IsEqual(g));
  EXPECT_EQ(c->WriteText(), g.WriteText());
}

TEST_F(GraphicShapes, GroupRecordRoundTrip) {
  Context().fileVersionRead = 161;
  TGroupObject g;
  g.AddMember(new TLine(0, 0, 10, 0));
  auto* poly = new TPolygon;
  poly->AddPoint(1, 1);
  poly->AddPoint(2, 5);
  g.AddMember(poly);
  // A group within the group makes reading and writing call themselves for the nested members.
  auto* inner = new TGroupObject;
  inner->AddMember(new TEllipse(0, 0, 4, 4));
  g.AddMember(inner);
  platform::Archive out;
  out.WriteObject(&g);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> obj(in.ReadObject());
  auto* back = dynamic_cast<TGroupObject*>(obj.get());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsEqual(g));
  EXPECT_EQ(back->WriteText(), g.WriteText());
  // Cuts the record at every fifth length, starting with an empty one; each cut must throw.
  for (std::size_t n = 0; n < out.Bytes().size(); n += 5) {
    platform::Archive cut(out.Bytes().substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(delete cut.ReadObject(), platform::ArchiveError) << n;
  }
}

}  // namespace
}  // namespace skemora
