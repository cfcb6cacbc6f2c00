// The File menu's open commands on the program's own main window with the schematic control
// hosted for real: the project file into its window, the recent-file lists and their entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QListView>
#include <QTextEdit>
#include <algorithm>
#include <fstream>
#include <functional>

#include "AddNewDialog.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;

// Only the last dot counts, so "a.b.scm" gives "a.b" and not "a". A name without a dot comes back
// unchanged, and the letters keep their case.
TEST(StripFileExtension, KeepsTheTextBeforeTheLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.b.scm", "a.b"}, {"amp.scm", "amp"}, {"amp", "amp"}, {"A.B.scm", "A.B"}};
  for (const auto& [name, title] : cases)
    EXPECT_EQ(zantrax::shell::StripFileExtension(name), title) << name;
}

// Gives a test its own copy of a fixture under the name it wants, since titles, recent entries and
// the way a file is opened depend on that name. The copies share one folder, so two calls with the
// same name yield the same file.
std::filesystem::path Copy(const std::string& fixture, const std::string& name) {
  const std::filesystem::path dir = TestDir() / "opened";
  std::filesystem::create_directories(dir);
  // Without overwrite_existing the copy would throw when an earlier test or run has left a file of
  // that name. A fixture that can't be read throws too, which ends the test before any command is
  // run.
  std::filesystem::copy_file(DataPath(fixture), dir / name,
                             std::filesystem::copy_options::overwrite_existing);
  return dir / name;
}

// Each test starts from the program with its start-up window and one untouched project. Commands
// go through the menu or the application object, and the results are read back from workspace(),
// form and Messages().
class OpenCommands : public RealProgram {
 protected:
  // Triggers the item with that caption under the menu bar's "&File", as a user's click does.
  void Choose(const QString& caption) {
    // The caption must match exactly, with its ampersand and dots. The search goes on to a further
    // "&File" menu if the first one doesn't hold the item. When nothing matches, the failure is
    // not fatal: the test runs on and its own checks fail as well.
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = Find(top->menu(), caption)) {
          // The command runs inside trigger(), modal dialogs included, so its results can be
          // checked as soon as Choose returns. Returning right after it runs the command once and
          // keeps the loop away from menus the command may have changed.
          item->trigger();
          return;
        }
    ADD_FAILURE() << "no File item " << caption.toStdString();
  }
  // Searches depth first: an item is compared before its own submenu is entered, and the first
  // match wins. Returns null when the caption is nowhere below the menu, which lets Choose try the
  // next one.
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  // Frees the start-up window; with its project too when dropProject.
  void CloseStartupWindow(bool dropProject) {
    // Expects at least one window; at(0) throws if there is none. The window is held in a local
    // because the steps below still need it after its document has gone.
    zantrax::TTabCircuitsForm* window = form->TabbedWindows().at(0);
    // This has to come before the window is deleted, as it works through the window. With
    // dropProject the workspace ends up with no project; without it the project stays behind
    // without a window, and its title stays taken.
    if (dropProject) window->RemoveDocumentTab(workspace().GetProject(0)->m_schematics.Get(0));
    // The application keeps a plain pointer to the active window. It is cleared before the delete,
    // or the next command would work on a freed window.
    if (app().m_activeProjectForm == window) app().m_activeProjectForm = nullptr;
    delete window->SubWindow();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
    // runs its next line.
    ASSERT_TRUE(form->TabbedWindows().empty());
  }
  // Runs "New..." with the dialog filled in by fill and closed with OK.
  void RunNewDialog(const std::function<void(zantrax::TAddNewForm&)>& fill) {
    // The timer is set before the command because the dialog is modal: Choose doesn't return until
    // it is closed, and the zero timer fires inside the dialog's own event loop. The callback is
    // captured by value, since without a dialog the timer could fire after this function has
    // returned.
    QTimer::singleShot(0, [fill] {
      auto* dialog = dynamic_cast<zantrax::TAddNewForm*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no New dialog";
        return;
      }
      fill(*dialog);
      // OK ends the modal loop, and only then does Choose below return. The callback therefore has
      // to leave the dialog filled in completely.
      dialog->Button1->click();
    });
    Choose("New...");
  }
  // Stands in for the file dialogs. Answers are used up in order, one for each dialog;
  // std::nullopt, or no answer set, acts as Cancel. Each request is recorded in calls, so tests
  // can check the filter and default extension.
  ScriptedDialogs dialogs;
};

TEST_F(OpenCommands, OpenProjectReplacesTheUntouchedStartupProjectWithOneWindowOfTheFile) {
  const std::filesystem::path file = Copy("rc_lowpass.cpr", "divider.cpr");
  dialogs.answers = {file.string()};
  Choose("Open Project...");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "cpr");
  EXPECT_EQ(dialogs.calls[0].request.filter,
            "Circuit Project files (*.cpr)|*.cpr|Old-Version Circuit files (*.ckt)|*.ckt|"
            "Schematic files (*.scm)|*.scm");
  // Any message is a failure here, and its text is printed so that the log shows what the program
  // complained about.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;

  // One project and not two: the start-up project, which nobody had edited, has made way for the
  // file's.
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* project = workspace().GetProject(0);
  EXPECT_EQ(std::string(project->GetPathName()), file.string());
  EXPECT_EQ(workspace().GetActiveProject(), project);
  const std::vector<zantrax::TTabCircuitsForm*> windows = form->TabbedWindows();
  ASSERT_EQ(windows.size(), 1u);
  // The application's active window must be the new one. A pointer still set to the replaced
  // start-up window would dangle.
  EXPECT_EQ(app().m_activeProjectForm, windows[0]);
  EXPECT_EQ(windows[0]->GetProject(), project);
  EXPECT_EQ(windows[0]->windowTitle().toStdString(), "divider.cpr");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_FALSE(project->m_schematics.Get(0)->IsEmpty());
  // A project file is entered in the five recent lists alike. An old circuit opened by its own
  // command reaches only the first, as a later test shows.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(form->MruList(i).Entries(), std::vector<std::string>{file.string()}) << i;
}

