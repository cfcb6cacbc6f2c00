#pragma once
// What the screen tests share: where grabs are kept, a fresh parts database named in the user's
// registry file, the area of a grab a widget covers, what the widget draws there, grabbing
// the screen until the widgets' areas show what they draw, and the program's main window shown
// on the X display with a new graph opened from its menu.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "ShellFixture.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {

// Where the grabbed screens are kept with the test output.
inline std::filesystem::path ScreenFolder() {
  const char* out = std::getenv("ZX_SCREEN_OUT");
  std::filesystem::path dir = out && *out ? out : TestDir() / "screen";
  std::filesystem::create_directories(dir);
  return dir;
}

// As a user's first start finds it: a new parts database of the file name in the user's config
// folder, named by a new registry file.
inline void UseNewPartsDatabase(const std::string& fileName) {
  const std::filesystem::path config = platform::Settings::ConfigDir();
  std::filesystem::create_directories(config);
  const std::string database = (config / fileName).string();
  std::filesystem::remove(database);
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, database);
  }
  std::filesystem::remove(platform::Settings::Registry().path());
  platform::Settings::Registry().SetString(
      "Software\\Tarnwick Software\\Zantrax5\\Settings\\Database", "PathName", database);
}

// The part of the grab where the widget is, at the screen's pixel scale.
inline QImage AreaOf(const QPixmap& grab, QWidget* widget, const QScreen* screen) {
  const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
  const qreal scale = grab.devicePixelRatio();
  const QRect area(QPoint(qRound(at.x() * scale), qRound(at.y() * scale)),
                   QSize(qRound(widget->width() * scale), qRound(widget->height() * scale)));
  return grab.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the widget draws where it is: a tab bar is drawn over its pane's frame, so it is
// rendered with the pane beneath it.
inline QImage Drawn(QWidget* widget) {
  if (auto* bar = qobject_cast<QTabBar*>(widget); bar && bar->parentWidget())
    return bar->parentWidget()
        ->grab(bar->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int ColourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

// The whole screen, grabbed again until every widget's area shows what it draws, for two
// seconds at most (on a loaded machine a paint may still be on its way to the display).
inline QPixmap GrabWhenDrawn(QScreen* screen, const std::vector<QWidget*>& widgets) {
  const auto asDrawn = [&](const QPixmap& g) {
    for (QWidget* w : widgets)
      if (AreaOf(g, w, screen) != Drawn(w)) return false;
    return true;
  };
  QPixmap grab = screen->grabWindow(0);
  for (int tries = 0; tries < 20 && !grab.isNull() && !asDrawn(grab); ++tries) {
    QTest::qWait(100);
    grab = screen->grabWindow(0);
  }
  return grab;
}

// The program's main window at its start-up over a new parts database, shown on the X display
// ctest runs the screen tests on (at the size given, else its own); skipped without xvfb-run.
class MainWindowOnScreen : public ::testing::Test {
 protected:
  explicit MainWindowOnScreen(QSize size = {}) : size_(size) {}

  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB"))
      GTEST_SKIP() << "xvfb-run is not installed, so there is no X display for the screen tests";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "no X display: run this program through ctest";
    QtApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    UseNewPartsDatabase("Parts_final.mdb");
    form = std::make_unique<zantrax::TMainForm>();
    zantrax::MainForm = form.get();
    if (size_.isValid()) form->resize(size_);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    if (form) {
      zantrax::MainForm = nullptr;
      form.reset();
      ipc_stop();
    }
  }
  // "New Graph" of the "&File" menu chosen: the graph window it opened in the workspace's
  // projects, or null.
  zantrax::GraphWindow* NewGraph() {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = FindItem(top->menu(), "New Graph")) item->trigger();
    zantrax::GraphWindow* graph = nullptr;
    zantrax::CCircuitWorkspace& workspace = *form->app().GetWorkspace();
    for (int p = 0; p < workspace.GetProjectCount(); ++p)
      for (zantrax::ProjectGraphDoc* g : workspace.GetProject(p)->m_graphDocs)
        if (auto* window = dynamic_cast<zantrax::GraphWindow*>(g->GetForm())) graph = window;
    return graph;
  }
  // Whether the set-up above stopped the test (skipped or failed).
  bool Stopped() { return IsSkipped() || HasFatalFailure(); }

  std::unique_ptr<zantrax::TMainForm> form;

 private:
  QSize size_;
};

}  // namespace zxtest
