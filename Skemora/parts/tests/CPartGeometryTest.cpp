// A part's pin geometry: turns and mirrors in the pin frame, locations from the symbol, the
// pins' origin, and the vertices the pins are tied to.
#include <gtest/gtest.h>

#include "skemora/CExtPin.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// A part with external pins at the given places (first list), each over its own internal pin.
CPart* PartWithPins(CCktDoc& doc, const std::vector<CPoint>& places) {
  // The part is entered in the document's list, and the tests do not delete it themselves. Its
  // position in that list is what vertices later record as the part's index.
  auto* part = new CPart(&doc);
  part->AddToList(doc.parts);
  part->Retain();
  part->SetPinLists(new CIntPins, new CExtPins);
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    auto* ext = new CExtPin;
    ext->SetLocation(places[i].x, places[i].y);
    ext->SetPart(part);
    // External pin i covers internal pin i alone, so one index serves for both lists.
    ext->firstIntPin = static_cast<std::int16_t>(i);
    ext->intPinCount = 1;
    part->GetExtPins()->First().Add(ext);
    ext->Retain();
    auto* in = new CIntPin;
    in->SetPart(part);
    part->GetIntPins()->First().Add(in);
    in->Retain();
  }
  return part;
}

// The pin starts at (1, 0) in a frame 4 wide and 2 high. A quarter turn takes (x, y) to (2 - y, x)
// = (2, 1), a half turn to (4 - x, 2 - y) = (3, 2) and three quarters to (y, 4 - x) = (0, 3). For
// the last case, turning before mirroring would give (0, 1) and not (2, 3).
TEST(PartGeometry, TurnsMoveThePinsWithinTheFrame) {
  struct Case {
    int q, flip;
    CPoint expected;
  };
  const Case cases[] = {
      {1, 0, {2, 1}}, {2, 0, {3, 2}}, {3, 0, {0, 3}},
      {0, 0, {1, 0}}, {0, 1, {3, 0}},  // mirrored left-right only
      {0, 2, {1, 2}},                  // top-bottom only
      {1, 1, {2, 3}},                  // the mirror first: (3, 0), then turned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.q) + "/" + std::to_string(c.flip));
    CCktDoc doc;
    CPart* part = PartWithPins(doc, {{1, 0}});
    part->outline = CRect{0, 0, 4, 2};
    part->bodyBox = CRect{0, 0, 40, 20};
    part->RotatePins(c.q, c.flip);
    EXPECT_EQ(part->GetExtPin(0)->GetLocation(), c.expected);
    // An odd number of quarter turns exchanges width and height of both boxes; a mirror leaves
    // them as they are.
    const bool swapped = c.q == 1 || c.q == 3;
    EXPECT_EQ(part->outline, swapped ? (CRect{0, 0, 2, 4}) : (CRect{0, 0, 4, 2}));
    EXPECT_EQ(part->bodyBox, swapped ? (CRect{0, 0, 20, 40}) : (CRect{0, 0, 40, 20}));
  }
}

TEST(PartGeometry, SymbolPinsGiveThreeTimesTheirPlace) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{7, 7}, {8, 8}});
  part->GetExtPin(0)->SetPinName("a");
  part->GetExtPin(1)->SetPinName("none");
  CSymbol symbol;
  // The symbol's pin is "A" and the part's is "a", so the names must match without regard to
  // letter case.
  auto* pin = new CPin("A");
  pin->SetLocation(10, -5);
  symbol.InsertGraphicObject(-1, pin);
  part->SetExtPinLocationsFromSymbol(symbol);
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{30, -15}));
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{8, 8}));  // no pin of its name

  symbol.SetTitle("S");
  AddTableSymbol(doc, symbol);
  part->m_symbolname = "S";
  // The location is cleared first, so the second result must come from the symbol that the part
  // finds by name in the document, not from the call above.
  part->GetExtPin(0)->SetLocation(0, 0);
  part->UpdateExtPinLocations();
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{30, -15}));
}