TEST_F(OpenCommands, ASecondProjectOpensInASecondWindowAndTheFirstStays) {
  const std::filesystem::path a = Copy("rc_lowpass.cpr", "first.cpr");
  const std::filesystem::path b = Copy("rc_lowpass.cpr", "second.cpr");
  dialogs.answers = {a.string(), b.string()};
  Choose("Open Project...");
  Choose("Open Project...");
  // Two projects from two opens: the first open replaced the start-up project, the second replaced
  // nothing, because a project read from a file is not an untouched start-up one.
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
  // The newest entry comes first, so the second file stands before the first.
  EXPECT_EQ(form->MruList(0).Entries(), (std::vector<std::string>{b.string(), a.string()}));
}

TEST_F(OpenCommands, AProjectTextThatDoesNotReadLeavesNoWindowAndKeepsTheStartup) {
  const std::filesystem::path file = TestDir() / "opened" / "cut.cpr";
  std::filesystem::create_directories(file.parent_path());
  // The text stops with two parentheses still open, so the reader runs into the end of the file.
  // The stream is a temporary that is closed at the end of this statement, which puts the text on
  // disk before the command reads it.
  std::ofstream(file, std::ios::binary) << "(CircuitProject (prop ampMax 2";
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  dialogs.answers = {file.string()};
  // Counts the assertions raised from here on. A broken file must be reported to the user by one
  // message and must not trip an internal check.
  platform::testing::ExpectAssertions check;
  Choose("Open Project...");
  EXPECT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(check.count(), 0);
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  // Compares the pointer, not the title: the start-up project itself must survive, not be swapped
  // for a new one that looks the same.
  EXPECT_EQ(workspace().GetProject(0), startup);
  EXPECT_EQ(form->TabbedWindows().size(), 1u);
  // The path enters the recent list even though the read failed.
  EXPECT_EQ(form->MruList(0).Entries(), std::vector<std::string>{file.string()});
}

TEST_F(OpenCommands, OpenProjectOfASchematicFileTakesTheTitleBeforeTheLastDot) {
  const std::filesystem::path file = TestDir() / "opened" / "A.B.scm";
  std::filesystem::create_directories(file.parent_path());
  // Clears away a file left by an earlier run, because the test needs the path to lead nowhere.
  // Removing a file that isn't there is no error.
  std::filesystem::remove(file);
  dialogs.answers = {file.string()};
  Choose("Open Project...");
  // The file is not there: the one error, and a schematic project titled by the base name.
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Error");
  // The title comes from the path alone, so it is set although nothing could be read. Of "A.B.scm"
  // only ".scm" is cut.
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "A.B");
}

TEST_F(OpenCommands, AnOldCircuitGoesToTheFirstRecentListOnlyAndTheListsSurviveARestart) {
  const std::filesystem::path project = Copy("rc_lowpass.cpr", "kept.cpr");
  const std::filesystem::path circuit = Copy("rc_lowpass.ckt", "old.ckt");
  // Two answers for two commands: the first dialog gets the project, the second the old circuit.
  dialogs.answers = {project.string(), circuit.string()};
  Choose("Open Project...");
  Choose("&Open Previous Version Circuit...");
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[1].request.defaultExtension, "ckt");
  EXPECT_EQ(dialogs.calls[1].request.filter,
            "Zantrax AD v4 and earlier Schematic files (*.ckt)|*.ckt");
  const std::vector<std::string> both{circuit.string(), project.string()};
  const std::vector<std::string> one{project.string()};
  EXPECT_EQ(form->MruList(0).Entries(), both);
  // Starts at 1 because list 0 was checked above with both files. Lists 1 to 4 hold only the
  // project.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(form->MruList(i).Entries(), one) << i;

  // The old form is destroyed before the new one is built, so the two don't exist side by side.
  // The new one is given the same settingsPath, and that is how the recent entries reach it.
  form.reset();
  ipc_stop();
  form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                              settingsPath);
  form->show();
  EXPECT_EQ(form->MruList(0).Entries(), both);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(form->MruList(i).Entries(), one) << i;
}

TEST_F(OpenCommands, RecentEntriesOpenByTheirExtensionWithoutRegardToCase) {
  const std::filesystem::path file = Copy("rc_lowpass.cpr", "X.CPR");
  // Calls the handler of a recent entry directly with a path. The kind of file is told from the
  // extension, and "CPR" must count as "cpr".
  form->LMDMRUList1Click(file.string());
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_NE(ProjectAt(file), nullptr);

  // The count below is for the next click alone, so messages from the first one must not be in it.
  Messages().Clear();
  // No such file is created and none is needed: the refusal rests on the extension, before
  // anything is read.
  form->LMDMRUList1Click((TestDir() / "x.doc").string());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "File Type not recognized.  Open Manually.");
  EXPECT_EQ(Messages().Last().caption, "Alert");
}

