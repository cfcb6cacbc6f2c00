// Saving in the program as shipped around its runs (its own start-up, the real schematic
// control, ngspice): the RC low-pass project opened from its file saves through the File menu
// once Run Test Batch has ended, and is refused while a paused Go holds it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

class SaveAfterRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
  QAction* MenuItem(const QString& menu, const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == menu && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString() << " in " << menu.toStdString();
    return nullptr;
  }
  // The RC low-pass project (transient to 3 ms and an AC sweep enabled) copied and opened.
  zantrax::CCircuitProject* OpenRc() {
    dir = TestDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(DataPath("rc_lowpass.cpr"), dir / "rc_lowpass.cpr");
    return OpenProject(dir / "rc_lowpass.cpr");
  }
  // "&Save Circuit Project As..." of the File menu, answered with the file; what was said.
  std::vector<std::string> SaveAs(const fs::path& file) {
    Messages().Clear();
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    if (QAction* item = MenuItem("&File", "&Save Circuit Project As...")) item->trigger();
    QApplication::processEvents();
    std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    return said;
  }
  fs::path dir;
};

TEST_F(SaveAfterRun, ABatchRunThatHasEndedLetsTheProjectBeSaved) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  QAction* batch = MenuItem("&Simulation", "Run Test Batch...");
  ASSERT_NE(batch, nullptr);
  batch->trigger();
  QApplication::processEvents();
  FailOnMessages();
  ASSERT_FALSE(project->m_graphDocs.IsEmpty()) << "the run made its graphs";

  const fs::path saved = dir / "after_batch.cpr";
  EXPECT_EQ(SaveAs(saved), std::vector<std::string>{});
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_NE(ReadWhole(saved).find("(prop title \"TRAN\")(prop enabled true)"), std::string::npos);
}

TEST_F(SaveAfterRun, APausedGoRefusesTheSaveUntilReset) {
  zantrax::CCircuitProject* project = OpenRc();
  ASSERT_NE(project, nullptr);
  bool paused = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || app().LiveSimulationTime() < 0.2e-3 || !form->Pause->isEnabled()) return;
    paused = true;
    QTest::mouseClick(form->Pause, Qt::LeftButton);
  });
  poll.start();
  ClickGo();
  poll.stop();
  QApplication::processEvents();
  ASSERT_TRUE(paused);
  Messages().Clear();

  const fs::path refused = dir / "while_paused.cpr";
  EXPECT_EQ(SaveAs(refused),
            std::vector<std::string>{
                "The simulator is active.  You must reset the simulation before you can add a "
                "part."});
  EXPECT_FALSE(fs::exists(refused));

  form->ResetClick();
  QApplication::processEvents();
  const fs::path saved = dir / "after_reset.cpr";
  EXPECT_EQ(SaveAs(saved), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(saved));
}

}  // namespace
}  // namespace zxtest
