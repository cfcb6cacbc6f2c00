// The plot editor's source lists (run suffixes, family groups, complex views, what a graph
// already shows), the source-graph chooser, and expression plots added and edited through a
// scripted signal plot form.
#include <deque>

#include "GraphTestSupport.h"
#include "zantrax/parser/parser.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/results/DigitalSimulationResult.h"

namespace zxtest {
namespace {

using zantrax::CSimResParent;
using zantrax::CSimulationResult;
using zantrax::SignalPlotEditor;
using zantrax::SignalPlotEditors;
using zantrax::SignalPlotRequest;
using Names = std::vector<CString>;

// One showing of the form: closed with OK or Cancel, with the texts and colour it then holds.
struct Round {
  // A round written as `{false}` cancels and keeps the other defaults, and one that names no
  // colour closes with 0x00FF00.
  bool ok = true;
  CString name{};
  CString expression{};
  ColorRef color = 0x00FF00;
};

// The signal plot form as a script: each Show takes the next round (none left: Cancel).
class ScriptedPlotForms final : public SignalPlotEditors {
 public:
  class Form final : public SignalPlotEditor {
   public:
    explicit Form(ScriptedPlotForms& owner) : m_owner(owner) {}
    // The call is counted before the empty check, so a showing cancelled for want of rounds counts
    // too. A round is copied into the form and taken off the queue, which lets the getters answer
    // from that showing until the next one. Cancelling on an empty queue also ends a caller that
    // repeats the form until it is accepted.
    bool Show() override {
      ++m_owner.shown;
      if (m_owner.rounds.empty()) return false;
      m_round = m_owner.rounds.front();
      m_owner.rounds.pop_front();
      return m_round.ok;
    }
    CString PlotName() const override { return m_round.name; }
    CString Expression() const override { return m_round.expression; }
    ColorRef Color() const override { return m_round.color; }

   private:
    // A reference back to the script, which must outlive each form it hands out.
    ScriptedPlotForms& m_owner;
    Round m_round;
  };
  std::unique_ptr<SignalPlotEditor> Create(zantrax::CWindow* owner,
                                           const SignalPlotRequest& request) override {
    // Recorded once per form created, while `shown` counts showings: a form refused once and then
    // cancelled leaves one request and raises `shown` by two.
    owners.push_back(owner);
    requests.push_back(request);
    return std::make_unique<Form>(*this);
  }
  std::deque<Round> rounds;
  std::vector<zantrax::CWindow*> owners;
  std::vector<SignalPlotRequest> requests;
  int shown = 0;
};

// A results document's result set marked as an AC analysis (complex values).
void MarkComplexAnalysis(CSimResParent* doc) {
  auto* ac = new zantrax::CACsweep;
  ac->m_outputs.hasComplexResults = true;
  zantrax::CResultAnalysis* analysis = ac->AsResultAnalysis();
  // The reference is taken here, before the result is given the analysis.
  analysis->Retain();
  doc->GetSimResult()->m_simulation = analysis;
}

// Starts each test with one project holding one graph. The tests then hang runs below
// `runs.Root()` or add plots to the graph, and read back what the fake editor was given.
class SourceListsTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    project = NewProject("Amp.cpr");
    graph = NewGraph(*project, "Amp-AC-1-Graph");
    // Without this flag FillSourceSignals hands the editor nothing, as the last test of this
    // fixture checks.
    editors.plotsEditorOpen = true;
  }
  CGraphDoc* NewGraph(CCircuitProject& owner, const char* title) {
    auto* g = new CGraphDoc;
    g->SetTitle(title);
    owner.AddGraphDoc(g);
    return g;
  }
  // Grouping and format reach the graph through the fake editor's settings, so they must be set
  // before the fill. The list is returned by value, and a later fill leaves an earlier result
  // alone.
  Names Fill(bool grouping = false, int format = 0) {
    editors.groupFamilySignals = grouping;
    editors.complexFormat = format;
    graph->FillSourceSignals(true);
    return editors.sourceSignals;
  }
  CCircuitProject* project = nullptr;
  CGraphDoc* graph = nullptr;
  Runs runs;
};