TEST_F(OpenCommands, ARecentListEntryOpensItsFileFromTheReOpenMenu) {
  const std::filesystem::path file = Copy("rc_lowpass.cpr", "menu.cpr");
  // Adding the path is enough to build the menu entry. The list is empty before, so the submenu
  // then holds exactly one action, and index 0 is this file.
  form->AddRecentFile(file.string());
  auto* files = form->findChild<QMenu*>("ReOpen1Files");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->actions().size(), 1);
  files->actions()[0]->trigger();
  EXPECT_NE(ProjectAt(file), nullptr);
}

TEST_F(OpenCommands, NewSchematicWithoutAWindowMakesTheWindowAndProjectCircuit) {
  // With the project gone as well, the title "Circuit" is free again. The next test keeps the
  // project and therefore gets "Circuit_1".
  CloseStartupWindow(true);
  ASSERT_EQ(workspace().GetProjectCount(), 0);
  // Without a document the menu bar has no "&New Schematic"; the application asks for it.
  app().NewSchematicFromMainWindow();
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* project = workspace().GetProject(0);
  EXPECT_EQ(workspace().GetActiveProject(), project);
  EXPECT_EQ(std::string(project->GetTitle()), "Circuit");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_EQ(std::string(project->m_schematics.Get(0)->GetTitle()), "Circuit");
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  EXPECT_EQ(form->TabbedWindows()[0]->windowTitle().toStdString(), "Circuit");
  // The window must show the schematic of its own project, so that commands which ask the window
  // for its active document find the new sheet.
  EXPECT_EQ(form->TabbedWindows()[0]->GetActiveSchematicDoc(), project->m_schematics.Get(0));
}

TEST_F(OpenCommands, NewSchematicWithoutAWindowBesideAProjectCircuitIsCircuit_1) {
  // The project stays without a window. Its document keeps "&New Schematic" in the menu, so this
  // test can go through Choose.
  CloseStartupWindow(false);
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  Choose("&New Schematic");
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  // Asks for the active project, because the old one is still in the workspace and the new one is
  // the one of interest.
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  EXPECT_EQ(std::string(project->GetTitle()), "Circuit_1");
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  EXPECT_EQ(form->TabbedWindows()[0]->windowTitle().toStdString(), "Circuit_1");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  // The number is in the project's title, the window's and the schematic's alike. The schematic
  // takes it although it is the only one in its project.
  EXPECT_EQ(std::string(project->m_schematics.Get(0)->GetTitle()), "Circuit_1");
}

TEST_F(OpenCommands, NewSchematicInAWindowJoinsItsActiveProject) {
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  Choose("&New Schematic");
  // With a window open the command adds a sheet to that window's project; it makes neither a
  // project nor a window. The first sheet holds "Circuit", so the second becomes "Circuit_1".
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  ASSERT_EQ(startup->m_schematics.Count(), 2);
  EXPECT_EQ(std::string(startup->m_schematics.Get(1)->GetTitle()), "Circuit_1");
  EXPECT_EQ(form->TabbedWindows().size(), 1u);
}

TEST_F(OpenCommands, TheNewDialogRefusesEmptyNamesAndCreatesANamedProject) {
  // One row for each page of the dialog: page 1 names a project, page 0 a file. Each has its own
  // message for an empty name.
  const struct {
    int page;
    const char* text;
    const char* message;
  } refusals[] = {{1, "", "Can't create project without a project name"},
                  {0, "", "Can't create file without a name"}};
  for (const auto& r : refusals) {
    // Cleared in each round, so that the check for one message counts only this refusal.
    Messages().Clear();
    // Capturing r by reference works because RunNewDialog returns only after the dialog has
    // closed, while r is still alive.
    RunNewDialog([&r](zantrax::TAddNewForm& d) {
      // Selecting a page that is already shown sends no change signal, so the page's enter handler
      // is called by hand to have it run in both rounds.
      d.PageControl1->setCurrentIndex(r.page);
      if (r.page == 1)
        d.TabSheet2Enter();
      else
        d.TabSheet1Enter();
      (r.page == 1 ? d.EditProject : d.EditFile)->setText(r.text);
    });
    ASSERT_EQ(Messages().messages.size(), 1u) << r.message;
    EXPECT_EQ(Messages().Last().text, r.message);
    // A refusal leaves the workspace as it was: no half-made project and no extra window.
    EXPECT_EQ(workspace().GetProjectCount(), 1);
    EXPECT_EQ(form->TabbedWindows().size(), 1u);
  }
  Messages().Clear();
  RunNewDialog([](zantrax::TAddNewForm& d) {
    d.PageControl1->setCurrentIndex(1);
    d.TabSheet2Enter();
    d.EditProject->setText("Amp");
  });
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // Creating a named project adds to the untouched start-up project. Opening a project file
  // replaces it instead, so the count there stays at 1.
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "Amp");
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
}

TEST_F(OpenCommands, ASchematicPathAlreadyOpenIsAskedAboutAndCancelChangesNothing) {
  const std::filesystem::path file = Copy("rc_lowpass.ckt", "twice.ckt");
  app().OpenSchematicFile(nullptr, file.string(), "", true);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // The counts are taken after the first open, which may itself have replaced the start-up
  // project. The second attempt is measured against this state.
  const int projects = workspace().GetProjectCount();
  const std::size_t windows = form->TabbedWindows().size();
  // The answer must be set before the call, since the question is asked while the file is being
  // opened.
  Messages().Script({platform::Answer::Cancel});
  app().OpenSchematicFile(nullptr, file.string(), "", true);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "A schematic with this path name '" + file.string() +
                "' already exists in the workspace.  This schematic will be it will be given a "
                "new title to make it unique if you choose OK.  If you choose cancel, then this "
                "open operation will be aborted.  Do you wish to continue opening it?");
  EXPECT_EQ(Messages().Last().caption, "Alert");
  // Cancel has to take effect before a project or window is made; otherwise one of the two counts
  // would grow.
  EXPECT_EQ(workspace().GetProjectCount(), projects);
  EXPECT_EQ(form->TabbedWindows().size(), windows);
}

