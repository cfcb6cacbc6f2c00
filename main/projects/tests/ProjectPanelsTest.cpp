/*
 * Checks how a project fills and reads the panels beside the schematic: circuit values, analysis
 * check boxes with their set-up pane, instrument frames and display options. The panels are fakes
 * that store what they are given or log the calls, and the project reaches them through
 * ProjectsContext. Values are prepared in a scripted circuit that the schematic's control answers
 * from, so a test changes the circuit, has the project fill a panel and compares rows or calls.
 * The activation tests share one log among panels and instruments, because there the order of
 * storing and loading is what matters.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScenarioCircuit.h"
#include "zantrax/projects/ProjectPanels.h"

namespace zxtest {
namespace {

// A grid kept in memory. Cells are stored apart from the row count, so shrinking the grid does not
// erase them, and text left by an earlier listing shows up again unless the project overwrites it.
class FakeGrid final : public ValuesGrid {
 public:
  int RowCount() const override { return rows; }
  // The count of resizes lets a test tell a fill that did nothing from one that wrote the same
  // rows again.
  void SetRowCount(int n) override {
    rows = n;
    ++resizes;
  }
  std::string Cell(int column, int row) const override {
    auto it = cells.find({column, row});
    return it == cells.end() ? std::string() : it->second;
  }
  void SetCell(int column, int row, std::string_view text) override {
    cells[{column, row}] = std::string(text);
  }
  int Row() const override { return row; }
  void SetHeight(int pixels) override { height = pixels; }
  // The name cells of the rows, with their values after " = ".
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) out.push_back(Cell(0, r) + " = " + Cell(1, r));
    return out;
  }
  int rows = 1, row = 0, height = 0, resizes = 0;
  std::map<std::pair<int, int>, std::string> cells;
};

class FakeValuesPanel final : public CircuitValuesPanel {
 public:
  ValuesGrid& StringGrid1() override { return grid; }
  // The mode letter stands for the panel's choice: A for the full list, F for the short one. With
  // S both answers are false, which is the third mode.
  bool ctlShowAll() const override { return mode == 'A'; }
  bool ctlShowFew() const override { return mode == 'F'; }
  void SetParamNameText(std::string_view t) override { paramNameText = t; }
  void SetEditValueText(std::string_view t) override { editValue = t; }
  void SetEditValueReadOnly(bool r) override { readOnly = r; }
  // The selection is just noted. The part name, parameter name and value that the tests read
  // afterwards were therefore set by the project's fill and not by this handler.
  void StringGrid1SelectCell(int column, int row) override { selections.push_back({column, row}); }
  FakeGrid grid;
  char mode = 'S';
  std::string paramNameText, editValue;
  bool readOnly = false;
  std::vector<std::pair<int, int>> selections;
};

class FakeTestsPanel final : public TestsPanel {
 public:
  // A box that was not set reads as unchecked and is not added to the map, so boxes.size() counts
  // the boxes the project has really written.
  bool Checked(std::string_view box) const override {
    auto it = boxes.find(std::string(box));
    return it != boxes.end() && it->second;
  }
  void SetChecked(std::string_view box, bool checked) override {
    boxes[std::string(box)] = checked;
  }
  // The open flag is cleared as well as the call logged, so code that looks at the flag afterwards
  // finds the pane closed. A test that needs it open again has to set it.
  void CollapseSetupPane() override {
    calls.push_back("collapse");
    m_setupPaneOpen = false;
  }
  void LoadToDialog(CSimulationBase& a) override { calls.push_back("load " + Kind(a)); }
  void StoreFromDialog(CSimulationBase& a) override { calls.push_back("store " + Kind(a)); }
  void TakeOutputOptions(CSimulationBase& a) override { calls.push_back("outputs " + Kind(a)); }
  void ShowAnalysisPage(CSimulationBase& a) override { calls.push_back("page " + Kind(a)); }
  static std::string Kind(const CSimulationBase& a) { return std::to_string(a.GetKind()); }
  std::map<std::string, bool> boxes;
  std::vector<std::string> calls;
};

// An analysis reduced to its kind and the output options of its base class, which are what the
// check boxes work on. Parameter and sweep calls do nothing.
class KindAnalysis final : public CSimulationBase {
 public:
  explicit KindAnalysis(int kind = 3) : m_kindCode(kind) {}
  int GetKind() const override { return m_kindCode; }
  CValue* GetParamByName(std::string_view) override { return nullptr; }
  void SetParamByName(std::string_view, const CValue&) override {}
  void SetSweepArray(TScenarioArray*) override {}
  void SetMonteCarloArray(TScenarioArray*) override {}
  int m_kindCode;
};

// Records what the project asks of its frame.
class FrameInstrument final : public ProjectInstrument {
 public:
  FrameInstrument(InstrumentKind kind, std::vector<std::string>* log, std::string name)
      : ProjectInstrument(kind), m_log(log), m_tag(std::move(name)) {}
  // The frame is the address of a member, enough to make m_frame non-null. Logging
  // m_previousHeight at this moment shows which height the project had chosen before it asked for
  // the frame.
  void AttachFrame() override {
    m_frame = &m_frameObject;
    m_frameVisible = true;
    m_log->push_back(m_tag + " attach " + std::to_string(m_previousHeight));
  }
  void ModelToFrame() override { m_log->push_back(m_tag + " model to frame"); }
  void FrameToModel() override { m_log->push_back(m_tag + " frame to model"); }
  // The base class runs first, so its visible state is up to date before the call is logged.
  // ReleaseFrame and SetTitle follow the same order.
  void SetFrameVisible(bool visible) override {
    ProjectInstrument::SetFrameVisible(visible);
    m_log->push_back(m_tag + (visible ? " show" : " hide"));
  }
  void ReleaseFrame() override {
    ProjectInstrument::ReleaseFrame();
    m_log->push_back(m_tag + " release");
  }
  void SetTitle(std::string_view text) override {
    ProjectInstrument::SetTitle(text);
    m_log->push_back(m_tag + " title '" + std::string(text) + "'");
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_tag;
  int m_frameObject = 0;
};

class ProjectPanels : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    // This has to be in place before AddShownSchematic, because NewControl runs the hook when it
    // creates the control. The control gets a pointer to the circuit, so later changes to it in a
    // test are seen as well.
    onControl = [this](ScriptedControl& c) { ScriptScenarioCircuit(c, &circuit); };
    ProjectsContext::Get().circuitValuesPanel = &values;
    ProjectsContext::Get().testsPanel = &tests;
    project = NewProject("P");
    doc = AddShownSchematic(*project, "A");
    // The flags decide the listing: resistance is in the short list, tc1 with false appears in the
    // full list alone, and ic, whose last flag is false, appears in none of them.
    circuit.parts["R1"] = {"",
                           "resistance",
                           "1k",
                           {{"resistance", ValueElement("1k"), "R", true},
                            {"tc1", ValueElement("0"), "T", false},
                            {"ic", ValueElement("0"), "Out", true, false}}};
    // Q1 is in the circuit from the start but has no part reference in the project, so its rows
    // are missing until a test adds one. Its model QN is listed regardless, since models come from
    // the circuit's modelOrder.
    circuit.parts["Q1"] = {"QN", "area", "2", {{"area", ValueElement("2"), "A", true}}};
    circuit.modelOrder = {"QN"};
    circuit.models["QN"] = {{{"bf", ValueElement("100"), "Beta", true}, {"is", "", "Is"}}};
    circuit.variables = {{"gain", "3"}};
    AddPartRef(*project, doc, "R1");
  }

  ScenarioCircuit circuit;
  FakeValuesPanel values;
  FakeTestsPanel tests;
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
};

TEST_F(ProjectPanels, EachModeListsItsRowsAndAPartWithAModelStartsWithItsModelRow) {
  struct Case {
    char mode;
    bool withQ1;
    std::vector<std::string> rows;
  };
  // The case with Q1 has to stay last, because the added reference is not taken away again. Its
  // Q1.model row comes before the part's own parameters.
  const std::vector<Case> cases = {
      {'F', false, {"R1.resistance = 1k", "QN.bf = 100"}},
      {'S', false, {"R1.resistance = 1k", "QN.bf = 100"}},
      {'A', false, {"R1.resistance = 1k", "R1.tc1 = 0", "QN.bf = 100", "QN.is = ", "gain = 3"}},
      {'F', true, {"Q1.model = QN", "Q1.area = 2", "R1.resistance = 1k", "QN.bf = 100"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(1, k.mode) + (k.withQ1 ? " with Q1" : ""));
    values.mode = k.mode;
    values.readOnly = false;
    // Clearing the edit text first makes the expectation meaningful: the S and A cases expect it
    // to be still empty after the fill, while the first case expects the 1k of R1.
    values.editValue.clear();
    if (k.withQ1) AddPartRef(*project, doc, "Q1");
    project->FillCircuitValues(true);
    EXPECT_EQ(values.grid.Rows(), k.rows);
    // Twenty pixels a row and two for the border: two rows give 42, five rows give 102.
    EXPECT_EQ(values.grid.height, static_cast<int>(k.rows.size()) * 20 + 2);
    EXPECT_EQ(values.m_project, project);
    EXPECT_EQ(values.editValue, k.withQ1 ? "QN" : (k.mode == 'F' ? "1k" : ""));
    // The first row is the selected one. When it is a model row, the value shown is the model's
    // name and the edit field is locked.
    EXPECT_EQ(values.readOnly, k.withQ1);
    EXPECT_EQ(values.selections.back(), (std::pair<int, int>{1, 0}));
  }
  EXPECT_EQ(values.m_partName, "Q1");
  EXPECT_EQ(values.m_paramName, "model");
  EXPECT_EQ(values.paramNameText, "Q1.model");
}

TEST_F(ProjectPanels, AClosedProjectLeavesThePanelItFilledAndAnotherProjectsFillStays) {
  project->FillCircuitValues(true);
  ASSERT_EQ(values.m_project, project);
  // The project is deleted directly, not through the workspace. The panel outlives it, so the
  // project has to withdraw its own pointer from the panel, but only if the panel is still showing
  // that project.
  delete project;
  project = nullptr;
  EXPECT_EQ(values.m_project, nullptr);

  // A project closing while the panel lists another leaves that listing's project.
  CCircuitProject* shown = NewProject("Q");
  CCircuitProject* other = NewProject("R");
  shown->FillCircuitValues(true);
  delete other;
  EXPECT_EQ(values.m_project, shown);
}

TEST_F(ProjectPanels, TheModelRowIsLeftOutWhileTheProjectsRunIsLive) {
  AddPartRef(*project, doc, "Q1");
  values.mode = 'F';
  // The run has to be live and belong to this project for the model row to go. The live project
  // and the simulating flag are put back right after the fill, so the teardown does not close a
  // project with a run going on.
  app->liveSession = true;
  app->simulating = true;
  app->liveProject = project;
  project->FillCircuitValues(true);
  app->liveProject = nullptr;
  app->simulating = false;
  EXPECT_EQ(values.grid.Rows(),
            (std::vector<std::string>{"Q1.area = 2", "R1.resistance = 1k", "QN.bf = 100"}));
  // Without the model row, Q1.area is first and selected. It can be edited, and its text "2" is
  // also available as the number 2.0.
  EXPECT_FALSE(values.readOnly);
  EXPECT_DOUBLE_EQ(values.m_paramValue, 2.0);
}

TEST_F(ProjectPanels, NoRowsGiveOneRowOfTwentyTwoPixelsAndAGlobalNameHasNoPart) {
  // With no part references and no models, mode S has nothing to list: the variable gain belongs
  // to the full list. The grid still keeps one row, hence 1 * 20 + 2 = 22 pixels.
  project->m_partRefs.clear();
  circuit.modelOrder.clear();
  values.mode = 'S';
  project->FillCircuitValues(true);
  EXPECT_EQ(values.grid.rows, 1);
  EXPECT_EQ(values.grid.height, 22);

  circuit.variables = {{"gain", "3"}};
  values.mode = 'A';
  // A variable has no part in front of its name. The fill sets the parameter name to gain and
  // leaves the part name as it found it, which the R9 placed here shows.
  values.m_partName = "R9";
  project->FillCircuitValues(true);
  EXPECT_EQ(values.grid.Rows(), (std::vector<std::string>{"gain = 3"}));
  EXPECT_EQ(values.m_partName, "R9");
  EXPECT_EQ(values.m_paramName, "gain");
  EXPECT_DOUBLE_EQ(values.m_paramValue, 3.0);

  // Filled for this project already: a fill that is not forced does nothing.
  const int resizes = values.grid.resizes;
  const std::size_t selections = values.selections.size();
  project->FillCircuitValues(false);
  EXPECT_EQ(values.grid.resizes, resizes);
  EXPECT_EQ(values.selections.size(), selections);
}

// The grid can't go below one row, so that row still holds R1.resistance from the first fill
// unless it is blanked. An empty name and an empty value read as " = " in Rows().
TEST_F(ProjectPanels, AProjectThatListsNothingLeavesNoRowOfTheLastListing) {
  values.mode = 'F';
  project->FillCircuitValues(true);
  ASSERT_EQ(values.grid.Rows().front(), "R1.resistance = 1k");
  project->m_partRefs.clear();
  circuit.modelOrder.clear();
  project->FillCircuitValues(true);
  EXPECT_EQ(values.grid.Rows(), std::vector<std::string>{" = "});
  EXPECT_EQ(values.paramNameText, "");
}

TEST_F(ProjectPanels, TheCheckBoxesRoundTripEveryAnalysisButTheNetworkAnalysissSeriesFlags) {
  std::vector<std::unique_ptr<KindAnalysis>> analyses;
  FakeSimIF& simIF = *simIFs.back();
  int n = 0;
  // The row number n sets the flags: run is on for even rows, sweep for 0, 3, 6 and so on, Monte
  // Carlo for 1, 4, 7 and so on. Neighbouring rows therefore differ, and a box wired to the wrong
  // row or column is noticed.
  for (const AnalysisBoxes& row : AnalysisBoxTable()) {
    analyses.push_back(std::make_unique<KindAnalysis>(row.kind));
    KindAnalysis& a = *analyses.back();
    a.m_outputs.enabled = n % 2 == 0;
    a.m_outputs.enableSweep = n % 3 == 0;
    a.m_outputs.enableMC = n % 3 == 1;
    simIF.analyses[row.kind] = &a;
    ++n;
  }
  ASSERT_EQ(n, 13);
  EXPECT_EQ(AnalysisBoxTable()[2].kind, 21);
  EXPECT_EQ(AnalysisBoxTable()[2].run, "CheckBoxDC");
  project->ShowAnalysisSelection();
  EXPECT_EQ(tests.m_project, project);
  // Row 0 has run and sweep on. Row 1 has run off and Monte Carlo on. Row 2 has run on.
  EXPECT_TRUE(tests.Checked("CheckBoxTran"));
  EXPECT_TRUE(tests.Checked("CheckBoxTranSweep"));
  EXPECT_FALSE(tests.Checked("CheckBoxOp"));
  EXPECT_TRUE(tests.Checked("CheckBoxOpMC"));
  EXPECT_TRUE(tests.Checked("CheckBoxDC"));
  EXPECT_TRUE(tests.Checked("CheckBoxNetworkAnalysis"));  // row 12
  // Twelve analyses with three boxes each, plus the single run box of the network analysis: 12 * 3
  // + 1 = 37.
  EXPECT_EQ(tests.boxes.size(), 37u);

  // Every box flipped comes back flipped; the network analysis keeps its series flags.
  for (auto& [box, checked] : tests.boxes) checked = !checked;
  // The network analysis is the last row of the table. Both of its series flags are set here, so
  // that a take which wrongly cleared them for lack of boxes would be seen.
  KindAnalysis& na = *analyses.back();
  na.m_outputs.enableSweep = true;
  na.m_outputs.enableMC = true;
  project->TakeAnalysisSelection();
  n = 0;
  for (const auto& a : analyses) {
    SCOPED_TRACE(a->GetKind());
    // The conditions are those of the set-up loop turned round, because the boxes were flipped in
    // between.
    EXPECT_EQ(a->m_outputs.enabled, n % 2 != 0);
    if (a.get() != &na) {
      EXPECT_EQ(a->m_outputs.enableSweep, n % 3 != 0);
      EXPECT_EQ(a->m_outputs.enableMC, n % 3 != 1);
    }
    ++n;
  }
  EXPECT_TRUE(na.m_outputs.enableSweep);
  EXPECT_TRUE(na.m_outputs.enableMC);
  EXPECT_TRUE(tests.calls.empty()) << "no current analysis, no set-up pane";
}

TEST_F(ProjectPanels, TheSetupPaneGoesOverToTheNewProjectsCurrentAnalysis) {
  KindAnalysis tran(3);
  CCircuitProject* other = NewProject("Q");
  // The panel starts out showing another project with its pane open. That project has no current
  // analysis, so nothing is stored for it. The pane is collapsed, and then the new project's
  // analysis is loaded and its page shown.
  tests.m_project = other;
  tests.m_setupPaneOpen = true;
  project->m_currentAnalysis = &tran;
  project->ShowAnalysisSelection();
  EXPECT_EQ(tests.calls, (std::vector<std::string>{"collapse", "load 3", "page 3"}));
  tests.calls.clear();
  // The fake closed the pane when it was collapsed. It is opened again, since the dialog's
  // contents are to be stored from an open pane, followed by the output options.
  tests.m_setupPaneOpen = true;
  project->TakeAnalysisSelection();
  EXPECT_EQ(tests.calls, (std::vector<std::string>{"store 3", "outputs 3"}));
  // The analysis is a local variable that ends with this test body, while the project lives on
  // until TearDown. Clearing the pointer keeps the project from closing with a pointer to a dead
  // object.
  project->m_currentAnalysis = nullptr;
}

TEST_F(ProjectPanels, HidingKeepsThePowerSuppliesFrameAndShowingMakesTheOthersAgain) {
  std::vector<std::string> log;
  auto* supply = new FrameInstrument(InstrumentKind::PowerSupply, &log, "ps");
  auto* scope = new FrameInstrument(InstrumentKind::Scope, &log, "scope");
  auto* copying = new FrameInstrument(InstrumentKind::Voltmeter, &log, "vm");
  // Three different heights make it clear which one is used: the log shows 60, the normal height,
  // and neither the collapsed 40 nor the 120 stored as the previous height.
  for (FrameInstrument* i : {supply, scope, copying}) {
    i->m_collapsedHeight = 40;
    i->m_normalHeight = 60;
    i->m_previousHeight = 120;
    project->AddInstrument(i);
  }
  // A new frame goes back to the readout's height, not to the title bar's.
  project->SetInstrumentFramesVisible(true);
  EXPECT_EQ(log,
            (std::vector<std::string>{"ps attach 60", "ps model to frame", "ps title ''",
                                      "scope attach 60", "scope model to frame", "scope title ''",
                                      "vm attach 60", "vm model to frame", "vm title ''"}));
  log.clear();
  // An instrument whose frame can't be released at the moment is passed over completely when
  // hiding: vm has no entry in the log and keeps its frame.
  copying->m_frameReleasable = false;
  project->SetInstrumentFramesVisible(false);
  // The contents of a frame go back to the model before it is hidden or released, as a released
  // frame can't be read any more. The power supply is merely hidden.
  EXPECT_EQ(log, (std::vector<std::string>{"ps frame to model", "ps hide", "scope frame to model",
                                           "scope release"}));
  EXPECT_NE(supply->m_frame, nullptr);
  EXPECT_FALSE(supply->FrameVisible());
  EXPECT_EQ(scope->m_frame, nullptr);
  EXPECT_NE(copying->m_frame, nullptr);
  log.clear();
  project->SetInstrumentFramesVisible(true);
  // The supply still has its frame and is shown again without reloading. The scope gets a new
  // frame and has to be filled from its model. vm kept its frame, so nothing is done for it.
  EXPECT_EQ(log, (std::vector<std::string>{"ps show", "scope attach 60", "scope model to frame",
                                           "scope title ''"}));
  log.clear();
  project->FramesToInstruments();
  project->InstrumentsToFrames();
  // Three instruments, each read once and then written once. Reading runs through the three before
  // writing starts, so the first entry is the supply's and the last is vm's.
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(log.front(), "ps frame to model");
  EXPECT_EQ(log.back(), "vm model to frame");
}

TEST_F(ProjectPanels, WithoutPanelsOrATabbedWindowNothingHappens) {
  ProjectsContext::Get().circuitValuesPanel = nullptr;
  ProjectsContext::Get().testsPanel = nullptr;
  project->FillCircuitValues(true);
  project->ShowAnalysisSelection();
  project->TakeAnalysisSelection();
  // The two fake panels still exist but are no longer registered, so an untouched m_project shows
  // that the calls did not reach them.
  EXPECT_EQ(values.m_project, nullptr);
  EXPECT_EQ(tests.m_project, nullptr);

  std::vector<std::string> log;
  // This project has an instrument but no schematic in a tab, so there is no window for a frame.
  // Showing the frames and loading them are both left undone.
  CCircuitProject* bare = NewProject("Bare");
  bare->AddInstrument(new FrameInstrument(InstrumentKind::Scope, &log, "scope"));
  bare->SetInstrumentFramesVisible(true);
  bare->InstrumentsToFrames();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A tests panel that notes when the analyses' boxes are loaded and read.
class LoggingTestsPanel final : public TestsPanel {
 public:
  explicit LoggingTestsPanel(std::vector<std::string>* log) : m_log(log) {}
  bool Checked(std::string_view box) const override {
    // The project reads and writes many boxes in one go. Logging just this one gives a single
    // entry for each pass. It also reads as checked, so an analysis of kind 3 comes out enabled
    // after a take.
    if (box == "CheckBoxTran") m_log->push_back("boxes taken");
    return box == "CheckBoxTran";
  }
  void SetChecked(std::string_view box, bool) override {
    if (box == "CheckBoxTran") m_log->push_back("boxes shown");
  }
  void CollapseSetupPane() override {}
  void LoadToDialog(CSimulationBase&) override {}
  void StoreFromDialog(CSimulationBase&) override {}
  void TakeOutputOptions(CSimulationBase&) override {}
  void ShowAnalysisPage(CSimulationBase&) override {}

 private:
  std::vector<std::string>* m_log;
};

class LoggingDisplayPanel final : public DisplayOptionsPanel {
 public:
  explicit LoggingDisplayPanel(std::vector<std::string>* log) : m_log(log) {}
  // Reading the controls is not logged, so the log holds an entry just when the project loads its
  // display options into the panel.
  DisplayOptionControls Controls() const override { return controls; }
  void SetControls(const DisplayOptionControls& c) override {
    controls = c;
    m_log->push_back("display options shown");
  }
  DisplayOptionControls controls;

 private:
  std::vector<std::string>* m_log;
};

// Two projects with a schematic, an analysis of kind 3 and a scope each share one set of panels.
// Panels, scopes and the instrument switch write to the same log, which gives the overall order of
// a change from one project to the other.
class Activation : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    ProjectsContext& context = ProjectsContext::Get();
    context.testsPanel = &tests;
    context.circuitValuesPanel = &values;
    context.showInstruments = [this](bool show) { log.push_back(show ? "shown" : "hidden"); };
    // The flag is read at each call, so a test can bring the circuit values page to the front
    // between two activations.
    context.circuitValuesPageActive = [this] { return valuesPageActive; };
    a = NewProject("A");
    // simIFs.back() is A's interface just until the next NewProject, so the analysis has to be
    // attached before B is created.
    simIFs.back()->analyses[3] = &tranA;
    AddShownSchematic(*a, "a");
    b = NewProject("B");
    simIFs.back()->analyses[3] = &tranB;
    AddShownSchematic(*b, "b");
    a->AddInstrument(new FrameInstrument(InstrumentKind::Scope, &log, "A scope"));
    b->AddInstrument(new FrameInstrument(InstrumentKind::Scope, &log, "B scope"));
    values.mode = 'S';
    app->displayPanel = &display;
  }
  // What the tabbed window does when the active form moves from one project to another.
  void Switch(CCircuitProject* from, CCircuitProject* to) {
    // The pending marks ask both projects to exchange the panels' contents. Deactivate has to come
    // first: if the new project loaded first, the old one would read back the other project's
    // settings as its own.
    from->m_panelSwitchPending = true;
    to->m_panelSwitchPending = true;
    from->Deactivate();
    to->Activate(true);
  }

  std::vector<std::string> log;
  LoggingTestsPanel tests{&log};
  LoggingDisplayPanel display{&log};
  FakeValuesPanel values;
  bool valuesPageActive = false;
  KindAnalysis tranA{3}, tranB{3};
  CCircuitProject* a = nullptr;
  CCircuitProject* b = nullptr;
};

TEST_F(Activation, TheOldProjectStoresItsPanelsBeforeTheNewOneLoadsThem) {
  a->m_instrumentsShown = true;
  a->m_panelSwitchPending = true;
  a->Activate(true);
  // Loading goes from the instruments to the analysis boxes and then to the display options. The
  // project clears its pending mark once it is done.
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "A scope model to frame", "boxes shown",
                                           "display options shown"}));
  EXPECT_EQ(app->instrumentButtons, true);
  EXPECT_EQ(app->instrumentPanel, true);
  EXPECT_FALSE(a->m_panelSwitchPending);
  EXPECT_EQ(values.m_project, nullptr) << "the circuit values page is not the active one";

  log.clear();
  valuesPageActive = true;
  Switch(a, b);
  // The first "hidden" comes from A leaving and the second from B, whose instruments were not
  // switched on. A's scope and boxes are stored before B's are loaded.
  EXPECT_EQ(log, (std::vector<std::string>{"A scope frame to model", "boxes taken", "hidden",
                                           "hidden", "B scope model to frame", "boxes shown",
                                           "display options shown"}));
  // The fake reports the box of kind 3 as checked, so this flag can be true only if A read the
  // panel while leaving.
  EXPECT_TRUE(tranA.m_outputs.enabled) << "A's selection was taken from the panel";
  EXPECT_EQ(values.m_project, b);
  EXPECT_EQ(workspace->GetActiveProject(), b);
  EXPECT_FALSE(a->m_panelSwitchPending);
  EXPECT_FALSE(b->m_panelSwitchPending);
}

TEST_F(Activation, ProjectsWithoutSchematicsOrWhileTheCurveTracerHoldsThePanelsLoadNothing) {
  CCircuitProject* netlist = NewProject("Netlist");
  netlist->m_panelSwitchPending = true;
  netlist->Activate(true);
  EXPECT_TRUE(log.empty());
  // The mark stays set because no panel was loaded. A netlist project has no schematic to show,
  // yet the main window's instrument buttons are still updated for it.
  EXPECT_TRUE(netlist->m_panelSwitchPending);
  EXPECT_EQ(app->instrumentButtons, false) << "the main window's buttons still follow it";

  // While something else holds the panels, A may neither load them nor store from them, since what
  // they show is not A's. The pending mark survives both calls, so the exchange is still due
  // later.
  ProjectsContext::Get().panelsHeldElsewhere = [] { return true; };
  a->m_panelSwitchPending = true;
  a->Activate(true);
  a->Deactivate();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a->m_panelSwitchPending);
}

}  // namespace
}  // namespace zxtest
