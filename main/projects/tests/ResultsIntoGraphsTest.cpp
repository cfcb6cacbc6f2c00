// Result signals into the project's graphs: templates before a run, the vectors worth keeping,
// single runs sharing the signal's vector, the plots of each run of a series, sweep-run
// graphs, index signals, data marks, digital traces and 3-D surfaces.
#include <memory>

#include "ProjectFixture.h"
#include "zantrax/charts/testing/RecordingSeries.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/signals.h"

namespace zxtest {
namespace {

// An analysis of the results code that builds the circuit's signals, with its interface.
class CircuitAnalysis final : public CResultAnalysis {
 public:
  // Counts without deleting, because the tests keep this analysis as a fixture member or inside a
  // local interface object. A count back at 0 shows that what the project retained it has also
  // released.
  void Retain() override { ++refCount; }
  void Release() override { --refCount; }
  CResultAnalysis* Clone() const override { return nullptr; }
  bool GetLogX() const override { return false; }
  bool GetShowText() const override { return false; }
  void SetShowText(bool) override {}
  void SetDisplayTable(bool) override {}
  bool HasPlots() const override { return true; }
  bool GetShowInternalSignals() const override { return internalSignals; }
  bool HasComplexResults() const override { return complex; }
  bool GetNestedResults() const override { return false; }
  bool GetKeepAllPlots() const override { return false; }
  bool GetKeepAllPlotsSweep() const override { return false; }
  bool GetKeepAllPlotsMC() const override { return false; }
  CSimulationResult* GetLatestResult() const override { return nullptr; }
  void SetLatestResult(CSimulationResult*) override {}
  CString GetParamText(int) const override { return {}; }
  double GetParamValue(int) const override { return 0.0; }
  bool GetUseCircuitVariables() const override { return circuitVariables; }
  int refCount = 0;
  // True by default, so an analysis counts as working over the circuit's variables. The template
  // tests switch these three flags per case, and the series test relies on the default.
  bool circuitVariables = true;
  bool internalSignals = false;
  bool complex = false;
};

class ResultsInterface final : public CResultSimIF {
 public:
  CResultProject* GetProject() const override { return project; }
  // Hands out its own member for whatever index is asked, so references taken by the project show
  // up in analysis.refCount. The analysis dies with this object, which therefore has to outlive
  // its use through the simulation interface.
  CResultAnalysis* GetSimulation(int) override { return &analysis; }
  CSimulationResult* GetCurrentResult() const override { return nullptr; }
  void SetCurrentResult(CSimulationResult*) override {}
  int GetPresetDocCount() const override { return 0; }
  CSimResParent* GetPresetDoc(int) const override { return nullptr; }
  bool IsSweepRun() const override { return false; }
  bool IsMonteCarloRun() const override { return false; }
  CResultProject* project = nullptr;
  CircuitAnalysis analysis;
};

// The analysis of the project's side, with its output settings and sweep array.
class SweptAnalysis final : public CSimulationBase {
 public:
  // Drops the last sweep array, which this class holds through a single reference.
  ~SweptAnalysis() override {
    if (m_array) m_array->Release();
  }
  int GetKind() const override { return 3; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  // Takes over the caller's reference: the array is stored without a Retain. The array it replaces
  // is released here, the final one in the destructor.
  void SetSweepArray(TScenarioArray* array) override {
    if (m_array) m_array->Release();
    m_array = array;
  }
  // Keeps no Monte Carlo array, yet still receives a reference, so it releases the array at once
  // to keep the count balanced.
  void SetMonteCarloArray(TScenarioArray* array) override {
    if (array) array->Release();
  }
  TScenarioArray* GetSweepArray() const override { return m_array; }
  TScenarioArray* m_array = nullptr;
};

// A chart window's side of plots: the series of the titles it shows.
class SeriesWindow final : public CSignalGraph {
 public:
  int GetGraphType() const override { return 0; }
  bool IsLogarithmic() const override { return false; }
  // Looks the title up in lower case, so the keys of series must be entered in lower case: the
  // title "V(out)" finds the key "v(out)". A title without a key gives null, which stands for a
  // plot that is not drawn.
  CChartSeries* FindSeries(const CString& title) override {
    auto it = series.find(platform::AsciiLower(title));
    return it == series.end() ? nullptr : &it->second;
  }
  std::map<std::string, zantrax::testing::RecordingSeries> series;
};

// Ownership is split in the fixture. Templates belong to made, while simIF lists them by raw
// pointer; docs and signals each hold one reference per entry for the test; graphs are handed to
// the project.
class ResultsIntoGraphsTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    simIF = simIFs.back();
    // Lets the fake interface create templates on request. The object is owned by made and only
    // its raw pointer is returned; growth of the vector moves the unique_ptr, not the template, so
    // earlier pointers stay valid.
    simIF->makeTemplate = [this](int kind, int type, int meta) {
      made.push_back(std::make_unique<FakePlotGraph>("template", kind, 0, type, meta));
      return made.back().get();
    };
  }
  // Gives back the test's own references before the base class clears its world. Signals and
  // documents are separately counted, so a document going away earlier in a test does not
  // invalidate a pointer stored here.
  void TearDown() override {
    for (TQVSignal* s : signals) s->Release();
    for (CSimResParent* d : docs) d->Release();
    ProjectWorld::TearDown();
  }

