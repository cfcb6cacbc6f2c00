// Pins and pin lists, nets, nodes, legacy devices and digital pin delays, with their binary
// records.
#include <gtest/gtest.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "WiringFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CDevice.h"
#include "skemora/CNode.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalPinDelays.h"

namespace skemora {
namespace {

using testing::Circuit;
using testing::ObjectBytes;
using testing::ReadOne;
using testing::TestPart;

// Sets the shared read version that decides how a record is laid out, and resets the context at
// the end of the scope. The earlier version is not remembered, so a nested guard would not bring
// it back. Objects declared after the guard are destroyed before the reset. Legacy cases build a
// record by hand with ObjectBytes, read it under a guard and inspect the object; the round trips
// write, read and write again and compare the bytes.
struct VersionGuard {
  explicit VersionGuard(int v) { Context().fileVersionRead = v; }
  ~VersionGuard() { Context().Reset(); }
};

std::string ExtPinRecord(bool indexForm) {
  // Both forms put a 16-bit value in the vertex slot, so the records have the same length and the
  // read version alone decides how the slot is taken: as an index to resolve later, or as an
  // object reference.
  return ObjectBytes("CExtPin", [&](platform::Archive& a) {
    a.WriteLong(4);  // list index
    if (indexForm)
      a.WriteShort(5);  // pending vertex index
    else
      a.WriteWord(0);  // null vertex reference
    a.WriteShort(1);
    a.WriteShort(0);
    a.WriteLong(2);
    a.WriteLong(3);
    a.WriteString("A");
    a.WriteLong(77);
  });
}

TEST(LegacyExtPin, OldPositionsAreGridSteps) {
  struct Case {
    int version;
    CPoint expected;
  };
  // The stored position is (2, 3). Versions 96 and 100 multiply it by 96, giving (192, 288), while
  // 101 keeps it as it is.
  for (const Case& k : {Case{100, {192, 288}}, Case{101, {2, 3}}, Case{96, {192, 288}}}) {
    VersionGuard v(k.version);
    std::unique_ptr<platform::ArchiveObject> object(ReadOne(ExtPinRecord(false)));
    auto* pin = dynamic_cast<CExtPin*>(object.get());
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->GetLocation(), k.expected) << k.version;
    EXPECT_EQ(pin->GetListIndex(), 4);
    EXPECT_EQ(pin->GetModelPinName(), "A");
    EXPECT_EQ(pin->intPinCount, 1);
    EXPECT_EQ(pin->archiveValue, 77);
  }
  VersionGuard v(95);
  std::unique_ptr<platform::ArchiveObject> object(ReadOne(ExtPinRecord(true)));
  auto* pin = dynamic_cast<CExtPin*>(object.get());
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->pendingVertexIndex, 5);
  EXPECT_EQ(pin->GetVertex(), nullptr);
}

TEST(LegacyIntPin, Version68TakesTheNodeNumberAsName) {
  // A version 68 record ends after the part reference and carries no name. The reader makes the
  // name from node number 7, and modelled comes out as 1 without having been stored.
  VersionGuard v(68);
  const std::string bytes = ObjectBytes("CIntPin", [](platform::Archive& a) {
    a.WriteLong(0);
    a.WriteWord(0);  // net
    a.WriteShort(2);
    a.WriteShort(7);
    a.WriteWord(0);  // part
  });
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject());
  auto* pin = dynamic_cast<CIntPin*>(object.get());
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->nodeName, "7");
  EXPECT_EQ(pin->nodeNumber, 7);
  EXPECT_EQ(pin->extPinIndex, 2);
  EXPECT_EQ(pin->modelled, 1);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(LegacyIntPin, Version29SkipsItsDroppedFields) {
  VersionGuard v(29);
  const std::string bytes = ObjectBytes("CIntPin", [](platform::Archive& a) {
    a.WriteLong(0);
    a.WriteWord(0);
    a.WriteShort(-1);
    a.WriteShort(3);
    // 11 and 12 are among the dropped fields. Skipping them by a wrong width would shift whatever
    // follows, which can show up as a wrong value, as leftover bytes or as a reported error; the
    // checks below look at each of these.
    a.WriteLong(11);
    a.WriteLong(12);
    for (int i = 0; i < 2; ++i) {  // two embedded values of version 29, not given
      a.WriteWord(4);
      a.WriteLong(0);
      a.WriteString("");
      a.WriteWord(0xFFFF);
      a.WriteLong(-1);
    }
    a.WriteWord(0);  // part
    a.WriteWord(0);  // old net link
    a.WriteByte(1);  // old wire value
    a.WriteByte(3);
    a.WriteLong(1);
  });
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject());
  auto* pin = dynamic_cast<CIntPin*>(object.get());
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->nodeName, "3");
  EXPECT_EQ(in.BytesLeft(), 0u);
  // A failed wire or internal pin read is reported as a message and does not throw, so an empty
  // message list is part of the proof of success.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(LegacyIntPin, TruncatedRecordIsReportedAndReadingGoesOn) {
  const std::string whole = ObjectBytes("CIntPin", [](platform::Archive& a) {
    a.WriteLong(0);
    a.WriteWord(0);
    a.WriteShort(1);
    a.WriteShort(4);
    a.WriteWord(0);
    a.WriteString("N4");
    a.WriteWord(1);
  });
  // Three 16-bit words and the class name precede the body: 6 + 7 = 13 bytes. The loop starts at
  // 14 so that the cut falls inside the body, where a failure is reported and the object is still
  // returned.
  const std::size_t header = 2 + 2 + 2 + std::string("CIntPin").size();
  for (std::size_t n = header + 1; n < whole.size(); ++n) {
    VersionGuard v(120);
    // Cleared per round, or the message of a shorter cut would satisfy the check for the next one.
    platform::testing::Messages().messages.clear();
    std::unique_ptr<platform::ArchiveObject> object(ReadOne(whole.substr(0, n)));
    ASSERT_TRUE(object) << n;
    EXPECT_TRUE(platform::testing::Messages().Contains("exception in CWire::Serialize")) << n;
    EXPECT_TRUE(Context().loadError);
  }
}

