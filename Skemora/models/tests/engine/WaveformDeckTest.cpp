// Each waveform's deck function drives a source in a transient run by the engine library over
// ngspice: the node follows the waveform's own value at every time the engine delivers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "skemora/CTransient.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using xspice::testing::AnalysisStream;
using xspice::testing::ParseRecording;

struct Waveform {
  int kind;
  std::vector<std::pair<const char*, const char*>> values;
};

// Non-default values of every kind; the corners start at 1 ms, after the run's start.
const Waveform kWaveforms[] = {
    {CTransient::kConstant, {{"V", "2.5"}}},
    {CTransient::kSinusoidal,
     {{"Vo", "0.5"}, {"Va", "2"}, {"Freq", "1k"}, {"Td", "0.3m"}, {"Df", "200"}}},
    {CTransient::kExponential,
     {{"V1", "-1"},
      {"V2", "3"},
      {"Td1", "0.2m"},
      {"Tau1", "0.3m"},
      {"Td2", "1.2m"},
      {"Tau2", "0.5m"}}},
    {CTransient::kPulse,
     {{"V1", "-1"},
      {"V2", "4"},
      {"Td", "0.1m"},
      {"Tr", "50u"},
      {"Tf", "80u"},
      {"Pw", "0.3m"},
      {"Period", "1m"}}},
    {CTransient::kSFFM, {{"Vo", "0.2"}, {"Va", "1.5"}, {"Fc", "5k"}, {"Mdi", "2"}, {"Fs", "500"}}},
    {CTransient::kPiecewiseLinear, {{"T-V [...]", "1m 2\n1.5m 5\n2.5m -1\n3m 0.5"}}},
};

AnalysisStream RunDeck(const std::string& deck, int kind) {
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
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
