// Segments, vertices, their links, walks, net names, text forms and the wire value.
#include <gtest/gtest.h>

#include "WiringFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CLetter.h"
#include "skemora/CWireValue.h"
#include "skemora/TPointPair.h"

namespace skemora {
namespace {

using testing::Circuit;
using testing::TestPart;

TEST(VertexText, WritesLocationWireAndPinProperties) {
  Circuit c;
  c.Wire("N1");
  // The fixture names external pins from "1", so connection index 0 is written as pinref "1".
  TestPart* r1 = c.Part("r1", 2);
  CVertex* v = c.Vertex(10, 20);
  // The first slot is empty (-1) and is passed over; index 0 in the second slot is the net N1.
  v->WireIndices() = {-1, 0};
  v->AppendConnection(r1->GetListIndex(), 0, 0);
  EXPECT_EQ(v->GetText(),
            "(Vertex (property location (point 10 20))(property wire \"N1\")(property partref "
            "\"r1\")(property pinref \"1\"))\n");
}

TEST(VertexText, EscapesQuotesAndSkipsStaleIndexes) {
  Circuit c;
  c.Wire("a\"b\\c");
  CVertex* v = c.Vertex(0, 0);
  // Index 7 has no net and part 3 does not exist. Both are left out of the text without an error,
  // while the valid net is still written with its quote and backslash escaped.
  v->WireIndices() = {0, 7};
  v->AppendConnection(3, 0, 0);  // no part 3
  EXPECT_EQ(v->GetText(),
            "(Vertex (property location (point 0 0))(property wire \"a\\\"b\\\\c\"))\n");
}

TEST(SegmentText, PointPairForms) {
  Circuit c;
  CSegment* s = c.Segment(c.Vertex(0, 0), c.Vertex(10, 0));
  // The segment writes "pointpair" while TPointPair writes "pointPair"; the two spellings are part
  // of the expected text.
  EXPECT_EQ(s->GetPointPairText(), " (pointpair (point 0 0) (point 10 0))");

  TPointPair pair;
  // An empty net name leaves out the whole wire property.
  pair.Set(1, 2, 3, 4, s, "");
  EXPECT_EQ(pair.GetText(), " (pointPair (point 1 2) (point 3 4))");
  pair.Set(1, 2, 3, 4, s, "N1");
  // Both points move: (1, 2) becomes (11, 1) and (3, 4) becomes (13, 3).
  pair.Offset(10, -1);
  EXPECT_EQ(pair.GetText(), " (pointPair (point 11 1) (point 13 3) (prop wire \"N1\"))");
  std::unique_ptr<CElementInList> copy(pair.Clone());
  EXPECT_EQ(static_cast<TPointPair*>(copy.get())->GetText(), pair.GetText());
  // The clone points to the same segment; it does not copy it.
  EXPECT_EQ(static_cast<TPointPair*>(copy.get())->source, s);
}

TEST(SegmentLinks, SetVertexTakesReferencesAndRecordsOnlyChanges) {
  Circuit c;
  CUndoCommand* command = c.Record();
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(5, 0);
  // The segment is built by hand because the fixture's Segment() would already link both ends.
  auto* s = new CSegment(&c.doc);
  s->AddToList(c.doc.segments);
  s->Retain();
  s->SetVertex(0, a, true);
  // One reference belongs to the document's vertex and one to the segment's end.
  EXPECT_EQ(a->GetRefCount(), 2);
  // The command was open while both vertices were made, yet it holds one entry, since the fixture
  // creates vertices without recording.
  ASSERT_EQ(command->GetCount(), 1u);
  s->SetVertex(0, a, true);  // already there: nothing
  EXPECT_EQ(command->GetCount(), 1u);
  EXPECT_EQ(a->GetRefCount(), 2);

  // Replacing an end leaves two records, so undo can run them backwards: first take b away, then
  // put a back.
  s->SetVertex(0, b, true);  // clears a first, then sets b
  ASSERT_EQ(command->GetCount(), 3u);
  auto* cleared = dynamic_cast<CUndoSetSegmentEnd*>(command->GetAt(1));
  auto* set = dynamic_cast<CUndoSetSegmentEnd*>(command->GetAt(2));
  ASSERT_TRUE(cleared && set);
  EXPECT_EQ(cleared->reversed, 1);
  EXPECT_EQ(cleared->vertex, (CPoint{0, 0}));
  // The record still shows a at end 0, so the end points are taken before the end is cleared; end
  // 1 was never set.
  EXPECT_EQ(cleared->end0, (CPoint{0, 0}));
  EXPECT_EQ(cleared->end1, kNoPoint);
  EXPECT_EQ(set->reversed, 0);
  EXPECT_EQ(set->vertex, (CPoint{5, 0}));
  EXPECT_EQ(set->end0, (CPoint{5, 0}));
  // Vertex b was created second, so its index in the document is 1.
  EXPECT_EQ(set->vertexIndex, 1);
  EXPECT_EQ(set->segmentIndex, 0);
  EXPECT_EQ(set->endNumber, 0);
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_EQ(b->GetRefCount(), 2);
}

TEST(SegmentLinks, NoRecordWithoutDocumentOrCommand) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  // The segment reaches the undo command through its own document, so recording is impossible here
  // although the vertex belongs to one.
  CSegment loose;  // no document
  c.Record();
  loose.SetVertex(0, a, true);
  EXPECT_EQ(c.command->GetCount(), 0u);
  loose.ClearVertex(0, true);
  EXPECT_EQ(c.command->GetCount(), 0u);
}

TEST(SegmentLinks, DestroyingSegmentUnlinksAndReleasesEnds) {
  // The live count covers vertices made elsewhere too, so the test compares against the count at
  // its start.
  const std::size_t before = CVertex::LiveCount();
  {
    // A new object starts with no counted reference. After the links, b has one reference, from
    // the segment, while a gets a second from the Retain() further down.
    auto* a = new CVertex(0, 0);
    auto* b = new CVertex(1, 0);
    auto* s = new CSegment;
    s->SetVertex(0, a, false);
    s->SetVertex(1, b, false);
    a->AddSegment(s, false);
    b->AddSegment(s, false);
    a->Retain();  // a second holder keeps a alive
    // Nobody retained the segment, so this destroys it; its end must be removed from a's list, or
    // a would keep a dangling pointer.
    s->Release();
    EXPECT_EQ(a->GetSegmentCount(), 0);
    EXPECT_EQ(CVertex::LiveCount(), before + 1);  // b went with its last reference
    a->Release();
  }
  EXPECT_EQ(CVertex::LiveCount(), before);
}

// The wiring made since a moment, oldest first: a copy counts as made, what went does not.
TEST(SegmentLinks, TheLiveWiringMadeSinceASerialIsFoundInTheOrderMade) {
  // Segments and vertices have separate serial counters, so a starting point is taken for each
  // before anything is made.
  const std::uint64_t segments = CSegment::NextSerial(), vertices = CVertex::NextSerial();
  auto* a = new CVertex(0, 0);
  auto* gone = new CVertex(1, 0);
  auto* s = new CSegment;
  auto* copy = static_cast<CSegment*>(s->Clone());
  // This vertex had no holder, so the call destroys it and it must drop out of the live list.
  gone->Release();
  EXPECT_EQ(CSegment::LiveMadeFrom(segments), (std::vector<CSegment*>{s, copy}));
  EXPECT_EQ(CVertex::LiveMadeFrom(vertices), std::vector<CVertex*>{a});
  // The next serial has not been given to a segment yet, so nothing can match it.
  EXPECT_TRUE(CSegment::LiveMadeFrom(CSegment::NextSerial()).empty());
  copy->Release();
  s->Release();
  a->Release();
  EXPECT_TRUE(CSegment::LiveMadeFrom(segments).empty());
  EXPECT_TRUE(CVertex::LiveMadeFrom(vertices).empty());
}

TEST(SegmentLinks, CopyHoldsItsEndsWithoutEnteringTheirLists) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 5);
  CSegment* s = c.Segment(a, b);
  s->SetFlag(0, 1);
  s->arrowSize = 2.5;
  {
    // The copy is deleted directly and not released, so its destructor has to give back the end
    // references.
    std::unique_ptr<CElementInList> copy(s->Clone());
    auto* t = static_cast<CSegment*>(copy.get());
    EXPECT_EQ(t->GetVertex(0), a);
    EXPECT_EQ(t->GetFlag(0), 1);
    EXPECT_EQ(t->arrowSize, 2.5);
    EXPECT_EQ(t->arrowColour, 0xFFFFFFFFu);
    // The vertex still lists one segment although the copy points to it. A change made through the
    // vertex's list therefore does not reach the copy.
    EXPECT_EQ(a->GetSegmentCount(), 1);
    // The three references are the document's, the original segment's and the copy's.
    EXPECT_EQ(a->GetRefCount(), 3);
  }
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_EQ(a->GetSegments(), std::vector<CSegment*>{s});
}

