// "Edit Triggering Parameters" on a real X display (a virtual one started by xvfb-run), opened
// by the Qt logic dialogs the control installs, grabbed from the screen while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/LogicDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

TEST(PulseWidthDialogOnScreen, TheFormIsDrawnWithItsWidth) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  QtLogicDialogs dialogs;
  bool grabbed = false;
  int dark = 0;
  std::string shown, label;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CPulseWidthDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    shown = dialog->WidthEdit()->text().toStdString();
    label = dialog->Label()->text().toStdString();
    dark = platform::testing::SaveScreenOfWindow(*dialog, "pulse-width.png", grabbed);
    EXPECT_TRUE(dialog->Buttons()->button(QDialogButtonBox::Ok)->isVisible());
    EXPECT_TRUE(dialog->Buttons()->button(QDialogButtonBox::Cancel)->isVisible());
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_FALSE(dialogs.EditPulseWidth("100ns").has_value());
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(shown, "100ns");
  EXPECT_EQ(label, "Actual Pulse Width");
  // The label, the edit's text and the buttons leave dark pixels inside the frame.
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
