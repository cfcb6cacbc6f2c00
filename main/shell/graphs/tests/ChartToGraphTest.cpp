// An instrument's chart copied into a graph by the program as it starts: a new graph window
// with a new graph document in the active project, each series with points as a signal named
// by its title over the time axis, and the time range shown when one is given.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::charts::CChart;
using zantrax::charts::CChartSeriesQt;

// Drives the program's two copy calls, CopyChartToGraphDocument and CopyBarChartToGraph, with
// charts built in the test and inspects the graph documents that the active project gains. The
// usual path is to note the project's document count, copy, collect the new documents with
// GraphsSince and reach their chart through WindowOf. The count must be taken just before the
// copy, because documents are told apart by their position in the project alone.
class ChartToGraph : public MeterFramesProgram {
 protected:
  // The graph documents the project gained since `before`.
  std::vector<CGraphDoc*> GraphsSince(int before) {
    std::vector<CGraphDoc*> made;
    // Relies on new documents being added at the end of the project's list. Empty entries and
    // documents that are not graphs are skipped, so the result can be shorter than the growth in
    // the count.
    for (int i = before; i < project->m_graphDocs.Count(); ++i)
      if (auto* g =
              project->m_graphDocs.Get(i) ? project->m_graphDocs.Get(i)->AsGraphDoc() : nullptr)
        made.push_back(g);
    return made;
  }
  // Null when the document has no form or its form is not a GraphWindow, so callers assert on it
  // before going on.
  static zantrax::GraphWindow* WindowOf(CGraphDoc* doc) {
    return dynamic_cast<zantrax::GraphWindow*>(doc->GetGraphForm(false));
  }
};

TEST_F(ChartToGraph, EachSeriesWithPointsBecomesASignalOverTheTimeAxisRange) {
  CChart chart;
  CChartSeriesQt* a = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  CChartSeriesQt* b = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  a->title = "Trace 1";
  b->title = "Trace 2";
  // The points end at 49 * 1e-4 = 4.9 ms, well short of the 0.01 upper limit of the first case, so
  // an axis fitted to the data cannot be mistaken for one set to the given range.
  for (int i = 0; i < 50; ++i) {
    a->AddXY(i * 1e-4, std::sin(i * 0.3));
    b->AddXY(i * 1e-4, 0.5 * i);
  }
  const struct {
    const char* name;
    CChartSeriesQt* second;
    double lower, upper;
    std::vector<std::string> signals;
  } cases[] = {{"both, a range", b, 0.0, 0.01, {"Trace 1", "Trace 2"}},
               {"no second series, no range", nullptr, 0.0, 0.0, {"Trace 1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken afresh for each case, since the previous case has already added a document.
    const int before = project->m_graphDocs.Count();
    app().CopyChartToGraphDocument(&chart, a, c.second, c.lower, c.upper);
    QApplication::processEvents();
    const std::vector<CGraphDoc*> made = GraphsSince(before);
    ASSERT_EQ(made.size(), 1u) << "one new graph document in the active project";
    CGraphDoc* doc = made.front();
    zantrax::TQVSignal* time = doc->GetIndexSignal();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetLength(), 50);
    for (std::size_t s = 0; s < c.signals.size(); ++s) {
      zantrax::TQVSignal* signal = doc->FindSignal(c.signals[s], 0);
      ASSERT_NE(signal, nullptr) << c.signals[s];
      // The signals are listed in the order of the copy's arguments: 0 comes from a, 1 from b.
      const CChartSeriesQt* from = s == 0 ? a : b;
      ASSERT_EQ(signal->GetLength(), from->Count());
      // Steps of 7 over 50 points visit 0, 7, ... 49, so both the first and the last point are
      // compared.
      for (int i = 0; i < from->Count(); i += 7) {
        EXPECT_DOUBLE_EQ(signal->GetReal(i), from->YValue(i)) << i;
        EXPECT_DOUBLE_EQ(time->GetReal(i), from->XValue(i)) << i;
      }
    }
    if (!c.second) {
      EXPECT_EQ(doc->FindSignal("Trace 2", 0), nullptr);
    }
    zantrax::GraphWindow* window = WindowOf(doc);
    ASSERT_NE(window, nullptr) << "the document has its graph window";
    ASSERT_NE(window->m_chart, nullptr);
    std::vector<QString> titles;
    for (int i = 0; i < window->m_chart->SeriesCount(); ++i)
      titles.push_back(window->m_chart->Series(i)->title);
    EXPECT_EQ(titles.size(), c.signals.size()) << "a line series for each signal";
    const auto* bottom = window->m_chart->BottomAxis();
    // Equal limits, as in the 0.0, 0.0 case, stand for no range.
    if (c.upper > c.lower) {
      EXPECT_DOUBLE_EQ(bottom->Minimum(), c.lower);
      EXPECT_DOUBLE_EQ(bottom->Maximum(), c.upper);
    } else {
      // Without a range the axis follows the data.
      EXPECT_LE(bottom->Minimum(), 0.0);
      EXPECT_GE(bottom->Maximum(), 49e-4);
      // Staying under 0.01 shows that the axis was fitted to this copy's data and did not take
      // over the limits of the case before.
      EXPECT_LT(bottom->Maximum(), 0.01);
    }
  }
}

TEST_F(ChartToGraph, SeriesWithoutPointsAreLeftOut) {
  CChart chart;
  CChartSeriesQt* a = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  CChartSeriesQt* b = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  a->title = "Trace 1";
  b->title = "Trace 2";
  // Only the second series gets points. The first stays empty, which shows that an empty first
  // series does not stop the second from being copied.
  b->AddXY(0, 1);
  b->AddXY(1, 2);
  const int before = project->m_graphDocs.Count();
  app().CopyChartToGraphDocument(&chart, a, b, 0, 1);
  const std::vector<CGraphDoc*> made = GraphsSince(before);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made.front()->FindSignal("Trace 1", 0), nullptr);
  ASSERT_NE(made.front()->FindSignal("Trace 2", 0), nullptr);
  EXPECT_EQ(made.front()->FindSignal("Trace 2", 0)->GetLength(), 2);
}

