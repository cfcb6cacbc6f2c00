// The curve tracer in the program as it starts on the starter parts database, with the real
// schematic control: opened on a placed diode from the schematic menu and by the control's
// model-dialog request, its behaviour built from the control's texts; OK gives the control the
// behaviour's text back and Cancel leaves the circuit alone; from the part's own menu in the
// view, the starter's diode test traced on the engine. "Edit Curve Tracer Tests..." opens the
// test definitions on the active project's path.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <cmath>
#include <filesystem>
#include <string>

#include "CurveTracerBinding.h"
#include "ScriptedDialogs.h"
#include "platform/Recordset.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/results/simResDoc.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "DialogDriving.h"
#include "NodeLabels.h"
#include "SchematicEvents.h"
#include "StarterProgramFixture.h"
#include "appClass.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/partspanel/PartsPanelContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/testspanel/DefineTestForm.h"
#include "zantrax/testspanel/TestsFormNew.h"
#include "zantrax/testspanel/TransistorCurveForm.h"

namespace zxtest {
namespace {

using zantrax::TFormDefineTest;
using zantrax::TFormTransistorCurve;

class CurveTracerRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    diode = PlaceAt("1N4148", kAt);
    ASSERT_EQ(diode, "D1");
    // A click on the placed part selects it, as the user does.
    ClickAt(kAt + QPoint(0, 4));
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    platform::testing::Messages().Clear();
  }

  // What the curve tracer showed when it opened, then the button pressed.
  struct Seen {
    bool shown = false;
    std::string partName, behaviorText, modelName;
    int rows = -1;
    bool mark = false, panelsHeld = false, diode = false, testOpen = false;
    std::string testPath;
  };
  Seen Drive(QPushButton* TFormTransistorCurve::*button, const std::function<void()>& open) {
    Seen seen;
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
      ASSERT_NE(tracer, nullptr) << dlg.windowTitle().toStdString();
      EXPECT_EQ(tracer, zantrax::OpenCurveTracer());
      seen.shown = true;
      seen.partName = tracer->EditPartName->text().toStdString();
      if (tracer->m_behavior) {
        seen.diode = dynamic_cast<zantrax::CDiodeBehavior*>(tracer->m_behavior) != nullptr;
        seen.behaviorText = std::string(tracer->m_behavior->WriteText());
        if (zantrax::CPrimitiveModel* model = tracer->m_behavior->GetProcessModel())
          seen.modelName = std::string(model->GetName());
      }
      seen.mark = zantrax::shell::App->m_curveTracerMark;
      seen.testPath = tracer->m_testPath;
      seen.testOpen = tracer->m_testProject != nullptr;
      const auto& held = zantrax::ProjectsContext::Get().panelsHeldElsewhere;
      seen.panelsHeld = held && held();
      QTest::mouseClick(tracer->*button, Qt::LeftButton);
    });
    open();
    EXPECT_TRUE(dialog.shown) << "no curve tracer opened";
    return seen;
  }

  // The user's own tests in place of the starter's, which the database holds for diodes.
  void RemoveStarterTests() { form->m_database.ExecuteDefinition("DELETE FROM [Curve Tracer Tests]"); }

  // The deck's body, as a run builds it.
  std::string Body() {
    Form()->Document()->SelectCircuit();
    return platform::automation::CallText(Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  }

  static constexpr QPoint kAt{300, 200};
  std::string diode;
  zantrax::CCircuitProject* project = nullptr;
};

