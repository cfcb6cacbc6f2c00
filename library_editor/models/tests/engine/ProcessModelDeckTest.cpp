// Cards the library editor writes run by the engine library over ngspice: a diode card read and
// written back, and switch models of other simulators as converted to SW and CSW.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "StarterModelTypes.h"
#include "kettrin/ModelTypeCheck.h"
#include "kettrin/ProcessModelText.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "xspice/xspice.h"

namespace kettrin {
namespace {

// The operating-point voltage of a node.
double NodeVoltage(const std::string& deck, const std::string& node) {
  // Takes the last point of the first operating-point analysis that has the node, passing over
  // analyses of other kinds.
  const xspice::testing::Stream stream = xspice::testing::RunRecorded(deck);
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty() &&
        analysis.points.back().real.count(node))
      return analysis.points.back().real.at(node);
  // The failure is recorded with the deck, and NAN then fails the caller's comparisons too, as no
  // comparison with it holds.
  ADD_FAILURE() << "no operating point of node " << node << "\n" << deck;
  return NAN;
}

// The model line of a conversion's output: its second line, without the line end.
std::string ConvertedModel(const std::string& line) {
  std::string output;
  std::int32_t changed = 0;
  ConvertModelLine(line, output, "sub", changed);
  EXPECT_EQ(changed, 1) << line;
  const std::size_t first = output.find("\r\n");
  // The 4 is two line ends of two characters. With a first line of 10 and a second of 20 the
  // output has 34, and 34 - 10 - 4 leaves the 20 wanted.
  return output.substr(first + 2, output.size() - first - 4);
}

class ProcessModelDeckTest : public testing::StarterModelTypes {};

TEST_F(ProcessModelDeckTest, ADiodeCardReadAndWrittenBackGivesTheSameOperatingPoint) {
  const std::string original = ".model D1 D (IS=1E-14 N=1.5 RS=2)";
  auto* model = new skemora::CPrimitiveModel;
  model->Retain();
  ASSERT_EQ(ParseText(*model, original), 1);
  const std::string written = GetSpiceText(*model);
  // The behaviour is deleted by hand and the pointer cleared before Release, so that the model
  // isn't left pointing at a deleted object.
  delete model->behavior;
  model->behavior = nullptr;
  model->Release();
  // The name comes back in lower case and the parameters in the order is, rs, n, not in that of
  // the card read.
  EXPECT_EQ(written, ".model d1 D is = 1e-14  rs = 2  n = 1.5  ");
  auto deck = [](const std::string& card) {
    return "diode at 1 mA\r\nI1 0 1 DC 1m\r\nD1 1 0 d1\r\n" + card + "\r\n.op\r\n.end\r\n";
  };
  const double want = NodeVoltage(deck(original), "1");
  const double got = NodeVoltage(deck(written), "1");
  // At 1 mA the junction drops close to 1 V. Without this check two runs that both gave 0 would
  // count as agreeing.
  ASSERT_GT(want, 0.5);
  EXPECT_NEAR(got, want, 1e-9 * want);
}

struct SwitchCase {
  double control;
  double current;  // through the 1 kOhm load from 1 V
};

TEST_F(ProcessModelDeckTest, AConvertedVoltageSwitchTurnsOnAndOff) {
  const std::string card = ConvertedModel(".model s1 vswitch(ron=1 roff=1meg von=1 voff=0)");
  // VT is the middle of von and voff, (1 + 0) / 2, and VH half their distance, (1 - 0) / 2. The
  // switch turns on above VT + VH = 1 and off below VT - VH = 0, so 1.2 and -0.2 lie clearly on
  // either side.
  EXPECT_EQ(card, ".model s1 SW  ron=1 roff=1meg VT=0.500000 VH=0.500000");
  for (const SwitchCase& c : {SwitchCase{1.2, 1.0 / 1001.0}, SwitchCase{-0.2, 1.0 / 1001000.0}}) {
    SCOPED_TRACE(c.control);
    const std::string deck = "switch\r\nV1 1 0 DC 1\r\nR1 1 2 1k\r\nS1 2 0 3 0 s1\r\nV2 3 0 DC " +
                             std::to_string(c.control) + "\r\n" + card + "\r\n.op\r\n.end\r\n";
    // The drop over the 1 kOhm load gives the current: 1/1001 A with the switch at 1 Ohm,
    // 1/1001000 A at 1 MOhm.
    const double current = (1.0 - NodeVoltage(deck, "2")) / 1000.0;
    EXPECT_NEAR(current, c.current, 1e-6 * c.current);
  }
}

TEST_F(ProcessModelDeckTest, AConvertedCurrentSwitchTurnsOnAtMilliamps) {
  const std::string card = ConvertedModel(".model w1 iswitch(ion=2m ioff=0 ron=1 roff=1meg)");
  EXPECT_EQ(card, ".model w1 CSW  IT=0.001000 IH=0.001000 ron=1 roff=1meg");
  auto current = [](const std::string& model, double control) {
    // Vc is a 0 V source that senses the control current. I2 drives its current into node 3, so it
    // passes Vc from plus to minus and counts as positive.
    const std::string deck = "current switch\r\nV1 1 0 DC 1\r\nR1 1 2 1k\r\nW1 2 0 Vc w1\r\n"
                             "I2 0 3 DC " + std::to_string(control) +
                             "\r\nVc 3 0 DC 0\r\n" + model + "\r\n.op\r\n.end\r\n";
    return (1.0 - NodeVoltage(deck, "2")) / 1000.0;
  };
  for (const SwitchCase& c : {SwitchCase{3e-3, 1.0 / 1001.0}, SwitchCase{-1e-3, 1.0 / 1001000.0}}) {
    SCOPED_TRACE(c.control);
    EXPECT_NEAR(current(card, c.control), c.current, 1e-6 * c.current);
  }
  // Thresholds read without the scale suffix ("2m" as 2) would keep it off.
  const double off = 1.0 / 1001000.0;
  // With IT and IH at 1 the switch turns on above 2 A and off below 0. 3 mA lies between, where it
  // keeps its initial off state.
  EXPECT_NEAR(current(".model w1 CSW  IT=1.000000 IH=1.000000 ron=1 roff=1meg", 3e-3), off,
              1e-6 * off);
}

}  // namespace
}  // namespace kettrin