TEST(IntPin, CurrentsAndNets) {
  CIntPin pin;
  EXPECT_EQ(pin.GetCurrent(true), CIntPin::kNoValue);
  pin.reverseSign = 1;
  EXPECT_EQ(pin.GetCurrent(true), CIntPin::kNoValue);  // no value keeps its sign
  // PushValue moves the current value to previousCurrent, and UpdateExtremes then takes in the new
  // one, so the two are called in pairs. The sign reversal shows in GetCurrent(true): -1.0 reads
  // as 1.0 there, while GetCurrent(false) and the extremes keep the raw values.
  pin.PushValue(2.5);
  pin.UpdateExtremes();
  pin.PushValue(-1.0);
  pin.UpdateExtremes();
  EXPECT_EQ(pin.previousCurrent, 2.5);
  EXPECT_EQ(pin.GetCurrent(true), 1.0);
  EXPECT_EQ(pin.GetCurrent(false), -1.0);
  EXPECT_EQ(pin.largestCurrent, 2.5);
  EXPECT_EQ(pin.smallestCurrent, -1.0);

  CWire a, b;
  a.AddIntPin(&pin);
  a.AddIntPin(&pin);
  EXPECT_EQ(a.GetIntPins().size(), 1u);
  pin.MoveToWire(&b);
  EXPECT_FALSE(a.HasIntPin(&pin));
  EXPECT_EQ(pin.GetWire(), &b);  // b's list is the caller's business
  b.AddIntPin(&pin);
  a.SetName("N9", true);
  b.SetName("N8", true);
  EXPECT_EQ(pin.nodeName, "N8");
  EXPECT_TRUE(b.explicitName);
}

TEST(IntPin, DestroyedNetAndPinUnlinkEachOther) {
  auto* net = new CWire;
  auto* pin = new CIntPin;
  // Neither side owns the other: a wire and its pins may be deleted in either order, and the
  // destructor that runs first clears the link held by the survivor.
  net->AddIntPin(pin);
  delete pin;
  EXPECT_TRUE(net->GetIntPins().empty());
  CIntPin kept;
  net->AddIntPin(&kept);
  delete net;
  EXPECT_EQ(kept.GetWire(), nullptr);
}

TEST(PinLists, CloneGetAndRelease) {
  CExtPins pins;
  for (int i = 0; i < 3; ++i) {
    auto* pin = new CExtPin;
    pin->SetPinName(std::to_string(i));
    pin->AddToList(pins.First());
  }
  // Taken out of its slot before deletion, so the list does not hold a pointer to a deleted pin.
  // The slot stays as a hole and pin 2 keeps index 2, in the clone as well.
  CElementInList* removed = pins.First().GetAt(1);
  pins.First().ClearSlot(1);
  delete removed;
  std::unique_ptr<CExtPins> copy(pins.Clone());
  EXPECT_EQ(copy->First().GetSize(), 3);
  EXPECT_EQ(copy->First().GetElement(1), nullptr);
  EXPECT_EQ(copy->First().GetUsedCount(), pins.First().GetUsedCount());
  EXPECT_EQ(static_cast<CExtPin*>(copy->First().GetAt(2))->GetPinName(), "2");
  EXPECT_NE(copy->First().GetAt(2), pins.First().GetAt(2));
  EXPECT_EQ(copy->First().GetAt(2)->GetListIndex(), 2);
  EXPECT_EQ(pins.GetPinAt(true, 1, 1)->GetPinName(), "2");
  EXPECT_EQ(pins.GetPinAtFromEnd(true, true, 1)->GetPinName(), "2");
  EXPECT_EQ(pins.GetPinAtFromEnd(false, true, 0)->GetPinName(), "2");
  EXPECT_THROW(pins.GetPinAt(false, 3, 0), std::invalid_argument);
  copy->ReleaseAllPins();
  EXPECT_EQ(copy->First().GetSize(), 0);
  EXPECT_EQ(copy->First().GetUsedCount(), 0);
}

TEST(PinRecords, APinInBothListsIsRefused) {
  CExtPin pin;
  platform::Archive out;
  for (int list = 0; list < 2; ++list) {
    out.WriteWord(0);
    out.WriteWord(1);
    out.WriteCount(1);
    // A list releases the pins it holds, so one pin in two lists would be released twice. The
    // reader must therefore refuse it in the second list while the first keeps it.
    out.WriteObject(&pin);  // the second time a back-reference to the first
  }
  Context().fileVersionRead = 161;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CExtPins pins;
  EXPECT_THROW(pins.Serialize(in), platform::ArchiveError);
  // The first list keeps the pin and releases it once; the refused list released nothing.
  EXPECT_EQ(pins.First().GetSize(), 1);
  EXPECT_EQ(pins.Second().GetSize(), 0);
}

