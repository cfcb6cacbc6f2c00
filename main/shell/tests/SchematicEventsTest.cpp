// The host's handlers of the schematic control's events, fired by a scripted control hosted
// in a schematic form of the program's own main window.
#include <gtest/gtest.h>

#include <memory>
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
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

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

// The factory registers the scripted control under this class id and the forms ask for the same
// id. Control() depends on the two matching.
constexpr Guid kEventsClass = Guid::Of("{9D3A6F21-4C7E-4B58-A0E2-6F1B83C5D947}");

// One recorded call: its kind and up to two texts. For a rename, a is the old name and b the new
// one; for a part, a is its name and b stays empty. The defaulted comparison lets whole lists of
// jobs be compared at once.
struct Job {
  std::string kind, a, b;
  bool operator==(const Job&) const = default;
};

// Stands in for the program's job recorder and notes what the handlers ask for. The form and
// project arguments are dropped, so the tests check the kind of job and its names, not where it
// came from.
class RecordingJobs final : public zantrax::shell::SchematicJobs {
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

class SchematicEventsTest : public RealProgram {
 protected:
  // The factory must exist before a form is built with kEventsClass, and the recorder must be set
  // before an event is fired. Both come after the base set-up, which starts the program they plug
  // into.
  void SetUp() override {
    RealProgram::SetUp();
    scripted = std::make_unique<ScriptedControlFactory>(kEventsClass, sd::DeclaredSignatures());
    zantrax::shell::SetSchematicJobs(&jobs);
  }
  void TearDown() override {
    // The order matters: the recorder is a member of this fixture, so the program must let go of
    // it first. The forms go next, while the factory of their controls still exists, and the
    // program itself is torn down last.
    zantrax::shell::SetSchematicJobs(nullptr);
    forms.clear();
    scripted.reset();
    RealProgram::TearDown();
  }
  // Builds a form on a titled schematic of the active project. The new form picks its document up
  // from m_docForNewForm, so that has to be set before the constructor runs. The form is owned by
  // the list, and the returned pointer is good until TearDown clears it.
  TSchematicForm* EventsForm(const std::string& title = "Ev") {
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    workspace().GetActiveProject()->AddSchematic(doc);
    app().m_docForNewForm = doc;
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kEventsClass));
    return forms.back().get();
  }
  // Valid for forms created with kEventsClass, whose hosted control is the scripted one.
  ScriptedControl& Control(TSchematicForm* f) {
    return *dynamic_cast<ScriptedControl*>(f->m_ctl.control());
  }
  // Makes the form the active form of the active project's window.
  void MakeActive(TSchematicForm* f) {
    auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
    ASSERT_NE(window, nullptr);
    // Makes sure the window about to be changed is the active project's own. The cast brings both
    // pointers to the same base type, so that they compare as one object.
    ASSERT_EQ(workspace().GetActiveProject()->GetProjectForm(),
              static_cast<zantrax::CWindow*>(window));
    window->m_activeForm = f;
  }

  RecordingJobs jobs;
  std::unique_ptr<ScriptedControlFactory> scripted;
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

TEST_F(SchematicEventsTest, TheBoundEventsAreDeclaredOnesWithTheirOwnNamesAndTheRestReachNothing) {
  std::set<platform::automation::DispId> bound;
  for (const auto& b : zantrax::shell::SchematicEventBindings()) {
    // Each binding is checked against the event table: its id must be known and declared, and its
    // handler must be named "m_ctl" followed by the event's name, which catches a handler attached
    // to another event's id.
    const sd::EventRow* row = sd::FindEvent(b.id);
    ASSERT_NE(row, nullptr) << b.id;
    EXPECT_TRUE(row->declared) << b.id;
    EXPECT_EQ(b.handler, "m_ctl" + std::string(row->name)) << b.id;
    bound.insert(b.id);
  }
  for (int id : {38, 39, 85, 89, 97}) EXPECT_EQ(bound.count(id), 0u) << id;
  for (int id : {37, 41, 42, 45, 48, 50, 53, 54, 63, 68, 70,  77,  80,
                 81, 83, 86, 87, 88, 90, 91, 94, 95, 98, 103, 105, 106})
    EXPECT_EQ(bound.count(id), 1u) << id;
}

