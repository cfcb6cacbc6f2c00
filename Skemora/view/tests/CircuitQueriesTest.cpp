// Look-ups over a circuit document: by point, by name, by attachment, and the classification
// of wires.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CNode.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitQueries.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbol.h"
#include "skemora/DocumentContext.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "platform/Text.h"

namespace skemora {
namespace {

// Builds small circuits in memory and checks the document's look-ups and classifications against
// them. The fixture puts vertices, segments, wires, parts and labels straight into the document,
// and the tests then mark, attach or rename them before asking. Marks and creation order matter,
// because several look-ups use them to choose between equal matches. Two further helpers supply
// behaviours of chosen kinds and parts with a clickable symbol. A hook installed in the shared
// document context stays there until a test clears it.
struct Circuit {
  CCktDoc doc;

  CVertex* Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    return v;
  }
  // Links both ways: the segment names its two ends and each end lists the segment, so a look-up
  // can start from either side.
  CSegment* Segment(CVertex* a, CVertex* b) {
    auto* s = new CSegment(&doc);
    s->AddToList(doc.segments);
    s->Retain();
    s->SetVertex(0, a, false);
    s->SetVertex(1, b, false);
    a->AddSegment(s, false);
    b->AddSegment(s, false);
    return s;
  }
  // The node number is narrowed to 16 bits; a test that does not care about nodes leaves it at -1.
  CWire* Wire(const std::string& name, int node = -1) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->SetNodeNumber(static_cast<std::int16_t>(node));
    w->AddToList(doc.wires);
    w->Retain();
    return w;
  }
  // Pins are named from "1" upwards, so index 0 is pin "1". With pins at 0 both lists exist but
  // stay empty.
  CPart* Part(const std::string& refName, int pins = 1) {
    auto* p = new CPart(&doc);
    p->SetRefName(refName);
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    for (int i = 0; i < pins; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(i + 1));
      ext->AddToList(extPins->First());
      (new CIntPin)->AddToList(intPins->First());
    }
    p->SetPinLists(intPins, extPins);
    // The pins are reached through the part here, so this has to follow SetPinLists.
    for (int i = 0; i < pins; ++i) p->GetExtPin(i)->SetPart(p);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }
  // Unlike the other makers this one takes no extra reference; the label is just listed.
  CLetter* Label(const std::string& text, CRect bounds) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = bounds;
    label->AddToList(doc.textFields);
    return label;
  }
};

TEST(VertexLookups, TwoVerticesAtOnePoint) {
  Circuit c;
  c.Vertex(0, 0);
  CVertex* first = c.Vertex(50, 50);
  CVertex* second = c.Vertex(50, 50);
  // The mark separates the two: the look-up by distance answers with the marked vertex, while the
  // exact one passes over it to the unmarked one. Once both are marked, the exact look-up still
  // answers, with the vertex made first.
  first->SetMark(1);
  int index = -1;
  ASSERT_TRUE(FindVertexAt(c.doc, 50, 50, index));
  EXPECT_EQ(index, first->GetListIndex());
  EXPECT_EQ(FindVertexExact(c.doc, 50, 50), second);
  second->SetMark(1);
  EXPECT_EQ(FindVertexExact(c.doc, 50, 50), first);
  EXPECT_EQ(FindVertexExact(c.doc, 50, 51), nullptr);
}

