// Polar and Smith series: the points mapped from complex plot values, the labels' values, and
// the Smith impedance evaluated once per fill.
#include <cmath>

#include "GraphTestSupport.h"
#include "zantrax/charts/testing/RecordingSeries.h"

namespace zxtest {
namespace {

using zantrax::testing::RecordingSeries;

struct RoundCase {
  int graphType;
  double re, im;
  double x, y;  // the point: angle and radius, or resistance and reactance
};

class RoundPoints : public GraphWorld, public ::testing::WithParamInterface<RoundCase> {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
    graph->Retain();
  }
  void TearDown() override {
    graph->Release();
    GraphWorld::TearDown();
  }
  // A complex plot of the values with an index signal of the frequencies.
  TQVSignal* ComplexPlot(const char* title, std::vector<std::pair<double, double>> values,
                         std::vector<double> frequencies) {
    TQVSignal* plot = Add(*graph, title, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
      plot->SetComplexAt(values[i].first, values[i].second, static_cast<int>(i));
    plot->IsComplex = 1;
    index = Add(*graph, "frequency", 0);
    for (double f : frequencies) index->AddReal(f);
    index->SetXAxis(true);
    return plot;
  }
  CGraphDoc* graph = nullptr;
  TQVSignal* index = nullptr;
};

TEST_P(RoundPoints, AComplexValueMapsOntoItsPolarOrSmithPoint) {
  const RoundCase& c = GetParam();
  graph->SetGraphType(c.graphType);
  TQVSignal* plot = ComplexPlot("s11", {{c.re, c.im}}, {1500.0});
  RecordingSeries series;
  graph->FillRoundSeries(series, *plot, index);
  ASSERT_EQ(series.points.size(), 1u);
  EXPECT_NEAR(series.points[0].x, c.x, 1e-12);
  EXPECT_NEAR(series.points[0].y, c.y, 1e-12);
  EXPECT_EQ(series.points[0].label, 1500.0) << "the index value labels the point";
  EXPECT_EQ(series.calls.back(), c.graphType == CGraphDoc::kPolar ? "AddPolar" : "AddPoint");
}

INSTANTIATE_TEST_SUITE_P(
    Mappings, RoundPoints,
    ::testing::Values(RoundCase{CGraphDoc::kPolar, 0, 1, 90, 1},
                      RoundCase{CGraphDoc::kPolar, -1, 0, 180, 1},
                      RoundCase{CGraphDoc::kPolar, 1, -1, -45, std::sqrt(2.0)},
                      RoundCase{CGraphDoc::kSmith, 0, 0, 1, 0},
                      RoundCase{CGraphDoc::kSmith, -1, 0, 0, 0},
                      RoundCase{CGraphDoc::kSmith, 0, 1, 0, 1},
                      RoundCase{CGraphDoc::kSmith, 0.5, 0, 3, 0},
                      // An open circuit: the evaluator's division rule.
                      RoundCase{CGraphDoc::kSmith, 1, 0, -999, -999}));

class RoundFill : public RoundPoints {};

// The Smith impedance is evaluated once for the whole series, at each create or refill.
TEST_F(RoundFill, ASmithPlotEvaluatesItsImpedanceOncePerFill) {
  graph->SetGraphType(CGraphDoc::kSmith);
  TQVSignal* plot = ComplexPlot("s11", {{0, 0}, {0.5, 0}, {0, 1}}, {1e3, 2e3, 3e3});
  RecordingSeries series;
  graph->FillRoundSeries(series, *plot, index);
  EXPECT_EQ(graph->m_smithEvaluations, 1);
  ASSERT_EQ(series.points.size(), 3u);
  EXPECT_NEAR(series.points[1].x, 3.0, 1e-12);
  EXPECT_EQ(series.points[2].label, 3e3);
}

// A refill of a polar plot takes its values as they are now.
TEST_F(RoundFill, ARefillGivesThePolarSeriesTheNewPoints) {
  graph->SetGraphType(CGraphDoc::kPolar);
  AttachWindow(*graph);
  TQVSignal* plot = ComplexPlot("v(out)", {{1, 0}, {0, 1}}, {10, 20});
  plot->SetIndexSignal(index);
  ASSERT_NE(plot->GetSeries(), nullptr);
  plot->SetComplexAt(0, -2, 1);
  graph->RefillSeries(plot);
  auto& series = *static_cast<RecordingSeries*>(plot->GetSeries());
  ASSERT_EQ(series.points.size(), 2u);
  EXPECT_NEAR(series.points[1].x, -90.0, 1e-12);
  EXPECT_NEAR(series.points[1].y, 2.0, 1e-12);
  EXPECT_EQ(series.points[1].label, 20.0);
}

// ---- "Create Polar Graph" and "Create Smith Graph".
class RoundGraphs : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    project = NewProject("Amp");
    results = new CSimResParent();
    results->Retain();
    results->m_kind = 2;
    results->SetSimResult(new CSimulationResult(2, results, -1, 0, nullptr, nullptr));
    frequency = ResultSignal("frequency", false, true);
    ResultSignal("v(out)", true);
    ResultSignal("s21", true);
    graph = new CGraphDoc;
    graph->SetParent(project);
    graph->m_analysisKind = 2;
    graph->SetSimResParent(results);
    project->AddGraphDoc(graph);
  }
  void TearDown() override {
    results->Release();
    GraphWorld::TearDown();
  }
  // An engine signal of the result, two points.
  TQVSignal* ResultSignal(const char* title, bool complex, bool xAxis = false) {
    CSimulationResult* result = results->GetSimResult();
    auto* s = new TQVSignal(title, title);
    s->IsPrimitive = 1;
    s->SetXAxis(xAxis);
    if (complex) {
      s->SetComplexAt(0.5, 0.5, 0);
      s->SetComplexAt(0.0, 0.5, 1);
      s->IsComplex = 1;
    } else {
      s->AddReal(1e3);
      s->AddReal(2e3);
    }
    s->Retain();
    s->SetId(result->AddSignal(s));
    result->m_titleMap.emplace(platform::AsciiLower(title), s->GetId());
    s->SetResult(result);
    return s;
  }
  // A plot of the graph: complex values, or two real ones.
  TQVSignal* Plot(const char* title, bool complex, bool primitive, bool meter = false) {
    TQVSignal* plot = Add(*graph, title, complex ? 0 : 2);
    if (complex) {
      plot->SetComplexAt(0.1, 0.2, 0);
      plot->SetComplexAt(0.3, 0.4, 1);
      plot->IsComplex = 1;
    }
    plot->IsPrimitive = primitive ? 1 : 0;
    plot->isMeter = meter ? 1 : 0;
    return plot;
  }
  // The graph documents of the project of that type.
  std::vector<CGraphDoc*> GraphsOfType(int type) {
    std::vector<CGraphDoc*> found;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == type) found.push_back(g->AsGraphDoc());
    return found;
  }
  CCircuitProject* project = nullptr;
  CSimResParent* results = nullptr;
  CGraphDoc* graph = nullptr;
  TQVSignal* frequency = nullptr;
};

