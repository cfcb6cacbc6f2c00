// A graph document's binding, teardown, windows, titles, settings and colours, in a project of
// the workspace.
#include "GraphTestSupport.h"
#include "ProjectSimIfBinding.h"
#include "zantrax/results/RunSession.h"

namespace zxtest {
namespace {

// A results document that reports its end.
class CountedResults : public CSimResParent {
 public:
  // The caller's flag is cleared on construction, so one bool can be reused, and the run index is
  // narrowed to 16 bits. The object starts with no references; a test that reads it after a graph
  // lets go must Retain it first.
  CountedResults(int kind, int runIndex, bool* freed)
      : CSimResParent(kind, 0, 0, nullptr, nullptr), m_freed(freed) {
    // Set in the body because the field belongs to the base class, which an initialiser list here
    // cannot reach.
    m_runIndex = static_cast<std::int16_t>(runIndex);
    *m_freed = false;
  }
  // Records destruction outside the object, since reading a member after the last Release would be
  // undefined. A test can thus tell a freed object from one that merely lost a reference.
  ~CountedResults() override { *m_freed = true; }

 private:
  // Borrowed, not owned: the bool has to outlive the object, because the destructor still writes
  // to it.
  bool* m_freed;
};

class GraphLifeTest : public GraphWorld {
 protected:
  // Makes a titled graph and enters it in the project. No reference is taken on the way, so the
  // count is still 0 and a single Release by the test destroys the graph. The pointer dangles
  // after that.
  CGraphDoc* ProjectGraph(CCircuitProject& project, std::string_view title = "Graph_1") {
    auto* g = new CGraphDoc;
    g->SetTitle(title);
    project.AddGraphDoc(g);
    return g;
  }
};

TEST_F(GraphLifeTest, RebindingLeavesTheGraphOnlyWithTheNewResults) {
  bool freedA = false, freedB = false;
  auto* a = new CountedResults(3, 0, &freedA);
  auto* b = new CountedResults(3, 0, &freedB);
  // The test's own references. Without them the rebind would take the last hold off the first
  // results, and the checks that follow would read a freed object.
  a->Retain();
  b->Retain();
  auto* g = new CGraphDoc;
  g->SetSimResParent(a);
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_TRUE(a->HasGraphDoc(g));
  // Binding moves one reference: the old results go from 2 back to 1 and drop the graph from their
  // list, while the new ones go from 1 to 2 and list it.
  g->SetSimResParent(b);
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_FALSE(a->HasGraphDoc(g));
  EXPECT_TRUE(b->HasGraphDoc(g));
  EXPECT_EQ(b->GetRefCount(), 2);
  EXPECT_EQ(g->GetSimResParent(), b);
  // The graph was never retained, so this Release destroys it. Its destruction has to unlist it
  // from the results, which would otherwise keep a dangling pointer.
  g->Release();
  EXPECT_FALSE(b->HasGraphDoc(g));
  a->Release();
  b->Release();
  EXPECT_TRUE(freedA);
  EXPECT_TRUE(freedB);
}

TEST_F(GraphLifeTest, TheLastGraphOfAFinishedRunTakesResultsOnlyTheProjectHoldsWithIt) {
  CCircuitProject* project = NewProject("Amp.cpr");
  bool freed = false;
  auto* results = new CountedResults(3, 1, &freed);
  // The project takes one reference here and the graph adds the second on binding, which makes the
  // 2 checked below. The test holds none itself.
  project->AddSimResParent(results);
  CGraphDoc* g = ProjectGraph(*project);
  g->SetSimResParent(results);
  EXPECT_EQ(results->GetRefCount(), 2);
  // Dropping the graph's reference alone would leave the project's 1 and keep the results alive.
  // They are freed because the last graph's teardown also takes them out of the project.
  g->Release();
  EXPECT_TRUE(freed);
  // The results are gone by now, so the pointer serves as an address to look up and must not be
  // read through.
  EXPECT_FALSE(project->HasSimResParent(results));
}

TEST_F(GraphLifeTest, ResultsHeldBySessionAndProjectGoWithTheirLastGraph) {
  CCircuitProject* project = NewProject("Amp.cpr");
  bool freed = false;
  auto* results = new CountedResults(3, 1, &freed);
  // Declared after the flag and kept to the end of the test, so the session can still be asked
  // about the results once they are freed.
  CRunSession session(nullptr, nullptr, false);
  session.AddSimResParent(results);
  project->AddSimResParent(results);
  CGraphDoc* g = ProjectGraph(*project);
  g->SetSimResParent(results);
  // A second graph on the same results shows that teardown waits for the last one: the first
  // Release changes nothing for session or project, the second empties both.
  CGraphDoc* other = ProjectGraph(*project, "Graph_2");
  other->SetSimResParent(results);
  g->Release();
  EXPECT_FALSE(freed) << "another graph still shows it";
  other->Release();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(session.Contains(results));
}

TEST_F(GraphLifeTest, DestructionLeavesNoLinkBehind) {
  CCircuitProject* project = NewProject("Amp.cpr");
  CGraphDoc* g = ProjectGraph(*project, "Graph_1");
  CGraphDoc* derived = ProjectGraph(*project, "Table");
  // Written in another case than the title "Graph_1" on purpose: the link is matched without
  // regard to case, so it must be cleared. The link to "Graph_2" names a different graph and must
  // survive.
  derived->m_sourceGraphTitle = "GRAPH_1";
  CGraphDoc* unrelated = ProjectGraph(*project, "Other");
  unrelated->m_sourceGraphTitle = "Graph_2";
  auto& window = AttachWindow(*g);
  // A newly made graph becomes the current one, so without this line the current graph would be
  // the last one created and the null check below would not be testing this graph.
  app->currentGraph = g;
  project->m_activeGraph = g;
  g->Release();
  // Looked up by address after the graph is destroyed. Three graphs were added, so two must
  // remain.
  EXPECT_EQ(project->m_graphDocs.IndexOf(g), -1);
  EXPECT_EQ(project->m_graphDocs.Count(), 2);
  EXPECT_TRUE(derived->m_sourceGraphTitle.empty());
  EXPECT_EQ(unrelated->m_sourceGraphTitle, "Graph_2");
  EXPECT_EQ(app->currentGraph, nullptr);
  EXPECT_EQ(project->m_activeGraph, nullptr);
  // The recording window outlives its document and only notes that it was told to close, which is
  // why it can still be read here.
  EXPECT_EQ(window.doc, nullptr);
  EXPECT_TRUE(window.destroyed);
}

TEST_F(GraphLifeTest, ReferencesAreTheDocumentsOwnCount) {
  auto* g = new CGraphDoc;
  g->Retain();
  g->Retain();
  EXPECT_EQ(g->GetRefCount(), 2);
  g->Release();
  EXPECT_EQ(g->GetRefCount(), 1);
  CCircuitProject* project = NewProject("P");
  // Joining the project adds no reference: the count stays 1, so the next Release brings it to 0
  // and destroys the graph, which then leaves the project's list.
  project->AddGraphDoc(g);
  g->Release();  // the last one destroys it
  EXPECT_EQ(project->m_graphDocs.Count(), 0);
}

TEST_F(GraphLifeTest, AWindowClosedByTheUserTakesItsDocumentOnce) {
  CCircuitProject* project = NewProject("P");
  CGraphDoc* g = ProjectGraph(*project);
  auto& window = AttachWindow(*g);
  // The reverse of a Release: the window starts the teardown, so the document must go without
  // telling that window to close again. The graph pointer is dead after this call.
  g->DestroyFromWindow(&window);
  EXPECT_EQ(project->m_graphDocs.Count(), 0);
  EXPECT_FALSE(window.destroyed) << "the window is going already";
}

TEST_F(GraphLifeTest, ProjectSearchFindsTheWindowOfTheSameRun) {
  CCircuitProject* project = NewProject("P");
  CGraphDoc* shown = ProjectGraph(*project, "Shown");
  // Kind and index together name the run. The window search compares both, so a graph showing kind
  // 3, index 1 can stand in for another of the same run.
  shown->m_analysisKind = 3;
  shown->m_analysisIndex = 1;
  auto& window = AttachWindow(*shown);
  CGraphDoc* table = ProjectGraph(*project, "Table");
  // Shares the run but is a table and has no window, so the search must not settle on it.
  table->m_graphType = CGraphDoc::kTable;
  table->m_analysisKind = 3;
  table->m_analysisIndex = 1;
  CGraphDoc* g = ProjectGraph(*project, "Mine");
  g->m_analysisKind = 3;
  g->m_analysisIndex = 1;
  // With false the graph looks no further than its own windows and has none. With true it goes
  // through the project and finds the window of the graph titled "Shown".
  EXPECT_EQ(g->GetGraphForm(false), nullptr);
  EXPECT_EQ(g->GetGraphForm(true), &window);
  EXPECT_EQ(g->GetCartesianForm(), &window);
  // The kind still matches but index 2 belongs to no graph with a window, so the search ends in
  // null.
  g->m_analysisIndex = 2;
  EXPECT_EQ(g->GetGraphForm(true), nullptr);
  EXPECT_EQ(shown->GetForm(), &window);
}

TEST_F(GraphLifeTest, SlotOperationsReachTheWindowOfTheirKind) {
  auto* g = new CGraphDoc;
  auto& window = AttachWindow(*g);
  g->SaveAs();
  g->Print();
  g->Copy();
  g->Cut();
  g->SetTitle("T");
  g->Activate();
  g->Deactivate();
  // The whole list is compared, so a missing, extra or reordered call fails the test. SetTitle
  // counts too: it passes the new title on to the chart.
  const std::vector<std::string> expected = {"SaveGraph",     "PrintGraph",      "CopyToClipboard",
                                             "CutAnnotation", "SetChartTitle T", "Activate",
                                             "Deactivate"};
  EXPECT_EQ(window.calls, expected);
  // A local object that stands in for the window; the graph's Release merely marks it destroyed,
  // so its record can be read afterwards.
  zantrax::testing::RecordingTableForm table;
  auto* t = new CGraphDoc;
  t->SetTableForm(&table);
  t->SaveAs();
  t->Print();
  t->Copy();
  t->Activate();
  EXPECT_EQ(table.calls,
            (std::vector<std::string>{"SaveTable", "PrintTable", "CopyTable", "Activate"}));
  t->Release();
  EXPECT_TRUE(table.destroyed);
  g->Release();
}

TEST_F(GraphLifeTest, InvalidateViewsRepaintsAndRefreshesTheOpenEditors) {
  auto* g = new CGraphDoc;
  auto& window = AttachWindow(*g);
  zantrax::testing::RecordingTableForm table;
  g->SetTableForm(&table);
  g->InvalidateViews();
  // Only the last call is checked, so anything recorded while the window was being attached does
  // not matter.
  EXPECT_EQ(window.calls.back(), "Repaint");
  // A table is repainted and also refilled from its document, whereas the chart's last call is a
  // plain repaint. The editors are refreshed for graph, legend and table in that order.
  EXPECT_EQ(table.calls, (std::vector<std::string>{"Repaint", "Refill"}));
  EXPECT_EQ(editors.calls,
            (std::vector<std::string>{"PlotsEditor graph", "Legend", "PlotsEditor table"}));
  g->Release();
}

// Adds a project and a set of results of kind 3, run 1, from which the expected prefix
// "Amp-Transient-1" is built. The fixture's reference keeps the results alive whatever a test does
// with its graphs.
class GraphTitleTest : public GraphLifeTest {
 protected:
  void SetUp() override {
    GraphLifeTest::SetUp();
    InstallProjectSimIF();  // the project's real simulation interface, with its analyses
    project = NewProject("Amp.cpr");
    results = new CountedResults(3, 1, &freed);
    results->Retain();
  }
  // The base goes first, so the results still exist while it runs. The fixture's reference is
  // given up last.
  void TearDown() override {
    GraphLifeTest::TearDown();
    results->Release();
  }
  CCircuitProject* project = nullptr;
  CountedResults* results = nullptr;
  // A member rather than a local, because the results may be destroyed in TearDown, after the test
  // body and its locals are gone.
  bool freed = false;
};

TEST_F(GraphTitleTest, TitlesNameProjectRunAndType) {
  CGraphDoc* g = ProjectGraph(*project);
  g->SetSimResParent(results);
  // The title joins the project's name without ".cpr", the name of the result kind, the run index
  // and the graph type: Amp, Transient, 1, Graph.
  g->MakeTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Transient-1-Graph");
  // The meta type adds a part of its own. Meta type 3 with graph type 1 gives "MC-Polar", while
  // meta type 2 with graph type 3 gives "Sweep" with no type after it.
  g->m_metaType = 3;
  g->SetGraphType(1);
  g->MakeTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Transient-1-MC-Polar");
  g->m_metaType = 2;
  g->SetGraphType(3);
  g->MakeTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Transient-1-Sweep");
}

TEST_F(GraphTitleTest, FormTitlesFollowTheFirstWindow) {
  CGraphDoc* g = ProjectGraph(*project);
  g->SetSimResParent(results);
  zantrax::testing::RecordingTableForm table;
  g->SetTableForm(&table);
  // With a table as the sole window the title ends in "Table". Once a polar window is set it
  // decides the title, although the table is still attached, and the chart is given the same text.
  g->MakeFormTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Transient-1-Table");
  auto& window = AttachWindow(*g);
  g->m_polarForm = &window;
  // The window is moved from the ordinary graph slot to the polar one, so that the title can come
  // from the polar slot alone.
  g->m_graphForm = nullptr;
  g->MakeFormTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Transient-1-Polar Graph");
  EXPECT_EQ(window.chartTitle, "Amp-Transient-1-Polar Graph");
  // The graph stays in the project when the test ends, but the table is a local. Its pointer has
  // to be taken out before the table goes out of scope.
  g->m_tableForm = nullptr;
  g->SetForm(&window);
}

// A network analysis's results have no type name: its graph and window titles name the
// analysis between the project and the run.
TEST_F(GraphTitleTest, AResultKindWithoutANameGivesNoDoubleDash) {
  bool networkFreed = false;
  auto* network = new CountedResults(28, 2, &networkFreed);
  network->Retain();
  CGraphDoc* g = ProjectGraph(*project);
  g->SetSimResParent(network);
  // An empty kind name joined as it stands would give "Amp--2-Graph". The analysis name fills the
  // gap instead, and run 2 follows it.
  g->MakeTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Network Analysis-2-Graph");
  auto& window = AttachWindow(*g);
  // The ordinary graph slot is not cleared this time, and the Smith slot still decides the title.
  g->m_smithForm = &window;
  g->MakeFormTitle();
  EXPECT_EQ(g->GetTitle(), "Amp-Network Analysis-2-Smith Graph");
  EXPECT_EQ(window.chartTitle, "Amp-Network Analysis-2-Smith Graph");
  // The graph outlives this test body. If it kept its reference, these results would be destroyed
  // later and write to a local flag that no longer exists, so the binding is undone before the
  // test's own Release.
  g->SetSimResParent(nullptr);
  network->Release();
}

TEST_F(GraphTitleTest, WithoutAProjectTheTitleStays) {
  auto* g = new CGraphDoc;
  g->SetTitle("Mine");
  g->SetSimResParent(results);
  // The graph has results but was never added to a project, so both title makers lack the first
  // part and leave the text alone.
  g->MakeTitle();
  g->MakeFormTitle();
  EXPECT_EQ(g->GetTitle(), "Mine");
  g->Release();
}

TEST_F(GraphLifeTest, BackgroundColoursAreComplementedOnAWhiteBackground) {
  // Set before the graph is built, because its constructor reads the defaults.
  app->graphDefaults.backgroundColor = 0xFFFFFF;
  app->graphDefaults.axisColor = 0xFFFFFF;
  app->graphDefaults.gridColor = 0x00FF00;
  // A graph on the stack ends with its scope and must not be released: at count 0 a Release would
  // try to delete it.
  CGraphDoc g;
  // The axis equals the background, so it is inverted: FFFFFF becomes 000000. The grid colour
  // 00FF00 differs from white and is kept. ReplaceBackgroundColor applies the same inversion to a
  // plot.
  EXPECT_EQ(g.m_axisColor, 0x000000u);
  EXPECT_EQ(g.m_gridColor, 0x00FF00u);
  TQVSignal* plot = Add(g, "v(out)");
  plot->SetColor(0xFFFFFF);
  g.ReplaceBackgroundColor();
  EXPECT_EQ(plot->GetColor(), 0x000000u);
}

TEST_F(GraphLifeTest, ColoursDifferFromADistanceOfFifty) {
  // The distance is the sum of the three channel differences: 20 + 10 + 20 = 50. Two colours
  // differ from 50 on, so 49 in one channel is too close, while 20 + 20 + 10 just suffices.
  EXPECT_EQ(CGraphDoc::ColorDistance(Rgb(10, 20, 30), Rgb(30, 10, 50)), 50);
  EXPECT_FALSE(CGraphDoc::ColorsDiffer(Rgb(0, 0, 0), Rgb(49, 0, 0)));
  EXPECT_TRUE(CGraphDoc::ColorsDiffer(Rgb(0, 0, 0), Rgb(20, 20, 10)));
}

TEST_F(GraphLifeTest, AClashingPlotTakesTheFirstFreeTableColour) {
  CGraphDoc g;
  const auto& table = CoreContext::Get().plotColors;
  TQVSignal* first = Add(g, "a");
  first->SetColor(table[0]);
  TQVSignal* second = Add(g, "b");
  // Flipping the bits 16 and 4 of red shifts it by 12 or 20, well under the 50 needed to differ,
  // so it clashes with the first plot. Using xor keeps the channel within a byte, which adding 20
  // would not.
  second->SetColor(Rgb(RedOf(table[0]) ^ 20, GreenOf(table[0]), BlueOf(table[0])));
  g.AssignDistinctColor(second);
  EXPECT_EQ(second->GetColor(), table[1]);

  // With all sixteen in use the colour keeps clear of the background.
  CGraphDoc full;
  // Uses up each table entry, so the search for a free colour has to fail and the fallback is
  // reached.
  for (int i = 0; i < 16; ++i) Add(full, "p" + std::to_string(i))->SetColor(table[i]);
  TQVSignal* last = Add(full, "last");
  last->SetColor(table[3]);
  full.AssignDistinctColor(last);
  // The largest possible distance is 3 * 255 = 765. The fallback colour must lie more than 336
  // from the background; it need not be unique among the plots.
  EXPECT_GT(CGraphDoc::ColorDistance(last->GetColor(), full.GetBackgroundColor()), 336);
}

TEST_F(GraphLifeTest, CopySettingsCopiesTheListedFieldsOnly) {
  CGraphDoc from, to;
  // A copied field proves something only if its value differs from that of a new document, such as
  // m_numberFormat going from 1 to 0 or m_uniqueColors from true to false. Keep to that when
  // adding a field, and check it on the target below.
  from.m_graphType = 2;
  from.m_analysisKind = 3;
  from.m_metaType = 3;
  from.m_resultColors = false;
  from.m_uniqueColors = false;
  from.m_3dStyle = 1;
  from.m_backgroundColor = 0x123456;
  from.m_axisColor = 0x010203;
  from.m_valueDisplay = 2;
  from.m_isMetaGraph = 1;
  from.m_histogramBins = 7;
  from.m_autoVertical = false;
  from.m_combinedPlots = false;
  from.m_showInternalSignals = true;
  from.m_sigDigits = 6;
  from.m_numberFormat = 0;
  from.m_digitalLevels = false;
  from.m_highlightWidth = 9;
  from.m_transposed = true;
  from.m_showDigital = false;
  from.m_fixedYMax->SetText("5");
  // From here to the title the fields are set on the source but must not arrive. They belong to
  // the one document, and the target is checked for its initial values, such as width 64 instead
  // of 80.
  from.m_selectedPlotName = "v(out)";
  from.m_mouseMode = 4;
  from.m_deltaLines = true;
  from.m_valuesFormat = "%g";
  from.m_defaultColWidth = 80;
  // The kind is copied but the index is not, so the copy has kind 3 with index -1 and names no run
  // yet.
  from.m_analysisIndex = 7;
  from.SetTitle("From");
  from.CopySettingsTo(&to);
  EXPECT_EQ(to.m_graphType, 2);
  EXPECT_EQ(to.m_analysisKind, 3);
  EXPECT_EQ(to.m_metaType, 3);
  EXPECT_FALSE(to.m_resultColors);
  EXPECT_FALSE(to.m_uniqueColors);
  EXPECT_EQ(to.m_3dStyle, 1);
  EXPECT_EQ(to.m_backgroundColor, 0x123456u);
  EXPECT_EQ(to.m_axisColor, 0x010203u);
  EXPECT_EQ(to.m_valueDisplay, 2);
  EXPECT_EQ(to.m_isMetaGraph, 1);
  EXPECT_EQ(to.m_histogramBins, 7);
  EXPECT_FALSE(to.m_autoVertical);
  EXPECT_FALSE(to.m_combinedPlots);
  EXPECT_TRUE(to.m_showInternalSignals);
  EXPECT_EQ(to.m_sigDigits, 6);
  EXPECT_EQ(to.m_numberFormat, 0);
  EXPECT_FALSE(to.m_digitalLevels);
  EXPECT_EQ(to.m_highlightWidth, 9);
  EXPECT_TRUE(to.m_transposed);
  EXPECT_FALSE(to.m_showDigital);
  EXPECT_EQ(to.m_fixedYMax->m_text, "5");
  EXPECT_NE(to.m_fixedYMax, from.m_fixedYMax);
  // Changing the source afterwards shows that the text was copied and not the pointer: the target
  // still reads "5".
  from.m_fixedYMax->SetText("8");
  EXPECT_EQ(to.m_fixedYMax->m_text, "5") << "the copy is its own value";
  // Not copied.
  EXPECT_TRUE(to.m_selectedPlotName.empty());
  EXPECT_EQ(to.m_mouseMode, 0);
  EXPECT_FALSE(to.m_deltaLines);
  EXPECT_TRUE(to.m_valuesFormat.empty());
  EXPECT_EQ(to.m_defaultColWidth, 64);
  EXPECT_EQ(to.m_analysisIndex, -1);
  EXPECT_TRUE(to.GetTitle().empty());
}

TEST_F(GraphLifeTest, DerivedDocumentsShareTheResultsAndStartWithoutPlots) {
  bool freed = false;
  auto* results = new CountedResults(3, 0, &freed);
  results->Retain();
  CGraphDoc from, to;
  from.SetSimResParent(results);
  from.m_metaType = 3;
  from.m_3dStyle = 1;
  from.m_resultSetName = "tran";
  from.m_sigDigits = 5;
  Add(to, "old");
  // Replaces the target's plots and binding: "old" disappears and the results gain a reference, 3
  // in all with the test's and the source's.
  from.CopySettingsForDerived(&to);
  EXPECT_EQ(to.GetSimResParent(), results);
  EXPECT_EQ(results->GetRefCount(), 3);
  EXPECT_TRUE(to.m_signalList.empty());
  EXPECT_EQ(to.FindSignal("old", 0), nullptr);
  EXPECT_EQ(to.m_sigDigits, 5);
  EXPECT_EQ(to.m_metaType, 0) << "the meta type stays the target's";
  // Here this copy parts from CopySettingsTo, which carries over both meta type 3 and style 1. The
  // result set name and the digits do follow.
  EXPECT_EQ(to.m_3dStyle, 0);
  EXPECT_EQ(to.m_resultSetName, "tran");
  results->Release();
  // Two references remain, held by the graphs on the stack. They are destroyed before the flag,
  // which was declared earlier, so the results' destructor still has a valid place to write.
  EXPECT_FALSE(freed);
}

TEST_F(GraphLifeTest, ResultsThatGoUnbindTheirGraphs) {
  bool freed = false;
  auto* results = new CountedResults(3, 0, &freed);
  results->Retain();
  auto* g = new CGraphDoc;
  TQVSignal* s = Signal("v(out)");
  // This reference goes with the signal into the result; the test does not release it itself.
  s->Retain();
  results->GetSimResult()->AddSignal(s);
  g->SetSimResParent(results);
  // Puts the result's signal objects themselves into the graph, unlike CopyToGraph, which makes
  // copies.
  g->AddSignalsFromResult(results);
  ASSERT_EQ(g->m_signalList.size(), 1u);
  EXPECT_EQ(g->m_signalList[0], s) << "the result's own signal, shared";
  results->Release();  // the graph's hold keeps it
  EXPECT_FALSE(freed);
  // The test's reference is already gone, so unbinding drops the last one and frees the results.
  // The graph lives on without them until its own Release.
  g->SetSimResParent(nullptr);
  EXPECT_TRUE(freed);
  g->Release();
}

TEST_F(GraphLifeTest, AResultSetCopiesItsPlotsIntoTheGraph) {
  auto* results = new CSimResParent(3, 0, 0, nullptr, nullptr);
  results->Retain();
  CSimulationResult* result = results->GetSimResult();
  for (const char* name : {"time", "v(out)"}) {
    TQVSignal* s = Signal(name);
    s->IsPrimitive = 1;
    s->Retain();
    result->AddSignal(s);
  }
  // Marks "time" as the index signal before copying; the graph's index signal must then be its own
  // copy of it.
  result->GetSignalAt(0)->SetXAxis(true);
  result->m_name = "tran";
  auto* g = new CGraphDoc;
  result->CopyToGraph(*g, true);
  ASSERT_EQ(g->m_signalList.size(), 2u);
  EXPECT_NE(g->FindSignal("v(out)"), result->FindSignal("v(out)"));
  EXPECT_EQ(g->GetIndexSignal(), g->FindSignal("time"));
  EXPECT_EQ(g->m_resultSetName, "tran");
  // Changed on the result after the first copy, so the second pass has something to carry over. It
  // must find the plots by name and update them, leaving two slots and not four.
  result->GetSignalAt(1)->color = 0x0000FF;
  result->CopyToGraph(*g, true);  // the plots are there: only their attributes follow
  EXPECT_EQ(g->m_signalList.size(), 2u);
  EXPECT_EQ(g->FindSignal("v(out)")->color, 0x0000FFu);
  g->Release();
  results->Release();
}

TEST(NameRefsTest, ASuffixComesFromTheSchematic) {
  CCktDoc schematic;
  schematic.m_nameSuffix = "_a";
  CPartRef part;
  part.m_refName = "R1";
  // The suffix is read through the schematic pointer on each call; with no schematic it is empty.
  EXPECT_EQ(part.GetSuffix(), "");
  part.m_schematic = &schematic;
  EXPECT_EQ(part.GetSuffix(), "_a");
  {
    // The copy points to the same schematic and does not own it. When the copy ends, the
    // schematic, a local here, and the original reference have to be untouched.
    CPartRef copy = part;
    EXPECT_EQ(copy.m_schematic, &schematic);
    EXPECT_EQ(copy.m_refName, "R1");
  }
  EXPECT_EQ(part.m_schematic, &schematic);
  EXPECT_EQ(part.GetSuffix(), "_a");
  CNetRef net;
  EXPECT_EQ(net.GetSuffix(), "");
  net.m_schematic = &schematic;
  EXPECT_EQ(net.GetSuffix(), "_a");
}

}  // namespace
}  // namespace zxtest
