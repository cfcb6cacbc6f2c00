// The tests panel docked in the main window's "Tests" page, made by the window's own factory and
// driven with QTest: choosing analyses by name and by object, the layouts at a display scale of
// 1.5, the node lists, the check boxes, the run commands on an RC circuit's project (the engine
// library runs the decks), closing and the curve tracer's dialog mode.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "RCRunSupport.h"
#include "TextForms.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using zantrax::TMainForm;
using zantrax::TTestsFormNew;

// A null box gives an empty list, so a control that was not found shows up as a failed comparison
// and not as a crash.
std::vector<std::string> PanelItems(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; box && i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Each deck the runs send on to the engine library, with the side page's width when it came.
struct PanelWatchedEngine final : PassedOnEngine {
  // Runs inside the panel's run command, just before the real engine starts. It records the deck
  // and the side page's width, then passes all four arguments on unchanged. A null deck is
  // recorded as an empty string, so both lists grow by one entry per call, and -1 stands for "no
  // window".
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    decks.emplace_back(deck ? deck : "");
    sideWidths.push_back(form && *form ? (*form)->PageControlTabSheet->width() : -1);
    return real.RunSimulation(resume, deep, wide, deck);
  }
  std::vector<std::string> decks;
  std::vector<int> sideWidths;
  // Points at the fixture's owning pointer, not at the window itself, so after the window is reset
  // the check in RunSimulation sees null and not a dangling address.
  std::unique_ptr<TMainForm>* form = nullptr;
};

class TestsPanelDocked : public ShellWorld {
 protected:
  // The order matters: the control's answers are set up before the window is built, and the
  // display scale is set before the Tests button makes the panel. A failed ASSERT here ends SetUp
  // and skips the test body, but TearDown still runs.
  void SetUp() override {
    using platform::automation::Variant;
    ShellWorld::SetUp();
    // Called for each scripted control as it is made. The control field therefore holds the latest
    // one, and a test that opens another schematic project may find it pointing there.
    factory->onCreate = [this](platform::automation::ScriptedControl& c) {
      control = &c;
      // The circuit the runs simulate: 1k times 1u is a time constant of 1 ms, so the 3 ms
      // transient covers three of them. The pulse rises in 1 ns and stays high for 1 s, so the
      // source is constant for practically the whole run.
      c.Answer(Id("GetDeckBody"),
               Variant(std::string("V1 in 0 DC 0 PULSE(0 1 0 1n 1n 1 2)\r\nR1 in out 1k\r\n"
                                   "C1 out 0 1u\r\n")));
      ScriptLists(c, {"0", "in", "out"}, {"V1", "R1", "C1"});
    };
    form = std::make_unique<TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                       settingsPath);
    form->show();
    // Drops messages raised while the window was starting, so a test that counts messages sees
    // those of its own actions.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    engine.form = &form;
    // The engine is a member declared after the window and would be destroyed before it. TearDown
    // resets the window explicitly, while the engine the project points to still exists.
    simIF->SetEngine(&engine);
    tran = simIF->GetAnalysis(3);
    // Parameters are set as text with their unit suffixes and reach the deck in that form: "10u"
    // and "3m" come out as ".TRAN  10u 3m ", which the Go test searches for.
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "3m");
    tran->SetParamByKeyword("tmax", "10u");
    // The scale is a global shared by the whole test program, so the old value is kept here and
    // put back in TearDown. Without that, later tests would lay out their windows at 1.5.
    savedScale = zantrax::g_displayScale;
    zantrax::g_displayScale = 1.5;
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
    ASSERT_NE(panel, nullptr) << "the Tests button makes the panel";
  }
  void TearDown() override {
    form.reset();
    ipc_stop();
    zantrax::g_displayScale = savedScale;
    ShellWorld::TearDown();
  }

  // Looks a control up by name and checks its class. A wrong name or class records a failure and
  // still returns null, because the ASSERT macros can't be used in a function that returns a
  // value.
  template <class W = QPushButton>
  W* Get(const char* name) {
    auto* w = qobject_cast<W*>(panel->Control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A check box is clicked on its indicator.
  void Click(const char* name) {
    // QTest clicks the centre when it gets no position. A check box responds on its indicator and
    // text, so in a wide box with a short text the centre can miss; 6 pixels from the left edge at
    // half height hits the indicator.
    if (auto* b = qobject_cast<QAbstractButton*>(panel->Control(name)))
      QTest::mouseClick(b, Qt::LeftButton, {},
                        qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                    : b->rect().center());
    else
      ADD_FAILURE() << "no button " << name;
  }
  // The radio group's item clicked.
  void ChooseItem(const char* group, int item) {
    // Items count from 0 in the order the radio buttons are found as children of the group. The
    // ASSERT leaves this helper but not the test that called it. The choice is made with click(),
    // so the page need not be on screen.
    auto* box = Get<QGroupBox>(group);
    const QList<QRadioButton*> radios = box->findChildren<QRadioButton*>();
    ASSERT_GT(radios.size(), item);
    radios[item]->click();
  }
  QString ShownOutputPage() {
    return panel->PageControl2->tabText(panel->PageControl2->currentIndex());
  }
  // In PageControl2, index 0 is the single test, 1 the sweep and 2 the Monte Carlo page.
  bool OutputTabVisible(int index) { return panel->PageControl2->isTabVisible(index); }
  // Gives an empty list while the project has no log document or the document has no text form, so
  // callers check for empty before they read the first line.
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    if (project->m_logDoc && project->m_logDoc->GetTextForm())
      lines = project->m_logDoc->GetTextForm()->Editor().Lines();
    return lines;
  }
  // The graph documents of the project by (kind, graph type, meta type).
  std::vector<std::vector<int>> Graphs() {
    std::vector<std::vector<int>> keys;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g) keys.push_back({g->m_analysisKind, g->m_graphType, g->m_metaType});
    return keys;
  }

  std::unique_ptr<TMainForm> form;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  TTestsFormNew* panel = nullptr;
  platform::automation::ScriptedControl* control = nullptr;
  PanelWatchedEngine engine;
  // The default is what TearDown restores if SetUp stops before it has saved the real value.
  double savedScale = 1.0;
};

