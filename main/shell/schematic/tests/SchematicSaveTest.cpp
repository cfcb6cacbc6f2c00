// Saving, closing and sending from the main window's menus, on the program's own start-up with
// the real schematic control; the round trip of a schematic through a saved project.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::TTabCircuitsForm;

// Searches depth first, testing an item before its submenu. The caption has to match exactly, with
// its ampersand and dots, and nullptr means that no level has it.
QAction* FindSaveItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindSaveItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// Drives the running program through its menu handlers and actions, with ScriptedDialogs answering
// the file dialogs and Messages answering the questions. What counts is the files on disk and the
// state of the documents afterwards.
class SchematicSaveTest : public RealProgram {
 protected:
  // More than one top menu may be called &File, so a miss in one goes on to the next. The result
  // is nullptr if none holds the caption.
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindSaveItem(top->menu(), caption)) return item;
    return nullptr;
  }
  // Each call empties the directory again, so a test calls it once, before writing anything, and
  // keeps the path.
  std::filesystem::path Dir() {
    const auto dir =
        TestDir() /
        ("save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  TTabCircuitsForm* window() { return dynamic_cast<TTabCircuitsForm*>(app().m_activeProjectForm); }
  // Relies on start-up leaving a first project with at least one schematic.
  CCktDoc* StartupDoc() { return workspace().GetProject(0)->m_schematics.Get(0); }
};

TEST_F(SchematicSaveTest, SaveSchematicAsOffersTheScmNameAndCancelChangesNothing) {
  const auto dir = Dir();
  CCktDoc* doc = StartupDoc();
  struct Case {
    std::string file, offered;
  };
  // Only the last extension is replaced, so a.b.ckt is offered as a.b.scm. A file that already
  // ends in .scm is offered under the document's title instead of its own name.
  for (const Case& c : {Case{"x.ckt", "x.scm"}, Case{"a.b.ckt", "a.b.scm"},
                        Case{"plain.scm", std::string(doc->GetTitle()) + ".scm"}}) {
    const std::string path = (dir / c.file).string();
    doc->SetPathName(path);
    doc->SetFileName(c.file);
    // Without scripted answers the save dialog counts as cancelled. A new object for each case
    // makes its call list start empty.
    ScriptedDialogs dialogs;
    form->RunMenuHandler("SaveAs2Click");
    ASSERT_EQ(dialogs.calls.size(), 1u) << c.file;
    EXPECT_EQ(dialogs.calls[0].kind, "save");
    EXPECT_EQ(dialogs.calls[0].request.fileName, (dir / c.offered).string()) << c.file;
    EXPECT_EQ(dialogs.calls[0].request.filter, "Schematic files (*.scm)|*.scm");
    EXPECT_EQ(std::string(doc->GetPathName()), path) << c.file;
    EXPECT_EQ(std::string(doc->GetFileName()), c.file) << c.file;
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(SchematicSaveTest, ReplacingAnExistingFileIsAskedAboutThatFileAndNoLeavesIt) {
  const auto dir = Dir();
  CCktDoc* doc = StartupDoc();
  zantrax::SchematicControl* ctl = doc->Ctl();
  ASSERT_NE(ctl, nullptr);
  doc->SelectCircuit();
  // Sets the modified mark by hand, so that the test can tell a refused save, which keeps it, from
  // a completed one, which clears it.
  ctl->SetModified(1);
  const auto target = dir / "kept.scm";
  const std::string before = "(old file\r\n\0bytes)";
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // menu handler looks at the file.
  std::ofstream(target, std::ios::binary) << before;
  const std::string path(doc->GetPathName());

  ScriptedDialogs dialogs;
  dialogs.answers = {target.string()};
  Messages().Script({Answer::No});
  form->RunMenuHandler("SaveAs2Click");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], zantrax::kReplaceFileQuestion);
  EXPECT_EQ(ReadWhole(target), before);
  EXPECT_EQ(std::string(doc->GetPathName()), path);
  // Answering No must leave three things alone: the file, the document's path and the modified
  // mark.
  EXPECT_NE(ctl->IsModified(), 0);

  Messages().Clear();
  dialogs.answers = {target.string()};
  // The same target is chosen again, now with Yes, so the difference in outcome comes from the
  // answer alone.
  Messages().Script({Answer::Yes});
  form->RunMenuHandler("SaveAs2Click");
  doc->SelectCircuit();
  EXPECT_EQ(ReadWhole(target), std::string(ctl->GetEdifText()));
  // Without this the comparison above would also pass if the file and the control's text were both
  // empty.
  EXPECT_NE(ReadWhole(target).size(), 0u);
  EXPECT_EQ(std::string(doc->GetPathName()), target.string());
  EXPECT_EQ(std::string(doc->GetFileName()), "kept.scm");
  EXPECT_EQ(ctl->IsModified(), 0);
}

TEST_F(SchematicSaveTest, SaveCircuitProjectAsksForANameOnlyOutsideTheSchematicMenu) {
  using zantrax::shell::MenuKind;
  using zantrax::shell::MenuRows;
  for (MenuKind kind : {MenuKind::Schematic, MenuKind::Table, MenuKind::Text, MenuKind::Netlist}) {
    std::string handler;
    for (const auto& row : MenuRows(kind))
      if (row.caption == "&Save Circuit Project") handler = std::string(row.handler);
    // The caption is the same in the four menus, but only the schematic one leads to the handler
    // that can save without asking.
    EXPECT_EQ(handler,
              kind == MenuKind::Schematic ? "SaveCircuitProjectClick" : "SaveCircuitProjectAsClick")
        << static_cast<int>(kind);
  }
  // A project with a file: the schematic menu's item writes it without a dialog, the other
  // one asks.
  const auto file = Dir() / "named.cpr";
  CCircuitProject* project = workspace().GetActiveProject();
  project->SetPathName(file.string());
  // A known content, so that a change in the file shows that the handler wrote to it.
  std::ofstream(file) << "old";
  ScriptedDialogs dialogs;
  form->RunMenuHandler("SaveCircuitProjectClick");
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_NE(ReadWhole(file), "old");
  form->RunMenuHandler("SaveCircuitProjectAsClick");
  // No answer is scripted; it is enough that the dialog was asked for, although the project
  // already has a file name.
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(SchematicSaveTest, RemoveAnsweredNoChangesNothingAndCloseFreesTheWindowAtTheNextTick) {
  CCircuitProject* project = workspace().GetActiveProject();
  CCktDoc* doc = StartupDoc();
  TTabCircuitsForm* w = window();
  ASSERT_NE(w, nullptr);
  Messages().Script({Answer::No});
  form->RunMenuHandler("RemoveSchematicClick");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "Are you sure that you want to remove this schematic " +
                                       std::string(doc->GetTitle()) + " from the project?");
  EXPECT_EQ(Messages().messages[0].caption, "Confirm");
  // The schematic is still in the project and, by the next check, its form is still the one shown.
  EXPECT_EQ(project->m_schematics.Count(), 1);
  EXPECT_EQ(doc->GetForm(), w->CurrentForm());

  Messages().Clear();
  form->RunMenuHandler("CloseSchematic1Click");
  // Still there until the close tick.
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  // Closing blanks the panes at once but keeps the window, which goes only when the close timer
  // fires; the handler is called directly below.
  EXPECT_TRUE(w->AllPanesBlank());
  form->TimerCloseTimer();
  EXPECT_TRUE(form->TabbedWindows().empty());
}

TEST_F(SchematicSaveTest, CloseGraphOnTheLastGraphFreesTheWindowAtOnce) {
  // Clears away the start-up window, so that the new graph gets a window of its own and is the
  // last document in it.
  form->RunMenuHandler("CloseCircuitProject2Click");
  ASSERT_TRUE(form->TabbedWindows().empty());
  form->RunMenuHandler("NewGraph1Click");
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  form->RunMenuHandler("CloseDocumentClick");
  // Unlike after closing a schematic, the window is gone without a call to TimerCloseTimer.
  EXPECT_TRUE(form->TabbedWindows().empty());
}

TEST_F(SchematicSaveTest, SendProjectSavesANeverSavedProjectFirstAndAttachesItsFile) {
  const auto dir = Dir();
  const auto fake = dir / "xdg-email";
  const auto record = dir / "args.txt";
  std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record.string()
                      << "'\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Puts the directory at the front of the search path, so that the script is found before an
  // installed xdg-email.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  const auto file = dir / "sent.cpr";
  ScriptedDialogs dialogs;
  dialogs.answers = {file.string()};
  form->RunMenuHandler("Send2Click");
  // Restored before the first ASSERT, because the variable belongs to the whole process and an
  // early return would pass the change on to later tests.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_GE(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], zantrax::kSaveBeforeSend);
  EXPECT_TRUE(std::filesystem::exists(file));
  // The client runs as a process of its own, so the record may appear late; this waits up to 100
  // times 50 ms, five seconds in all.
  for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The shell creates the record when it opens the redirection, before the lines are written, so
  // existence alone is not enough to read it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadWhole(record), "--attach\n" + file.string() + "\n");
  for (const std::string& m : Messages().Texts()) EXPECT_NE(m, zantrax::kUnableToSend);

  // Without the mail client.
  Messages().Clear();
  // The project has its file by now, so the question about saving does not come again and the
  // failure to send is the only message.
  form->mailProgram = "zx-no-such-mail-client";
  form->RunMenuHandler("Send2Click");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], zantrax::kUnableToSend);
}

