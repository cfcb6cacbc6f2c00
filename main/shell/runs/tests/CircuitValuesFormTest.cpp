// The circuit values panel driven as a user drives it: the program's start-up project with a
// scripted control, the panel's radio buttons and grid clicked through QTest.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

#include "CircuitValuesForm.h"
#include "MainFormUnit.h"
#include "RCRunSupport.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::automation::Args;
using platform::automation::Variant;

// R1 with its resistance (primary, input) and tc1 (input), as a resistor's control answers.
void ScriptResistor(platform::automation::ScriptedControl& c) {
  // Scripts one resistor between two nets. The helpers below are captured by copy because the
  // answers are called long after this function has returned.
  ScriptLists(c, {"in", "out"}, {"R1"});
  auto text = [](std::string s) { return Variant(std::move(s)); };
  auto i2 = [](int v) { return Variant(static_cast<std::int16_t>(v)); };
  // Parts other than R1 report no parameters.
  c.Answer(Id("GetParamCount"), [i2](const Args& a) { return i2(a.Text(0) == "R1" ? 2 : 0); });
  c.Answer(Id("GetParamName"),
           [text](const Args& a) { return text(a.I2(1) == 0 ? "resistance" : "tc1"); });
  c.Answer(Id("GetParamValue"), [text](const Args& a) {
    // This answer is the value's parse tree as text, not the plain "1k" that GetPrimaryParamValue
    // gives below.
    zantrax::CValue v(a.Text(1) == "resistance" ? "1k" : "0", zantrax::kTypeReal, 1);
    return text(v.WriteParseTree());
  });
  c.Answer(Id("IsParamPrimary"), [i2](const Args& a) { return i2(a.Text(1) == "resistance"); });
  c.Answer(Id("IsInputParam"), [i2](const Args&) { return i2(1); });
  c.Answer(Id("HasPrimaryParam"), [i2](const Args& a) { return i2(a.Text(0) == "R1"); });
  c.Answer(Id("GetPrimaryParamName"), [text](const Args&) { return text("resistance"); });
  c.Answer(Id("GetPrimaryParamValue"), [text](const Args&) { return text("1k"); });
  c.Answer(Id("GetGlobalVariableCount"), Variant(std::int32_t{1}));
  c.Answer(Id("GetGlobalVariableName"), Variant(std::string("gain")));
  c.Answer(Id("GetGlobalVariableValue"), Variant(std::string("3")));
}

// Fixture with the main form over the scripted control and a separate panel owned by the test,
// which the projects reach through ProjectsContext.
class CircuitValuesForm : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // Set before the main form is built, since its start-up project creates the control and the
    // script must be in place by then.
    factory->onCreate = ScriptResistor;
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    // Drops whatever start-up reported, so a test sees its own messages.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    ASSERT_GT(project->m_schematics.Count(), 0);
    // The part reference is entered by hand, under the lower-case key "r1" while the name keeps
    // its capital.
    zantrax::CPartRef ref;
    ref.m_refName = "R1";
    ref.m_schematic = project->m_schematics.Get(0);
    project->m_partRefs["r1"] = ref;
    owned = std::make_unique<zantrax::TFormParameters>();
    owned->resize(260, 320);
    owned->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owned.get()));
    // Registers the panel so that FillCircuitValues finds it.
    zantrax::ProjectsContext::Get().circuitValuesPanel = owned.get();
  }
  void TearDown() override {
    // The context outlives the test, so its pointer is cleared before the panel is destroyed. The
    // panel goes before the form because it refers to a project that the form's workspace holds.
    zantrax::ProjectsContext::Get().circuitValuesPanel = nullptr;
    owned.reset();
    form.reset();
    ShellWorld::TearDown();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int r = 0; r < panel().grid()->rowCount(); ++r) {
      // A cell without an item gives null and is listed as empty text.
      auto* name = panel().grid()->item(r, 0);
      auto* value = panel().grid()->item(r, 1);
      rows.push_back((name ? name->text().toStdString() : "") + " = " +
                     (value ? value->text().toStdString() : ""));
    }
    return rows;
  }

  std::unique_ptr<zantrax::TMainForm> form;
  // Borrowed from the workspace, so it is valid while the form lives.
  zantrax::CCircuitProject* project = nullptr;
  std::unique_ptr<zantrax::TFormParameters> owned;
  zantrax::TFormParameters& panel() { return *owned; }
};

