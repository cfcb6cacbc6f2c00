/*
 * Builds small circuits whose buses split a trunk into branches, runs the document's net
 * generation on them, and checks which pins end up on the same net. A bus has its trunk on
 * external pin 0 and its branches on the pins after it, and a group text per branch says which
 * trunk bits that branch carries. Membership is checked by comparing CWire pointers, since two
 * pins are on one net when their internal pins return the same wire. The wiring has to be complete
 * before the rebuild, because wires and bus widths are read from its result. Diagnostics go to a
 * message recorder reached through a global accessor, which outlives a single circuit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TBus.h"

namespace skemora::nettest {
namespace {

// A circuit of wide parts joined through buses: each wide part has one pin of several bits.
struct BusCircuit : NetCircuit {
  BusCircuit() { Ground(); }

  // Starts from the fixture's layout of one external pin per bit and folds it into one wide pin.
  // The internal pins stay in place, so bit n of the part is still internal pin n.
  CPart* Wide(const std::string& name, int bits) {
    CPart* part = Part(name, Kind::Digital, bits);
    // All its internal pins behind the first external pin.
    CExtPin* first = part->GetExtPin(0);
    first->intPinCount = static_cast<std::int16_t>(bits);
    for (int i = 1; i < bits; ++i) {
      // Both directions have to agree: the other external pins give up their internal pins, and
      // those internal pins point back to external pin 0. With 4 bits the counts become 4, 0, 0,
      // 0.
      part->GetExtPin(i)->intPinCount = 0;
      part->GetIntPin(i)->extPinIndex = 0;
    }
    return part;
  }

  // Makes a bus with one trunk pin and the given number of branch pins. The internal pin list
  // starts empty; the rebuild fills it once the widths are known. An empty group list selects
  // automatic distribution.
  TBus* Bus(const std::string& name, int branches, const std::vector<std::string>& groups) {
    auto* bus = new TBus;
    bus->SetRefName(name);
    bus->SetUniqueName(name);
    bus->SetDocument(&doc);
    auto* extPins = new CExtPins;
    // The bound is inclusive because pin 0 is the trunk: two branches make three pins, "in",
    // "out1" and "out2".
    for (int i = 0; i <= branches; ++i) {
      auto* ext = new CExtPin;
      ext->SetPinName(i == 0 ? "in" : "out" + std::to_string(i));
      ext->SetPart(bus);
      ext->AddToList(extPins->First());
    }
    bus->SetPinLists(new CIntPins, extPins);
    bus->pinCount = branches + 1;
    bus->autoDistribute = groups.empty() ? 1 : 0;
    // Group g belongs to external pin g + 1, as the trunk has no group of its own.
    for (std::size_t g = 0; g < groups.size(); ++g)
      EXPECT_TRUE(bus->SetGroupText(static_cast<int>(g), groups[g]));
    bus->AddToList(doc.parts);
    bus->Retain();
    return bus;
  }

  // Pin n (0-based) of the bus on a vertex of its own joined to the first pin of the part.
  void Attach(TBus* bus, int n, CPart* part) {
    // The counter is raised first, so attachments sit at x = 1010, 1020 and so on, away from the
    // pin vertices that the fixture puts at y = 500.
    CVertex* v = Vertex(1000 + 10 * ++attached, 900);
    // The connection is recorded on both sides: the vertex learns the bus pin, and the bus pin
    // learns its vertex.
    v->ConnectPartPin(bus, 0, n, false);
    bus->GetExtPin(n)->AttachVertex(v, false);
    Link(v, part, 1);
  }

  static CWire* Bit(CPart* part, int bit) { return part->GetIntPin(bit)->GetWire(); }

  int attached = 0;
};

TEST(BusNets, EachBranchMemberIsTheNetOfTheTrunkMemberItsGroupLists) {
  struct Case {
    // One text per branch. "0:1" is an inclusive range and "3, 0" a list whose order counts: bit 0
    // of that branch is trunk bit 3, and bit 1 is trunk bit 0.
    std::vector<std::string> groups;
    // For each bit of the two 2-bit branch parts, the trunk bit it shares a net with.
    std::vector<int> first, second;
  };
  const Case cases[] = {
      {{"0:1", "2:3"}, {0, 1}, {2, 3}},
      {{"0:1", "3, 0"}, {0, 1}, {3, 0}},
  };
  for (const Case& c : cases) {
    BusCircuit circuit;
    CPart* trunk = circuit.Wide("U1", 4);
    CPart* a = circuit.Wide("U2", 2);
    CPart* b = circuit.Wide("U3", 2);
    TBus* bus = circuit.Bus("B1", 2, c.groups);
    circuit.Attach(bus, 0, trunk);
    circuit.Attach(bus, 1, a);
    circuit.Attach(bus, 2, b);
    ASSERT_TRUE(circuit.Rebuild(0));
    for (int bit = 0; bit < 2; ++bit) {
      // Without this check two pins that both lack a wire would compare equal below.
      ASSERT_NE(BusCircuit::Bit(a, bit), nullptr);
      EXPECT_EQ(BusCircuit::Bit(a, bit), BusCircuit::Bit(trunk, c.first[bit])) << bit;
      EXPECT_EQ(BusCircuit::Bit(b, bit), BusCircuit::Bit(trunk, c.second[bit])) << bit;
    }
    // Rules out a rebuild that merges the bits into one net, which would satisfy the equalities
    // above.
    EXPECT_NE(BusCircuit::Bit(a, 0), BusCircuit::Bit(a, 1));
    EXPECT_TRUE(platform::testing::Messages().messages.empty());
    // The recorder is shared by the loop's passes, so a message left here would count against the
    // next case too.
    platform::testing::Messages().messages.clear();
  }
}

TEST(BusNets, OverlappingGroupsJoinOneTrunkMemberToBothBranches) {
  BusCircuit circuit;
  CPart* trunk = circuit.Wide("U1", 4);
  CPart* a = circuit.Wide("U2", 4);
  CPart* b = circuit.Wide("U3", 2);
  TBus* bus = circuit.Bus("B1", 2, {"0:3", "2:3"});
  circuit.Attach(bus, 0, trunk);
  circuit.Attach(bus, 1, a);
  circuit.Attach(bus, 2, b);
  ASSERT_TRUE(circuit.Rebuild(0));
  EXPECT_EQ(BusCircuit::Bit(a, 2), BusCircuit::Bit(trunk, 2));
  EXPECT_EQ(BusCircuit::Bit(b, 0), BusCircuit::Bit(trunk, 2));
  // Branch bit 1 of "2:3" is trunk bit 3, which the first branch carries as its own bit 3, so the
  // two branches meet without the trunk part being asked.
  EXPECT_EQ(BusCircuit::Bit(b, 1), BusCircuit::Bit(a, 3));
  EXPECT_NE(BusCircuit::Bit(a, 0), BusCircuit::Bit(b, 0));
}

TEST(BusNets, AWireWiderThanItsBranchIsReportedOncePerRebuild) {
  BusCircuit circuit;
  CPart* trunk = circuit.Wide("U1", 2);
  CPart* branch = circuit.Wide("U2", 4);
  TBus* bus = circuit.Bus("B1", 1, {"0:1"});
  circuit.Attach(bus, 0, trunk);
  circuit.Attach(bus, 1, branch);
  circuit.Rebuild(0);
  // The whole list is compared, so a second report of the same mismatch, or another order, fails.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"The bus doesn't have enough pins specified",
                                      "Error in CrossBus"}));
  // The mismatch does not undo the bits the group does cover: bits 0 and 1 are listed, while bits
  // 2 and 3 of the branch part have no trunk member.
  EXPECT_EQ(BusCircuit::Bit(branch, 1), BusCircuit::Bit(trunk, 1));
}

TEST(BusNets, OpenBranchesShareAFixedTrunk) {
  BusCircuit circuit;
  CPart* trunk = circuit.Wide("U1", 8);
  TBus* bus = circuit.Bus("B1", 2, {});
  circuit.Attach(bus, 0, trunk);
  ASSERT_TRUE(circuit.Rebuild(0));
  EXPECT_EQ(bus->GetExtPin(0)->intPinCount, 8);
  // Neither branch has a width of its own, so the 8 trunk bits are divided evenly: 8 / 2 = 4 each.
  EXPECT_EQ(bus->GetExtPin(1)->intPinCount, 4);
  EXPECT_EQ(bus->GetExtPin(2)->intPinCount, 4);
  // Internal pins are numbered trunk first, then branch by branch: 0 to 7, 8 to 11, 12 to 15.
  EXPECT_EQ(bus->GetExtPin(1)->firstIntPin, 8);
  EXPECT_EQ(bus->GetExtPin(2)->firstIntPin, 12);
  EXPECT_EQ(bus->GetGroupText(1), "4:7");
}

TEST(BusNets, AutomaticDistributionFollowsTheBranchWidths) {
  BusCircuit circuit;
  CPart* a = circuit.Wide("U2", 3);
  CPart* b = circuit.Wide("U3", 1);
  // The trunk part is created after the branch parts, so it also comes after them in the part
  // list.
  CPart* trunk = circuit.Wide("U1", 4);
  TBus* bus = circuit.Bus("B1", 2, {});
  circuit.Attach(bus, 0, trunk);
  circuit.Attach(bus, 1, a);
  circuit.Attach(bus, 2, b);
  ASSERT_TRUE(circuit.Rebuild(0));
  // The branches take trunk bits in pin order: the 3-bit part gets bits 0 to 2, and the 1-bit part
  // gets bit 3.
  EXPECT_EQ(BusCircuit::Bit(a, 2), BusCircuit::Bit(trunk, 2));
  EXPECT_EQ(BusCircuit::Bit(b, 0), BusCircuit::Bit(trunk, 3));
}

TEST(BusNets, ABusWireOfTwentyThousandSegmentsIsOneNetPerMember) {
  BusCircuit circuit;
  CPart* trunk = circuit.Wide("U1", 2);
  CPart* branch = circuit.Wide("U2", 2);
  TBus* bus = circuit.Bus("B1", 1, {"0:1"});
  CVertex* end = circuit.Vertex(0, 2000);
  end->ConnectPartPin(bus, 0, 0, false);
  bus->GetExtPin(0)->AttachVertex(end, false);
  CVertex* previous = end;
  // A net walk that recursed once per segment would go about 20,000 calls deep on this chain.
  for (int i = 1; i <= 20000; ++i) {
    CVertex* next = circuit.Vertex(i, 2000);
    circuit.Segment(previous, next);
    previous = next;
  }
  circuit.Link(previous, trunk, 1);
  circuit.Attach(bus, 1, branch);
  ASSERT_TRUE(circuit.Rebuild(0));
  EXPECT_EQ(BusCircuit::Bit(branch, 0), BusCircuit::Bit(trunk, 0));
  EXPECT_EQ(BusCircuit::Bit(branch, 1), BusCircuit::Bit(trunk, 1));
  EXPECT_NE(BusCircuit::Bit(branch, 0), BusCircuit::Bit(branch, 1));
  // One index per bit, however many segments carry the wire.
  EXPECT_EQ(end->WireIndices().size(), 2u);
}

TEST(BusNets, AFourBitWireGivesEveryVertexOnItFourBitsAndANetNameMarkerAPinPerBit) {
  BusCircuit circuit;
  CPart* left = circuit.Wide("U1", 4);
  CPart* right = circuit.Wide("U2", 4);
  CVertex* a = circuit.At(left, 1);
  CVertex* middle = circuit.Vertex(300, 300);
  CVertex* b = circuit.At(right, 1);
  circuit.Segment(a, middle);
  circuit.Segment(middle, b);
  CPart* marker = circuit.Marker("D");
  circuit.On(middle, marker, 1);
  // No analog/digital split: the fixture's marker pin is analog.
  ASSERT_TRUE(circuit.doc.GenWireList(0, 0, 0));
  for (CVertex* v : {a, middle, b}) EXPECT_EQ(v->WireIndices().size(), 4u);
  ASSERT_EQ(marker->GetExtPin(0)->intPinCount, 4);
  for (int bit = 0; bit < 4; ++bit) {
    CWire* wire = BusCircuit::Bit(left, bit);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetName(), "D_" + std::to_string(bit));
    EXPECT_EQ(BusCircuit::Bit(right, bit), wire);
    EXPECT_EQ(marker->GetIntPin(bit)->GetWire(), wire);
  }
  // Taken off the bus, the marker is one bit again.
  middle->DisconnectPartPin(marker->GetListIndex(), 0, 0, false);
  CVertex* alone = circuit.Vertex(900, 900);
  circuit.On(alone, marker, 1);
  // The pin must refer to its new vertex as well, as it has left the one on the bus.
  marker->GetExtPin(0)->AttachVertex(alone, false);
  ASSERT_TRUE(circuit.doc.GenWireList(0, 0, 0));
  EXPECT_EQ(marker->GetExtPin(0)->intPinCount, 1);
  // The three extra internal pins are gone, not just uncounted, and the name loses its bit suffix.
  EXPECT_EQ(marker->GetIntPins()->First().GetSize(), 1);
  ASSERT_NE(marker->GetIntPin(0)->GetWire(), nullptr);
  EXPECT_EQ(marker->GetIntPin(0)->GetWire()->GetName(), "D");
}

// The bit names of the part's part pins, in order.
std::vector<std::string> BitNames(const CPart& part) {
  std::vector<std::string> names;
  // The cast gives null for an empty slot or an element of another type, and both are skipped.
  for (CElementInList* e : part.GetPartPins().Slots())
    if (auto* pin = dynamic_cast<CMiniPartPin*>(e)) names.push_back(pin->m_modelPinName);
  return names;
}

// A part of one pin "1" on a symbol whose one pin is D.
CPart* OnePinPart(BusCircuit& circuit, const std::string& name, Kind kind) {
  CPart* part = circuit.Part(name, kind, 1);
  // The symbol is registered once per document and shared by later parts of this kind.
  if (!circuit.doc.m_symbols.count("ONE_D")) {
    auto symbol = std::make_unique<CSymbol>();
    symbol->SetTitle("ONE_D");
    symbol->InsertGraphicObject(-1, new CPin("D"));
    circuit.doc.m_symbols["ONE_D"] = std::move(symbol);
  }
  part->m_symbolname = "ONE_D";
  return part;
}

TEST(BusNets, ADigitalProbeOnAThreeBitWireHasThreeBits) {
  BusCircuit circuit;
  CPart* source = circuit.Wide("U1", 3);
  CPart* probe = OnePinPart(circuit, "P1", Kind::DigitalProbe);
  circuit.Segment(circuit.At(source, 1), circuit.At(probe, 1));
  ASSERT_TRUE(circuit.doc.GenWireList(0, 1, 0));
  EXPECT_EQ(BitNames(*probe), (std::vector<std::string>{"D:0", "D:1", "D:2"}));
  ASSERT_EQ(probe->GetExtPin(0)->intPinCount, 3);
  for (int bit = 0; bit < 3; ++bit) {
    SCOPED_TRACE(bit);
    CWire* wire = BusCircuit::Bit(source, bit);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(probe->GetIntPin(bit)->GetWire(), wire);
    // The probe's behaviour was built with one model pin, so this also shows that it grew to one
    // per bit.
    EXPECT_TRUE(wire->HasModelPin(probe->GetBehavior()->GetModelPin(bit)));
  }
  // The probe's bits enter the node-name index under its aliases.
  EXPECT_EQ(circuit.doc.m_ammeterKeyByNode[BusCircuit::Bit(source, 2)->GetName()], "P1_2");
}

TEST(BusNets, AnOutputPortFollowsAWireAddedToItsPin) {
  BusCircuit circuit;
  CPart* source = circuit.Part("U1", Kind::Digital, 1);
  CPart* port = OnePinPart(circuit, "Out1", Kind::OutputPort);
  circuit.Join(source, 1, port, 1);
  ASSERT_TRUE(circuit.doc.GenWireList(0, 1, 0));
  EXPECT_EQ(BitNames(*port), std::vector<std::string>{"D"});
  ASSERT_NE(port->GetIntPin(0), nullptr);
  EXPECT_EQ(port->GetIntPin(0)->GetWire(), NetCircuit::WireOf(source, 1));

  // A second digital wire at the pin, as a bus drawn onto it leaves it.
  auto* added = new CWire(&circuit.doc);
  added->SetPlainName("added");
  circuit.doc.AddWire(added);
  added->AddModelPinRef(NetCircuit::ModelPin(source, 1));
  CVertex* vertex = port->GetExtPin(0)->GetVertex();
  ASSERT_NE(vertex, nullptr);
  // Vertices hold positions in the document's wire list, so the wire has to be added to the
  // document first.
  vertex->WireIndices().push_back(circuit.doc.wires.IndexOf(added));
  // No rebuild runs here: the label update alone widens the port, and "D" becomes "D:0" and "D:1".
  circuit.doc.UpdateNodeNameLabels();
  EXPECT_EQ(BitNames(*port), (std::vector<std::string>{"D:0", "D:1"}));
  ASSERT_NE(port->GetIntPin(1), nullptr);
  EXPECT_EQ(port->GetIntPin(1)->GetWire(), added);
  // The reference was added by hand to a pin that already has a net, so it is taken back before
  // the circuit is destroyed.
  added->RemoveModelPin(NetCircuit::ModelPin(source, 1));
}

TEST(BusNets, BusesThatFeedEachOtherAreACycleAndGetNoNets) {
  BusCircuit circuit;
  CPart* source = circuit.Wide("U1", 1);
  TBus* a = circuit.Bus("B1", 2, {});
  TBus* b = circuit.Bus("B2", 2, {});
  // B1's trunk is B2's first branch, B2's trunk is B1's first branch, and a fixed bit feeds
  // B1's second branch: each bus is always one bit wider than the other.
  auto share = [&](TBus* p, int pin, TBus* q, int other, int x) {
    CVertex* v = circuit.Vertex(x, 700);
    v->ConnectPartPin(p, 0, pin, false);
    p->GetExtPin(pin)->AttachVertex(v, false);
    v->ConnectPartPin(q, 0, other, false);
    q->GetExtPin(other)->AttachVertex(v, false);
    return v;
  };
  CVertex* trunk = share(a, 0, b, 1, 100);
  share(b, 0, a, 1, 200);
  circuit.Attach(a, 2, source);
  CPart* marker = circuit.Marker("M");
  // The marker sits on a wire whose width depends on the cycle, so it cannot be sized either and
  // brings the second message.
  circuit.On(trunk, marker, 1);
  circuit.Rebuild(0);
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Possible illegal cycle of bus connections.",
                                      "Possible illegal cycle of marker connections."}));
  platform::testing::Messages().messages.clear();
  // The buses were created with empty internal pin lists, and with no settled width they stay
  // empty.
  EXPECT_EQ(a->GetIntPins()->First().GetSize(), 0);
  EXPECT_EQ(b->GetIntPins()->First().GetSize(), 0);
  EXPECT_EQ(marker->GetIntPin(0)->GetWire(), nullptr);
  EXPECT_NE(BusCircuit::Bit(source, 0), nullptr) << "the fixed part still has its net";
}

}  // namespace
}  // namespace skemora::nettest
