// The plots editor's "PlotList" page offscreen over a graph window of a workspace graph and
// synthetic run trees: run suffixes, family names, families of one and two sweep levels, the
// single entries, deleting and the page's other handlers.
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"
#include "zantrax/parser/parser.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using Texts = std::vector<std::string>;

// Row texts in list order. Several tests compare the whole result, so an extra, missing or
// reordered row fails them.
Texts PlotListItems(const QListWidget* list) {
  Texts texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// The graph documents' editor calls, answered by the form as the program answers them.
class FormEditors final : public zantrax::GraphEditors {
 public:
  // Binds the form again with the window's present chart and no table, the same arguments that
  // Bind uses.
  void RefreshPlotsEditor(zantrax::TGraphForm* window) override {
    if (form)
      form->SetGraph(window, dynamic_cast<GraphWindow*>(window)->CurrentChart(), nullptr);
  }
  // The opposite case to the one above: a table window alone, with neither graph window nor chart.
  void RefreshPlotsEditor(zantrax::TTableForm* window) override {
    if (form) form->SetGraph(nullptr, nullptr, window);
  }
  void RefreshLegend(zantrax::TGraphForm*) override {}
  void ClearSeriesSelections() override {}
  bool PlotsEditorOpen() const override { return form != nullptr; }
  bool GroupFamilySignals() const override { return form && form->GroupFamilySignals(); }
  // The lines are copied into the container the form takes, so the form does not depend on the
  // caller's vector.
  void ShowPlotList(bool visible, const std::vector<CString>& lines) override {
    if (form) form->ShowPlotList(visible, {lines.begin(), lines.end()});
  }
  void ShowSourceGraphs(const std::vector<CString>& titles, int selected) override {
    if (form) form->ShowSourceGraphs({titles.begin(), titles.end()}, selected);
  }
  void ShowSourceSignals(const std::vector<CString>& names) override {
    if (form) form->ShowSourceSignals({names.begin(), names.end()});
  }
  // Minus one stands for no form here, and it is also what the form itself answers while no
  // complex format has been chosen.
  int ComplexFormat() const override { return form ? form->ComplexFormat() : -1; }
  // Not owned. Null before Bind and again from the start of TearDown; the calls that use it test
  // it first.
  TEditPlotsForm* form = nullptr;
};

// A space after the bracket and a sign are accepted. Reading stops at the first character that
// does not fit, so "[3x]" gives 3, and a fifth index is dropped. Indices that are not given stay
// at -1.
TEST(PlotListSuffixes, RunSuffixesReadUpToFourIndices) {
  const struct {
    const char* text;
    std::vector<int> leading;
  } cases[] = {
      {"v(out)[ 2,-1,3]", {2, -1, 3, -1}},
      {"[1,2,3,4,5]", {1, 2, 3, 4, -1}},
      {"[+7]", {7, -1}},
      {"[3x]", {3, -1}},
      {"v(out)", {-1, -1}},
  };
  for (const auto& c : cases) {
    const TEditPlotsForm::RunIndices read = TEditPlotsForm::ReadRunSuffix(c.text);
    // Compares only the indices a case lists; the loop after it covers the slots from 4 on, which
    // no suffix can fill.
    for (std::size_t i = 0; i < c.leading.size(); ++i)
      EXPECT_EQ(read[i], c.leading[i]) << c.text << " index " << i;
    for (std::size_t i = 4; i < read.size(); ++i) EXPECT_EQ(read[i], -1) << c.text;
  }
}

// With "v(3)" and "ph_deg" the first letter becomes V, "p_deg" follows it, and the rest "(3)"
// stays: "Vp_deg(3)". The long and short spellings real/re and imag/im give the same letter, and
// an empty view leaves the name as it is, lower case included.
TEST(PlotListSuffixes, FamilyNamesPutTheViewLettersAfterTheFirstLetter) {
  const struct {
    const char* view;
    const char* name;
  } cases[] = {{"ph_deg", "Vp_deg(3)"}, {"mag", "Vm(3)"}, {"ph", "Vp(3)"}, {"real", "Vr(3)"},
               {"re", "Vr(3)"},         {"imag", "Vi(3)"}, {"im", "Vi(3)"}, {"db", "Vdb(3)"},
               {"", "v(3)"}};
  for (const auto& c : cases)
    EXPECT_EQ(TEditPlotsForm::FamilyPlotName("v(3)", c.view), c.name) << c.view;
}

// Graph1 of project Amp, shown in a graph window the application has active, over the run tree
// `runs`; the editor bound to it.
class PlotListPage : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    // This parser hook is global. It has to be in place before plots are built or expressions
    // added, and TearDown takes it out again for the tests that follow.
    zantrax::SetSignalTextParser([](CSimulationResult* result, CString& text, bool, bool) {
      return zantrax::CParser::ParseResultExpression(result, text, false);
    });
    // The forwarder is installed while its form is still null, so editor calls made during the
    // rest of the set-up do nothing.
    GraphsContext::Get().editors = &forward;
    project = NewProject("Amp.cpr");
    graph = NewGraph("Graph1");
    window = new GraphWindow;
    // Window and document each hold a pointer to the other, so both links are made here, and
    // TearDown clears the document's before the window is deleted.
    window->SetDocument(graph);
    graph->SetGraphForm(window);
    app->tabbed->ChangeActiveForm(nullptr, window);
  }
  void TearDown() override {
    // Unhooked before the form is destroyed, so that an editor call made during its destruction
    // does not reach a half-destroyed object.
    forward.form = nullptr;
    form.reset();
    graph->SetGraphForm(nullptr);
    delete window;
    GraphWorld::TearDown();
    zantrax::SetSignalTextParser(nullptr);
  }
  // The title matters: tests find another graph by it as a source, and it becomes part of the
  // titles of plots taken from there.
  CGraphDoc* NewGraph(const char* title) {
    auto* g = new CGraphDoc;
    g->SetTitle(title);
    project->AddGraphDoc(g);
    return g;
  }
  // The graph bound to the run tree and its plots built; then the editor made and bound.
  void Bind(bool buildPlots = true) {
    // The order counts: results first, then plots, then the form, which reads both when bound.
    // With buildPlots false the graph starts without plots, so LiveTitles later shows just what
    // the test added.
    graph->SetSimResParent(runs.Root());
    if (buildPlots) CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
    zantrax::GraphSideFormHost host;
    // Asked anew at each call, so a test can turn the form to a table by setting `active` after
    // the form was made.
    host.activeForm = [this]() -> zantrax::CWindow* { return active ? active : window; };
    form = std::make_unique<TEditPlotsForm>(std::move(host));
    // Set before SetGraph, so that editor calls raised by the binding already arrive at the form.
    forward.form = form.get();
    form->SetGraph(window, window->CurrentChart(), nullptr);
  }
  // One run per value below parent, each with time and v(out) = value, value + 1, value + 2.
  std::vector<zantrax::CSimResParent*> Sweep(int count, zantrax::CSimResParent* parent = nullptr,
                                             double base = 0) {
    // With base 10 the run k = 2 holds 12, 13, 14. A run's first value thus tells which run a plot
    // was evaluated from.
    std::vector<zantrax::CSimResParent*> made;
    for (int k = 0; k < count; ++k) {
      zantrax::CSimResParent* run = runs.AddRun(parent);
      Runs::AddSignal(run, "time", {0, 1, 2}, true);
      Runs::AddSignal(run, "v(out)", {base + k, base + k + 1, base + k + 2});
      made.push_back(run);
    }
    return made;
  }
  // Selects exactly these lines of the list.
  static void Select(QListWidget* list, const Texts& lines) {
    list->clearSelection();
    for (const std::string& line : lines) {
      const auto found = list->findItems(QString::fromStdString(line), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << line << " in " << ::testing::PrintToString(PlotListItems(list));
      found.front()->setSelected(true);
    }
  }
  // The entries added from "Source Signals" as the user adds them.
  void AddSources(const Texts& lines) {
    Select(form->ListBoxSourceSignals, lines);
    // Without this the button would be pressed with an incomplete selection, and later failures
    // would hide the real one.
    if (HasFatalFailure()) return;
    QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
  }
  // Entries that need not be in the list: put there first.
  void AddTyped(const Texts& lines) {
    // Only absent lines are added, as a duplicate would fail the single match that Select asks
    // for. This gets entries in that the page would not offer by itself.
    for (const std::string& line : lines)
      if (form->ListBoxSourceSignals->findItems(QString::fromStdString(line), Qt::MatchExactly)
              .isEmpty())
        form->ListBoxSourceSignals->addItem(QString::fromStdString(line));
    AddSources(lines);
  }
  void Group(bool on) {
    // The box may be disabled by the form, so it is enabled first. The click handler is called
    // directly, since setChecked does not count as a click; it refills the lists for the new mode.
    form->CheckBoxGroupSignals->setEnabled(true);
    form->CheckBoxGroupSignals->setChecked(on);
    form->CheckBoxGroupSignalsOldClick();
  }
  // Titles of the plots a user would see, in the graph's order. The signal list can hold null
  // slots and plots only flagged as deleted, so its size says nothing about how many are shown.
  Texts LiveTitles(const CGraphDoc& g) const {
    Texts titles;
    for (const TQVSignal* p : g.m_signalList)
      if (p && !p->deleted && p->display && !p->isXaxis) titles.push_back(p->GetFullTitle());
    return titles;
  }

  FormEditors forward;
  Runs runs;
  CCircuitProject* project = nullptr;
  CGraphDoc* graph = nullptr;
  GraphWindow* window = nullptr;
  std::unique_ptr<TEditPlotsForm> form;
  zantrax::CWindow* active = nullptr;  // the application's active form; null: the window
};

