// The points runs add to graphs at the end of each data block: one point per member of a
// scalar family, table cells, plots taking their result's vectors, the family condition,
// expression plots evaluated point by point, and the 3-D points of both.
#include <cmath>

#include "GraphTestSupport.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/results/ResultServices.h"

namespace zxtest {
namespace {

using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::CSimulationVector;
using zantrax::PlotRunState;

PlotRunState g_run;
PlotRunState RunState(CSimulationResult*) { return g_run; }

// A results document with a result set of its own, its run indices given.
CSimResParent* NewDoc(std::vector<std::int16_t> runIndices = {}) {
  auto* doc = new CSimResParent();
  doc->Retain();
  doc->SetSimResult(new CSimulationResult(0, doc, -1, 0, nullptr, nullptr));
  for (std::size_t i = 0; i < runIndices.size(); ++i) doc->m_runIndices[i] = runIndices[i];
  return doc;
}

// An engine-fed signal of the document's result set.
TQVSignal* AddResultSignal(CSimResParent* doc, const char* title, std::vector<double> samples,
                           bool xAxis = false) {
  CSimulationResult* result = doc->GetSimResult();
  auto* s = new TQVSignal(title, title);
  s->IsPrimitive = 1;
  s->SetXAxis(xAxis);
  s->SetExpression(new CSimulationVector(result, title, title, false));
  for (double v : samples) s->AddReal(v);
  s->Retain();
  s->SetId(result->AddSignal(s));
  result->m_titleMap.emplace(platform::AsciiLower(title), s->GetId());
  s->SetResult(result);
  return s;
}

class RunPoints : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    g_run = PlotRunState{};
    GraphsContext::Get().runState = &RunState;
    graph = new CGraphDoc;
    graph->Retain();
  }
  void TearDown() override {
    graph->Release();
    for (CSimResParent* d : docs) d->Release();
    GraphWorld::TearDown();
  }
  CSimResParent* Doc(std::vector<std::int16_t> runIndices = {}) {
    docs.push_back(NewDoc(std::move(runIndices)));
    return docs.back();
  }
  // A primitive plot of the graph, with its own values.
  TQVSignal* PrimitivePlot(const char* title, std::vector<double> samples = {}) {
    TQVSignal* plot = Add(*graph, title, 0);
    plot->IsPrimitive = 1;
    for (double v : samples) plot->AddReal(v);
    return plot;
  }
  CGraphDoc* graph = nullptr;
  std::vector<CSimResParent*> docs;
};

// Five members of an operating-point sweep: each adds one point through the member's value.
TEST_F(RunPoints, AScalarFamilyAddsOnePointPerMemberToEachPrimitivePlotsSeries) {
  g_run.sweep = true;
  g_run.isScalar = true;
  AttachWindow(*graph);
  // The window makes the plot's series as it is added.
  TQVSignal* plot = PrimitivePlot("v(out)");
  ASSERT_NE(plot->GetSeries(), nullptr);
  CChartSeries& series = *plot->GetSeries();
  const double r2[] = {1e3, 2e3, 3e3, 4e3, 5e3};
  for (int m = 0; m < 5; ++m) {
    g_run.runCounter = m;
    CSimResParent* member = Doc({static_cast<std::int16_t>(m)});
    AddResultSignal(member, "v(out)", {r2[m] / (1e3 + r2[m])});
    CGraphDoc::AddRunPoints(graph, member->GetSimResult(), r2[m]);
  }
  ASSERT_EQ(series.Count(), 5);
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(series.XValue(m), r2[m]);
    EXPECT_DOUBLE_EQ(series.YValue(m), r2[m] / (1e3 + r2[m]));
  }
  // A member whose value is invalid adds no point.
  CSimResParent* invalid = Doc({5});
  AddResultSignal(invalid, "v(out)", {0.5});
  invalid->GetSimResult()->FindSignal("v(out)")->GetData()->SetRealAt(-99999.0, 0);
  CGraphDoc::AddRunPoints(graph, invalid->GetSimResult(), 6e3);
  EXPECT_EQ(series.Count(), 5);
}

