// Digital traces in the offscreen graph window: the stair line of a bit, the crossing rails and
// value labels of a bus, each on its own label-less axis in a strip below the analog plots;
// deleting a trace with its axis and table column; the strips' sizes; the three arrangements
// of the analog plots; the trace as drawn in the window's picture.
#include <QApplication>
#include <QImage>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "GraphWindowFixture.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/testing/RecordingViews.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::CPortChange;
using zantrax::GraphWindow;
using zantrax::TDigitalSignal;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;
using Point = std::pair<double, double>;
using Change = std::pair<double, std::int64_t>;

// The red channel is in the lowest byte: 0xC8 is 200, 0x1E is 30 and 0x90 is 144. The picture test
// at the end finds the trace by this colour, so it has to stay well apart from the other colours
// drawn in the window.
constexpr zantrax::ColorRef kTraceColor = 0x901EC8;  // red 200, green 30, blue 144

class DigitalTracesTest : public GraphWindowFixture {
 protected:
  void TearDown() override {
    // Gives back the one reference that Trace took for each signal, before the base fixture takes
    // down its own objects. Signals that the document made for itself are not in this list.
    for (TDigitalSignal* t : traces) t->Release();
    GraphWindowFixture::TearDown();
  }
  // A shown trace of the changes (seconds), not entered anywhere.
  TDigitalSignal* Trace(const char* name, int width, const std::vector<Change>& changes) {
    auto* t = new TDigitalSignal;
    // The fixture's own reference keeps the signal usable for the whole test, whatever the
    // document does with it.
    t->Retain();
    t->SetTitle(name);
    t->m_width = static_cast<std::int16_t>(width);
    // Anything wider than one bit is marked as a bus; a single bit is drawn as a stair line.
    t->m_busForm = width > 1 ? 1 : 0;
    t->color = kTraceColor;
    for (const auto& [time, value] : changes) {
      auto* c = new CPortChange;
      // Each change refers back to the signal it belongs to, so it is built for that one signal
      // and then appended to its list.
      c->Set(time, t, value, 0, zantrax::kStrengthStrong);
      t->GetChanges()->Append(c);
    }
    traces.push_back(t);
    return t;
  }
  // The window 1,000 pixels wide over 0 to 10 s: a pixel step of 0.01.
  void TenSeconds() {
    // 10 s over 1,000 pixels gives the 0.01 s step that shows up in the expected points, such as
    // 5.01 after a change at 5. Changing the width or the range changes those numbers. Automatic
    // scaling is switched off so that the range stays as set.
    window->resize(1000, 600);
    Bottom()->automatic = false;
    Bottom()->SetMinMax(0.0, 10.0);
  }
  // A null series gives an empty list, so a missing series shows up as a wrong point count and not
  // as a crash.
  static std::vector<Point> Points(const CChartSeriesQt* s) {
    std::vector<Point> out;
    for (int i = 0; s && i < s->Count(); ++i) out.emplace_back(s->XValue(i), s->YValue(i));
    return out;
  }
  static void ExpectPoints(const CChartSeriesQt* s, const std::vector<Point>& expected) {
    const std::vector<Point> got = Points(s);
    // The sizes are asserted first because the loop indexes both lists. Times may differ by
    // rounding, values must match exactly.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].first, expected[k].first, 1e-12) << k;
      EXPECT_EQ(got[k].second, expected[k].second) << k;
    }
  }
  // The rail's value at x: that of its last point at or before x.
  static double At(const std::vector<Point>& rail, double x) {
    // Left of the first point the result is 0. Where several points share an x, the last one wins,
    // so at a vertical step this gives the level after it. The small slack absorbs rounding in
    // sums such as w + r.
    double y = 0.0;
    for (const auto& p : rail)
      if (p.first <= x + 1e-12) y = p.second;
    return y;
  }

  std::vector<TDigitalSignal*> traces;
};

