// "Switch Properties" with its controlling part list and four model values, on a real X
// display (a virtual one started by xvfb-run), grabbed whole and compared with the model
// group's own rendering.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/SwitchDialogs.h"

namespace skemora {
namespace {

using platform::testing::ScreenFolder;

bool Drawn(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; y += 2)
    for (int x = 0; x < image.width() && colours.size() < 3; x += 2)
      colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours.size() > 1;
}

TEST(SwitchDialogOnScreen, TheVoltageSwitchDialogIsDrawn) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  platform::testing::WidgetApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  SwitchEdit edit;
  edit.title = "S1";
  edit.mode = SwitchEdit::kAcrossPart;
  edit.controller = "R1";
  edit.parts = {"R1", "C1", "L1"};
  edit.nodes = {"in", "out"};
  edit.userCount = 2;
  edit.model.present = true;
  const char* texts[4] = {"1", "1Meg", "2.5", "0.1"};
  for (int i = 0; i < 4; ++i) edit.model.texts[i] = texts[i];
  CSwitchDlg dialog(edit);
  dialog.move(20, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = screen->grabWindow(0);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "switch-properties.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_EQ(dialog.ControlPartBox()->count(), 3);
  EXPECT_TRUE(dialog.ControlPartBox()->isEnabled());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.ModelValueEdit(i)->text(), texts[i]);
  QGroupBox* group = dialog.ModelGroup();
  const QRect onScreen(group->mapToGlobal(QPoint(0, 0)), group->size());
  const QImage seen = grab.toImage().copy(onScreen).convertToFormat(QImage::Format_RGB32);
  const QImage own = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(Drawn(seen));
  EXPECT_EQ(seen.size(), own.size());
  EXPECT_TRUE(seen == own);
}

}  // namespace
}  // namespace skemora
