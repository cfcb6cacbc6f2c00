// Plots of a graph document: adding, finding, deleting, renaming and the maps over them.
#include "GraphTestSupport.h"

namespace zxtest {
namespace {

// Gives each test one graph without a window, outside any project. Tests that need series or chart
// calls attach a window themselves.
class GraphPlotsTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    graph = new CGraphDoc;
  }
  void TearDown() override {
    // The graph's count is 0, so one Release destroys it, while the surroundings it was made in
    // still stand. A test that releases the graph itself must set the pointer to null, or it would
    // be released twice.
    if (graph) graph->Release();
    GraphWorld::TearDown();
  }
  // Counts slots, not plots: emptied and deleted ones are included. The cast allows comparison
  // with signed numbers.
  int Slots() const { return static_cast<int>(graph->m_signalList.size()); }
  CGraphDoc* graph = nullptr;
};

TEST_F(GraphPlotsTest, ANewDocumentHasTheDefaultsOfItsDataModel) {
  // Creation gives no reference, which is why the fixture can end the graph with a single Release
  // and no Retain.
  EXPECT_EQ(graph->GetRefCount(), 0);
  EXPECT_EQ(graph->m_graphType, 0);
  EXPECT_EQ(graph->m_analysisKind, 255);
  EXPECT_EQ(graph->m_analysisIndex, -1);
  EXPECT_EQ(graph->m_selectedPlot, -1);
  EXPECT_TRUE(graph->m_uniqueColors);
  EXPECT_TRUE(graph->m_resultColors);
  EXPECT_TRUE(graph->m_plotListChanged);
  EXPECT_EQ(graph->m_numberFormat, 1);
  EXPECT_EQ(graph->m_defaultColWidth, 64);
  EXPECT_EQ(graph->m_fixedYMax->m_text, "0");
  EXPECT_EQ(graph->m_histogramMinValue->m_text, "0");
  // A null signal is accepted and has no position.
  EXPECT_EQ(graph->GetDisplayPosition(nullptr), -1);
  EXPECT_EQ(app->currentGraph, graph) << "a new graph becomes the current one";
}

TEST_F(GraphPlotsTest, SetGraphTypeStores102AsCartesian) {
  graph->SetGraphType(102);
  EXPECT_EQ(graph->m_graphType, 0);
  // The codes 0 to 7 are stored as given; 102 is the one value here that is turned into another.
  for (int code = 0; code <= 7; ++code) {
    graph->SetGraphType(code);
    EXPECT_EQ(graph->m_graphType, code);
  }
}

TEST_F(GraphPlotsTest, ADeletedPlotOfTheNameIsPurgedAndTheCopyAppended) {
  Add(*graph, "v(out)");
  Add(*graph, "v(in)");
  // Deletion marks the plot and leaves it in slot 0. Adding the name again empties that slot and
  // appends the new plot, so "v(in)" keeps index 1 and the new id is 2, its slot number.
  graph->DeleteSignalAt(0, true);
  TQVSignal* again = Add(*graph, "v(out)");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Slots(), 3) << "the slot stays, the copy goes at the end";
  EXPECT_EQ(graph->m_signalList[0], nullptr);
  EXPECT_EQ(graph->m_signalList[2], again);
  EXPECT_EQ(again->GetId(), 2);
  EXPECT_EQ(graph->FindSignal("v(out)", 0), again);
}