// The copy's axes: the given range in fifths, the left axis automatic in tenths, both labelled
// "0.0000000e0"; the right axis automatic in ten divisions, shown as the instrument showed it,
// and the second trace on it exactly then.
TEST_F(ChartToGraph, TheCopysAxesFollowTheRangeAndTheInstrumentsRightAxis) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right axis shown" : "right axis hidden");
    CChart chart;
    // Set before the copy, which takes the right axis's visibility from the instrument's chart.
    chart.RightAxis()->visible = right;
    CChartSeriesQt* a = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
    CChartSeriesQt* b = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
    a->title = "Trace 1";
    b->title = "Trace 2";
    for (int i = 0; i < 50; ++i) {
      a->AddXY(i * 2e-4, std::sin(i * 0.3));
      b->AddXY(i * 2e-4, 0.1 * i);
    }
    const int before = project->m_graphDocs.Count();
    app().CopyChartToGraphDocument(&chart, a, b, 0.0, 0.01);
    QApplication::processEvents();
    const std::vector<CGraphDoc*> made = GraphsSince(before);
    ASSERT_EQ(made.size(), 1u);
    zantrax::GraphWindow* window = WindowOf(made.front());
    ASSERT_NE(window, nullptr);
    zantrax::charts::CChart& c = *window->m_chart;
    EXPECT_DOUBLE_EQ(c.BottomAxis()->Minimum(), 0.0);
    EXPECT_DOUBLE_EQ(c.BottomAxis()->Maximum(), 0.01);
    // A fifth of the range: (0.01 - 0) / 5 = 0.002.
    EXPECT_NEAR(c.BottomAxis()->desiredIncrement, 0.002, 1e-15);
    EXPECT_TRUE(c.LeftAxis()->automatic);
    // The left axis chooses its own limits, so the expected tenth is worked out from whatever
    // limits it has now.
    EXPECT_NEAR(c.LeftAxis()->desiredIncrement,
                (c.LeftAxis()->Maximum() - c.LeftAxis()->Minimum()) / 10, 1e-12);
    for (auto* axis : {c.LeftAxis(), c.BottomAxis()})
      EXPECT_EQ(axis->valueFormat, "0.0000000e0");
    EXPECT_TRUE(c.RightAxis()->automatic);
    EXPECT_EQ(c.RightAxis()->visible, right);
    zantrax::TQVSignal* second = made.front()->FindSignal("Trace 2", 0);
    ASSERT_NE(second, nullptr);
    // 1 puts the signal on the right axis and 0 on the left; the series check below confirms that
    // the chart follows the signal.
    EXPECT_EQ(second->verticalAxis, right ? 1 : 0);
    auto* series = dynamic_cast<CChartSeriesQt*>(window->FindSeries("Trace 2"));
    ASSERT_NE(series, nullptr);
    // Compares pointers: the series must use the window chart's own axis object, not one with
    // equal settings.
    EXPECT_EQ(series->VertAxis(), right ? c.RightAxis() : c.LeftAxis());
  }
}

