// The host's handlers of the schematic control's events, fired by a scripted control hosted
// in a schematic form of the program's own main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "SchematicEvents.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/Queue.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeSession.h"

namespace zxtest {
namespace {

namespace sd = common::skemora_dispatch;
using platform::automation::Guid;
using platform::automation::ScriptedControl;
using platform::automation::ScriptedControlFactory;
using platform::testing::Messages;
using V = platform::automation::Variant;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::TSchematicForm;

// Ties the forms to the scripted control: SetUp registers a ScriptedControlFactory under this id,
// and the forms built here ask for the same id. Control() then finds a ScriptedControl inside the
// form, and a test drives the host by firing an event id on it. The handlers' effects are read
// back from the program's state, the recorded jobs, the messages and the calls made on the
// control. A form built with another id could not be driven this way.
constexpr Guid kEventsClass = Guid::Of("{9D3A6F21-4C7E-4B58-A0E2-6F1B83C5D947}");

// One recorded call: kind says which job ran, a and b hold its texts and stay empty where a job
// has fewer. The defaulted equality lets a test compare whole vectors, so the number and order of
// calls count as well as their contents.
struct Job {
  std::string kind, a, b;
  bool operator==(const Job&) const = default;
};

// Takes the place of the program's jobs while a test runs. The names come in as string views and
// are copied into strings, because the rows are compared after the event has returned. The form
// and project are not kept, so a row does not tell which form raised it.
class RecordingJobs : public zantrax::shell::SchematicJobs {
 public:
  void RecordNodesJob(TSchematicForm*, CCircuitProject*) override {
    jobs.push_back({"nodes", "", ""});
  }
  void RecordPartsJob(TSchematicForm*, CCircuitProject*, std::string_view part) override {
    jobs.push_back({"parts", std::string(part), ""});
  }
  void RecordPartRenameJob(TSchematicForm*, CCircuitProject*, std::string_view o,
                           std::string_view n) override {
    jobs.push_back({"part-rename", std::string(o), std::string(n)});
  }
  void RecordNodeRenameJob(TSchematicForm*, CCircuitProject*, std::string_view o,
                           std::string_view n) override {
    jobs.push_back({"node-rename", std::string(o), std::string(n)});
  }
  std::vector<Job> jobs;
};

// Holds what the event tests share: the recorder, the control factory and the forms. The handlers
// reach the recorder through a global set with SetSchematicJobs, so that global must not outlast
// the fixture.
class SchematicEventsTest : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    // The factory has to stand before a test builds its first form, since the form's control is
    // made from kEventsClass.
    scripted = std::make_unique<ScriptedControlFactory>(kEventsClass, sd::DeclaredSignatures());
    zantrax::shell::SetSchematicJobs(&jobs);
  }
  void TearDown() override {
    // Undone in reverse: the jobs pointer is dropped first because it points at a member, then the
    // forms go while their factory still exists, and the program itself is torn down last.
    zantrax::shell::SetSchematicJobs(nullptr);
    forms.clear();
    scripted.reset();
    RealProgram::TearDown();
  }
  // Builds a form on a fresh document of the active project. The document does not go in through
  // the constructor but through m_docForNewForm, so that must be set just before the form is made.
  // The returned pointer belongs to forms and holds until TearDown.
  TSchematicForm* EventsForm(const std::string& title = "Ev") {
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    workspace().GetActiveProject()->AddSchematic(doc);
    app().m_docForNewForm = doc;
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kEventsClass));
    return forms.back().get();
  }
  // Holds for forms built with kEventsClass while the factory is registered; for another form the
  // cast yields null and there is nothing to refer to.
  ScriptedControl& Control(TSchematicForm* f) {
    return *dynamic_cast<ScriptedControl*>(f->m_ctl.control());
  }
  // Makes the form the active form of the active project's window.
  void MakeActive(TSchematicForm* f) {
    auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
    ASSERT_NE(window, nullptr);
    // The handlers go from the active project to its window and then to that window's active form,
    // so the window changed below must be the active project's own. A failed ASSERT here ends this
    // helper, not the calling test.
    ASSERT_EQ(workspace().GetActiveProject()->GetProjectForm(),
              static_cast<zantrax::CWindow*>(window));
    window->m_activeForm = f;
  }

  RecordingJobs jobs;
  std::unique_ptr<ScriptedControlFactory> scripted;
  // Held by pointer so that forms handed out earlier keep their address when the vector grows.
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

TEST_F(SchematicEventsTest, TheBoundEventsAreDeclaredOnesWithTheirOwnNamesAndTheRestReachNothing) {
  // Collects the bound ids so the table can be checked both ways: here that a binding names a
  // declared event, further down that a declared and fired event has a binding.
  std::set<platform::automation::DispId> bound;
  for (const auto& b : zantrax::shell::SchematicEventBindings()) {
    const sd::EventRow* row = sd::FindEvent(b.id);
    ASSERT_NE(row, nullptr) << b.id;
    EXPECT_TRUE(row->declared) << b.id;
    // The handler's name is the control member's name followed by the event's own, so a binding
    // given the wrong id shows up here as a name that does not match.
    EXPECT_EQ(b.handler, "m_ctl" + std::string(row->name)) << b.id;
    bound.insert(b.id);
  }
  for (int id : {38, 39, 85, 89, 97}) EXPECT_EQ(bound.count(id), 0u) << id;
  for (int id : {37, 40, 41, 42, 44, 45, 48, 49, 50, 52, 53,  54,  56,  57,  58,  59,
                 63, 64, 66, 67, 68, 70, 72, 73, 74, 77, 80,  81,  83,  84,  86,  87,
                 88, 90, 91, 92, 93, 94, 95, 96, 98, 99, 101, 102, 103, 104, 105, 106})
    EXPECT_EQ(bound.count(id), 1u) << id;
  // Every event the control raises toward its host, other than the five left unbound and the
  // two the host gives no behaviour (55, raised only by a method the host never calls; 100).
  const std::set<int> unbound{38, 39, 85, 89, 97, 55, 100};
  // Walks the control's own event table, so an event added there without a binding fails even
  // though neither id list above mentions it.
  for (const sd::EventRow& row : sd::EventTable())
    if (row.fired && row.declared && !unbound.count(row.id)) {
      EXPECT_EQ(bound.count(row.id), 1u) << row.id << " " << row.name;
    }
}