TEST_F(SourceListsTest, RunSuffixesAndFamilyGroups) {
  Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2});
  Runs::AddSignal(runs.AddRun(), "v(out)", {1, 2});
  // This run is the second below the root, so its index is 1. It gets no signal of its own, which
  // is why the expected list has no `v(out)[1]`, just its three children `[1,0]` to `[1,2]`.
  CSimResParent* one = runs.AddRun();
  for (int i = 0; i < 3; ++i) Runs::AddSignal(runs.AddRun(one), "v(out)", {1, 2});
  graph->SetSimResParent(runs.Root());

  EXPECT_EQ(Fill(false), (Names{"v(out)", "v(out)[0]", "v(out)[1,0]", "v(out)[1,1]",
                                "v(out)[1,2]"}));
  // Grouped: the top-level name goes and each family is listed once.
  EXPECT_EQ(Fill(true), (Names{"v(out)[*]"}));
  // Index signals are never offered, and a real analysis leaves the format disabled.
  EXPECT_EQ(editors.complexFormatEnabled, std::optional<bool>(false));
}

TEST_F(SourceListsTest, ComplexViewsByFormat) {
  MarkComplexAnalysis(runs.Root());
  Runs::AddSignal(runs.Root(), "frequency", {1, 10}, true);
  Runs::AddSignal(runs.Root(), "v(out)", {1, 2})->SetComplex(true);
  CSimResParent* run = runs.AddRun();
  // The nested run has its own result set, so it is marked separately from the root.
  MarkComplexAnalysis(run);
  Runs::AddSignal(run, "v(out)", {1, 2})->SetComplex(true);
  graph->SetSimResParent(runs.Root());
  struct Case {
    int format;
    Names top;
  };
  // Each format turns the one complex signal into its pair of views: decibels and degrees for 0,
  // magnitude and phase for 3, real and imaginary parts for 4. Format 5 offers the plain name.
  for (const Case& c : {Case{0, {"VDB(out)", "VP_DEG(out)"}}, Case{3, {"VM(out)", "VP(out)"}},
                        Case{4, {"VR(out)", "VI(out)"}}, Case{5, {"v(out)"}}}) {
    SCOPED_TRACE(c.format);
    Names names = Fill(false, c.format);
    // The list goes on with the nested run's names, so it is cut to the top-level ones. Taking the
    // smaller size keeps a list that is too short from being padded with empty strings.
    names.resize(std::min(names.size(), c.top.size()));
    EXPECT_EQ(names, c.top);
  }
  const Names all = Fill(false, 0);
  // The run suffix follows the whole view name, giving `VDB(out)[0]` and not `VDB(out[0])`.
  EXPECT_NE(std::find(all.begin(), all.end(), CString("VDB(out)[0]")), all.end());
  EXPECT_EQ(editors.complexFormatEnabled, std::optional<bool>(true));
}

TEST_F(SourceListsTest, ViewTextOfferedByItsBaseName) {
  MarkComplexAnalysis(runs.Root());
  TQVSignal* view = Runs::AddSignal(runs.Root(), "db(v(out))", {1, 2});
  view->text = "db(v(out))";
  view->SetComplex(true);
  graph->SetSimResParent(runs.Root());
  // A signal that is itself a view is reduced to `v(out)`, and format 0 does not expand that into
  // VDB and VP_DEG.
  EXPECT_EQ(Fill(false, 0), (Names{"v(out)"}));
}

TEST_F(SourceListsTest, OwnListLeavesOutShownSeriesAnotherGraphListsThem) {
  Add(*graph, "v(a)");
  Add(*graph, "v(b)");
  zantrax::testing::RecordingGraphForm& window = AttachWindow(*graph);
  // The series in the window is what makes `v(a)` count as shown; `v(b)` has none and stays on
  // offer.
  window.AddSeries("v(a)");
  EXPECT_EQ(Fill(), (Names{"v(b)"}));

  CGraphDoc* other = NewGraph(*project, "Other");
  // The second graph names the first as its source. What the first one's window shows does not
  // matter then, so both plots are listed.
  other->m_sourceGraphTitle = graph->GetTitle();
  other->FillSourceSignals(false);
  EXPECT_EQ(editors.sourceSignals, (Names{"v(a)", "v(b)"}));
}

TEST_F(SourceListsTest, ViewPlotsAndInternalSignalsOfASourceGraphAreSkipped) {
  for (const char* title : {"VDB(out)", "VP(out)", "v(x1:n3)", "v(in)"}) {
    TQVSignal* plot = Add(*graph, title);
    plot->text = title;
  }
  // The flag decides about `v(x1:n3)` alone: the two view plots are left out on both passes and
  // `v(in)` is listed on both.
  for (bool internal : {false, true}) {
    Names list;
    // The list and the name set are new on each pass, so nothing collected with the flag off can
    // affect the pass with it on.
    std::set<std::string> names;
    graph->AddGraphSourceSignals(false, list, names, graph, internal, false, 0);
    EXPECT_EQ(list, internal ? (Names{"v(x1:n3)", "v(in)"}) : (Names{"v(in)"}));
  }
}