  // A results document of the kind and run index (held by the test).
  CSimResParent* Results(int kind, int runIndex, CResultAnalysis* analysis = nullptr) {
    auto* doc = new CSimResParent(kind, 0, 0, analysis, nullptr);
    doc->Retain();
    // The constructor call leaves the run index out, so it is set here. Graph reads it from the
    // document, which means that it has to be in place before a graph is made for the run.
    doc->m_runIndex = static_cast<std::int16_t>(runIndex);
    docs.push_back(doc);
    return doc;
  }
  // A shown signal of the result with points 0, 1, ... n-1.
  TQVSignal* Signal(CSimResParent* doc, const std::string& name, int n = 3) {
    auto* s = new TQVSignal(name, name);
    s->Retain();
    // The value comes first and the index second: with n = 3 the vector is 0, 1, 2.
    for (int i = 0; i < n; ++i) s->SetRealAt(i, i);
    s->SetData(s->GetData());  // its expression leaf over the vector
    doc->GetSimResult()->AddSignal(s);
    // The second reference is the test's own, returned in TearDown. The first Retain, made before
    // AddSignal, is the one the result takes over, as in the fill helper of the ownership test,
    // which retains once and never releases.
    s->Retain();
    signals.push_back(s);
    return s;
  }
  // A graph of the project bound to the results document.
  FakePlotGraph* Graph(const std::string& title, CSimResParent* doc, int type = 0, int meta = 1) {
    // Kind and run index are copied from the document at construction, so later changes to the
    // document do not reach the graph through here. Without a document the graph gets kind 3 and
    // run 0, and BindResultsDoc receives null.
    auto* g =
        new FakePlotGraph(title, doc ? doc->m_kind : 3, doc ? doc->m_runIndex : 0, type, meta);
    g->BindResultsDoc(doc);
    project->AddGraphDoc(g);
    return g;
  }
  // Registers a template as if it had been there before the run. Clearing simIF->templates later
  // only forgets the pointer; the object lives on in made until the fixture is destroyed.
  FakePlotGraph* Template(int kind, int type, int meta) {
    made.push_back(std::make_unique<FakePlotGraph>("template", kind, 0, type, meta));
    simIF->templates.push_back(made.back().get());
    return made.back().get();
  }
  // A plot of the graph, not sharing anything with a result.
  static TQVSignal* Plot(FakePlotGraph& g, const std::string& title, ColorRef color = 0) {
    auto* p = new TQVSignal(title, title);
    // Gives the plot a vector of its own with the single value -1, so comparing vector pointers
    // later shows whether it has come to share the signal's.
    p->SetRealAt(-1.0, 0);
    p->color = color;
    p->Retain();
    g.AddPlot(p, p->GetFullTitle(), false);
    // The local reference is dropped once the graph has the plot, so the returned pointer is valid
    // only while the graph holds it.
    p->Release();
    return p;
  }

