// A mixed circuit built in code: a digital source held at 0 drives a code-model inverter whose
// output net also holds a resistor to ground. The net split puts the D/A bridge between the
// inverter and the resistor; the deck body runs through the engine library over ngspice.
#include <gtest/gtest.h>

#include <string>

#include "CircuitBuilder.h"
#include "EngineDecks.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using namespace decktest;
using namespace enginedeck;

// A code model whose instance tail is its model name followed, on a line of its own, by its
// ".model" card.
class CodeModel : public CBehavior {
 public:
  explicit CodeModel(std::string tail) : tail_(std::move(tail)) {}
  CElementInList* Clone() const override { return new CodeModel(*this); }
  bool IsDigital() const override { return true; }
  bool IsCodeModel() const override { return true; }
  bool UsesCodeModels() const override { return true; }
  std::string WriteDeviceParams(int, bool, bool) override { return tail_; }

 private:
  std::string tail_;
};

struct MixedCircuit : Circuit {
  CWire* ground = Wire("0");
  CWire* din = Wire("din");
  CWire* out = Wire("out");
  MixedCircuit() {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    CPart* source =
        Part("AU1", new CodeModel("src0\r\n.model src0 digital_source input = \"0 0 \""),
             {{"y", "y", din, 2, 1}});
    Part("AU2", new CodeModel("inv0\r\n.model inv0 d_inverter"),
         {{"a", "a", din, 2, 0}, {"y", "y", out, 2, 1}});
    // The source's output is a vector port, the inverter's pins are scalar.
    static_cast<CBehPin*>(source->GetBehavior()->pins.GetAt(0))->groupClass = 3;
    CBehavior* r = Device(kResistor, "R1");
    SetValue(r, 1, "1k");
    Part("R1", r, {{"1", "1", out}, {"2", "2", ground}});
    MonteCarloDefault& resistors = doc.m_mcDefaults[kMcResistor];
    resistors.tolerance.SetText("5");
    resistors.tolerance.SetGiven(true);
    doc.SplitMixedWires();
  }
};

double FinalVoltage(const std::string& body, const std::string& node) {
  const AnalysisStream a = RunDeck(body, ".tran 1u 10u", XS_KIND_TRANSIENT);
  EXPECT_FALSE(a.points.empty()) << body;
  return a.points.empty() ? -1 : a.points.back().real.at(node);
}

TEST(MixedSignalDeck, TheResistorSitsAtTheBridgesHighLevel) {
  MixedCircuit c;
  BridgeSettings& s = c.doc.m_bridgeSettings;
  s = {"0", "5", "2.5", "1e-9", "1e-9", "0.8", "2.0", "1e-9", "1e-9"};
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  ASSERT_NE(body.find("A_DAconverterAuto"), std::string::npos) << body;
  ASSERT_NE(body.find(".model m_R1 r res = 1 DEV 5%"), std::string::npos) << body;
  EXPECT_NEAR(FinalVoltage(body, "out"), 5.0, 1e-3);
  // The level is the bridge's own: another high level moves the node with it.
  s.daOutHigh = "3.3";
  EXPECT_NEAR(FinalVoltage(c.doc.GetDeckBody(true, false, 0, true, false), "out"), 3.3, 1e-3);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(MixedSignalDeck, BridgeTextsNeverSetLeaveTheEngineItsDefaults) {
  MixedCircuit c;
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  ASSERT_NE(body.find("out_low =  out_high"), std::string::npos) << body;
  EXPECT_NEAR(FinalVoltage(body, "out"), 5.0, 1e-3);
}

}  // namespace
}  // namespace skemora