TEST_F(SchematicEventsTest, EventsBoundWithNoActionAndUnboundOnesChangeNothing) {
  TSchematicForm* f = EventsForm();
  MakeActive(f);
  const int projects = workspace().GetProjectCount();
  const std::string title(f->Document()->GetTitle());
  Messages().Clear();
  // The first nine ids are bound to handlers that do nothing, the last five have no binding at
  // all; both kinds must leave the same lack of traces.
  for (int id : {41, 45, 48, 50, 54, 63, 70, 80, 81, 38, 39, 85, 89, 97}) {
    const sd::EventRow* row = sd::FindEvent(id);
    ASSERT_NE(row, nullptr) << id;
    std::vector<V> args;
    // Builds one argument for each declared parameter, so the event arrives with its full count:
    // \"X1\" for a text, a 16-bit 1 for other types.
    for (const sd::Param& p : row->params())
      args.push_back(p.type == platform::automation::VarType::Text ? V(std::string("X1"))
                                                                   : V(std::int16_t(1)));
    Control(f).Fire(id, args);
  }
  EXPECT_EQ(workspace().GetProjectCount(), projects);
  EXPECT_EQ(std::string(f->Document()->GetTitle()), title);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(jobs.jobs.empty());
}

TEST_F(SchematicEventsTest, IsRunInSessionAnswersOnlyForTheActiveFormOfTheActiveProject) {
  TSchematicForm* other = EventsForm("Other");
  TSchematicForm* active = EventsForm("Active");
  MakeActive(active);
  app().SetSimulating(true);
  // Fire returns the arguments as the handler left them. The 7 is neither of the possible answers,
  // so getting it back shows that the handler did not write to the argument, while 1 and 0 below
  // are real answers for the active form.
  EXPECT_EQ(Control(other).Fire(37, {V(std::int16_t(7))})[0].i2(), 7);
  EXPECT_EQ(Control(active).Fire(37, {V(std::int16_t(7))})[0].i2(), 1);
  app().SetSimulating(false);
  EXPECT_EQ(Control(active).Fire(37, {V(std::int16_t(7))})[0].i2(), 0);
}

TEST_F(SchematicEventsTest, CreateProjectMakesAUniqueNewProjectUnlessOneIsBeingOpened) {
  // A schematic of no project yet, as one read from its own file.
  app().m_docForNewForm = nullptr;
  forms.push_back(std::make_unique<TSchematicForm>(nullptr, kEventsClass));
  TSchematicForm* f = forms.back().get();
  ASSERT_EQ(f->Document()->GetProject(), nullptr);
  // The 5 passed in shows that the answer is written and not just left: with no project being
  // opened it comes back as 0.
  EXPECT_EQ(Control(f).Fire(77, {V(std::int16_t(5))})[0].i2(), 0);

  const int before = workspace().GetProjectCount();
  Control(f).Fire(53);
  ASSERT_EQ(workspace().GetProjectCount(), before + 1);
  CCircuitProject* first = workspace().GetActiveProject();
  EXPECT_EQ(std::string(first->GetTitle()), "new project");
  // The new project stays marked as being opened, and this mark is what makes event 77 answer 1
  // and the next event 53 do nothing.
  EXPECT_EQ(app().m_openingProject, first);
  EXPECT_EQ(Control(f).Fire(77, {V(std::int16_t(0))})[0].i2(), 1);

  // While it is being opened nothing more is made.
  Control(f).Fire(53);
  EXPECT_EQ(workspace().GetProjectCount(), before + 1);

  // Nothing in the test finishes the opening, so the mark is cleared by hand. Left set, it would
  // stop event 53 by itself and the curve tracer check below would prove nothing.
  app().m_openingProject = nullptr;
  // Nor while the curve tracer has a test project open.
  CCircuitProject test;
  app().m_curveTracerProject = &test;
  Control(f).Fire(53);
  EXPECT_EQ(workspace().GetProjectCount(), before + 1);
  // Cleared before the next event, which must succeed, and before the local project it points at
  // goes out of scope.
  app().m_curveTracerProject = nullptr;
  Control(f).Fire(53);
  ASSERT_EQ(workspace().GetProjectCount(), before + 2);
  // The first project still holds the plain title, so the second gets a suffix: \"new project\" is
  // taken and \"new project_1\" is free.
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "new project_1");
  EXPECT_EQ(app().m_openingProject, workspace().GetActiveProject());
  app().m_openingProject = nullptr;

  // A schematic of a project asks for none.
  TSchematicForm* inProject = EventsForm();
  // Both other guards have been cleared by now, so it is the document's own project that keeps the
  // count at two above the start.
  Control(inProject).Fire(53);
  EXPECT_EQ(workspace().GetProjectCount(), before + 2);
}