TEST_F(SchematicEventsTest, EventsBoundWithNoActionAndUnboundOnesChangeNothing) {
  TSchematicForm* f = EventsForm();
  MakeActive(f);
  const int projects = workspace().GetProjectCount();
  const std::string title(f->Document()->GetTitle());
  Messages().Clear();
  // The first ten ids are bound to handlers without an action; the last five, from 38 on, are not
  // bound at all.
  for (int id : {41, 45, 48, 50, 54, 63, 68, 70, 80, 81, 38, 39, 85, 89, 97}) {
    const sd::EventRow* row = sd::FindEvent(id);
    ASSERT_NE(row, nullptr) << id;
    std::vector<V> args;
    // Arguments are built from the event's declared parameters, "X1" for a text and 1 for anything
    // else, so each event gets the right number of arguments without a table of its own.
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
  // Fire gives the arguments back as the handler left them. The 7 is neither possible answer, so
  // getting 7 back shows that the handler did not touch it for the other form, while the active
  // form's 7 becomes 1 during a simulation and 0 after it.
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
  // Event 77 answers whether a project is being opened. The value passed in differs from the
  // expected answer, here 5 against 0 and later 0 against 1, so the handler must have written it.
  EXPECT_EQ(Control(f).Fire(77, {V(std::int16_t(5))})[0].i2(), 0);

  const int before = workspace().GetProjectCount();
  Control(f).Fire(53);
  ASSERT_EQ(workspace().GetProjectCount(), before + 1);
  CCircuitProject* first = workspace().GetActiveProject();
  EXPECT_EQ(std::string(first->GetTitle()), "new project");
  EXPECT_EQ(app().m_openingProject, first);
  EXPECT_EQ(Control(f).Fire(77, {V(std::int16_t(0))})[0].i2(), 1);

  // While it is being opened nothing more is made.
  Control(f).Fire(53);
  EXPECT_EQ(workspace().GetProjectCount(), before + 1);

  // Clearing the pointer by hand ends the opening, and the next event may make a project again.
  // "new project" is taken by then, so the second one becomes "new project_1".
  app().m_openingProject = nullptr;
  Control(f).Fire(53);
  ASSERT_EQ(workspace().GetProjectCount(), before + 2);
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "new project_1");
  EXPECT_EQ(app().m_openingProject, workspace().GetActiveProject());
  // Cleared again so that the last check tests the right rule: no project is made because the
  // schematic already has one, not because another is still being opened.
  app().m_openingProject = nullptr;

  // A schematic of a project asks for none.
  TSchematicForm* inProject = EventsForm();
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
  // Covers what counts as a change: R1 to r1 differs in case alone and records nothing, and
  // neither does a node rename with an empty old name. Events 94 and 106 lead to the same kind of
  // job, as do 87 and 88, where the second text of 87 is not passed on.
  const std::vector<Case> cases{
      {94, {V("R1"), V("r1")}, {}},
      {94, {V("R1"), V("R2")}, {{"part-rename", "R1", "R2"}}},
      {98, {V(""), V("x")}, {}},
      {98, {V("1"), V("out")}, {{"node-rename", "1", "out"}}},
      {86, {}, {{"nodes", "", ""}}},
      {87, {V("C3"), V("Capacitor")}, {{"parts", "C3", ""}}},
      {88, {V("C3")}, {{"parts", "C3", ""}}},
      {106, {V("P1"), V("P2")}, {{"part-rename", "P1", "P2"}}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the comparison sees the jobs of this one event.
    jobs.jobs.clear();
    Control(f).Fire(c.id, c.args);
    EXPECT_EQ(jobs.jobs, c.expected) << c.id;
  }
}

TEST_F(SchematicEventsTest, ANewSchematicTitleNeedsText) {
  TSchematicForm* f = EventsForm("Before");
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
  // The whole list is compared, so an extra message or a swapped order fails as well.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Set Node Animation", "Set Branch Animation"}));
}

TEST_F(SchematicEventsTest, RunOpAnalWithoutAProjectIsAFailedCheckAndRunsNothing) {
  app().m_docForNewForm = nullptr;
  forms.push_back(std::make_unique<TSchematicForm>(nullptr, kEventsClass));
  TSchematicForm* f = forms.back().get();
  // Has to be in place before the event is fired, so that the failed check is counted here and can
  // be examined.
  platform::testing::ExpectAssertions checks;
  Control(f).Fire(42);
  EXPECT_EQ(checks.count(), 1);
  ASSERT_FALSE(checks.expressions().empty());
  EXPECT_EQ(checks.expressions()[0], "project");
}

TEST_F(SchematicEventsTest, SymbolTextFromTheEditorGoesInPiecesOfTenThousandThenIsApplied) {
  TSchematicForm* f = EventsForm("Sym");
  const std::string project(workspace().GetActiveProject()->GetTitle());
  std::string text(25000, 'x');
  // The y is the first character of the second piece. Without it the first two pieces would be
  // equal, and the joined text could not show them being swapped.
  text[10000] = 'y';
  for (bool global : {true, false}) {
    Control(f).ClearCalls();
    zantrax::shell::SetSymbolTextFromEditor(text, project, "Sym", true, global);
    const auto pieces = Control(f).CallsOf(*f->m_ctl.control()->IdOfName("AppendSymbolEdifText"));
    ASSERT_EQ(pieces.size(), 3u);
    // The size and flag of each piece: 25000 characters split into 10000, 10000 and 5000, with the
    // flag 1 on the first piece and 0 on those that follow.
    const std::vector<std::pair<std::size_t, int>> expected{{10000, 1}, {10000, 0}, {5000, 0}};
    std::string joined;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(pieces[i].args[0].text().size(), expected[i].first);
      EXPECT_EQ(pieces[i].args[1].i2(), expected[i].second);
      joined += pieces[i].args[0].text();
    }
    EXPECT_EQ(joined, text);
    // The last call of all must be the one that applies the text, so it comes after every piece.
    // The global switch decides which of the two methods it is.
    const auto& last = Control(f).calls().back();
    EXPECT_EQ(last.name, global ? "SetEdifTextForSymbolGlobal" : "SetEdifTextForSymbolInstance");
    EXPECT_EQ(last.args[0].i2(), 1);
  }
  // An unknown schematic or project gets nothing.
  Control(f).ClearCalls();
  // One name is wrong at a time while the other is right, so each lookup is tested by itself. Not
  // even a first piece may reach the control.
  zantrax::shell::SetSymbolTextFromEditor(text, project, "Nope", true, true);
  zantrax::shell::SetSymbolTextFromEditor(text, "Nope", "Sym", true, true);
  EXPECT_TRUE(Control(f).calls().empty());
}