TEST_F(TestsPanelDocked, TestNamesChooseTheAnalysisOfTheirKindInAnyCase) {
  struct Case {
    const char* name;
    int kind;  // -1: none
  };
  for (const Case& c : {Case{"AC Sensitivity", 27}, Case{"Show Device parameters", 17},
                        Case{"DC Sweep", 1}, Case{"NetworkAnalysis", 28}, Case{"xyz", -1}}) {
    SCOPED_TRACE(c.name);
    // Each round starts from the transient, which is none of the expected kinds. A found name must
    // therefore change the selection, and "xyz" must clear it to null, not leave the old one
    // standing.
    project->m_currentAnalysis = tran;
    panel->SelectAnalysisByName(c.name);
    if (c.kind < 0) {
      EXPECT_EQ(project->m_currentAnalysis, nullptr);
      continue;
    }
    ASSERT_NE(project->m_currentAnalysis, nullptr);
    EXPECT_EQ(project->m_currentAnalysis->GetKind(), c.kind);
  }
  // "DC Sweep" is the DC sweep object, marked for nested results on the way.
  panel->SelectAnalysisByName("dc sweep");
  auto* dc = dynamic_cast<zantrax::CSimulation*>(project->m_currentAnalysis);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(dc->m_outputs.nestedResults);
}

TEST_F(TestsPanelDocked, OpeningAnAnalysisPageClicksItsRowAndTheOutputPageFollowsTheFirstEnabled) {
  zantrax::CSimulation* dc = simIF->GetAnalysis(1);
  panel->OpenAnalysisPage(*dc);
  EXPECT_TRUE(panel->m_expanded);
  EXPECT_EQ(panel->m_rowButton, panel->Control("LMDButtonDC"));
  EXPECT_EQ(panel->PageControlTests->currentWidget(), panel->Control("TabSheetDCsweep"));
  EXPECT_EQ(project->m_currentAnalysis, dc);

  // Clears the three enable flags of each analysis, skipping kinds without an object, so that the
  // transient's sweep set below is the one thing enabled. The DC sweep is still the current
  // analysis, so landing on "Sweep" shows that the search goes beyond the current one.
  for (int kind = 0; kind <= 29; ++kind)
    if (zantrax::CSimulation* a = simIF->GetAnalysis(kind))
      a->m_outputs.enabled = a->m_outputs.enableSweep = a->m_outputs.enableMC = false;
  tran->m_outputs.enableSweep = true;
  // Starts from the first page, so the move to the sweep page must come from the call.
  panel->PageControl2->setCurrentIndex(0);
  panel->ShowFirstEnabledOutputPage();
  EXPECT_EQ(ShownOutputPage(), "Sweep");
}

