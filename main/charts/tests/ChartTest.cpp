/*
 * Renders charts to images and probes them for pure red pixels, and checks axis mapping, series
 * storage, tools, zooming and value formatting directly. The pixel tests follow one path: set
 * ranges and series, draw, then turn values into pixels through the axes and look there. Drawing
 * comes first because the plotting rectangle and the axes' pixel positions belong to the last
 * layout. Tests that need the widget's own queued repaint show the chart and pump events instead
 * of calling RenderImage.
 */
#include "zantrax/charts/Chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <random>
#include <utility>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/doubleArray.h"

namespace zantrax::charts {
namespace {

// Series colours keep red in the low byte and blue in the high one, so 0x0000FF is red; 0x123456
// converts to QColor(0x56, 0x34, 0x12).
constexpr CChartSeries::Color kChartRed = 0x0000FF;

// The limits admit a slightly blended red but not a half-blended one: red at half strength over
// white is about (255, 128, 128), and its green of 128 fails.
bool IsChartRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

// Red at the pixel or one row above or below it (axes round their pixels).
bool RedNear(const QImage& image, int x, int y) {
  // The rows y - 1 and y + 1 are read as well, so y must lie at least one row inside the image;
  // QImage::pixel gives no defined colour outside it.
  return IsChartRed(image.pixel(x, y)) || IsChartRed(image.pixel(x, y - 1)) ||
         IsChartRed(image.pixel(x, y + 1));
}

// Top and bottom red rows of a column inside the rectangle; -1 when it has none.
std::pair<int, int> RedRows(const QImage& image, int column, const QRect& rect) {
  // Row 0 is a real row, so -1 marks a column without red.
  int top = -1, bottom = -1;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    if (IsChartRed(image.pixel(column, y))) {
      // The first red row fixes the top while each later one moves the bottom, so gaps between
      // them do not show: red at rows 100, 101 and 140 gives {100, 140}.
      if (top < 0) top = y;
      bottom = y;
    }
  return {top, bottom};
}

// Gives each test its own chart with the two main grids hidden, so that grid lines cannot cover or
// blend with the pixels being counted.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this call
    // precedes the chart.
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->SetTitle("Zantrax");
    chart->LeftAxis()->grid.visible = false;
    chart->BottomAxis()->grid.visible = false;
  }
  std::unique_ptr<CChart> chart;
};

TEST_F(ChartTest, AxisListKeepsItsFixedOrderThenCustomAxes) {
  // Fatal on failure, since the loop below dereferences the axis at each of these six indexes.
  ASSERT_EQ(chart->AxisCount(), 6);
  const CChartAxis::Kind kinds[] = {CChartAxis::Kind::Bottom, CChartAxis::Kind::Top,
                                    CChartAxis::Kind::Left,   CChartAxis::Kind::Right,
                                    CChartAxis::Kind::Depth,  CChartAxis::Kind::DepthTop};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(chart->Axis(i)->GetKind(), kinds[i]) << i;
    EXPECT_EQ(chart->Axis(i)->Index(), i);
  }
  CChartAxis* a = chart->AddCustomAxis();
  CChartAxis* b = chart->AddCustomAxis();
  EXPECT_EQ(chart->Axis(6), a);
  EXPECT_EQ(chart->Axis(7), b);
  EXPECT_EQ(chart->CustomAxisCount(), 2);
  // Removal closes the gap: b moves from index 7 to 6. Seven axes are left, so index 8 is past the
  // end and gives nullptr.
  chart->RemoveCustomAxis(a);
  EXPECT_EQ(chart->Axis(6), b);
  EXPECT_EQ(chart->Axis(8), nullptr);
}

