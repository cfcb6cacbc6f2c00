// The workspace form on the program's own start-up with the real schematic control: the tree
// of two projects, the recorded selection, the pop-up menus chosen by a right click and their
// commands clicked through QTest, with scripted answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "TSchematicForm.h"
#include "WorkspaceForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::TTabCircuitsForm;
using zantrax::TWorkspaceForm;

// Two projects: the start-up "Circuit" with its schematic, and "Second" with the schematics
// "Circuit_1" and "Lower" and a graph.
class WorkspaceTree : public RealProgram {
 protected:
  // Builds the state the tests start from: two projects, the second one active, and the tree open.
  // A fatal failure in SetUp keeps the test body from running, so the tests use first, second,
  // secondWindow and tree without checking them again.
  void SetUp() override {
    RealProgram::SetUp();
    // Read before the second project is made, while the start-up project is the only candidate.
    first = workspace().GetActiveProject();
    second = form->NewSchematicProject("Second");
    ASSERT_NE(second, nullptr);
    // Taken straight after the project was made, when its window is the last in the list; the
    // tests take front() as the start-up project's window on the same ground.
    secondWindow = form->TabbedWindows().back();
    zantrax::TSchematicForm* lower =
        secondWindow->NewSchematicTab(secondWindow->PageControlTC, "Lower", "", true);
    // Together with "Circuit_1", which the project came with, this gives the two schematics that
    // later counts rely on.
    second->AddSchematic(lower->Document());
    const zantrax::TMainForm::NewDocument graph =
        form->NewProjectDocument(zantrax::TMainForm::NewKind::Graph);
    // The call above names no project, so the one it picked has to be checked before the tests
    // look for the graph in the second project.
    ASSERT_EQ(graph.project, second) << "the graph joins the window in use";
    ASSERT_EQ(second->m_graphDocs.Count(), 1);
    // Done before the tree opens, so the tree's first filling already has to mark the second
    // project.
    workspace().SetActiveProject(second, false);
    // Drops whatever the building steps reported; the tests count messages from zero.
    Messages().Clear();
    // The tree is made by the button as a user would do it, and only then can it be looked up by
    // its tag. The cast gives null if the page holds no form or one of another type.
    QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
    tree = dynamic_cast<TWorkspaceForm*>(form->SideForm(zantrax::TMainForm::kWorkspaceTag));
    ASSERT_NE(tree, nullptr);
    // Clicks go to positions taken from the tree's layout, which needs the window on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // The number of the node with that text, negative when there is none. A second argument limits
  // the search to what lies below that node. The start-up project and its schematic are both
  // called "Circuit": Node("Circuit") is the project, and Node("Circuit", Node("Circuit")) the
  // schematic inside it.
  int Node(const char* text, int under = -1) const { return tree->FindNode(text, under); }
  int ProjectNode(CCircuitProject* p) const { return Node(std::string(p->GetTitle()).c_str()); }
  std::vector<std::string> TopTexts() const {
    std::vector<std::string> texts;
    for (int child : tree->Children(tree->FirstNode())) texts.push_back(tree->Text(child));
    return texts;
  }
  // A right click on the node; the menu that opened.
  QMenu* RightClick(int node) {
    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a menu.
    QTreeWidgetItem* item = tree->Item(node);
    EXPECT_NE(item, nullptr);
    // An item scrolled out of view has no rectangle inside the viewport, so this must come before
    // the position is taken.
    tree->TreeViewWorkspace->scrollToItem(item);
    const QPoint at = tree->TreeViewWorkspace->visualItemRect(item).center();
    QWidget* viewport = tree->TreeViewWorkspace->viewport();
    // The event carries the point twice, in viewport and in screen coordinates. sendEvent delivers
    // it before returning and leaves it to the caller, so it can live on the stack and m_popupMenu
    // can be read right after.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return tree->m_popupMenu;
  }
  // A real click on the item's centre, so that the selection arrives through the tree's own mouse
  // handling and not through a call that sets it.
  void LeftClick(int node) {
    QTreeWidgetItem* item = tree->Item(node);
    ASSERT_NE(item, nullptr);
    tree->TreeViewWorkspace->scrollToItem(item);
    QTest::mouseClick(tree->TreeViewWorkspace->viewport(), Qt::LeftButton, {},
                      tree->TreeViewWorkspace->visualItemRect(item).center());
  }
  // Picks a menu item by its object name, not its caption. A failed ASSERT leaves only this
  // helper: the failure is recorded and the calling test goes on.
  void Choose(QMenu* menu, const char* item) {
    ASSERT_NE(menu, nullptr);
    QAction* action = menu->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    // The item's rectangle is taken from the shown menu, so the wait has to come before
    // actionGeometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Clicking in the menu, where trigger() would have been shorter, also checks that the item is
    // visible and enabled.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QApplication::processEvents();
  }
  // The menu of the node's right click, and the item chosen in it.
  void Command(int node, const char* item) { Choose(RightClick(node), item); }
  // Goes pane by pane and starts at tab 1, so the first tab of each pane is left out. In a window
  // with one pane, entry 1 of the result is therefore the tab at index 2.
  std::vector<std::string> Captions(TTabCircuitsForm* w) {
    std::vector<std::string> captions;
    for (zantrax::TPageControl* pane : w->Panes())
      for (int i = 1; i < pane->count(); ++i) captions.push_back(pane->tabText(i).toStdString());
    return captions;
  }

  // These pointers own nothing. A test that closes a project or frees the tree must not follow the
  // pointer to it afterwards.
  CCircuitProject* first = nullptr;
  CCircuitProject* second = nullptr;
  TTabCircuitsForm* secondWindow = nullptr;
  TWorkspaceForm* tree = nullptr;
};

// Image 0 is the workspace, 1 a project, 2 a schematic and 3 a graph, while the "Graphs" node has
// none. The state image is 0 on the active project and -1 on the others.
TEST_F(WorkspaceTree, NodeKindsAreTheirImagesAndOnlyTheActiveProjectIsMarked) {
  const int root = tree->FirstNode();
  EXPECT_EQ(tree->Text(root), "Workspace");
  EXPECT_EQ(tree->ImageIndex(root), 0);
  EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Circuit", "Second"}));
  const int a = Node("Circuit", root), b = Node("Second");
  EXPECT_EQ(tree->ImageIndex(a), 1);
  EXPECT_EQ(tree->ImageIndex(b), 1);
  EXPECT_EQ(tree->StateIndex(a), -1);
  EXPECT_EQ(tree->StateIndex(b), 0);
  std::vector<std::string> inSecond;
  for (int child : tree->Children(b)) inSecond.push_back(tree->Text(child));
  // The schematics come first in the order they were added, and the graphs are gathered below one
  // node after them.
  EXPECT_EQ(inSecond, (std::vector<std::string>{"Circuit_1", "Lower", "Graphs"}));
  EXPECT_EQ(tree->ImageIndex(Node("Circuit_1")), 2);
  EXPECT_EQ(tree->ImageIndex(Node("Lower")), 2);
  const int graphs = Node("Graphs");
  EXPECT_FALSE(tree->HasImage(graphs));
  const std::string graphTitle(second->m_graphDocs.Get(0)->GetTitle());
  EXPECT_EQ(tree->ImageIndex(Node(graphTitle.c_str(), graphs)), 3);

  // The tree is already open here, so the mark has to move by itself. The numbers a and b were
  // taken before the change, so the check also needs the nodes to keep them.
  workspace().SetActiveProject(first, false);
  EXPECT_EQ(tree->StateIndex(a), 0);
  EXPECT_EQ(tree->StateIndex(b), -1);
}

TEST_F(WorkspaceTree, SelectionRecordsTheTitlesOfTheNodesKind) {
  LeftClick(Node("Lower"));
  EXPECT_EQ(app().m_selectedNode, Node("Lower"));
  EXPECT_EQ(app().m_selectedSchematicTitle, "Lower");
  EXPECT_EQ(app().m_selectedProjectTitle, "Second");
  // Both names change with this click, from "Lower" and "Second" to "Circuit" twice, which makes
  // the next project check meaningful.
  LeftClick(Node("Circuit", Node("Circuit")));
  EXPECT_EQ(app().m_selectedSchematicTitle, "Circuit");
  EXPECT_EQ(app().m_selectedProjectTitle, "Circuit");
  const std::string graphTitle(second->m_graphDocs.Get(0)->GetTitle());
  // The graph's parent is "Graphs" and the project lies one level higher. The recorded project was
  // "Circuit" until now, so finding "Second" shows that this click wrote it.
  LeftClick(Node(graphTitle.c_str(), Node("Graphs")));
  EXPECT_EQ(app().m_selectedGraphTitle, graphTitle);
  EXPECT_EQ(app().m_selectedProjectTitle, "Second") << "from above \"Graphs\"";
  LeftClick(tree->FirstNode());
  EXPECT_EQ(app().m_selectedWorkspaceTitle, "Workspace");
}

TEST_F(WorkspaceTree, EachKindOpensItsMenuAndGraphsOpensTheWorkspaceMenu) {
  EXPECT_EQ(RightClick(Node("Graphs")), tree->PopupMenuWorkspace);
  EXPECT_EQ(RightClick(Node("Lower")), tree->PopupMenuCkt);
  EXPECT_EQ(RightClick(Node("Second")), tree->PopupMenuProject);
  const std::string graphTitle(second->m_graphDocs.Get(0)->GetTitle());
  EXPECT_EQ(RightClick(Node(graphTitle.c_str())), tree->PopupMenuTreeGraph);
  // The item is looked up in the menu by name, so its state can be read without opening the
  // project menu again.
  QAction* rename = tree->PopupMenuProject->findChild<QAction*>("ChangeProjectName1");
  ASSERT_NE(rename, nullptr);
  EXPECT_FALSE(rename->isEnabled());
  // No item was chosen to close the last menu, so it is closed here before the test ends.
  tree->PopupMenuTreeGraph->close();
}

TEST_F(WorkspaceTree, RemoveActsOnTheSchematicUnderTheMouseNotTheOneSelectedLast) {
  LeftClick(Node("Lower"));
  // Makes sure that the selection really points at the second project; otherwise the command below
  // could not tell the two apart.
  ASSERT_EQ(app().m_selectedProjectTitle, "Second");
  Command(Node("Circuit", Node("Circuit")), "RemoveSchematic");
  // No message is expected, so one that did appear becomes a failure with its own text.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // The start-up project lost its only schematic and went with its window's last tab.
  EXPECT_EQ(second->m_schematics.Count(), 2);
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  EXPECT_EQ(workspace().GetProject(0), second);
  EXPECT_EQ(TopTexts(), std::vector<std::string>{"Second"});
}

TEST_F(WorkspaceTree, CloseSchematicAsksItsCloseQuestionAndTheLastTabTakesWindowAndProject) {
  CCktDoc* startup = first->m_schematics.Get(0);
  // The modified mark is what makes closing ask. Cancel leaves it set, so the second close below
  // asks again.
  startup->Ctl()->SetModified(1);
  app().m_embedSchematics = false;  // the question of a schematic kept in its own file
  Messages().Script({Answer::Cancel});
  Command(Node("Circuit", Node("Circuit")), "CloseSchematicTab");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNoCancel);
  EXPECT_NE(startup->GetForm(), nullptr) << "Cancel keeps it";
  EXPECT_EQ(workspace().GetProjectCount(), 2);

