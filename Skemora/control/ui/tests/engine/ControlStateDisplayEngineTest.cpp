// The divider's operating point, run by the engine library over ngspice from the deck body the
// control answers, handed back to the control and shown at the resistor pins.
#include <gtest/gtest.h>

#include <string>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/testing/ResultCircuits.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::automation::CallText;
using platform::automation::Variant;

TEST(ControlStateDisplayEngine, TheDividersOperatingPointShowsAtTheResistorPinsOnItsMiddleNet) {
  testing::QtApp();
  setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
  ASSERT_TRUE(App().InitInstance("/opt/zx"));
  auto ctrl = testing::ShownControl();
  ASSERT_NE(ctrl->ownDocument, nullptr);
  ctrl->ownDocument->BuildFromText(testing::DividerText());

  const std::int16_t calc = 1, virtAm = 0, format = 0, errors = 1, sub = 0, dc = 1, ac = 0;
  const std::string body = CallText(ctrl.get(), 158, calc, virtAm, format, errors, sub, dc, ac);
  const xspice::testing::AnalysisStream op = xspice::testing::RunFirstAnalysis(
      "divider\r\n" + body + ".op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(op.points.empty());
  ASSERT_TRUE(op.points.back().real.count("mid")) << body;
  const double mid = op.points.back().real.at("mid");
  EXPECT_NEAR(mid, 2.5, 1e-9) << body;

  // The host hands the node voltages back and asks for the voltage texts.
  for (const auto& [node, volts] : op.points.back().real) {
    std::vector<Variant> args{Variant(node), Variant(volts)};
    ASSERT_TRUE(ctrl->InvokeByName("SetNodeVoltage", args).ok()) << node;
  }
  std::vector<Variant> status;
  for (int k = 0; k < 8; ++k) status.emplace_back(static_cast<std::int16_t>(k == 3 ? 1 : 0));
  ASSERT_TRUE(ctrl->InvokeByName("SetAnalogDisplayStatus", status).ok());

  CCktDoc& doc = *ctrl->ownDocument;
  auto label = [&](const char* part, int pin) {
    const CLetter* l = doc.FindPartByRefName(part)->GetExtPin(pin)->nodeVoltageLabel;
    return l ? l->text : std::string("<none>");
  };
  EXPECT_EQ(label("R1", 1), "+2.50V");
  EXPECT_EQ(label("R2", 0), "+2.50V");
  EXPECT_EQ(label("R1", 0), "+5.00V");
  EXPECT_EQ(label("V1", 0), "+5.00V");
}

}  // namespace
}  // namespace skemora
