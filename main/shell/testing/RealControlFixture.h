#pragma once
// The program as it starts for a user: its own main window and application, the engine
// library's callbacks and the schematic control registered from the program's folder and
// hosted for real. No class is served in this process.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "MainFormUnit.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ngspice's own batch run of a deck; its standard output.
inline std::string NgspiceBatch(const std::string& deck, const std::string& name) {
  const std::filesystem::path dir = TestDir() / "ngspice";
  std::filesystem::create_directories(dir);
  const std::filesystem::path in = dir / (name + ".cir"), out = dir / (name + ".out");
  std::ofstream(in, std::ios::binary) << deck;
  const std::string command = "ngspice -b '" + in.string() + "' > '" + out.string() + "' 2>&1";
  // Its status tells nothing here: a batch run without a print line ends with 1.
  std::system(command.c_str());
  return ReadWhole(out);
}

class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    settingsPath = (TestDir() / (TestFileStem() + ".ini")).string();
    std::filesystem::remove(settingsPath);
    // The schematic control's profile starts from its defaults too: a zoom or display switch an
    // earlier test (or run) saved there would move every click this test makes on the view.
    std::filesystem::remove(platform::Settings::Profile("Zantrax4.ini").path());
    {
      platform::Settings settings(settingsPath);
      PrepareSettings(settings);
    }
    form = std::make_unique<zantrax::TMainForm>(nullptr, zantrax::shell::TApp::CallbackDefiner{},
                                                settingsPath);
    form->show();
    // What start-up said (the parts database is not beside the test program).
    startupMessages = platform::testing::Messages().Texts();
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    form.reset();
    ipc_stop();
  }

  // What the program's settings file holds before the program starts; nothing here.
  virtual void PrepareSettings(platform::Settings&) {}

  zantrax::shell::TApp& app() { return form->app(); }
  // "Run Test Batch..." of the menu bar's "&Simulation" menu, triggered as a click does.
  void RunTestBatch() {
    for (QAction* top : form->menuBar()->actions()) {
      if (top->text() != "&Simulation" || !top->menu()) continue;
      for (QAction* item : top->menu()->actions())
        if (item->text() == "Run Test Batch...") {
          ASSERT_TRUE(item->isEnabled());
          item->trigger();
          return;
        }
    }
    FAIL() << "no Run Test Batch... in the Simulation menu";
  }
  zantrax::CCircuitWorkspace& workspace() { return *app().GetWorkspace(); }

  // Opens the project file's text as the program does; the new project, made active, or null.
  // The first one replaces the untouched start-up project.
  zantrax::CCircuitProject* OpenProject(const std::filesystem::path& file) {
    if (!app().OpenProjectText(ReadWhole(file), file.string())) return nullptr;
    zantrax::CCircuitProject* p = ProjectAt(file);
    if (p) workspace().SetActiveProject(p, false);
    return p;
  }
  // Closes the project without saving it, then opens its file again through File > Open
  // Project; the project read again, made active, or null.
  zantrax::CCircuitProject* CloseAndReopen(zantrax::CCircuitProject* project,
                                           const std::filesystem::path& file) {
    platform::testing::Messages().Script({platform::Answer::No, platform::Answer::No});
    app().CloseProject(project, nullptr);
    QApplication::processEvents();
    platform::testing::Messages().Clear();
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      form->RunMenuHandler("OpenProjectClick");
    }
    QApplication::processEvents();
    zantrax::CCircuitProject* again = ProjectAt(file);
    if (again) workspace().SetActiveProject(again, false);
    return again;
  }
  // The project of the workspace read from the file; null for none.
  zantrax::CCircuitProject* ProjectAt(const std::filesystem::path& file) {
    for (int i = 0; i < workspace().GetProjectCount(); ++i)
      if (std::string(workspace().GetProject(i)->GetPathName()) == file.string())
        return workspace().GetProject(i);
    return nullptr;
  }

  // Go clicked on the main window; a run still going after 60 s fails the test and is reset,
  // so an endless one cannot hang it (a loaded two-core machine needs the time).
  void ClickGo() {
    QTimer watch;
    watch.setSingleShot(true);
    watch.setInterval(60000);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the run did not end";
      form->ResetClick();
    });
    watch.start();
    QTest::mouseClick(form->Go, Qt::LeftButton);
  }
  // Go, and the Pause button once the run's time has passed `from` (seconds); false when the
  // run could not be paused.
  bool GoAndPauseFrom(double from) {
    bool paused = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (paused || app().LiveSimulationTime() < from || !form->Pause->isEnabled()) return;
      paused = true;
      QTest::mouseClick(form->Pause, Qt::LeftButton);
    });
    poll.start();
    ClickGo();
    poll.stop();
    QApplication::processEvents();
    return paused;
  }

  std::string settingsPath;
  std::unique_ptr<zantrax::TMainForm> form;
  std::vector<std::string> startupMessages;
};

}  // namespace zxtest