  Messages().Clear();
  Messages().Script({Answer::No});
  // A QPointer turns null when its object is destroyed, so the end of the window can be checked
  // without touching freed memory.
  QPointer<TTabCircuitsForm> window(dynamic_cast<TTabCircuitsForm*>(first->GetProjectForm()));
  ASSERT_FALSE(window.isNull());
  Command(Node("Circuit", Node("Circuit")), "CloseSchematicTab");
  EXPECT_EQ(Messages().messages.size(), 1u);
  // Runs the timer's handler directly instead of waiting for the timer; the window and the emptied
  // project are checked only after it and one round of events.
  form->TimerCloseTimer();
  QApplication::processEvents();
  EXPECT_TRUE(window.isNull()) << "the window of the last tab is freed";
  ASSERT_EQ(workspace().GetProjectCount(), 1) << "the emptied project is deleted";
  EXPECT_EQ(workspace().GetProject(0), second);
}

TEST_F(WorkspaceTree, ClearAllProjectsAsksAboutAModifiedProjectAndNoClosesEverything) {
  // Only this project is modified, so two open projects must give exactly one question.
  second->m_modified = true;
  Messages().Script({Answer::Cancel});
  Command(tree->FirstNode(), "ClearAllProjects1");
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Circuit Project 'Second' has been modified.  Save Changes to project?");
  EXPECT_EQ(workspace().GetProjectCount(), 2) << "Cancel leaves every project open";

  Messages().Clear();
  Messages().Script({Answer::No});
  Command(tree->FirstNode(), "ClearAllProjects1");
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(workspace().GetProjectCount(), 0);
  // The root node stays when the last project has gone, as an empty "Workspace".
  EXPECT_EQ(tree->Text(tree->FirstNode()), "Workspace");
  EXPECT_TRUE(tree->Children(tree->FirstNode()).empty());
  EXPECT_EQ(tree->TreeViewWorkspace->topLevelItemCount(), 1);
}

