// "Bus Connections" on a real X display (a virtual one started by xvfb-run) over a bus of five
// pins, opened by the Qt logic dialogs the control installs, grabbed while it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BusConnectionsDialog.h"
#include "skemora/LogicDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

// Opens the bus form modally on an X display and, from a zero timer queued before the call, reads
// its rows, saves a screen grab and presses Cancel, which lets the call return. Results travel
// through locals captured by reference and are checked afterwards. A missing DISPLAY fails the
// test, while ZX_SCREEN_NO_XVFB skips it.
TEST(BusConnectionsOnScreen, TheFourPinRowsAreDrawnWithTheirLists) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // Another Qt platform, such as offscreen, would leave nothing on the X screen to grab.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  QtLogicDialogs dialogs;
  BusConnectionsForm form;
  form.groupTexts = {"0:1", "2:3", "4", "5:7"};
  form.autoDistribute = false;
  bool grabbed = false;
  int rows = 0, dark = 0;
  std::vector<std::string> shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CBusConnectionsDlg*>(QApplication::activeModalWidget());
    // Without the dialog, grabbed stays false and rows stays 0, so the checks below fail.
    if (!dialog) return;
    dialog->move(20, 20);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // An exposed window may not be fully painted yet, so the grab waits a little longer.
    QTest::qWait(300);
    rows = static_cast<int>(dialog->Edits().size());
    for (QLineEdit* edit : dialog->Edits()) {
      EXPECT_TRUE(edit->isVisible());
      shown.push_back(edit->text().toStdString());
    }
    EXPECT_TRUE(dialog->AutoDistribute()->isVisible());
    dark = platform::testing::SaveScreenOfWindow(*dialog, "bus-connections.png", grabbed);
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  // Cancel gives an empty optional.
  EXPECT_FALSE(dialogs.EditBusConnections(form).has_value());
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(shown, form.groupTexts);
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace skemora
