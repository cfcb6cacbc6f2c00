// A transient run of an RC circuit in the program's project through the engine library and the
// session binding: the run opens its graph window, whose graph builds its plots from the result
// with chart series of their values; the window as drawn, saved as a PNG file and read back.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "RCRunSupport.h"
#include "RealEngineSupport.h"
#include "Schematic_Graph.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::automation::Variant;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;

// The program's own window opener, followed: each interim pass of the transient's graph
// window records its bottom range and the data's largest time. stopShare narrows the
// horizontal range the analysis gives the window to that share of the run.
struct FollowedWindows final : zantrax::GraphWindowMaker {
  struct Pass {
    double lo, hi, dataMax;
  };
  void OpenWindow(CGraphDoc& document, int graphType) override {
    inner->OpenWindow(document, graphType);
    Follow(document);
  }
  void ReuseWindow(CGraphDoc& existing, CGraphDoc& document) override {
    inner->ReuseWindow(existing, document);
    Follow(document);
  }
  void SetHorizontalRange(CGraphDoc& document, double start, double stop, bool logarithmic,
                          bool keepWider) override {
    inner->SetHorizontalRange(document, start, start + (stop - start) * stopShare, logarithmic,
                              keepWider);
    Follow(document);
  }
  void Follow(CGraphDoc& document) {
    auto* window = dynamic_cast<GraphWindow*>(document.m_graphForm);
    if (!window || window->onInterimRefresh) return;
    // Every block gets its pass, however long a pass takes on a loaded machine.
    window->m_cheapPassMs = std::numeric_limits<double>::infinity();
    window->onInterimRefresh = [this](GraphWindow& w) {
      CGraphDoc* doc = w.m_doc;
      if (!doc || doc->m_graphType != CGraphDoc::kCartesian || doc->m_analysisKind != 3) return;
      zantrax::TQVSignal* index = doc->GetIndexSignal();
      const auto* bottom = w.m_chart->BottomAxis();
      passes.push_back({bottom->Minimum(), bottom->Maximum(),
                        index && index->GetLength() > 0 ? index->GetRealMaximum() : 0.0});
    };
  }

  zantrax::GraphWindowMaker* inner = nullptr;
  double stopShare = 1;
  std::vector<Pass> passes;
};

class PlotBuildingRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    tran->m_outputs.showInternalSignals = true;
    tran->m_outputs.useCircuitVariables = true;
    simIF->EngineOutputs().generateWideData = true;
    followed.inner = zantrax::GraphsContext::Get().windows;
    ASSERT_NE(followed.inner, nullptr);
    zantrax::GraphsContext::Get().windows = &followed;
  }
  void TearDown() override {
    if (zantrax::GraphsContext::Get().windows == &followed)
      zantrax::GraphsContext::Get().windows = followed.inner;
    RCTransientRuns::TearDown();
  }

  // The project's cartesian graph of the transient analysis (the newest).
  CGraphDoc* TransientGraph() {
    CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->AsGraphDoc()->m_graphType == CGraphDoc::kCartesian &&
          g->m_analysisKind == 3)
        graph = g->AsGraphDoc();
    return graph;
  }
  // The series' y value at the first point at or after x.
  static double YAt(zantrax::charts::CChartSeriesQt& series, double x) {
    int at = 0;
    while (at < series.Count() && series.XValue(at) < x) ++at;
    return at < series.Count() ? series.YValue(at) : -1e9;
  }

  FollowedWindows followed;
};

TEST_F(PlotBuildingRuns, ARunsGraphHoldsItsPlotsWithSeriesOfTheResultsValues) {
  form->RunBatchClick();
  zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
  ASSERT_NE(result, nullptr);
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr) << "the run opened its graph";
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);

  zantrax::TQVSignal* index = graph->GetIndexSignal();
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(platform::IEquals(index->GetFullTitle(), "time")) << index->GetFullTitle();
  const double e1 = std::exp(-1.0);
  struct Case {
    const char* name;
    double expected;
  };
  for (const Case& c : {Case{"v(out)", 1.0 - e1}, Case{"i(r1)", e1 * 1e-3}}) {
    SCOPED_TRACE(c.name);
    zantrax::TQVSignal* plot = graph->FindSignal(c.name, 0);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetResult(), result);
    EXPECT_EQ(plot->GetData(), result->FindSignal(c.name)->GetData());
    auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(c.name));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(window->FindSeries(plot->GetFullTitle()), series) << "titled with the full title";
    EXPECT_EQ(series->VertAxis(), window->CurrentChart()->LeftAxis());
    const QColor wall = window->CurrentChart()->backWallColor;
    const auto wallRgb =
        static_cast<zantrax::ColorRef>(wall.red() | (wall.green() << 8) | (wall.blue() << 16));
    EXPECT_GT(CGraphDoc::ColorDistance(series->GetColor(), wallRgb), 49);
    ASSERT_GT(series->Count(), 100);
    EXPECT_NEAR(YAt(*series, 1e-3), c.expected, std::abs(c.expected) * 0.005);
  }

  // "Show Maxima" on the selected charging curve marks its last point only.
  window->Activate(true);
  auto* out = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(out, nullptr);
  window->m_selectedSeries = out;
  form->RunMenuHandler("ShowMaximaClick");
  zantrax::CChartSeries* max = window->FindSeries("v(out)-max");
  ASSERT_NE(max, nullptr);
  ASSERT_EQ(max->Count(), 1);
  EXPECT_DOUBLE_EQ(max->XValue(0), out->XValue(out->Count() - 1));
  form->RunMenuHandler("ShowMaximaClick");
  EXPECT_EQ(window->FindSeries("v(out)-max"), nullptr);
}

