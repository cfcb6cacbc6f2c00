// Charts as graphs with digital traces lay them out: a vertical axis moved into a band of the
// plotting height keeps the room its labels and title take beside the plotting rectangle.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

// The leftmost column of the image, left of the plotting rectangle, that is not the chart's
// colour: where the left axis's labels begin.
int FirstInkColumn(const QImage& image, const QRect& plot, const QColor& background) {
  for (int x = 0; x < plot.left(); ++x)
    for (int y = plot.top(); y <= plot.bottom(); ++y)
      if (image.pixelColor(x, y) != background) return x;
  return plot.left();
}

TEST(OutsideChart, AnAxisInABandKeepsTheRoomOfItsLabels) {
  platform::testing::WidgetApp();
  for (const bool rightSide : {false, true}) {
    SCOPED_TRACE(rightSide);
    auto chart = std::make_unique<CChart>();
    chart->SetTitle("bands");
    chart->marginLeft = chart->marginRight = 5;
    CChartAxis* axis = rightSide ? chart->RightAxis() : chart->LeftAxis();
    axis->visible = true;
    axis->SetMinMax(-12345.5, 12345.5);
    axis->titleCaption = "volts";
    chart->BottomAxis()->SetMinMax(0, 1);
    CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
    s->SetAxes(nullptr, axis);
    s->AddXY(0, 0);
    s->AddXY(1, 1);
    chart->RenderImage(800, 600);
    const QRect whole = chart->PlotRect();
    // The axis in the upper 70 %, as digital traces below the analog plots place it.
    axis->SetBand(0, 70);
    const QImage image = chart->RenderImage(800, 600);
    const QRect banded = chart->PlotRect();
    if (rightSide) {
      EXPECT_LE(banded.right(), whole.right() + 3);
    } else {
      EXPECT_GE(banded.left(), whole.left() - 3);
      EXPECT_GT(FirstInkColumn(image, banded, chart->color), 0) << "no label is cut off";
    }
  }
}

}  // namespace
}  // namespace zantrax::charts