TEST_F(PlotListPage, AOneLevelFamilyAddsAPlotPerRunInColoursApart) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Sweep(5);
  // Bound without plots, so the five titles below come from the family entry alone.
  Bind(false);
  EXPECT_TRUE(form->CheckBoxGroupSignals->isEnabled()) << "the result has sub-runs";
  Group(true);
  // Five runs holding the same signal are offered as one line ending in [*].
  ASSERT_EQ(PlotListItems(form->ListBoxSourceSignals), Texts{"v(out)[*]"});
  AddSources({"v(out)[*]"});
  EXPECT_EQ(LiveTitles(*graph),
            (Texts{"v(out)[0]", "v(out)[1]", "v(out)[2]", "v(out)[3]", "v(out)[4]"}));
  std::set<zantrax::ColorRef> colours;
  for (int k = 0; k < 5; ++k) {
    TQVSignal* plot = graph->FindSignal(("v(out)[" + std::to_string(k) + "]").c_str(), 0);
    ASSERT_NE(plot, nullptr) << k;
    colours.insert(plot->GetColor());
    // The source name goes without the run index; deleting a family finds its members by it.
    EXPECT_EQ(plot->GetSourceName(), "v(out)");
    ASSERT_GT(plot->GetLength(), 0) << "evaluated from " << plot->text;
    // Run k starts at k, so a plot evaluated from the wrong run would fail here even with the
    // right title.
    EXPECT_EQ(plot->GetReal(0), k) << "the run's own values";
    EXPECT_NE(window->FindSeries(plot->GetFullTitle()), nullptr);
  }
  // A set drops duplicates, so fewer than five means that two plots share a colour.
  EXPECT_EQ(colours.size(), 5u) << "each colour apart from the others";
  EXPECT_EQ(PlotListItems(form->ListBoxGraphPlots), Texts{"v(out)[*]"});
  // Adding holds the form open for its duration and has to release it at the end.
  EXPECT_TRUE(form->m_closable);
}

