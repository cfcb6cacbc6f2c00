// A circuit text file opened by the control, its deck body run by the engine library over
// ngspice against a deck of the same circuit written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::automation::Variant;
using xspice::testing::AnalysisStream;

AnalysisStream RunTransient(const std::string& body) {
  return xspice::testing::RunFirstAnalysis("rectifier\r\n" + body + ".tran 20u 100m\r\n.end\r\n",
                                           XS_KIND_TRANSIENT);
}

// Peak and ripple of v(out) over the last of the five cycles.
std::pair<double, double> PeakAndRipple(const AnalysisStream& a) {
  double peak = -1e9, low = 1e9;
  for (const auto& p : a.points) {
    if (p.ref < 80e-3) continue;
    peak = std::max(peak, p.real.at("out"));
    low = std::min(low, p.real.at("out"));
  }
  return {peak, peak - low};
}

TEST(OpenedCircuitDeck, TheHalfWaveRectifierFileRunsAsTheSameCircuitWrittenByHand) {
  testing::QtApp();
  auto ctrl = testing::ShownControl();
  const std::vector<Variant> path{Variant(platform::testing::DataPath("halfwave.scm"))};
  ASSERT_EQ(ctrl->InvokeByName("OpenDocumentFile", path).value, Variant(std::int16_t{1}));
  CCktDoc* doc = ctrl->ownDocument;
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();

  const auto [peak, ripple] = PeakAndRipple(RunTransient(body));
  const auto [handPeak, handRipple] = PeakAndRipple(
      RunTransient("V1 in 0 SIN(0 10 50)\r\nD1 in out dmod\r\nR1 out 0 1k\r\nC1 out 0 10u\r\n"
                   ".model dmod d(is=1e-14 n=1)\r\n"));
  EXPECT_NEAR(peak, handPeak, handPeak * 0.01) << body;
  EXPECT_NEAR(ripple, handRipple, handRipple * 0.01) << body;
  // A rectified 10 V: the peak a diode drop below the source's; between peaks the capacitor
  // (RC = 10 ms, a 20 ms period) holds the output above e^-1.7 of it.
  EXPECT_GT(peak, 8.8);
  EXPECT_LT(peak, 9.8);
  EXPECT_GT(peak - ripple, 1.2);
  EXPECT_LT(peak - ripple, 2.2);
}

}  // namespace
}  // namespace skemora
