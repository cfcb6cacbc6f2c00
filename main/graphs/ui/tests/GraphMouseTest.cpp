// The mouse side of a shown graph window, driven with QTest mouse events on its chart: value
// read-outs and delta lines, the caliper cursors and their check boxes, the follow cursor,
// panning a logarithmic axis, annotations, and the Smith and polar read-outs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QTest>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "GraphWindowFixture.h"
#include "zantrax/graphs/testing/RecordingViews.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::CChart;
using zantrax::charts::CChartSeriesQt;

// The main window as the graph window sees it: button and check box states by name (read from
// a tool bar when one is given), and scripted answers of its input box.
struct MouseApp final : zantrax::GraphApplication {
  zantrax::CDocument* ActiveDocument() override { return active; }
  void SetActiveDocument(zantrax::CDocument* d) override { active = d; }
  zantrax::TabbedWindow* ActiveProjectForm() override { return nullptr; }
  void SetActiveProjectForm(zantrax::TabbedWindow*) override {}
  void SetButtonDown(std::string_view name, bool d) override { down[std::string(name)] = d; }
  // With a tool bar set, the real button of that name decides. Without a bar, or when the bar has
  // no such button, the state comes from the map, where a name not set before reads as false.
  bool ButtonDown(std::string_view name) override {
    if (bar)
      if (auto* b = bar->findChild<QAbstractButton*>(QString::fromStdString(std::string(name))))
        return b->isChecked();
    return down[std::string(name)];
  }
  void SetButtonEnabled(std::string_view, bool) override {}
  void SetCheckBox(std::string_view, bool, bool) override {}
  void GoClick() override {}
  void StepClick() override {}
  void PauseClick() override {}
  void ResetClick() override {}
  void GraphEditClick(std::string_view, std::string_view) override {}
  std::optional<std::string> InputText(std::string_view caption, std::string_view prompt,
                                       std::string_view value) override {
    // The question is noted before it is answered, joined as "caption / prompt / value", so
    // cancelled questions are recorded too.
    inputs.push_back(std::string(caption) + " / " + std::string(prompt) + " / " +
                     std::string(value));
    // Answers are used up from the front, one per question. An empty queue counts as a cancel,
    // just like a nullopt placed in it.
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  zantrax::CDocument* active = nullptr;
  // Not owned. A test that points this at a local tool bar has to set it back to null before that
  // bar goes out of scope.
  QWidget* bar = nullptr;
  std::map<std::string, bool> down;
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> inputs;
};

class GraphMouse : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    zantrax::GraphsUiContext::Get().app = &app;
    app.active = doc;
    // A fixed size keeps the pixel positions and the tolerances built on them comparable between
    // runs.
    window->resize(803, 534);
    window->show();
    // The tests need a window that has been laid out and painted. A failed assertion in SetUp
    // makes gtest skip the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    // The context outlives the test and points at the fixture's app, so it is cleared before the
    // fixture goes.
    zantrax::GraphsUiContext::Get().Reset();
    GraphWindowFixture::TearDown();
  }
  // The samples (0, 0) … (4, 40) on axes 0…4 and 0…40, drawn.
  void LoadLine() {
    Load({0, 1, 2, 3, 4}, {0, 10, 20, 30, 40});
    // The ranges are set by hand so that they equal the data's, without margins; the line then
    // rises by 10 per unit and the expected values can be worked out easily.
    Bottom()->SetMinMax(0, 4);
    Left()->SetMinMax(0, 40);
    Chart()->Replot();
  }
  CChart* Chart() { return window->m_chart; }
  QWidget* Area() { return Chart()->PlotArea(); }
  // Uses the axis ranges at the moment of the call and the left axis for y. Pixels computed before
  // a change of range no longer fit, and points on the right axis need its own conversion.
  QPoint PixelOf(double x, double y) {
    return {Bottom()->CalcPosValue(x), Left()->CalcPosValue(y)};
  }
  QString Panel(int i) { return window->StatusBar1->PanelText(i); }
  QString Caption(int i) { return window->StatusBarCaptions->PanelText(i); }
  void Mode(int mode) {
    doc->m_mouseMode = static_cast<std::uint8_t>(mode);
    window->ClearMouseModes();
  }
  // A move with buttons held, as the mouse sends it.
  void MoveHeld(const QPoint& to, Qt::MouseButtons buttons = Qt::LeftButton) {
    // In a move the event's own button is NoButton, and the held one is passed in the buttons.
    // Handlers that ask for a held left button see it there.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Area()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
  }
  // A double-click as the mouse sends it: a click, then a second press reported as the double
  // click, and its release.
  void DoubleClick(const QPoint& at) {
    QTest::mouseClick(Area(), Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), Area()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Area(), &twice);
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, at);
  }
  // Passes through the midpoint, so the chart gets two moves between press and release instead of
  // a single jump.
  void Drag(const QPoint& from, const QPoint& to) {
    QTest::mousePress(Area(), Qt::LeftButton, {}, from);
    MoveHeld((from + to) / 2);
    MoveHeld(to);
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, to);
  }

  MouseApp app;
};