TEST_F(SourceListsTest, ChooserListsThisGraphFirstThenTheWorkspaceInOrder) {
  CGraphDoc* second = NewGraph(*project, "Amp-Transient-1-Graph");
  CCircuitProject* filter = NewProject("Filter.cpr");
  NewGraph(*filter, "Filter-AC-1-Graph");
  (void)second;
  graph->m_sourceGraphTitle = "Filter-AC-1-Graph";
  Fill();
  EXPECT_EQ(editors.sourceGraphs,
            (Names{"Amp-AC-1-Graph", "Amp-Transient-1-Graph", "Filter-AC-1-Graph"}));
  // Positions count from 0 in the list above, where the Filter graph comes third. An unknown title
  // falls back to 0, the entry of this graph itself.
  EXPECT_EQ(editors.selectedSourceGraph, 2);
  graph->m_sourceGraphTitle = "No such graph";
  Fill();
  EXPECT_EQ(editors.selectedSourceGraph, 0);
}

TEST_F(SourceListsTest, SourceGraphByTitle) {
  CGraphDoc* other = NewGraph(*project, "Other");
  // An empty title and one that matches no graph both resolve to the graph itself, so the caller
  // gets a usable document either way.
  for (const char* title : {"", "No such graph"}) {
    graph->m_sourceGraphTitle = title;
    EXPECT_EQ(graph->GetSourceGraph(), graph) << title;
  }
  graph->m_sourceGraphTitle = "Other";
  EXPECT_EQ(graph->GetSourceGraph(), other);
}

TEST_F(SourceListsTest, NothingWithoutThePlotsEditor) {
  Add(*graph, "v(a)");
  editors.plotsEditorOpen = false;
  graph->FillSourceSignals(true);
  EXPECT_EQ(editors.sourceFills, 0);
  EXPECT_TRUE(editors.sourceGraphs.empty());
}

// A graph of time and v(out) = 1, 2, 3 from a results document, shown in a window that is the
// active form.
class ExpressionPlotsTest : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    // The parser is installed through a free function, not held by the fixture, so TearDown has to
    // remove it or later tests would run with it. The two flags are ignored and the text goes
    // straight to the result expression parser.
    zantrax::SetSignalTextParser([](CSimulationResult* result, CString& text, bool, bool) {
      return zantrax::CParser::ParseResultExpression(result, text, false);
    });
    GraphsContext::Get().signalPlotEditors = &forms;
    project = NewProject("Amp.cpr");
    Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
    Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
    graph = new CGraphDoc;
    graph->SetTitle("Amp-Transient-1-Graph");
    project->AddGraphDoc(graph);
    window = &AttachWindow(*graph);
    graph->SetSimResParent(runs.Root());
    CGraphDoc::BuildPlots(graph, runs.Root()->GetSimResult(), nullptr, nullptr);
    // NewExpressionPlot and EditPlot open no form unless a suitable window is active, so the tests
    // depend on this step.
    app->tabbed->ChangeActiveForm(nullptr, window);
  }
  void TearDown() override {
    GraphWorld::TearDown();
    zantrax::SetSignalTextParser(nullptr);
  }
  // A null plot gives an empty vector, so a missing plot shows up as a failed comparison and not
  // as a crash.
  static std::vector<double> Values(TQVSignal* plot) {
    std::vector<double> v;
    for (int i = 0; plot && i < plot->GetLength(); ++i) v.push_back(plot->GetReal(i));
    return v;
  }
  static std::vector<double> SeriesValues(zantrax::testing::RecordingGraphForm::Series* s) {
    std::vector<double> v;
    for (int i = 0; s && i < s->series.Count(); ++i) v.push_back(s->series.YValue(i));
    return v;
  }
  // Replaces the whole queue and uses up one showing and one request. Tests that call this first
  // must count them: a refused edit followed by Cancel then ends with `shown` at 3.
  CString AddGain() {
    forms.rounds = {{true, "gain", "v(out)*2", 0x123456}};
    return graph->NewExpressionPlot();
  }
  std::vector<std::string> MessageTexts() const { return platform::testing::Messages().Texts(); }

  ScriptedPlotForms forms;
  Runs runs;
  CCircuitProject* project = nullptr;
  CGraphDoc* graph = nullptr;
  zantrax::testing::RecordingGraphForm* window = nullptr;
};