// Only a change is recorded: the undo of an add that changed nothing would take away the
// segment the vertex held.
TEST(VertexLinks, AddSegmentTwiceListsAndRecordsOnce) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CSegment* s = c.Segment(a, c.Vertex(1, 1));
  // The fixture has already linked the segment, so it is taken out without a record to start from
  // an empty list.
  a->RemoveSegment(s, false);
  CUndoCommand* command = c.Record();
  a->AddSegment(s, true);
  a->AddSegment(s, true);
  EXPECT_EQ(a->GetSegmentCount(), 1);
  ASSERT_EQ(command->GetCount(), 1u);
  auto* record = dynamic_cast<CUndoAddSegmentToVertex*>(command->GetAt(0));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->reversed, 0);
  // The record keeps the positions of the segment's ends, here the far end at (1, 1).
  EXPECT_EQ(record->end1, (CPoint{1, 1}));

  a->RemoveSegment(s, true);
  // A second removal finds nothing and adds no record, for the same reason as a second add.
  a->RemoveSegment(s, true);
  EXPECT_EQ(a->GetSegmentCount(), 0);
  ASSERT_EQ(command->GetCount(), 2u);
  EXPECT_EQ(dynamic_cast<CUndoAddSegmentToVertex*>(command->GetAt(1))->reversed, 1);
}