  // Outlives every results document of a test.
  CircuitAnalysis circuitAnalysis;
  CCircuitProject* project = nullptr;
  FakeSimIF* simIF = nullptr;
  std::vector<std::unique_ptr<FakePlotGraph>> made;
  std::vector<CSimResParent*> docs;
  std::vector<TQVSignal*> signals;
};

// ---------------------------------------------------------------- PrepareGraph

TEST_F(ResultsIntoGraphsTest, PrepareGraphMakesFollowsOrLeavesTheTemplateOfItsKey) {
  // One row for each combination under test. The calls are the exact trace expected from the fake
  // interface, so an empty list means that the project must not touch any template.
  struct Case {
    const char* what;
    bool graph, templ, mark;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"a graph without a template", true, false, false, {"template from G"}},
      {"both, with the template mark", true, true, true, {"copy G > template"}},
      {"both, without the mark", true, true, false, {}},
      {"a template without a graph", false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    simIF->calls.clear();
    simIF->templates.clear();
    // Removes the graphs of the previous case. The loop runs over a copy of the list, so the
    // project's own list may change while the graphs are deleted.
    for (ProjectGraphDoc* g :
         std::vector<ProjectGraphDoc*>(project->m_graphDocs.begin(), project->m_graphDocs.end()))
      delete g;
    if (c.graph) Graph("G", Results(3, 0));
    // The key of kind 3, type 0 and meta type 1 equals that of the graph made above and of the
    // PrepareGraph call below; with another key the template would not be paired with the graph.
    if (c.templ) Template(3, 0, 1)->templateMark = c.mark;
    // The count is taken after the case is set up, so the check below compares only what
    // PrepareGraph did: 0 stays 0 without a template, and 1 stays 1 with one.
    const std::size_t templates = simIF->templates.size();
    project->PrepareGraph(3, 0, 1);
    EXPECT_EQ(simIF->calls, c.calls);
    EXPECT_EQ(simIF->templates.size(), templates) << "no empty template";
  }
}

TEST_F(ResultsIntoGraphsTest, NeitherGraphNorTemplateMakesATemplateOfTheAnalysisSignals) {
  ResultsInterface results;
  results.project = project;
  simIF->resultSimIF = &results;
  // A marker probe "Out" on the net out: its voltage is a shown signal of the run.
  CCktDoc* schematic = AddShownSchematic(*project, "rc");
  ScriptedControl& control = ControlOf(*schematic);
  // Two nets but one probe, and the answers that follow place the probe on "out". Only v(out) is
  // therefore a shown signal, and v(in) must be missing from the template.
  ScriptCircuit(control, {"in", "out"}, {}, {{"Out", 4, "", 1}});
  control.Answer(Id("IsMarkerProbe"), Variant(std::int16_t{1}));
  control.Answer(Id("GetNodeName"), Variant(std::string("out")));
  project->RefreshNets();
  (void)project->FindDuplicatePartNames();
  // Starts the slot at a value other than -1, so that finding -1 after the call proves that
  // PrepareGraph reset it.
  simIF->runIndexSlots[0] = 4;

  project->PrepareGraph(3, 0, 1);

  EXPECT_TRUE(project->m_graphDocs.IsEmpty()) << "no graph";
  ASSERT_EQ(simIF->templates.size(), 1u);
  auto* t = static_cast<FakePlotGraph*>(simIF->templates[0]);
  EXPECT_EQ(t->m_analysisKind, 3);
  EXPECT_EQ(t->m_metaType, 1);
  ASSERT_EQ(t->plots.size(), 1u) << "the shown signals, no index plot";
  EXPECT_NE(t->FindPlot("v(out)"), nullptr);
  for (TQVSignal* p : t->plots) {
    // The signals are built in a result set that lives only during the call. A plot still pointing
    // to it would dangle, and a count above 1 would mean that some other holder had kept the plot.
    EXPECT_EQ(p->GetResult(), nullptr) << "detached: " << p->GetFullTitle();
    EXPECT_EQ(p->GetRefCount(), 1) << "held by the template alone";
  }
  EXPECT_TRUE(t->templateMark) << "it follows the graph of the run";
  EXPECT_EQ(simIF->runIndexSlots[0], -1);
  EXPECT_EQ(results.analysis.refCount, 0) << "the temporary result set is gone";
}

// A circuit that asks for nothing to be shown (its net voltages are not) gets its node voltages
// in its graph's template, magnitudes for complex results, without the engine's names, which a
// project file does not keep; a table keeps its index alone, and an analysis showing its
// internal signals or not using the circuit's variables gets no template, never an empty one.
// The project has not been run, so it lists its nets first.
TEST_F(ResultsIntoGraphsTest, ACircuitAskingForNothingGetsItsNodeVoltagesAndNoEmptyTemplate) {
  CCktDoc* schematic = AddShownSchematic(*project, "rc");
  ScriptCircuit(ControlOf(*schematic), {"in", "out"});
  struct Case {
    const char* what;
    int graphType;
    bool complex, internalSignals, circuitVariables;
    std::vector<std::string> plots;  // the template's, each shown; none: no template is left
  };
  // The first three rows differ in the plots left in the template: voltages, VM magnitudes for
  // complex results, and the index alone for graph type 4. The last two rows each flip one flag
  // and expect no template at all.
  const std::vector<Case> cases = {
      {"a graph", 0, false, false, true, {"v(in)", "v(out)"}},
      {"a graph of complex results", 0, true, false, true, {"VM(in)", "VM(out)"}},
      {"a table", 4, false, false, true, {"TIME"}},
      {"internal signals shown", 0, false, true, true, {}},
      {"not the circuit's variables", 0, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    simIF->calls.clear();
    simIF->templates.clear();
    ResultsInterface results;
    results.project = project;
    results.analysis.complex = c.complex;
    results.analysis.internalSignals = c.internalSignals;
    results.analysis.circuitVariables = c.circuitVariables;
    simIF->resultSimIF = &results;
    project->PrepareGraph(3, c.graphType, 1);
    // The interface object is local to this round of the loop, so the pointer to it is taken back
    // before it goes out of scope.
    simIF->resultSimIF = nullptr;
    EXPECT_TRUE(project->m_graphDocs.IsEmpty()) << "no graph";
    EXPECT_EQ(results.analysis.refCount, 0) << "the temporary result set is gone";
    if (c.plots.empty()) {
      // The comparison covers the whole trace, so the drop has to be the only recorded call. The
      // empty list is checked as well, since a template left there without plots would be the
      // failure this case looks for.
      EXPECT_EQ(simIF->calls, std::vector<std::string>{"drop template"});
      EXPECT_TRUE(simIF->templates.empty());
      continue;
    }
    ASSERT_EQ(simIF->templates.size(), 1u);
    auto* t = static_cast<FakePlotGraph*>(simIF->templates[0]);
    std::vector<std::string> titles;
    for (TQVSignal* p : t->plots) {
      titles.emplace_back(p->GetFullTitle());
      EXPECT_TRUE(p->display) << p->GetFullTitle();
      EXPECT_EQ(p->GetSpiceName(), "") << p->GetFullTitle();
      EXPECT_EQ(p->isMeter, 0) << p->GetFullTitle() << " reads no part";
    }
    EXPECT_EQ(titles, c.plots);
    EXPECT_TRUE(t->templateMark) << "it follows the graph of the run";
  }
}

TEST_F(ResultsIntoGraphsTest, AddingToAnExistingGraphPreparesTheNewestSingleElseSweepGraph) {
  SweptAnalysis analysis;
  analysis.m_outputs.addToExisting = true;
  project->m_currentAnalysis = &analysis;
  FakePlotGraph* sweep = Graph("sweep", Results(3, 0), 0, 2);
  // The request names meta type 1 although the only graph has meta type 2. With addToExisting set,
  // the project falls back to the sweep graph instead of making a template for the missing key.
  project->PrepareGraph(3, 0, 1);
  EXPECT_TRUE(simIF->sweepGraphRun) << "the sweep graph was prepared";
  EXPECT_EQ(sweep->m_metaType, 2);
  EXPECT_TRUE(simIF->calls.empty()) << "no template made";
  EXPECT_TRUE(simIF->templates.empty());

  FakePlotGraph* single = Graph("single", Results(3, 0), 0, 1);
  // Clears what the first call may have left, so a parent found below can only come from the
  // second call.
  simIF->sweepParent = nullptr;
  project->PrepareGraph(3, 0, 1);
  ASSERT_NE(simIF->sweepParent, nullptr);
  EXPECT_EQ(single->GetResultsDoc(), simIF->sweepParent) << "the single-run graph is newest";
  // The analysis is a local object, so the project must let go of the pointer before the test
  // returns and the fixture is torn down.
  project->m_currentAnalysis = nullptr;
}

// ---------------------------------------------------------------- IsSignalWanted

TEST_F(ResultsIntoGraphsTest, ASignalIsWantedWhenATemplatePlotsItOrItIsAnOutputVector) {
  FakePlotGraph* graph = Template(3, 0, 1);
  TQVSignal* shown = Plot(*graph, "v(a)");
  TQVSignal* hidden = Plot(*graph, "v(b)");
  // Visibility, the data flag and the vector are all cleared, so nothing about this plot speaks
  // for v(b). The result must be false even though a template contains the title.
  hidden->SetDisplay(false);
  hidden->SetHasData(false);
  hidden->SetData(nullptr);
  (void)shown;
  FakePlotGraph* table = Template(3, 4, 1);
  TQVSignal* empty = Plot(*table, "v(c)");
  // This plot is still displayed and lacks only its vector. For a table that is not enough to make
  // the signal wanted, while v(d) with its data flag set is.
  empty->SetData(nullptr);
  TQVSignal* held = Plot(*table, "v(d)");
  held->SetHasData(true);

  CSimResParent* current = Results(3, 0);
  simIF->currentResults = current->GetSimResult();
  simIF->outputVectors = {"V(OUT)"};

  // The template holds "v(a)" and the question is asked as "V(A)": titles are compared without
  // regard to case, and so are the output vectors, where "v(out)" matches "V(OUT)".
  EXPECT_TRUE(project->IsSignalWanted("V(A)", 3, 1));
  EXPECT_FALSE(project->IsSignalWanted("v(b)", 3, 1)) << "hidden and without data";
  EXPECT_FALSE(project->IsSignalWanted("v(c)", 3, 1)) << "a table plot without data";
  EXPECT_TRUE(project->IsSignalWanted("v(d)", 3, 1));
  EXPECT_TRUE(project->IsSignalWanted("v(out)", 3, 1));
  EXPECT_FALSE(project->IsSignalWanted("v(in)", 3, 1));
  EXPECT_FALSE(project->IsSignalWanted("v(a)", 2, 1)) << "another kind";
  simIF->currentResults = nullptr;
  EXPECT_FALSE(project->IsSignalWanted("v(out)", 3, 1)) << "no current results";
}

// ---------------------------------------------------------------- single runs

TEST_F(ResultsIntoGraphsTest, ASecondRunGivesTheGraphsPlotsTheNewVectorKeepingTheirColours) {
  CSimResParent* first = Results(3, 2);
  FakePlotGraph* graph = Graph("G", first);
  TQVSignal* plot = Plot(*graph, "v(out)", 0x123456);
  CVirtualData* old = plot->GetData();
  // An extra reference keeps the old vector alive after the plot lets it go, so its count can
  // still be read. That reference is part of oldCount, which must then fall by exactly one.
  old->Retain();
  const int oldCount = old->GetRefs();

  CSimResParent* second = Results(3, 2);
  TQVSignal* signal = Signal(second, "v(out)");
  signal->color = 0xFF;
  CVirtualData* vector = signal->GetData();
  // Read before the refresh, so the later count + 1 stands for the plot's new reference alone. A
  // copied vector would leave the count unchanged and fail the pointer check.
  const int count = vector->GetRefs();
  project->RefreshSignalInGraphs(second->GetSimResult(), signal, false);

  ASSERT_EQ(graph->plots.size(), 1u) << "no plot added";
  EXPECT_EQ(plot->GetData(), vector) << "the signal's very vector";
  EXPECT_EQ(plot->GetExpression(), signal->GetExpression());
  EXPECT_EQ(vector->GetRefs(), count + 1);
  EXPECT_EQ(old->GetRefs(), oldCount - 1) << "the old vector released";
  // Colour travels from plot to signal, the opposite way to the data: the signal came in as 0xFF
  // and leaves with the plot's 0x123456, so the colour chosen in the graph survives a new run.
  EXPECT_EQ(signal->color, 0x123456u) << "the signal is drawn as the plot was";
  EXPECT_EQ(plot->color, 0x123456u);
  old->Release();
}

TEST_F(ResultsIntoGraphsTest, AMissingSignalIsAddedAsACloneOfTheTemplatePlotOrWhenShown) {
  CSimResParent* doc = Results(3, 0);
  FakePlotGraph* graph = Graph("G", doc);
  FakePlotGraph* t = Template(3, 0, 1);
  TQVSignal* model = Plot(*t, "v(out)", 0xABCDEF);
  model->thickness = 3;

  TQVSignal* index = Signal(doc, "time");
  index->SetXAxis(true);
  TQVSignal* signal = Signal(doc, "v(out)");
  // Run index 4 makes the signal's full title "v(out)[4]", while the template's plot is plain
  // "v(out)". The model must be found without the suffix, and the added plot must carry it.
  signal->runIndices[0] = 4;
  signal->IsPrimitive = 1;
  signal->SetIndexSignal(index);
  // The template's plot of the title serves a run signal too.
  project->RefreshSignalInGraphs(doc->GetSimResult(), signal, false);
  ASSERT_EQ(graph->plots.size(), 1u);
  // The new plot is a mixture: colour and thickness come from the template's plot, while run
  // index, primitive flag, index signal, vector and expression come from the signal.
  TQVSignal* added = graph->plots[0];
  EXPECT_NE(added, model);
  EXPECT_EQ(added->color, 0xABCDEFu);
  EXPECT_EQ(added->thickness, 3);
  EXPECT_EQ(added->GetFullTitle(), "v(out)[4]");
  EXPECT_EQ(added->IsPrimitive, 1);
  EXPECT_EQ(added->GetIndexSignal(), index);
  EXPECT_EQ(added->GetData(), signal->GetData());
  EXPECT_EQ(added->GetExpression(), signal->GetExpression());
  // The run index is written to the clone only. If the model took it over, its title would gain
  // the suffix and it would no longer serve the other runs.
  EXPECT_EQ(model->runIndices[0], -1) << "the model stays as it was";

  // Without a template plot: only a shown signal becomes a plot of its own.
  TQVSignal* hidden = Signal(doc, "v(in)");
  hidden->SetDisplay(false);
  project->RefreshSignalInGraphs(doc->GetSimResult(), hidden, false);
  EXPECT_EQ(graph->FindPlot("v(in)"), nullptr);
  TQVSignal* shown = Signal(doc, "i(r1)");
  project->RefreshSignalInGraphs(doc->GetSimResult(), shown, false);
  TQVSignal* own = graph->FindPlot("i(r1)");
  ASSERT_NE(own, nullptr);
  // The graph gets a separate signal object that shares the vector, so changing how the plot looks
  // does not alter the result's signal.
  EXPECT_NE(own, shown);
  EXPECT_EQ(own->GetData(), shown->GetData());
}

TEST_F(ResultsIntoGraphsTest, HistogramsAndOtherRunsNeverReceiveASignal) {
  CSimResParent* doc = Results(3, 1);
  // Each of these four graphs misses the signal for a single reason: graph type 3, run 2 instead
  // of 1, kind 2 instead of 3, and no results document.
  FakePlotGraph* histogram = Graph("H", doc, 3);
  FakePlotGraph* otherRun = Graph("R", Results(3, 2));
  FakePlotGraph* otherKind = Graph("K", Results(2, 1));
  FakePlotGraph* unbound = Graph("U", nullptr);
  // Gives the unbound graph the run index of the document, so that the missing binding is the only
  // thing left to exclude it.
  unbound->m_analysisIndex = 1;
  project->RefreshSignalInGraphs(doc->GetSimResult(), Signal(doc, "v(out)"), false);
  for (FakePlotGraph* g : {histogram, otherRun, otherKind, unbound})
    EXPECT_TRUE(g->plots.empty()) << g->GetTitle();
}

TEST_F(ResultsIntoGraphsTest, ANameMapEntryOfAnotherFullTitleSharesNothing) {
  CSimResParent* doc = Results(3, 0);
  FakePlotGraph* graph = Graph("G", doc);
  TQVSignal* other = Plot(*graph, "v(other)");
  CVirtualData* kept = other->GetData();
  // The map leads "v(out)" to plot 0, which is really "v(other)". The full title has to be
  // compared before data is shared, or the wrong curve would receive the vector; no second plot is
  // added either.
  graph->names["v(out)"] = 0;  // a stale entry
  TQVSignal* signal = Signal(doc, "v(out)");
  project->RefreshSignalInGraphs(doc->GetSimResult(), signal, false);
  EXPECT_EQ(other->GetData(), kept);
  EXPECT_EQ(graph->plots.size(), 1u);
}

TEST_F(ResultsIntoGraphsTest, RefreshingOneGraphAddsTheSignalWhateverTheGraphShows) {
  CSimResParent* doc = Results(3, 0);
  // Type 3 and no results document: RefreshSignalInGraphs would pass this graph over, whereas the
  // call for one named graph skips both tests.
  FakePlotGraph* graph = Graph("G", nullptr, 3);
  TQVSignal* axis = Signal(doc, "time");
  axis->SetXAxis(true);
  axis->SetDisplay(false);
  project->RefreshSignalInGraph(graph, doc->GetSimResult(), axis, false);
  EXPECT_EQ(graph->FindPlot("time"), nullptr) << "hidden, no model";
  // The template uses type 3 like the graph, so it is the one consulted. Its plot of "time" is
  // enough to bring in a signal that is hidden, as the first call without a model was not.
  Plot(*Template(3, 3, 1), "time");
  project->RefreshSignalInGraph(graph, doc->GetSimResult(), axis, false);
  TQVSignal* plot = graph->FindPlot("time");
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->isXaxis);
  EXPECT_EQ(plot->GetData(), axis->GetData());
}

TEST_F(ResultsIntoGraphsTest, AMissingIndexSignalBecomesAPlotOfTablesOnly) {
  CSimResParent* doc = Results(3, 0);
  FakePlotGraph* graph = Graph("G", doc);
  FakePlotGraph* table = Graph("T", doc, 4);
  TQVSignal* axis = Signal(doc, "time");
  axis->SetXAxis(true);
  // Both graphs are bound to the same run and lack the signal, so graph type 4 alone decides that
  // the table gets it as a plot.
  project->RefreshSignalInGraphs(doc->GetSimResult(), axis, true);
  EXPECT_TRUE(graph->plots.empty()) << "the graph binds its own index";
  ASSERT_NE(table->FindPlot("time"), nullptr);
  EXPECT_EQ(table->FindPlot("time")->GetData(), axis->GetData());
}

TEST_F(ResultsIntoGraphsTest, KeepAxisKeepsTheSignalsOwnAxisFlag) {
  CSimResParent* doc = Results(3, 0);
  FakePlotGraph* graph = Graph("G", doc);
  Plot(*graph, "time");  // drawn as a curve by the user
  TQVSignal* axis = Signal(doc, "time");
  axis->SetXAxis(true);
  // The existing plot has no axis flag while the signal has one. With the last argument true the
  // signal's flag wins and is handed to the plot, instead of the plot's setting being taken over.
  project->RefreshSignalInGraphs(doc->GetSimResult(), axis, true);
  EXPECT_TRUE(axis->isXaxis);
  EXPECT_TRUE(graph->plots[0]->isXaxis);
}

// ---------------------------------------------------------------- series

TEST_F(ResultsIntoGraphsTest, ThreeRunsUnderOneParentGiveAPlotPerRunOfEachShownTemplatePlot) {
  CSimResParent* top = new CSimResParent;
  top->Retain();
  docs.push_back(top);
  top->m_kind = 3;
  top->m_runIndex = 5;
  top->SetSimResult(new CSimulationResult(3, nullptr, 0, 0, nullptr, nullptr));
  // Made only after the parent has its kind and run index, because Graph copies both at
  // construction. The children use the same kind 3 and run index 5, so their signals find this
  // graph.
  FakePlotGraph* graph = Graph("G", top, 0, 2);
  FakePlotGraph* t = Template(3, 0, 2);
  Plot(*t, "v(out)", 0x00FF00);
  Plot(*t, "v(in)")->SetDisplay(false);
  // Signals of an analysis over circuit variables come only from shown template plots.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    CSimResParent* child = Results(3, 5, &circuitAnalysis);
    // The child hangs under the parent before its signals are refreshed, since the graph is bound
    // to the parent and reaches a run only through it. The test keeps its own reference to the
    // child as well.
    top->AddChild(child);
    child->m_runIndices[0] = run;
    TQVSignal* index = Signal(child, "time");
    index->SetXAxis(true);
    for (const char* name : {"v(out)", "v(in)"}) {
      TQVSignal* s = Signal(child, name);
      s->runIndices[0] = static_cast<std::int16_t>(run);
      // Has to be set before the refresh, as the new plot's runNumber is expected to equal it.
      simIF->seriesRunNumber = run;
      project->RefreshSeriesSignalInGraphs(child->GetSimResult(), s, false);
    }
  }
  // Three runs with two signals each make six refreshes, but only v(out) has a displayed template
  // plot, so three plots remain, in the order of the runs.
  ASSERT_EQ(graph->plots.size(), 3u);
  for (int run = 0; run < 3; ++run) {
    TQVSignal* p = graph->plots[static_cast<std::size_t>(run)];
    EXPECT_EQ(p->GetFullTitle(), "v(out)[" + std::to_string(run) + "]");
    EXPECT_EQ(p->runNumber, run);
    EXPECT_EQ(p->color, 0x00FF00u);
    // Each run has its own "time". A plot bound to another run's index would be drawn over the
    // wrong points, so index and plot must belong to the same result.
    ASSERT_NE(p->GetIndexSignal(), nullptr);
    EXPECT_EQ(p->GetIndexSignal()->GetResult(), p->GetResult());
  }
}

