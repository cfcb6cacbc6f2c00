// Clicks on a series of a shown graph window, driven with QTest mouse events on the chart
// widget: the legend, the plot editor's page, the selection and the forms that follow it; and
// a rubber-band zoom dragged over the chart, a click on an axis's scroll arrow and the
// horizontal scroll bar stepped and dragged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/testing/RecordingViews.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::charts::CChartSeriesQt;

// The main window as the graph window sees it; records the buttons it is asked to click.
struct ClickRecordingApp final : zantrax::GraphApplication {
  // The answers are fixed: no document or project form is active and buttons read as up. Only
  // GraphEditClick, EditPlotsClick and LegendClick leave a trace, in call order, so a test can
  // compare the whole list and also catch a call too many.
  zantrax::CDocument* ActiveDocument() override { return nullptr; }
  void SetActiveDocument(zantrax::CDocument*) override {}
  zantrax::TabbedWindow* ActiveProjectForm() override { return nullptr; }
  void SetActiveProjectForm(zantrax::TabbedWindow*) override {}
  void SetButtonDown(std::string_view, bool) override {}
  bool ButtonDown(std::string_view) override { return false; }
  void SetButtonEnabled(std::string_view, bool) override {}
  void SetCheckBox(std::string_view, bool, bool) override {}
  void GoClick() override {}
  void StepClick() override {}
  void PauseClick() override {}
  void ResetClick() override {}
  void GraphEditClick(std::string_view page, std::string_view) override {
    calls.push_back("GraphEdit " + std::string(page));
  }
  void EditPlotsClick(std::string_view page) override {
    calls.push_back("Edit Plots " + std::string(page));
  }
  void LegendClick() override { calls.push_back("Legend"); }
  std::vector<std::string> calls;
};

// Two lines that cross: v(a) rises from 0 to 4 and v(b) falls from 4 to 0 over the same five
// points, so they meet at the middle one. Fixed axis ranges make the expected numbers in the tests
// computable by hand.
class SeriesClick : public ::testing::Test {
 protected:
  // The application object has to exist before a widget is made, and the contexts get their
  // pointers to app and editors before the window is built. Retain gives the fixture its own
  // reference to the document, which TearDown gives back.
  void SetUp() override {
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    zantrax::GraphsUiContext::Get().app = &app;
    zantrax::GraphsContext::Get().editors = &editors;
    doc = new CGraphDoc;
    doc->Retain();
    window = new GraphWindow;
    window->SetDocument(doc);
    doc->SetGraphForm(window);
    window->resize(640, 480);
    window->show();
    a = &Add("v(a)", {0, 1, 2, 3, 4});
    b = &Add("v(b)", {4, 3, 2, 1, 0});
    window->m_chart->BottomAxis()->SetMinMax(0, 4);
    window->m_chart->LeftAxis()->SetMinMax(-1, 5);
    window->m_chart->Replot();
  }
  // The document lets go of the window before the window is deleted, and is itself released only
  // after that. The contexts are reset while app and editors, which they were pointed at, still
  // exist.
  void TearDown() override {
    doc->SetGraphForm(nullptr);
    delete window;
    doc->Release();
    zantrax::GraphsUiContext::Get().Reset();
    zantrax::GraphsContext::Get().Reset();
    zantrax::CoreContext::Get().Reset();
  }
  // The reference taken here covers the CreateSeries call only; the fixture holds no claim on the
  // signal afterwards.
  CChartSeriesQt& Add(const char* title, std::vector<double> y) {
    auto* s = new zantrax::TQVSignal(title, title);
    for (double v : y) s->AddReal(v);
    s->Retain();
    auto* series = dynamic_cast<CChartSeriesQt*>(window->CreateSeries(*doc, s, s));
    s->Release();
    return *series;
  }
  // Clicks the chart widget on the series' second drawn pixel (away from where both meet).
  void Click(CChartSeriesQt& series, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    // Index 1 lies at value 1 on v(a) and 3 on v(b), while the lines meet at index 2 with value 2.
    // The pixels are asked for at each click, since a test may have changed the axes in between.
    const std::vector<QPointF> drawn = series.DrawnPixels();
    ASSERT_GE(drawn.size(), 2u);
    QWidget* plot = window->m_chart->PlotArea();
    QTest::mouseClick(plot, button, keys, drawn[1].toPoint());
  }