TEST(VertexLookups, NearestWithinTheReach) {
  Circuit c;
  CVertex* far = c.Vertex(100, 0);
  CVertex* near = c.Vertex(10, 0);
  // The reach is the gravity distance divided by the zoom, 5 / 1.0 = 5 here, and the distance is
  // the sum of both offsets: from (10, 0) to (12, 2) is 2 + 2 = 4, to (13, 2) is 3 + 2 = 5. The
  // comparison is strict, so 5 misses until the halved zoom makes the reach 10.
  c.doc.gravityPixels = 5;
  c.doc.zoomFactor = 1.0;
  int index = -1;
  EXPECT_TRUE(FindVertexAt(c.doc, 12, 2, index));  // 4 away
  EXPECT_EQ(index, near->GetListIndex());
  EXPECT_FALSE(FindVertexAt(c.doc, 13, 2, index));  // 5 away: not under the reach
  c.doc.zoomFactor = 0.5;                           // reach 10
  EXPECT_TRUE(FindVertexAt(c.doc, 13, 2, index));
  EXPECT_TRUE(FindVertexAt(c.doc, 97, 0, index));
  EXPECT_EQ(index, far->GetListIndex());
  // The document's near look-up wants the exact point and a positive gravity distance.
  EXPECT_EQ(c.doc.FindVertexNear(10, 0), near);
  EXPECT_EQ(c.doc.FindVertexNear(11, 0), nullptr);
  c.doc.gravityPixels = 0;
  EXPECT_EQ(c.doc.FindVertexNear(10, 0), nullptr);
}

TEST(SegmentLookups, OnTheSegmentEvenWithoutReach) {
  Circuit c;
  CSegment* s = c.Segment(c.Vertex(0, 0), c.Vertex(100, 0));
  // With no reach left, only a point on the line itself can hit; 2 units off it misses until the
  // gravity returns.
  c.doc.gravityPixels = 0;
  CSegment* found = nullptr;
  EXPECT_TRUE(FindSegmentAt(c.doc, 40, 0, found));
  EXPECT_EQ(found, s);
  // Cleared so that the later comparison with s proves that the call filled it in, and not that
  // the first hit was left over.
  found = nullptr;
  EXPECT_FALSE(FindSegmentAt(c.doc, 40, 2, found));
  c.doc.gravityPixels = 5;
  EXPECT_TRUE(FindSegmentAt(c.doc, 40, 2, found));
  EXPECT_EQ(found, s);
  EXPECT_FALSE(FindSegmentAt(c.doc, 40, 9, found));
}

TEST(SegmentLookups, BetweenTwoPointsPrefersTheSelected) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 40);
  CSegment* one = c.Segment(a, b);
  // Runs the opposite way to the first segment, so the queries also show that the order of the two
  // points does not matter.
  CSegment* two = c.Segment(b, a);
  EXPECT_EQ(FindSegmentBetween(c.doc, 0, 40, 0, 0), one);
  two->SetMark(1);
  EXPECT_EQ(FindSegmentBetween(c.doc, 0, 0, 0, 40), two);
  EXPECT_EQ(FindSegmentBetween(c.doc, 0, 0, 0, 41), nullptr);
  // An unselected match between two selected vertices joins the selection.
  two->SetMark(0);
  a->SetMark(1);
  b->SetMark(1);
  EXPECT_EQ(FindSegmentBetween(c.doc, 0, 0, 0, 40), one);
  // The answer is one, yet it is the parallel segment that ends up marked and in the selection:
  // this look-up can change the document, so calling it is not free of effects.
  EXPECT_EQ(two->GetMark(), 1);
  EXPECT_GE(c.doc.selection.IndexOf(two), 0);
}

TEST(NameLookups, PartsByReferenceNameCaseBlindPreferringTheSelected) {
  Circuit c;
  CPart* r1 = c.Part("R1");
  CPart* again = c.Part("r1");
  EXPECT_EQ(c.doc.FindPartByRefName("R1"), again);  // the newest
  // A mark outweighs age: the older part now wins over the newer one of the same name.
  r1->SetMark(1);
  EXPECT_EQ(c.doc.FindPartByRefName("r1"), r1);
  EXPECT_EQ(c.doc.FindPartByRefName("R2"), nullptr);
}