// ---------------------------------------------------------------- sweep-run graphs

class SweepRunGraphTest : public ResultsIntoGraphsTest {
 protected:
  // Starts from a finished single run: its document stands in the last session and its graph is
  // bound to it. The signal's run number 3 is deliberately not the 0 that the first run of a
  // series must end up with.
  void SetUp() override {
    ResultsIntoGraphsTest::SetUp();
    session = std::make_unique<CRunSession>(nullptr, nullptr, false);
    simIF->lastSession = session.get();
    first = Results(3, 7);
    session->AddSimResParent(first);
    graph = Graph("G", first);
    TQVSignal* v = Signal(first, "V(out)");
    v->SetRunNumber(3);
    Plot(*graph, "V(out)");
    project->m_currentAnalysis = &analysis;
  }
  // Undoes the setup from the outside in: the project forgets the analysis, then the graphs go
  // while session and documents still exist, then the session, and the base class releases the
  // documents last.
  void TearDown() override {
    project->m_currentAnalysis = nullptr;
    for (ProjectGraphDoc* g :
         std::vector<ProjectGraphDoc*>(project->m_graphDocs.begin(), project->m_graphDocs.end()))
      delete g;
    session.reset();
    ResultsIntoGraphsTest::TearDown();
  }
  std::unique_ptr<CRunSession> session;
  CSimResParent* first = nullptr;
  FakePlotGraph* graph = nullptr;
  SweptAnalysis analysis;
};