TEST_F(DigitalTracesTest, ABitDrawsStairsHeldToTheAxisMaximumAndAnUnknownAtTheMiddle) {
  TenSeconds();
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<Point> expected;
  };
  // d0 falls at 5: the old level is held up to 5, the new one starts there, a further point
  // follows one pixel step later, and the line runs on to the axis maximum of 10. d1 holds -2, the
  // unknown value, drawn halfway at 0.5 and only from its first change at 2. In d2 the changes are
  // one pixel step apart, and the corner (1.01, 1) is left out.
  const Case cases[] = {
      {"d0", {{0.0, 1}, {5.0, 0}}, {{0, 1}, {5, 1}, {5, 0}, {5.01, 0}, {10, 0}}},
      {"d1", {{2.0, -2}}, {{2, 0.5}, {2.01, 0.5}, {10, 0.5}}},
      {"d2", {{1.0, 1}, {1.01, 0}}, {{1, 1}, {1.01, 0}, {10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The returned signal is the one the document draws, and null means that nothing was drawn.
    TDigitalSignal* drawn = CGraphDoc::UpdateSignalPlot(doc, Trace(c.name, 1, c.changes), true);
    ASSERT_NE(drawn, nullptr);
    CChartSeriesQt* s = Series(c.name);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->stairs);
    EXPECT_EQ(s->GetColor(), kTraceColor);
    ExpectPoints(s, c.expected);
    // Its own custom axis, titled with the full title, 0 to 1 and without labels.
    CChartAxis* axis = s->VertAxis();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetKind(), CChartAxis::Kind::Custom);
    EXPECT_EQ(axis->titleCaption, c.name);
    EXPECT_EQ(axis->labelStyle, CChartAxis::LabelStyle::None);
    EXPECT_EQ(axis->Minimum(), 0.0);
    EXPECT_EQ(axis->Maximum(), 1.0);
  }
  // The cases share one document and window, so their traces and axes add up to three.
  EXPECT_EQ(doc->m_digitalSignalList.size(), 3u);
  EXPECT_EQ(window->m_chart->CustomAxisCount(), 3);
}

TEST_F(DigitalTracesTest, ABusCrossesItsRailsAroundEveryChangeAndLabelsItsValues) {
  TenSeconds();
  TDigitalSignal* bus = Trace("count", 4, {{1.0, 5}, {3.0, 10}, {6.0, 15}});
  ASSERT_NE(CGraphDoc::UpdateSignalPlot(doc, bus, true), nullptr);
  CChartSeriesQt* main = Series("count");
  CChartSeriesQt* comp = Series("count-comp");
  CChartSeriesQt* mark = Series("count-mark");
  ASSERT_TRUE(main && comp && mark);
  EXPECT_EQ(main->VertAxis()->Minimum(), 0.0);
  EXPECT_EQ(main->VertAxis()->Maximum(), 15.0);
  // Both rails and the labels share one axis, so that they move and scale together.
  EXPECT_EQ(comp->VertAxis(), main->VertAxis());
  EXPECT_EQ(mark->VertAxis(), main->VertAxis());
  EXPECT_FALSE(main->stairs);
  EXPECT_FALSE(mark->showInLegend);
  EXPECT_TRUE(mark->marksVisible);
  const std::vector<Point> a = Points(main), b = Points(comp);
  // The times of the main rail must never run backwards, or the line would double back on itself.
  for (std::size_t k = 1; k < a.size(); ++k) EXPECT_LE(a[k - 1].first, a[k].first) << k;
  // One pixel step at the scale set by TenSeconds.
  const double r = 0.01;
  for (double w : {1.0, 3.0, 6.0}) {
    SCOPED_TRACE(w);
    // The rails change sides once in (w - r, w] and once more in (w, w + r].
    const double before = At(a, w - r) - At(b, w - r);
    // The sign of the difference tells which rail is on top at that time.
    const double on = At(a, w) - At(b, w);
    const double after = At(a, w + r) - At(b, w + r);
    // A negative product means opposite signs, so the rails have swapped. A difference of 15
    // followed by -15 gives -225. Rails that merely meet give 0 and fail as well.
    EXPECT_LT(before * on, 0.0);
    EXPECT_LT(on * after, 0.0);
  }
  // The label series has one point per change, at the time of the change and with the value itself
  // as y. The y value supplies the text; the next test shows that it does not set the label's
  // height.
  ExpectPoints(mark, {{1, 5}, {3, 10}, {6, 15}});
  EXPECT_EQ(mark->MarkText(1), "10");
}