TEST_F(ChartTest, ValueAndPixelMapBothWaysOnLinearLogAndInvertedAxes) {
  CChartAxis* bottom = chart->BottomAxis();
  bottom->SetMinMax(0.0, 10.0);
  chart->LeftAxis()->SetMinMax(-1.0, 1.0);
  // The range alone gives no pixels: drawing lays out the plotting rectangle that the mappings
  // below use. Each later change of range or scale is drawn again before positions are read.
  chart->RenderImage(800, 600);
  const QRect r = chart->PlotRect();
  EXPECT_EQ(bottom->CalcPosValue(0.0), r.left());
  // QRect::right() is left + width - 1, so the far end is written as left + width, with one pixel
  // allowed for rounding.
  EXPECT_NEAR(bottom->CalcPosValue(10.0), r.left() + r.width(), 1);
  // CalcPosValue gives a whole pixel, so the way back cannot be exact. The tolerance is the value
  // of one pixel, the range of 10 divided by the width.
  EXPECT_NEAR(bottom->CalcPosPoint(bottom->CalcPosValue(7.0)), 7.0, 10.0 / r.width());
  // Left axis grows upwards.
  EXPECT_LT(chart->LeftAxis()->CalcPosValue(1.0), chart->LeftAxis()->CalcPosValue(-1.0));

  bottom->SetLogarithmic(true);
  bottom->SetMinMax(10.0, 1e6);
  chart->RenderImage(800, 600);
  const double mid = (bottom->PixelOf(10.0) + bottom->PixelOf(1e6)) / 2.0;
  EXPECT_NEAR(bottom->CalcPosPoint(static_cast<int>(std::lround(mid))), std::sqrt(1e7), 1e7 * 0.01);

  // The scale turns linear before 0 becomes an end of the range, as zero has no logarithm.
  bottom->SetLogarithmic(false);
  bottom->SetMinMax(0.0, 10.0);
  bottom->SetInverted(true);
  chart->RenderImage(800, 600);
  // Inverted, the minimum lies to the right of the maximum.
  EXPECT_GT(bottom->CalcPosValue(0.0), bottom->CalcPosValue(10.0));
}

TEST_F(ChartTest, LabelCallbackAndDesiredIncrementShapeTheTicks) {
  CChartAxis* bottom = chart->BottomAxis();
  bottom->SetMinMax(0.0, 10.0);
  bottom->desiredIncrement = 5.0;
  std::vector<double> labelled;
  // The callback may replace the text through its reference. It also captures a local vector by
  // reference, so the chart must not be drawn after this test's body ends.
  bottom->onGetLabel = [&](CChartAxis& axis, double value, QString& text) {
    EXPECT_EQ(&axis, chart->BottomAxis());
    labelled.push_back(value);
    text = "v";
  };
  chart->RenderImage(800, 600);
  EXPECT_DOUBLE_EQ(bottom->CalcIncrement(), 5.0);
  // The exact list shows that one drawing asks for each label once, in ascending order and with
  // both ends included: 0, 5 and 10 for a step of 5.
  EXPECT_EQ(labelled, (std::vector<double>{0.0, 5.0, 10.0}));
}

TEST_F(ChartTest, ADesiredIncrementFinerThanTheChartsOwnIsKeptWhileItsLabelsFit) {
  CChartAxis* bottom = chart->BottomAxis();
  bottom->SetMinMax(0.0, 10.0);
  // Establishes the premise: the step the chart would choose is coarser than the 1.0 asked for
  // next.
  EXPECT_GT(bottom->AutomaticIncrement(), 1.0);
  bottom->desiredIncrement = 1.0;
  chart->RenderImage(800, 600);
  EXPECT_DOUBLE_EQ(bottom->CalcIncrement(), 1.0);
  // A hundred labels do not fit 800 pixels: the step doubles until they do.
  bottom->desiredIncrement = 0.1;
  chart->RenderImage(800, 600);
  EXPECT_GT(bottom->CalcIncrement(), 0.1);
  // Fewer than 40 steps over a range of 10 means an increment above 0.25; doubling from 0.1 gives
  // 0.2, then 0.4, the first that passes.
  EXPECT_LT(10.0 / bottom->CalcIncrement(), 40.0);
}

TEST_F(ChartTest, TitleIsExactlyOneLine) {
  chart->SetTitle("first\nsecond");
  // The line break becomes a space, so no text is lost.
  EXPECT_EQ(chart->Title(), "first second");
}

