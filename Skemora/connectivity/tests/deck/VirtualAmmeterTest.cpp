/*
 * Checks which device pins get a zero-volt source in series to measure their current, and which
 * currents are just recorded under a name of the device itself. Each test draws a circuit, calls
 * BuildVirtualAmmeters and compares the source lines it returns or the lookups it leaves in the
 * document. These are three parallel lists of part, pin and ammeter, and maps between an ammeter's
 * key, its new node and the wire behind it. Pins are written from these lookups, so the build has
 * to come first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircuitBuilder.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {
namespace {

using namespace decktest;

// The defaulted comparison lets whole vectors be compared at once, so the order of the rows is
// tested along with their content.
struct Recorded {
  std::string ref, pin, name;
  bool operator==(const Recorded&) const = default;
};

// Entry i of the three lists describes one branch. The loop runs to the length of the first list,
// so the other two must be at least as long.
std::vector<Recorded> Branches(const CCktDoc& doc) {
  std::vector<Recorded> out;
  for (std::size_t i = 0; i < doc.m_branchRefNames.size(); ++i)
    out.push_back({doc.m_branchRefNames[i], doc.m_branchPinNames[i], doc.m_branchAmmeters[i]});
  return out;
}

TEST(VirtualAmmeters, ATwoPinWireBetweenAResistorAndACapacitorGetsNone) {
  Circuit c;
  CWire* a = c.Wire("a");
  CWire* mid = c.Wire("mid");
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", a}, {"2", "2", mid}});
  c.Part("C1", Circuit::Device(kCapacitor, "C1"), {{"1", "1", mid}, {"2", "2", a}});
  // A circuit without ammeters gives a lone line end, not an empty string.
  EXPECT_EQ(c.doc.BuildVirtualAmmeters(), "\r\n");
  EXPECT_TRUE(c.doc.m_ammeterNodeByKey.empty());
}

TEST(VirtualAmmeters, AVcvsPinOnAThreePinWireSitsOnANewNodeBehindAZeroVoltSource) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* out = c.Wire("out");
  CWire* three = c.Wire("3");
  // Wire 4 joins no part. It raises the wire count to 4 and occupies the name 4, so the search for
  // a free node has to step past it.
  c.Wire("4");
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", out}, {"2", "2", ground}});
  c.Part("R2", Circuit::Device(kResistor, "R2"), {{"1", "1", out}, {"2", "2", ground}});
  auto* e = static_cast<CVCVSBehavior*>(Circuit::Device(kVcvs, "E1"));
  e->posNode = "out";
  e->negNode = "0";
  CPart* part = c.Part("E1", e, {{"out+", "Out +", out}, {"out-", "out-", three}});
  // A two-pin wire with a measured resistor: the other pin needs no ammeter.
  c.Part("R3", Circuit::Device(kResistor, "R3"), {{"1", "1", three}, {"2", "2", ground}});
  c.doc.m_ammeterKeyByNode["5"] = "5";

  const std::string text = c.doc.BuildVirtualAmmeters();
  // Wire count 4, "4" is a wire and "5" a taken node name: the new node is 6.
  EXPECT_EQ(text, "\r\nVout__e1__out_p  6  out 0\r\n");
  EXPECT_EQ(c.doc.m_ammeterNodeByKey.at("out__e1__out_p"), "6");
  EXPECT_EQ(c.doc.m_wireByAmmeterNode.at("6"), "out");
  EXPECT_EQ(c.doc.m_ammeterKeyByNode.at("6"), "out__e1__out_p");
  EXPECT_EQ(Branches(c.doc), (std::vector<Recorded>{{"E1", "out+", "Vout__e1__out_p"}}));
  // The part writer puts the pin on the new node.
  c.doc.m_needsVirtAm = true;
  EXPECT_EQ(part->GetPinNodeText(0, true, false, 0), " 6 ");
  EXPECT_EQ(part->GetPinNodeText(0, true, false, 1), " 3 ");

  // The node number moves on with each text made from this document: 6 in the direct build, 7 in
  // this body and 8 in the suffixed one. The source and E1's pin must agree on it within a text.
  const std::string body = c.doc.GetDeckBody(true, true, 0, true, false);
  EXPECT_NE(body.find("***** main circuit\r\nVout__e1__out_p  7  out 0\r\n\r\nR1 out  0"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\r\nE1 7  3 "), std::string::npos) << body;
  // The suffixed body takes the suffix on the source's name and nodes too.
  const std::string suffixed = c.doc.GetDeckBodyUsingSuffix("_2", true, true, 0, true, false);
  EXPECT_NE(suffixed.find("\r\nVout__e1__out_p_2  8_2  out_2 0\r\n"), std::string::npos)
      << suffixed;
  EXPECT_NE(suffixed.find("\r\nE1_2 8_2  3_2 "), std::string::npos) << suffixed;
}

TEST(VirtualAmmeters, TwoPinCurrentsAreRecordedAtTheMinusPinAndLargerDevicesAtEveryPin) {
  Circuit c;
  CWire* a = c.Wire("a");
  CWire* b = c.Wire("b");
  CWire* e = c.Wire("e");
  CWire* x = c.Wire("x");
  // R1 alone has pins named + and -. Its row is kept at pin 2, the minus pin on wire b, while the
  // resistors whose pins are named 1 and 2 leave no row.
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "+", a}, {"2", "-", b}});
  c.Part("RB", Circuit::Device(kResistor, "RB"), {{"1", "1", b}, {"2", "2", x}});
  c.Part("Q1", Circuit::Device(kBjt, "Q1"), {{"C", "C", a}, {"B", "B", b}, {"E", "E", e}});
  c.Part("RE", Circuit::Device(kResistor, "RE"), {{"1", "1", e}, {"2", "2", x}});
  c.Part("RX", Circuit::Device(kResistor, "RX"), {{"1", "1", x}, {"2", "2", a}});
  c.doc.BuildVirtualAmmeters();
  // The rows go wire by wire: a gives Q1.C, b gives R1 and Q1.B, e gives Q1.E.
  EXPECT_EQ(Branches(c.doc),
            (std::vector<Recorded>{
                {"Q1", "C", "Q1.C"}, {"R1", "2", "R1"}, {"Q1", "B", "Q1.B"}, {"Q1", "E", "Q1.E"}}));
  EXPECT_TRUE(c.doc.m_ammeterNodeByKey.empty());
}

TEST(VirtualAmmeters, AWireWithADigitalModelPinGetsNone) {
  Circuit c;
  CWire* net = c.Wire("n");
  CWire* other = c.Wire("m");
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", net}, {"2", "2", other}});
  c.Part("E1", Circuit::Device(kVcvs, "E1"), {{"o", "o", net}, {"p", "p", other}});
  // This third pin on net n has the digital class 2. With a marker there instead, as in the next
  // test, E1's pin on n does get a source.
  c.Part("U1", Circuit::Device(kVcvs, "U1"), {{"d", "d", net, 2}});
  EXPECT_EQ(c.doc.BuildVirtualAmmeters(), "\r\n");
  EXPECT_TRUE(c.doc.m_ammeterNodeByKey.empty());
}

TEST(VirtualAmmeters, NoAmmeterForMarkersOrAGround) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* net = c.Wire("n");
  c.Part("R1", Circuit::Device(kResistor, "R1"), {{"1", "1", net}, {"2", "2", ground}});
  c.Part("M1", Circuit::Device(kMarker, "M1"), {{"M", "M", net}});
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  c.Part("E1", Circuit::Device(kVcvs, "E1"), {{"o", "o", net}, {"p", "p", ground}});
  // M1 and GND1 bring each wire to three pins, and E1 gets a source at both of its pins. With two
  // wires the new nodes are 2 and 3.
  EXPECT_EQ(c.doc.BuildVirtualAmmeters(), "\r\nV0__e1__p  2  0 0\r\nVn__e1__o  3  n 0\r\n");
}

}  // namespace
}  // namespace skemora
