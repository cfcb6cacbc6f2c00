// The side page chosen as the active document changes, in the program as shipped (its own
// start-up and the real schematic control), and the menus of the form shown after a project
// file that does not read. The Tests page opened on the start-up circuit with a
// transient stop time typed, then a netlist project or a text window of it made active and the
// circuit brought back through the "&Windows" menu. A page the new document's kind does not keep
// closes and comes back with the circuit; a page it keeps shows the active project; either way
// the circuit keeps what was typed for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TestsPanelDriving.h"
#include "TextForms.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zxtest {
namespace {

using zantrax::CCircuitProject;
using zantrax::TMainForm;
using zantrax::TTestsFormNew;

class SidePageChoice : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    zantrax::TSchematicForm* schematic = StartupSchematicForm(*form);
    ASSERT_NE(schematic, nullptr);
    circuit = schematic->Document()->GetProject();
    ASSERT_NE(circuit, nullptr);
  }

  TTestsFormNew* Panel() {
    return dynamic_cast<TTestsFormNew*>(form->SideForm(TMainForm::kTestsTag));
  }
  bool TestsPageShown() {
    return form->PageControlTabSheet->width() > 0 &&
           form->PageControlTabSheet->currentWidget() ==
               form->SidePageSheet(TMainForm::kTestsTag);
  }
  // The stop time typed into the open transient page and accepted with Enter.
  void TypeStopTime(const char* text) {
    TTestsFormNew* panel = Panel();
    ASSERT_NE(panel, nullptr);
    QLineEdit* edit = panel->FrameTimeStepsTransient->FrameInputOldStopTime->LMDEditInput;
    ASSERT_TRUE(edit->isVisible());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  std::string ShownStopTime() {
    TTestsFormNew* panel = Panel();
    return panel ? panel->FrameTimeStepsTransient->FrameInputOldStopTime->LMDEditInput->text()
                       .toStdString()
                 : "<no panel>";
  }
  // The project's transient stop time as its next run takes it.
  static std::string StopTimeOf(CCircuitProject* project) {
    auto* projectSimIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    return projectSimIF ? std::string(projectSimIF->GetAnalysis(3)->GetParamByID(2)->m_text)
                        : "<no analyses>";
  }
  // The panel's transient row opened unless its page is open already.
  void OpenTransientRow() {
    TTestsFormNew* panel = Panel();
    ASSERT_NE(panel, nullptr);
    if (!panel->m_setupPaneOpen) ClickNamed(*panel, "LMDButtonTran");
    ASSERT_TRUE(panel->m_setupPaneOpen);
  }
  // The "&Windows" menu's item of the window's page triggered.
  void ChooseInWindowsMenu(const QString& window, const QString& page) {
    const QList<QAction*> top = form->MainMenuBar->actions();
    ASSERT_GE(top.size(), 2);
    QMenu* windows = top[top.size() - 2]->menu();
    ASSERT_NE(windows, nullptr);
    for (QAction* w : windows->actions()) {
      if (!w->menu() || QString(w->text()).remove('&') != window) continue;
      for (QAction* p : w->menu()->actions())
        if (QString(p->text()).remove('&') == page) {
          p->trigger();
          QApplication::processEvents();
          return;
        }
    }
    FAIL() << "no " << page.toStdString() << " of " << window.toStdString() << " in &Windows";
  }

  CCircuitProject* circuit = nullptr;
};