// ---- records round trip ------------------------------------------------------------------

// Writes the segment list and then the vertex list.
std::string WriteWiring(CMyObArray& segments, CMyObArray& vertices) {
  // One archive for both lists matters: a vertex already written through a segment appears in the
  // vertex list as a back-reference. The reader must use one archive and the same order, or these
  // references would not resolve.
  platform::Archive out;
  segments.Serialize(out);
  vertices.Serialize(out);
  return out.Bytes();
}

TEST(WiringRecords, WriteReadWriteGivesTheSameBytes) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(10, 0);
  CVertex* d = c.Vertex(10, 30);
  c.Segment(a, b);
  CSegment* s2 = c.Segment(b, d);
  s2->SetFlag(0, 1);
  b->WireIndices() = {0, 3};
  b->AppendConnection(1, 0, 2);
  c.doc.vertices.ClearSlot(0);  // a hole in the list; a still lives through its segment
  a->Release();
  const std::string first = WriteWiring(c.doc.segments, c.doc.vertices);

  Context().fileVersionRead = 161;
  platform::Archive in(first, &ClassRegistry::Instance());
  // The lists come back without a reference of their own on their members. The two loops below add
  // it, and DeleteAll at the end is its counterpart.
  CMyObArray segments, vertices;
  segments.Serialize(in);
  vertices.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // The document's reference on each member of its lists.
  for (CElementInList* e : segments.Slots())
    if (e) e->Retain();
  for (CElementInList* e : vertices.Slots())
    if (e) e->Retain();
  ASSERT_EQ(vertices.GetSize(), 3);
  EXPECT_EQ(vertices.GetElement(0), nullptr);
  auto* rb = static_cast<CVertex*>(vertices.GetAt(1));
  EXPECT_EQ(rb->GetSegmentCount(), 2);
  EXPECT_EQ(rb->WireIndices(), (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(static_cast<CSegment*>(segments.GetAt(1))->GetFlag(0), 1);
  EXPECT_EQ(WriteWiring(segments, vertices), first);
  segments.DeleteAll();
  vertices.DeleteAll();
}

TEST(WiringRecords, OldFilesKeepPendingIndexes) {
  // At version 95 a segment names its ends by vertex index, and a vertex names its segments by
  // index. The numbers are held as pending, and a segment's vertex pointers stay null after the
  // read.
  VersionGuard v(95);
  const std::string bytes = ObjectBytes("CSegment", [](platform::Archive& a) {
    a.WriteLong(0);
    a.WriteShort(3);
    a.WriteShort(4);
  });
  std::unique_ptr<platform::ArchiveObject> object(ReadOne(bytes));
  auto* s = dynamic_cast<CSegment*>(object.get());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetPendingEnd(0), 3);
  EXPECT_EQ(s->GetPendingEnd(1), 4);
  EXPECT_EQ(s->GetVertex(0), nullptr);

  const std::string vbytes = ObjectBytes("CVertex", [](platform::Archive& a) {
    a.WriteLong(2);
    a.WriteLong(5);
    a.WriteLong(6);
    a.WriteWord(2);
    a.WriteShort(7);
    a.WriteShort(8);
    a.WriteWord(1);
    // Wire indexes are read unsigned and widened to 32 bits: 0xFFFF becomes 65535 and not -1, the
    // filler that GrowIndexArray uses.
    a.WriteWord(0xFFFF);
    a.WriteWord(1);
    a.WriteShort(0);
    a.WriteShort(1);
    a.WriteShort(2);
  });
  std::unique_ptr<platform::ArchiveObject> vobject(ReadOne(vbytes));
  auto* vertex = dynamic_cast<CVertex*>(vobject.get());
  ASSERT_TRUE(vertex);
  EXPECT_EQ(vertex->pendingSegmentIndices, (std::vector<std::int16_t>{7, 8}));
  EXPECT_EQ(vertex->WireIndices(), (std::vector<std::int32_t>{65535}));
  EXPECT_EQ(vertex->GetConnections()[0], CPinConnection(0, 1, 2));
}