TEST_F(TestsPanelDocked, NodeListsPutGroundFirstInReferenceListsAndLastInPositiveOnes) {
  // The panel fills its boxes from this project's name lists, so the project is set before the
  // lists are refreshed.
  panel->m_project = project;
  project->RefreshNameLists();
  for (const char* reference : {"ComboBoxPZInRef", "ComboBoxPZOutRef", "CBSensOutRef",
                                "CBDCSensOutRef", "CBTFoutRef", "CBNoiseOutRef"}) {
    SCOPED_TRACE(reference);
    EXPECT_EQ(PanelItems(Get<QComboBox>(reference)), (std::vector<std::string>{"0", "in", "out"}));
  }
  for (const char* positive : {"ComboBoxPZInPos", "ComboBoxPZOutPos", "CBSensOutPos",
                               "CBDCSensOutPos", "CBTFoutPos", "CBNoiseOutPos"}) {
    SCOPED_TRACE(positive);
    EXPECT_EQ(PanelItems(Get<QComboBox>(positive)), (std::vector<std::string>{"in", "out", "0"}));
  }
  // A node added in the circuit shows once the box is entered (the schematic's new wire
  // empties its node list, as the control's wire event does).
  ScriptLists(*control, {"0", "in", "out", "x"}, {"V1", "R1", "C1"});
  // Without emptying the stored list, the box would go on showing the three nodes read earlier.
  project->m_schematics.Get(0)->m_netRefs.clear();
  Click("LMDButtonTF");
  auto* box = Get<QComboBox>("CBTFoutPos");
  form->activateWindow();
  box->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  // A window that the platform does not activate gets no focus event from setFocus. Sending one
  // directly makes the refill independent of the window manager.
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(box, &in);
  // The new node joins the others ahead of ground, which stays last in a positive list.
  EXPECT_EQ(PanelItems(box), (std::vector<std::string>{"in", "out", "x", "0"}));
}

TEST_F(TestsPanelDocked, OpeningAndClosingAPageAtScaleOneAndAHalf) {
  zantrax::CSimulation* noise = simIF->GetAnalysis(10);
  // With the sweep alone enabled, following the first enabled page would lead to "Sweep". Opening
  // a row must show the single test instead.
  noise->m_outputs.enabled = false;
  noise->m_outputs.enableSweep = true;
  Click("LMDButtonNoise");
  // The panel reports its unscaled width while the side page has the scaled one, but the two are
  // not a plain ratio here: 230 times 1.5 would be 345, not 339. Closed, they are: 152 times 1.5
  // is 228.
  EXPECT_EQ(panel->width(), 230);
  EXPECT_EQ(form->PageControlTabSheet->width(), 339);
  EXPECT_TRUE(Get("LMDButtonNoise")->isHidden());
  EXPECT_FALSE(Get("LMDButtonNoise2")->isHidden());
  EXPECT_EQ(panel->LabelTest->text(), "Noise");
  EXPECT_EQ(ShownOutputPage(), "Single Test") << "although only the sweep is enabled";
  EXPECT_FALSE(OutputTabVisible(1));
  EXPECT_FALSE(OutputTabVisible(2));
  EXPECT_EQ(panel->LMDButtonClose2->x(), 327 - panel->LMDButtonClose2->width());
  EXPECT_EQ(project->m_currentAnalysis, noise);

  // The stored flag is cleared after the page has been filled and the box is then ticked by hand,
  // so a true value after closing can come just from the page being written back.
  noise->m_outputs.DisplayGraph = false;
  Get<QCheckBox>("LMDCheckBoxGraph")->setChecked(true);
  Click("LMDButtonNoise2");
  EXPECT_FALSE(panel->m_expanded);
  EXPECT_EQ(panel->width(), 152);
  EXPECT_EQ(form->PageControlTabSheet->width(), 228);
  EXPECT_EQ(panel->PageControlTests->x(), 235);
  EXPECT_EQ(project->m_currentAnalysis, nullptr);
  EXPECT_TRUE(noise->m_outputs.DisplayGraph) << "the noise analysis stored the page";
  EXPECT_FALSE(Get("LMDButtonNoise")->isHidden());
  EXPECT_TRUE(Get("LMDButtonNoise2")->isHidden());
}