TEST_F(ChartTest, SeriesKeepPointsThroughTheSeriesInterface) {
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  CChartSeries& face = *s;
  // With no points the minimum reads as 0.
  EXPECT_EQ(face.MinY(), 0.0);
  // AddXY returns the index of the new point.
  EXPECT_EQ(face.AddXY(0.0, 2.0), 0);
  EXPECT_EQ(face.AddXY(1.0, -3.0, 0x00FF00), 1);
  EXPECT_EQ(face.AddXY(2.0, 5.0), 2);
  EXPECT_EQ(face.Count(), 3);
  EXPECT_EQ(face.MinY(), -3.0);
  EXPECT_EQ(face.MaxY(), 5.0);
  // An index past the end is ignored. Delete(1) then removes the point with -3, which moves the
  // 5.0 from index 2 to 1.
  face.Delete(7);
  face.Delete(1);
  EXPECT_EQ(face.Count(), 2);
  EXPECT_EQ(face.YValue(1), 5.0);
  // Reading past the end gives 0 instead of failing.
  EXPECT_EQ(face.XValue(9), 0.0);
  // The x values are now 4 and 2, out of order, so the minimum and maximum cannot simply be the
  // first and last points.
  face.SetXY(0, 4.0, 1.0);
  EXPECT_EQ(s->MinX(), 2.0);
  EXPECT_EQ(s->MaxX(), 4.0);
  face.SetColor(0x123456);
  EXPECT_EQ(face.GetColor(), 0x123456u);
  EXPECT_EQ(ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(FromQColor(QColor(0x56, 0x34, 0x12)), 0x123456u);
  face.Clear();
  EXPECT_EQ(face.Count(), 0);
  EXPECT_FALSE(chart->AddSeries(CChartSeriesQt::Kind::Point)->showInLegend);
}

TEST_F(ChartTest, ToolsAreFoundByClassNameAndMoveBetweenCharts) {
  // Declared before the tools and so destroyed after them, as locals go in reverse order; the
  // fixture's chart outlives them too.
  CChart other;
  CCursorTool cursor;
  CRotateTool rotate;
  cursor.SetParentChart(chart.get());
  rotate.SetParentChart(chart.get());
  EXPECT_EQ(chart->FindTool("TCursorTool"), &cursor);
  EXPECT_EQ(chart->FindTool("TRotateTool"), &rotate);
  EXPECT_EQ(chart->FindTool("TAnnotationTool"), nullptr);
  // Setting a new parent also takes the tool off the old chart's list, with no separate step to
  // detach it.
  cursor.SetParentChart(&other);
  EXPECT_EQ(chart->FindTool("TCursorTool"), nullptr);
  EXPECT_EQ(other.FindTool("TCursorTool"), &cursor);
  EXPECT_EQ(cursor.ParentChart(), &other);
}

TEST_F(ChartTest, ZoomRectNarrowsTheAxesAndUndoRestoresThem) {
  chart->BottomAxis()->SetMinMax(0.0, 10.0);
  chart->LeftAxis()->SetMinMax(0.0, 10.0);
  int zooms = 0, undos = 0;
  chart->onZoom = [&] { ++zooms; };
  chart->onUndoZoom = [&] { ++undos; };
  chart->RenderImage(800, 600);
  const QRect r = chart->PlotRect();
  // The rectangle is the top left quarter. The bottom axis keeps 0 to 5, but the left axis grows
  // upwards, so it keeps 5 to 10 and its minimum is what moves.
  chart->ZoomRect(QRect(r.left(), r.top(), r.width() / 2, r.height() / 2));
  EXPECT_NEAR(chart->BottomAxis()->Maximum(), 5.0, 0.1);
  EXPECT_NEAR(chart->LeftAxis()->Minimum(), 5.0, 0.1);
  EXPECT_TRUE(chart->Zoomed());
  chart->UndoZoom();
  // The zoomed ends come from whole pixels and are compared loosely; undoing restores the saved
  // ends exactly.
  EXPECT_DOUBLE_EQ(chart->BottomAxis()->Maximum(), 10.0);
  EXPECT_DOUBLE_EQ(chart->LeftAxis()->Minimum(), 0.0);
  // One call of each handler: undoing a zoom does not count as another zoom.
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(undos, 1);
}

// ---- Envelope drawing.

TEST_F(ChartTest, OneSpikeAmongAMillionZerosIsDrawnInItsColumn) {
  // More than a thousand points share each column of an 800 pixel image, so drawing only a sample
  // of them could miss the single spike at index 500000.
  constexpr int n = 1000000;
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::FastLine);
  s->SetColor(kChartRed);
  for (int i = 0; i < n; ++i) s->AddXY(i, i == n / 2 ? 1.0 : 0.0);
  chart->BottomAxis()->SetMinMax(0.0, n - 1);
  chart->LeftAxis()->SetMinMax(-0.5, 1.5);
  const QImage image = chart->RenderImage(800, 600);
  // PixelOf keeps the fraction where CalcPosValue gives a whole pixel; the floor names the column
  // that contains the point.
  const int column = static_cast<int>(std::floor(chart->BottomAxis()->PixelOf(n / 2)));
  const int row = chart->LeftAxis()->CalcPosValue(1.0);
  EXPECT_TRUE(RedNear(image, column, row)) << column << "," << row;
  // The zeros are drawn too.
  const int zeroRow = chart->LeftAxis()->CalcPosValue(0.0);
  EXPECT_TRUE(RedNear(image, chart->PlotRect().left() + 10, zeroRow));
}

