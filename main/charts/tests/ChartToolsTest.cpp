// The chart's tools under the mouse and on the tools' layer: cursors repainted without the
// series, grabbed and dragged inside the axes, followers of the mouse, nearest tools told of
// moves, annotation boxes with their callouts, and where polar and Smith points sit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <memory>

#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"

namespace zantrax::charts {
namespace {

class ChartTools : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    chart = std::make_unique<CChart>();
    chart->resize(600, 400);
    chart->BottomAxis()->SetMinMax(0, 10);
    chart->LeftAxis()->SetMinMax(0, 10);
    CChartSeriesQt* line = chart->AddSeries(CChartSeriesQt::Kind::Line);
    for (int i = 0; i <= 10; ++i) line->AddXY(i, i);
    cursor.style = CCursorTool::Style::Vertical;
    cursor.active = true;
    cursor.SetParentChart(chart.get());
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->Replot();
    QTest::qWait(10);
  }
  QWidget* Area() { return chart->PlotArea(); }
  QPoint At(double x, double y) {
    return {chart->BottomAxis()->CalcPosValue(x), chart->LeftAxis()->CalcPosValue(y)};
  }
  void MoveHeld(const QPoint& to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Area()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
  }

  CCursorTool cursor;
  std::unique_ptr<CChart> chart;
};

TEST_F(ChartTools, MovingACursorRedrawsTheToolsLayerAndNotTheSeries) {
  const int series = chart->SeriesDraws(), tools = chart->ToolDraws();
  cursor.SetXValue(3);
  cursor.SetXValue(4);
  QTest::qWait(10);
  EXPECT_EQ(chart->SeriesDraws(), series);
  EXPECT_EQ(chart->ToolDraws(), tools + 2);
  // A change of the data still draws everything.
  chart->Series(0)->AddXY(11, 11);
  chart->Replot();
  EXPECT_GT(chart->SeriesDraws(), series);
}

TEST_F(ChartTools, APressNearADraggableCursorGrabsItAndItStaysInsideTheAxes) {
  int presses = 0, changes = 0;
  chart->onMouseDown = [&](QMouseEvent*) { ++presses; };
  cursor.onChange = [&](CCursorTool&, double, double) { ++changes; };
  cursor.SetXValue(5);
  changes = 0;

  // Not draggable: the press is the chart's.
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(5, 5));
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, At(5, 5));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(chart->DraggedCursor(), nullptr);

  cursor.draggable = true;
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(5, 5) + QPoint(2, 0));
  EXPECT_EQ(chart->DraggedCursor(), &cursor);
  EXPECT_EQ(presses, 1) << "a grab is not reported as a press";
  MoveHeld(At(7, 5));
  EXPECT_NEAR(cursor.XValue(), 7, 10.0 / chart->PlotRect().width());
  EXPECT_GT(changes, 0);
  MoveHeld(At(7, 5) + QPoint(2000, 0));
  EXPECT_DOUBLE_EQ(cursor.XValue(), 10);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, At(7, 5));
  EXPECT_EQ(chart->DraggedCursor(), nullptr);

  // Too far from the line, or with the cursor off, nothing is grabbed.
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(5, 5));
  EXPECT_EQ(chart->DraggedCursor(), nullptr);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, At(5, 5));
  cursor.active = false;
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(10, 5));
  EXPECT_EQ(chart->DraggedCursor(), nullptr);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, At(10, 5));
  // A chart that zooms keeps the press for its rubber band.
  chart->allowZoom = true;
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(10, 5) + QPoint(-1, 0));
  EXPECT_EQ(chart->DraggedCursor(), nullptr);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, At(10, 5) + QPoint(-1, 0));
  chart->allowZoom = false;
  // A cursor leaving the chart lets go of the drag.
  cursor.active = true;
  QTest::mousePress(Area(), Qt::LeftButton, {}, At(10, 5) + QPoint(-1, 0));
  ASSERT_EQ(chart->DraggedCursor(), &cursor);
  cursor.SetParentChart(nullptr);
  EXPECT_EQ(chart->DraggedCursor(), nullptr);
}