TEST_F(RunPoints, AScalarFamilyOnATableStoresTheMembersValueInTheCellOfItsLastSample) {
  g_run.sweep = true;
  g_run.isScalar = true;
  graph->SetGraphType(CGraphDoc::kTable);
  TQVSignal* plot = PrimitivePlot("v(out)", {0, 0, 0});
  CSimResParent* member = Doc({2});
  AddResultSignal(member, "v(out)", {0.1, 0.2, 0.75});
  CGraphDoc::AddRunPoints(graph, member->GetSimResult(), 3e3);
  EXPECT_DOUBLE_EQ(plot->GetReal(2), 0.75);
  EXPECT_DOUBLE_EQ(plot->GetReal(1), 0.0);
  EXPECT_FALSE(plot->SharesData(*member->GetSimResult()->FindSignal("v(out)")));
}

TEST_F(RunPoints, OutsideAFamilyAPlotTakesItsSignalsVectorAndOneWithoutASignalKeepsItsValues) {
  TQVSignal* plot = PrimitivePlot("v(out)", {9});
  TQVSignal* other = PrimitivePlot("v(gone)", {4, 5});
  CSimResParent* doc = Doc();
  TQVSignal* source = AddResultSignal(doc, "V(OUT)", {1, 2, 3});
  CGraphDoc::AddRunPoints(graph, doc->GetSimResult(), -1.0);
  EXPECT_TRUE(plot->SharesData(*source));
  EXPECT_EQ(plot->GetLength(), 3);
  EXPECT_DOUBLE_EQ(plot->GetReal(2), 3.0);
  ASSERT_EQ(other->GetLength(), 2);
  EXPECT_DOUBLE_EQ(other->GetReal(1), 5.0);
}

// A sweep of two run-index dimensions: only the member's own plot takes part, looked up by the
// base name its result gives the signal.
TEST_F(RunPoints, UnderTheFamilyConditionOnlyPlotsOfTheMembersRunTakePart) {
  g_run.sweep = true;
  g_run.sweepDimensions = 2;
  g_run.runCounter = 0;
  TQVSignal* first = PrimitivePlot("v(out)[0]", {7});
  first->runIndices[0] = 0;
  TQVSignal* second = PrimitivePlot("v(out)[1]", {7});
  second->runIndices[0] = 1;
  CSimResParent* member = Doc({1});
  TQVSignal* source = AddResultSignal(member, "v(out)", {1, 2});
  ASSERT_EQ(member->GetSimResult()->FindSignal("v(out)"), source);
  ASSERT_TRUE(second->MatchesRunIndices(*member->GetSimResult(), false));
  CGraphDoc::AddRunPoints(graph, member->GetSimResult(), -1.0);
  EXPECT_TRUE(second->SharesData(*source));
  EXPECT_FALSE(first->SharesData(*source));
  EXPECT_DOUBLE_EQ(first->GetReal(0), 7.0);
}

// An analysis with an orientation setting of 3-D points and nothing else of interest.
class OrientedAnalysis final : public zantrax::CResultAnalysis {
 public:
  explicit OrientedAnalysis(int orientation) : orientation_(orientation) {}
  void Retain() override { ++refs_; }
  void Release() override {
    if (--refs_ <= 0) delete this;
  }
  CResultAnalysis* Clone() const override { return new OrientedAnalysis(orientation_); }
  bool GetLogX() const override { return false; }
  bool GetShowText() const override { return false; }
  void SetShowText(bool) override {}
  void SetDisplayTable(bool) override {}
  bool HasPlots() const override { return true; }
  bool GetShowInternalSignals() const override { return false; }
  bool HasComplexResults() const override { return false; }
  bool GetNestedResults() const override { return false; }
  bool GetKeepAllPlots() const override { return false; }
  bool GetKeepAllPlotsSweep() const override { return false; }
  bool GetKeepAllPlotsMC() const override { return false; }
  CSimulationResult* GetLatestResult() const override { return nullptr; }
  void SetLatestResult(CSimulationResult*) override {}
  CString GetParamText(int) const override { return {}; }
  double GetParamValue(int) const override { return 0.0; }
  int GetOrientation3D() const override { return orientation_; }

 private:
  int orientation_;
  int refs_ = 0;
};