TEST(NameLookups, WiresByNameAndByNodeVoltage) {
  Circuit c;
  CWire* a = c.Wire("Alpha", 0);
  CWire* n = c.Wire("N", 1);
  // Has to run before the rename below. The node takes the name "N" here, so "v(n)" goes by way of
  // node 1 to a wire that is by then called "renamed".
  c.doc.RebuildNodeList();
  n->SetName("renamed", false);  // the node keeps the old name
  EXPECT_EQ(c.doc.FindWire("ALPHA"), a);
  EXPECT_EQ(c.doc.FindWire("v(n)"), n);
  EXPECT_EQ(c.doc.FindWire("v(x)"), nullptr);
  CNode* node = FindNodeByName(c.doc, "alpha");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->nodeNumber, 0);
  EXPECT_EQ(FindNodeByName(c.doc, "beta"), nullptr);
}

TEST(NameLookups, WireForAVertexAndAtAPin) {
  Circuit c;
  CWire* analog = c.Wire("an");
  CWire* other = c.Wire("Other");
  CVertex* v = c.Vertex(0, 0);
  // A vertex refers to its wires by their index in the document's list, so the wire must be listed
  // before its index is taken.
  v->WireIndices() = {analog->GetListIndex()};
  CPart* r1 = c.Part("R1");
  r1->GetExtPin(0)->AttachVertex(v, false);
  EXPECT_EQ(FindWireOfVertex(c.doc, v), analog);
  EXPECT_EQ(c.doc.FindWireForVertex(v, ""), analog);
  EXPECT_EQ(c.doc.FindWireForVertex(v, "an"), analog);
  EXPECT_EQ(c.doc.FindWireForVertex(v, "AN"), analog);  // by name, any case
  // A name that belongs to another wire outweighs the wire the vertex lies on; an empty name
  // leaves the vertex to decide.
  EXPECT_EQ(c.doc.FindWireForVertex(v, "other"), other);
  // Just the part before the slash is compared, so "Other/dig(D)" finds "Other", while "/Other"
  // has nothing before the slash and finds no wire.
  EXPECT_EQ(c.doc.FindWireForVertex(nullptr, "Other/dig(D)"), other);
  EXPECT_EQ(c.doc.FindWireForVertex(nullptr, "/Other"), nullptr);
  // With no name to go by, the answer is reached from the pin through its attached vertex to the
  // wire.
  EXPECT_EQ(c.doc.FindWireAtPin(r1->GetExtPin(0), ""), analog);
  EXPECT_EQ(c.doc.FindWireAtPin(nullptr, "nothing"), nullptr);
}

TEST(LabelLookups, TopmostAndAttached) {
  Circuit c;
  CLetter* below = c.Label("Hello", CRect{0, 0, 100, 100});
  // Overlaps the first label between 50 and 100 on both axes, so (60, 60) lies in both and the
  // later label wins, while (10, 10) lies in the first alone.
  CLetter* above = c.Label("top", CRect{50, 50, 150, 150});
  int index = -1;
  ASSERT_TRUE(FindLabelAt(c.doc, 60, 60, index));
  EXPECT_EQ(index, above->GetListIndex());
  ASSERT_TRUE(FindLabelAt(c.doc, 10, 10, index));
  EXPECT_EQ(index, below->GetListIndex());
  EXPECT_FALSE(FindLabelAt(c.doc, 200, 10, index));
  // The text matches in any case, but the point must be the label's top left corner exactly: one
  // unit to the right finds nothing.
  EXPECT_EQ(FindLabelByTextAt(c.doc, "hello", 0, 0), below);
  EXPECT_EQ(FindLabelByTextAt(c.doc, "hello", 1, 0), nullptr);

  CPart* r1 = c.Part("R1", 2);
  // Three labels tied to the same part in different ways. Each look-up answers for its own kind of
  // tie, so the voltage label on the second pin is invisible to FindPinLabel and found by
  // FindExtPinLabel.
  CLetter* branch = c.Label("1mA", CRect{});
  branch->AttachToBranchPin(1, r1->GetExtPin(0));
  CLetter* voltage = c.Label("1V", CRect{});
  voltage->AttachAsNodeVoltage(1, "1V", "N1", r1->GetExtPin(1));
  CLetter* power = c.Label("1W", CRect{});
  power->AttachToPart(1, "1W", r1);
  EXPECT_EQ(FindPinLabel(c.doc, r1->GetExtPin(0)), branch);
  EXPECT_EQ(FindPinLabel(c.doc, r1->GetExtPin(1)), nullptr);
  EXPECT_EQ(FindExtPinLabel(c.doc, r1->GetExtPin(1)), voltage);
  EXPECT_EQ(FindObjectLabel(c.doc, r1), power);
  EXPECT_EQ(IndexOf(c.doc.textFields, power), power->GetListIndex());
  EXPECT_EQ(IndexOf(c.doc.textFields, nullptr), -1);
  // Made without a document and never listed, so it checks a label that exists but is no member,
  // beside the null case above.
  CLetter loose;
  EXPECT_EQ(IndexOf(c.doc.textFields, &loose), -1);
}