TEST(VertexLinks, AddPinConnectionAttachesThePin) {
  Circuit c;
  TestPart* p = c.Part("u1", 2);
  CVertex* v = c.Vertex(3, 3);
  CUndoCommand* command = c.Record();
  // One call links both sides: the vertex lists the part's pin and the pin holds the vertex with a
  // counted reference.
  EXPECT_TRUE(v->AddPinConnection(p->GetListIndex(), 0, 0, true));
  EXPECT_EQ(p->GetExtPin(0)->GetVertex(), v);
  EXPECT_EQ(v->GetConnectionCount(), 1);
  EXPECT_EQ(v->GetRefCount(), 2);
  // vertex-pin record, then the pin's attach record
  ASSERT_EQ(command->GetCount(), 2u);
  EXPECT_TRUE(dynamic_cast<CUndoAddPinConnection*>(command->GetAt(0)));
  auto* attach = dynamic_cast<CUndoAttachPin*>(command->GetAt(1));
  ASSERT_TRUE(attach);
  EXPECT_EQ(attach->partRefName, "u1");
  EXPECT_EQ(attach->pinIndex, 0);
  EXPECT_EQ(attach->vertex, (CPoint{3, 3}));

  // The answer is still true, so the result does not tell whether a connection was added.
  EXPECT_TRUE(v->AddPinConnection(p->GetListIndex(), 0, 0, true));  // present: nothing
  EXPECT_EQ(v->GetConnectionCount(), 1);
  EXPECT_EQ(command->GetCount(), 2u);
}

TEST(VertexLinks, DisconnectDetachesAndReleases) {
  Circuit c;
  TestPart* p = c.Part("u1", 1);
  CVertex* v = c.Vertex(3, 3);
  // Connecting takes the part itself, while disconnecting takes its index in the document.
  v->ConnectPartPin(p, 0, 0, false);
  ASSERT_EQ(p->GetExtPin(0)->GetVertex(), v);
  v->DisconnectPartPin(p->GetListIndex(), 0, 0, false);
  EXPECT_EQ(v->GetConnectionCount(), 0);
  EXPECT_EQ(p->GetExtPin(0)->GetVertex(), nullptr);
  // The pin's reference is gone and the document's remains.
  EXPECT_EQ(v->GetRefCount(), 1);
}

TEST(PinLinks, AttachToSameVertexChangesNothing) {
  Circuit c;
  TestPart* p = c.Part("u1", 1);
  CVertex* v = c.Vertex(0, 0);
  CExtPin* pin = p->GetExtPin(0);
  pin->AttachVertex(v, false);
  CUndoCommand* command = c.Record();
  pin->AttachVertex(v, true);
  EXPECT_EQ(command->GetCount(), 0u);
  // Attaching again must not count the vertex twice, since the pin will release it once.
  EXPECT_EQ(v->GetRefCount(), 2);
  EXPECT_EQ(v->GetConnectionCount(), 1);
}