// ---- 3-D points. A member of an operating-point sweep of a 3-D graph: its result holds the
// plotted value, its top result the z-axis signal.
class SurfacePoints : public RunPoints {
 protected:
  void SetUp() override {
    RunPoints::SetUp();
    graph->SetGraphType(CGraphDoc::kGraph3D);
    window = &AttachWindow(*graph);
    top = Doc();
    AddResultSignal(top, "v1.dc", {1, 2, 3})->SetZAxis(true);
  }
  // A member below the top result whose analysis has that orientation setting.
  CSimulationResult* Member(std::int16_t run, double value, int orientation = 1) {
    auto* analysis = new OrientedAnalysis(orientation);
    auto* member = new CSimResParent();
    member->Retain();
    member->SetSimResult(new CSimulationResult(0, member, -1, 0, analysis, nullptr));
    member->m_runIndices[0] = run;
    top->AddChild(member);
    member->Release();
    TQVSignal* out = AddResultSignal(member, "v(out)", {0.0, 0.0});
    out->GetData()->SetRealAt(value, 1);  // stored as it is, the invalid value too
    return member->GetSimResult();
  }
  TQVSignal* Plot(const char* title, std::int16_t run = -1) {
    TQVSignal* plot = PrimitivePlot(title);
    plot->runIndices[0] = run;
    return plot;
  }
  zantrax::testing::RecordingSeries& SeriesOf(TQVSignal* plot) {
    return *static_cast<zantrax::testing::RecordingSeries*>(plot->GetSeries());
  }
  zantrax::testing::RecordingGraphForm* window = nullptr;
  CSimResParent* top = nullptr;
};

struct PointCase {
  int orientation;
  double value, z;
  std::vector<double> expected;  // x, y, z of the one point; empty: none
};

class SurfacePointOrder : public SurfacePoints, public ::testing::WithParamInterface<PointCase> {};

TEST_P(SurfacePointOrder, APointGoesIntoThe3DSeriesInTheOrderOfTheOrientationSetting) {
  const PointCase& c = GetParam();
  TQVSignal* plot = Plot("v(out)");
  CGraphDoc::AddSurfacePoints(graph, Member(0, c.value, c.orientation), 2e3, c.z);
  const auto& points = SeriesOf(plot).points;
  if (c.expected.empty()) {
    EXPECT_TRUE(points.empty());
    return;
  }
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, c.expected[0]);
  EXPECT_EQ(points[0].y, c.expected[1]);
  EXPECT_EQ(points[0].z, c.expected[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SurfacePointOrder,
    ::testing::Values(PointCase{1, 0.75, 3.0, {2e3, 0.75, 3.0}},
                      PointCase{0, 0.75, 3.0, {2e3, 3.0, 0.75}},
                      PointCase{7, 0.75, 3.0, {2e3, 0.75, 3.0}},
                      PointCase{1, 0.75, -99999.0, {}}, PointCase{1, -99999.0, 3.0, {}},
                      PointCase{0, -99999.0, 3.0, {}}));

// In surface style the points go through the window, which keeps only the ends of a straight
// run: three points on one line leave two.
TEST_F(SurfacePoints, InSurfaceStyleThreePointsOnOneLineKeepTheirEnds) {
  graph->m_3dStyle = 1;
  TQVSignal* plot = Plot("v(out)");
  for (int k = 0; k < 3; ++k)
    CGraphDoc::AddSurfacePoints(graph, Member(0, 0.5 + 0.25 * k), 1e3 * (k + 1), 1.0);
  const auto& points = SeriesOf(plot).points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 3e3);
  EXPECT_EQ(points[1].y, 1.0);
  EXPECT_EQ(points[1].z, 1.0);
  // A point off the line is added.
  CGraphDoc::AddSurfacePoints(graph, Member(0, 0.1), 4e3, 1.0);
  EXPECT_EQ(points.size(), 3u);
}