TEST(WiringRecords, TruncatedVertexRecordsFailCleanly) {
  Circuit c;
  CVertex* a = c.Vertex(3, 4);
  CVertex* b = c.Vertex(13, 4);
  c.Segment(a, b);
  a->AppendConnection(0, 0, 1);
  platform::Archive out;
  out.WriteObject(a);
  const std::string whole = out.Bytes();
#if defined(__SANITIZE_ADDRESS__)
  // A failed read abandons the objects it already handed to each other (as a damaged load
  // abandons its document), so their memory is not reclaimed here.
  __lsan_disable();
#endif
  for (std::size_t n = 0; n < whole.size(); ++n) {
    platform::Archive in(whole.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(in.ReadObject(), platform::ArchiveError) << n;
  }
#if defined(__SANITIZE_ADDRESS__)
  // Leak checking must come back on for later tests. The loop uses EXPECT, which does not leave
  // the function on a failure, so this call is still reached.
  __lsan_enable();
#endif
}

TEST(PinRecords, PinListsRoundTripWithTheirVertices) {
  Circuit c;
  TestPart* part = c.Part("u1", 2);
  CVertex* v = c.Vertex(96, 192);
  part->GetExtPin(1)->AttachVertex(v, false);
  part->GetExtPin(1)->SetLocation(-96, 480);
  part->GetExtPin(1)->SetModelPinName("B");
  auto* second = new CExtPin;
  second->SetPinName("9");
  second->AddToList(part->GetExtPins()->Second());
  platform::Archive out;
  out.WriteObject(part->GetExtPins());
  Context().fileVersionRead = 161;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject(&CExtPins::StaticClass()));
  auto* pins = dynamic_cast<CExtPins*>(object.get());
  ASSERT_TRUE(pins);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(pins->First().GetSize(), 2);
  ASSERT_EQ(pins->Second().GetSize(), 1);
  const CExtPin* read = pins->Find(1);
  EXPECT_EQ(read->GetLocation(), (CPoint{-96, 480}));  // version 161: as stored
  EXPECT_EQ(read->GetModelPinName(), "B");
  ASSERT_TRUE(read->GetVertex());
  EXPECT_EQ(read->GetVertex()->GetLocation(), (CPoint{96, 192}));
  EXPECT_EQ(read->GetVertex()->GetRefCount(), 1);  // the pin's reference
  platform::Archive again;
  again.WriteObject(pins);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

// A stored wire lists its model pins; the pins read with it know the wire too, so a failed
// load that frees the pins before the wire leaves the wire nothing dangling.
TEST(WireRecord, ModelPinsReadWithTheWireAreLinkedBothWays) {
  Context().fileVersionWritten = 150;
  CBehPin stored;
  stored.name = "A";
  CWire wire;
  wire.AddModelPin(&stored);
  platform::Archive out;
  out.WriteObject(&wire);
  wire.DetachModelPins();

  VersionGuard v(150);
  std::unique_ptr<platform::ArchiveObject> object(ReadOne(out.Bytes()));
  auto* read = dynamic_cast<CWire*>(object.get());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetModelPins().size(), 1u);
  CBehPin* pin = read->GetModelPins()[0];
  EXPECT_EQ(pin->name, "A");
  EXPECT_TRUE(pin->HasWire(read));
  // The wire does not own its model pins, so the test deletes this one; the pin's destructor
  // removes it from the wire's list.
  delete pin;
  EXPECT_TRUE(read->GetModelPins().empty());
  Context().Reset();
}

TEST(WireRecord, NamesDigitalNameAndOldConnections) {
  {
    VersionGuard v(150);
    const std::string bytes = ObjectBytes("CWire", [](platform::Archive& a) {
      a.WriteLong(1);
      a.WriteWord(0);  // no internal pins
      a.WriteWord(0);  // no model pins
      a.WriteShort(12);
      a.WriteString("DATA;DATA_D");
    });
    std::unique_ptr<platform::ArchiveObject> object(ReadOne(bytes));
    auto* w = dynamic_cast<CWire*>(object.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetName(), "DATA");
    EXPECT_EQ(w->GetDigitalName(), "DATA_D");
    EXPECT_EQ(w->GetNodeNumber(), 12);
  }
  {
    // A version 21 wire has no pin objects: it stores a count and then triples of 16-bit numbers,
    // here (3, 0, 1), followed by node number 5. No name is stored, so it stays empty.
    VersionGuard v(21);
    const std::string bytes = ObjectBytes("CWire", [](platform::Archive& a) {
      a.WriteLong(1);
      a.WriteWord(1);
      a.WriteShort(3);
      a.WriteShort(0);
      a.WriteShort(1);
      a.WriteShort(5);
    });
    std::unique_ptr<platform::ArchiveObject> object(ReadOne(bytes));
    auto* w = dynamic_cast<CWire*>(object.get());
    ASSERT_TRUE(w);
    ASSERT_EQ(w->GetOldConnections().size(), 1u);
    EXPECT_EQ(w->GetOldConnections()[0], (std::array<std::int32_t, 3>{3, 0, 1}));
    EXPECT_EQ(w->GetNodeNumber(), 5);
    EXPECT_EQ(w->GetName(), "");
  }
  {
    VersionGuard v(150);
    const std::string bytes = ObjectBytes("CWire", [](platform::Archive& a) {
      a.WriteLong(1);
      // The count promises 40000 pins with no bytes behind them. The read ends in a reported
      // message, and the wire object is still returned.
      a.WriteWord(40000);  // far more pins than bytes
    });
    std::unique_ptr<platform::ArchiveObject> object(ReadOne(bytes));
    ASSERT_TRUE(object);
    EXPECT_TRUE(platform::testing::Messages().Contains("exception in CWire::Serialize"));
  }
}

TEST(WireRecord, NetWithPinsRoundTrips) {
  CWire net;
  CIntPin p1, p2;
  net.AddIntPin(&p1);
  net.AddIntPin(&p2);
  net.SetName("OUT", true);  // also the pins' node names
  net.SetDigitalName("OUT_D");
  net.SetNodeNumber(4);
  p1.nodeNumber = 4;
  p1.modelled = 1;
  platform::Archive out;
  out.WriteObject(&net);
  Context().fileVersionRead = 161;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject());
  auto* read = dynamic_cast<CWire*>(object.get());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetIntPins().size(), 2u);
  EXPECT_EQ(read->GetIntPins()[0]->GetWire(), read);
  EXPECT_EQ(read->GetIntPins()[0]->nodeName, "OUT");
  platform::Archive again;
  again.WriteObject(read);
  EXPECT_EQ(again.Bytes(), out.Bytes());
  // Deleting a pin takes it out of the wire's list, so the loop runs over a copy; iterating the
  // list itself would use invalid iterators. The pins need deleting here because the wire does not
  // own them.
  for (CIntPin* pin : std::vector<CIntPin*>(read->GetIntPins())) delete pin;
}

