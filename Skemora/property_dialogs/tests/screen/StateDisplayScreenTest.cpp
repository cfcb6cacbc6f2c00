// "Circuit State Display Options" on a real X display (a virtual one started by xvfb-run),
// grabbed whole from the screen; its three scaling groups are compared with their own
// rendering.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPixmap>

#include "ScreenSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/StateDisplayForms.h"

namespace skemora {
namespace {

TEST(StateDisplayOnScreen, TheThreeScalingGroupsAreShownAsTheyDrawThemselves) {
  ASSERT_ON_X_DISPLAY();
  StateDisplayOptions options;
  options.voltageRange = kRangeFixed;
  options.fixedVoltageMax = "5m";
  options.logArrowSize = true;
  CCircuitStateDisplayDlg dialog(options, false);
  ASSERT_TRUE(screentest::ShowPainted(dialog));
  const QPixmap grab = screentest::GrabAndKeep(dialog, "circuit-state-display.png");
  ASSERT_FALSE(grab.isNull());
  for (QGroupBox* group : {dialog.VoltageGroup(), dialog.CurrentGroup(), dialog.PowerGroup()}) {
    screentest::ExpectShownAsOwn(grab, group, true);
    EXPECT_FALSE(platform::testing::OneColour(group->grab().toImage()))
        << group->title().toStdString();
  }
}

}  // namespace
}  // namespace skemora