TEST_F(PlotListPage, ATwoLevelFamilyAddsPlotsOfBothIndicesAndStopsWhereTheSignalIs) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  for (int i = 0; i < 2; ++i) {
    zantrax::CSimResParent* level = runs.AddRun();
    Runs::AddSignal(level, "time", {0, 1, 2}, true);
    // The second level starts at 10 * i, which makes the first value of run [i,j] equal to 10 * i
    // + j.
    Sweep(3, level, 10 * i);
  }
  // A third first-level run holds the signal itself: its own sub-runs are not searched.
  zantrax::CSimResParent* found = runs.AddRun();
  Runs::AddSignal(found, "v(out)", {7, 7, 7});
  // If the search went on below a run that has the signal, these two would appear as v(out)[2,0]
  // and v(out)[2,1] in the list below.
  Sweep(2, found, 100);
  Bind(false);
  Group(true);
  AddTyped({"v(out)[*]"});
  EXPECT_EQ(LiveTitles(*graph), (Texts{"v(out)[0,0]", "v(out)[0,1]", "v(out)[0,2]", "v(out)[1,0]",
                                       "v(out)[1,1]", "v(out)[1,2]", "v(out)[2]"}));
  TQVSignal* deep = graph->FindSignal("v(out)[1,2]", 0);
  ASSERT_NE(deep, nullptr);
  ASSERT_GT(deep->GetLength(), 0);
  // 10 * 1 + 2 = 12, so both indices were used, and in the right order.
  EXPECT_EQ(deep->GetReal(0), 12);
}