TEST_F(ChartTest, EnvelopeOfNoisyPointsMatchesDrawingEverySegment) {
  constexpr int n = 100000;
  // The fixed seed repeats the same noise on each run with a given standard library.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 1.0);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::FastLine);
  s->SetColor(kChartRed);
  for (int i = 0; i < n; ++i) s->AddXY(i * 1e-3, std::sin(i * 1e-4) * 3.0 + noise(random));
  chart->BottomAxis()->SetMinMax(0.0, (n - 1) * 1e-3);
  // The sine reaches 3, which leaves seven standard deviations of noise before a point would leave
  // the range.
  chart->LeftAxis()->SetMinMax(-10.0, 10.0);
  const QImage image = chart->RenderImage(800, 600);
  const QRect rect = chart->PlotRect();

  // The reference draws each segment with a plain painter, using the chart's own mapping and
  // clipping, so only the way of drawing the line differs.
  QImage reference(image.size(), QImage::Format_RGB32);
  reference.fill(Qt::white);
  QPainter painter(&reference);
  painter.setClipRect(rect);
  painter.setPen(QPen(Qt::red, 1));
  QPointF last;
  for (int i = 0; i < n; ++i) {
    const QPointF p(chart->BottomAxis()->PixelOf(s->XValue(i)),
                    chart->LeftAxis()->PixelOf(s->YValue(i)));
    // The first point has no predecessor and only sets the start of the next segment.
    if (i > 0) painter.drawLine(last, p);
    last = p;
  }
  // Painting ends before the reference's pixels are read.
  painter.end();

  int compared = 0;
  // The columns at the rectangle's edges are left out of the comparison.
  for (int x = rect.left() + 1; x < rect.right() - 1; ++x) {
    const auto [top, bottom] = RedRows(image, x, rect);
    const auto [refTop, refBottom] = RedRows(reference, x, rect);
    // Without this check a column empty in both images would pass, since -1 matches -1.
    ASSERT_GE(refTop, 0) << x;
    EXPECT_NEAR(top, refTop, 1) << "column " << x;
    EXPECT_NEAR(bottom, refBottom, 1) << "column " << x;
    ++compared;
  }
  // Guards against a loop that hardly ran, as a very narrow plotting rectangle would leave little
  // compared.
  EXPECT_GT(compared, 600);
}

// A line of many close points drawn dashed or in small dots shows its gaps along the curve,
// as one drawn solid does not.
TEST_F(ChartTest, ADashedLineOfManyPointsShowsItsGaps) {
  // Draws a flat line at 5 in the given style and returns how many columns have no red near its
  // row.
  const auto gaps = [this](PenStyle style, bool smallDots) {
    // Removes the series of the previous call, whose solid line would otherwise fill the gaps.
    chart->FreeAllSeries();
    CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
    s->SetColor(kChartRed);
    s->penStyle = style;
    s->penSmallDots = smallDots;
    // The 1001 points lie less than a pixel apart, so a pattern begun anew at each segment would
    // never reach its first gap.
    for (int i = 0; i <= 1000; ++i) s->AddXY(i / 100.0, 5.0);
    chart->BottomAxis()->SetMinMax(0.0, 10.0);
    chart->LeftAxis()->SetMinMax(0.0, 10.0);
    const QImage image = chart->RenderImage(800, 600);
    const int y = chart->LeftAxis()->CalcPosValue(5.0);
    int missing = 0;
    // Only values from 1 to 9 are scanned, which keeps the line's ends out of the count.
    for (int x = chart->BottomAxis()->CalcPosValue(1.0); x < chart->BottomAxis()->CalcPosValue(9.0);
         ++x)
      if (!RedNear(image, x, y)) ++missing;
    return missing;
  };
  // Zero for a solid line shows that the gaps counted below come from the pattern.
  EXPECT_EQ(gaps(PenStyle::Solid, false), 0);
  EXPECT_GT(gaps(PenStyle::Dash, false), 50);
  EXPECT_GT(gaps(PenStyle::Dot, false), 50);
  // Small dots break up the line even when its pen style is solid.
  EXPECT_GT(gaps(PenStyle::Solid, true), 50);
}

TEST_F(ChartTest, NonMonotonicLineDrawsInIndexOrder) {
  // A closed square: x goes back; the walk keeps the four edges.
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->SetColor(kChartRed);
  // The fifth point repeats the first and so closes the left edge.
  const double xs[] = {1, 9, 9, 1, 1};
  const double ys[] = {1, 1, 9, 9, 1};
  for (int i = 0; i < 5; ++i) s->AddXY(xs[i], ys[i]);
  chart->BottomAxis()->SetMinMax(0.0, 10.0);
  chart->LeftAxis()->SetMinMax(0.0, 10.0);
  const QImage image = chart->RenderImage(800, 600);
  const int midX = chart->BottomAxis()->CalcPosValue(5.0);
  const int midY = chart->LeftAxis()->CalcPosValue(5.0);
  EXPECT_TRUE(RedNear(image, midX, chart->LeftAxis()->CalcPosValue(9.0)));
  EXPECT_TRUE(RedNear(image, midX, chart->LeftAxis()->CalcPosValue(1.0)));
  const int left = chart->BottomAxis()->CalcPosValue(1.0);
  // A vertical edge may round to either of two columns, so the neighbour is accepted too.
  EXPECT_TRUE(IsChartRed(image.pixel(left, midY)) || IsChartRed(image.pixel(left - 1, midY)));
  // Filling each column from its minimum to its maximum would colour the square's middle, since
  // the top and bottom edges share those columns.
  EXPECT_FALSE(IsChartRed(image.pixel(midX, midY)));
}