TEST_F(CurveTracerRun, TheSchematicMenuOpensItOnTheSelectedDiodeWithTheControlsBehaviour) {
  if (HasFatalFailure()) return;
  ASSERT_EQ(project->m_selectedPart, "D1");
  const std::string own(Ctl()->GetModelZdfText("D1"));
  ASSERT_EQ(own.rfind("(PrimitiveBehavior", 0), 0u) << own;
  const std::string bodyBefore = Body();
  const std::string before = Text();

  const Seen cancelled = Drive(&TFormTransistorCurve::LMDButtonCancel,
                               [this] { form->RunMenuHandler("CurveTracerClick"); });
  EXPECT_EQ(cancelled.partName, "D1");
  // The diode's own class, read from the control's block, with the control's process model.
  EXPECT_TRUE(cancelled.diode) << cancelled.behaviorText;
  EXPECT_EQ(platform::AsciiLower(cancelled.modelName), "d1n4148");
  EXPECT_TRUE(cancelled.mark);
  EXPECT_TRUE(cancelled.panelsHeld);
  // The starter's test of the diodes opened, its file found in the program's tests folder.
  EXPECT_EQ(cancelled.testPath, "diode_iv.cpr");
  EXPECT_TRUE(cancelled.testOpen);
  FailOnMessages();
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Body(), bodyBefore);
  EXPECT_FALSE(zantrax::shell::App->m_curveTracerMark);
  EXPECT_EQ(zantrax::OpenCurveTracer(), nullptr);

  // OK hands the control the behaviour's own text for the part: its deck line stays.
  platform::testing::Messages().Clear();
  const Seen accepted = Drive(&TFormTransistorCurve::LMDButtonAccept,
                              [this] { form->RunMenuHandler("CurveTracerClick"); });
  EXPECT_TRUE(accepted.diode);
  EXPECT_TRUE(accepted.testOpen);
  FailOnMessages();
  // The part took the behaviour anew, still bound to the circuit's process model of its name.
  const std::string taken = platform::AsciiLower(std::string(Ctl()->GetModelZdfText("D1")));
  EXPECT_NE(taken.find("(prop modelname \"d1n4148\")"), std::string::npos) << taken;
  EXPECT_EQ(std::string(Ctl()->GetModelName("D1")), "1N4148");
  // The part still runs with its model card.
  const std::string body = Body();
  EXPECT_NE(platform::AsciiLower(body).find(".model d1n4148"), std::string::npos) << body;
  EXPECT_EQ(body, bodyBefore);
  EXPECT_EQ(zantrax::App()->GetWorkspace()->GetActiveProject(), project);
}

TEST_F(CurveTracerRun, TheControlsModelRequestOpensTheSameForm) {
  if (HasFatalFailure()) return;
  const Seen seen = Drive(&TFormTransistorCurve::LMDButtonCancel, [this] {
    zantrax::shell::RequestModelDialog(*Form(), "D1");
  });
  EXPECT_EQ(seen.partName, "D1");
  EXPECT_TRUE(seen.diode) << seen.behaviorText;
}

TEST_F(CurveTracerRun, EditCurveTracerTestsOpensTheDefinitionsOnTheProjectsPath) {
  if (HasFatalFailure()) return;
  project->SetPathName("/tmp/some/circuit.cpr");
  std::string path;
  bool marked = false;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tests = dynamic_cast<TFormDefineTest*>(&dlg);
    ASSERT_NE(tests, nullptr) << dlg.windowTitle().toStdString();
    EXPECT_EQ(dlg.windowTitle(), "Define Curve Tracer Tests");
    path = tests->EditPathName->text().toStdString();
    marked = zantrax::shell::App->m_curveTracerMark;
    QTest::mouseClick(tests->ButtonClose, Qt::LeftButton);
  });
  form->RunMenuHandler("MenuItemDefineTestClick");
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(path, "/tmp/some/circuit.cpr");
  EXPECT_TRUE(marked);
  EXPECT_FALSE(zantrax::shell::App->m_curveTracerMark);
}

TEST_F(CurveTracerRun, TheDeviceChoosersButtonCreatesThePartOrSaysThereIsNoModel) {
  if (HasFatalFailure()) return;
  const auto& trace = zantrax::PartsPanelContext::Get().curveTracer;
  ASSERT_TRUE(trace);
  zantrax::PartsPanelContext::CurveTracerRequest request;
  request.deviceName = "1N4148";
  EXPECT_FALSE(trace(request));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, "No model for this part.");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");

  platform::db::Recordset parts(&form->m_database);
  parts.m_filter = platform::db::Condition::Eq("Device Name", std::string("1N4148"));
  parts.Open(platform::db::OpenType::Dynaset, "Parts");
  ASSERT_FALSE(parts.IsEOF());
  request.modelId = parts.GetLong("modelID");
  request.categoryId = static_cast<int>(parts.GetLong("CategoryID"));
  // A database without tests.
  RemoveStarterTests();
  platform::testing::Messages().Clear();
  std::string caption;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
    ASSERT_NE(tracer, nullptr);
    caption = tracer->LMDButtonAccept->text().toStdString();
    QTest::mouseClick(tracer->LMDButtonAccept, Qt::LeftButton);
  });
  const int before = Ctl()->GetPartsListCount();
  // Without a test the part is not created: the chooser stays.
  EXPECT_FALSE(trace(request));
  EXPECT_EQ(caption, "Create Part");
  EXPECT_EQ(Ctl()->GetPartsListCount(), before);
}

// "Curve Tracer..." of the Edit menu with each starter part picked by a click: offered for the
// resistors, capacitors, inductors, diodes and transistors, whose category paths name their
// kind, and for no other part; on a picked resistor, capacitor or inductor it opens the curve
// tracer with the part's behaviour as the control wrote it (it did nothing: the program read
// no behaviour from a passive part's block), and OK gives the part that behaviour back.
class CurveTracerOffered : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
};

