// Charts as graphs with digital traces lay them out: a vertical axis moved into a band of the
// plotting height keeps the room its labels and title take beside the plotting rectangle.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <memory>
#include <string>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartFile.h"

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

// The band of an axis goes into its chart file line and comes back; a line without one (files
// written before) spans the whole height, and a band no axis can take fails the file.
TEST(OutsideChart, AnAxisBandIsKeptInTheChartFile) {
  ChartFileContent c;
  c.axes.push_back({2, -1, 1, false, false, "v", true, 0, 70});
  c.axes.push_back({6, 0, 1, false, false, "q0", false, 75, 87.5});
  c.axes.push_back({0, 0, 1, false, false, "", true});
  const std::string text = WriteChartFile(c);
  EXPECT_NE(text.find("axis 6 0 1 0 0 0 band 75 87.5 \"q0\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("axis 0 0 1 0 0 1 \"\"\n"), std::string::npos) << text;
  const std::optional<ChartFileContent> back = ReadChartFile(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  EXPECT_EQ(WriteChartFile(*back), text);
  for (const char* band :
       {"band 70 10 ", "band -5 50 ", "band 0 101 ", "band nan 50 ", "band 5 ", "band "}) {
    SCOPED_TRACE(band);
    std::string damaged = text;
    damaged.replace(damaged.find("band 75 87.5 "), 13, band);
    EXPECT_FALSE(ReadChartFile(damaged).has_value());
  }
}

}  // namespace
}  // namespace zantrax::charts