TEST_F(SweepRunGraphTest, TheFirstRunMakesTheIndexParentAndRenamesTheSeries) {
  analysis.m_outputs.KeepAllPlots = 1;
  project->PrepareSweepRunGraph(graph, &analysis);

  CSimResParent* parent = graph->GetResultsDoc();
  ASSERT_NE(parent, first);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(parent->GetSimResult(), nullptr);
  EXPECT_EQ(parent->GetSimResult()->m_name, "index");
  EXPECT_TRUE(parent->GetSimResult()->m_sweepContainer);
  // The new parent is put between graph and first run. The session must list the parent in place
  // of the first document, which is now reached as child 0; listing both would give the run twice.
  EXPECT_EQ(parent->GetChild(0), first);
  EXPECT_EQ(first->m_parent, parent);
  EXPECT_TRUE(session->Contains(parent));
  EXPECT_FALSE(session->Contains(first));
  EXPECT_TRUE(project->HasSimResParent(parent));
  EXPECT_EQ(graph->m_metaType, 2);
  EXPECT_EQ(graph->m_analysisIndex, 7);
  // Slot 2 and sweepRunCount count the runs and are 1 here, while the array's runCounter is a
  // zero-based position and is 0. After the next run they stand at 2, 2 and 1.
  EXPECT_EQ(simIF->runIndexSlots[2], 1);
  EXPECT_EQ(analysis.m_outputs.KeepAllPlotsSweep, 1);
  EXPECT_TRUE(simIF->sweepGraphRun);
  EXPECT_EQ(simIF->sweepParent, parent);
  EXPECT_EQ(simIF->sweepRunCount, 1);
  // The signal started with run number 3 and is renumbered to 0. The lookup uses "v(out)" for a
  // signal named "V(out)", so it ignores case.
  EXPECT_EQ(first->GetSimResult()->FindSignal("v(out)")->runNumber, 0);
  TScenarioArray* array = analysis.GetSweepArray();
  ASSERT_NE(array, nullptr) << "an array made and refreshed";
  EXPECT_EQ(array->runCounter, 0);

  // The next run, listed under the parent, counts on without a new parent.
  CSimResParent* next = Results(3, 7);
  parent->AddChild(next);
  next->m_seriesRunIndex = 1;
  // The graph is already bound to the index parent, so a second call must reuse it. Another parent
  // here would nest the series one level deeper with each run.
  project->PrepareSweepRunGraph(graph, &analysis);
  EXPECT_EQ(graph->GetResultsDoc(), parent);
  EXPECT_EQ(simIF->runIndexSlots[2], 2);
  EXPECT_EQ(array->runCounter, 1);
  EXPECT_EQ(simIF->sweepRunCount, 2);
}