TEST_F(OpenCommands, AFileNamedLikeAnOpenSchematicGetsTheNextFreeTitle) {
  const std::filesystem::path a = Copy("rc_lowpass.ckt", "amp.ckt");
  // A second folder holds a file of the same name. The full paths differ, so the question about an
  // open path doesn't come up, and only the titles clash.
  const std::filesystem::path other = TestDir() / "opened" / "other";
  std::filesystem::create_directories(other);
  std::filesystem::copy_file(DataPath("rc_lowpass.ckt"), other / "amp.ckt",
                             std::filesystem::copy_options::overwrite_existing);
  app().OpenSchematicFile(nullptr, a.string(), "", true);
  app().OpenSchematicFile(nullptr, (other / "amp.ckt").string(), "", true);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  zantrax::CCircuitProject* second = workspace().GetActiveProject();
  ASSERT_EQ(second->m_schematics.Count(), 1);
  // Both files would be titled "amp". The first keeps it and the second takes the next free title,
  // "amp_1", even though it belongs to another project.
  EXPECT_EQ(std::string(second->m_schematics.Get(0)->GetTitle()), "amp_1");
}

TEST_F(OpenCommands, OpenSchematicPutsTheFileIntoTheCurrentProjectAndAllRecentLists) {
  const std::filesystem::path file = Copy("rc_lowpass.ckt", "joined.ckt");
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  dialogs.answers = {file.string()};
  Choose("&Open Schematic in Existing Project...");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "scm");
  EXPECT_EQ(dialogs.calls[0].request.filter,
            "Schematic files (*.scm)|*.scm|Zantrax AD v4 and earlier Schematic files "
            "(*.ckt)|*.ckt");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  // The start-up sheet and the opened file. This command joins the project in use, so the start-up
  // project is not replaced.
  EXPECT_EQ(startup->m_schematics.Count(), 2);
  // The extension is .ckt here too, yet the file is in the five lists. Which lists a file enters
  // depends on the command, not on the extension alone.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(form->MruList(i).Entries(), std::vector<std::string>{file.string()}) << i;
}

// ---- Finding the file, replacing the start-up project, the new window commands.

TEST_F(OpenCommands, AWizardCircuitIsFoundInTheAlternativeFoldersSubFolder) {
  const std::filesystem::path wizards = TestDir() / "opened" / "wizards";
  // The copy below has no overwrite option and would throw on a file left from an earlier run, so
  // the folder is emptied first.
  std::filesystem::remove_all(wizards);
  std::filesystem::create_directories(wizards / "filters");
  std::filesystem::copy_file(DataPath("rc_lowpass.ckt"), wizards / "filters" / "lowpass.ckt");
  // The bare name is looked up below the alternative folder and its sub-folder: "lowpass.ckt" with
  // "filters" gives wizards/filters/lowpass.ckt. The second alternative is empty and takes no
  // part.
  zantrax::SchematicForm* opened =
      app().OpenSchematicFile(nullptr, "lowpass.ckt", wizards.string(), "", "filters", false, true);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_NE(opened, nullptr);
  zantrax::CCktDoc* doc = opened->m_document;
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->IsEmpty());
  // The document keeps the path as given.
  EXPECT_EQ(std::string(doc->GetPathName()), "lowpass.ckt");
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "lowpass");
}

TEST_F(OpenCommands, ATextFileFoundNowhereNamesThePlacesAndLeavesAnEmptySchematic) {
  const std::string second = (TestDir() / "opened" / "second").string();
  const std::string alt = (TestDir() / "opened" / "alt").string();
  // Neither folder is created, so each place tried fails. Only the file name of "/nowhere/amp.scm"
  // is carried over to the other places.
  zantrax::SchematicForm* opened =
      app().OpenSchematicFile(nullptr, "/nowhere/amp.scm", alt, second, "sub", false, true);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().caption, "Error");
  // When a second alternative folder is given, the message builds both altpath and subpath on it,
  // and the first alternative doesn't appear. The path named at the start is the last one tried,
  // the one with the sub-folder.
  EXPECT_EQ(Messages().Last().text, "Error opening schematic file " + second +
                                        "/sub/amp.scm: apppath = " + app().m_programDir +
                                        ", altpath= " + second + "/amp.scm, subpath= " + second +
                                        "/sub/amp.scm");
  // A failed read still returns a form with a document. Callers can't tell success from a null
  // result here; the document being empty is what shows it.
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened->m_document, nullptr);
  EXPECT_TRUE(opened->m_document->IsEmpty());
  EXPECT_EQ(workspace().GetActiveProject()->m_schematics.Count(), 1);
}

TEST_F(OpenCommands, AFileOpenedWithoutAProjectReplacesTheUntouchedStartupProjectOnce) {
  const std::filesystem::path a = Copy("rc_lowpass.ckt", "first.ckt");
  const std::filesystem::path b = Copy("rc_lowpass.ckt", "second.ckt");
  // Kept to tell a replaced project from a reused one: the count stays at 1 in both cases, so only
  // the pointer shows the difference.
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  app().OpenSchematicFile(nullptr, a.string(), "", true);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  EXPECT_NE(workspace().GetProject(0), startup);
  EXPECT_EQ(std::string(workspace().GetProject(0)->GetTitle()), "first");
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  EXPECT_EQ(form->TabbedWindows()[0]->windowTitle().toStdString(), "first");

  app().OpenSchematicFile(nullptr, b.string(), "", true);
  // The project titled "first" came from a file, so it stays, and the second file gets a project
  // and a window of its own.
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "second");
}

