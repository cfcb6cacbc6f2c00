// The live parameter editor in the program as it starts for a user: an RC low-pass of starter
// parts dropped in the real control's view, stepped on ngspice to the end of the source's pulse,
// the resistor's value typed into the circuit values page, and the next step shows the capacitor
// discharging through the new value.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "CircuitValuesForm.h"
#include "DialogDriving.h"
#include "NodeLabels.h"
#include "StarterProgramFixture.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/partspanel/SelectModel1.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

// Counts the paints of the widget it watches.
struct PaintCount : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

class LiveParametersRun : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    v = PlaceNext("Pulse_Voltage_Source");
    r = PlaceNext("Resistor_generic");
    c = PlaceNext("Capacitor_generic");
    g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
    // 1 V from 0 to 5 ms, 20 ms period: the capacitor charges through 1k for 5 tau, then
    // discharges.
    Ctl()->SetParamValue(v, "v2", "1", 1);
    Ctl()->SetParamValue(v, "pw", "5m", 1);
    Ctl()->SetParamValue(v, "period", "20m", 1);
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"out", {r + ":2", c + ":1"}},
                                            {"0", {c + ":2", v + ":-", g + ":g"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    project = Form()->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    project->m_showVoltageText = true;
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(false);
    simIF->SetTranEnabled(true);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    ASSERT_NE(tran, nullptr);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "10m");
    tran->SetParamByKeyword("tmax", "10u");
  }
  void TearDown() override {
    if (form) {
      form->ResetClick();
      QApplication::processEvents();
    }
    StarterProgram::TearDown();
  }

  // One Step of the project's step size, with the step ceiling of the transient.
  void StepBy(const char* size) {
    project->m_stepSize.SetText(size);
    form->InputVFrameStep->setText("10u");
    form->InputVFrameStepEnterClick();
    QTest::mouseClick(form->ButtonStep, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The node's newest voltage in the live run.
  std::optional<double> Newest(const std::string& node) {
    zantrax::CSimulationResult* result = simIF->GetLatestResult(3);
    zantrax::TQVSignal* s = result ? result->FindSignal(("v(" + node + ")").c_str()) : nullptr;
    double value = 0;
    if (!s || !s->GetNewestReal(value)) return std::nullopt;
    return value;
  }
  // The voltage label the control shows at the part's pin: its node and value.
  std::optional<std::pair<std::string, double>> LabelAt(const std::string& part,
                                                         const std::string& pin) {
    std::istringstream lines(Text());
    for (std::string line; std::getline(lines, line);) {
      if (line.find("(prop isNodeVoltage true)") == std::string::npos) continue;
      if (!platform::IEquals(QuotedProp(line, "partname").value_or(""), part) ||
          QuotedProp(line, "pinname") != pin)
        continue;
      const std::string text = QuotedProp(line, "text").value_or("");
      if (text.empty()) return std::nullopt;
      return std::pair(QuotedProp(line, "nodename").value_or(""), LabelValue(text));
    }
    return std::nullopt;
  }

  // The circuit values page opened by its side button, the resistor's row clicked and the
  // text typed into the value box; its Enter counted in the schematic's paints. The row's
  // parameter; empty (with a failure) when the page has no row of the resistor.
  std::string TypeResistance(const std::string& text, int* paints = nullptr) {
    QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
    panel = form->CircuitValuesPage();
    if (!panel || !panel->isVisible()) {
      ADD_FAILURE() << "the page shows no panel";
      return {};
    }
    row = -1;
    for (int i = 0; i < panel->grid()->rowCount(); ++i)
      if (platform::IStartsWith(panel->StringGrid1().Cell(0, i), r + ".")) row = i;
    if (row < 0) {
      ADD_FAILURE() << "no row of " << r;
      return {};
    }
    const std::string label = panel->StringGrid1().Cell(0, row);
    const QRect cell = panel->grid()->visualItemRect(panel->grid()->item(row, 0));
    QTest::mouseClick(panel->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(panel->paramName()->text().toStdString(), label);
    EXPECT_TRUE(panel->TrackBar1->isEnabled());
    panel->editValue()->setFocus();
    panel->editValue()->selectAll();
    QTest::keyClicks(panel->editValue(), QString::fromStdString(text));
    QApplication::processEvents();
    PaintCount painted;
    Port()->installEventFilter(&painted);
    QTest::keyClick(panel->editValue(), Qt::Key_Return);
    QApplication::processEvents();
    Port()->removeEventFilter(&painted);
    if (paints) *paints = painted.paints;
    FailOnMessages();
    EXPECT_EQ(panel->StringGrid1().Cell(1, row), text);
    return label.substr(label.find('.') + 1);
  }
  // The resistor's parameter as the first schematic's control holds it.
  std::string Resistance(const std::string& parameter) {
    Form()->Document()->SelectCircuit();
    std::unique_ptr<zantrax::CValue> value(
        zantrax::ValueFromParseText(Ctl()->GetParamValue(r, parameter)));
    return value ? std::string(value->GetGivenText()) : std::string();
  }

  std::string v, r, c, g;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::TFormParameters* panel = nullptr;
  int row = -1;
};

TEST_F(LiveParametersRun, AResistanceTypedWhilePausedChangesTheRestOfTheRun) {
  StepBy("5ms");
  FailOnMessages();
  ASSERT_EQ(project->m_runState, 1) << "the step pauses";
  ASSERT_TRUE(project->IsInActiveSession());
  EXPECT_NEAR(app().LiveSimulationTime(), 5e-3, 1e-6);

  // The circuit values page, as its side button opens it, lists the resistor's value; the
  // schematic's tab is in front, where the step's graph came.
  ASSERT_NE(ShowSchematicTab(*form, Form()), nullptr);
  int paints = 0;
  const std::string parameter = TypeResistance("2k", &paints);
  ASSERT_FALSE(parameter.empty());
  EXPECT_GT(paints, 0) << "the schematic still shows the old value";

  StepBy("2ms");
  FailOnMessages();
  ASSERT_EQ(project->m_runState, 1);
  EXPECT_NEAR(app().LiveSimulationTime(), 7e-3, 1e-6);
  // 1 - e^-5 at the pulse's end, then down through 2k and 1u: e^-1 of it 2 ms later; with 1k
  // still in the run it would be e^-2 of it, 0.1344 V.
  const double expected = (1.0 - std::exp(-5.0)) * std::exp(-1.0);
  const auto shown = LabelAt(c, "1");
  ASSERT_TRUE(shown.has_value()) << Text();
  EXPECT_NEAR(shown->second, expected, 0.01 * expected);
  const std::optional<double> out = Newest(shown->first);
  ASSERT_TRUE(out.has_value()) << shown->first;
  EXPECT_NEAR(*out, expected, 0.01 * expected);
  EXPECT_EQ(Resistance(parameter), "2k");

  // The next run's deck has the value the schematic keeps.
  form->ResetClick();
  QApplication::processEvents();
  form->RunBatchClick();
  FailOnMessages();
  const std::string deck(project->GetNetlistText());
  std::istringstream lines(deck);
  std::string resistor;
  for (std::string line; std::getline(lines, line);)
    if (platform::IStartsWith(line, r + " ")) resistor = line;
  EXPECT_NE(resistor.find(" 2k"), std::string::npos) << deck;
}

TEST_F(LiveParametersRun, AValueTypedWithoutARunIsDrawnInTheSchematic) {
  int paints = 0;
  const std::string parameter = TypeResistance("3.3k", &paints);
  ASSERT_FALSE(parameter.empty());
  EXPECT_GT(paints, 0) << "the schematic still shows the old value";
  EXPECT_EQ(Resistance(parameter), "3.3k");
}

// With a second schematic of the project on its tab, a value still reaches the part's own.
TEST_F(LiveParametersRun, AValueReachesThePartsSchematicWhileAnotherOneIsShown) {
  form->RunMenuHandler("NewSchematicClick");
  ASSERT_EQ(project->m_schematics.Count(), 2);
  ASSERT_NE(project->GetSchematicForm(0), static_cast<zantrax::SchematicForm*>(Form()))
      << "the new schematic's tab is the current one";
  const std::string parameter = TypeResistance("4.7k");
  ASSERT_FALSE(parameter.empty());
  EXPECT_EQ(Resistance(parameter), "4.7k");
}

// "..." on a transistor's model row: the shipped model chooser lists the models of the model's
// category, and the one chosen becomes the part's model in the schematic and in the grid.
class LiveParameterModels : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    q1 = PlaceNext("2N3904");
    q2 = PlaceNext("2N3906");
    ASSERT_FALSE(q1.empty() || q2.empty());
    app().m_schematicJobs.RunIdleJobs();
    Form()->Document()->SelectCircuit();
    pnpText = std::string(Ctl()->GetModelZdfText(q2));
    ASSERT_FALSE(pnpText.empty());
    // The behaviour text of a model restored from the database, as the behaviours will give it.
    form->modelTextOf = [this](const std::string& model) {
      asked.push_back(model);
      return pnpText;
    };
    QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
    panel = form->CircuitValuesPage();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
  }
  std::string ModelOf(const std::string& part) {
    Form()->Document()->SelectCircuit();
    return std::string(Ctl()->GetModelName(part));
  }
  // The row of that label clicked; false when the grid has none.
  bool ClickRow(const std::string& label) {
    for (int i = 0; i < panel->grid()->rowCount(); ++i) {
      if (panel->StringGrid1().Cell(0, i) != label) continue;
      const QRect cell = panel->grid()->visualItemRect(panel->grid()->item(i, 0));
      QTest::mouseClick(panel->grid()->viewport(), Qt::LeftButton, {}, cell.center());
      return true;
    }
    return false;
  }
  // "..." pressed, the chooser's entry chosen with OK, or Cancel pressed without an entry.
  bool Choose(const char* entry) {
    OnDialog chooser(watchdog, [entry](QDialog& d) {
      auto* dialog = dynamic_cast<zantrax::TSelectModelDialog*>(&d);
      ASSERT_NE(dialog, nullptr) << d.windowTitle().toStdString();
      if (!entry) {
        QTest::mouseClick(dialog->LMDButtonCancel, Qt::LeftButton);
        return;
      }
      const auto found = dialog->LMDListBoxModels->findItems(entry, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << entry;
      dialog->LMDListBoxModels->scrollToItem(found.front());
      QTest::mouseClick(dialog->LMDListBoxModels->viewport(), Qt::LeftButton, {},
                        dialog->LMDListBoxModels->visualItemRect(found.front()).center());
      QTest::mouseClick(dialog->LMDButton1, Qt::LeftButton);
    });
    QTest::mouseClick(panel->ctlChooseModel, Qt::LeftButton);
    QApplication::processEvents();
    return chooser.shown;
  }
  std::string Cell() { return panel->StringGrid1().Cell(1, panel->StringGrid1().Row()); }

  std::string q1, q2, pnpText;
  std::vector<std::string> asked;
  zantrax::TFormParameters* panel = nullptr;
};

TEST_F(LiveParameterModels, TheChosenModelBecomesThePartsModelAndCancelKeepsIt) {
  const std::string before = ModelOf(q1);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(ClickRow(q1 + ".model")) << "no model row of " << q1;
  EXPECT_EQ(panel->editValue()->text().toStdString(), before);
  ASSERT_TRUE(panel->ctlChooseModel->isVisible());
  ASSERT_TRUE(panel->ctlChooseModel->isEnabled());

  ASSERT_TRUE(Choose(nullptr)) << "no chooser";
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ModelOf(q1), before);

  ASSERT_TRUE(Choose("2N3906"));
  FailOnMessages();
  EXPECT_EQ(asked, std::vector<std::string>{"2N3906"});
  EXPECT_EQ(ModelOf(q1), ModelOf(q2));
  EXPECT_NE(ModelOf(q1), before);
  // The grid was listed again and its model row is the current one, with the new name.
  EXPECT_EQ(panel->StringGrid1().Cell(0, panel->StringGrid1().Row()), q1 + ".model");
  EXPECT_EQ(Cell(), ModelOf(q1));
  EXPECT_EQ(panel->editValue()->text().toStdString(), ModelOf(q1));
}

TEST_F(LiveParameterModels, DuringARunTheModelButtonOnlyTurnsItselfOff) {
  ASSERT_TRUE(ClickRow(q1 + ".model"));
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  app().m_sessionProject = project;
  app().SetSimulating(true);
  ASSERT_TRUE(project->IsInActiveSession());
  const std::string before = ModelOf(q1);
  // The watch for dialogs fails the test should the chooser open.
  panel->ctlChooseModelClick();
  EXPECT_FALSE(panel->ctlChooseModel->isEnabled());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ModelOf(q1), before);
  app().SetSimulating(false);
  app().m_sessionProject = nullptr;
}

}  // namespace
}  // namespace zxtest
