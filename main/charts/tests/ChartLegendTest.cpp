// The legend of a chart: shown, it lists the active series in a box of its own beside the
// plotting rectangle, on the side it is aligned to, so that it covers no curve; hidden, it
// leaves the rectangle its whole room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <qcustomplot.h>
#include <set>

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

// Forty names (a series of twenty runs of two signals) beside the chart: each name keeps its
// full size, in as many columns as the height needs, the box inside the chart and within a
// third of its width; names past what fits there are left out from the last on, and a chart
// tall enough lists them all in one column again.
TEST_F(ChartLegendTest, NamesTooManyForOneColumnGoOnInTheNextAtTheirFullSize) {
  for (int run = 0; run < 20; ++run)
    for (const char* signal : {"v(out)", "v(in)"}) {
      CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
      s->title = QString("%1[%2]").arg(signal).arg(run);
      for (int i = 0; i <= 3; ++i) s->AddXY(i, run / 20.0 + i / 60.0);
    }
  chart->legendVisible = true;
  struct Case {
    int height;
    std::size_t leastColumns, mostColumns;
    bool all;
  };
  for (const Case& c : {Case{560, 2, 99, true}, Case{1400, 1, 1, true}, Case{160, 1, 99, false}}) {
    SCOPED_TRACE(c.height);
    chart->resize(900, c.height);
    QApplication::processEvents();
    chart->Replot();
    chart->Replot();
    const std::vector<QString> names = chart->LegendNames();
    if (c.all) {
      EXPECT_EQ(names.size(), 42u);
    } else {
      ASSERT_GT(names.size(), 2u);
      EXPECT_LT(names.size(), 42u);
      EXPECT_EQ(names[0], "v(in)");
      EXPECT_EQ(names[2], "v(out)[0]") << "the first names stay";
    }
    QCPLegend* legend = chart->Plot()->legend;
    std::set<int> columns;
    // The last column's cells below its names are empty.
    for (int i = 0; i < legend->itemCount(); ++i) {
      const QCPLayoutElement* item = legend->item(i);
      if (!item) continue;
      EXPECT_GE(item->outerRect().height(), item->minimumOuterSizeHint().height()) << i;
      EXPECT_GE(item->outerRect().width(), item->minimumOuterSizeHint().width()) << i;
      columns.insert(item->outerRect().left());
    }
    EXPECT_GE(columns.size(), c.leastColumns);
    EXPECT_LE(columns.size(), c.mostColumns);
    const QRect box = chart->LegendRect();
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), chart->height());
    EXPECT_LE(box.width(), chart->width() / 3 + 2);
    EXPECT_FALSE(box.intersects(chart->PlotRect()));
  }
}