TEST_F(DigitalTracesTest, BusLabelsSitInOneRowAndAnEarlierValueIsPinnedToTheLeftEdge) {
  TenSeconds();
  ASSERT_NE(
      CGraphDoc::UpdateSignalPlot(doc, Trace("count", 4, {{1.0, 5}, {3.0, 10}, {6.0, 15}}), true),
      nullptr);
  CChartSeriesQt* mark = Series("count-mark");
  ASSERT_NE(mark, nullptr);
  using Position = std::tuple<int, int, int>;
  // The positions are read straight after rendering, so they belong to the axis range in force at
  // that moment. Each range change therefore needs a new call.
  auto positions = [&] {
    window->m_chart->RenderImage(1000, 600);
    std::vector<Position> out;
    for (const auto& p : mark->markPositions) out.emplace_back(p.index, p.x, p.y);
    return out;
  };
  const std::vector<Position> all = positions();
  // The labels share the row at three quarters of the axis maximum, 0.75 * 15 = 11.25, whatever
  // value they show.
  const int row = mark->VertAxis()->CalcPosValue(0.75 * 15);
  // Each label starts 6 pixels to the right of its change.
  EXPECT_EQ(all, (std::vector<Position>{{0, Bottom()->CalcPosValue(1.0) + 6, row},
                                        {1, Bottom()->CalcPosValue(3.0) + 6, row},
                                        {2, Bottom()->CalcPosValue(6.0) + 6, row}}));
  // Scrolled past the first change: its value stays readable at the left edge.
  Bottom()->SetMinMax(2.0, 10.0);
  // The view now starts at 2, after the change at 1, yet the 5 set there still holds until 3. Its
  // label keeps index 0 and moves to one pixel inside the left edge, while the other two stay 6
  // pixels after their changes.
  const std::vector<Position> scrolled = positions();
  const int edge = Bottom()->CalcPosValue(2.0);
  EXPECT_EQ(scrolled, (std::vector<Position>{{0, edge + 1, row},
                                             {1, Bottom()->CalcPosValue(3.0) + 6, row},
                                             {2, Bottom()->CalcPosValue(6.0) + 6, row}}));
}

TEST_F(DigitalTracesTest, ABusWithoutItsLabelSeriesIsNotDrawn) {
  TenSeconds();
  TDigitalSignal* bus = Trace("count", 4, {{1.0, 5}});
  TDigitalSignal* drawn = CGraphDoc::UpdateSignalPlot(doc, bus, true);
  ASSERT_NE(drawn, nullptr);
  window->RemoveSeries(window->FindSeries("count-mark"));
  // Taken after the label series is removed and before the update, so any redrawing of the main
  // rail would show as a difference.
  const std::vector<Point> before = Points(Series("count"));
  bus->GetChanges()->Append([&] {
    auto* c = new CPortChange;
    c->Set(4.0, bus, 9, 0, zantrax::kStrengthStrong);
    return c;
  }());
  // The update is refused as a whole: it returns null, leaves the main rail's points alone and
  // does not create the missing series again. Drawing a damaged bus anew is the work of
  // ReplotDigitalBus, tested further down.
  EXPECT_EQ(CGraphDoc::UpdateSignalPlot(doc, drawn, false), nullptr);
  EXPECT_EQ(Points(Series("count")), before);
  EXPECT_EQ(window->FindSeries("count-mark"), nullptr);
}

