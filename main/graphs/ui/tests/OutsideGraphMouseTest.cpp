// The mouse on a shown graph window over plots rarely met: the follow cursor over values that
// are no number and over a plot of one point.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zxtest
