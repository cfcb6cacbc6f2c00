// Charts as graphs with digital traces lay them out: a vertical axis moved into a band of the
// plotting height keeps the room its labels and title take beside the plotting rectangle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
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

// A chart file saved again by an editor with carriage returns before its line feeds and a
// byte order mark reads as the file it was (it was refused as no chart file).
TEST(OutsideChart, AChartFileWithCarriageReturnsAndAByteOrderMarkReads) {
  ChartFileContent c;
  c.title = "edited";
  c.axes.push_back({2, -1, 1, false, false, "v", true, 0, 70});
  ChartFileSeries s;
  s.title = "v(out)";
  s.x = {0, 1e-3};
  s.y = {0.5, -0.25};
  c.series.push_back(s);
  c.cursors.push_back({"ChartToolXCursor1", 1e-4, 0, true});
  const std::string text = WriteChartFile(c);
  std::string edited = "\xEF\xBB\xBF";
  for (char ch : text) {
    if (ch == '\n') edited += '\r';
    edited += ch;
  }
  const std::optional<ChartFileContent> back = ReadChartFile(edited);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  EXPECT_EQ(WriteChartFile(*back), text);
  // A carriage return anywhere else is still no chart file.
  std::string stray = text;
  stray.insert(stray.find("0.5"), "\r");
  EXPECT_FALSE(ReadChartFile(stray).has_value());
}

// A chart on screen at 800 x 600 that zooms by rubber bands; null when it is not shown.
std::unique_ptr<CChart> ShownZoomableChart() {
  platform::testing::WidgetApp();
  auto chart = std::make_unique<CChart>();
  chart->resize(800, 600);
  chart->show();
  if (!QTest::qWaitForWindowExposed(chart.get())) return nullptr;
  chart->allowZoom = true;
  return chart;
}

// A rubber band as the mouse draws it: press, moves with the button held, release.
void Band(QWidget* area, const QPoint& from, const QPoint& to) {
  QTest::mousePress(area, Qt::LeftButton, {}, from);
  for (const QPoint& at : {(from + to) / 2, to}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
  }
  QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// Zoomed by rubber bands dragged to the right twenty times, into a span a million times
// narrower; a band dragged to the left then gives back the range before the first zoom (it
// zoomed again into the band instead).
TEST(OutsideChart, RubberBandsZoomToTheRightAndUndoToTheLeft) {
  const std::unique_ptr<CChart> shown = ShownZoomableChart();
  ASSERT_NE(shown, nullptr);
  CChart& chart = *shown;
  chart.BottomAxis()->SetMinMax(0, 1);
  chart.LeftAxis()->SetMinMax(-1, 1);
  CChartSeriesQt* s = chart.AddSeries(CChartSeriesQt::Kind::Line);
  for (int i = 0; i <= 1000; ++i) s->AddXY(i / 1000.0, std::sin(i / 100.0));
  int zooms = 0, undos = 0;
  chart.onZoom = [&] { ++zooms; };
  chart.onUndoZoom = [&] { ++undos; };
  chart.Replot();
  QWidget* area = chart.PlotArea();
  for (int i = 0; i < 20; ++i) {
    const QRect r = chart.PlotRect();
    Band(area, r.topLeft() + QPoint(r.width() / 4, r.height() / 4),
         r.topLeft() + QPoint(r.width() / 2, r.height() / 2));
    chart.Replot();
  }
  EXPECT_EQ(zooms, 20);
  const double span = chart.BottomAxis()->Maximum() - chart.BottomAxis()->Minimum();
  EXPECT_GT(span, 0);
  EXPECT_LT(span, 1e-6);
  const QRect r = chart.PlotRect();
  Band(area, r.center() + QPoint(100, 50), r.center() - QPoint(100, 50));
  chart.Replot();
  EXPECT_EQ(undos, 1);
  EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 1);
  EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), -1);
  EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 1);
}