TEST(PinLinks, MovingPinRecordsDetachAlwaysAndAttachWhenAsked) {
  Circuit c;
  TestPart* p = c.Part("u1", 1);
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(50, 0);
  CExtPin* pin = p->GetExtPin(0);
  pin->AttachVertex(a, false);
  CUndoCommand* command = c.Record();
  pin->AttachVertex(b, false);
  // Leaving a is recorded whatever the flag: the detach and the connection's removal.
  ASSERT_EQ(command->GetCount(), 2u);
  auto* detach = dynamic_cast<CUndoAttachPin*>(command->GetAt(0));
  ASSERT_TRUE(detach);
  EXPECT_EQ(detach->reversed, 1);
  EXPECT_EQ(detach->vertex, (CPoint{0, 0}));
  EXPECT_EQ(detach->partRefName, "u1");
  auto* removal = dynamic_cast<CUndoAddPinConnection*>(command->GetAt(1));
  // The second cast makes sure that this is the connection's own record and not another attach
  // record, even if one type derives from the other.
  ASSERT_TRUE(removal && !dynamic_cast<CUndoAttachPin*>(command->GetAt(1)));
  EXPECT_EQ(removal->reversed, 1);
  // The vertex left behind points to the one the pin moved to; ClearNetMarks follows this pointer.
  EXPECT_EQ(a->GetReplacement(), b);
  EXPECT_EQ(a->GetConnectionCount(), 0);
  EXPECT_EQ(b->GetConnectionCount(), 1);
  EXPECT_EQ(a->GetRefCount(), 1);

  pin->AttachVertex(a, true);
  // leaving b (two records), then the attach to a and a's new connection
  ASSERT_EQ(command->GetCount(), 6u);
  EXPECT_EQ(command->GetAt(2)->reversed, 1);
  EXPECT_EQ(command->GetAt(3)->reversed, 1);
  auto* attach = dynamic_cast<CUndoAttachPin*>(command->GetAt(4));
  ASSERT_TRUE(attach);
  EXPECT_EQ(attach->reversed, 0);
  EXPECT_EQ(attach->vertex, (CPoint{0, 0}));
  EXPECT_EQ(command->GetAt(5)->reversed, 0);
  EXPECT_EQ(b->GetReplacement(), a);
}

TEST(PinLinks, PinWithoutPartKeepsItsReferenceBalanced) {
  const std::size_t before = CVertex::LiveCount();
  {
    auto* a = new CVertex(0, 0);
    auto* b = new CVertex(1, 0);
    // The test keeps one reference to each vertex, so the counts below are this one plus the
    // pin's.
    a->Retain();
    b->Retain();
    {
      CExtPin pin;
      pin.AttachVertex(a, true);
      EXPECT_EQ(a->GetRefCount(), 2);
      // A connection names a part by index, so a pin without a part holds the vertex but is not
      // listed by it.
      EXPECT_EQ(a->GetConnectionCount(), 0);
      // The vertex is returned but the pin does not let go of it; the count drops only when the
      // pin takes b or is destroyed.
      EXPECT_EQ(pin.DetachVertex(true), a);  // no part: stays
      pin.AttachVertex(b, true);
      EXPECT_EQ(a->GetRefCount(), 1);
      EXPECT_EQ(b->GetRefCount(), 2);
    }
    // The pin's destructor released its reference to b.
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
  }
  EXPECT_EQ(CVertex::LiveCount(), before);
}

TEST(PinLinks, CopiesAndCopyFrom) {
  Circuit c;
  TestPart* p = c.Part("u1", 2);
  CVertex* v = c.Vertex(4, 4);
  CExtPin* source = p->GetExtPin(0);
  source->AttachVertex(v, false);
  source->SetLocation(96, 192);
  source->SetModelPinName("in");
  source->further[0] = 5;
  source->further[1] = 6;
  CLetter label;
  source->branchLabel = &label;

  // The copy constructor keeps the part, location and second further value but takes neither the
  // vertex nor the label. Copying them would leave a pin that its vertex does not list and that
  // its label does not know.
  CExtPin copy(*source);
  EXPECT_EQ(copy.GetVertex(), nullptr);
  EXPECT_EQ(copy.branchLabel, nullptr);
  EXPECT_EQ(copy.GetPart(), p);
  EXPECT_EQ(copy.GetLocation(), (CPoint{96, 192}));
  EXPECT_EQ(copy.further[0], 0);
  EXPECT_EQ(copy.further[1], 6);

  CExtPin* target = p->GetExtPin(1);
  // Unlike the copy constructor, CopyFrom joins the source's vertex and takes over its pin name,
  // so "2" becomes "1".
  target->CopyFrom(*source);
  EXPECT_EQ(target->GetVertex(), v);  // attached to the source's vertex
  EXPECT_EQ(target->GetModelPinName(), "in");
  EXPECT_EQ(target->GetPinName(), "1");
  EXPECT_EQ(v->GetConnectionCount(), 2);  // both pins of u1 on v
  // Init forgets the vertex without releasing it, so the count stays one too high until the test
  // releases it by hand.
  target->Init();
  EXPECT_EQ(target->GetPart(), nullptr);
  EXPECT_EQ(target->pendingVertexIndex, -1);
  target->SetPart(p);
  // The label is a local that dies before the document. A pin still pointing to it would write to
  // it in the pin's destructor.
  source->branchLabel = nullptr;
  v->Release();  // the reference Init dropped without releasing
}

