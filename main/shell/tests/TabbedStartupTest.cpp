// The program's own start-up with its tabbed window, driven as a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ShellFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::TPageControl;
using zantrax::TTabCircuitsForm;

// The one tabbed window of the client area, shown maximised and captioned "Circuit", with the
// schematic "Circuit" in its top-centre pane.
void ExpectStartedWindow(zantrax::TMainForm& form) {
  const QList<QMdiSubWindow*> subs = form.MdiArea->subWindowList();
  ASSERT_EQ(subs.size(), 1);
  EXPECT_TRUE(subs[0]->isMaximized());
  EXPECT_EQ(subs[0]->windowTitle(), "Circuit");
  auto* w = dynamic_cast<TTabCircuitsForm*>(subs[0]->widget());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(form.app().GetTabbedWindow(), w);
  TPageControl* tc = w->PageControlTC;
  // The blank sheet still counts as a page although its tab is hidden, so one open schematic gives
  // two pages and sits at index 1.
  ASSERT_EQ(tc->count(), 2);
  EXPECT_EQ(tc->tabText(1), "Circuit");
  EXPECT_EQ(tc->currentIndex(), 1);
  EXPECT_FALSE(tc->TabShown(tc->BlankSheet()));
  zantrax::CCircuitProject* project = form.app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project, nullptr);
  auto* schematic = dynamic_cast<zantrax::PlainSchematicForm*>(w->FindSchematicForm(tc->Sheet(1)));
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document, project->m_schematics.Get(0));
  EXPECT_EQ(w->m_activeForm, static_cast<zantrax::CWindow*>(schematic));
  ASSERT_NE(schematic->ControlWidget(), nullptr);
  // The window and the document must lead to the same control widget; a second control would show
  // a drawing that the document does not hold.
  EXPECT_EQ(schematic->ControlWidget(), project->m_schematics.Get(0)->Ctl()->control()->widget());
  EXPECT_TRUE(schematic->ControlWidget()->isVisible());
  EXPECT_EQ(form.MergedMenu(), form.KindMenu(zantrax::shell::MenuKind::Schematic));
}

// Presses the drop-down button and clicks the item of its menu once the menu is up.
void ChooseFromDropDown(QToolButton* button, const QString& item) {
  bool chosen = false;
  // Queued before the press, because a tool button can stay in its menu's own event loop until the
  // menu closes, and code after the press would then run too late to choose anything. The wait
  // after the press gives the timer its turn if the press returns at once.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
      if (a->text() == item) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        chosen = true;
        return;
      }
    // With no matching item the menu is closed, so that the press can return and the check on
    // chosen names the missing item.
    menu->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_TRUE(chosen) << item.toStdString();
}

TEST_F(RealProgram, StartUpShowsTheSchematicCircuitInAMaximisedTabbedWindow) {
  ExpectStartedWindow(*form);
  // A failed ASSERT in the helper leaves only the helper, so the test has to stop here itself
  // before it relies on the subwindow and its type.
  if (HasFailure()) return;
  auto* w = dynamic_cast<TTabCircuitsForm*>(form->MdiArea->subWindowList()[0]->widget());
  auto* layout = form->findChild<QToolButton*>("LMDSpeedButtonLayout2");
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->isVisible());
  ChooseFromDropDown(layout, "Two over two");
  EXPECT_EQ(w->m_layout, TTabCircuitsForm::kTwoOverTwo);
  for (TPageControl* shown :
       {w->PageControlTL, w->PageControlTC, w->PageControlBL, w->PageControlBC}) {
    EXPECT_TRUE(shown->isVisible()) << shown->Position().toStdString();
    EXPECT_GT(shown->width(), 100) << shown->Position().toStdString();
    EXPECT_GT(shown->height(), 100) << shown->Position().toStdString();
    // Only the top-centre pane holds a document. The other panes have nothing but their blank
    // sheet, whose tab is shown here, unlike in a pane with a document.
    const QString expected = shown == w->PageControlTC ? "Circuit" : "Blank";
    EXPECT_EQ(shown->tabText(shown->currentIndex()), expected);
    EXPECT_TRUE(shown->tabBar()->isTabVisible(shown->currentIndex()));
  }
  // This layout leaves the right-hand panes at a width of one pixel, and the left and centre
  // columns share the base panel; the left one gets half, rounded down.
  EXPECT_EQ(w->PageControlTR->width(), 1);
  EXPECT_EQ(w->PageControlBR->width(), 1);
  EXPECT_EQ(w->PageControlTL->width(), w->PanelBase->width() / 2);
}

TEST_F(ShellWorld, WithTheDatabaseUnreachableTheWindowStillStartsAfterOneWarning) {
  // The path has to be stored before the main form is made, as the form is given the same settings
  // file when constructed. It names a file in a folder that this test does not create.
  platform::Settings(settingsPath)
      .SetString("Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
                 (TestDir() / "missing" / "none.mdb").string());
  zantrax::TMainForm form(nullptr, registrations.Definer(), settingsPath);
  form.show();
  // Exactly one message is allowed, and the window must then pass the same checks as in a normal
  // start, so the failed opening costs the user nothing but the warning.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, zantrax::kDatabaseOpenFailed);
  ExpectStartedWindow(form);
}

}  // namespace
}  // namespace zxtest