TEST_F(WorkspaceTree, RenameSchematicRenamesTheDocumentItsFormAndItsTabUnlessCancelled) {
  ScriptedDialogs dialogs;
  // The answers are used in order: the first rename is cancelled, the second gets "Upper".
  dialogs.answers = {std::nullopt, std::string("Upper")};
  CCktDoc* lower = second->FindSchematic("Lower");
  ASSERT_NE(lower, nullptr);
  Command(Node("Lower"), "RenameSchematic1");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].caption, zantrax::kRenameSchematicCaption);
  // The call is compared with the constant, and the constant with the literal text, so a change to
  // the wording fails here too.
  EXPECT_EQ(std::string(zantrax::kRenameSchematicCaption), "Change Schematic Name");
  EXPECT_EQ(std::string(zantrax::kRenameSchematicPrompt), "Enter new name for schematic");
  EXPECT_EQ(dialogs.calls[0].start, "Lower");
  EXPECT_EQ(std::string(lower->GetTitle()), "Lower");

  Command(Node("Lower"), "RenameSchematic1");
  EXPECT_EQ(std::string(lower->GetTitle()), "Upper");
  // The second window's tabs are "Circuit_1", "Lower" and the graph in that order, so entry 1 is
  // the renamed one.
  EXPECT_EQ(Captions(secondWindow)[1], "Upper");
  auto* schematic = dynamic_cast<QWidget*>(lower->GetForm());
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->parentWidget()->windowTitle(), "Upper");
  EXPECT_GE(Node("Upper"), 0);
  EXPECT_LT(Node("Lower"), 0);
}

