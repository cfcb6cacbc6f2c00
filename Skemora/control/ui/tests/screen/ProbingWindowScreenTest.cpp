// The probing window of the control as shipped on a real X display (a virtual one started by
// xvfb-run): X1, a subcircuit part holding an SR latch, opened for probing while its circuit
// runs; the window "X1 (probing)" is grabbed with the inner circuit's two gates and wires, the
// ports' values and the gates' pin states of the run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <cstdlib>

#include "SubcircuitLatchFixture.h"
#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

class ProbingWindowOnScreen : public ProbingFixture {};

TEST_F(ProbingWindowOnScreen, TheWindowShowsTheInnerGatesAndTheirWiresDuringTheRun) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  Ports one = MakeProbedCircuit(dir + "/latch.ckt");
  ASSERT_NE(x, nullptr);
  Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
  doc->m_stepInterval.SetInteger(1000);
  // The wires show their levels in colour and the gates' pins their states as texts.
  Call("SetDigitalDisplayStatus", {Variant(std::int16_t{1}), Variant(std::int16_t{1})});
  Call("SetShowNodeVoltageText", {Variant(std::int16_t{1})});
  platform::testing::Messages().Clear();
  ExpandForProbing();
  CChildFrame* probing = FrameTitled("X1 (probing)");
  ASSERT_NE(probing, nullptr);
  auto* inner = qobject_cast<CCircuitView*>(probing->GetView());
  ASSERT_NE(inner, nullptr);
  // Set, then reset: Q low and QN high on the inner wires.
  Step(one, 0, 1);
  Step(one, 1, 0);
  inner->SetZoom(0.25);
  inner->ScrollToPosition(0, 0);
  probing->move(40, 40);
  probing->resize(720, 480);
  probing->raise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(probing));
  QTest::qWait(300);
  bool grabbed = false;
  const int dark = platform::testing::SaveScreenOfWindow(*probing, "probing-window.png", grabbed);
  EXPECT_TRUE(grabbed);
  EXPECT_GT(dark, 200);
  EXPECT_EQ(probing->windowTitle(), "X1 (probing)");
}

}  // namespace
}  // namespace skemora
