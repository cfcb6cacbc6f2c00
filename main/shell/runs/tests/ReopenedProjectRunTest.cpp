// A project made from a schematic, saved, closed and opened again, then run with F5 on ngspice
// through the engine library: with no analysis ticked the run is the interactive one, which
// shows the divider's voltage live and ends when the user stops it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;

QAction* FindReopenedItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindReopenedItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// Ends the test program when a run never returns, so that a hang fails instead of blocking.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "the run did not return within %lld s\n",
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

class ReopenedProjectRun : public RealProgram {
 protected:
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindReopenedItem(top->menu(), caption)) return item;
    return nullptr;
  }
};

TEST_F(ReopenedProjectRun, ASavedAndReopenedProjectWithNoAnalysisTickedRunsInteractivelyUntilF8) {
  const auto dir = TestDir() / "reopened_run";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto circuit = dir / "divider.ckt";
  std::filesystem::copy_file(DataPath("divider.ckt"), circuit);
  const auto projectFile = dir / "divider_saved.cpr";
  ScriptedDialogs dialogs;

  QAction* openInNew = FileItem("&Open Schematic in New Project...");
  ASSERT_NE(openInNew, nullptr);
  dialogs.answers = {circuit.string()};
  openInNew->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  QAction* saveAs = FileItem("&Save Circuit Project As...");
  ASSERT_NE(saveAs, nullptr);
  dialogs.answers = {projectFile.string()};
  saveAs->trigger();
  ASSERT_TRUE(std::filesystem::exists(projectFile));
  QAction* close = FileItem("Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QAction* open = FileItem("Open Project...");
  ASSERT_NE(open, nullptr);
  dialogs.answers = {projectFile.string()};
  open->trigger();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  Messages().Clear();
  CCircuitProject* reopened = ProjectAt(projectFile);
  ASSERT_NE(reopened, nullptr);
  workspace().SetActiveProject(reopened, false);
  ASSERT_EQ(reopened->m_schematics.Count(), 1);
  CCktDoc* doc = reopened->m_schematics.Get(0);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(schematic, nullptr);
  doc->SelectCircuit();

  // With no analysis ticked, F5 starts the interactive run: an open-ended transient that shows
  // the circuit's values live and goes on until the user stops it (F8).
  ASSERT_FALSE(reopened->GetProjectSimIF()->HasEnabledRuns());
  app().m_freeRunInterface = false;
  schematic->setFocus();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(reopened->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  bool stoppedByUser = false, forced = false, goWhileRunning = true, resetWhileRunning = false;
  double liveV2 = 0, firstTime = -1;
  std::string deck;
  {
    Watchdog guard(std::chrono::seconds(90));
    QElapsedTimer running;
    running.start();
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (running.elapsed() > 30000) {
        forced = true;  // F8 did not end the run
        ipc_stop();
        return;
      }
      if (stoppedByUser) return;
      zantrax::CSimulationResult* live = simIF->CurrentResults();
      zantrax::TQVSignal* time = live ? live->FindSignal("TIME") : nullptr;
      zantrax::TQVSignal* v2 = live ? live->FindSignal("v(2)") : nullptr;
      if (!time || !v2 || time->GetLength() < 1 || v2->GetLength() < 1) return;
      // The run keeps the latest point; its time moves on while the run goes.
      const double now = time->GetReal(time->GetLength() - 1);
      if (firstTime < 0) firstTime = now;
      if (now <= firstTime || running.elapsed() < 1000) return;
      liveV2 = v2->GetReal(v2->GetLength() - 1);
      goWhileRunning = form->Go->isEnabled();
      resetWhileRunning = form->Reset->isEnabled();
      deck = std::string(reopened->GetNetlistText());
      stoppedByUser = true;
      QTest::keyClick(schematic, Qt::Key_F8);
    });
    user.start();
    QTest::keyClick(schematic, Qt::Key_F5);
    user.stop();
    while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(stoppedByUser) << "the run ended before it delivered values";
  EXPECT_FALSE(forced) << "F8 did not end the run";
  EXPECT_FALSE(goWhileRunning);
  EXPECT_TRUE(resetWhileRunning);
  EXPECT_NE(deck.find(".TRAN"), std::string::npos) << deck;
  EXPECT_NEAR(liveV2, 2.5, 1e-5) << deck;  // the deck shunts every node with 1G
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");
  EXPECT_TRUE(form->Go->isEnabled());
}

}  // namespace
}  // namespace zxtest
