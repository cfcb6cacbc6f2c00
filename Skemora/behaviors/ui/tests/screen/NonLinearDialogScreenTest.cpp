// "Non-linear Properties" of a conductor on a real X display (a virtual one started by
// xvfb-run), grabbed from the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/DeviceDialogWidgets.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

TEST(NonLinearDialogOnScreen, TheConductorsDialogIsDrawn) {
  // Only the variable's presence counts; even an empty value skips the test.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  // Under another Qt platform plugin the dialog would not be on the X screen that is grabbed
  // below.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  NonLinearEdit edit;
  edit.kind = NonLinearKindOf(64);
  edit.refName = "R7";
  edit.above = "5.000000";
  edit.below = "-5.000000";
  edit.cubicSpline = false;
  edit.dataText = "0 0\n1m 1\n2m 3";
  CNonLinearPropertiesDlg dialog(edit);
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Exposed does not yet mean painted; the wait keeps events running so the contents reach the
  // screen before the grab.
  QTest::qWait(300);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  // Window id 0 grabs the whole screen, so the dialog has to be cut out of it afterwards.
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "non-linear-properties.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The dialog's labels and edits leave dark pixels inside its frame.
  const QRect frame = dialog.frameGeometry().intersected(screen->geometry());
  // The frame was clipped to the screen, since copying beyond the image would add pixels that were
  // never grabbed.
  const QImage area = grab.toImage().copy(frame);
  int dark = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (qGray(area.pixel(x, y)) < 100) ++dark;
  // A blank light window counts close to 0; at least 201 pixels with a grey value below 100 are
  // needed to pass.
  EXPECT_GT(dark, 200);
}

}  // namespace
}  // namespace skemora