// Shown primitive plots only; a hidden plot and the index plot add nothing.
TEST_F(SurfacePoints, OnlyShownPrimitivePlotsThatAreNotTheIndexPlotTakePoints) {
  TQVSignal* plot = Plot("v(out)");
  ASSERT_NE(plot->GetSeries(), nullptr);
  plot->display = false;
  CGraphDoc::AddSurfacePoints(graph, Member(0, 0.5), 1e3, 1.0);
  plot->display = true;
  plot->SetXAxis(true);
  CGraphDoc::AddSurfacePoints(graph, Member(0, 0.5), 1e3, 1.0);
  EXPECT_TRUE(SeriesOf(plot).points.empty());
  plot->SetXAxis(false);
  CGraphDoc::AddSurfacePoints(graph, Member(0, 0.5), 1e3, 1.0);
  EXPECT_EQ(SeriesOf(plot).points.size(), 1u);
}

// The family condition of a sweep holds for 3-D points from its second run only: at run
// counter 0 a member's plot of another run is looked up by its full title and finds nothing,
// the plot without run indices takes the point; from run counter 1 the member's own plot takes
// it under its base name.
TEST_F(SurfacePoints, AtRunCounterZeroEveryPlotIsOutsideTheFamily) {
  g_run.sweep = true;
  g_run.sweepDimensions = 2;
  TQVSignal* plain = Plot("v(out)");
  TQVSignal* own = Plot("v(out)[1]", 1);
  TQVSignal* other = Plot("v(out)[0]", 0);
  g_run.runCounter = 0;
  CGraphDoc::AddSurfacePoints(graph, Member(1, 0.5), 1e3, 2.0);
  EXPECT_EQ(SeriesOf(plain).points.size(), 1u);
  EXPECT_TRUE(SeriesOf(own).points.empty());
  g_run.runCounter = 1;
  CGraphDoc::AddSurfacePoints(graph, Member(1, 0.6), 2e3, 2.0);
  ASSERT_EQ(SeriesOf(own).points.size(), 1u);
  EXPECT_EQ(SeriesOf(own).points[0].y, 0.6);
  EXPECT_TRUE(SeriesOf(other).points.empty());
  EXPECT_EQ(SeriesOf(plain).points.size(), 2u) << "a plot without run indices matches any run";
}

// The run points of a 3-D graph take the same order: a plot without run indices reads the
// z-axis signal at its member's run index.
TEST_P(SurfacePointOrder, ARunPointOfA3DGraphGoesIntoThe3DSeriesInTheOrientationsOrder) {
  const PointCase& c = GetParam();
  top->GetSimResult()->FindSignal("v1.dc")->GetData()->SetRealAt(c.z, 1);
  TQVSignal* plot = Plot("v(out)");
  CGraphDoc::AddRunPoints(graph, Member(1, c.value, c.orientation), 2e3);
  const auto& points = SeriesOf(plot).points;
  if (c.expected.empty()) {
    EXPECT_TRUE(points.empty());
    return;
  }
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, c.expected[0]);
  EXPECT_EQ(points[0].y, c.expected[1]);
  EXPECT_EQ(points[0].z, c.expected[2]);
}

// In a sweep of two run-index dimensions the z-axis signal follows the slot past them: the
// member's plot (its base name looked up) reads z at the member's index there; an index past
// the z-axis signal's end adds nothing, and the plot keeps its own vector.
TEST_F(SurfacePoints, UnderTheFamilyConditionARunPointReadsZAtTheSlotPastTheSweepsDimensions) {
  g_run.sweep = true;
  g_run.sweepDimensions = 2;
  g_run.runCounter = 0;
  TQVSignal* plot = Plot("v(out)[0,0]", 0);
  plot->runIndices[1] = 0;
  for (std::int16_t third : {2, 5}) {
    CSimulationResult* member = Member(0, 0.5);
    member->GetDoc()->m_runIndices[1] = 0;
    member->GetDoc()->m_runIndices[2] = third;
    CGraphDoc::AddRunPoints(graph, member, 1e3 * third);
    EXPECT_FALSE(plot->SharesData(*member->FindSignal("v(out)")));
  }
  ASSERT_EQ(SeriesOf(plot).points.size(), 1u);
  EXPECT_EQ(SeriesOf(plot).points[0].x, 2e3);
  EXPECT_EQ(SeriesOf(plot).points[0].y, 0.5);
  EXPECT_EQ(SeriesOf(plot).points[0].z, 3.0);
}