TEST_F(PlotListPage, AFamilyNoSignalAnswersGoesToTheGraphByName) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Sweep(2);
  Bind(false);
  // A hidden plot of the entry's very name: the run-family add shows it.
  TQVSignal* named = Add(*graph, "w(q)");
  named->SetTitle("w(q)[*]", true);
  named->SetDisplay(false);
  // The title was changed after the plot was added, so the map from titles to plots has to be
  // rebuilt before the lookup.
  graph->RebuildSignalMap();
  Group(true);
  AddTyped({"w(q)[*]"});
  // The existing plot is shown again; the single title below proves that no second one was made.
  EXPECT_TRUE(named->display);
  EXPECT_EQ(LiveTitles(*graph), Texts{"w(q)[*]"});
}

TEST_F(PlotListPage, AFamilyOfAnotherGraphIsAddedHereUnderItsSuffixedTitles) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Sweep(2);
  CGraphDoc* second = NewGraph("Graph2");
  second->SetSimResParent(runs.Root());
  Bind(false);
  // The graph loses its own results, so the values checked below can only have come from Graph2.
  graph->SetSimResParent(nullptr);
  // Typed in lower case on purpose: the match ignores case, and the stored title is the one of the
  // graph that was found.
  form->LMDComboBoxSource->setEditText("graph2");
  form->LMDComboBoxSourceChange();
  EXPECT_EQ(graph->m_sourceGraphTitle, "Graph2") << "the graph's own letter case";
  EXPECT_EQ(form->LMDComboBoxSource->currentText(), "Graph2");
  Group(true);
  AddSources({"v(out)[*]"});
  // The source graph's name goes before the run index, so the index stays at the end of the title.
  EXPECT_EQ(LiveTitles(*graph), (Texts{"v(out)_Graph2[0]", "v(out)_Graph2[1]"}));
  TQVSignal* plot = graph->FindSignal("v(out)_Graph2[1]", 0);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->text, "v(out)[1]") << "the expression names the source's signal";
  ASSERT_GT(plot->GetLength(), 0);
  // The first value of run 1 is 1, while run 0 would give 0: the index was applied to the other
  // graph's results.
  EXPECT_EQ(plot->GetReal(0), 1);
  EXPECT_TRUE(LiveTitles(*second).empty()) << "nothing added to the source graph";
}

