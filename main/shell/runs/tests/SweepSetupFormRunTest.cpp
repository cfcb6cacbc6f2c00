// The sweep set-up form as a user reaches it in the program as shipped (its own start-up, the
// real schematic control, the starter parts database, ngspice): the divider's R1 (4.7k, over
// R2 of 1k from 1 V) set to the values 1k, 2k and 3k through "Set up Sweeps..." on the Tests
// page's "Sweep" output page, the sweep run there with "&Run", the preview of the swept
// parameters, a cancelled set-up, the project saved and opened again; "&Add New Model"
// opening the shipped model chooser; and an RC low-pass's transient swept over R1 the same way.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/charts/ChartSeries.h"
#include "zantrax/grapheditors/PlotLegendForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/partspanel/SelectModel1.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/SweepForm.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

using zantrax::TFormSweepSetup;
using zantrax::TMainForm;
using zantrax::TTestsFormNew;

// Reads the four cells of one row of the form's sweep list. Row 0 holds no sweep: with one
// parameter swept the grid has two rows and the entry is at row 1.
std::vector<std::string> SweepListRow(const TFormSweepSetup& f, int row) {
  std::vector<std::string> out;
  for (int c = 0; c < 4; ++c) out.push_back(CellOf(f.StringGridSweepParams, c, row));
  return out;
}

// The form's values list chosen and the values typed into it, a line each.
void TypeValuesList(TFormSweepSetup& f, std::initializer_list<const char*> values) {
  // The values choice is pressed before anything is typed. Return follows the last value too, so
  // the memo ends in an empty line, which must not count as a value: "1k", "2k", "3k" has to give
  // three scenarios.
  Press(f.RadioButtonValues);
  f.MemoValues->setFocus();
  for (const char* value : values) {
    QTest::keyClicks(f.MemoValues, value);
    QTest::keyClick(f.MemoValues, Qt::Key_Return);
  }
}

// Short names for the shared page-driving helpers, bound to the main form and watchdog of the
// running program, so that the tests below read as a user's steps.
class SweepSetupFormRun : public StarterProgram {
 protected:
  // The zxtest:: is needed: inside the class the plain name finds this member, which takes no
  // argument, and hides the namespace's function.
  TTestsFormNew* OpenTestsPage() { return zxtest::OpenTestsPage(*form); }
  static void Click(TTestsFormNew& panel, const char* name) { ClickNamed(panel, name); }
  // The DC Bias row opened and its "Sweep" output page shown.
  static void OpenOpSweepPage(TTestsFormNew& panel) {
    OpenOpOutputPage(panel, panel.TabSheetSweep);
  }
  // "Set up Sweeps..." clicked, the form acted on while it is up; whether it came.
  bool SetUpSweeps(TTestsFormNew& panel, const std::function<void(TFormSweepSetup&)>& act) {
    // An ASSERT that fails inside act leaves only act, not the test, and act's checks count for
    // nothing if the form never came. Callers therefore check the returned bool as well.
    return WithSetUpForm<TFormSweepSetup>(watchdog, panel, "LMDSpeedButtonSetupSweeps", act);
  }
  // A null signal gives an empty vector, so a missing signal shows up as a failed comparison or
  // size check instead of a crash.
  static std::vector<double> Values(zantrax::TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }
  // Matches the menu by its exact text, ampersand included, and returns null when no such menu
  // holds the item, so the caller must check before triggering it.
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    return nullptr;
  }
};

