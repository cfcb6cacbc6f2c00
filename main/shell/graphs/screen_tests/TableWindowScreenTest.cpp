// A table window on a real X display (a virtual one started by xvfb-run): an RC charging
// transient's table with its heading line and index column, grabbed from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

TEST(TableWindowOnScreen, ATransientTableShowsItsHeadingsAndValues) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  // v(out) of 1 k and 1 uF charging from a 1 V step, over 3 ms.
  auto* doc = new zantrax::CGraphDoc;
  doc->SetGraphType(zantrax::CGraphDoc::kTable);
  doc->SetTitle("RC-Transient-1-Table");
  auto* time = new zantrax::TQVSignal("time", "time");
  auto* v = new zantrax::TQVSignal("v(out)", "v(out)");
  for (int i = 0; i <= 300; ++i) {
    const double t = i * 1e-5;
    time->AddReal(t);
    v->AddReal(1.0 - std::exp(-t / 1e-3));
  }
  time->SetXAxis(true);
  time->IsPrimitive = v->IsPrimitive = 1;
  v->SetIndexSignal(time);
  v->indexname = "time";
  doc->AddSignal(time, "time");
  doc->AddSignal(v, "v(out)");
  auto* window = new zantrax::TableWindow;
  window->SetDocument(doc);
  doc->SetTableForm(window);
  doc->SetForm(window);
  window->setWindowTitle("RC-Transient-1-Table");
  window->resize(420, 320);
  window->FillGrid();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(200);

  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {window->m_ctrl->viewport()});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "table-window.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The grid's area shows what the grid draws: texts (dark pixels) in the heading line and
  // in the value lines below it.
  const QImage area = AreaOf(grab, window->m_ctrl->viewport(), screen);
  EXPECT_EQ(area, Drawn(window->m_ctrl->viewport())) << "see " << png;
  const int rowHeight = window->m_ctrl->rowHeight(0);
  ASSERT_GT(rowHeight, 4);
  auto darkIn = [&](int top, int bottom) {
    int dark = 0;
    for (int y = std::max(0, top); y < std::min(area.height(), bottom); ++y)
      for (int x = 0; x < area.width(); ++x) {
        const QRgb p = area.pixel(x, y);
        if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ++dark;
      }
    return dark;
  };
  EXPECT_GT(darkIn(0, rowHeight), 20) << "the heading line; see " << png;
  EXPECT_GT(darkIn(rowHeight, 6 * rowHeight), 100) << "the value lines; see " << png;
  EXPECT_EQ(window->CellAt(0, 1), "v(out)");
  EXPECT_EQ(window->CellAt(2, 0), "+10.000u");

  delete window;  // takes its document with it
}

}  // namespace
}  // namespace zxtest