TEST_F(TestsPanelDocked, AnOpenPageScrollsInTheSidePanelInsteadOfStretchingTheWindow) {
  // The layout is settled with processEvents before the size is noted; otherwise a resize still
  // pending could be taken for the page stretching the window.
  form->resize(1000, 600);
  QApplication::processEvents();
  const QSize before = form->size();
  Click("LMDButtonTran");
  QApplication::processEvents();
  EXPECT_EQ(form->size(), before);
  EXPECT_LE(panel->height(), form->PageControlTabSheet->height());
  // Scrolled down, the Run button is there to click in the open page's pane.
  auto* scroll = panel->findChild<QScrollArea*>("ScrollBoxTestPages");
  ASSERT_NE(scroll, nullptr);
  scroll->ensureWidgetVisible(panel->LMDSpeedButtonRunTest);
  QApplication::processEvents();
  // The button's top left corner in viewport coordinates. A point inside the viewport's rectangle
  // means that scrolling has brought that corner into view.
  const QPoint at = panel->LMDSpeedButtonRunTest->mapTo(scroll->viewport(), QPoint(0, 0));
  EXPECT_TRUE(scroll->viewport()->rect().contains(at));
}

TEST_F(TestsPanelDocked, OpeningAnotherRowStoresTheOpenPageFirst) {
  zantrax::CSimulation* op = simIF->GetAnalysis(0);
  op->m_outputs.DisplayTable = false;
  Click("LMDButtonOp");
  // Ticked after the page was opened and never saved explicitly: opening the transient's row has
  // to write it to DC Bias before the page is filled with the transient's values.
  Get<QCheckBox>("LMDCheckBoxTable")->setChecked(true);
  Click("LMDButtonTran");
  EXPECT_TRUE(op->m_outputs.DisplayTable);
  EXPECT_EQ(project->m_currentAnalysis, tran);
  EXPECT_FALSE(Get("LMDButtonOp")->isHidden()) << "DC Bias's row is back";
  EXPECT_TRUE(Get("LMDButtonTran")->isHidden());
}

TEST_F(TestsPanelDocked, RowsHideOrDisableTheOutputPagesTheirAnalysisHasNoUseFor) {
  struct Case {
    const char* row;
    bool sweepTab, monteCarloTab, monteCarloEnabled, histogramTab;
  };
  // Hidden and disabled are separate states: TF hides the Monte Carlo tab but leaves it enabled,
  // while Show keeps it visible but disabled. The rows are opened one after another without
  // closing, so Show must also bring back the tabs TF has hidden.
  for (const Case& c : {Case{"LMDButtonTran", true, true, true, true},
                        Case{"LMDButtonOp", true, true, true, false},
                        Case{"LMDButtonTF", false, false, true, true},
                        Case{"LMDButtonShow", true, true, false, true}}) {
    SCOPED_TRACE(c.row);
    Click(c.row);
    EXPECT_EQ(OutputTabVisible(1), c.sweepTab);
    EXPECT_EQ(OutputTabVisible(2), c.monteCarloTab);
    EXPECT_EQ(panel->PageControl2->isTabEnabled(2), c.monteCarloEnabled);
    EXPECT_EQ(panel->PageControlMC->isTabVisible(1), c.histogramTab);
  }
}

TEST_F(TestsPanelDocked, EveryBoxMarksTheProjectAndTheSelectionIsTakenByTheRuns) {
  for (const char* box : {"CheckBoxShowMod", "CheckBoxTranSweep", "CheckBoxNetworkAnalysisMC"}) {
    SCOPED_TRACE(box);
    // Cleared in each round, since the marks left by the first box would otherwise let the next
    // ones pass.
    project->m_modified = false;
    project->m_changed = false;
    Click(box);
    EXPECT_TRUE(project->m_modified);
    EXPECT_TRUE(project->NeedsAutoSave());
  }
  // The loop has ticked both boxes. Clearing the stored flags makes the batch command responsible
  // for any that are set afterwards: it takes the transient's sweep and leaves the network
  // analysis's Monte Carlo off.
  tran->m_outputs.enableSweep = false;
  zantrax::CSimulation* na = simIF->GetAnalysis(28);
  na->m_outputs.enableMC = false;
  Click("LMDSpeedButtonRunBatch");
  EXPECT_TRUE(tran->m_outputs.enableSweep);
  EXPECT_FALSE(na->m_outputs.enableMC) << "the network analysis has no Monte Carlo run";
}