TEST_F(PlotListPage, SingleEntries) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
  Runs::AddSignal(runs.Root(), "v(in)", {5, 5, 5});
  Sweep(3);
  // Here the plots are built, so v(out) and v(in) are in the graph before any entry is added.
  Bind();
  ASSERT_NE(window->FindSeries("v(out)"), nullptr);
  const Texts before = LiveTitles(*graph);

  // Shown: nothing changes.
  AddTyped({"v(out)"});
  EXPECT_EQ(LiveTitles(*graph), before);

  // Hidden with its copies: shown again, no plot added.
  auto* series = window->FindSeries("v(out)");
  for (const char* copy : {"v(out)-comp", "v(out)-mark"})
    window->m_chart->AddSeries(zantrax::charts::CChartSeriesQt::Kind::Point)->title = copy;
  // The copies were put straight into the chart, and FindSeries finds them by title only after the
  // map is rebuilt.
  graph->RebuildSeriesMap();
  for (const char* title : {"v(out)", "v(out)-comp", "v(out)-mark"})
    window->SetSeriesActive(window->FindSeries(title), false);
  AddTyped({"v(out)"});
  for (const char* title : {"v(out)", "v(out)-comp", "v(out)-mark"})
    EXPECT_TRUE(window->IsSeriesActive(window->FindSeries(title))) << title;
  // The same series object as before: it was made active again, not replaced by a new one.
  EXPECT_EQ(window->FindSeries("v(out)"), series);
  EXPECT_EQ(LiveTitles(*graph), before);

  // A run entry, then one without suffix in the same command.
  TQVSignal* run2 = runs.Root()->GetChild(2)->GetSimResult()->FindSignal("v(out)");
  // Removed so that the entry has something to add; a plot that is already shown would be left
  // alone.
  graph->DeleteSignal("v(in)");
  AddTyped({"v(in)", "v(out)[2]"});
  TQVSignal* copy = graph->FindSignal("v(out)[2]", 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTitle(), "v(out)");
  EXPECT_EQ(copy->GetReal(0), 2) << "run 2's values";
  EXPECT_NE(copy, run2) << "a copy";
  TQVSignal* in = graph->FindSignal("v(in)", 0);
  ASSERT_NE(in, nullptr) << "looked up with every index -1";
  EXPECT_FALSE(in->deleted);
  // Both entries go through one command, so this fails if the 2 read for v(out)[2] is carried over
  // to the entry without a suffix.
  EXPECT_EQ(in->runIndices[0], -1);

  // An expression over the source's plots, and one that does not parse.
  AddTyped({"v(out)*2", "v(out"});
  TQVSignal* twice = graph->FindSignal("v(out)*2", 0);
  ASSERT_NE(twice, nullptr);
  ASSERT_EQ(twice->GetLength(), 3);
  EXPECT_EQ(twice->GetReal(2), 6);
  // The new plot shares the graph's index signal, so its points lie at the same x values as the
  // others.
  EXPECT_EQ(twice->GetIndexSignal(), graph->GetIndexSignal());
  EXPECT_EQ(graph->FindSignal("v(out", 0), nullptr);
  EXPECT_TRUE(form->ListBoxSourceSignals->findItems("v(out", Qt::MatchExactly).isEmpty());
}

TEST_F(PlotListPage, ANameTheGraphShowsIsRefusedAndTheEntryGoneUntilTheNextRefill) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
  Bind();
  // Its series hidden by another name, so that the series check lets it through.
  window->RenameSeries(window->FindSeries("v(out)"), "elsewhere");
  graph->RebuildSeriesMap();
  AddTyped({"v(out)"});
  // Last needs at least one message, so the test stops here if none came.
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text, "A signal with this name, v(out), already exists in this graph.");
  EXPECT_EQ(Messages().Last().caption, "Warning");
  EXPECT_TRUE(form->ListBoxSourceSignals->findItems("v(out)", Qt::MatchExactly).isEmpty());
}

TEST_F(PlotListPage, AnotherGraphsPlotIsAddedUnderTheGraphsSuffix) {
  CGraphDoc* second = NewGraph("Graph2");
  Bind(false);
  TQVSignal* gain = Add(*second, "gain");
  gain->SetDisplay(true);
  // Written to the field directly, without the source box and its change handler, which another
  // test covers.
  graph->m_sourceGraphTitle = "Graph2";
  AddTyped({"gain"});
  TQVSignal* plot = graph->FindSignal("gain_Graph2", 0);
  ASSERT_NE(plot, nullptr);
  // Expects the values of the source plot; the suffix changes the title only.
  EXPECT_EQ(plot->GetReal(2), 2);
  EXPECT_NE(window->FindSeries("gain_Graph2"), nullptr);
}

