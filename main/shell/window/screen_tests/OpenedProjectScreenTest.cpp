// A project file opened through the File menu on a real X display: its window's tab shows the
// schematic of the file and the hosted control's view draws the divider's wires and pins.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScreenGrab.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

// Pixels of the image in colours the other image has none of.
int NewColourPixels(const QImage& image, const QImage& other) {
  std::set<QRgb> known;
  for (int y = 0; y < other.height(); ++y)
    for (int x = 0; x < other.width(); ++x) known.insert(other.pixel(x, y));
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += known.count(image.pixel(x, y)) == 0;
  return n;
}

TEST(OpenedProjectOnScreen, TheDividerProjectShowsItsSchematicTabAndItsWiring) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseNewPartsDatabase("Parts_opened.mdb");
  const std::filesystem::path file = TestDir() / "screen_open" / "divider.cpr";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(platform::testing::DataPath("divider.cpr"), file,
                             std::filesystem::copy_options::overwrite_existing);

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The empty start-up view, for the colours of the divider below.
  zantrax::TTabCircuitsForm* startup = form->TabbedWindows().at(0);
  auto* empty = dynamic_cast<zantrax::TSchematicForm*>(
      startup->FindSchematicForm(startup->PageControlTC->Sheet(1)));
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(empty->ControlWidget(), nullptr);
  QTest::qWait(200);
  const QImage emptyView = Drawn(empty->ControlWidget());

  ScriptedDialogs dialogs;
  dialogs.answers = {file.string()};
  QAction* open = nullptr;
  for (QAction* top : form->menuBar()->actions())
    if (top->text() == "&File" && top->menu()) open = FindItem(top->menu(), "Open Project...");
  ASSERT_NE(open, nullptr);
  open->trigger();
  platform::testing::Messages().Clear();

  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];
  EXPECT_EQ(w->windowTitle().toStdString(), "divider.cpr");
  zantrax::CCircuitProject* project = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(project->m_schematics.Get(0)->GetForm());
  ASSERT_NE(schematic, nullptr);
  QWidget* view = schematic->ControlWidget();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  QTabBar* tabs = w->PageControlTC->tabBar();
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {tabs, view});
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "opened-divider-project.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  // The current tab is the schematic's, captioned with its title.
  const std::string caption = tabs->tabText(tabs->currentIndex()).toStdString();
  EXPECT_EQ(caption, std::string(project->m_schematics.Get(0)->GetTitle()));
  EXPECT_FALSE(caption.empty());
  EXPECT_TRUE(AreaOf(grab, tabs, screen) == Drawn(tabs)) << "tab bar; see " << png;
  const QImage onScreen = AreaOf(grab, view, screen);
  EXPECT_TRUE(onScreen == Drawn(view)) << "schematic view; see " << png;
  // The divider's wires and pin vertices are drawn in colours an empty schematic has none of.
  EXPECT_GT(NewColourPixels(onScreen, emptyView), 100) << png;

  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