// ---- Calipers.

TEST_F(GraphMouse, CaliperReadoutsShowOneValueADistanceOrItsReciprocal) {
  LoadLine();
  struct Case {
    bool x1, x2;
    double a, b;
    const char* panel3;
    const char* panel4;
  };
  // Two cursors show their distance and its reciprocal: 2 and 6 give 4 and 1/4, written as 250m.
  // At the same place the distance is 0 and the reciprocal stays empty rather than dividing by
  // zero. One cursor alone shows its own value, and with both off the panels stay empty although
  // values are set.
  for (const Case& c : {Case{true, true, 2, 6, "4.000", "250.000m"},
                        Case{true, true, 3, 3, "0.0", ""}, Case{true, false, 2.5, 0, "2.500", ""},
                        Case{false, true, 0, 1.5, "1.500", ""}, Case{false, false, 1, 2, "", ""}}) {
    // The flags go first, so the values are set with the right cursors already on when the panels
    // are read.
    window->ChartToolXCursor1.active = c.x1;
    window->ChartToolXCursor2.active = c.x2;
    window->ChartToolXCursor1.SetXValue(c.a);
    window->ChartToolXCursor2.SetXValue(c.b);
    EXPECT_EQ(Panel(3), c.panel3) << c.a << " " << c.b;
    EXPECT_EQ(Panel(4), c.panel4) << c.a << " " << c.b;
  }
  // One Y caliper alone shows its own value; two their distance.
  window->ChartToolYCursor2.active = true;
  window->ChartToolYCursor2.SetYValue(12.5);
  EXPECT_EQ(Panel(2), "12.500");
  // The distance of 12.5 and 20 reads as a positive 7.5.
  window->ChartToolYCursor1.active = true;
  window->ChartToolYCursor1.SetYValue(20);
  EXPECT_EQ(Panel(2), "7.500");
}

TEST_F(GraphMouse, TheCaliperCheckBoxesPlaceTheirCursorsAtTheirShareOfTheRangeOnTheSelectedSeries) {
  LoadLine();
  zantrax::GraphToolButtons bar;
  // From here ButtonDown answers from the real check boxes, so a click on one reaches the window
  // as its checked state.
  app.bar = &bar;
  CChartSeriesQt* line = Series("v(out)");
  window->SelectSeries(line);
  // A caption left by another kind of chart; the checks below see it turned back to "X-Cursor"
  // when the caliper comes on.
  window->StatusBarCaptions->SetPanelText(0, "Frequency");
  // The ranges do not start at zero, so a share taken of the maximum instead of the range would be
  // noticed. The Y cursor goes to 90 percent, -10 + 0.9 * 40 = 26, and the X cursor to 10 percent,
  // 1 + 0.1 * 2 = 1.2.
  Left()->SetMinMax(-10, 30);
  Bottom()->SetMinMax(1, 3);

  auto* vert = bar.findChild<QCheckBox*>("CheckBoxVertCaliper");
  auto* horz = bar.findChild<QCheckBox*>("CheckBoxHorzCaliper");
  ASSERT_NE(vert, nullptr);
  ASSERT_NE(horz, nullptr);
  for (const char* name : {"LMDCheckBoxVertPair", "LMDCheckBoxHorzPair"})
    EXPECT_NE(bar.findChild<QCheckBox*>(name), nullptr) << name;
  EXPECT_EQ(horz->toolTip(), "Check to show horizontal calipers");
  bar.show();
  QTest::mouseClick(vert, Qt::LeftButton);
  ASSERT_TRUE(vert->isChecked());
  EXPECT_TRUE(window->ChartToolYCursor1.active);
  EXPECT_DOUBLE_EQ(window->ChartToolYCursor1.YValue(), 26);
  EXPECT_EQ(window->ChartToolYCursor1.series, line);
  EXPECT_EQ(Panel(2), "26.000");
  EXPECT_EQ(Caption(0), "X-Cursor");
  EXPECT_EQ(Caption(1), "Y-Cursor");
  EXPECT_EQ(Caption(2), "V-Caliper");

  QTest::mouseClick(horz, Qt::LeftButton);
  EXPECT_TRUE(window->ChartToolXCursor1.active);
  EXPECT_DOUBLE_EQ(window->ChartToolXCursor1.XValue(), 1.2);
  EXPECT_EQ(window->ChartToolXCursor1.series, line);
  EXPECT_EQ(Panel(3), "1.200");

  // Unchecked: the cursor goes off and its read-out empties.
  QTest::mouseClick(vert, Qt::LeftButton);
  EXPECT_FALSE(window->ChartToolYCursor1.active);
  EXPECT_EQ(Panel(2), "");
  // The bar is local to this test and the app outlives it.
  app.bar = nullptr;
}