TEST_F(CurveTracerOffered, ForEachTracedKindOfStarterPartAndNoOther) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  auto* item = form->findChild<QAction*>("CurveTracer");
  ASSERT_NE(item, nullptr);
  const struct {
    const char* device;
    bool offered, passive;
  } kCases[] = {{"Resistor_generic", true, true}, {"Resistor_real", true, false},
                {"Capacitor_generic", true, true}, {"Capacitor_electrolytic_pol", true, false},
                {"Inductor", true, true},         {"Inductor_real", true, false},
                {"1N4148", true, false},           {"2N3904", true, false},
                {"LM741CN", false, false},         {"Voltage_Source", false, false},
                {"Transformer", false, false}};
  std::vector<std::string> passives;
  QPoint lastDrawn;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.device);
    const QPoint at = Next();
    const std::string ref = PlaceAt(c.device, at);
    ASSERT_FALSE(ref.empty());
    if (c.passive) passives.push_back(ref);
    // The part picked by a click on what it draws, as the user picks it.
    const QPoint drawn = DrawnPixelNear(at);
    ASSERT_NE(drawn, QPoint(-1, -1));
    ClickAt(drawn, QPoint(-20, -20));
    lastDrawn = drawn;
    ASSERT_EQ(project->m_selectedPart, ref);
    Form()->UpdateMainWindowCommands();
    EXPECT_EQ(item->isEnabled(), c.offered)
        << "category " << std::string(Ctl()->GetPartCategory(ref));
  }
  const auto body = [this] {
    Form()->Document()->SelectCircuit();
    return platform::automation::CallText(Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  };
  const std::string deckBefore = body();
  // Building the deck leaves the control without a selection: a part is picked again.
  ClickAt(lastDrawn, QPoint(-20, -20));
  for (const std::string& ref : passives) {
    SCOPED_TRACE(ref);
    zantrax::shell::SetActivePart(ref);
    Form()->UpdateMainWindowCommands();
    ASSERT_TRUE(item->isEnabled());
    const std::string own(Ctl()->GetModelZdfText(ref));
    std::string shownFor, behavior;
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
      ASSERT_NE(tracer, nullptr) << dlg.windowTitle().toStdString();
      shownFor = tracer->EditPartName->text().toStdString();
      if (tracer->m_behavior) behavior = std::string(tracer->m_behavior->WriteText());
      QTest::mouseClick(tracer->LMDButtonAccept, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_TRUE(dialog.shown) << "no curve tracer opened";
    EXPECT_EQ(shownFor, ref);
    // The part's own kind, read whole: its block keyword and its deck line stay.
    EXPECT_EQ(behavior.substr(0, behavior.find(' ')), own.substr(0, own.find(' ')));
    const std::string taken(Ctl()->GetModelZdfText(ref));
    for (const char* flag : {"(prop ModelRequired false)", "(prop modelAvailable false)"})
      EXPECT_EQ(taken.find(flag) == std::string::npos, own.find(flag) == std::string::npos) << flag;
  }
  EXPECT_EQ(body(), deckBefore);
}

// A resistor without a process model traced from the Edit menu: a resistance edited in the
// tracer (the grid keeps its edits in the behaviour's values) and accepted reaches the part's
// deck line.
TEST_F(CurveTracerOffered, AnInstanceValueEditedInTheTracerReachesThePartsDeckLine) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  const std::string ref = PlaceAt("Resistor_generic", Next());
  ASSERT_EQ(ref, "R1");
  zantrax::shell::SetActivePart(ref);
  ASSERT_EQ(project->m_selectedPart, ref);
  Form()->UpdateMainWindowCommands();
  auto* item = form->findChild<QAction*>("CurveTracer");
  ASSERT_TRUE(item->isEnabled());
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
    ASSERT_NE(tracer, nullptr);
    ASSERT_NE(tracer->m_behavior, nullptr);
    zantrax::CValue* resistance = tracer->m_behavior->GetParamByName("resistance");
    ASSERT_NE(resistance, nullptr);
    resistance->SetText("2.2k");
    QTest::mouseClick(tracer->LMDButtonAccept, Qt::LeftButton);
  });
  item->trigger();
  ASSERT_TRUE(dialog.shown);
  Form()->Document()->SelectCircuit();
  const std::string deck = platform::automation::CallText(
      Ctl()->control(), MethodId("GetDeckBody"), std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
      std::int16_t{0}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  std::string line;
  for (std::size_t at = 0; at < deck.size();) {
    const std::size_t end = deck.find('\n', at);
    const std::string one = deck.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (platform::AsciiLower(one).rfind("r1 ", 0) == 0) line = one;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  EXPECT_NE(platform::AsciiLower(line).find("2.2k"), std::string::npos) << deck;
}

// The test circuit "diode.cpr" made as a user makes it: a current source I1 swept by the DC sweep
// from 0 to 10 mA in 0.1 mA steps into D1 (model DTEST: IS 1e-14, N 1) to ground, saved; the
// parts database lists, in place of the starter's tests, another test of the diodes' category
// first. The curve tracer opened on
// that D1 from the schematic menu, the second test chosen and "Run Test" pressed: the engine's
// v(a) at 1 mA is N Vt ln(1 + I / IS); the grid's N made 2 doubles it.
class CurveTracerTestRun : public CurveTracerRun {
 protected:
  void SetUp() override {
    CurveTracerRun::SetUp();
    if (HasFatalFailure()) return;
    const std::string source = PlaceNext("Current_Source"), ground = PlaceNext("Ground");
    const Nets nets = {{"a", {source + ":-", diode + ":A"}}, {"0", {source + ":+", diode + ":K", ground + ":g"}}};
    const std::string text = Wired(Text(), nets);
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    // DTEST, and the diode bound to it.
    Ctl()->ImportPrimitiveModelZDF(
        "(spiceModel (prop title \"DTEST\") (prop modelDefnName \"D\") (prop modeltype \"D\")"
        "(valuearray (prop \"is\" (value (prop strValue \"1e-14\") (prop paramIndex 0)(prop given true)"
        "(prop arrayIndex 0)(prop type \"real\")))(prop \"n\" (value (prop strValue \"1\") (prop paramIndex 3)"
        "(prop given true)(prop arrayIndex 3)(prop type \"real\")))))");
    std::string behavior(Ctl()->GetModelZdfText(diode));
    const std::string named = "\"d1n4148\"";
    for (std::size_t at = behavior.find(named); at != std::string::npos; at = behavior.find(named))
      behavior.replace(at, named.size(), "\"DTEST\"");
    ASSERT_EQ(Ctl()->SelectModelFromZDF(diode, behavior), 1);
    ASSERT_EQ(platform::AsciiLower(std::string(Ctl()->GetModelZdfText(diode))).find("dtest") == std::string::npos, false);
    // Only the DC sweep runs.
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    for (int kind = 0; kind < 30; ++kind)
      if (zantrax::CSimulation* a = simIF->GetAnalysis(kind)) a->m_outputs.enabled = false;
    zantrax::CSimulation* dc = simIF->GetAnalysis(21);
    ASSERT_NE(dc, nullptr);
    const std::pair<int, const char*> fields[] = {{1, "0"}, {2, "10m"}, {3, "0.1m"}, {4, "I1"}};
    for (const auto& [id, value] : fields) dc->GetParamByID(id)->SetText(value);
    dc->m_outputs.enabled = true;
    // Saved as the test's file.
    const std::filesystem::path dir = TestDir() / "curve_tracer_tests";
    std::filesystem::create_directories(dir);
    testFile = (dir / "diode.cpr").string();
    std::filesystem::remove(testFile);
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {testFile, (dir / "diode.scm").string()};
      form->RunMenuHandler("SaveCircuitProjectAsClick");
    }
    ASSERT_TRUE(std::filesystem::exists(testFile));
    RemoveStarterTests();
    AddTest("other", "missing.cpr");
    AddTest("diode", testFile);
    // The diode the active part again, as the control's selection event makes it.
    zantrax::shell::SetActivePart(diode);
    platform::testing::Messages().Clear();
  }
  void AddTest(const std::string& name, const std::string& path) {
    platform::db::Recordset rs(&form->m_database);
    rs.Open(platform::db::OpenType::Dynaset, "Curve Tracer Tests");
    rs.AddNew();
    for (const auto& [column, value] : std::vector<std::pair<const char*, std::string>>{
             {"name", name}, {"pathname", path}, {"DUT", "D1"}, {"category", "analog:active:diodes"}})
      rs.SetFieldValue(column, value);
    rs.Update();
  }
  // The voltage at the device's anode ("a") in the test project's last run at the sweep's point
  // of 1 mA; NaN without one.
  static double VoltsAtOneMilliamp(zantrax::CCircuitProject* test) {
    auto* simIF = test ? dynamic_cast<zantrax::CircuitProjectSimIF*>(test->GetProjectSimIF()) : nullptr;
    if (!simIF || simIF->GetSessionCount() == 0) return std::nan("");
    zantrax::CRunSession* session = simIF->GetSession(simIF->GetSessionCount() - 1);
    zantrax::CSimulationResult* r = session->GetDocCount() > 0 ? session->GetDoc(0)->GetSimResult() : nullptr;
    zantrax::TQVSignal* swept = r ? r->GetIndexSignal() : nullptr;
    zantrax::CCktDoc* doc = test->m_schematics.Get(0);
    doc->SelectCircuit();
    const std::string anode = platform::AsciiLower(std::string(doc->Ctl()->GetNodeName("D1", 0)));
    zantrax::TQVSignal* v = r ? r->FindSignal(("v(" + anode + ")").c_str()) : nullptr;
    if (!swept || !v) return std::nan("");
    for (int i = 0; i < swept->GetLength() && i < v->GetLength(); ++i)
      if (std::abs(swept->GetReal(i) - 1e-3) < 1e-9) return v->GetReal(i);
    return std::nan("");
  }
  std::string testFile;
};