  ClickRecordingApp app;
  zantrax::testing::RecordingEditors editors;
  CGraphDoc* doc = nullptr;
  GraphWindow* window = nullptr;
  CChartSeriesQt* a = nullptr;
  CChartSeriesQt* b = nullptr;
};

TEST_F(SeriesClick, TheRightButtonOpensTheLegendAndSelectsTheSeries) {
  Click(*b, Qt::RightButton);
  // Comparing the whole list proves that the legend was asked for once and that no editor button
  // was clicked with it.
  EXPECT_EQ(app.calls, std::vector<std::string>{"Legend"});
  EXPECT_EQ(window->m_selectedSeries, b);
  EXPECT_EQ(b->penWidth, doc->m_highlightWidth);
  EXPECT_EQ(doc->m_selectedPlotName, "v(b)");
  EXPECT_NE(std::find(editors.calls.begin(), editors.calls.end(), "Legend"), editors.calls.end());
}

TEST_F(SeriesClick, CtrlOpensThePlotEditorOnItsEditPlotPage) {
  Click(*a, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(app.calls, std::vector<std::string>{"Edit Plots TabSheetPlotIndividual"});
  EXPECT_EQ(window->m_selectedSeries, a);
}

TEST_F(SeriesClick, APlainClickSelectsTheActiveCrosshairFollowsAndTheAxisFits) {
  window->ChartToolCursorXhair.active = true;
  window->m_zoomToSelection = true;
  Click(*a, Qt::LeftButton);
  EXPECT_TRUE(app.calls.empty());
  EXPECT_EQ(window->m_selectedSeries, a);
  EXPECT_EQ(window->ChartToolCursorXhair.series, a);
  EXPECT_EQ(window->ChartToolCursorXhairSelectedVert.series, nullptr) << "inactive";
  // The fit leaves a tenth of the data's span free at each end: v(a) spans 0 to 4, so the axis
  // runs from 0 - 0.4 to 4 + 0.4.
  EXPECT_DOUBLE_EQ(a->VertAxis()->Minimum(), -0.4);
  EXPECT_DOUBLE_EQ(a->VertAxis()->Maximum(), 4.4);

  // Shift is the plot's own editing: no legend for it.
  Click(*b, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(app.calls.empty());
  EXPECT_EQ(window->m_selectedSeries, b);
}

TEST_F(SeriesClick, ARubberBandZoomLeavesTheOtherPlotsAxisAsItWasBeforeTheDrag) {
  zantrax::charts::CChart* chart = window->m_chart;
  window->PlaceSeriesOnAxis(*b, 1);
  chart->RightAxis()->visible = true;
  // The range 10 to 20 holds none of v(b)'s values, so a refit of this axis to its data would show
  // up in the last two checks as well as a zoom would.
  chart->RightAxis()->SetMinMax(10, 20);
  window->SelectSeries(a);
  doc->m_mouseMode = GraphWindow::kZoom;
  window->ClearMouseModes();
  chart->Replot();
  ASSERT_TRUE(chart->allowZoom);

  QWidget* plot = chart->PlotArea();
  auto* bottom = chart->BottomAxis();
  auto* left = chart->LeftAxis();
  // The drag runs from the upper left corner at (1, 3) to the lower right one at (3, 1). Positions
  // are whole pixels, which is why the zoomed ends are compared with a tolerance while the right
  // axis must match exactly.
  const QPoint from(bottom->CalcPosValue(1), left->CalcPosValue(3));
  const QPoint to(bottom->CalcPosValue(3), left->CalcPosValue(1));
  QTest::mousePress(plot, Qt::LeftButton, {}, from);
  QTest::mouseMove(plot, (from + to) / 2);
  QTest::mouseMove(plot, to);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, to);

  EXPECT_NEAR(bottom->Minimum(), 1, 0.05);
  EXPECT_NEAR(bottom->Maximum(), 3, 0.05);
  EXPECT_NEAR(left->Minimum(), 1, 0.05);
  EXPECT_NEAR(left->Maximum(), 3, 0.05);
  EXPECT_DOUBLE_EQ(chart->RightAxis()->Minimum(), 10);
  EXPECT_DOUBLE_EQ(chart->RightAxis()->Maximum(), 20);
}

TEST_F(SeriesClick, TheStartArrowOfALogarithmicBottomAxisMovesBothEndsATenthOfItsDecades) {
  zantrax::charts::CChart* chart = window->m_chart;
  auto* bottom = chart->BottomAxis();
  // The positive range comes first: the fixture's axis starts at 0, which has no logarithm.
  bottom->SetMinMax(1, 1e4);
  bottom->SetLogarithmic(true);
  chart->Replot();
  QRect start, end;
  ASSERT_TRUE(window->ChartScrollArrowBottom.ArrowRects(start, end));
  bool atStart = false;
  ASSERT_EQ(chart->ArrowToolAt(start.center(), atStart), &window->ChartScrollArrowBottom);
  EXPECT_TRUE(atStart);
  QTest::mouseClick(chart->PlotArea(), Qt::LeftButton, {}, start.center());
  // The window's bottom arrows are inverted: the start arrow moves towards smaller values.
  EXPECT_NEAR(std::log10(bottom->Minimum()), -0.4, 1e-9);
  EXPECT_NEAR(std::log10(bottom->Maximum()), 3.6, 1e-9);
  EXPECT_TRUE(bottom->Logarithmic());
}

// Where a part of the horizontal scroll bar sits on screen.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = Qt::Horizontal;
  opt.state |= QStyle::State_Horizontal;
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

TEST_F(SeriesClick, TheScrollBarShiftsTheBottomAxisByItsShareOfTheAxisAndDataSpan) {
  QScrollBar* bar = window->ScrollBarH;
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 300000);
  EXPECT_EQ(bar->pageStep(), 30000);
  EXPECT_EQ(bar->singleStep(), 3000);
  // The bar starts hidden and disabled, and would take no clicks that way. Waiting for exposure
  // lets the layout settle before its parts are measured.
  bar->setEnabled(true);
  bar->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* bottom = window->m_chart->BottomAxis();

  // One step of the arrow at the end: 3000 of 300000 of the span 0…4 of axis and data.
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
  // Exactly one single step must have happened, as the next two numbers rest on it: 3000 / 300000
  // * 4 = 0.04.
  ASSERT_EQ(bar->value(), 3000);
  EXPECT_DOUBLE_EQ(bottom->Minimum(), 0.04);
  EXPECT_DOUBLE_EQ(bottom->Maximum(), 4.04);

  // A drag of the slider over an axis narrower than the data: the span is the data's, 0…4.
  bottom->SetMinMax(1, 3);
  const QPoint from = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
  const QPoint to = from + QPoint(bar->width() / 3, 0);
  QTest::mousePress(bar, Qt::LeftButton, {}, from);
  // The event is built by hand to state the left button as held: QScrollBar ignores a move without
  // it, and the slider would stay put.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
  ASSERT_GT(bar->value(), 3000);
  // The offset counts from the start of the data, not from the axis's 1, and the axis takes the
  // span's full width of 4. A value of 75000, for example, would give an offset of 1 and an axis
  // from 1 to 5.
  const double o = bar->value() * 4.0 / 300000;
  EXPECT_DOUBLE_EQ(bottom->Minimum(), o);
  EXPECT_DOUBLE_EQ(bottom->Maximum(), 4 + o);
  // No series is clicked in this test, so the selection comes from SetUp, which adds v(b) after
  // v(a).
  EXPECT_EQ(window->m_selectedSeries, b) << "the curve shown last";
}

}  // namespace
}  // namespace zxtest
