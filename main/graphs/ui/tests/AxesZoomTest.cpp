// The axes of an offscreen graph window: the label step, label texts, the drawing that follows
// a changed step, fitting to the plots, step zoom, the logarithmic toggles, the scroll arrows,
// the scroll bar without a plot and the end of a rubber-band zoom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <cmath>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "GraphWindowFixture.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TQVSignal;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;

// The empty subclass just gives these tests a suite name of their own; window and chart come from
// the fixture.
class AxesWindow : public GraphWindowFixture {};

// The new step is a power of ten but does not scale with the range: 0..3 and 0..30 both end at
// 0.1, while 0..500 ends at 100.
TEST_F(AxesWindow, ACrowdedAutomaticStepBecomesAPowerOfTen) {
  Left()->SetMinMax(0, 3);
  // Zero stands for the automatic step. The adjustment replaces that value and leaves a step set
  // by hand, so each case here resets it first.
  Left()->desiredIncrement = 0;
  window->AdjustAxisLabelStep(*Left(), 2.5);
  EXPECT_DOUBLE_EQ(Left()->desiredIncrement, 0.1);

  Bottom()->SetMinMax(0, 30);
  Bottom()->desiredIncrement = 0;
  window->AdjustAxisLabelStep(*Bottom(), 25);
  EXPECT_DOUBLE_EQ(Bottom()->desiredIncrement, 0.1);

  Bottom()->SetMinMax(0, 500);
  Bottom()->desiredIncrement = 0;
  window->AdjustAxisLabelStep(*Bottom(), 400);
  EXPECT_DOUBLE_EQ(Bottom()->desiredIncrement, 100);
}

// On the same 0..3 range, 0.5 in place of 2.5 is not crowded, so the step stays at the automatic 0
// instead of becoming 0.1.
TEST_F(AxesWindow, AStepThatLeavesRoomForLabelsIsKept) {
  Left()->SetMinMax(0, 3);
  Left()->desiredIncrement = 0;
  window->AdjustAxisLabelStep(*Left(), 0.5);
  EXPECT_EQ(Left()->desiredIncrement, 0);
  // A step chosen by hand is never touched.
  Left()->desiredIncrement = 0.7;
  // Same range and same 2.5 that turned an automatic step into 0.1 above, so the preset 0.7 is
  // what makes the difference.
  window->AdjustAxisLabelStep(*Left(), 2.5);
  EXPECT_DOUBLE_EQ(Left()->desiredIncrement, 0.7);
}

// With two zeros at the end, the step is the range over the divisions, 9 / 9 = 1. With 0.25 and 1
// there, 0.25 is itself the step, although the nine divisions would still give 1.
TEST_F(AxesWindow, DivisionsGiveTheStepOfTheirShareOfTheRange) {
  Bottom()->SetMinMax(0, 9);
  window->ApplyAxisIncrement(*Bottom(), 9, 0, 0);
  EXPECT_DOUBLE_EQ(Bottom()->desiredIncrement, 1);
  window->ApplyAxisIncrement(*Bottom(), 9, 0.25, 1);
  EXPECT_DOUBLE_EQ(Bottom()->desiredIncrement, 0.25);
}

TEST_F(AxesWindow, ALabelsStepSurvivesTheDrawingThatFollowsIt) {
  Left()->SetMinMax(0, 10);
  Left()->desiredIncrement = 2;
  window->ApplyAxisIncrement(*Left(), 10, 2, 1);
  // Rendering runs a whole drawing, and work done after a drawing can drop a step left on the
  // axis, as the next test shows. The step of 2 has to outlast that.
  window->m_chart->RenderImage(400, 300);
  EXPECT_DOUBLE_EQ(Left()->CalcIncrement(), 2);
}

TEST_F(AxesWindow, AChangedStepAsksForOneMoreDrawingOnly) {
  // Automatic increments: an old step left on the axis is dropped after drawing.
  Left()->SetMinMax(0, 10);
  Left()->desiredIncrement = 0.7;
  // The handler is called directly, so the repaint count depends on these two calls alone. The
  // first turns 0.7 into 0 and asks for a repaint; the second finds nothing changed. If it asked
  // again, each drawing would cause the next without end.
  window->ChartCartesianAfterDraw();
  EXPECT_EQ(Left()->desiredIncrement, 0);
  EXPECT_EQ(window->AfterDrawRepaints(), 1);
  window->ChartCartesianAfterDraw();
  EXPECT_EQ(window->AfterDrawRepaints(), 1);
}