TEST_F(ChartTest, EnvelopeIsKeptExtendedOnAppendAndRebuiltOnViewChange) {
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::FastLine);
  for (int i = 0; i < 10000; ++i) s->AddXY(i, i % 7);
  // The range is twice as long as the data, so points appended later come into view without a
  // change of range.
  chart->BottomAxis()->SetMinMax(0.0, 20000.0);
  chart->LeftAxis()->SetMinMax(0.0, 10.0);
  chart->RenderImage(800, 600);
  EXPECT_EQ(s->ReusedColumns(), 0);
  chart->RenderImage(800, 600);
  // Nothing changed between the two drawings, so this count is the yardstick for the append below.
  const int whole = s->ReusedColumns();
  EXPECT_GT(whole, 0);
  for (int i = 10000; i < 10100; ++i) s->AddXY(i, i % 7);
  chart->RenderImage(800, 600);
  // The 100 new points cover 100/20000 of the axis, under four columns of a plot less than 800
  // pixels wide, so only a few columns may lose their reuse.
  EXPECT_GT(s->ReusedColumns(), whole - 8);
  chart->BottomAxis()->SetMinMax(0.0, 15000.0);
  chart->RenderImage(800, 600);
  // A new range puts other points into each column, so nothing kept from the old one may be used.
  EXPECT_EQ(s->ReusedColumns(), 0);
}

TEST_F(ChartTest, AMinorGridIsDrawnWhileTheMinorTickMarksAreHidden) {
  CChartAxis* left = chart->LeftAxis();
  left->SetMinMax(0.0, 10.0);
  left->minorTickCount = 4;
  // Hiding the tick marks must not hide the grid, although both stand at the same minor positions.
  left->minorTicks.visible = false;
  left->minorGrid = ChartPen{QColor(255, 0, 0), 1, PenStyle::Solid, true};
  const QImage image = chart->RenderImage(800, 600);
  const QRect rect = chart->PlotRect();
  int rows = 0;
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    int red = 0;
    for (int x = rect.left() + 1; x < rect.right(); ++x) red += IsChartRed(image.pixel(x, y));
    // A row counts as a grid line only when more than half of it is red.
    rows += red > rect.width() / 2;
  }
  // Ten rows need at least three major intervals, as two would give only 2 * 4 = 8 lines.
  EXPECT_GE(rows, 10) << "four minor lines between each two major ticks";
}

TEST_F(ChartTest, ACustomAxisTurnedHorizontalLiesBelowThePlotInItsColour) {
  CChartAxis* custom = chart->AddCustomAxis();
  custom->SetMinMax(0.0, 10.0);
  custom->axisColor = QColor(255, 0, 0);
  custom->titleCaption = "Amps";
  custom->titleVisible = false;
  chart->BottomAxis()->SetMinMax(0.0, 100.0);
  chart->LeftAxis()->axisColor = QColor(255, 0, 0);
  custom->SetHorizontal(true);
  ASSERT_TRUE(custom->Horizontal());
  chart->BottomAxis()->SetHorizontal(false);
  EXPECT_TRUE(chart->BottomAxis()->Horizontal()) << "a built-in axis keeps its orientation";
  QImage image = chart->RenderImage(800, 600);
  const QRect rect = chart->PlotRect();
  EXPECT_EQ(custom->DrawnTitle(), "") << "a hidden title";
  // Its labels lie under the bottom axis's, each at its value's column.
  const auto own = custom->DrawnLabels();
  const auto bottom = chart->BottomAxis()->DrawnLabels();
  ASSERT_FALSE(own.empty());
  ASSERT_FALSE(bottom.empty());
  for (const auto& label : own) {
    // The boxes must not overlap: the custom axis's labels start below the bottom edge of the
    // bottom axis's.
    EXPECT_GT(label.box.top(), bottom.front().box.bottom()) << label.text.toStdString();
    EXPECT_NEAR(label.box.center().x(), custom->CalcPosValue(label.value), 1);
  }
  // Its line: a red row below the plotting rectangle, as wide as it; the left axis's line is
  // a red column.
  int lines = 0;
  for (int y = rect.bottom() + 2; y < image.height(); ++y) {
    int red = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) red += IsChartRed(image.pixel(x, y));
    // Nine tenths of the width rules out tick marks and label text, so only the axis line itself
    // can count.
    lines += red > rect.width() * 9 / 10;
  }
  EXPECT_EQ(lines, 1);
  int column = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    column += IsChartRed(image.pixel(rect.left(), y));
  // The same share of the height finds the left axis's line in the rectangle's first column.
  EXPECT_GT(column, rect.height() * 9 / 10);

  // Vertical again, with its title shown.
  custom->titleVisible = true;
  custom->SetHorizontal(false);
  image = chart->RenderImage(800, 600);
  EXPECT_FALSE(custom->Horizontal());
  EXPECT_EQ(custom->DrawnTitle(), "Amps");
  // Vertical again, the axis maps its minimum to the bottom of the plot, so the earlier turn has
  // left nothing behind.
  EXPECT_NEAR(custom->CalcPosValue(0.0), chart->PlotRect().bottom(), 2);
}