TEST_F(SchematicEventsTest, NameEventsRecordTheirJobsOnlyForRealChanges) {
  TSchematicForm* f = EventsForm();
  struct Case {
    int id;
    std::vector<V> args;
    std::vector<Job> expected;
  };
  // A change of letter case alone, R1 to r1, is no rename, and neither is a node name that was
  // empty before. For event 87 the second text, the kind of part, does not reach the job: only C3
  // is recorded.
  const std::vector<Case> cases{
      {94, {V("R1"), V("r1")}, {}},
      {94, {V("R1"), V("R2")}, {{"part-rename", "R1", "R2"}}},
      {98, {V(""), V("x")}, {}},
      {98, {V("1"), V("out")}, {{"node-rename", "1", "out"}}},
      {86, {}, {{"nodes", "", ""}}},
      {87, {V("C3"), V("Capacitor")}, {{"parts", "C3", ""}}},
      // A removal records through UpdateForRemovedPart, which this double leaves alone.
      {88, {V("C3")}, {}},
      {106, {V("P1"), V("P2")}, {{"part-rename", "P1", "P2"}}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a job left by the case before cannot satisfy or spoil the
    // comparison.
    jobs.jobs.clear();
    Control(f).Fire(c.id, c.args);
    EXPECT_EQ(jobs.jobs, c.expected) << c.id;
  }
}

TEST_F(SchematicEventsTest, ANewSchematicTitleNeedsText) {
  TSchematicForm* f = EventsForm("Before");
  // An empty title is ignored and the document keeps \"Before\"; the second event shows that the
  // same path does work when given text.
  Control(f).Fire(103, {V("")});
  EXPECT_EQ(std::string(f->Document()->GetTitle()), "Before");
  Control(f).Fire(103, {V("Amp")});
  EXPECT_EQ(std::string(f->Document()->GetTitle()), "Amp");
}

TEST_F(SchematicEventsTest, AnimationPropertiesShowTheirMessages) {
  TSchematicForm* f = EventsForm();
  Messages().Clear();
  Control(f).Fire(90, {V("1")});
  Control(f).Fire(91, {V("R1"), V("1")});
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Set Node Animation", "Set Branch Animation"}));
}

TEST_F(SchematicEventsTest, RunOpAnalWithoutAProjectIsAFailedCheckAndRunsNothing) {
  app().m_docForNewForm = nullptr;
  forms.push_back(std::make_unique<TSchematicForm>(nullptr, kEventsClass));
  TSchematicForm* f = forms.back().get();
  // Must be in place before the event fires, since it counts the failed checks raised during its
  // lifetime.
  platform::testing::ExpectAssertions checks;
  Control(f).Fire(42);
  EXPECT_EQ(checks.count(), 1);
  // Guards the index below: with no recorded expression there would be no first element to read.
  ASSERT_FALSE(checks.expressions().empty());
  EXPECT_EQ(checks.expressions()[0], "project");
}

TEST_F(SchematicEventsTest, SymbolTextFromTheEditorGoesInPiecesOfTenThousandThenIsApplied) {
  TSchematicForm* f = EventsForm("Sym");
  const std::string project(workspace().GetActiveProject()->GetTitle());
  // 25000 characters split as 10000, 10000 and 5000, which covers two full pieces and a shorter
  // last one.
  std::string text(25000, 'x');
  // The one different character sits at index 10000, the first place of the second piece. A piece
  // swapped, repeated or cut one character off would move it and fail the comparison of the joined
  // text.
  text[10000] = 'y';
  for (bool global : {true, false}) {
    Control(f).ClearCalls();
    zantrax::shell::SetSymbolTextFromEditor(text, project, "Sym", true, global);
    const auto pieces = Control(f).CallsOf(*f->m_ctl.control()->IdOfName("AppendSymbolEdifText"));
    ASSERT_EQ(pieces.size(), 3u);
    // The second number goes with the piece: 1 on the first, 0 on those that follow. It tells the
    // first piece of a text from its continuations.
    const std::vector<std::pair<std::size_t, int>> expected{{10000, 1}, {10000, 0}, {5000, 0}};
    std::string joined;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(pieces[i].args[0].text().size(), expected[i].first);
      EXPECT_EQ(pieces[i].args[1].i2(), expected[i].second);
      joined += pieces[i].args[0].text();
    }
    EXPECT_EQ(joined, text);
    // The call that applies the text must come after the last piece, so it is looked for at the
    // very end of the recorded calls.
    const auto& last = Control(f).calls().back();
    EXPECT_EQ(last.name, global ? "SetEdifTextForSymbolGlobal" : "SetEdifTextForSymbolInstance");
    // This is the fourth argument given to SetSymbolTextFromEditor. It stays 1 in both rounds
    // although global changes, so the two flags are not mixed up.
    EXPECT_EQ(last.args[0].i2(), 1);
  }
  // An unknown schematic or project gets nothing.
  Control(f).ClearCalls();
  // The form is looked up by project title and schematic title together; one of them being right
  // is not enough.
  zantrax::shell::SetSymbolTextFromEditor(text, project, "Nope", true, true);
  zantrax::shell::SetSymbolTextFromEditor(text, "Nope", "Sym", true, true);
  EXPECT_TRUE(Control(f).calls().empty());
}

TEST_F(SchematicEventsTest, AProbeWithoutTextAlertsAndACurrentProbeSwitchesOnTheExtraSignals) {
  TSchematicForm* f = EventsForm();
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project->GetProjectSimIF(), nullptr);
  const auto probeText = *f->m_ctl.control()->IdOfName("GetProbeText");

  Control(f).Answer(probeText, V(std::string("")));
  Messages().Clear();
  // Set to false first, so the check after the alert shows that a probe without text stops before
  // the extra signals are considered, even though the event's own text is a current.
  app().m_generateWideData = false;
  Control(f).Fire(105, {V("P1"), V(std::int16_t(0)), V(std::int16_t(0)), V("i(r1)")});
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Probe is not hooked up correctly.\nCurrent Probes must be placed directly on a part "
            "pin.\nVoltage Probes must be placed on a net.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_FALSE(app().m_generateWideData);

  Control(f).Answer(probeText, V(std::string("v(1)")));
  // A current is recognised by \"i(\" in either letter case, with or without a leading minus. The
  // bare \"i\" and \"-\" are shorter than that pattern and must be taken as no current.
  for (auto [signal, extra] :
       {std::pair{"i(r1)", true}, std::pair{"-i(r1)", true}, std::pair{"I(R1)", true},
        std::pair{"v(1)", false}, std::pair{"i", false}, std::pair{"-", false}}) {
    app().m_generateWideData = false;
    // The setting lives in two places, the program and the project's engine outputs, as a bool and
    // as a number. Both are reset for each signal so that a true from an earlier round cannot
    // carry over.
    project->GetProjectSimIF()->EngineOutputs().generateWideData = 0;
    Control(f).Fire(105, {V("P1"), V(std::int16_t(0)), V(std::int16_t(0)), V(signal)});
    EXPECT_EQ(app().m_generateWideData, extra) << signal;
    EXPECT_EQ(project->GetProjectSimIF()->EngineOutputs().generateWideData, extra ? 1 : 0)
        << signal;
  }
}