TEST_F(OpenCommands, OpenSchematicInNewProjectMakesItsWindowFirstAndKeepsItWhenCancelled) {
  const std::filesystem::path file = Copy("rc_lowpass.ckt", "fresh.ckt");
  // The first run gets the file, the second is cancelled.
  dialogs.answers = {file.string(), std::nullopt};
  Choose("&Open Schematic in New Project...");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  // The project is made before the file is chosen, so its title is the next free "Circuit" name
  // and not "fresh" after the file.
  EXPECT_EQ(std::string(project->GetTitle()), "Circuit_1");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_FALSE(project->m_schematics.Get(0)->IsEmpty());
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
  EXPECT_EQ(form->MruList(4).Entries(), std::vector<std::string>{file.string()});

  Choose("&Open Schematic in New Project...");
  // Cancelling doesn't undo the window and project that were already made. The third project
  // stays, with the next free title, "Circuit_2".
  EXPECT_EQ(workspace().GetProjectCount(), 3);
  EXPECT_EQ(form->TabbedWindows().size(), 3u);
  EXPECT_EQ(std::string(workspace().GetActiveProject()->GetTitle()), "Circuit_2");
}

TEST_F(OpenCommands, NewGraphTitlesRepeatInAProjectAndCountOnWhenTheFirstMadeItsOwn) {
  Choose("New Graph");
  // Read after the first graph, so that the count of 2 below shows both graphs went into this one
  // project.
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  Choose("New Graph");
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  ASSERT_EQ(startup->m_graphDocs.Count(), 2);
  EXPECT_EQ(std::string(startup->m_graphDocs.Get(0)->GetTitle()), "Graph");
  // In a project that was there before, the titles are not made unique: both graphs are "Graph".
  // The numbering sets in only when the first graph made the project itself, as in the next test.
  EXPECT_EQ(std::string(startup->m_graphDocs.Get(1)->GetTitle()), "Graph");
}

TEST_F(OpenCommands, NewGraphWithoutAWindowMakesProjectGraphAndTheNextIsGraph_1) {
  CloseStartupWindow(true);
  // Runs the handler by its name, without going through a menu item. There is no window to join,
  // so the command makes the project and the window, both titled "Graph".
  form->RunMenuHandler("NewGraph1Click");
  ASSERT_EQ(workspace().GetProjectCount(), 1);
  zantrax::CCircuitProject* first = workspace().GetActiveProject();
  EXPECT_EQ(std::string(first->GetTitle()), "Graph");
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  EXPECT_EQ(form->TabbedWindows()[0]->windowTitle().toStdString(), "Graph");
  form->RunMenuHandler("NewGraph1Click");
  ASSERT_EQ(first->m_graphDocs.Count(), 2);
  // The first graph took its title together with the project, and the next one counts on from it.
  EXPECT_EQ(std::string(first->m_graphDocs.Get(1)->GetTitle()), "Graph_1");
  zantrax::TPageControl* tc = form->TabbedWindows()[0]->PageControlTC;
  // The new graph's page must be the one in front, not merely present.
  EXPECT_EQ(tc->tabText(tc->currentIndex()), "Graph_1");
}

TEST_F(OpenCommands, CancellingAnOpenLeavesNoNewDocumentBehind) {
  zantrax::TPageControl* tc = form->TabbedWindows()[0]->PageControlTC;
  // The tab count before the commands. A page made for a cancelled open and not taken back would
  // show as one more.
  const int tabs = tc->count();
  for (const char* item :
       {"Open Graph...", "Open Table...", "Open Text File...", "Open Graph as Spectrum..."}) {
    // No answers are set, so each dialog is cancelled. The checks are made after each command,
    // which shows the one that left something behind.
    Choose(item);
    EXPECT_EQ(tc->count(), tabs) << item;
    EXPECT_EQ(workspace().GetProject(0)->m_graphDocs.Count(), 0) << item;
    EXPECT_EQ(workspace().GetProject(0)->m_textDocs.Count(), 0) << item;
  }
  // One dialog for each command, in the order of the list above: call 0 is the graph, 1 the table,
  // 2 the text file.
  ASSERT_EQ(dialogs.calls.size(), 4u);
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "TEE");
  EXPECT_EQ(dialogs.calls[0].request.fileName, "*.TEE");
  EXPECT_EQ(dialogs.calls[0].request.filter, "teechart (*.TEE)|*.TEE|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.calls[1].request.filter, "data table (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.calls[2].request.filter, "text (*.txt)|*.txt|All Files (*.*)|*.*||");

  // Without a window the new window and project go as well.
  CloseStartupWindow(true);
  Choose("Open Graph...");
  Choose("Open Netlist into new Project...");
  // Windows are freed through deleteLater, and no event loop runs here to carry that out. Sending
  // the deferred deletes by hand lets the counts below see the final state.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(workspace().GetProjectCount(), 0);
  EXPECT_TRUE(form->TabbedWindows().empty());
  EXPECT_EQ(dialogs.calls.back().request.filter, "netlist (*.cir)|*.cir|All Files (*.*)|*.*||");
}