TEST_F(PlotBuildingRuns, ASecondRunKeepsThePlotColoursOfTheTemplateTheFirstGraphBecame) {
  form->RunBatchClick();
  CGraphDoc* first = TransientGraph();
  ASSERT_NE(first, nullptr);
  // The user's own colour, kept by the graph rather than taken from the result.
  constexpr zantrax::ColorRef kOwn = 0x2080C0;
  first->m_resultColors = false;
  zantrax::TQVSignal* out = first->FindSignal("v(out)", 0);
  ASSERT_NE(out, nullptr);
  out->SetColor(kOwn);
  const zantrax::ColorRef current = first->FindSignal("i(r1)", 0)->GetColor();

  form->RunBatchClick();
  auto* templ = dynamic_cast<CGraphDoc*>(simIF->FindGraphTemplate(3, 0, 1));
  ASSERT_NE(templ, nullptr) << "the first run's graph became the template";
  EXPECT_TRUE(templ->m_isTemplate);
  CGraphDoc* second = TransientGraph();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  zantrax::TQVSignal* again = second->FindSignal("v(out)", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetColor(), kOwn);
  EXPECT_EQ(second->FindSignal("i(r1)", 0)->GetColor(), current);
  auto* window = dynamic_cast<GraphWindow*>(second->m_graphForm);
  ASSERT_NE(window, nullptr);
  auto* series = window->FindSeries("v(out)");
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GetColor(), kOwn);
  ASSERT_GT(series->Count(), 100);
}

// True when a pixel within `reach` of (x, y) has about that colour.
bool ColourNear(const QImage& image, int x, int y, int reach, QColor colour) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
      const QColor c = image.pixelColor(px, py);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          60)
        return true;
    }
  return false;
}

