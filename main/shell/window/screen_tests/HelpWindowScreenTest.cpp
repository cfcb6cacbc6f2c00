// The help page on a real X display (a virtual one started by xvfb-run) where the desktop has no
// browser (its xdg-open ends with 3): Help Contents shows the page in the program's own window,
// drawn on the screen with its contents.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "HelpWindow.h"
#include "MainFormUnit.h"
#include "ScreenGrab.h"

namespace zxtest {
namespace {

using HelpOnScreen = MainWindowOnScreen;

TEST_F(HelpOnScreen, WithoutABrowserThePageShowsInTheProgramsOwnWindow) {
  const std::filesystem::path dir = TestDir() / "nobrowser";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 3\n";
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0755), 0);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
  QAction* contents = MainMenuItem(*form, "Help Contents...");
  ASSERT_NE(contents, nullptr);
  contents->trigger();
  QWidget* window = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        window = form->findChild<QWidget*>(zantrax::shell::kHelpWindowName);
        return window && window->isVisible();
      },
      10000));
  setenv("PATH", path.c_str(), 1);
  ASSERT_NE(window, nullptr) << "no help window came";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* browser = window->findChild<QTextBrowser*>(zantrax::shell::kHelpBrowserName);
  ASSERT_NE(browser, nullptr);
  const QPixmap grab = GrabWhenDrawn(window->screen(), {browser->viewport()});
  const std::filesystem::path png = ScreenFolder() / "help-window.png";
  grab.save(QString::fromStdString(png.string()), "PNG");
  std::cout << "screen grab: " << png.string() << "\n";
  const QImage shown = AreaOf(grab, browser->viewport(), window->screen());
  EXPECT_EQ(shown, Drawn(browser->viewport()));
  EXPECT_GT(ColourCount(shown), 4) << "the page's text is drawn";
  EXPECT_EQ(window->windowTitle(), "Zantrax A/D v5 Help");
  window->close();
}

}  // namespace
}  // namespace zxtest