// A graph document as the probe handlers see it: its named signals with their expressions,
// and its node and pin plots with whether they are shown.
class FakeGraph final : public zantrax::shell::ProbeGraph {
 public:
  // An empty result means the graph has no signal of that name. The handler uses the difference to
  // choose between adding a plot, updating it and replacing it.
  std::optional<std::string> SignalExpression(std::string_view name) override {
    auto it = signals.find(Key(name));
    if (it == signals.end()) return std::nullopt;
    return it->second;
  }
  void DeleteSignal(std::string_view name) override {
    signals.erase(Key(name));
    log.push_back("delete " + std::string(name));
  }
  void UpdateSignalExpression(std::string_view name, std::string_view e) override {
    signals[Key(name)] = std::string(e);
    log.push_back("update " + std::string(name));
  }
  // Logs the attempt before deciding, so a refused plot is in the log too. Only an expression
  // listed in inResults, spelled exactly the same, is accepted; the false returned otherwise is
  // what leads to the \"not found\" alert.
  bool AddSignalPlot(std::string_view name, std::string_view e) override {
    log.push_back("add " + std::string(name) + " " + std::string(e));
    if (!inResults.count(std::string(e))) return false;
    signals[Key(name)] = std::string(e);
    return true;
  }
  void MarkProbeSignal(std::string_view name) override {
    log.push_back("probe " + std::string(name));
  }
  // Moves the map entry to its new key and keeps its expression: {p1: v(3)} renamed from P1 to P2
  // becomes {p2: v(3)}. The old name must be present, because an empty node handle has no key to
  // set.
  void RenameSignal(std::string_view o, std::string_view n) override {
    auto node = signals.extract(Key(o));
    node.key() = Key(n);
    signals.insert(std::move(node));
    log.push_back("rename " + std::string(o) + " " + std::string(n));
  }
  void RemoveSourcePlots(std::string_view name) override {
    log.push_back("remove source " + std::string(name));
  }
  void RefreshWindow() override { log.push_back("refresh"); }
  // Tells apart a plot that is missing, hidden or shown. Unlike signals, plots are keyed by the
  // expression as given, so letter case matters here.
  PlotState FindPlot(std::string_view e) override {
    auto it = plots.find(std::string(e));
    if (it == plots.end()) return PlotState::None;
    return it->second ? PlotState::Shown : PlotState::Hidden;
  }
  void ShowPlot(std::string_view e) override { plots[std::string(e)] = true; }
  bool AddPlot(std::string_view e) override {
    // Counts calls, not entries: adding the same expression twice leaves one entry in the map but
    // raises the count to 2, which is how a repeated plot is noticed.
    ++plotsAdded;
    plots[std::string(e)] = true;
    return true;
  }
  void RefreshPlots() override {}

  static std::string Key(std::string_view name) { return platform::AsciiLower(name); }
  std::map<std::string, std::string> signals;  // lower-cased name -> expression
  std::set<std::string> inResults;
  std::map<std::string, bool> plots;
  int plotsAdded = 0;
  std::vector<std::string> log;
};

// Answers the handlers' requests from plain fields a test fills in, and writes down what they
// asked for. The graphs are borrowed pointers and must outlive the events fired; with probe left
// null the project has no probe graph.
class FakeServices final : public zantrax::shell::SchematicEventServices {
 public:
  zantrax::shell::ProbeGraph* ProbeGraphOf(CCircuitProject&) override { return probe; }
  std::vector<zantrax::shell::ProbeGraph*> AnalysisGraphsOf(CCircuitProject&) override {
    return analysis;
  }
  std::vector<zantrax::shell::ProbeGraph*> GraphsOf(CCircuitProject&) override { return all; }
  bool HasWaitingInstrument(CCircuitProject&) override { return waiting; }
  void GiveNodeToInstrument(CCircuitProject&, std::string_view node) override {
    log.push_back("node " + std::string(node));
  }
  void GivePinToInstrument(CCircuitProject&, std::string_view part, std::string_view pin) override {
    log.push_back("pin " + std::string(part) + " " + std::string(pin));
  }
  void UpdateInstruments(CCircuitProject&) override { log.push_back("update"); }
  std::string PinCurrentVector(CCircuitProject&, std::string_view part,
                               std::string_view pin) override {
    // Gives the name a pin's current is plotted under: part R1 and pin 1 make \"i(R1:1)\".
    return "i(" + std::string(part) + ":" + std::string(pin) + ")";
  }
  bool SetPartInstrumentProperty(CCircuitProject&, std::string_view part, std::string_view prop,
                                 int value) override {
    log.push_back("property " + std::string(part) + " " + std::string(prop) + " " +
                  std::to_string(value));
    return true;
  }
  void ShowProjectInstruments(CCircuitProject& project, bool show) override {
    shown[&project] = show;
  }
  std::vector<std::string> ParameterRows() override { return rows; }
  void SelectParameterRow(int row) override { selected.push_back(row); }
  void SetParameterName(std::string_view text) override { paramName = text; }
  std::optional<std::string> RunPassivePartForm(const ModelRequest& r) override {
    // Both model forms write to the same list and give the same answer, so a test tells requests
    // apart by their contents. An empty accept stands for a cancelled form.
    requests.push_back(r);
    return accept;
  }
  std::optional<std::string> RunCurveTracer(const ModelRequest& r) override {
    requests.push_back(r);
    return accept;
  }

  zantrax::shell::ProbeGraph* probe = nullptr;
  std::vector<zantrax::shell::ProbeGraph*> analysis, all;
  bool waiting = false;
  std::vector<std::string> log;
  std::map<CCircuitProject*, bool> shown;
  std::vector<std::string> rows;
  std::vector<int> selected;
  std::string paramName;
  std::vector<ModelRequest> requests;
  std::optional<std::string> accept;
};