TEST_F(DigitalTracesTest, DeletingATraceTakesItsAxisSeriesAndColumn) {
  TenSeconds();
  Plot("time", {0, 1, 2}, true);
  Plot("v(out)", {0, 1, 2});
  doc->m_selectedPlot = 1;
  // The document gets a plain pointer to this local object, which is why the pointer is cleared at
  // the end of the test before the object goes out of scope.
  zantrax::testing::RecordingTableForm table;
  doc->m_tableForm = &table;
  TDigitalSignal* a = CGraphDoc::UpdateSignalPlot(doc, Trace("a", 1, {{0.0, 1}}), true);
  TDigitalSignal* bus = CGraphDoc::UpdateSignalPlot(doc, Trace("bus", 2, {{1.0, 2}}), true);
  TDigitalSignal* c = CGraphDoc::UpdateSignalPlot(doc, Trace("c", 1, {{2.0, 1}}), true);
  ASSERT_TRUE(a && bus && c);
  // Columns are numbered by hand, so that the deletion of column 2 has a left neighbour that must
  // stay and a right one that must move.
  a->column = 1;
  bus->column = 2;
  c->column = 3;
  // An extra reference keeps the signal alive through its own deletion, so that its deleted flag
  // can still be read afterwards.
  bus->Retain();
  const int axes = window->m_chart->AxisCount();
  CGraphDoc::DeleteDigitalSignal(doc, bus, true);
  EXPECT_TRUE(bus->deleted);
  bus->Release();
  for (const char* gone : {"bus", "bus-comp", "bus-mark"})
    EXPECT_EQ(window->FindSeries(gone), nullptr) << gone;
  EXPECT_EQ(window->m_chart->AxisCount(), axes - 1);
  for (int i = 0; i < window->m_chart->AxisCount(); ++i)
    EXPECT_NE(window->m_chart->Axis(i)->titleCaption, "bus");
  // The settings are kept in parallel with the axis list, so one entry has to go with the axis.
  EXPECT_EQ(window->m_axisSettings.size(), static_cast<std::size_t>(axes - 1));
  EXPECT_EQ(table.calls.back(), "DeleteSlot 2");
  EXPECT_EQ(a->column, 1);
  // The column to the right of the deleted one closes the gap, from 3 to 2.
  EXPECT_EQ(c->column, 2);
  // The selection refers to an analog plot and is not disturbed by removing a digital trace.
  EXPECT_EQ(doc->m_selectedPlot, 1);
  // The map gives each name its place in the signal list, so c moves from 2 to 1 once bus is gone.
  EXPECT_EQ(doc->m_digitalSignalMap, (std::map<std::string, int>{{"a", 0}, {"c", 1}}));
  EXPECT_EQ(doc->FindSignal("c", 0), c);
  // The other traces keep their axes.
  EXPECT_EQ(Series("c")->VertAxis()->titleCaption, "c");
  doc->m_tableForm = nullptr;
}

TEST_F(DigitalTracesTest, ATraceWidensTheHorizontalExtentsToItsLastChange) {
  // The analog data ends at 1e-4, ten times earlier than the trace's last change at 1e-3, so only
  // the trace can push the extent that far.
  Plot("time", {0.0, 1e-4}, true);
  Plot("v(out)", {1.0, 2.0});
  CGraphDoc::UpdateSignalPlot(doc, Trace("q", 1, {{0.0, 0}, {1e-3, 1}}), true);
  window->ComputeDataExtents();
  // Inequalities leave room for a margin around the data; the document's end time below has to be
  // exact.
  EXPECT_LE(window->m_xDataMin, 0.0);
  EXPECT_GE(window->m_xDataMax, 1e-3);
  EXPECT_EQ(doc->m_digitalEndTimeValue, 1e-3);
}

TEST_F(DigitalTracesTest, TheResultsCodeHidesRemovesAndReplotsTheGraphsTraces) {
  TenSeconds();
  TDigitalSignal* bus = Trace("count", 4, {{1.0, 5}});
  TDigitalSignal* bit = Trace("clk", 1, {{0.0, 1}});
  doc->AddDigitalSignal(bus);
  doc->AddDigitalSignal(bit);
  ASSERT_EQ(doc->GetDigitalSignals().size(), 2u);
  EXPECT_NE(doc->GetDigitalSignals()[0], bus) << "a copy of its own";
  EXPECT_EQ(doc->GetGraphWindow(), static_cast<zantrax::TGraphForm*>(window));
  // The width and the axis maximum are those set by TenSeconds.
  EXPECT_EQ(doc->GetWindowWidth(), 1000);
  EXPECT_EQ(doc->GetTimeAxisMaximum(), 10.0);
  EXPECT_EQ(doc->FindComparisonSeries("count"), window->FindSeries("count-comp"));
  EXPECT_EQ(doc->FindMarkerSeries("count"), window->FindSeries("count-mark"));

  // Hidden: its series no longer drawn.
  doc->HideDigitalSignal(bit);
  // The call was given the fixture's signal, but it is the document's own copy that has to change.
  // The same holds for the bus passed to the replot and to the removal below.
  EXPECT_FALSE(doc->FindDigitalSignal("clk", 0)->display);
  EXPECT_FALSE(Series("clk")->Active());
  // A bus whose rail went missing is deleted and drawn again.
  window->RemoveSeries(window->FindSeries("count-comp"));
  doc->ReplotDigitalBus(bus);
  ASSERT_NE(Series("count-comp"), nullptr);
  ASSERT_NE(Series("count-mark"), nullptr);
  EXPECT_EQ(Series("count-mark")->Count(), 1);
  // The bus is replaced and not added a second time, so the count stays at two.
  EXPECT_EQ(doc->m_digitalSignalList.size(), 2u);
  // Removed: trace, series and axis gone.
  doc->RemoveDigitalSignal(bus, true);
  EXPECT_EQ(doc->FindDigitalSignal("count", 0), nullptr);
  EXPECT_EQ(window->FindSeries("count"), nullptr);
  // The axis left over is that of clk: hiding a trace keeps its axis, removing one does not.
  EXPECT_EQ(window->m_chart->CustomAxisCount(), 1);
  doc->SetDigitalDisplayTime(2.5e-6);
  EXPECT_EQ(doc->m_digitalDisplayTime, 2.5e-6);
}