// In the test interface Go runs what the panel has ticked: the transient, to its stop time,
// after which no live run is left; the free-run interface's Go is the live run instead.
TEST_F(TestsPanelDocked, GoInTheTestInterfaceRunsTheTransientTickedOnThePanelToItsStopTime) {
  form->app().m_freeRunInterface = false;
  ASSERT_FALSE(tran->m_outputs.enabled);
  Click("CheckBoxTran");
  ASSERT_TRUE(panel->Checked("CheckBoxTran"));
  // A live run would not end by itself: Reset after ten seconds ends the wait.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    ADD_FAILURE() << "Go ran on past the transient's stop time";
    form->ResetClick();
  });
  guard.start(10000);
  // The click returns when the run is over. The guard can fire during it because the run processes
  // events while it waits.
  QTest::mouseClick(form->Go, Qt::LeftButton);
  guard.stop();
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find(".TRAN  10u 3m "), std::string::npos) << engine.decks[0];
  EXPECT_TRUE(tran->m_outputs.enabled);
  EXPECT_NEAR(LatestResultEnd(*simIF, 3), 3e-3, 1e-9);
  EXPECT_EQ(form->app().GetLiveSession(), nullptr);
  EXPECT_TRUE(form->Go->isEnabled());
  EXPECT_FALSE(form->Pause->isEnabled());
  EXPECT_FALSE(form->Reset->isEnabled());
}

TEST_F(TestsPanelDocked, AnotherProjectShowsItsOwnBoxesAndHidingTakesThemOnce) {
  tran->m_outputs.enabled = true;
  panel->ShowAnalysisSelection(*project);
  EXPECT_TRUE(panel->Checked("CheckBoxTran"));
  // A second project with its own selection, made the active one and then left again.
  form->RunMenuHandler("NewSchematicProject1Click");
  zantrax::CCircuitProject* other = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(other, project);
  ASSERT_NE(other, nullptr);
  // The new window hid the side panel on its way: the Tests page opened again.
  if (!form->SideForm(TMainForm::kTestsTag))
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
  panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  ASSERT_NE(panel, nullptr);
  // Set by hand so that Activate moves the panel over to this project; the same is done for the
  // first project on the way back.
  other->m_panelSwitchPending = true;
  other->Activate(true);
  EXPECT_FALSE(panel->Checked("CheckBoxTran")) << "the new project has nothing enabled";
  EXPECT_EQ(panel->m_project, other);
  project->m_panelSwitchPending = true;
  project->Activate(true);
  EXPECT_TRUE(panel->Checked("CheckBoxTran"));
  EXPECT_EQ(panel->m_project, project);

  Click("CheckBoxACsweep");
  // Counted after the tick and right before hiding, so the difference of one is the hand-over made
  // by hiding and not one from the project switches above.
  const std::size_t before = form->panelHandOver.analysisSelections.size();
  form->LMDSpeedButtonHideClick();
  EXPECT_EQ(form->panelHandOver.analysisSelections.size(), before + 1);
  EXPECT_TRUE(simIF->GetAnalysis(2)->m_outputs.enableSweep);
}

TEST_F(TestsPanelDocked, ASingleRunPreparesItsGraphAndTableAndKeepsTheSweepStorage) {
  project->CreateLogWindow(false);
  ASSERT_NE(project->m_logDoc, nullptr);
  // An old line in the log, so that finding "New Simulation" at the front proves the run cleared
  // the log first.
  project->m_logDoc->AddLine("an older run");
  tran->m_outputs.useCircuitVariables = true;
  tran->m_outputs.KeepAllPlotsSweep = 1;
  Click("LMDButtonTran");
  Get<QCheckBox>("LMDCheckBoxGraph")->setChecked(true);
  Get<QCheckBox>("LMDCheckBoxTable")->setChecked(true);
  ChooseItem("LMDRadioGroupKeepAllSweep", 1);
  Click("LMDSpeedButtonRunTest");
  ASSERT_EQ(engine.decks.size(), 1u);
  EXPECT_NE(engine.decks[0].find(".TRAN "), std::string::npos) << engine.decks[0];
  const std::vector<std::vector<int>> graphs = Graphs();
  EXPECT_NE(std::find(graphs.begin(), graphs.end(), std::vector<int>{3, 0, 1}), graphs.end());
  EXPECT_NE(std::find(graphs.begin(), graphs.end(), std::vector<int>{3, 4, 1}), graphs.end());
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "New Simulation");
  EXPECT_EQ(form->InputVFrameStep->text(), "10u");
  EXPECT_EQ(tran->m_outputs.KeepAllPlotsSweep, 1) << "a single run keeps the sweep's storage";
  EXPECT_FALSE(panel->m_closable);
  EXPECT_TRUE(Get("LMDSpeedButtonRunTest")->isEnabled());
  // Switching side pages keeps the panel, which is still busy.
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  EXPECT_EQ(form->SideForm(TMainForm::kTestsTag), panel);
}