TEST_F(CurveTracerTestRun, TheChosenTestRunsTheGridsModelOnTheEngine) {
  if (HasFatalFailure()) return;
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const double expected = vt * std::log(1.0 + 1e-3 / 1e-14);
  double first = std::nan(""), second = std::nan("");
  bool activeStays = false;
  struct {
    bool shown = false, okShown = false, runsHidden = false, current = false, dcTicked = false,
         dcAfter = true, restored = false;
    QPoint offset;
  } setup;
  std::vector<std::string> tests;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
    ASSERT_NE(tracer, nullptr);
    for (int i = 0; i < tracer->ComboBoxTests->count(); ++i)
      tests.push_back(tracer->ComboBoxTests->itemText(i).toStdString());
    ASSERT_EQ(tests.size(), 2u);
    tracer->ComboBoxTests->setCurrentIndex(1);
    Q_EMIT tracer->ComboBoxTests->activated(1);
    ASSERT_NE(tracer->m_testProject, nullptr);
    // The test's circuit shows in the curve tracer before the user runs it.
    QApplication::processEvents();
    // Activating the user's schematic meanwhile leaves the test project the active one.
    Form()->ActivateForm(true);
    activeStays = zantrax::App()->GetWorkspace()->GetActiveProject() == tracer->m_testProject;
    QTest::mouseClick(tracer->LMDSpeedButtonPlot, Qt::LeftButton);
    first = VoltsAtOneMilliamp(tracer->m_testProject);
    // The diode's own class from the control's block, its grid the model's parameters.
    EXPECT_NE(dynamic_cast<zantrax::CDiodeBehavior*>(tracer->m_behavior), nullptr);
    QTableWidget* grid = tracer->StringGridParams;
    int n = -1, is = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
      if (grid->item(r, 0)->text().compare("n", Qt::CaseInsensitive) == 0) n = r;
      if (grid->item(r, 0)->text().compare("is", Qt::CaseInsensitive) == 0) is = r;
    }
    ASSERT_GE(n, 0);
    EXPECT_GE(is, 0);
    grid->item(n, 4)->setText("2");
    {
      // The test circuit's DTEST is replaced by the edited one.
      OnDialog conflict(watchdog, [](QDialog& box) { Ok(box)->click(); });
      QTest::mouseClick(tracer->LMDSpeedButtonPlot, Qt::LeftButton);
    }
    second = VoltsAtOneMilliamp(tracer->m_testProject);

    // "Setup Test": the tests panel as a dialog over the test project; its choice goes back.
    zantrax::TestsPanelForm* docked = zantrax::shell::App->GetTestsForm();
    {
      OnDialog panelDialog(watchdog, [&](QDialog& box) {
        auto* panel = box.findChild<zantrax::TTestsFormNew*>();
        ASSERT_NE(panel, nullptr);
        setup.shown = true;
        setup.okShown = panel->ButtonOk->isVisible() && panel->ButtonCancel->isVisible();
        setup.runsHidden = !panel->LMDSpeedButtonRunTest->isVisible() &&
                           !panel->LMDSpeedButtonRunSweep->isVisible() && !panel->cltRunMC->isVisible();
        setup.offset = box.pos() - tracer->mapToGlobal(QPoint(0, 0));
        setup.dcTicked = panel->Checked("CheckBoxDC");
        setup.current = zantrax::shell::App->GetTestsForm() == panel;
        panel->SetChecked("CheckBoxDC", false);
        QTest::mouseClick(panel->ButtonOk, Qt::LeftButton);
      });
      QTest::mouseClick(tracer->LMDSpeedButtonTestSetup, Qt::LeftButton);
    }
    setup.restored = zantrax::shell::App->GetTestsForm() == docked;
    auto* testSim = dynamic_cast<zantrax::CircuitProjectSimIF*>(tracer->m_testProject->GetProjectSimIF());
    setup.dcAfter = testSim && testSim->GetAnalysis(21)->m_outputs.enabled;
    QTest::mouseClick(tracer->LMDButtonCancel, Qt::LeftButton);
  });
  form->RunMenuHandler("CurveTracerClick");
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(tests, (std::vector<std::string>{"other", "diode"}));
  EXPECT_NEAR(expected, 0.6551, 1e-4);
  EXPECT_NEAR(first, expected, 1e-3);
  EXPECT_NEAR(second, 2 * expected, 2e-3);
  EXPECT_TRUE(activeStays);
  EXPECT_TRUE(setup.shown);
  EXPECT_TRUE(setup.okShown);
  EXPECT_TRUE(setup.runsHidden);
  EXPECT_TRUE(setup.current);
  EXPECT_TRUE(setup.restored);
  EXPECT_TRUE(setup.dcTicked);
  EXPECT_EQ(setup.offset, QPoint(30, 30));
  EXPECT_FALSE(setup.dcAfter) << "the panel's choice went back to the test project";
}

