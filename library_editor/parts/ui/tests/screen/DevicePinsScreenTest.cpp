// "Set up Device Pins" in its device form on a real X display (a virtual one started by
// xvfb-run), over a part with a sub-part that the started library editor restores from a copy
// of the starter database with the test's own rows: the screen grabbed while the dialog is up
// shows the three lists written and both symbols drawn inside their frames.
//
// With ZX_SCREEN_WALK set the dialog stays up for a person to use (on their DISPLAY), and the
// part pins it hands back are printed when it closes.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cstdlib>
#include <iostream>

#include "../DevicePinsFixture.h"
#include "platform/QtMessageSink.h"

namespace kettrin_test::device_pins_test {
namespace {

bool Walking() { return std::getenv("ZX_SCREEN_WALK") != nullptr; }

class DevicePinsOnScreen : public DevicePinsTest {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    static platform::QtMessageSink boxes;
    if (Walking()) platform::SetMessageSink(&boxes);
    DevicePinsTest::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  }
};

QRect OnScreen(const QWidget* widget, const QScreen* screen) {
  return {widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(), widget->size()};
}

TEST_F(DevicePinsOnScreen, TheDeviceFormShowsItsListsAndBothPictures) {
  const auto part = Restored("QUAD_T");
  const auto* package = dynamic_cast<const skemora::CPackage*>(part->GetPackage());
  ASSERT_NE(package, nullptr);
  CDevicePinsDlg dialog(CDevicePinsDlg::Form::Device,
                        std::unique_ptr<CPartTemplate>(static_cast<CPartTemplate*>(part->Clone())),
                        app->MainWindow());
  dialog.SetPadCount(package->m_nPins);
  dialog.SetPartsPerPackage(part->partsPerPackage);
  dialog.SetPackageName(part->packageName);
  QImage image;
  QRect lists[3], frames[2];
  if (!Walking())
    QTimer::singleShot(0, [&] {
      dialog.move(20, 20);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      QTest::qWait(300);
      bool saved = false;
      platform::testing::SaveScreenOfWindow(dialog, "set-up-device-pins-definition.png", saved);
      EXPECT_TRUE(saved);
      QScreen* screen = dialog.screen();
      image = screen->grabWindow(0).toImage();
      int k = 0;
      for (int id : {CDevicePinsDlg::kSymbolPinList, CDevicePinsDlg::kPadList, CDevicePinsDlg::kConnectionList})
        lists[k++] = OnScreen(dialog.findChild<QWidget*>(QString::number(id)), screen);
      k = 0;
      for (int id : {CDevicePinsDlg::kSymbolFrame, CDevicePinsDlg::kPackageFrame})
        frames[k++] = OnScreen(dialog.findChild<QWidget*>(QString::number(id)), screen).adjusted(6, 6, -6, -6);
      dialog.reject();
    });
  const int result = dialog.exec();
  if (Walking()) {
    std::cout << "result " << result << "\n";
    for (const Pin& p : PinsOf(dialog.Working()))
      std::cout << "part pin " << p.symbolPin << " group " << p.group << " pad " << p.pad << " name " << p.name
                << "\n";
    GTEST_SKIP() << "walked";
  }
  ASSERT_FALSE(image.isNull());
  for (const QRect& list : lists) EXPECT_GT(platform::testing::DarkPixels(image, list), 30);
  for (const QRect& frame : frames) EXPECT_GT(platform::testing::DarkPixels(image, frame), 20);
}

}  // namespace
}  // namespace kettrin_test::device_pins_test
