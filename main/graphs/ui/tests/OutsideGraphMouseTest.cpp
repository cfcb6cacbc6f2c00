// The mouse on a shown graph window over plots rarely met: the follow cursor over values that
// are no number and over a plot of one point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <limits>

#include "GraphWindowFixture.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class OutsideGraphMouse : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    window->resize(803, 534);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  QWidget* Area() { return window->m_chart->PlotArea(); }
  QPoint PixelOf(double x, double y) {
    return {Bottom()->CalcPosValue(x), Left()->CalcPosValue(y)};
  }
  void Follow() {
    window->SelectSeries(Series("v(out)"));
    doc->m_mouseMode = static_cast<std::uint8_t>(GraphWindow::kFollowSelected);
    window->ClearMouseModes();
  }
};

// Beside a point without a value the follow cursor reads "Invalid", not a number made from it;
// past it, the line between two values; a plot of one point reads that point everywhere.
TEST_F(OutsideGraphMouse, TheFollowCursorReadsInvalidBesideAPointWithoutAValue) {
  Load({0, 1, 2, 3}, {1, kNaN, 2, 3});
  Bottom()->SetMinMax(0, 3);
  Left()->SetMinMax(0, 4);
  window->m_chart->Replot();
  Follow();
  struct Case {
    double x;
    const char* panel;
  };
  for (const Case& c : {Case{0.5, "Invalid"}, Case{1.5, "Invalid"}, Case{2.5, "2.500"}}) {
    SCOPED_TRACE(c.x);
    QTest::mouseMove(Area(), PixelOf(c.x, 1));
    EXPECT_EQ(window->StatusBar1->PanelText(1).toStdString(), c.panel);
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
}

TEST_F(OutsideGraphMouse, TheFollowCursorOnAPlotOfOnePointReadsThatPoint) {
  Load({1e-3}, {0.75});
  Bottom()->SetMinMax(0, 2e-3);
  Left()->SetMinMax(0, 1);
  window->m_chart->Replot();
  Follow();
  for (double x : {0.2e-3, 1e-3, 1.8e-3}) {
    QTest::mouseMove(Area(), PixelOf(x, 0.5));
    EXPECT_EQ(window->StatusBar1->PanelText(1).toStdString(), "750.000m") << x;
  }
}

// A caliper grabbed and dragged off the chart, beyond the window on either side: it stops at
// the axis's end, its read-out says where, and it can be grabbed there again.
TEST_F(OutsideGraphMouse, ACaliperDraggedOffTheChartStopsAtTheAxisEnd) {
  Load({0, 1, 2, 3}, {1, 2, 2, 3});
  Bottom()->automatic = Left()->automatic = false;
  Bottom()->SetMinMax(0, 3);
  Left()->SetMinMax(0, 4);
  window->m_chart->Replot();
  zantrax::charts::CCursorTool& caliper = window->ChartToolXCursor1;
  caliper.active = true;
  caliper.SetXValue(1.5);
  window->m_chart->Replot();
  struct Case {
    int x;
    double end;
  };
  for (const Case& c : {Case{5000, 3.0}, Case{-5000, 0.0}}) {
    SCOPED_TRACE(c.x);
    const QPoint grab = PixelOf(caliper.XValue(), 2);
    QTest::mousePress(Area(), Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(c.x, grab.y()),
                     Area()->mapToGlobal(QPointF(c.x, grab.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, QPoint(c.x, grab.y()));
    EXPECT_NEAR(caliper.XValue(), c.end, 0.02);
    EXPECT_GE(caliper.XValue(), Bottom()->Minimum());
    EXPECT_LE(caliper.XValue(), Bottom()->Maximum());
    const std::string shown = window->StatusBar1->PanelText(3).toStdString();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find("inf"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace zxtest