// Dark pixels inside a box, its frame left out.
int DarkPixelsInside(const QImage& image, const QRect& box) {
  int dark = 0;
  for (int y = box.top() + 2; y <= box.bottom() - 2; ++y)
    for (int x = box.left() + 2; x <= box.right() - 2; ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return dark;
}

// With check boxes the legend lists the inactive series too, each name after a box ticked as
// its series is active; a press on an entry switches that series and is no click on the chart.
TEST_F(ChartLegendTest, ACheckBoxEntrySwitchesItsSeriesAndListsItWhileHidden) {
  chart->legendVisible = true;
  chart->Replot();
  EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"v(in)", "v(out)"}));
  EXPECT_TRUE(chart->LegendCheckBox(0).isEmpty()) << "no boxes unless asked for";
  EXPECT_EQ(chart->LegendSeriesAt(chart->LegendRect().center()), nullptr);
  const int plainWidth = chart->LegendRect().width();

  chart->legendCheckBoxes = true;
  chart->Replot();
  ASSERT_EQ(chart->LegendNames(), (std::vector<QString>{"v(in)", "v(out)", "i(r1)"}));
  EXPECT_GT(chart->LegendRect().width(), plainWidth) << "room for the boxes";
  int switched = 0, clicks = 0;
  CChartSeriesQt* told = nullptr;
  chart->onLegendCheck = [&](CChartSeriesQt& s) {
    ++switched;
    told = &s;
  };
  chart->onClick = [&](QMouseEvent*) { ++clicks; };
  const QImage before = chart->PlotArea()->grab().toImage();
  struct Case {
    int entry;
    bool ticked;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    const QRect box = chart->LegendCheckBox(c.entry);
    ASSERT_FALSE(box.isEmpty()) << c.entry;
    EXPECT_TRUE(chart->LegendRect().contains(box)) << c.entry;
    EXPECT_EQ(DarkPixelsInside(before, box) > 0, c.ticked) << c.entry;
  }

  const QRect box = chart->LegendCheckBox(2);
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, box.center());
  QApplication::processEvents();
  EXPECT_TRUE(chart->Series(2)->Active());
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(told, chart->Series(2));
  EXPECT_EQ(clicks, 0) << "the switch is no click on the chart";
  EXPECT_GT(DarkPixelsInside(chart->PlotArea()->grab().toImage(), chart->LegendCheckBox(2)), 0);

  // The name switches it too; hidden, the series stays listed.
  const QRect entry = chart->Plot()->legend->item(0)->rect();
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, QPoint(entry.right() - 3, entry.center().y()));
  QApplication::processEvents();
  EXPECT_FALSE(chart->Series(0)->Active());
  EXPECT_EQ(switched, 2);
  EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"v(in)", "v(out)", "i(r1)"}));
  EXPECT_EQ(DarkPixelsInside(chart->PlotArea()->grab().toImage(), chart->LegendCheckBox(0)), 0);

  // A removed series leaves the legend, hidden or not.
  CChartSeriesQt* extra = chart->AddSeries(CChartSeriesQt::Kind::Line);
  extra->title = "v(x)";
  extra->AddXY(0, 0);
  extra->SetActive(false);
  chart->Replot();
  ASSERT_EQ(chart->LegendNames().back(), "v(x)");
  chart->RemoveSeries(extra);
  chart->Replot();
  EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"v(in)", "v(out)", "i(r1)"}));

  // Without boxes the hidden series leaves the legend and a press there switches nothing.
  chart->legendCheckBoxes = false;
  chart->Replot();
  EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"v(out)", "i(r1)"}));
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, chart->LegendRect().center());
  QApplication::processEvents();
  EXPECT_EQ(switched, 2);
  EXPECT_TRUE(chart->Series(1)->Active());
  EXPECT_TRUE(chart->Series(2)->Active());
}


// Pixels of that colour inside a box.
int PixelsOf(const QImage& image, const QRect& box, QColor colour) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// Pixels that are not grey (a coloured name, smoothed into the white), inside a box.
int ColouredPixels(const QImage& image, const QRect& box) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40) ++n;
    }
  return n;
}