TEST(Walks, WireIndexLookups) {
  Circuit c;
  CWire* n0 = c.Wire("N0");
  CWire* n1 = c.Wire("N1");
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 10);
  c.Segment(a, b);
  // The argument of GetWire is a slot in this list: slot 1 holds net 1, slot 0 is empty and slot 2
  // lies past the end.
  b->WireIndices() = {-1, 1};
  EXPECT_EQ(b->GetWire(&c.doc, 1), n1);
  EXPECT_EQ(b->GetWire(&c.doc, 0), nullptr);
  EXPECT_EQ(b->GetWire(&c.doc, 2), nullptr);
  EXPECT_TRUE(b->BelongsToWire(&c.doc, n1));
  EXPECT_FALSE(b->BelongsToWire(&c.doc, n0));
  // Vertex a has no net indexes of its own; the answer comes from b, over the segment.
  EXPECT_EQ(a->FindWireByIndexOverNet(1), n1);
  EXPECT_EQ(a->FindWireByIndexOverNet(0), nullptr);
  // New slots are filled with -1, not 0, because 0 is the index of a real net.
  GrowIndexArray(a->WireIndices(), 2);
  EXPECT_EQ(a->WireIndices(), (std::vector<std::int32_t>{-1, -1}));
}

TEST(PinLinks, DestroyedPinMakesLabelsForgetIt) {
  CLetter branch, nodeName;
  {
    CExtPin pin;
    pin.branchLabel = &branch;
    pin.nodeNameLabel = &nodeName;
    // The links run both ways, so a destroyed pin must clear the labels' side or they would keep a
    // dead pointer.
    branch.branchPin = &pin;
    nodeName.nodePin = &pin;
    nodeName.text = "N1";
    nodeName.nodeName = "N1";
  }
  EXPECT_EQ(branch.branchPin, nullptr);
  EXPECT_EQ(nodeName.nodePin, nullptr);
  // The node name label also loses its text, since the name it showed came from the pin's net.
  EXPECT_EQ(nodeName.text, "");
  EXPECT_EQ(nodeName.nodeName, "");
}

// ---- walks ---------------------------------------------------------------------------------

TEST(Walks, TwoVerticesAtOnePointCountAsOne) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(10, 0);
  CVertex* b2 = c.Vertex(10, 0);  // same point, its own wiring beyond
  CVertex* d = c.Vertex(20, 0);
  c.Segment(a, b);
  // Vertices b and b2 share a point but not a segment, so a reaches each of them separately.
  c.Segment(a, b2);
  c.Segment(b2, d);
  CMyObArray visited;
  a->CollectConnected(visited);
  // a, b, then b2 is at b's point: not entered and not continued from, so d is never reached
  EXPECT_EQ(visited.GetUsedCount(), 2);

  // The voltage walk does its work before the test: b2 gets the value, d does not.
  a->SetNodeVoltageOverNet(1.5, 0, 3);
  EXPECT_EQ(b->nodeVoltage, 1.5);
  EXPECT_EQ(b2->nodeVoltage, 1.5);
  // Being unset shows that the walk stopped at b2, although b2 itself received the voltage.
  EXPECT_EQ(d->nodeVoltage, CVertex::kNoValue);
}