class SchematicEventOps : public SchematicEventsTest {
 protected:
  void SetUp() override {
    SchematicEventsTest::SetUp();
    // Installed after the base has set up and removed before it tears down, since the services are
    // a member of this fixture and the program keeps only a pointer to them.
    zantrax::shell::SetSchematicEventServices(&services);
  }
  void TearDown() override {
    zantrax::shell::SetSchematicEventServices(nullptr);
    SchematicEventsTest::TearDown();
  }
  platform::automation::DispId Method(TSchematicForm* f, const char* name) {
    // The name must be one the control declares; the id is taken from the lookup without a check.
    return *f->m_ctl.control()->IdOfName(name);
  }
  FakeServices services;
};

TEST_F(SchematicEventOps, AProbeWithoutTextChangesNoGraph) {
  TSchematicForm* f = EventsForm();
  FakeGraph graph;
  services.probe = &graph;
  // The same graph is offered on both routes, as the probe graph and as an analysis graph, so a
  // change made through either would appear in its log.
  services.analysis = {&graph};
  Control(f).Answer(Method(f, "GetProbeText"), V(std::string("")));
  Control(f).Fire(105, {V("P1"), V("V"), V("f"), V("v(1)")});
  EXPECT_TRUE(graph.log.empty());
}

TEST_F(SchematicEventOps, AProbePlotTheGraphCannotFindSaysWhy) {
  TSchematicForm* f = EventsForm();
  FakeGraph graph;
  services.probe = &graph;
  struct Case {
    const char* text;
    const char* message;
  };
  // The graph's inResults is empty, so all four plots are refused. The currents of r1 and C2 get
  // the AC text, in either letter case; the voltage and the current of q1 get the general one.
  for (const Case& c : {Case{"i(r1)", zantrax::shell::kSignalNotFoundAC},
                        Case{"I(C2)", zantrax::shell::kSignalNotFoundAC},
                        Case{"v(1)", zantrax::shell::kSignalNotFound},
                        Case{"i(q1)", zantrax::shell::kSignalNotFound}}) {
    Control(f).Answer(Method(f, "GetProbeText"), V(std::string(c.text)));
    Messages().Clear();
    Control(f).Fire(105, {V("P1"), V("V"), V("f"), V(c.text)});
    ASSERT_EQ(Messages().messages.size(), 1u) << c.text;
    EXPECT_EQ(Messages().Last().text, c.message) << c.text;
    EXPECT_EQ(Messages().Last().caption, "Alert");
  }
  // Found: plotted, marked as a probe signal, no message; a changed text replaces the plot.
  graph.inResults = {"v(1)", "v(2)"};
  // The four refused plots above were logged as attempts and would otherwise stand in front of the
  // expected rows.
  graph.log.clear();
  Messages().Clear();
  Control(f).Answer(Method(f, "GetProbeText"), V(std::string("v(1)")));
  Control(f).Fire(105, {V("P1"), V("V"), V("f"), V("v(1)")});
  Control(f).Fire(105, {V("P1"), V("V"), V("f"), V("v(1)")});
  Control(f).Answer(Method(f, "GetProbeText"), V(std::string("v(2)")));
  Control(f).Fire(105, {V("P1"), V("V"), V("f"), V("v(2)")});
  EXPECT_TRUE(Messages().messages.empty());
  // Traced: the first event finds no P1 and adds it, the second finds the same expression and
  // updates it, and the third finds v(1) where v(2) is wanted, so it deletes and adds anew. Each
  // of the three ends by marking the probe.
  EXPECT_EQ(graph.log, (std::vector<std::string>{"add P1 v(1)", "probe P1", "update P1", "probe P1",
                                                 "delete P1", "add P1 v(2)", "probe P1"}));
  EXPECT_EQ(graph.signals, (std::map<std::string, std::string>{{"p1", "v(2)"}}));
}

TEST_F(SchematicEventOps, RenamingAndRemovingAProbeFollowItsPlots) {
  TSchematicForm* f = EventsForm();
  FakeGraph same, other;
  same.signals = {{"p1", "v(3)"}};
  other.signals = {{"p1", "v(9)"}};
  services.all = {&same, &other};
  // The control says V(3) while the graph holds v(3), so the match must ignore letter case. The
  // other graph also has a p1, but with v(9), and must keep its name.
  Control(f).Answer(Method(f, "GetProbeText"), V(std::string("V(3)")));
  Control(f).Fire(106, {V("P1"), V("P2")});
  EXPECT_EQ(same.signals, (std::map<std::string, std::string>{{"p2", "v(3)"}}));
  EXPECT_EQ(other.signals, (std::map<std::string, std::string>{{"p1", "v(9)"}}));
  EXPECT_EQ(jobs.jobs, (std::vector<Job>{{"part-rename", "P1", "P2"}}));

  // Removed: the matching signal goes, the other graph loses the plots of that source.
  same.log.clear();
  Control(f).Fire(104, {V("P2")});
  other.log.clear();
  // The other graph's p1 holds v(9), not the probe's v(3), so the signal itself stays and only the
  // plots of source P1 are asked to go.
  Control(f).Fire(104, {V("P1")});
  EXPECT_TRUE(same.signals.empty());
  EXPECT_EQ(other.log, (std::vector<std::string>{"remove source P1"}));
  EXPECT_EQ(other.signals.size(), 1u);
}