struct ExpressionPointCase {
  int orientation;
  std::int16_t run;
  std::vector<double> expected;  // x, y, z of the one point; empty: none
};

class ExpressionSurfacePoints : public SurfacePoints,
                                public ::testing::WithParamInterface<ExpressionPointCase> {};

// An expression plot of a 3-D graph (point index -1) adds its newest value at (x, z): x the
// member's newest index value, z the z-axis signal's at the member's run index.
TEST_P(ExpressionSurfacePoints, AnExpressionPlotAddsItsNewestValueAsA3DPoint) {
  const ExpressionPointCase& c = GetParam();
  TQVSignal* doubled = Add(*graph, "v(out)*2", 0);
  doubled->IsPrimitive = 0;
  doubled->text = "v(out)*2";
  CSimulationResult* member = Member(c.run, 0.375, c.orientation);
  AddResultSignal(member->GetDoc(), "r2", {1e3, 2e3}, true);
  CGraphDoc::UpdateExpressionPlotsAtPoint(graph, member, -1, true);
  ASSERT_NE(doubled->GetExpression(), nullptr);
  const auto& points = SeriesOf(doubled).points;
  if (c.expected.empty()) {
    EXPECT_TRUE(points.empty());
    return;
  }
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, c.expected[0]);
  EXPECT_DOUBLE_EQ(points[0].y, c.expected[1]);
  EXPECT_DOUBLE_EQ(points[0].z, c.expected[2]);
}

INSTANTIATE_TEST_SUITE_P(Orders, ExpressionSurfacePoints,
                         ::testing::Values(ExpressionPointCase{1, 2, {2e3, 0.75, 3.0}},
                                           ExpressionPointCase{0, 1, {2e3, 2.0, 0.75}},
                                           ExpressionPointCase{1, 5, {}}));

// The project's live-point call of a 3-D graph reaches the surface points.
TEST_F(SurfacePoints, TheLivePointOfA3DGraphAddsItsSurfacePoint) {
  TQVSignal* plot = Plot("v(out)");
  static_cast<zantrax::ProjectGraphDoc*>(graph)->AppendLivePoint3D(Member(0, 0.25), 5e3, 3.0);
  ASSERT_EQ(SeriesOf(plot).points.size(), 1u);
  EXPECT_EQ(SeriesOf(plot).points[0].z, 3.0);
}

// A transient fed point by point: the expression plot holds its value at each point as it
// arrives; a text that does not parse holds nothing and is parsed again at the next point.
TEST_F(RunPoints, ExpressionPlotsHoldTheirValueAtEachPointAsItArrives) {
  TQVSignal* doubled = Add(*graph, "v(out)*2", 0);
  doubled->IsPrimitive = 0;
  doubled->text = "v(out)*2";
  TQVSignal* broken = Add(*graph, "v(out)*(", 0);
  broken->IsPrimitive = 0;
  broken->text = "v(out)*(";
  CSimResParent* doc = Doc();
  TQVSignal* time = AddResultSignal(doc, "time", {}, true);
  TQVSignal* out = AddResultSignal(doc, "v(out)", {});
  CSimulationResult* result = doc->GetSimResult();
  for (int k = 0; k < 6; ++k) {
    time->AddReal(k * 1e-3);
    out->AddReal(1.0 - std::exp(-k * 0.5));
    CGraphDoc::UpdateExpressionPlotsAtPoint(graph, result, k, k == 0);
    ASSERT_EQ(doubled->GetLength(), k + 1);
    for (int i = 0; i <= k; ++i)
      EXPECT_DOUBLE_EQ(doubled->GetReal(i), 2.0 * (1.0 - std::exp(-i * 0.5))) << k << " " << i;
  }
  EXPECT_EQ(broken->GetExpression(), nullptr);
  EXPECT_EQ(broken->GetLength(), 0);
  EXPECT_FALSE(out->SharesData(*doubled));
  EXPECT_DOUBLE_EQ(out->GetReal(5), 1.0 - std::exp(-2.5));
}