TEST(Walks, CyclesEndAndAnchorIsMiddleOfLongestSegment) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(100, 0);
  CVertex* d = c.Vertex(100, 40);
  c.Segment(a, b);
  c.Segment(b, d);
  // The sides are 100, 40 and about 107.7 long. The sloped one wins, and its middle is (50, 20).
  c.Segment(d, a);  // length 107
  bool vertical = false;
  EXPECT_EQ(d->GetWireAnchorPoint(vertical), (CPoint{50, 20}));
  EXPECT_FALSE(vertical);

  CVertex* lone = c.Vertex(7, 7);
  vertical = true;
  // Without segments the vertex's own position is returned, and the caller's flag keeps its old
  // value, so it must be set before the call.
  EXPECT_EQ(lone->GetWireAnchorPoint(vertical), (CPoint{7, 7}));
  EXPECT_TRUE(vertical);  // untouched
}

TEST(Walks, LongChainNeedsNoDeepStack) {
  Circuit c;
  CVertex* first = c.Vertex(0, 0);
  CVertex* prev = first;
  // A walk that called itself for each vertex would need about 20000 nested calls here. The last
  // vertex must still receive the value.
  for (int i = 1; i <= 20000; ++i) {
    CVertex* next = c.Vertex(i, 0);
    c.Segment(prev, next);
    prev = next;
  }
  first->SetNodeVoltageOverNet(2, 0, 5);
  EXPECT_EQ(prev->nodeVoltage, 2);
}

TEST(Walks, FindWireViaPinsSkipsUnmodelledPins) {
  Circuit c;
  CWire* n1 = c.Wire("N1");
  CWire* n2 = c.Wire("N2");
  TestPart* p = c.Part("u1", 2);
  // Each internal pin is on its own net, so the returned net shows which pin was used.
  p->GetIntPin(0)->MoveToWire(n1);
  n1->AddIntPin(p->GetIntPin(0));
  n2->AddIntPin(p->GetIntPin(1));
  CVertex* v = c.Vertex(0, 0);
  v->AppendConnection(p->GetListIndex(), 0, 0);
  v->AppendConnection(p->GetListIndex(), 0, 1);
  EXPECT_EQ(v->FindWireViaPins(), n1);
  // The fixture tests whether the key is present, so an entry with the value false would make the
  // pin unmodelled as well.
  p->unmodelled[p->GetIntPin(0)] = true;
  EXPECT_EQ(v->FindWireViaPins(), n2);
}

TEST(Walks, ClearNetMarksFollowsReplacementsAndRewritesKind1) {
  Circuit c;
  CWire* n1 = c.Wire("N1");
  TestPart* p = c.Part("u1", 3);
  p->secondGroupOffset = 2;
  n1->AddIntPin(p->GetIntPin(2));
  for (int i = 0; i < 3; ++i) p->GetIntPin(i)->runMark = 9;
  n1->runMark = 9;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(5, 5);
  // Vertex a has no segments or pins, so the replacement is its one way to b.
  a->SetReplacement(b);
  b->SetReplacement(a);                          // a cycle of replacements ends too
  b->AppendConnection(p->GetListIndex(), 1, 0);  // kind 1, index 0 + offset 2
  a->ClearNetMarks();
  // The walk changes the stored connection: kind 1 with index 0 becomes kind 0 with index 2, so
  // later readers find the internal pin directly.
  EXPECT_EQ(b->GetConnections()[0].pinKind, 0);
  EXPECT_EQ(b->GetConnections()[0].pinIndex, 2);
  EXPECT_EQ(p->GetIntPin(2)->runMark, 0);
  EXPECT_EQ(n1->runMark, 0);
  // Pin 0 keeps its mark. It would have been cleared if the offset had been ignored.
  EXPECT_EQ(p->GetIntPin(0)->runMark, 9);
}

TEST(Walks, NodeLabelFoundAndDropped) {
  Circuit c;
  TestPart* p = c.Part("u1", 1);
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(10, 0);
  c.Segment(a, b);
  b->ConnectPartPin(p, 0, 0, false);
  CLetter label;
  // One label serves both roles, so each of the two drop calls has to clear its own pointer.
  p->GetExtPin(0)->nodeNameLabel = &label;
  p->GetExtPin(0)->branchLabel = &label;
  // The search starts at a and finds the label on the pin at b, across the segment.
  EXPECT_EQ(a->FindNodeLabel(), &label);
  a->DropNodeLabel(&label);
  a->DropCurrentLabels();
  EXPECT_EQ(p->GetExtPin(0)->nodeNameLabel, nullptr);
  // Both pointers must be gone before the test ends, because the label dies before the part's
  // pins.
  EXPECT_EQ(p->GetExtPin(0)->branchLabel, nullptr);
  EXPECT_EQ(a->FindNodeLabel(), nullptr);
}