TEST_F(RoundGraphs, WithoutComplexDataNothingIsMade) {
  for (const char* title : {"v(out)", "s21"}) results->GetSimResult()->FindSignal(title)->IsComplex = 0;
  Plot("v(a)", false, true);
  const std::size_t opened = windows.opened.size();
  graph->MakePolarGraph();
  graph->MakeSmithGraph();
  EXPECT_EQ(windows.opened.size(), opened);
  EXPECT_TRUE(GraphsOfType(CGraphDoc::kPolar).empty());
  EXPECT_TRUE(GraphsOfType(CGraphDoc::kSmith).empty());
}

// The network plots and the index plot are carried; other complex plots, real plots and
// deleted plots are not. Made twice, the first window comes to the front.
TEST_F(RoundGraphs, TheNewGraphCarriesTheNetworkPlotsAndTheIndexPlot) {
  TQVSignal* meter = Plot("s11", true, false, true);
  meter->SetDisplay(false);
  Plot("s21", true, true);
  Plot("v(out)", true, true);
  Plot("s11r", false, true);
  Plot("s31", true, true)->deleted = 1;
  const int held = results->GetRefCount();
  for (int round = 0; round < 2; ++round) graph->MakePolarGraph();
  const std::vector<CGraphDoc*> polar = GraphsOfType(CGraphDoc::kPolar);
  ASSERT_EQ(polar.size(), 1u);
  CGraphDoc* made = polar[0];
  ASSERT_NE(made->m_polarForm, nullptr);
  EXPECT_EQ(windows.opened.size(), 1u);
  for (const char* title : {"s11", "s21", "frequency"})
    EXPECT_NE(made->FindSignal(title, 0), nullptr) << title;
  for (const char* title : {"v(out)", "s11r", "s31"})
    EXPECT_EQ(made->FindSignal(title, 0), nullptr) << title;
  EXPECT_TRUE(made->FindSignal("frequency", 0)->display);
  EXPECT_FALSE(meter->display) << "the meter plot is hidden again in the source graph";
  EXPECT_TRUE(made->GetTitle().ends_with("-Polar Graph")) << made->GetTitle();
  EXPECT_EQ(made->GetSimResParent(), results);
  EXPECT_TRUE(results->HasGraphDoc(made));
  EXPECT_EQ(results->GetRefCount(), held + 1);
  EXPECT_EQ(app->currentGraph, made);
  EXPECT_EQ(made->FindSignal("s21", 0)->GetResult(), results->GetSimResult());
}

// Each command takes the template of its own kind: its settings and its plots, a plot of the
// result's signal sharing that signal's values.
TEST_F(RoundGraphs, EachCommandUsesTheTemplateOfItsKind) {
  auto* simIF = static_cast<FakeSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  CGraphDoc* templates[2];
  for (int k = 0; k < 2; ++k) {
    templates[k] = new CGraphDoc;
    templates[k]->Retain();
    templates[k]->m_analysisKind = 2;
    templates[k]->m_graphType = k == 0 ? CGraphDoc::kPolar : CGraphDoc::kSmith;
    templates[k]->m_sigDigits = static_cast<std::int16_t>(4 + k);
    // A plot of a result signal, as a template read from a project file holds it: no
    // expression text of its own.
    Add(*templates[k], "v(out)", 0);
    simIF->templates.push_back(templates[k]);
  }
  graph->MakeSmithGraph();
  graph->MakePolarGraph();
  ASSERT_EQ(GraphsOfType(CGraphDoc::kSmith).size(), 1u);
  ASSERT_EQ(GraphsOfType(CGraphDoc::kPolar).size(), 1u);
  CGraphDoc* smith = GraphsOfType(CGraphDoc::kSmith)[0];
  EXPECT_EQ(smith->m_sigDigits, 5);
  EXPECT_TRUE(smith->GetTitle().ends_with("-Smith Graph")) << smith->GetTitle();
  CGraphDoc* polar = GraphsOfType(CGraphDoc::kPolar)[0];
  EXPECT_EQ(polar->m_sigDigits, 4);
  TQVSignal* plot = polar->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetData(), results->GetSimResult()->FindSignal("v(out)")->GetData());
  simIF->templates.clear();
  for (CGraphDoc* t : templates) t->Release();
}

}  // namespace
}  // namespace zxtest