TEST_F(PlotListPage, OnATableAShownPlotAddsNothingAndTheGridIsRefilled) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
  Runs::AddSignal(runs.Root(), "v(in)", {4, 5, 6});
  // The graph window's own plots are of no interest here; the plots are built for the table
  // further down.
  Bind(false);
  CGraphDoc* table = NewGraph("Table1");
  table->SetGraphType(CGraphDoc::kTable);
  table->SetSimResParent(runs.Root());
  CGraphDoc::BuildPlots(table, runs.Root()->GetSimResult(), nullptr, nullptr);
  zantrax::TableWindow grid;
  grid.SetDocument(table);
  table->SetTableForm(&grid);
  app->tabbed->ChangeActiveForm(nullptr, &grid);
  // From here the form's host reports the table window as the active one, so the page works on the
  // table's document.
  active = &grid;
  graph->SetGraphForm(nullptr);
  form->SetGraph(nullptr, nullptr, &grid);
  ASSERT_EQ(form->GetGraphDoc(), table);
  // Deleted so that v(in) is a true addition below, while v(out) stays shown and must be ignored.
  table->DeleteSignal("v(in)");
  const Texts before = LiveTitles(*table);
  AddTyped({"v(out)"});
  EXPECT_EQ(LiveTitles(*table), before) << "shown already";
  AddTyped({"v(in)"});
  EXPECT_EQ(LiveTitles(*table).size(), before.size() + 1);
  EXPECT_EQ(grid.Grid().Slots(), 3) << "the grid refilled: the index, v(out) and v(in)";
  // The grid is a local, so the form, the `active` pointer and the table document all have to let
  // go of it before the test returns. TearDown also expects the form back on the graph window.
  form->SetGraph(window, window->CurrentChart(), nullptr);
  active = nullptr;
  graph->SetGraphForm(window);
  table->SetTableForm(nullptr);
}

TEST_F(PlotListPage, DeletingByFamilyByNameAndExactly) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Sweep(3);
  Bind(false);
  Group(true);
  AddSources({"v(out)[*]"});
  ASSERT_EQ(LiveTitles(*graph).size(), 3u);
  // A plot titled like the family without a suffix, and one of another family.
  Add(*graph, "v(out)");
  Add(*graph, "v(in)");
  // The two plots were added past the page, so the handler is called to fill its list with them.
  form->CheckBoxGroupSignalsOldClick();

  // Grouping off: only the plot of exactly that name, with its marker series.
  Group(false);
  // Maxima are drawn for the selected series, so the plot to be deleted is selected first. That
  // gives it a marker series, which must disappear with it.
  window->SelectSeries(dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("v(out)[1]")));
  window->ToggleMaxima();
  ASSERT_NE(window->FindSeries("v(out)[1]-max"), nullptr);
  Select(form->ListBoxGraphPlots, {"v(out)[1]"});
  QTest::mouseClick(form->LMDButton4, Qt::LeftButton);
  // Only run 1 is gone; its neighbours share the source name but not the full title.
  EXPECT_EQ(LiveTitles(*graph), (Texts{"v(out)[0]", "v(out)[2]", "v(out)", "v(in)"}));
  EXPECT_EQ(window->FindSeries("v(out)[1]"), nullptr);
  EXPECT_EQ(window->FindSeries("v(out)[1]-max"), nullptr);
  // The flag is set just for the length of a delete; left on, it would make the form ignore later
  // removal events.
  EXPECT_FALSE(form->m_deleting);

  // Grouping on, the name without the mark: the plots titled so.
  Group(true);
  // Without [*] the line is matched by title even while grouping is on, so the v(out) family is
  // not touched.
  Select(form->ListBoxGraphPlots, {"v(in)"});
  QTest::mouseClick(form->LMDButton4, Qt::LeftButton);
  EXPECT_EQ(LiveTitles(*graph), (Texts{"v(out)[0]", "v(out)[2]", "v(out)"}));

  // The family: every plot whose source name is v(out).
  Select(form->ListBoxGraphPlots, {"v(out)[*]"});
  QTest::mouseClick(form->LMDButton4, Qt::LeftButton);
  // The plain v(out) has the family's name as its title, but it was not added from a run, so the
  // match by source name passes it by.
  EXPECT_EQ(LiveTitles(*graph), Texts{"v(out)"}) << "a plot of no family stays";
}

