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
#include "ScreenGrab.h"
#include "ShellFixture.h"
#include "TSchematicForm.h"
#include "common/PartsSchema.h"
#include "platform/TestSupport.h"
#include "xspice/xspice.h"

namespace zxtest {
namespace {

// Takes one grab of the whole screen and cuts each widget's area out of it, then compares that cut
// with what the widget paints by itself, so a widget that is covered, misplaced or not yet painted
// fails.
TEST(HostedSchematicOnScreen, TheStartUpShowsTheControlsViewInTheCircuitTab) {
  // Only the variable's presence counts: even an empty value skips the test.
  if (std::getenv("ZX_SCREEN_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed";
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "run through ctest, which starts xvfb-run -a";
  QtApp();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  UseNewPartsDatabase("Parts_hosted.mdb");

  auto form = std::make_unique<zantrax::TMainForm>();
  // The global only borrows the pointer; the unique_ptr keeps ownership.
  zantrax::MainForm = form.get();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];
  // The cast yields null for another kind of form as well as for none, so the next check covers
  // both.
  auto* schematic =
      dynamic_cast<zantrax::TSchematicForm*>(w->FindSchematicForm(w->PageControlTC->Sheet(1)));
  ASSERT_NE(schematic, nullptr);
  QWidget* view = schematic->ControlWidget();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  // A focused widget may paint a cursor or focus frame that changes between the grab and the later
  // rendering, which would break the exact comparison.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::qWait(300);

  const std::vector<std::pair<std::string, QWidget*>> areas = {
      {"menu bar", form->MainMenuBar},
      {"side buttons", form->Panel7},
      {"tab bar", w->PageControlTC->tabBar()},
      {"schematic view", view}};
  QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  std::vector<QWidget*> widgets;
  for (const auto& area : areas) widgets.push_back(area.second);
  const QPixmap grab = GrabWhenDrawn(screen, widgets);
  ASSERT_FALSE(grab.isNull());
  const std::filesystem::path png = ScreenFolder() / "hosted-schematic-start-up.png";
  ASSERT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
  std::cout << "screen grab: " << png.string() << "\n";

  EXPECT_EQ(w->PageControlTC->tabText(w->PageControlTC->currentIndex()), "Circuit");
  for (const auto& [name, widget] : areas) {
    const QImage onScreen = AreaOf(grab, widget, screen);
    const QImage drawn = Drawn(widget);
    ASSERT_EQ(onScreen.size(), drawn.size()) << name;
    EXPECT_TRUE(onScreen == drawn) << name << " differs from its own rendering; see " << png;
    // Written only on a mismatch, for example as "menu bar-drawn.png", to set beside the grab.
    if (onScreen != drawn)
      drawn.save(QString::fromStdString((ScreenFolder() / (name + "-drawn.png")).string()));
    // A blank widget would equal its own blank rendering, so the match alone does not prove that
    // something was drawn.
    if (widget != view) {
      EXPECT_GT(ColourCount(onScreen), 1) << name << " is of one colour";
    }
  }
  // The view fills the tab's page.
  EXPECT_GT(view->width(), w->PageControlTC->width() / 2);
  EXPECT_GT(view->height(), w->PageControlTC->height() / 2);

  // Cleared first, so that nothing run by the form's destruction finds a half-destroyed form
  // through the global.
  zantrax::MainForm = nullptr;
  form.reset();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
