// The program as it starts for a user, its last project closed through the File menu: the
// menu bar and the side buttons are the plain ones of no document, so that no schematic
// command stays on offer with nothing to act on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "TestsPanelDriving.h"
#include "Schematic_Graph.h"

namespace zxtest {
namespace {

class LastProjectClosed : public RealProgram {
 protected:
  std::vector<std::string> TopMenus() {
    std::vector<std::string> names;
    for (QAction* top : form->menuBar()->actions())
      if (top->isVisible()) names.push_back(top->text().toStdString());
    return names;
  }
  QMenu* TopMenu(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == caption && top->isVisible()) return top->menu();
    return nullptr;
  }
  static QAction* Item(QMenu* menu, const QString& caption) {
    if (!menu) return nullptr;
    for (QAction* item : menu->actions())
      if (item->text() == caption) return item;
    return nullptr;
  }
  std::vector<std::string> SideButtons() {
    std::vector<std::string> shown;
    for (QToolButton* b : form->Panel7->findChildren<QToolButton*>())
      if (b->isVisibleTo(form.get())) shown.push_back(b->objectName().toStdString());
    return shown;
  }
  void CloseProjectFromFileMenu() {
    QAction* close = Item(TopMenu("&File"), "Close Circuit Project");
    ASSERT_NE(close, nullptr);
    close->trigger();
    QApplication::processEvents();
  }
};

TEST_F(LastProjectClosed, LeavesThePlainMenusAndSideButtonsOfNoDocument) {
  ASSERT_NE(workspace().GetActiveProject(), nullptr);
  ASSERT_NE(TopMenu("Common &Parts"), nullptr) << "the start-up schematic's menus are not shown";
  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(workspace().GetProjectCount(), 0);

  EXPECT_EQ(TopMenus(), (std::vector<std::string>{"&File", "&Windows", "&Help"}));
  QMenu* file = TopMenu("&File");
  ASSERT_NE(file, nullptr);
  EXPECT_NE(Item(file, "Open Project..."), nullptr);
  for (const char* gone : {"&Save Circuit Project", "Close Circuit Project", "Save Schematic",
                           "&Print...", "Create Bill of Materials"})
    EXPECT_EQ(Item(file, gone), nullptr) << gone;
  EXPECT_EQ(SideButtons(), (std::vector<std::string>{"LMDSpeedButtonWorkspace",
                                                     "LMDSpeedButtonWizard", "LMDSpeedButtonHide"}));
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());

  // A new project brings the schematic's menus back.
  QAction* newProject = nullptr;
  for (QAction* item : file->actions())
    if (item->menu())
      if (QAction* inner = Item(item->menu(), "&New Schematic Project")) newProject = inner;
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  EXPECT_NE(TopMenu("Common &Parts"), nullptr);
  EXPECT_NE(Item(TopMenu("&File"), "Close Circuit Project"), nullptr);
}

// The window the client area shows after a project closed is the one in use, with its project
// active: the File menu's commands reach what is on screen.
TEST_F(LastProjectClosed, ClosingOneOfThreeLeavesTheShownWindowInUseWithItsProject) {
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  ASSERT_NE(first, nullptr);
  auto* firstWindow = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
  ASSERT_NE(firstWindow, nullptr);
  form->RunMenuHandler("NewSchematicProject1Click");
  QApplication::processEvents();
  // The first window used again, as the Windows menu or a click does, then a project file
  // opened through the File menu.
  form->MdiArea->setActiveSubWindow(firstWindow->SubWindow());
  QApplication::processEvents();
  ASSERT_EQ(workspace().GetActiveProject(), first);
  const std::filesystem::path file = TestDir() / "last_project_closed.cpr";
  std::filesystem::copy_file(platform::testing::DataPath("divider.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    form->RunMenuHandler("OpenProjectClick");
  }
  QApplication::processEvents();
  ASSERT_EQ(workspace().GetProjectCount(), 3);
  ASSERT_EQ(workspace().GetActiveProject(), ProjectAt(file));

  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  QMdiSubWindow* shown = form->MdiArea->activeSubWindow();
  ASSERT_NE(shown, nullptr);
  auto* shownWindow = dynamic_cast<zantrax::TTabCircuitsForm*>(shown->widget());
  ASSERT_NE(shownWindow, nullptr);
  EXPECT_EQ(app().m_activeProjectForm, shownWindow);
  EXPECT_NE(workspace().GetActiveProject(), nullptr);
  EXPECT_EQ(workspace().GetActiveProject(), shownWindow->GetProject());
  EXPECT_NE(TopMenu("Common &Parts"), nullptr);
  // The File menu's close reaches the shown project, then the last one.
  zantrax::CCircuitProject* shownProject = shownWindow->GetProject();
  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  EXPECT_NE(workspace().GetProject(0), shownProject);
  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  EXPECT_EQ(workspace().GetProjectCount(), 0);
}

TEST_F(LastProjectClosed, ClosingOneOfTwoLeavesTheOtherInUseWithItsMenus) {
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  ASSERT_NE(first, nullptr);
  form->RunMenuHandler("NewSchematicProject1Click");
  QApplication::processEvents();
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  ASSERT_NE(workspace().GetActiveProject(), first);
  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  EXPECT_EQ(workspace().GetActiveProject(), first);
  EXPECT_NE(TopMenu("Common &Parts"), nullptr);
  // The File menu's close reaches the project left.
  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  EXPECT_EQ(workspace().GetProjectCount(), 0);
  EXPECT_EQ(TopMenu("Common &Parts"), nullptr);
}

// The Tests page left on screen after its project closed offers nothing of that project: its
// boxes are clear and a row's button opens no page of the old analysis's values.
TEST_F(LastProjectClosed, LeavesTheTestsPageWithNothingOfTheClosedProjectToEdit) {
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  QPointer<zantrax::TTestsFormNew> panel = OpenTestsPage(*form);
  ASSERT_NE(panel, nullptr);
  if (!panel->Checked("CheckBoxTran")) ClickNamed(*panel, "CheckBoxTran");
  ClickNamed(*panel, "LMDButtonTran");
  ASSERT_TRUE(panel->m_expanded);
  ASSERT_EQ(panel->m_project, project);
  // Closed without the question whether to save the ticked box.
  project->m_modified = false;
  project->m_changed = false;

  CloseProjectFromFileMenu();
  if (HasFatalFailure()) return;
  ASSERT_EQ(workspace().GetProjectCount(), 0);
  ASSERT_FALSE(panel.isNull()) << "the page stays in the side panel";
  EXPECT_EQ(panel->m_project, nullptr);
  EXPECT_FALSE(panel->m_expanded) << "the open page closed with its project";
  for (const zantrax::AnalysisBoxes& row : zantrax::AnalysisBoxTable())
    for (std::string_view box : {row.run, row.sweep, row.monteCarlo}) {
      if (box.empty()) continue;
      EXPECT_FALSE(panel->Checked(box)) << box;
    }

  ClickNamed(*panel, "LMDButtonTran");
  EXPECT_FALSE(panel->m_expanded) << "no page of the closed project's transient";
  EXPECT_FALSE(panel->Control("LMDButtonTran")->isHidden());
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

}  // namespace
}  // namespace zxtest
