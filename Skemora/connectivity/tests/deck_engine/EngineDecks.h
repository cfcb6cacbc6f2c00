#pragma once
// Deck bodies run through the engine library over ngspice, the process models of the test
// circuits, and the checks of the three reference circuits: the RC low-pass, the half-wave
// rectifier and the common-emitter stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora::enginedeck {

using xspice::testing::AnalysisStream;

inline void SetValue(CBehavior* b, int id, const std::string& text) {
  CValue* v = static_cast<CPrimitiveBehavior*>(b)->FindParamValue(id);
  ASSERT_NE(v, nullptr);
  v->SetText(text);
}

// The body under a title line with one control line and ".end"; the first analysis of the
// kind that has points.
inline AnalysisStream RunDeck(const std::string& body, const std::string& control, int kind) {
  return xspice::testing::RunFirstAnalysis(
      "circuit built in code\r\n" + body + control + "\r\n.end\r\n", kind);
}

// Process models of the test circuits' own types.
using testing::ProcessModel;

// The low-pass (V1 pulse into 1 kOhm and 1 uF, output "out") at one time constant.
inline void ExpectLowPassAtOneTimeConstant(const std::string& body) {
  const AnalysisStream a = RunDeck(body, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005) << body;
}

// The rectifier (5 V, 1 kHz sine through a diode into 1 kOhm, output "out") passes only the
// positive halves, less the diode's drop.
inline void ExpectHalfWaveRectified(const std::string& body) {
  const AnalysisStream a = RunDeck(body, ".tran 1u 2m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  double peak = -1e9, lowest = 1e9;
  for (const auto& p : a.points) {
    peak = std::max(peak, p.real.at("out"));
    lowest = std::min(lowest, p.real.at("out"));
  }
  EXPECT_NEAR(peak, 4.307, 4.307 * 0.005) << body;
  EXPECT_GT(lowest, -1e-3) << body;
}

// The common-emitter stage (47k/10k divider from 12 V, 4.7 kOhm collector, 1 kOhm emitter)
// at its operating point.
inline void ExpectCommonEmitterBias(const std::string& body) {
  const AnalysisStream a = RunDeck(body, ".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  const auto& op = a.points.back().real;
  EXPECT_NEAR(op.at("c"), 5.79, 5.79 * 0.01) << body;
  EXPECT_NEAR(op.at("b"), 2.00, 2.00 * 0.01) << body;
  EXPECT_NEAR(op.at("e"), 1.33, 1.33 * 0.01) << body;
}

}  // namespace skemora::enginedeck
