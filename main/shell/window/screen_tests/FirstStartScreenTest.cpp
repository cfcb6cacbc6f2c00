// The main window of a first start on a real X display (a virtual one started by xvfb-run, with
// no window manager, so the window keeps the normal size it asks for): both tool bars and the
// side buttons are whole on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <iostream>

#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

class FirstStartOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("ZX_SCREEN_NO_XVFB"))
      GTEST_SKIP() << "xvfb-run is not installed, so there is no X display for the screen tests";
    QtApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // A registry file naming a new parts database and nothing else: no window bounds of the
    // user's yet.
    UseNewPartsDatabase("Parts_final.mdb");
    form = std::make_unique<zantrax::TMainForm>();
    zantrax::MainForm = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(300);
  }
  void TearDown() override {
    if (form) {
      zantrax::MainForm = nullptr;
      form.reset();
      ipc_stop();
    }
  }

  std::unique_ptr<zantrax::TMainForm> form;
};

TEST_F(FirstStartOnScreen, BothToolBarsAndTheSideButtonsAreWhole) {
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  const QPixmap grab = form->screen()->grabWindow(0);
  const std::filesystem::path png = ScreenFolder() / "first-start.png";
  grab.save(QString::fromStdString(png.string()), "PNG");
  std::cout << "screen grab: " << png.string() << " (window " << form->width() << " x "
            << form->height() << ")\n";

  // The speed bar lays out every item: none went into its overflow button.
  for (QToolButton* more : form->SpeedBar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
    EXPECT_FALSE(more->isVisible()) << "the speed bar overflows";
  for (QAction* a : form->SpeedBar->actions()) {
    QWidget* w = form->SpeedBar->widgetForAction(a);
    if (!w || !a->isVisible()) continue;
    EXPECT_TRUE(w->isVisible() && w->geometry().right() < form->SpeedBar->width())
        << w->objectName().toStdString() << " is cut off";
  }

  // The schematic tool bar page shows its last button whole.
  QWidget* page = form->TabSheetSchematic;
  ASSERT_TRUE(page->isVisible());
  int right = 0;
  for (QToolButton* b : page->findChildren<QToolButton*>())
    if (b->isVisible()) right = std::max(right, b->geometry().right());
  EXPECT_LT(right, page->width()) << "the tool bar page's last button is cut off";
  EXPECT_GE(page->width(), page->sizeHint().width());

  // The side buttons stacked down the left end above the status line.
  int bottom = 0;
  for (QToolButton* b : form->Panel7->findChildren<QToolButton*>())
    if (b->isVisible()) bottom = std::max(bottom, b->geometry().bottom());
  EXPECT_GT(bottom, 0);
  EXPECT_LT(bottom, form->Panel7->height()) << "the side buttons are cut off";
}

}  // namespace
}  // namespace zxtest