TEST(LabelLookups, NetLabelOfASegment) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CSegment* s = c.Segment(a, c.Vertex(10, 0));
  CPart* r1 = c.Part("R1");
  // The label hangs on the pin and not on the segment, so the search has to go from the segment to
  // an end vertex, to the part pin there and on to its label. Without this connection the chain is
  // broken.
  a->ConnectPartPin(r1, 0, 0, false);
  EXPECT_EQ(FindSegmentNetLabel(s), nullptr);
  CLetter* name = c.Label("N1", CRect{});
  name->AttachAsNodeName(1, "N1", r1->GetExtPin(0));
  EXPECT_EQ(FindSegmentNetLabel(s), name);
  EXPECT_EQ(FindSegmentNetLabel(nullptr), nullptr);
}

TEST(RectCollections, SegmentsTouchingAndVerticesInside) {
  Circuit c;
  CVertex* a = c.Vertex(96, 0);
  CVertex* b = c.Vertex(192, 0);
  CVertex* d = c.Vertex(300, 300);
  CSegment* in = c.Segment(a, b);
  CSegment* out = c.Segment(b, d);
  (void)out;
  CSegment* near = c.Segment(c.Vertex(100, 10), c.Vertex(150, 10));  // 10 below, grown by 4
  // The corners are given swapped, right before left and bottom before top, and the collection
  // must still treat them as the area from (92, -4) to (196, 4). The segment at height 10 grows to
  // 6 at its nearest, which stays clear of 4.
  CMyObArray* segments = c.doc.CollectSegmentsInRect(CRect{196, 4, 92, -4});
  ASSERT_EQ(segments, c.doc.m_segmentsInRect);
  EXPECT_GE(segments->IndexOf(in), 0);
  EXPECT_GE(segments->IndexOf(out), 0);  // its box reaches back to (188, -4)
  EXPECT_LT(segments->IndexOf(near), 0);
  // The right edge does not count as inside: a at 96 lies between 92 and 192, b at exactly 192
  // does not.
  CMyObArray* vertices = c.doc.CollectVerticesInRect(CRect{92, -4, 192, 4});
  EXPECT_GE(vertices->IndexOf(a), 0);
  EXPECT_LT(vertices->IndexOf(b), 0);  // on the right edge: outside
  EXPECT_LT(vertices->IndexOf(d), 0);
  // The lists hold no references: dropping them leaves the wiring as it was.
  const int count = a->GetRefCount();
  segments->DeleteListOnly();
  vertices->DeleteListOnly();
  // The document keeps pointers to both collections, as the check on m_segmentsInRect shows; they
  // must not go on naming lists that were just dropped.
  c.doc.m_segmentsInRect = c.doc.m_verticesInRect = nullptr;
  EXPECT_EQ(a->GetRefCount(), count);
}