TEST_F(DigitalTracesTest, CustomAxesAreNamedAfterTheirReferenceOrTheirNumber) {
  Left()->titleCaption = "Volts";
  CChartAxis* first = window->AddCustomAxis(Left(), "");
  // The title is made of the reference axis's title, "Cust " and the number of the custom axis,
  // counted from 0.
  EXPECT_EQ(first->titleCaption, "VoltsCust 0");
  EXPECT_EQ(window->m_selectedAxis, first);
  EXPECT_FALSE(first->automatic);
  // Six axes stand before the first custom one, so it gets index 6 here and in the settings.
  ASSERT_EQ(window->m_arrowTools.size(), 7u);
  ASSERT_NE(window->m_arrowTools[6], nullptr);
  EXPECT_EQ(window->m_arrowTools[6]->axis, first);
  const GraphWindow::AxisSettings& settings = window->m_axisSettings.at(6);
  EXPECT_EQ(settings.divisions, 3);
  EXPECT_EQ(settings.increment, 0.5);
  EXPECT_EQ(settings.autoFormat, 0);
  CChartAxis* trace = window->AddDigitalTraceAxis("");
  // Without a reference title the number alone tells the axes apart; this is the second custom
  // axis, hence 1.
  EXPECT_EQ(trace->titleCaption, "Cust. Left [1]");
  EXPECT_EQ(trace->labelStyle, CChartAxis::LabelStyle::None);
  // A digital axis has no arrow tool but still takes a null entry, so that one index fits axes,
  // tools and settings alike.
  EXPECT_EQ(window->m_arrowTools.at(7), nullptr);
  // Removing the first keeps the tools and settings in step with the axis list.
  window->RemoveAxis(first);
  // Taking out entry 6 moves the trace's axis from 7 to 6, and its null tool entry has to move
  // with it. Otherwise the removed axis's arrow would be paired with the trace.
  EXPECT_EQ(window->m_chart->Axis(6), trace);
  EXPECT_EQ(window->m_arrowTools.size(), 7u);
  EXPECT_EQ(window->m_arrowTools[6], nullptr);
  EXPECT_EQ(window->m_axisSettings.size(), 7u);
}

TEST_F(DigitalTracesTest, TilingTheAxesStacksEachDistinctAxisOnce) {
  Plot("time", {0, 1, 2}, true);
  for (const char* name : {"v(1)", "v(2)", "v(3)"}) Plot(name, {0, 1, 2});
  CChartAxis* own = window->AddCustomAxis(Left(), "v(3)");
  // Only v(3) moves to the new axis; v(1) and v(2) go on sharing the left one. Three plots thus
  // have two distinct axes, each taking half the height: 0 to 49 and 50 to 99.
  Series("v(3)")->SetAxes(Bottom(), own);
  window->TilePlotAxes();
  EXPECT_EQ(Left()->StartPosition(), 0);
  EXPECT_EQ(Left()->EndPosition(), 49);
  EXPECT_EQ(own->StartPosition(), 50);
  EXPECT_EQ(own->EndPosition(), 99);
}

// ---- Strips.