TEST_F(GraphPlotsTest, AHiddenPlotOfTheNameIsShownAgainWithoutACopy) {
  TQVSignal* plot = Add(*graph, "v(out)");
  plot->SetDisplay(false);
  // The warning is asked for, yet none appears: a hidden plot of the same name is simply displayed
  // again and returned, with no new slot.
  EXPECT_EQ(Add(*graph, "v(out)", 3, true), plot);
  EXPECT_TRUE(plot->display);
  EXPECT_EQ(Slots(), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(GraphPlotsTest, ADisplayedDuplicateIsRefusedWithTheWarning) {
  TQVSignal* plot = Add(*graph, "v(out)");
  // With the warning on, a displayed plot wins whatever the lengths: the new signal has 5 points
  // but is refused with null and a message.
  EXPECT_EQ(Add(*graph, "v(out)", 5, true), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "A signal with this name, v(out), already exists in this graph.");
  EXPECT_EQ(Messages().messages[0].caption, "Warning");
  EXPECT_EQ(Slots(), 1);
  EXPECT_EQ(graph->FindSignal("v(out)", 0), plot);
}

TEST_F(GraphPlotsTest, WithoutTheWarningTheLongerSignalWins) {
  TQVSignal* plot = Add(*graph, "v(out)", 3);
  EXPECT_EQ(Add(*graph, "v(out)", 3), plot) << "equal lengths keep the existing plot";
  EXPECT_EQ(Slots(), 1);
  // Five points beat three, so the new signal is appended and the shorter plot's slot is emptied.
  // The later request with 2 points loses to 5 and gets the existing plot back.
  TQVSignal* longer = Add(*graph, "v(out)", 5);
  ASSERT_EQ(Slots(), 2);
  EXPECT_EQ(graph->m_signalList[1], longer);
  EXPECT_EQ(longer->GetLength(), 5);
  EXPECT_EQ(graph->m_signalList[0], nullptr) << "the shorter plot was purged";
  EXPECT_EQ(graph->FindSignal("V(OUT)", 0), longer);
  EXPECT_EQ(Add(*graph, "v(out)", 2), longer);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(GraphPlotsTest, FindSignalIgnoresCaseAndReadsRunIndices) {
  TQVSignal* s = Signal("v(out)");
  // The two run indices become part of the full title, "v(out)[1,2]". The plot is found under that
  // name in any case, but not under the bare title.
  s->runIndices[0] = 1;
  s->runIndices[1] = 2;
  s->Retain();
  TQVSignal* plot = graph->AddSignal(s, s->GetFullTitle(), false, false, false);
  s->Release();
  // The plot is still used after the test drops its signal, so the graph has to keep what it
  // returns alive by itself.
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(graph->FindSignal("V(OUT)[1,2]", 0), plot);
  EXPECT_EQ(graph->FindSignal("v(out)", 0), nullptr);
}

// Runs of one signal share its title; each plot is mapped under the name it was added by, so a
// later run neither takes the earlier run's entry nor is missing from the map.
TEST_F(GraphPlotsTest, EachRunOfATitleIsMappedUnderItsFullTitle) {
  TQVSignal* first = Add(*graph, "i(r2)");
  std::vector<TQVSignal*> runs;
  for (std::int16_t run : {1, 2}) {
    TQVSignal* s = Signal("i(r2)");
    // The title stays "i(r2)" and only the full title gains "[1]" or "[2]". The duplicate check
    // goes by the full title, so no warning is raised even though it is asked for.
    s->runIndices[0] = run;
    s->Retain();
    runs.push_back(graph->AddSignal(s, s->GetFullTitle(), false, true, true));
    s->Release();
    ASSERT_NE(runs.back(), nullptr);
  }
  ASSERT_EQ(Slots(), 3);
  const struct {
    const char* key;
    TQVSignal* plot;
  } cases[] = {{"i(r2)", first}, {"i(r2)[1]", runs[0]}, {"i(r2)[2]", runs[1]}};
  for (const auto& c : cases) {
    auto it = graph->m_signalMap.find(c.key);
    ASSERT_NE(it, graph->m_signalMap.end()) << c.key;
    // The map stores a slot number rather than a pointer, so the plot is read back through the
    // list. That works because a deletion does not shift the slots.
    EXPECT_EQ(graph->m_signalList[static_cast<std::size_t>(it->second)], c.plot) << c.key;
    EXPECT_EQ(graph->FindSignal(c.key, 0), c.plot) << c.key;
  }
  EXPECT_EQ(graph->m_signalMap.size(), 3u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(GraphPlotsTest, ThePlotEditorsListGroupsFamilyMembersUnderTheirTitle) {
  // Adds one member of a family: same title, different run index. The capital V shows that the
  // editor's list is in lower case.
  auto member = [&](int run) {
    TQVSignal* s = Signal("V(out)");
    s->runIndices[0] = static_cast<std::int16_t>(run);
    s->Retain();
    graph->AddSignal(s, s->GetFullTitle(), false, false, false);
    s->Release();
  };
  // The index signal and the hidden plot are there to be left out: neither may appear in the
  // expected lists.
  Add(*graph, "time")->isXaxis = 1;
  member(0);
  member(1);
  Add(*graph, "I(R1)");
  Add(*graph, "v(hidden)")->SetDisplay(false);

  graph->RefreshPlotsForm();
  EXPECT_TRUE(editors.plotList.empty()) << "the plot editor is closed";

  editors.plotsEditorOpen = true;
  // Grouped, the runs 0 and 1 collapse into the one line "v(out)[*]"; ungrouped, each has its own.
  // For a meta graph the list is still filled but not visible.
  const struct {
    bool grouped;
    short metaGraph;
    std::vector<CString> lines;
  } cases[] = {
      {true, 0, {"v(out)[*]", "i(r1)"}},
      {false, 0, {"v(out)[0]", "v(out)[1]", "i(r1)"}},
      {true, 1, {"v(out)[*]", "i(r1)"}},
  };
  for (const auto& c : cases) {
    editors.groupFamilySignals = c.grouped;
    graph->m_isMetaGraph = c.metaGraph;
    graph->RefreshPlotsForm();
    EXPECT_EQ(editors.plotList, c.lines) << c.grouped;
    EXPECT_EQ(editors.plotListVisible, c.metaGraph == 0);
  }
}

TEST_F(GraphPlotsTest, ResultRefreshesReachTheWindowAndRefillTheTableWhenComplete) {
  // A chart is refreshed on each of these calls and told which flags were set. A 3D graph skips
  // interim results and rescales its axes when they are complete. The table is refilled on
  // complete results alone, whatever the graph type.
  const struct {
    int graphType;
    bool complete, interim, final;
    std::vector<std::string> graphCalls;
    bool refilled;
  } cases[] = {
      {CGraphDoc::kCartesian, false, true, false, {"Refresh interim"}, false},
      {CGraphDoc::kCartesian, true, false, true, {"Refresh complete final"}, true},
      {CGraphDoc::kCartesian, true, false, false, {"Refresh complete"}, true},
      {CGraphDoc::kGraph3D, false, true, false, {}, false},
      {CGraphDoc::kGraph3D, true, false, true, {"RescaleAxes 0"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphType);
    auto* g = new CGraphDoc;
    g->SetGraphType(c.graphType);
    zantrax::testing::RecordingGraphForm& w = AttachWindow(*g);
    zantrax::testing::RecordingTableForm table;
    g->SetTableForm(&table);
    // Drops what attaching the window and table may have recorded, so that the comparison covers
    // RefreshViews alone.
    w.calls.clear();
    g->RefreshViews(c.complete, c.interim, c.final);
    EXPECT_EQ(w.calls, c.graphCalls);
    EXPECT_EQ(std::count(table.calls.begin(), table.calls.end(), "Refill"), c.refilled ? 1 : 0);
    g->SetTableForm(nullptr);
    g->Release();
  }
}

TEST_F(GraphPlotsTest, AnExpressionPlotsSourcesAreAddedHiddenAndPrimitive) {
  auto* results = new CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  CSimulationResult* result = results->GetSimResult();
  for (const char* name : {"v(a)", "v(b)"}) {
    TQVSignal* s = Signal(name);
    s->IsPrimitive = 1;
    s->Retain();
    result->AddSignal(s);
  }
  // The sources named in the expression are taken from the bound results, so the binding has to
  // come before the plot is added.
  graph->SetSimResParent(results);
  TQVSignal* sum = Signal("sum");
  // The text, not the title "sum", names the sources. Reading it brings in v(a) and v(b), so one
  // AddSignal fills three slots, the plot itself in slot 0.
  sum->text = "v(a)+v(b)";
  sum->Retain();
  TQVSignal* plot = graph->AddSignal(sum, "sum", false, false, false);
  sum->Release();
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(Slots(), 3);
  for (const char* name : {"v(a)", "v(b)"}) {
    TQVSignal* source = graph->FindSignal(name, 0);
    ASSERT_NE(source, nullptr) << name;
    EXPECT_FALSE(source->display) << name;
    EXPECT_TRUE(source->IsPrimitive) << name;
    EXPECT_NE(source, result->FindSignal(name)) << "a copy, not the result's own";
  }
  EXPECT_EQ(graph->m_signalList[0], plot) << "the sources follow the plot";
  // The fixture's graph lives until TearDown. Unbinding it first leaves the test with the last
  // reference, so the next line ends the results.
  graph->SetSimResParent(nullptr);
  results->Release();
}

TEST_F(GraphPlotsTest, ADeletedPlotKeepsItsSlotButLeavesTheMaps) {
  Add(*graph, "v(a)");
  TQVSignal* b = Add(*graph, "v(b)");
  // The slot keeps its pointer and the plot is flagged as deleted; only the map entry goes.
  // FindSignal falls back on scanning the list, so callers can still get a deleted plot and have
  // to look at its flag.
  graph->DeleteSignalAt(1, true);
  ASSERT_EQ(Slots(), 2);
  EXPECT_EQ(graph->m_signalList[1], b);
  EXPECT_TRUE(b->deleted);
  EXPECT_EQ(graph->m_signalMap.count("v(b)"), 0u);
  EXPECT_EQ(graph->FindSignal("v(b)", 0), b) << "the list scan still returns it";
  // Rebuilding from the list must skip flagged plots, or the deleted name would come back into the
  // map.
  graph->RebuildSignalMap();
  EXPECT_EQ(graph->m_signalMap.count("v(b)"), 0u);
  EXPECT_EQ(graph->m_signalMap.count("v(a)"), 1u);
}

TEST_F(GraphPlotsTest, OnlyDeletingTheSelectedPlotMovesTheSelection) {
  struct Step {
    int deleted;
    int selectedAfter;
  };
  // The selection is slot 2, "c". Deleting it steps back to 1. Deleting slot 3 or slot 0 leaves it
  // at 2, because the slots do not move and 2 still means "c".
  for (Step step : {Step{2, 1}, Step{3, 2}, Step{0, 2}}) {
    CGraphDoc g;
    for (const char* name : {"a", "b", "c", "d"}) Add(g, name);
    g.m_selectedPlot = 2;
    g.DeleteSignalAt(step.deleted, true);
    EXPECT_EQ(g.m_selectedPlot, step.selectedAfter) << "deleting " << step.deleted;
  }
}

TEST_F(GraphPlotsTest, DeletingThroughTheWindowRemovesTheSeriesAndClearsTheSelection) {
  auto& window = AttachWindow(*graph);
  Add(*graph, "V(out)");
  Add(*graph, "v(in)");
  ASSERT_EQ(window.series.size(), 2u);
  // The chart holds its own selection by name. Deleting that plot has to clear it, or it would
  // name a series that is gone.
  window.selected = "v(in)";
  graph->DeleteSignal("v(in)");
  EXPECT_EQ(window.series.size(), 1u);
  EXPECT_TRUE(window.selected.empty());
  EXPECT_EQ(std::count(editors.calls.begin(), editors.calls.end(), "ClearSeriesSelections"), 1);
  // The series map is keyed by lower-cased titles whatever their case on the chart.
  ASSERT_EQ(graph->m_seriesMap.count("v(out)"), 1u);
  // The map gives the position in the chart's series, not the slot in the plot list, and is
  // brought up to date after a removal.
  EXPECT_EQ(graph->m_seriesMap.at("v(out)"), 0);
  EXPECT_NE(graph->FindSeries("v(out)"), nullptr);
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "MarkFullRedraw"),
            window.calls.end());
}

TEST_F(GraphPlotsTest, RenameCutsTheRunIndexAndRenamesTheSeries) {
  auto& window = AttachWindow(*graph);
  TQVSignal* plot = Add(*graph, "v(out)");
  // The new name is cut at the bracket, so "vo[1]" becomes "vo". The title, the series and the map
  // key all have to change together, or later lookups by name would disagree.
  graph->RenameSignal("v(out)", "vo[1]");
  EXPECT_EQ(plot->GetTitle(), "vo");
  EXPECT_EQ(graph->FindSignal("vo", 0), plot);
  ASSERT_EQ(window.series.size(), 1u);
  EXPECT_EQ(window.series.front().title, "vo");
  EXPECT_EQ(graph->m_signalMap.count("vo"), 1u);
}

TEST_F(GraphPlotsTest, AWindowlessDocumentMakesNoSeries) {
  TQVSignal* plot = Add(*graph, "v(out)");
  EXPECT_FALSE(plot->IsPlotted());
  // Attaching a window does not make series for plots already there: after the second Add there is
  // one series, that of "v(in)".
  auto& window = AttachWindow(*graph);
  TQVSignal* shown = Add(*graph, "v(in)");
  EXPECT_TRUE(shown->IsPlotted());
  EXPECT_EQ(window.series.size(), 1u);
  EXPECT_EQ(shown->GetGraph(), graph);
}

TEST_F(GraphPlotsTest, SelectionAndCounts) {
  TQVSignal* x = Signal("time");
  x->SetXAxis(true);
  x->Retain();
  graph->AddSignal(x, "time", true, false, false);
  x->Release();
  // Four points against the index signal's three, so that GetPointCount shows which signal it
  // counts.
  Add(*graph, "a", 4);
  TQVSignal* b = Add(*graph, "b", 4);
  EXPECT_EQ(graph->GetDisplayedCount(), 3);
  // Positions start at 0 and include the index signal: time 0, a 1, b 2.
  EXPECT_EQ(graph->GetDisplayPosition(b), 2);
  EXPECT_EQ(graph->GetPointCount(), 3) << "the index signal's points";
  graph->SelectLastPlotIfNone();
  EXPECT_EQ(graph->m_selectedPlot, 2);
  EXPECT_EQ(graph->GetSelectedSignal(), b);
  graph->m_selectedPlot = 0;  // the index signal counts as none
  graph->SelectLastPlotIfNone();
  EXPECT_EQ(graph->m_selectedPlot, 2);
}

TEST_F(GraphPlotsTest, WithItsIndexSignalAPlotBringsTheIndexFirst) {
  TQVSignal* time = Signal("time", 4);
  time->SetXAxis(true);
  time->Retain();
  TQVSignal* s = Signal("v(out)", 4);
  // The signal carries its index along. The graph adds that one first, to slot 0, and the plot
  // follows in slot 1; the sources of an expression, by contrast, come after their plot.
  s->SetIndexSignal(time);
  s->indexname = "time";
  s->Retain();
  TQVSignal* plot = graph->AddSignal(s, "v(out)", false, true, true);
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(Slots(), 2);
  EXPECT_EQ(graph->m_signalList[0]->GetTitle(), "time");
  EXPECT_EQ(graph->GetIndexSignal(), graph->m_signalList[0]);
  EXPECT_EQ(graph->m_signalList[1], plot);
  // A second request names the full title in its refusal.
  EXPECT_EQ(graph->AddSignal(s, "V(OUT)", false, true, true), nullptr);
  EXPECT_EQ(Messages().Last().text,
            "A signal with this name, v(out), already exists in this graph.");
  s->Release();
  time->Release();
}

TEST_F(GraphPlotsTest, LookUpsByTextAndRun) {
  TQVSignal* derived = Add(*graph, "gain");
  derived->text = "db(v(out))";
  TQVSignal* primitive = Add(*graph, "gain2");
  // Same expression in capitals, so the text search has to ignore case. It is in the later slot,
  // so being found first is due to its primitive flag.
  primitive->text = "DB(V(OUT))";
  primitive->IsPrimitive = 1;
  EXPECT_EQ(graph->FindPlotByText("db(v(out))"), primitive) << "a primitive plot first";
  primitive->IsPrimitive = 0;
  EXPECT_EQ(graph->FindPlotByText("db(v(out))"), primitive) << "else the last match";
  EXPECT_EQ(graph->FindPlotByText("v(in)"), nullptr);

  derived->SetDisplay(false);
  EXPECT_FALSE(graph->IsSignalShown("gain"));
  // A hidden plot counts as shown once it has data; a name that is not in the graph does not.
  derived->SetHasData(true);
  EXPECT_TRUE(graph->IsSignalShown("gain"));
  EXPECT_FALSE(graph->IsSignalShown("nothing"));

  graph->m_analysisKind = 3;
  graph->m_analysisIndex = 1;
  primitive->runIndices[0] = 2;
  // The key holds the analysis kind, the analysis index and then the run indices, with -1 for
  // those unused. {3, 1, 2} fits this graph and the plot's run index 2.
  graph->MarkRunPlotsHaveData({3, 1, 2, -1, -1, -1});
  EXPECT_TRUE(primitive->HasData());
  TQVSignal* other = Add(*graph, "other");
  // Run 0 is a run of its own and not the same as no run index, so the plain plot "other" must not
  // be marked.
  graph->MarkRunPlotsHaveData({3, 1, 0, -1, -1, -1});
  EXPECT_FALSE(other->HasData());
}

TEST_F(GraphPlotsTest, IndexFlagsAndIndexLinks) {
  TQVSignal* time = Signal("time", 3);
  time->SetXAxis(true);
  time->Retain();
  TQVSignal* index = graph->AddSignal(time, "time", true, false, false);
  time->Release();
  // A second index signal, without points. The plots must be linked to "time" and not to this one.
  TQVSignal* empty = Signal("x2", 0);
  empty->SetXAxis(true);
  empty->Retain();
  graph->AddSignal(empty, "x2", true, false, false);
  empty->Release();
  TQVSignal* plot = Add(*graph, "v(out)");
  graph->SetIndexSignalOnPlots();
  EXPECT_EQ(plot->GetIndexSignal(), index);
  EXPECT_EQ(plot->GetId(), 2);
  TQVSignal* x2 = graph->FindSignal("x2", 0);
  ASSERT_NE(x2, nullptr);
  // Takes away the data object as well, so the signal has no values at all when the flags are
  // checked. "time" has three and keeps its flag.
  x2->SetData(nullptr);
  graph->ClearEmptyIndexFlags();
  EXPECT_FALSE(x2->isXaxis) << "an index flag without values goes";
  EXPECT_TRUE(index->isXaxis);
}

TEST_F(GraphPlotsTest, AxisOperationsGoThroughTheWindow) {
  auto& window = AttachWindow(*graph);
  TQVSignal* x = Add(*graph, "x");
  x->SetXAxis(true);
  Add(*graph, "v(out)");
  // Adding the plots already reached the window, so the record is cleared before each operation is
  // compared.
  window.calls.clear();
  graph->AutoScaleAxes(false);
  // Automatic scaling is switched on before the three axes are applied and off again after them,
  // so the order of the calls matters.
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"AxesAutomatic on", "ApplyAxisSettings Bottom",
                                      "ApplyAxisSettings Left", "ApplyAxisSettings Depth",
                                      "AxesAutomatic off"}));
  window.calls.clear();
  graph->ResetDepthAxis();
  // Touches the depth axis alone and sets the plot's series active; the index signal "x" gets no
  // such call.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"DepthAutomatic on", "ApplyAxisSettings Depth",
                                                    "SetSeriesActive v(out)"}));
  window.calls.clear();
  graph->RescaleAxes(0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"RescaleAxes 0"}));
}