TEST(Undo, ClearRedoStackDeletesEveryCommand) {
  Circuit c;
  c.doc.m_redoStack.push_back(std::make_unique<CUndoCommand>("a"));
  c.doc.m_redoStack.push_back(std::make_unique<CUndoCommand>("b"));
  c.doc.ClearRedoStack();
  EXPECT_TRUE(c.doc.m_redoStack.empty());
}

TEST(WireKinds, ByTheModelPinsOfTheWire) {
  // Class 1 makes a pin analog and class 2 digital; in the rows below, a digital pin of direction
  // 2 is what counts as a driver.
  auto pin = [](int kind, int direction) {
    auto p = std::make_unique<CBehPin>();
    p->pinClass = static_cast<std::int16_t>(kind);
    p->direction = direction;
    return p;
  };
  auto analog = pin(1, 0), digitalIn = pin(2, 0), driver = pin(2, 2);
  CWire none, a, d, mixed;
  a.AddModelPin(analog.get());
  d.AddModelPin(digitalIn.get());
  mixed.AddModelPin(analog.get());
  mixed.AddModelPin(driver.get());
  struct Row {
    CWire* wire;
    bool digital, analog, mixed, driven;
  };
  // The kinds exclude each other: a wire with both sorts of pin is mixed and neither digital nor
  // analog, and a wire without pins is none of the three.
  const Row rows[] = {{&none, false, false, false, false},
                      {&a, false, true, false, false},
                      {&d, true, false, false, false},
                      {&mixed, false, false, true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.wire->IsDigital(), r.digital);
    EXPECT_EQ(r.wire->IsAnalog(), r.analog);
    EXPECT_EQ(r.wire->IsMixed(), r.mixed);
    EXPECT_EQ(r.wire->HasDigitalDriver(), r.driven);
  }
  // Removing a pin changes the wire's own list, so the loop walks a copy of it. The wire called
  // none never received a pin and needs no clearing.
  for (CWire* w : {&a, &d, &mixed})
    for (CBehPin* p : std::vector<CBehPin*>(w->GetModelPins())) w->RemoveModelPin(p);
}

// A behaviour that answers the kind questions the classification asks as it is told.
class KindBehavior final : public CBehavior {
 public:
  // One bit per question, so that kinds can be combined: an input port is 1 + 2 + 8 + 16 = 27 and
  // answers yes to four of them.
  enum Kind : unsigned {
    kDigital = 1,
    kInterface = 2,
    kAnalogCodeModel = 4,
    kPort = 8,
    kDrives = 16,
    kClock = 32,
    kSevenSegment = 64,
    kMeter = 128
  };
  explicit KindBehavior(unsigned kinds) : kinds_(kinds) {}
  CElementInList* Clone() const override { return new KindBehavior(*this); }
  bool IsDigital() const override { return kinds_ & kDigital; }
  bool IsDigitalInterface() const override { return kinds_ & kInterface; }
  bool IsAnalogCodeModel() const override { return kinds_ & kAnalogCodeModel; }
  bool IsPortModel() const override { return kinds_ & kPort; }
  bool DrivesPort() const override { return kinds_ & kDrives; }
  bool IsClock() const override { return kinds_ & kClock; }
  bool IsSevenSegment() const override { return kinds_ & kSevenSegment; }
  bool IsMeter() const override { return kinds_ & kMeter; }

 private:
  unsigned kinds_;
};