TEST(StripSizes, AFiveHundredPixelChartDividesItsHeight) {
  struct Case {
    int traces;
    GraphWindow::StripRule rule;
    int strip, gap;
    double reserve, fraction;
  };
  using R = GraphWindow::StripRule;
  // A full-size trace takes 32 + 8 = 40 of the 500 pixels. Two take 80 and leave 0.84 for the
  // analog plots, twelve take 480 and leave 0.04. Thirteen would need 520, so the reserve drops to
  // 0.25 and the strips shrink. Under FourFifths they take 23 + 5 = 28 pixels each, 364 in all,
  // which leaves 0.272. Under WholeShare the strip is 28, the gap stays 8 and the fraction is not
  // written.
  const Case cases[] = {
      {2, R::FourFifths, 32, 8, 0.5, 0.84},   {2, R::WholeShare, 32, 8, 0.5, 0.84},
      {12, R::FourFifths, 32, 8, 0.5, 0.04},  {13, R::FourFifths, 23, 5, 0.25, 0.272},
      {13, R::WholeShare, 28, 8, 0.25, -1.0}, {0, R::WholeShare, 32, 8, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traces);
    // Both are passed by reference and set afresh for each case. The fraction starts at -1, a
    // value no real share can have, so a case that expects -1 shows that the call left it alone.
    double reserve = 0.5, fraction = -1.0;
    const auto sizes = GraphWindow::SizeStrips(500, 1, c.traces, c.rule, reserve, fraction);
    EXPECT_EQ(sizes.strip, c.strip);
    EXPECT_EQ(sizes.gap, c.gap);
    EXPECT_EQ(reserve, c.reserve);
    EXPECT_NEAR(fraction, c.fraction, 1e-12);
  }
}

TEST_F(DigitalTracesTest, TwoTracesTakeStripsBelowTheAnalogPlotsAndFollowAResize) {
  window->resize(800, 700);
  window->show();
  // The percentages below rest on the chart's height and not on the window's. The pending events
  // have to run before the fixed height takes effect, and the assertion after them confirms it.
  window->m_chart->setFixedHeight(500);
  QApplication::processEvents();
  ASSERT_EQ(window->ChartHeight(), 500);
  Plot("time", {0, 1}, true);
  Plot("v(out)", {0, 1});
  CGraphDoc::UpdateSignalPlot(doc, Trace("a", 1, {{0.0, 1}}), true);
  CGraphDoc::UpdateSignalPlot(doc, Trace("b", 1, {{0.0, 0}}), true);
  EXPECT_NEAR(window->m_analogFraction, 0.84, 1e-12);
  CChartAxis* a = Series("a")->VertAxis();
  CChartAxis* b = Series("b")->VertAxis();
  // The strips begin one percent below the analog area, which ends at 84. A strip of 32 pixels is
  // 6.4 percent of 500, and strip and gap together are 8 percent, so b starts at 93.
  EXPECT_NEAR(a->StartPosition(), 85.0, 1e-9);
  EXPECT_NEAR(a->EndPosition(), 85.0 + 6.4, 1e-9);
  EXPECT_NEAR(b->StartPosition(), 93.0, 1e-9);
  EXPECT_NEAR(Left()->EndPosition(), 84.0, 1e-9);
  // Thirteen traces in a shorter chart: the strips shrink when the window is resized.
  window->m_chart->setFixedHeight(250);
  window->resize(800, 450);
  QApplication::processEvents();
  ASSERT_EQ(window->ChartHeight(), 250);
  // There are still two traces, and their strips keep 32 and 8 pixels; only their share of the
  // smaller chart grows. At 250 pixels t is 12.8, g is 3.2 and f is 0.68, so a starts at 69 and b
  // at 85. The axis pointers taken before the resize are still in use.
  const double t = 100.0 * 32 / 250, g = 100.0 * 8 / 250;
  const double f = (250.0 - 80) / 250;
  EXPECT_NEAR(window->m_analogFraction, f, 1e-12);
  EXPECT_NEAR(a->StartPosition(), 100 * f + 1, 1e-9);
  EXPECT_NEAR(b->StartPosition(), 100 * f + 1 + t + g, 1e-9);
}

// ---- Arrangements.

