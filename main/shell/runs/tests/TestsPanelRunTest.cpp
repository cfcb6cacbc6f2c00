// The tests panel in the program as shipped (its own start-up, the real schematic control, the
// engine library on ngspice): the "Tests" side page opened with its button, an analysis's row
// ticked and opened, and "&Run" clicked on its output page. An RC low-pass's transient ends at
// 1 - e^-5 of its step; a divider's R1 swept 1k, 2k, 3k gives v(out) = 1k / (R1 + 1k).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "WorkspaceForm.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using zantrax::CSimulationResult;
using zantrax::TMainForm;
using zantrax::TTestsFormNew;

class TestsPanelRuns : public StarterProgram {
 protected:
  // The "Tests" button clicked: the panel its page shows.
  TTestsFormNew* OpenTestsPage() {
    QTest::mouseClick(form->LMDSpeedButtonTests, Qt::LeftButton);
    QApplication::processEvents();
    return dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  }
  static void Click(TTestsFormNew& panel, const char* name) {
    auto* b = qobject_cast<QAbstractButton*>(panel.Control(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton, {},
                      qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2)
                                                  : b->rect().center());
    QApplication::processEvents();
  }
  static std::vector<double> Values(zantrax::TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }
  // The divider drawn from the starter parts (1 V, R1 4.7k, R2 1k), R1 at level 0 of DC Bias's
  // sweep array from 1k to 3k by 1k, as the sweep set-up form leaves it; that distribution.
  zantrax::TParameterDistribution* SweptDivider() {
    Activate();
    if (HasFatalFailure()) return nullptr;
    WatchForDialogs();
    QTest::mouseMove(Port(), QPoint(1, 1));
    divider = PlaceDivider();
    EXPECT_TRUE(divider.Placed());
    if (!divider.Placed()) return nullptr;
    const std::string text = Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                                            {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                                            {"0", {divider.r2 + ":2", divider.v + ":-",
                                                   divider.g + ":g"}}});
    EXPECT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    Ctl()->SetParamValue(divider.v, "dc", "1", 1);
    Ctl()->SetParamValue(divider.r1, "resistance", "4.7k", 1);
    Ctl()->SetParamValue(divider.r2, "resistance", "1k", 1);
    project = Form()->Document()->GetProject();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    op = simIF ? dynamic_cast<zantrax::COpAnal*>(simIF->GetAnalysis(0)) : nullptr;
    EXPECT_NE(op, nullptr);
    if (!op) return nullptr;
    op->useTransientOP = false;  // "Berkeley Spice .op" ticked
    project->m_currentAnalysis = op;
    array = project->RefreshAnalysisArray(*op, false);
    project->m_currentAnalysis = nullptr;
    zantrax::TPartDistribution* part = array ? array->FindPartDistribution(divider.r1) : nullptr;
    zantrax::TParameterDistribution* r1 = part ? part->FindParameter("resistance") : nullptr;
    EXPECT_NE(r1, nullptr);
    if (!r1) return nullptr;
    r1->disttype = zantrax::kDistLinear;
    r1->start = 1000;
    r1->end = 3000;
    r1->increment = 1000;
    r1->level = 0;
    r1->isZaxis = false;
    array->scenarioCount[0] = r1->GetValueCount();
    return r1;
  }

  DividerParts divider;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::COpAnal* op = nullptr;
  zantrax::TScenarioArray* array = nullptr;
};

TEST_F(TestsPanelRuns, TheTransientRowRunsTheRCLowPassOnTheEngine) {
  // The RC low-pass project: a 0 to 1 V step into 1k and 1u.
  const std::filesystem::path dir = TestDir() / "tests_panel_rc";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "rc_lowpass.cpr";
  std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstop", "5m");
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tmax", "10u");
  const int sessionsBefore = simIF->GetSessionCount();
  platform::testing::Messages().Clear();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr) << "the shipped factory makes the panel";
  ASSERT_EQ(panel->m_project, project);
  EXPECT_EQ(zantrax::ProjectsContext::Get().testsPanel,
            static_cast<zantrax::TestsPanel*>(panel));
  if (panel->Checked("CheckBoxTran")) Click(*panel, "CheckBoxTran");
  Click(*panel, "CheckBoxTran");
  EXPECT_TRUE(panel->Checked("CheckBoxTran"));
  Click(*panel, "LMDButtonTran");
  ASSERT_TRUE(panel->m_expanded);
  ASSERT_EQ(project->m_currentAnalysis, tran);
  // Runs of earlier commands left on the completed-run counter, which "&Run" resets.
  zantrax::StreamState().runsDone = 5;
  Click(*panel, "LMDSpeedButtonRunTest");
  FailOnMessages();
  EXPECT_EQ(app().CompletedRuns(), 1) << "the run just made alone";

  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run";
  zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
  ASSERT_EQ(session->GetDocCount(), 1) << "one result";
  CSimulationResult* result = session->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  const std::vector<double> time = Values(result->GetIndexSignal());
  const std::vector<double> out = Values(result->FindSignal("v(out)"));
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(time.size(), out.size());
  EXPECT_NEAR(time.back(), 5e-3, 1e-9);
  const double expected = 1.0 - std::exp(-5.0);  // 0.9933
  EXPECT_NEAR(out.back(), expected, expected * 0.005);
  EXPECT_TRUE(panel->LMDSpeedButtonRunTest->isEnabled());
  EXPECT_TRUE(tran->m_outputs.enabled) << "the ticked box is the project's";
}

