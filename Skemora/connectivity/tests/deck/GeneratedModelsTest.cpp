// The ".model" lines the document adds to the deck: the resistors' default tolerance and the
// automatic bridges.
#include <gtest/gtest.h>

#include <string>

#include "CircuitBuilder.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using namespace decktest;

// The value with id 1, which holds the resistance. The part's behaviour must be a primitive one,
// as the cast is unchecked.
CValue* MainValue(CPart* part) {
  return static_cast<CPrimitiveBehavior*>(part->GetBehavior())->FindParamValue(1);
}

// Ground and n resistors R1 ... Rn of 1k from "in" to ground, and C1.
struct Resistors : Circuit {
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  std::vector<CPart*> parts;
  explicit Resistors(int n) {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    // Names count from 1 but parts from 0, so parts[0] is R1 and parts[2] is R3.
    for (int i = 1; i <= n; ++i) {
      const std::string name = "R" + std::to_string(i);
      CBehavior* r = Device(kResistor, name);
      static_cast<CPrimitiveBehavior*>(r)->FindParamValue(1)->SetText("1k");
      parts.push_back(Part(name, r, {{"1", "1", in}, {"2", "2", ground}}));
    }
    CBehavior* c = Device(kCapacitor, "C1");
    static_cast<CPrimitiveBehavior*>(c)->FindParamValue(1)->SetText("1u");
    Part("C1", c, {{"1", "1", in}, {"2", "2", ground}});
  }
  // Sets the document's default tolerance for resistors. The text and the given flag are separate,
  // so a text can be present without being in force.
  void Default(const std::string& text, bool given, const std::string& distribution = {},
               bool tie = false) {
    MonteCarloDefault& d = doc.m_mcDefaults[kMcResistor];
    d.tolerance.SetText(text);
    d.tolerance.SetGiven(given);
    d.distribution = distribution;
    d.tie = tie;
  }
};

TEST(GeneratedModels, TheDefaultResistorToleranceGivesOneModelPerResistor) {
  struct Row {
    const char* text;
    bool given;
    const char* distribution;
    const char* lines;
  };
  // A bare number, one with a percent sign and one with blanks around it give the same line. A
  // distribution is added after a slash, and a default that is not given yields no text at all,
  // even with "5" in it.
  const Row rows[] = {
      {"5", true, "", ".model m_R1 r res = 1 DEV 5%\r\n"},
      {"5%", true, "", ".model m_R1 r res = 1 DEV 5%\r\n"},
      {" 5 ", true, "", ".model m_R1 r res = 1 DEV 5%\r\n"},
      {"5", true, "Gaussian", ".model m_R1 r res = 1 DEV 5% /Gaussian\r\n"},
      {"5", false, "", ""},
  };
  for (const Row& r : rows) {
    Resistors c(1);
    c.Default(r.text, r.given, r.distribution);
    EXPECT_EQ(c.doc.GetDefaultResistorModels(), r.lines) << r.text << " " << r.given;
  }
}

TEST(GeneratedModels, TheTieFlagGivesOneSharedModelForEveryResistor) {
  Resistors tied(10);
  tied.Default("5", true, "", true);
  // Ten resistors share one line under a fixed name when tied; without the flag there are ten
  // lines, m_R1 to m_R10, in part order.
  EXPECT_EQ(tied.doc.GetDefaultResistorModels(), ".model defaultResModel r res = 1 DEV 5%\r\n");

  Resistors apart(10);
  apart.Default("5", true);
  std::string expected;
  for (int i = 1; i <= 10; ++i)
    expected += ".model m_R" + std::to_string(i) + " r res = 1 DEV 5%\r\n";
  EXPECT_EQ(apart.doc.GetDefaultResistorModels(), expected);
}

TEST(GeneratedModels, AResistorWithAToleranceOfItsOwnGetsNone) {
  Resistors c(3);
  c.Default("5", true);
  // R1 gets a device tolerance and R3 a lot tolerance. Either kind is enough to exclude a resistor
  // from the default, so R2 alone is left.
  MainValue(c.parts[0])->SetDeviceTolerance("10%", "Gaussian", 0);
  MainValue(c.parts[2])->SetLotTolerance("1%", "", 0);
  EXPECT_EQ(c.doc.GetDefaultResistorModels(), ".model m_R2 r res = 1 DEV 5%\r\n");
}

TEST(GeneratedModels, TheDeckBodyCarriesTheToleranceModels) {
  Resistors c(1);
  c.Default("5", true);
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_NE(body.find("\r\n.model m_R1 r res = 1 DEV 5%\r\n"), std::string::npos) << body;
  c.Default("5", false);
  // The same circuit is used again with the default withdrawn, which shows that the model line is
  // built afresh for the body and not kept.
  EXPECT_EQ(c.doc.GetDeckBody(true, false, 0, true, false).find(".model"), std::string::npos);
}

// A digital output of a test behaviour on the resistor's net.
class DigitalDriver : public CBehavior {
 public:
  CElementInList* Clone() const override { return new DigitalDriver(*this); }
  bool IsDigital() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

TEST(GeneratedModels, AMixedNetPutsTheBridgeAndBothBridgeModelsIntoTheBody) {
  Resistors c(1);
  // The last two values make the pin digital (class 2) with direction 1, in place of the analog
  // default. That puts a digital pin on the same wire as R1 and C1.
  c.Part("U1", new DigitalDriver, {{"y", "y", c.in, 2, 1}});
  // The split puts the bridge between the digital and the analog side, so it has to run before the
  // body is written.
  c.doc.SplitMixedWires();
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  // The name between the first brackets belongs to the net made by the split and is left
  // unchecked. The second brackets hold "in", the analog side.
  EXPECT_NE(body.find("\r\nA_DAconverterAuto ["), std::string::npos) << body;
  EXPECT_NE(body.find("] [in ] daConverter\r\n"), std::string::npos) << body;
  // The digital pin drives the net, so one bridge from digital to analog is enough. Both bridge
  // models are written all the same.
  EXPECT_EQ(body.find("A_ADconverterAuto"), std::string::npos) << body;
  // Texts never set stay empty.
  EXPECT_NE(body.find(".model daConverter dac_bridge  out_low =  out_high =  out_undef =  "
                      "t_rise =  t_fall = \r\n.model adConverter adc_bridge  in_low =  in_high =  "
                      "rise_delay =  fall_delay = \r\n"),
            std::string::npos)
      << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