TEST_F(SchematicEventOps, AProbedNodeIsPlottedOnceAndAHiddenOneShownAgain) {
  TSchematicForm* f = EventsForm();
  FakeGraph graph;
  services.probe = &graph;
  Control(f).Fire(72, {V("2")});
  Control(f).Fire(72, {V("2")});
  EXPECT_EQ(graph.plotsAdded, 1);
  EXPECT_EQ(graph.plots, (std::map<std::string, bool>{{"v(2)", true}}));
  // Hidden by hand, as a user might do. The next probe of node 2 must find the plot and show it
  // again, so the count of added plots stays at 1.
  graph.plots["v(2)"] = false;
  Control(f).Fire(72, {V("2")});
  EXPECT_EQ(graph.plotsAdded, 1);
  EXPECT_TRUE(graph.plots["v(2)"]);

  // A click on no node names none: nothing is plotted, the instruments are updated.
  Control(f).Fire(72, {V("")});
  EXPECT_EQ(graph.plotsAdded, 1);
  EXPECT_EQ(services.log, (std::vector<std::string>{"update"}));
  services.log.clear();

  // A pin's current goes by the ammeter's vector name.
  Control(f).Fire(73, {V("R1"), V("1")});
  EXPECT_TRUE(graph.plots.count("i(R1:1)"));

  // A waiting instrument takes the node or pin instead; an empty node updates them all.
  services.waiting = true;
  Control(f).Fire(72, {V("3")});
  Control(f).Fire(72, {V("")});
  Control(f).Fire(73, {V("R1"), V("2")});
  EXPECT_EQ(services.log, (std::vector<std::string>{"node 3", "update", "pin R1 2"}));
  // Still 2, one for node 2 and one for pin R1:1: none of the three events sent to a waiting
  // instrument added a plot.
  EXPECT_EQ(graph.plotsAdded, 2);
}

TEST_F(SchematicEventOps, ChangeParamIntReachesTheInstrumentOfASwitchSubcircuitOnly) {
  TSchematicForm* f = EventsForm();
  struct Case {
    int type;
    const char* model;
    bool reached;
  };
  for (const Case& c :
       {Case{57, "SPST_Switch", true}, Case{57, "opamp", false}, Case{1, "Switch", false}}) {
    services.log.clear();
    Control(f).Answer(Method(f, "GetPartType"), V(std::int16_t(c.type)));
    Control(f).Answer(Method(f, "GetModelName"), V(std::string(c.model)));
    Control(f).Fire(93, {V("S1"), V("state"), V(std::int16_t(1))});
    EXPECT_EQ(services.log.size(), c.reached ? 1u : 0u) << c.type << c.model;
    if (c.reached) {
      EXPECT_EQ(services.log[0], "property S1 state 1");
    }
  }
}

TEST_F(SchematicEventOps, SetActivePartSelectsOnlyThatPartsRows) {
  TSchematicForm* f = EventsForm();
  // R12 begins with the same letters as R1 and must not be taken for it, while r1 must match
  // despite its letter case. That leaves rows 1 and 2, and the name shown is that of the last one
  // selected, r1.tc1.
  services.rows = {"R12.resistance", "R1.resistance", "r1.tc1", "C1.capacitance"};
  Control(f).Fire(84, {V("R1")});
  EXPECT_EQ(std::string(workspace().GetActiveProject()->m_selectedPart), "R1");
  EXPECT_EQ(services.selected, (std::vector<int>{1, 2}));
  EXPECT_EQ(services.paramName, "r1.tc1");

  // Now the match comes first and the look-alike last, so a name taken from the last row instead
  // of the last match would give R12.resistance.
  services.rows = {"R1.resistance", "R12.resistance"};
  services.selected.clear();
  Control(f).Fire(84, {V("R1")});
  EXPECT_EQ(services.selected, (std::vector<int>{0}));
  EXPECT_EQ(services.paramName, "R1.resistance");
}

TEST_F(SchematicEventOps, AModelDialogOpensTheFormOfThePartsCategoryAndWritesAnAcceptedModel) {
  TSchematicForm* f = EventsForm();
  const auto category = Method(f, "GetPartCategory");
  const auto select = Method(f, "SelectModelFromZDF");
  struct Case {
    const char* category;
    const char* kind;
    int entry;
  };
  // The last part of the category picks the entry: Ceramic gives 1, Tantalum 3, and capacitors
  // without a further part -1. Resistors and inductors ask for entry 0, and the diodes make a
  // request with an empty kind.
  for (const Case& c :
       {Case{"Passive:Capacitors:Ceramic", "capacitor", 1},
        Case{"Passive:Capacitors:Tantalum", "capacitor", 3},
        Case{"Passive:Capacitors", "capacitor", -1}, Case{"Passive:Resistors", "resistor", 0},
        Case{"Passive:Inductors", "inductor", 0}, Case{"Semiconductors:Diodes", "", -1}}) {
    services.requests.clear();
    services.accept = "(behavior C1)";
    Control(f).ClearCalls();
    Control(f).Answer(category, V(std::string(c.category)));
    Control(f).Fire(92, {V("C1")});
    ASSERT_EQ(services.requests.size(), 1u) << c.category;
    EXPECT_EQ(services.requests[0].kind, c.kind) << c.category;
    EXPECT_EQ(services.requests[0].entry, c.entry) << c.category;
    EXPECT_EQ(services.requests[0].refName, "C1");
    const auto selects = Control(f).CallsOf(select);
    ASSERT_EQ(selects.size(), 1u) << c.category;
    EXPECT_EQ(selects[0].args[0].text(), "C1");
    EXPECT_EQ(selects[0].args[1].text(), "(behavior C1)");
  }
  // Cancelled: nothing written. A category of no model form: nothing opened.
  services.accept.reset();
  services.requests.clear();
  Control(f).ClearCalls();
  Control(f).Answer(category, V(std::string("Passive:Capacitors:Ceramic")));
  Control(f).Fire(92, {V("C1")});
  EXPECT_EQ(services.requests.size(), 1u);
  Control(f).Answer(category, V(std::string("Sources:Batteries")));
  Control(f).Fire(92, {V("V1")});
  // The single request is the cancelled one from before; the battery's category added none.
  EXPECT_EQ(services.requests.size(), 1u);
  EXPECT_TRUE(Control(f).CallsOf(select).empty());
}