TEST_F(OpenCommands, OpenedTextAndNetlistFilesFillTheirNewWindows) {
  const std::filesystem::path text = TestDir() / "opened" / "notes.txt";
  const std::filesystem::path deck = TestDir() / "opened" / "deck.cir";
  // Binary mode writes the line ends as they stand. The line feed after the second line makes the
  // editor report a third, empty line.
  std::ofstream(text, std::ios::binary) << "first line\nsecond line\n";
  std::ofstream(deck, std::ios::binary) << "divider\nV1 1 0 DC 5\n.end\n";
  dialogs.answers = {text.string(), deck.string()};
  Choose("Open Text File...");
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  ASSERT_EQ(startup->m_textDocs.Count(), 1);
  auto* textForm = dynamic_cast<zantrax::TTextForm*>(startup->m_textDocs.Get(0)->GetForm());
  ASSERT_NE(textForm, nullptr);
  EXPECT_EQ(textForm->Editor().Lines(),
            (std::vector<std::string>{"first line", "second line", ""}));

  Choose("Open Netlist into new Project...");
  // The text file joined the start-up project, while the netlist brought a project of its own.
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* netlist = workspace().GetActiveProject();
  EXPECT_EQ(std::string(netlist->GetTitle()), "Netlist");
  // GetNetlistDocument may give null, so it is tested before its form is asked for. The cast then
  // gives null as well, and the assertion below stops the test.
  auto* netlistForm = dynamic_cast<zantrax::TNetlistForm*>(
      netlist->GetNetlistDocument() ? netlist->GetNetlistDocument()->GetForm() : nullptr);
  ASSERT_NE(netlistForm, nullptr);
  // The window gives its text with CR LF line ends.
  EXPECT_EQ(netlistForm->GetNetlistText(), "divider\r\nV1 1 0 DC 5\r\n.end\r\n");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(OpenCommands, ARecentGraphFileIsLoadedIntoANewGraphFromItsFullPath) {
  std::vector<std::string> loaded;
  // Takes the place of the real loading and returns true for success, so the chart file need not
  // exist. The hook refers to a local of the test and must run only while the test body does.
  form->loadResultFile = [&loaded](zantrax::CWindow* graph, zantrax::TMainForm::OpenKind kind,
                                   const std::string& path) {
    EXPECT_EQ(graph->ClassName(), "TGraphForm");
    EXPECT_EQ(kind, zantrax::TMainForm::OpenKind::Graph);
    loaded.push_back(path);
    return true;
  };
  const std::string path = (TestDir() / "opened" / "plots" / "Bode.tee").string();
  form->LMDMRUList1Click(path);
  EXPECT_TRUE(Messages().messages.empty());
  // The whole path must arrive, folders included and in its own case, not just the file name.
  EXPECT_EQ(loaded, std::vector<std::string>{path});
  EXPECT_EQ(workspace().GetProject(0)->m_graphDocs.Count(), 1);
}

TEST_F(OpenCommands, RecentGraphFilesOpenWhateverTheCaseOfTheirExtension) {
  std::vector<std::string> loaded;
  form->loadResultFile = [&loaded](zantrax::CWindow*, zantrax::TMainForm::OpenKind kind,
                                   const std::string& path) {
    EXPECT_EQ(kind, zantrax::TMainForm::OpenKind::Graph);
    loaded.push_back(path);
    return true;
  };
  std::vector<std::string> paths;
  // Three spellings of one extension, none of them plain lower case. The files aren't created, as
  // the hook only records the paths.
  for (const char* name : {"Bode.TEE", "bode.Tee", "BODE.tEe"}) {
    paths.push_back((TestDir() / "opened" / name).string());
    form->LMDMRUList1Click(paths.back());
  }
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // Equal lists mean that each click loaded exactly one file, in the order of the clicks. Each
  // also made a graph of its own, hence three below.
  EXPECT_EQ(loaded, paths);
  EXPECT_EQ(workspace().GetProject(0)->m_graphDocs.Count(), 3);
}

// The names a file dialog lists in its folder, once at least count of them are there.
QStringList Listed(QFileDialog& dialog, int count) {
  // Looks for the list by the object name it has in Qt's own dialog. Without such a view the
  // result is empty.
  auto* view = dialog.findChild<QListView*>("listView");
  if (!view) return {};
  QElapsedTimer waited;
  waited.start();
  QStringList names;
  while (waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Read afresh in each round, since the root and its rows change while the folder loads. The
    // names are cleared for the same reason, or they would pile up from round to round.
    const QModelIndex root = view->rootIndex();
    names.clear();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
      names << view->model()->index(r, 0, root).data().toString();
    if (names.size() >= count) break;
  }
  // Sorting makes the result independent of the view's order. It compares by character code, so
  // capitals come first: "B.TEE" stands before "a.tee".
  names.sort();
  return names;
}

TEST_F(OpenCommands, OpenGraphsDialogListsChartFilesInAnyCaseAndOpensTheChosenOne) {
  const std::filesystem::path dir = TestDir() / "tee_case";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Three chart files in differing case, and two that the filter must hold back: another type, and
  // a name with ".tee" only in the middle.
  for (const char* name : {"a.tee", "B.TEE", "c.Tee", "d.txt", "e.tee.bak"})
    std::ofstream(dir / name) << "x";
  std::vector<std::string> loaded;
  form->loadResultFile = [&loaded](zantrax::CWindow*, zantrax::TMainForm::OpenKind,
                                   const std::string& path) {
    loaded.push_back(path);
    return true;
  };
  QStringList listed;
  // Set before Choose for the same reason as in RunNewDialog: it runs within the modal dialog that
  // Choose waits for.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no open dialog";
      return;
    }
    dialog->setDirectory(QString::fromStdString(dir.string()));
    // Waits for three names, the number of chart files. A filter that minded case would show
    // fewer, and the wait would run to its limit.
    listed = Listed(*dialog, 3);
    if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText("B.TEE");
    // accept is protected in QFileDialog, so it is called through the meta-object. The direct
    // connection runs it at once, with the name just typed, and closes the dialog.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  // The return value is the scripted object that was in use. It is put back after the command so
  // that the fixture's own dialogs are in place again.
  zantrax::shell::Dialogs* scripted = zantrax::shell::SetDialogs(nullptr);  // Qt's dialogs
  Choose("Open Graph...");
  zantrax::shell::SetDialogs(scripted);
  EXPECT_EQ(listed, (QStringList{"B.TEE", "a.tee", "c.Tee"}));
  EXPECT_EQ(loaded, std::vector<std::string>{(dir / "B.TEE").string()});
}

