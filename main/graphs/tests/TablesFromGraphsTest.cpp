// Tables made from graphs: which plots become columns, the values they share, the table
// template, the title, and the graphs that get a message instead.
#include "GraphTestSupport.h"
#include "zantrax/graphs/TableGrid.h"

namespace zxtest {
namespace {

// The interface that made a run's results, as the results see it.
class MadeBy final : public CResultSimIF {
 public:
  // Each lookup here answers null, zero or false, so the results look like a plain run: no sweep,
  // no Monte Carlo family and no preset documents.
  CResultProject* GetProject() const override { return nullptr; }
  CResultAnalysis* GetSimulation(int) override { return nullptr; }
  CSimulationResult* GetCurrentResult() const override { return nullptr; }
  void SetCurrentResult(CSimulationResult*) override {}
  int GetPresetDocCount() const override { return 0; }
  CSimResParent* GetPresetDoc(int) const override { return nullptr; }
  bool IsSweepRun() const override { return false; }
  bool IsMonteCarloRun() const override { return false; }
};

// Each test starts with one project holding one graph: an index plot and two curves of three
// points each. The curve v(in) is switched off, which leaves v(out) as the one visible curve.
class TableFromGraphTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    project = NewProject("Amp.cpr");
    results = new CSimResParent(3, 1, 0, nullptr, &madeBy);
    // The fixture keeps its own reference until TearDown, so the results outlive a test that
    // detaches the graph from them and attaches them again.
    results->Retain();
    project->AddSimResParent(results);
    graph = new CGraphDoc;
    project->AddGraphDoc(graph);
    graph->SetSimResParent(results);
    graph->m_analysisKind = 3;
    graph->m_analysisIndex = 1;
    graphWindow = &AttachWindow(*graph);
    // The index plot must come first, because Plot hands time to each later curve as its index
    // signal.
    time = Plot("time", {0, 1e-3, 2e-3}, true);
    shown = Plot("v(out)", {0, 0.5, 0.75});
    hidden = Plot("v(in)", {1, 1, 1});
    hidden->SetDisplay(false);
    // Only the series leaves the window. The plot stays in the graph document, so its values can
    // still be looked up by name.
    graphWindow->RemoveSeries(hidden->GetSeries());
  }
  void TearDown() override {
    results->Release();
    GraphWorld::TearDown();
  }
  // Retain keeps the signal alive through AddSignal and Release drops that reference afterwards,
  // so callers work with the returned plot and not with the signal built here. With index set,
  // time is not read, which lets the first call run while it is still null.
  TQVSignal* Plot(const char* title, std::vector<double> values, bool index = false) {
    auto* s = new TQVSignal(title, title);
    for (double v : values) s->AddReal(v);
    s->SetXAxis(index);
    s->IsPrimitive = 1;
    if (!index) s->SetIndexSignal(time);
    s->Retain();
    TQVSignal* plot = graph->AddSignal(s, title, index, false, false);
    s->Release();
    return plot;
  }
  // Searches the project's list afresh on each call and returns the first table document, or null
  // when there is none.
  CGraphDoc* Table() {
    for (ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* d = g->AsGraphDoc(); d && d->m_graphType == CGraphDoc::kTable) return d;
    return nullptr;
  }
  std::vector<CString> Lines(CGraphDoc* table) {
    zantrax::TableGrid grid;
    zantrax::TableFiller filler;
    filler.Fill(table, grid);
    return grid.RowTexts(false);
  }

  MadeBy madeBy;
  CCircuitProject* project = nullptr;
  CSimResParent* results = nullptr;
  CGraphDoc* graph = nullptr;
  zantrax::testing::RecordingGraphForm* graphWindow = nullptr;
  TQVSignal *time = nullptr, *shown = nullptr, *hidden = nullptr;
};