// The stored legend look is what the legend draws: the order, the names' colour, the spacing of
// the lines and the colour marks (shown, wide, square or continuous).
TEST_F(ChartLegendTest, TheLegendLookIsDrawn) {
  chart->Series(2)->SetActive(true);
  const QColor colours[] = {QColor(0, 0, 255), QColor(0, 160, 0), QColor(200, 0, 200)};
  for (int i = 0; i < 3; ++i) chart->Series(i)->SetColor(charts::FromQColor(colours[i]));
  chart->legendVisible = true;
  auto draw = [&] {
    chart->Replot();
    return chart->PlotArea()->grab().toImage();
  };
  draw();
  const QRect plainRect = chart->LegendRect();
  const QRect plainMark = chart->LegendMark(0);
  ASSERT_FALSE(plainMark.isEmpty());
  EXPECT_TRUE(chart->LegendRect().contains(plainMark));

  chart->legendLook.inverted = true;
  draw();
  EXPECT_EQ(chart->LegendNames(), (std::vector<QString>{"i(r1)", "v(out)", "v(in)"}));
  chart->legendLook.inverted = false;

  // The name in its series' colour: many more pixels of it right of the mark.
  QImage image = draw();
  auto nameArea = [&](int entry) {
    const QRect r = chart->Plot()->legend->item(entry)->rect();
    return QRect(chart->LegendMark(entry).right() + 3, r.top(), r.right() - chart->LegendMark(entry).right() - 3, r.height());
  };
  EXPECT_EQ(ColouredPixels(image, nameArea(1)), 0) << "black names";
  chart->legendLook.fontSeriesColor = true;
  image = draw();
  EXPECT_GT(ColouredPixels(image, nameArea(1)), 10);
  chart->legendLook.fontSeriesColor = false;

  chart->legendLook.symbolWidth = plainMark.width() + 30;
  draw();
  EXPECT_EQ(chart->LegendMark(0).width(), plainMark.width() + 30);
  EXPECT_EQ(chart->LegendRect().width(), plainRect.width() + 30);

  chart->legendLook.symbolSquared = true;
  image = draw();
  EXPECT_EQ(chart->LegendMark(0).width(), chart->LegendMark(0).height());
  EXPECT_GE(PixelsOf(image, chart->LegendMark(0), colours[0]),
            chart->LegendMark(0).width() * chart->LegendMark(0).height() / 2)
      << "a filled square";
  chart->legendLook.symbolSquared = false;

  chart->legendLook.symbolContinuous = true;
  draw();
  EXPECT_EQ(chart->LegendMark(0).bottom() + 1, chart->LegendMark(1).top()) << "one band";
  chart->legendLook.symbolContinuous = false;

  chart->legendLook.vertSpacing = 10;
  draw();
  EXPECT_EQ(chart->LegendRect().height(), plainRect.height() + 2 * 10);
  chart->legendLook.vertSpacing = 0;

  chart->legendLook.symbolVisible = false;
  image = draw();
  EXPECT_TRUE(chart->LegendMark(0).isEmpty());
  EXPECT_LT(chart->LegendRect().width(), plainRect.width() + 30 - chart->legendLook.symbolWidth + 2);
  EXPECT_EQ(PixelsOf(image, chart->LegendRect(), colours[0]), 0) << "no mark drawn";
}


// The last values style names each series' last point: its value, its percent of the
// series' total or its x, placed by the text style; the other styles keep the titles.
TEST_F(ChartLegendTest, TheLastValuesStyleShowsEachSeriesLastPointAsTheTextStyleSays) {
  // v(in) runs 0, 1/3, 2/3, 1 over x 0..3: last value 1 of a total of 2 (50 %) at x 3.
  chart->legendVisible = true;
  chart->legendLook.textStyle = 2;
  for (int style : {0, 1, 2}) {
    chart->legendLook.style = style;
    chart->Replot();
    EXPECT_EQ(chart->LegendText(0), "v(in)") << style;
  }
  chart->legendLook.style = 3;
  const struct {
    int textStyle;
    const char* text;
  } cases[] = {{0, "v(in)"},       {1, "1 v(in)"},       {2, "v(in) 1"}, {3, "50 % v(in)"},
               {4, "v(in) 50 %"},  {5, "3"},             {6, "1"},       {7, "50 %"},
               {8, "3 1"},         {9, "3 50 %"}};
  int plainWidth = 0;
  for (const auto& c : cases) {
    chart->legendLook.textStyle = c.textStyle;
    chart->Replot();
    EXPECT_EQ(chart->LegendText(0), c.text) << c.textStyle;
    EXPECT_EQ(chart->LegendNames()[0], "v(in)") << "the entry stays the series'";
    if (c.textStyle == 0) plainWidth = chart->LegendRect().width();
    if (c.textStyle == 4) {
      EXPECT_GT(chart->LegendRect().width(), plainWidth) << "room for the text";
    }
  }
}

}  // namespace
}  // namespace zantrax::charts
