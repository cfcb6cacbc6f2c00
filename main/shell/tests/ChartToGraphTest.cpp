// An instrument's chart copied into a graph by the program as it starts: a new graph window
// with a new graph document in the active project, each series with points as a signal named
// by its title over the time axis, and the time range shown when one is given.
#include <gtest/gtest.h>

#include <QApplication>

#include "MeterFramesSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::charts::CChart;
using zantrax::charts::CChartSeriesQt;

// Finds what a copy added by comparing the project's graph document list before and after it. A
// test takes the list's count, makes the copy, then passes that count to GraphsSince, so documents
// already in the project don't disturb the result.
class ChartToGraph : public MeterFramesProgram {
 protected:
  // The graph documents the project gained since `before`.
  std::vector<CGraphDoc*> GraphsSince(int before) {
    std::vector<CGraphDoc*> made;
    // Relies on new documents being appended: with a count of 2 before and 3 after, only index 2
    // is looked at. Null entries and documents of other kinds are skipped, so the size of the
    // result counts graph documents alone.
    for (int i = before; i < project->m_graphDocs.Count(); ++i)
      if (auto* g =
              project->m_graphDocs.Get(i) ? project->m_graphDocs.Get(i)->AsGraphDoc() : nullptr)
        made.push_back(g);
    return made;
  }
  // Null when the document's form is missing or is not a GraphWindow, so callers check it before
  // use.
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
  // The times run from 0 to 49e-4, well short of the 0.01 upper bound used below, so a range that
  // was set can be told from one that follows the data.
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
  // The chart keeps both series in both cases. The second case passes null for the second one, so
  // "Trace 2" must stay out although the chart still holds it with points.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted anew for each case, since the document made by the case before is still in the
    // project.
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
      // The names in a case must be listed in the order a, b, because the position picks the
      // series to compare with.
      const CChartSeriesQt* from = s == 0 ? a : b;
      ASSERT_EQ(signal->GetLength(), from->Count());
      // Steps of 7 over 50 points give 0, 7 and so on to 49, so both the first and the last point
      // are compared.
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
    if (c.upper > c.lower) {
      EXPECT_DOUBLE_EQ(bottom->Minimum(), c.lower);
      EXPECT_DOUBLE_EQ(bottom->Maximum(), c.upper);
    } else {
      // Without a range the axis follows the data.
      EXPECT_LE(bottom->Minimum(), 0.0);
      EXPECT_GE(bottom->Maximum(), 49e-4);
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
  // Only the second series gets points, so the copy has to cope with an empty series as its first
  // argument.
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

}  // namespace
}  // namespace zxtest