// The starter diode placed and picked, the curve tracer opened from its own menu in the view
// ("Curve Tracer..." did nothing: the control asked the program nothing for a primitive
// device), the starter's test of the diodes chosen and "Run Test" pressed: the test circuit
// shipped beside the program runs the 1N4148's model (IS 2.5n, N 1.8, RS 0.6, not the test
// circuit's own diode's) on the engine, and its graph draws the diode's current over its
// voltage with the knee of that model: 1 mA at N Vt ln(1 + I / IS) + I RS = 0.601 V, 10 mA at
// 0.714 V. Cancel leaves the user's diode as it was.
class CurveTracerShipped : public CurveTracerRun {
 protected:
  // The part's context menu in the view, its "Curve Tracer..." chosen; the curve tracer, when it
  // comes up, driven by `drive`. False when the menu did not offer the entry.
  bool TraceFromThePartsMenu(QPoint drawn, const std::function<void(TFormTransistorCurve&)>& drive) {
    bool offered = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions())
        if (action->text() == "Curve Tracer...") chosen = action;
      offered = chosen && chosen->isEnabled();
      menu->close();
      if (offered) chosen->trigger();
    });
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
      ASSERT_NE(tracer, nullptr) << dlg.windowTitle().toStdString();
      drive(*tracer);
      if (tracer->isVisible()) tracer->reject();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, drawn, Port()->mapToGlobal(drawn));
    QApplication::sendEvent(Port(), &event);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.shown && !QApplication::activeModalWidget(); }, 10000))
        << "no curve tracer came up";
    return offered;
  }
  // The voltage at which the curve first reaches the current, between its two points there.
  static double VoltsAt(const zantrax::charts::CChartSeriesQt& curve, double amps) {
    for (int i = 1; i < curve.Count(); ++i)
      if (curve.YValue(i) >= amps && curve.YValue(i - 1) < amps)
        return curve.XValue(i - 1) + (curve.XValue(i) - curve.XValue(i - 1)) *
                                         (amps - curve.YValue(i - 1)) /
                                         (curve.YValue(i) - curve.YValue(i - 1));
    return std::nan("");
  }
};