TEST(PartGeometry, PinsOriginIsTheirSmallestCoordinates) {
  CCktDoc doc;
  CPart* bare = PartWithPins(doc, {});
  bare->position = CPoint{100, 200};
  // Without pins the search for a minimum keeps its starting value of 999999 on each axis, and the
  // part's place is still added. Callers must expect this far-off point for a part with no pins.
  EXPECT_EQ(bare->GetPinsOrigin(), (CPoint{100 + 999999, 200 + 999999}));
  CPart* part = PartWithPins(doc, {{30, -15}, {-6, 9}});
  part->position = CPoint{100, 200};
  // Each axis is taken by itself: x from the second pin, 100 - 6 = 94, and y from the first, 200 -
  // 15 = 185. No pin need lie at the origin found.
  EXPECT_EQ(part->GetPinsOrigin(), (CPoint{94, 185}));
}

TEST(PartGeometry, AttachedVerticesRecordWhichPinMeetsThem) {
  CCktDoc doc;
  PartWithPins(doc, {});  // the part under test is the second of the list
  CPart* part = PartWithPins(doc, {{0, 0}, {96, 0}});
  part->position = CPoint{192, 96};
  part->AttachPinVertices(&doc);
  for (int i = 0; i < 2; ++i) {
    CVertex* v = part->GetExtPin(i)->GetVertex();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetLocation(), (CPoint{192 + 96 * i, 96}));
    ASSERT_EQ(v->GetConnectionCount(), 1);
    const CPinConnection& c = v->GetConnections()[0];
    // The connection stores positions, not pointers: part 1 of the document's list, pin kind 0 for
    // the first external list, and the pin's index in that list.
    EXPECT_EQ(c.partIndex, 1);
    EXPECT_EQ(c.pinKind, 0);
    EXPECT_EQ(c.pinIndex, i);
  }
}

TEST(PartGeometry, ReattachingTakesTheWiresNearestVertexUnlessItIsThePinsOwn) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}});
  part->position = CPoint{100, 100};
  auto* wire = new CWire(&doc);
  wire->AddToList(doc.wires);
  wire->Retain();
  part->GetIntPin(0)->SetWire(wire);
  part->AttachPinVertices(&doc);
  CVertex* own = part->GetExtPin(0)->GetVertex();
  // The vertex must list the wire by its index, as it is through this list that a vertex belongs
  // to the wire. The far vertex gets the same index, so both are candidates.
  own->WireIndices().push_back(wire->GetListIndex());
  CVertex* far = nullptr;
  doc.CreateVertex(400, 400, far, false, -1);
  far->WireIndices().push_back(wire->GetListIndex());
  part->ReattachPinVertices(&doc);
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), own);
  // The pin was already connected here, so a count of 1 shows that attaching again does not record
  // the pin twice.
  EXPECT_EQ(own->GetConnectionCount(), 1);
  EXPECT_EQ(far->GetConnectionCount(), 0);

  // Moved away from its own vertex, the pin goes to the wire's nearest one.
  own->SetLocation(900, 900);
  far->SetLocation(110, 110);
  part->ReattachPinVertices(&doc);
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), far);
  // The pin stays at the part's place and the vertex moves to it, from (110, 110) to (100, 100).
  // The old vertex at (900, 900) was farther away and is passed over.
  EXPECT_EQ(far->GetLocation(), (CPoint{100, 100}));
  EXPECT_EQ(far->GetConnectionCount(), 1);
}

TEST(PartGeometry, ClearingWireLinksLeavesTheWiresLists) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}});
  auto* wire = new CWire(&doc);
  wire->AddToList(doc.wires);
  wire->Retain();
  wire->AddIntPin(part->GetIntPin(0));
  part->GetIntPin(0)->SetWire(wire);
  part->ClearWireLinks();
  EXPECT_EQ(part->GetIntPin(0)->GetWire(), nullptr);
  EXPECT_TRUE(wire->HasIntPin(part->GetIntPin(0)));
  // ClearWireLinks cuts only the pin's side of the link, so the wire still lists the pin until the
  // test takes it out.
  wire->RemoveIntPin(part->GetIntPin(0));
}

