// "Time Options..." in the main window offscreen: the menu item and the speed bar's button open
// the active project's step time and walk factor in the time settings form.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MainFormUnit.h"
#include "MainMenus.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/grapheditors/TimeSettingsForm.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using zantrax::CCircuitProject;
using zantrax::TFormTimeSettings;

// Each test gets its own main window and works on its active project. Open() drives the modal form
// from inside that form's own event loop.
class TimeOptions : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    form = std::make_unique<zantrax::TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    // Messages raised during start-up are dropped, so a later check for none covers only what the
    // test itself did.
    platform::testing::Messages().Clear();
    project = form->app().GetWorkspace()->GetActiveProject();
  }
  void TearDown() override {
    // The window goes before the base is torn down, since it was built from the base's
    // registrations and settings path.
    form.reset();
    ShellWorld::TearDown();
  }
  QAction* MenuItem() {
    return zantrax::shell::FindMenuItem(form->menuBar()->actions(), "Time Options...");
  }
  // Opens the form by the action and lets the user act on it; whether a form opened, and what
  // it showed first.
  bool Open(const std::function<void()>& open,
            const std::function<void(TFormTimeSettings&)>& act) {
    bool opened = false;
    // Queued before open() runs, because a modal form blocks there until it closes; the timer then
    // fires in the form's own loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormTimeSettings*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = true;
      // Read before act changes anything, so these are the values the form opened with.
      shownFactor = dialog->LMDSpinEditWalkFactor->value();
      shownStep = dialog->TFrameInputOldStepTime->GetValueText();
      act(*dialog);
      // A form that act left open would keep open() from returning.
      if (dialog->isVisible()) dialog->reject();
    });
    open();
    // If no form came up, the timer fires here at the latest, finds no modal widget and leaves
    // opened false. It must not outlive this call, as it refers to locals.
    QApplication::processEvents();
    return opened;
  }
  static void Type(QWidget* edit, const QString& text) {
    // The old text is selected and deleted first, so the new text replaces it. No Enter follows,
    // which leaves the entry uncommitted.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  std::unique_ptr<zantrax::TMainForm> form;
  CCircuitProject* project = nullptr;
  // Stays -1 if no form opened.
  int shownFactor = -1;
  std::string shownStep;
};

TEST_F(TimeOptions, TheFormShowsTheProjectsValuesAndOKStoresWhatWasTyped) {
  ASSERT_NE(project, nullptr);
  ASSERT_NE(MenuItem(), nullptr);
  const bool opened = Open([this] { MenuItem()->trigger(); }, [](TFormTimeSettings& d) {
    EXPECT_EQ(d.windowTitle(), "Simulation Time Options");
    Type(d.LMDSpinEditWalkFactor, "5");
    Type(d.TFrameInputOldStepTime->LMDEditInput, "1m");  // not entered: OK takes it
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(shownFactor, 3);
  EXPECT_EQ(shownStep, "1m") << "the project's step time";
  // Only OK writes to the project: the walk factor goes from 3 to the typed 5, and "1m" is stored
  // as 0.001.
  EXPECT_EQ(project->m_walkTicks, 5);
  EXPECT_DOUBLE_EQ(project->m_stepSize.GetDouble(), 0.001);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(TimeOptions, CancelChangesNothing) {
  project->m_stepSize.SetText("250u");
  const bool opened =
      Open([this] { QTest::mouseClick(form->LMDSpeedButtonSetStep, Qt::LeftButton); },
           [](TFormTimeSettings& d) {
             Type(d.LMDSpinEditWalkFactor, "9");
             Type(d.TFrameInputOldStepTime->LMDEditInput, "7m");
             QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
           });
  ASSERT_TRUE(opened) << "the speed bar's button opens it too";
  // 250 is over 100, so the next larger unit is used: 250u is shown as .25m.
  EXPECT_EQ(shownStep, ".25m") << "shown with a mantissa of at most 100";
  EXPECT_EQ(project->m_walkTicks, 3);
  // Neither the typed 7m nor the rewritten display reaches the project, which keeps 250e-6.
  EXPECT_DOUBLE_EQ(project->m_stepSize.GetDouble(), 250e-6);
}

TEST_F(TimeOptions, WithoutAProjectNothingOpens) {
  // The answers are queued before the close, so a question asked during it is met with No.
  platform::testing::Messages().Script({platform::Answer::No, platform::Answer::No});
  // The fixture's project pointer is not to be used after this call.
  form->app().CloseProject(project, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(form->app().GetWorkspace()->GetActiveProject(), nullptr);
  EXPECT_FALSE(Open([this] { QTest::mouseClick(form->LMDSpeedButtonSetStep, Qt::LeftButton); },
                    [](TFormTimeSettings&) {}));
}

}  // namespace
}  // namespace zxtest
