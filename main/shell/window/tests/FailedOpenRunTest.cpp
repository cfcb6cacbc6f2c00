// A file that is not a circuit, opened as one through the File menu of the program as it
// starts for a user, after a saved project was opened again: each open says once which file
// could not be read and why, leaves nothing of itself in the workspace, and the projects
// open before it go on working (a double click on one's schematic in the workspace tree).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "Schematic_Graph.h"
#include "ScriptedDialogs.h"
#include "WorkspaceForm.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

QAction* FindOpenItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindOpenItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// Each project with its schematics (and the parts their controls list), graphs and windows.
std::string Workspace(zantrax::CCircuitWorkspace& workspace, zantrax::TMainForm& form) {
  std::string all;
  for (int i = 0; i < workspace.GetProjectCount(); ++i) {
    zantrax::CCircuitProject* p = workspace.GetProject(i);
    all += "project " + std::string(p->GetTitle()) + ":";
    for (zantrax::CCktDoc* doc : p->m_schematics) {
      all += " schematic " + std::string(doc->GetTitle()) + " [";
      if (zantrax::SchematicControl* c = doc->Ctl()) {
        doc->SelectCircuit();
        for (int k = 0; k < c->GetPartsListCount(); ++k)
          all += " " + std::string(c->GetPartRefname(static_cast<std::int16_t>(k)));
      }
      all += " ]";
    }
    all += " graphs " + std::to_string(p->m_graphDocs.Count()) + "\n";
  }
  all += "windows " + std::to_string(form.TabbedWindows().size());
  return all;
}

class FailedOpen : public RealProgram {
 protected:
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindOpenItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no File item " << caption.toStdString();
    return nullptr;
  }
  // The File menu's item chosen, the file dialog answered with the path.
  void ChooseFile(const QString& caption, const fs::path& path) {
    QAction* item = FileItem(caption);
    if (!item) return;
    ScriptedDialogs dialogs;
    dialogs.answers = {path.string()};
    item->trigger();
    QApplication::processEvents();
  }
  zantrax::TWorkspaceForm* Tree() {
    return dynamic_cast<zantrax::TWorkspaceForm*>(form->SideForm(zantrax::TMainForm::kWorkspaceTag));
  }
  // The tree's nodes in order, each indented by its depth.
  std::vector<std::string> TreeTexts() {
    std::vector<std::string> texts;
    std::function<void(int, int)> walk = [&](int node, int depth) {
      texts.push_back(std::string(static_cast<std::size_t>(depth), ' ') + Tree()->Text(node));
      for (int child : Tree()->Children(node)) walk(child, depth + 1);
    };
    if (Tree()) walk(Tree()->FirstNode(), 0);
    return texts;
  }
  // What was said since the last clear, one message a line.
  static std::string Said() {
    std::string all;
    for (const auto& m : Messages().messages) all += m.caption + ": " + m.text + "\n";
    return all;
  }
};

TEST_F(FailedOpen, ALetterOpenedAsACircuitBothWaysSaysWhyLeavesNothingAndTheReopenedProjectWorks) {
  const fs::path dir = TestDir() / "failed_open";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path original = dir / "rc.cpr", saved = dir / "rc_saved.cpr";
  fs::copy_file(DataPath("rc_lowpass.cpr"), original);
  // A plain letter, and one whose words hold a list of no keyword the circuit reader knows.
  const struct Letter {
    const char* name;
    std::string words;
    const char* where;  // the reader's position the message gives
  } letters[] = {
      {"letter.scm", "Dear reader,\nthis file holds a letter and nothing else.\n", "line 1, column 1"},
      {"note.scm", "Dear reader,\nthis one holds (a remark) too.\n", "line 2, column 16"},
  };
  // A saved project opened, saved under another name, closed and opened again.
  ChooseFile("Open Project...", original);
  zantrax::CCircuitProject* project = ProjectAt(original);
  ASSERT_NE(project, nullptr) << Said();
  ChooseFile("&Save Circuit Project As...", saved);
  ASSERT_TRUE(fs::exists(saved)) << Said();
  QAction* close = FileItem("Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QApplication::processEvents();
  ChooseFile("Open Project...", saved);
  zantrax::CCircuitProject* reopened = ProjectAt(saved);
  ASSERT_NE(reopened, nullptr) << Said();
  ASSERT_EQ(reopened->m_schematics.Count(), 1);
  Messages().Clear();
  // The workspace page shows the tree while the opens fail.
  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_NE(Tree(), nullptr);
  const std::string before = Workspace(workspace(), *form);
  const std::vector<std::string> treeBefore = TreeTexts();
  ASSERT_EQ(treeBefore, (std::vector<std::string>{"Workspace", " rc_saved.cpr", "  RC"}));

  // Each letter opened as a project's circuit, then as a schematic in a new project: each time
  // one message naming the file and what is wrong with it, and nothing added.
  for (const Letter& l : letters) {
    const fs::path letter = dir / l.name;
    std::ofstream(letter, std::ios::binary) << l.words;
    for (const char* command : {"Open Project...", "&Open Schematic in New Project..."}) {
      SCOPED_TRACE(std::string(l.name) + " " + command);
      ChooseFile(command, letter);
      ASSERT_EQ(Messages().messages.size(), 1u) << Said();
      const std::string said = Messages().Last().text;
      EXPECT_EQ(said.rfind("The file " + letter.string() +
                               " could not be read: not a circuit file (",
                           0),
                0u)
          << said;
      EXPECT_NE(said.find(l.where), std::string::npos) << said;
      EXPECT_EQ(Workspace(workspace(), *form), before);
      EXPECT_EQ(TreeTexts(), treeBefore);
      EXPECT_EQ(ReadWhole(letter), l.words);
      Messages().Clear();
    }
  }

  // A double click on the reopened project's schematic in the workspace tree shows its tab.
  zantrax::CCktDoc* doc = reopened->m_schematics.Get(0);
  const int node = Tree()->FindNode(std::string(doc->GetTitle()),
                                    Tree()->FindNode(std::string(reopened->GetTitle())));
  ASSERT_GE(node, 0);
  QTreeWidget* tree = Tree()->TreeViewWorkspace;
  tree->scrollToItem(Tree()->Item(node));
  const QPoint at = tree->visualItemRect(Tree()->Item(node)).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(Said(), "");
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(doc->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Pane()->currentWidget(), sheet);
  EXPECT_EQ(workspace().GetActiveProject(), reopened);
  // Its circuit is the one saved, and its control still answers.
  doc->SelectCircuit();
  EXPECT_GT(doc->Ctl()->GetPartsListCount(), 0);
}

}  // namespace
}  // namespace zxtest