TEST(PartGeometry, RelinkingMakesThePartTheOwnerAgain) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}});
  auto* behavior = new TestBehavior;
  AddModelPin(*behavior, "A", "1");
  part->SetBehavior(behavior);
  part->BuildPartPins();
  CPart other;
  // Each link is first turned to another part or to null; otherwise a RelinkPins that skipped one
  // of them would go unnoticed.
  part->GetExtPin(0)->SetPart(&other);
  part->GetIntPin(0)->SetPart(&other);
  part->GetPartPin(0)->m_part = &other;
  behavior->AttachToPart(&other);
  behavior->GetModelPin(0)->owner = nullptr;
  part->RelinkPins();
  EXPECT_EQ(part->GetExtPin(0)->GetPart(), part);
  EXPECT_EQ(part->GetIntPin(0)->GetPart(), part);
  EXPECT_EQ(part->GetPartPin(0)->m_part, part);
  EXPECT_EQ(behavior->GetPart(), part);
  EXPECT_EQ(behavior->GetModelPin(0)->part, part);
  EXPECT_EQ(behavior->GetModelPin(0)->owner, behavior);
}

TEST(PartGeometry, PlannedCountsRebuildDefaultPins) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{5, 5}, {6, 6}, {7, 7}, {8, 8}});
  // The counts are given as internal first and second list, then external first and second list.
  // The first lists are filled with new pins, while the second ones only get their size and hold
  // null, so code walking a second list must be ready for null.
  part->SetPinCountsOnly(3, 1, 2, 0);
  const auto& in = part->GetIntPins()->First();
  const auto& ext = part->GetExtPins()->First();
  ASSERT_EQ(in.GetSize(), 3);
  ASSERT_EQ(ext.GetSize(), 2);
  EXPECT_EQ(part->GetIntPins()->Second().GetSize(), 1);
  EXPECT_EQ(part->GetIntPins()->Second().GetElement(0), nullptr);  // sized, not filled
  EXPECT_EQ(part->GetExtPins()->Second().GetSize(), 0);
  for (int i = 0; i < 3; ++i) {
    // The default numbering ties internal pin i to model pin i, and external pin i to internal pin
    // i alone.
    EXPECT_EQ(part->GetIntPin(i)->modelPinOrdinal, i);
    EXPECT_EQ(part->GetIntPin(i)->GetPart(), part);
  }
  for (int i = 0; i < 2; ++i) {
    const CExtPin* pin = part->GetExtPin(i);
    EXPECT_EQ(pin->GetLocation(), (CPoint{0, 0}));  // a new pin, not the old one
    EXPECT_EQ(pin->firstIntPin, i);
    EXPECT_EQ(pin->intPinCount, 1);
    EXPECT_EQ(pin->GetPart(), part);
  }
  EXPECT_EQ(part->GetExtPins()->GetPlannedCount(0), 2);
  EXPECT_EQ(part->GetIntPins()->GetPlannedCount(1), 1);
  // Fewer planned pins make smaller lists.
  part->SetPinCountsOnly(1, 0, 0, 0);
  // The lists are rebuilt to the new size rather than only grown, so pins beyond the new count do
  // not survive.
  EXPECT_EQ(part->GetIntPins()->First().GetSize(), 1);
  EXPECT_EQ(part->GetExtPins()->First().GetSize(), 0);
  // A copy keeps the planned counts.
  std::unique_ptr<CIntPins> copy(part->GetIntPins()->Clone());
  EXPECT_EQ(copy->GetPlannedCount(0), 1);
}