TEST_F(ChartTools, FollowersTakeTheMousesValuesAndNearestToolsAreToldOfMoves) {
  CCursorTool cross;
  cross.active = true;
  cross.followMouse = true;
  cross.SetParentChart(chart.get());
  CNearestTool nearest;
  nearest.SetParentChart(chart.get());
  int told = 0;
  nearest.onChange = [&](CNearestTool&) { ++told; };
  const QPoint p = At(2, 8);
  QTest::mouseMove(Area(), p);
  EXPECT_DOUBLE_EQ(cross.XValue(), chart->BottomAxis()->CalcPosPoint(p.x()));
  EXPECT_DOUBLE_EQ(cross.YValue(), chart->LeftAxis()->CalcPosPoint(p.y()));
  EXPECT_EQ(told, 0) << "inactive";
  nearest.active = true;
  QTest::mouseMove(Area(), At(3, 3));
  EXPECT_EQ(told, 1);
  EXPECT_NEAR(cross.XValue(), 3, 0.05);
}

TEST_F(ChartTools, AnAnnotationDrawsItsBoxAndItsCalloutOverTheSeries) {
  CAnnotationTool note;
  note.text = "Knee";
  note.active = true;
  note.left = At(6, 4).x();
  note.top = At(6, 4).y();
  note.callout.visible = note.callout.arrowVisible = true;
  note.callout.arrowPen.color = QColor(166, 202, 240);
  note.callout.arrowHead = CAnnotationTool::ArrowHead::Solid;
  note.callout.x = At(2, 9).x();
  note.callout.y = At(2, 9).y();
  note.SetParentChart(chart.get());
  const QRect box = note.BoxRect();
  EXPECT_EQ(box.topLeft(), QPoint(note.left, note.top));
  EXPECT_TRUE(note.Contains(box.center()));
  EXPECT_FALSE(note.Contains(box.bottomRight() + QPoint(1, 1)));

  const QImage image = chart->RenderImage(600, 400);
  EXPECT_EQ(image.pixelColor(box.left() + 2, box.bottom() - 2), note.boxColor);
  // The callout's line halfway between the box and its point.
  const QPointF mid = (QPointF(box.center()) + QPointF(note.callout.x, note.callout.y)) / 2;
  bool sky = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      sky |= image.pixelColor(mid.toPoint() + QPoint(dx, dy)) == QColor(166, 202, 240);
  EXPECT_TRUE(sky);
}

TEST_F(ChartTools, PolarAndSmithPointsSitInTheCircleOfThePlottingRectangle) {
  const QRectF r = chart->PlotRect();
  const double radius = std::min(r.width(), r.height()) / 2;
  CChartSeriesQt* smith = chart->AddSeries(CChartSeriesQt::Kind::Smith);
  smith->AddXY(1, 0);  // matched: the centre
  smith->AddXY(0, 0);  // short: the left rim
  smith->AddXY(0, 1);  // +j: the top of the circle
  const QPointF c = r.center();
  EXPECT_NEAR(smith->PointPixel(0).x(), c.x(), 1e-9);
  EXPECT_NEAR(smith->PointPixel(1).x(), c.x() - radius, 1e-9);
  EXPECT_NEAR(smith->PointPixel(2).y(), c.y() - radius, 1e-9);
  CChartSeriesQt* polar = chart->AddSeries(CChartSeriesQt::Kind::Polar);
  polar->AddXY(90, 10);  // the left axis maximum at 90 degrees: the top
  polar->AddXY(0, 5);
  EXPECT_NEAR(polar->PointPixel(0).y(), c.y() - radius, 1e-9);
  EXPECT_NEAR(polar->PointPixel(1).x(), c.x() + radius / 2, 1e-9);
  // A line series sits at its axes' pixels.
  EXPECT_EQ(chart->Series(0)->PointPixel(3).toPoint(), At(3, 3));
}

}  // namespace
}  // namespace zantrax::charts
