// The schematic visualisation dialog on a real X display (a virtual one started by xvfb-run):
// widened on its voltage page with node voltages shown, grabbed from the screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/instrument_views/schematicVis.h"

namespace zxtest {
namespace {

// Loads the dialog on its own with voltage display on, opens its voltage options by a click and
// compares the settings area on the screen pixel by pixel with the widget's own drawing. The
// environment checks come before QtApp(), so without a display the test ends before Qt is used.
TEST(SchematicVisOnScreen, TheVoltagePageShowsBesideTheSwitches) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  zantrax::TFormSchematicVis dialog;
  zantrax::DisplayOptionControls controls;
  controls.showVoltage = true;
  controls.showMeterText = true;
  controls.samplePeriod = 1e-4;
  // Loaded before show(), so the dialog first appears with these options already in it.
  dialog.Load(controls);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::mouseClick(dialog.ButtonVoltOptions, Qt::LeftButton);
  EXPECT_EQ(dialog.size(), QSize(460, 450));

  QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {dialog.ctlShowVoltage, dialog.PageControlSettings});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "schematic-visualizations.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_TRUE(dialog.ctlVoltageLog->isEnabled());
  const QImage area = AreaOf(grab, dialog.PageControlSettings, screen);
  EXPECT_EQ(area, Drawn(dialog.PageControlSettings));
  // Equality alone would also hold for a page drawn blank in both places; more than four colours
  // rules that out.
  EXPECT_GT(ColourCount(area), 4);
}

}  // namespace
}  // namespace zxtest