// Divisions: a count-th of the range between labels, kept through a rescale; a count of
// none changes nothing.
TEST_F(ChartToGraph, AxisDivisionsSplitTheRangeAndStayThroughARescale) {
  CChart chart;
  CChartSeriesQt* a = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  a->title = "Trace 1";
  for (int i = 0; i <= 10; ++i) a->AddXY(i, i);
  const int before = project->m_graphDocs.Count();
  app().CopyChartToGraphDocument(&chart, a, nullptr, 0, 10);
  const std::vector<CGraphDoc*> made = GraphsSince(before);
  ASSERT_EQ(made.size(), 1u);
  zantrax::GraphWindow* window = WindowOf(made.front());
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChartAxis& bottom = *window->m_chart->BottomAxis();
  // Fixes the range at exactly 10, so that ten divisions give an increment of 10 / 10 = 1.
  bottom.SetMinMax(0, 10);
  window->SetAxisDivisions(bottom, 10);
  EXPECT_DOUBLE_EQ(bottom.desiredIncrement, 1.0);
  // A count of 0 has no increment to give, so the 1.0 stays. The stored count of ten stays too, as
  // the rescale below shows.
  window->SetAxisDivisions(bottom, 0);
  EXPECT_DOUBLE_EQ(bottom.desiredIncrement, 1.0);
  bottom.SetMinMax(0, 20);
  // The new limits are set first, then the kept count is applied to them: 20 / 10 = 2.
  window->ApplyAxisSettings(bottom);
  EXPECT_DOUBLE_EQ(bottom.desiredIncrement, 2.0) << "ten divisions of the new range";
}

// The distortion meter's bars copy as bars: bar series, the signal holding the values, both
// kept through a refill and a chart file saved and opened again.
TEST_F(ChartToGraph, ABarCopyKeepsItsBarsThroughARefillAndAChartFile) {
  CChart chart;
  CChartSeriesQt* bars = chart.AddSeries(CChartSeriesQt::Kind::Bar);
  bars->title = "Harmonics";
  const double values[] = {1.0, 0.1, 0.05, 0.02, 0.01};
  // The bars stand at x = 1 to 5, while the signal is expected to hold their heights.
  for (int i = 0; i < 5; ++i) bars->AddXY(i + 1, values[i]);
  const int before = project->m_graphDocs.Count();
  app().CopyBarChartToGraph(&chart, bars, nullptr);
  QApplication::processEvents();
  const std::vector<CGraphDoc*> made = GraphsSince(before);
  ASSERT_EQ(made.size(), 1u);
  CGraphDoc* doc = made.front();
  zantrax::TQVSignal* signal = doc->FindSignal("Harmonics", 0);
  ASSERT_NE(signal, nullptr);
  ASSERT_EQ(signal->GetLength(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(signal->GetReal(i), values[i]);
  zantrax::GraphWindow* window = WindowOf(doc);
  ASSERT_NE(window, nullptr);
  // Looks the series up by name on each call, so no pointer is kept across a refill or a reopened
  // file. A failed ASSERT leaves only the lambda and the later stages still run, hence the stage
  // name in each message.
  auto check = [&](const char* when) {
    auto* s = dynamic_cast<CChartSeriesQt*>(window->FindSeries("Harmonics"));
    ASSERT_NE(s, nullptr) << when;
    EXPECT_EQ(s->GetKind(), CChartSeriesQt::Kind::Bar) << when;
    ASSERT_EQ(s->Count(), 5) << when;
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(s->YValue(i), values[i]) << when;
  };
  check("copied");
  // The kind must survive here as well as the values: a refill that rebuilt the series as a line
  // would keep the heights but fail the Bar check.
  doc->RefillSeries(doc->FindSignal("Harmonics", 0));
  check("refilled");
  const std::string path = (dir / "bars.tee").string();
  std::string reason;
  ASSERT_TRUE(window->SaveChartFile(path, &reason)) << reason;
  ASSERT_TRUE(window->OpenChart(path));
  check("reopened");
}

// No tabbed window, nothing.
TEST_F(ChartToGraph, WithoutATabbedWindowNothingIsCopied) {
  CChart chart;
  CChartSeriesQt* a = chart.AddSeries(CChartSeriesQt::Kind::FastLine);
  // One point, so that the copy cannot be skipped merely because the series is empty.
  a->AddXY(0, 1);
  zantrax::TabbedWindow* window = app().m_activeProjectForm;
  app().m_activeProjectForm = nullptr;
  const int before = project->m_graphDocs.Count();
  // The project count is watched as well, so a copy that went into a newly made project would not
  // go unnoticed.
  const int projects = app().GetWorkspace()->GetProjectCount();
  app().CopyChartToGraphDocument(&chart, a, nullptr, 0, 0);
  app().CopyBarChartToGraph(&chart, a, nullptr);
  // Put back before the checks, so the program has its active window again whatever they find.
  app().m_activeProjectForm = window;
  EXPECT_EQ(project->m_graphDocs.Count(), before);
  EXPECT_EQ(app().GetWorkspace()->GetProjectCount(), projects);
}

}  // namespace
}  // namespace zxtest