TEST_F(ExpressionPlotsTest, NewPlotHoldsTheExpressionOverTheIndex) {
  EXPECT_EQ(AddGain(), "gain");
  TQVSignal* gain = graph->FindSignal("gain", 0);
  ASSERT_NE(gain, nullptr);
  // The values 1, 2, 3 of `v(out)`, each doubled.
  EXPECT_EQ(Values(gain), (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(gain->GetIndexSignal(), graph->GetIndexSignal());
  EXPECT_EQ(gain->color, 0x123456u);
  EXPECT_TRUE(gain->display);
  EXPECT_EQ(gain->text, "v(out)*2");
  ASSERT_EQ(forms.requests.size(), 1u);
  EXPECT_EQ(forms.owners[0], window);
  EXPECT_EQ(forms.requests[0].graph, graph);
  EXPECT_TRUE(forms.requests[0].expression.empty());
  // Names the graph shows are offered too.
  const Names& sources = forms.requests[0].sources;
  EXPECT_NE(std::find(sources.begin(), sources.end(), CString("v(out)")), sources.end());
}

TEST_F(ExpressionPlotsTest, NameOfALivePlotIsRefusedADeletedOnesIsNot) {
  // The first round is refused for its name and the form comes up again; the second cancels, which
  // gives the empty return value and two showings.
  forms.rounds = {{true, "v(out)", "v(out)*2"}, {false}};
  EXPECT_EQ(graph->NewExpressionPlot(), "");
  EXPECT_EQ(forms.shown, 2);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Expression name already in use"}));
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");

  Add(*graph, "old");
  graph->DeleteSignal("old");
  forms.rounds = {{true, "old", "v(out)*2"}};
  EXPECT_EQ(graph->NewExpressionPlot(), "old");
}

TEST_F(ExpressionPlotsTest, ExpressionWithoutValuesShowsTheFormAgainCancelAddsNothing) {
  const std::size_t before = graph->m_signalList.size();
  forms.rounds = {{true, "g", "nosuch(v(out)"}, {false}};
  EXPECT_EQ(graph->NewExpressionPlot(), "");
  EXPECT_EQ(forms.shown, 2);
  // The list size is compared as well as the name, so a half-made plot left under some other title
  // would be noticed.
  EXPECT_EQ(graph->m_signalList.size(), before);
  EXPECT_EQ(graph->FindSignal("g", 0), nullptr);
}

TEST_F(ExpressionPlotsTest, NothingOpensWithoutAGraphOrTableWindowActive) {
  app->tabbed->ChangeActiveForm(window, nullptr);
  // This round would be accepted if a form opened, so the missing plot and the empty request list
  // come from the inactive window alone.
  forms.rounds = {{true, "gain", "v(out)*2"}};
  EXPECT_EQ(graph->NewExpressionPlot(), "");
  EXPECT_EQ(graph->FindSignal("gain", 0), nullptr);
  graph->EditPlot("v(out)");
  EXPECT_TRUE(forms.requests.empty());
}

TEST_F(ExpressionPlotsTest, AGroupNameIsNoPlot) {
  graph->EditPlot("v(out)[*]");
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Can't edit a Grouped signal.  Turn off grouping, then "
                                      "edit an individual plot."}));
  EXPECT_TRUE(forms.requests.empty());
}

TEST_F(ExpressionPlotsTest, RenamingToAnotherPlotsNameIsRefusedItsOwnIsAccepted) {
  AddGain();
  forms.rounds = {{true, "v(out)", "v(out)*2"}, {false}};
  graph->EditPlot("gain");
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Signal name already in use"}));
  EXPECT_EQ(forms.shown, 3);
  EXPECT_NE(graph->FindSignal("gain", 0), nullptr);

  // The refusal above is still in the message log and has to go before checking that the second
  // edit reports nothing.
  platform::testing::Messages().Clear();
  forms.rounds = {{true, "gain", "v(out)*2", 0x00AA00}};
  graph->EditPlot("gain");
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(graph->FindSignal("gain", 0)->color, 0x00AA00u);
}

