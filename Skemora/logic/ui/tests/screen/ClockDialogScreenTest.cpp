// "Clock Properties" on a real X display (a virtual one started by xvfb-run), opened by the Qt
// logic dialogs the control installs, grabbed from the screen while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ClockPropertiesDialog.h"
#include "skemora/LogicDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

TEST(ClockDialogOnScreen, TheFormIsDrawnWithItsNameAndTimes) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  QtLogicDialogs dialogs;
  bool grabbed = false, fieldsVisible = false;
  int dark = 0;
  std::string caption, name, period, width;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CClockPropertiesDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    caption = dialog->windowTitle().toStdString();
    name = dialog->NameEdit()->text().toStdString();
    period = dialog->PeriodEdit()->text().toStdString();
    width = dialog->PulseWidthEdit()->text().toStdString();
    fieldsVisible = dialog->NameEdit()->isVisible() && dialog->PeriodEdit()->isVisible() &&
                    dialog->PulseWidthEdit()->isVisible();
    dark = platform::testing::SaveScreenOfWindow(*dialog, "clock-properties.png", grabbed);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  ClockForm form;
  form.name = "C1";
  form.period = "100n";
  form.pulseWidth = "50n";
  EXPECT_FALSE(dialogs.EditClock(form));
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(fieldsVisible);
  EXPECT_EQ(caption, "Clock Properties");
  EXPECT_EQ(name, "C1");
  EXPECT_EQ(period, "100n");
  EXPECT_EQ(width, "50n");
  // The labels, the three texts and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