TEST_F(ChartTest, SeriesOnABandedAxisStaysInsideItsBand) {
  CChartAxis* band = chart->AddCustomAxis();
  // The band is given in percent of the plotting height, measured from the top: 0 to 50 is the
  // upper half.
  band->SetBand(0.0, 50.0);
  band->SetMinMax(-1.0, 1.0);
  chart->BottomAxis()->SetMinMax(0.0, 100.0);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->SetColor(kChartRed);
  // With nullptr for the horizontal axis the series stays on the bottom axis.
  s->SetAxes(nullptr, band);
  // Values far beyond the band's range would draw below it without the band's clipping.
  for (int i = 0; i <= 100; ++i) s->AddXY(i, i % 2 ? 50.0 : -50.0);
  const QImage image = chart->RenderImage(800, 600);
  const QRect rect = chart->PlotRect();
  const int middle = rect.top() + rect.height() / 2;
  int redAbove = 0, redBelow = 0;
  // The scan runs on to the image's last row, so red that escaped below the plotting rectangle
  // would be found as well.
  for (int y = rect.top(); y < image.height(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (IsChartRed(image.pixel(x, y))) (y <= middle + 1 ? redAbove : redBelow)++;
  EXPECT_GT(redAbove, 0);
  EXPECT_EQ(redBelow, 0);
  // The band's axis maps its range onto the top half.
  EXPECT_NEAR(band->CalcPosValue(-1.0), middle, 2);
  EXPECT_NEAR(band->CalcPosValue(1.0), rect.top(), 2);
}

// A bottom axis widened with no layout after it (a live run's interim drawing, queued): the
// band's series are drawn on screen to the new range, as the axis is.
TEST_F(ChartTest, AQueuedDrawingDrawsBandSeriesToANewBottomRange) {
  CChartAxis* band = chart->AddCustomAxis();
  band->SetBand(0.0, 50.0);
  band->SetMinMax(-1.0, 1.0);
  chart->BottomAxis()->SetMinMax(0.0, 100.0);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->SetColor(kChartRed);
  s->SetAxes(nullptr, band);
  for (int i = 0; i <= 100; ++i) s->AddXY(i, 0.0);
  // The chart is shown and its events pumped because the repaint under test is the widget's queued
  // one, which RenderImage would bypass.
  chart->resize(800, 600);
  chart->show();
  chart->Replot();
  QApplication::processEvents();
  const QRect rect = chart->PlotRect();
  const auto redInRightQuarter = [&] {
    const QImage image = chart->grab().toImage();
    int red = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left() + rect.width() * 3 / 4; x < rect.right() - 2; ++x)
        if (IsChartRed(image.pixel(x, y))) ++red;
    return red;
  };
  ASSERT_GT(redInRightQuarter(), 0) << "the line runs across the plot";
  // The data ends at 100, now the middle of the axis, while the scanned quarter covers 150 to 200.
  // Replot is left out on purpose, so only the queued repaint can move the line.
  chart->BottomAxis()->SetMinMax(0.0, 200.0);
  QApplication::processEvents();
  EXPECT_EQ(redInRightQuarter(), 0) << "the line ends half way along the widened axis";
}

// Points added while no event loop runs (a long run between its pumps): the queued drawing
// waits, and an overdue repaint draws them at once, only when the chart is shown, something
// waits to be drawn and the last drawing is old enough; the queued one then draws nothing.
TEST_F(ChartTest, AnOverdueRepaintDrawsWaitingPointsWithoutTheEventLoop) {
  chart->BottomAxis()->SetMinMax(0.0, 100.0);
  chart->LeftAxis()->SetMinMax(-1.0, 1.0);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->SetColor(kChartRed);
  for (int i = 0; i <= 40; ++i) s->AddXY(i, 0.0);
  chart->resize(800, 600);
  // The argument is the least age the last drawing must have: 0 accepts whatever age, so here only
  // the hidden state refuses.
  EXPECT_FALSE(chart->DrawOverdueRepaint(0)) << "a hidden chart waits for its queued drawing";
  chart->show();
  chart->Replot();
  QApplication::processEvents();
  ASSERT_FALSE(chart->RepaintPending());
  EXPECT_FALSE(chart->DrawOverdueRepaint(0)) << "nothing waits to be drawn";
  const QRect rect = chart->PlotRect();
  const auto redInRightHalf = [&] {
    const QImage image = chart->grab().toImage();
    int red = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left() + rect.width() / 2; x < rect.right() - 2; ++x)
        if (IsChartRed(image.pixel(x, y))) ++red;
    return red;
  };
  ASSERT_EQ(redInRightHalf(), 0) << "the line stops at 40 %";

  for (int i = 41; i <= 100; ++i) s->AddXY(i, 0.0);
  ASSERT_TRUE(chart->RepaintPending());
  // Grabbing the widget shows its last drawing and does not itself bring in the new points.
  EXPECT_EQ(redInRightHalf(), 0) << "the new points wait for the event loop";
  EXPECT_FALSE(chart->DrawOverdueRepaint(1e9)) << "the last drawing is recent enough";
  EXPECT_EQ(redInRightHalf(), 0);
  // Counted from here, so that exactly one more drawing can be shown, both after the overdue
  // repaint and after the event loop has run.
  const int drawings = chart->Drawings();
  EXPECT_TRUE(chart->DrawOverdueRepaint(0));
  EXPECT_EQ(chart->Drawings(), drawings + 1);
  EXPECT_FALSE(chart->RepaintPending());
  EXPECT_GT(redInRightHalf(), 0) << "drawn with no event loop";
  QApplication::processEvents();
  EXPECT_EQ(chart->Drawings(), drawings + 1) << "the queued drawing has nothing left to draw";
}

