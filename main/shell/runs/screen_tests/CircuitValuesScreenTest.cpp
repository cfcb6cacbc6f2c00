// The circuit values panel on a real X display (a virtual one started by xvfb-run): the rows a
// project lists, its radio buttons and the value editor, grabbed from the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include "CircuitValuesForm.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"

namespace zxtest {
namespace {

TEST(CircuitValuesOnScreen, ThreeListedRowsShowInAGridOfTheirHeight) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  zantrax::TFormParameters panel;
  panel.resize(260, 260);
  // The rows as a fill of mode All lists them.
  zantrax::ValuesGrid& grid = panel.StringGrid1();
  const char* rows[][2] = {{"R1.resistance", "1k"}, {"C1.capacitance", "1u"}, {"gain", "3"}};
  grid.SetRowCount(3);
  for (int r = 0; r < 3; ++r) {
    grid.SetCell(0, r, rows[r][0]);
    grid.SetCell(1, r, rows[r][1]);
  }
  grid.SetHeight(3 * 20 + 2);
  panel.showAll()->setChecked(true);
  panel.SetParamNameText("R1.resistance");
  panel.StringGrid1SelectCell(1, 0);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

  QScreen* screen = panel.screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {panel.grid(), panel.editValue()});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "circuit-values.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_EQ(panel.grid()->height(), 62);
  EXPECT_EQ(panel.editValue()->text(), "1k");
  // The grid's area on the screen is what it draws: its rows' texts, not an empty box.
  const QImage area = AreaOf(grab, panel.grid(), screen);
  EXPECT_EQ(area, Drawn(panel.grid()));
  EXPECT_GT(ColourCount(area), 4);
}

}  // namespace
}  // namespace zxtest