TEST_F(SweepRunGraphTest, TheShownSeriesTakeTheFirstRunsSuffix) {
  SeriesWindow window;
  // Entering the key creates the series, and only this one exists. Both plots have the same window
  // and run number 2, so being drawn is the only difference between them: V(out) becomes run 0 and
  // V(in) stays at 2.
  window.series["v(out)"];
  graph->plots[0]->SetGraph(&window);
  Plot(*graph, "V(in)")->SetGraph(&window);  // not drawn
  graph->plots[1]->SetRunNumber(2);
  graph->plots[0]->SetRunNumber(2);
  project->PrepareSweepRunGraph(graph, &analysis);
  EXPECT_EQ(graph->seriesTitles, std::vector<std::string>{"V(out)[0]"});
  EXPECT_EQ(graph->plots[0]->runNumber, 0);
  EXPECT_EQ(graph->plots[1]->runNumber, 2);
}

TEST_F(SweepRunGraphTest, AnAnalysisWithoutARunIndexOfItsOwnGetsAPlainIndexParent) {
  // With no run index of its own the analysis still gets an "index" parent listed in the session,
  // but without the sweep container flag, and the graph is not rebound to it.
  simIF->ownIndexCount = 0;
  project->PrepareSweepRunGraph(graph, &analysis);
  CSimResParent* parent = first->m_parent;
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->GetSimResult()->m_name, "index");
  EXPECT_FALSE(parent->GetSimResult()->m_sweepContainer);
  EXPECT_EQ(graph->GetResultsDoc(), first) << "the graph keeps its results document";
  EXPECT_TRUE(session->Contains(parent));
  EXPECT_EQ(graph->m_metaType, 2);
}

TEST_F(SweepRunGraphTest, AGraphWithoutResultsIsLeftAlone) {
  FakePlotGraph* bare = Graph("B", nullptr);
  project->PrepareSweepRunGraph(bare, &analysis);
  EXPECT_EQ(bare->m_metaType, 1);
  EXPECT_FALSE(simIF->sweepGraphRun);
  EXPECT_EQ(analysis.GetSweepArray(), nullptr);
}

TEST_F(SweepRunGraphTest, TheTemplateCopiesItsSettingsWhenItSaysSo) {
  // Renamed so that the recorded call shows the direction: settings go from template to graph
  // here, the reverse of PrepareGraph with a marked template.
  Template(3, 0, 1)->SetTitle("T");
  simIF->templateCopiesSettings = true;
  project->PrepareSweepRunGraph(graph, &analysis);
  EXPECT_EQ(simIF->calls, std::vector<std::string>{"copy T > G"});
}

// ---------------------------------------------------------------- rebinding and marks