TEST_F(GraphMouse, ADraggedCaliperReadsTheValueUnderTheMouseAndStaysInsideTheChart) {
  LoadLine();
  window->ChartToolXCursor1.active = window->ChartToolXCursor2.active = true;
  window->ChartToolXCursor1.SetXValue(1);
  window->ChartToolXCursor2.SetXValue(3);
  Chart()->Replot();
  const QPoint from = PixelOf(1, 20), to = PixelOf(2, 20);
  Drag(from, to);
  // The range of 4 over the plot's width is the value of one pixel, the finest a drag can set.
  EXPECT_NEAR(window->ChartToolXCursor1.XValue(), 2, 4.0 / Chart()->PlotRect().width());
  EXPECT_EQ(Chart()->DraggedCursor(), nullptr);
  // Compared through ValueText of the actual cursor values, because pixel rounding keeps the
  // distance from being exactly 1.
  EXPECT_EQ(Panel(3), window->ValueText(window->ChartToolXCursor2.XValue() -
                                        window->ChartToolXCursor1.XValue()));
  // Dragged past the right edge it stops at the axis's end.
  Drag(PixelOf(3, 20), Chart()->PlotRect().topRight() + QPoint(50, 40));
  EXPECT_NEAR(window->ChartToolXCursor2.XValue(), 4, 4.0 / Chart()->PlotRect().width());
}

TEST_F(GraphMouse, DraggingACaliperOverAMillionPointsRepaintsOnlyTheToolsLayer) {
  std::vector<double> t(1000000), v(1000000);
  for (std::size_t i = 0; i < t.size(); ++i) {
    t[i] = static_cast<double>(i) * 1e-6;
    v[i] = std::sin(static_cast<double>(i) * 1e-4);
  }
  Load(t, v);
  Bottom()->SetMinMax(0, 1);
  Left()->SetMinMax(-1.2, 1.2);
  window->ChartToolXCursor1.active = true;
  window->ChartToolXCursor1.SetXValue(0.25);
  Chart()->Replot();
  // Lets paints still pending finish first, so they do not count against the drag below.
  QTest::qWait(20);
  const int seriesDraws = Chart()->SeriesDraws(), toolDraws = Chart()->ToolDraws();
  ASSERT_GT(seriesDraws, 0);

  const QPoint from = PixelOf(0.25, 0);
  QTest::mousePress(Area(), Qt::LeftButton, {}, from);
  // Ten moves of 20 pixels, 200 in all. That is at least a quarter of the plot's width, so the
  // cursor ends well past 0.3.
  for (int step = 1; step <= 10; ++step) MoveHeld(from + QPoint(step * 20, 0));
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, from + QPoint(200, 0));
  QTest::qWait(20);
  EXPECT_GT(window->ChartToolXCursor1.XValue(), 0.3);
  EXPECT_GE(Chart()->ToolDraws(), toolDraws + 10);
  // The series layer must not have been drawn once during the drag, while the tools layer was
  // drawn for each of the ten moves. Drawing a million points per move would make the cursor lag
  // behind the mouse.
  EXPECT_EQ(Chart()->SeriesDraws(), seriesDraws) << "the series were drawn again";
}

// ---- Mouse read-outs and delta lines.

TEST_F(GraphMouse, TheMouseOverTheChartShowsTheAxisValuesUnderIt) {
  LoadLine();
  const QPoint at = PixelOf(1.5, 25);
  QTest::mouseMove(Area(), at);
  // The expected text is computed back from the pixel, because 1.5 and 25 are rounded to whole
  // pixels on the way there.
  EXPECT_EQ(Panel(0), window->ValueText(Bottom()->CalcPosPoint(at.x())));
  EXPECT_EQ(Panel(1), window->ValueText(Left()->CalcPosPoint(at.y())));
  EXPECT_NEAR(Panel(1).toDouble(), 25, 0.2);
  EXPECT_EQ(window->m_mouseX, at.x());
}