TEST_F(CircuitValuesForm, TheRadioButtonsListFewSomeOrAllRowsAndAClickedRowFillsTheEditor) {
  project->FillCircuitValues(true);
  EXPECT_EQ(panel().m_project, project);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"R1.resistance = 1k"})) << "Some: primary inputs";
  // One row gives 22 and the three rows below give 62, which is 20 a row plus 2.
  EXPECT_EQ(panel().grid()->height(), 22);

  QTest::mouseClick(panel().showAll(), Qt::LeftButton);
  ASSERT_TRUE(panel().showAll()->isChecked());
  // All adds tc1, an input that is not primary, and the global variable, which is listed without a
  // part name.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"R1.resistance = 1k", "R1.tc1 = 0", "gain = 3"}));
  EXPECT_EQ(panel().grid()->height(), 62);
  EXPECT_EQ(panel().paramName()->text(), "R1.resistance");
  EXPECT_EQ(std::string(panel().m_partName), "R1");
  EXPECT_EQ(std::string(panel().m_paramName), "resistance");
  // The editor's number is parsed from the text, so 1k becomes 1000.
  EXPECT_DOUBLE_EQ(panel().m_paramValue, 1000.0);

  // Row 2 is the global variable. The item's rectangle is in viewport coordinates, so the click
  // goes to the viewport and not to the grid.
  const QRect cell = panel().grid()->visualItemRect(panel().grid()->item(2, 1));
  QTest::mouseClick(panel().grid()->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(panel().editValue()->text(), "3");

  QTest::mouseClick(panel().showFew(), Qt::LeftButton);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"R1.resistance = 1k"}));
  // The row that was being edited is gone from the shorter list, so the editor returns to the
  // first row.
  EXPECT_EQ(panel().editValue()->text(), "1k");
}

TEST_F(CircuitValuesForm, TheMainWindowsCircuitButtonOpensItsPageFilledFromTheActiveProject) {
  // The main window's own panel, not the test's.
  zantrax::ProjectsContext::Get().circuitValuesPanel = nullptr;
  auto* values = form->CircuitValuesPage();
  ASSERT_NE(values, nullptr);
  // SetUp had put the test's panel into the context, so the main window's own one is registered by
  // hand here.
  zantrax::ProjectsContext::Get().circuitValuesPanel = values;
  // Checks that the callback is set; calling it, as done after the click, asks whether the page is
  // the one shown.
  ASSERT_TRUE(zantrax::ProjectsContext::Get().circuitValuesPageActive);
  QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
  // The page shown holds the panel in its form display.
  QWidget* page = form->SidePageSheet(zantrax::TMainForm::kCircuitTag);
  EXPECT_EQ(form->PageControlTabSheet->currentWidget(), page);
  EXPECT_TRUE(page && page->isAncestorOf(values));
  EXPECT_TRUE(zantrax::ProjectsContext::Get().circuitValuesPageActive());
  EXPECT_EQ(values->m_project, project);
  ASSERT_EQ(values->grid()->rowCount(), 1);
  EXPECT_EQ(values->grid()->item(0, 0)->text(), "R1.resistance");
  // Hidden by the main window, the panel holds no work and goes; the projects fill no panel.
  QPointer<zantrax::TFormParameters> made(values);
  // Hiding destroys the panel, so values must not be used after this; the QPointer turns null by
  // itself and shows it.
  QTest::mouseClick(form->LMDSpeedButtonHide, Qt::LeftButton);
  EXPECT_TRUE(made.isNull());
  EXPECT_EQ(zantrax::ProjectsContext::Get().circuitValuesPanel, nullptr);
  // The callback itself is gone here, not merely answering false, so nothing can ask a destroyed
  // panel.
  EXPECT_FALSE(zantrax::ProjectsContext::Get().circuitValuesPageActive);
  // Opened again, the page has a new panel filled from the active project.
  QTest::mouseClick(form->LMDSpeedButtonCircuit, Qt::LeftButton);
  ASSERT_NE(form->CircuitValuesPage(), nullptr);
  EXPECT_EQ(form->CircuitValuesPage()->m_project, project);
  EXPECT_TRUE(zantrax::ProjectsContext::Get().circuitValuesPageActive());
}

}  // namespace
}  // namespace zxtest
