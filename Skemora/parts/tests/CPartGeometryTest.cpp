// A part's pin geometry: turns and mirrors in the pin frame, locations from the symbol, the
// pins' origin, and the vertices the pins are tied to.
#include <gtest/gtest.h>

#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

// A part with external pins at the given places (first list), each over its own internal pin.
CPart* PartWithPins(CCktDoc& doc, const std::vector<CPoint>& places) {
  auto* part = new CPart(&doc);
  part->AddToList(doc.parts);
  part->Retain();
  part->SetPinLists(new CIntPins, new CExtPins);
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    auto* ext = new CExtPin;
    ext->SetLocation(places[i].x, places[i].y);
    ext->SetPart(part);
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
  auto* pin = new CPin("A");
  pin->SetLocation(10, -5);
  symbol.InsertGraphicObject(-1, pin);
  part->SetExtPinLocationsFromSymbol(symbol);
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{30, -15}));
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{8, 8}));  // no pin of its name

  symbol.SetTitle("S");
  AddTableSymbol(doc, symbol);
  part->m_symbolname = "S";
  part->GetExtPin(0)->SetLocation(0, 0);
  part->UpdateExtPinLocations();
  EXPECT_EQ(part->GetExtPin(0)->GetLocation(), (CPoint{30, -15}));
}

TEST(PartGeometry, PinsOriginIsTheirSmallestCoordinates) {
  CCktDoc doc;
  CPart* bare = PartWithPins(doc, {});
  bare->position = CPoint{100, 200};
  EXPECT_EQ(bare->GetPinsOrigin(), (CPoint{100 + 999999, 200 + 999999}));
  CPart* part = PartWithPins(doc, {{30, -15}, {-6, 9}});
  part->position = CPoint{100, 200};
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
  own->WireIndices().push_back(wire->GetListIndex());
  CVertex* far = nullptr;
  doc.CreateVertex(400, 400, far, false, -1);
  far->WireIndices().push_back(wire->GetListIndex());
  part->ReattachPinVertices(&doc);
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), own);
  EXPECT_EQ(own->GetConnectionCount(), 1);
  EXPECT_EQ(far->GetConnectionCount(), 0);

  // Moved away from its own vertex, the pin goes to the wire's nearest one.
  own->SetLocation(900, 900);
  far->SetLocation(110, 110);
  part->ReattachPinVertices(&doc);
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), far);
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

}  // namespace
}  // namespace skemora