TEST_F(GraphMouse, TheDeltaButtonShowsSignedDistancesAndRubberLinesWhileTheLeftButtonIsHeld) {
  LoadLine();
  Mode(GraphWindow::kDelta);
  doc->m_deltaLines = true;
  // The mode, the document's flag for the lines and the pressed button are all set up before the
  // press.
  app.down["LMDSpdBtnDelta"] = true;
  const QPoint from = PixelOf(3, 10), to = PixelOf(1, 30);
  QTest::mousePress(Area(), Qt::LeftButton, {}, from);
  MoveHeld(to);
  // The distances run from the press to the mouse: 1 - 3 = -2 along x and 30 - 10 = 20 along y.
  EXPECT_TRUE(Panel(5).startsWith('-')) << Panel(5).toStdString();
  EXPECT_NEAR(Panel(5).toDouble(), -2, 0.05);
  EXPECT_FALSE(Panel(6).startsWith('-')) << Panel(6).toStdString();
  EXPECT_NEAR(Panel(6).toDouble(), 20, 0.3);
  EXPECT_TRUE(window->ShapeHorz->isVisible());
  EXPECT_TRUE(window->ShapeVert->isVisible());
  // The horizontal line lies in the row of the press and the vertical one in the column of the
  // mouse, so they meet below the mouse. Each is one pixel thick, and the + 1 takes in both end
  // pixels. Rows grow downwards, so the larger y value has the smaller row.
  EXPECT_EQ(window->ShapeHorz->geometry(), QRect(to.x(), from.y(), from.x() - to.x() + 1, 1));
  EXPECT_EQ(window->ShapeVert->geometry(), QRect(to.x(), to.y(), 1, from.y() - to.y() + 1));
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, to);
  EXPECT_FALSE(window->ShapeHorz->isVisible());
  EXPECT_FALSE(window->ShapeVert->isVisible());

  // Without the left button the lines stay hidden and the distances empty.
  QTest::mouseMove(Area(), from);
  EXPECT_EQ(Panel(5), "");
  EXPECT_EQ(Panel(6), "");
  EXPECT_FALSE(window->ShapeHorz->isVisible());
}

// ---- Following the selected plot.

TEST_F(GraphMouse, TheFollowValueIsASamplesOwnOrTheLineBetweenTwoOrTheNearestEnd) {
  // The index is unevenly spaced on purpose. At 3, halfway between 2 and 4, the line from 20 to 0
  // gives 10. Left of the first sample and right of the last, the end value holds and the line is
  // not carried on.
  Load({1, 2, 4}, {10, 20, 0});
  window->SelectSeries(Series("v(out)"));
  struct Case {
    double x, y;
  };
  for (const Case& c :
       {Case{1.5, 15}, Case{2, 20}, Case{3, 10}, Case{1, 10}, Case{0, 10}, Case{9, 0}})
    EXPECT_DOUBLE_EQ(window->FollowValue(c.x), c.y) << c.x;
}

TEST_F(GraphMouse, InFollowModeTheHorizontalCursorTakesThePlotsValueUnderTheMouse) {
  Load({1, 2, 3}, {10, 20, 30});
  window->SelectSeries(Series("v(out)"));
  Bottom()->SetMinMax(1, 3);
  Left()->SetMinMax(0, 40);
  Chart()->Replot();
  Mode(GraphWindow::kFollowSelected);
  ASSERT_TRUE(window->ChartToolCursorXhairSelectedHorz.active);

  // The row stands for 5 while the plot is near 15 there, so a cursor that took the mouse's own
  // height would fail.
  const QPoint mid = PixelOf(1.5, 5);
  QTest::mouseMove(Area(), mid);
  // The x value the pixel really stands for; the expected height on the line is 10 + (x - 1) * 10.
  const double x = Bottom()->CalcPosPoint(mid.x());
  EXPECT_NEAR(window->ChartToolCursorXhairSelectedHorz.YValue(), 10 + (x - 1) * 10, 1e-9);
  EXPECT_NEAR(window->ChartToolCursorXhairSelectedHorz.YValue(), 15, 0.05);
  EXPECT_EQ(Panel(1), window->ValueText(window->ChartToolCursorXhairSelectedHorz.YValue()));
  EXPECT_EQ(Panel(0), window->ValueText(window->ChartToolCursorXhairSelectedVert.XValue()));

  // The plotting rectangle's left column is exactly the sample at 1.
  const QPoint edge(Chart()->PlotRect().left(), mid.y());
  QTest::mouseMove(Area(), edge);
  EXPECT_DOUBLE_EQ(window->ChartToolCursorXhairSelectedHorz.YValue(), 10);
  EXPECT_EQ(Panel(1), "10.000");

  // A press moves its row onto the plot.
  QTest::mousePress(Area(), Qt::LeftButton, {}, mid);
  // The press was made in the row of 5, but the stored row is the plot's, so what starts from the
  // press starts on the curve.
  EXPECT_EQ(window->m_pressY, Left()->CalcPosValue(window->FollowValue(x)));
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, mid);
}

// ---- Panning.