TEST_F(CurveTracerShipped, ThePartsMenuTracesTheStarterDiodeInTheShippedTestOnTheEngine) {
  if (HasFatalFailure()) return;
  ASSERT_TRUE(std::filesystem::exists(QCoreApplication::applicationDirPath().toStdString() +
                                      "/tests/diode_iv.cpr"))
      << "the build puts the test circuits in the program's tests folder";
  const std::string own(Ctl()->GetModelZdfText("D1"));
  const std::string bodyBefore = Body();
  const QPoint drawn = DrawnPixelNear(kAt);
  ASSERT_NE(drawn, QPoint(-1, -1));
  std::vector<std::string> tests;
  std::string partName, curveSeen;
  double at1mA = std::nan(""), at10mA = std::nan(""), before1mA = std::nan("");
  const bool offered = TraceFromThePartsMenu(drawn, [&](TFormTransistorCurve& tracer) {
    partName = tracer.EditPartName->text().toStdString();
    for (int i = 0; i < tracer.ComboBoxTests->count(); ++i)
      tests.push_back(tracer.ComboBoxTests->itemText(i).toStdString());
    ASSERT_FALSE(tests.empty());
    tracer.ComboBoxTests->setCurrentIndex(0);
    Q_EMIT tracer.ComboBoxTests->activated(0);
    ASSERT_NE(tracer.m_testProject, nullptr) << "the test's circuit opened";
    QApplication::processEvents();
    QTest::mouseClick(tracer.LMDSpeedButtonPlot, Qt::LeftButton);
    QApplication::processEvents();
    zantrax::GraphWindow* window = nullptr;
    for (zantrax::ProjectGraphDoc* g : tracer.m_testProject->m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 1)
        window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
    ASSERT_NE(window, nullptr) << "the test's DC sweep drew no graph";
    // The graph opened inside the curve tracer.
    EXPECT_TRUE(tracer.isAncestorOf(window));
    auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries("I(D1)"));
    ASSERT_NE(curve, nullptr) << "the graph names the diode's current";
    curveSeen = "I(D1)";
    at1mA = VoltsAt(*curve, 1e-3);
    at10mA = VoltsAt(*curve, 10e-3);
    before1mA = VoltsAt(*curve, 1e-4);
    QTest::mouseClick(tracer.LMDButtonCancel, Qt::LeftButton);
  });
  ASSERT_TRUE(offered) << "the part's menu offers \"Curve Tracer...\" on a diode";
  EXPECT_EQ(partName, "D1");
  ASSERT_FALSE(tests.empty());
  EXPECT_EQ(tests.front(), "Diode I-V");
  FailOnMessages();
  ASSERT_EQ(curveSeen, "I(D1)");
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const auto volts = [vt](double amps) { return 1.8 * vt * std::log(1.0 + amps / 2.5e-9) + amps * 0.6; };
  EXPECT_NEAR(volts(1e-3), 0.601, 1e-3);
  EXPECT_NEAR(at1mA, volts(1e-3), 3e-3);
  EXPECT_NEAR(at10mA, volts(10e-3), 3e-3);
  // Below the knee the current is small: 0.1 mA is reached only some 100 mV lower.
  EXPECT_NEAR(at1mA - before1mA, 1.8 * vt * std::log(10.0), 3e-3);
  // The user's diode is as it was.
  EXPECT_EQ(std::string(Ctl()->GetModelZdfText("D1")), own);
  EXPECT_EQ(Body(), bodyBefore);
  EXPECT_EQ(zantrax::App()->GetWorkspace()->GetActiveProject(), project);
  EXPECT_FALSE(zantrax::shell::App->m_curveTracerMark);
}

