// The deck lines of two resistor parts in a divider, run by the engine library over ngspice:
// their pin defects change the divided voltage as the elements they write say.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "../PartTestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// Writes the same value whatever the arguments, so two such parts halve the voltage across them.
class KiloOhm : public parttest::TestBehavior {
 public:
  // Without this override a copy would be a plain TestBehavior and lose the 1k value.
  CElementInList* Clone() const override { return new KiloOhm(*this); }
  std::string WriteDeviceParams(int, bool, bool) override { return "1k"; }
};

// The parts point to the document and are declared after it, so they are destroyed before it.
class DividerDeck : public ::testing::Test {
 protected:
  std::deque<CWire> wires;
  CCktDoc doc;
  std::unique_ptr<CPart> upper, lower;

  std::unique_ptr<CPart> Resistor(const std::string& name, const std::string& a,
                                  const std::string& b) {
    auto part = std::make_unique<CPart>();
    part->SetDocument(&doc);
    part->SetRefName(name);
    // The lists must be in place before the loop, which adds to them through GetExtPins and
    // GetIntPins.
    part->SetPinLists(new CIntPins, new CExtPins);
    auto* behavior = new KiloOhm;
    behavior->deviceType = 4;
    int k = 0;
    for (const std::string& net : {a, b}) {
      const std::string symbolPin = "P" + std::to_string(k);
      parttest::AddModelPin(*behavior, "p" + std::to_string(k), symbolPin);
      auto* ext = new CExtPin;
      ext->SetPinName(symbolPin);
      // One internal pin for each external pin, so index k serves for both lists.
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetListIndex(part->GetExtPins()->First().Add(ext));
      ext->Retain();
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(k);
      in->nodeName = net;
      in->SetListIndex(part->GetIntPins()->First().Add(in));
      in->Retain();
      // Joins the two sides by name: symbol pin P0 to model pin p0, then P1 to p1. The names must
      // match those given to the external and model pins above.
      auto* partPin = new CMiniPartPin;
      partPin->m_symbolPinName = symbolPin;
      partPin->m_modelPinName = "p" + std::to_string(k);
      partPin->m_active = 1;
      part->AddPartPin(partPin);
      ++k;
    }
    part->SetBehavior(behavior);
    return part;
  }

  // Node 2 at the operating point of 10 V over the two parts.
  double Divided() {
    // SPICE takes the first line as a title, so without "divider" the source line would be lost.
    const std::string deck = "divider\r\nV1 1 0 DC 10\r\n" + upper->GetDeckLines(0, false, false) +
                             "\r\n" + lower->GetDeckLines(0, false, false) + "\r\n.op\r\n.end\r\n";
    xspice::Recorder recorder;
    ipc_run_simulation(0, 0, 0, deck.c_str());
    const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
    ipc_stop();
    EXPECT_TRUE(stream.errors.empty()) << deck;
    for (const auto& analysis : stream.analyses)
      if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty() &&
          analysis.points.back().real.count("2"))
        return analysis.points.back().real.at("2");
    // The NaN returned after this also fails the caller's comparison, as it is near no number.
    ADD_FAILURE() << "no operating point of node 2\n" << deck << "\n" << recorder.Text();
    return NAN;
  }
};

TEST_F(DividerDeck, DefectsOfTheLowerResistorMoveTheDividedVoltage) {
  upper = Resistor("R1", "1", "2");
  lower = Resistor("R2", "2", "0");
  // Equal resistors: 10 V * 1k / 2k = 5 V.
  EXPECT_NEAR(Divided(), 5.0, 1e-6);
  CBehavior* b = lower->GetBehavior();
  b->useFaults = 1;
  // Model pin 0 of the lower part sits on node 2. Once it is open no current flows, so the upper
  // resistor drops nothing and node 2 rises to 10 V.
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectOpen] = 1;
  EXPECT_NEAR(Divided(), 10.0, 1e-4);
  // Each defect is cleared before the next is set, so each voltage shows one defect alone.
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectOpen] = 0;
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectFixedVoltage] = 1;
  b->GetModelPin(0)->fixedVoltage = 3.0;
  EXPECT_NEAR(Divided(), 3.0, 1e-4);
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectFixedVoltage] = 0;
  b->GetModelPin(0)->defectFlags[CBehPin::kDefectGrounded] = 1;
  EXPECT_NEAR(Divided(), 0.0, 1e-4);
  // The grounded flag stays set; turning useFaults off is enough to bring back 5 V.
  b->useFaults = 0;
  EXPECT_NEAR(Divided(), 5.0, 1e-6);
}

}  // namespace
}  // namespace skemora