TEST_F(ChartTest, AThinBandKeepsItsHeightAndDrawsItsMinimumAndMaximumRows) {
  CChartAxis* band = chart->AddCustomAxis();
  band->SetBand(80.0, 86.0);
  band->SetMinMax(0.0, 1.0);
  chart->BottomAxis()->SetMinMax(0.0, 10.0);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->SetColor(kChartRed);
  // As stairs the line holds 1 up to x = 5 and then 0, so it runs along both the top and the
  // bottom row of the band.
  s->stairs = true;
  s->SetAxes(nullptr, band);
  for (auto [x, y] : {std::pair{0.0, 1.0}, {5.0, 0.0}, {10.0, 0.0}}) s->AddXY(x, y);
  const QImage image = chart->RenderImage(800, 600);
  const QRect rect = chart->PlotRect();
  const int top = band->CalcPosValue(1.0), bottom = band->CalcPosValue(0.0);
  // The band spans its share of the plotting height, narrower than an axis rectangle's usual
  // minimum of 50 pixels.
  EXPECT_NEAR(top, rect.top() + 0.80 * rect.height(), 2);
  EXPECT_NEAR(bottom - top, 0.06 * rect.height(), 2);
  // Keeps the case meaningful: 6 % of a height below 600 is under 36 pixels.
  ASSERT_LT(bottom - top, 50);
  auto redOnRow = [&](int row, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) n += IsChartRed(image.pixel(x, row)) ? 1 : 0;
    return n;
  };
  // Stopping two pixels short of this column on either side keeps the vertical step out of both
  // counts.
  const int five = chart->BottomAxis()->CalcPosValue(5.0);
  EXPECT_GT(redOnRow(top, rect.left() + 2, five - 2), 0);
  EXPECT_GT(redOnRow(bottom, five + 2, rect.right() - 2), 0) << "the minimum's row is drawn";
}