TEST_F(SchematicEventOps, WireAndRemovedPartEventsReachTheirJobsAndTheModeEveryControl) {
  TSchematicForm* f = EventsForm();
  // Adds the three jobs that RecordingJobs does not override, and takes over its list and its
  // other overrides.
  struct Wires final : RecordingJobs {
    void RemoveNetRefs(TSchematicForm*, CCircuitProject*, std::string_view node) override {
      jobs.push_back({"remove-net", std::string(node), ""});
    }
    void AddDigitalNetRef(TSchematicForm*, CCircuitProject*, std::string_view node,
                          bool isExplicit) override {
      jobs.push_back({"digital-net", std::string(node), isExplicit ? "explicit" : ""});
    }
    void UpdateForRemovedPart(TSchematicForm*, CCircuitProject*, std::string_view part) override {
      jobs.push_back({"removed", std::string(part), ""});
    }
  } wires;
  zantrax::shell::SetSchematicJobs(&wires);
  Control(f).Fire(101, {V("n1")});
  Control(f).Fire(102, {V("d3"), V(std::int16_t(1))});
  Control(f).Fire(88, {V("U1")});
  EXPECT_EQ(wires.jobs, (std::vector<Job>{{"remove-net", "n1", ""},
                                          {"digital-net", "d3", "explicit"},
                                          {"removed", "U1", ""}}));
  // The fixture's own recorder goes back before the local one is destroyed at the end of the test.
  zantrax::shell::SetSchematicJobs(&jobs);

  auto* simIF = workspace().GetActiveProject()->GetProjectSimIF();
  Control(f).ClearCalls();
  Control(f).Fire(74, {V(std::int16_t(2))});
  // The mode has to arrive in two places: in the project's simulation interface and, through the
  // call checked below, in the control of the open schematic.
  EXPECT_EQ(dynamic_cast<zantrax::CSimIF*>(simIF)->m_simulationMode, 2);
  const auto modes = Control(f).CallsOf(Method(f, "SetSimulationMode"));
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].args[0].i2(), 2);
}

TEST(DigitalPortNames, SourceNamesAndStrengthTexts) {
  EXPECT_EQ(zantrax::shell::DigitalSourceName("A1"), "A1");
  EXPECT_EQ(zantrax::shell::DigitalSourceName("a2"), "a2");
  // A name that starts with a or A is used as it is; d1 does not, so an a goes in front. The
  // engine calls of the port tests rely on this.
  EXPECT_EQ(zantrax::shell::DigitalSourceName("d1"), "ad1");
  // The text loses one letter from the front for each step down: 3 is srwx, 2 rwx, 1 wx. Zero and
  // below end at x.
  for (auto [strength, text] : {std::pair{3, "srwx"}, std::pair{2, "rwx"}, std::pair{1, "wx"},
                                std::pair{0, "x"}, std::pair{-1, "x"}})
    EXPECT_EQ(zantrax::shell::StrengthText(strength), text) << strength;
}

// Gives the active project digital results with two signals, A1 of 4 bits and d1 of 1 bit, and a
// fake engine that writes down its calls. The two names differ in whether the engine's source name
// needs a prefix.
class DigitalPortChanges : public SchematicEventOps {
 protected:
  void SetUp() override {
    SchematicEventOps::SetUp();
    project = workspace().GetActiveProject();
    auto* results = new zantrax::CSimResParent;
    auto* digital = new zantrax::CDigitalSimResDoc;
    results->SetDigitalDoc(digital);
    project->AddSimResParent(results);
    a1 = digital->AddSignal("A1", 4, false, -1, true);
    d1 = digital->AddSignal("d1", 1, false, -1, true);
    app().m_engine = &engine;
  }
  void TearDown() override {
    // The program's pointers to the project and the fake engine are cleared before the base tears
    // down, so nothing there still sees a run in session.
    app().m_sessionProject = nullptr;
    app().SetSimulating(false);
    app().m_engine = nullptr;
    SchematicEventOps::TearDown();
  }
  CCircuitProject* project = nullptr;
  zantrax::TDigitalSignal* a1 = nullptr;
  zantrax::TDigitalSignal* d1 = nullptr;
  zantrax::testing::FakeEngine engine;
};

TEST_F(DigitalPortChanges, ARunInSessionAltersTheSourceAndRecordsTheChange) {
  TSchematicForm* f = EventsForm();
  Control(f).Answer(Method(f, "IsDigitalPort"), V(std::int16_t(1)));
  // Confirms that the handlers' own lookup finds the fixture's signals. Without it, the empty
  // results checked next could come from a missing document and not from the missing run.
  ASSERT_EQ(zantrax::shell::DigitalResultsOf(project)->FindSignal("A1"), a1);

  // Outside a run nothing is called or recorded.
  Control(f).Fire(58, {V("A1"), V(std::int32_t(1)), V(std::int32_t(5)), V(std::int16_t(0)),
                       V(std::int16_t(3)), V(std::int16_t(1))});
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(a1->GetChanges()->GetCount(), 0);

  // A change is passed on when this project is the one in session and the program is simulating,
  // so both are set.
  app().m_sessionProject = project;
  app().SetSimulating(true);
  // The halves are bits 16-31 and bits 0-15: 1 and 0x2345 are 0x12345.
  Control(f).Fire(58, {V("A1"), V(std::int32_t(1)), V(std::int32_t(0x2345)), V(std::int16_t(1)),
                       V(std::int16_t(3)), V(std::int16_t(1))});
  Control(f).Fire(58, {V("d1"), V(std::int32_t(0)), V(std::int32_t(-1)), V(std::int16_t(0)),
                       V(std::int16_t(1)), V(std::int16_t(0))});
  // 0x12345 is 74565, and d1 goes by its source name ad1. For d1 the high half is 0 and the low
  // half -1, which sets all 32 bits; the value is read as unsigned, 4294967295. The last number is
  // the signal's width.
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"source A1 74565 srwx 4",
                                                    "source ad1 4294967295 wx 1"}));
  ASSERT_EQ(a1->GetChanges()->GetCount(), 1);
  const zantrax::CPortChange* change = a1->GetChanges()->GetAt(0);
  EXPECT_EQ(change->m_value, 0x12345);
  EXPECT_EQ(change->m_sig, a1);
  // The three numbers after the halves are, in order, inverted, strength and forced; A1 was sent
  // 1, 3, 1 and d1 0, 1, 0.
  EXPECT_EQ(change->bInverted, 1);
  EXPECT_EQ(change->bForced, 1);
  EXPECT_EQ(change->m_strength, 3);
  ASSERT_EQ(d1->GetChanges()->GetCount(), 1);
  EXPECT_EQ(d1->GetChanges()->GetAt(0)->m_value, 4294967295);
  EXPECT_EQ(d1->GetChanges()->GetAt(0)->bForced, 0);

  // A name the results lack, or a part that is no digital port, changes nothing.
  engine.calls.clear();
  Control(f).Fire(58, {V("Q9"), V(std::int32_t(0)), V(std::int32_t(1)), V(std::int16_t(0)),
                       V(std::int16_t(3)), V(std::int16_t(1))});
  Control(f).Answer(Method(f, "IsDigitalPort"), V(std::int16_t(0)));
  Control(f).Fire(58, {V("A1"), V(std::int32_t(0)), V(std::int32_t(1)), V(std::int16_t(0)),
                       V(std::int16_t(3)), V(std::int16_t(1))});
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(a1->GetChanges()->GetCount(), 1);
}

