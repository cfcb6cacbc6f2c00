// A graph document as the live engine session fills it: window places, binding, template
// attributes, and a Monte Carlo meta plot built into the document and its window.
#include "GraphTestSupport.h"
#include "SessionBinding.h"
#include "zantrax/graphs/SessionGraphView.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

// Drives a graph document through the session view that AsSessionGraph returns, then reads the
// document's own fields, so view and document must share one state. The fixture holds one
// reference to the document and none to the view, which is therefore used only while doc is held.
class SessionGraphViewTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    doc = new CGraphDoc;
    doc->Retain();
    view = doc->AsSessionGraph();
  }
  void TearDown() override {
    doc->Release();
    GraphWorld::TearDown();
  }
  CGraphDoc* doc = nullptr;
  CSessionGraph* view = nullptr;
};

}  // namespace

TEST_F(SessionGraphViewTest, TheWindowMovesFromItsPlainGraphPlaceToThatOfTheGraphType) {
  // Pointers to members let one loop body check a different window field for each graph type.
  const std::pair<int, TGraphForm * CGraphDoc::*> cases[] = {
      {CGraphDoc::kSmith, &CGraphDoc::m_smithForm}, {CGraphDoc::kPolar, &CGraphDoc::m_polarForm}};
  for (const auto& [type, place] : cases) {
    auto* g = new CGraphDoc;
    g->Retain();
    auto& window = AttachWindow(*g);
    g->AsSessionGraph()->MoveWindowTo(type);
    EXPECT_EQ(g->*place, &window) << type;
    // The old place must be emptied too, or the document would hold one window in two places.
    EXPECT_EQ(g->m_graphForm, nullptr) << type;
    g->Release();
  }
  EXPECT_EQ(doc->AsSessionGraph(), view) << "one view per document";
}

TEST_F(SessionGraphViewTest, BindingTakesTheResultsDocumentsKindRunIndexAndTheResultName) {
  // The constructor's 28 and 4 must come back below as the document's analysis kind and index.
  auto* results = new CSimResParent(28, 4, 0, nullptr, nullptr);
  results->Retain();
  view->Bind(results, "NA-4");
  EXPECT_EQ(doc->GetSimResParent(), results);
  EXPECT_TRUE(results->HasGraphDoc(doc));
  EXPECT_EQ(doc->m_analysisKind, 28);
  EXPECT_EQ(doc->m_analysisIndex, 4);
  EXPECT_EQ(doc->m_resultSetName, "NA-4");
  EXPECT_EQ(view->GetSimulationResult(), results->GetSimResult());
  // The index counts from zero, so last point 9 means 10 points, and the count lands in the bound
  // result set.
  view->SetLastPointIndex(9);
  EXPECT_EQ(results->GetSimResult()->m_pointCount, 10);
  // Unbound while results is still held, because doc lives on until TearDown.
  view->Bind(nullptr, "");
  results->Release();
}

TEST_F(SessionGraphViewTest, ATemplatesPlotPassesItsAttributesToTheSignalOfItsTitle) {
  auto* templ = new CGraphDoc;
  templ->Retain();
  TQVSignal* plot = Add(*templ, "SDB21");
  plot->verticalAxis = 3;
  plot->display = 0;
  TQVSignal other("SDB12", "SDB12");
  TQVSignal same("SDB21", "SDB21");
  templ->AsSessionGraph()->ApplyTemplatePlotAttributes(other);
  templ->AsSessionGraph()->ApplyTemplatePlotAttributes(same);
  // A signal of another title must keep the -1 it had before the call.
  EXPECT_EQ(other.verticalAxis, -1);
  EXPECT_EQ(same.verticalAxis, 3);
  EXPECT_EQ(same.display, 0);
  templ->Release();
}

TEST_F(SessionGraphViewTest, AMetaPlotOfOneDimensionIsAPlotOfTheDocumentWithAHistogramSeries) {
  auto& window = AttachWindow(*doc);
  auto* results = new CSimResParent;
  results->Retain();
  results->SetSimResult(new CSimulationResult(26, results, -1, 0, nullptr, nullptr));
  TQVSignal* source = nullptr;
  // source goes in as null and is used right after, so this call has to fill it in.
  zantrax::CreateResultSignal(*results->GetSimResult(), "v(out)", "v(out)", "", true, false, true,
                              source, nullptr);
  for (double v : {1.0, 4.0}) source->AddReal(v);
  // The preset names v(out) as the signal to plot and must be there before BuildMetaPlots runs.
  results->GetSimResult()->m_presetPlots.push_back({"max", "v(out)", "", 1, 0});
  std::unique_ptr<zantrax::SimIfSessionView> simIF = zantrax::SimIfSessionView::MakeOwning();
  zantrax::BuildMetaPlots(*simIF, results, view);
  EXPECT_EQ(doc->m_isMetaGraph, 1);
  EXPECT_TRUE(doc->m_histogramMode);
  EXPECT_TRUE(doc->m_histogramSettingsMark);
  TQVSignal* index = doc->FindSignal("meta_index", 0);
  TQVSignal* plot = doc->FindSignal("v(out)", 0);
  ASSERT_NE(index, nullptr);
  ASSERT_NE(plot, nullptr);
  // Binned: the values 1 and 4 fall into the first and the tenth of ten slots over
  // 0.85 .. 4.15, the index plot holding the eleven slot positions.
  EXPECT_EQ(plot->GetLength(), 11);
  EXPECT_EQ(index->GetLength(), 11);
  // The readings are counts, so slot 9 holds 1 and not the value 4. The range is the span 3
  // widened by 0.15 at each end, giving slots of 3.3 / 10 = 0.33: 1 falls at 0.15 / 0.33 = 0.45,
  // slot 0, and 4 at 3.15 / 0.33 = 9.5, slot 9.
  EXPECT_EQ(plot->GetReal(0), 1.0);
  EXPECT_EQ(plot->GetReal(9), 1.0);
  EXPECT_NEAR(index->GetReal(0), 0.85, 1e-12);
  EXPECT_NEAR(index->GetReal(10), 4.15, 1e-12);
  EXPECT_EQ(plot->GetIndexSignal(), index);
  EXPECT_EQ(plot->GetId(), 1);
  ASSERT_FALSE(window.series.empty());
  EXPECT_EQ(window.series.back().title, "v(out)");
  // The initialiser's order is bins, automatic range, low, high.
  view->SetHistogramRange({20, false, -1.0, 1.0});
  EXPECT_EQ(doc->m_histogramBins, 20);
  EXPECT_EQ(doc->m_histogramAutoRange, 0);
  EXPECT_EQ(doc->m_histogramLow, -1.0);
  EXPECT_EQ(doc->m_histogramHigh, 1.0);
  EXPECT_TRUE(doc->m_histogramRangeMark);
  view->Bind(nullptr, "");
  results->Release();
}

}  // namespace zxtest