TEST_F(SchematicEventsTest, AProbeWithoutTextAlertsAndACurrentProbeSwitchesOnTheExtraSignals) {
  TSchematicForm* f = EventsForm();
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project->GetProjectSimIF(), nullptr);
  const auto probeText = *f->m_ctl.control()->IdOfName("GetProbeText");

  // Sets what the control replies when the handler asks for the probe's text. An empty reply
  // stands for a probe that touches nothing.
  Control(f).Answer(probeText, V(std::string("")));
  Messages().Clear();
  app().m_generateWideData = false;
  // The signal is a current one, which would switch the extra signals on for a connected probe.
  // The flag staying false shows that the alert ends the handling before that.
  Control(f).Fire(105, {V("P1"), V(std::int16_t(0)), V(std::int16_t(0)), V("i(r1)")});
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Probe is not hooked up correctly.\nCurrent Probes must be placed directly on a part "
            "pin.\nVoltage Probes must be placed on a net.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_FALSE(app().m_generateWideData);

  Control(f).Answer(probeText, V(std::string("v(1)")));
  // A current is recognised in either case and with a leading minus. The texts "i" and "-" begin
  // like one but are too short to name a signal, and must leave the switch off.
  for (auto [signal, extra] :
       {std::pair{"i(r1)", true}, std::pair{"-i(r1)", true}, std::pair{"I(R1)", true},
        std::pair{"v(1)", false}, std::pair{"i", false}, std::pair{"-", false}}) {
    // Both switches are put back before each signal. The first three cases turn them on, and the
    // cases expecting false would otherwise see what was left behind.
    app().m_generateWideData = false;
    project->GetProjectSimIF()->EngineOutputs().generateWideData = 0;
    Control(f).Fire(105, {V("P1"), V(std::int16_t(0)), V(std::int16_t(0)), V(signal)});
    EXPECT_EQ(app().m_generateWideData, extra) << signal;
    EXPECT_EQ(project->GetProjectSimIF()->EngineOutputs().generateWideData, extra ? 1 : 0)
        << signal;
  }
}

}  // namespace
}  // namespace zxtest