TEST_F(PlotListPage, RemovalEventsDuringADeleteDeleteNothingTwice) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
  Runs::AddSignal(runs.Root(), "v(in)", {1, 2, 3});
  Bind();
  TQVSignal* in = graph->FindSignal("v(in)", 0);
  // A removal arriving while the delete runs, as the chart list box would send it.
  int during = 0;
  // Refilling the list resets its model, which gives a moment inside the delete to act in. Resets
  // outside a delete are ignored, so `during` counts only the ones that matter.
  const auto watch = QObject::connect(form->ListBoxGraphPlots->model(), &QAbstractItemModel::modelReset, [&] {
    if (!form->m_deleting) return;
    ++during;
    // Names a plot that was not chosen for deletion: if the handler acted on the event, v(in)
    // would be lost too.
    form->ChartListBox1RemovedSeries(nullptr, "v(in)");
  });
  Select(form->ListBoxGraphPlots, {"v(out)"});
  QTest::mouseClick(form->LMDButton4, Qt::LeftButton);
  QObject::disconnect(watch);
  // Without this the check on v(in) would also pass if the event had never been sent.
  EXPECT_GT(during, 0);
  EXPECT_FALSE(in->deleted);
  // A deleted plot may be gone from the lookup or still be found with its flag set; either will
  // do.
  EXPECT_TRUE(graph->FindSignal("v(out)", 0) == nullptr || graph->FindSignal("v(out)", 0)->deleted);
  EXPECT_FALSE(form->m_deleting);
}

TEST_F(PlotListPage, TheHandlersThatOpenFormsOrAddPlotsHoldTheFormMeanwhile) {
  Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
  Sweep(2);
  Bind(false);
  Group(true);
  AddSources({"v(out)[*]"});
  ASSERT_EQ(PlotListItems(form->ListBoxGraphPlots), Texts{"v(out)[*]"});
  EXPECT_TRUE(form->LMDButtonEditExpression->isEnabled());

  // "Edit Plot..." on a family: the grouped-signal alert, the form held while it shows.
  bool closable = true;
  // Earlier messages are dropped, so the one checked below must come from this click.
  Messages().Clear();
  form->ListBoxGraphPlots->setCurrentRow(0);
  QTest::mouseClick(form->LMDButtonEditExpression, Qt::LeftButton);
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text,
            "Can't edit a Grouped signal.  Turn off grouping, then edit an individual plot.");
  EXPECT_TRUE(form->m_closable);

  // Adding: held throughout, as a side-panel change from within it sees.
  GraphsContext::Get().signalPlotEditors = nullptr;
  closable = true;
  // An entry's line is taken out of the source list while the add is still running, so this signal
  // shows m_closable at that moment. The && keeps a false once seen, even if a later removal finds
  // the form closable again.
  const auto watch = QObject::connect(form->ListBoxSourceSignals->model(),
                                      &QAbstractItemModel::rowsRemoved,
                                      [&] { closable = closable && form->m_closable; });
  // Grouping goes off so that the entry for a single run is taken by itself.
  Group(false);
  AddTyped({"v(out)[0]"});
  QObject::disconnect(watch);
  EXPECT_FALSE(closable) << "not closable while adding";
  EXPECT_TRUE(form->m_closable);

  // "Add Custom Plot..." without a signal plot form adds nothing and gives the form back.
  QTest::mouseClick(form->LMDButton3, Qt::LeftButton);
  // The early way out must release the form as well, or it could not be closed afterwards.
  EXPECT_TRUE(form->m_closable);
}

TEST_F(PlotListPage, ANewComplexSettingRefillsTheSourcesWithIt) {
  Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2});
  Bind(false);
  EXPECT_EQ(form->ComplexFormat(), -1) << "none chosen at creation";
  // Emptied by hand, so a filled list below can only come from the click on the format button.
  form->ListBoxSourceSignals->clear();
  QTest::mouseClick(form->ComplexFormatButtons[4], Qt::LeftButton);
  EXPECT_EQ(form->ComplexFormat(), 4);
  // The signal is real, so it keeps its plain name under the new format.
  EXPECT_EQ(PlotListItems(form->ListBoxSourceSignals), Texts{"v(out)"}) << "filled again";
}

}  // namespace
}  // namespace zxtest