TEST(CircuitKinds, ByWhatThePartsAre) {
  using K = KindBehavior;
  // Differs from 0: this part gets no behaviour at all, whereas the resistor has one that answers
  // no to every question. The rows show that the first leaves a circuit neutral and the second
  // makes it analog mode.
  constexpr int kNoBehavior = -1;
  constexpr int kResistor = 0;
  constexpr int kGate = K::kDigital;
  constexpr int kInputPort = K::kDigital | K::kInterface | K::kPort | K::kDrives;
  constexpr int kOutputPort = K::kDigital | K::kInterface | K::kPort;
  constexpr int kClock = K::kDigital | K::kInterface | K::kPort | K::kClock;
  constexpr int kDisplay = K::kDigital | K::kInterface | K::kSevenSegment;
  constexpr int kAnalogCodeModel = K::kAnalogCodeModel;
  struct Row {
    std::vector<int> parts;
    // The columns are independent answers, not one choice. An input port beside a resistor is
    // analog mode but not analog, an output port beside a resistor is neither, and a gate beside
    // an input port still passes onlyInterfaces although a gate alone does not.
    bool digital, analogMode, analog, neutral, onlyInterfaces;
  };
  const Row rows[] = {
      {{}, false, false, false, true, false},
      {{kNoBehavior}, false, false, false, true, false},
      {{kResistor}, false, true, false, false, false},
      {{kGate}, true, false, false, false, false},
      {{kGate, kResistor}, false, false, false, false, false},
      {{kInputPort, kResistor}, false, true, false, false, false},
      {{kClock, kResistor}, false, true, false, false, false},
      {{kOutputPort, kResistor}, false, false, false, false, false},
      {{kInputPort, kOutputPort, kDisplay}, true, false, false, true, true},
      {{kInputPort, kGate}, true, false, false, false, true},
      // Not analog mode, yet analog: the automation's IsAnalogModeCkt still answers 1.
      {{kOutputPort, kAnalogCodeModel}, false, false, true, false, false},
      {{kGate, kAnalogCodeModel}, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    Circuit c;
    for (int kinds : r.parts) {
      CPart* part = c.Part("P");
      // The test for kNoBehavior must come first, since -1 cast to unsigned would set every bit.
      if (kinds != kNoBehavior) part->SetBehavior(new KindBehavior(static_cast<unsigned>(kinds)));
    }
    // Names the parts of the failing row in the message, as the rows share one set of checks.
    const std::string row = ::testing::PrintToString(r.parts);
    EXPECT_EQ(c.doc.IsDigitalCkt(), r.digital) << row;
    EXPECT_EQ(c.doc.IsAnalogModeCkt(), r.analogMode) << row;
    EXPECT_EQ(c.doc.IsAnalogCkt(), r.analog) << row;
    EXPECT_EQ(c.doc.IsNeutralCkt(), r.neutral) << row;
    EXPECT_EQ(HasOnlyDigitalInterfaces(c.doc), r.onlyInterfaces) << row;
  }
}

// A part on a symbol whose one operation graphic covers the symbol's corner, with one text
// field over it; the point (1, 1) lies on both.
class KindPart {
 public:
  // The symbol is tied to the part by the name "HOT" alone, so AddSymbol has to give the document
  // that symbol for a hot spot to be found. The field covers the same 96 by 96 square as the
  // graphic.
  static CPart* Add(Circuit& c, CBehavior* behavior, const std::string& fieldText, bool shown) {
    CPart* p = c.Part("P", 0);
    p->m_symbolname = "HOT";
    if (behavior) p->SetBehavior(behavior);
    p->m_textFields = new CMyObArray;
    auto* field = new TTextField(0, 0, 96, 96, fieldText);
    field->SetShown(shown);
    p->m_textFields->AddElement(field);
    return p;
  }
  static void AddSymbol(CCktDoc& doc) {
    CSymbol symbol;
    symbol.SetTitle("HOT");
    auto* spot = new TRectangle(0, 0, 96, 96);
    spot->Condition().opType = 3;
    symbol.InsertGraphicObject(-1, spot);
    doc.ReplaceSymbol(symbol);
  }
};

TEST(PointLookups, AVoltmetersValueFieldFallsThroughToItsHotSpot) {
  Circuit c;
  KindPart::AddSymbol(c.doc);
  CPart* meter = KindPart::Add(c, new KindBehavior(KindBehavior::kMeter), "[value]", true);
  CPart* part = nullptr;
  EXPECT_EQ(FindPartFieldAt(nullptr, c.doc, 1, 1, part), nullptr);
  // The miss leaves part null, so the meter found in it below can have come only from the hot spot
  // look-up.
  EXPECT_EQ(part, nullptr);
  std::unique_ptr<TGraphicObject> spot = FindHotSpotAt(nullptr, c.doc, 1, 1, part);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->Condition().opType, 3);
  EXPECT_EQ(part, meter);
  // Away from the part there is neither.
  EXPECT_EQ(FindHotSpotAt(nullptr, c.doc, 5000, 5000, part), nullptr);
  EXPECT_EQ(FindPartFieldAt(nullptr, c.doc, 5000, 5000, part), nullptr);
}