TEST_F(GraphMouse, PanningMovesALogarithmicAxisUnderThePressByDecadesAndKeepsTheOthers) {
  Load({0, 1, 2}, {1, 10, 1000});
  window->SelectSeries(Series("v(out)"));
  Bottom()->SetMinMax(0, 2);
  Left()->SetLogarithmic(true);
  Left()->SetMinMax(1, 1000);
  zantrax::charts::CChartAxis* right = Chart()->RightAxis();
  right->SetMinMax(10, 20);
  Chart()->Replot();
  Mode(GraphWindow::kPanning);

  const QRect r = Chart()->PlotRect();
  // From a quarter to three quarters of the height: half the axis, downwards.
  const QPoint from(r.center().x(), r.top() + r.height() / 4);
  const QPoint to = from + QPoint(0, r.height() / 2);
  QTest::mousePress(Area(), Qt::LeftButton, {}, from);
  EXPECT_TRUE(window->m_panning);
  // The chart pans just the horizontal direction by itself here; the logarithmic axis is moved by
  // the window, in decades.
  EXPECT_EQ(Chart()->panning, zantrax::charts::Panning::Horizontal);
  MoveHeld(to);
  // Taken from the pixels really used, since halving an odd height drops one.
  const double f = static_cast<double>(to.y() - from.y()) / r.height();
  EXPECT_NEAR(std::log10(Left()->Minimum()), 3 * f, 1e-9);
  EXPECT_NEAR(std::log10(Left()->Maximum()), 3 + 3 * f, 1e-9);
  // The axis spans three decades, 1 to 1000, so half its height shifts it by 1.5: the minimum
  // becomes about 31.6 and the maximum about 31600. Both ends move by the same number of decades,
  // which keeps the span.
  EXPECT_NEAR(std::log10(Left()->Minimum()), 1.5, 0.01);
  EXPECT_NEAR(std::log10(Left()->Maximum()), 4.5, 0.01);
  EXPECT_DOUBLE_EQ(right->Minimum(), 10);
  EXPECT_DOUBLE_EQ(right->Maximum(), 20);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, to);
  EXPECT_FALSE(window->m_panning);
  EXPECT_DOUBLE_EQ(right->Minimum(), 10);
  EXPECT_DOUBLE_EQ(right->Maximum(), 20);
  EXPECT_NEAR(std::log10(Left()->Maximum()), 4.5, 0.01);
}

TEST_F(GraphMouse, LinearPanningDragsTheBottomAndThePressAxisOnly) {
  LoadLine();
  Plot("v(b)", {0, 50, 100, 50, 0});
  window->RefreshSeriesData();
  CChartSeriesQt* b = Series("v(b)");
  ASSERT_NE(b, nullptr);
  // Axis 1 is the right one, so the selected plot and the plot of LoadLine lie on different
  // vertical axes.
  window->PlaceSeriesOnAxis(*b, 1);
  zantrax::charts::CChartAxis* right = Chart()->RightAxis();
  right->SetMinMax(0, 100);
  window->SelectSeries(b);
  Chart()->Replot();
  Mode(GraphWindow::kPanning);

  const QPoint from = Chart()->PlotRect().center(), to = from + QPoint(60, 40);
  QTest::mousePress(Area(), Qt::LeftButton, {}, from);
  // With a linear press axis the chart pans in both directions itself, unlike in the logarithmic
  // case above.
  EXPECT_EQ(Chart()->panning, zantrax::charts::Panning::Both);
  MoveHeld(from + QPoint(30, 20));
  MoveHeld(to);
  // The left axis does not carry the selected plot and keeps its range. Dragging right and down
  // lowers the bottom axis's minimum and raises the right axis's.
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 40);
  EXPECT_LT(Bottom()->Minimum(), 0);
  EXPECT_GT(right->Minimum(), 0);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, to);
  // Checked again after the release, which must neither move the left axis nor put the press axis
  // back.
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(Left()->Maximum(), 40);
  EXPECT_GT(right->Minimum(), 0) << "the press axis keeps its new range";
}

TEST_F(GraphMouse, ThePressAxisIsTheSelectedSeriesAxisOrAnyVerticalAxisHoldingTheRow) {
  LoadLine();
  window->SelectSeries(Series("v(out)"));
  Chart()->RightAxis()->SetMinMax(100, 200);
  // Halfway up the plot, so the right axis with its 100 to 200 also holds this row, at 150. Both
  // axes qualify, and the series decides.
  const int row = Left()->CalcPosValue(20);
  EXPECT_EQ(window->PrepareAxesForPress(Series("v(out)"), row), Left());
  // Entry 2 belongs to the left axis and entry 3 to the right one. The call also saves the ranges,
  // as the right axis's maximum of 200 shows.
  EXPECT_EQ(window->m_axisSettings[2].selectedPlotAxis, 1);
  EXPECT_EQ(window->m_axisSettings[3].selectedPlotAxis, 0);
  EXPECT_DOUBLE_EQ(window->m_axisSettings[3].savedMax, 200);
  // Without a series every vertical axis holding the row is tried, the last one winning; each
  // is marked by the first plot on it.
  EXPECT_EQ(window->PrepareAxesForPress(nullptr, row), Chart()->RightAxis());
  EXPECT_EQ(window->m_axisSettings[2].selectedPlotAxis, 1);
  EXPECT_EQ(window->m_axisSettings[3].selectedPlotAxis, 0);
  // Below the chart no axis holds the row.
  EXPECT_EQ(window->PrepareAxesForPress(Series("v(out)"), Chart()->PlotRect().bottom() + 30),
            nullptr);
}