TEST_F(TestsPanelDocked, TheApplicationsIdleStateEnablesThePanelsRunButtons) {
  for (const char* run : {"LMDSpeedButtonRunTest", "LMDSpeedButtonRunSweep", "cltRunMC"})
    Get(run)->setEnabled(false);
  form->app().ShowIdleState();
  for (const char* run : {"LMDSpeedButtonRunTest", "LMDSpeedButtonRunSweep", "cltRunMC"})
    EXPECT_TRUE(Get(run)->isEnabled()) << run;
}

TEST_F(TestsPanelDocked, SweepAndMonteCarloOfDCBiasWantTheBerkeleyOperatingPoint) {
  auto* op = dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0));
  ASSERT_NE(op, nullptr);
  // With this set, DC Bias does not use the Berkeley operating point, and both run commands must
  // refuse with their own alert.
  op->useTransientOP = true;
  struct Case {
    const char* run;
    const char* text;
  };
  for (const Case& c :
       {Case{"LMDSpeedButtonRunSweep",
             "You must check the box for 'Berkeley spice .op' before running a steady-state "
             "swept analysis."},
        Case{"cltRunMC",
             "You must check the box for 'Berkeley spice .op' steady-state before running a "
             "steady-state monte-carlo analysis."}}) {
    SCOPED_TRACE(c.run);
    Click("LMDButtonOp");
    platform::testing::Messages().Clear();
    Click(c.run);
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, c.text);
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
    EXPECT_TRUE(engine.decks.empty()) << "nothing ran";
    EXPECT_TRUE(Get(c.run)->isEnabled());
  }
}

TEST_F(TestsPanelDocked, ABatchWithoutSchematicsRunsAndSaysNothing) {
  form->RunMenuHandler("NewNetlistProject1Click");
  zantrax::CCircuitProject* empty = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(empty, project);
  ASSERT_FALSE(empty->HasSchematics());
  // A netlist window keeps no Tests page; the page opened for the project by its code.
  form->OpenSidePage(TMainForm::kTestsTag);
  panel = dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  ASSERT_NE(panel, nullptr);
  if (auto* other = dynamic_cast<zantrax::CircuitProjectSimIF*>(empty->GetProjectSimIF())) {
    other->SetEngine(&engine);
    // The transient is enabled so that the batch has something to run, which leaves the lack of
    // schematics as the reason that no deck reaches the engine.
    other->SetTranEnabled(true);
  }
  panel->m_project = empty;
  platform::testing::Messages().Clear();
  Click("LMDSpeedButtonRunBatch");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  EXPECT_TRUE(engine.decks.empty());
}

TEST_F(TestsPanelDocked, XHidesTheSidePanelAndTheNextTickTakesTheSelectionOnceAndFreesIt) {
  Click("CheckBoxAC");
  Click("LMDButtonClose");
  EXPECT_EQ(form->PageControlTabSheet->width(), 0) << "hidden";
  ASSERT_EQ(form->SideForm(TMainForm::kTestsTag), panel) << "kept until the tick";
  EXPECT_TRUE(panel->m_closable);
  EXPECT_TRUE(panel->m_closeRequested);
  // Taken after the X click, so the selection handed over is shown to come from the timer tick,
  // not from the click itself.
  const std::size_t before = form->panelHandOver.analysisSelections.size();
  form->TimerDisplayResults();
  EXPECT_EQ(form->SideForm(TMainForm::kTestsTag), nullptr);
  EXPECT_EQ(form->panelHandOver.analysisSelections.size(), before + 1);
  EXPECT_TRUE(simIF->GetAnalysis(2)->m_outputs.enabled);
  EXPECT_EQ(zantrax::ProjectsContext::Get().testsPanel, nullptr);
  form->TimerDisplayResults();
  EXPECT_EQ(form->panelHandOver.analysisSelections.size(), before + 1) << "once";
}