TEST_F(AxesWindow, AutomaticLabelsTakeTheDocumentsValueTexts) {
  Left()->SetMinMax(0, 3e6);
  QString text = "2500000";
  // The text goes in by reference and is rewritten in place, so a case has to set it again before
  // the next call.
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "2.500M");
  // A text that already carries a suffix keeps its digits: Meg is shortened to M, and 2.5 is not
  // padded to 2.500.
  text = "2.5Meg";
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "2.5M");

  Bottom()->SetMinMax(0, 3e-3);
  text = "0.001";
  window->ChartCartesianGetAxisLabel(*Bottom(), text);
  EXPECT_EQ(text, "1.000m");

  // On a 0..1 axis a value of 1e-17 is rounding residue from stepping to zero, so it is shown as a
  // plain zero and not with an exponent.
  Left()->SetMinMax(0, 1);
  text = "1e-17";
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "0.0");

  // Texts that are not plain numbers must come back unchanged, brackets included.
  for (const char* kept : {"NAN", "INF", "(1)", "1 (a)"}) {
    text = kept;
    window->ChartCartesianGetAxisLabel(*Left(), text);
    EXPECT_EQ(text, kept);
  }
  // An axis's own metric flag counts only while it overrides the graph's format.
  window->SetAxisAutoFormat(Left(), false);
  // The flag itself is off now, yet the next label still comes out as 1.000M, because the axis has
  // no format of its own and the graph's applies.
  EXPECT_FALSE(window->IsAxisAutoFormat(Left()));
  text = "1000000";
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "1.000M");
  // Entry 2 holds the left axis's settings. With ownFormat set, the flag switched off above takes
  // effect and the number stays as it is.
  window->m_axisSettings[2].ownFormat = 1;
  text = "1000000";
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "1000000");
}

TEST_F(AxesWindow, AnAxisWithoutItsOwnFormatFollowsTheGraphsMetricFlag) {
  Left()->SetMinMax(0, 3e6);
  // Zero turns the graph's metric texts off, the opposite of the state the previous test starts
  // from.
  window->Document()->m_numberFormat = 0;
  QString text = "2500000";
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "2500000");
  // Its own metric flag, with its own format, wins over the graph's.
  window->m_axisSettings[2].ownFormat = 1;
  // The call above left the text at 2500000, so it can be passed in again without a reset.
  window->SetAxisAutoFormat(Left(), true);
  window->ChartCartesianGetAxisLabel(*Left(), text);
  EXPECT_EQ(text, "2.500M");
}

// The values run from 1 to 5, a span of 4, so the margin is 0.4 and the axis becomes 0.6..5.4. The
// horizontal fit adds no margin and ends exactly at the first and last x, 0 and 3.
TEST_F(AxesWindow, FittingVerticallyLeavesATenthOfTheSpanEitherSide) {
  Load({0, 1, 2, 3}, {1, 5, 3, 2});
  window->UpdateVerticalAxes();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0.6);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 5.4);
  window->UpdateHorizontalAxes();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 3);
}

// A tenth of a zero span would leave minimum and maximum equal, so a flat plot at 2 gets 2 - 1 and
// 2 + 1 instead.
TEST_F(AxesWindow, AFlatPlotFitsOneUnitEitherSide) {
  Load({0, 1, 2}, {2, 2, 2});
  window->UpdateVerticalAxes();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 1);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 3);
}

// A logarithmic axis cannot reach zero, which subtracting a unit could do for small values.
// Dividing and multiplying by 1.5 keeps both ends positive: 2 / 1.5 and 2 * 1.5 = 3.
TEST_F(AxesWindow, AFlatPlotOnALogarithmicAxisFitsAFactorEitherSide) {
  Load({0, 1, 2}, {2, 2, 2});
  Left()->SetMinMax(1, 10);
  Left()->SetLogarithmic(true);
  window->UpdateVerticalAxes();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 2 / 1.5);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 3);
}

TEST_F(AxesWindow, StepZoomMovesEachEndAQuarterOfTheSpan) {
  Bottom()->SetMinMax(0, 8);
  window->ExpandHorizontal();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 2);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 6);
  // The range is set anew because the two zooms are not inverses: each takes a quarter of the span
  // it finds, so contracting 2..6 would give 1..7 and not 0..8.
  Bottom()->SetMinMax(0, 8);
  window->ContractHorizontal();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), -2);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 10);
}

// The quarter is taken of the exponents: 1..1e4 spans four decades, so each end moves in by one,
// to 10 and 1e3. The tolerances allow for rounding on the way through logarithm and power.
TEST_F(AxesWindow, StepZoomOnALogarithmicAxisMovesByDecades) {
  Bottom()->SetMinMax(1, 1e4);
  Bottom()->SetLogarithmic(true);
  window->ExpandHorizontal();
  EXPECT_NEAR(Bottom()->Minimum(), 10, 1e-9);
  EXPECT_NEAR(Bottom()->Maximum(), 1e3, 1e-6);
}

