// The project windows of the program as shipped (its own start-up, the real schematic control)
// stay maximised as a user left them: a project file that does not read, or a project window
// closed, leaves the window in use filling the client area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <string>

#include "DialogDriving.h"
#include "RealControlFixture.h"
#include "Schematic_Graph.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

class MaximisedWindows : public RealProgram {
 protected:
  QAction* FileItem(const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString();
    return nullptr;
  }
  fs::path Dir() {
    const fs::path dir =
        TestDir() / ("max_" + std::string(::testing::UnitTest::GetInstance()
                                              ->current_test_info()
                                              ->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  // "Open Project..." answered with the file; what the program said.
  std::vector<std::string> OpenThroughMenu(const fs::path& file) {
    Messages().Clear();
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    if (QAction* item = FileItem("Open Project...")) item->trigger();
    QApplication::processEvents();
    std::vector<std::string> said = Messages().Texts();
    Messages().Clear();
    return said;
  }
  // The sub-windows shown in the client area.
  std::vector<QMdiSubWindow*> Shown() {
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : form->MdiArea->subWindowList())
      if (sub->isVisible()) shown.push_back(sub);
    return shown;
  }
};

TEST_F(MaximisedWindows, AProjectFileThatDoesNotReadLeavesTheWindowInUseMaximised) {
  const fs::path dir = Dir();
  ASSERT_EQ(Shown().size(), 1u);
  ASSERT_TRUE(Shown()[0]->isMaximized());
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c : {Case{"not_a_project.cpr", "this is no project file\n"},
                        Case{"cut_short.cpr", "(CircuitProject (prop title \"P\")(Schematic "}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / c.name, std::ios::binary) << c.text;
    EXPECT_FALSE(OpenThroughMenu(dir / c.name).empty()) << "the failure said nothing";
    QApplication::processEvents();
    const std::vector<QMdiSubWindow*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isMaximized());
    EXPECT_EQ(form->MdiArea->activeSubWindow(), shown[0]);
  }
  // A project that reads afterwards is shown maximised as well, and so is the one left when
  // its window is closed.
  fs::copy_file(DataPath("rc_lowpass.cpr"), dir / "rc_lowpass.cpr");
  EXPECT_EQ(OpenThroughMenu(dir / "rc_lowpass.cpr"), std::vector<std::string>{});
  fs::copy_file(DataPath("divider.cpr"), dir / "divider.cpr");
  EXPECT_EQ(OpenThroughMenu(dir / "divider.cpr"), std::vector<std::string>{});
  ASSERT_EQ(Shown().size(), 2u);
  QMdiSubWindow* last = form->MdiArea->activeSubWindow();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->isMaximized());
  Messages().Script({platform::Answer::No, platform::Answer::No});
  if (QAction* close = FileItem("Close Circuit Project")) close->trigger();
  QApplication::processEvents();
  const std::vector<QMdiSubWindow*> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->isMaximized());
}

// A project file that does not read leaves the window in use laid out as it was: its lower
// pane, where a run's graph shows, keeps its height rather than shrinking to a strip.
TEST_F(MaximisedWindows, AProjectFileThatDoesNotReadLeavesTheWindowInUseItsPanes) {
  const fs::path dir = Dir();
  fs::copy_file(DataPath("rc_lowpass.cpr"), dir / "rc_lowpass.cpr");
  ASSERT_EQ(OpenThroughMenu(dir / "rc_lowpass.cpr"), std::vector<std::string>{});
  auto* window = dynamic_cast<zantrax::TTabCircuitsForm*>(app().m_activeProjectForm);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->SubWindow() && window->SubWindow()->isMaximized());
  window->ApplyLayout(zantrax::TTabCircuitsForm::kOneOverOne);
  QApplication::processEvents();
  const int top = window->PanelTop->height(), bottom = window->PanelBottom->height();
  ASSERT_GT(bottom, 100);
  std::ofstream(dir / "not_a_project.cpr", std::ios::binary) << "this is no project file\n";
  EXPECT_FALSE(OpenThroughMenu(dir / "not_a_project.cpr").empty()) << "the failure said nothing";
  QApplication::processEvents();
  ASSERT_EQ(app().m_activeProjectForm, window);
  EXPECT_TRUE(window->SubWindow()->isMaximized());
  EXPECT_TRUE(window->PanelBottom->isVisible());
  EXPECT_NEAR(window->PanelBottom->height(), bottom, 2);
  EXPECT_NEAR(window->PanelTop->height(), top, 2);
}

}  // namespace
}  // namespace zxtest
