// A project file opened through the File menu on a real X display, on the starter parts
// database: its circuit, saved small near the sheet's origin, fills the view, and its parts,
// whose symbols the file gives no text, show their reference names and values.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ScreenGrab.h"
#include "ScriptedDialogs.h"
#include "common/StarterDatabase.h"
#include "TSchematicForm.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// The low-pass of the test data, moved off the sheet's edge and saved at a small zoom: left as
// it was read, it would stay small in the window's corner.
std::string SmallLowPassNearTheOrigin() {
  std::ifstream in(platform::testing::DataPath("rc_lowpass.cpr"), std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  // The copy is const and named because the match iterators and the running position below point
  // into it; a temporary would leave them dangling.
  const std::string text = read.str();
  // Group 1 keeps the words before a point, groups 2 and 3 are its x and y. The match stops before
  // the closing bracket, so the last alternative can start at that bracket and catch the second
  // point of a pair: in "(pointpair (point 0 0) (point 64 0)" both points are found.
  const std::regex points(
      R"((\(prop topleft \(point |\(Vertex \(property location \(point |\(pointpair \(point |\) \(point )(-?\d+) (-?\d+))");
  std::string moved;
  auto from = text.cbegin();
  // Copies the unmatched text since the last match, then the point shifted by 192 and 160:
  // "(pointpair (point -32 64" becomes "(pointpair (point 160 224". Equal shifts for all matched
  // points keep the circuit's shape.
  for (std::sregex_iterator m(text.begin(), text.end(), points), end; m != end; ++m) {
    moved.append(from, (*m)[0].first);
    moved += (*m)[1].str() + std::to_string(std::stoi((*m)[2].str()) + 192) + " " +
             std::to_string(std::stoi((*m)[3].str()) + 160);
    from = (*m)[0].second;
  }
  // The text after the last match; with no match at all this is the whole file.
  moved.append(from, text.cend());
  const std::size_t circuit = moved.find("(cktDoc ");
  // The 8 is the length of "(cktDoc " with its space, so the zoom property becomes the first item
  // inside that list.
  if (circuit != std::string::npos)
    moved.insert(circuit + 8,
                 "(property zoomfactor (value (prop strValue 0.125) (prop type \"real\") "
                 "(prop given true)) ) ");
  return moved;
}

// The span of the pin ends the view draws (pure green dots).
QRect PinEnds(const QImage& image) {
  // Starts as a null rectangle, which a union ignores, so the first green pixel sets the span and
  // an image without one returns it empty.
  QRect span;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 255, 0)) span |= QRect(x, y, 1, 1);
  return span;
}

TEST(FittedOpenOnScreen, ASmallCircuitNearTheOriginFillsTheViewWithItsPartsNamed) {
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  {
    // Must come before the main form is built. The registry file is removed first, so the new one
    // names just this database copy.
    const fs::path config = platform::Settings::ConfigDir();
    fs::create_directories(config);
    const fs::path database = config / "Parts_fitted_screen.mdb";
    fs::copy_file(QCoreApplication::applicationDirPath().toStdString() + "/" +
                      common::kStarterDatabaseName,
                  database, fs::copy_options::overwrite_existing);
    fs::remove(platform::Settings::Registry().path());
    platform::Settings::Registry().SetString(
        "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName",
        database.string());
  }
  const fs::path file = TestDir() / "screen_fitted" / "small_rc.cpr";
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // menu command reads it.
  std::ofstream(file, std::ios::binary) << SmallLowPassNearTheOrigin();

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::qWait(200);
  {
    ScriptedDialogs dialogs;
    // The answer has to be in place before the trigger, since the command asks for its file while
    // it runs.
    dialogs.answers = {file.string()};
    QAction* open = nullptr;
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu()) open = FindItem(top->menu(), "Open Project...");
    ASSERT_NE(open, nullptr);
    open->trigger();
  }
  // Any recorded message fails the test but lets it go on, so the screen grab is still made.
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  zantrax::CCircuitProject* project = form->app().GetWorkspace()->GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->m_schematics.Count(), 1);
  auto* schematic = dynamic_cast<zantrax::TSchematicForm*>(project->m_schematics.Get(0)->GetForm());
  ASSERT_NE(schematic, nullptr);
  QWidget* view = schematic->ControlWidget();
  ASSERT_NE(view, nullptr);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(400);

  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows().back();
  const QPixmap grab = GrabWhenDrawn(screen, {w->PageControlTC->tabBar(), view});
  ASSERT_FALSE(grab.isNull());
  const fs::path png = ScreenFolder() / "opened-small-circuit-fitted.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  const QImage onScreen = AreaOf(grab, view, screen);
  const QRect ends = PinEnds(onScreen);
  // Stops here when no pin end was drawn, as the measurements below would mean nothing on an empty
  // span.
  ASSERT_FALSE(ends.isEmpty()) << png;
  // In a view 800 pixels wide the pin ends must span more than 400, with their centre less than
  // 100 from the middle.
  EXPECT_GT(ends.width(), onScreen.width() / 2) << "the circuit fills the view; see " << png;
  EXPECT_LT(std::abs(ends.center().x() - onScreen.width() / 2), onScreen.width() / 8)
      << "the circuit stands in the middle; see " << png;
  // The part names and values the database's symbols give, on the sheet.
  const std::string circuit(project->m_schematics.Get(0)->Ctl()->GetEdifText());
  EXPECT_NE(circuit.find("[refname]"), std::string::npos);
  // Opening, with the fitted view and the added texts, must not mark the project as changed.
  EXPECT_FALSE(project->HasUnsavedChanges());

  // The global is a plain pointer to the form, so it is cleared before the form is destroyed.
  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