TEST_F(DigitalTracesTest, TilingThreePlotsStacksTheirAxes) {
  Plot("time", {0, 1, 2}, true);
  for (const char* name : {"v(1)", "v(2)", "v(3)"}) Plot(name, {0, 1, 2});
  window->SeparatePlotsVertically();
  struct Span {
    const char* plot;
    int start, end;
  };
  std::set<const CChartAxis*> axes;
  // A third of 100 is 33 whole percent, giving 0 to 32 and 33 to 65; the last plot takes the
  // remainder up to 99.
  for (const Span& s : {Span{"v(1)", 0, 32}, Span{"v(2)", 33, 65}, Span{"v(3)", 66, 99}}) {
    SCOPED_TRACE(s.plot);
    zantrax::TQVSignal* plot = doc->FindSignal(s.plot, 0);
    EXPECT_EQ(plot->axisStart, s.start);
    EXPECT_EQ(plot->axisEnd, s.end);
    CChartAxis* axis = Series(s.plot)->VertAxis();
    EXPECT_EQ(axis->StartPosition(), s.start);
    EXPECT_EQ(axis->EndPosition(), s.end);
    axes.insert(axis);
  }
  // A set of pointers counts distinct axes, so two plots sharing one would give fewer than three.
  EXPECT_EQ(axes.size(), 3u);
  // The first plot stays on the standard left axis, which takes over the plot's name as its title.
  // Only the other two need custom axes.
  EXPECT_EQ(Series("v(1)")->VertAxis(), Left());
  EXPECT_EQ(Left()->titleCaption, "v(1)");
  EXPECT_EQ(window->m_chart->marginLeft, 25);
  EXPECT_FALSE(doc->m_combinedPlots);
}

TEST_F(DigitalTracesTest, DistinctLeftAxesStandEightyPixelsApartAndMarkersFollow) {
  Plot("time", {0, 1, 2, 3, 4}, true);
  for (const char* name : {"v(1)", "v(2)", "v(3)", "v(4)"}) Plot(name, {0, 2, 1, 3, 0});
  window->RefreshSeriesData();
  window->m_selectedSeries = Series("v(3)");
  window->ToggleMinima();
  // Selected again before the second toggle, so that the test does not depend on what the first
  // one leaves selected.
  window->m_selectedSeries = Series("v(3)");
  window->ToggleMaxima();
  ASSERT_NE(Series("v(3)-min"), nullptr);
  window->SeparatePlotsDistinctAxes();
  std::vector<double> positions;
  for (const char* name : {"v(2)", "v(3)", "v(4)"}) {
    CChartAxis* axis = Series(name)->VertAxis();
    ASSERT_EQ(axis->GetKind(), CChartAxis::Kind::Custom) << name;
    // The position counts in pixels and not in percent, which is how the values -80, -160 and -240
    // are to be read.
    EXPECT_FALSE(axis->positionPercent);
    EXPECT_EQ(axis->titleAngle, 90);
    positions.push_back(axis->position);
  }
  EXPECT_EQ(positions, (std::vector<double>{-80, -160, -240}));
  // The margin equals the offset of the outermost axis, 240, so that all of them fit beside the
  // plots. v(1) stays on the left axis and needs no offset.
  EXPECT_EQ(window->m_chart->marginLeft, 240);
  // A marker series has to follow its plot to the new axis, or it would be scaled by another axis
  // and leave the curve.
  EXPECT_EQ(Series("v(3)-min")->VertAxis(), Series("v(3)")->VertAxis());
  EXPECT_EQ(Series("v(3)-max")->VertAxis(), Series("v(3)")->VertAxis());
  EXPECT_EQ(Left()->titleAngle, 90);
}