TEST(PointLookups, TheLaterOfTwoPartsAtAPointWinsAndAnInvisibleFieldEndsTheSearch) {
  Circuit c;
  KindPart::AddSymbol(c.doc);
  KindPart::Add(c, nullptr, "[refname]", true);
  CPart* later = KindPart::Add(c, nullptr, "[refname]", true);
  CPart* part = nullptr;
  TTextField* field = FindPartFieldAt(nullptr, c.doc, 1, 1, part);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(part, later);
  // The field handed out is the part's own object, so changing it changes the part; a hot spot
  // instead comes as an object the caller owns.
  EXPECT_EQ(field, later->m_textFields->GetAt(0));
  EXPECT_NE(FindHotSpotAt(nullptr, c.doc, 1, 1, part), nullptr);
  EXPECT_EQ(part, later);

  // The newest part is asked first, and its hidden field stops the search although two shown
  // fields lie at the same point beneath it.
  KindPart::Add(c, nullptr, "[refname]", false);
  EXPECT_EQ(FindPartFieldAt(nullptr, c.doc, 1, 1, part), nullptr);
}

TEST(PointLookups, OwnValueFieldsOfPortsAndClocksAreNoFieldHits) {
  struct Row {
    unsigned kinds;
    const char* text;
    bool hit;
  };
  using K = KindBehavior;
  // A field is passed over just when its text names the value that kind of part shows: the value
  // for ports and seven-segment displays, the period for clocks. Brackets and case make no
  // difference, as "[Value]" and "value" show, and swapping the two texts gives a hit again.
  const Row rows[] = {{K::kPort, "[Value]", false},   {K::kSevenSegment, "value", false},
                      {K::kClock, "[period]", false}, {K::kClock, "[value]", true},
                      {K::kPort, "[period]", true},   {0, "[value]", true}};
  for (const Row& r : rows) {
    Circuit c;
    KindPart::AddSymbol(c.doc);
    KindPart::Add(c, new KindBehavior(r.kinds), r.text, true);
    CPart* part = nullptr;
    EXPECT_EQ(FindPartFieldAt(nullptr, c.doc, 1, 1, part) != nullptr, r.hit)
        << r.kinds << " " << r.text;
  }
}

TEST(NameLookups, APartMadeByTheNameOfATemplateTheModuleHolds) {
  Circuit c;
  CPartTemplate resistor;
  resistor.deviceName = "RES";
  // The function refers to the local template and sits in the shared context, so it must be taken
  // out before the template goes. Clearing it below also covers the case of no finder, where even
  // "RES" makes no part.
  DocContext().findPartTemplate = [&](std::string_view name) -> CPartTemplate* {
    return platform::IEquals(name, "RES") ? &resistor : nullptr;
  };
  std::unique_ptr<CPart> part = CreatePartByTemplateName(c.doc, "RES");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetDocument(), &c.doc);
  EXPECT_EQ(CreatePartByTemplateName(c.doc, "CAP"), nullptr);
  DocContext().findPartTemplate = nullptr;
  EXPECT_EQ(CreatePartByTemplateName(c.doc, "RES"), nullptr);
}

}  // namespace
}  // namespace skemora