TEST_F(AxesWindow, VerticalStepZoomActsOnTheSelectedPlotsAxis) {
  Load({0, 1, 2}, {0, 4, 8});
  Left()->SetMinMax(0, 8);
  window->ExpandVertical();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 2);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 6);
  window->ContractVertical();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 1);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 7);
}

// The plot itself goes down to -1, so no positive minimum can be taken from it. The toggle then
// leaves the axis linear and reports once, naming the axis.
TEST_F(AxesWindow, AVerticalAxisBelowZeroRefusesTheLogarithmicScale) {
  Load({0, 1, 2}, {-1, 0, 1});
  Left()->SetMinMax(-1, 1);
  platform::testing::Messages().Clear();
  window->ToggleLogVertical();
  EXPECT_FALSE(Left()->Logarithmic());
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
  EXPECT_TRUE(platform::testing::Messages().Contains("vertical axis"));
}

// Zero has no logarithm, so the minimum becomes the plot's smallest value, 0.5, and the maximum of
// 10 stays.
TEST_F(AxesWindow, AVerticalAxisStartingAtZeroTakesThePlotsMinimumForTheLogarithmicScale) {
  Load({0, 1, 2}, {0.5, 2, 8});
  Left()->SetMinMax(0, 10);
  window->ToggleLogVertical();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0.5);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 10);
  window->ToggleLogVertical();
  EXPECT_FALSE(Left()->Logarithmic());
}

// What decides is the plot's values and not the axis range: the axis starts at -5 as a user might
// leave it, but the smallest value is 0.5, so the scale is accepted without a message.
TEST_F(AxesWindow, APositivePlotOnAnAxisBelowZeroGetsItsSmallestValueAsMinimum) {
  Load({0, 1, 2}, {0.5, 2, 8});
  Left()->SetMinMax(-5, 10);
  platform::testing::Messages().Clear();
  window->ToggleLogVertical();
  EXPECT_TRUE(Left()->Logarithmic());
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0.5);
  window->ToggleLogVertical();
  EXPECT_FALSE(Left()->Logarithmic());
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(AxesWindow, FittingVerticallyLeavesASecondPlotsOwnAxisAsItWas) {
  Load({0, 1, 2}, {2, 2, 2});
  TQVSignal* other = Plot("v(in)", {5, 6, 7});
  other->verticalAxis = 1;
  // The signal was added to the document after Load, so the series have to be refreshed before the
  // one for v(in) can be looked up.
  window->RefreshSeriesData();
  CChartSeriesQt* in = Series("v(in)");
  ASSERT_NE(in, nullptr);
  window->PlaceSeriesOnAxis(*in, 1);
  CChartAxis* custom = in->VertAxis();
  ASSERT_NE(custom, Left());
  custom->SetMinMax(-100, 100);
  // The fit follows the selected plot. With v(out) selected, its flat value of 2 gives the left
  // axis 1..3, and the range of -100..100 on the other axis must survive.
  window->SelectSeries(Series("v(out)"));
  window->UpdateVerticalAxes();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 1);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 3);
  EXPECT_DOUBLE_EQ(custom->Minimum(), -100);
  EXPECT_DOUBLE_EQ(custom->Maximum(), 100);
}

// Unlike the vertical toggle, this one does not replace a zero minimum. Once the axis starts at 1
// it is accepted, even though the plot's x values still start at 0.
TEST_F(AxesWindow, AHorizontalAxisFromZeroRefusesTheLogarithmicScale) {
  Load({0, 1, 2}, {1, 2, 3});
  Bottom()->SetMinMax(0, 2);
  platform::testing::Messages().Clear();
  window->ToggleLogHorizontal();
  EXPECT_FALSE(Bottom()->Logarithmic());
  EXPECT_TRUE(platform::testing::Messages().Contains("horizontal axis"));
  Bottom()->SetMinMax(1, 100);
  window->ToggleLogHorizontal();
  EXPECT_TRUE(Bottom()->Logarithmic());
}

TEST_F(AxesWindow, AScrollArrowMovesATenthOfTheSpan) {
  Bottom()->SetMinMax(0, 10);
  window->ChartScrollArrowClick(window->ChartScrollArrowBottom, true);
  // The bottom arrow is inverted: its start arrow moves towards smaller values.
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), -1);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 9);
}

