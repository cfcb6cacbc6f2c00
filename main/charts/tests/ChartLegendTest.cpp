// The legend of a chart: shown, it lists the active series in a box of its own beside the
// plotting rectangle, on the side it is aligned to, so that it covers no curve; hidden, it
// leaves the rectangle its whole room.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

class ChartLegendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->SetTitle("Zantrax");
    chart->BottomAxis()->SetMinMax(0, 3);
    chart->LeftAxis()->SetMinMax(0, 1);
    for (const char* title : {"v(in)", "v(out)", "i(r1)"}) {
      CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
      s->title = title;
      for (int i = 0; i <= 3; ++i) s->AddXY(i, i / 3.0);
    }
    chart->Series(2)->SetActive(false);
    chart->resize(600, 400);
    chart->show();
    QApplication::processEvents();
  }
  std::unique_ptr<CChart> chart;
};

TEST_F(ChartLegendTest, AShownLegendNamesTheActiveSeriesBesideThePlottingRectangle) {
  chart->Replot();
  const QRect whole = chart->PlotRect();
  EXPECT_TRUE(chart->LegendNames().empty()) << "hidden by default";
  EXPECT_TRUE(chart->LegendRect().isEmpty());
  struct Case {
    const char* side;
    Alignment alignment;
  };
  for (const Case& c : {Case{"right", Alignment::Right}, Case{"left", Alignment::Left},
                        Case{"top", Alignment::Top}, Case{"bottom", Alignment::Bottom}}) {
    SCOPED_TRACE(c.side);
    chart->legendVisible = true;
    chart->legendAlignment = c.alignment;
    chart->Replot();
    const QRect plot = chart->PlotRect();
    const QRect legend = chart->LegendRect();
    EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"v(in)", "v(out)"}));
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_FALSE(legend.intersects(plot)) << "the legend covers no curve";
    switch (c.alignment) {
      case Alignment::Right:
        EXPECT_GE(legend.left(), plot.right());
        break;
      case Alignment::Left:
        EXPECT_LE(legend.right(), plot.left());
        break;
      case Alignment::Top:
        EXPECT_LE(legend.bottom(), plot.top());
        break;
      default:
        EXPECT_GE(legend.top(), plot.bottom());
        break;
    }
    // A box of the legend's own size, about the middle of its side (centred with the axes'
    // labels and ticks).
    const bool across = c.alignment == Alignment::Top || c.alignment == Alignment::Bottom;
    if (across) {
      EXPECT_LT(legend.width(), plot.width() / 2);
      EXPECT_NEAR(legend.center().x(), plot.center().x(), plot.width() / 10);
    } else {
      EXPECT_LT(legend.height(), plot.height() / 2);
      EXPECT_NEAR(legend.center().y(), plot.center().y(), plot.height() / 10);
    }
  }
  chart->legendVisible = false;
  chart->Replot();
  EXPECT_EQ(chart->PlotRect(), whole) << "hidden again, it takes no room";
  EXPECT_TRUE(chart->LegendNames().empty());
}

// A graph titles its series after they are made and draws without a new layout: the legend
// lists and makes room for the title at the next drawing.
TEST_F(ChartLegendTest, ASeriesTitledAfterTheLayoutIsListedUnderItAtTheNextDrawing) {
  chart->legendVisible = true;
  chart->Replot();
  const int narrow = chart->LegendRect().width();
  chart->Series(0)->title = "v(in) of the first stage";
  chart->Series(2)->SetActive(true);
  chart->RequestRepaint();
  QApplication::processEvents();
  EXPECT_EQ(chart->LegendNames(),
            (std::vector<QString>{"v(in) of the first stage", "v(out)", "i(r1)"}));
  EXPECT_GT(chart->LegendRect().width(), narrow);
  EXPECT_FALSE(chart->LegendRect().intersects(chart->PlotRect()));
}

}  // namespace
}  // namespace zantrax::charts
