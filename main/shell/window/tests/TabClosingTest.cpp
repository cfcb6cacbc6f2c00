// Closing tabs and the tabbed window on the program's own start-up, hosting the real control.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::testing::Messages;
using zantrax::TPageControl;
using zantrax::TTabCircuitsForm;

// Each test starts from one tabbed window whose project has a single schematic, "Circuit". Its top
// centre pane therefore holds two pages, the blank sheet at 0 and the circuit at 1.
class TabClosing : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    ASSERT_EQ(form->TabbedWindows().size(), 1u);
    w = form->TabbedWindows()[0];
    project = workspace().GetActiveProject();
  }
  // The run a test installs lives on that test's stack and is gone by now, so the program must let
  // go of it before its own shutdown looks at the simulation state.
  void TearDown() override {
    app().m_liveRun = nullptr;
    app().m_sessionProject = nullptr;
    app().SetSimulating(false);
    RealProgram::TearDown();
  }
  // A second schematic of the start-up project in the pane.
  zantrax::TSchematicForm* AddSchematic(TPageControl* pane, const char* title) {
    zantrax::TSchematicForm* f = w->NewSchematicTab(pane, title, "", true);
    // The tab's document joins the project here, so the project still has its first schematic open
    // when this tab is closed.
    project->AddSchematic(f->Document());
    return f;
  }

  TTabCircuitsForm* w = nullptr;
  zantrax::CCircuitProject* project = nullptr;
};

TEST_F(TabClosing, TheBlankSheetIsNeverDeleted) {
  zantrax::TTabSheet* blank = w->PageControlTC->BlankSheet();
  w->DeleteTab(blank);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "The last empty tab holder cannot be deleted.");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  // The refusal leaves the sheet where it was, at index 0.
  EXPECT_EQ(w->PageControlTC->indexOf(blank), 0);
}

TEST_F(TabClosing, CloseTabKeepsTheLayoutWhileDeleteTabCollapsesIt) {
  w->TwoOverTwo1Click();
  ASSERT_EQ(w->m_layout, TTabCircuitsForm::kTwoOverTwo);
  AddSchematic(w->PageControlBL, "Lower");
  ASSERT_EQ(w->PageControlBL->count(), 2);
  // Takes a pane and closes its current page, the one just added, while DeleteTab below is given
  // the sheet itself.
  w->CloseTabClick(w->PageControlBL);
  EXPECT_EQ(w->PageControlBL->count(), 1);
  EXPECT_EQ(w->m_layout, TTabCircuitsForm::kTwoOverTwo);

  AddSchematic(w->PageControlBL, "Lower2");
  w->DeleteTab(w->PageControlBL->Sheet(1));
  EXPECT_EQ(w->PageControlBL->count(), 1);
  // Both calls empty the same pane; only DeleteTab lets the layout shrink. The new layout is left
  // open here, and just the change is checked.
  EXPECT_NE(w->m_layout, TTabCircuitsForm::kTwoOverTwo);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(TabClosing, ClosingTheLastTabFreesTheWindowAtTheNextCloseTick) {
  // The guarded pointer turns null when the window is destroyed, so the test can watch for that
  // without touching w, which is left dangling.
  QPointer<TTabCircuitsForm> watched(w);
  // The alert is put off to the same timer tick that frees the window, so both effects are seen
  // together below.
  form->m_deferredSubcktAlert = true;
  w->CloseTabClick(w->PageControlTC);
  // Not at once.
  ASSERT_FALSE(watched.isNull());
  EXPECT_TRUE(w->AllPanesBlank());
  // The window is only noted for freeing, since deleting it here would destroy it while its own
  // CloseTabClick is still running.
  EXPECT_EQ(form->m_formToFree, w);
  EXPECT_TRUE(form->TimerClose->isActive());
  EXPECT_TRUE(Messages().messages.empty());
  // Runs the event loop, without which the close timer could not fire.
  QTest::qWait(50);
  EXPECT_TRUE(watched.isNull());
  EXPECT_TRUE(form->MdiArea->subWindowList().isEmpty());
  EXPECT_EQ(form->m_formToFree, nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Can't modify this parameterized subcircuit part property.\nYou must restart the "
            "simulation to modify it.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  // Once.
  form->TimerCloseTimer();
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_FALSE(form->m_deferredSubcktAlert);
  // The project had nothing open any more.
  EXPECT_EQ(workspace().GetProjectCount(), 0);
}

TEST_F(TabClosing, ClosingAnotherTabOfThePaneActivatesItsSchematic) {
  // The log is opened in front and becomes the active form, so closing the pane's current page
  // closes the log and not the circuit.
  zantrax::TextForm* log = project->CreateLogWindow(true);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(w->m_activeForm,
            static_cast<zantrax::CWindow*>(dynamic_cast<zantrax::TTextForm*>(log)));
  w->CloseTabClick(w->PageControlTC);
  EXPECT_EQ(w->PageControlTC->count(), 2);
  EXPECT_EQ(w->PageControlTC->tabText(w->PageControlTC->currentIndex()), "Circuit");
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(w->m_activeForm);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->Document(), project->m_schematics.Get(0));
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Schematic));
}