TEST_F(TableFromGraphTest, TheIndexAndEveryShownCurveBecomeColumnsOfATitledTable) {
  graph->CreateTable();
  CGraphDoc* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTitle(), "Amp-Transient-1-Table");
  EXPECT_EQ(table->m_analysisKind, 3);
  EXPECT_EQ(table->m_analysisIndex, 1);
  EXPECT_EQ(table->GetSimResParent(), results);
  ASSERT_EQ(windows.tableWindows.size(), 1u);
  EXPECT_EQ(table->m_tableForm, windows.tableWindows[0].get());
  EXPECT_EQ(windows.tableWindows[0]->calls.back(), "Activate");
  const std::vector<CString> lines = Lines(table);
  // One title line and three points.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "time\tv(out)") << "the hidden v(in) has no column";
  // The third point, 2e-3 and 0.75, in engineering form: 0.75 is written as 750 milli.
  EXPECT_EQ(lines[3], "+2.000m\t+750.000m");
  EXPECT_EQ(graph->m_tableForm, nullptr) << "the graph itself is unchanged";
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(TableFromGraphTest, TheTablesPlotsShareTheGraphsValueVectors) {
  // Taken before the table exists, so that the one extra reference below can be put down to the
  // column.
  const int refsBefore = shown->GetData()->GetRefs();
  graph->CreateTable();
  TQVSignal* column = Table()->FindSignal("v(out)", 0);
  ASSERT_NE(column, nullptr);
  EXPECT_NE(column, shown);
  EXPECT_EQ(column->GetData(), shown->GetData());
  EXPECT_EQ(shown->GetData()->GetRefs(), refsBefore + 1);
  EXPECT_EQ(Table()->FindSignal("time", 0)->GetData(), time->GetData());
  // A point the graph gains is the table's too.
  shown->AddReal(0.875);
  // Only the graph's plot was given the fourth value; the column's length follows because both
  // read the same vector.
  EXPECT_EQ(column->GetLength(), 4);
}

TEST_F(TableFromGraphTest, PressingItTwiceMakesOneTable) {
  graph->CreateTable();
  graph->CreateTable();
  EXPECT_EQ(windows.tableWindows.size(), 1u);
  // The graph and its single table.
  EXPECT_EQ(project->m_graphDocs.Count(), 2);
}

TEST_F(TableFromGraphTest, TheAnalysisTableTemplateGivesItsSettingsAndColumns) {
  auto* templ = new CGraphDoc;
  templ->Retain();
  templ->m_isTemplate = true;
  templ->m_analysisKind = 3;
  templ->m_graphType = CGraphDoc::kTable;
  templ->m_sigDigits = 5;
  // The first name matches the hidden plot of the graph, the second matches none, which covers a
  // column with values and one without.
  for (const char* name : {"v(in)", "v(gain)"}) {
    TQVSignal* plot = Add(*templ, name);
    plot->IsPrimitive = 0;
    plot->text = name;
  }
  simIFs.back()->templates.push_back(templ);
  // Differs from the template's 5, so the table's setting shows which document it was taken from.
  graph->m_sigDigits = 3;
  graph->CreateTable();
  CGraphDoc* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->m_sigDigits, 5);
  TQVSignal* in = table->FindSignal("v(in)", 0);
  ASSERT_NE(in, nullptr) << "a template column";
  EXPECT_EQ(in->GetData(), hidden->GetData()) << "named like a graph plot: the graph's values";
  ASSERT_NE(table->FindSignal("v(gain)", 0), nullptr);
  EXPECT_EQ(table->FindSignal("v(gain)", 0)->GetLength(), 0);
  // A shown curve that the template does not name still gets its column.
  EXPECT_NE(table->FindSignal("v(out)", 0), nullptr);
  // The list is emptied before the reference is dropped, so it holds no pointer to a destroyed
  // template.
  simIFs.back()->templates.clear();
  templ->Release();
}

TEST_F(TableFromGraphTest, GraphsThatCannotGiveATableSaySo) {
  struct Case {
    const char* what;
    bool withResults;
    int graphType;
    const char* message;
    // A message does not rule out a table: the 3D graph gives both.
    bool tableMade;
  };
  const Case cases[] = {
      {"a graph read from a file", false, CGraphDoc::kCartesian,
       "Sorry, but creating a table from a saved graph is currently not supported.  You can, "
       "however, use the leftmost button to toggle between this graph and its table.",
       false},
      {"a 3D graph", true, CGraphDoc::kGraph3D,
       "tables from 3D graphs are not supported at this time.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::Messages().Clear();
    // A table left by the previous case would be found by the checks below. It is deleted before
    // the windows are cleared because its m_tableForm points to one of them.
    if (CGraphDoc* old = Table()) delete old;
    windows.tableWindows.clear();
    graph->m_graphType = c.graphType;
    if (!c.withResults) graph->SetSimResParent(nullptr);
    graph->CreateTable();
    // Comparing the whole list also proves that no second message was shown.
    EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
    EXPECT_EQ(Table() != nullptr, c.tableMade);
    if (c.tableMade) {
      EXPECT_EQ(Lines(Table())[0], "time\tv(out)") << "a flat table";
    }
    // The saved-graph case detached the results, and the next case needs them.
    graph->SetSimResParent(results);
  }
}

}  // namespace
}  // namespace zxtest