// One project goes through all the stages in order, each resting on the one before: set-up by OK,
// a cancelled set-up, the run, then save and reopen. A stage moved or left out changes what the
// later ones compare against.
TEST_F(SweepSetupFormRun, R1SetToAValuesListThroughTheFormRunsItsThreeValuesAndIsSaved) {
  Activate();
  // A fatal failure inside a called function returns from that function only, so the test has to
  // ask for it here and stop by itself.
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const DividerParts divider = PlaceDivider();
  ASSERT_TRUE(divider.Placed());
  // Net "in" joins the source to R1, "out" is the divider's tap between R1 and R2, and "0" is
  // ground. The output is therefore the source voltage times R2 / (R1 + R2). An empty text means
  // that the wiring failed.
  const std::string text = Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                                          {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                                          {"0", {divider.r2 + ":2", divider.v + ":-",
                                                 divider.g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  Form()->Document()->SelectCircuit();
  Ctl()->SetParamValue(divider.v, "dc", "1", 1);
  // 4.7k is none of the swept values. Had the runs used the part's own value, the output would be
  // 1 / 5.7 = 0.175 V each time, and the check after the run can tell that the part kept its
  // value.
  Ctl()->SetParamValue(divider.r1, "resistance", "4.7k", 1);
  Ctl()->SetParamValue(divider.r2, "resistance", "1k", 1);
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Analysis 0 is the one behind the DC Bias row; the check after that row is opened confirms it.
  // The sweep array is later read from this pointer, so the page has to be on the same analysis.
  zantrax::CSimulation* op = simIF->GetAnalysis(0);
  FailOnMessages();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  OpenOpSweepPage(*panel);
  ASSERT_EQ(project->m_currentAnalysis, op);
  // A click toggles the box, so it is clicked only when it is off.
  if (!panel->Checked("CheckBoxBerkeley")) Click(*panel, "CheckBoxBerkeley");
  QTableWidget* preview = panel->StringGridSweepPreview;
  ASSERT_NE(preview, nullptr);
  // The preview has one row both when nothing is swept and when one parameter is, so the row count
  // alone tells nothing; the cells do. Unlike the form's grids, its first entry is at row 0.
  EXPECT_EQ(preview->rowCount(), 1) << "nothing swept yet";
  EXPECT_EQ(CellOf(preview, 0, 0) + CellOf(preview, 1, 0), "");

  // Cleared just before the set-up, so that the flag found set afterwards comes from the set-up
  // and not from building the circuit.
  project->m_modified = false;
  const bool came = SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    EXPECT_EQ(f.windowTitle(), "Setup Sweep");
    // The form's size follows the display scale, rounded to whole pixels: at a scale of 1.5 it
    // would be 1350 by 960.
    EXPECT_EQ(f.size(), QSize(static_cast<int>(std::lround(900 * zantrax::g_displayScale)),
                              static_cast<int>(std::lround(640 * zantrax::g_displayScale))));
    EXPECT_EQ(f.PageControlSweep0->currentWidget(), f.TabSheetPartParam);
    // Only a row from 1 up counts as found. The check has to come before the click, which needs a
    // real row.
    const int row = RowOf(f.StringGridPartParams, divider.r1, "resistance");
    ASSERT_GE(row, 1) << "R1's resistance is a primary parameter";
    ClickRow(f.StringGridPartParams, row);
    EXPECT_EQ(f.ctlProperty->text().toStdString(), divider.r1 + ".resistance");
    TypeValuesList(f, {"1k", "2k", "3k"});
    // OK is pressed without LMDButtonAccept first, so OK by itself has to take over the parameter
    // and values being edited.
    Press(f.LMDButtonOK);
  });
  ASSERT_TRUE(came) << "no sweep set-up form";
  FailOnMessages();

  zantrax::TScenarioArray* array = op->GetSweepArray();
  ASSERT_NE(array, nullptr);
  zantrax::TParameterDistribution* r1 = array->FindPartParameter(divider.r1, "resistance");
  ASSERT_NE(r1, nullptr);
  // A typed list is kept as an arbitrary distribution. As the only swept parameter it sits at
  // level 0, so there is one level, with one scenario for each of the three values.
  EXPECT_EQ(r1->disttype, zantrax::kDistArbitrary);
  EXPECT_EQ(r1->level, 0);
  EXPECT_EQ(array->scenarioCount[0], 3);
  EXPECT_EQ(array->GetLevelCount(), 1);
  EXPECT_TRUE(project->m_modified);
  ASSERT_EQ(preview->rowCount(), 1);
  EXPECT_EQ(CellOf(preview, 0, 0), divider.r1 + ".resistance");
  EXPECT_EQ(CellOf(preview, 1, 0), std::string(r1->GetDescription()));
  // Kept as a string for comparison after the project is reopened, when the distribution it came
  // from can no longer be asked.
  const std::string description = CellOf(preview, 1, 0);

  // Cancelled, the set-up changes nothing.
  const std::string written(array->WriteText());
  project->m_modified = false;
  EXPECT_TRUE(SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    ClickRow(f.StringGridPartParams, RowOf(f.StringGridPartParams, divider.r1, "resistance"));
    Press(f.RadioButtonNoSweep);
    // Accept applies "no sweep" to the form's own list, whose first entry is then blank, while the
    // form stays up. LMDButton8 then leaves the form, and the checks below require that nothing of
    // this reached the analysis.
    Press(f.LMDButtonAccept);
    EXPECT_EQ(CellOf(f.StringGridSweepParams, 1, 1), "");
    Press(f.LMDButton8);
  }));
  EXPECT_EQ(op->GetSweepArray(), array) << "the analysis keeps its array";
  EXPECT_EQ(std::string(array->WriteText()), written);
  EXPECT_TRUE(r1->Equals(*array->FindPartParameter(divider.r1, "resistance")));
  EXPECT_EQ(r1->disttype, zantrax::kDistArbitrary);
  EXPECT_FALSE(project->m_modified);

  // The sweep run from the page.
  if (!panel->Checked("LMDCheckBoxGraphSweep")) Click(*panel, "LMDCheckBoxGraphSweep");
  // The count is compared right after the click, so the run has to have added its session by then.
  // Exactly one session is expected for the whole sweep, not one for each value, and it is the
  // last in the list.
  const int sessionsBefore = simIF->GetSessionCount();
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();
  ASSERT_EQ(simIF->GetSessionCount(), sessionsBefore + 1);
  zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
  ASSERT_GE(session->GetDocCount(), 1);
  zantrax::CSimulationResult* result = session->GetDoc(0)->GetSimResult();
  ASSERT_NE(result, nullptr);
  // The three bias points form one result with R1 as its index, in ohms: 1k, 2k and 3k read back
  // as 1000, 2000 and 3000, compared exactly.
  EXPECT_EQ(Values(result->GetIndexSignal()), (std::vector<double>{1000, 2000, 3000}));
  const std::string deck = std::string(simIF->GetNetlist());
  // The name of the output node is read from the netlist instead of being assumed. The leading
  // newline and trailing space make the match a line's whole first word, so "R10" does not match.
  const std::size_t at = deck.find("\nR1 ");
  ASSERT_NE(at, std::string::npos) << deck;
  // Cuts out the R1 line, skipping the newline matched before it, and splits it into words. In a
  // line such as "R1 a b 1k", words[2] is "b", the node at R1's second pin, so the signal looked
  // up is "v(b)".
  const std::vector<std::string> words = platform::Words(
      std::string_view(deck).substr(at + 1, deck.find_first_of("\r\n", at + 1) - at - 1));
  ASSERT_GE(words.size(), 3u);
  const std::vector<double> out = Values(result->FindSignal(("v(" + words[2] + ")").c_str()));
  ASSERT_EQ(out.size(), 3u) << words[2];
  // 1 V times 1k / (R1 + 1k): 1k / 2k = 0.5, 1k / 3k = 1/3 and 1k / 4k = 0.25.
  const double kOut[] = {0.5, 1.0 / 3.0, 0.25};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], kOut[i], 1e-6) << i;
  Form()->Document()->SelectCircuit();
  EXPECT_EQ(std::string(Ctl()->GetPrimaryParamValue(divider.r1)), "4.7k") << "R1's own value";

  // Saved, closed and opened again: the same sweep list.
  const std::filesystem::path dir = TestDir() / "sweep_setup_form";
  // The folder is emptied first, so that a file left by an earlier run cannot satisfy the check
  // that the save wrote one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "swept_divider.cpr";
  {
    // The scripted answers live only for this block; the one answer is the path that "Save As" is
    // to use.
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    QAction* saveAs = FileItem("&Save Circuit Project As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QApplication::processEvents();
  }
  FailOnMessages();
  ASSERT_TRUE(std::filesystem::exists(file));
  // The watchdog is off while the project is closed and opened again, and must be running again
  // before the set-up form is next driven, since SetUpSweeps hands it on.
  watchdog.stop();
  zantrax::CCircuitProject* reopened = CloseAndReopen(project, file);
  // From here on only the reopened project and a newly fetched page are used. The earlier project,
  // op, array, r1 and preview pointers belong to what was closed; the part names and the
  // description are plain strings and stay valid.
  ASSERT_NE(reopened, nullptr);
  FailOnMessages();
  watchdog.start();
  panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_project, reopened);
  OpenOpSweepPage(*panel);
  EXPECT_EQ(CellOf(panel->StringGridSweepPreview, 0, 0), divider.r1 + ".resistance");
  EXPECT_EQ(CellOf(panel->StringGridSweepPreview, 1, 0), description);
  EXPECT_TRUE(SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    // The row holds the kind of parameter, its name, its description and the number of values. Two
    // rows in the grid mean that this is the only sweep that came back.
    EXPECT_EQ(SweepListRow(f, 1),
              (std::vector<std::string>{"Part Param", divider.r1 + ".resistance", description,
                                        "3"}));
    EXPECT_EQ(f.StringGridSweepParams->rowCount(), 2);
    Press(f.LMDButton8);
  }));
  FailOnMessages();
}