// A hidden plot sharing the result signal's vector never writes into it.
TEST_F(RunPoints, AHiddenExpressionPlotSharingTheResultsVectorLeavesItUntouched) {
  CSimResParent* doc = Doc();
  AddResultSignal(doc, "time", {0, 1}, true);
  TQVSignal* out = AddResultSignal(doc, "v(out)", {0.25, 0.5});
  TQVSignal* plot = Add(*graph, "v(out)*2", 0);
  plot->IsPrimitive = 0;
  plot->text = "v(out)*2";
  plot->SetData(out->GetData());
  CGraphDoc::UpdateExpressionPlotsAtPoint(graph, doc->GetSimResult(), 1, false);
  EXPECT_DOUBLE_EQ(out->GetReal(1), 0.5);
  EXPECT_DOUBLE_EQ(out->GetReal(0), 0.25);
}

struct ProbeCase {
  const char* base;
  const char* view;
  int i0, i1, i2;
  const char* fullTitle;
  const char* text;
};

class ProbeTexts : public RunPoints, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTexts, AProbedMemberGetsTheProbeTextOfItsViewAndRun) {
  const ProbeCase& c = GetParam();
  CSimResParent* doc = Doc();
  AddResultSignal(doc, "time", {0, 1}, true);
  AddResultSignal(doc, "v(out)", {0.25, 0.5});
  AddResultSignal(doc, "i(r1)", {1e-3, 2e-3});
  const CString name = CString(c.base).substr(c.base[0] == '-' ? 1 : 0);
  ASSERT_TRUE(CGraphDoc::PlotSignal(graph, name, c.base, c.view, c.base, doc->GetSimResult(), false,
                                    true, c.i0, c.i1, c.i2));
  TQVSignal* plot = graph->FindSignal(c.fullTitle, 0);
  ASSERT_NE(plot, nullptr) << c.fullTitle;
  EXPECT_EQ(plot->text, c.text);
  EXPECT_EQ(plot->GetTitle(), name);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ProbeTexts,
    ::testing::Values(ProbeCase{"v(out)", "mag", 2, 1, -1, "v(out)[2,1]", "vm(out)[2,1]"},
                      ProbeCase{"-i(r1)", "ph_deg", 0, -1, -1, "i(r1)[0]", "-ip_deg(r1)[0]"},
                      ProbeCase{"v(out)", "", 3, -1, -1, "v(out)[3]", "v(out)[3]"},
                      ProbeCase{"v(out)", "db", -1, -1, -1, "v(out)", "v(out)"}));

// A name the top result lacks is plotted for each member that has it; one that no member has
// makes nothing.
TEST_F(RunPoints, AProbeFoundOnlyInTheMembersOfASweepIsPlottedForEachOfThem) {
  CSimResParent* top = Doc();
  for (int i = 0; i < 2; ++i) {
    CSimResParent* member = NewDoc({static_cast<std::int16_t>(i)});
    top->AddChild(member);
    AddResultSignal(member, "time", {0, 1}, true);
    AddResultSignal(member, "v(out)", {0.1 * i, 0.2 * i});
    member->Release();
  }
  EXPECT_FALSE(CGraphDoc::PlotSignal(graph, "v(nowhere)", "v(nowhere)", "", "v(nowhere)",
                                     top->GetSimResult(), false, true, -1, -1, -1));
  EXPECT_EQ(graph->GetDisplayedCount(), 0);
  ASSERT_TRUE(CGraphDoc::PlotSignal(graph, "v(out)", "v(out)", "", "v(out)", top->GetSimResult(),
                                    false, true, -1, -1, -1));
  for (const char* title : {"v(out)[0]", "v(out)[1]"}) {
    TQVSignal* plot = graph->FindSignal(title, 0);
    ASSERT_NE(plot, nullptr) << title;
    EXPECT_EQ(plot->text, title);
  }
  // The same probe again refreshes the plots and adds none.
  const int plots = graph->GetDisplayedCount();
  ASSERT_TRUE(CGraphDoc::PlotSignal(graph, "v(out)", "v(out)", "", "v(out)", top->GetSimResult(),
                                    false, true, -1, -1, -1));
  EXPECT_EQ(graph->GetDisplayedCount(), plots);
}

}  // namespace
}  // namespace zxtest
