/*
 * Builds the main window on a test settings file and checks what start-up, idle passes, timers,
 * auto-save recovery and exit do to projects, messages and files. Tests that depend on a database
 * path, auto-save records or start-up answers put them in place before Start(), because the form
 * works through them while it starts. Afterwards they read the recorded messages, the settings
 * file and the form's public fields. Timer and idle handlers are called directly instead of being
 * waited for, which keeps the order of events fixed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "EngineCallbacks.h"
#include "MainFormUnit.h"
#include "zantrax/graphs/GraphDoc.h"
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::Answer;
using platform::testing::Messages;
using zantrax::TMainForm;

const char* kDatabaseSection = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database";
// Each key in this section is the path of a side file, so the tests look at records through
// Keys(); the value stored with a key is just "1".
const char* kAutosaveSection = "Software\\Tarnwick Software\\Zantrax5\\Autosave";

TEST(Startup, MainWindowCaptionAndSize) {
  // Qt needs its application object before any widget is made, and this test has no fixture to
  // provide one.
  QtApp();
  zantrax::TMainForm form;
  EXPECT_EQ(form.windowTitle(), "Zantrax A/D v5");
  EXPECT_EQ(form.size(), QSize(943, 659));
  EXPECT_STREQ(zantrax::kApplicationTitle, "Zantrax A/D Ver.5.1.0");
}

class MainWindow : public ShellWorld {
 protected:
  // Settings and scripted answers must be in place before this call. The caller owns the form,
  // which is therefore destroyed at the end of the test body, before the fixture is torn down.
  std::unique_ptr<TMainForm> Start() {
    auto form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    return form;
  }
  // Ends in a slash because m_programDir does too, and so that a file name can be appended
  // directly.
  std::string ProgramFolder() const {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
  }
  // The database path that start-up reads first.
  void UseDatabase(const std::string& path) {
    platform::Settings(settingsPath).SetString(kDatabaseSection, "PathName", path);
  }
};

TEST_F(MainWindow, UnopenableDatabaseWarnsOnceAndTheFirstProjectStillStands) {
  // A file that is no database: nothing is copied over it and the open fails.
  const std::filesystem::path broken = TestDir() / "none.mdb";
  std::ofstream(broken) << "not a parts database\n";
  UseDatabase(broken.string());
  auto form = Start();
  ASSERT_EQ(Messages().messages.size(), 1u);
  // The constant shows which message was raised, and the literal below pins its wording, so a
  // changed constant fails here as well.
  EXPECT_EQ(Messages().Last().text, zantrax::kDatabaseOpenFailed);
  EXPECT_EQ(Messages().Last().text,
            "Database open failed with the default database.  You will need to explicitly open "
            "the database using File | Open Database....");
  EXPECT_EQ(Messages().Last().caption, "Warning");

  zantrax::CCircuitWorkspace* ws = form->app().GetWorkspace();
  ASSERT_EQ(ws->GetProjectCount(), 1);
  zantrax::CCircuitProject* project = ws->GetActiveProject();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(std::string(project->GetTitle()), "Circuit");
  ASSERT_EQ(project->m_schematics.Count(), 1);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  EXPECT_EQ(std::string(doc->GetTitle()), "Circuit");
  EXPECT_EQ(std::string(doc->GetFileName()), "Circuit.scm");
  EXPECT_EQ(std::string(doc->GetPathName()), "");
  // The schematic's form hosts a control of the schematic control's class.
  EXPECT_EQ(factory->controls().size(), 1u);
  EXPECT_EQ(form->LMDProgress->text(), "Idle");
}

// Puts one schematic in each of two projects, so a lookup that searched a single project would
// fail for one of them. A null form has to give a null document.
TEST_F(MainWindow, FormsLeadToTheirDocumentAndProject) {
  auto form = Start();
  auto& app = form->app();
  zantrax::CCircuitProject* first = app.GetWorkspace()->GetActiveProject();
  zantrax::CCktDoc* circuit = first->m_schematics.Get(0);
  auto* second = new zantrax::CCircuitProject;
  second->SetTitle("Second");
  auto* other = new zantrax::CCktDoc;
  other->SetTitle("Other");
  other->SetForm(app.NewSchematicForm(other));
  second->AddSchematic(other);
  app.GetWorkspace()->AddProject(second, true);

  EXPECT_EQ(app.FindDocumentOfForm(circuit->GetForm()), circuit);
  EXPECT_EQ(app.FindProjectOfForm(circuit->GetForm()), first);
  EXPECT_EQ(app.FindDocumentOfForm(other->GetForm()), other);
  EXPECT_EQ(app.FindProjectOfForm(other->GetForm()), second);
  EXPECT_EQ(app.ProjectOfCktDoc(other), second);
  EXPECT_EQ(app.FindDocumentOfForm(nullptr), nullptr);
}

// No database path is written to the settings here, so the program has to fall back on its own
// folder.
TEST_F(MainWindow, DatabaseDefaultsToTheProgramFolder) {
  auto form = Start();
  EXPECT_EQ(form->app().m_programDir, ProgramFolder());
  EXPECT_EQ(form->app().m_databasePath, ProgramFolder() + "Parts_final.mdb");
}

TEST_F(MainWindow, PartsDatabaseFileOpensWithoutMessage) {
  std::string path = (TestDir() / "parts.mdb").string();
  std::filesystem::remove(path);
  {
    platform::db::Database db;
    // The database object goes out of scope before the program starts, so the file is not held
    // open twice.
    common::CreatePartsDatabase(db, path);
  }
  UseDatabase(path);
  auto form = Start();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_TRUE(form->m_database.IsOpen());
  EXPECT_EQ(form->app().m_databasePath, path);
}

TEST_F(MainWindow, StandardResistorList) {
  auto form = Start();
  // Five decades of 96 values from 10.0 to 976000 fill indexes 0 to 479, as 5 * 96 = 480. Eight
  // more from 1000000 to 2000000 take 480 to 487, which makes 488. Index 96 is where the second
  // decade starts, at 100.
  ASSERT_EQ(form->CmbBx4->count(), 488);
  EXPECT_EQ(form->CmbBx4->itemText(0), "10.0");
  EXPECT_EQ(form->CmbBx4->itemText(1), "10.2");
  EXPECT_EQ(form->CmbBx4->itemText(95), "97.6");
  EXPECT_EQ(form->CmbBx4->itemText(96), "100");
  EXPECT_EQ(form->CmbBx4->itemText(479), "976000");
  EXPECT_EQ(form->CmbBx4->itemText(480), "1000000");
  EXPECT_EQ(form->CmbBx4->itemText(487), "2000000");
  EXPECT_FALSE(form->CmbBx4->isVisible());
}

TEST_F(MainWindow, DisplayTimerFollowsTheUpdateIntervalAndNeverRunsAtZero) {
  auto form = Start();
  struct Case {
    double seconds;
    int ms;
  };
  // Seconds become whole milliseconds by dropping the fraction, with a floor of 1: 0.0019 s is 1.9
  // ms and gives 1, while 0.0004 s is 0.4 ms, would give 0 and is raised to 1. A QTimer with
  // interval 0 fires on every pass of the event loop. The entry still shows the seconds as they
  // were set.
  for (Case c : {Case{0.5, 500}, Case{0.0004, 1}, Case{0.0019, 1}, Case{2.5, 2500}}) {
    form->app().SetUpdateInterval(c.seconds);
    form->TimerDisplayResults();
    EXPECT_EQ(form->TimerDisplay->interval(), c.ms) << c.seconds;
    EXPECT_EQ(form->TInputVFrameUpdate->text(), QString::number(c.seconds));
  }
}

TEST_F(MainWindow, ShowStepCeilingChangesTheEntryNotTheCeiling) {
  auto form = Start();
  form->app().ShowStepCeiling(0.25);
  EXPECT_EQ(form->InputVFrameStep->text(), "0.25");
  // The ceiling is still 0.001 after 0.25 was shown, so displaying a value must not write it back.
  EXPECT_DOUBLE_EQ(form->app().m_stepCeiling, 0.001);
}

TEST_F(MainWindow, TwoAutoSaveRecordsAskTwoQuestionsAndLeaveNoRecord) {
  std::string a = (TestDir() / "one.cp~").string(), b = (TestDir() / "two.cp~").string();
  for (const std::string& p : {a, b}) std::ofstream(p) << "(CircuitProject )";
  platform::Settings s(settingsPath);
  s.SetString(kAutosaveSection, a, "1");
  s.SetString(kAutosaveSection, b, "1");
  // An unopenable database makes the warning certain, so the first scripted answer is always used
  // up by it and the two No answers reach the recovery questions.
  const std::filesystem::path broken = TestDir() / "autosave-none.mdb";
  std::ofstream(broken) << "not a parts database\n";
  UseDatabase(broken.string());
  Messages().Script({Answer::Ok, Answer::No, Answer::No});  // the database warning first
  auto form = Start();
  std::vector<std::string> questions;
  // The database warning is recorded in the same list, and its caption is what keeps it out of the
  // questions.
  for (const auto& m : Messages().messages)
    if (m.caption == "Alert") questions.push_back(m.text);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(
      questions[0],
      "Zantrax was terminated abnormally last time.  The following circuit project, " + a +
          ", was automatically saved during your last session.  Would you like to restore it?");
  EXPECT_NE(questions[1].find(b), std::string::npos);
  // Answering No gives the saved work up for good: the record and the side file both go.
  EXPECT_TRUE(platform::Settings(settingsPath).Keys(kAutosaveSection).empty());
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(b));
}

TEST_F(MainWindow, RecoveryKeepsFilesItMustNotDelete) {
  // A record naming some other file, one whose file is gone, and a side file that does not
  // read as a project.
  std::string other = (TestDir() / "design.cpr").string(), gone = (TestDir() / "gone.cp~").string(),
              unreadable = (TestDir() / "bad.cp~").string();
  std::ofstream(other) << "keep me";
  std::ofstream(unreadable) << "not a project";
  std::filesystem::remove(gone);
  // Works on the application object without a window, so the test supplies both callbacks: one
  // answers the questions, the other stands in for the project reader.
  auto app = std::make_unique<zantrax::shell::TApp>(registrations.Definer(), settingsPath);
  app->RegisterAutosaveFile(other);
  app->RegisterAutosaveFile(gone);
  app->RegisterAutosaveFile(unreadable);
  int questions = 0;
  bool restored = app->RecoverAutosavedProjects(
      [&](const std::string& q) {
        ++questions;
        return q.find(unreadable) != std::string::npos;  // Yes for the unreadable one only
      },
      [](const std::string&) { return false; });
  EXPECT_FALSE(restored);
  // A record of a file other than a side file goes without a question, its file stays.
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(unreadable));
  // Records keep their paths percent-encoded beyond lower-case letters and digits.
  std::vector<std::string> paths;
  for (const std::string& key : platform::Settings(settingsPath).Keys(kAutosaveSection)) {
    std::string path;
    // Turns each percent sign and its two hex digits back into one byte: "%2F" is 0x2F, or 47, a
    // slash. Adding 2 here and 1 in the loop header steps over all three characters. A percent
    // sign with fewer than two characters after it is copied as it stands.
    for (std::size_t i = 0; i < key.size(); ++i)
      if (key[i] == '%' && i + 2 < key.size()) {
        path += static_cast<char>(std::stoi(key.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        path += key[i];
      }
    paths.push_back(path);
  }
  // The record whose file is gone stays listed, as does the one that could not be read. The
  // comparison also fixes their order, which is the order of registration.
  EXPECT_EQ(paths, (std::vector<std::string>{gone, unreadable}));
}

TEST_F(MainWindow, RecoveryRestoresThroughTheProjectReaderAndKeepsAnUnreadableSideFile) {
  std::string good = (TestDir() / "amp.cp~").string(), cut = (TestDir() / "cut.cp~").string();
  std::ofstream(good) << "(CircuitProject (prop title \"Amp\"))";
  // Breaks off inside a property with no closing parenthesis, so the reader must fail on it
  // although it begins like a project.
  std::ofstream(cut) << "(CircuitProject (prop ampMax 2";
  platform::Settings s(settingsPath);
  s.SetString(kAutosaveSection, good, "1");
  s.SetString(kAutosaveSection, cut, "1");
  // The database open warns first, whatever file the program folder holds.
  const std::filesystem::path broken = TestDir() / "recovery-none.mdb";
  std::ofstream(broken) << "not a parts database\n";
  UseDatabase(broken.string());
  Messages().Script({Answer::Ok, Answer::Yes, Answer::Yes});
  auto form = Start();
  zantrax::CCircuitWorkspace* ws = form->app().GetWorkspace();
  // The start-up project is at index 0 and the restored one follows at index 1; the cut text adds
  // none.
  ASSERT_EQ(ws->GetProjectCount(), 2);
  zantrax::CCircuitProject* restored = ws->GetProject(1);
  EXPECT_EQ(std::string(restored->GetPathName()), "");  // saved as a new project
  // The restored project's side file stays until it is saved or auto-saved; the cut text
  // was reported and neither its file nor its record is lost.
  EXPECT_TRUE(std::filesystem::exists(good));
  EXPECT_TRUE(std::filesystem::exists(cut));
  EXPECT_EQ(platform::Settings(settingsPath).Keys(kAutosaveSection),
            (std::vector<std::string>{good, cut}));
  EXPECT_EQ(Messages().messages.size(), 4u);  // warning, two questions, the reader's report
}

// Each idle pass does one piece of work, so three calls are needed to see the step, then the go,
// then the auto-save. The request flag has to survive the first two passes, or the save would be
// lost behind a busy program.
TEST_F(MainWindow, PendingStepRunsFirstThenGoThenAutoSave) {
  auto form = Start();
  std::vector<std::string> order;
  // Replacing both handlers records the order without running a simulation.
  form->onStep = [&] { order.push_back("step"); };
  form->onGo = [&] { order.push_back("go"); };
  auto& app = form->app();
  app.m_stepPending = true;
  app.m_autoSaveRequested = true;
  // Stopped by hand so that finding it active at the end proves the auto-save pass started it
  // again.
  form->TimerAutoSave->stop();
  form->OnIdleWork();
  EXPECT_EQ(order, (std::vector<std::string>{"step"}));
  EXPECT_TRUE(app.m_autoSaveRequested);
  form->OnIdleWork();
  EXPECT_EQ(order, (std::vector<std::string>{"step", "go"}));
  EXPECT_TRUE(app.m_autoSaveRequested);
  form->OnIdleWork();
  EXPECT_FALSE(app.m_autoSaveRequested);
  EXPECT_TRUE(form->TimerAutoSave->isActive());
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(MainWindow, AutoSaveTimerSwitchesItselfOffAndRequestsOnlyWhenEnabled) {
  auto form = Start();
  auto& app = form->app();
  app.m_autoSaveEnabled = false;
  // With auto-save disabled, a tick requests nothing and stops the timer. With it enabled, a tick
  // merely sets the flag; the request is dealt with later, in OnIdleWork.
  form->TimerAutoSaveTimer();
  EXPECT_FALSE(app.m_autoSaveRequested);
  EXPECT_FALSE(form->TimerAutoSave->isActive());
  app.m_autoSaveEnabled = true;
  form->TimerAutoSaveTimer();
  EXPECT_TRUE(app.m_autoSaveRequested);
}

TEST_F(MainWindow, ExitWithModifiedProjectAsksAndCancelKeepsEverything) {
  auto form = Start();
  // Start-up may have raised messages of its own, and the count below must cover the exit question
  // alone.
  Messages().Clear();
  zantrax::CCircuitProject* project = form->app().GetWorkspace()->GetActiveProject();
  project->m_modified = true;
  Messages().Script({Answer::Cancel});
  EXPECT_FALSE(form->ExitApp());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "Circuit Project 'Circuit' has been modified.  Save Changes to project?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(form->app().GetWorkspace()->GetProjectCount(), 1);

  // The window's close box asks the same.
  Messages().Script({Answer::Cancel});
  // QWidget::close returns false when the close event is refused, so Cancel has to reach the event
  // and not just ExitApp.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(form->app().GetWorkspace()->GetProjectCount(), 1);

  // No gives up the changes and lets the exit go on, which empties the workspace.
  Messages().Script({Answer::No});
  EXPECT_TRUE(form->ExitApp());
  EXPECT_EQ(form->app().GetWorkspace()->GetProjectCount(), 0);
}

TEST_F(MainWindow, MainWindowRegistersTheEngineCallbacksOnce) {
  auto form = Start();
  // Each entry of the callback table registered once, none twice.
  EXPECT_EQ(registrations.names.size(), zantrax::shell::kEngineCallbackCount);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

TEST_F(MainWindow, TheFirstProjectHasItsSimulationInterface) {
  auto form = Start();
  zantrax::CCircuitProject* project = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project->GetProjectSimIF(), nullptr);
  // New projects take the application's engine output defaults.
  zantrax::EngineOutputSettings& outputs = project->GetProjectSimIF()->EngineOutputs();
  EXPECT_EQ(outputs.generateWideData, 1);
  EXPECT_EQ(outputs.generateDeepData, 0);
}

TEST_F(MainWindow, AProjectTextsGraphEntryBecomesTheCurrentGraphDocument) {
  auto form = Start();
  ASSERT_TRUE(
      form->app().OpenProjectText("(CircuitProject (graph(prop title \"run1\")(prop path "
                                  "\"run1.tee\") (prop graphType polar)))",
                                  (TestDir() / "amp.cpr").string()));
  zantrax::CCircuitWorkspace* ws = form->app().GetWorkspace();
  // An opened project is added at the end of the workspace, so the last index finds it whether or
  // not the start-up project is still there.
  zantrax::CCircuitProject* project = ws->GetProject(ws->GetProjectCount() - 1);
  ASSERT_EQ(project->m_graphDocs.Count(), 1);
  zantrax::CGraphDoc* graph = project->m_graphDocs.Get(0)->AsGraphDoc();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(std::string(graph->GetTitle()), "run1");
  // The word polar in the text is stored as graph type 1.
  EXPECT_EQ(graph->m_graphType, 1);
  EXPECT_EQ(form->app().GetCurrentGraphDoc(), graph);
  form->app().CloseProject(project, nullptr);
  // Closing the project must also clear the current graph, or later commands would act on a graph
  // whose project is closed.
  EXPECT_EQ(form->app().GetCurrentGraphDoc(), nullptr);
}

}  // namespace
}  // namespace zxtest
