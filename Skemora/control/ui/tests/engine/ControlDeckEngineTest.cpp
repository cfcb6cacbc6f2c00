// The deck body the control answers GetDeckBody with, run by the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/Cskemora_testApp.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::automation::CallText;

TEST(ControlDeckEngine, TheRcLowPassFromCircuitTextChargesToOneMinusOneOverEInOneTimeConstant) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  auto ctrl = testing::ShownControl();
  ASSERT_NE(ctrl->ownDocument, nullptr);
  ctrl->ownDocument->BuildFromText(testing::LowPassText());

  const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 0, ac = 0;
  const std::string body = CallText(ctrl.get(), 158, calc, virtAm, format, errors, sub, dc, ac);
  ASSERT_NE(body.find("C1 out "), std::string::npos) << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  const xspice::testing::Stream stream =
      xspice::testing::RunRecorded("rc low-pass\r\n" + body + ".tran 10u 2m\r\n.end\r\n");
  const xspice::testing::AnalysisStream* transient = nullptr;
  for (const auto& a : stream.analyses)
    if (a.kind == XS_KIND_TRANSIENT && !a.points.empty()) transient = &a;
  ASSERT_NE(transient, nullptr) << body;
  const double expected = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(xspice::testing::ValueAt(*transient, "out", 1e-3), expected, expected * 0.005)
      << body;
}

}  // namespace
}  // namespace skemora