// ---- net geometry --------------------------------------------------------------------------

TEST(NetGeometry, BoundsFromPinsAndMoves) {
  Circuit c;
  CWire* net = c.Wire("N1");
  TestPart* r = c.Part("r1", 2);
  CVertex* a = c.Vertex(10, 10);
  CVertex* b = c.Vertex(50, 10);
  CVertex* d = c.Vertex(50, 40);
  c.Segment(b, a);  // drawn right to left
  c.Segment(b, d);
  a->ConnectPartPin(r, 0, 0, false);
  // The net finds its geometry through its pins: from the internal pin to the part's external pin,
  // on to vertex a, and along the segments to b and d. Without this link the bounds would stay
  // inverted, as for the empty wire below.
  net->AddIntPin(r->GetIntPin(0));
  EXPECT_EQ(net->GetBounds(), (CRect{10, 10, 50, 40}));
  EXPECT_TRUE(net->IsInsideRect(CRect{0, 0, 60, 40}));
  EXPECT_FALSE(net->IsInsideRect(CRect{0, 0, 60, 39}));
  // Crossing means partly inside: here a at x = 10 lies left of 20 while b and d are within. A
  // rectangle around the whole net, as on the next line, is not crossed.
  EXPECT_TRUE(net->CrossesRect(CRect{20, 0, 100, 100}));
  EXPECT_FALSE(net->CrossesRect(CRect{0, 0, 100, 100}));
  EXPECT_TRUE(net->IsInsideRectFrom(d, CRect{0, 0, 60, 40}));

  CWire empty(&c.doc);
  // No vertex reached: the bounds stay inverted, so callers test left first.
  EXPECT_EQ(empty.GetBounds().left, 2147483647);
  EXPECT_FALSE(empty.CrossesRect(CRect{-100, -100, 100, 100}));

  // Must start empty. It keeps a vertex met along two segments, such as b, from being moved twice;
  // d goes from (50, 40) to (55, 35), and three vertices are listed.
  std::vector<CVertex*> visited;
  net->MoveFrom(a, visited, 5, -5);
  EXPECT_EQ(d->GetLocation(), (CPoint{55, 35}));
  EXPECT_EQ(visited.size(), 3u);
}

TEST(NetGeometry, WalkContinuesThroughPartsThatJoinPins) {
  Circuit c;
  CWire* net = c.Wire("N1");
  TestPart* sw = c.Part("s1", 2);
  // With joinsPins set, the walk enters the part at pin 0 and leaves it at pin 1, which takes it
  // from a to b although no segment joins them.
  sw->joinsPins = true;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(100, 0);
  CVertex* e = c.Vertex(100, 200);
  c.Segment(b, e);
  a->ConnectPartPin(sw, 0, 0, false);
  b->ConnectPartPin(sw, 0, 1, false);
  net->AddIntPin(sw->GetIntPin(0));
  net->AddIntPin(sw->GetIntPin(1));
  std::vector<CVertex*> visited;
  // An inverted rectangle, so that the first point replaces both limits on either axis. Vertex a
  // is visited but has no segment and does not widen the result: left is 100, not 0.
  CRect bounds{2147483647, 2147483647, -2147483647, -2147483647};
  net->CollectBounds(a, visited, bounds);
  EXPECT_EQ(bounds, (CRect{100, 0, 100, 200}));
  EXPECT_EQ(visited.size(), 3u);
}

TEST(IndexArray, GrowsWithMinusOne) {
  std::vector<std::int32_t> indices{4};
  GrowIndexArray(indices, 3);
  EXPECT_EQ(indices, (std::vector<std::int32_t>{4, -1, -1}));
}

// ---- nodes ---------------------------------------------------------------------------------

TEST(NodeList, RebuiltFromNetNumbers) {
  Circuit c;
  CWire* n0 = c.Wire("GND", 0);
  CWire* n2a = c.Wire("A", 2);
  CWire* n2b = c.Wire("B", 2);
  c.Wire("X", -3);
  c.doc.wires.Add(nullptr);  // an empty slot is skipped
  // The second round must give the same list: nodes are rebuilt, not added to, or node 2 would end
  // up with four nets. Wires are grouped by number, 0 and 2 here, with slot 1 left empty; number
  // -3 gets no node, and node 2 takes the name of its first net.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(c.doc.RebuildNodeList(), 1);
    ASSERT_EQ(c.doc.nodes.GetSize(), 3);
    EXPECT_EQ(c.doc.nodes.GetElement(1), nullptr);
    auto* node0 = static_cast<CNode*>(c.doc.nodes.GetAt(0));
    auto* node2 = static_cast<CNode*>(c.doc.nodes.GetAt(2));
    EXPECT_EQ(node0->nets, std::vector<CWire*>{n0});
    EXPECT_EQ(node2->nets, (std::vector<CWire*>{n2a, n2b}));
    EXPECT_EQ(node2->name, "A");
    EXPECT_EQ(node2->nodeNumber, 2);
    EXPECT_EQ(node2->GetWire(1), n2b);
    EXPECT_THROW(node2->GetWire(2), std::invalid_argument);
    EXPECT_EQ(node2->GetDocument(), &c.doc);
  }
}