// A rubber band over the middle half of logarithmic axes zooms to the decades under it, and one
// dragged to the left puts the twelve decades back.
TEST(OutsideChart, RubberBandsOnLogarithmicAxesZoomToTheDecadesUnderThem) {
  const std::unique_ptr<CChart> shown = ShownZoomableChart();
  ASSERT_NE(shown, nullptr);
  CChart& chart = *shown;
  chart.BottomAxis()->SetLogarithmic(true);
  chart.LeftAxis()->SetLogarithmic(true);
  chart.BottomAxis()->SetMinMax(1e-3, 1e9);
  chart.LeftAxis()->SetMinMax(1e-9, 1);
  CChartSeriesQt* s = chart.AddSeries(CChartSeriesQt::Kind::Line);
  for (int i = 0; i <= 120; ++i) {
    const double f = std::pow(10.0, -3 + i * 0.1);
    s->AddXY(f, 1 / (1 + f));
  }
  chart.Replot();
  QWidget* area = chart.PlotArea();
  const QRect r = chart.PlotRect();
  const QPoint from = r.topLeft() + QPoint(r.width() / 4, r.height() / 4);
  const QPoint to = r.topLeft() + QPoint(3 * r.width() / 4, 3 * r.height() / 4);
  const double wantLow = chart.BottomAxis()->CalcPosPoint(from.x());
  const double wantHigh = chart.BottomAxis()->CalcPosPoint(to.x());
  EXPECT_NEAR(std::log10(wantLow), 0, 0.1);
  EXPECT_NEAR(std::log10(wantHigh), 6, 0.1);
  Band(area, from, to);
  chart.Replot();
  EXPECT_TRUE(chart.BottomAxis()->Logarithmic());
  EXPECT_NEAR(std::log10(chart.BottomAxis()->Minimum()), std::log10(wantLow), 0.05);
  EXPECT_NEAR(std::log10(chart.BottomAxis()->Maximum()), std::log10(wantHigh), 0.05);
  EXPECT_GT(chart.LeftAxis()->Minimum(), 0);
  EXPECT_LT(chart.LeftAxis()->Minimum(), chart.LeftAxis()->Maximum());
  Band(area, r.center() + QPoint(100, 50), r.center() - QPoint(100, 50));
  chart.Replot();
  EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 1e-3);
  EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 1e9);
}

// Values far outside an axis's range, infinite or (on a logarithmic axis) at or below zero give
// pixels off the chart on their own side, never wrapped round onto it.
TEST(OutsideChart, ValuesFarOutsideTheRangeLieOffTheChart) {
  platform::testing::WidgetApp();
  auto chart = std::make_unique<CChart>();
  chart->BottomAxis()->SetMinMax(0, 1e-12);
  chart->LeftAxis()->SetMinMax(1, 10);
  chart->RenderImage(800, 600);
  const QRect plot = chart->PlotRect();
  const CChartAxis& x = *chart->BottomAxis();
  for (const double far : {1.0, 1e3, 1e12, 1e300, HUGE_VAL}) {
    SCOPED_TRACE(far);
    EXPECT_GT(x.CalcPosValue(far), plot.right());
    EXPECT_LT(x.CalcPosValue(-far), plot.left());
  }
  chart->LeftAxis()->SetLogarithmic(true);
  chart->RenderImage(800, 600);
  const CChartAxis& y = *chart->LeftAxis();
  EXPECT_LT(y.CalcPosValue(1e300), plot.top());
  for (const double low : {1e-300, 0.0, -1.0}) {
    SCOPED_TRACE(low);
    const int pixel = y.CalcPosValue(low);
    EXPECT_TRUE(pixel > plot.bottom() || pixel < plot.top()) << pixel;
  }
}

// Notes go into the chart file after the cursors and come back as they were; a file whose
// notes count more lines than it holds, or whose note line is malformed, is refused.
TEST(OutsideChart, NotesAreKeptInTheChartFile) {
  ChartFileContent c;
  c.axes.push_back({2, 0, 1, false, false, "v", true, 0, 100});
  c.notes.push_back({"a \"quoted\"\nnote", 0.25, 0.5, 0.25, 0.5, false});
  c.notes.push_back({"Value: 1, 2", -1e-9, 1e300, 3, -4, true});
  const std::string text = WriteChartFile(c);
  const std::optional<ChartFileContent> back = ReadChartFile(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  EXPECT_EQ(WriteChartFile(*back), text);
  std::string cut = text;
  cut.replace(cut.find("notes 2"), 7, "notes 3");
  EXPECT_FALSE(ReadChartFile(cut).has_value());
  std::string bad = text;
  bad.replace(bad.find("note 1 "), 7, "note 2 ");
  EXPECT_FALSE(ReadChartFile(bad).has_value());
  // Without notes the file has no notes line.
  c.notes.clear();
  EXPECT_EQ(WriteChartFile(c).find("notes"), std::string::npos);
}

}  // namespace
}  // namespace zantrax::charts
