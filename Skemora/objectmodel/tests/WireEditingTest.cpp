// Point and segment geometry, grid snapping, picking and the document's segment editing.
#include <gtest/gtest.h>

#include "WiringFixture.h"
#include "skemora/WireGeometry.h"

namespace skemora {
namespace {

using testing::Circuit;
using testing::TestPart;

TEST(Geometry, PointOnLineAndSegment) {
  EXPECT_TRUE(PointOnLine(5, 5, 0, 0, 10, 10));
  EXPECT_FALSE(PointOnLine(5, 6, 0, 0, 10, 10));
  // With both ends equal, the cross product is zero for every point, so the degenerate case has to
  // compare the point with the end itself.
  EXPECT_FALSE(PointOnLine(3, 7, 3, 0, 3, 0));  // degenerate segment
  EXPECT_TRUE(PointOnLine(3, 0, 3, 0, 3, 0));
  EXPECT_TRUE(PointOnLine(20, 20, 0, 0, 10, 10));      // the line goes on
  EXPECT_FALSE(PointOnSegment(20, 20, 0, 0, 10, 10));  // the segment does not
  EXPECT_TRUE(PointOnSegment(7, 0, 10, 0, 0, 0));
  EXPECT_FALSE(PointInsideSegment(10, 0, 10, 0, 0, 0));
  EXPECT_TRUE(PointInsideSegment(4, 0, 10, 0, 0, 0));
  // Far out in the drawing area the products need more than 32 bits.
  EXPECT_TRUE(PointOnLine(60000, 60000, 0, 0, 79999, 79999));
  // One unit off must still count as a miss at this range, where a product such as 60000 * 79999
  // is 4799920000.
  EXPECT_FALSE(PointOnLine(60000, 60001, 0, 0, 79999, 79999));
}

TEST(Geometry, CollinearAndParallel) {
  EXPECT_TRUE(SegmentsCollinear(0, 0, 10, 0, 20, 0, 30, 0));  // one line, apart
  EXPECT_FALSE(SegmentsCollinear(0, 0, 10, 0, 0, 5, 10, 5));  // parallel lines
  EXPECT_TRUE(SegmentsCollinear(0, 0, 5, 5, 10, 10, 20, 20));
  Circuit c;
  CSegment* a = c.Segment(c.Vertex(0, 0), c.Vertex(10, 5));
  CSegment* b = c.Segment(c.Vertex(0, 10), c.Vertex(20, 20));
  CSegment* d = c.Segment(c.Vertex(0, 10), c.Vertex(20, 21));
  // The directions are (10, 5) and (20, 10), whose cross product is 100 - 100 = 0. For the third
  // segment, (20, 11), it is 110 - 100 = 10.
  EXPECT_TRUE(SegmentsParallel(*a, *b));
  EXPECT_FALSE(SegmentsParallel(*a, *d));
  EXPECT_EQ(GetOtherVertex(a->GetVertex(0), *a), a->GetVertex(1));
  EXPECT_EQ(GetOtherVertex(a->GetVertex(1), *a), a->GetVertex(0));
}

TEST(Geometry, Rectangles) {
  CRect r;
  // The corners may come in any order; each pair is sorted, so 10 and 2 become left 2 and right
  // 10.
  MakeNormalizedRect(10, 8, 2, 3, r);
  EXPECT_EQ(r, (CRect{2, 3, 10, 8}));
  EXPECT_EQ(GrowRectBy4(r), (CRect{-2, -1, 14, 12}));
  EXPECT_EQ(OffsetRectCopy(r, 1, 2), (CRect{3, 5, 11, 10}));
  EXPECT_EQ(OffsetRectCopyNegated(r, 1, 2), (CRect{1, 1, 9, 6}));
}

struct SnapCase {
  std::int32_t x, y;
  std::int32_t ex, ey;
};

class Snap : public ::testing::TestWithParam<SnapCase> {};

// Rounding mirrors around zero: 15 goes to 20 and -15 to -20, while 14 and -14 go to 10 and -10.
// Adding half a grid step and rounding down would send -15 to -10 instead.
TEST_P(Snap, HalvesAwayFromZero) {
  const SnapCase& k = GetParam();
  EXPECT_EQ(SnapToGrid(k.x, k.y, 10), (CPoint{k.ex, k.ey}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Snap,
                         ::testing::Values(SnapCase{-15, 14, -20, 10}, SnapCase{15, -14, 20, -10},
                                           SnapCase{0, 0, 0, 0}, SnapCase{-5, 5, -10, 10},
                                           SnapCase{-4, 4, 0, 0}, SnapCase{96, -96, 100, -100}));

TEST(Snapping, LimitsAndClamps) {
  EXPECT_EQ(SnapToGrid(7, 9, 0), (CPoint{7, 9}));  // no grid: unchanged
  // Both coordinates are held within 0 and the limit, so -30 becomes 0 and 90005 becomes 80000.
  EXPECT_EQ(LimitAndSnapPoint(-30, 90005, 10, 80000), (CPoint{0, 80000}));
  EXPECT_EQ(LimitAndSnapPoint(14, 15, 10, 80000), (CPoint{10, 20}));
  const CRect client{0, 0, 96, 200};
  // Plain snapping would take 96 to 100, outside the client's right edge, so the last grid point
  // inside, 90, is expected. Without snapping the edge value 96 itself is returned, as the next
  // check shows.
  EXPECT_EQ(ClampAndSnapPoint(client, 96, 50, true, 10, 80000), (CPoint{90, 50}));
  EXPECT_EQ(ClampAndSnapPoint(client, 300, -20, false, 10, 80000), (CPoint{96, 0}));
  // The client would allow -40, but the drawing area starts at 0 and that limit applies as well.
  EXPECT_EQ(ClampAndSnapPoint(CRect{-50, -50, 50, 50}, -44, 3, true, 10, 80000), (CPoint{0, 0}));
}

TEST(Picking, DistanceAndNearestPoint) {
  Circuit c;
  CSegment* h = c.Segment(c.Vertex(0, 0), c.Vertex(100, 0));
  // This segment is never added to the document, so it is measured with the fixed tolerance of 3
  // and not with one that depends on the zoom.
  CSegment loose;
  loose.SetVertex(0, h->GetVertex(0), false);
  loose.SetVertex(1, h->GetVertex(1), false);
  EXPECT_EQ(loose.Distance(50, 2), 2.0);
  // 10000 is the answer for a point too far past an end, not a measured distance.
  EXPECT_EQ(loose.Distance(123, 0), 10000.0);  // 20 beyond the end with tolerance 3
  EXPECT_EQ(loose.Distance(102, 1), 1.0);      // within the tolerance
  loose.ClearVertex(0, false);
  loose.ClearVertex(1, false);

  c.doc.gravityPixels = 10;
  c.doc.zoomFactor = 2.0;  // tolerance 5
  // The tolerance is gravityPixels over zoomFactor, 10 / 2.0 = 5, and is worked out at the time of
  // the call, since h existed before both were set. The point is 4 past the end and accepted; at 6
  // past it the far value returns.
  EXPECT_EQ(h->Distance(104, 4), 4.0);
  EXPECT_EQ(h->Distance(106, 0), 10000.0);

  CSegment* diagonal = c.Segment(c.Vertex(0, 0), c.Vertex(100, 100));
  // The point lies 100 from end 1 at (100, 100). Going back 100 along the diagonal moves each
  // coordinate by about 70.7, which leaves 29.
  EXPECT_EQ(diagonal->NearestPoint(100, 0), (CPoint{29, 29}));
  EXPECT_EQ(diagonal->NearestPoint(500, 500), (CPoint{0, 0}));  // never beyond end 0
  // Measured along the segment from end 1, not the perpendicular foot.
  EXPECT_EQ(diagonal->NearestPoint(60, 40), (CPoint{49, 49}));
  // The 20 is the gap along one axis, from (60, 60) on the line to (60, 40); the perpendicular
  // distance would be about 14.1.
  EXPECT_EQ(diagonal->Distance(60, 40), 20.0);
  EXPECT_TRUE(diagonal->HitTest(30, 30));
  EXPECT_FALSE(diagonal->HitTest(30, 31));
}

TEST(SegmentOrder, ParallelCollinearComparisons) {
  Circuit c;
  CSegment* a = c.Segment(c.Vertex(10, 0), c.Vertex(0, 0));
  CSegment* b = c.Segment(c.Vertex(5, 0), c.Vertex(20, 0));
  CSegment* v = c.Segment(c.Vertex(0, 0), c.Vertex(0, 10));
  CSegment* same = c.Segment(c.Vertex(0, 0), c.Vertex(10, 0));
  // The order follows the stretch covered, not the way a segment was drawn: a runs from 10 back to
  // 0, yet b, covering 5 to 20, still sorts after it. Segments that are not parallel, such as a
  // and v, sort neither way.
  EXPECT_TRUE(a->OtherSortsAfter(*b));
  EXPECT_TRUE(b->OtherSortsBefore(*a));
  EXPECT_FALSE(a->OtherSortsBefore(*v));
  EXPECT_FALSE(v->OtherSortsAfter(*a));
  EXPECT_TRUE(a->HasSameEnds(*same));
  EXPECT_FALSE(a->OtherSortsBefore(*same));
  EXPECT_FALSE(a->OtherSortsAfter(*same));
  // Unlike HasSameEnds, this comparison depends on which end is number 0, so the same stretch
  // drawn backwards does not match.
  EXPECT_FALSE(a->SameLineStart(*same));  // end-0 x 10 against 0
  EXPECT_TRUE(v->SameLineStart(*same));   // vertical: end-0 y 0 and 0
}

TEST(DocumentEditing, CreateVertexUsesFreeSlotAndRecords) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  c.Vertex(1, 0);
  // Only the slot is emptied; the vertex stays alive. CreateVertex must fill this gap instead of
  // growing the list, so the used count returns to 2.
  c.doc.vertices.ClearSlot(0);
  CUndoCommand* command = c.Record();
  CVertex* v = nullptr;
  c.doc.CreateVertex(5, 6, v, true, 0);
  EXPECT_EQ(c.doc.vertices.GetAt(0), v);
  EXPECT_EQ(v->GetListIndex(), 0);
  EXPECT_EQ(v->GetDocument(), &c.doc);
  EXPECT_EQ(c.doc.vertices.GetUsedCount(), 2);
  ASSERT_EQ(command->GetCount(), 1u);
  auto* record = dynamic_cast<CUndoAddVertex*>(command->GetAt(0));
  ASSERT_TRUE(record);
  // A 0 marks something added and a 1 something taken away, as the records of a merge also show.
  EXPECT_EQ(record->reversed, 0);
  EXPECT_EQ(record->position, (CPoint{5, 6}));
  EXPECT_EQ(record->vertexIndex, 0);
  a->Release();  // the slot was cleared by hand
}

// What a merge must record, in order.
struct Expected {
  // The kind selects the record class and the fields compared. A row fills the fields that do not
  // apply with -1 or kNoPoint, but kNoPoint can also be a real expectation, as in the record of
  // the removed segment.
  enum Kind { VertexSegment, SegmentEnd, AddSegment, AddVertex } kind;
  int reversed;
  CPoint vertex, end0, end1;
  int vertexIndex, segmentIndex, endNumber;
};

TEST(DocumentEditing, MergeSegmentsJoinsAndRecordsEveryLinkChange) {
  Circuit c;
  CVertex* v0 = c.Vertex(0, 0);
  CVertex* v1 = c.Vertex(10, 0);
  CVertex* v2 = c.Vertex(20, 0);
  CSegment* a = c.Segment(v0, v1);
  CSegment* b = c.Segment(v1, v2);
  const std::size_t live = CVertex::LiveCount();
  CUndoCommand* command = c.Record();
  // Segment a survives and is stretched to v2, while b and the shared vertex go.
  c.doc.MergeSegments(a, b, v1);

  EXPECT_EQ(a->GetVertex(0), v0);
  EXPECT_EQ(a->GetVertex(1), v2);
  // Removal leaves an empty slot and moves no other entry, so the indexes held in the undo records
  // stay meaningful.
  EXPECT_EQ(c.doc.segments.GetElement(1), nullptr);
  EXPECT_EQ(c.doc.vertices.GetElement(1), nullptr);
  EXPECT_EQ(CVertex::LiveCount(), live - 1);  // the middle vertex is gone
  EXPECT_EQ(v2->GetSegments(), std::vector<CSegment*>{a});
  EXPECT_EQ(v0->GetSegments(), std::vector<CSegment*>{a});
  // One reference exists without any segment, as the last test shows for b, and the link to a adds
  // the second.
  EXPECT_EQ(v2->GetRefCount(), 2);

  const CPoint P0{0, 0}, P1{10, 0}, P2{20, 0}, N = kNoPoint;
  // The first four rows move end 1 of a from v1 to v2, the next four unlink both ends of b, and
  // only then are b and v1 removed. The end positions are those at the moment of recording: once
  // end 0 of b is cleared, its later rows show kNoPoint there.
  const Expected expected[] = {
      {Expected::VertexSegment, 1, P1, P0, P1, 1, 0, -1},
      {Expected::VertexSegment, 0, P2, P0, P1, 2, 0, -1},
      {Expected::SegmentEnd, 1, P1, P0, P1, 1, 0, 1},
      {Expected::SegmentEnd, 0, P2, P0, P2, 2, 0, 1},
      {Expected::VertexSegment, 1, P1, P1, P2, 1, 1, -1},
      {Expected::SegmentEnd, 1, P1, P1, P2, 1, 1, 0},
      {Expected::VertexSegment, 1, P2, N, P2, 2, 1, -1},
      {Expected::SegmentEnd, 1, P2, N, P2, 2, 1, 1},
      {Expected::AddSegment, 1, N, N, N, -1, 1, -1},
      {Expected::AddVertex, 1, P1, N, N, 1, -1, -1},
  };
  // A wrong count stops the test here, because the loop below indexes the command by the expected
  // rows.
  ASSERT_EQ(command->GetCount(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const CUndoAction* action = command->GetAt(i);
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(action->reversed, e.reversed);
    EXPECT_EQ(action->document, &c.doc);
    switch (e.kind) {
      case Expected::VertexSegment: {
        auto* r = dynamic_cast<const CUndoAddSegmentToVertex*>(action);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->vertex, e.vertex);
        EXPECT_EQ(r->end0, e.end0);
        EXPECT_EQ(r->end1, e.end1);
        EXPECT_EQ(r->vertexIndex, e.vertexIndex);
        EXPECT_EQ(r->segmentIndex, e.segmentIndex);
        break;
      }
      case Expected::SegmentEnd: {
        auto* r = dynamic_cast<const CUndoSetSegmentEnd*>(action);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->vertex, e.vertex);
        EXPECT_EQ(r->end0, e.end0);
        EXPECT_EQ(r->end1, e.end1);
        EXPECT_EQ(r->vertexIndex, e.vertexIndex);
        EXPECT_EQ(r->segmentIndex, e.segmentIndex);
        EXPECT_EQ(r->endNumber, e.endNumber);
        break;
      }
      case Expected::AddSegment: {
        auto* r = dynamic_cast<const CUndoAddSegment*>(action);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->end0, e.end0);
        EXPECT_EQ(r->end1, e.end1);
        EXPECT_EQ(r->segmentIndex, e.segmentIndex);
        break;
      }
      case Expected::AddVertex: {
        auto* r = dynamic_cast<const CUndoAddVertex*>(action);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->position, e.vertex);
        EXPECT_EQ(r->vertexIndex, e.vertexIndex);
        break;
      }
    }
  }
}