TEST_F(TabClosing, AModifiedProjectsOnlyTabAsksAndCancelKeepsTabAndWindow) {
  project->m_modified = true;
  QPointer<TTabCircuitsForm> watched(w);
  Messages().Script({Answer::Cancel});
  w->CloseTabClick(w->PageControlTC);
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text,
            "Circuit Project 'Circuit' has been modified.  Save Changes to project?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(w->PageControlTC->count(), 2);
  EXPECT_EQ(form->m_formToFree, nullptr);
  // Gives a close timer started by mistake the time to fire before the window is checked.
  QTest::qWait(20);
  EXPECT_FALSE(watched.isNull());
  EXPECT_EQ(workspace().GetProjectCount(), 1);
  // A mark left set would make the project look as if it were still being closed after the user
  // had cancelled.
  EXPECT_FALSE(project->m_closing);
}

TEST_F(TabClosing, YesKeepsTheWindowWhenTheProjectWasNotSaved) {
  project->m_modified = true;
  ScriptedDialogs dialogs;  // every save dialog cancelled
  Messages().Script({Answer::Yes});
  // Yes asks for a save, and the cancelled dialog leaves the project changed, so the window has to
  // stay. No, further down, lets it close although the project is still marked as changed.
  EXPECT_FALSE(w->FormCloseQuery());
  EXPECT_TRUE(project->m_modified);
  EXPECT_FALSE(project->m_closing);
  Messages().Clear();
  Messages().Script({Answer::No});
  EXPECT_TRUE(w->FormCloseQuery());
}

// A live run that Reset does not end.
class StuckRun final : public zantrax::shell::LiveRunControl {
 public:
  explicit StuckRun(zantrax::CCircuitProject* p) : m_project(p) {}
  zantrax::CCircuitProject* Project() const override { return m_project; }
  // Never reports an end, and Pause and Stop do nothing, so whatever the program tries, the run
  // stays live for its project.
  bool Ended() const override { return false; }
  void Pause() override {}
  void Stop() override {}

 private:
  zantrax::CCircuitProject* m_project;
};

TEST_F(TabClosing, AWindowWithARunResetCannotEndRefusesToClose) {
  StuckRun run(project);
  // All three say that this project is being simulated: the run, the project it belongs to and the
  // simulating state. TearDown takes them back.
  app().m_liveRun = &run;
  app().m_sessionProject = project;
  app().SetSimulating(true);
  QMdiSubWindow* sub = w->SubWindow();
  ASSERT_NE(sub, nullptr);
  // False means the close was refused, so the subwindow, its two pages and the project must all be
  // as before.
  EXPECT_FALSE(sub->close());
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text,
            "Can't close form while the simulator is running or paused.\nReset the simulator and "
            "try again.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_EQ(form->MdiArea->subWindowList().size(), 1);
  EXPECT_EQ(w->PageControlTC->count(), 2);
  EXPECT_FALSE(project->m_closing);
}

TEST_F(TabClosing, ClosingTheWindowRemovesItsTabsAndReleasesIt) {
  QPointer<TTabCircuitsForm> watched(w);
  QMdiSubWindow* sub = w->SubWindow();
  EXPECT_TRUE(sub->close());
  // The window is released from the event loop and not within close(), so the loop has to run
  // before the guarded pointer is read.
  QTest::qWait(20);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(app().m_activeProjectForm, nullptr);
  EXPECT_EQ(workspace().GetProjectCount(), 0);
}

}  // namespace
}  // namespace zxtest