TEST_F(OpenCommands, ClosingAProjectFreesItsWindowOnceOnlyBlankSheetsRemain) {
  const std::filesystem::path a = Copy("rc_lowpass.ckt", "kept.ckt");
  const std::filesystem::path b = Copy("rc_lowpass.ckt", "closed.ckt");
  // The first open replaces the start-up project and the second adds one, which gives two windows.
  // The project opened last is the active one and is the one closed.
  app().OpenSchematicFile(nullptr, a.string(), "", true);
  app().OpenSchematicFile(nullptr, b.string(), "", true);
  ASSERT_EQ(form->TabbedWindows().size(), 2u);
  zantrax::CCircuitProject* closed = workspace().GetActiveProject();
  app().CloseProject(closed, nullptr);
  // Carries out the pending deletes; until then the closed window could still be in the list.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(workspace().GetProjectCount(), 1);
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  EXPECT_EQ(form->TabbedWindows()[0]->GetProject(), workspace().GetProject(0));
  // The window left is the one in use.
  EXPECT_EQ(app().m_activeProjectForm, form->TabbedWindows()[0]);
}

TEST_F(OpenCommands, ANewCircuitFromADesignFileIsAProjectTitledAfterTheFile) {
  // The test doesn't create this file, and no message is expected for it. Only the path is needed
  // to title the project: "board.txt" gives "board".
  dialogs.answers = {(TestDir() / "opened" / "board.txt").string()};
  Choose("New Circuit from Eagle file");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "zdf");
  EXPECT_EQ(dialogs.calls[0].request.filter, "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||");
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // The start-up project stays, unlike with Open Project.
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  EXPECT_EQ(std::string(project->GetTitle()), "board");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  EXPECT_FALSE(project->m_schematics.Get(0)->m_setUpTitleBox);
}

TEST_F(OpenCommands, AProjectsGraphEntriesGetPagesAndTheirSavedFiles) {
  const std::filesystem::path dir = TestDir() / "opened" / "with_graphs";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string gain = (dir / "gain.TEE").string();
  std::ofstream(gain) << "chart";
  std::ofstream(dir / "bode.TEE") << "chart";
  std::string text = ReadWhole(DataPath("divider.cpr"));
  // The last parenthesis closes the whole project, so text inserted just before it becomes further
  // entries inside the project.
  const std::size_t end = text.find_last_of(')');
  ASSERT_NE(end, std::string::npos);
  // Bode's own path is gone: the file of its name in the project's folder is read. The table
  // gets a table window that reads its data table.
  const std::string values = (dir / "values.txt").string();
  // A heading row and two data rows, with times 0.0 and +1.000m. The heading "v(1)" is the
  // signal's name that is looked up below.
  std::ofstream(values) << "Time\tv(1)\n0.0\t+1.000\n+1.000m\t+2.000";
  // Three entries for three cases: a path that exists, a path that is gone, and a table.
  text.insert(end, "(graph(prop title \"Gain\")(prop path \"" + gain +
                       "\") (prop graphType cartesian))(graph(prop title \"Bode\")(prop path "
                       "\"/gone/bode.TEE\") (prop graphType cartesian))(graph(prop title "
                       "\"Values\")(prop path \"" +
                       values + "\") (prop graphType TABLE_TYPE))");
  const std::filesystem::path file = dir / "graphs.cpr";
  std::ofstream(file, std::ios::binary) << text;
  std::vector<std::pair<std::string, std::string>> loaded;
  // Records the page's class with the path, to show which window asked for which file. The table
  // doesn't come through here, so two entries are expected and not three.
  form->loadResultFile = [&loaded](zantrax::CWindow* page, zantrax::TMainForm::OpenKind,
                                   const std::string& path) {
    loaded.emplace_back(std::string(page->ClassName()), path);
    return true;
  };
  zantrax::CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(project->m_graphDocs.Count(), 3);
  zantrax::TTabCircuitsForm* window = form->TabbedWindows().at(0);
  std::vector<std::string> captions;
  // The pages may be spread over several panes, so the captions are gathered from each. The first
  // tab of a pane is skipped.
  for (zantrax::TPageControl* pane : window->Panes())
    for (int i = 1; i < pane->count(); ++i) captions.push_back(pane->tabText(i).toStdString());
  for (const char* title : {"Gain", "Bode"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), title), captions.end()) << title;
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Values"), captions.end());
  for (int i = 0; i < 3; ++i) EXPECT_NE(project->m_graphDocs.Get(i)->GetForm(), nullptr) << i;
  EXPECT_EQ(project->m_graphDocs.Get(2)->GetForm()->ClassName(), "TTableForm");
  zantrax::CGraphDoc* table = project->m_graphDocs.Get(2)->AsGraphDoc();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->FindSignal("v(1)", 0), nullptr);
  // Two data rows make two values, so the heading row isn't counted as one.
  EXPECT_EQ(table->FindSignal("v(1)", 0)->GetLength(), 2);
  // For "Bode" the recorded path is the one in the project's folder, not the "/gone" path from the
  // entry. The order is that of the entries.
  EXPECT_EQ(loaded, (std::vector<std::pair<std::string, std::string>>{
                        {"TGraphForm", gain}, {"TGraphForm", (dir / "bode.TEE").string()}}));

  // Closing the project takes its graph windows and documents with it.
  app().CloseProject(project, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // No project is left at all, since opening the file had already replaced the start-up one.
  EXPECT_EQ(workspace().GetProjectCount(), 0);
  EXPECT_TRUE(form->TabbedWindows().empty());
}