TEST_F(ResultsIntoGraphsTest, RebindingIndexSignalsFollowsItsTable) {
  CSimResParent* doc = Results(3, 0);
  CSimulationResult* result = doc->GetSimResult();
  TQVSignal* x = Signal(doc, "time");
  x->SetXAxis(true);
  CSimResParent* otherRun = Results(3, 1);
  // Has the same name as x but belongs to run 1. A plot bound to it must move to the time of its
  // own result, while one bound to the z-axis signal of that same foreign run keeps its binding.
  TQVSignal* otherTime = Signal(otherRun, "time");
  FakePlotGraph* graph = Graph("G", doc);
  struct Row {
    const char* what;
    TQVSignal* index;
    const char* indexName;
    bool xAxis;
    TQVSignal* expected;
    const char* expectedName;
  };
  TQVSignal* marked = Signal(otherRun, "sweep");
  marked->SetZAxis(true);
  const std::vector<Row> rows = {
      {"bound to the result's time", x, "", false, x, "time"},
      {"bound to an index-marked signal", marked, "", false, marked, "sweep"},
      {"bound to another run's time", otherTime, "", false, x, "time"},
      {"none, no name", nullptr, "", false, x, "time"},
      {"an x-axis plot, none, no name", nullptr, "", true, nullptr, ""},
      {"none, a name", nullptr, "time", false, x, "time"},
  };
  std::vector<TQVSignal*> plots;
  for (const Row& r : rows) {
    TQVSignal* p = Plot(*graph, r.what);
    p->SetResult(result);
    // A row with an index signal binds it and one without sets only the name, so the two ways of
    // finding the index, by pointer and by name, are tested apart.
    if (r.index)
      p->SetIndexSignal(r.index);
    else
      p->indexname = r.indexName;
    p->SetXAxis(r.xAxis);
    plots.push_back(p);
  }
  project->RebindIndexSignals(result);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(plots[i]->GetIndexSignal(), rows[i].expected);
    EXPECT_EQ(plots[i]->indexname, rows[i].expectedName);
  }

  // Without an index signal a stale name goes, unless the plot is an axis itself.
  CSimResParent* bare = Results(3, 3);
  FakePlotGraph* other = Graph("O", bare);
  TQVSignal* named = Plot(*other, "v(out)");
  named->SetResult(bare->GetSimResult());
  named->indexname = "time";
  TQVSignal* axis = Plot(*other, "sweep");
  axis->SetResult(bare->GetSimResult());
  axis->indexname = "time";
  axis->SetXAxis(true);
  project->RebindIndexSignals(bare->GetSimResult());
  EXPECT_EQ(named->indexname, "");
  EXPECT_EQ(axis->indexname, "time");
}

TEST_F(ResultsIntoGraphsTest, MarkingForDataTakesThePlotsOfTheRunAndEveryMetaPlot) {
  CSimResParent* doc = Results(3, 0);
  // Fills the six compared slots with 0, 1, 0, 1, 0, 1. Both plots get the same pattern, and
  // otherRun then differs in slot 5 alone, with 4 against 1, so a comparison stopping earlier
  // would mark it too.
  for (int i = 0; i < 6; ++i) doc->m_runIndices[static_cast<std::size_t>(i)] = i % 2;
  FakePlotGraph* graph = Graph("G", doc);
  TQVSignal* ofRun = Plot(*graph, "a");
  TQVSignal* otherRun = Plot(*graph, "b");
  for (int i = 0; i < 6; ++i) {
    ofRun->runIndices[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 2);
    otherRun->runIndices[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 2);
  }
  ofRun->runIndices[7] = 9;  // beyond the six compared
  otherRun->runIndices[5] = 4;
  // The meta plot has no run indices set to match and is marked regardless. It enters metaPlots as
  // a raw pointer, so the list is emptied before its last reference is returned with Release
  // instead of a plain delete.
  auto meta = std::make_unique<TQVSignal>("mean", "mean");
  meta->Retain();
  graph->metaPlots.push_back(meta.get());
  // Clears the flags first, so that a true found afterwards comes from the marking call.
  for (TQVSignal* p : {ofRun, otherRun, meta.get()}) p->SetHasData(false);
  project->MarkRunPlotsForData(doc->GetSimResult());
  EXPECT_TRUE(ofRun->holdsData);
  EXPECT_TRUE(ofRun->GetData()->HasData()) << "the vector is marked too";
  EXPECT_FALSE(otherRun->holdsData);
  EXPECT_TRUE(meta->holdsData);
  graph->metaPlots.clear();
  meta.release()->Release();
}

TEST_F(ResultsIntoGraphsTest, SurfaceGraphsOfTheLastRunAreFinishedOnlyWithTheSurfaceFlag) {
  CRunSession session(nullptr, nullptr, false);
  simIF->lastSession = &session;
  CSimResParent* doc = Results(3, 6);
  session.AddSimResParent(doc);
  FakeNode window("TGraphForm", nullptr);
  // The only graph that meets all conditions: type 6, the surface flag and a window. Each of the
  // other three lacks exactly one of them.
  FakePlotGraph* surface = Graph("S", doc, 6, 2);
  surface->m_surface = true;
  surface->graphForm = &window;
  FakePlotGraph* points = Graph("P", doc, 6, 2);
  points->graphForm = &window;
  FakePlotGraph* noWindow = Graph("N", doc, 6, 2);
  noWindow->m_surface = true;
  FakePlotGraph* cartesian = Graph("C", doc, 0, 2);
  cartesian->m_surface = true;
  cartesian->graphForm = &window;
  project->FinishSurfaceGraphs();
  EXPECT_EQ(surface->surfaceFinishes, 1);
  EXPECT_EQ(points->surfaceFinishes, 0);
  EXPECT_EQ(noWindow->surfaceFinishes, 0);
  EXPECT_EQ(cartesian->surfaceFinishes, 0);
}

TEST_F(ResultsIntoGraphsTest, ADigitalSignalIsAddedOncePerFullTitle) {
  CSimResParent* doc = Results(3, 2);
  auto* digital = doc->m_digitalDoc->AsDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  FakePlotGraph* graph = Graph("G", doc);
  graph->digitalResults = digital;
  FakePlotGraph* otherRun = Graph("O", Results(3, 4));
  // Shares the same digital document, so only its run index, 4 against 2, keeps the trace out. The
  // signal is then added twice to show that the second call finds the existing title.
  otherRun->digitalResults = digital;
  TQVSignal* s = Signal(doc, "q0");
  project->AddDigitalSignalToGraphs(digital, s);
  project->AddDigitalSignalToGraphs(digital, s);
  EXPECT_EQ(graph->digitalTraces, std::vector<std::string>{"q0"});
  EXPECT_TRUE(otherRun->digitalTraces.empty());
}

TEST_F(ResultsIntoGraphsTest, TheGraphsOfTheRunTakeTheResultsDocumentsTitle) {
  CSimResParent* doc = Results(3, 1);
  // The name is changed after the document was made, and the graph's run title must show the new
  // one, so it is read at the time of the call.
  doc->m_name = "Run-Transient";
  FakePlotGraph* ofRun = Graph("G", doc);
  FakePlotGraph* other = Graph("H", Results(3, 2));
  project->SetGraphsRunTitle(doc->GetSimResult());
  EXPECT_EQ(ofRun->runTitle, "Run-Transient");
  EXPECT_EQ(ofRun->GetTitle(), "G") << "its own title stays";
  EXPECT_EQ(other->runTitle, "");
}

}  // namespace
}  // namespace zxtest

// ---------------------------------------------------------------- ownership

