// A source's tails in decks run by the engine library over ngspice: in a transient run the node
// it drives follows the waveform's own value at every delivered time, and its DC tail gives the
// operating point the waveform's value at time 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "WaveformCases.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSourceBehavior.h"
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

double Tolerance(double expected) { return std::max(1e-6 * std::fabs(expected), 1e-9); }

TEST(SourceDeck, TransientAndOperatingPointFollowEveryWaveform) {
  for (const Waveform& spec : kWaveforms) {
    CCktDoc doc;
    std::unique_ptr<CSourceBehavior> v(
        static_cast<CSourceBehavior*>(CreateBehaviorByType(2, "V1")));
    v->SetDocument(&doc);
    v->SelectTransient(spec.kind);
    for (const auto& [keyword, text] : spec.values) v->SetParamByName(keyword, text);
    v->overrideDC = 0;
    const CTransient& w = *v->GetTransient();

    const std::string transient = "V1 in 0 " + v->WriteDeviceParams(0, true, false);
    const AnalysisStream run = RunDeck(
        "source\r\n" + transient + "\r\nR1 in 0 1k\r\n.tran 10u 4m\r\n.end\r\n", XS_KIND_TRANSIENT);
    ASSERT_GT(run.points.size(), 50u) << transient;
    for (const auto& point : run.points) {
      ASSERT_EQ(point.real.count("in"), 1u) << transient;
      const double expected = w.ValueAt(point.ref);
      EXPECT_NEAR(point.real.at("in"), expected, Tolerance(expected))
          << transient << " at " << point.ref;
    }

    doc.m_deckDCsim = true;
    const std::string dc = "V1 in 0 " + v->WriteDeviceParams(0, true, false);
    const AnalysisStream op =
        RunDeck("source\r\n" + dc + "\r\nR1 in 0 1k\r\n.op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
    ASSERT_EQ(op.points.size(), 1u) << dc;
    EXPECT_NEAR(op.points.front().real.at("in"), w.ValueAt(0), Tolerance(w.ValueAt(0))) << dc;
  }
}

}  // namespace
}  // namespace skemora