TEST_F(ExpressionPlotsTest, NewExpressionRefillsTheSeriesUnderTheNewNameAndColour) {
  AddGain();
  TQVSignal* gain = graph->FindSignal("gain", 0);
  ASSERT_NE(window->SeriesNamed("gain"), nullptr);
  forms.rounds = {{true, "triple", "v(out)*3", 0x0000AA}};
  graph->EditPlot("gain");
  // The edit changes the plot in place: the same object is found under the new name, so pointers
  // to it stay valid.
  EXPECT_EQ(graph->FindSignal("triple", 0), gain);
  EXPECT_EQ(graph->FindSignal("gain", 0), nullptr);
  EXPECT_EQ(Values(gain), (std::vector<double>{3, 6, 9}));
  EXPECT_EQ(gain->text, "v(out)*3");
  auto* series = window->SeriesNamed("triple");
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(SeriesValues(series), (std::vector<double>{3, 6, 9}));
  EXPECT_EQ(series->series.GetColor(), 0x0000AAu);
}

TEST_F(ExpressionPlotsTest, AFailedRoundThenCancelLeavesThePlotAsItWas) {
  AddGain();
  TQVSignal* gain = graph->FindSignal("gain", 0);
  // Fills the series from the plot first, so that 2, 4, 6 is a known starting point for the
  // comparison after the cancelled edit.
  graph->RefillSeries(gain);
  ASSERT_EQ(SeriesValues(window->SeriesNamed("gain")), (std::vector<double>{2, 4, 6}));
  forms.rounds = {{true, "broken", "nosuch(v(out)", 0x0000AA}, {false}};
  graph->EditPlot("gain");
  EXPECT_EQ(forms.shown, 3);
  EXPECT_EQ(graph->FindSignal("gain", 0), gain);
  // The failed round carried a new name, text and colour; none of them may reach the plot before
  // its expression has given values.
  EXPECT_EQ(gain->GetFullTitle(), "gain");
  EXPECT_EQ(gain->text, "v(out)*2");
  EXPECT_EQ(gain->color, 0x123456u);
  EXPECT_EQ(Values(gain), (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(SeriesValues(window->SeriesNamed("gain")), (std::vector<double>{2, 4, 6}));
}

TEST_F(ExpressionPlotsTest, ADigitalTraceTakesANameAndColourOnly) {
  auto* clk = new zantrax::TDigitalSignal;
  clk->Retain();
  clk->SetTitle("clk");
  clk->text = "clk";
  zantrax::TDigitalSignal* trace = CGraphDoc::AddDigitalSignal(graph, clk);
  // The local reference is dropped once the graph has taken the signal; from here on the test uses
  // the returned trace.
  clk->Release();
  ASSERT_NE(trace, nullptr);
  window->AddSeries("clk");
  // The series was added to the window by hand, so the graph's map is rebuilt before the edit
  // looks for it.
  graph->RebuildSeriesMap();

  // The empty expression is accepted here, since a digital trace has none to evaluate, and the
  // form is not shown a second time.
  forms.rounds = {{true, "clock", "", 0x00AA00}};
  graph->EditPlot("clk");
  ASSERT_EQ(forms.requests.size(), 1u);
  EXPECT_FALSE(forms.requests[0].expressionEnabled) << "lists and memo disabled";
  EXPECT_EQ(forms.requests[0].name, "clk");
  EXPECT_EQ(trace->GetFullTitle(), "clock");
  ASSERT_NE(window->SeriesNamed("clock"), nullptr);
  EXPECT_EQ(window->SeriesNamed("clock")->series.GetColor(), 0x00AA00u);
  EXPECT_EQ(graph->FindDigitalSignal("clock", 0), trace);

  // An empty name keeps the title and takes the colour.
  forms.rounds = {{true, "", "", 0x0000AA}};
  graph->EditPlot("clock");
  EXPECT_EQ(trace->GetFullTitle(), "clock");
  EXPECT_EQ(window->SeriesNamed("clock")->series.GetColor(), 0x0000AAu);
  EXPECT_EQ(forms.shown, 2) << "shown once each";
}

TEST_F(ExpressionPlotsTest, RedrawReappliesBothAxesOnlyWithAWindow) {
  // Drops the calls recorded while the fixture was set up, leaving just those made by the redraw.
  window->calls.clear();
  graph->RedrawGraphWindow();
  EXPECT_EQ(window->calls,
            (std::vector<std::string>{"ApplyAxisSettings Bottom", "ApplyAxisSettings Left"}));
  auto* bare = new CGraphDoc;
  project->AddGraphDoc(bare);
  bare->RedrawGraphWindow();  // nothing to reach, nothing fails
}

}  // namespace
}  // namespace zxtest