// A node renamed in plot texts: the node arguments of voltage functions only, any case.
TEST(RenameNodeInPlotText, NodeArgumentsOfVoltagesOnly) {
  // Either argument may match and spacing is kept, as in "v(1, 2 )". Names match whole, so 12 and
  // 22 stay. "value(2)" stays although it begins with v, as does the unclosed "v(2".
  const struct {
    const char* text;
    const char* renamed;
  } cases[] = {
      {"v(2)", "v(out)"},          {"V(2)", "V(out)"},
      {"vdb(2)", "vdb(out)"},      {"VM(2)", "VM(out)"},
      {"v(2,1)", "v(out,1)"},      {"v(1, 2 )", "v(1, out )"},
      {"v(2)-v(12)", "v(out)-v(12)"}, {"2*v(2)/v(2,0)", "2*v(out)/v(out,0)"},
      {"v(22)", "v(22)"},          {"i(v2)", "i(v2)"},
      {"abs(2)", "abs(2)"},        {"value(2)", "value(2)"},
      {"v(2", "v(2"},              {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zantrax::RenameNodeInPlotText(c.text, "2", "out"), c.renamed) << c.text;
  // The node name is compared without case as well: "Mid" in the text matches "mid".
  EXPECT_EQ(zantrax::RenameNodeInPlotText("v(Mid)", "mid", "out"), "v(out)");
}

}  // namespace
}  // namespace zxtest