// The divider drawn from the starter parts, R1 (4.7k) swept 1k to 3k by 1k on DC Bias.
TEST_F(TestsPanelRuns, TheSweepPageOfDCBiasRunsTheDividersThreeValues) {
  zantrax::TParameterDistribution* r1 = SweptDivider();
  if (HasFatalFailure()) return;
  FailOnMessages();
  const int sessionsBefore = simIF->GetSessionCount();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  Click(*panel, "LMDButtonOp");
  ASSERT_EQ(project->m_currentAnalysis, op);
  panel->PageControl2->setCurrentWidget(panel->TabSheetSweep);
  QApplication::processEvents();
  // The graph, table and 3D graph of the sweep's three output boxes.
  for (const char* box : {"LMDCheckBoxGraphSweep", "LMDCheckBoxTableSweep"})
    if (!panel->Checked(box)) Click(*panel, box);
  panel->PageControlSweep->setCurrentIndex(1);
  QApplication::processEvents();
  if (!panel->Checked("LMDCheckBoxGraphSweep3D")) Click(*panel, "LMDCheckBoxGraphSweep3D");
  zantrax::StreamState().runsDone = 5;
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();
  EXPECT_EQ(app().CompletedRuns(), 3) << "the sweep's three engine runs alone";

  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run session for the sweep";
  zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
  ASSERT_GE(session->GetDocCount(), 1);
  CSimulationResult* result = session->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{1000, 2000, 3000}));
  // v() of the net between the resistors, by its name in R1's deck line.
  const std::string deck = std::string(simIF->GetNetlist());
  const std::size_t at = deck.find("\nR1 ");
  ASSERT_NE(at, std::string::npos) << deck;
  const std::vector<std::string> words = platform::Words(
      std::string_view(deck).substr(at + 1, deck.find_first_of("\r\n", at + 1) - at - 1));
  ASSERT_GE(words.size(), 3u);
  const std::vector<double> out = Values(result->FindSignal(("v(" + words[2] + ")").c_str()));
  ASSERT_EQ(out.size(), 3u) << words[2];
  const double kOut[] = {0.5, 1.0 / 3.0, 0.25};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], kOut[i], 1e-6) << i;
  for (int type : {0, 4, 6})
    EXPECT_NE(simIF->FindGraphTemplate(0, type, 2), nullptr) << "graph type " << type;
  EXPECT_TRUE(r1->isZaxis) << "the 3D graph's depth is the first swept parameter";
  EXPECT_TRUE(panel->LMDSpeedButtonRunSweep->isEnabled());
  Form()->Document()->SelectCircuit();
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(divider.r1)), "4.7k") << "R1's base value";

  // With a swept parameter already the depth (R2 at 1k on a level of its own), R1 stays as it is.
  zantrax::TPartDistribution* lower = array->FindPartDistribution(divider.r2);
  ASSERT_NE(lower, nullptr);
  zantrax::TParameterDistribution* r2 = lower->FindParameter("resistance");
  ASSERT_NE(r2, nullptr);
  r2->disttype = zantrax::kDistLinear;
  r2->start = r2->end = r2->increment = 1000;
  r2->level = 1;
  array->scenarioCount[1] = r2->GetValueCount();
  r1->isZaxis = false;
  r2->isZaxis = true;
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();
  EXPECT_FALSE(r1->isZaxis);
  EXPECT_TRUE(r2->isZaxis);
}