TEST(DocumentEditing, DetachSegmentEndsLeavesFlaggedSegments) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 9);
  CSegment* s = c.Segment(a, b);
  s->SetFlag(1, 1);
  // With flag 1 set the call changes nothing, and both the segment's ends and the vertices' lists
  // keep their links. Once it is cleared, both directions are undone.
  c.doc.DetachSegmentEnds(s, false);
  EXPECT_EQ(s->GetVertex(0), a);
  EXPECT_EQ(a->GetSegmentCount(), 1);
  s->SetFlag(1, 0);
  c.doc.DetachSegmentEnds(s, false);
  EXPECT_EQ(s->GetVertex(0), nullptr);
  EXPECT_EQ(s->GetVertex(1), nullptr);
  EXPECT_EQ(b->GetSegmentCount(), 0);
}

TEST(DocumentEditing, DeleteDanglingSegmentKeepsThePinEnd) {
  Circuit c;
  TestPart* p = c.Part("r1", 1);
  CVertex* pinEnd = c.Vertex(0, 0);
  CVertex* bare = c.Vertex(40, 0);
  // The pin connection is what keeps this vertex in the document after its last segment goes; the
  // bare one at the other end has nothing left and is removed.
  pinEnd->ConnectPartPin(p, 0, 0, false);
  CSegment* s = c.Segment(pinEnd, bare);
  const std::size_t live = CVertex::LiveCount();
  CUndoCommand* command = c.Record();
  c.doc.DeleteSegmentAndOrphans(nullptr, s, true);
  EXPECT_EQ(c.doc.segments.GetElement(0), nullptr);
  EXPECT_EQ(c.doc.vertices.GetElement(0), pinEnd);
  EXPECT_EQ(c.doc.vertices.GetElement(1), nullptr);
  EXPECT_EQ(CVertex::LiveCount(), live - 1);
  EXPECT_EQ(pinEnd->GetSegmentCount(), 0);
  // The delete record carries both ends' locations.
  const CUndoAddSegment* deleted = nullptr;
  // Several kinds of record are made, so the command is searched by class.
  for (std::size_t i = 0; i < command->GetCount(); ++i)
    if (auto* r = dynamic_cast<const CUndoAddSegment*>(command->GetAt(i))) deleted = r;
  ASSERT_TRUE(deleted);
  // This record still knows both ends, unlike the one a merge makes for its removed segment, where
  // they are kNoPoint.
  EXPECT_EQ(deleted->end0, (CPoint{0, 0}));
  EXPECT_EQ(deleted->end1, (CPoint{40, 0}));
  EXPECT_EQ(deleted->vertexIndex1, 1);
}

TEST(DocumentEditing, ReattachMovesOnlyChangedEnds) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(10, 0);
  CVertex* d = c.Vertex(10, 10);
  CSegment* s = c.Segment(a, b);
  CUndoCommand* command = c.Record();
  // End 0 is given the vertex it already has, so it must produce no records. All four counted
  // below belong to end 1.
  c.doc.ReattachSegment(s, a, d);
  EXPECT_EQ(s->GetVertex(0), a);
  EXPECT_EQ(s->GetVertex(1), d);
  EXPECT_EQ(b->GetSegmentCount(), 0);
  EXPECT_EQ(d->GetSegments(), std::vector<CSegment*>{s});
  EXPECT_EQ(command->GetCount(), 4u);  // clear, remove, add, set
  // Losing its only segment does not delete b here: it stays with its one remaining reference,
  // unlike the bare vertex in DeleteSegmentAndOrphans.
  EXPECT_EQ(b->GetRefCount(), 1);
}

}  // namespace
}  // namespace skemora
