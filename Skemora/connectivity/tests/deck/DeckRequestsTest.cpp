/*
 * Calls the deck request functions on a circuit with a pulse source and checks two results: the
 * source's line in the body and the flags left in the document. The flags persist between
 * requests, so the order of the calls in the first test matters: a request has to overwrite what
 * the one before it left. The second test reads the branch currents by index.
 */
#include "skemora/connectivity/DeckRequests.h"

#include <gtest/gtest.h>

#include <string>

#include "CircuitBuilder.h"
#include "skemora/CSourceBehavior.h"

namespace skemora {
namespace {

using namespace decktest;

struct PulseCircuit : Circuit {
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  PulseCircuit() {
    auto* v = static_cast<CSourceBehavior*>(Device(kVSource, "V1"));
    v->SelectTransient(CTransient::kPulse);
    Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
    Part("R1", Device(kResistor, "R1"), {{"1", "1", in}, {"2", "2", ground}});
  }
};

// Returns the V1 line without its line breaks, or an empty string if there is none. The +2 skips
// the line break in front, and the length runs up to the next one.
std::string SourceLine(const std::string& body) {
  const std::size_t at = body.find("\r\nV1 ");
  return at == std::string::npos ? "" : body.substr(at + 2, body.find("\r\n", at + 2) - at - 2);
}

TEST(DeckRequests, TheRequestsSetTheDeckFlagsTheSourcesRead) {
  PulseCircuit c;
  const std::string transient = SourceLine(RequestDeckBody(c.doc, {}, 0, 0));
  EXPECT_NE(transient.find("PULSE"), std::string::npos) << transient;
  EXPECT_FALSE(c.doc.m_deckDCsim);

  const std::string dc = SourceLine(RequestDeckBodyNoTransients(c.doc, {}));
  EXPECT_NE(dc.find("DC "), std::string::npos) << dc;
  EXPECT_EQ(dc.find("PULSE"), std::string::npos) << dc;
  // The no-transients flag is cleared again after the request, while the DC flag stays set until a
  // later request changes it.
  EXPECT_FALSE(c.doc.m_deckNoTransients);
  EXPECT_TRUE(c.doc.m_deckDCsim);
  EXPECT_FALSE(c.doc.m_deckACsim);

  // A 1 as third argument gives the same DC line without the separate function; a 1 in the last
  // place, as below, selects AC instead.
  EXPECT_EQ(SourceLine(RequestDeckBody(c.doc, {}, 1, 0)), dc);
  EXPECT_TRUE(c.doc.m_deckDCsim);
  RequestDeckBodyUsingSuffix(c.doc, "_b", {}, 0, 1);
  EXPECT_FALSE(c.doc.m_deckDCsim);
  EXPECT_TRUE(c.doc.m_deckACsim);
  EXPECT_EQ(SourceLine(RequestDeckBodyNoSource(c.doc, "R1", {})), transient);
  EXPECT_FALSE(c.doc.m_deckACsim);
  // Set by hand, so that the false found after the request proves that it resets the flag.
  c.doc.m_deckDCsim = true;
  EXPECT_EQ(RequestDeckBodyNoSourceAtNodes(c.doc, "0", "in", {}).find("\r\nV1 "),
            std::string::npos);
  EXPECT_FALSE(c.doc.m_deckDCsim);
}

TEST(DeckRequests, BranchCurrentsAreCountedFromAFreshBuild) {
  PulseCircuit c;
  c.Part("E1", Circuit::Device(kVcvs, "E1"), {{"o", "o", c.in}, {"p", "p", c.ground}});
  // The source's current at its "-" pin, then the two ammeters, wire by wire.
  EXPECT_EQ(GetBranchCurrentCount(c.doc), 3);
  EXPECT_EQ(GetBranchCurrentRefName(c.doc, 0), "V1");
  EXPECT_EQ(GetBranchCurrentPinName(c.doc, 0), "-");
  EXPECT_EQ(GetBranchCurrentAmmeter(c.doc, 0), "V1");
  EXPECT_EQ(GetBranchCurrentRefName(c.doc, 1), "E1");
  EXPECT_EQ(GetBranchCurrentPinName(c.doc, 1), "p");
  EXPECT_EQ(GetBranchCurrentAmmeter(c.doc, 1), "V0__e1__p");
  EXPECT_EQ(GetBranchCurrentAmmeter(c.doc, 2), "Vin__e1__o");
  // An index equal to the count, or a negative one, gives an empty string.
  EXPECT_EQ(GetBranchCurrentAmmeter(c.doc, 3), "");
  EXPECT_EQ(GetBranchCurrentRefName(c.doc, -1), "");
}

}  // namespace
}  // namespace skemora