TEST_F(ChartTest, ChangesThroughTheSeriesNeverWriteIntoSharedArrays) {
  auto* x = new CDoubleArray;
  auto* y = new CDoubleArray;
  // This reference is the test's own, matched by the Release at the end; sharing with the series
  // makes it 2.
  x->Retain();
  y->Retain();
  for (int i = 0; i < 3; ++i) {
    x->SetAtGrow(i, i);
    y->SetAtGrow(i, 10 + i);
  }
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->ShareData(x, y);
  EXPECT_EQ(x->GetRefs(), 2);
  // The first change gives the series its own copy and drops its hold on the shared arrays, so the
  // count returns to 1.
  s->AddXY(3, 13);
  EXPECT_EQ(s->Count(), 4);
  EXPECT_EQ(y->GetSize(), 3) << "the plot's array is left alone";
  EXPECT_EQ(x->GetRefs(), 1);
  s->ShareData(x, y);
  s->Clear();
  EXPECT_EQ(s->Count(), 0);
  EXPECT_EQ(y->GetSize(), 3);
  EXPECT_DOUBLE_EQ(y->GetAt(2), 12.0);
  s->ShareData(x, y);
  // Shared anew, the arrays must survive changes in place and deletions too: y still starts with
  // 10 and has three entries.
  s->SetXY(0, 5, 5);
  s->Delete(1);
  EXPECT_DOUBLE_EQ(y->GetAt(0), 10.0);
  EXPECT_EQ(y->GetSize(), 3);
  x->Release();
  y->Release();
}

// A '#' drops a digit that is not needed where '0' keeps it: 3.0 gives "3", 2.5 gives "2.50".
// Rounding can carry into the exponent, so 9.9996 becomes 1.000e01, and "e-" writes a sign only
// for a negative exponent.
TEST(FormatValue, NumberFormatsOfSeriesValues) {
  const struct {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {1234.5, "#,##0.###", "1,234.5"},
      {-1234567.0, "#,##0.###", "-1,234,567"},
      {0.12345, "#,##0.###", "0.123"},
      {3.0, "#,##0.###", "3"},
      {2.5, "0.00", "2.50"},
      {1234.6, "0.000e-00", "1.235e03"},
      {0.00012, "0.000e-00", "1.200e-04"},
      {9.9996, "0.000e-00", "1.000e01"},
      {0.0, "0.000e-00", "0.000e00"},
      {-5e-9, "0.0E+0", "-5.0E-9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatValue(c.value, c.format).toStdString(), c.text) << c.value << " " << c.format;
}

// For the single point (1, 2.5) the percent, label and legend styles all fall back to the y value.
TEST_F(ChartTest, MarksShowThePointsYButXValueItsXAndXYBoth) {
  using Style = CChartSeriesQt::MarkStyle;
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Point);
  s->AddXY(1.0, 2.5);
  const struct {
    Style style;
    const char* text;
  } cases[] = {
      {Style::Value, "2.5"},        {Style::Percent, "2.5"},   {Style::Label, "2.5"},
      {Style::LabelPercent, "2.5"}, {Style::LabelValue, "2.5"}, {Style::Legend, "2.5"},
      {Style::PercentTotal, "2.5"}, {Style::LabelPercentTotal, "2.5"},
      {Style::XValue, "1"},         {Style::XY, "1 2.5"},
  };
  for (const auto& c : cases) {
    s->markStyle = c.style;
    EXPECT_EQ(s->MarkText(0).toStdString(), c.text) << static_cast<int>(c.style);
    EXPECT_EQ(s->MarkText(1), "") << "no point, no mark";
  }
}

TEST_F(ChartTest, SmallDotsDrawTheLineInSinglePixelsWhateverTheWidth) {
  chart->resize(200, 100);
  chart->BottomAxis()->SetMinMax(0, 10);
  chart->LeftAxis()->SetMinMax(0, 10);
  CChartSeriesQt* s = chart->AddSeries(CChartSeriesQt::Kind::Line);
  s->AddXY(0, 5);
  s->AddXY(10, 5);
  s->SetColor(0x0000FF);
  s->penWidth = 3;
  // Counts pure red only, without blended pixels, and returns the number of rows holding it
  // through the second parameter.
  auto redInRow = [&](const QImage& image, int& rows) {
    int count = 0;
    rows = 0;
    for (int y = 0; y < image.height(); ++y) {
      int inRow = 0;
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++inRow;
      if (inRow) ++rows;
      count += inRow;
    }
    return count;
  };
  int solidRows = 0, dottedRows = 0;
  const int solid = redInRow(chart->RenderImage(200, 100), solidRows);
  s->penSmallDots = true;
  const int dotted = redInRow(chart->RenderImage(200, 100), dottedRows);
  EXPECT_EQ(solidRows, 3) << "a solid line three pixels wide";
  EXPECT_EQ(dottedRows, 1) << "the dots are one pixel high";
  EXPECT_GT(dotted, 0);
  // With a row of W pixels the solid line has about 3W and the dots about W / 2, and 4 * W / 2 =
  // 2W is less than 3W. An unbroken row would give 4W and fail.
  EXPECT_LT(dotted * 4, solid) << "every other pixel of one row";
}

}  // namespace
}  // namespace zantrax::charts