TEST(NodeRecord, VersionsOfTheNetArray) {
  CWire net;
  CNode node;
  node.name = "n5";
  node.nodeNumber = 5;
  node.flag = 1;
  node.nets.push_back(&net);
  node.values[1].SetReal(2.5);
  platform::Archive out;
  out.WriteObject(&node);
  Context().fileVersionRead = 161;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> object(in.ReadObject());
  auto* read = dynamic_cast<CNode*>(object.get());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, "n5");
  EXPECT_EQ(read->nodeNumber, 5);
  ASSERT_EQ(read->nets.size(), 1u);
  // The node does not own its nets, so the one created by the read is taken over here. It lives on
  // past the second write below, which still needs it.
  std::unique_ptr<CWire> readNet(read->nets[0]);
  EXPECT_EQ(read->values[1].GetDouble(), 2.5);
  platform::Archive again;
  again.WriteObject(read);
  EXPECT_EQ(again.Bytes(), out.Bytes());

  VersionGuard v(22);
  const std::string bytes = ObjectBytes("CNode", [](platform::Archive& a) {
    a.WriteLong(0);
    a.WriteString("old");
    a.WriteWord(2);
    a.WriteWord(4);
    a.WriteWord(9);
    a.WriteWord(0xFFFF);  // node number, read unsigned
    a.WriteByte(0);
    for (int i = 0; i < 2; ++i) {  // object-form values of version 22, not given
      a.WriteWord(4);
      a.WriteByte(0);
      a.WriteString("");
      a.WriteWord(0xFFFF);
    }
  });
  std::unique_ptr<platform::ArchiveObject> old(ReadOne(bytes));
  auto* oldNode = dynamic_cast<CNode*>(old.get());
  ASSERT_TRUE(oldNode);
  EXPECT_EQ(oldNode->oldNetIndices, (std::vector<std::uint16_t>{4, 9}));
  EXPECT_EQ(oldNode->nodeNumber, 65535);
}

// ---- devices -------------------------------------------------------------------------------

TEST(Device, DefaultPinsAndOrientation) {
  CDevice dev;
  // Creates the pins in pairs: external pin 1 belongs to internal pin 1 and the other way round.
  // The external ones sit 96 apart at x = 0, starting at y = 192.
  dev.SetPinCounts(2, 0, 2, 0);
  ASSERT_EQ(dev.GetIntPins()->First().GetSize(), 2);
  ASSERT_EQ(dev.GetExtPins()->First().GetSize(), 2);
  EXPECT_EQ(dev.GetExtPin(0)->GetLocation(), (CPoint{0, 192}));
  EXPECT_EQ(dev.GetExtPin(1)->GetLocation(), (CPoint{0, 288}));
  EXPECT_EQ(dev.GetExtPin(1)->firstIntPin, 1);
  EXPECT_EQ(dev.GetIntPin(1)->extPinIndex, 1);
  EXPECT_EQ(dev.GetExtPin(0)->GetPart(), &dev);
  EXPECT_EQ(dev.GetTypeCode(), 65535);
  EXPECT_TRUE(dev.IsPart());

  dev.bodyBox = CRect{0, 0, 400, 500};
  dev.SetOrientation(0);  // unchanged
  EXPECT_EQ(dev.GetExtPin(0)->GetLocation(), (CPoint{0, 192}));
  EXPECT_EQ(dev.bodyBox, (CRect{0, 0, 400, 500}));

  // For pin 0, (0, 192) is mirrored to (400, 192), and the half turn then gives (400 - 400, 500 -
  // 192) = (0, 308). Both steps need the body box, which is why it was set first.
  dev.SetOrientation(4);  // mirrored (x to 400 - x), then two quarter turns
  EXPECT_EQ(dev.GetExtPin(0)->GetLocation(), (CPoint{0, 500 - 192}));
  EXPECT_EQ(dev.GetExtPin(1)->GetLocation(), (CPoint{0, 500 - 288}));
  EXPECT_EQ(dev.bodyBox, (CRect{0, 0, 400, 500}));  // a half turn keeps the extents
  EXPECT_EQ(dev.GetOrientation(), 4);

  CDevice turned;
  turned.SetPinCounts(1, 0, 1, 0);
  turned.bodyBox = CRect{0, 0, 400, 500};
  turned.outline = CRect{0, 0, 410, 520};
  turned.SetOrientation(1);  // (x, y) -> (B - y, x)
  EXPECT_EQ(turned.GetExtPin(0)->GetLocation(), (CPoint{500 - 192, 0}));
  EXPECT_EQ(turned.bodyBox, (CRect{0, 0, 500, 400}));
  EXPECT_EQ(turned.outline, (CRect{0, 0, 520, 410}));
  turned.position = CPoint{100, 100};
  // The rectangle follows the turned outline of 520 by 410: 100 + 520 + 1 = 621 and 100 + 410 + 2
  // = 512. HitTest goes by the body box instead, whose right edge is at 600: 601 still hits, 602
  // does not.
  EXPECT_EQ(turned.GetInvalidRect(), (CRect{100, 100, 621, 512}));
  EXPECT_TRUE(turned.HitTest(601, 100));
  EXPECT_FALSE(turned.HitTest(602, 100));
}