TEST_F(WorkspaceTree, RenameGraphSetsTheGraphsTitleAndItsTab) {
  ScriptedDialogs dialogs;
  dialogs.answers = {std::string("Bode")};
  zantrax::ProjectGraphDoc* graph = second->m_graphDocs.Get(0);
  // The temporary string behind c_str() lives until the whole call is finished, long enough for
  // the search.
  Command(Node(std::string(graph->GetTitle()).c_str(), Node("Graphs")), "RenameGraph1");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].caption, "Change Graph Name");
  EXPECT_EQ(std::string(graph->GetTitle()), "Bode");
  // The graph was added last in SetUp, so its tab is the last caption.
  EXPECT_EQ(Captions(secondWindow).back(), "Bode");
  EXPECT_GE(Node("Bode", Node("Graphs")), 0);
}

TEST_F(WorkspaceTree, OpenThisSchematicReopensAClosedEmbeddedSchematicFromTheProjectText) {
  CCktDoc* lower = second->FindSchematic("Lower");
  ASSERT_NE(lower, nullptr);
  // Gives the document the text it will be reopened from, taken while its control is still open.
  lower->m_embeddedText = std::string(lower->Ctl()->GetEdifText());
  ASSERT_FALSE(lower->m_embeddedText.empty());
  Command(Node("Lower"), "CloseSchematicTab");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // The same document object must stay in the project, since reopening works on it.
  ASSERT_EQ(second->FindSchematic("Lower"), lower) << "closing keeps it in its project";
  ASSERT_EQ(lower->GetForm(), nullptr);
  std::vector<std::string> captions = Captions(secondWindow);
  EXPECT_EQ(std::find(captions.begin(), captions.end(), "Lower"), captions.end());

  // Another window is in use; the schematic's own window comes to the front first.
  app().m_activeProjectForm = form->TabbedWindows().front();
  Command(Node("Lower"), "MenuWorkspaceOpenSchematic");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_NE(lower->GetForm(), nullptr);
  EXPECT_EQ(lower->GetProjectForm(), secondWindow);
  EXPECT_EQ(app().m_activeProjectForm, secondWindow);
  captions = Captions(secondWindow);
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Lower"), captions.end());
  // Reopening gives the old document a form again and must not add a third schematic.
  EXPECT_EQ(second->m_schematics.Count(), 2);
}