// ---- net names -----------------------------------------------------------------------------

struct NetNameCase {
  const char* name;
  const char* first;  // net of the first pin (empty: no net, node name "7")
  bool firstDigital;
  const char* second;  // net of the second pin on the far vertex (null: no second pin)
  bool secondDigital;
  // This is set on the first external pin; a count above 1 adds "++" to the name.
  int firstPinCount;
  const char* expected;
  const char* fromFarEnd =
      nullptr;  // when the walk from the far vertex meets names in another order
};

class NetName : public ::testing::TestWithParam<NetNameCase> {};

// The net is one segment with a pin at each end. Its name is read from both vertices, since the
// walk order can decide which spelling is met first.
TEST_P(NetName, Collected) {
  const NetNameCase& k = GetParam();
  Circuit c;
  TestPart* p = c.Part("u1", 1);
  TestPart* q = c.Part("u2", 1);
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(10, 0);
  c.Segment(a, b);
  // Every pin has the node name "7", which shows through only when the pin has no net.
  auto bind = [&](TestPart* part, const char* net, bool digital) {
    CIntPin* pin = part->GetIntPin(0);
    pin->nodeName = "7";
    // Each call makes a new net, so two pins never share one even when their names match.
    if (*net) c.Wire(net)->AddIntPin(pin);
    part->SetModelPin(0, digital ? 2 : 1);
  };
  bind(p, k.first, k.firstDigital);
  // The count is changed without adding an internal pin, so "++" must come from the count alone.
  p->GetExtPin(0)->intPinCount = static_cast<std::int16_t>(k.firstPinCount);
  a->ConnectPartPin(p, 0, 0, false);
  if (k.second) {
    bind(q, k.second, k.secondDigital);
    b->ConnectPartPin(q, 0, 0, false);
  }
  EXPECT_EQ(a->GetNetName(), k.expected) << k.name;
  EXPECT_EQ(b->GetNetName(), k.fromFarEnd ? k.fromFarEnd : k.expected) << k.name;
}

