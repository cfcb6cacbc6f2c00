// Each waveform's deck function drives a source in a transient run by the engine library over
// ngspice: the node follows the waveform's own value at every time the engine delivers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "WaveformCases.h"
#include "skemora/CTransient.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using xspice::testing::AnalysisStream;

using testing::kWaveforms;
using testing::Waveform;

AnalysisStream RunDeck(const std::string& deck, int kind) {
  const xspice::testing::Stream stream = xspice::testing::RunRecorded(deck);
  for (const AnalysisStream& a : stream.analyses)
    if (a.kind == kind) return a;
  ADD_FAILURE() << "no analysis of kind " << kind << " for\n" << deck;
  return {};
}

TEST(WaveformDeck, TheNodeFollowsEveryWaveformAtEveryDeliveredTime) {
  for (const Waveform& spec : kWaveforms) {
    std::unique_ptr<CTransient> w(CreateTransient(spec.kind));
    for (const auto& [keyword, text] : spec.values) w->FindValueByKeyword(keyword)->SetText(text);
    // The constant's function is its value after a blank; the others follow the node field.
    const std::string tail = w->GetSpiceText(nullptr);
    const std::string deck =
        "waveform\r\nV1 in 0 " + tail + "\r\nR1 in 0 1k\r\n.tran 10u 4m\r\n.end\r\n";
    const AnalysisStream a = RunDeck(deck, XS_KIND_TRANSIENT);
    ASSERT_GT(a.points.size(), 50u) << deck;
    for (const auto& point : a.points) {
      ASSERT_EQ(point.real.count("in"), 1u) << deck;
      const double expected = w->ValueAt(point.ref);
      EXPECT_NEAR(point.real.at("in"), expected, std::max(1e-6 * std::fabs(expected), 1e-9))
          << "kind " << spec.kind << " at " << point.ref;
    }
  }
}

}  // namespace
}  // namespace skemora