// ---- Annotations.

TEST_F(GraphMouse, AnAnnotationIsPlacedGrabbedAndHookedToAClickedPoint) {
  LoadLine();
  CChartSeriesQt* line = Series("v(out)");
  window->SelectSeries(line);
  Mode(GraphWindow::kGraphText);
  const QPoint at = PixelOf(0.5, 35);
  QTest::mouseClick(Area(), Qt::LeftButton, {}, at);
  ASSERT_EQ(window->m_annotations.size(), 1u);
  zantrax::charts::CAnnotationTool* note = window->m_annotations[0];
  EXPECT_EQ(note->text, "New Annotation");
  EXPECT_EQ(note->ParentChart(), Chart());
  // The place is kept in axis values, not pixels, so the annotation can follow a later zoom. Its
  // anchor starts out at the same place.
  EXPECT_DOUBLE_EQ(window->m_annotationX[0], Bottom()->CalcPosPoint(at.x()));
  EXPECT_DOUBLE_EQ(window->m_annotationY[0], Left()->CalcPosPoint(at.y()));
  EXPECT_EQ(window->m_annotationAnchorX[0], window->m_annotationX[0]);
  // The box gets its pixel position when the chart is drawn, so BoxRect is read after this.
  Chart()->Replot();
  EXPECT_EQ(note->BoxRect().topLeft(), at);
  // Kept before the grab turns the box red, to compare with once the colour is given back.
  const QColor colour = note->boxColor;

  // Mode 0: a press on its box shows it red, the next press gives its colour back.
  Mode(GraphWindow::kSelect);
  const QPoint inside = note->BoxRect().center();
  QTest::mouseClick(Area(), Qt::LeftButton, {}, inside);
  EXPECT_EQ(note->boxColor, QColor(Qt::red));
  EXPECT_EQ(window->m_editAnnotation, note);

  // The next press is on data point 3: the annotation waits, then the click hooks it.
  Chart()->Replot();
  const QPoint point = PixelOf(3, 30);
  // This single click ends the grab, restores the colour and ties the annotation to the sample (3,
  // 30): the text becomes its values and the anchor moves there, while the box stays where it was
  // placed.
  QTest::mouseClick(Area(), Qt::LeftButton, {}, point);
  EXPECT_EQ(note->boxColor, colour);
  EXPECT_EQ(window->m_lastAnnotation, note);
  EXPECT_EQ(note->text, "Value: 3.000, 30.000");
  EXPECT_TRUE(note->callout.visible);
  EXPECT_TRUE(note->callout.arrowVisible);
  EXPECT_EQ(note->callout.arrowHead, zantrax::charts::CAnnotationTool::ArrowHead::Solid);
  EXPECT_EQ(note->callout.pointer, zantrax::charts::CAnnotationTool::Pointer::Triangle);
  EXPECT_EQ(note->callout.arrowPen.color, QColor(166, 202, 240));
  EXPECT_DOUBLE_EQ(window->m_annotationAnchorX[0], 3);
  EXPECT_DOUBLE_EQ(window->m_annotationAnchorY[0], 30);
  Chart()->Replot();
  EXPECT_EQ(QPoint(note->callout.x, note->callout.y), point);

  // Dragged in mode 0 the box moves by the mouse's axis distance.
  const QPoint grab = note->BoxRect().center();
  const double x0 = window->m_annotationX[0];
  Drag(grab, grab + QPoint(30, 0));
  // The box moves by the difference between two axis values and does not jump to the mouse, so it
  // keeps its distance from the point where it was grabbed.
  EXPECT_NEAR(window->m_annotationX[0] - x0,
              Bottom()->CalcPosPoint(grab.x() + 30) - Bottom()->CalcPosPoint(grab.x()), 1e-9);
  EXPECT_FALSE(window->m_draggingAnnotation);
}

TEST_F(GraphMouse, ADoubleClickEditsAnAnnotationAndThePressOnThatPixelAfterIsIgnoredOnce) {
  LoadLine();
  window->SelectSeries(Series("v(out)"));
  window->AddAnnotation(1, 30);
  zantrax::charts::CAnnotationTool* note = window->m_annotations[0];
  Chart()->Replot();
  const QPoint at = note->BoxRect().center();
  // The double click takes the first answer, a cancel; the press in mode 7 further down takes
  // "Knee".
  app.answers = {std::nullopt, std::string("Knee")};

  DoubleClick(at);
  ASSERT_EQ(app.inputs.size(), 1u);
  EXPECT_EQ(app.inputs[0], "Change annotation / Enter new annotation / New Annotation");
  EXPECT_EQ(note->text, "New Annotation") << "cancelled";
  EXPECT_EQ(window->m_lastAnnotation, note);
  // Armed by the double click and used up by the next press on the same pixel, which would
  // otherwise grab the annotation and turn it red.
  EXPECT_TRUE(window->m_skipNextPress);
  const QColor colour = note->boxColor;
  QTest::mousePress(Area(), Qt::LeftButton, {}, at);
  EXPECT_EQ(note->boxColor, colour) << "the press was ignored";
  EXPECT_FALSE(window->m_skipNextPress);
  QTest::mouseRelease(Area(), Qt::LeftButton, {}, at);

  // In mode 7 a press on it edits it too.
  Mode(GraphWindow::kGraphText);
  // Still on the box, but one pixel beside the double click.
  QTest::mouseClick(Area(), Qt::LeftButton, {}, at + QPoint(1, 0));
  EXPECT_EQ(note->text, "Knee");
  // Pressing on an existing annotation in this mode edits it instead of placing a second one on
  // top.
  EXPECT_EQ(window->m_annotations.size(), 1u);
  EXPECT_EQ(window->m_editAnnotation, nullptr);
}

