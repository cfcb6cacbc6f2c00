// Nets of the in-memory design read into wires and wire pieces, the pieces placed in document
// coordinates, the design read all or nothing, and the grid alignment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InMemoryCadstar.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CadstarImport.h"
#include "skemora/WireEditing.h"

namespace skemora {
namespace {

using cadstartest::FakeComponent;
using cadstartest::FakeDesign;
using cadstartest::FakeNet;
using cadstartest::FakeRoute;
using cadstartest::FakeRoutePoint;
using cadstartest::FakeTerminal;

// Nets are read into state shared through Cadstar(), not only into the document. Resetting it
// before and after each test keeps wire pieces and extents from leaking into the next one, and
// BeginImport then prepares the extents for a first point.
class CadstarNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Cadstar().Reset();
    Cadstar().import.BeginImport();
  }
  void TearDown() override { Cadstar().Reset(); }

  // Gives the shared list itself, so a reference taken before a read also shows the pieces added
  // by it.
  std::vector<TPointPair>& Pairs() { return Cadstar().import.m_pointPairs; }
  std::unique_ptr<CWire> Read(const FakeNet& net) {
    // The caller owns the wire that is returned. The net object is a temporary that ends with this
    // statement, so the count of living objects below can already be expected to be zero.
    std::unique_ptr<CWire> wire(doc.ReadCadstarNet(design.Net(net)));
    EXPECT_EQ(design.log->alive, 0) << "every object obtained is released";
    return wire;
  }

  CCktDoc doc;
  FakeDesign design;
};

// A terminal of kind 6, the kind whose text is read as a pin: "U1 3" is split at the blank into
// the part U1 and the pin 3.
FakeTerminal Pin(std::int32_t x, std::int32_t y, std::string text) {
  return FakeTerminal{x, y, 6, std::move(text)};
}

// A wire piece as plain values: both ends, and for each end the part and pin it lies on, empty
// where there is none. Copying the answers out lets a whole list be compared at once.
struct PairSeen {
  std::int32_t x1, y1, x2, y2;
  std::string startRef, startPin, endRef, endPin;
  friend bool operator==(const PairSeen&, const PairSeen&) = default;
};