// Needs no wired circuit: one placed transistor is enough for the form to list a model. The
// chooser opens on top of the set-up form, so the test works two dialogs deep and leaves both
// before its last checks.
TEST_F(SweepSetupFormRun, AddNewModelOpensTheShippedModelChooserOnThePartsModel) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string q1 = PlaceNext("2N3904");
  ASSERT_FALSE(q1.empty());
  app().m_schematicJobs.RunIdleJobs();
  FailOnMessages();
  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  OpenOpSweepPage(*panel);

  // Declared outside the callbacks because they are filled while the chooser is up and checked
  // after both dialogs are gone.
  std::vector<std::string> listed;
  bool chooserCame = false;
  EXPECT_TRUE(SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    f.PageControlSweep0->setCurrentWidget(f.TabSheetModelName);
    QApplication::processEvents();
    const int row = RowOf(f.StringGridModelNames, q1, "model");
    // Gathers the rows of both grids only for the failure message, to show what was listed if the
    // transistor's model was not.
    std::string cells;
    for (int r = 0; r < f.StringGridModelNames->rowCount(); ++r)
      cells += CellOf(f.StringGridModelNames, 0, r) + "/" + CellOf(f.StringGridModelNames, 1, r) + " ";
    for (int r = 0; r < f.StringGridPartParams->rowCount(); ++r)
      cells += CellOf(f.StringGridPartParams, 0, r) + "/" + CellOf(f.StringGridPartParams, 1, r) + " ";
    ASSERT_GE(row, 1) << q1 << ": " << cells;
    ClickRow(f.StringGridModelNames, row);
    EXPECT_EQ(f.EditModelOriginal->text().toStdString(), "2N3904");
    Press(f.RadioButtonValues);
    // The chooser acted on once it is up; any other dialog on the way is a failure.
    QTimer poll;
    // Pressing LMDButtonAddModel may not return while the chooser is up, so the timer is started
    // beforehand and does its work from the event loop running meanwhile. Ticks with no other
    // dialog up are counted, and after 250 of them, about 5 s, the polling stops.
    poll.setInterval(20);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* up = QApplication::activeModalWidget();
      zantrax::TSelectModelDialog* chooser = nullptr;
      // The chooser is looked for by type among the visible top-level windows, so another dialog
      // that comes up is not mistaken for it.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<zantrax::TSelectModelDialog*>(w); d && d->isVisible()) chooser = d;
      if (!chooser) {
        // While the chooser has not come, the active modal window may be the set-up form itself,
        // which must not be closed. Anything else is reported with the text of its labels and
        // closed, so that the test does not hang on it.
        if (up && up != &f) {
          std::string said;
          for (QLabel* label : up->findChildren<QLabel*>()) said += label->text().toStdString() + " ";
          ADD_FAILURE() << "the dialog \"" << up->windowTitle().toStdString() << "\" asked: " << said;
          up->close();
        } else if (++tries > 250) {
          poll.stop();
        }
        return;
      }
      // Stopped before the chooser is touched: the clicks below can process events, and another
      // tick would enter this code again.
      poll.stop();
      chooserCame = true;
      for (int i = 0; i < chooser->LMDListBoxModels->count(); ++i)
        listed.push_back(chooser->LMDListBoxModels->item(i)->text().toStdString());
      const QList<QListWidgetItem*> found =
          chooser->LMDListBoxModels->findItems("2N3906", Qt::MatchExactly);
      if (found.empty()) {
        // The chooser has to be closed on this path too, or the press that opened it would not
        // come back. The check on the form's model list then fails the test.
        chooser->reject();
        return;
      }
      // A click on the entry, as a user makes it: the chooser's table follows the list.
      QListWidget* list = chooser->LMDListBoxModels;
      // The entry is scrolled into view first, because its rectangle is in the viewport's
      // coordinates and a click outside the visible part would miss it.
      list->scrollToItem(found.front());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(found.front()).center());
      QTest::mouseClick(chooser->LMDButton1, Qt::LeftButton);
      if (chooser->isVisible()) {
        ADD_FAILURE() << "the chooser took no model";
        chooser->reject();
      }
    });
    poll.start();
    Press(f.LMDButtonAddModel);
    poll.stop();
    // Only the chosen model is in the list; the transistor's own 2N3904 is not added to it. The
    // count is asserted first because item(0) is null in an empty list.
    ASSERT_EQ(f.ListBoxModels->count(), 1);
    EXPECT_EQ(f.ListBoxModels->item(0)->text().toStdString(), "2N3906");
    Press(f.LMDButton8);
  }));
  // The checks inside the timer's callback never run if no chooser appears, so its coming is
  // checked separately.
  EXPECT_TRUE(chooserCame) << "the shipped model chooser";
  EXPECT_NE(std::find(listed.begin(), listed.end(), "2N3904"), listed.end())
      << "models of the transistor's kind";
  FailOnMessages();
}