TEST_F(TestsPanelDocked, HideUponRunHidesTheSidePanelBeforeTheEngineStartsAndDropsThePanel) {
  form->app().m_hideTestsFormUponRun = true;
  Click("LMDButtonTran");
  ASSERT_GT(form->PageControlTabSheet->width(), 0);
  Click("LMDSpeedButtonRunTest");
  // The width was recorded inside RunSimulation, so 0 proves the order: the side page was hidden
  // first and the engine called after it.
  ASSERT_EQ(engine.sideWidths.size(), 1u);
  EXPECT_EQ(engine.sideWidths[0], 0) << "hidden before the engine started";
  ASSERT_EQ(form->SideForm(TMainForm::kTestsTag), panel);
  EXPECT_TRUE(panel->m_closable && panel->m_closeRequested);
  form->TimerDisplayResults();
  EXPECT_EQ(form->SideForm(TMainForm::kTestsTag), nullptr);
}

TEST_F(TestsPanelDocked, DialogModeShowsOkAndCancelAndOkTakesTheSelection) {
  const int sideWidth = form->PageControlTabSheet->width();
  auto owned = std::make_unique<TTestsFormNew>();
  TTestsFormNew& dialogPanel = *owned;
  std::vector<bool> shown;
  // ShowModal blocks in its own event loop, so the checks and clicks are queued beforehand and run
  // inside it. The Ok click at the end is what lets ShowModal return.
  QTimer::singleShot(0, [&] {
    shown = {dialogPanel.ButtonOk->isVisible(), dialogPanel.ButtonCancel->isVisible(),
             dialogPanel.LMDSpeedButtonRunTest->isHidden(),
             dialogPanel.LMDSpeedButtonRunSweep->isHidden(), dialogPanel.cltRunMC->isHidden()};
    auto* disto = qobject_cast<QCheckBox*>(dialogPanel.Control("CheckBoxDisto"));
    QTest::mouseClick(disto, Qt::LeftButton, {}, QPoint(6, disto->height() / 2));
    dialogPanel.RowButtonClick(0);
    QTest::mouseClick(dialogPanel.ButtonOk, Qt::LeftButton);
  });
  zantrax::CSimulation* disto = simIF->GetAnalysis(4);
  disto->m_outputs.enabled = false;
  EXPECT_EQ(dialogPanel.ShowModal(*project, form.get()), 1);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(disto->m_outputs.enabled) << "Ok took the selection";
  EXPECT_EQ(form->PageControlTabSheet->width(), sideWidth) << "the side page was left alone";
  // Once the dialog's panel is gone, the analyses reach the docked one's controls again.
  owned.reset();
  EXPECT_EQ(zantrax::TestsPanelControls::Current(),
            static_cast<zantrax::TestsPanelControls*>(panel));
}

TEST_F(TestsPanelDocked, AMonteCarloRunTakesItsOutputBoxesAndPreparesItsGraph) {
  // No template exists before the run, so the one found afterwards was made by it.
  ASSERT_EQ(simIF->FindGraphTemplate(3, 0, 3), nullptr);
  Click("LMDButtonTran");
  // Each page is brought to the front before its box is clicked, since a mouse click needs the box
  // to be showing.
  panel->PageControl2->setCurrentWidget(panel->TabSheetMC);
  panel->PageControlMC->setCurrentIndex(0);
  Click("LMDCheckBoxGraphMC");
  panel->PageControlMC->setCurrentWidget(panel->TabSheetHistogram);
  Click("LMDCheckBoxGraphHistogram");
  Click("cltRunMC");
  EXPECT_TRUE(tran->m_outputs.DisplayGraphMC);
  EXPECT_TRUE(tran->m_outputs.DisplayGraphHistogram);
  EXPECT_NE(simIF->FindGraphTemplate(3, 0, 3), nullptr) << "the Monte Carlo graph's template";
  EXPECT_TRUE(Get("cltRunMC")->isEnabled());
  EXPECT_FALSE(panel->m_closable);
}

}  // namespace
}  // namespace zxtest
