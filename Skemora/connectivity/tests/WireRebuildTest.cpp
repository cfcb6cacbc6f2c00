/*
 * Draws small circuits in code, rebuilds their wires and checks what comes out: the nets with
 * their names and node numbers, the messages shown, the events fired and the wire bound to a pin.
 * The plain cases are rows of one table run by a single parameterised test; cases that need
 * several rebuilds, a view or direct calls on the document have tests of their own. A test first
 * places parts on vertices and sets names on pins, then rebuilds, and only then reads nets and
 * wires. Where a second rebuild is judged by its events, the recorded ones are cleared in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NetCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/CCktView.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/WireRebuild.h"

namespace skemora::nettest {
namespace {

using platform::testing::Messages;

// One row of the table: build draws the circuit, and the other fields hold what Rebuild must
// return and leave behind. Both lists are compared whole and in order, so an extra net or message
// fails the row as much as a lacking one.
struct RebuildCase {
  const char* name;
  std::function<void(NetCircuit&)> build;
  bool result;
  std::vector<std::string> nets;  // "name:node" in list order
  std::vector<std::string> messages;
};

class RebuildTable : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTable, GivesTheNetsAndMessages) {
  const RebuildCase& c = GetParam();
  NetCircuit circuit;
  c.build(circuit);
  EXPECT_EQ(circuit.Rebuild(), c.result);
  EXPECT_EQ(circuit.Nets(), c.nets);
  EXPECT_EQ(Messages().Texts(), c.messages);
}

const RebuildCase kRebuildCases[] = {
    {"GroundAndResistorWithOneFreePin",
     [](NetCircuit& c) {
       // The ground's net is "0" with node 0. The resistor's pin 2 sits alone on its vertex and
       // still makes a net, which takes node 1 and, having no other name, the name "1".
       CPart* g = c.Ground();
       CPart* r = c.Part("R1", Kind::Plain);
       c.Join(g, 1, r, 1);
       c.At(r, 2);
     },
     true,
     {"0:0", "1:1"},
     {}},
    {"TwoGroundsOnSeparateIslandsShareOneGroundWire",
     [](NetCircuit& c) {
       // Nothing drawn links the two islands, yet both ground pins land on the one wire "0:0". The
       // free pins therefore get nodes 1 and 2, with no number spent on a second ground.
       CPart* g1 = c.Ground("G1");
       CPart* g2 = c.Ground("G2");
       CPart* r1 = c.Part("R1", Kind::Plain);
       CPart* r2 = c.Part("R2", Kind::Plain);
       c.Join(g1, 1, r1, 1);
       c.Join(g2, 1, r2, 1);
       c.At(r1, 2);
       c.At(r2, 2);
     },
     true,
     {"0:0", "1:1", "2:2"},
     {}},
    {"DigitalOnlyCircuitNamesFromOneAndHasNoGround",
     [](NetCircuit& c) {
       // With no ground wire in the list, node 0 goes to the first ordinary net while names still
       // start at "1". Name and node number are thus one apart here: "1:0", then "2:1".
       CPart* u = c.Part("U1", Kind::Digital);
       c.At(u, 1);
       c.At(u, 2);
     },
     true,
     {"1:0", "2:1"},
     {}},
    {"AnalogCircuitWithoutGroundWarnsAndMakesAnEmptyGroundWire",
     [](NetCircuit& c) {
       // The ground wire is made even though no pin is on it. It has an empty name but takes node
       // 0, so the resistor's nets start at node 1 just as in a grounded circuit.
       CPart* r = c.Part("R1", Kind::Plain);
       c.At(r, 1);
       c.At(r, 2);
     },
     true,
     {":0", "1:1", "2:2"},
     {std::string(kNoGroundMessage)}},
    {"PreviousNamesAAABGiveA",
     [](NetCircuit& c) {
       CPart* r1 = c.Part("R1", Kind::Plain);
       CPart* r2 = c.Part("R2", Kind::Plain);
       // This ground is put on no vertex, so the ground wire stays nameless (":0"). Its presence
       // in the circuit is enough to keep the missing-ground warning away.
       c.Ground();
       CVertex* v = c.At(r1, 1);
       c.On(v, r1, 2);
       c.On(v, r2, 1);
       c.On(v, r2, 2);
       // All four pins share one vertex and bring names from an earlier build: "B" once, "A" three
       // times. "B" is on the pin placed first, so the result "A" cannot come from simply taking
       // the first pin's name.
       c.Pin(r1, 1)->nodeName = "B";
       c.Pin(r1, 2)->nodeName = "A";
       c.Pin(r2, 1)->nodeName = "A";
       c.Pin(r2, 2)->nodeName = "A";
     },
     true,
     {":0", "A:1"},
     {}},
    {"PreviousNameHeldByAnotherWireGivesANumberedName",
     [](NetCircuit& c) {
       CPart* g = c.Ground();
       // The marker gives its net the name "A", which makes that name unavailable to the net of R1
       // and R2 below.
       CPart* m = c.Marker("A");
       CPart* r = c.Part("R1", Kind::Plain);
       CPart* q = c.Part("R2", Kind::Plain);
       CPart* r3 = c.Part("R3", Kind::Plain);
       c.Join(g, 1, r3, 1);
       c.Join(m, 1, r3, 2);
       CVertex* v = c.At(r, 1);
       c.On(v, r, 2);
       c.On(v, q, 1);
       c.On(v, q, 2);
       // Three pins remember "A" and one "B". "A" is held by the marker's net, and the net then
       // falls back to its node number, "2", and not to the runner-up "B".
       for (CPart* p : {r, q})
         for (int pin : {1, 2}) c.Pin(p, pin)->nodeName = "A";
       c.Pin(q, 2)->nodeName = "B";
     },
     true,
     {"0:0", "A:1", "2:2"},
     {}},
    {"NumberedNamesSkipTheNamesOfNetsBuiltBeforeInAnyLetterCase",
     [](NetCircuit& c) {
       CPart* g = c.Ground();
       CPart* r = c.Part("R1", Kind::Plain, 5);
       c.Join(g, 1, r, 1);
       for (int pin = 2; pin <= 5; ++pin) c.At(r, pin);
       // Wires 1 and 2 are the user's "Out" and "3"; wire 3's previous name "OUT" is taken
       // and so is "3", its number; wire 4 skips "4" too.
       c.Pin(r, 2)->nodeName = "Out";
       // The flag makes "Out" the user's own name. Pin 4 below gets "OUT" without the flag, so
       // that is only a remembered name and gives way. Traced through: node 3 tries "3", finds it
       // taken and becomes "4"; node 4 finds "4" taken and becomes "5".
       c.Pin(r, 2)->explicitName = 1;
       c.Pin(r, 3)->nodeName = "3";
       c.Pin(r, 3)->explicitName = 1;
       c.Pin(r, 4)->nodeName = "OUT";
     },
     true,
     {"0:0", "Out:1", "3:2", "4:3", "5:4"},
     {}},
    {"TwoPinsNamedOutWithoutASegmentEndOnOneNet",
     [](NetCircuit& c) {
       CPart* g = c.Ground();
       CPart* r1 = c.Part("R1", Kind::Plain);
       CPart* r2 = c.Part("R2", Kind::Plain);
       CVertex* ground = c.At(g, 1);
       c.Link(ground, r1, 1);
       c.Link(ground, r2, 1);
       c.At(r1, 2);
       c.At(r2, 2);
       // The two free pins stand on separate vertices with no segment between them. The equal user
       // names alone merge them, so the list has one "out" at node 1 and no node 2.
       for (CPart* p : {r1, r2}) {
         c.Pin(p, 2)->nodeName = "out";
         c.Pin(p, 2)->explicitName = 1;
       }
     },
     true,
     {"0:0", "out:1"},
     {}},
    {"UserNamedPinReachedByAnotherNameTakesTheNetsName",
     [](NetCircuit& c) {
       CPart* g = c.Ground();
       CPart* m = c.Marker("N");
       CPart* r = c.Part("R1", Kind::Plain);
       c.Join(g, 1, r, 1);
       c.Join(m, 1, r, 2);
       // Pin 2 has the user's name "X" but shares a vertex with the marker "N". The marker's name
       // wins, the conflict message gives the pin's name first and the net's second, and the
       // rebuild still counts as a success.
       c.Pin(r, 2)->nodeName = "X";
       c.Pin(r, 2)->explicitName = 1;
     },
     true,
     {"0:0", "N:1"},
     {"Wiring conflict at nodes X and N."}},
    {"GroundWithoutPinStopsTheRebuild",
     [](NetCircuit& c) {
       CPart* r = c.Part("R1", Kind::Plain);
       c.At(r, 1);
       // A ground with zero pins can be joined to nothing. The rebuild returns false with an empty
       // net list, so the resistor pin placed above gets no net either.
       c.Part("GND", Kind::Ground, 0);
     },
     false,
     {},
     {std::string(kGroundWithoutPinMessage)}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Circuits, RebuildTable, ::testing::ValuesIn(kRebuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two parts form a loop through ground: pin 2 of R1 meets pin 1 of C1, and both outer pins
// link to the ground's vertex. That leaves two nets, and m_nodeCount counts the ground among them.
TEST(WireRebuild, EveryPinOfANetCarriesItsNameAndNumberAndTheModelPinsAreBound) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  CPart* k = c.Part("C1", Kind::Plain);
  CVertex* ground = c.At(g, 1);
  c.Link(ground, r, 1);
  c.Join(r, 2, k, 1);
  c.Link(ground, k, 2);
  ASSERT_TRUE(c.Rebuild());
  ASSERT_EQ(c.Nets(), (std::vector<std::string>{"0:0", "1:1"}));
  EXPECT_EQ(c.WireOf(g, 1), c.WireOf(k, 2));
  EXPECT_EQ(c.WireOf(r, 2), c.WireOf(k, 1));
  EXPECT_EQ(c.Pin(k, 1)->nodeName, "1");
  EXPECT_EQ(c.Pin(k, 1)->nodeNumber, 1);
  EXPECT_EQ(c.Pin(k, 2)->nodeName, "0");
  EXPECT_EQ(c.Pin(k, 2)->nodeNumber, 0);
  EXPECT_EQ(c.doc.m_groundWire, c.WireOf(g, 1));
  EXPECT_EQ(c.doc.m_nodeCount, 2);
  // Node keys are written in the form "v(name)", so the net named "1" is found under "v(1)".
  EXPECT_EQ(c.doc.m_wireByNodeKey.at("v(1)"), c.WireOf(r, 2));
  EXPECT_EQ(c.doc.m_ammeterKeyByNode.at("0"), "0");
  // The binding has two sides that must agree: the wire lists the model pin, and the model pin
  // points back to the wire.
  CWire* one = c.WireOf(r, 2);
  EXPECT_TRUE(one->HasModelPin(c.ModelPin(r, 2)));
  EXPECT_TRUE(one->HasModelPin(c.ModelPin(k, 1)));
  EXPECT_EQ(c.ModelPin(k, 1)->GetWire(), one);
  EXPECT_EQ(c.doc.m_bWiresDirty, 0);
}

// Two segments from the ground's vertex drawn over each other, ending at two vertices at one
// place, with a resistor's pin on each: both pins are on ground.
TEST(WireRebuild, SegmentsDrawnOverEachOtherToVerticesAtOnePlaceCarryOneNet) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r1 = c.Part("R1", Kind::Plain);
  CPart* r2 = c.Part("R2", Kind::Plain);
  CVertex* ground = c.At(g, 1);
  // The two vertices have equal coordinates but are separate objects with no segment between them;
  // each is reached from the ground's vertex by its own segment.
  CVertex* first = c.Vertex(200, 0);
  CVertex* second = c.Vertex(200, 0);
  c.On(first, r1, 1);
  c.On(second, r2, 1);
  c.Segment(ground, first);
  c.Segment(ground, second);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.WireOf(r1, 1), c.doc.m_groundWire);
  EXPECT_EQ(c.WireOf(r2, 1), c.doc.m_groundWire);
  // Comparing with a list of one entry also catches a vertex that carries the ground wire's index
  // twice.
  for (CVertex* v : {ground, first, second})
    EXPECT_EQ(v->WireIndices(), std::vector<std::int32_t>{c.doc.m_groundWire->GetListIndex()});
}

// Far longer than a call stack would hold as one call per vertex.
TEST(WireRebuild, AWireOfThirtyThousandVerticesIsOneNet) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  CVertex* end = c.At(g, 1);
  // The 29999 added vertices are laid out in rows of 500, 16 units apart, so no two of them share
  // a place: i = 501 goes to (16, 16). The net thus has to be followed segment by segment to its
  // far end.
  for (int i = 1; i < 30000; ++i) {
    CVertex* next = c.Vertex(16 * (i % 500), 16 * (i / 500));
    c.Segment(end, next);
    end = next;
  }
  c.On(end, r, 1);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.WireOf(r, 1), c.doc.m_groundWire);
  EXPECT_EQ(c.Pin(r, 1)->nodeName, "0");
}

// The user-named net gets its number before the unnamed one, although the unnamed one is drawn
// first: "vout" takes node 1, and the net between R1 and C1 takes node 2 and the name "2".
TEST(WireRebuild, UserNamesSurviveRebuildsAndUnnamedNetsKeepTheirPreviousNames) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  CPart* k = c.Part("C1", Kind::Plain);
  c.Join(g, 1, r, 1);
  c.Join(r, 2, k, 1);
  c.At(k, 2);
  c.Pin(k, 2)->nodeName = "vout";
  c.Pin(k, 2)->explicitName = 1;
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.Nets(), (std::vector<std::string>{"0:0", "vout:1", "2:2"}));
  // The user's name is explicit; the numbered net keeps its name when the rebuild runs again.
  EXPECT_TRUE(c.WireOf(k, 2)->explicitName);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.Nets(), (std::vector<std::string>{"0:0", "vout:1", "2:2"}));
  EXPECT_EQ(c.Pin(k, 2)->explicitName, 1);
}

// Four drawn pairs end as two nets. The two "IN" markers tie pin 2 of R1 to pin 1 of R2, and the
// marker "0" puts pin 2 of R2 on the ground wire without a ground part there.
TEST(WireRebuild, MarkersOfOneNameJoinTheirNetsAndAMarkerNamedZeroJoinsGround) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r1 = c.Part("R1", Kind::Plain);
  CPart* r2 = c.Part("R2", Kind::Plain);
  CPart* a1 = c.Marker("IN");
  CPart* a2 = c.Marker("IN");
  CPart* z = c.Marker("0");
  c.Join(g, 1, r1, 1);
  c.Join(r1, 2, a1, 1);
  c.Join(a2, 1, r2, 1);
  c.Join(r2, 2, z, 1);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.Nets(), (std::vector<std::string>{"0:0", "IN:1"}));
  EXPECT_EQ(c.WireOf(r1, 2), c.WireOf(r2, 1));
  EXPECT_EQ(c.WireOf(r2, 2), c.doc.m_groundWire);
}

// A probe takes part in a net that another part's pin makes but does not start one. A resistor pin
// alone on a vertex would give a net; the lonely probe's pin keeps no wire and node number -1.
TEST(WireRebuild, ProbePinsNoNetReachesStayUnconnected) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  CPart* p = c.Part("P1", Kind::Probe, 1);
  c.Join(g, 1, r, 1);
  c.Join(r, 2, p, 1);
  CPart* lonely = c.Part("P2", Kind::Probe, 1);
  c.At(lonely, 1);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.WireOf(p, 1), c.WireOf(r, 2));
  EXPECT_EQ(c.WireOf(lonely, 1), nullptr);
  EXPECT_EQ(c.Pin(lonely, 1)->nodeNumber, -1);
}

TEST(WireRebuild, NumberedNamesSkipZeroAndNamesInUse) {
  NetCircuit c;
  CWire* a = c.doc.AddWire();
  a->SetPlainName("1");
  CWire* b = c.doc.AddWire();
  b->SetPlainName("Out");
  // The search starts at the given number but never yields "0": from 0 it passes "1", which wire a
  // holds, and gives "2". From 5 the first try is free.
  EXPECT_EQ(c.doc.MakeNumberedWireName(0), "2");
  EXPECT_EQ(c.doc.MakeNumberedWireName(5), "5");
  EXPECT_EQ(c.doc.MakeSuffixedWireName("Out"), "Out_1");
  // Letter case does not tell names apart, so "out" clashes with "Out". The second argument is a
  // wire left out of the check, which lets b keep its own name in another spelling.
  EXPECT_FALSE(c.doc.IsWireNameFree("out", nullptr));
  EXPECT_TRUE(c.doc.IsWireNameFree("out", b));
  // A name entered in this map counts as taken although no wire bears it.
  c.doc.m_ammeterKeyByNode["x1"] = "x1";
  EXPECT_FALSE(c.doc.IsWireNameFree("x1", nullptr));
}

TEST(WireRebuild, TheWireIndexOfAScopeAnswersAsTheWalkAndFollowsNumbersAndNames) {
  NetCircuit c;
  CWire* a = c.doc.AddWire();
  a->SetPlainName("1");
  a->SetNodeNumber(0);
  CWire* b = c.doc.AddWire();
  b->SetPlainName("Out");
  b->SetNodeNumber(1);
  // The same seven questions are asked without the index, with it, and after it is gone, so the
  // index must never change an answer, only how it is found.
  const auto answers = [&] {
    return std::vector<std::string>{
        c.doc.MakeNumberedWireName(0), c.doc.MakeNumberedWireName(3),
        c.doc.MakeSuffixedWireName("out"), c.doc.IsWireNameFree("OUT", nullptr) ? "free" : "taken",
        c.doc.IsWireNameFree("OUT", b) ? "free" : "taken",
        c.doc.IsNodeNumberFree(1) ? "free" : "taken", c.doc.IsNodeNumberFree(2) ? "free" : "taken"};
  };
  const std::vector<std::string> walked = answers();
  EXPECT_EQ(walked, (std::vector<std::string>{"2", "3", "out_1", "taken", "free", "taken", "free"}));
  {
    // The index lasts until the end of this block. The changes to b and the new wire below are
    // made while it exists, so it has to follow them.
    const CCktDoc::WireIndexScope scope(c.doc);
    EXPECT_EQ(answers(), walked);
    // A copy carries the document but is not listed: it takes nothing.
    CWire copy(*b);
    copy.SetPlainName("3");
    copy.SetNodeNumber(2);
    EXPECT_EQ(answers(), walked);
    // A name or number a wire gives up is free again; the new ones are taken.
    b->SetNodeName("2", false);
    b->SetNodeNumber(2);
    CWire* d = c.doc.AddWire();
    d->SetName("3", true);
    // Wires now hold "1", "2" and "3", so a numbered name started at 0 or at 3 gives "4". "Out"
    // and node 1 were given up by b, and node 2 is now its own.
    EXPECT_EQ(answers(), (std::vector<std::string>{"4", "4", "out_1", "free", "free", "free",
                                                   "taken"}));
  }
  // Outside the scope the walk gives the same answers.
  EXPECT_EQ(answers(), (std::vector<std::string>{"4", "4", "out_1", "free", "free", "free",
                                                 "taken"}));
}

TEST(WireRebuild, FirstRebuildFiresNewWiresThenDirtyNodesAndAMoveOnlyEditFiresNothing) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  c.Join(g, 1, r, 1);
  CVertex* free = c.At(r, 2);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.events.wireEvents, (std::vector<std::string>{"new 0 0", "new 1 0", "dirty nodes"}));
  EXPECT_EQ(c.doc.m_bDirtyNodes, 1);

  // The events and the dirty-nodes flag are reset by hand, so whatever is found after the next
  // rebuild comes from that rebuild.
  c.events.wireEvents.clear();
  c.doc.m_bDirtyNodes = 0;
  // Only positions change; no pin is connected or taken off. The nets come out equal to the old
  // ones, so both flags must stay 0.
  free->Offset(30, 0);
  r->Offset(30, 0);
  c.doc.m_bWiresDirty = 1;
  ASSERT_TRUE(c.Rebuild());
  EXPECT_TRUE(c.events.wireEvents.empty());
  EXPECT_EQ(c.doc.m_bNetsChanged, 0);
  EXPECT_EQ(c.doc.m_bDirtyNodes, 0);
}

TEST(WireRebuild, ANewDigitalNetAndRemovedNetsFireTheirEvents) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  c.Join(g, 1, r, 1);
  CVertex* free = c.At(r, 2);
  ASSERT_TRUE(c.Rebuild());
  c.events.wireEvents.clear();

  // The third argument counts pins from 0 while the test helpers count from 1: the 1 here is the
  // resistor's pin 2.
  free->DisconnectPartPin(r->GetListIndex(), 0, 1, false);
  CPart* u = c.Part("U1", Kind::Digital, 2);
  CVertex* u1 = c.At(u, 1);
  CVertex* u2 = c.At(u, 2);
  ASSERT_TRUE(c.Rebuild());
  EXPECT_EQ(c.Nets(), (std::vector<std::string>{"0:0", "1:1", "2:2"}));
  // Net "1" lives on as a digital net, so only "2" is new.
  EXPECT_EQ(c.events.wireEvents, (std::vector<std::string>{"digital 2 0", "dirty nodes"}));

  c.events.wireEvents.clear();
  u1->DisconnectPartPin(u->GetListIndex(), 0, 0, false);
  u2->DisconnectPartPin(u->GetListIndex(), 0, 1, false);
  ASSERT_TRUE(c.Rebuild());
  // With U1's pins taken off their vertices nothing holds nets 1 and 2, so both are reported as
  // removed before the dirty-nodes event. The ground's net stays and fires nothing.
  EXPECT_EQ(c.events.wireEvents, (std::vector<std::string>{"remove 1", "remove 2", "dirty nodes"}));
}

TEST(WireRebuild, DuringARunTwoRebuildsShowOneMessageAndChangeNothing) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  c.Join(g, 1, r, 1);
  c.At(r, 2);
  ASSERT_TRUE(c.Rebuild());
  const std::vector<std::string> before = c.Nets();
  // Keeping the pointer shows that a refused rebuild leaves the same CWire object in place, not
  // just a new one with an equal name.
  CWire* wire = c.WireOf(r, 2);
  c.events.wireEvents.clear();

  c.doc.m_bRunActive = 1;
  c.doc.m_bWiresDirty = 1;
  EXPECT_FALSE(c.Rebuild());
  EXPECT_FALSE(c.Rebuild());
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{std::string(kWiresDuringRunMessage)}));
  EXPECT_EQ(c.Nets(), before);
  EXPECT_EQ(c.WireOf(r, 2), wire);
  EXPECT_TRUE(c.events.wireEvents.empty());

  // A rebuild after the run succeeds and lets the refusal speak again in the next run.
  c.doc.m_bRunActive = 0;
  EXPECT_TRUE(c.Rebuild());
  c.doc.m_bRunActive = 1;
  EXPECT_FALSE(c.Rebuild());
  // The log is not cleared in between: one text comes from the first run, where the second refusal
  // was silent, and one from the second run.
  EXPECT_EQ(Messages().Texts().size(), 2u);
}

TEST(WireRebuild, NoGroundWarningNeedsReportingAndTheWarningSwitchOn) {
  // Variant 0 rebuilds without reporting, variant 1 reports but has the warning switched off.
  // Either one alone silences the message, and the empty ground wire is made in both.
  for (int variant = 0; variant < 2; ++variant) {
    Messages().Clear();
    NetCircuit c;
    CPart* r = c.Part("R1", Kind::Plain);
    c.At(r, 1);
    if (variant == 1) c.doc.m_bNoGroundWarningOff = 1;
    EXPECT_TRUE(c.Rebuild(variant == 1 ? 1 : 0));
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_EQ(c.Nets(), (std::vector<std::string>{":0", "1:1"}));
  }
}

TEST(WireRebuild, AGroundWithoutPinRaisesTheNetlistError) {
  NetCircuit c;
  c.Part("GND", Kind::Ground, 0);
  EXPECT_FALSE(c.Rebuild());
  EXPECT_EQ(Context().netlistError, 1);
  CPart* g = c.doc.GetPart(0);
  // Giving the part a plain behavior leaves the circuit without a ground lacking its pin. The
  // error flag sits in the shared context, not in the document, so a later rebuild has to set it
  // back to 0.
  g->SetBehavior(new TestBehavior(Kind::Plain));
  c.doc.m_bWiresDirty = 1;
  c.Rebuild();
  EXPECT_EQ(Context().netlistError, 0);
}

TEST(WireRebuild, MorePinsInUseThanModelPinsIsReportedAndTheRebuildStillSucceeds) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  c.Join(g, 1, r, 1);
  c.At(r, 2);
  // The pointer is fetched first because the slot is emptied before the pin is deleted. Afterwards
  // R1 has two drawn pins in use but a single model pin.
  CBehPin* second = c.ModelPin(r, 2);
  r->GetBehavior()->pins.ClearSlot(1);
  r->GetBehavior()->pins.SetSize(1);
  delete second;
  EXPECT_TRUE(c.Rebuild());
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{std::string(kDevicePinsMessage)}));
}

// Counts the repaint requests in place of drawing, so a test can tell none from one.
class RecordingView final : public CCktView {
 public:
  using CCktView::CCktView;
  void RepaintAll() override { ++repaints; }
  int repaints = 0;
};

TEST(WireRebuild, TheViewRebuildsWithTheSplitAndSaysNoGroundWhenNoWireIsLeft) {
  NetCircuit c;
  c.doc.m_nCircuitMode = 0;
  RecordingView view(&c.doc);
  view.m_noGroundSwitch = 1;
  // With no parts there is no wire at all. The view shows its own no-ground message and does not
  // repaint, yet the call returns true.
  EXPECT_TRUE(view.RebuildWires(1));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{std::string(kNoGroundViewMessage)}));
  EXPECT_EQ(view.repaints, 0);

  Messages().Clear();
  CPart* u = c.Part("U1", Kind::Digital, 1);
  c.At(u, 1);
  c.doc.showNodeNos = 1;
  EXPECT_TRUE(view.RebuildWires(1));
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(view.repaints, 1);
  EXPECT_EQ(c.Nets(), (std::vector<std::string>{"1:0"}));
}

TEST(WireRebuild, TheDocumentsViewIsRepaintedAfterTheNetsAreBuilt) {
  NetCircuit c;
  RecordingView view(&c.doc);
  c.doc.AddView(&view);
  CPart* g = c.Ground();
  c.At(g, 1);
  EXPECT_TRUE(c.Rebuild());
  EXPECT_EQ(view.repaints, 1);
  c.doc.m_bRunActive = 1;
  EXPECT_FALSE(c.Rebuild());
  EXPECT_EQ(view.repaints, 1);
  // The view is declared after the circuit and is destroyed before it, so it is taken off the
  // document while both still exist.
  c.doc.RemoveView(&view);
}

TEST(WireRebuild, MarkersEnterTheirAliasesAndPortsTellTheHostTheirSignals) {
  NetCircuit c;
  CPart* g = c.Ground();
  CPart* r = c.Part("R1", Kind::Plain);
  CPart* m = c.Marker("Sense");
  CPart* p = c.Part("P1", Kind::Port, 1);
  c.Join(g, 1, r, 1);
  c.Join(r, 2, m, 1);
  c.At(p, 1);
  ASSERT_TRUE(c.Rebuild());
  // The marker's name is entered twice, in lower case and as written; both keys lead to the
  // spelling the user gave.
  EXPECT_EQ(c.doc.m_ammeterKeyByNode.at("sense"), "Sense");
  EXPECT_EQ(c.doc.m_ammeterKeyByNode.at("Sense"), "Sense");
  EXPECT_EQ(c.events.wireEvents.front(), "signal P1 1 0");
  // The marker's name holds its net even though the marker is no device.
  EXPECT_EQ(c.WireOf(r, 2)->GetName(), "Sense");
  EXPECT_FALSE(c.doc.IsWireNameFree("SENSE", nullptr));
}

TEST(WireRebuild, TheSplitRenamesADigitalNetNamedZero) {
  NetCircuit c;
  CPart* u = c.Part("U1", Kind::Digital, 2);
  CPart* m = c.Marker("0");
  c.Join(u, 1, m, 1);
  c.At(u, 2);
  c.ModelPin(m, 1)->pinClass = 2;
  // This call and the last one differ only in the second argument. With 1 the digital net may not
  // keep "0", and its pin takes the new name too; with 0 the net is called "0" again.
  ASSERT_TRUE(c.doc.GenWireList(1, 1, 0));
  CWire* grounded = c.WireOf(u, 1);
  ASSERT_NE(grounded, nullptr);
  EXPECT_NE(grounded->GetName(), "0");
  EXPECT_EQ(c.Pin(u, 1)->nodeName, grounded->GetName());
  ASSERT_TRUE(c.doc.GenWireList(1, 0, 0));
  EXPECT_EQ(c.WireOf(u, 1)->GetName(), "0");
}

}  // namespace
}  // namespace skemora::nettest