TEST_F(SidePageChoice, TheTestsPageServesOnlyTheActiveProjectAcrossANetlistProject) {
  struct Case {
    const char* road;
    bool textWindow;  // a text window of the netlist project made active after it
    bool keptShown;   // the Tests page stays shown there
  };
  for (const Case& c : {Case{"netlist window", false, false}, Case{"text window", true, true}}) {
    SCOPED_TRACE(c.road);
    // Back on the circuit with its Tests page's transient row open.
    if (!TestsPageShown()) {
      ASSERT_NE(OpenTestsPage(*form), nullptr);
    }
    TTestsFormNew* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_project, circuit);
    OpenTransientRow();
    TypeStopTime("7m");
    ASSERT_EQ(ShownStopTime(), "7");

    form->RunMenuHandler("NewNetlistProject1Click");
    QApplication::processEvents();
    CCircuitProject* netlist = form->app().GetWorkspace()->GetActiveProject();
    ASSERT_NE(netlist, circuit);
    ASSERT_FALSE(netlist->HasSchematics());
    EXPECT_FALSE(form->LMDSpeedButtonTests->isVisibleTo(form->Panel7));
    EXPECT_FALSE(TestsPageShown()) << "a netlist window keeps no Tests page";
    if (c.textWindow) {
      // A text window of the netlist project, then the circuit with its Tests page, then the
      // text window again.
      form->RunMenuHandler("NewTextWindowClick");
      QApplication::processEvents();
      auto* text = dynamic_cast<zantrax::TTextForm*>(form->app().GetActiveForm());
      ASSERT_NE(text, nullptr);
      ASSERT_NE(text->GetDocument(), nullptr);
      ASSERT_EQ(form->app().GetWorkspace()->GetActiveProject(), netlist);
      const QString page = QString::fromStdString(std::string(text->GetDocument()->GetTitle()));
      ChooseInWindowsMenu("Circuit", "Circuit");
      ASSERT_TRUE(TestsPageShown());
      ChooseInWindowsMenu(QString::fromStdString(std::string(netlist->GetTitle())), page);
      ASSERT_EQ(form->app().GetActiveForm(), text);
    }
    EXPECT_EQ(TestsPageShown(), c.keptShown);
    if (TestsPageShown()) {
      // What the user types there is the active project's.
      panel = Panel();
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->m_project, netlist) << "the shown page serves the active project";
      OpenTransientRow();
      TypeStopTime("9m");
      form->HandOverPanelState(panel->m_project);
      EXPECT_EQ(StopTimeOf(netlist), "0.009");
    }
    EXPECT_EQ(StopTimeOf(circuit), "0.007");

    ChooseInWindowsMenu("Circuit", "Circuit");
    EXPECT_EQ(form->app().GetWorkspace()->GetActiveProject(), circuit);
    EXPECT_TRUE(TestsPageShown()) << "the circuit's own page comes back";
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_project, circuit);
    OpenTransientRow();
    EXPECT_EQ(ShownStopTime(), "7");
    form->HandOverPanelState(circuit);
    EXPECT_EQ(StopTimeOf(circuit), "0.007");
  }
}

// A project file that does not read, opened while a netlist project's log window is shown,
// leaves that window's menus, tool bar page and side buttons.
TEST_F(SidePageChoice, ARefusedProjectFileLeavesTheShownLogWindowsMenus) {
  form->RunMenuHandler("NewNetlistProject1Click");
  QApplication::processEvents();
  CCircuitProject* netlist = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(netlist, circuit);
  netlist->CreateLogWindow(true);
  QApplication::processEvents();
  zantrax::CWindow* log = form->app().GetActiveForm();
  ASSERT_NE(dynamic_cast<zantrax::TTextForm*>(log), nullptr);
  ASSERT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Text));

  const std::filesystem::path file = TestDir() / "cut_rc_lowpass.cpr";
  const std::string whole = ReadWhole(platform::testing::DataPath("rc_lowpass.cpr"));
  {
    std::ofstream out(file, std::ios::binary);
    out << whole.substr(0, whole.size() / 2);
  }
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("OpenProjectClick");
  }
  QApplication::processEvents();
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u) << "the refusal";
  platform::testing::Messages().Clear();
  EXPECT_EQ(form->app().GetActiveForm(), log);
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Text));
  EXPECT_EQ(form->PageControlMenuBar->currentWidget(), form->TabSheetTable);
  EXPECT_FALSE(form->LMDSpeedButtonParts->isVisibleTo(form->Panel7));
  EXPECT_TRUE(form->LMDSpeedButtonWorkspace->isVisibleTo(form->Panel7));
  EXPECT_EQ(form->app().GetWorkspace()->GetActiveProject(), netlist);
}
}  // namespace
}  // namespace zxtest
