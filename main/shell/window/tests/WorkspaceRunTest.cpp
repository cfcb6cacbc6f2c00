// The workspace page as a user works it on the program's own start-up, the real schematic
// control hosted: the Workspace button, "&File" -> "Open Project..." of a saved project with two
// schematics, and the tree's double click, Rename, Close and Remove.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "WorkspaceForm.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::TWorkspaceForm;

// Searches depth first: an item's own text is compared before its submenu is entered. The caption
// must match exactly, including any "&", and null means that no level has it.
QAction* FindWorkspaceItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindWorkspaceItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// The RC low-pass project with a second copy of its schematic titled "Filter".
std::filesystem::path TwoSchematicProject() {
  // Builds the project by editing its text: the first schematic block is cut out, retitled and put
  // back behind the original.
  std::string text = ReadWhole(DataPath("rc_lowpass.cpr"));
  const std::size_t start = text.find("(schematic (cktDoc");
  std::size_t end = start;
  // Finds the bracket that closes the block by counting depth. For "(a (b))" the depth runs 1, 2,
  // 1, 0, and the loop stops on the last bracket with end still pointing at it. Each bracket
  // counts, so those inside the block must balance.
  for (int depth = 0; end < text.size(); ++end) {
    if (text[end] == '(') ++depth;
    if (text[end] == ')' && --depth == 0) break;
  }
  // The + 1 takes the closing bracket into the copy.
  std::string copy = text.substr(start, end + 1 - start);
  // The last match in the block is used, and 17 is the length of (prop title "RC"), so exactly
  // that property is replaced.
  const std::size_t title = copy.rfind("(prop title \"RC\")");
  copy.replace(title, 17, "(prop title \"Filter\")");
  // Inserted directly behind the original, which gives the order "RC", "Filter" that the tree is
  // checked for.
  text.insert(end + 1, copy);
  const std::filesystem::path dir = TestDir() / "workspace_run";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "two.cpr";
  // The temporary stream is closed at the end of this statement, so the file is complete when its
  // path is returned. Binary mode keeps the line ends as they were read.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

class WorkspacePage : public RealProgram {
 protected:
  // Looked up afresh on each call, so no pointer to the form is kept between steps; null while the
  // page has not been made.
  TWorkspaceForm* Tree() {
    return dynamic_cast<TWorkspaceForm*>(form->SideForm(zantrax::TMainForm::kWorkspaceTag));
  }
  std::vector<std::string> Texts(const std::vector<int>& nodes) {
    std::vector<std::string> texts;
    for (int n : nodes) texts.push_back(Tree()->Text(n));
    return texts;
  }
  // Scrolls first, because an item out of view has no rectangle that a click in the viewport could
  // reach.
  QRect Rect(int node) {
    Tree()->TreeViewWorkspace->scrollToItem(Tree()->Item(node));
    return Tree()->TreeViewWorkspace->visualItemRect(Tree()->Item(node));
  }
  // Right-clicks the node, waits until the menu is on screen and clicks the item with that object
  // name. The menu has to be shown before the item's rectangle is used.
  void Command(int node, const char* item) {
    const QPoint at = Rect(node).center();
    QWidget* viewport = Tree()->TreeViewWorkspace->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = Tree()->m_popupMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* action = menu->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QApplication::processEvents();
  }
  // The captions of the window's tabs, pane by pane.
  static std::vector<std::string> Captions(zantrax::TTabCircuitsForm* w) {
    std::vector<std::string> captions;
    // Tab 0 of each pane is left out of the result.
    for (zantrax::TPageControl* pane : w->Panes())
      for (int i = 1; i < pane->count(); ++i) captions.push_back(pane->tabText(i).toStdString());
    return captions;
  }
};

// One long session in which each step builds on the one before, so the steps cannot be reordered
// or run alone.
TEST_F(WorkspacePage, TheTreeFollowsTheStartUpAnOpenedProjectAndItsCommands) {
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  ASSERT_NE(Tree(), nullptr);
  // The width is cut to a whole number, not rounded: at a scale of 1.33, 180 * 1.33 = 239.4 gives
  // 239.
  EXPECT_EQ(form->PageControlTabSheet->width(),
            static_cast<int>(std::trunc(180 * zantrax::g_displayScale)));
  EXPECT_TRUE(Tree()->isVisibleTo(form.get()));
  const int root = Tree()->FirstNode();
  EXPECT_EQ(Tree()->Text(root), "Workspace");
  ASSERT_EQ(Texts(Tree()->Children(root)), std::vector<std::string>{"Circuit"});
  const int startup = Tree()->Children(root)[0];
  EXPECT_EQ(Tree()->StateIndex(startup), 0);
  EXPECT_EQ(Texts(Tree()->Children(startup)), std::vector<std::string>{"Circuit"});

  // An edited start-up schematic stays when a project is opened.
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  // Kept for the end of the test, where this same document is renamed.
  zantrax::CCktDoc* circuit = first->m_schematics.Get(0);
  circuit->Ctl()->SetModified(1);
  const std::filesystem::path file = TwoSchematicProject();
  {
    // The scope ends these scripted answers before the rename further down sets up its own.
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    QAction* open = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        open = FindWorkspaceItem(top->menu(), "Open Project...");
    ASSERT_NE(open, nullptr);
    open->trigger();
  }
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();
  zantrax::CCircuitProject* opened = ProjectAt(file);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->m_schematics.Count(), 2);
  // The opened project comes after the start-up one and is shown under its file name. The indexes
  // 0 and 1 used below rest on this order.
  ASSERT_EQ(Texts(Tree()->Children(root)), (std::vector<std::string>{"Circuit", "two.cpr"}));
  const int second = Tree()->Children(root)[1];
  EXPECT_EQ(Tree()->StateIndex(second), 0);
  EXPECT_EQ(Tree()->StateIndex(Tree()->Children(root)[0]), -1);
  EXPECT_EQ(Texts(Tree()->Children(second)), (std::vector<std::string>{"RC", "Filter"}));
  auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(opened->GetProjectForm());
  ASSERT_NE(window, nullptr);

  // A double click on a schematic shows its tab.
  zantrax::CCktDoc* rc = opened->FindSchematic("RC");
  ASSERT_NE(rc, nullptr);
  auto* rcSheet = dynamic_cast<zantrax::TTabSheet*>(rc->GetTabSheet());
  auto* filterSheet =
      dynamic_cast<zantrax::TTabSheet*>(opened->FindSchematic("Filter")->GetTabSheet());
  ASSERT_NE(rcSheet, nullptr);
  ASSERT_NE(filterSheet, nullptr);
  // Both tabs must share a pane: in separate panes each could be the current one without any
  // double click.
  ASSERT_EQ(rcSheet->Pane(), filterSheet->Pane());
  // A pane shows one tab at a time, so the second round has to switch away from "RC" and cannot
  // pass on the state left by the first.
  for (zantrax::TTabSheet* sheet : {rcSheet, filterSheet}) {
    const char* title = sheet == rcSheet ? "RC" : "Filter";
    const int node = Tree()->FindNode(title, second);
    // A double click as the window system delivers it: press, release, double click, release.
    QWidget* viewport = Tree()->TreeViewWorkspace->viewport();
    const QPoint at = Rect(node).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(sheet->Pane()->currentWidget(), sheet) << title;
  }

  // Close keeps it in its project; Remove takes it out.
  Command(Tree()->FindNode("Filter", second), "CloseSchematicTab");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();
  EXPECT_EQ(Captions(window), std::vector<std::string>{"RC"});
  // After the close the project still counts two schematics, but "Filter" no longer has a form.
  ASSERT_EQ(opened->m_schematics.Count(), 2);
  EXPECT_EQ(opened->FindSchematic("Filter")->GetForm(), nullptr);
  // The project's node is fetched again from the root, so the step does not depend on the number
  // taken before the close.
  Command(Tree()->FindNode("Filter", Tree()->Children(Tree()->FirstNode())[1]), "RemoveSchematic");
  EXPECT_EQ(opened->m_schematics.Count(), 1);
  EXPECT_EQ(Texts(Tree()->Children(Tree()->Children(Tree()->FirstNode())[1])),
            std::vector<std::string>{"RC"});

  // Rename from the tree renames the start-up schematic's tab.
  ScriptedDialogs dialogs;
  dialogs.answers = {std::string("Amp")};
  // Searching below the first project finds the schematic "Circuit" and not the project of the
  // same name.
  Command(Tree()->FindNode("Circuit", Tree()->Children(Tree()->FirstNode())[0]),
          "RenameSchematic1");
  EXPECT_EQ(std::string(circuit->GetTitle()), "Amp");
  auto* startupWindow = dynamic_cast<zantrax::TTabCircuitsForm*>(first->GetProjectForm());
  ASSERT_NE(startupWindow, nullptr);
  EXPECT_EQ(Captions(startupWindow), std::vector<std::string>{"Amp"});
  // The tree must show the new title as well as the document and its tab.
  EXPECT_GE(Tree()->FindNode("Amp"), 0);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