// An RC low-pass driven by a pulse, its transient's R1 set to 1k, 2k and 3k through the form
// and run from the "Sweep" page with "Graph" ticked: the sweep graph draws the three runs'
// curves and titles its time axis with its unit, as a single run's graph does; the legend
// names R1's value in the run of each curve picked in it.
TEST_F(SweepSetupFormRun, ATransientSweptOverR1TitlesItsTimeAxisWithItsUnit) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string v = PlaceNext("Pulse_Voltage_Source");
  const std::string r = PlaceNext("Resistor_generic");
  const std::string c = PlaceNext("Capacitor_generic");
  const std::string g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
  Ctl()->SetParamValue(v, "v2", "1", 1);
  // The pulse's 10 ms width is longer than the 3 ms run, so the pulse does not end within it. With
  // 1 uF the time constants are 1, 2 and 3 ms, which sets the three curves well apart.
  Ctl()->SetParamValue(v, "pw", "10m", 1);
  Ctl()->SetParamValue(r, "resistance", "1k", 1);
  Ctl()->SetParamValue(c, "capacitance", "1u", 1);
  const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                          {"out", {r + ":2", c + ":1"}},
                                          {"0", {c + ":2", v + ":-", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  Form()->Document()->SelectCircuit();
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Analysis 3 is the transient one, confirmed below by the row that LMDButtonTran opens.
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  ASSERT_NE(tran, nullptr);
  // 3 ms in steps of at most 10 us gives some 300 points a run, far above the 10 that a curve must
  // exceed below to count as drawn.
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstart", "0");
  tran->SetParamByKeyword("tstop", "3m");
  tran->SetParamByKeyword("tmax", "10u");
  FailOnMessages();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  OpenRowOutputPage(*panel, "LMDButtonTran", panel->TabSheetSweep);
  ASSERT_EQ(project->m_currentAnalysis, tran);
  // Ticked before the run, since the graph looked for afterwards is the one that the run opens.
  if (!panel->Checked("LMDCheckBoxGraphSweep")) Click(*panel, "LMDCheckBoxGraphSweep");
  ASSERT_TRUE(SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    const int row = RowOf(f.StringGridPartParams, r, "resistance");
    ASSERT_GE(row, 1);
    ClickRow(f.StringGridPartParams, row);
    TypeValuesList(f, {"1k", "2k", "3k"});
    Press(f.LMDButtonOK);
  })) << "no sweep set-up form";
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();

  // The graph is picked out of all the project's graph documents by analysis kind and type.
  // Entries may be null, and the last match wins.
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* p : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = p ? p->AsGraphDoc() : nullptr;
        doc && doc->m_analysisKind == 3 && doc->m_graphType == zantrax::CGraphDoc::kCartesian &&
        doc->m_metaType == 2)
      graph = doc;
  ASSERT_NE(graph, nullptr) << "the sweep opened no transient graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  // Each run's curves carry its number.
  for (const char* run : {"[0]", "[1]", "[2]"}) {
    // The point count keeps an empty or nearly empty series from passing as a drawn curve.
    int drawn = 0;
    for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i)
      if (zantrax::charts::CChartSeriesQt* s = window->CurrentChart()->Series(i);
          s->title.endsWith(run) && s->Count() > 10)
        ++drawn;
    EXPECT_GT(drawn, 0) << "no curve of run " << run;
  }
  EXPECT_EQ(window->CurrentChart()->BottomAxis()->titleCaption.toStdString(), "Time (s)");
  EXPECT_EQ(window->CurrentChart()->LeftAxis()->titleCaption.toStdString(), "Voltage (V)");
  // The chart's own legend names each curve by its signal and the value R1 had in its run.
  QApplication::processEvents();
  std::vector<std::string> entries;
  for (const QString& n : window->CurrentChart()->LegendNames()) entries.push_back(n.toStdString());
  for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i) {
    const zantrax::charts::CChartSeriesQt* s = window->CurrentChart()->Series(i);
    for (const auto& [run, value] : {std::pair{"[0]", "1k"}, {"[1]", "2k"}, {"[2]", "3k"}})
      if (s->title.endsWith(run)) {
        // The three characters of the run suffix are cut off and the part's value put in their
        // place: with R1, a curve titled "V(out)[1]" must be listed as "V(out) R1=2k". This works
        // only for run numbers of one digit.
        const std::string named =
            s->title.chopped(3).toStdString() + " " + r + "=" + value;
        EXPECT_NE(std::find(entries.begin(), entries.end(), named), entries.end())
            << named << " is not in the legend " << ::testing::PrintToString(entries);
      }
  }

  // The legend names the value of R1 in the run of the curve picked in it.
  window->MakeActiveView();
  window->Activate(true);
  QTest::mouseClick(form->LMDSpeedButtonLegend, Qt::LeftButton);
  auto* legend = dynamic_cast<zantrax::TFormPlotLegend*>(form->SideForm(9));
  ASSERT_NE(legend, nullptr);
  ASSERT_TRUE(legend->isVisible());
  const std::pair<const char*, const char*> kRunValues[] = {
      {"[0]", "1k"}, {"[1]", "2k"}, {"[2]", "3k"}};
  // Counts the curves actually checked, so that an empty legend, or one whose names lack the run
  // suffix, cannot pass unnoticed.
  int picked = 0;
  for (int i = 0; i < legend->ChartListBox1->count(); ++i) {
    QListWidgetItem* item = legend->ChartListBox1->item(i);
    QTest::mouseClick(legend->ChartListBox1->viewport(), Qt::LeftButton, {},
                      legend->ChartListBox1->visualItemRect(item).center());
    for (const auto& [run, value] : kRunValues)
      if (item->text().endsWith(run)) {
        ++picked;
        // Asserted before item(0) is read. With R1, picking a curve of run [1] must show the
        // single line "R1.resistance = 2k".
        ASSERT_EQ(legend->ListBoxPlotInfo->count(), 1) << item->text().toStdString();
        EXPECT_EQ(legend->ListBoxPlotInfo->item(0)->text().toStdString(),
                  r + ".resistance = " + value)
            << item->text().toStdString();
      }
  }
  EXPECT_GE(picked, 3) << "a curve of each run in the legend";
}

