// A project run, saved, closed and opened again in the program as shipped (its own start-up,
// the real schematic control, the starter parts database, ngspice), with the Tests page left
// open on an analysis's set-up pane: the reopened project's speed bar can start a run, and the
// Tests page shows no pane of the closed project whose buttons reach nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "TestsPanelDriving.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/testspanel/SweepForm.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using zantrax::TFormSweepSetup;
using zantrax::TTestsFormNew;

class ReopenedRunControls : public StarterProgram {
 protected:
  TTestsFormNew* ShownTestsPage() const {
    return dynamic_cast<TTestsFormNew*>(form->SideForm(zantrax::TMainForm::kTestsTag));
  }
  // Whether the page's set-up pane lies within the page, where the user sees it.
  static bool PaneShown(TTestsFormNew& panel) {
    return panel.PageControl2->mapTo(&panel, QPoint(0, 0)).x() < panel.width();
  }
  // The divider run from the Tests page with the DC Bias row's pane open ("Run Enabled Tests"),
  // saved, closed and opened again; the reopened project, null on a failure.
  zantrax::CCircuitProject* RunSavedAndReopened() {
    Activate();
    if (HasFatalFailure()) return nullptr;
    WatchForDialogs();
    QTest::mouseMove(Port(), QPoint(1, 1));
    const DividerParts divider = PlaceDivider();
    EXPECT_TRUE(divider.Placed());
    const std::string text = Wired(Text(), {{"in", {divider.v + ":+", divider.r1 + ":1"}},
                                            {"out", {divider.r1 + ":2", divider.r2 + ":1"}},
                                            {"0", {divider.r2 + ":2", divider.v + ":-",
                                                   divider.g + ":g"}}});
    if (!divider.Placed() || text.empty()) return nullptr;
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    zantrax::CCircuitProject* project = Form()->Document()->GetProject();
    FailOnMessages();

    TTestsFormNew* panel = zxtest::OpenTestsPage(*form);
    if (!panel) return nullptr;
    OpenOpOutputPage(*panel, panel->TabSheetSweep);
    if (!panel->Checked("CheckBoxOp")) ClickNamed(*panel, "CheckBoxOp");
    EXPECT_TRUE(PaneShown(*panel));
    ClickNamed(*panel, "LMDSpeedButtonRunBatch");
    FailOnMessages();
    EXPECT_TRUE(app().LiveSessionExists()) << "the run keeps its engine session";
    EXPECT_TRUE(form->Go->isEnabled());

    const fs::path dir = TestDir() / "reopened_run_controls";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "divider.cpr";
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      QAction* saveAs = MainMenuItem(*form, "&Save Circuit Project As...");
      if (!saveAs) return nullptr;
      saveAs->trigger();
      QApplication::processEvents();
    }
    FailOnMessages();
    if (!fs::exists(file)) return nullptr;
    watchdog.stop();
    zantrax::CCircuitProject* reopened = CloseAndReopen(project, file);
    QApplication::processEvents();
    FailOnMessages();
    watchdog.start();
    return reopened;
  }
};

TEST_F(ReopenedRunControls, AReopenedProjectCanStartARun) {
  zantrax::CCircuitProject* reopened = RunSavedAndReopened();
  ASSERT_NE(reopened, nullptr);
  for (QToolButton* button : {form->Go, form->ButtonStep, form->ButtonWalk})
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(ReopenedRunControls, TheTestsPageHoldsNoPaneOfTheClosedProject) {
  zantrax::CCircuitProject* reopened = RunSavedAndReopened();
  ASSERT_NE(reopened, nullptr);
  TTestsFormNew* panel = ShownTestsPage();
  ASSERT_NE(panel, nullptr) << "the Tests page stays open";
  EXPECT_EQ(panel->m_project, reopened);
  EXPECT_FALSE(PaneShown(*panel)) << "the closed project's set-up pane is left standing";

  // The reopened project's own pane works.
  OpenOpOutputPage(*panel, panel->TabSheetSweep);
  ASSERT_TRUE(PaneShown(*panel));
  EXPECT_TRUE(WithSetUpForm<TFormSweepSetup>(watchdog, *panel, "LMDSpeedButtonSetupSweeps",
                                             [](TFormSweepSetup& f) { Press(f.LMDButton8); }))
      << "\"Set up Sweeps...\" opened nothing";
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
