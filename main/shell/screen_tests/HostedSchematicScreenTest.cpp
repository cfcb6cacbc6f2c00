// The start-up's schematic form on a real X display: the menu bar, the side-button column,
// the tab bar and the hosted control's view are on screen as each draws itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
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

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellFixture.h"
#include "TSchematicForm.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// A ZX_SCREEN_OUT that is set but empty counts as unset, so the images then go to "screen" under
// TestDir(). The folder is created here because QPixmap::save does not create missing directories.
std::filesystem::path GrabFolder() {
  const char* out = std::getenv("ZX_SCREEN_OUT");
  std::filesystem::path dir = out && *out ? out : TestDir() / "screen";
  std::filesystem::create_directories(dir);
  return dir;
}

// Widget sizes are in logical pixels and the grab is in device pixels, so position and size are
// both multiplied by the grab's ratio. At a ratio of 2, a 200 x 20 widget at (10, 30) on the
// screen is cut out as 400 x 40 at (20, 60). The RGB32 format matches OwnRendering, so the two
// images can be compared directly.
QImage ScreenArea(const QPixmap& grab, QWidget* widget, const QScreen* screen) {
  const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const qreal scale = grab.devicePixelRatio();
  const QRect area(QPoint(qRound(at.x() * scale), qRound(at.y() * scale)),
                   QSize(qRound(widget->width() * scale), qRound(widget->height() * scale)));
  return grab.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A tab bar is drawn over its pane's frame, so it is rendered with the pane beneath it.
QImage OwnRendering(QWidget* widget) {
  // The bar's geometry is in its parent's coordinates, which is what the parent's grab expects. A
  // bar without a parent is rendered like other widgets.
  if (auto* bar = qobject_cast<QTabBar*>(widget); bar && bar->parentWidget())
    return bar->parentWidget()
        ->grab(bar->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A result of 1 means a uniformly filled area, and an empty image gives 0.
int Colours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

TEST(HostedSchematicOnScreen, TheStartUpShowsTheControlsViewInTheCircuitTab) {
  // The skip returns from the test body before QtApp() is reached, so no display is needed for it.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const std::filesystem::path config = platform::Settings::ConfigDir();
  std::filesystem::create_directories(config);
  const std::string database = (config / "Parts_hosted.mdb").string();
  // A database left by an earlier run is removed first, and the inner scope destroys the Database
  // object before the form is built.
  std::filesystem::remove(database);
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, database);
  }
  // Settings kept from an earlier run are dropped, then the database path is written before the
  // form is constructed.
  std::filesystem::remove(platform::Settings::Registry().path());
  platform::Settings::Registry().SetString(
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName", database);

  auto form = std::make_unique<zantrax::TMainForm>();
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];
  auto* schematic =
      dynamic_cast<zantrax::TSchematicForm*>(w->FindSchematicForm(w->PageControlTC->Sheet(1)));
  ASSERT_NE(schematic, nullptr);
  QWidget* view = schematic->ControlWidget();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  // A blinking text cursor could make the screen and a later rendering differ.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  const std::vector<std::pair<std::string, QWidget*>> areas = {
      {"menu bar", form->MainMenuBar},
      {"side buttons", form->Panel7},
      {"tab bar", w->PageControlTC->tabBar()},
      {"schematic view", view}};
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  // Images of different sizes also compare unequal, so a widget partly off the grab does not match
  // by accident.
  auto asDrawn = [&](const QPixmap& g) {
    for (const auto& [name, widget] : areas)
      if (ScreenArea(g, widget, screen) != OwnRendering(widget)) return false;
    return true;
  };
  QPixmap grab = screen->grabWindow(0);
  // Painting may lag behind, so up to 20 new grabs are taken 100 ms apart, about two seconds of
  // waiting. Running out of tries is not itself a failure: the checks per area below name the one
  // that differs.
  for (int tries = 0; tries < 20 && !grab.isNull() && !asDrawn(grab); ++tries) {
    QTest::qWait(100);
    grab = screen->grabWindow(0);
  }
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = GrabFolder() / "hosted-schematic-start-up.png";
  // Saved before the comparisons, so that the picture their messages point to exists.
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_EQ(w->PageControlTC->tabText(w->PageControlTC->currentIndex()), "Circuit");
  for (const auto& [name, widget] : areas) {
    const QImage onScreen = ScreenArea(grab, widget, screen);
    const QImage drawn = OwnRendering(widget);
    ASSERT_EQ(onScreen.size(), drawn.size()) << name;
    EXPECT_TRUE(onScreen == drawn) << name << " differs from its own rendering; see " << png;
    if (onScreen != drawn)
      drawn.save(QString::fromStdString((GrabFolder() / (name + "-drawn.png")).string()));
    // The schematic view is exempt: a view of one colour passes as long as it matches its own
    // rendering.
    if (widget != view) EXPECT_GT(Colours(onScreen), 1) << name << " is of one colour";
  }
  // The view fills the tab's page.
  EXPECT_GT(view->width(), w->PageControlTC->width() / 2);
  EXPECT_GT(view->height(), w->PageControlTC->height() / 2);

  // The global pointer does not own the form, so it is cleared before the form is destroyed and
  // never dangles.
  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