// The RC low-pass's AC sweep, R1 set to 1k, 2k and 3k through the form and run from the AC row's
// "Sweep" page: the sweep graph draws each run's magnitude curve under its own name, each
// falling as 1/sqrt(1 + (2 pi f R C)^2) for its run's R (only the first run's was drawn, under
// the template's name, and the later runs drew nothing), across a logarithmic frequency axis.
TEST_F(SweepSetupFormRun, AnACSweptOverR1DrawsTheMagnitudeCurveOfEachRun) {
  Activate();
  if (HasFatalFailure()) return;
  WatchForDialogs();
  QTest::mouseMove(Port(), QPoint(1, 1));
  const std::string v = PlaceNext("Voltage_Source");
  const std::string r = PlaceNext("Resistor_generic");
  const std::string c = PlaceNext("Capacitor_generic");
  const std::string g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
  // With a source magnitude of 1 the output's magnitude equals the filter's gain, so it can be
  // compared with the formula directly. The values are set before Text() is read, and the checks
  // need the capacitor's 1u to survive the reload.
  Ctl()->SetParamValue(v, "acmag", "1", 1);
  Ctl()->SetParamValue(r, "resistance", "1k", 1);
  Ctl()->SetParamValue(c, "capacitance", "1u", 1);
  const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                          {"out", {r + ":2", c + ":1"}},
                                          {"0", {c + ":2", v + ":-", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  Form()->Document()->SelectCircuit();
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  FailOnMessages();

  TTestsFormNew* panel = OpenTestsPage();
  ASSERT_NE(panel, nullptr);
  OpenRowOutputPage(*panel, "LMDButtonAC", panel->TabSheetSweep);
  if (!panel->Checked("LMDCheckBoxGraphSweep")) Click(*panel, "LMDCheckBoxGraphSweep");
  ASSERT_TRUE(SetUpSweeps(*panel, [&](TFormSweepSetup& f) {
    const int row = RowOf(f.StringGridPartParams, r, "resistance");
    ASSERT_GE(row, 1);
    ClickRow(f.StringGridPartParams, row);
    TypeValuesList(f, {"1k", "2k", "3k"});
    Press(f.LMDButtonOK);
  })) << "no sweep set-up form";
  Click(*panel, "LMDSpeedButtonRunSweep");
  FailOnMessages();

  // The same search as for the transient graph, here for analysis kind 2.
  zantrax::CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* p : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = p ? p->AsGraphDoc() : nullptr;
        doc && doc->m_analysisKind == 2 && doc->m_graphType == zantrax::CGraphDoc::kCartesian &&
        doc->m_metaType == 2)
      graph = doc;
  ASSERT_NE(graph, nullptr) << "the sweep opened no AC graph";
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  // Across, the frequencies by decade, as a single run's graph shows them.
  EXPECT_TRUE(window->CurrentChart()->BottomAxis()->Logarithmic());
  const double kR[] = {1e3, 2e3, 3e3};
  for (int run = 0; run < 3; ++run) {
    const QString suffix = QString("[%1]").arg(run);
    // The run's curves: the source's, flat at 1 V, and the capacitor's, falling.
    std::vector<zantrax::charts::CChartSeriesQt*> curves;
    for (int i = 0; i < window->CurrentChart()->SeriesCount(); ++i)
      if (zantrax::charts::CChartSeriesQt* s = window->CurrentChart()->Series(i);
          s->title.startsWith("VM(") && s->title.endsWith(suffix) && s->Active())
        curves.push_back(s);
    // Asserted because the next step indexes both curves.
    ASSERT_EQ(curves.size(), 2u) << "the magnitude curves of run " << run;
    // The capacitor's curve is told from the source's by its last point, where it has fallen and
    // the source still stands at 1 V. No node name has to be known for this.
    zantrax::charts::CChartSeriesQt* out =
        curves[0]->YValue(curves[0]->Count() - 1) < curves[1]->YValue(curves[1]->Count() - 1)
            ? curves[0]
            : curves[1];
    ASSERT_GT(out->Count(), 10) << out->title.toStdString();
    // Each point is checked against its own run's R. For run 0 at 1000 Hz, w = 2 pi * 1000 * 1e3 *
    // 1e-6 = 6.283, giving 0.157; for run 2 w is 18.85, giving 0.053. The tolerance is a
    // thousandth of the expected value, so the low end of the curve is held as tightly as the flat
    // start.
    for (int k = 0; k < out->Count(); ++k) {
      const double w = 2 * M_PI * out->XValue(k) * kR[run] * 1e-6;
      const double expected = 1 / std::sqrt(1 + w * w);
      EXPECT_NEAR(out->YValue(k), expected, expected * 1e-3)
          << out->title.toStdString() << " at " << out->XValue(k) << " Hz";
    }
  }
}

}  // namespace
}  // namespace zxtest