TEST_F(PlotBuildingRuns, TheRunsGraphAsDrawnShowsTheChargingCurveOnItsFittedAxes) {
  form->RunBatchClick();
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  zantrax::charts::CChart* chart = window->CurrentChart();
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)"));
  ASSERT_NE(series, nullptr);
  zantrax::TQVSignal* plot = graph->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  auto* values = dynamic_cast<zantrax::CComplexVector*>(plot->GetData());
  ASSERT_NE(values, nullptr);
  EXPECT_TRUE(series->SharesData());
  EXPECT_EQ(series->YArray(), values->GetRealArray()) << "the plot's own array, not a copy";
  EXPECT_EQ(series->Count(), values->GetRealArray()->GetSize());

  auto* bottom = chart->BottomAxis();
  auto* left = chart->LeftAxis();
  EXPECT_NEAR(bottom->Minimum(), 0, 1e-9);
  EXPECT_NEAR(bottom->Maximum(), 3e-3, 1e-8);
  // The window opened on the analysis's 0…3 ms: the data never left it, so every interim
  // pass kept that range.
  ASSERT_GT(followed.passes.size(), 10u);
  EXPECT_GT(followed.passes.back().dataMax, 2.9e-3);
  for (std::size_t i = 0; i < followed.passes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(followed.passes[i].lo, 0);
    EXPECT_NEAR(followed.passes[i].hi, 3e-3, 1e-12);
    EXPECT_LE(followed.passes[i].dataMax, followed.passes[i].hi);
  }
  EXPECT_LT(left->Minimum(), 0);
  EXPECT_GT(left->Maximum(), 0.95);

  // The labels the chart layer draws, as the window words them.
  std::vector<std::string> bottomLabels, leftLabels;
  const auto bottomText = bottom->onGetLabel;
  const auto leftText = left->onGetLabel;
  bottom->onGetLabel = [&](zantrax::charts::CChartAxis& a, double v, QString& text) {
    if (bottomText) bottomText(a, v, text);
    bottomLabels.push_back(text.toStdString());
  };
  left->onGetLabel = [&](zantrax::charts::CChartAxis& a, double v, QString& text) {
    if (leftText) leftText(a, v, text);
    leftLabels.push_back(text.toStdString());
  };
  chart->Replot();
  QWidget* area = chart->PlotArea();
  const std::string path = platform::testing::TempDir() + "/graph.png";
  ASSERT_TRUE(area->grab().toImage().save(QString::fromStdString(path), "PNG"));
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), area->size());

  auto has = [](const std::vector<std::string>& labels, const char* text) {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
  };
  EXPECT_TRUE(has(bottomLabels, "1.000m"));
  EXPECT_TRUE(has(bottomLabels, "2.000m"));
  EXPECT_FALSE(leftLabels.empty());

  const auto rgb = series->GetColor();
  const QColor colour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  struct Point {
    double t, v;
  };
  for (const Point& p : {Point{1e-3, 0.632}, Point{2e-3, 0.865}, Point{3e-3, 0.950}}) {
    SCOPED_TRACE(p.t);
    EXPECT_TRUE(ColourNear(image, bottom->CalcPosValue(p.t), left->CalcPosValue(p.v), 2, colour));
  }
  const QRect r = chart->PlotRect();
  {
    // v(out) drawn alone in pure red: its own colour is chosen at random and may come near
    // another plot's, the grid's or a blended edge's.
    const auto own = series->GetColor();
    series->SetColor(255);
    std::vector<zantrax::charts::CChartSeriesQt*> hidden;
    for (int i = 0; i < chart->SeriesCount(); ++i)
      if (chart->Series(i) != series && chart->Series(i)->Active()) {
        hidden.push_back(chart->Series(i));
        chart->Series(i)->SetActive(false);
      }
    chart->Replot();
    const QImage alone = area->grab().toImage();
    EXPECT_TRUE(ColourNear(alone, bottom->CalcPosValue(2e-3), left->CalcPosValue(0.865), 2,
                           QColor(255, 0, 0)));
    int below = 0;
    for (int x = bottom->CalcPosValue(1e-3) + 3; x < r.right(); ++x)
      for (int y = left->CalcPosValue(0.3); y < r.bottom(); ++y)
        if (ColourNear(alone, x, y, 0, QColor(255, 0, 0))) ++below;
    EXPECT_EQ(below, 0) << "no v(out) pixel under 0.3 V after 1 ms";
    for (zantrax::charts::CChartSeriesQt* s : hidden) s->SetActive(true);
    series->SetColor(own);
    chart->Replot();
  }

  // Label text beneath the plotting rectangle and left of it: dark pixels.
  auto dark = [&](QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.rect().contains(x, y) && image.pixelColor(x, y).lightness() < 100) return true;
    return false;
  };
  EXPECT_TRUE(dark(QRect(bottom->CalcPosValue(1e-3) - 20, r.bottom() + 3, 40, 16)));
  EXPECT_TRUE(dark(QRect(0, r.top(), r.left() - 3, r.height())));
}

TEST_F(PlotBuildingRuns, AWindowOpenedOnPartOfTheRunEndsEachWidenedRangeAtTwiceTheDataMaximum) {
  followed.stopShare = 0.1;
  form->RunBatchClick();
  CGraphDoc* graph = TransientGraph();
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  ASSERT_GT(followed.passes.size(), 10u);
  // Each interim pass either kept the range it had, the data inside it, or moved its end to
  // twice the time reached (the data start at 0).
  double end = 3e-4;
  int widened = 0;
  for (std::size_t i = 0; i < followed.passes.size(); ++i) {
    SCOPED_TRACE(i);
    const FollowedWindows::Pass& p = followed.passes[i];
    EXPECT_DOUBLE_EQ(p.lo, 0);
    if (std::fabs(p.hi - end) > 1e-15) {
      EXPECT_NEAR(p.hi, 2 * p.dataMax, 1e-12);
      EXPECT_GT(p.dataMax, end) << "only data beyond the range move it";
      ++widened;
    } else {
      EXPECT_LE(p.dataMax, p.hi);
    }
    end = p.hi;
  }
  // 0.3 ms grows to at least 0.6, 1.2, 2.4 and 4.8 ms.
  EXPECT_GE(widened, 4);
  // The final pass fits the run.
  EXPECT_NEAR(window->CurrentChart()->BottomAxis()->Minimum(), 0, 1e-12);
  EXPECT_NEAR(window->CurrentChart()->BottomAxis()->Maximum(), 3e-3, 1e-8);
}

}  // namespace
}  // namespace zxtest