TEST_F(GraphMouse, DeletingTheFirstOfThreeAnnotationsKeepsTheOthersOnTheirValues) {
  LoadLine();
  window->SelectSeries(Series("v(out)"));
  window->AddAnnotation(0.5, 35);
  window->AddAnnotation(1.5, 25);
  window->AddAnnotation(2.5, 15);
  auto* second = window->m_annotations[1];
  auto* third = window->m_annotations[2];
  Chart()->Replot();
  QTest::mouseClick(Area(), Qt::LeftButton, {},
                    window->m_annotations[0]->BoxRect().center() + QPoint(-10, 0));
  // Cut works on the grabbed annotation, so the test stops here if the click missed the box.
  ASSERT_EQ(window->m_editAnnotation, window->m_annotations[0]);
  doc->Cut();
  EXPECT_EQ(window->m_editAnnotation, nullptr);
  ASSERT_EQ(window->m_annotations.size(), 2u);
  EXPECT_EQ(window->m_annotations[0], second);
  EXPECT_EQ(window->m_annotations[1], third);
  // The annotations and their four coordinate lists go by the same index. An entry has to leave
  // all five together, or the remaining notes would take over their neighbours' places.
  EXPECT_EQ(window->m_annotationX, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(window->m_annotationY, (std::vector<double>{25, 15}));
  EXPECT_EQ(window->m_annotationAnchorX.size(), 2u);
  EXPECT_EQ(window->m_annotationAnchorY.size(), 2u);
  // The tool has to leave the chart too; otherwise a deleted annotation would still be drawn.
  int notes = 0;
  for (auto* tool : Chart()->Tools())
    if (tool->ClassName() == zantrax::charts::CAnnotationTool::kClassName) ++notes;
  EXPECT_EQ(notes, 2);

  // A zoom after the deletion shows whether the places still match: each note must land on the
  // pixel of its own values.
  Chart()->ZoomRect(QRect(PixelOf(1, 30), PixelOf(3, 10)));
  Chart()->Replot();
  EXPECT_EQ(second->left, Bottom()->CalcPosValue(1.5));
  EXPECT_EQ(second->top, Left()->CalcPosValue(25));
  EXPECT_EQ(third->left, Bottom()->CalcPosValue(2.5));
  EXPECT_EQ(third->top, Left()->CalcPosValue(15));
  // Nothing grabbed: Cut does nothing.
  doc->Cut();
  EXPECT_EQ(window->m_annotations.size(), 2u);
}

TEST(DeleteListRange, DeletesCountItemsAtTheIndexAndPassesOverWhatIsOutside) {
  std::vector<int> list{1, 2, 3, 4, 5};
  zantrax::DeleteListRange(list, 1, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 4, 5}));
  // The list holds three items here. Index 2 with a count of 9 removes just the last, because the
  // count is cut off at the end.
  zantrax::DeleteListRange(list, 2, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 4}));
  // An index past the end and a negative one both leave the list as it is.
  zantrax::DeleteListRange(list, 5, 1);
  zantrax::DeleteListRange(list, -1, 1);
  EXPECT_EQ(list, (std::vector<int>{1, 4}));
}

// ---- Smith and polar read-outs.

