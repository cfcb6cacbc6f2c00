// Selecting wires, nets and everything, and naming the pins a wire reaches.
#include <gtest/gtest.h>

#include "EditingCircuit.h"

namespace skemora {
namespace {

using editingtest::Circuit;

// A square loop a-b-d-e with a tail e-f.
struct Loop : Circuit {
  Loop() {
    a = Vertex(0, 0);
    b = Vertex(40, 0);
    d = Vertex(40, 40);
    e = Vertex(0, 40);
    f = Vertex(0, 80);
    Segment(a, b);
    Segment(b, d);
    Segment(d, e);
    Segment(e, a);
    Segment(e, f);
  }
  CVertex *a, *b, *d, *e, *f;
};

TEST(WireWalks, SelectWireOnALoopSelectsEachPieceOnce) {
  Loop c;
  CVertex* apart = c.Vertex(200, 200);
  c.doc.SelectElement(c.d);
  c.doc.SelectElement(apart);  // selected after d: d is the first
  testing::CountingCktView view(&c.doc);
  c.doc.AddView(&view);
  c.doc.m_bWiresDirty = 1;
  c.doc.SelectWireAtVertex(0);
  c.doc.RemoveView(&view);
  EXPECT_EQ(view.wireRebuilds, 1);
  EXPECT_EQ(view.finishedEdits, 1);
  EXPECT_EQ(c.Count(c.doc.selection), 10);
  for (CElementInList* e : c.doc.vertices.Slots()) {
    if (e == apart) {
      EXPECT_EQ(c.Selected(e), 0);
      EXPECT_EQ(e->GetMark(), 0);
      continue;
    }
    EXPECT_EQ(c.Selected(e), 1);
    EXPECT_EQ(e->GetMark(), 1);
  }
  for (CElementInList* e : c.doc.segments.Slots()) EXPECT_EQ(c.Selected(e), 1);
  EXPECT_EQ(c.doc.m_nTool, 3);
}

TEST(WireWalks, SelectWireWithoutASelectedVertexChangesNothing) {
  Loop c;
  CLetter* note = c.Text("note", 0, 0);
  c.doc.SelectElement(note);
  c.doc.m_nTool = 7;
  c.doc.SelectWireAtVertex(0);
  c.doc.SelectWireAtVertex(1);
  EXPECT_EQ(c.Count(c.doc.selection), 1);
  EXPECT_EQ(c.Selected(note), 1);
  EXPECT_EQ(c.doc.m_nTool, 7);
  EXPECT_EQ(c.a->GetMark(), 0);
}

// R1's pin sits on the loop and is on net N2, which also reaches R2 on a separate piece of
// wiring. Net N1, recorded at the loop's vertex, reaches R3 on a third piece.
TEST(WireWalks, SelectNetAlsoSelectsThePiecesOnThePinsNets) {
  Loop c;
  CPart* r1 = c.Part("R1", 2);
  CPart* r2 = c.Part("R2", 1);
  CPart* r3 = c.Part("R3", 1);
  c.a->AddPinConnection(r1->GetListIndex(), 0, 0, false);
  CVertex* g = c.Vertex(100, 0);
  CVertex* h = c.Vertex(140, 0);
  CSegment* gh = c.Segment(g, h);
  g->AddPinConnection(r2->GetListIndex(), 0, 0, false);
  CVertex* m = c.Vertex(300, 0);
  CVertex* n = c.Vertex(300, 40);
  CSegment* mn = c.Segment(m, n);
  m->AddPinConnection(r3->GetListIndex(), 0, 0, false);
  CVertex* lone = c.Vertex(500, 500);
  CSegment* other = c.Segment(lone, c.Vertex(540, 500));

  CWire* n1 = c.Wire("N1");
  n1->AddIntPin(r3->GetIntPin(0));
  CWire* n2 = c.Wire("N2");
  n2->AddIntPin(r1->GetIntPin(0));
  n2->AddIntPin(r2->GetIntPin(0));
  c.a->WireIndices() = {n1->GetListIndex()};
  c.doc.SelectElement(c.a);

  c.doc.SelectWireAtVertex(1);
  EXPECT_EQ(c.Selected(gh), 1);
  EXPECT_EQ(c.Selected(g), 1);
  EXPECT_EQ(c.Selected(h), 1);
  EXPECT_EQ(c.Selected(mn), 1);
  EXPECT_EQ(c.Selected(n), 1);
  EXPECT_EQ(c.Selected(other), 0);
  EXPECT_EQ(c.Selected(lone), 0);
  EXPECT_EQ(c.Selected(c.f), 1);

  // Select Wire stops at the loop's own wiring.
  c.doc.SelectWireAtVertex(0);
  EXPECT_EQ(c.Selected(gh), 0);
  EXPECT_EQ(c.Selected(mn), 0);
  EXPECT_EQ(c.Selected(c.f), 1);
}

TEST(WireWalks, SelectAllTakesEveryElementWithKind12) {
  Loop c;
  CPart* r1 = c.Part("R1", 1);
  CLetter* note = c.Text("note", 0, 0);
  c.doc.SelectElement(c.b);
  c.doc.SelectAll();
  EXPECT_EQ(c.Count(c.doc.selection), 5 + 5 + 1 + 1);
  for (const CMyObArray* list : {&c.doc.vertices, &c.doc.segments})
    for (CElementInList* e : list->Slots()) EXPECT_EQ(c.Selected(e), 1);
  EXPECT_EQ(c.Selected(r1), 1);
  EXPECT_EQ(c.Selected(note), 1);
  EXPECT_EQ(c.doc.m_nTool, 12);
  EXPECT_EQ(c.events.dirtyMenus, 1);
}

// Two vertices at (40, 0): the wire crosses itself there. R1 sits on one of them and R2 on the
// far end; R3 sits on the second vertex at the crossing, which the wire reaches again.
TEST(WireWalks, NameWalkCountsCoincidentVerticesOnceAndNamesEveryReachedPin) {
  Circuit c;
  CPart* r1 = c.Part("R1", 2);
  CPart* r2 = c.Part("R2", 1);
  CPart* r3 = c.Part("R3", 1);
  CPart* r4 = c.Part("R4", 1);
  CVertex* start = c.Vertex(0, 0);
  CVertex* cross = c.Vertex(40, 0);
  CVertex* twin = c.Vertex(40, 0);
  CVertex* up = c.Vertex(40, -40);
  CVertex* far = c.Vertex(80, 0);
  c.Segment(start, cross);
  c.Segment(cross, up);
  c.Segment(up, twin);
  c.Segment(twin, far);
  c.Segment(far, start);  // a loop back to the start
  cross->AddPinConnection(r1->GetListIndex(), 0, 1, false);
  twin->AddPinConnection(r3->GetListIndex(), 0, 0, false);
  far->AddPinConnection(r2->GetListIndex(), 0, 0, false);
  CVertex* elsewhere = c.Vertex(400, 0);
  elsewhere->AddPinConnection(r4->GetListIndex(), 0, 0, false);

  c.doc.PropagateWireName(start, "clk");
  EXPECT_EQ(r1->GetIntPin(1)->nodeName, "clk");
  EXPECT_EQ(r1->GetIntPin(1)->explicitName, 1);
  EXPECT_EQ(r2->GetIntPin(0)->nodeName, "clk");
  EXPECT_EQ(r2->GetIntPin(0)->explicitName, 1);
  EXPECT_EQ(r1->GetIntPin(0)->nodeName, "");
  EXPECT_EQ(r4->GetIntPin(0)->nodeName, "");
  EXPECT_EQ(r4->GetIntPin(0)->explicitName, 0);
  // The twin at the crossing is on the wire too.
  EXPECT_EQ(r3->GetIntPin(0)->nodeName, "clk");
  EXPECT_EQ(r3->GetIntPin(0)->explicitName, 1);
}

// The same crossing without the loop back: the wire goes on from the twin alone.
TEST(WireWalks, NameWalkGoesOnPastACrossingToTheFarEnd) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1);
  CPart* r2 = c.Part("R2", 1);
  CVertex* start = c.Vertex(0, 0);
  CVertex* cross = c.Vertex(40, 0);
  CVertex* up = c.Vertex(40, -40);
  CVertex* left = c.Vertex(0, -40);
  CVertex* twin = c.Vertex(40, 0);
  CVertex* far = c.Vertex(80, 0);
  c.Segment(start, cross);
  c.Segment(cross, up);
  c.Segment(up, left);
  c.Segment(left, twin);
  c.Segment(twin, far);
  start->AddPinConnection(r1->GetListIndex(), 0, 0, false);
  far->AddPinConnection(r2->GetListIndex(), 0, 0, false);
  for (CVertex* from : {start, far}) {
    r1->GetIntPin(0)->nodeName = r2->GetIntPin(0)->nodeName = "old";
    c.doc.PropagateWireName(from, "clk");
    EXPECT_EQ(r1->GetIntPin(0)->nodeName, "clk");
    EXPECT_EQ(r2->GetIntPin(0)->nodeName, "clk");
    EXPECT_EQ(r2->GetIntPin(0)->explicitName, 1);
  }
}

// Two wires cross at (40, 0) without a junction, each with a vertex of its own there.
TEST(WireWalks, SelectWireTakesTheWireOfTheSelectedVertexWhereAnotherWireSharesItsPlace) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* first = c.Vertex(40, 0);
  CSegment* across = c.Segment(a, first);
  CVertex* b = c.Vertex(40, -40);
  CVertex* second = c.Vertex(40, 0);
  CSegment* down = c.Segment(b, second);
  c.doc.SelectElement(second);
  c.doc.SelectWireAtVertex(0);
  EXPECT_EQ(c.Count(c.doc.selection), 3);
  for (CElementInList* e : std::initializer_list<CElementInList*>{b, second, down})
    EXPECT_EQ(c.Selected(e), 1);
  for (CElementInList* e : std::initializer_list<CElementInList*>{a, first, across})
    EXPECT_EQ(c.Selected(e), 0);
}

}  // namespace
}  // namespace skemora