TEST_F(SchematicSaveTest, ASchematicSavedInAProjectComesBackWithItsCircuit) {
  const auto dir = Dir();
  const auto circuit = dir / "divider.ckt";
  // Works on a copy, which keeps the shared test data as it is.
  std::filesystem::copy_file(DataPath("divider.ckt"), circuit);
  const auto projectFile = dir / "divider_saved.cpr";
  ScriptedDialogs dialogs;

  QAction* openInNew = FileItem("&Open Schematic in New Project...");
  ASSERT_NE(openInNew, nullptr);
  dialogs.answers = {circuit.string()};
  openInNew->trigger();
  // Messages are not expected here, and reporting each as a failure shows its text in the test
  // output.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc->Ctl(), nullptr);
  doc->SelectCircuit();
  // Text and title are kept as copies because the document they come from is closed before they
  // are compared.
  const std::string text(doc->Ctl()->GetEdifText());
  const std::string title(doc->GetTitle());
  // Makes sure that the circuit was really loaded; otherwise the round trip could succeed with an
  // empty schematic.
  ASSERT_NE(text.find("R2"), std::string::npos) << text;

  QAction* saveAs = FileItem("&Save Circuit Project As...");
  ASSERT_NE(saveAs, nullptr);
  dialogs.answers = {projectFile.string()};
  saveAs->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_TRUE(std::filesystem::exists(projectFile));

  QAction* close = FileItem("Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  // The closed project's pointer is only compared, not followed, as the object may be gone.
  for (int i = 0; i < workspace().GetProjectCount(); ++i)
    EXPECT_NE(workspace().GetProject(i), project);

  QAction* open = FileItem("Open Project...");
  ASSERT_NE(open, nullptr);
  dialogs.answers = {projectFile.string()};
  open->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  CCircuitProject* reopened = ProjectAt(projectFile);
  ASSERT_NE(reopened, nullptr);
  int windows = 0;
  TTabCircuitsForm* shown = nullptr;
  // The reopened project must be shown in exactly one window; shown is used below only after that
  // count has been checked.
  for (TTabCircuitsForm* w : form->TabbedWindows())
    if (w->GetProject() == reopened) {
      ++windows;
      shown = w;
    }
  ASSERT_EQ(windows, 1);
  ASSERT_EQ(reopened->m_schematics.Count(), 1);
  CCktDoc* back = reopened->m_schematics.Get(0);
  bool titled = false;
  // The tab may be in any of the window's panes, so the title is searched for in all of them.
  for (zantrax::TPageControl* pane : shown->Panes())
    for (int i = 0; i < pane->count(); ++i)
      titled = titled || pane->tabText(i).toStdString() == title;
  EXPECT_TRUE(titled) << title;
  ASSERT_NE(back->Ctl(), nullptr);
  back->SelectCircuit();
  EXPECT_EQ(std::string(back->Ctl()->GetEdifText()), text);

  EXPECT_NE(dynamic_cast<zantrax::TSchematicForm*>(back->GetForm()), nullptr);
}

TEST_F(SchematicSaveTest, TheGraphProbeButtonTakesTheUserFromTheGraphToTheSchematic) {
  CCktDoc* doc = StartupDoc();
  CCircuitProject* project = workspace().GetActiveProject();
  TTabCircuitsForm* w = window();
  form->RunMenuHandler("NewGraph1Click");
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  zantrax::ProjectGraphDoc* graph = project->m_graphDocs.Get(0);
  ASSERT_EQ(w->CurrentForm(), graph->GetForm());
  // Cleared so that the check after the click proves that the button itself made this graph the
  // active one.
  project->m_activeGraph = nullptr;
  QTest::mouseClick(form->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_EQ(w->CurrentForm(), doc->GetForm());
  EXPECT_EQ(project->m_activeGraph, graph);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
