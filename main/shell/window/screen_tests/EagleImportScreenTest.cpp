// "New Circuit from Eagle file" on a real X display, on the starter parts database: the design
// file answered in the program's own file dialog, the pointer moved over the new schematic, and
// the imported sheet grabbed in its tab with its parts, texts and wires.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "DialogDriving.h"
#include "DrawnDivider.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "common/StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// A copy of the starter database the build wrote, named in a new registry file.
void UseStarterDatabase() {
  const fs::path config = platform::Settings::ConfigDir();
  fs::create_directories(config);
  const fs::path database = config / "Parts_eagle_screen.mdb";
  fs::copy_file(QCoreApplication::applicationDirPath().toStdString() + "/" +
                    common::kStarterDatabaseName,
                database, fs::copy_options::overwrite_existing);
  fs::remove(platform::Settings::Registry().path());
  platform::Settings::Registry().SetString(
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName", database.string());
}

int ColouredPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += c.saturation() > 80 || c.value() < 60;
    }
  return n;
}

TEST(EagleImportOnScreen, TheImportedSheetShowsItsPartsTextsAndWiresInItsTab) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseStarterDatabase();
  const fs::path file = TestDir() / "screen_eagle" / "eagle_divider.zdf";
  fs::create_directories(file.parent_path());
  fs::copy_file(platform::testing::DataPath("eagle_divider.zdf"), file,
                fs::copy_options::overwrite_existing);

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  platform::testing::Messages().Clear();

  QAction* item = MainMenuItem(*form, "New Circuit from Eagle file");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(TriggerAnsweringFileDialog(*item, file.string()));

  zantrax::CCircuitProject* project = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(project->m_schematics.Get(0)->GetForm());
  ASSERT_NE(schematic, nullptr);
  zantrax::TPageControl* tabs = ShowSchematicTab(*form, schematic);
  ASSERT_NE(tabs, nullptr);
  QAbstractScrollArea* view = CircuitViewOf(schematic);
  ASSERT_NE(view, nullptr);
  QWidget* port = view->viewport();
  QTest::mouseMove(port, QPoint(300, 200));
  QTest::mouseMove(port, QPoint(320, 210));
  QApplication::processEvents();
  for (const std::string& m : platform::testing::Messages().Texts())
    ADD_FAILURE() << "message: " << m;
  zantrax::SchematicControl* control = project->m_schematics.Get(0)->Ctl();
  ASSERT_EQ(control->GetPartsListCount(), 4);
  // The nets of the sheet's wires join the pins: R1 and R2 meet in one node.
  EXPECT_EQ(std::string(control->GetNodeName("R1", 1)), std::string(control->GetNodeName("R2", 0)));
  // Near enough to read the texts.
  control->DoOnViewZoom2(4.0);
  view->horizontalScrollBar()->setValue(0);
  view->verticalScrollBar()->setValue(0);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QPixmap grab = GrabWhenDrawn(screen, {tabs->tabBar(), port});
  ASSERT_FALSE(grab.isNull());
  const fs::path png = ScreenFolder() / "eagle-imported-divider.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";
  const QImage onScreen = AreaOf(grab, port, screen);
  EXPECT_TRUE(onScreen == Drawn(port)) << "schematic view; see " << png;
  // The parts' outlines, texts, wires and pin dots.
  EXPECT_GT(ColouredPixels(onScreen), 400) << png;

  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