TEST(PartGeometry, PinCountsThenPinsFromTheSymbol) {
  CCktDoc doc;
  AddTableSymbol(doc, MakeSymbol("S", {"1", "2"}));
  auto* part = new CPart(&doc);
  part->AddToList(doc.parts);
  part->Retain();
  part->SetRefName("U1");
  part->m_symbolname = "S";
  auto* behavior = new TestBehavior;
  AddModelPin(*behavior, "A", "1");
  AddModelPin(*behavior, "C", "9");  // no symbol pin of that name
  part->SetBehavior(behavior);
  // The part pins are built from the behaviour's model pins, so the behaviour must be set and
  // filled first.
  part->BuildPartPins();
  part->SetPinCounts(2, 0, 2, 0);
  EXPECT_EQ(part->GetIntPins()->GetPlannedCount(0), 2);
  EXPECT_EQ(part->GetExtPins()->GetPlannedCount(0), 2);
  EXPECT_EQ(part->GetExtPins()->First().GetSize(), 2);
  // The symbol's first pin lies at (0, -5), and a part takes three times the symbol's units.
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{0, -15}));
  EXPECT_EQ(part->GetIntPins()->First().GetSize(), 2);
  // C names symbol pin "9", which the symbol lacks. This is reported by part and pin name, but
  // both planned counts stay at 2.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"Active part pin U1:C has no matching symbol Pin."});
}

TEST(PartGeometry, DeletingAllPinsUntiesThemFirst) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}, {96, 0}});
  auto* behavior = new TestBehavior;
  CBehPin* a = AddModelPin(*behavior, "A", "1");
  CBehPin* b = AddModelPin(*behavior, "B", "2");
  part->SetBehavior(behavior);
  part->BuildPartPins();
  ASSERT_EQ(part->GetPartPinCount(), 2);
  auto* wire = new CWire(&doc);
  wire->AddToList(doc.wires);
  wire->Retain();
  CIntPin* in = part->GetIntPin(0);
  wire->AddIntPin(in);
  in->SetWire(wire);
  wire->AddModelPin(a);
  a->wire = wire;
  CBehPin other("X", "X", 1);  // another part's digital pin stays listed
  // The part's two pins stand on either side of the foreign one, so the removal has to pick them
  // out one by one and leave the neighbour in place.
  doc.m_digitalPins = {a, &other, b};
  // The wire's two lists and the document's digital pins all hold plain pointers to these pins, so
  // each must let go before the pins are deleted, or it would be left pointing at freed memory.
  part->DeleteAllPins();
  EXPECT_FALSE(wire->HasIntPin(in));
  EXPECT_FALSE(wire->HasModelPin(a));
  EXPECT_EQ(doc.m_digitalPins, std::vector<CBehPin*>{&other});
  EXPECT_EQ(part->GetIntPins()->First().GetSize(), 0);
  EXPECT_EQ(behavior->pins.GetSize(), 0);
  EXPECT_EQ(part->GetPartPinCount(), 0);
  EXPECT_EQ(part->GetExtPins()->First().GetSize(), 2);  // the external pins stay
}

// Supplies archives in which labels are written once in full and then named again by the pins. An
// object written a second time becomes a reference to the first, and this is the form
// ReadExtPinLinks works on.
class PinLinkRecord : public ::testing::Test {
 protected:
  // Three labels, then one reference per pin: a node name label, none, a branch label.
  std::string Record() {
    // The written version is set before any object goes out, as the records depend on it.
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    platform::Archive out;
    out.WriteObject(&nodeName);
    out.WriteObject(&branch);
    out.WriteObject(&freeText);
    out.WriteObject(&nodeName);
    out.WriteObject(nullptr);
    out.WriteObject(&branch);
    return out.Bytes();
  }
  CLetter nodeName, branch, freeText;
};