// The curve tracer opened from the Edit menu on a placed 2N3904 and on a placed IRFP244: each
// opens on the starter's test of its own kind (a MOSFET opened on the bipolar's, listed first,
// whose transistor has other pins), and "Run Test" runs the test's sweep, one curve in its graph
// for each base current or gate voltage, each with the traced part's model and instance values
// (not those of the test circuit's own transistor: a beta of 100, a channel ten squares wide).
// At 5 V the 2N3904's collector current is BF Ib (1 + (5 V - Vbe) / VAF), Vbe = Vt ln(1 + BF Ib /
// IS); the IRFP244's drain current is KP / 2 (Vgs - Id RS - VTO)^2 (1 + LAMBDA (5 V - Id (RD +
// RS))), none below its 3 V threshold.
TEST_F(CurveTracerShipped, TheTransistorTestsDrawAFamilyOfCurvesOfTheTracedPartsModel) {
  if (HasFatalFailure()) return;
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const auto collector = [vt](double ib) {
    const double bf = 200, is = 6.7e-15, vaf = 75;
    return bf * ib * (1 + (5 - vt * std::log(1 + bf * ib / is)) / vaf);
  };
  const auto drain = [](double vgs) {
    double id = 0;
    for (int i = 0; i < 100; ++i) {
      const double over = std::max(0.0, vgs - id * 0.02 - 3);
      id = 0.9 / 2 * over * over * (1 + 0.005 * (5 - id * 0.12));
    }
    return id;
  };
  const struct {
    const char* device;
    const char* test;
    const char* opened;
    const char* curve;
    std::vector<double> steps;
    std::function<double(double)> expected;
  } kCases[] = {
      {"2N3904", "NPN collector curves", "npn_collector.cpr", "Ic(Q1)",
       {10e-6, 20e-6, 30e-6, 40e-6, 50e-6}, collector},
      {"IRFP244", "N-channel MOSFET drain curves", "nmos_drain.cpr", "Id(M1)", {2, 3, 4, 5, 6}, drain},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.device);
    const std::string ref = PlaceNext(c.device);
    ASSERT_FALSE(ref.empty());
    zantrax::shell::SetActivePart(ref);
    ASSERT_EQ(project->m_selectedPart, ref);
    std::vector<std::string> tests;
    std::string opened;
    std::vector<double> at5V;
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
      ASSERT_NE(tracer, nullptr);
      for (int i = 0; i < tracer->ComboBoxTests->count(); ++i)
        tests.push_back(tracer->ComboBoxTests->itemText(i).toStdString());
      opened = tracer->m_testPath;
      const int chosen = tracer->ComboBoxTests->findText(c.test);
      ASSERT_GE(chosen, 0);
      tracer->ComboBoxTests->setCurrentIndex(chosen);
      Q_EMIT tracer->ComboBoxTests->activated(chosen);
      ASSERT_NE(tracer->m_testProject, nullptr);
      QTest::mouseClick(tracer->LMDSpeedButtonPlot, Qt::LeftButton);
      QApplication::processEvents();
      zantrax::GraphWindow* window = nullptr;
      for (zantrax::ProjectGraphDoc* g : tracer->m_testProject->m_graphDocs)
        if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
            doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 1)
          window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
      ASSERT_NE(window, nullptr) << "the test's sweep drew no graph";
      for (std::size_t k = 0; k < c.steps.size(); ++k) {
        const std::string name = std::string(c.curve) + "[" + std::to_string(k) + "]";
        auto* curve = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
        ASSERT_NE(curve, nullptr) << name;
        ASSERT_GT(curve->Count(), 1);
        EXPECT_NEAR(curve->XValue(curve->Count() - 1), 5.0, 1e-9);
        at5V.push_back(curve->YValue(curve->Count() - 1));
      }
      QTest::mouseClick(tracer->LMDButtonCancel, Qt::LeftButton);
    });
    form->RunMenuHandler("CurveTracerClick");
    ASSERT_TRUE(dialog.shown);
    FailOnMessages();
    EXPECT_EQ(tests, (std::vector<std::string>{"NPN collector curves", "N-channel MOSFET drain curves"}));
    // The test of the part's own kind opened first, also where another kind's is listed first.
    EXPECT_EQ(opened, c.opened);
    ASSERT_EQ(at5V.size(), c.steps.size());
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE(c.steps[k]);
      const double expected = c.expected(c.steps[k]);
      EXPECT_NEAR(at5V[k], expected, 0.01 * expected + 1e-6);
    }
  }
}