namespace zxtest {
namespace {

// The live objects of the results classes.
struct LiveObjects {
  int docs, results, signals, vectors, leaves;
  // Takes a snapshot of the counters. The values are filled in by position, so their order must
  // follow that of the fields above.
  static LiveObjects Now() {
    return {InstanceCounter<CSimResParent>::Live(), InstanceCounter<CSimulationResult>::Live(),
            InstanceCounter<TQVSignal>::Live(), InstanceCounter<CComplexVector>::Live(),
            InstanceCounter<CVirtualExpression>::Live()};
  }
  // Compares field by field, so a leaked signal cannot be balanced by a missing vector, as it
  // could be in a single total.
  bool operator==(const LiveObjects&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when a comparison fails,
// so the message names the kind of object left over.
void PrintTo(const LiveObjects& o, std::ostream* os) {
  *os << "documents " << o.docs << ", results " << o.results << ", signals " << o.signals
      << ", vectors " << o.vectors << ", leaves " << o.leaves;
}

class SeriesOwnershipTest : public ProjectWorld {};

TEST_F(SeriesOwnershipTest, AClosedGraphOfAThreeRunSeriesAndAFreedProjectLeaveNothingAlive) {
  // Counts are compared as a difference from this moment, because the fixture may already hold
  // objects. The block that follows ends before the second snapshot, so its locals are gone by
  // then.
  const LiveObjects before = LiveObjects::Now();
  {
    CCircuitProject* project = NewProject("P");
    FakeSimIF* simIF = simIFs.back();
    auto session = std::make_unique<CRunSession>(nullptr, nullptr, false);
    simIF->lastSession = session.get();
    SweptAnalysis analysis;
    analysis.m_outputs.addToExisting = true;
    project->m_currentAnalysis = &analysis;
    // The template's shown v(out) is the model of every run's plot.
    auto graphTemplate = std::make_unique<FakePlotGraph>("template", 3, 0, 0, 2);
    // Meta type 2 is the key the graph has once it is a series, so this template supplies the
    // model for the later runs. The list holds a raw pointer, and the unique_ptr stays the owner.
    simIF->templates.push_back(graphTemplate.get());
    {
      auto* model = new TQVSignal("v(out)", "v(out)");
      model->Retain();
      graphTemplate->AddPlot(model, "v(out)", false);
      model->Release();
    }

    // A run's results document, its time and v(out) of n points (the document holds them).
    auto fill = [](CSimResParent& doc, int run) {
      CSimulationResult* result = doc.GetSimResult();
      for (const char* name : {"time", "v(out)"}) {
        auto* s = new TQVSignal(name, name);
        // The result takes over this one reference in AddSignal. The helper keeps none, so the
        // signal's lifetime ends with its result unless someone else retained it.
        s->Retain();
        // Each run has values of its own: run 2 gives 2.0, 2.1, 2.2 and 2.3.
        for (int i = 0; i < 4; ++i) s->SetRealAt(run + i * 0.1, i);
        s->SetData(s->GetData());  // its expression leaf over the vector
        if (std::string_view(name) == "time") s->SetXAxis(true);
        s->runIndices[0] = static_cast<std::int16_t>(run);
        result->AddSignal(s);
      }
      return result;
    };

    // The first run: a single-run graph of its results document.
    auto* first = new CSimResParent(3, 0, 0, nullptr, nullptr);
    // The test's own reference, given back after the graph is deleted. The later runs get none, so
    // they live through their parent alone.
    first->Retain();
    session->AddSimResParent(first);
    CSimulationResult* firstResult = fill(*first, 0);
    auto* graph = new FakePlotGraph("G", 3, 0, 0, 1);
    graph->BindResultsDoc(first);
    project->AddGraphDoc(graph);
    for (int i = 0; i < firstResult->GetSignalCount(); ++i)
      project->RefreshSignalInGraphs(firstResult, firstResult->GetSignalAt(i), false);
    // Two signals were refreshed, but "time" is an x axis and does not become a plot, so v(out) is
    // the only one.
    ASSERT_EQ(graph->plots.size(), 1u);

    // Two more runs added to it: the graph becomes the series' under an "index" parent.
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      // Both rounds ask for meta type 1. The first finds the single-run graph and turns it into
      // the series' graph; the second finds no single-run graph any more and continues with the
      // same one under the same parent.
      project->PrepareGraph(3, 0, 1);
      CSimResParent* parent = graph->GetResultsDoc();
      ASSERT_NE(parent, first);
      ASSERT_NE(parent, nullptr);
      auto* child = new CSimResParent(3, 0, 0, nullptr, nullptr);
      child->m_runIndices[0] = run;
      parent->AddChild(child);  // the parent's reference
      child->m_seriesRunIndex = static_cast<std::int16_t>(run);
      CSimulationResult* result = fill(*child, run);
      simIF->seriesRunNumber = run;
      for (int i = 0; i < result->GetSignalCount(); ++i)
        project->RefreshSeriesSignalInGraphs(result, result->GetSignalAt(i), false);
    }
    ASSERT_EQ(graph->plots.size(), 3u);
    for (std::size_t run = 0; run < 3; ++run) {
      TQVSignal* plot = graph->plots[run];
      ASSERT_NE(plot->GetResult(), nullptr);
      TQVSignal* signal = plot->GetResult()->FindSignal("v(out)");
      ASSERT_NE(signal, nullptr);
      // Run 0 was plotted before the graph became a series and runs 1 and 2 after it. The plots
      // must share their signals' vectors in both cases, so moving the first run under a parent
      // must not copy its data.
      EXPECT_EQ(plot->GetData(), signal->GetData()) << "run " << run << " shares its vector";
      EXPECT_EQ(plot->GetExpression(), signal->GetExpression());
    }

    // The graph closes, the test lets go of its references, the project is freed.
    delete graph;
    // The raw pointers held by the project and the interface are cleared before their targets go:
    // the analysis and template first, then the sweep parent and the session. The session is freed
    // after that, and the project leaves the workspace before it is deleted.
    first->Release();
    project->m_currentAnalysis = nullptr;
    simIF->templates.clear();
    graphTemplate.reset();
    simIF->sweepParent = nullptr;
    simIF->lastSession = nullptr;
    session.reset();
    workspace->RemoveProject(project);
    DeleteElement(project);
  }
  // Any reference that the graph, the index parent, the session or the project failed to return
  // shows up here as a higher count.
  EXPECT_EQ(LiveObjects::Now(), before);
}

}  // namespace
}  // namespace zxtest