// Four decades make a tenth 0.4, so the exponents go from 0..4 to 0.4..4.4. The left start arrow
// moves towards larger values, against the direction of the bottom one.
TEST_F(AxesWindow, AScrollArrowOnALogarithmicAxisMovesATenthOfTheDecades) {
  Left()->SetMinMax(1, 1e4);
  Left()->SetLogarithmic(true);
  window->ChartScrollArrowClick(window->ChartScrollArrowLeft, true);
  EXPECT_NEAR(std::log10(Left()->Minimum()), 0.4, 1e-9);
  EXPECT_NEAR(std::log10(Left()->Maximum()), 4.4, 1e-9);
}

TEST_F(AxesWindow, TheScrollBarWithoutAPlotLeavesTheBottomAxis) {
  Bottom()->SetMinMax(0, 10);
  // Changing the value emits the scroll bar's signal as dragging does, so the window's own handler
  // runs here.
  window->ScrollBarH->setValue(30000);
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 10);
}

TEST_F(AxesWindow, TheEndOfAZoomRestoresTheAxesOfOtherPlots) {
  Load({0, 1, 2}, {0, 4, 8});
  window->RecordAxisRanges(nullptr);  // no plot selected: no axis is the selected plot's
  Left()->SetMinMax(0, 8);
  // Recorded after the range was set, so 0..8 is what the end of the zoom puts back.
  window->RecordAxisRanges(nullptr);
  // The flag and the two changed ranges below stand in for the mouse: this is the state a rubber
  // band leaves behind when the zoom handler is called.
  window->m_zoomPending = true;
  Left()->SetMinMax(2, 3);
  Bottom()->SetMinMax(0.5, 1);
  window->ChartCartesianZoom();
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 8);
  // The horizontal axis keeps the zoomed range; just the vertical one goes back.
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0.5);
  EXPECT_FALSE(window->m_zoomPending);
}

TEST_F(AxesWindow, UndoingAZoomPutsTheCursorsATenthInside) {
  Left()->SetMinMax(0, 10);
  Bottom()->SetMinMax(0, 100);
  window->ChartCartesianUndoZoom();
  EXPECT_DOUBLE_EQ(window->ChartToolYCursor1.YValue(), 1);
  EXPECT_DOUBLE_EQ(window->ChartToolYCursor2.YValue(), 9);
  EXPECT_DOUBLE_EQ(window->ChartToolXCursor1.XValue(), 10);
  EXPECT_DOUBLE_EQ(window->ChartToolXCursor2.XValue(), 90);
}

TEST_F(AxesWindow, TheToolBarsAxisButtonsActOnTheActiveGraphWindow) {
  // The tool bar functions take no window and work on the active one, so this window has to be
  // made active first.
  window->Activate(true);
  ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
  Bottom()->SetMinMax(0, 8);
  zantrax::ExpandHorzAxisClick();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 2);
  zantrax::ContractHorzAxisClick();
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 1);  // a quarter of 2..6 out
  Bottom()->SetMinMax(1, 100);
  zantrax::LogHorzClick();
  EXPECT_TRUE(Bottom()->Logarithmic());
  window->Deactivate();
}


// "Log X" on a drawn window: the logarithmic axis's minor grid (on by default for logarithmic
// axes) is on screen at the next drawing, and "Log X" again takes it away.
TEST_F(AxesWindow, TheLogToggleDrawsTheLogarithmicMinorGridOnScreen) {
  // All x values are positive and the axis will run 1..1000, so the horizontal toggle accepts the
  // logarithmic scale.
  Load({1, 10, 100, 1000}, {1, 2, 3, 4});
  window->resize(800, 500);
  window->show();
  QApplication::processEvents();
  zantrax::charts::CChart* chart = window->m_chart;
  Bottom()->SetMinMax(1, 1000);
  chart->Replot();
  const QColor minor = Bottom()->minorGrid.color;
  // Counts pixels of exactly the minor grid's colour. Pending events are processed first so that a
  // repaint requested by the toggle has happened before the grab.
  auto minorPixels = [&] {
    QApplication::processEvents();
    const QImage shown = chart->PlotArea()->grab().toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixelColor(x, y) == minor;
    return n;
  };
  // This baseline also shows that nothing else in the plot area has that exact colour, without
  // which the later counts would prove nothing.
  ASSERT_EQ(minorPixels(), 0) << "a linear axis has no minor grid";
  window->ToggleLogHorizontal();
  ASSERT_TRUE(Bottom()->Logarithmic());
  EXPECT_GT(minorPixels(), 100);
  window->ToggleLogHorizontal();
  ASSERT_FALSE(Bottom()->Logarithmic());
  EXPECT_EQ(minorPixels(), 0);
}

}  // namespace
}  // namespace zxtest