// One analog and one digital name are joined as "N1/D1(D)", while a digital name alone has no
// suffix. Two different names of the same kind give "error". Names that differ only in case are
// equal, and the first one met is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetName,
    ::testing::Values(NetNameCase{"one analog", "N1", false, nullptr, false, 1, "N1"},
                      NetNameCase{"analog and digital", "N1", false, "D1", true, 1, "N1/D1(D)"},
                      NetNameCase{"digital only", "D1", true, nullptr, false, 1, "D1"},
                      NetNameCase{"two analog names", "N1", false, "N2", false, 1, "error"},
                      NetNameCase{"same name other case", "N1", false, "n1", false, 1, "N1", "n1"},
                      NetNameCase{"two digital names", "D1", true, "D2", true, 1, "error"},
                      NetNameCase{"pin for two internal pins", "N1", false, nullptr, false, 2,
                                  "N1++"},
                      NetNameCase{"no net: node name", "", false, nullptr, false, 1, "7"},
                      NetNameCase{"no net is never digital", "", true, "D1", true, 1, "7/D1(D)"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "no net: node name" becomes
      // "no_net__node_name".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(NetNameRules, PartsThatNameNoNetsAreSkipped) {
  Circuit c;
  TestPart* p = c.Part("gnd", 1);
  p->namesNoNets = true;
  // The pin does have a net, so the empty name proves that the part was skipped, not that a name
  // was missing.
  c.Wire("0")->AddIntPin(p->GetIntPin(0));
  CVertex* a = c.Vertex(0, 0);
  a->ConnectPartPin(p, 0, 0, false);
  EXPECT_EQ(a->GetNetName(), "");
}

namespace {
// Each action appends its direction and its own letter to a shared log, so the log shows the order
// of the calls.
struct Probe : CUndoAction {
  Probe(std::string* log, char name) : log(log), name(name) {}
  void Undo(bool) override {
    *log += 'u';
    *log += name;
  }
  void Redo(bool) override {
    *log += 'r';
    *log += name;
  }
  std::string* log;
  char name;
};
}  // namespace

TEST(UndoCommand, UndoesBackwardsAndRedoesForwards) {
  std::string log;
  CUndoCommand command("Delete");
  command.Append(std::make_unique<Probe>(&log, 'a'));
  command.Append(std::make_unique<Probe>(&log, 'b'));
  command.Undo();
  command.Redo();
  // Undo runs b before a, because later steps may rest on earlier ones; redo then runs a before b.
  EXPECT_EQ(log, "ubuararb");
  EXPECT_EQ(command.GetName(), "Delete");
  CUndoSetSegmentEnd plain;  // a record of no document replays nothing
  plain.Undo(false);
  EXPECT_EQ(plain.endNumber, -1);
  EXPECT_EQ(plain.vertex, kNoPoint);
}

// ---- wire value ----------------------------------------------------------------------------

struct WireValueCase {
  const char* text;
  int level;
  int strength;
  int valid;
  const char* message;  // null: none
};

// A failing row names its input text, since each check prints it.
class WireValueParse : public ::testing::TestWithParam<WireValueCase> {};

TEST_P(WireValueParse, ReadsLevelAndStrength) {
  const WireValueCase& k = GetParam();
  CWireValue value;
  value.Parse(k.text);
  EXPECT_EQ(value.level, k.level) << k.text;
  EXPECT_EQ(value.strength, k.strength) << k.text;
  EXPECT_EQ(value.valid, k.valid) << k.text;
  if (k.message) {
    EXPECT_TRUE(platform::testing::Messages().Contains(k.message)) << k.text;
  } else {
    // Accepted text must also be silent: a correct value with a message would still fail.
    EXPECT_TRUE(platform::testing::Messages().messages.empty()) << k.text;
  }
}

// Levels are 0, 1, 255 for x and 254 for z or "?"; strengths run from 3 for s down to 0 for "?". A
// missing strength is 3, except after z (1) and "?" (0). A blank counts as "?", but an empty
// string makes the value invalid. Illegal text is reported and still gives a valid value: "q"
// becomes 254 with strength 3, and "1, w" gets strength 2.
INSTANTIATE_TEST_SUITE_P(Cases, WireValueParse,
                         ::testing::Values(WireValueCase{"1, s", 1, 3, 1, nullptr},
                                           WireValueCase{"0", 0, 3, 1, nullptr},
                                           WireValueCase{" 0 ,r", 0, 2, 1, nullptr},
                                           WireValueCase{"X", 255, 3, 1, nullptr},
                                           WireValueCase{"z", 254, 1, 1, nullptr},
                                           WireValueCase{"?", 254, 0, 1, nullptr},
                                           WireValueCase{" ", 254, 0, 1, nullptr},
                                           WireValueCase{"1,Z", 1, 1, 1, nullptr},
                                           WireValueCase{"1, ?", 1, 0, 1, nullptr},
                                           WireValueCase{"q", 254, 3, 1, "illegal wire value"},
                                           WireValueCase{"1, w", 1, 2, 1, "illegal wire strength"},
                                           WireValueCase{"", 255, 0, 0, nullptr}));

TEST(WireValue, TextAndRecordRoundTrip) {
  EXPECT_EQ(CWireValue(255, 3, true).GetText(), "x, s");
  EXPECT_EQ(CWireValue(254, 0, true).GetText(), "?, ?");
  EXPECT_EQ(CWireValue(1, 2, true).GetText(), "1, r");
  EXPECT_EQ(CWireValue(0, 1, true).GetText(), "0, z");
  // An invalid value writes an empty string, which Parse reads back as invalid.
  EXPECT_EQ(CWireValue(1, 3, false).GetText(), "");
  for (const CWireValue& v :
       {CWireValue(255, 3, true), CWireValue(0, 1, true), CWireValue(1, 2, true)}) {
    CWireValue back;
    // The text form must be readable by Parse, including the space after the comma.
    back.Parse(v.GetText());
    EXPECT_EQ(back.GetText(), v.GetText());
  }
  platform::Archive out;
  CWireValue v(1, 2, true);
  out.WriteObject(&v);
  // The reader needs the registry to turn the class name in the bytes back into an object.
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> read(in.ReadObject(&CWireValue::StaticClass()));
  auto* w = dynamic_cast<CWireValue*>(read.get());
  ASSERT_TRUE(w);
  // This text also shows that the valid flag was stored, since an invalid value would give an
  // empty string.
  EXPECT_EQ(w->GetText(), "1, r");
  CWireValue assigned;
  // Assign copies the valid flag along with the level.
  assigned.Assign(*w);
  EXPECT_EQ(assigned.valid, 1);
  EXPECT_EQ(assigned.level, 1);
}

}  // namespace
}  // namespace skemora