std::vector<PairSeen> Seen(std::vector<TPointPair>& pairs) {
  std::vector<PairSeen> seen;
  for (TPointPair& p : pairs)
    seen.push_back({p.x1, p.y1, p.x2, p.y2, p.StartRef(), p.StartPin(), p.EndRef(), p.EndPin()});
  return seen;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairSeen. Without it a failed comparison would not show readable coordinates and names.
void PrintTo(const PairSeen& p, std::ostream* os) {
  *os << "(" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2 << ") " << p.startRef << "/"
      << p.startPin << " " << p.endRef << "/" << p.endPin;
}

TEST_F(CadstarNetTest, RoutesAreCutIntoPiecesNamedAtTheirPins) {
  const FakeTerminal none{};
  struct Case {
    const char* what;
    FakeRoute route;
    std::vector<PairSeen> pairs;
  };
  // Names follow position, not the terminal's role: in the last case the start terminal at 10,0
  // names the end of the piece 0,0 to 10,0. Where both terminals lie on one point, the second
  // one's name replaces the first's. A skipped point leaves no gap either: 0,0 then 4,4 of kind 7
  // then 10,0 gives the single piece 0,0 to 10,0.
  const Case cases[] = {
      {"one point makes no piece", {none, none, {{5, 5, 2}}}, {}},
      {"three corners make two pieces, the second from the first's end",
       {none, none, {{0, 0, 2}, {10, 0, 2}, {10, 20, 2}}},
       {{0, 0, 10, 0, "", "", "", ""}, {10, 0, 10, 20, "", "", "", ""}}},
      {"a point of kind 7 is passed over",
       {none, none, {{0, 0, 2}, {4, 4, 7}, {10, 0, 3}}},
       {{0, 0, 10, 0, "", "", "", ""}}},
      {"the first point starts the route whatever its kind",
       {none, none, {{0, 0, 9}, {10, 0, 1}}},
       {{0, 0, 10, 0, "", "", "", ""}}},
      {"a start terminal on a pin names the first end",
       {Pin(0, 0, "U1 3"), none, {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "U1", "3", "", ""}}},
      {"both terminals name the ends they lie on",
       {Pin(0, 0, "U1 3"), Pin(10, 0, "R2 1"), {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "U1", "3", "R2", "1"}}},
      {"a text without a blank names no pin",
       {Pin(0, 0, "U13"), none, {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "", "", "", ""}}},
      {"a text starting with a blank names no pin",
       {Pin(0, 0, " 3"), none, {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "", "", "", ""}}},
      {"the end terminal wins where both lie",
       {Pin(0, 0, "U1 3"), Pin(0, 0, "R2 1"), {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "R2", "1", "", ""}}},
      {"a terminal of kind 5 has no pin text",
       {FakeTerminal{0, 0, 5, "U1 3"}, none, {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "", "", "", ""}}},
      {"a terminal of another kind has no pin text, not the last one's",
       {Pin(10, 0, "R2 1"), FakeTerminal{10, 0, 4, "U1 3"}, {{0, 0, 2}, {10, 0, 2}}},
       {{0, 0, 10, 0, "", "", "R2", "1"}}},
  };
  for (const Case& c : cases) {
    // Reading a net appends to the shared list, so without this each case would also see the
    // pieces of the cases before it.
    Pairs().clear();
    const std::unique_ptr<CWire> wire = Read(FakeNet{"VOUT", {c.route}});
    ASSERT_NE(wire, nullptr) << c.what;
    EXPECT_EQ(wire->GetName(), "VOUT") << c.what;
    EXPECT_EQ(Seen(Pairs()), c.pairs) << c.what;
    for (TPointPair& pair : Pairs()) EXPECT_EQ(pair.WireName(), "VOUT") << c.what;
  }
}

TEST_F(CadstarNetTest, EveryRouteOfTheNetAddsItsPieces) {
  const FakeTerminal none{};
  const std::unique_ptr<CWire> wire =
      Read(FakeNet{"N1", {{none, none, {{0, 0, 2}, {5, 0, 2}}}, {none, none, {{7, 7, 2}, {7, 9, 2}}}}});
  // Each route starts afresh at its own first point: no piece joins 5,0, the end of the first
  // route, to 7,7, the start of the second.
  EXPECT_EQ(Seen(Pairs()), (std::vector<PairSeen>{{0, 0, 5, 0, "", "", "", ""},
                                                  {7, 7, 7, 9, "", "", "", ""}}));
}

TEST_F(CadstarNetTest, TerminalsAndRoutePointsExtendTheExtents) {
  CadstarImportState& state = Cadstar().import;
  state.ExtendExtents(100, 50);  // a component's point
  // The terminals are of kind 5 and name no pin, yet their positions count. The left goes from 100
  // to 90 at the first terminal. The top goes from 50 to 80 at the second and to 300 at the last
  // route point.
  Read(FakeNet{"N1",
               {{FakeTerminal{90, 10, 5, ""}, FakeTerminal{120, 80, 5, ""},
                 {{110, 60, 2}, {95, 300, 2}}}}});
  EXPECT_EQ(state.m_minX, 90);
  EXPECT_EQ(state.m_maxY, 300) << "a route point above every component raises the top";
}

TEST_F(CadstarNetTest, AFailingCallEndsTheNetWithTheError) {
  // The call for a point's kind fails before a first piece is complete, so the list must stay
  // empty although ReadCadstarNet is called directly here. The objects obtained up to then must be
  // released while the exception passes through.
  design.log->failWhen = [](const cadstartest::RecordedCall& call) {
    return call.object == "route point" && call.id == cadstar::kRoutePointKind;
  };
  const FakeTerminal none{};
  EXPECT_THROW(doc.ReadCadstarNet(design.Net(FakeNet{"N1", {{none, none, {{0, 0, 2}, {5, 0, 2}}}}})),
               CadstarError);
  EXPECT_TRUE(Pairs().empty());
  EXPECT_EQ(design.log->alive, 0);
}

// ---- Document coordinates

TEST_F(CadstarNetTest, PointsAreMovedScaledAndTurnedUpsideDown) {
  CadstarImportState& state = Cadstar().import;
  ASSERT_TRUE(state.SetPointsPerGridPoint(254000));
  struct Case {
    std::int32_t minX, maxY, x, y;
    CPoint expected;
  };
  // The document's x is (x - minX) * 96 / 254000 and its y is (maxY - y) * 96 / 254000, so the
  // topmost point gets y 0. In the last case both differences are 254000, which gives 96,96.
  const Case cases[] = {
      {0, 0, 254000, 0, {96, 0}},
      {0, 100000, 0, 100000, {0, 0}},
      {0, 100000, 0, 0, {0, 37}},          // 100000 * 96 / 254000 truncated
      {1000, 0, 0, 0, {0, 0}},             // -0.37 truncated toward zero
      {-254000, 254000, 0, 0, {96, 96}},
  };
  for (const Case& c : cases) {
    state.m_minX = c.minX;
    state.m_maxY = c.maxY;
    EXPECT_EQ(state.ToDocument(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(CadstarNetTest, PiecesArePlacedInDocumentCoordinates) {
  CadstarImportState& state = Cadstar().import;
  state.m_minX = 0;
  state.m_maxY = 100000;
  const FakeTerminal none{};
  Read(FakeNet{"N1", {{none, none, {{254000, 100000, 2}, {254000, 0, 2}}}}});
  // The pieces are found in the shared state, so an empty CadstarImported is enough. They are
  // converted in place: with the left at 0 and the top at 100000, x 254000 becomes 96, while y
  // 100000 and 0 become 0 and 37.
  PlaceCadstarDesign(doc, CadstarImported{});
  ASSERT_EQ(Pairs().size(), 1u);
  EXPECT_EQ(Seen(Pairs())[0], (PairSeen{96, 0, 96, 37, "", "", "", ""}));
  // Has to come after the placing, because the pairs carry whatever coordinates the pieces hold at
  // that moment.
  const std::vector<WirePair> wiring = CadstarWirePairs(state);
  ASSERT_EQ(wiring.size(), 1u);
  EXPECT_EQ(wiring[0].first, (CPoint{96, 0}));
  EXPECT_EQ(wiring[0].second, (CPoint{96, 37}));
  EXPECT_EQ(wiring[0].wireName, "N1");
}

// ---- The design read all or nothing

TEST_F(CadstarNetTest, ADesignIsReadComponentsFirstThenNets) {
  FakeComponent r1;
  r1.refDes = "R1";
  r1.pins = {{"1", 0, 0}, {"2", 254000, 0}};
  r1.figures = {{{0, 0, 1}, {254000, 0, 2}}};
  // The application is given a function that builds the design, so the test holds no reference to
  // the design itself. That is why one living object is expected after the read.
  const CadstarRef application = design.Application([&] {
    return design.Design({r1}, {FakeNet{"N1", {{FakeTerminal{}, FakeTerminal{}, {{0, 0, 2}, {254000, 0, 2}}}}}});
  });
  CadstarImported added;
  ASSERT_TRUE(ReadCadstarDesign(doc, application, added));
  ASSERT_EQ(added.parts.size(), 1u);
  EXPECT_EQ(added.parts[0]->GetRefName(), "R1");
  ASSERT_EQ(added.wires.size(), 1u);
  EXPECT_EQ(added.wires[0]->GetName(), "N1");
  EXPECT_EQ(doc.wires.IndexOf(added.wires[0]), 0);
  EXPECT_EQ(Pairs().size(), 1u);
  EXPECT_EQ(design.log->alive, 1) << "only the application is held";
  // Only calls on the design object are picked from the log. The exact comparison demands one call
  // for the components, then one for the nets, and no others.
  std::vector<std::string> order;
  for (const auto& call : design.log->calls)
    if (call.object == "design") order.push_back(std::to_string(call.id));
  EXPECT_EQ(order, (std::vector<std::string>{"34", "12"}));
}

TEST_F(CadstarNetTest, NoDesignChangesNothing) {
  // An application without a design is an ordinary outcome, answered with false and not with a
  // CadstarError.
  const CadstarRef application = design.Application(nullptr);
  CadstarImported added;
  EXPECT_FALSE(ReadCadstarDesign(doc, application, added));
  EXPECT_EQ(doc.parts.GetSize(), 0);
  EXPECT_TRUE(doc.m_symbols.empty());
}

TEST_F(CadstarNetTest, AFailingCallTakesBackEverythingTheDesignAdded) {
  // A part of the document from before, and a hole in its part list.
  auto* kept = new CPart(&doc);
  kept->SetRefName("C9", false);
  doc.AddPart(kept, false);
  FakeComponent r1, r2;
  r1.refDes = "R1";
  r2.refDes = "R2";
  r2.partName = "OTHER";
  for (FakeComponent* c : {&r1, &r2}) {
    c->pins = {{"1", 0, 0}};
    c->figures = {{{0, 0, 1}, {254000, 0, 2}}};
  }
  const FakeTerminal none{};
  const CadstarRef application = design.Application([&] {
    return design.Design({r1, r2}, {FakeNet{"N1", {{none, none, {{0, 0, 2}, {5, 0, 2}}}}},
                                    FakeNet{"N2", {{none, none, {{0, 0, 2}, {5, 0, 2}}}}}});
  });
  // Fails in the second net, after both components and the first wire are in.
  design.log->failWhen = [](const cadstartest::RecordedCall& call) {
    // List items count from 0, so the argument 1 is the second net. N1 has by then been read and
    // has left a wire and a piece to take back.
    return call.object == "nets" && call.id == cadstar::kDesignListItem && call.integers == std::vector<std::int32_t>{1};
  };
  // Slots and used entries are compared separately, since a part list can contain holes. Emptying
  // the slots of R1 and R2 without removing them would restore the used count but leave the list
  // longer.
  const int partSlots = doc.parts.GetSize();
  const int used = doc.parts.GetUsedCount();
  CadstarImported added;
  EXPECT_THROW(ReadCadstarDesign(doc, application, added), CadstarError);
  EXPECT_EQ(doc.parts.GetSize(), partSlots);
  EXPECT_EQ(doc.parts.GetUsedCount(), used);
  EXPECT_EQ(doc.parts.GetAt(0), kept);
  EXPECT_EQ(doc.wires.GetSize(), 0);
  EXPECT_EQ(doc.partPackages.GetSize(), 0);
  EXPECT_TRUE(doc.m_symbols.empty());
  EXPECT_TRUE(Pairs().empty());
  EXPECT_EQ(doc.m_partsByName.count("r1"), 0u);
  EXPECT_EQ(design.log->alive, 1) << "only the application is held";
}

// ---- Grid alignment

TEST_F(CadstarNetTest, TheMostFrequentGridOffsetIsTakenOffEveryImportedVertexAndPart) {
  doc.gridSpacing = 12;
  struct Case {
    const char* what;
    std::vector<CPoint> vertices;
    CPoint shift;
  };
  // The offset is the distance to the nearest grid line, so it can be negative. With spacing 12,
  // the x values 17, 41 and 53 are 5 past a line and 24 is on one, so 5 wins and the vertex at 24
  // moves off the grid to 19. In the tie, 26 is 2 past 24 and 35 is 1 short of 36; the smaller,
  // -1, is taken and 35 lands on 36.
  const Case cases[] = {
      {"three of four five units right", {{17, 24}, {41, 36}, {53, 0}, {24, 12}}, {5, 0}},
      {"no vertex moves nothing", {}, {0, 0}},
      {"equally frequent offsets give the smallest", {{26, 24}, {35, 24}}, {-1, 0}},
  };
  for (const Case& c : cases) {
    CCktDoc d;
    d.gridSpacing = 12;
    CadstarImported added;
    // The test keeps ownership of the vertices and the part: CadstarImported is given plain
    // pointers, and the vertices are deleted at the end of each case.
    std::vector<CVertex*> owned;
    for (const CPoint& p : c.vertices) {
      auto* v = new CVertex(p.x, p.y);
      owned.push_back(v);
      added.vertices.push_back(v);
    }
    auto part = std::make_unique<CPart>(&d);
    part->position = CPoint{100, 200};
    added.parts.push_back(part.get());
    EXPECT_EQ(AlignCadstarDesign(d, added, 80000), c.shift) << c.what;
    for (std::size_t i = 0; i < owned.size(); ++i)
      EXPECT_EQ(owned[i]->GetLocation(),
                (CPoint{c.vertices[i].x - c.shift.x, c.vertices[i].y - c.shift.y}))
          << c.what;
    // The part moves by the same shift but has no say in choosing it. Its position 100,200 is off
    // a grid of 12, yet without vertices the shift stays 0,0.
    EXPECT_EQ(part->GetTopLeft(), (CPoint{100 - c.shift.x, 200 - c.shift.y})) << c.what;
    for (CVertex* v : owned) delete v;
  }
}

}  // namespace
}  // namespace skemora