TEST_F(OpenCommands, TheNewDialogsFilesGoIntoANewProjectOrJoinTheChosenOne) {
  // Fills in the file page in the order a user would: type, name, project, then whether to join. A
  // type that matches no button would leave the earlier selection, so the text must be the exact
  // caption.
  auto choose = [](zantrax::TAddNewForm& d, const char* type, const char* file, bool join) {
    d.PageControl1->setCurrentIndex(0);
    d.TabSheet1Enter();
    for (QRadioButton* b : d.LMDRadioGroupFile->findChildren<QRadioButton*>())
      if (b->text() == type) b->click();
    d.EditFile->setText(file);
    d.ComboBoxProject->setCurrentText("Circuit");
    d.LMDCheckBoxAddToProject->setChecked(join);
  };
  RunNewDialog(
      [&](zantrax::TAddNewForm& d) { choose(d, "Cartesian Graph", "amp.gain.tee", false); });
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  ASSERT_EQ(workspace().GetProjectCount(), 2);
  zantrax::CCircuitProject* amp = workspace().GetActiveProject();
  // Here the title ends at the first dot: "amp.gain.tee" gives "amp", where StripFileExtension
  // would give "amp.gain".
  EXPECT_EQ(std::string(amp->GetTitle()), "amp");
  ASSERT_EQ(amp->m_graphDocs.Count(), 1);
  EXPECT_EQ(std::string(amp->m_graphDocs.Get(0)->GetTitle()), "amp");
  EXPECT_EQ(form->TabbedWindows().size(), 2u);

  // Back on the start-up schematic, whose menus hold "New...".
  zantrax::CCircuitProject* startup = workspace().GetProject(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(startup->m_schematics.Get(0)->GetForm());
  ASSERT_NE(schematic, nullptr);
  // The new graph is in front after the first dialog, and after the second the text window is. The
  // schematic is brought back before each further "New...", or the item could not be found in the
  // menu.
  schematic->ActivateForm(true);
  RunNewDialog([&](zantrax::TAddNewForm& d) { choose(d, "Text (TXT File)", "notes.txt", true); });
  schematic->ActivateForm(true);
  RunNewDialog(
      [&](zantrax::TAddNewForm& d) { choose(d, "Schematic Circuit", "second.scm", true); });
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  // Both files joined the start-up project, so the counts stay at the two from the first dialog.
  EXPECT_EQ(workspace().GetProjectCount(), 2);
  EXPECT_EQ(form->TabbedWindows().size(), 2u);
  ASSERT_EQ(startup->m_textDocs.Count(), 1);
  EXPECT_EQ(std::string(startup->m_textDocs.Get(0)->GetTitle()), "notes");
  ASSERT_EQ(startup->m_schematics.Count(), 2);
  EXPECT_EQ(std::string(startup->m_schematics.Get(1)->GetTitle()), "second");
  EXPECT_EQ(workspace().GetActiveProject(), startup);
}

TEST_F(OpenCommands, OpenGraphAsSpectrumShowsTheSpectrumChartBeforeTheFileIsRead) {
  const std::string path = (TestDir() / "opened" / "noise.TEE").string();
  dialogs.answers = {path};
  // Starts as false, so the test also fails if the hook is not called at all.
  bool spectrumShown = false;
  std::vector<std::string> loaded;
  form->loadResultFile = [&](zantrax::CWindow* page, zantrax::TMainForm::OpenKind kind,
                             const std::string& file) {
    EXPECT_EQ(kind, zantrax::TMainForm::OpenKind::Spectrum);
    auto* graph = dynamic_cast<zantrax::GraphWindow*>(page);
    // Checked inside the hook because that is the moment the file would be read. The spectrum
    // chart must be in front by then, and the document must already know this window as its
    // spectrum form.
    spectrumShown = graph && graph->CurrentChart() == graph->SpectrumChart1 && graph->Document() &&
                    graph->Document()->m_spectrumForm == graph;
    loaded.push_back(file);
    return true;
  };
  Choose("Open Graph as Spectrum...");
  EXPECT_EQ(loaded, std::vector<std::string>{path});
  EXPECT_TRUE(spectrumShown);
  ASSERT_EQ(workspace().GetProject(0)->m_graphDocs.Count(), 1);
  // The document still finds its window.
  EXPECT_NE(workspace().GetProject(0)->m_graphDocs.Get(0)->GetForm(), nullptr);
}

}  // namespace
}  // namespace zxtest