TEST_F(WorkspaceTree, OpenThisSchematicReopensTheFileOfASchematicReadFromOne) {
  const std::filesystem::path file = TestDir() / "workspace" / "lower.ckt";
  std::filesystem::create_directories(file.parent_path());
  // Overwriting lets the test run again over the copy left by an earlier run.
  std::filesystem::copy_file(platform::testing::DataPath("divider.ckt"), file,
                             std::filesystem::copy_options::overwrite_existing);
  CCktDoc* lower = second->FindSchematic("Lower");
  // Set before the close, so that the document has a file to be reopened from; no embedded text is
  // set in this test.
  lower->SetPathName(file.string());
  Command(Node("Lower"), "CloseSchematicTab");
  ASSERT_EQ(lower->GetForm(), nullptr);
  Command(Node("Lower"), "MenuWorkspaceOpenSchematic");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_NE(lower->GetForm(), nullptr);
  EXPECT_EQ(std::string(lower->GetTitle()), "Lower");
  EXPECT_FALSE(lower->IsEmpty()) << "the divider was read from its file";
  EXPECT_EQ(second->m_schematics.Count(), 2);
}

TEST_F(WorkspaceTree, TheCloseButtonHidesThePanelAndKeepsTheTree) {
  QTest::mouseClick(tree->LMDButtonClose, Qt::LeftButton);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  EXPECT_EQ(form->SideForm(zantrax::TMainForm::kWorkspaceTag), tree);
  // Closing only marks the tree as removable. The form is still there until Hide is clicked below.
  EXPECT_TRUE(tree->m_mayBeFreed);
  // Hide itself frees the removable tree.
  QTest::mouseClick(form->LMDSpeedButtonHide, Qt::LeftButton);
  // From here on tree points at a freed form, so only the look-ups are used.
  EXPECT_EQ(form->SideForm(zantrax::TMainForm::kWorkspaceTag), nullptr);
  EXPECT_EQ(app().GetWorkspaceTree(), nullptr);
}

TEST_F(WorkspaceTree, ANewSchematicProjectJoinsTheTreeAndAClosedProjectLeavesIt) {
  CCircuitProject* third = form->NewSchematicProject("Third");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Circuit", "Second", "Third"}));
  // A new project comes with one schematic, shown with image 2.
  ASSERT_EQ(tree->Children(Node("Third")).size(), 1u);
  EXPECT_EQ(tree->ImageIndex(tree->Children(Node("Third"))[0]), 2);
  app().CloseProject(second, nullptr);
  EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Circuit", "Third"}));
}

TEST_F(WorkspaceTree, BringToFrontMakesTheProjectsWindowTheOneInUse) {
  TTabCircuitsForm* firstWindow = form->TabbedWindows().front();
  // With one window for both projects the checks below would prove nothing.
  ASSERT_NE(firstWindow, secondWindow);
  Command(Node("Circuit"), "BringToFront1");
  EXPECT_EQ(app().m_activeProjectForm, firstWindow);
  // The application's record and the MDI area must agree on the window in front.
  EXPECT_EQ(form->MdiArea->activeSubWindow(), firstWindow->SubWindow());
}

}  // namespace
}  // namespace zxtest