// The model accepted in the curve tracer of the device chooser waits for the part placed next,
// which takes it in the idle pass (the tracer no longer says the changes will not be applied);
// it is taken once.
TEST_F(CurveTracerTestRun, ThePartCreatedFromTheDeviceChooserTakesTheTracersModel) {
  if (HasFatalFailure()) return;
  platform::db::Recordset parts(&form->m_database);
  parts.m_filter = platform::db::Condition::Eq("Device Name", std::string("1N4148"));
  parts.Open(platform::db::OpenType::Dynaset, "Parts");
  ASSERT_FALSE(parts.IsEOF());
  zantrax::PartsPanelContext::CurveTracerRequest request{"1N4148", parts.GetLong("modelID"),
                                                         static_cast<int>(parts.GetLong("CategoryID"))};
  bool created = false;
  OnDialog dialog(watchdog, [&](QDialog& dlg) {
    auto* tracer = dynamic_cast<TFormTransistorCurve*>(&dlg);
    ASSERT_NE(tracer, nullptr);
    // The first test's file is missing, as the fixture lists it: the form says so as it opens.
    platform::testing::Messages().Clear();
    tracer->ComboBoxTests->setCurrentIndex(1);
    Q_EMIT tracer->ComboBoxTests->activated(1);
    ASSERT_NE(tracer->m_testProject, nullptr);
    QTest::mouseClick(tracer->LMDButtonAccept, Qt::LeftButton);
    created = tracer->m_partCreated;
  });
  platform::testing::Messages().Clear();
  EXPECT_TRUE(zantrax::PartsPanelContext::Get().curveTracer(request));
  EXPECT_TRUE(created);
  FailOnMessages();
  // The control places the chosen device at the next click; the idle pass takes the model.
  const int before = Ctl()->GetPartsListCount();
  ClickAt(QPoint(420, 320));
  EXPECT_EQ(Ctl()->GetPartsListCount(), before + 1);
  FailOnMessages();
  EXPECT_FALSE(zantrax::TakePendingCurveTracerModel()) << "the placed part took it";
}

}  // namespace
}  // namespace zxtest