TEST_F(GraphMouse, SmithAndPolarPointsReadInTheChosenValuePair) {
  Plot("frequency", {1000, 2000}, true);
  struct Case {
    CChartSeriesQt::Kind kind;
    double x, y;  // Smith: r, x; polar: angle, radius
    int mode;
    const char *value1, *value2, *caption1, *caption2;
  };
  const auto smith = CChartSeriesQt::Kind::Smith, polar = CChartSeriesQt::Kind::Polar;
  // For the Smith point z = r + jx, modes 0 and 1 show (z - 1) / (z + 1): 1 + j gives 0.2 + 0.4j.
  // Mode 2 shows z itself, and mode 3 shows 1 / z = 0.5 - 0.5j. The polar point of radius 2 at 60
  // degrees reads as 2 cos 60 = 1 and 2 sin 60 = 1.732, or as radius and angle in mode 1.
  for (const Case& c : {
           Case{smith, 1, 0, 2, "1.000", "0.0", "Resistance", "Reactance"},
           Case{smith, 1, 0, 0, "0.0", "0.0", "real", "imag"},
           Case{smith, 1, 1, 3, "500.000m", "-500.000m", "Y-Cursor", "V-Caliper"},
           Case{smith, 1, 1, 1, "200.000m", "400.000m", "real", "imag"},
           Case{polar, 60, 2, 0, "1.000", "1.732", "real", "imag"},
           Case{polar, 60, 2, 1, "2.000", "60.000", "Radius", "Angle"},
           Case{polar, 60, 2, 3, "1.000", "1.732", "real", "imag"},
       }) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.kind == smith ? " smith" : " polar"));
    CChart* chart = c.kind == smith ? window->ChartSmith : window->ChartPolar;
    window->SwitchChart(chart);
    // Puts known captions back before each case, so none is left over from the case before. The
    // Smith case in mode 3 expects to find them unchanged.
    for (int i = 0; i < 3; ++i)
      window->StatusBarCaptions->SetPanelText(i, i == 1 ? "Y-Cursor" : "V-Caliper");
    CChartSeriesQt* s = chart->AddSeries(c.kind);
    s->AddXY(c.x, c.y);
    window->m_selectedSeries = s;
    doc->m_valueDisplay = static_cast<std::uint8_t>(c.mode);
    // Point 0 takes its frequency from the index plot's first value, 1000, written as "1.000k".
    window->ShowNearestPointValues(0);
    EXPECT_EQ(Panel(0), "1.000k");
    EXPECT_EQ(Caption(0), "Frequency");
    EXPECT_EQ(Panel(1), c.value1);
    EXPECT_EQ(Panel(2), c.value2);
    EXPECT_EQ(Caption(1), c.caption1);
    EXPECT_EQ(Caption(2), c.caption2);
    // The window must not keep pointing at a series that is about to be removed.
    window->m_selectedSeries = nullptr;
    chart->RemoveSeries(s);
  }
}

TEST_F(GraphMouse, TheNearestPointIsTheFirstOfTheEquallyNearOnesAndNoneOnAnEmptySeries) {
  LoadLine();
  CChartSeriesQt* s = Chart()->AddSeries(CChartSeriesQt::Kind::Point);
  EXPECT_EQ(GraphWindow::NearestPointIndex(*s, 10, 10), -1);
  // Points 1 and 2 are the same, and point 0 lies further right, so the list is not sorted by x.
  // The search has to compare distances, and with equal ones the lower index, 1, wins.
  s->AddXY(3, 20);
  s->AddXY(1, 20);
  s->AddXY(1, 20);
  s->AddXY(2, 20);
  const QPoint nearOne = PixelOf(1, 20) + QPoint(-2, 30);
  EXPECT_EQ(GraphWindow::NearestPointIndex(*s, nearOne.x(), nearOne.y()), 1);
  const QPoint nearTwo = PixelOf(2, 20) + QPoint(0, 5);
  EXPECT_EQ(GraphWindow::NearestPointIndex(*s, nearTwo.x(), nearTwo.y()), 3);
}

TEST_F(GraphMouse, InFollowModeTheSmithChartsNearestToolReadsThePointUnderTheMouse) {
  Plot("frequency", {1000, 2000}, true);
  window->SwitchChart(window->ChartSmith);
  CChartSeriesQt* s = window->ChartSmith->AddSeries(CChartSeriesQt::Kind::Smith);
  s->AddXY(1, 0);  // the centre
  s->AddXY(0, 0);  // the left rim
  window->m_selectedSeries = s;
  doc->m_valueDisplay = 2;
  Mode(GraphWindow::kFollowSelected);
  // Following on a Smith chart goes by this tool, which looks for the nearest point, rather than
  // by the cross-hair cursors of the Cartesian chart.
  ASSERT_TRUE(window->ChartToolNearest.active);
  window->ChartSmith->Replot();
  const QPointF rim = s->PointPixel(1);
  // Three pixels beside the rim point, which is still nearer than the centre. The read-out takes
  // the point's own values: frequency 2000 and resistance 0.
  QTest::mouseMove(window->ChartSmith->PlotArea(), rim.toPoint() + QPoint(3, 0));
  EXPECT_EQ(Panel(0), "2.000k");
  EXPECT_EQ(Panel(1), "0.0");
  EXPECT_EQ(Caption(1), "Resistance");
  // Moving on to the centre shows that the read-out follows the mouse and does not stay on the
  // first point found.
  QTest::mouseMove(window->ChartSmith->PlotArea(), s->PointPixel(0).toPoint());
  EXPECT_EQ(Panel(0), "1.000k");
  EXPECT_EQ(Panel(1), "1.000");
}

}  // namespace
}  // namespace zxtest
