// The plots editor's "PlotList" page on a real X display beside the graph of a swept RC
// low-pass (R1 1k, 2k, 3k on ngspice): the family "v(out)[*]" offered in "Source Signals" and
// its three curves drawn, grabbed from the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "PlotFamilySupport.h"
#include "ScreenGrab.h"

namespace zxtest {
namespace {

class PlotFamiliesOnScreen : public PlotFamilyRuns {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "run this program through ctest (xvfb-run -a)";
    PlotFamilyRuns::SetUp();
  }
};

TEST_F(PlotFamiliesOnScreen, TheSourceListOffersTheFamilyBesideItsThreeCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  form->resize(1200, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  zantrax::TEditPlotsForm* editor = OpenPlotList();
  ASSERT_NE(editor, nullptr);
  Check(editor->CheckBoxGroupSignals);
  ASSERT_EQ(FamilySeries().size(), 3u);
  Select(editor->ListBoxSourceSignals, "v(out)[*]");
  QTest::qWait(100);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {editor->PageControlGraphSetup, window});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "plot-list-family.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  EXPECT_GT(ColourCount(AreaOf(grab, editor->ListBoxSourceSignals, screen)), 2);
  EXPECT_GT(ColourCount(AreaOf(grab, window->CurrentChart()->PlotArea(), screen)), 4)
      << "the three curves in their colours";
}

// The sweep's graph shows its legend beside the curves, each entry named by its signal and the
// value R1 had in its run.
TEST_F(PlotFamiliesOnScreen, TheLegendNamesEachCurveByTheValueOfR1InItsRun) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  form->resize(1200, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  zantrax::charts::CChart* chart = window->CurrentChart();
  chart->legendVisible = true;
  chart->Replot();
  QTest::qWait(200);
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {window});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "sweep-legend.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  std::vector<std::string> entries;
  for (const QString& n : chart->LegendNames()) entries.push_back(n.toStdString());
  for (const char* value : {"1k", "2k", "3k"})
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::string("v(out) R1=") + value),
              entries.end())
        << value << " in " << ::testing::PrintToString(entries);
  const QRect legend = chart->LegendRect();
  ASSERT_FALSE(legend.isEmpty()) << "no legend shown";
  const QPoint at = chart->PlotArea()->mapTo(window, legend.topLeft());
  EXPECT_GT(ColourCount(AreaOf(grab, window, screen).copy(QRect(at, legend.size()))), 3)
      << "the legend's entries are drawn";
}

}  // namespace
}  // namespace zxtest