TEST(Device, NameIsCutAndCopiesOwnModels) {
  CDevice dev;
  dev.SetName(std::string(40, 'a'));
  EXPECT_EQ(dev.GetName().size(), 29u);
  auto* model = new CDevModel;
  // Ownership 1 makes the clone copy the model. With ownership 0, as for shared below, both
  // devices point at the same one, which must outlive them; it is declared before them and so
  // destroyed after.
  model->ownership = 1;
  model->name = "qmod";
  dev.SetModel(model, 1);
  dev.AddParameter(new CValue("10k", kTypeReal, 0));
  std::unique_ptr<CElementInList> copy(dev.Clone());
  auto* d2 = static_cast<CDevice*>(copy.get());
  ASSERT_TRUE(d2->GetModel());
  EXPECT_NE(d2->GetModel(), model);
  EXPECT_EQ(d2->GetModel()->name, "qmod");
  EXPECT_EQ(d2->GetParameters()[0]->GetText(), "10k");

  CDevModel shared;
  shared.ownership = 0;
  CDevice user;
  user.SetModel(&shared, 2);
  std::unique_ptr<CElementInList> userCopy(user.Clone());
  EXPECT_EQ(static_cast<CDevice*>(userCopy.get())->GetModel(), &shared);
}

TEST(DeviceModel, SharedNamesAndParameters) {
  // The area row counts towards the 3 that CreateParameters returns but gives no parameter. The
  // parameters are thus is and bf, and their indexes keep the row numbers 0 and 2.
  static const DevModelParamDefn rows[] = {{"is", 0x2000 | kTypeReal, "1e-14"},
                                           {"area", 0x0004, "1"},
                                           {"bf", 0x2000 | kTypeReal, "100"}};
  static const DevModelTypeDefn type{"NPN", 3, rows};
  CMyObArray models;
  auto make = [&](const char* name, int code, const char* bf) {
    auto* m = new CDevModel;
    m->name = name;
    m->typeCode = static_cast<std::int16_t>(code);
    m->typeDefn = &type;
    EXPECT_EQ(m->CreateParameters(), 3);
    m->GetParameters()[1]->SetText(bf);
    m->AddToList(models);
    return m;
  };
  CDevModel* q1 = make("Q1", 7, "100");
  CDevModel* q2 = make("Q2", 7, "100");
  CDevModel* q3 = make("Q3", 7, "50");
  CDevModel* d1 = make("D1", 8, "100");
  std::string name;
  // Looks for an earlier model in the list with the same type code and equal parameters, and puts
  // an m before its name. Q1 comes first and gets an empty string although Q2 equals it; the
  // string is also emptied when nothing matches, so an old result does not linger.
  q2->FindSharedModelName(models, name);
  EXPECT_EQ(name, "mQ1");
  q1->FindSharedModelName(models, name);
  EXPECT_EQ(name, "");
  q3->FindSharedModelName(models, name);
  EXPECT_EQ(name, "");
  d1->FindSharedModelName(models, name);
  EXPECT_EQ(name, "");  // another type never matches
  EXPECT_EQ(q1->GetParameters().size(), 2u);
  EXPECT_EQ(q1->GetParameters()[0]->GetParamIndex(), 0);
  EXPECT_EQ(q1->GetParameters()[1]->GetParamIndex(), 2);
  EXPECT_EQ(q1->GetTypeName(), "NPN");

  std::unique_ptr<CElementInList> copy(q3->Clone());
  EXPECT_TRUE(static_cast<CDevModel*>(copy.get())->ParametersEqual(*q3));
  EXPECT_FALSE(q3->ParametersEqual(*q1));
  models.DeleteAll();
}

TEST(DeviceRecord, RoundTripWithVerticesAndOwnModel) {
  Circuit c;
  CDevice dev;
  dev.SetPinCounts(2, 0, 2, 0);
  CWire* net = c.Wire("N1");
  dev.GetIntPin(0)->SetWire(net);
  dev.GetIntPin(0)->nodeNumber = 3;
  CVertex* v = c.Vertex(0, 192);
  dev.GetExtPin(0)->AttachVertex(v, false);
  dev.position = CPoint{-40, 50};
  dev.SetName("R7");
  auto* model = new CDevModel;
  model->ownership = 1;
  model->name = "rmod";
  model->AddParameter(new CValue("2k", kTypeReal, 1));
  dev.SetModel(model, 1);

  platform::Archive out;
  dev.Serialize(out);
  Context().fileVersionRead = 161;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  CDevice back;
  back.SetPinCounts(2, 0, 2, 0);
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back.GetName(), "R7");
  EXPECT_EQ(back.position, (CPoint{-40, 50}));
  EXPECT_EQ(back.GetIntPin(0)->nodeNumber, 3);
  ASSERT_TRUE(back.GetModel());
  EXPECT_EQ(back.GetModel()->GetParameters()[0]->GetText(), "2k");
  CVertex* readVertex = back.GetExtPin(0)->GetVertex();
  ASSERT_TRUE(readVertex);
  EXPECT_EQ(readVertex->GetLocation(), (CPoint{0, 192}));
  platform::Archive again;
  back.Serialize(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
  // The wire made by the read has no owner, so it is taken over once the second write is done.
  // Clearing the pin's pointer matters because readNet is destroyed before back.
  std::unique_ptr<CWire> readNet(back.GetIntPin(0)->GetWire());
  back.GetIntPin(0)->SetWire(nullptr);
}