TEST_F(PinLinkRecord, EachPinTakesTheLabelItNames) {
  const std::string bytes = Record();
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}, {1, 1}, {2, 2}});
  Context().fileVersionRead = 155;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> labels[3];
  // The labels must be read from the same archive before the pins' links, because a reference can
  // only be resolved to an object the archive has already met.
  for (auto& label : labels) label.reset(in.ReadObject());
  // The kinds as the labels' own records give them.
  auto* readName = static_cast<CLetter*>(labels[0].get());
  auto* readBranch = static_cast<CLetter*>(labels[1].get());
  // The label's kind decides which side of the pin it is tied to: a node name goes to
  // nodeNameLabel, a branch label to branchLabel.
  readName->isNodeName = 1;
  readBranch->isBranch = 1;
  part->ReadExtPinLinks(in);
  // One reference is read for each external pin, three here, and nothing may be left over or the
  // next record in a file would be read from the wrong place.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(part->GetExtPin(0)->nodeNameLabel, readName);
  EXPECT_EQ(readName->nodePin, part->GetExtPin(0));
  EXPECT_EQ(part->GetExtPin(1)->nodeNameLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(1)->branchLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(2)->branchLabel, readBranch);
  EXPECT_EQ(readBranch->branchPin, part->GetExtPin(2));
  // The pins go first: their labels forget them.
  part->SetPinLists(nullptr, nullptr);
  // The link runs both ways, so a pin that goes has to clear the label's pointer to it.
  EXPECT_EQ(readBranch->branchPin, nullptr);
}

TEST_F(PinLinkRecord, ALabelNamedByTwoPinsShowsTheLater) {
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  platform::Archive out;
  // The first write is the label itself; the other two are the references of the two pins.
  for (int i = 0; i < 3; ++i) out.WriteObject(&nodeName);
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}, {1, 1}});
  Context().fileVersionRead = 155;
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::unique_ptr<platform::ArchiveObject> label(in.ReadObject());
  auto* read = static_cast<CLetter*>(label.get());
  read->isNodeName = 1;
  part->ReadExtPinLinks(in);
  // A label holds just one pin, so when the second pin claims it the first pin's pointer has to be
  // cleared too, or that pin would point to a label that no longer knows it.
  EXPECT_EQ(part->GetExtPin(0)->nodeNameLabel, nullptr);
  EXPECT_EQ(part->GetExtPin(1)->nodeNameLabel, read);
  EXPECT_EQ(read->nodePin, part->GetExtPin(1));
  label.reset();  // the label goes first: no pin keeps it
  EXPECT_EQ(part->GetExtPin(1)->nodeNameLabel, nullptr);
}

TEST_F(PinLinkRecord, OlderFilesHoldNoLinks) {
  CCktDoc doc;
  CPart* part = PartWithPins(doc, {{0, 0}});
  Context().fileVersionRead = 154;
  // The length is passed because the text contains a zero byte, at which a plain C string would
  // end.
  platform::Archive in(std::string("\x01\x00", 2));
  part->ReadExtPinLinks(in);
  // Version 154 is the last without links, 155 the first with them. The two bytes belong to
  // whatever follows, so they must stay unread.
  EXPECT_EQ(in.BytesLeft(), 2u);
}

TEST_F(PinLinkRecord, ALabelFirstMetAtAPinOrAnotherObjectIsAReadError) {
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  platform::Archive newLabel;
  newLabel.WriteObject(&nodeName);
  platform::Archive wire;
  CWire net;
  wire.WriteObject(&net);
  // The three inputs are a label not met before, an object that is no label, and an archive that
  // ends too early. Each must throw and leave the pin without a label.
  for (const std::string& bytes : {newLabel.Bytes(), wire.Bytes(), std::string()}) {
    CCktDoc doc;
    CPart* part = PartWithPins(doc, {{0, 0}});
    Context().fileVersionRead = 160;
    platform::Archive in(bytes, &ClassRegistry::Instance());
    EXPECT_THROW(part->ReadExtPinLinks(in), platform::ArchiveError);
    EXPECT_EQ(part->GetExtPin(0)->nodeNameLabel, nullptr);
  }
}

}  // namespace
}  // namespace skemora