// A diode fed 0 to 10 mA by the DC sweep, its model swept over two diode models of the starter
// database from the Tests page's Sweep page: two engine runs on ngspice, one curve of the anode's
// voltage each, the second the database's other model; the diode has its own model afterwards.
TEST_F(TestsPanelRuns, AModelListSweepRunsTheDiodesTwoDatabaseModels) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string source = PlaceNext("Current_Source"), diode = PlaceNext("1N4148"),
                    ground = PlaceNext("Ground");
  ASSERT_FALSE(source.empty() || diode.empty() || ground.empty());
  const std::string text = Wired(Text(), {{"a", {source + ":-", diode + ":A"}},
                                          {"0", {source + ":+", diode + ":K", ground + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  project = Form()->Document()->GetProject();
  simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  zantrax::CSimulation* dc = simIF->GetAnalysis(21);
  ASSERT_NE(dc, nullptr);
  const std::pair<int, const char*> fields[] = {{1, "0"}, {2, "10m"}, {3, "1m"}, {4, source.c_str()}};
  for (const auto& [id, value] : fields) dc->GetParamByID(id)->SetText(value);
  Form()->Document()->SelectCircuit();
  const std::string own(Ctl()->GetModelName(diode));
  // D1's model at level 0 of the DC sweep's sweep array: the two database models.
  project->m_currentAnalysis = dc;
  array = project->RefreshAnalysisArray(*dc, false);
  project->m_currentAnalysis = nullptr;
  ASSERT_NE(array, nullptr);
  zantrax::TPartDistribution* part = array->FindPartDistribution(diode);
  ASSERT_NE(part, nullptr);
  zantrax::TParameterDistribution* model = part->FindParameter("model");
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->paramtype, zantrax::kParamModelName);
  model->disttype = zantrax::kDistModelList;
  model->valueList.clear();
  for (const char* name : {"1N4148", "1N4007"}) {
    zantrax::CValue v;
    v.SetString(name);
    model->valueList.push_back(v);
  }
  model->level = 0;
  array->scenarioCount[0] = model->GetValueCount();
  ASSERT_EQ(array->scenarioCount[0], 2);
  FailOnMessages();
  const int sessionsBefore = simIF->GetSessionCount();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  Click(*panel, "LMDButtonDC");
  ASSERT_EQ(project->m_currentAnalysis, dc);
  panel->PageControl2->setCurrentWidget(panel->TabSheetSweep);
  QApplication::processEvents();
  if (!panel->Checked("LMDCheckBoxGraphSweep")) Click(*panel, "LMDCheckBoxGraphSweep");
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();

  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1) << "one run session for the sweep";
  zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
  ASSERT_GE(session->GetDocCount(), 1);
  zantrax::CSimResParent* top = session->GetDoc(0);
  ASSERT_EQ(top->GetChildCount(), 2) << "a run per model";
  Form()->Document()->SelectCircuit();
  const std::string anode = "v(" + platform::AsciiLower(std::string(Ctl()->GetNodeName(diode, 0))) + ")";
  std::vector<double> last;
  for (int k = 0; k < 2; ++k) {
    const std::vector<double> v =
        Values(top->GetChild(k)->GetSimResult()->FindSignal(anode.c_str()));
    ASSERT_EQ(v.size(), 11u) << k;
    EXPECT_GT(v.back(), 0.5) << k;
    EXPECT_LT(v.back(), 1.2) << k;
    last.push_back(v.back());
  }
  EXPECT_GT(std::abs(last[0] - last[1]), 0.01) << "both runs had the same model";
  // The graph of the sweep: one curve per model.
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* d = g ? g->AsGraphDoc() : nullptr; d && !d->HasTemplateMark()) graph = d;
  ASSERT_NE(graph, nullptr);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->FindSeries(anode + "[0]"), nullptr);
  EXPECT_NE(window->FindSeries(anode + "[1]"), nullptr);
  Form()->Document()->SelectCircuit();
  EXPECT_EQ(std::string(Ctl()->GetModelName(diode)), own) << "the diode's own model back";
}

// A sweep run while the Workspace page shows: its results tree is listed under the project, the
// swept quantity's results with one entry per value.
TEST_F(TestsPanelRuns, ASweepsResultsTreeShowsInTheWorkspaceTree) {
  zantrax::TParameterDistribution* r1 = SweptDivider();
  if (HasFatalFailure()) return;
  ASSERT_NE(r1, nullptr);
  op->m_outputs.enableSweep = true;
  op->m_outputs.enabled = false;
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  QApplication::processEvents();
  auto* tree = dynamic_cast<zantrax::TWorkspaceForm*>(form->SideForm(TMainForm::kWorkspaceTag));
  ASSERT_NE(tree, nullptr);
  EXPECT_LT(tree->FindNode("Results"), 0) << "nothing swept yet";
  RunTestBatch();
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_EQ(form->SideForm(TMainForm::kWorkspaceTag), tree) << "the page stays";
  const int results = tree->FindNode("Results");
  ASSERT_GE(results, 0) << "no results in the workspace tree";
  const int projectNode = tree->FindNode(project->GetTitle());
  EXPECT_EQ(tree->ParentNode(results), projectNode);
  const std::vector<int> swept = tree->Children(results);
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_EQ(tree->Text(swept[0]), "R1.resistance");
  EXPECT_EQ(tree->Children(swept[0]).size(), 3u) << "one entry per swept value";
}

}  // namespace
}  // namespace zxtest