TEST_F(DigitalPortChanges, SignalPropertiesRenamesAndRemovalsReachTheDigitalResults) {
  TSchematicForm* f = EventsForm();
  MakeActive(f);
  zantrax::CDigitalSimResDoc* digital = zantrax::shell::DigitalResultsOf(project);
  // Both events leave 8 bits and negative logic, each with its own argument order.
  Control(f).Fire(67, {V("A1"), V(std::int16_t(8)), V(std::int16_t(1))});
  EXPECT_EQ(a1->m_width, 8);
  EXPECT_EQ(a1->m_inverted, 1);
  Control(f).Fire(56, {V("d1"), V(std::int16_t(1)), V(std::int16_t(8))});
  EXPECT_EQ(d1->m_width, 8);
  EXPECT_EQ(d1->m_inverted, 1);

  Control(f).Fire(49, {V("d1"), V("clk")});
  // The same object is found under the new name, so a rename keeps the signal along with its width
  // and logic instead of making a new one.
  EXPECT_EQ(digital->FindSignal("clk"), d1);
  Control(f).Fire(59, {V("clk")});
  EXPECT_EQ(digital->FindSignal("clk"), nullptr);
  Control(f).Fire(57, {V("A1")});
  EXPECT_EQ(digital->FindSignal("A1"), nullptr);
}

TEST_F(SchematicEventOps, ADestroyedNetlistDocumentLeavesItsProjectAndTheSessionSimulatingIt) {
  CCircuitProject* project = workspace().GetActiveProject();
  zantrax::CDocument netlist, unrelated;
  project->SetNetlistDoc(&netlist);
  zantrax::testing::FakeEngine engine;
  app().m_engine = &engine;
  auto live = std::make_unique<zantrax::CIPCSrvDoc>(app());
  live->m_runSession = new zantrax::CRunSession(nullptr, nullptr, false);
  // Owns the run session and, being declared after live, is destroyed before it. That is why
  // live's pointer is set to null at the end of the test.
  std::unique_ptr<zantrax::CRunSession> runSession(live->m_runSession);
  app().SetLiveSession(live.get());

  // Another project's netlist: the session is left alone.
  auto* other = new CCircuitProject;
  workspace().AddProject(other, false);
  other->SetNetlistDoc(&unrelated);
  app().m_sessionProject = project;
  // Its project is not the one in session, so the document is taken out of that project and no
  // stop is written.
  zantrax::shell::NetlistDocDestroyed(&unrelated);
  EXPECT_EQ(other->GetNetlistDocument(), nullptr);
  EXPECT_EQ(app().m_sessionProject, project);
  EXPECT_EQ(runSession->m_runText.GetLength(), 0);

  zantrax::shell::SetNetlistProjectTitle(&netlist, "Deck");
  EXPECT_EQ(std::string(project->GetTitle()), "Deck");

  zantrax::shell::NetlistDocDestroyed(&netlist);
  EXPECT_EQ(project->GetNetlistDocument(), nullptr);
  EXPECT_EQ(app().m_sessionProject, nullptr);
  EXPECT_EQ(live->m_project, nullptr);
  // The stop reaches the run in two ways, as a line in the session's text and as a call on the
  // engine; the checks around it show that the project also leaves the session.
  EXPECT_EQ(std::string(runSession->m_runText.GetBuffer()), "\n>STOP\n");
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(project->GetRunState(), 2);
  // The program, the session and the engine pointer are unhooked by hand, because the objects they
  // point at are locals of this test.
  app().SetLiveSession(nullptr);
  live->m_runSession = nullptr;
  app().m_engine = nullptr;
}

TEST_F(SchematicEventOps, ShowInstrumentsCaptionsTheItemsAndShowsTheActiveProjectsOnly) {
  CCircuitProject* active = workspace().GetActiveProject();
  auto* other = new CCircuitProject;
  workspace().AddProject(other, false);
  // Names the active project after the second one is added, so it is certain which of the two
  // should have its instruments shown.
  workspace().SetActiveProject(active, false);
  auto* panel = form->findChild<QWidget*>("PanelInstruments");
  ASSERT_NE(panel, nullptr);
  zantrax::shell::ShowInstruments(true);
  int items = 0;
  for (const char* name :
       {"ShowInstruments", "ShowInstruments2", "ShowInstruments3", "ShowInstruments4"})
    for (QAction* item : form->findChildren<QAction*>(name)) {
      EXPECT_EQ(item->text().toStdString(), "Hide Instruments") << name;
      ++items;
    }
  // The loop above checks nothing when no item is found, so the count makes sure the captions were
  // really compared.
  EXPECT_GE(items, 4);
  // isHidden reads the widget's own hidden state, so the check does not depend on the main window
  // being on screen.
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(services.shown, (std::map<CCircuitProject*, bool>{{active, true}, {other, false}}));
  zantrax::shell::ShowInstruments(false);
  // The caption names what the next click does: \"Hide Instruments\" while they are shown, \"Show
  // Instruments\" once they are hidden.
  EXPECT_EQ(form->findChild<QAction*>("ShowInstruments")->text().toStdString(), "Show Instruments");
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(services.shown[active]);
}

}  // namespace
}  // namespace zxtest