TEST(DeviceRecord, SharedModelIndexOutsideTheListFails) {
  Circuit c;
  c.doc.deviceModels.Add(new CDevModel);
  // A shared model is stored as an index into the model list of the document being loaded, which
  // Serialize reaches through this pointer. The list holds one model, so index 0 resolves and 1 is
  // out of range.
  Context().loadingDocument = &c.doc;
  Context().fileVersionRead = 150;
  auto bytes = [](std::int16_t index) {
    platform::Archive a;
    a.WriteLong(0);
    a.WriteByte(0);
    a.WriteLong(1);
    a.WriteLong(2);
    a.WriteByte(3);
    a.WriteString("D1");
    a.WriteByte(1);
    a.WriteShort(index);
    a.WriteShort(2);
    return a.Bytes();
  };
  {
    platform::Archive in(bytes(0), &ClassRegistry::Instance());
    CDevice dev;
    dev.Serialize(in);
    EXPECT_EQ(dev.GetModel(), c.doc.deviceModels.GetAt(0));
    EXPECT_EQ(dev.GetOrientation(), 3);
  }
  platform::Archive in(bytes(1), &ClassRegistry::Instance());
  CDevice dev;
  // The archive's own read error, which loaders catch.
  EXPECT_THROW(dev.Serialize(in), platform::ArchiveError);
}

// ---- digital pin delays --------------------------------------------------------------------

TEST(PinDelays, ChoiceFromGivenValues) {
  DigitalPinDelays pin;
  pin.riseTyp.SetText("10n");
  for (int s : {0, 1, 2}) {
    pin.selection = s;
    // Delays come back in ticks of 0.1 ns, so 10n is 100. With just the typical value given,
    // selections 0, 1 and 2 fall back to it.
    EXPECT_EQ(pin.GetRiseDelay(nullptr, true), 100) << s;
  }
  pin.selection = 1;
  EXPECT_EQ(pin.GetFallDelay(nullptr, true), 0);  // nothing given
  pin.fallMin.SetText("2n");
  pin.fallMax.SetText("6n");
  EXPECT_EQ(pin.GetFallDelay(nullptr, true), 40);
  pin.selection = 7;
  EXPECT_EQ(pin.GetFallDelay(nullptr, true), 0);

  pin.selection = 2;
  // The text, unlike the number, does not fall back: with no maximum given it is x, even though a
  // typical value is there.
  EXPECT_EQ(pin.GetRiseDelayText(), "x");
  pin.riseMax.SetText("30n");
  EXPECT_EQ(pin.GetRiseDelayText(), "30n");
  pin.selection = 0;  // typical^2 / maximum
  EXPECT_EQ(pin.GetRiseDelay(nullptr, true), 100 * 100 / 300);

  // Values beyond 0.21 s would overflow 32-bit ticks.
  DigitalPinDelays slow;
  slow.selection = 0;
  slow.riseTyp.SetText("1");
  slow.riseMax.SetText("2");
  // 1 s is 10^10 ticks and 2 s is 2 * 10^10, so typical^2 / maximum is 5 * 10^9. The square,
  // 10^20, is too large even for a 64-bit integer, so it must not be formed in whole ticks of that
  // width.
  EXPECT_EQ(slow.GetRiseDelay(nullptr, true), 5000000000LL);
}

TEST(PinDelays, CircuitWideTimingWins) {
  DigitalPinDelays pin;
  pin.selection = 0;
  pin.riseMin.SetText("1n");
  pin.riseTyp.SetText("2n");
  pin.riseTime.SetText("7n");
  CircuitTiming circuit;
  // Class 1 picks the typical 2n, 20 ticks. The last argument of GetRiseDelay says whether the
  // model has timing of its own; if so, and without the override, the pin's selection 0 gives the
  // minimum 1n, 10 ticks.
  circuit.delayClass = 1;
  EXPECT_EQ(pin.GetRiseDelay(&circuit, true), 10);   // the model's own timing
  EXPECT_EQ(pin.GetRiseDelay(&circuit, false), 20);  // no own timing: circuit class
  circuit.overrideDeviceDelays = true;
  EXPECT_EQ(pin.GetRiseDelay(&circuit, true), 20);
  circuit.delayClass = 3;
  EXPECT_EQ(pin.GetRiseDelay(&circuit, true), 0);  // circuit time not given: not the pin's
  circuit.riseTime.SetText("9n");
  EXPECT_EQ(pin.GetRiseDelay(&circuit, true), 90);
}

TEST(PinTables, RegisteredByDeviceType) {
  // The table is shared by the tests in this process, so it is emptied before and after; an entry
  // left behind could otherwise answer the first lookup.
  ClearDigitalDeviceTable();
  EXPECT_EQ(DeviceTableLookup(12), nullptr);
  RegisterDigitalDevice(
      DigitalDeviceEntry{12, "Twelve", "Device twelve", ParseDevicePins("A B Y")});
  ASSERT_TRUE(DeviceTableLookup(12));
  EXPECT_EQ(DeviceTableLookup(12)->GetPinCount(), 3);
  EXPECT_EQ(DeviceTableLookup(12)->pins[2].name, "Y");
  ClearDigitalDeviceTable();
}

}  // namespace
}  // namespace skemora