TEST_F(DigitalTracesTest, CombiningRestoresTheTitleAndDeletesOnlyAxesWithoutTraces) {
  // Set before the plots are separated, because separating overwrites it with v(1) and combining
  // has to bring it back.
  Left()->titleCaption = "Volts";
  Plot("time", {0, 1, 2}, true);
  for (const char* name : {"v(1)", "v(2)", "v(3)"}) Plot(name, {0, 1, 2});
  CGraphDoc::UpdateSignalPlot(doc, Trace("q0", 1, {{0.0, 1}}), true);
  window->SeparatePlotsVertically();
  EXPECT_EQ(Left()->titleCaption, "v(1)");
  // One axis each for v(2) and v(3), and one for the trace q0.
  ASSERT_EQ(window->m_chart->CustomAxisCount(), 3);
  // The two plots' axes have arrow tools; the trace's axis none.
  int arrows = 0;
  for (auto* tool : window->m_arrowTools) arrows += tool ? 1 : 0;
  EXPECT_EQ(arrows, 2);
  window->CombineAnalogPlots();
  EXPECT_EQ(Left()->titleCaption, "Volts");
  ASSERT_EQ(window->m_chart->CustomAxisCount(), 1);
  // With the two plot axes gone, the trace's axis is the first custom one and moves to index 6.
  EXPECT_EQ(window->m_chart->Axis(6)->titleCaption, "q0");
  EXPECT_EQ(Series("q0")->VertAxis(), window->m_chart->Axis(6));
  for (const char* name : {"v(1)", "v(2)", "v(3)"}) EXPECT_EQ(Series(name)->VertAxis(), Left());
  // The trace's entry is null as before and the plots' arrows have left with their axes. Both
  // lists stay at seven entries, six standard axes and one for q0.
  for (auto* tool : window->m_arrowTools) EXPECT_EQ(tool, nullptr);
  EXPECT_EQ(window->m_arrowTools.size(), 7u);
  EXPECT_EQ(window->m_axisSettings.size(), 7u);
  EXPECT_TRUE(doc->m_combinedPlots);
  // Combining again keeps the title.
  window->CombineAnalogPlots();
  EXPECT_EQ(Left()->titleCaption, "Volts");
}

// ---- On screen.

TEST_F(DigitalTracesTest, TheBitIsDrawnInItsStripHighBeforeTheChangeAndLowAfter) {
  window->resize(1000, 600);
  window->show();
  QApplication::processEvents();
  Bottom()->automatic = false;
  Bottom()->SetMinMax(0.0, 10.0);
  CGraphDoc::UpdateSignalPlot(doc, Trace("d0", 1, {{0.0, 1}, {5.0, 0}}), true);
  zantrax::charts::CChart* chart = window->m_chart;
  // Rendered at the chart's own size, so that the pixel positions calculated by the axes can be
  // used directly in the image.
  const QImage image = chart->RenderImage(chart->width(), chart->height());
  CChartAxis* axis = Series("d0")->VertAxis();
  const int high = axis->CalcPosValue(1.0), low = axis->CalcPosValue(0.0);
  const int change = Bottom()->CalcPosValue(5.0);
  // Image rows are counted from the top, so the high level has the smaller number.
  ASSERT_LT(high, low);
  const QColor wanted = zantrax::charts::ToQColor(kTraceColor);
  // Adds up the differences of the three channels and accepts less than 60, which lets through
  // slightly blended pixels of the line but not a clearly different colour.
  auto near = [&](QColor c) {
    return std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
               std::abs(c.blue() - wanted.blue()) <
           60;
  };
  // Looks for one matching pixel in a band of three rows, since the line may fall a pixel beside
  // the calculated row. The column range leaves out its end, and rows outside the image are
  // skipped.
  auto rowHas = [&](int row, int from, int to) {
    for (int y = row - 1; y <= row + 1; ++y)
      for (int x = from; x < to; ++x)
        if (y >= 0 && y < image.height() && near(image.pixelColor(x, y))) return true;
    return false;
  };
  const int left = Bottom()->CalcPosValue(0.0);
  const int right = Bottom()->CalcPosValue(10.0);
  // Five pixels are left off at each end, so that the vertical step at the change cannot count for
  // the wrong level.
  EXPECT_TRUE(rowHas(high, left + 5, change - 5));
  EXPECT_FALSE(rowHas(low, left + 5, change - 5));
  EXPECT_TRUE(rowHas(low, change + 5, right - 5));
  EXPECT_FALSE(rowHas(high, change + 5, right - 5));
  // Nothing of the trace's colour outside its strip.
  for (int y = 0; y < image.height(); ++y) {
    // Two extra rows on either side allow for the thickness of the line at the top and bottom of
    // the strip.
    if (y >= high - 2 && y <= low + 2) continue;
    for (int x = 0; x < image.width(); ++x)
      ASSERT_FALSE(near(image.pixelColor(x, y))) << x << "," << y;
  }
}

}  // namespace
}  // namespace zxtest
